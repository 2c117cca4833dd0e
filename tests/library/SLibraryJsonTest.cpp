/*
 * Tests of the model's JSON reader and writer. ReadJson turns an object holding settings and an
 * "extkeys" (or legacy "keys") member into settings plus a function list: the defined functions in
 * name order, then generated placeholders. WriteJson writes back the settings and only those
 * defined functions whose output still exists. ThroughValue writes a model to a value and reads it
 * into a new one, and later tests use it as the reference that Clone and CopyFrom must match.
 * ReadJson's last two flags are false except where a keys-only (third) or settings-only (fourth)
 * read is tested.
 */
#include "library/ActionIds.h"
#include "library/JsonUtil.h"
#include "library/SLibrary.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A parse failure is reported with the file name, but the test goes on with whatever root holds.
Json::Value ParseFile(const std::string& name)
{
    Json::Value root;
    EXPECT_TRUE(JsonParse(ReadTestFile(name), root)) << name;
    return root;
}

Json::Value Parse(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(JsonParse(text, root)) << text;
    return root;
}

// The model written to JSON and read back, through a value (as the Parts' clone does).
std::unique_ptr<CSLibrary> ThroughValue(const CSLibrary& model)
{
    // Passing -1 writes one object; the writer test shows that passing 1 puts the model at index 1
    // of an array instead.
    Json::Value value;
    model.WriteJson(value, -1);
    auto copy = std::make_unique<CSLibrary>();
    EXPECT_TRUE(copy->ReadJson(value, 0, false, false));
    return copy;
}

TEST(ModelJson, ObjectWithoutFunctionMembersHasNoFunctionsAtAll)
{
    CSLibrary model;
    // Without "extkeys" nothing is made, not even placeholders.
    ASSERT_TRUE(model.ReadJson(Parse(R"({"model":"M","swout":1})"), 0, false, false));
    EXPECT_TRUE(model.m_functions.empty());
}

TEST(ModelJson, EmptyFunctionObjectGivesTheWholeGeneratedSet)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(Parse(R"({"model":"M","swout":2,"swin":3,"extkeys":{}})"), 0, false, false));
    // Two outputs and three inputs give 100 common placeholders, 3 common inputs, and for each
    // output its 25 functions plus 3 inputs: 103 + 2 × 28 = 159 entries. Output placeholders carry
    // a suffix such as " <1>".
    EXPECT_EQ(model.m_functions.size(), 100u + 3u + 2u * (25u + 3u));
    // Generated placeholders are held by their IDs until something reaches them as records.
    for (std::size_t i = 0; i < model.m_functions.size(); ++i)
        EXPECT_TRUE(model.m_functions.Entry(i).IsBare()) << i;
    EXPECT_TRUE(model.m_functionItems.empty());
    EXPECT_EQ(CountPlaceholders(model), static_cast<int>(model.m_functions.size()));
    EXPECT_EQ(model.m_functions[0].m_name, L"POWER ON");
    EXPECT_EQ(model.m_functions[100].m_name, L"INPUT 1");
    EXPECT_EQ(model.m_functions[103].m_name, L"POWER ON <1>");
    EXPECT_EQ(model.m_functions.back().m_name, L"INPUT 3 <2>");
    // Reading entry 0 through operator[] above turned it into a record, so it is no longer bare
    // while the untouched entries stay bare.
    EXPECT_FALSE(model.m_functions.Entry(0).IsBare());
}

TEST(ModelJson, FunctionsAreReadInNameOrderWithTheirIds)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_functions.json"), 0, false, false));
    EXPECT_EQ(model.m_name, L"Amp 500");
    EXPECT_EQ(model.m_baudRate, L"9600");
    EXPECT_EQ(model.m_delay, 0.5);
    EXPECT_EQ(model.m_polynomial, 40961);
    std::vector<std::wstring> defined = FunctionNames(model);
    // Defined functions come before the placeholders, so the first seven names are the file's
    // functions sorted by code unit. 'O' (0x4F) sorts before 'o' (0x6F), which puts "POWER ON"
    // ahead of "Power On".
    defined.resize(7);
    EXPECT_EQ(defined, (std::vector<std::wstring>{L"Caf\u00e9 \u00e9t\u00e9", L"Out 3", L"POWER ON", L"Power On",
                                                  L"Twin A", L"Twin B", L"Zone 2 Vol"}));
    EXPECT_EQ(model.FindFunction(L"POWER ON")->m_id, 1); // first in byte order takes the standard ID
    EXPECT_EQ(model.FindFunction(L"Power On")->m_id, 0);
    EXPECT_EQ(model.FindFunction(L"Twin A")->m_id, 7); // two functions with one ID both stay
    EXPECT_EQ(model.FindFunction(L"Twin B")->m_id, 7);
    EXPECT_EQ(model.FindFunction(L"Out 3")->m_id, 3001); // an output above "swout" stays in memory
    EXPECT_EQ(model.FindFunction(L"Not an object"), nullptr);
    const CLibraryKeyData& vol = *model.FindFunction(L"Zone 2 Vol");
    EXPECT_EQ(vol.m_delay, 1.5);
    EXPECT_EQ(vol.m_repeat, 2);
    EXPECT_EQ(vol.m_minRepeat, 3);
    EXPECT_EQ(vol.m_show, 0);
    EXPECT_EQ(vol.m_paramCount, 1);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(model.m_functions[i].m_orig, 1) << i; // "orig" in the file has no effect
        EXPECT_EQ(model.m_functions[i].m_defined, 1) << i;
    }
    EXPECT_EQ(model.FindFunction(L"Caf\u00e9 \u00e9t\u00e9")->m_checksum, L"7");
    // No placeholder for 1 or 7; one for each other standard ID, the inputs and output 1 less 1005.
    EXPECT_EQ(CountId(model, 1), 1);
    EXPECT_EQ(CountId(model, 7), 2);
    // 7 defined + 98 common placeholders + 2 common inputs + 24 functions of output 1 + 2 inputs
    // of output 1 = 133 entries.
    EXPECT_EQ(model.m_functions.size(), 7u + 98u + 2u + 24u + 2u);
}

TEST(ModelJson, MembersOfTheWrongJsonTypeAreIgnored)
{
    // Each member of the wrong JSON type is skipped, so the model keeps the defaults of a new
    // CSLibrary (0 outputs, 16 inputs, delay 0.02, port 23).
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_wrong_types.json"), 0, false, false));
    EXPECT_EQ(model.m_outputCount, 0);  // 2.0 is a real
    EXPECT_EQ(model.m_inputCount, 16);  // "4" is a string
    EXPECT_EQ(model.m_delay, 0.02);     // 1 is an integer
    EXPECT_EQ(model.m_firstDelay, 1.0); // 1.0 is a real
    EXPECT_EQ(model.m_port, 23);        // 1e2 is a real
    EXPECT_EQ(model.m_repeat, 0);       // beyond 32 bits
    EXPECT_EQ(model.m_minRepeat, 1);    // beyond the signed range
    EXPECT_EQ(model.m_terminator, 5);
    EXPECT_EQ(model.m_polynomial, 1);   // the low 16 bits
    EXPECT_EQ(model.m_telnet, L"0");
    const CLibraryKeyData& f = *model.FindFunction(L"F");
    // A function's own members follow the same rule: mistyped data, id, delay, show and checksum
    // keep their defaults.
    EXPECT_TRUE(f.m_data.empty());
    EXPECT_EQ(f.m_id, 0);
    EXPECT_EQ(f.m_delay, 0.0);
    EXPECT_EQ(f.m_show, 1);
    EXPECT_EQ(f.m_checksum, L"0");
}

TEST(ModelJson, SwitcherCountsFromFilesBoundOnlyThePlaceholders)
{
    CSLibrary model;
    // The counts are stored as read, but placeholders are generated only up to 256 outputs, and a
    // negative input count gives no input placeholders: 100 + 256 × 25 = 6500.
    ASSERT_TRUE(model.ReadJson(Parse(R"({"model":"M","swout":100000,"swin":-4,"extkeys":{}})"), 0, false, false));
    EXPECT_EQ(model.m_outputCount, 100000);
    EXPECT_EQ(model.m_inputCount, -4);
    EXPECT_EQ(model.m_functions.size(), 100u + 256u * 25u);
}

TEST(ModelJson, FunctionsOfOutputsAbove256SurviveWriteCloneAndCopy)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(
        Parse(R"({"model":"M","swout":300,"swin":300,"extkeys":{"Far":{"id":300001,"data":"01"},)"
              R"("In":{"id":400,"data":"02"}}})"),
        0, false, false));
    // ID 300001 is function 1 of output 300, above the 256 outputs that get placeholders. It must
    // survive the read, a write and read, a clone and a copy.
    const auto expectKept = [](const CSLibrary& m, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(m.m_outputCount, 300);
        EXPECT_EQ(m.m_inputCount, 300);
        ASSERT_NE(m.FindFunction(L"Far"), nullptr);
        EXPECT_EQ(m.FindFunction(L"Far")->m_id, 300001);
        EXPECT_NE(m.FindFunction(L"In"), nullptr);
    };
    expectKept(model, "read");
    expectKept(*ThroughValue(model), "write and read");
    expectKept(*model.Clone(), "clone");
    CSLibrary copy;
    ASSERT_TRUE(copy.CopyFrom(&model));
    expectKept(copy, "copy");
    // The generated set stops at 256 outputs and inputs.
    EXPECT_EQ(CountPlaceholders(model), 100 + 256 + 256 * (25 + 256));
    // Settings that raise the counts further add no placeholder beyond 256.
    auto settings = model.CloneSettings();
    settings->m_outputCount = 1000;
    settings->m_inputCount = 1000;
    const std::size_t size = model.m_functions.size();
    ASSERT_TRUE(model.ApplySettings(settings.get()));
    EXPECT_EQ(model.m_functions.size(), size);
    EXPECT_EQ(model.m_outputCount, 1000);
}

TEST(ModelJson, ValuesOfTheWrongShapeAreRefusedOrEmpty)
{
    CSLibrary model;
    model.m_name = L"kept";
    // None of these is an object with a string "model", so each read fails before the name is
    // touched.
    for (const char* text : {R"([1,2])", R"(5)", R"({"model":5})", R"({"name":"x"})", R"(null)"})
    {
        EXPECT_FALSE(model.ReadJson(Parse(text), 0, false, false)) << text;
        EXPECT_EQ(model.m_name, L"kept");
    }
    // An "extkeys" that is not an object counts as no functions, leaving 100 + 16 placeholders for
    // the default inputs. A "keys" array fails the read.
    ASSERT_TRUE(model.ReadJson(Parse(R"({"model":"M","extkeys":[1,2]})"), 0, false, false));
    EXPECT_EQ(model.m_functions.size(), 116u);
    EXPECT_FALSE(model.ReadJson(Parse(R"({"model":"M","keys":[1]})"), 0, false, false));
}

TEST(ModelJson, LegacyKeysGiveDataAndRepeatCounts)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_legacy_keys.json"), 0, false, false));
    EXPECT_EQ(model.FindFunction(L"POWER ON")->m_again, 3); // "-" at 3 and 6
    EXPECT_EQ(model.FindFunction(L"POWER ON")->m_id, 1);
    EXPECT_EQ(model.FindFunction(L"Power On")->m_again, 1); // "-" at 0 is not counted
    EXPECT_EQ(model.FindFunction(L"Power On")->m_id, 0);
    EXPECT_EQ(model.FindFunction(L"Zone AB")->m_data, L"AB");
    EXPECT_EQ(model.FindFunction(L"Bad"), nullptr);
    // Three functions are read ("Bad" is dropped), plus 99 common placeholders (ID 1 is taken) and
    // 16 inputs, giving 118 entries.
    EXPECT_EQ(model.m_functions.size(), 3u + 99u + 16u);

    CSLibrary empty;
    // An empty legacy "keys" object fails the read, even though the settings were already taken.
    EXPECT_FALSE(empty.ReadJson(Parse(R"({"model":"Old","swin":2,"keys":{}})"), 0, false, false));
    EXPECT_EQ(empty.m_inputCount, 2); // the settings were read
}

TEST(ModelJson, SettingsOnlyReadsNoFunction)
{
    CSLibrary model;
    // With the fourth argument true, only the settings are read.
    ASSERT_TRUE(model.ReadJson(ParseFile("model_functions.json"), 0, false, true));
    EXPECT_EQ(model.m_name, L"Amp 500");
    EXPECT_TRUE(model.m_functions.empty());
}

TEST(ModelJson, KeysOnlyReadAddsMissingFunctionsAndNoSecondPlaceholder)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(Parse(R"({"model":"M","swin":1,"extkeys":{"Mute":{"data":"01","id":6}}})"), 0, false,
                               false));
    const std::size_t size = model.m_functions.size();
    const Json::Value other = Parse(R"({"model":"Other","port":80,"swin":1,
        "extkeys":{"Mute":{"data":"02","id":9},"Extra":{"data":"03"},"POWER ON":{"data":"04"}}})");
    // With the third argument true, only functions are read. Names already present are left alone,
    // new names are added, and a name matching a placeholder replaces that placeholder.
    ASSERT_TRUE(model.ReadJson(other, 0, true, false));
    EXPECT_EQ(model.m_name, L"M"); // settings stay
    EXPECT_EQ(model.m_port, 23);
    EXPECT_EQ(model.FindFunction(L"Mute")->m_data, L"01"); // the present function is kept
    EXPECT_EQ(model.FindFunction(L"Extra")->m_id, 0);
    // "POWER ON" replaced its placeholder; no ID got a second entry.
    EXPECT_EQ(model.FindFunction(L"POWER ON")->m_defined, 1);
    // The 100 common IDs plus input ID 101, since there is one input.
    for (int id = 1; id <= 101; ++id)
        EXPECT_EQ(CountId(model, id), 1) << id;
    // Only "Extra" adds an entry, because "POWER ON" took its placeholder's slot.
    EXPECT_EQ(model.m_functions.size(), size + 1);
}

TEST(ModelJson, WriterLeavesOutPlaceholdersAndFunctionsOfRemovedOutputs)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_functions.json"), 0, false, false));
    Json::Value value;
    model.WriteJson(value, -1);
    EXPECT_EQ(value.size(), 31u); // 30 settings and "extkeys"
    const Json::Value& extkeys = value["extkeys"];
    EXPECT_EQ(extkeys.size(), 6u); // not "Out 3" (output 3 of 1), no placeholder
    EXPECT_FALSE(extkeys.isMember("Out 3"));
    // Each written function carries "orig" as 1 and has 12 members in all.
    EXPECT_EQ(extkeys["Zone 2 Vol"]["orig"].asInt(), 1);
    EXPECT_EQ(extkeys["Zone 2 Vol"].size(), 12u);
    EXPECT_TRUE(extkeys.isMember("Caf\xC3\xA9 \xC3\xA9t\xC3\xA9")); // UTF-8
    EXPECT_EQ(value["delay"].type(), Json::realValue);
    EXPECT_EQ(value["polynom"].type(), Json::intValue);

    Json::Value array;
    model.WriteJson(array, 1);
    ASSERT_EQ(array.type(), Json::arrayValue);
    EXPECT_EQ(array[1]["model"].asString(), "Amp 500");
}

TEST(ModelJson, RealsAreWrittenWithAFractionAndReadBackAsReals)
{
    CSLibrary model;
    model.m_name = L"R";
    model.m_delay = 1.0;
    model.m_level = -5.0;
    // ID 0 is named "CUSTOM". Placeholders are left out by the writer, so marking it defined makes
    // it written.
    model.AddPlaceholder(0);
    model.m_functions[0].m_defined = 1;
    model.m_functions[0].m_delay = 2.0;
    Json::Value value;
    model.WriteJson(value, -1);
    const std::string text = JsonWriteStyled(value);
    // Whole reals keep a fractional part in the text, so they read back as reals; the reader
    // ignores integers for real-valued members.
    EXPECT_NE(text.find("\"delay\" : 1.0"), std::string::npos);
    EXPECT_NE(text.find("\"level\" : -5.0"), std::string::npos);
    EXPECT_NE(text.find("\"delay\" : 2.0"), std::string::npos);
    CSLibrary back;
    ASSERT_TRUE(back.ReadJson(Parse(text), 0, false, false));
    EXPECT_EQ(back.m_delay, 1.0);
    EXPECT_EQ(back.FindFunction(L"CUSTOM")->m_delay, 2.0);
}

TEST(ModelJson, CloneAndCopyEqualTheJsonRoundTrip)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_functions.json"), 0, false, false));
    // Edits the writer and reader handle in their own ways.
    model.m_sourceName = L"src.lib";
    model.m_checked = 1;
    model.m_item = 42;
    model.m_functionItems.assign(model.m_functions.size(), 0);
    model.m_functionItems[0] = 7;
    model.m_functions[0].m_listItem = 3;
    model.m_functions[0].m_listIndex = 9;
    model.m_functions[0].m_defined = 2;
    model.InsertFunction(L"Late", DefinedFunction(L"Late", 0), -1);
    model.InsertFunction(L"\u0100 wide \U0001F600", DefinedFunction(L"\u0100 wide \U0001F600", 4), 0);
    model.InsertFunction(L"Zone 2 Vol", DefinedFunction(L"Zone 2 Vol", 0), -1); // placeholder-free name taken: refused
    model.DeleteFunction(L"Twin B", false);
    model.m_functions.Append(CFunctionEntry(DefinedFunction(L"Twin A", 0, L"later"))); // a second function of one name
    // m_functionItems is kept the same length as m_functions.
    model.m_functionItems.push_back(0);
    model.SelectFunction(L"Late");

    const auto viaJson = ThroughValue(model);
    // The selection is not part of the JSON, so it is copied over before comparing.
    viaJson->m_currentFunction = model.m_currentFunction;
    viaJson->m_currentIndex = model.m_currentIndex;
    const auto clone = model.Clone();
    ExpectSameModel(*viaJson, *clone);
    EXPECT_EQ(clone->FindFunction(L"Twin A")->m_data, L"later");

    CSLibrary target;
    CSLibraryBrand brand(L"B");
    target.m_pBrand = &brand; // stays as it is
    ASSERT_TRUE(target.CopyFrom(&model));
    // CopyFrom is compared against a round trip that has the same selection and the target's brand
    // pointer, which CopyFrom leaves as it was.
    const auto expected = ThroughValue(model);
    expected->SelectFunction(model.m_currentFunction);
    expected->m_pBrand = target.m_pBrand;
    ExpectSameModel(*expected, target);
    EXPECT_EQ(target.m_pBrand, &brand);
    EXPECT_FALSE(target.CopyFrom(nullptr));

    ASSERT_TRUE(target.CopyFrom(&target)); // from itself
    ExpectSameModel(*expected, target);
}

TEST(ModelJson, InvalidCodeUnitsBecomeTheReplacementCharacterLikeJson)
{
    CSLibrary model;
    // 0xD800 is a lone high surrogate. The JSON path and Clone both turn it into U+FFFD.
    model.m_name = std::wstring(L"A") + static_cast<wchar_t>(0xD800);
    model.InsertFunction(model.m_name, DefinedFunction(model.m_name, 0), -1);
    const auto viaJson = ThroughValue(model);
    viaJson->m_currentFunction = model.m_currentFunction;
    viaJson->m_currentIndex = model.m_currentIndex;
    const auto clone = model.Clone();
    EXPECT_EQ(clone->m_name, L"A\uFFFD");
    ExpectSameModel(*viaJson, *clone);
}

TEST(ModelJson, TextRoundTripKeepsSettingsAndDefinedFunctions)
{
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(ParseFile("model_functions.json"), 0, false, false));
    Json::Value value;
    model.WriteJson(value, -1);
    CSLibrary back;
    ASSERT_TRUE(back.ReadJson(Parse(JsonWriteStyled(value)), 0, false, false));
    // The text round trip must equal the value round trip, so styled output and parsing lose
    // nothing.
    const auto viaValue = ThroughValue(model);
    ExpectSameModel(*viaValue, back);
}
} // namespace

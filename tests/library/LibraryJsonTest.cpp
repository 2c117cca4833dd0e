/*
 * Tests CSLibraryManager's JSON reading and writing against fixture files and hand-built
 * libraries. ReadJson migrates type names, resolves type ids, can merge into or paste into an
 * existing library, and refuses documents of the wrong shape. WriteJson filters by check state,
 * source name and emptiness and can place its result at an array index. WriteJsonText must equal
 * the styled text of the WriteJson value. Clone and CopyFrom must give exactly what a
 * write-then-read round trip gives, which ExpectSameLibrary compares.
 */
#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

namespace
{
Json::Value Parse(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(JsonParse(text, root));
    return root;
}

// The library written to JSON and read back as Clone and CopyFrom specify it.
std::unique_ptr<CSLibraryManager> ThroughValue(CSLibraryManager& library)
{
    Json::Value value;
    library.WriteJson(value, L"", -1, true, false);
    auto copy = std::make_unique<CSLibraryManager>();
    EXPECT_TRUE(copy->ReadJson(value, L"", false, false));
    return copy;
}

// The source name defaults to "file.lib" and ends up in every model's m_sourceName.
std::unique_ptr<CSLibraryManager> ReadFixture(const std::string& name, const std::wstring& source = L"file.lib")
{
    auto library = std::make_unique<CSLibraryManager>();
    EXPECT_TRUE(library->ReadJson(Parse(ReadTestFile(name)), source, false, false));
    return library;
}

const CSLibraryType* TypeNamed(const CSLibraryManager& library, const std::wstring& name)
{
    const int i = library.FindType(name);
    // FindType returns a negative index for a name it does not know.
    return i < 0 ? nullptr : library.m_types[i].get();
}

TEST(LibraryJson, TypeNamesAreMigratedAndIdsResolved)
{
    auto library = ReadFixture("library_types.json");
    EXPECT_EQ(library->m_name, L"Typen_IP.lib");
    EXPECT_EQ(library->m_libraryType, LIBRARY_TYPE_IR);
    EXPECT_EQ(library->m_libraryFormat, LIBRARY_FORMAT_GC);
    ASSERT_EQ(library->m_brands.size(), 2u); // "Empty" is kept as a brand without pairs
    EXPECT_EQ(library->m_brands[0]->m_name, L"Br\u00e4u");
    EXPECT_FALSE(library->m_brands[0]->m_expand);

    struct Expected
    {
        const wchar_t* name;
        int id;
    };
    // Each type must be found under its migrated name with the listed id; three of them end with
    // id 0.
    for (const Expected& e : {Expected{L"Blu-Ray", 18}, Expected{L"ControlSys", 88}, Expected{L"Amp Thing", 79},
                              Expected{L"Screen", 13}, Expected{L"Far Away", 0}, Expected{L"Float Id", 0},
                              Expected{L"Cable Box", 32}, Expected{L"No models", 0}})
    {
        const CSLibraryType* type = TypeNamed(*library, e.name);
        ASSERT_NE(type, nullptr) << std::string(e.name, e.name + wcslen(e.name));
        EXPECT_EQ(type->m_typeId, e.id) << std::string(e.name, e.name + wcslen(e.name));
    }
    // There are eight types, so the second "Bluray" element adds none of its own.
    EXPECT_EQ(library->m_types.size(), 8u);
    EXPECT_FALSE(TypeNamed(*library, L"Blu-Ray")->m_expand);
    // The second "Bluray" element joins the first type and pair.
    EXPECT_EQ(library->m_brands[0]->m_entries[0]->m_models.size(), 2u);
    ASSERT_EQ(library->m_models.size(), 8u);
    for (const auto& model : library->m_models)
    {
        EXPECT_EQ(model->m_sourceName, L"file.lib");
        EXPECT_EQ(model->m_control, LIBRARY_TYPE_IR);
    }
    EXPECT_TRUE(library->m_models[6]->m_functions.empty()); // "D1" has no function members
}

TEST(LibraryJson, WriterDropsBrandsAndTypesWithoutModels)
{
    auto library = ReadFixture("library_types.json");
    // The library is set to IR here, yet the header below is written as "TCP", and reading it back
    // gives TCP for the library and its models.
    library->m_libraryType = LIBRARY_TYPE_IR;
    Json::Value value;
    library->WriteJson(value, L"", -1, false, false);
    EXPECT_EQ(value["libraryType"].asString(), "TCP");
    EXPECT_EQ(value["libraryFormat"].asString(), "gc");
    ASSERT_EQ(value["libraries"].size(), 1u);
    // The type without models is dropped, leaving seven of the eight, and the brand without models
    // is dropped as well.
    EXPECT_EQ(value["libraries"][0]["deviceTypes"].size(), 7u);
    EXPECT_EQ(value["libraries"][0]["brand"].asString(), "Br\xC3\xA4u");
    auto back = std::make_unique<CSLibraryManager>();
    ASSERT_TRUE(back->ReadJson(value, L"", false, false));
    EXPECT_EQ(back->m_brands.size(), 1u);
    EXPECT_EQ(back->m_libraryType, LIBRARY_TYPE_TCP);
    EXPECT_EQ(back->m_models[0]->m_control, LIBRARY_TYPE_TCP);
}

TEST(LibraryJson, FiltersChooseWhatIsWritten)
{
    auto library = ReadFixture("library_types.json");
    Json::Value none;
    // With the checked-only filter, nothing checked and writeIfEmpty false, no header is written
    // and the value stays null.
    library->WriteJson(none, L"", -1, false, true);
    EXPECT_EQ(none.type(), Json::nullValue);
    Json::Value header;
    library->WriteJson(header, L"", -1, true, true);
    // With writeIfEmpty the header is written even though every model is filtered out: four
    // members, with "libraries" an empty array.
    EXPECT_EQ(header.size(), 4u);
    EXPECT_EQ(header["libraries"].type(), Json::arrayValue);
    EXPECT_EQ(header["libraries"].size(), 0u);

    library->m_brands[0]->m_checked = 1;
    // Checking the brand and its second entry leaves only that entry's type in the output.
    library->m_brands[0]->m_entries[1]->SetChecked(true);
    Json::Value checked;
    library->WriteJson(checked, L"", -1, false, true);
    ASSERT_EQ(checked["libraries"][0]["deviceTypes"].size(), 1u);
    EXPECT_EQ(checked["libraries"][0]["deviceTypes"][0]["dtype"].asString(), "ControlSys");

    library->m_models[0]->m_sourceName = L"other.lib";
    Json::Value bySource;
    // A source filter with index 2 turns the value into an array and writes at position 2, naming
    // the library after the source and keeping only that source's models.
    library->WriteJson(bySource, L"other.lib", 2, false, false);
    ASSERT_EQ(bySource.type(), Json::arrayValue);
    EXPECT_EQ(bySource[2]["libraryName"].asString(), "other.lib");
    EXPECT_EQ(bySource[2]["libraries"][0]["deviceTypes"][0]["models"].size(), 1u);
}

TEST(LibraryJson, MergingTheSameDocumentTwiceAddsNothing)
{
    auto library = ReadFixture("library_types.json", L"");
    const Json::Value document = Parse(ReadTestFile("library_types.json"));
    const std::size_t functions = library->m_models[0]->m_functions.size();
    library->m_name = L"Mine";
    // Merging keeps the current library name, and because every model is already present the
    // counts do not change.
    ASSERT_TRUE(library->ReadJson(document, L"", true, false));
    EXPECT_EQ(library->m_name, L"Mine");
    EXPECT_EQ(library->m_brands.size(), 2u);
    EXPECT_EQ(library->m_types.size(), 8u);
    EXPECT_EQ(library->m_models.size(), 8u);
    EXPECT_EQ(library->m_models[0]->m_functions.size(), functions); // no second placeholders
}

TEST(LibraryJson, PasteRenamesAModelPresentInItsPair)
{
    auto library = ReadFixture("library_types.json", L"");
    // Pasting the same document doubles the models and renames each clashing one with a "_copy01"
    // suffix.
    ASSERT_TRUE(library->ReadJson(Parse(ReadTestFile("library_types.json")), L"", true, true));
    EXPECT_EQ(library->m_models.size(), 16u);
    EXPECT_EQ(library->m_models[8]->m_name, L"B1_copy01");
    EXPECT_EQ(library->m_brands[0]->m_entries[0]->m_models.size(), 4u);
}

TEST(LibraryJson, DocumentsOfTheWrongShapeAreRefusedOrSkipped)
{
    auto library = ReadFixture("library_types.json");
    // Each of these is refused, and the library read before is left as it was.
    for (const char* text : {R"({"libraryName":5})", R"([])", R"("x")", R"({"libraries":[]})"})
    {
        EXPECT_FALSE(library->ReadJson(Parse(text), L"", false, false)) << text;
        EXPECT_EQ(library->m_models.size(), 8u);
    }
    // "libraries" as an object is accepted but yields nothing, and the unknown type falls back to
    // TCP; a read without merging replaces the earlier contents.
    ASSERT_TRUE(library->ReadJson(Parse(R"({"libraryName":"N","libraryType":"XX","libraries":{"a":1}})"), L"", false,
                                  false));
    EXPECT_EQ(library->m_name, L"N");
    EXPECT_EQ(library->m_libraryType, LIBRARY_TYPE_TCP);
    EXPECT_TRUE(library->m_models.empty());
}

TEST(LibraryJson, AccentedNamesSurviveSaveCloneAndReload)
{
    CSLibraryManager library;
    library.m_name = L"Caf\u00e9_IP.lib";
    CSLibrary* model = library.CreateModel(L"Br\u00e4u", L"T\u00e9l\u00e9", L"Mod\u00e8le");
    model->InsertFunction(L"\u00c9teindre", DefinedFunction(L"\u00c9teindre", 2), -1);
    model->m_comment = L"\u20ac 5";

    Json::Value value;
    library.WriteJson(value, L"", -1, false, false);
    const std::string text = JsonWriteStyled(value);
    CSLibraryManager reloaded;
    ASSERT_TRUE(reloaded.ReadJson(Parse(text), L"", false, false));
    const auto clone = library.Clone();
    for (const CSLibraryManager* l : {&reloaded, clone.get()})
    {
        EXPECT_EQ(l->m_name, L"Caf\u00e9_IP.lib");
        EXPECT_EQ(l->m_brands[0]->m_name, L"Br\u00e4u");
        EXPECT_EQ(l->m_types[0]->m_name, L"T\u00e9l\u00e9");
        EXPECT_EQ(l->m_models[0]->m_name, L"Mod\u00e8le");
        EXPECT_EQ(l->m_models[0]->m_comment, L"\u20ac 5");
        EXPECT_NE(l->m_models[0]->FindFunction(L"\u00c9teindre"), nullptr);
    }
    ExpectSameLibrary(reloaded, *clone);
}

TEST(LibraryJson, LatinOneTextIsReadAsWindows1252)
{
    // This text is Latin-1 rather than UTF-8, so é and the euro sign must come through the
    // Windows-1252 fallback.
    const std::string text = "{\"libraryName\":\"Caf\xE9\",\"libraries\":[{\"brand\":\"\x80uro\",\"deviceTypes\":"
                             "[{\"dtype\":\"T\",\"models\":[{\"model\":\"M\"}]}]}]}";
    CSLibraryManager library;
    ASSERT_TRUE(library.ReadJson(Parse(text), L"", false, false));
    EXPECT_EQ(library.m_name, L"Caf\u00e9");
    EXPECT_EQ(library.m_brands[0]->m_name, L"\u20acuro");
}

TEST(LibraryJson, CloneAndCopyEqualTheJsonRoundTrip)
{
    auto library = ReadFixture("library_types.json");
    // What the round trip drops or changes: check states, source names, empty pairs,
    // renamed types, duplicate models in one pair, the library type.
    library->m_libraryType = LIBRARY_TYPE_IR;
    library->m_brands[0]->SetChecked(true);
    library->m_brands[0]->m_types[1]->SetName(L"TV"); // migrates to "Television"
    CSLibrary* extra = library->CreateModel(L"Br\u00e4u", L"Blu-Ray", L"B1");
    extra->m_name = L"B1"; // a second model of one name in one pair
    extra->InsertFunction(L"Only here", DefinedFunction(L"Only here", 0), -1);
    library->CreateModel(L"Z", L"Television", L"Z1")->m_outputCount = 1;
    // Deleting a model leaves its pair empty, which is one of the cases above.
    library->DeleteModel(library->m_models[3].get());

    auto expected = ThroughValue(*library);
    auto clone = library->Clone();
    {
        SCOPED_TRACE("clone");
        ExpectSameLibrary(*expected, *clone);
    }

    // Cloning clears source names and check states and dates every model.
    for (const auto& model : clone->m_models)
    {
        EXPECT_TRUE(model->m_sourceName.empty());
        EXPECT_EQ(model->m_checked, 0);
        EXPECT_NE(model->m_year, 0);
    }
    EXPECT_NE(clone->m_models[0]->FindFunction(L"Only here"), nullptr); // merged into the first B1

    CSLibraryManager target;
    target.CreateModel(L"X", L"Y", L"Z");
    // The model created in the target beforehand must not survive CopyFrom.
    ASSERT_TRUE(target.CopyFrom(library.get()));
    {
        SCOPED_TRACE("copy");
        ExpectSameLibrary(*expected, target);
    }
    const auto again = ThroughValue(target); // defined functions now come first
    // Copying a library from itself must give the same result as its own round trip, not an empty
    // or doubled library.
    ASSERT_TRUE(target.CopyFrom(&target));
    {
        SCOPED_TRACE("copy from itself");
        ExpectSameLibrary(*again, target);
    }

    // Through text as well.
    Json::Value value;
    library->WriteJson(value, L"", -1, true, false);
    CSLibraryManager fromText;
    // The value is also written as styled text and parsed again, so text escaping is part of the
    // comparison.
    ASSERT_TRUE(fromText.ReadJson(Parse(JsonWriteStyled(value)), L"", false, false));
    SCOPED_TRACE("text");
    ExpectSameLibrary(*expected, fromText);
}
} // namespace

namespace
{
std::string ThroughValueText(CSLibraryManager& library, const std::wstring& source, bool writeIfEmpty, bool checkedOnly)
{
    Json::Value value(Json::objectValue); // Save writes into a new object
    library.WriteJson(value, source, -1, writeIfEmpty, checkedOnly);
    return JsonWriteStyled(value);
}

TEST(LibraryJson, DirectTextEqualsTheStyledTextOfTheValue)
{
    auto library = ReadFixture("library_types.json");
    // The names carry quotes, backslashes, tabs, accents and a character outside the BMP, so the
    // direct writer's escaping is compared against jsoncpp's.
    CSLibrary* model = library->CreateModel(L"Br\u00e4u \"q\"\\", L"T\u00e9l\u00e9\t", L"Mod\u00e8le \U0001F600");
    model->InsertFunction(L"\u00c9teindre\n", DefinedFunction(L"\u00c9teindre\n", 2, L"%1,\u20ac"), -1);
    model->InsertFunction(std::wstring(L"bad ") + static_cast<wchar_t>(0xDFFF),
                          DefinedFunction(L"x", 1005), -1); // output 1 of 0: not written
    // These values test number formatting: a tiny real, a real past 2^53, the largest 16-bit value
    // and a negative port.
    model->m_delay = 1e-7;
    model->m_level = 123456789012345678.0;
    model->m_polynomial = 0xFFFF;
    model->m_port = -1;
    library->m_libraryFormat = LIBRARY_FORMAT_GC;
    library->m_brands[0]->m_expand = false;
    library->m_brands[0]->m_checked = 1;
    library->m_brands[0]->m_entries[2]->SetChecked(true);
    library->m_models[1]->m_sourceName = L"one.lib";

    // Each filter combination must give identical text both ways, including a source that no model
    // has.
    EXPECT_EQ(library->WriteJsonText(L"", true, false), ThroughValueText(*library, L"", true, false));
    EXPECT_EQ(library->WriteJsonText(L"", false, true), ThroughValueText(*library, L"", false, true));
    EXPECT_EQ(library->WriteJsonText(L"one.lib", false, false), ThroughValueText(*library, L"one.lib", false, false));
    EXPECT_EQ(library->WriteJsonText(L"none.lib", false, false), ThroughValueText(*library, L"none.lib", false, false));
    EXPECT_EQ(library->WriteJsonText(L"none.lib", true, false), ThroughValueText(*library, L"none.lib", true, false));
    EXPECT_EQ(library->WriteJsonText(L"none.lib", false, false), "{}\n"); // an empty save is an empty object
    const std::string text = library->WriteJsonText(L"", true, false);
    EXPECT_EQ(text.find("\n "), std::string::npos); // no line is indented
    CSLibraryManager back;
    ASSERT_TRUE(back.ReadJson(Parse(text), L"", false, false));
    EXPECT_EQ(back.m_models.size(), library->m_models.size());
}
TEST(LibraryJson, OddlyShapedDocumentsReadMergeCloneAndWriteSafely)
{
    // These documents hold wrong container types, nulls, out-of-range and non-integer ids, keys
    // given as a string or an object, and ids at the 32-bit limits.
    for (const char* text : {
             R"({"libraryName":"x","libraries":{"a":1}})",
             R"({"libraryName":"x","libraries":[null,[],{"brand":"B","deviceTypes":{}}]})",
             R"({"libraryName":"x","libraries":[{"brand":"B","deviceTypes":[{"dtype":"T","dtid":-5,"dtn":7,)"
             R"("models":[{"model":"M","extkeys":[1,2],"swin":-3,"swout":99999}]}]}]})",
             R"({"libraryName":"x","libraries":[{"brand":"B","deviceTypes":[{"dtype":"T","dtid":1e30,)"
             R"("models":[{"model":"M","keys":"x"},{"model":"M","keys":{}},{"model":"M","keys":{"POWER ON":"1-2-3"}}]}]}]})",
             R"({"libraryName":"x","libraries":[{"brand":"B","deviceTypes":[{"dtype":"T","dtid":120,)"
             R"("models":[{"model":"M","extkeys":{"f":{"id":-2147483648},"g":{"id":2147483647},"h":{"id":4294967295}}}]}]}]})",
         })
    {
        SCOPED_TRACE(text);
        const Json::Value value = Parse(text);
        CSLibraryManager library;
        // A plain read, a pasting merge and a plain merge must all succeed on the same odd
        // document.
        EXPECT_TRUE(library.ReadJson(value, L"s", false, false));
        EXPECT_TRUE(library.ReadJson(value, L"s", true, true));
        EXPECT_TRUE(library.ReadJson(value, L"s", true, false));
        const auto expected = ThroughValue(library);
        const auto clone = library.Clone();
        ExpectSameLibrary(*expected, *clone);
        Json::Value written(Json::objectValue);
        library.WriteJson(written, L"", -1, true, false);
        EXPECT_EQ(library.WriteJsonText(L"", true, false), JsonWriteStyled(written));
        // After the round trips, copying from itself, removing a type and deleting a brand must
        // still succeed.
        EXPECT_TRUE(library.CopyFrom(&library));
        if (!library.m_brands.empty())
        {
            CSLibraryBrand* brand = library.m_brands[0].get();
            if (!brand->m_types.empty())
            {
                EXPECT_TRUE(library.RemoveTypeFromBrand(brand, brand->m_types[0]));
            }
            EXPECT_TRUE(library.DeleteBrand(brand));
        }
    }
}

TEST(LibraryJson, CloneOfOddModelsEqualsTheJsonRoundTrip)
{
    CSLibraryManager library;
    CSLibrary* m1 = library.CreateModel(L"B", L"Television", L"M");
    m1->m_outputCount = 2;
    m1->m_inputCount = 3;
    m1->InsertFunction(L"POWER ON", DefinedFunction(L"POWER ON", 0), -1); // gets ID 1 when read
    // Two names that JSON carries as one (both code units become U+FFFD).
    m1->InsertFunction(std::wstring(1, static_cast<wchar_t>(0xD800)), DefinedFunction(L"x", 0), -1);
    m1->InsertFunction(std::wstring(1, static_cast<wchar_t>(0xDFFF)), DefinedFunction(L"y", 0), -1);
    m1->InsertFunction(L"far", DefinedFunction(L"far", 5001), -1); // output 5 of 2
    m1->InsertFunction(L"neg", DefinedFunction(L"neg", -7), -1);
    m1->InsertFunction(L"INPUT 2", DefinedFunction(L"INPUT 2", 0), -1);
    m1->InsertFunction(L"Volume +", DefinedFunction(L"Volume +", 0), -1);
    CLibraryKeyData* far = m1->FindFunction(L"far");
    CLibraryKeyData duplicate = *far;
    duplicate.m_name = L"neg"; // two functions of one name
    // The function "far" is replaced by a copy named "neg", so the model ends up with two
    // functions of one name.
    m1->ReplaceFunction(&duplicate, far);
    // Two more models of the same name in the same pair: merged with keysOnly.
    CSLibrary* m2 = library.CreateModel(L"B", L"Television", L"M2");
    m2->m_name = L"M";
    m2->m_outputCount = 1;
    m2->InsertFunction(L"VOLUME +", DefinedFunction(L"VOLUME +", 4), -1);
    m2->InsertFunction(L"POWER ON", DefinedFunction(L"POWER ON", 7), -1);
    m2->InsertFunction(L"INPUT 1 <1>", DefinedFunction(L"INPUT 1 <1>", 0), -1);
    m2->InsertFunction(L"MUTE ON", DefinedFunction(L"MUTE ON", 1006), -1);
    m2->InsertFunction(L"MUTE OFF", DefinedFunction(L"MUTE OFF", 0), -1);
    CSLibrary* m3 = library.CreateModel(L"B", L"Television", L"M3");
    m3->m_name = L"M";
    // These counts are out of range for the functions defined above.
    m3->m_inputCount = 300;
    m3->m_outputCount = -4;

    const auto expected = ThroughValue(library);
    const auto clone = library.Clone();
    ExpectSameLibrary(*expected, *clone);
    // Each model is also written and read on its own. The current function and index are copied
    // over before comparing, so they are not part of what the round trip is checked for.
    for (const auto& model : library.m_models)
    {
        Json::Value value;
        model->WriteJson(value, -1);
        CSLibrary read;
        read.ReadJson(value, 0, false, false);
        read.m_currentFunction = model->m_currentFunction;
        read.m_currentIndex = model->m_currentIndex;
        ExpectSameModel(read, *model->Clone());
    }
}

} // namespace

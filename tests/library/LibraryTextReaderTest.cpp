/*
 * Checks that the streaming reader ReadLibraryTextDirect and the combined ReadLibraryText give the
 * same library as parsing the text into a Json::Value and calling ReadJson. It does this over a
 * table of odd documents. Each case states whether the streaming reader builds the library itself,
 * declines it, or whether no way reads the text; that outcome decides which results must be null.
 * Libraries are compared through DumpLibrary and then through their written JSON text. Further
 * tests pin the header, a library type read after the models, and the model and function field
 * tables against a fresh model's defaults and keys.
 */
#include "library/LibraryTextReader.h"

#include "library/JsonUtil.h"
#include "library/ModelFields.h"
#include "library/SLibraryManager.h"
#include "tests/support/LibraryDump.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Passed as source name to every read, so models can be checked for taking it as m_sourceName.
const wchar_t kSource[] = L"Test_IP.lib";

// What the JSON value way gives: null when the text is not JSON.
std::unique_ptr<CSLibraryManager> ReadThroughValue(const std::string& text)
{
    Json::Value root;
    // The text is cut at its first zero byte, as the readers are expected to do; with no zero
    // byte, find gives npos and substr keeps everything. Traced: TextEndsAtTheFirstZeroByte parses
    // as the plain library. ZeroByteInsideTheRoot leaves {"libraryName":"L" unclosed, hence
    // NotJson.
    if (!JsonParse(text.substr(0, text.find('\0')), root))
        return nullptr;
    auto library = std::make_unique<CSLibraryManager>();
    // The result of ReadJson is not checked; the library is returned as ReadJson left it.
    library->ReadJson(root, kSource, false, false);
    return library;
}

// One library with one brand "B" and one type "Television" holding models.
std::string Library(const std::string& models)
{
    // Header with type "TCP" and format "mg", one brand and one type with dtid 8. The models text
    // is spliced in unchanged, so callers may pass several comma-separated models, or text that
    // closes one model and opens another, as OlderKeysOfAnotherType does.
    return R"({"libraryName":"L","libraryType":"TCP","libraryFormat":"mg","libraries":[{"brand":"B","deviceTypes":[)"
           R"({"dtype":"Television","dtid":8,"models":[)" +
           models + "]}]}]}";
}

// A model "M" with further members.
std::string Model(const std::string& members = "")
{
    // swout and swin come before the extra members, so a case can repeat them to test duplicate
    // keys, as DuplicateSettings does with swout.
    return R"({"model":"M","swout":1,"swin":2)" + (members.empty() ? std::string() : "," + members) + "}";
}

std::string Nested(int depth, const std::string& inner)
{
    // Wraps inner in depth brackets on each side; Nested(3, "1") gives "[[[1]]]".
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// A case names one outcome; the parameterised test turns it into which of the three read results
// must be null.
enum class Outcome
{
    Read,     // the streaming reader builds the library itself
    Declined, // it declines; the JSON value way reads the text
    NotJson,  // neither reads it
};

// The name is also the gtest parameter name, so it must be unique and made only of letters, digits
// and underscores.
struct CDocumentCase
{
    const char* name;
    std::string text;
    Outcome outcome;
};

// Lets gtest print a failing case by its name instead of the raw document bytes.
void PrintTo(const CDocumentCase& c, std::ostream* os) { *os << c.name; }

class LibraryTextReaderDocuments : public testing::TestWithParam<CDocumentCase>
{
};

TEST_P(LibraryTextReaderDocuments, GiveTheLibraryOfTheJsonValueWay)
{
    const CDocumentCase& c = GetParam();
    const std::unique_ptr<CSLibraryManager> direct = ReadLibraryTextDirect(c.text, kSource, nullptr);
    const std::unique_ptr<CSLibraryManager> value = ReadThroughValue(c.text);
    const std::unique_ptr<CSLibraryManager> read = ReadLibraryText(c.text, kSource, nullptr);
    // EXPECT rather than ASSERT, so a streaming reader that wrongly reads or declines still gets
    // its library compared below.
    EXPECT_EQ(direct == nullptr, c.outcome != Outcome::Read);
    // Both are asserted because value and read are dereferenced afterwards.
    ASSERT_EQ(value == nullptr, c.outcome == Outcome::NotJson);
    ASSERT_EQ(read == nullptr, c.outcome == Outcome::NotJson);
    if (!value)
        return;
    // The value way is the reference; both the combined reader and, when it read the text, the
    // streaming reader must dump the same.
    const std::string expected = DumpLibrary(*value);
    EXPECT_EQ(DumpLibrary(*read), expected);
    if (direct)
    {
        EXPECT_EQ(DumpLibrary(*direct), expected);
    }
    // Saving dates every model: compared last.
    EXPECT_EQ(read->WriteJsonText(L"", false, false), value->WriteJsonText(L"", false, false));
}

// A written library: accents, several brands, types and pairs, functions of
// every kind, functions of outputs above the output count.
std::string WrittenLibrary()
{
    // Made with CreateModel and WriteJsonText, so the streaming reader meets exactly what the
    // writer emits. That includes accents, a character outside the basic plane, and a comment
    // needing newline, quote, backslash and tab escapes.
    CSLibraryManager library;
    library.m_name = L"Caf\u00e9_IP.lib";
    library.m_libraryFormat = LIBRARY_FORMAT_GC;
    CSLibrary* a = library.CreateModel(L"Br\u00e4nd", L"Television", L"Mod\u00e8le \U0001F600");
    a->m_outputCount = 2;
    a->m_delay = 0.3;
    a->m_polynomial = 0x1234;
    a->m_comment = L"line\nbreak \"quoted\" \\ tab\t";
    CLibraryKeyData f;
    f.m_defined = 1;
    // One CLibraryKeyData is reused; each InsertFunction takes its current values. Id 0 gets a
    // name with a space and an accented letter, and m_delay is id times 0.01, so 1005 gives 10.05.
    for (int id : {1, 0, 1005, 2003, 3001, 101})
    {
        f.m_name = L"F" + std::to_wstring(id) + (id == 0 ? L" \u00e9" : L"");
        f.m_id = id;
        f.m_data = L"0A,%1-2-3";
        f.m_delay = id * 0.01;
        a->InsertFunction(f.m_name, f, -1);
    }
    // Brand "Bränd" gains a second type, and brand "Other" a second pair model. m_brands[1] is
    // "Other", whose collapsed state BuildsTheWrittenLibrary checks after reading.
    library.CreateModel(L"Br\u00e4nd", L"Projector", L"P1")->m_inputCount = 0;
    library.CreateModel(L"Other", L"Television", L"T2")->m_outputCount = 3;
    library.CreateModel(L"Other", L"Television", L"T3");
    library.m_brands[1]->m_expand = false;
    return library.WriteJsonText(L"", false, false);
}

// Built during static initialisation, so WrittenLibrary runs before any test. The table marks
// where the streaming reader must decline although JSON parsing succeeds, such as
// ZeroWithAHugeExponent. It also marks numbers outside the double range as NotJson even in an
// ignored member. For duplicate keys the last one must win, and the nesting limit must fall
// between depths 150 and 400.
const CDocumentCase kDocuments[] = {
    {"WrittenLibrary", WrittenLibrary(), Outcome::Read},
    {"WrittenLibraryInAContainerFill", WrittenLibrary() + "ZZZZZZZZZZZZZZ", Outcome::Read},
    {"TrailingJunkAfterTheRoot", Library(Model()) + " ] } junk \x01\xff", Outcome::Read},
    {"TextEndsAtTheFirstZeroByte", Library(Model()) + std::string(1, '\0') + "{", Outcome::Read},
    {"ZeroByteInsideTheRoot", std::string(R"({"libraryName":"L")") + std::string(1, '\0') + "}", Outcome::NotJson},
    // Types of members
    {"RealWhereAnIntegerIsExpected", Library(R"({"model":"M","swout":2.0,"swin":3e0,"port":-0.0})"), Outcome::Read},
    {"IntegerWhereARealIsExpected", Library(Model(R"("delay":1,"first":1.0,"next":2E1,"level":-1e-2)")), Outcome::Read},
    {"WrongTypesEverywhere",
     R"({"libraryName":"L","libraryType":3,"libraryFormat":["gc"],"libraries":[{"brand":"B","expand":1,)"
     R"("deviceTypes":[{"dtype":"TV","dtid":"8","dtn":5,"expand":"no","models":[{"model":"M","baudrate":9600,)"
     R"("parity":null,"control":true,"polynom":"A001","extkeys":{"F":{"data":1,"id":"2","delay":0,"show":null}}}]}]}]})",
     Outcome::Read},
    {"NameOfAnotherTypeSkipsTheElement",
     R"({"libraryName":"L","libraries":[{"brand":7,"deviceTypes":[{"dtype":"TV","models":[{"model":"A"}]}]},)"
     R"({"brand":"B","deviceTypes":[{"dtype":null,"models":[{"model":"B"}]},{"dtype":"TV","models":[{"model":5},{"model":"C"}]}]}]})",
     Outcome::Read},
    {"LibraryNameNotAString", R"({"libraryName":1,"libraries":[{"brand":"B","deviceTypes":[{"dtype":"TV","models":[{"model":"M"}]}]}]})",
     Outcome::Read},
    {"LibraryNameAfterTheLibraries", R"({"libraries":[{"brand":"B","deviceTypes":[{"dtype":"TV","models":[{"model":"M"}]}]}],)"
                                     R"("libraryType":"IR","libraryFormat":"gc","libraryName":"Late"})",
     Outcome::Read},
    {"UnknownLibraryTypeAndFormat", R"({"libraryName":"L","libraryType":"tcp","libraryFormat":"MG","libraries":[]})",
     Outcome::Read},
    // Numbers
    {"HugeNumbers",
     Library(Model(R"("port":2147483648,"year":-2147483648,"mon":-2147483649,"day":4294967295,)"
                   R"("repeat":18446744073709551615,"min":18446744073709551616,"delay":99999999999999999999,)"
                   R"("first":1e308,"next":-1e-400,"level":4.9e-324,"polynom":-1,"carriage":-0)")),
     Outcome::Read},
    {"CountsBeyondWhatIsGenerated", Library(R"({"model":"A","swout":300,"swin":-5,"extkeys":{"X":{"id":299001}}},)"
                                            R"({"model":"B","swout":-1,"swin":2147483647,"extkeys":{}})"),
     Outcome::Read},
    {"TypeIdsOutOfRange", R"({"libraryName":"L","libraries":[{"brand":"B","deviceTypes":[{"dtype":"X","dtid":121,"models":[{"model":"A"}]},)"
                          R"({"dtype":"Y","dtid":-1,"dtn":"Monitor","models":[{"model":"B"}]},{"dtype":"Z","dtid":4294967304,"models":[{"model":"C"}]}]}]})",
     Outcome::Read},
    {"RealBeyondTheRangeOfADouble", Library(Model(R"("delay":1.7976931348623159e308)")), Outcome::NotJson},
    {"RealBeyondTheRangeOfADoubleInIgnoredMember", Library(Model(R"("junk":[-1.8e308])")), Outcome::NotJson},
    {"ZeroWithAHugeExponent", Library(Model(R"("delay":0e400)")), Outcome::Declined},
    // Duplicate keys: the last one counts
    {"DuplicateSettings", Library(Model(R"("swout":3,"delay":0.5,"swout":"x","delay":0.25,"model":"N","model":"O")")),
     Outcome::Read},
    {"DuplicateFunctionNames",
     Library(Model(R"("extkeys":{"B":{"id":1},"A":{"data":"1"},"B":{"id":2,"data":"x","data":"y"},"C":{"id":3},"C":4})")),
     Outcome::Read},
    {"DuplicateExtkeys", Library(Model(R"("extkeys":{"A":{}},"extkeys":{"B":{}})")), Outcome::Read},
    {"ExtkeysNullLeavesTheOlderKeys", Library(Model(R"("extkeys":{"A":{}},"keys":{"POWER ON":"01-02-03"},"extkeys":null)")),
     Outcome::Read},
    {"EscapedAndPlainNamesThatAreOne", Library(Model(R"("extkeys":{"\u00c9":{"id":1},")" "\xc3\x89" R"(":{"id":2},"mo\u0064el":{}})")),
     Outcome::Read},
    {"DuplicateHeaderKeys", R"({"libraryName":"A","libraryName":"B","libraryType":"IR","libraryType":5,"libraries":[]})",
     Outcome::Read},
    {"DuplicateTypeKeysBeforeTheModels",
     R"({"libraryName":"L","libraries":[{"brand":"B","deviceTypes":[{"dtype":"A","dtid":8,"dtype":"Bluray","dtid":[],"expand":false,"models":[{"model":"M"}]}]}]})",
     Outcome::Read},
    {"DuplicateLibraries", R"({"libraryName":"L","libraries":[],"libraries":[]})", Outcome::Declined},
    {"BrandNameAfterTheDeviceTypes", R"({"libraryName":"L","libraries":[{"deviceTypes":[],"brand":"B"}]})", Outcome::Declined},
    {"TypeNameAfterTheModels",
     R"({"libraryName":"L","libraries":[{"brand":"B","deviceTypes":[{"models":[],"dtype":"TV"}]}]})", Outcome::Declined},
    {"DeviceTypesThatAreNoArrayThenAnArray",
     R"({"libraryName":"L","libraries":[{"brand":"B","deviceTypes":{},"deviceTypes":[{"dtype":"TV","models":[{"model":"M"}]}]}]})",
     Outcome::Read},
    // Structure
    {"NestedJunk",
     R"({"libraryName":"L","x":{"libraries":[1]},"libraries":[1,"x",[],null,{"brand":{}},{"brand":"B","deviceTypes":[null,[],)"
     R"({"dtype":"TV","models":[[],7,{"model":"M","extkeys":{"F":[1,2],"G":{"data":{"x":[]},"id":[3]},"H":"s"},"junk":{"a":[{}]}}]}]}]})",
     Outcome::Read},
    {"EmptyArraysAndObjects",
     R"({"libraryName":"","libraries":[{"brand":"","deviceTypes":[]},{"brand":"B","deviceTypes":[{"dtype":"","models":[]},)"
     R"({"dtype":"TV","models":[{"model":"","extkeys":{}},{"model":"E","extkeys":{"":{}}}]}]}]})",
     Outcome::Read},
    {"EmptyRootObject", "{}", Outcome::Read},
    {"RootArray", R"([{"libraryName":"L"}])", Outcome::Declined},
    {"RootString", R"("libraryName")", Outcome::Declined},
    {"RootNumberThatJsoncppReadsFurther", "00e", Outcome::NotJson},
    {"MissingMembers", Library(R"({"model":"A"},{"model":"B","extkeys":{}},{"model":"C","keys":null})"), Outcome::Read},
    {"ModelWithoutName", Library(R"({"extkeys":{"F":{}}})"), Outcome::Read},
    {"SameModelTwiceInAPair", Library(Model(R"("extkeys":{"A":{"id":1},"B":{}})") + "," +
                                      Model(R"("swout":5,"extkeys":{"A":{"id":2},"C":{"id":1},"POWER OFF":{}})")),
     Outcome::Read},
    {"ExpandAfterTheDeviceTypesOfAnExistingBrand",
     R"({"libraryName":"L","libraries":[{"brand":"B","deviceTypes":[{"dtype":"TV","models":[{"model":"A"}]}],"expand":true},)"
     R"({"brand":"B","deviceTypes":[{"dtype":"Plasma","expand":false,"models":[{"model":"C"}]}],"expand":false},)"
     R"({"brand":"N","deviceTypes":[],"expand":false},{"expand":false,"brand":"O"}]})",
     Outcome::Read},
    {"ExtkeysOfAnotherType", Library(Model(R"("extkeys":[{"A":{}}])") + "," + R"({"model":"N","extkeys":"x"})"), Outcome::Read},
    // Older "keys"
    {"OlderKeys", Library(Model(R"("keys":{"POWER ON":"01-02-03","X":5,"Y":"A-","Z":{}})")), Outcome::Read},
    {"OlderKeysEmpty", Library(Model(R"("keys":{})")), Outcome::Read},
    {"OlderKeysOfAnotherType", Library(Model(R"("keys":[]},{"model":"N","keys":{"A":1})")), Outcome::Read},
    // Text
    {"WindowsText", Library(Model(R"("comment":"Caf)" "\xe9" R"(")")), Outcome::Declined},
    {"LoneHighSurrogate", Library(Model(R"("comment":"a\ud800b")")), Outcome::Declined},
    {"LoneLowSurrogate", Library(Model(R"("comment":"a\udc00b")")), Outcome::Declined},
    {"LoneLowSurrogateInAFunctionName", Library(Model(R"("extkeys":{"\udc00":{}})")), Outcome::Declined},
    {"SurrogatePair", Library(Model(R"("comment":"\ud83d\ude00","extkeys":{"\ud83d\ude00":{"data":"\u00e9\u0000x"}})")),
     Outcome::Read},
    {"EscapedZeroInNames", Library(Model(R"("model":"A\u0000B","extkeys":{"\u0000":{}})")), Outcome::Read},
    {"Comments", "// library\n" + Library(Model()), Outcome::Declined},
    {"ByteOrderMark", "\xef\xbb\xbf" + Library(Model()), Outcome::NotJson},
    {"TrailingComma", R"({"libraryName":"L","libraries":[],})", Outcome::NotJson},
    {"NotJson", "Unknown", Outcome::NotJson},
    {"Empty", "", Outcome::NotJson},
    // Nesting
    {"DeepJunkWithinTheLimit", Library(Model(R"("junk":)" + Nested(150, "1"))), Outcome::Read},
    {"DeepJunkBeyondTheLimit", Library(Model(R"("junk":)" + Nested(400, "1"))), Outcome::Declined},
    {"DeeperThanJsoncppTakes", Nested(1001, ""), Outcome::NotJson},
};

// The generator returns each case's own name, so test names follow the table rather than indexes.
INSTANTIATE_TEST_SUITE_P(OddDocuments, LibraryTextReaderDocuments, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<CDocumentCase>& info) { return std::string(info.param.name); });

// Pins values the dump comparison leaves unchecked: header name and format, the source name put on
// models, and a flag of a brand other than the first. WrittenLibrary sets no library type, yet the
// model's m_control must read back as LIBRARY_TYPE_TCP.
TEST(LibraryTextReader, BuildsTheWrittenLibraryWithItsSourceNameAndHeader)
{
    const std::unique_ptr<CSLibraryManager> library = ReadLibraryTextDirect(WrittenLibrary(), kSource, nullptr);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->m_name, L"Caf\u00e9_IP.lib");
    EXPECT_EQ(library->m_libraryFormat, LIBRARY_FORMAT_GC);
    ASSERT_EQ(library->m_models.size(), 4u);
    EXPECT_EQ(library->m_models[0]->m_name, L"Mod\u00e8le \U0001F600");
    EXPECT_EQ(library->m_models[0]->m_sourceName, kSource);
    EXPECT_EQ(library->m_models[0]->m_control, LIBRARY_TYPE_TCP);
    EXPECT_EQ(library->m_models[0]->m_polynomial, 0x1234);
    EXPECT_FALSE(library->m_brands[1]->m_expand);
}

// libraryType arrives after the models and must still override the model's own "control":2. The
// streaming reader therefore cannot settle m_control while reading the model.
TEST(LibraryTextReader, ModelsTakeTheLibraryTypeReadAfterThem)
{
    const std::unique_ptr<CSLibraryManager> library = ReadLibraryTextDirect(
        R"({"libraries":[{"brand":"B","deviceTypes":[{"dtype":"TV","models":[{"model":"M","control":2}]}]}],"libraryName":"L","libraryType":"IR"})",
        kSource, nullptr);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->m_libraryType, LIBRARY_TYPE_IR);
    ASSERT_EQ(library->m_models.size(), 1u);
    EXPECT_EQ(library->m_models[0]->m_control, LIBRARY_TYPE_IR);
}

// Without a libraryName member the libraries that were read are dropped, leaving no brands, types
// or models, yet the result is not null.
TEST(LibraryTextReader, DocumentWithoutLibraryNameGivesAnEmptyLibrary)
{
    const std::unique_ptr<CSLibraryManager> library =
        ReadLibraryTextDirect(R"({"libraries":[{"brand":"B","deviceTypes":[{"dtype":"TV","models":[{"model":"M"}]}]}]})",
                              kSource, nullptr);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->m_name.empty());
    EXPECT_TRUE(library->m_brands.empty());
    EXPECT_TRUE(library->m_types.empty());
    EXPECT_TRUE(library->m_models.empty());
}

// Byte 0xE9 alone is not UTF-8; the streaming reader declines (see WindowsText), and the combined
// reader must still produce "Café" through the value way.
TEST(LibraryTextReader, WindowsTextIsReadThroughTheValueWay)
{
    const std::unique_ptr<CSLibraryManager> library =
        ReadLibraryText(Library(Model(R"("comment":"Caf)" "\xe9" R"(")")), kSource, nullptr);
    ASSERT_TRUE(library);
    ASSERT_EQ(library->m_models.size(), 1u);
    EXPECT_EQ(library->m_models[0]->m_comment, L"Caf\u00e9");
}

// Every field in g_modelFields is set away from its default by its type: text "zz", real 7.5,
// anything else 77. m_port reading 77 shows the read took effect. After SetDefault on each field,
// the written JSON must equal that of a fresh CSLibrary, so the table's defaults match the
// constructor's.
TEST(ModelFields, DefaultsAreThoseOfANewModelAndRecord)
{
    // Every field away from its default, then back through the table.
    Json::Value changed(Json::objectValue);
    for (const CModelField& field : g_modelFields)
    {
        Json::Value& value = changed[field.m_key];
        if (field.m_type == JsonFieldType::Text)
            value = "zz";
        else if (field.m_type == JsonFieldType::Real)
            value = 7.5;
        else
            value = 77;
    }
    CSLibrary model;
    ASSERT_TRUE(model.ReadJson(changed, 0, false, true));
    EXPECT_EQ(model.m_port, 77);
    for (const CModelField& field : g_modelFields)
        field.SetDefault(model);
    Json::Value restored;
    Json::Value fresh;
    model.WriteJson(restored, -1);
    CSLibrary().WriteJson(fresh, -1);
    EXPECT_EQ(JsonWriteStyled(restored), JsonWriteStyled(fresh));

    CLibraryKeyData record;
    // Each of TakeText, TakeInteger and TakeReal is called on every field whatever its type;
    // m_minRepeat ending at 77 shows an integer field took its value.
    for (const CFunctionField& field : g_functionFields)
    {
        field.TakeText(record, L"zz");
        field.TakeInteger(record, 77);
        field.TakeReal(record, 7.5);
    }
    EXPECT_EQ(record.m_minRepeat, 77);
    Json::Value written(Json::objectValue);
    Json::Value defaults(Json::objectValue);
    // SetDefault, then writing, is compared against writing a default CLibraryKeyData, so every
    // function field's default must equal the record's own.
    for (const CFunctionField& field : g_functionFields)
    {
        field.SetDefault(record);
        field.WriteValue(written, record);
        field.WriteValue(defaults, CLibraryKeyData());
    }
    EXPECT_EQ(JsonWriteStyled(written), JsonWriteStyled(defaults));
}

TEST(ModelFields, EveryKeyOfTheModelObjectIsDescribedOnce)
{
    CSLibrary model;
    Json::Value object;
    model.WriteJson(object, -1);
    std::size_t described = 0;
    // Every key WriteJson emits for a default model, except extkeys, must be found in the model
    // field table.
    for (const std::string& key : object.getMemberNames())
    {
        if (key == "extkeys")
            continue;
        SCOPED_TRACE(key);
        EXPECT_GE(FindModelField(key), 0);
        ++described;
    }
    // The count must equal MODEL_FIELD_COUNT. Lookups match case exactly ("Model" is not found).
    // "orig" has no function field, though ExpectSameRecord compares m_orig, while "checksum" has
    // one.
    EXPECT_EQ(described, MODEL_FIELD_COUNT);
    EXPECT_EQ(FindModelField("extkeys"), -1);
    EXPECT_EQ(FindModelField("Model"), -1);
    EXPECT_EQ(FindFunctionField("orig"), -1);
    EXPECT_GE(FindFunctionField("checksum"), 0);
}
} // namespace

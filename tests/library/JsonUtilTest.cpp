/*
 * Tests the JSON helpers. JsonParse reports bad text by returning false and raises no exception.
 * JsonWriteStyled matches jsoncpp's StyledWriter with indentation removed and a wider margin for
 * single-line arrays. The typed getters take a member only when its JSON type matches exactly and
 * leave the output alone otherwise. Text converts to wide strings as UTF-8, falls back to
 * Windows-1252, and turns each bad surrogate into U+FFFD.
 */
#include "library/JsonUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// A parse failure is recorded against the test but the root is still returned, so the remaining
// checks still run and show what went wrong.
Json::Value Parse(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(JsonParse(text, root)) << text;
    return root;
}

std::string WithoutIndentation(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::string out;
    while (std::getline(in, line))
        out += line.substr(line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' ')) + "\n";
    return out;
}

TEST(JsonText, LayoutIsTheStyledWritersWithoutIndentation)
{
    const Json::Value value = Parse(R"({
        "b": {"nested": {"x": 1, "y": [1, 2.5, "s"]}, "empty": {}, "none": []},
        "a": [{"k": true}, {"k": null}, [], {}],
        "quote": "say \"hi\"\\ \t\n \u0001 caf\u00e9 \u20ac \ud83d\ude00",
        "reals": [0.02, 0.1, 1e300, -5.0, 3.0],
        "big": 4294967296, "neg": -7
    })");
    Json::StyledWriter styled;
    const std::string ours = JsonWriteStyled(value);
    EXPECT_EQ(ours, WithoutIndentation(styled.write(value)));
    EXPECT_EQ(ours.find("\n "), std::string::npos);
    // Reals are written with 17 significant digits, so 0.1 shows its binary error, while whole
    // reals such as 3.0 keep their ".0".
    EXPECT_NE(ours.find("\"reals\" : [ 0.02, 0.10000000000000001, 1.0000000000000001e+300, -5.0, 3.0 ]"), std::string::npos);
}

TEST(JsonText, ArraysStayOnOneLineUpToTheMarginOf160)
{
    Json::Value row(Json::arrayValue);
    for (int i = 0; i < 30; ++i)
        row.append(1000 + i); // 4 + 29 * 2 + 30 * 4 = 182 characters: several lines
    Json::Value shortRow(Json::arrayValue);
    for (int i = 0; i < 20; ++i)
        shortRow.append(1000 + i); // 122 characters: one line, past jsoncpp's own 74
    Json::Value many(Json::arrayValue);
    for (int i = 0; i < 54; ++i)
        many.append(1); // 54 * 3 >= 160: several lines however short
    Json::Value root;
    root["row"] = row;
    root["short"] = shortRow;
    root["many"] = many;
    const std::string text = JsonWriteStyled(root);
    EXPECT_NE(text.find("\"short\" : [ 1000, 1001"), std::string::npos);
    // A broken array puts each element on its own unindented line, which is what these substrings
    // look for.
    EXPECT_NE(text.find("\"row\" : [\n1000,\n1001,"), std::string::npos);
    EXPECT_NE(text.find("\"many\" : [\n1,\n1,"), std::string::npos);
    Json::Value back;
    // Whatever layout is chosen, the text must parse back to an equal value.
    ASSERT_TRUE(JsonParse(text, back));
    EXPECT_EQ(back, root);
}

TEST(JsonText, BrokenTextIsRefusedWithoutAnException)
{
    Json::Value root;
    EXPECT_FALSE(JsonParse("{\"a\":", root));
    // A document of 5000 unclosed brackets only has to be refused, and no exception may escape.
    EXPECT_FALSE(JsonParse(std::string(5000, '['), root));
    EXPECT_TRUE(JsonParse("{\"a\":1} trailing", root)); // what follows the root value is ignored
}

// One row per member value, giving the expected result of each getter; intValue is checked only
// when isInt is set.
struct TypeCase
{
    const char* text; // the member "v"
    bool isInt;
    int intValue;
    bool isReal;
    bool isString;
    bool isBool;
};

class ExactType : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(ExactType, IsTakenOnlyWhenItMatches)
{
    const TypeCase& c = GetParam();
    const Json::Value object = Parse(std::string("{\"v\":") + c.text + "}");
    // These sentinels show whether a getter wrote its output: after a failed match the int and the
    // string must still hold them.
    int i = -99;
    double d = -99;
    std::wstring s = L"kept";
    bool b = false;
    EXPECT_EQ(JsonGetInt(object, "v", i), c.isInt);
    EXPECT_EQ(i, c.isInt ? c.intValue : -99);
    EXPECT_EQ(JsonGetReal(object, "v", d), c.isReal);
    EXPECT_EQ(JsonGetString(object, "v", s), c.isString);
    EXPECT_EQ(s == L"kept", !c.isString);
    EXPECT_EQ(JsonGetBool(object, "v", b), c.isBool);
    EXPECT_FALSE(JsonGetInt(object, "missing", i));
}

// Only integers that fit in int are taken as ints. An integer is not taken as a real either, so
// JsonGetReal succeeds only for the rows written with a point or an exponent.
INSTANTIATE_TEST_SUITE_P(JsonValues, ExactType,
                         ::testing::Values(TypeCase{"1", true, 1, false, false, false},
                                           TypeCase{"-2147483648", true, -2147483647 - 1, false, false, false},
                                           TypeCase{"2147483647", true, 2147483647, false, false, false},
                                           TypeCase{"2147483648", false, 0, false, false, false}, // beyond int
                                           TypeCase{"-2147483649", false, 0, false, false, false},
                                           TypeCase{"2.0", false, 0, true, false, false},  // a real
                                           TypeCase{"1e2", false, 0, true, false, false},  // an exponent
                                           TypeCase{"\"1\"", false, 0, false, true, false},
                                           TypeCase{"true", false, 0, false, false, true},
                                           TypeCase{"null", false, 0, false, false, false},
                                           TypeCase{"[1]", false, 0, false, false, false},
                                           TypeCase{"{}", false, 0, false, false, false}));

TEST(JsonValues, MembersOfNonObjectsAreMissing)
{
    int i = 0;
    EXPECT_EQ(JsonMember(Parse("[1,2]"), "v"), nullptr);
    EXPECT_FALSE(JsonGetInt(Parse("5"), "v", i));
    // A default Json::Value is null, and asking a null, an array or a scalar for a member gives
    // the same answer as a missing member.
    EXPECT_FALSE(JsonGetInt(Json::Value(), "v", i));
}

TEST(JsonValues, StringsAreUtf8OrElseWindows1252)
{
    EXPECT_EQ(JsonString(L"caf\u00e9").asString(), "caf\xC3\xA9");
    std::wstring s;
    EXPECT_TRUE(JsonAsString(Json::Value("caf\xC3\xA9"), s));
    EXPECT_EQ(s, L"caf\u00e9");
    // These bytes are not valid UTF-8, so they are read as Windows-1252, where 0xE9 is é and 0x80
    // is the euro sign.
    EXPECT_TRUE(JsonAsString(Json::Value("caf\xE9 \x80"), s));
    EXPECT_EQ(s, L"caf\u00e9 \u20ac");
    EXPECT_EQ(JsonRoundTrip(L"a\u00e9\U0001F600"), L"a\u00e9\U0001F600");
    // A lone low surrogate cannot be written as UTF-8, so after the round trip it is U+FFFD.
    EXPECT_EQ(JsonRoundTrip(std::wstring(L"a") + static_cast<wchar_t>(0xDC00)), L"a\uFFFD");
}
TEST(JsonValues, ABadSurrogateEscapeCostsOnlyItsOwnCharacter)
{
    struct Case
    {
        const char* json; // the string member "v", as it stands in the file
        const wchar_t* wide;
    } cases[] = {
        {R"("\udc00 Caf\u00e9")", L"\uFFFD Caf\u00e9"},      // lone low half
        {R"("Caf\u00e9 \ud800")", L"Caf\u00e9 \uFFFD"},      // high half at the end
        {R"("\ud800x")", L"\uFFFDx"},                        // high half before plain text
        {R"("\uD800\u0041")", L"\uFFFDA"},                   // high half before another escape
        {R"("\udc00\ud800\ude00")", L"\uFFFD\U00010200"},    // a pair after a lone half
        {R"("\ud83d\ude00")", L"\U0001F600"},                // a pair is one character
        {R"("\\udc00 \u00e9")", L"\\udc00 \u00e9"},          // an escaped backslash, then text
    };
    for (const Case& c : cases)
    {
        std::wstring s;
        // Each case is wrapped as member "v" of an object, so the decoding under test is the one
        // JsonGetString uses.
        EXPECT_TRUE(JsonGetString(Parse(std::string("{\"v\":") + c.json + "}"), "v", s)) << c.json;
        EXPECT_EQ(s, c.wide) << c.json;
    }
    // Member names are decoded the same way as values: JsonTextToWide replaces the lone half in
    // the key just as it does in a string.
    const Json::Value keyed = Parse(R"({"\udc00 Caf\u00e9": 1})");
    ASSERT_EQ(keyed.getMemberNames().size(), 1u);
    const std::string key = keyed.getMemberNames()[0];
    EXPECT_EQ(JsonTextToWide(key.data(), key.data() + key.size()), L"\uFFFD Caf\u00e9");
}
} // namespace

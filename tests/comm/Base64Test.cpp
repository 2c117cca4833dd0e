/*
 * Checks Base64Encode on the RFC 4648 vectors, on empty and null input, and on a long input.
 * Encode presets the output to "unchanged" so a test can see whether the encoder wrote anything.
 * It also hands the returned length back through an optional pointer.
 */
#include "comm/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Encode(const std::string& data, int* length = nullptr)
{
    std::string out = "unchanged";
    const int n = Base64Encode(reinterpret_cast<const unsigned char*>(data.data()),
                               static_cast<unsigned>(data.size()), out);
    if (length != nullptr)
        *length = n;
    return out;
}
} // namespace

TEST(Base64, EncodesTheRfc4648Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"}, {"ab", "YWI="}, {"\xfb\xef", "++8="}, {"\xff\xfe", "//4="},
    };
    for (const auto& v : vectors)
    {
        int length = 0;
        EXPECT_EQ(Encode(v.first, &length), v.second) << v.first;
        // The returned count must equal the encoded length, including padding.
        EXPECT_EQ(length, static_cast<int>(std::string(v.second).size())) << v.first;
    }
}

TEST(Base64, NothingToEncodeWritesNothing)
{
    int length = -1;
    EXPECT_EQ(Encode("", &length), "unchanged");
    EXPECT_EQ(length, 0);
    std::string out = "unchanged";
    // A null pointer with a nonzero length behaves like empty input: it returns 0 and leaves the
    // output as it was.
    EXPECT_EQ(Base64Encode(nullptr, 3, out), 0);
    EXPECT_EQ(out, "unchanged");
}

TEST(Base64, LongCredentialsAreEncodedWhole)
{
    const std::string login(300, 'a');
    int length = 0;
    const std::string encoded = Encode(login, &length);
    // 300 bytes is a multiple of 3, so the result is 300 / 3 × 4 = 400 characters with no padding.
    EXPECT_EQ(length, 400);
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "YWFh"; // "aaa"
    EXPECT_EQ(encoded, expected);
}

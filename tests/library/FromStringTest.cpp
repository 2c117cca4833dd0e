#include "library/FromString.h"

#include <gtest/gtest.h>

#include <locale>

namespace
{
// A numeric facet like a German locale's, available without installed locales.
class CCommaDecimal : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Restores the global C++ locale on scope exit.
class CLocaleGuard
{
public:
    CLocaleGuard() : m_previous(std::locale()) {}
    ~CLocaleGuard() { std::locale::global(m_previous); }

private:
    std::locale m_previous;
};
} // namespace

TEST(FromString, ReadsLeadingIntegerAndIgnoresTheRest)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"05", true, 5},        // leading zero
        {"7x", true, 7},        // stops at the first non-digit
        {"  -12", true, -12},   // blanks and sign
        {"+3", true, 3},
        {"x7", false, -99},     // nothing readable: value untouched
        {"", false, -99},
        {"-", false, -99},
        {"99999999999", false, -99}, // out of range for int
    };
    for (const Case& c : cases)
    {
        int value = -99;
        EXPECT_EQ(FromString(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(FromString, HonoursTheBase)
{
    int value = 0;
    ASSERT_TRUE(FromString(value, "1F", 16));
    EXPECT_EQ(value, 0x1F);
    ASSERT_TRUE(FromString(value, "0x1f", 16));
    EXPECT_EQ(value, 0x1F);
    ASSERT_TRUE(FromString(value, "17", 8));
    EXPECT_EQ(value, 15);
    ASSERT_TRUE(FromString(value, "1F", 10));
    EXPECT_EQ(value, 1);
}

TEST(FromString, ReadsDoubles)
{
    double value = 0;
    ASSERT_TRUE(FromString(value, "3.14abc"));
    EXPECT_DOUBLE_EQ(value, 3.14);
    ASSERT_TRUE(FromString(value, "-2e3"));
    EXPECT_DOUBLE_EQ(value, -2000.0);
    EXPECT_FALSE(FromString(value, "abc"));
}

TEST(FromString, IgnoresAGlobalLocaleWithCommaDecimal)
{
    CLocaleGuard guard;
    std::locale::global(std::locale(std::locale::classic(), new CCommaDecimal));
    double value = 0;
    ASSERT_TRUE(FromString(value, "3.14"));
    EXPECT_DOUBLE_EQ(value, 3.14);
    int number = 0;
    ASSERT_TRUE(FromString(number, "1.234"));
    EXPECT_EQ(number, 1);
}

TEST(FromString, IgnoresAnInstalledGermanLocale)
{
    CLocaleGuard guard;
    try
    {
        // Only the numeric facet: an unnamed locale keeps the C library's locale as it is.
        std::locale::global(std::locale(std::locale::classic(), std::locale("de_DE.UTF-8"), std::locale::numeric));
    }
    catch (const std::runtime_error&)
    {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    double value = 0;
    ASSERT_TRUE(FromString(value, "3.14"));
    EXPECT_DOUBLE_EQ(value, 3.14);
}

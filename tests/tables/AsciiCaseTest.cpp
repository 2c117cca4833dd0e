#include "tables/FunctionVocabulary.h"

#include "QuotedText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>

#include <unistd.h>

struct AsciiCaseCase
{
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
};

void PrintTo(const AsciiCaseCase& c, std::ostream* os)
{
    *os << QuotedText(c.a) << (c.equal ? " == " : " != ") << QuotedText(c.b);
}

class AsciiCaseCompare : public testing::TestWithParam<AsciiCaseCase>
{
};

TEST_P(AsciiCaseCompare, FoldsOnlyAToZ)
{
    const AsciiCaseCase& c = GetParam();
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.b, c.a), c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiCaseCompare,
    testing::Values(AsciiCaseCase{L"POWER ON", L"power on", true},  // plain fold
                    AsciiCaseCase{L"AZaz", L"azAZ", true},          // both ends of the range
                    AsciiCaseCase{L"", L"", true},                  // empty texts
                    AsciiCaseCase{L"Mute", L"Mute ", false},        // nothing trimmed
                    AsciiCaseCase{L"Mute", L"Mut", false},          // no prefix match
                    AsciiCaseCase{L"\u00c9", L"\u00e9", false},     // E acute is not folded
                    AsciiCaseCase{L"I", L"\u0131", false},          // dotless i is not i
                    AsciiCaseCase{L"i", L"\u0130", false},          // dotted capital I is not i
                    AsciiCaseCase{L"[", L"{", false},               // punctuation by code
                    AsciiCaseCase{L"@", L"`", false}));

namespace
{
// Switches to a Turkish locale, compiling one into a private folder when the
// system has none installed. Restores the previous locale on destruction.
class TurkishLocale
{
public:
    TurkishLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_saved = old ? old : "C";
        if (TrySet())
            return;
        m_dir = std::filesystem::temp_directory_path() /
                ("vantorel-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        const std::string command = "localedef -i tr_TR -f UTF-8 '" + (m_dir / "tr_TR.UTF-8").string() +
                                    "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
        {
            ::setenv("LOCPATH", m_dir.c_str(), 1);
            TrySet();
        }
    }

    ~TurkishLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        ::unsetenv("LOCPATH");
        if (!m_dir.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }

    bool Active() const { return m_active; }

private:
    bool TrySet()
    {
        m_active = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
        return m_active;
    }

    std::string m_saved;
    std::filesystem::path m_dir;
    bool m_active = false;
};
} // namespace

TEST(AsciiCaseCompareLocale, TurkishLocaleChangesNoMatch)
{
    TurkishLocale turkish;
    if (!turkish.Active())
        GTEST_SKIP() << "no Turkish locale available";
    // The locale really folds I to dotless i here, so locale-based folding would break these.
    EXPECT_EQ(std::towlower(L'I'), static_cast<std::wint_t>(L'\u0131'));

    EXPECT_TRUE(EqualsIgnoringAsciiCase(L"INFO", L"info"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase(L"INFO", L"\u0131nfo"));
    EXPECT_EQ(LookupStandardFunctionId(L"info"), 21);
    EXPECT_EQ(LookupStandardFunctionId(L"INFO"), 21);
    EXPECT_EQ(LookupStandardFunctionId(L"Input p1"), 59);
    EXPECT_EQ(LookupStandardFunctionId(L"\u0130NFO"), 0);
    EXPECT_EQ(LookupStandardFunctionId(L"\u0131nfo"), 0);
}

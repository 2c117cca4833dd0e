#include "comm/PaneFields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(PaneFields, IntegerFieldsTakeWholeDecimalNumbersOnly)
{
    struct
    {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"0", true, 0},
        {L" 42 ", true, 42},
        {L"-7", true, -7},
        {L"+3", true, 3},
        {L"2147483647", true, 2147483647},
        {L"-2147483648", true, -2147483647 - 1},
        {L"2147483648", false, 0},      // overflows
        {L"99999999999999999999", false, 0},
        {L"", false, 0},
        {L"-", false, 0},
        {L"12a", false, 0},
        {L"1 2", false, 0},
        {L"0x10", false, 0},
    };
    for (const auto& row : cases)
    {
        int value = -99;
        EXPECT_EQ(ReadIntField(row.text, value), row.ok) << row.text;
        EXPECT_EQ(value, row.ok ? row.value : -99) << row.text;
    }
}

TEST(PaneFields, SecondsFieldsRefuseWhatIsNoFiniteDecimalNumber)
{
    struct
    {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"0.1", true, 0.1},
        {L" 2 ", true, 2.0},
        {L".5", true, 0.5},
        {L"5.", true, 5.0},
        {L"1e-3", true, 0.001},
        {L"6E+1", true, 60.0},
        {L"60", true, 60.0},
        {L"60.000001", false, 0}, // beyond a minute
        {L"1.5E+2", false, 0},
        {L"1e308", false, 0},
        {L"-0.25", false, 0},     // no sign fits a duration
        {L"-0", false, 0},
        {L"+1", false, 0},
        {L"inf", false, 0},
        {L"-infinity", false, 0},
        {L"nan", false, 0},
        {L"1e999", false, 0},   // overflows a double
        {L"-1e400", false, 0},
        {L"0x1p3", false, 0},
        {L"1e", false, 0},
        {L".", false, 0},
        {L"1,5", false, 0},
        {L"", false, 0},
        {L"abc", false, 0},
    };
    for (const auto& row : cases)
    {
        double value = -99;
        EXPECT_EQ(ReadSecondsField(row.text, value), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(value, row.ok ? row.value : -99) << row.text;
    }
}

TEST(PaneFields, CountFieldsTakeUnsignedWholeNumbersWithinTheirBounds)
{
    struct
    {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"1", true, 1},
        {L" 65535 ", true, 65535},
        {L"0", false, 0},      // below the port range
        {L"65536", false, 0},
        {L"92638", false, 0},  // would wrap to 27102 in 16 bits
        {L"-7", false, 0},
        {L"+7", false, 0},
        {L"7.0", false, 0},
        {L"", false, 0},
        {L"99999999999999999999", false, 0},
    };
    for (const auto& row : cases)
    {
        int value = -99;
        EXPECT_EQ(ReadCountField(row.text, 1, 65535, value), row.ok) << row.text;
        EXPECT_EQ(value, row.ok ? row.value : -99) << row.text;
    }
}

TEST(PaneFields, WaitsOnTheUserInterfaceThreadAreBoundedToAMinute)
{
    EXPECT_EQ(CapWaitSeconds(0.5), 0.5);
    EXPECT_EQ(CapWaitSeconds(1e6), 60.0);
    EXPECT_EQ(CapWaitSeconds(HUGE_VAL), 60.0);
    EXPECT_EQ(CapWaitSeconds(-3), 0.0);
    EXPECT_EQ(CapWaitSeconds(std::nan("")), 0.0);
}

TEST(PaneFields, TheWaitForAResponseIsTheDelayOrTheRespondTimeWithinAMinute)
{
    using std::chrono::milliseconds;
    const struct
    {
        double seconds;
        double respondTime;
        milliseconds wait;
    } cases[] = {
        {0.02, 0.5, milliseconds(20)},
        {0, 0.5, milliseconds(500)},    // no delay: the Control Terminal's respond time
        {-1, 0.5, milliseconds(0)},     // a negative delay waits nothing
        {1e6, 0.5, milliseconds(60000)}, // a model file's delay
        {0, 1e300, milliseconds(60000)},
        {HUGE_VAL, 0.5, milliseconds(60000)},
        {std::nan(""), 0.5, milliseconds(0)},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ResponseWait(row.seconds, row.respondTime).count(), row.wait.count())
            << row.seconds << " " << row.respondTime;
}

TEST(PaneFields, SecondsAreShownSoThatTheyReadBackTheSame)
{
    for (double seconds : {0.0, 0.1, 0.02, 1.0 / 3, 1e-300, 59.999, 60.0})
    {
        const std::wstring text = FormatSecondsField(seconds);
        double back = -1;
        ASSERT_TRUE(ReadSecondsField(text, back)) << text;
        EXPECT_NEAR(back, seconds, std::fabs(seconds) * 1e-14) << text;
    }
    EXPECT_EQ(FormatSecondsField(0.1), L"0.1");
    EXPECT_EQ(FormatSecondsField(0.02), L"0.02");
}

TEST(PaneFields, LimitsOfTheTestSettings)
{
    EXPECT_EQ(ClampRepeatCount(0), 1);
    EXPECT_EQ(ClampRepeatCount(-5), 1);
    EXPECT_EQ(ClampRepeatCount(7), 7);
    EXPECT_EQ(ClampRepeatCount(25), 10);
    EXPECT_EQ(ClampPortCount(-1), 0);
    EXPECT_EQ(ClampPortCount(256), 256);
    EXPECT_EQ(ClampPortCount(300), 256);
    EXPECT_EQ(CutKeyText(L"7A3B9C1D5E2F6A4B99"), L"7A3B9C1D5E2F6A4B");
    EXPECT_EQ(CutKeyText(L"12"), L"12");
}
} // namespace

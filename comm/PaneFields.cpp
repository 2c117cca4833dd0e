/*
 * Reads and writes the numeric texts of the pane. Each reader trims blanks with Trimmed and checks
 * the shape of the whole text with SkipDigits before converting. It writes value only after every
 * check has passed. The Clamp, Cap and Cut helpers bound values that the pane or a file supplies.
 */
#include "comm/PaneFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The text without the blanks around it.
std::wstring Trimmed(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Decimal digits from at; false when there is none. at moves past them.
bool SkipDigits(const std::wstring& text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}
} // namespace

bool ReadIntField(const std::wstring& text, int& value)
{
    const std::wstring number = Trimmed(text);
    std::size_t at = 0;
    // Only the sign is remembered here; the digits are accumulated as a positive number and
    // negated at the end.
    const bool negative = at < number.size() && number[at] == L'-';
    if (at < number.size() && (number[at] == L'-' || number[at] == L'+'))
        ++at;
    const std::size_t digits = at;
    // A sign alone, a blank between the sign and the digits, or any character after the digits
    // fails here.
    if (!SkipDigits(number, at) || at != number.size())
        return false;
    long long read = 0;
    for (std::size_t i = digits; i < number.size(); ++i)
    {
        read = read * 10 + (number[i] - L'0');
        // The limit INT_MAX + 1 lets "-2147483648" through, since it negates to INT_MIN, and stops
        // long digit strings before long long could overflow; "+2147483648" then fails the range
        // check below.
        if (read > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        read = -read;
    if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadCountField(const std::wstring& text, int low, int high, int& value)
{
    const std::wstring number = Trimmed(text);
    int read = 0;
    // The digit test on the first character refuses "+5" and "-0", which ReadIntField alone would
    // accept; " 5 " is accepted.
    if (number.empty() || !IsDigit(number[0]) || !ReadIntField(number, read) || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool ReadSecondsField(const std::wstring& text, double& value)
{
    const std::wstring number = Trimmed(text);
    std::size_t at = 0;
    bool mantissa = SkipDigits(number, at);
    if (at < number.size() && number[at] == L'.')
    {
        ++at;
        // Accepts "5.", ".5" and "5.5", but not "." alone: at least one side must hold a digit.
        mantissa = SkipDigits(number, at) || mantissa;
    }
    if (!mantissa)
        return false;
    if (at < number.size() && (number[at] == L'e' || number[at] == L'E'))
    {
        ++at;
        if (at < number.size() && (number[at] == L'-' || number[at] == L'+'))
            ++at;
        if (!SkipDigits(number, at))
            return false;
    }
    if (at != number.size())
        return false;

    // After the shape checks the text holds only ASCII digits, '.', 'e', 'E' and signs, so copying
    // each wide character to a char keeps it. The classic locale makes '.' the decimal point
    // whatever the user's locale.
    std::istringstream stream(std::string(number.begin(), number.end()));
    stream.imbue(std::locale::classic());
    double read = 0;
    // An overflowing exponent such as "1e400" is refused by the stream or by isfinite, and
    // anything above 60 is refused by the bound.
    if (!(stream >> read) || !std::isfinite(read) || read > MAX_TYPED_SECONDS)
        return false;
    value = read;
    return true;
}

double CapWaitSeconds(double seconds)
{
    // Written as !(seconds > 0) so that NaN, which fails every comparison, gives 0 just as zero
    // and negative values do.
    if (!(seconds > 0))
        return 0;
    return std::min(seconds, MAX_TYPED_SECONDS);
}

std::chrono::milliseconds ResponseWait(double seconds, double respondTime)
{
    const double wait = CapWaitSeconds(seconds == 0 ? respondTime : seconds);
    // For seconds 0 and respondTime 2.5 the wait is 2500 ms; llround rounds to the nearest
    // millisecond.
    return std::chrono::milliseconds(std::llround(wait * 1000));
}

std::wstring FormatSecondsField(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // Precision 15 in the default notation keeps 0.1 as "0.1" instead of the longer expansion of
    // its binary value.
    stream.precision(15);
    stream << value;
    const std::string text = stream.str();
    return std::wstring(text.begin(), text.end());
}

int ClampRepeatCount(int count)
{
    return std::clamp(count, MIN_REPEAT_COUNT, MAX_REPEAT_COUNT);
}

int ClampPortCount(int count)
{
    return std::clamp(count, 0, MAX_PORT_COUNT);
}

std::wstring CutKeyText(const std::wstring& key)
{
    return key.size() > static_cast<std::size_t>(HAI_KEY_TEXT_LENGTH) ? key.substr(0, HAI_KEY_TEXT_LENGTH) : key;
}

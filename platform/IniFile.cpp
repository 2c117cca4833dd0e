/*
 * Reads the whole settings file into a vector of lines on construction, answers lookups by
 * scanning those lines, edits them in place, and writes them all back on Save. FindSection and
 * FindKey return line indexes that the getters and writers share; a section's keys run from just
 * after its header to the next header line. Line endings are dropped on reading and written as
 * CRLF, and lines that are neither headers nor entries are kept as they are.
 */
#include "platform/IniFile.h"

#include "platform/TextEncoding.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

std::wstring Trim(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Only ASCII and the listed Latin-1 lowercase letters change; every other character, including the
// excluded 0xF7, is returned as is.
wchar_t FoldCase(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return static_cast<wchar_t>(c - L'a' + L'A');
    // Latin-1 letters fold like the system's case-insensitive compare.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<wchar_t>(c - 0x20);
    return c;
}

bool EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// The section name of a header line, or false when the line is no header.
bool SectionName(const std::wstring& line, std::wstring& name)
{
    const std::wstring text = Trim(line);
    // A header is any line whose first non-blank character is '['; when ']' is missing the rest of
    // the line is the name, so "[Main" names Main.
    if (text.empty() || text[0] != L'[')
        return false;
    const std::size_t close = text.find(L']');
    name = Trim(text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
    return true;
}

// The key and raw value of a "key=value" line, or false when the line has no '='.
bool SplitEntry(const std::wstring& line, std::wstring& key, std::wstring& value)
{
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c"; the value stays
    // untrimmed here because GetString trims it.
    const std::size_t eq = line.find(L'=');
    if (eq == std::wstring::npos)
        return false;
    key = Trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

std::string NarrowPath(const std::wstring& path)
{
    return WideToUtf8(path);
}
} // namespace

CIniFile::CIniFile(std::wstring path) : m_path(std::move(path))
{
    std::ifstream in(NarrowPath(m_path), std::ios::binary);
    // A file that cannot be opened leaves m_lines empty, so every lookup returns its default and
    // Save writes an empty file.
    if (!in)
        return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string raw = bytes.str();
    // The UTF-8 byte-order mark is dropped before decoding so it does not end up in front of the
    // first header.
    if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0)
        raw.erase(0, 3);
    const std::wstring text = Utf8OrAnsiToWide(raw);
    std::size_t start = 0;
    // Splits on '\n' and strips one '\r' from each line; text "a\n" gives the single line "a",
    // because start then equals the size, and empty text gives no lines.
    while (start < text.size())
    {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        m_lines.push_back(line);
        start = end + 1;
    }
}

long CIniFile::FindSection(const std::wstring& section) const
{
    std::wstring name;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (SectionName(m_lines[i], name) && EqualNoCase(name, section))
            return static_cast<long>(i);
    return -1;
}

long CIniFile::FindKey(long header, const std::wstring& key) const
{
    std::wstring name;
    std::wstring value;
    // The scan stops at the next header, so only keys of the given section are seen, and the first
    // matching key wins.
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < m_lines.size(); ++i)
    {
        if (SectionName(m_lines[i], name))
            break;
        if (SplitEntry(m_lines[i], name, value) && EqualNoCase(name, key))
            return static_cast<long>(i);
    }
    return -1;
}

std::wstring CIniFile::GetString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue, std::size_t maxChars) const
{
    std::wstring result = defaultValue;
    const long header = FindSection(section);
    const long line = header < 0 ? -1 : FindKey(header, key);
    if (line >= 0)
    {
        std::wstring name;
        SplitEntry(m_lines[static_cast<std::size_t>(line)], name, result);
        result = Trim(result);
        // One pair of matching quotes is stripped after trimming: "x" in double quotes gives x,
        // while a value opened by one kind of quote and closed by the other keeps both.
        if (result.size() >= 2 && (result.front() == L'"' || result.front() == L'\'') &&
            result.back() == result.front())
            result = result.substr(1, result.size() - 2);
    }
    // The cut applies to the default too, since result starts as defaultValue.
    if (result.size() > maxChars)
        result.resize(maxChars);
    return result;
}

int CIniFile::GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const
{
    const std::wstring text = GetString(section, key, std::wstring());
    // The empty default makes a missing key and an empty value both fall back to defaultValue,
    // while text without digits such as "abc" reads as 0.
    if (text.empty())
        return defaultValue;
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == L'-' || text[i] == L'+')
        negative = text[i++] == L'-';
    long long value = 0;
    // Digits count up to the first non-digit, so "12ab" gives 12; the cap at 0xFFFFFFFF keeps the
    // 64-bit sum from overflowing on long digit runs.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    {
        value = value * 10 + (text[i] - L'0');
        if (value > 0xFFFFFFFFLL)
            value = 0xFFFFFFFFLL;
    }
    // Like the Windows function, larger numbers wrap to 32 bits.
    const auto bits = static_cast<unsigned int>(negative ? -value : value);
    return static_cast<int>(bits);
}

void CIniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    const std::wstring entry = key + L"=" + value;
    long header = FindSection(section);
    // A missing section is appended at the end of the file, after one blank separator line when
    // the last line is not already blank.
    if (header < 0)
    {
        if (!m_lines.empty() && !Trim(m_lines.back()).empty())
            m_lines.emplace_back();
        m_lines.push_back(L"[" + section + L"]");
        m_lines.push_back(entry);
        return;
    }
    const long line = FindKey(header, key);
    if (line >= 0)
    {
        // Keep the key as the file spells it.
        std::wstring name;
        std::wstring old;
        SplitEntry(m_lines[static_cast<std::size_t>(line)], name, old);
        m_lines[static_cast<std::size_t>(line)] = name + L"=" + value;
        return;
    }
    // After the last non-blank line of the section.
    std::size_t insertAt = static_cast<std::size_t>(header) + 1;
    std::wstring name;
    for (std::size_t i = insertAt; i < m_lines.size() && !SectionName(m_lines[i], name); ++i)
        if (!Trim(m_lines[i]).empty())
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<long>(insertAt), entry);
}

void CIniFile::WriteInt(const std::wstring& section, const std::wstring& key, int value)
{
    WriteString(section, key, std::to_wstring(value));
}

bool CIniFile::Save() const
{
    // All lines are written as UTF-8 with CRLF to path plus ".tmp" and then renamed onto the
    // target, so the old file is not touched before the rename; the temporary is removed whenever
    // a later step fails.
    std::wstring text;
    for (const std::wstring& line : m_lines)
        text += line + L"\r\n";
    const std::string bytes = WideToUtf8(text);
    const std::string target = NarrowPath(m_path);
    const std::string temp = target + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            // The stream is closed before the temporary file is removed.
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

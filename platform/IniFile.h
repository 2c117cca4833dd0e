#pragma once

// A settings file with the semantics of the Windows profile functions:
// sections and keys match without regard to case, the first match wins,
// values are trimmed of surrounding blanks (and of one pair of enclosing
// quotes), and nothing is escaped. A missing or unreadable file reads as
// empty. The file is read on construction and written by Save.
// The text is UTF-8 on disk; a file that is not valid UTF-8 is taken as Windows-1252.

#include <string>
#include <vector>

class CIniFile
{
public:
    explicit CIniFile(std::wstring path);

    // The value of key in section, cut to maxChars characters; defaultValue when
    // the section or key is missing.
    std::wstring GetString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& defaultValue, std::size_t maxChars = 255) const;

    // The value read as a signed decimal number: leading digits count, text
    // without digits gives 0; defaultValue when the key is missing or empty.
    int GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const;

    // Replaces the first matching key of the first matching section, or adds the
    // key at the end of the section, or the section at the end of the file.
    void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void WriteInt(const std::wstring& section, const std::wstring& key, int value);

    // Writes the file through a temporary file in the same folder; false when that fails.
    bool Save() const;

    const std::wstring& Path() const { return m_path; }

private:
    // Index of the section header line, or -1.
    long FindSection(const std::wstring& section) const;
    // Index of the key line inside the section starting after header, or -1.
    long FindKey(long header, const std::wstring& key) const;

    std::wstring m_path;
    std::vector<std::wstring> m_lines;
};

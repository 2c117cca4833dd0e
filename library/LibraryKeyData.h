#pragma once

// One function of a device model: a named command with its action ID. A plain
// value type; the model keeps its records by value in list order.

#include <string>

struct CLibraryKeyData
{
    std::wstring m_name;
    std::wstring m_data;        // stored HEX text form; empty for a placeholder
    std::wstring m_description;
    std::wstring m_checksum = L"0";
    int m_id = 0;               // action ID (see ActionIds.h)
    int m_once = 0;
    int m_again = 0;
    int m_paramCount = 0;       // 0 to 4
    int m_repeat = 0;           // <0 no repeat, 0 the model's default, >0 own setting
    int m_minRepeat = 1;
    int m_show = 1;
    int m_orig = 0;             // 1 = read from a library file
    int m_listItem = -1;        // row key in the function list; -1 = not listed
    int m_listIndex = 0;        // position recorded when copied out of or inserted into a model
    int m_defined = 0;          // 1 = defined function, 0 = placeholder (never saved)
    double m_delay = 0.0;       // seconds; <= 0 = the model's default
};

// A function of a model as editors and edit records name it. The name alone does
// not do: a defined function and the placeholder of another ID may share it.
struct CFunctionKey
{
    static CFunctionKey Of(const CLibraryKeyData& f) { return CFunctionKey{f.m_name, f.m_id, f.m_defined != 0}; }

    std::wstring m_name;
    int m_id = 0;
    bool m_defined = false;
};

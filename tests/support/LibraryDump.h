/*
 * Builds one string by appending to a single buffer through three small writers, for text,
 * integers and doubles, in a fixed order. The library header comes first, then one line per brand,
 * one line per type, and a line per model followed by an indented line for each of its functions.
 * Two libraries are equal in every dumped field exactly when their dumps compare equal.
 */
#pragma once

// Every field of a library as text, for comparing two libraries exactly: the
// header, brands and types with their pairs in order, and every model with all
// its functions in list order, placeholders included. Doubles are written in
// hexadecimal so that no bit goes unseen.

#include "library/SLibraryManager.h"

#include <cstdio>
#include <string>

// ASCII as it stands, every other code unit as {hex}.
inline std::string DumpText(const std::wstring& value)
{
    std::string out;
    for (wchar_t c : value)
    {
        const auto u = static_cast<unsigned long>(c);
        if (u >= 0x20 && u < 0x7F && c != L'{')
            out += static_cast<char>(c);
        else
        {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "{%lx}", u);
            out += buffer;
        }
    }
    return out;
}

inline std::string DumpLibrary(const CSLibraryManager& library)
{
    std::string out;
    // Every field ends with a space, and text values are quoted, so an empty value shows as "" and
    // is not simply missing.
    const auto text = [&out](const char* key, const std::wstring& value) {
        out += key;
        out += "=\"";
        out += DumpText(value);
        out += "\" ";
    };
    const auto number = [&out](const char* key, long long value) {
        out += key;
        out += '=';
        out += std::to_string(value);
        out += ' ';
    };
    const auto real = [&out](const char* key, double value) {
        char buffer[64];
        // %a prints the exact binary value, for example 0.5 as 0x1p-1, so doubles that differ only
        // in their last bit dump differently.
        std::snprintf(buffer, sizeof buffer, "%s=%a ", key, value);
        out += buffer;
    };
    text("library", library.m_name);
    number("type", library.m_libraryType);
    number("format", library.m_libraryFormat);
    out += '\n';
    for (const auto& brand : library.m_brands)
    {
        text("brand", brand->m_name);
        number("expand", brand->m_expand);
        number("checked", brand->m_checked);
        // m_entries is indexed alongside m_types, which requires at least as many entries as
        // types; the models are listed in entry order.
        for (std::size_t i = 0; i < brand->m_types.size(); ++i)
        {
            text("pair", brand->m_types[i]->m_name);
            out += "models:";
            for (const CSLibrary* model : brand->m_entries[i]->m_models)
                out += " " + DumpText(model->m_name);
            out += ' ';
        }
        out += '\n';
    }
    // This mirrors the brand loop from the type side, so a pairing that is recorded on only one
    // side shows up in the dump.
    for (const auto& type : library.m_types)
    {
        text("type", type->m_name);
        number("id", type->m_typeId);
        number("expand", type->m_expand);
        for (std::size_t i = 0; i < type->m_brands.size(); ++i)
        {
            text("pair", type->m_brands[i]->m_name);
            out += "models:";
            for (const CSLibrary* model : type->m_entries[i]->m_models)
                out += " " + DumpText(model->m_name);
            out += ' ';
        }
        out += '\n';
    }
    for (const auto& model : library.m_models)
    {
        const CSLibrary& m = *model;
        text("model", m.m_name);
        // A model with no brand or no type is written as "(none)", which is the same as a brand or
        // type actually named that.
        text("brand", m.m_pBrand ? m.m_pBrand->m_name : L"(none)");
        text("type", m.m_pType ? m.m_pType->m_name : L"(none)");
        text("baudrate", m.m_baudRate);
        text("nbit", m.m_dataBits);
        text("parity", m.m_parity);
        text("stop", m.m_stopBits);
        text("encrypt", m.m_dataFormat);
        text("flowcntr", m.m_flowControl);
        real("delay", m.m_delay);
        number("swout", m.m_outputCount);
        number("swin", m.m_inputCount);
        number("repeat", m.m_repeat);
        number("min", m.m_minRepeat);
        number("year", m.m_year);
        number("mon", m.m_month);
        number("day", m.m_day);
        real("first", m.m_firstDelay);
        real("next", m.m_nextDelay);
        real("level", m.m_level);
        number("carriage", m.m_terminator);
        number("isURL", m.m_transport);
        number("port", m.m_port);
        text("url", m.m_url);
        number("headLen", m.m_head);
        number("polynom", m.m_polynomial);
        text("handshaking", m.m_handshaking);
        text("telnet", m.m_telnet);
        text("official", m.m_official);
        text("interchardelay", m.m_interCharDelay);
        text("comment", m.m_comment);
        text("source", m.m_sourceName);
        number("checked", m.m_checked);
        number("control", m.m_control);
        text("current", m.m_currentFunction);
        number("currentIndex", m.m_currentIndex);
        out += '\n';
        // Walks m_functions, not the item list, so placeholders are dumped too.
        for (std::size_t i = 0; i < m.m_functions.size(); ++i)
        {
            const CLibraryKeyData& f = m.m_functions[i];
            out += "  ";
            // When m_functionItems is shorter than m_functions, the missing items dump as 0 and
            // are not read past the end.
            number("item", static_cast<long long>(i < m.m_functionItems.size() ? m.m_functionItems[i] : 0));
            text("name", f.m_name);
            text("data", f.m_data);
            text("description", f.m_description);
            text("checksum", f.m_checksum);
            number("id", f.m_id);
            number("once", f.m_once);
            number("again", f.m_again);
            number("param", f.m_paramCount);
            number("repeat", f.m_repeat);
            number("min", f.m_minRepeat);
            number("show", f.m_show);
            number("orig", f.m_orig);
            number("listItem", f.m_listItem);
            number("listIndex", f.m_listIndex);
            number("defined", f.m_defined);
            real("delay", f.m_delay);
            out += '\n';
        }
    }
    return out;
}

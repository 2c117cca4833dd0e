/*
 * Turns the model's function list into the row order of one page and formats the cells of a row,
 * with no window involved. BuildPageRows reads IDs and definedness through the list's entry
 * accessors and fetches a record only for defined entries, so building rows never turns an
 * untouched placeholder into a record. The remaining functions map a sort state to the next state
 * or to header image indices, or format or filter one cell's text.
 */
#include "library/FunctionListRows.h"

#include "library/SLibrary.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Folds only ASCII A-Z; other characters keep their code, so folded names compare by wchar_t
// value, e.g. "Vol" and "vol" tie.
std::wstring FoldCase(const std::wstring& text)
{
    std::wstring folded = text;
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return folded;
}

struct CNamedRow
{
    std::wstring key;
    int index;
};
} // namespace

int PageOfId(int id)
{
    return id / FUNCTION_ID_OUTPUT_STEP;
}

bool IdOnPage(int id, int page)
{
    // Computed in long long so page * step cannot overflow int for a large page; the range is
    // inclusive, e.g. page 2 with a step of 1000 covers 2000..2999.
    const long long low = static_cast<long long>(page) * FUNCTION_ID_OUTPUT_STEP;
    return id >= low && id <= low + FUNCTION_ID_OUTPUT_STEP - 1;
}

std::vector<int> BuildPageRows(const CSLibrary& model, int page, int sortState, bool showStandard)
{
    const long long low = static_cast<long long>(page) * FUNCTION_ID_OUTPUT_STEP;
    // Slot k holds the model index of the first entry with ID low + k; slot 0 stays unused, so an
    // ID that is a multiple of the step reaches rows only through the name pass.
    std::vector<int> firstWithId(LIST_LAST_ORDERED_ID + 1, -1);
    std::vector<CNamedRow> named;
    const int count = static_cast<int>(model.m_functions.size());
    for (int i = 0; i < count; ++i)
    {
        const std::size_t at = static_cast<std::size_t>(i);
        const int id = model.m_functions.Id(at);
        if (!IdOnPage(id, page))
            continue;
        const long long k = id - low;
        if (k >= 1 && k <= LIST_LAST_ORDERED_ID && firstWithId[static_cast<std::size_t>(k)] < 0)
            firstWithId[static_cast<std::size_t>(k)] = i;
        if (model.m_functions.IsDefined(at))
            named.push_back({FoldCase(model.m_functions[at].m_name), i});
    }

    if (sortState == SORT_NAME_DESCENDING)
    {
        // Later functions of an equal name come first.
        std::reverse(named.begin(), named.end());
        // Reversing first and then sorting stably puts equal keys in reverse model order, e.g. two
        // defined "mute" entries at indices 3 and 8 come out as 8, 3.
        std::stable_sort(named.begin(), named.end(),
                         [](const CNamedRow& a, const CNamedRow& b) { return a.key > b.key; });
    }
    else
        std::stable_sort(named.begin(), named.end(),
                         [](const CNamedRow& a, const CNamedRow& b) { return a.key < b.key; });

    std::vector<int> rows;
    rows.reserve(named.size() + (showStandard ? firstWithId.size() : 0));
    std::vector<int> listedByIdPass;
    if (showStandard || sortState == SORT_ID_ASCENDING || sortState == SORT_ID_DESCENDING)
    {
        for (int step = 1; step <= LIST_LAST_ORDERED_ID; ++step)
        {
            const int k = sortState == SORT_ID_DESCENDING ? LIST_LAST_ORDERED_ID + 1 - step : step;
            const int i = firstWithId[static_cast<std::size_t>(k)];
            if (i < 0)
                continue;
            if (showStandard || model.m_functions.IsDefined(static_cast<std::size_t>(i)))
            {
                rows.push_back(i);
                listedByIdPass.push_back(i);
            }
        }
        // Sorted so the name pass can skip, by binary search, the rows the ID pass already listed;
        // each index thus appears in rows at most once.
        std::sort(listedByIdPass.begin(), listedByIdPass.end());
    }
    // Defined entries not taken by the ID pass follow in name order, e.g. a second defined entry
    // sharing the ID of an earlier one, or a custom function whose ID is a multiple of the step.
    for (const CNamedRow& row : named)
        if (!std::binary_search(listedByIdPass.begin(), listedByIdPass.end(), row.index))
            rows.push_back(row.index);
    return rows;
}

int NextSortState(int sortState, int column, bool showStandard)
{
    if (column == 2)
    {
        if (sortState == SORT_NAME_ASCENDING)
            return SORT_NAME_DESCENDING;
        if (sortState == SORT_NAME_DESCENDING)
            return SORT_NAME_ASCENDING;
        // From any state other than a name state the first click gives descending with
        // showStandard and ascending without it, e.g. SORT_ID_ASCENDING, column 2, showStandard
        // false gives SORT_NAME_ASCENDING.
        return showStandard ? SORT_NAME_DESCENDING : SORT_NAME_ASCENDING;
    }
    if (column == 1)
    {
        if (sortState == SORT_ID_ASCENDING)
            return SORT_ID_DESCENDING;
        if (sortState == SORT_ID_DESCENDING)
            return SORT_ID_ASCENDING;
        return showStandard ? SORT_ID_DESCENDING : SORT_ID_ASCENDING;
    }
    return sortState;
}

int ActionHeaderImage(int sortState, bool showStandard)
{
    if (showStandard)
        return sortState == SORT_ID_DESCENDING ? 7 : 6;
    if (sortState == SORT_ID_ASCENDING)
        return 4;
    if (sortState == SORT_ID_DESCENDING)
        return 5;
    return 3;
}

int NameHeaderImage(int sortState, bool showStandard)
{
    if (showStandard)
        return sortState == SORT_NAME_DESCENDING ? 9 : 8;
    if (sortState == SORT_NAME_ASCENDING)
        return 10;
    if (sortState == SORT_NAME_DESCENDING)
        return 11;
    return 8;
}

std::wstring ActionIdText(int id)
{
    if (id % FUNCTION_ID_OUTPUT_STEP == 0)
        return std::wstring();
    return std::to_wstring(id);
}

std::wstring ParamCountText(int paramCount)
{
    return paramCount > 0 ? std::to_wstring(paramCount) : std::wstring();
}

std::wstring RepeatDelayText(const CLibraryKeyData& function)
{
    std::wstring text;
    // A positive m_repeat shows m_minRepeat, not m_repeat: m_repeat 1 with m_minRepeat 2 and
    // m_delay 0.25 gives "Rep: 2 / 0.250 s.".
    if (function.m_repeat < 0)
        text = L"No Rep.";
    else if (function.m_repeat == 0)
        text = L"Default";
    else
        text = L"Rep: " + std::to_wstring(function.m_minRepeat);
    if (function.m_delay > 0.0)
    {
        char delay[512];
        std::snprintf(delay, sizeof delay, " / %.03f s.", function.m_delay);
        text.append(delay, delay + std::char_traits<char>::length(delay));
    }
    else
        text += L" / Default";
    return text;
}

std::wstring FilterFunctionText(const std::wstring& text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t c : text)
    {
        if (c == L'\t' || c == L'\r' || c == L'\n' || c == L'"' || c == L'\\')
            continue;
        // Only spaces met while nothing has been kept are dropped, and removed characters before
        // them do not stop that: "\t  Vol" becomes "Vol", while trailing spaces stay.
        if (c == L' ' && kept.empty())
            continue;
        kept.push_back(c);
    }
    return kept;
}

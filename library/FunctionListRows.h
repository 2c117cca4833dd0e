#pragma once

// Row order and cell texts of the function list's pages, without any window:
// page k lists the functions with action IDs k * 1000 to k * 1000 + 999.

#include "library/LibraryKeyData.h"

#include <string>
#include <vector>

class CSLibrary;

enum ListSortState
{
    SORT_NAME_ASCENDING = 1,
    SORT_NAME_DESCENDING = 2,
    SORT_ID_ASCENDING = 3,
    SORT_ID_DESCENDING = 4
};

// The highest action ID within a page that the ID order lists (k * 1000 + 356).
constexpr int LIST_LAST_ORDERED_ID = 356;

// Indices into model.m_functions of the rows of page, in row order. Defined
// functions are ordered by name (A-Z folded to a-z; equal names keep model order
// ascending, reverse model order descending). In the ID states, or with
// showStandard, the first function of each ID k*1000+1 .. k*1000+356 comes first
// in ID order (descending in SORT_ID_DESCENDING), placeholders only with
// showStandard; the name-ordered rest follows.
std::vector<int> BuildPageRows(const CSLibrary& model, int page, int sortState, bool showStandard);

// The state a click on header column 1 ("Action ID") or 2 ("Function Name")
// gives; other columns keep the state.
int NextSortState(int sortState, int column, bool showStandard);

// Header images of columns 1 and 2 for a state.
int ActionHeaderImage(int sortState, bool showStandard);
int NameHeaderImage(int sortState, bool showStandard);

// Page of an action ID (its output number; 0 the common page).
int PageOfId(int id);
// True when id lies on page.
bool IdOnPage(int id, int page);

// Column 0 text: the action ID, empty for a custom function (a multiple of 1000).
std::wstring ActionIdText(int id);
// Column 4 text: the parameter count, empty when 0 or less.
std::wstring ParamCountText(int paramCount);
// Column 5 text: repeat (with the minimum repeat) and delay, as "Rep: 2 / 0.250 s.".
std::wstring RepeatDelayText(const CLibraryKeyData& function);

// Removes TAB, CR, LF, '"' and '\' and the spaces before the first character kept:
// what a typed name or description keeps.
std::wstring FilterFunctionText(const std::wstring& text);

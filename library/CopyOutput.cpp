/*
 * Builds the Copy Output result on a clone, so the given model is never changed. BuildCopyOutput
 * first removes the target page's defined functions. It then walks the original model's functions
 * in order, moves each chosen one to the same within-page position on the target page, and renames
 * it with CopyOutputName. A function at a non-zero position overwrites the clone's entry at that
 * ID, keeping that entry's once, again and list-key values; one at position zero is inserted as a
 * new function. The helpers are linear scans of the clone's list by ID or by name.
 */
#include "library/CopyOutput.h"

#include "library/ActionIds.h"
#include "library/FunctionListRows.h"
#include "library/SLibrary.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace
{
bool IsCopiedFromCommonPage(int id)
{
    // Common-page inputs lie strictly between the input base and the first output page's base;
    // output standard functions are the IDs listed in g_outputFunctionIds.
    if (id > FUNCTION_ID_INPUT_BASE && id < FUNCTION_ID_OUTPUT_STEP)
        return true;
    return std::find(std::begin(g_outputFunctionIds), std::end(g_outputFunctionIds), id) !=
           std::end(g_outputFunctionIds);
}

// First index but skip whose entry passes test.
int FindIndexWhere(const CSLibrary& model, const std::function<bool(std::size_t)>& test, int skip = -1)
{
    for (std::size_t i = 0; i < model.m_functions.size(); ++i)
        if (static_cast<int>(i) != skip && test(i))
            return static_cast<int>(i);
    return -1;
}

int FindIdIndex(const CSLibrary& model, int id)
{
    return FindIndexWhere(model, [&model, id](std::size_t i) { return model.m_functions.Id(i) == id; });
}

bool NameTaken(const CSLibrary& model, const std::wstring& name, int skip)
{
    const CFunctionNameQuery query(name);
    // Only an entry other than skip counts, so a slot's own name does not force a rename of the
    // copy placed there.
    return FindIndexWhere(model, [&model, &query](std::size_t i) { return model.m_functions.NameIs(i, query); },
                          skip) >= 0;
}

// The record at index takes copy's fields and name; it keeps its place and list key.
void ReplaceFunctionAt(CSLibrary& model, int index, const CLibraryKeyData& copy)
{
    CLibraryKeyData& f = model.m_functions[static_cast<std::size_t>(index)];
    // These values belong to the slot, not to the copied function, so they are saved and put back
    // after the whole-record assignment.
    const int once = f.m_once;
    const int again = f.m_again;
    const int listItem = f.m_listItem;
    f = copy;
    f.m_once = once;
    f.m_again = again;
    f.m_listItem = listItem;
}
} // namespace

std::wstring CopyOutputName(const std::wstring& name, int target)
{
    std::wstring result = name;
    // For "SUM <12>" (size 8) the search starts at index 1 and finds " <" at 3, so the name is cut
    // to "SUM" and copying to page 3 gives "SUM <3>", not "SUM <12> <3>". A name that is nothing
    // but the suffix (cut 0) is kept whole.
    if (result.size() >= 7 && result.back() == L'>')
    {
        const std::size_t cut = result.find(L" <", result.size() - 7);
        if (cut != std::wstring::npos && cut > 0)
            result.erase(cut);
    }
    return result + L" <" + std::to_wstring(target) + L">";
}

std::unique_ptr<CSLibrary> BuildCopyOutput(const CSLibrary& model, int source, int target)
{
    std::unique_ptr<CSLibrary> copy = model.Clone();
    CSLibrary& w = *copy;

    // Empty the target page: its defined functions go, standard ones become placeholders.
    for (int i = static_cast<int>(w.m_functions.size()) - 1; i >= 0; --i)
    {
        // Walking backwards keeps the indexes still to be visited valid when an entry is removed.
        const std::size_t at = static_cast<std::size_t>(i);
        if (w.m_functions.IsDefined(at) && IdOnPage(w.m_functions.Id(at), target))
            w.DeleteFunctionAt(i, false);
    }

    const int base = target * FUNCTION_ID_OUTPUT_STEP;
    for (std::size_t i = 0; i < model.m_functions.size(); ++i)
    {
        const int id = model.m_functions.Id(i);
        // A source of 0 or below means the common page; any other source copies every function on
        // that page.
        const bool copied = source <= 0 ? IsCopiedFromCommonPage(id) : IdOnPage(id, source);
        if (!copied)
            continue;
        CLibraryKeyData c = model.m_functions.Entry(i).ToRecord();
        // A copy starts with its once and again values at zero and no list key.
        c.m_once = 0;
        c.m_again = 0;
        c.m_listItem = -1;
        // The within-page position is kept: for example, ID 2*STEP + k copied to page 3 becomes
        // 3*STEP + k.
        const int targetId = base + id % FUNCTION_ID_OUTPUT_STEP;
        std::wstring name = CopyOutputName(c.m_name, target);

        if (targetId % FUNCTION_ID_OUTPUT_STEP != 0)
        {
            // A defined function still at the target ID is removed, then the slot is looked up
            // again because the removal changes the list; with no entry at that ID the function is
            // skipped.
            const int defined = FindIdIndex(w, targetId);
            if (defined >= 0 && w.m_functions.IsDefined(static_cast<std::size_t>(defined)))
                w.DeleteFunctionAt(defined, false);
            const int slot = FindIdIndex(w, targetId);
            if (slot < 0)
                continue;
            if (NameTaken(w, name, slot))
                name = w.MakeUniqueFunctionName(name);
            c.m_id = targetId;
            c.m_name = name;
            ReplaceFunctionAt(w, slot, c);
        }
        else
        {
            const CFunctionNameQuery query(name);
            // Only a defined function of the same name on the target page is replaced; a function
            // of that name elsewhere stays, and the copy takes a unique name instead.
            const int same = FindIndexWhere(w, [&w, &query, target](std::size_t k) {
                return w.m_functions.IsDefined(k) && w.m_functions.NameIs(k, query) &&
                       IdOnPage(w.m_functions.Id(k), target);
            });
            if (same >= 0)
                w.DeleteFunctionAt(same, false);
            if (NameTaken(w, name, -1))
                name = w.MakeUniqueFunctionName(name);
            c.m_id = targetId;
            c.m_name = name;
            w.InsertFunction(name, c, -1);
        }
    }
    // The clone selects the same function the model had selected.
    w.SelectFunction(model.m_currentFunction, model.m_currentDefined);
    return copy;
}

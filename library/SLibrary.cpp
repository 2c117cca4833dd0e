/*
 * Keeps one model: settings held in members listed by the g_modelFields table, and a function list
 * m_functions in which each action ID is either a defined function or a placeholder that only
 * reserves the ID and its standard name. Placeholders make up the generated set: the standard IDs,
 * the input IDs of the common section and the output and input IDs of each output section, bounded
 * by the clamped output and input counts. The selection is kept as a name plus a defined flag and
 * resolved again on each use. When a journal is attached, inserts, erases and replacements record
 * enough to be undone in reverse order. Reads from another model or from JSON go through the
 * written-function list, and writes emit only defined functions below the written-ID limit.
 */
#include "library/SLibrary.h"

#include "library/ActionIds.h"
#include "library/JsonUtil.h"
#include "library/ModelFields.h"
#include "library/ModelObject.h"
#include "platform/TextEncoding.h"
#include "library/UniqueName.h"

#include <algorithm>
#include <utility>

namespace
{
// Action IDs present in a function list, for the many "does any function have
// this ID" questions of one fill; IDs added during the fill never collide with
// those still to be asked about.
class CIdSet
{
public:
    // The snapshot holds every ID of the list, placeholders included; sorting lets Contains use a
    // binary search, and repeated IDs do no harm to it.
    explicit CIdSet(const CFunctionList& functions)
    {
        m_ids.reserve(functions.size());
        for (std::size_t i = 0; i < functions.size(); ++i)
            m_ids.push_back(functions.Id(i));
        std::sort(m_ids.begin(), m_ids.end());
    }
    bool Contains(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

private:
    std::vector<int> m_ids;
};

// The set is not updated by the placeholder appended here, so asking twice for the same ID would
// append two placeholders.
void AddMissingPlaceholder(CSLibrary& library, const CIdSet& present, int id)
{
    if (!present.Contains(id))
        library.AddPlaceholder(id);
}

// Placeholders for the output functions and the first inputs input functions
// of output section output that present lacks.
void AddMissingOutputPlaceholders(CSLibrary& library, const CIdSet& present, int output, int inputs)
{
    // Each output section owns the IDs from output * FUNCTION_ID_OUTPUT_STEP up to one below the
    // next section's base; input n of section 2 is 2 * FUNCTION_ID_OUTPUT_STEP +
    // FUNCTION_ID_INPUT_BASE + n.
    const int base = output * FUNCTION_ID_OUTPUT_STEP;
    for (int q : g_outputFunctionIds)
        AddMissingPlaceholder(library, present, base + q);
    for (int n = 1; n <= inputs; ++n)
        AddMissingPlaceholder(library, present, base + FUNCTION_ID_INPUT_BASE + n);
}

// An all-ASCII name is narrowed unit by unit, so "Vol" gives "Vol"; one code unit of 0x80 or above
// sends the whole name through the UTF-8 conversion.
std::string JsonKey(const std::wstring& name)
{
    for (wchar_t c : name)
    {
        if (static_cast<unsigned>(c) >= 0x80)
            return WideToUtf8(name);
    }
    return std::string(name.begin(), name.end());
}

// name is exactly the name of a standard function's placeholder.
bool IsStandardFunctionName(const std::wstring& name)
{
    // Slot 0 of g_functionNames is skipped; the search covers IDs 1 to FUNCTION_ID_LAST_STANDARD
    // and compares whole strings exactly.
    return std::find(g_functionNames + 1, g_functionNames + FUNCTION_ID_LAST_STANDARD + 1, name) !=
           g_functionNames + FUNCTION_ID_LAST_STANDARD + 1;
}

// Output and input counts bound what the model generates, never what it holds.
int GeneratedCount(int count) { return std::clamp(count, 0, MAX_SWITCHER_COUNT); }

// Defined functions below this action ID are written: those of the common
// section and of outputs 1 to outputCount.
long long WrittenIdLimit(int outputCount)
{
    // A negative count counts as 0 and the product is taken in long long; an output count of 2
    // gives 3 * FUNCTION_ID_OUTPUT_STEP, so sections 0, 1 and 2 are written.
    return (static_cast<long long>(std::max(outputCount, 0)) + 1) * FUNCTION_ID_OUTPUT_STEP;
}

} // namespace

CSLibrary::CSLibrary() = default;

// Reset clears the function list, its row handles and the selection before the members go.
CSLibrary::~CSLibrary() { Reset(); }

// Returns the model to its empty state: no functions, no selection (an index of -1), default
// settings and no source name.
void CSLibrary::Reset()
{
    m_functionItems.clear();
    m_functions.clear();
    m_currentFunction.clear();
    m_currentDefined = true;
    m_currentIndex = -1;
    m_item = 0;
    // Fields flagged FIELD_KEPT_BY_RESET keep their value across a reset; all others take their
    // table default.
    for (const CModelField& field : g_modelFields)
    {
        if ((field.m_flags & FIELD_KEPT_BY_RESET) == 0)
            field.SetDefault(*this);
    }
    m_sourceName.clear();
    m_checked = 0;
}

// --- Names of action IDs ------------------------------------------------------

std::wstring CSLibrary::GetFunctionName(int id) { return GeneratedFunctionName(id); }

int CSLibrary::FindStandardFunctionId(const std::wstring& name)
{
    return LookupStandardFunctionId(name);
}

// --- Finding and selecting ----------------------------------------------------

int CSLibrary::FindFunctionIndex(const std::wstring& name, bool placeholdersOnly) const
{
    // A defined function and a placeholder of another ID may share a name (a
    // standard function set to CUSTOM leaves its placeholder): the defined one is
    // the function of that name.
    const CFunctionNameQuery query(name);
    // The first placeholder of the name is remembered as the fallback for when no defined function
    // has it.
    int placeholder = -1;
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        // The query is built once above and reused for every entry of the scan.
        if (!m_functions.NameIs(i, query))
            continue;
        if (!m_functions.IsDefined(i))
        {
            // With placeholdersOnly a defined function is passed over, so the first placeholder of
            // the name wins.
            if (placeholdersOnly)
                return static_cast<int>(i);
            if (placeholder < 0)
                placeholder = static_cast<int>(i);
        }
        else if (!placeholdersOnly)
            return static_cast<int>(i);
    }
    // -1 when no entry has the name; otherwise the first placeholder, since no defined function
    // matched.
    return placeholder;
}

CLibraryKeyData* CSLibrary::FindFunction(const std::wstring& name)
{
    const int i = FindFunctionIndex(name);
    // A null result means no entry, defined or placeholder, has the name.
    return i < 0 ? nullptr : &m_functions[i];
}

const CLibraryKeyData* CSLibrary::FindFunction(const std::wstring& name) const
{
    const int i = FindFunctionIndex(name);
    return i < 0 ? nullptr : &m_functions[i];
}

int CSLibrary::FindIndexById(int id) const
{
    // A linear scan that returns the first entry of the ID, whether defined or a placeholder.
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        if (m_functions.Id(i) == id)
            return static_cast<int>(i);
    }
    return -1;
}

CLibraryKeyData* CSLibrary::FindFunctionById(int id)
{
    const int i = FindIndexById(id);
    return i < 0 ? nullptr : &m_functions[static_cast<std::size_t>(i)];
}

const CLibraryKeyData* CSLibrary::FindFunctionById(int id) const
{
    // The non-const overload only looks up and takes an address, so casting away const changes
    // nothing.
    return const_cast<CSLibrary*>(this)->FindFunctionById(id);
}

CLibraryKeyData* CSLibrary::FindFunctionByListItem(int listItem, int output)
{
    // An untouched placeholder is in no row.
    const long long low = static_cast<long long>(output) * FUNCTION_ID_OUTPUT_STEP;
    // With output 1 the accepted IDs run from FUNCTION_ID_OUTPUT_STEP to 2 *
    // FUNCTION_ID_OUTPUT_STEP - 1; the long long bound keeps the product from overflowing int.
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        const CLibraryKeyData* f = m_functions.Entry(i).Existing();
        if (f && f->m_listItem == listItem && f->m_id >= low && f->m_id <= low + FUNCTION_ID_OUTPUT_STEP - 1)
            return &m_functions[i];
    }
    return nullptr;
}

void CSLibrary::SelectFunction(const std::wstring& name, bool defined)
{
    // The requested kind only steers the lookup; the kind actually found replaces it below.
    m_currentFunction = name;
    m_currentDefined = defined;
    m_currentIndex = CurrentFunctionIndex();
    // A name that resolves to nothing clears the selection, so a missing name never stays
    // selected.
    if (m_currentIndex < 0)
    {
        m_currentFunction.clear();
        m_currentDefined = true;
    }
    else
        m_currentDefined = m_functions.IsDefined(static_cast<std::size_t>(m_currentIndex));
}

// Resolved from the name on each call, so the selection follows entries as the list shifts;
// m_currentIndex is only the value found at the last SelectFunction.
int CSLibrary::CurrentFunctionIndex() const
{
    if (m_currentFunction.empty())
        return -1;
    // A defined function and a placeholder may share the name: the one selected.
    if (!m_currentDefined)
    {
        const int placeholder = FindFunctionIndex(m_currentFunction, true);
        if (placeholder >= 0)
            return placeholder;
    }
    return FindFunctionIndex(m_currentFunction);
}

CLibraryKeyData* CSLibrary::CurrentFunction()
{
    const int i = CurrentFunctionIndex();
    return i < 0 ? nullptr : &m_functions[static_cast<std::size_t>(i)];
}

const CLibraryKeyData* CSLibrary::CurrentFunction() const
{
    const int i = CurrentFunctionIndex();
    return i < 0 ? nullptr : &m_functions[static_cast<std::size_t>(i)];
}

void CSLibrary::AppendFunction(CFunctionEntry&& entry)
{
    // Appending goes through InsertEntry so that it is journaled and the row handles stay
    // parallel.
    InsertEntry(static_cast<int>(m_functions.size()), std::move(entry));
}

void CSLibrary::InsertEntry(int index, CFunctionEntry&& entry)
{
    if (m_journal)
    {
        // Undoing an insert only erases at the index, so the step carries an empty placeholder
        // rather than the entry.
        m_journal->steps.push_back(
            CFunctionJournal::Step{CFunctionJournal::STEP_INSERT, index, 0, CFunctionEntry::Placeholder(0)});
    }
    // When rows are shown, m_functionItems has one handle per function; the new function gets
    // handle 0 until a row is made for it.
    if (!m_functionItems.empty())
        m_functionItems.insert(m_functionItems.begin() + index, 0);
    m_functions.Insert(static_cast<std::size_t>(index), std::move(entry));
}

void CSLibrary::ReserveFunctions(std::size_t count) { m_functions.reserve(count); }

void CSLibrary::EraseFunction(int index)
{
    // The row handle is saved with the entry so that a rollback can put both back at the same
    // index.
    const TreeItemHandle item = m_functionItems.empty() ? 0 : m_functionItems[static_cast<std::size_t>(index)];
    if (m_journal)
    {
        m_journal->steps.push_back(CFunctionJournal::Step{CFunctionJournal::STEP_ERASE, index, item,
                                                          m_functions.Entry(static_cast<std::size_t>(index))});
    }
    if (!m_functionItems.empty())
        m_functionItems.erase(m_functionItems.begin() + index);
    m_functions.Erase(static_cast<std::size_t>(index));
}

// at must be sorted ascending with no repeats, as the lower_bound and the sorted erasures need;
// last is the erased index the selection should land next to.
void CSLibrary::EraseFunctions(const std::vector<std::size_t>& at, std::size_t last)
{
    if (at.empty())
        return;
    // Highest first in the journal, so that each index holds when its step is taken.
    const bool items = !m_functionItems.empty();
    if (m_journal)
    {
        // Steps are recorded from the highest index down, so each erase step's index is still
        // valid when it is redone or undone in order.
        for (auto i = at.rbegin(); i != at.rend(); ++i)
        {
            m_journal->steps.push_back(CFunctionJournal::Step{CFunctionJournal::STEP_ERASE, static_cast<int>(*i),
                                                              items ? m_functionItems[*i] : 0, m_functions.Entry(*i)});
        }
    }
    if (items)
        EraseSortedIndices(m_functionItems, at);
    m_functions.EraseSorted(at);
    // Deleted one by one, the last would leave the selection on its neighbour.
    const std::size_t gone = static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), last) - at.begin());
    const std::size_t i = last - gone;
    if (m_functions.empty())
        SelectFunction(std::wstring());
    else
        SelectFunction(m_functions.Name(i > 0 ? i - 1 : 0));
}

// --- Editing the function list ------------------------------------------------

bool CSLibrary::DeleteFunction(const std::wstring& name, bool placeholderOnly)
{
    // placeholderOnly both restricts the lookup to placeholders and keeps DeleteFunctionAt from
    // adding a replacement.
    const int i = FindFunctionIndex(name, placeholderOnly);
    if (i < 0)
        return false;
    DeleteFunctionAt(i, placeholderOnly);
    return true;
}

void CSLibrary::DeleteFunctionAt(int i, bool placeholderOnly)
{
    // The ID is read before the erase, which makes index i name another entry.
    const int id = m_functions.Id(static_cast<std::size_t>(i));
    EraseFunction(i);
    // The selection moves to the entry before the deleted one, or to the first entry when the
    // deleted one was first.
    if (m_functions.empty())
        SelectFunction(std::wstring());
    else
        SelectFunction(m_functions.Name(static_cast<std::size_t>(i > 0 ? i - 1 : 0)));
    // An ID that is not a section base (custom) gets a new placeholder appended, so the generated
    // set keeps that ID; negative IDs give a remainder of 0 or less and get none.
    if (id % FUNCTION_ID_OUTPUT_STEP > 0 && !placeholderOnly)
        AddPlaceholder(id);
}

bool CSLibrary::InsertFunction(const std::wstring& nameArg, const CLibraryKeyData& source, int position)
{
    // Both may live in m_functions, which the steps below change.
    const std::wstring name = nameArg;
    const CLibraryKeyData record = source;
    // The position is checked against the size before a placeholder may be removed; a negative
    // position passes and appends below.
    if (position > static_cast<int>(m_functions.size()))
        return false;
    // A placeholder never blocks a defined function; it goes below when the new
    // function takes its ID, and a placeholder of another ID keeps its place.
    const int present = FindFunctionIndex(name);
    // The insert fails when the name exists and either the new record is a placeholder or the
    // function holding the name is defined; only a defined function may take a placeholder's name.
    if (present >= 0 && (record.m_defined == 0 || m_functions.IsDefined(static_cast<std::size_t>(present))))
        return false;
    const int id = InsertedFunctionId(record.m_id);
    // When the ID is kept and is not a section base, any holder must be a placeholder (a defined
    // holder would have changed the ID), so it is removed with no replacement.
    if (id == record.m_id && id % FUNCTION_ID_OUTPUT_STEP != 0)
    {
        // Only a placeholder can hold the ID that the new function keeps.
        const int holder = FindIndexById(id);
        if (holder >= 0)
            DeleteFunctionAt(holder, true);
    }
    // The position was checked before a placeholder went; past the end appends.
    const int size = static_cast<int>(m_functions.size());
    // Removing a placeholder can leave a checked position one past the end; such a position, or a
    // negative one, appends.
    if (position < 0 || position > size)
        position = size;

    // Only the listed members are taken from the record; members not set here keep the defaults of
    // a new CLibraryKeyData.
    CLibraryKeyData inserted;
    inserted.m_name = name;
    inserted.m_data = record.m_data;
    inserted.m_description = record.m_description;
    inserted.m_checksum = record.m_checksum;
    inserted.m_paramCount = record.m_paramCount;
    inserted.m_repeat = record.m_repeat;
    inserted.m_minRepeat = record.m_minRepeat;
    inserted.m_show = record.m_show;
    inserted.m_orig = record.m_orig;
    inserted.m_defined = record.m_defined;
    inserted.m_delay = record.m_delay;
    inserted.m_id = id;
    inserted.m_listIndex = position;
    InsertEntry(position, CFunctionEntry(std::move(inserted)));
    // The new function becomes the selection, overriding whatever DeleteFunctionAt selected.
    SelectFunction(name);
    return true;
}

// A section base ID is kept as is. Another ID held by a defined function falls back to the base of
// its section: FUNCTION_ID_OUTPUT_STEP + 7 gives FUNCTION_ID_OUTPUT_STEP.
int CSLibrary::InsertedFunctionId(int id) const
{
    if (id % FUNCTION_ID_OUTPUT_STEP == 0)
        return id;
    const int holder = FindIndexById(id);
    if (holder >= 0 && m_functions.IsDefined(static_cast<std::size_t>(holder)))
        return id - id % FUNCTION_ID_OUTPUT_STEP;
    return id;
}

std::unique_ptr<CLibraryKeyData> CSLibrary::CopyFunction(const std::wstring& name) const
{
    return CopyFunctionAt(FindFunctionIndex(name));
}

std::unique_ptr<CLibraryKeyData> CSLibrary::CopyFunction(const CFunctionKey& key) const
{
    // Find returns a negative index when no entry matches the key, which CopyFunctionAt turns into
    // null.
    return CopyFunctionAt(m_functions.Find(key));
}

std::unique_ptr<CLibraryKeyData> CSLibrary::CopyFunctionAt(int i) const
{
    // Null for a missing function; otherwise a new record with the listed members copied.
    if (i < 0)
        return nullptr;
    const CLibraryKeyData& f = m_functions[i];
    auto copy = std::make_unique<CLibraryKeyData>();
    copy->m_name = f.m_name;
    copy->m_data = f.m_data;
    copy->m_description = f.m_description;
    copy->m_checksum = f.m_checksum;
    copy->m_id = f.m_id;
    copy->m_paramCount = f.m_paramCount;
    copy->m_repeat = f.m_repeat;
    copy->m_minRepeat = f.m_minRepeat;
    copy->m_show = f.m_show;
    copy->m_orig = f.m_orig;
    copy->m_defined = f.m_defined;
    copy->m_delay = f.m_delay;
    // The copy records the entry's present index rather than the stored m_listIndex.
    copy->m_listIndex = i;
    return copy;
}

bool CSLibrary::ReplaceFunction(const CLibraryKeyData* newRecord, CLibraryKeyData* oldRecord)
{
    // A null record on either side fails before anything changes.
    if (!newRecord || !oldRecord)
        return false;
    // Either record may be an element of m_functions, which the placeholder
    // bookkeeping below moves: take what is needed before it runs.
    const int inList = m_functions.IndexOf(oldRecord);
    const CLibraryKeyData next = *newRecord;
    const int oldId = oldRecord->m_id;

    // The function first: a locator that names none changes nothing. A locator
    // held outside the list names the function it was: the one of its name, ID and
    // kind, else the defined function or the placeholder of its name.
    int i = inList;
    if (i < 0)
        i = m_functions.Find(CFunctionKey::Of(*oldRecord));
    if (i < 0)
    {
        const CFunctionNameQuery query(oldRecord->m_name);
        // The first entry matching both the name and the defined flag of the locator is chosen.
        for (std::size_t k = 0; k < m_functions.size() && i < 0; ++k)
        {
            if (m_functions.NameIs(k, query) && m_functions.IsDefined(k) == (oldRecord->m_defined != 0))
                i = static_cast<int>(k);
        }
        if (i < 0)
            i = FindFunctionIndex(oldRecord->m_name);
        if (i < 0)
            return false;
    }
    int locatorId = oldId;
    if (oldId != next.m_id)
    {
        // The old non-base ID gets a placeholder appended at the end, which leaves index i where
        // it is.
        if (oldId % FUNCTION_ID_OUTPUT_STEP > 0)
            AddPlaceholder(oldId);
        locatorId = next.m_id;
        const int h = FindIndexById(next.m_id);
        if (h >= 0)
        {
            // A defined holder keeps the ID; the locator is given the section base of the new ID
            // instead.
            if (m_functions.IsDefined(static_cast<std::size_t>(h)))
                locatorId = next.m_id - next.m_id % FUNCTION_ID_OUTPUT_STEP;
            else
            {
                // A placeholder holding the new ID is removed; when it stood above the target, the
                // target moves up by one.
                DeleteFunctionAt(h, true);
                if (h < i)
                    --i;
            }
        }
    }

    if (m_journal)
    {
        // The entry is journaled as it was before the assignment, with its row handle, so a
        // rollback restores both.
        m_journal->steps.push_back(
            CFunctionJournal::Step{CFunctionJournal::STEP_MODIFY, i,
                                   m_functionItems.empty() ? 0 : m_functionItems[static_cast<std::size_t>(i)],
                                   m_functions.Entry(static_cast<std::size_t>(i))});
    }
    // Taken after all deletions, since these can move entries.
    CLibraryKeyData& f = m_functions[static_cast<std::size_t>(i)];
    f.m_name = next.m_name;
    f.m_data = next.m_data;
    f.m_description = next.m_description;
    f.m_checksum = next.m_checksum;
    f.m_id = next.m_id;
    f.m_paramCount = next.m_paramCount;
    f.m_repeat = next.m_repeat;
    f.m_minRepeat = next.m_minRepeat;
    f.m_show = next.m_show;
    f.m_orig = next.m_orig;
    f.m_listIndex = next.m_listIndex;
    f.m_defined = next.m_defined;
    f.m_delay = next.m_delay;
    // A locator inside the list is already the changed entry and needs no update.
    if (inList < 0)
    {
        // The locator now names the changed function, with the ID to give back on the way back.
        *oldRecord = next;
        // When a defined function held the new ID, the locator keeps that section base; a reverse
        // replacement with it then gets the base ID back.
        oldRecord->m_id = locatorId;
    }
    return true;
}

// Placeholders count too, so a name reserved by a standard placeholder is taken.
bool CSLibrary::HasFunctionNamed(const std::wstring& name) const
{
    const CFunctionNameQuery query(name);
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        if (m_functions.NameIs(i, query))
            return true;
    }
    return false;
}

std::wstring CSLibrary::MakeUniqueFunctionName(const std::wstring& name) const
{
    return MakeUniqueName(name, [this](const std::wstring& candidate) { return HasFunctionNamed(candidate); });
}

std::wstring CSLibrary::MakeUniqueFunctionName(const std::wstring& name, int id) const
{
    // The name of a standard function counts as taken for a user function even where
    // no placeholder holds it: the reader gives a function of ID 0 the standard ID of its name.
    const bool user = id == FUNCTION_ID_CUSTOM;
    return MakeUniqueName(name, [this, user](const std::wstring& candidate) {
        // A custom function may not take a standard name even when no entry holds it, as the
        // reader would turn it into that standard ID.
        return HasFunctionNamed(candidate) || (user && IsStandardFunctionName(candidate));
    });
}

// --- Clone and copy -------------------------------------------------------------

std::unique_ptr<CSLibrary> CSLibrary::Clone() const
{
    // The clone is built by a full read, so it holds the written defined functions and a freshly
    // filled placeholder set rather than a copy of the list.
    auto clone = std::make_unique<CSLibrary>();
    clone->ReadFrom(*this, false);
    // The selection is copied raw, without being resolved against the clone's list.
    clone->m_currentFunction = m_currentFunction;
    clone->m_currentDefined = m_currentDefined;
    clone->m_currentIndex = m_currentIndex;
    return clone;
}

bool CSLibrary::CopyFrom(const CSLibrary* source)
{
    if (!source)
        return false;
    // ReadFrom starts with Reset, which would clear this model's selection before it is read; the
    // snapshot keeps a copy of it.
    if (source == this)
    {
        const std::unique_ptr<CSLibrary> snapshot = Clone();
        return CopyFrom(snapshot.get());
    }
    ReadFrom(*source, false);
    // The source's selection is resolved again against the list just read.
    SelectFunction(source->m_currentFunction, source->m_currentDefined);
    return true;
}

// A null journal stops recording. Only InsertEntry, EraseFunction, EraseFunctions and
// ReplaceFunction record steps.
void CSLibrary::BeginJournal(CFunctionJournal* journal)
{
    m_journal = journal;
    if (journal)
    {
        // Earlier steps are dropped, and the selection is saved so that a rollback can restore it.
        journal->steps.clear();
        journal->currentFunction = m_currentFunction;
        journal->currentDefined = m_currentDefined;
        journal->currentIndex = m_currentIndex;
    }
}

bool CSLibrary::RollBack(const CFunctionJournal& journal)
{
    // Every step must fit the list as it is before anything is taken back.
    long long size = static_cast<long long>(m_functions.size());
    // A dry run in reverse checks every step before any is undone; size is the list size before
    // each undo. Steps [ERASE 1, INSERT 2] on 3 entries: INSERT 2 fits (2 < 3, size becomes 2),
    // then ERASE 1 fits (1 <= 2, size becomes 3).
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step)
    {
        const bool fits = step->index >= 0 && (step->kind == CFunctionJournal::STEP_ERASE ? step->index <= size
                                                                                          : step->index < size);
        if (!fits)
            return false;
        size += step->kind == CFunctionJournal::STEP_INSERT ? -1 : step->kind == CFunctionJournal::STEP_ERASE ? 1 : 0;
    }
    // The undo works on m_functions directly, so it records nothing into an attached journal.
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step)
    {
        const int i = step->index;
        const std::size_t at = static_cast<std::size_t>(i);
        const bool items = !m_functionItems.empty();
        switch (step->kind)
        {
        case CFunctionJournal::STEP_INSERT:
            if (items)
                m_functionItems.erase(m_functionItems.begin() + i);
            m_functions.Erase(at);
            break;
        case CFunctionJournal::STEP_ERASE:
            if (items)
                m_functionItems.insert(m_functionItems.begin() + i, step->item);
            m_functions.Insert(at, step->entry);
            break;
        case CFunctionJournal::STEP_MODIFY:
            if (items)
                m_functionItems[at] = step->item;
            m_functions.Set(at, step->entry);
            break;
        }
    }
    // The selection saved by BeginJournal comes back as it was, index included.
    m_currentFunction = journal.currentFunction;
    m_currentDefined = journal.currentDefined;
    m_currentIndex = journal.currentIndex;
    return true;
}

std::unique_ptr<CSLibrary> CSLibrary::Duplicate() const
{
    // A memberwise copy; the brand, type and journal pointers are then cleared, so the copy shares
    // none of them with this model.
    std::unique_ptr<CSLibrary> copy(new CSLibrary(*this));
    copy->m_pBrand = nullptr;
    copy->m_pType = nullptr;
    copy->m_journal = nullptr;
    return copy;
}

// Everything is assigned from source except the brand, type and journal pointers, which stay this
// model's own.
void CSLibrary::Restore(const CSLibrary& source)
{
    if (&source == this)
        return;
    CSLibraryBrand* brand = m_pBrand;
    CSLibraryType* type = m_pType;
    CFunctionJournal* journal = m_journal;
    *this = source;
    m_pBrand = brand;
    m_pType = type;
    m_journal = journal;
}

void CSLibrary::ReadSettingsFrom(const CSLibrary& s)
{
    for (const CModelField& field : g_modelFields)
        field.CopyAsRead(*this, s);
}

void CSLibrary::ReadFrom(const CSLibrary& source, bool keysOnly)
{
    // Reset would clear the very model being read, so a self-read goes through a snapshot.
    if (&source == this)
    {
        const std::unique_ptr<CSLibrary> snapshot = Clone();
        ReadFrom(*snapshot, keysOnly);
        return;
    }
    // A keys-only read keeps settings and functions already present and merges the functions read
    // into them.
    if (!keysOnly)
    {
        Reset();
        ReadSettingsFrom(source);
    }
    WrittenFunctions written = source.CollectWrittenFunctions();
    // Reserves room for the functions read and for a rough share of the placeholders added
    // afterwards.
    ReserveFunctions(m_functions.size() + written.size() + FUNCTION_ID_LAST_STANDARD + GeneratedCount(m_inputCount));
    SeenIds seen;
    for (std::size_t i = 0; i < written.size(); ++i)
    {
        const CLibraryKeyData& f = *written[i].second;
        CLibraryKeyData record;
        // The name is the JSON round-tripped form collected by CollectWrittenFunctions, not the
        // source's raw name.
        record.m_name = std::move(written[i].first);
        for (const CFunctionField& field : g_functionFields)
            field.CopyAsRead(record, f);
        // Every function read is marked defined and original, whatever the source flags say.
        record.m_defined = 1;
        record.m_orig = 1;
        AddReadFunction(std::move(record), keysOnly, keysOnly, seen);
    }
    // Placeholders are added only after all reads, for IDs that neither the read nor the list now
    // holds.
    FillGeneratedSet(seen);
}

CSLibrary::WrittenFunctions CSLibrary::CollectWrittenFunctions() const
{
    // Code-point order of the names is the byte order of their UTF-8.
    const long long limit = WrittenIdLimit(m_outputCount);
    // Each pair holds a round-tripped name and a pointer into m_functions; the pointers hold only
    // while the list is unchanged.
    WrittenFunctions written;
    written.reserve(m_functions.size());
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        const CLibraryKeyData* f = m_functions.Entry(i).Existing();
        if (f && f->m_defined != 0 && f->m_id < limit)
            written.emplace_back(JsonRoundTrip(f->m_name), f);
    }
    // Sorting on the names gives the member order of the written JSON object.
    JsonSortMembers(written, [](const auto& item) -> const std::wstring& { return item.first; });
    return written;
}

// --- Settings and the generated set ---------------------------------------------

// The settings that CloneSettings carries and ApplySettings takes, but the
// output and input counts, which ApplySettings handles with their placeholders.
void CSLibrary::CopySettingMembers(const CSLibrary& s)
{
    // Fields flagged FIELD_STAYS_WITH_MODEL or FIELD_COUNT are skipped; ApplySettings sets the
    // counts itself.
    for (const CModelField& field : g_modelFields)
    {
        if ((field.m_flags & (FIELD_STAYS_WITH_MODEL | FIELD_COUNT)) == 0)
            field.Copy(*this, s);
    }
    m_sourceName = s.m_sourceName;
}

std::unique_ptr<CSLibrary> CSLibrary::CloneSettings() const
{
    auto holder = std::make_unique<CSLibrary>();
    holder->CopySettingMembers(*this);
    // The counts are carried raw so that ApplySettings can work out which placeholders to add or
    // drop.
    holder->m_outputCount = m_outputCount;
    holder->m_inputCount = m_inputCount;
    return holder;
}

bool CSLibrary::ApplySettings(const CSLibrary* source)
{
    if (!source)
        return false;
    const CSLibrary& s = *source;

    // Placeholders follow the counts as far as the program generates them.
    const int oldOutputs = GeneratedCount(m_outputCount);
    const int oldInputs = GeneratedCount(m_inputCount);
    const int newOutputs = GeneratedCount(s.m_outputCount);
    const int newInputs = GeneratedCount(s.m_inputCount);
    // A snapshot before any additions; every ID asked about below is distinct, so it needs no
    // update.
    const CIdSet present(m_functions);
    // New output sections get their output functions and inputs up to the old count; inputs above
    // it are added in the next loop. Fewer outputs remove nothing here.
    for (int o = oldOutputs + 1; o <= newOutputs; ++o)
        AddMissingOutputPlaceholders(*this, present, o, oldInputs);
    m_outputCount = s.m_outputCount;
    if (newInputs > oldInputs)
    {
        // Old 1 output and 2 inputs to 3 outputs and 4 inputs: outputs 2 and 3 get inputs 1 and 2
        // above, then sections 0 to 3 get inputs 3 and 4 here.
        for (int section = 0; section <= newOutputs; ++section)
        {
            for (int n = oldInputs + 1; n <= newInputs; ++n)
                AddMissingPlaceholder(*this, present, section * FUNCTION_ID_OUTPUT_STEP + FUNCTION_ID_INPUT_BASE + n);
        }
    }
    else if (newInputs < oldInputs)
    {
        // The first function of each input ID no longer generated goes when it is a
        // placeholder; deleted in ID order one by one, in one pass here.
        const int dropped = oldInputs - newInputs;
        // One flag per section and dropped input. With newInputs 2 and oldInputs 4, dropped is 2,
        // input 4 of section 1 gives n = 1 and key 1 * 2 + 1 = 3.
        std::vector<bool> seen(static_cast<std::size_t>(newOutputs + 1) * static_cast<std::size_t>(dropped));
        std::vector<std::size_t> at;
        std::size_t last = 0;
        int lastId = -1;
        for (std::size_t i = 0; i < m_functions.size(); ++i)
        {
            const int id = m_functions.Id(i);
            const int section = id / FUNCTION_ID_OUTPUT_STEP;
            const int n = id % FUNCTION_ID_OUTPUT_STEP - FUNCTION_ID_INPUT_BASE - newInputs - 1;
            if (id < 0 || section > newOutputs || n < 0 || n >= dropped)
                continue;
            const std::size_t key = static_cast<std::size_t>(section) * static_cast<std::size_t>(dropped) +
                                    static_cast<std::size_t>(n);
            // Only the first entry of each ID is looked at; when it is defined, nothing of that ID
            // is removed.
            if (seen[key])
                continue;
            seen[key] = true;
            if (m_functions.IsDefined(i))
                continue;
            at.push_back(i);
            // last is the position of the highest ID removed, where one-by-one deletion in ID
            // order would have left the selection.
            if (id > lastId)
            {
                lastId = id;
                last = i;
            }
        }
        EraseFunctions(at, last);
    }
    m_inputCount = s.m_inputCount;
    CopySettingMembers(s);
    return true;
}

// Always appends, through InsertEntry, so it is journaled; the result is always true.
bool CSLibrary::AddPlaceholder(int id)
{
    AppendFunction(CFunctionEntry::Placeholder(id));
    return true;
}

void CSLibrary::GetFreeFunctionNames(std::vector<std::wstring>& names, int section) const
{
    // The custom name comes first, then every placeholder name of the section in list order.
    names.push_back(g_functionNames[FUNCTION_ID_CUSTOM]);
    const long long low = static_cast<long long>(section) * FUNCTION_ID_OUTPUT_STEP;
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        const int id = m_functions.Id(i);
        if (!m_functions.IsDefined(i) && id >= low && id <= low + FUNCTION_ID_OUTPUT_STEP - 1)
            names.push_back(m_functions.Name(i));
    }
}

void CSLibrary::FillGeneratedSet(const SeenIds& seen)
{
    // Every ID of the set that no function of the model has (whether read now or
    // held before a keys-only read) gets one placeholder.
    const CIdSet present(m_functions);
    // Clamped counts bound the set; an input count of 0 adds no input placeholders.
    const int inputs = GeneratedCount(m_inputCount);
    const int outputs = GeneratedCount(m_outputCount);
    ReserveFunctions(m_functions.size() + FUNCTION_ID_LAST_STANDARD + inputs +
                     static_cast<std::size_t>(outputs) * (OUTPUT_FUNCTION_ID_COUNT + inputs));
    for (int id = 1; id <= FUNCTION_ID_LAST_STANDARD; ++id)
    {
        // A standard ID gets a placeholder only when no function read took it and no entry already
        // holds it.
        if (!seen[id] && !present.Contains(id))
            AddPlaceholder(id);
    }
    for (int n = 1; n <= inputs; ++n)
        AddMissingPlaceholder(*this, present, FUNCTION_ID_INPUT_BASE + n);
    for (int o = 1; o <= outputs; ++o)
        AddMissingOutputPlaceholders(*this, present, o, inputs);
}

void CSLibrary::AddReadFunction(CLibraryKeyData&& record, bool keysOnly, bool mayCollide, SeenIds& seen)
{
    // With mayCollide, a defined function of the same name wins and the record is dropped before
    // anything changes.
    if (mayCollide)
    {
        // A defined function of that name keeps its place; a placeholder of that
        // name gives way to the function read.
        const CFunctionNameQuery query(record.m_name);
        bool placeholderNamed = false;
        for (std::size_t i = 0; i < m_functions.size(); ++i)
        {
            if (m_functions.NameIs(i, query))
            {
                if (m_functions.IsDefined(i))
                    return;
                placeholderNamed = true;
            }
        }
        if (placeholderNamed)
        {
            // All entries of the name are placeholders here, since a defined one returned above;
            // erasing from the back keeps lower indices valid.
            for (int i = static_cast<int>(m_functions.size()) - 1; i >= 0; --i)
            {
                if (m_functions.NameIs(static_cast<std::size_t>(i), query))
                    EraseFunction(i);
            }
        }
    }
    if (record.m_id == 0)
    {
        // A record of ID 0 takes the standard ID of its name, unless a function read earlier in
        // this pass already took that ID.
        const int standardId = FindStandardFunctionId(record.m_name);
        if (standardId != 0 && !seen[standardId])
            record.m_id = standardId;
    }
    // Only IDs 0 to FUNCTION_ID_LAST_STANDARD are tracked in seen; others are not recorded there.
    if (record.m_id >= 0 && record.m_id <= FUNCTION_ID_LAST_STANDARD)
        seen[record.m_id] = true;
    // A keys-only read keeps old placeholders, so those with the record's non-base ID are removed,
    // back to front.
    if (keysOnly && record.m_id % FUNCTION_ID_OUTPUT_STEP != 0)
    {
        // A placeholder of the ID that the function read takes is no longer free.
        for (int i = static_cast<int>(m_functions.size()) - 1; i >= 0; --i)
        {
            const std::size_t at = static_cast<std::size_t>(i);
            if (!m_functions.IsDefined(at) && m_functions.Id(at) == record.m_id)
                EraseFunction(i);
        }
    }
    AppendFunction(CFunctionEntry(std::move(record)));
}

// --- JSON -----------------------------------------------------------------------

void CSLibrary::WriteJson(Json::Value& root, int index) const
{
    Json::Value* target = &root;
    if (index >= 0)
    {
        // With an index, root becomes an array unless it is null or already one; indexing past the
        // end lets Json::Value grow the array.
        if (root.type() != Json::nullValue && root.type() != Json::arrayValue)
            root = Json::Value(Json::arrayValue);
        target = &root[static_cast<Json::ArrayIndex>(index)];
    }
    // A target that is not an object is replaced, but an existing object keeps its other members.
    if (target->type() != Json::nullValue && target->type() != Json::objectValue)
        *target = Json::Value(Json::objectValue);
    Json::Value& t = *target;
    for (const CModelField& field : g_modelFields)
        field.WriteValue(t, *this);

    Json::Value functions(Json::objectValue);
    const long long limit = WrittenIdLimit(m_outputCount);
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        const CLibraryKeyData* record = m_functions.Entry(i).Existing();
        if (!record || record->m_defined == 0 || record->m_id >= limit)
            continue;
        const CLibraryKeyData& f = *record;
        // Two names with the same key share one member, and the later function replaces the
        // earlier.
        Json::Value& object = functions[JsonKey(f.m_name)];
        object = Json::Value(Json::objectValue);
        for (const CFunctionField& field : g_functionFields)
            field.WriteValue(object, f);
        // Every function written is marked original, as ReadFrom marks every function read.
        object["orig"] = 1;
    }
    t["extkeys"] = std::move(functions);
}

void CSLibrary::WriteJsonText(std::string& out) const
{
    // Members in the byte order of their keys, one per line, as the styled writer lays them out.
    WriteObjectText(out, g_modelFields, *this, "extkeys", [this](std::string& text) {
        const WrittenFunctions functions = CollectWrittenFunctions();
        if (functions.empty())
        {
            text += "{}";
            return;
        }
        text += '{';
        for (std::size_t i = 0; i < functions.size(); ++i)
        {
            text += i == 0 ? "\n" : ",\n";
            JsonAppendQuoted(text, functions[i].first);
            text += " : ";
            WriteObjectText(text, g_functionFields, *functions[i].second, "orig", [](std::string& t) { t += '1'; });
        }
        text += "\n}";
    });
}

bool CSLibrary::FindUnwritableValue(std::wstring& function, std::string& key) const
{
    // Model fields are checked before functions; the first unwritable one wins and leaves function
    // empty.
    for (const CModelField& field : g_modelFields)
    {
        if (!field.IsWritable(*this))
        {
            function.clear();
            key = field.m_key;
            return true;
        }
    }
    // Only the functions that would be written are checked, in their written order.
    for (const auto& written : CollectWrittenFunctions())
    {
        for (const CFunctionField& field : g_functionFields)
        {
            if (!field.IsWritable(*written.second))
            {
                function = written.second->m_name;
                key = field.m_key;
                return true;
            }
        }
    }
    // False when every field of the model and of each written function can be written.
    return false;
}

bool CSLibrary::ReadJson(const Json::Value& value, int, bool keysOnly, bool settingsOnly)
{
    // The value is parsed into a CModelObject first, which then applies itself with the two flags;
    // the index argument is unused.
    CModelObject object;
    object.Read(value);
    return object.ApplyTo(*this, keysOnly, settingsOnly);
}

// Deleting null does nothing, so a null model may be passed.
void DestroyModel(CSLibrary* model) { delete model; }

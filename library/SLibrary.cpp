#include "library/SLibrary.h"

#include "library/ActionIds.h"
#include "library/JsonUtil.h"
#include "platform/TextEncoding.h"
#include "library/UniqueName.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// Action IDs present in a function list, for the many "does any function have
// this ID" questions of one fill; IDs added during the fill never collide with
// those still to be asked about.
class CIdSet
{
public:
    explicit CIdSet(const std::vector<CLibraryKeyData>& functions)
    {
        m_ids.reserve(functions.size());
        for (const CLibraryKeyData& f : functions)
            m_ids.push_back(f.m_id);
        std::sort(m_ids.begin(), m_ids.end());
    }
    bool Contains(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

private:
    std::vector<int> m_ids;
};

void AddMissingPlaceholder(CSLibrary& library, const CIdSet& present, int id)
{
    if (!present.Contains(id))
        library.AddPlaceholder(id);
}

// Placeholders for the output functions and the first inputs input functions
// of output section output that present lacks.
void AddMissingOutputPlaceholders(CSLibrary& library, const CIdSet& present, int output, int inputs)
{
    const int base = output * FUNCTION_ID_OUTPUT_STEP;
    for (int q : g_outputFunctionIds)
        AddMissingPlaceholder(library, present, base + q);
    for (int n = 1; n <= inputs; ++n)
        AddMissingPlaceholder(library, present, base + FUNCTION_ID_INPUT_BASE + n);
}

std::string JsonKey(const std::wstring& name)
{
    for (wchar_t c : name)
    {
        if (static_cast<unsigned>(c) >= 0x80)
            return WideToUtf8(name);
    }
    return std::string(name.begin(), name.end());
}

bool IsAscii(const char* begin, const char* end)
{
    for (const char* p = begin; p != end; ++p)
    {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

// Output and input counts bound what the model generates, never what it holds.
int GeneratedCount(int count) { return std::clamp(count, 0, MAX_SWITCHER_COUNT); }

// Defined functions below this action ID are written: those of the common
// section and of outputs 1 to outputCount.
long long WrittenIdLimit(int outputCount)
{
    return (static_cast<long long>(std::max(outputCount, 0)) + 1) * FUNCTION_ID_OUTPUT_STEP;
}

} // namespace

CSLibrary::CSLibrary() = default;

CSLibrary::~CSLibrary() { Reset(); }

void CSLibrary::Reset()
{
    m_functionNames.clear();
    m_functionItems.clear();
    m_functions.clear();
    m_currentFunction.clear();
    m_currentIndex = -1;
    m_item = 0;
    m_name.clear();
    m_baudRate = L"57600";
    m_dataBits = L"8";
    m_parity = L"None";
    m_stopBits = L"1";
    m_dataFormat = L"ASCII";
    m_flowControl = L"None";
    m_delay = 0.02;
    m_outputCount = 0;
    m_inputCount = 16;
    m_repeat = 0;
    m_minRepeat = 1;
    m_year = 0;
    m_month = 0;
    m_day = 0;
    m_firstDelay = 0.1;
    m_nextDelay = 0.1;
    m_level = -5.0;
    m_terminator = 0;
    m_transport = 0;
    m_port = 23;
    m_url.clear();
    m_head = 0;
    m_polynomial = 0xA001;
    m_sourceName.clear();
    m_checked = 0;
    m_control = LIBRARY_TYPE_OTHER;
}

// --- Names of action IDs ------------------------------------------------------

std::wstring CSLibrary::GetFunctionName(int id)
{
    // The scheme has no negative IDs; one from a file gets the user function's name.
    if (id < 0)
        return g_functionNames[FUNCTION_ID_CUSTOM];
    const int k = id % FUNCTION_ID_OUTPUT_STEP;
    if (k == 0)
        return g_functionNames[FUNCTION_ID_CUSTOM];
    if (id < FUNCTION_ID_OUTPUT_STEP)
    {
        if (id <= FUNCTION_ID_LAST_STANDARD)
            return g_functionNames[id];
        return L"INPUT " + std::to_wstring(id - FUNCTION_ID_INPUT_BASE);
    }
    const std::wstring output = L" <" + std::to_wstring(id / FUNCTION_ID_OUTPUT_STEP) + L">";
    if (k <= FUNCTION_ID_LAST_STANDARD)
        return g_functionNames[k] + output;
    return L"INPUT " + std::to_wstring(k - FUNCTION_ID_INPUT_BASE) + output;
}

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
    int placeholder = -1;
    for (std::size_t i = 0; i < m_functions.size(); ++i)
    {
        if (m_functionNames[i] != name)
            continue;
        if (m_functions[i].m_defined == 0)
        {
            if (placeholdersOnly)
                return static_cast<int>(i);
            if (placeholder < 0)
                placeholder = static_cast<int>(i);
        }
        else if (!placeholdersOnly)
            return static_cast<int>(i);
    }
    return placeholder;
}

CLibraryKeyData* CSLibrary::FindFunction(const std::wstring& name)
{
    const int i = FindFunctionIndex(name);
    return i < 0 ? nullptr : &m_functions[i];
}

const CLibraryKeyData* CSLibrary::FindFunction(const std::wstring& name) const
{
    const int i = FindFunctionIndex(name);
    return i < 0 ? nullptr : &m_functions[i];
}

CLibraryKeyData* CSLibrary::FindFunctionById(int id)
{
    for (CLibraryKeyData& f : m_functions)
    {
        if (f.m_id == id)
            return &f;
    }
    return nullptr;
}

const CLibraryKeyData* CSLibrary::FindFunctionById(int id) const
{
    return const_cast<CSLibrary*>(this)->FindFunctionById(id);
}

CLibraryKeyData* CSLibrary::FindFunctionByListItem(int listItem, int output)
{
    const long long low = static_cast<long long>(output) * FUNCTION_ID_OUTPUT_STEP;
    for (CLibraryKeyData& f : m_functions)
    {
        if (f.m_listItem == listItem && f.m_id >= low && f.m_id <= low + FUNCTION_ID_OUTPUT_STEP - 1)
            return &f;
    }
    return nullptr;
}

void CSLibrary::SelectFunction(const std::wstring& name)
{
    const int i = FindFunctionIndex(name);
    if (i < 0)
    {
        m_currentFunction.clear();
        m_currentIndex = -1;
        return;
    }
    m_currentFunction = m_functionNames[i];
    m_currentIndex = i;
}

bool CSLibrary::HasFunctionWithId(int id) const { return FindFunctionById(id) != nullptr; }

void CSLibrary::AppendFunction(CLibraryKeyData&& record)
{
    const std::wstring name = record.m_name;
    InsertEntry(static_cast<int>(m_functions.size()), name, std::move(record));
}

void CSLibrary::InsertEntry(int index, const std::wstring& name, CLibraryKeyData&& record)
{
    if (m_journal)
        m_journal->steps.push_back(CFunctionJournal::Step{CFunctionJournal::STEP_INSERT, index, {}, 0, {}});
    m_functionNames.insert(m_functionNames.begin() + index, name);
    m_functionItems.insert(m_functionItems.begin() + index, 0);
    m_functions.insert(m_functions.begin() + index, std::move(record));
}

void CSLibrary::ReserveFunctions(std::size_t count)
{
    m_functionNames.reserve(count);
    m_functionItems.reserve(count);
    m_functions.reserve(count);
}

void CSLibrary::EraseFunction(int index)
{
    if (m_journal)
    {
        m_journal->steps.push_back(CFunctionJournal::Step{CFunctionJournal::STEP_ERASE, index, m_functionNames[index],
                                                          m_functionItems[index], m_functions[index]});
    }
    m_functionNames.erase(m_functionNames.begin() + index);
    m_functionItems.erase(m_functionItems.begin() + index);
    m_functions.erase(m_functions.begin() + index);
}

// --- Editing the function list ------------------------------------------------

bool CSLibrary::DeleteFunction(const std::wstring& name, bool placeholderOnly)
{
    const int i = FindFunctionIndex(name, placeholderOnly);
    if (i < 0)
        return false;
    DeleteFunctionAt(i, placeholderOnly);
    return true;
}

void CSLibrary::DeleteFunctionAt(int i, bool placeholderOnly)
{
    const int id = m_functions[i].m_id;
    EraseFunction(i);
    if (m_functions.empty())
        SelectFunction(std::wstring());
    else
    {
        const std::wstring neighbour = m_functionNames[i > 0 ? i - 1 : 0];
        SelectFunction(neighbour);
    }
    if (id % FUNCTION_ID_OUTPUT_STEP > 0 && !placeholderOnly)
        AddPlaceholder(id);
}

int CSLibrary::IndexOf(const CLibraryKeyData* record) const
{
    const std::less<const CLibraryKeyData*> before;
    if (m_functions.empty() || before(record, m_functions.data()) ||
        !before(record, m_functions.data() + m_functions.size()))
        return -1;
    return static_cast<int>(record - m_functions.data());
}

bool CSLibrary::InsertFunction(const std::wstring& nameArg, const CLibraryKeyData& source, int position)
{
    // Both may live in m_functions, which the steps below change.
    const std::wstring name = nameArg;
    const CLibraryKeyData record = source;
    if (position > static_cast<int>(m_functions.size()))
        return false;
    // A placeholder never blocks a defined function; it goes below when the new
    // function takes its ID, and a placeholder of another ID keeps its place.
    const int present = FindFunctionIndex(name);
    if (present >= 0 && (record.m_defined == 0 || m_functions[present].m_defined != 0))
        return false;
    int id = record.m_id;
    const int base = id - id % FUNCTION_ID_OUTPUT_STEP;
    if (id % FUNCTION_ID_OUTPUT_STEP != 0)
    {
        if (const CLibraryKeyData* holder = FindFunctionById(id))
        {
            if (holder->m_defined != 0)
                id = base;
            else
                DeleteFunctionAt(IndexOf(holder), true);
        }
    }
    // The position was checked before a placeholder went; past the end appends.
    const int size = static_cast<int>(m_functions.size());
    if (position < 0 || position > size)
        position = size;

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
    InsertEntry(position, name, std::move(inserted));
    SelectFunction(name);
    return true;
}

std::unique_ptr<CLibraryKeyData> CSLibrary::CopyFunction(const std::wstring& name) const
{
    const int i = FindFunctionIndex(name);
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
    copy->m_listIndex = i;
    return copy;
}

bool CSLibrary::ReplaceFunction(const CLibraryKeyData* newRecord, CLibraryKeyData* oldRecord)
{
    if (!newRecord || !oldRecord)
        return false;
    // Either record may be an element of m_functions, which the placeholder
    // bookkeeping below moves: take what is needed before it runs.
    const int inList = IndexOf(oldRecord);
    const CLibraryKeyData next = *newRecord;
    const int oldId = oldRecord->m_id;

    // The function first: a locator that names none changes nothing. A locator
    // held outside the list names the defined function or the placeholder it was.
    int i = inList;
    if (i < 0)
    {
        for (std::size_t k = 0; k < m_functions.size() && i < 0; ++k)
        {
            if (m_functionNames[k] == oldRecord->m_name && (m_functions[k].m_defined != 0) == (oldRecord->m_defined != 0))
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
        if (oldId % FUNCTION_ID_OUTPUT_STEP > 0)
            AddPlaceholder(oldId);
        locatorId = next.m_id;
        if (const CLibraryKeyData* holder = FindFunctionById(next.m_id))
        {
            if (holder->m_defined != 0)
                locatorId = next.m_id - next.m_id % FUNCTION_ID_OUTPUT_STEP;
            else
            {
                const int h = IndexOf(holder);
                DeleteFunctionAt(h, true);
                if (h < i)
                    --i;
            }
        }
    }

    if (m_journal)
    {
        m_journal->steps.push_back(
            CFunctionJournal::Step{CFunctionJournal::STEP_MODIFY, i, m_functionNames[i], m_functionItems[i], m_functions[i]});
    }
    CLibraryKeyData& f = m_functions[i];
    m_functionNames[i] = next.m_name;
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
    if (inList < 0)
    {
        // The locator now names the changed function, with the ID to give back on the way back.
        *oldRecord = next;
        oldRecord->m_id = locatorId;
    }
    return true;
}

std::wstring CSLibrary::MakeUniqueFunctionName(const std::wstring& name) const
{
    return MakeUniqueName(name, [this](const std::wstring& candidate) {
        return std::find(m_functionNames.begin(), m_functionNames.end(), candidate) != m_functionNames.end();
    });
}

// --- Clone and copy -------------------------------------------------------------

std::unique_ptr<CSLibrary> CSLibrary::Clone() const
{
    auto clone = std::make_unique<CSLibrary>();
    clone->ReadFrom(*this, false);
    clone->m_currentFunction = m_currentFunction;
    clone->m_currentIndex = m_currentIndex;
    return clone;
}

bool CSLibrary::CopyFrom(const CSLibrary* source)
{
    if (!source)
        return false;
    if (source == this)
    {
        const std::unique_ptr<CSLibrary> snapshot = Clone();
        return CopyFrom(snapshot.get());
    }
    ReadFrom(*source, false);
    SelectFunction(source->m_currentFunction);
    return true;
}

void CSLibrary::BeginJournal(CFunctionJournal* journal)
{
    m_journal = journal;
    if (journal)
    {
        journal->steps.clear();
        journal->currentFunction = m_currentFunction;
        journal->currentIndex = m_currentIndex;
    }
}

bool CSLibrary::RollBack(const CFunctionJournal& journal)
{
    // Every step must fit the list as it is before anything is taken back.
    long long size = static_cast<long long>(m_functions.size());
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step)
    {
        const bool fits = step->index >= 0 && (step->kind == CFunctionJournal::STEP_ERASE ? step->index <= size
                                                                                          : step->index < size);
        if (!fits)
            return false;
        size += step->kind == CFunctionJournal::STEP_INSERT ? -1 : step->kind == CFunctionJournal::STEP_ERASE ? 1 : 0;
    }
    for (auto step = journal.steps.rbegin(); step != journal.steps.rend(); ++step)
    {
        const int i = step->index;
        switch (step->kind)
        {
        case CFunctionJournal::STEP_INSERT:
            m_functionNames.erase(m_functionNames.begin() + i);
            m_functionItems.erase(m_functionItems.begin() + i);
            m_functions.erase(m_functions.begin() + i);
            break;
        case CFunctionJournal::STEP_ERASE:
            m_functionNames.insert(m_functionNames.begin() + i, step->name);
            m_functionItems.insert(m_functionItems.begin() + i, step->item);
            m_functions.insert(m_functions.begin() + i, step->record);
            break;
        case CFunctionJournal::STEP_MODIFY:
            m_functionNames[i] = step->name;
            m_functionItems[i] = step->item;
            m_functions[i] = step->record;
            break;
        }
    }
    m_currentFunction = journal.currentFunction;
    m_currentIndex = journal.currentIndex;
    return true;
}

std::unique_ptr<CSLibrary> CSLibrary::Duplicate() const
{
    std::unique_ptr<CSLibrary> copy(new CSLibrary(*this));
    copy->m_pBrand = nullptr;
    copy->m_pType = nullptr;
    copy->m_journal = nullptr;
    return copy;
}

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
    m_name = JsonRoundTrip(s.m_name);
    m_baudRate = JsonRoundTrip(s.m_baudRate);
    m_dataBits = JsonRoundTrip(s.m_dataBits);
    m_parity = JsonRoundTrip(s.m_parity);
    m_stopBits = JsonRoundTrip(s.m_stopBits);
    m_flowControl = JsonRoundTrip(s.m_flowControl);
    m_delay = s.m_delay;
    m_dataFormat = JsonRoundTrip(s.m_dataFormat);
    m_repeat = s.m_repeat;
    m_outputCount = s.m_outputCount;
    m_inputCount = s.m_inputCount;
    m_minRepeat = s.m_minRepeat;
    m_firstDelay = s.m_firstDelay;
    m_nextDelay = s.m_nextDelay;
    m_level = s.m_level;
    m_terminator = s.m_terminator;
    m_handshaking = JsonRoundTrip(s.m_handshaking);
    m_telnet = JsonRoundTrip(s.m_telnet);
    m_official = JsonRoundTrip(s.m_official);
    m_interCharDelay = JsonRoundTrip(s.m_interCharDelay);
    m_comment = JsonRoundTrip(s.m_comment);
    m_control = s.m_control;
    m_transport = s.m_transport;
    m_url = JsonRoundTrip(s.m_url);
    m_head = s.m_head;
    m_polynomial = s.m_polynomial;
    m_port = s.m_port;
    m_year = s.m_year;
    m_month = s.m_month;
    m_day = s.m_day;
}

void CSLibrary::ReadFrom(const CSLibrary& source, bool keysOnly)
{
    if (&source == this)
    {
        const std::unique_ptr<CSLibrary> snapshot = Clone();
        ReadFrom(*snapshot, keysOnly);
        return;
    }
    if (!keysOnly)
    {
        Reset();
        ReadSettingsFrom(source);
    }
    WrittenFunctions written = source.CollectWrittenFunctions();
    ReserveFunctions(m_functions.size() + written.size() + FUNCTION_ID_LAST_STANDARD + GeneratedCount(m_inputCount));
    SeenIds seen;
    for (std::size_t i = 0; i < written.size(); ++i)
    {
        const CLibraryKeyData& f = *written[i].second;
        CLibraryKeyData record;
        record.m_name = std::move(written[i].first);
        record.m_data = JsonRoundTrip(f.m_data);
        record.m_description = JsonRoundTrip(f.m_description);
        record.m_checksum = JsonRoundTrip(f.m_checksum);
        record.m_id = f.m_id;
        record.m_once = f.m_once;
        record.m_again = f.m_again;
        record.m_paramCount = f.m_paramCount;
        record.m_repeat = f.m_repeat;
        record.m_minRepeat = f.m_minRepeat;
        record.m_show = f.m_show;
        record.m_delay = f.m_delay;
        record.m_defined = 1;
        record.m_orig = 1;
        AddReadFunction(std::move(record), keysOnly, keysOnly, seen);
    }
    FillGeneratedSet(seen);
}

CSLibrary::WrittenFunctions CSLibrary::CollectWrittenFunctions() const
{
    // Code-point order of the names is the byte order of their UTF-8.
    const long long limit = WrittenIdLimit(m_outputCount);
    WrittenFunctions written;
    written.reserve(m_functions.size());
    for (const CLibraryKeyData& f : m_functions)
    {
        if (f.m_defined != 0 && f.m_id < limit)
            written.emplace_back(JsonRoundTrip(f.m_name), &f);
    }
    std::stable_sort(written.begin(), written.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < written.size(); ++i)
    {
        if (i + 1 < written.size() && written[i + 1].first == written[i].first)
            continue;
        if (kept != i)
            written[kept] = std::move(written[i]);
        ++kept;
    }
    written.resize(kept);
    return written;
}

// --- Settings and the generated set ---------------------------------------------

// The settings that CloneSettings carries and ApplySettings takes, but the
// output and input counts, which ApplySettings handles with their placeholders.
void CSLibrary::CopySettingMembers(const CSLibrary& s)
{
    m_name = s.m_name;
    m_baudRate = s.m_baudRate;
    m_dataBits = s.m_dataBits;
    m_parity = s.m_parity;
    m_stopBits = s.m_stopBits;
    m_dataFormat = s.m_dataFormat;
    m_repeat = s.m_repeat;
    m_minRepeat = s.m_minRepeat;
    m_firstDelay = s.m_firstDelay;
    m_nextDelay = s.m_nextDelay;
    m_delay = s.m_delay;
    m_terminator = s.m_terminator;
    m_transport = s.m_transport;
    m_url = s.m_url;
    m_port = s.m_port;
    m_head = s.m_head;
    m_polynomial = s.m_polynomial;
    m_handshaking = s.m_handshaking;
    m_telnet = s.m_telnet;
    m_official = s.m_official;
    m_interCharDelay = s.m_interCharDelay;
    m_comment = s.m_comment;
    m_sourceName = s.m_sourceName;
    m_control = s.m_control;
    m_year = s.m_year;
    m_month = s.m_month;
    m_day = s.m_day;
}

std::unique_ptr<CSLibrary> CSLibrary::CloneSettings() const
{
    auto holder = std::make_unique<CSLibrary>();
    holder->CopySettingMembers(*this);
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
    const CIdSet present(m_functions);
    for (int o = oldOutputs + 1; o <= newOutputs; ++o)
        AddMissingOutputPlaceholders(*this, present, o, oldInputs);
    m_outputCount = s.m_outputCount;
    if (newInputs > oldInputs)
    {
        for (int section = 0; section <= newOutputs; ++section)
        {
            for (int n = oldInputs + 1; n <= newInputs; ++n)
                AddMissingPlaceholder(*this, present, section * FUNCTION_ID_OUTPUT_STEP + FUNCTION_ID_INPUT_BASE + n);
        }
    }
    else if (newInputs < oldInputs)
    {
        for (int section = 0; section <= newOutputs; ++section)
        {
            for (int n = newInputs + 1; n <= oldInputs; ++n)
            {
                const int id = section * FUNCTION_ID_OUTPUT_STEP + FUNCTION_ID_INPUT_BASE + n;
                const CLibraryKeyData* f = FindFunctionById(id);
                if (f && f->m_defined == 0)
                    DeleteFunctionAt(IndexOf(f), true);
            }
        }
    }
    m_inputCount = s.m_inputCount;
    CopySettingMembers(s);
    return true;
}

bool CSLibrary::AddPlaceholder(int id)
{
    CLibraryKeyData placeholder;
    placeholder.m_name = GetFunctionName(id);
    placeholder.m_id = id;
    AppendFunction(std::move(placeholder));
    return true;
}

void CSLibrary::GetFreeFunctionNames(std::vector<std::wstring>& names, int section) const
{
    names.push_back(g_functionNames[FUNCTION_ID_CUSTOM]);
    const long long low = static_cast<long long>(section) * FUNCTION_ID_OUTPUT_STEP;
    for (const CLibraryKeyData& f : m_functions)
    {
        if (f.m_defined == 0 && f.m_id >= low && f.m_id <= low + FUNCTION_ID_OUTPUT_STEP - 1)
            names.push_back(f.m_name);
    }
}

void CSLibrary::FillGeneratedSet(const SeenIds& seen)
{
    // Every ID of the set that no function of the model has (whether read now or
    // held before a keys-only read) gets one placeholder.
    const CIdSet present(m_functions);
    const int inputs = GeneratedCount(m_inputCount);
    const int outputs = GeneratedCount(m_outputCount);
    ReserveFunctions(m_functions.size() + FUNCTION_ID_LAST_STANDARD + inputs +
                     static_cast<std::size_t>(outputs) * (OUTPUT_FUNCTION_ID_COUNT + inputs));
    for (int id = 1; id <= FUNCTION_ID_LAST_STANDARD; ++id)
    {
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
    if (mayCollide)
    {
        // A defined function of that name keeps its place; a placeholder of that
        // name gives way to the function read.
        bool placeholderNamed = false;
        for (const CLibraryKeyData& f : m_functions)
        {
            if (f.m_name == record.m_name)
            {
                if (f.m_defined != 0)
                    return;
                placeholderNamed = true;
            }
        }
        if (placeholderNamed)
        {
            for (int i = static_cast<int>(m_functions.size()) - 1; i >= 0; --i)
            {
                if (m_functions[i].m_name == record.m_name)
                    EraseFunction(i);
            }
        }
    }
    if (record.m_id == 0)
    {
        const int standardId = FindStandardFunctionId(record.m_name);
        if (standardId != 0 && !seen[standardId])
            record.m_id = standardId;
    }
    if (record.m_id >= 0 && record.m_id <= FUNCTION_ID_LAST_STANDARD)
        seen[record.m_id] = true;
    if (keysOnly && record.m_id % FUNCTION_ID_OUTPUT_STEP != 0)
    {
        // A placeholder of the ID that the function read takes is no longer free.
        for (int i = static_cast<int>(m_functions.size()) - 1; i >= 0; --i)
        {
            if (m_functions[i].m_defined == 0 && m_functions[i].m_id == record.m_id)
                EraseFunction(i);
        }
    }
    AppendFunction(std::move(record));
}

// --- JSON -----------------------------------------------------------------------

void CSLibrary::WriteJson(Json::Value& root, int index) const
{
    Json::Value* target = &root;
    if (index >= 0)
    {
        if (root.type() != Json::nullValue && root.type() != Json::arrayValue)
            root = Json::Value(Json::arrayValue);
        target = &root[static_cast<Json::ArrayIndex>(index)];
    }
    if (target->type() != Json::nullValue && target->type() != Json::objectValue)
        *target = Json::Value(Json::objectValue);
    Json::Value& t = *target;
    t["model"] = JsonString(m_name);
    t["baudrate"] = JsonString(m_baudRate);
    t["nbit"] = JsonString(m_dataBits);
    t["parity"] = JsonString(m_parity);
    t["stop"] = JsonString(m_stopBits);
    t["flowcntr"] = JsonString(m_flowControl);
    t["delay"] = m_delay;
    t["encrypt"] = JsonString(m_dataFormat);
    t["repeat"] = m_repeat;
    t["swout"] = m_outputCount;
    t["swin"] = m_inputCount;
    t["min"] = m_minRepeat;
    t["first"] = m_firstDelay;
    t["next"] = m_nextDelay;
    t["level"] = m_level;
    t["carriage"] = m_terminator;
    t["handshaking"] = JsonString(m_handshaking);
    t["telnet"] = JsonString(m_telnet);
    t["official"] = JsonString(m_official);
    t["interchardelay"] = JsonString(m_interCharDelay);
    t["comment"] = JsonString(m_comment);
    t["control"] = m_control;
    t["isURL"] = m_transport;
    t["url"] = JsonString(m_url);
    t["headLen"] = m_head;
    t["polynom"] = static_cast<int>(m_polynomial);
    t["port"] = m_port;
    t["year"] = m_year;
    t["mon"] = m_month;
    t["day"] = m_day;

    Json::Value functions(Json::objectValue);
    const long long limit = WrittenIdLimit(m_outputCount);
    for (const CLibraryKeyData& f : m_functions)
    {
        if (f.m_defined == 0 || f.m_id >= limit)
            continue;
        Json::Value& object = functions[JsonKey(f.m_name)];
        object = Json::Value(Json::objectValue);
        object["data"] = JsonString(f.m_data);
        object["description"] = JsonString(f.m_description);
        object["id"] = f.m_id;
        object["once"] = f.m_once;
        object["again"] = f.m_again;
        object["param"] = f.m_paramCount;
        object["repeat"] = f.m_repeat;
        object["min"] = f.m_minRepeat;
        object["show"] = f.m_show;
        object["delay"] = f.m_delay;
        object["checksum"] = JsonString(f.m_checksum);
        object["orig"] = 1;
    }
    t["extkeys"] = std::move(functions);
}

void CSLibrary::WriteJsonText(std::string& out) const
{
    // Members in the byte order of their keys, one per line, as the styled writer lays them out.
    bool first = true;
    const auto key = [&out, &first](const char* name) {
        out += first ? "{\n\"" : ",\n\"";
        first = false;
        out += name;
        out += "\" : ";
    };
    const auto text = [&](const char* name, const std::wstring& value) {
        key(name);
        JsonAppendQuoted(out, value);
    };
    const auto integer = [&](const char* name, int value) {
        key(name);
        JsonAppendInt(out, value);
    };
    const auto real = [&](const char* name, double value) {
        key(name);
        JsonAppendReal(out, value);
    };
    text("baudrate", m_baudRate);
    integer("carriage", m_terminator);
    text("comment", m_comment);
    integer("control", m_control);
    integer("day", m_day);
    real("delay", m_delay);
    text("encrypt", m_dataFormat);
    key("extkeys");
    const WrittenFunctions functions = CollectWrittenFunctions();
    if (functions.empty())
        out += "{}";
    else
    {
        out += '{';
        for (std::size_t i = 0; i < functions.size(); ++i)
        {
            const CLibraryKeyData& f = *functions[i].second;
            out += i == 0 ? "\n" : ",\n";
            JsonAppendQuoted(out, functions[i].first);
            out += " : {\n\"again\" : ";
            JsonAppendInt(out, f.m_again);
            out += ",\n\"checksum\" : ";
            JsonAppendQuoted(out, f.m_checksum);
            out += ",\n\"data\" : ";
            JsonAppendQuoted(out, f.m_data);
            out += ",\n\"delay\" : ";
            JsonAppendReal(out, f.m_delay);
            out += ",\n\"description\" : ";
            JsonAppendQuoted(out, f.m_description);
            out += ",\n\"id\" : ";
            JsonAppendInt(out, f.m_id);
            out += ",\n\"min\" : ";
            JsonAppendInt(out, f.m_minRepeat);
            out += ",\n\"once\" : ";
            JsonAppendInt(out, f.m_once);
            out += ",\n\"orig\" : 1,\n\"param\" : ";
            JsonAppendInt(out, f.m_paramCount);
            out += ",\n\"repeat\" : ";
            JsonAppendInt(out, f.m_repeat);
            out += ",\n\"show\" : ";
            JsonAppendInt(out, f.m_show);
            out += "\n}";
        }
        out += "\n}";
    }
    real("first", m_firstDelay);
    text("flowcntr", m_flowControl);
    text("handshaking", m_handshaking);
    integer("headLen", m_head);
    text("interchardelay", m_interCharDelay);
    integer("isURL", m_transport);
    real("level", m_level);
    integer("min", m_minRepeat);
    text("model", m_name);
    integer("mon", m_month);
    text("nbit", m_dataBits);
    real("next", m_nextDelay);
    text("official", m_official);
    text("parity", m_parity);
    integer("polynom", m_polynomial);
    integer("port", m_port);
    integer("repeat", m_repeat);
    text("stop", m_stopBits);
    integer("swin", m_inputCount);
    integer("swout", m_outputCount);
    text("telnet", m_telnet);
    text("url", m_url);
    integer("year", m_year);
    out += "\n}";
}

bool CSLibrary::ReadJson(const Json::Value& value, int, bool keysOnly, bool settingsOnly)
{
    const Json::Value* model = JsonMember(value, "model");
    if (!model || !JsonIsString(*model))
        return false;
    if (!keysOnly)
    {
        Reset();
        JsonAsString(*model, m_name);
        JsonGetString(value, "baudrate", m_baudRate);
        JsonGetString(value, "nbit", m_dataBits);
        JsonGetString(value, "parity", m_parity);
        JsonGetString(value, "stop", m_stopBits);
        JsonGetString(value, "flowcntr", m_flowControl);
        JsonGetReal(value, "delay", m_delay);
        JsonGetString(value, "encrypt", m_dataFormat);
        JsonGetInt(value, "repeat", m_repeat);
        JsonGetInt(value, "swout", m_outputCount);
        JsonGetInt(value, "swin", m_inputCount);
        JsonGetInt(value, "min", m_minRepeat);
        JsonGetReal(value, "first", m_firstDelay);
        JsonGetReal(value, "next", m_nextDelay);
        JsonGetReal(value, "level", m_level);
        JsonGetInt(value, "carriage", m_terminator);
        JsonGetString(value, "handshaking", m_handshaking);
        JsonGetString(value, "telnet", m_telnet);
        JsonGetString(value, "official", m_official);
        JsonGetString(value, "interchardelay", m_interCharDelay);
        JsonGetString(value, "comment", m_comment);
        JsonGetInt(value, "control", m_control);
        JsonGetInt(value, "isURL", m_transport);
        JsonGetString(value, "url", m_url);
        JsonGetInt(value, "headLen", m_head);
        int polynomial = 0;
        if (JsonGetInt(value, "polynom", polynomial))
            m_polynomial = static_cast<std::uint16_t>(polynomial);
        JsonGetInt(value, "port", m_port);
        JsonGetInt(value, "year", m_year);
        JsonGetInt(value, "mon", m_month);
        JsonGetInt(value, "day", m_day);
    }
    if (settingsOnly)
        return true;

    const Json::Value* functions = JsonMember(value, "extkeys");
    if (functions && functions->type() != Json::nullValue)
    {
        SeenIds seen;
        if (JsonIsObject(*functions))
        {
            ReserveFunctions(m_functions.size() + functions->size() + FUNCTION_ID_LAST_STANDARD +
                             GeneratedCount(m_inputCount));
            for (auto it = functions->begin(); it != functions->end(); ++it)
            {
                const Json::Value& object = *it;
                if (!JsonIsObject(object))
                    continue;
                const char* end = nullptr;
                const char* begin = it.memberName(&end);
                CLibraryKeyData record;
                record.m_name = JsonTextToWide(begin, end);
                record.m_defined = 1;
                record.m_orig = 1;
                JsonGetString(object, "data", record.m_data);
                JsonGetString(object, "description", record.m_description);
                JsonGetInt(object, "id", record.m_id);
                JsonGetInt(object, "once", record.m_once);
                JsonGetInt(object, "again", record.m_again);
                JsonGetInt(object, "param", record.m_paramCount);
                JsonGetInt(object, "repeat", record.m_repeat);
                JsonGetInt(object, "min", record.m_minRepeat);
                JsonGetInt(object, "show", record.m_show);
                JsonGetReal(object, "delay", record.m_delay);
                JsonGetString(object, "checksum", record.m_checksum);
                // Distinct member names can only give one wide name when they are not ASCII.
                AddReadFunction(std::move(record), keysOnly, keysOnly || !IsAscii(begin, end), seen);
            }
        }
        FillGeneratedSet(seen);
        return true;
    }

    const Json::Value* keys = JsonMember(value, "keys");
    if (keys && keys->type() != Json::nullValue)
    {
        if (!JsonIsObject(*keys) || keys->empty())
            return false;
        SeenIds seen;
        for (auto it = keys->begin(); it != keys->end(); ++it)
        {
            if (!JsonIsString(*it))
                continue;
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            CLibraryKeyData record;
            record.m_name = JsonTextToWide(begin, end);
            JsonAsString(*it, record.m_data);
            record.m_defined = 1;
            record.m_orig = 1;
            record.m_again = 1;
            if (record.m_data.size() > 2)
                record.m_again += static_cast<int>(std::count(record.m_data.begin() + 2, record.m_data.end(), L'-'));
            AddReadFunction(std::move(record), keysOnly, keysOnly || !IsAscii(begin, end), seen);
        }
        FillGeneratedSet(seen);
        return true;
    }
    return true;
}

void DestroyModel(CSLibrary* model) { delete model; }

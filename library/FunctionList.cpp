/*
 * Keeps the function list as entries that are either a placeholder (a bare ID packed into one
 * word) or an owned heap record. A placeholder's name is generated from its ID. Multiples of
 * FUNCTION_ID_OUTPUT_STEP split IDs into sections: the common page lies below the first step, and
 * output page o starts at o*STEP. CFunctionNameQuery inverts that naming once per name, so a
 * search compares placeholders by ID and records by their stored name without generating a string
 * for each entry. Record() turns a placeholder into a record on demand, while ToRecord gives a
 * copy and leaves the entry as it is.
 */
#include "library/FunctionList.h"

#include "library/ActionIds.h"

#include <algorithm>
#include <climits>

// A placeholder's 32-bit ID, shifted left one bit with the low bit set as a tag, must fit in the
// word, and a record pointer must leave that bit clear.
static_assert(sizeof(std::uintptr_t) >= 8, "a placeholder's ID is kept beside the tag bit of a pointer");
static_assert(alignof(CLibraryKeyData) >= 2, "a record pointer leaves the tag bit free");

std::wstring GeneratedFunctionName(int id)
{
    // The scheme has no negative IDs; one from a file gets the user function's name.
    if (id < 0)
        return g_functionNames[FUNCTION_ID_CUSTOM];
    // k is the position within a section; position 0 on any page is a user function.
    const int k = id % FUNCTION_ID_OUTPUT_STEP;
    if (k == 0)
        return g_functionNames[FUNCTION_ID_CUSTOM];
    if (id < FUNCTION_ID_OUTPUT_STEP)
    {
        if (id <= FUNCTION_ID_LAST_STANDARD)
            return g_functionNames[id];
        // Common-page IDs above the standard ones are inputs numbered from FUNCTION_ID_INPUT_BASE,
        // so INPUT_BASE + 4 gives "INPUT 4".
        return L"INPUT " + std::to_wstring(id - FUNCTION_ID_INPUT_BASE);
    }
    // On an output page the same position gets the page number appended: 2*STEP + k gives the
    // common name of k followed by " <2>".
    const std::wstring output = L" <" + std::to_wstring(id / FUNCTION_ID_OUTPUT_STEP) + L">";
    if (k <= FUNCTION_ID_LAST_STANDARD)
        return g_functionNames[k] + output;
    return L"INPUT " + std::to_wstring(k - FUNCTION_ID_INPUT_BASE) + output;
}

// --- Entries --------------------------------------------------------------------

std::uintptr_t CFunctionEntry::PlaceholderBits(int id)
{
    // The ID passes through uint32 so a negative ID keeps its 32 bits and Id() restores it
    // exactly; the set low bit marks the word as not being a pointer.
    return (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(id)) << 1) | 1U;
}

CFunctionEntry CFunctionEntry::Placeholder(int id) { return CFunctionEntry(PlaceholderBits(id)); }

CFunctionEntry::CFunctionEntry(CLibraryKeyData&& record)
    : m_bits(reinterpret_cast<std::uintptr_t>(new CLibraryKeyData(std::move(record))))
{
}

// A copy duplicates the record, so each entry alone owns its record; a placeholder copies just the
// word.
CFunctionEntry::CFunctionEntry(const CFunctionEntry& other)
    : m_bits(other.IsBare() ? other.m_bits : reinterpret_cast<std::uintptr_t>(new CLibraryKeyData(*other.AsRecord())))
{
}

CFunctionEntry& CFunctionEntry::operator=(CFunctionEntry other) noexcept
{
    // Copy-and-swap: any record this entry held is freed when other is destroyed.
    std::swap(m_bits, other.m_bits);
    return *this;
}

CFunctionEntry::~CFunctionEntry()
{
    if (!IsBare())
        delete AsRecord();
}

int CFunctionEntry::Id() const
{
    if (IsBare())
        return static_cast<int>(static_cast<std::uint32_t>(m_bits >> 1));
    return AsRecord()->m_id;
}

std::wstring CFunctionEntry::Name() const { return IsBare() ? GeneratedFunctionName(Id()) : AsRecord()->m_name; }

CLibraryKeyData& CFunctionEntry::Record()
{
    // The placeholder becomes a record in place, holding its ID and generated name, and the entry
    // owns it from then on.
    if (IsBare())
        m_bits = reinterpret_cast<std::uintptr_t>(new CLibraryKeyData(ToRecord()));
    return *AsRecord();
}

CLibraryKeyData CFunctionEntry::ToRecord() const
{
    if (!IsBare())
        return *AsRecord();
    CLibraryKeyData record;
    record.m_id = Id();
    record.m_name = GeneratedFunctionName(record.m_id);
    return record;
}

// --- Names ----------------------------------------------------------------------

namespace
{
// The decimal that std::to_wstring gives for a value of 1 or more; 0 otherwise.
long long ParsePositiveDecimal(const std::wstring& text, std::size_t from, std::size_t to)
{
    // Empty text, a leading zero, more than 10 digits or any non-digit gives 0, so only the
    // canonical form is accepted; 10 digits always fit a long long.
    if (from >= to || to - from > 10 || text[from] == L'0')
        return 0;
    long long value = 0;
    for (std::size_t i = from; i < to; ++i)
    {
        if (text[i] < L'0' || text[i] > L'9')
            return 0;
        value = value * 10 + (text[i] - L'0');
    }
    return value;
}

// Within-section parts k (1 to 999) whose names, without an output suffix, are base.
void AddSectionParts(const std::wstring& base, std::vector<int>& parts)
{
    for (int k = 1; k <= FUNCTION_ID_LAST_STANDARD; ++k)
    {
        if (g_functionNames[k] == base)
            parts.push_back(k);
    }
    static const std::wstring input = L"INPUT ";
    if (base.compare(0, input.size(), input) == 0)
    {
        const long long n = ParsePositiveDecimal(base, input.size(), base.size());
        // The number must give an ID below the first output section.
        if (n >= 1 && n < FUNCTION_ID_OUTPUT_STEP - FUNCTION_ID_INPUT_BASE)
            parts.push_back(FUNCTION_ID_INPUT_BASE + static_cast<int>(n));
    }
}
} // namespace

CFunctionNameQuery::CFunctionNameQuery(std::wstring name) : m_name(std::move(name))
{
    m_custom = m_name == g_functionNames[FUNCTION_ID_CUSTOM];
    // Common section: the name as it stands.
    std::vector<int> parts;
    AddSectionParts(m_name, parts);
    m_ids = parts;
    // Output sections: "<base> <o>".
    if (m_name.size() > 3 && m_name.back() == L'>')
    {
        // The last " <" is taken, so in "X <1> <2>" the page is 2 and the base is "X <1>".
        const std::size_t open = m_name.rfind(L" <");
        if (open != std::wstring::npos)
        {
            const long long output = ParsePositiveDecimal(m_name, open + 2, m_name.size() - 1);
            // The limit keeps output*STEP within int; each sum with k is checked again below.
            if (output >= 1 && output <= INT_MAX / FUNCTION_ID_OUTPUT_STEP)
            {
                parts.clear();
                AddSectionParts(m_name.substr(0, open), parts);
                for (int k : parts)
                {
                    const long long id = output * FUNCTION_ID_OUTPUT_STEP + k;
                    if (id <= INT_MAX)
                        m_ids.push_back(static_cast<int>(id));
                }
            }
        }
    }
    // Only IDs whose generated name is exactly this one.
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [this](int id) { return GeneratedFunctionName(id) != m_name; }),
                m_ids.end());
}

bool CFunctionNameQuery::Matches(const CFunctionEntry& entry) const
{
    // A record is compared by its stored name, which may differ from the name its ID would
    // generate.
    if (const CLibraryKeyData* record = entry.Existing())
        return record->m_name == m_name;
    const int id = entry.Id();
    // A placeholder with a negative ID or at position 0 of a section bears the user function's
    // name.
    if (id < 0 || id % FUNCTION_ID_OUTPUT_STEP == 0)
        return m_custom;
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

// --- The list -------------------------------------------------------------------

void CFunctionList::Insert(std::size_t i, CFunctionEntry entry)
{
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(i), std::move(entry));
}

void CFunctionList::Erase(std::size_t i) { m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i)); }

void CFunctionList::Set(std::size_t i, const CFunctionEntry& entry)
{
    CFunctionEntry& current = m_entries[i];
    // A placeholder slot takes entry whole, while a record slot keeps its object and only the
    // contents change, so pointers to that record, such as IndexOf takes, stay valid.
    if (current.IsBare())
        current = entry;
    else
        current.Record() = entry.ToRecord();
}

int CFunctionList::IndexOf(const CLibraryKeyData* record) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        // Entries are compared by address; a null record never matches anything.
        if (m_entries[i].Existing() == record && record != nullptr)
            return static_cast<int>(i);
    }
    return -1;
}

int CFunctionList::Find(const CFunctionKey& key) const
{
    // The query is built once for the whole scan, and the name test runs only after the ID and
    // defined checks pass.
    const CFunctionNameQuery query(key.m_name);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const CFunctionEntry& entry = m_entries[i];
        if (entry.Id() == key.m_id && entry.IsDefined() == key.m_defined && query.Matches(entry))
            return static_cast<int>(i);
    }
    return -1;
}

void CFunctionList::ClearListItems()
{
    for (CFunctionEntry& entry : m_entries)
    {
        // Placeholders are skipped, because Record() would turn each one into a record just to
        // store -1.
        if (!entry.IsBare())
            entry.Record().m_listItem = -1;
    }
}

#pragma once

// A model's function list in list order. A placeholder that nothing has touched
// is held as its action ID alone, since its name and every other field follow
// from the ID; it becomes a record of its own the first time something reaches
// it as one. A large switcher thus costs eight bytes per placeholder.
// User-interface thread only.

#include "library/LibraryKeyData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The name the program gives the placeholder of an action ID.
std::wstring GeneratedFunctionName(int id);

// Erases the items at the ascending indices at, in one pass.
template <typename T>
void EraseSortedIndices(std::vector<T>& items, const std::vector<std::size_t>& at)
{
    std::size_t kept = at.empty() ? items.size() : at.front();
    std::size_t next = 0;
    for (std::size_t i = kept; i < items.size(); ++i)
    {
        if (next < at.size() && at[next] == i)
            ++next;
        else
            items[kept++] = std::move(items[i]);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

// One entry of the list: a record it owns, or the ID of an untouched placeholder.
class CFunctionEntry
{
public:
    static CFunctionEntry Placeholder(int id);
    explicit CFunctionEntry(CLibraryKeyData&& record);
    CFunctionEntry(const CFunctionEntry& other);
    CFunctionEntry(CFunctionEntry&& other) noexcept : m_bits(other.m_bits) { other.m_bits = PlaceholderBits(0); }
    CFunctionEntry& operator=(CFunctionEntry other) noexcept;
    ~CFunctionEntry();

    // True for an untouched placeholder, which has no record yet.
    bool IsBare() const { return (m_bits & 1U) != 0; }
    int Id() const;
    bool IsDefined() const { return !IsBare() && AsRecord()->m_defined != 0; }
    // The record when there is one; null for an untouched placeholder.
    const CLibraryKeyData* Existing() const { return IsBare() ? nullptr : AsRecord(); }
    std::wstring Name() const;
    // The record; an untouched placeholder becomes one.
    CLibraryKeyData& Record();
    // A copy of the record, as it is or as it would be made.
    CLibraryKeyData ToRecord() const;

private:
    explicit CFunctionEntry(std::uintptr_t bits) : m_bits(bits) {}
    static std::uintptr_t PlaceholderBits(int id);
    CLibraryKeyData* AsRecord() const { return reinterpret_cast<CLibraryKeyData*>(m_bits); }

    // A record pointer, or (ID << 1) | 1.
    std::uintptr_t m_bits;
};

// Tells which entries carry a name, without making records of untouched placeholders.
class CFunctionNameQuery
{
public:
    explicit CFunctionNameQuery(std::wstring name);
    bool Matches(const CFunctionEntry& entry) const;

private:
    std::wstring m_name;
    // The action IDs whose placeholders carry the name.
    std::vector<int> m_ids;
    // The name is the user function's, which every ID of a multiple of 1000 carries.
    bool m_custom = false;
};

class CFunctionList
{
public:
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t count) { m_entries.reserve(count); }

    // The record of entry i; an untouched placeholder becomes one, also through a
    // const list (the two are the same function).
    CLibraryKeyData& operator[](std::size_t i) { return m_entries[i].Record(); }
    const CLibraryKeyData& operator[](std::size_t i) const { return m_entries[i].Record(); }
    const CLibraryKeyData& back() const { return m_entries.back().Record(); }
    CLibraryKeyData& back() { return m_entries.back().Record(); }

    const CFunctionEntry& Entry(std::size_t i) const { return m_entries[i]; }
    int Id(std::size_t i) const { return m_entries[i].Id(); }
    bool IsDefined(std::size_t i) const { return m_entries[i].IsDefined(); }
    std::wstring Name(std::size_t i) const { return m_entries[i].Name(); }
    bool NameIs(std::size_t i, const CFunctionNameQuery& query) const { return query.Matches(m_entries[i]); }
    // Index of the entry with the key's name, ID and kind; -1 when there is none.
    int Find(const CFunctionKey& key) const;

    void Insert(std::size_t i, CFunctionEntry entry);
    void Append(CFunctionEntry entry) { m_entries.push_back(std::move(entry)); }
    void Erase(std::size_t i);
    // Erases the entries at the ascending indices at, in one pass.
    void EraseSorted(const std::vector<std::size_t>& at) { EraseSortedIndices(m_entries, at); }
    // Entry i becomes entry; a record already there keeps its address.
    void Set(std::size_t i, const CFunctionEntry& entry);

    // Index of record among this list's records; -1 when it is none of them.
    int IndexOf(const CLibraryKeyData* record) const;
    // Every entry leaves the function list's rows.
    void ClearListItems();

private:
    mutable std::vector<CFunctionEntry> m_entries;
};

/*
 * Tests a function list whose entries can be bare placeholders that carry only an id. A
 * placeholder reports its id and the name GeneratedFunctionName gives for that id, and it answers
 * name queries as if it had that name. Non-const indexing turns a placeholder into a full
 * CLibraryKeyData record in its slot. The second test checks that copies are deep and that Set
 * overwrites the existing record in place.
 */
#include "library/FunctionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The ids cover zero, negatives, the int maximum and neighbours of round values, so every
// candidate name is checked against boundary ids as well as ordinary ones.
const std::vector<int> kIds = {1,    3,    100,  101,     356,    999,   1000,   1001,       1100,       1101,
                               1999, 2003, 5000, 256356, -5,     0,     -1000,  2147483647, 2147483000, 12101};

// Every name a placeholder could carry, and the near misses that none carries.
std::vector<std::wstring> CandidateNames()
{
    std::vector<std::wstring> names;
    for (int id : kIds)
        names.push_back(GeneratedFunctionName(id));
    // These literals vary padding, spacing, letter case, sign, bracket layout and oversized
    // bracketed numbers around the generated form.
    for (const wchar_t* odd : {L"INPUT 01", L"INPUT 0", L"INPUT -1", L"INPUT 900", L"POWER ON <01>", L"POWER ON <0>",
                               L"POWER ON <>", L"POWER ON<1>", L"CUSTOM <1>", L" <2>", L"INPUT 1 <1> <1>", L"power on",
                               L"POWER ON <2147484>", L"INPUT 547 <99999999999>", L""})
        names.push_back(odd);
    return names;
}
} // namespace

TEST(FunctionList, AnUntouchedPlaceholderMatchesExactlyTheNamesItsIdGenerates)
{
    for (const std::wstring& name : CandidateNames())
    {
        const CFunctionNameQuery query(name);
        for (int id : kIds)
        {
            const CFunctionEntry entry = CFunctionEntry::Placeholder(id);
            // The expected result comes from comparing strings with the generated name, so a query
            // must agree with plain name equality without the test encoding the name format.
            EXPECT_EQ(query.Matches(entry), GeneratedFunctionName(id) == name)
                << std::string(name.begin(), name.end()) << " / " << id;
        }
    }
}

TEST(FunctionList, APlaceholderBecomesTheRecordItsIdDescribesAndKeepsItsAddress)
{
    CFunctionList list;
    list.Append(CFunctionEntry::Placeholder(2003));
    CLibraryKeyData defined;
    defined.m_name = L"Mine";
    defined.m_id = 7;
    defined.m_defined = 1;
    list.Append(CFunctionEntry(CLibraryKeyData(defined)));

    // Until the entry is indexed it stays bare, so Id, IsDefined and Name are answered from the
    // placeholder, and IndexOf finds nothing for Existing().
    EXPECT_TRUE(list.Entry(0).IsBare());
    EXPECT_EQ(list.Id(0), 2003);
    EXPECT_FALSE(list.IsDefined(0));
    EXPECT_EQ(list.Name(0), L"POWER TOGGLE <2>");
    EXPECT_EQ(list.IndexOf(list.Entry(0).Existing()), -1);

    // Non-const indexing builds the record from the placeholder: the generated name, the same id,
    // undefined, empty data and list item -1.
    CLibraryKeyData& record = list[0];
    EXPECT_FALSE(list.Entry(0).IsBare());
    EXPECT_EQ(record.m_name, L"POWER TOGGLE <2>");
    EXPECT_EQ(record.m_id, 2003);
    EXPECT_EQ(record.m_defined, 0);
    EXPECT_TRUE(record.m_data.empty());
    EXPECT_EQ(record.m_listItem, -1);
    EXPECT_EQ(list.IndexOf(&record), 0);

    // Copies are deep; setting an entry keeps the address of the record already there.
    const CFunctionList copy = list;
    record.m_listItem = 4;
    EXPECT_EQ(copy[0].m_listItem, -1);
    // Set copies the defined entry into the record that is already there, so the reference taken
    // above stays valid.
    list.Set(0, copy.Entry(1));
    EXPECT_EQ(&list[0], &record);
    EXPECT_EQ(record.m_name, L"Mine");
    list.ClearListItems();
    EXPECT_EQ(record.m_listItem, -1);

    // Setting a placeholder onto a slot that holds a record makes indexing yield the generated
    // name again, undefined.
    list.Set(1, CFunctionEntry::Placeholder(5));
    EXPECT_EQ(list[1].m_name, GeneratedFunctionName(5));
    EXPECT_EQ(list[1].m_defined, 0);
}

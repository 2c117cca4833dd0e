#include "library/LibraryReadIndex.h"
#include "library/UniqueName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
TEST(UniqueNameSearch, GoingOnGivesWhatAFreshSearchGives)
{
    // Past the 99th copy the scheme starts a new pass; a name ending in a copy number counts on from it.
    for (const std::wstring name : {L"Amp", L"Amp_copy05"})
    {
        std::set<std::wstring> taken = {name, L"Amp_copy07", L"Amp_copy01_copy03"};
        const auto isTaken = [&taken](const std::wstring& candidate) { return taken.count(candidate) != 0; };
        CUniqueNameSearch search(name);
        for (int i = 0; i < 250; ++i)
        {
            const std::wstring expected = MakeUniqueName(name, isTaken);
            ASSERT_EQ(search.Next(isTaken), expected) << i;
            EXPECT_EQ(search.Next(isTaken), expected) << "a free candidate is given again until taken";
            taken.insert(expected);
        }
    }
}
} // namespace

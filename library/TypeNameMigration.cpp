/*
 * Maps old device-type names found in library files to their current names, with a second, shorter
 * table for category names. Each lookup walks its table from the top and returns the new name of
 * the first row whose old name matches exactly, case and spaces included. A name with no matching
 * row comes back unchanged.
 */
#include "library/TypeNameMigration.h"

namespace
{
struct CNameMigration
{
    const wchar_t* m_old;
    const wchar_t* m_new;
};

// Matching is exact, so each spelling needs its own row: "Distributed Audio" and "Distributed
// Audio " (trailing space) both become "Audio Distribution", and "TV" and "Tv" both become
// "Television". Several old names share one new name.
const CNameMigration kTypeNames[] = {
    {L"SatTopBax", L"SetTopBox"},
    {L"Climat Control", L"Climate Control"},
    {L"DVD  PLAYER ", L"DVD Player"},
    {L"HDMI Switch", L"HDMI Switcher"},
    {L"DVD JUKEBOX", L"DVD Jukebox"},
    {L"receiver", L"Receiver"},
    {L"rcvr", L"Receiver"},
    {L"projector", L"Projector"},
    {L"PROJECTOR", L"Projector"},
    {L"dvd changer", L"DVD Changer"},
    {L"TIVO", L"TiVo"},
    {L"DLP TV", L"DLP"},
    {L"Satellite Receiver", L"Satellite"},
    {L"HD SAT", L"HD Satellite"},
    {L"HD SAT Receiver", L"HD Satellite"},
    {L"HDTV Receiver", L"HD Satellite"},
    {L"HD Satellite Recvr", L"HD Satellite"},
    {L"hdtv", L"HDTV"},
    {L"HDTVs", L"HDTV"},
    {L"Video request", L"Video Request"},
    {L"Audio REQUEST", L"Audio Request"},
    {L"Surr Receiver", L"Surround Receiver"},
    {L"Blu-ray - 3D", L"Blu-Ray 3D"},
    {L"Blu-Ray DVD - 3D", L"Blu-Ray 3D"},
    {L"Blu-ray", L"Blu-Ray"},
    {L"Blu-ray Player", L"Blu-Ray"},
    {L"Blue Ray", L"Blu-Ray"},
    {L"Bluray", L"Blu-Ray"},
    {L"Bluray DVD", L"Blu-Ray"},
    {L"Video Projector", L"Projector"},
    {L"Distributed Audio", L"Audio Distribution"},
    {L"Distributed Audio ", L"Audio Distribution"},
    {L"Set Top Box", L"Satellite"},
    {L"Television's", L"Television"},
    {L"Tv", L"Television"},
    {L"TV", L"Television"},
    {L"50' TV", L"Television"},
    {L"42' Plasma Mon", L"Plasma"},
    {L"50' Plasma Mon", L"Plasma"},
    {L"Plasma TV", L"Plasma"},
    {L"Plasma Monitor", L"Plasma"},
    {L"Plasma Mon", L"Plasma"},
    {L"Plasma Display", L"Plasma"},
    {L"Plasma Television", L"Plasma"},
    {L"PLASMA TV", L"Plasma"},
    {L"PLASMA", L"Plasma"},
    {L"plasma", L"Plasma"},
    {L"Plazma", L"Plasma"},
    {L"Ipod Dock", L"iPod Dock"},
    {L"iPod", L"iPod Dock"},
    {L"iPort", L"iPod Dock"},
    {L"Lifestyle V35", L"Lifestyle"},
    {L"A/V Switcher", L"AV Switcher"},
    {L"A/V Receiver", L"AV Receiver"},
    {L"LCD TV", L"LCD"},
    {L"LCD Display", L"LCD"},
    {L"Cox ", L"Cable Box"},
    {L"Digital cable", L"Cable Box"},
    {L"Digital Cable", L"Cable Box"},
    {L"Comcast HD DVR", L"Cable Box"},
    {L"HD Cable with DVR", L"Cable Box"},
    {L"Digital Cable Box", L"Cable Box"},
};

// "SatTopBax" is in both tables, so it becomes "SetTopBox" whether it was read as a type name or
// as a category name.
const CNameMigration kCategoryNames[] = {
    {L"SatTopBax", L"SetTopBox"},
    {L"SatTopBox", L"SetTopBox"},
    {L"Audio Amplifier", L"Pre Amplifier"},
    {L"MZone Amplifier", L"Multizone System"},
    {L"AV Processor", L"AV System"},
};

// Taking the array by reference keeps its size N, so the loop covers every row without a separate
// count.
template <std::size_t N>
std::wstring Migrate(const CNameMigration (&table)[N], const std::wstring& name)
{
    for (const CNameMigration& row : table)
    {
        // Case-sensitive: "Tv" gives "Television", while "tv" has no row and is returned as it is.
        if (name == row.m_old)
            return row.m_new;
    }
    return name;
}
} // namespace

// The result is not looked up again, so each name migrates in exactly one step; "HD SAT Receiver"
// gives "HD Satellite".
std::wstring MigrateTypeName(const std::wstring& name) { return Migrate(kTypeNames, name); }

std::wstring MigrateCategoryName(const std::wstring& name) { return Migrate(kCategoryNames, name); }

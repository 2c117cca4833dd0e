/*
 * Tests reading and writing of the settings file against a real file in a fresh temporary
 * directory that the fixture creates before each test and deletes after it. Values are read
 * through GetString and GetInt, which take a default. WriteString and WriteInt change only the
 * object, and nothing reaches the disk until Save. The last test checks the program-folder
 * override separately.
 */
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Each test gets its own directory, so no test can see a file that another test left behind.
class IniFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vantorel_ini_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/Vantorel.ini";
    }
    void TearDown() override
    {
        // rmdir only removes an empty directory, so the file and its .tmp sibling are removed
        // first; removing one that is absent simply fails without effect.
        std::remove(m_path.c_str());
        std::remove((m_path + ".tmp").c_str());
        std::remove(m_dir.c_str());
    }
    void WriteFile(const std::string& bytes) const
    {
        // Binary mode keeps each \r\n exactly as given, so the test decides which line endings the
        // reader sees.
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    std::string ReadFile() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // This byte-by-byte widening is correct only for ASCII paths, which the mkdtemp pattern
    // produces.
    std::wstring WidePath() const { return std::wstring(m_path.begin(), m_path.end()); }

    std::string m_dir;
    std::string m_path;
};
} // namespace

TEST_F(IniFileTest, MissingFileGivesEveryDefault)
{
    CIniFile ini(WidePath());
    EXPECT_EQ(ini.GetString(L"Debug", L"address", L"192.168.0.223"), L"192.168.0.223");
    EXPECT_EQ(ini.GetInt(L"Window", L"left", -1), -1);
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndTheFirstMatchWins)
{
    WriteFile("[window]\r\nLEFT=10\r\nleft=20\r\n[WINDOW]\r\ntop=30\r\n[Debug]\r\nport = 24 \r\n");
    CIniFile ini(WidePath());
    // The stored key LEFT matches the request for left, and the first value wins, so the later
    // left=20 is ignored.
    EXPECT_EQ(ini.GetInt(L"Window", L"left", -1), 10);
    // The second [WINDOW] section is never looked at.
    EXPECT_EQ(ini.GetInt(L"Window", L"top", -1), -1);
    // Spaces around the key and the value are dropped, so "port = 24 " reads as 24.
    EXPECT_EQ(ini.GetInt(L"debug", L"Port", 23), 24);
}

TEST_F(IniFileTest, ValuesAreTrimmedAndNotUnescaped)
{
    WriteFile("[Project]\nproject=   C:\\Lib\\User\\a_IP.lib\t \nquoted=\" x \"\nescaped=a\\tb%20\n"
              "empty=\nlong=" + std::string(300, 'x') + "\n");
    CIniFile ini(WidePath());
    EXPECT_EQ(ini.GetString(L"Project", L"project", L""), L"C:\\Lib\\User\\a_IP.lib");
    // The surrounding quotes are removed but the spaces inside them are kept.
    EXPECT_EQ(ini.GetString(L"Project", L"quoted", L""), L" x ");
    EXPECT_EQ(ini.GetString(L"Project", L"escaped", L""), L"a\\tb%20");
    EXPECT_EQ(ini.GetString(L"Project", L"empty", L"dflt"), L"");
    // A value of 300 characters comes back cut to 255.
    EXPECT_EQ(ini.GetString(L"Project", L"long", L"").size(), 255u);
}

TEST_F(IniFileTest, IntegersReadLikeTheProfileFunction)
{
    WriteFile("[N]\na=-8\nb=12abc\nc=abc\nd=\ne=+7\nf=4294967295\n");
    CIniFile ini(WidePath());
    EXPECT_EQ(ini.GetInt(L"N", L"a", 5), -8);
    EXPECT_EQ(ini.GetInt(L"N", L"b", 5), 12);
    EXPECT_EQ(ini.GetInt(L"N", L"c", 5), 0);
    EXPECT_EQ(ini.GetInt(L"N", L"d", 5), 5);
    EXPECT_EQ(ini.GetInt(L"N", L"e", 5), 7);
    // 4294967295 does not fit in an int and reads as -1; text with no digits gives 0, but an empty
    // value gives the default.
    EXPECT_EQ(ini.GetInt(L"N", L"f", 5), -1);
}

TEST_F(IniFileTest, WritingReplacesTheFirstMatchAndAddsMissingKeysAndSections)
{
    WriteFile("; kept\r\n[Window]\r\nLeft=1\r\n\r\n[Debug]\r\nport=23\r\n");
    CIniFile ini(WidePath());
    ini.WriteInt(L"window", L"left", -4);
    ini.WriteInt(L"Window", L"right", 900);
    ini.WriteString(L"ListFrame", L"size_0_cl", L"70");
    ASSERT_TRUE(ini.Save());
    // Left keeps its stored spelling and takes the new value. The new key right goes at the end of
    // its section, before the blank line. The missing section is added at the end, after a blank
    // line. The comment line survives, and every line ends in \r\n.
    EXPECT_EQ(ReadFile(), "; kept\r\n[Window]\r\nLeft=-4\r\nright=900\r\n\r\n[Debug]\r\nport=23\r\n"
                          "\r\n[ListFrame]\r\nsize_0_cl=70\r\n");
    CIniFile again(WidePath());
    EXPECT_EQ(again.GetInt(L"Window", L"LEFT", 0), -4);
    EXPECT_EQ(again.GetString(L"ListFrame", L"size_0_cl", L""), L"70");
}

TEST_F(IniFileTest, NonAsciiValuesSurviveAndAnsiFilesAreRead)
{
    CIniFile ini(WidePath());
    ini.WriteString(L"Project", L"project", L"/tmp/B\u00e4r_IP.lib");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(CIniFile(WidePath()).GetString(L"Project", L"project", L""), L"/tmp/B\u00e4r_IP.lib");

    // These bytes are not valid UTF-8, yet the file is still read, and the result is the wide text
    // shown.
    WriteFile("[Project]\nproject=B\xe4r\n");
    EXPECT_EQ(CIniFile(WidePath()).GetString(L"Project", L"project", L""), L"B\u00e4r");
}

TEST_F(IniFileTest, SaveIntoAMissingFolderFails)
{
    CIniFile ini(L"/nonexistent-folder/Vantorel.ini");
    ini.WriteInt(L"Window", L"left", 1);
    // Save reports false instead of creating the missing folder.
    EXPECT_FALSE(ini.Save());
}

TEST(ProgramFolder, OverrideEndsWithSlashAndEmptyRestoresTheExecutableFolder)
{
    const std::wstring own = ProgramFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), L'/');
    SetProgramFolder(L"/tmp/x");
    // The override gains a trailing slash; passing an empty string goes back to the executable's
    // own folder.
    EXPECT_EQ(ProgramFolder(), L"/tmp/x/");
    SetProgramFolder(L"");
    EXPECT_EQ(ProgramFolder(), own);
}

/*
 * Tests the library file layer. LibraryFileName fixes the name a user chose so it ends in the
 * marker and extension. WriteLibraryFile saves a library as a container beginning "LIBI", and
 * ReadLibraryFile reads it back into a CSLibraryManager. ReadLibraryFile tells missing or
 * too-short files (Unreadable) from content that is not JSON (UnknownFormat), and also accepts
 * plain JSON. Failed writes must name the path or the offending model and must leave the file on
 * disk untouched. Each fixture test works in its own temporary directory, which is removed
 * afterwards.
 */
#include "library/CryptFile.h"
#include "library/LibraryFile.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

TEST(LibraryFileName, FollowsTheLibraryNameRule)
{
    // Each pair is a name as chosen and the name expected back. As the rows show, a name with an
    // extension loses its last four characters before the marker and ".lib" are added, unless it
    // already ends in the marker followed by ".lib".
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"plant.lib", L"plant_IP.lib"},       // the rule adds the marker
        {L"plant_ip.lib", L"plant_IP.lib"},    // a marker in another letter case is replaced
        {L"plant_Ip.lib", L"plant_IP.lib"},
        {L"plant_iP.lib", L"plant_IP.lib"},
        {L"plant_IP.lib", L"plant_IP.lib"},    // already right: unchanged
        {L"plant_IP.LIB", L"plant_IP.LIB"},    // unchanged, extension and all
        {L"plant", L"plant_IP.lib"},           // typed without an extension: ".lib" first
        {L"plant_IP", L"plant_IP.lib"},
        {L"plant_ip", L"plant_IP.lib"},
        {L".lib", L".lib_IP.lib"},             // a leading dot starts a hidden name, not an extension
        {L"plant.txt", L"plant_IP.lib"},       // any four-character extension goes
        {L"plant.x", L"pla_IP.lib"},           // four characters go, whatever they are
        {L"a.b", L"_IP.lib"},                  // shorter than four characters
        {L"my.plant_IP.lib", L"my.plant_IP.lib"},
        {L"caf\u00e9.lib", L"caf\u00e9_IP.lib"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(LibraryFileName(chosen), expected) << std::string(chosen, chosen + std::wcslen(chosen));
}

class LibraryFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "libraryfile-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the directory, so each test gets a fresh
        // one; asserting here stops the test if that fails.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // Errors from cleanup are ignored so that a leftover file cannot fail a test that has
        // passed.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    // The library code takes wide paths, so the narrow path is converted for it.
    std::wstring Path(const std::string& name) const { return Utf8OrAnsiToWide((m_dir / name).string()); }
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before anything reads the file.
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path m_dir;
};

TEST_F(LibraryFileTest, WrittenLibraryReadsBackDatedAndNamedByItsSource)
{
    CSLibraryManager library;
    library.m_name = L"Plant";
    library.CreateModel(L"Sony", L"Television", L"KD-55");
    library.CreateModel(L"Caf\u00e9", L"Monitor", L"M1");
    std::wstring error;
    ASSERT_TRUE(WriteLibraryFile(library, Path("plant_IP.lib"), error));
    EXPECT_TRUE(error.empty());
    // A container, not plain text.
    EXPECT_EQ(ReadBytes("plant_IP.lib").substr(0, 4), "LIBI");

    std::unique_ptr<CSLibraryManager> read;
    int owner = 0;
    // The second argument is the source name given to each model that is read, and the owner
    // pointer ends up in m_pOwner.
    ASSERT_EQ(ReadLibraryFile(Path("plant_IP.lib"), L"plant_IP.lib", &owner, read), LibraryReadResult::Ok);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_pOwner, &owner);
    EXPECT_EQ(read->m_name, L"Plant");
    ASSERT_EQ(read->m_models.size(), 2u);
    EXPECT_NE(read->FindModel(L"KD-55"), -1);
    EXPECT_NE(read->FindBrand(L"Caf\u00e9"), -1);
    EXPECT_EQ(read->m_models[0]->m_sourceName, L"plant_IP.lib");
    // Saving dated the models; the date comes back.
    EXPECT_FALSE(read->GetDateText(L"").empty());
    // The original library shows the same date, so a successful write dates the models in memory
    // as well as in the file.
    EXPECT_EQ(read->GetDateText(L""), library.GetDateText(L""));
}

TEST_F(LibraryFileTest, ReadTellsUnreadableFilesFromUnknownFormats)
{
    // The trailing spaces take this valid JSON past the 40-byte minimum.
    const std::string plainJson = "{ \"libraryName\" : \"Plain\", \"libraryType\" : \"TCP\" }           \n";
    const std::string notJson = std::string(64, 'x');
    struct Case
    {
        const char* name;
        std::string bytes; // empty: no file
        LibraryReadResult expected;
        const char* what;
    };
    const Case cases[] = {
        {"missing_IP.lib", "", LibraryReadResult::Unreadable, "no such file"},
        {"short_IP.lib", "{\"libraryName\":\"x\"}", LibraryReadResult::Unreadable, "shorter than 40 bytes"},
        {"text_IP.lib", notJson, LibraryReadResult::UnknownFormat, "long enough, but not JSON"},
        {"plain_IP.lib", plainJson, LibraryReadResult::Ok, "plain JSON works like a container"},
        {"nameless_IP.lib", "[ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ]", LibraryReadResult::Ok,
         "JSON without a library name gives an empty library"},
    };
    for (const Case& c : cases)
    {
        // An empty byte string means no file is written, which is how the missing-file case
        // arises.
        if (!c.bytes.empty())
            WriteBytes(c.name, c.bytes);
        std::unique_ptr<CSLibraryManager> read;
        EXPECT_EQ(ReadLibraryFile(Path(c.name), L"x", nullptr, read), c.expected) << c.what;
        // A library object is handed back exactly when the result is Ok.
        EXPECT_EQ(read != nullptr, c.expected == LibraryReadResult::Ok) << c.what;
    }
    std::unique_ptr<CSLibraryManager> plain;
    ASSERT_EQ(ReadLibraryFile(Path("plain_IP.lib"), L"x", nullptr, plain), LibraryReadResult::Ok);
    EXPECT_EQ(plain->m_name, L"Plain");

    // A folder is no file.
    fs::create_directory(m_dir / "folder_IP.lib");
    std::unique_ptr<CSLibraryManager> read;
    EXPECT_EQ(ReadLibraryFile(Path("folder_IP.lib"), L"x", nullptr, read), LibraryReadResult::Unreadable);
}

TEST_F(LibraryFileTest, ContainerWhoseTextIsNotJsonIsAnUnknownFormat)
{
    const std::string text(100, '#');
    // The container is valid, so reading gets past it and fails only on the text inside.
    ASSERT_TRUE(CCryptFile().SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(text.data()),
                                      text.size(), m_dir / "damaged_IP.lib"));
    std::unique_ptr<CSLibraryManager> read;
    EXPECT_EQ(ReadLibraryFile(Path("damaged_IP.lib"), L"x", nullptr, read), LibraryReadResult::UnknownFormat);
    EXPECT_EQ(read, nullptr);
}

TEST_F(LibraryFileTest, FailedWriteSaysWhereAndLeavesTheFile)
{
    CSLibraryManager library;
    library.CreateModel(L"B", L"Television", L"M");
    // A folder stands where the file should go; a folder that does not exist.
    fs::create_directory(m_dir / "folder_IP.lib");
    // One path is blocked by a folder and the other has a parent that does not exist; both must
    // fail with the full path in the message.
    for (const std::string name : {"folder_IP.lib", "missing/plant_IP.lib"})
    {
        std::wstring error;
        EXPECT_FALSE(WriteLibraryFile(library, Path(name), error)) << name;
        EXPECT_NE(error.find(Path(name)), std::wstring::npos) << name;
    }
    // The failed writes left the folder empty and did not create the missing parent.
    EXPECT_TRUE(fs::is_directory(m_dir / "folder_IP.lib"));
    EXPECT_TRUE(fs::is_empty(m_dir / "folder_IP.lib"));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(LibraryFileTest, ANumberTheReaderWouldRefuseFailsTheSaveAndLeavesTheFile)
{
    struct Case
    {
        const char* what;
        // A pointer to member picks which double of the function gets the bad value, so one loop
        // covers the delay cases.
        double CLibraryKeyData::*functionField; // null: the model's first delay
        double value;
        const wchar_t* function;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"a function's delay of inf", &CLibraryKeyData::m_delay, inf, L"Vol+"},
        {"a function's delay of -inf", &CLibraryKeyData::m_delay, -inf, L"Vol+"},
        {"a function's delay of nan", &CLibraryKeyData::m_delay, std::numeric_limits<double>::quiet_NaN(), L"Vol+"},
        {"a model's setting", nullptr, inf, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSLibraryManager library;
        CSLibrary* model = library.CreateModel(L"Sony", L"Television", L"KD-55");
        CLibraryKeyData f;
        f.m_name = L"Vol+";
        f.m_data = L"02";
        f.m_defined = 1;
        model->InsertFunction(f.m_name, f, -1);
        std::wstring error;
        // A first good save supplies the bytes that the failed save must leave unchanged.
        ASSERT_TRUE(WriteLibraryFile(library, Path("plant_IP.lib"), error));
        const std::string saved = ReadBytes("plant_IP.lib");
        // The year is set to a marker value, so any dating during the failed save would show up
        // below.
        model->m_year = 1999;

        if (c.functionField != nullptr)
            model->FindFunction(L"Vol+")->*c.functionField = c.value;
        else
            model->m_firstDelay = c.value;
        EXPECT_FALSE(WriteLibraryFile(library, Path("plant_IP.lib"), error));
        // The error names the model and, for function fields, the function too; a failure message
        // shows it as UTF-8.
        EXPECT_NE(error.find(L"KD-55"), std::wstring::npos) << WideToUtf8(error);
        if (c.function != nullptr)
        {
            EXPECT_NE(error.find(c.function), std::wstring::npos) << WideToUtf8(error);
        }
        EXPECT_TRUE(ReadBytes("plant_IP.lib") == saved) << "the file changed";
        // Nothing was dated either.
        EXPECT_EQ(model->m_year, 1999);
    }
}

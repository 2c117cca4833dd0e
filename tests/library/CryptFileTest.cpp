/*
 * Tests CCryptFile's container format and its handling of files on disk through its public calls.
 * SaveFile writes a tagged, encrypted container, and LoadFile reads it back into a zero-terminated
 * buffer. The tests check sizes and padding, the refusal of damaged or foreign input, and whether
 * a save replaces, keeps or refuses the target. Each fixture test works in a fresh temporary
 * folder made in SetUp and removed in TearDown, with the Save and Load helpers using one new
 * CCryptFile per call. Some tests switch to an unprivileged user or lower the file size limit so
 * that permission and short-write paths really fail, and the last three test the block cipher
 * calls directly.
 */
#include "library/CryptFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<unsigned char>;

// Reads the whole file in binary mode, so no byte is translated on the way in.
Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or truncates path and writes the bytes unchanged; used to plant old contents and damaged
// containers.
void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters without a terminating zero, so the size matches std::string::size().
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Deterministic data cycling through 'a' to 'z', e.g. Pattern(28) ends in "ab"; it holds no zero
// byte, so a stray terminator would show.
Bytes Pattern(std::size_t size)
{
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>('a' + i % 26);
    return data;
}

// Turns each pair of hex digits into one byte; an odd final digit is dropped by the i + 1 < size
// bound.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Result of SaveUnprivileged; NotRun keeps a fork, a rights drop or a child exit that could not be
// judged apart from a save that ran and failed.
enum class Outcome
{
    Saved,
    Failed,
    NotRun,
};

// Runs save with permissions that bind: as it is for an ordinary user, and in
// a child process with the rights of "nobody" when the tests run as root.
Outcome SaveUnprivileged(const std::function<bool()>& save)
{
    // Without root the permission checks already apply, so the save runs in this process.
    if (::geteuid() != 0)
        return save() ? Outcome::Saved : Outcome::Failed;
    const pid_t child = ::fork();
    if (child < 0)
        return Outcome::NotRun;
    if (child == 0)
    {
        // Supplementary groups are cleared and the group set before the user, because after setuid
        // the process could no longer change its group; exit code 2 marks this step failing.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    // Only exit codes 0 and 1 come from save; a signal, code 2 or a wait error all count as
    // NotRun.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return Outcome::NotRun;
    return WEXITSTATUS(status) == 0 ? Outcome::Saved : Outcome::Failed;
}

// Fixture giving each test its own empty folder m_dir under the system temporary directory.
class CryptFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so after the call pattern holds the name
        // of the folder it created.
        std::string pattern = (fs::temp_directory_path() / "cryptfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }

    void TearDown() override
    {
        std::error_code ec;
        // Some tests leave m_dir read-only, so owner rights are added back before remove_all
        // deletes inside it; errors go to ec so teardown never throws.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    // A fixed seed makes the random header bytes reproducible; kind may be an invalid value so
    // that refusal can be tested.
    bool Save(const Bytes& data, const fs::path& path, int kind = CRYPT_FILE_LIBI, std::uint32_t seed = 7)
    {
        // A new object per call, so no key or random state carries over from an earlier save.
        CCryptFile file;
        file.SetRandomSeed(seed);
        return file.SaveFile(kind, data.data(), data.size(), path);
    }

    // Loads path; returns false like LoadFile, else the buffer up to and including its closing zero.
    bool Load(const fs::path& path, Bytes& buffer, std::uint64_t& length, std::size_t extra = 0)
    {
        CCryptFile file;
        std::unique_ptr<unsigned char[]> data;
        // A sentinel value: a failed LoadFile must reset length to 0, and starting from 0 would
        // hide a reader that leaves it alone.
        length = 12345;
        const bool ok = file.LoadFile(data, length, path);
        buffer.clear();
        if (!ok)
        {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(length, 0u);
            return false;
        }
        // Copies length + extra + 1 bytes, that is the data, the extra bytes the reader leaves
        // behind it, and the zero after them; this reads past length, so extra must not exceed
        // what the reader's buffer holds.
        buffer.assign(data.get(), data.get() + length + extra + 1);
        return true;
    }

    // Files in the folder besides the ones named.
    std::vector<std::string> Names() const
    {
        // Lists only the top level of m_dir, sorted, so a temporary file left over by a save shows
        // up as an extra name.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The per-test folder; tests may change its permissions, and TearDown adds owner rights back.
    fs::path m_dir;
};
} // namespace

// A container is 8 header bytes, the data rounded up to whole 16-byte blocks, and one 16-byte
// length block; 17 bytes round to 32, giving 8 + 32 + 16 = 56, and 1000 round to 1008, giving 8 +
// 1008 + 16 = 1032.
TEST_F(CryptFileTest, ContainerSizeAndTailFollowTheDataLength)
{
    struct Case
    {
        std::size_t length;
        std::uint64_t fileSize;
        std::size_t fill; // 'Z' bytes between the data and the zero byte
    } cases[] = {
        {16, 40, 0},   // body of one block, tail of one block
        {17, 56, 15},  // one byte goes to the tail, 15 'Z' behind it
        {31, 56, 1},
        {32, 56, 0},
        {1, 40, 15},     // no body, a two-block tail
        {1000, 8 + 992 + 32, 8},
    };
    for (const Case& c : cases)
    {
        const fs::path path = m_dir / "lib_IP.lib";
        const Bytes data = Pattern(c.length);
        ASSERT_TRUE(Save(data, path));
        const Bytes file = ReadBytes(path);
        ASSERT_EQ(file.size(), c.fileSize) << c.length;
        // The first four bytes are the kind's tag in plain text, and bytes 4 to 7 are random.
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), Text("LIBI"));
        // The test requires bytes 5 and 7 of the header to have their top bit clear.
        EXPECT_LT(file[5], 0x80);
        EXPECT_LT(file[7], 0x80);

        Bytes loaded;
        std::uint64_t length = 0;
        // fill is (16 - length % 16) % 16; e.g. 1000 % 16 = 8, so 8 'Z' bytes follow the data.
        ASSERT_TRUE(Load(path, loaded, length, c.fill)) << c.length;
        EXPECT_EQ(length, c.length);
        Bytes expected = data;
        expected.insert(expected.end(), c.fill, 'Z');
        // The zero after the fill is the length block's first byte, which the reader zeroes.
        expected.push_back(0);
        EXPECT_EQ(loaded, expected) << c.length;
    }
}

TEST_F(CryptFileTest, LengthBlockKeepsLengthAndZFillAfterTheZeroedFirstByte)
{
    // What the reader hands over past the data: the length block, its first byte zeroed.
    const fs::path path = m_dir / "lib_IP.lib";
    const Bytes data = Pattern(300); // 0x012C, r = 12
    ASSERT_TRUE(Save(data, path));
    CCryptFile file;
    std::unique_ptr<unsigned char[]> buffer;
    std::uint64_t length = 0;
    ASSERT_TRUE(file.LoadFile(buffer, length, path));
    // The decrypted part is everything after the 8-byte header: 300 bytes round to 304, plus the
    // 16-byte length block, so n = 320 and the length block starts at n - 16 = 304.
    const std::size_t n = ReadBytes(path).size() - 8;
    const unsigned char* block = buffer.get() + n - 16;
    EXPECT_EQ(Bytes(block, block + 16), FromHex("00010000000000005a5a5a5a5a5a5a5a"));
    // The buffer reaches one byte past the decrypted part, and that byte is zero.
    EXPECT_EQ(buffer[n], 0);
}

TEST_F(CryptFileTest, EmptyDataGivesA24ByteFileThatIsRefused)
{
    const fs::path path = m_dir / "empty_IP.lib";
    CCryptFile file;
    // A null pointer with zero length is accepted and still writes a header and a length block: 8
    // + 0 + 16 = 24.
    ASSERT_TRUE(file.SaveFile(CRYPT_FILE_LIBI, nullptr, 0, path));
    EXPECT_EQ(fs::file_size(path), 24u);
    Bytes loaded;
    std::uint64_t length = 0;
    // LoadFile refuses a container that holds no data, so the empty save cannot be read back.
    EXPECT_FALSE(Load(path, loaded, length));
}

TEST_F(CryptFileTest, PlainFilesOfFortyBytesOrMoreAreReadAsTheyAre)
{
    struct Case
    {
        std::string content;
        bool accepted;
    } cases[] = {
        {std::string(R"({"libraryName":"Projector","libraries":)") + "[]}", true},
        {R"({"libraryName":"Projector","libraries":[]})", true},   // 44 bytes
        {std::string(40, ' '), true},
        {std::string(39, ' '), false},
        {"libi" + std::string(36, 'x'), true},      // a tag differs only in case
        {"Libi" + std::string(60, 'x'), true},
        {"PRJ" + std::string(45, 'x'), true},
    };
    // A file that does not start with a tag is passed through unchanged if it has at least 40
    // bytes; tags compare case-sensitively, so "libi", "Libi" and "PRJ" followed by other bytes
    // count as plain text.
    for (const Case& c : cases)
    {
        const fs::path path = m_dir / "plain.json";
        WriteBytes(path, Text(c.content));
        Bytes loaded;
        std::uint64_t length = 0;
        ASSERT_EQ(Load(path, loaded, length), c.accepted) << c.content;
        if (!c.accepted)
            continue;
        // Plain data gets the same closing zero as decrypted data, with no fill.
        EXPECT_EQ(length, c.content.size());
        Bytes expected = Text(c.content);
        expected.push_back(0);
        EXPECT_EQ(loaded, expected);
    }
}

TEST_F(CryptFileTest, BrokenContainersAreRefused)
{
    const fs::path good = m_dir / "good_IP.lib";
    ASSERT_TRUE(Save(Pattern(1000), good));
    const Bytes file = ReadBytes(good);
    // 48 deterministic bytes that no key produced, placed after a valid tag.
    Bytes garbage(48);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<unsigned char>(i * 37 + 11);

    struct Case
    {
        Bytes bytes;
        const char* what;
    } cases[] = {
        {Bytes(file.begin(), file.end() - 1), "one byte short"},
        {Bytes(file.begin(), file.end() - 16), "one block short: the length block is lost"},
        {Bytes(file.begin(), file.begin() + 41), "41 bytes"},
        {Bytes(file.begin(), file.begin() + 39), "39 bytes"},
        {[&] { Bytes b = Text("PICL"); b.insert(b.end(), garbage.begin(), garbage.end()); return b; }(),
         "random bytes behind a tag"},
        {[&] { Bytes b = file; b[4] ^= 1; return b; }(), "other random header bytes"},
        {[&] { Bytes b = file; b.insert(b.end(), 16, 0); return b; }(), "a block too many"},
    };
    // Each case breaks the layout: a size after the header that is not whole blocks, a lost length
    // block, too few bytes, a header byte changed after saving, or a block more than the stored
    // length allows; each must be refused.
    for (const Case& c : cases)
    {
        const fs::path path = m_dir / "broken_IP.lib";
        WriteBytes(path, c.bytes);
        Bytes loaded;
        std::uint64_t length = 0;
        EXPECT_FALSE(Load(path, loaded, length)) << c.what;
    }
}

// Both a path that does not exist and a folder make LoadFile return false.
TEST_F(CryptFileTest, MissingFilesAndFoldersAreRefused)
{
    Bytes loaded;
    std::uint64_t length = 0;
    EXPECT_FALSE(Load(m_dir / "missing_IP.lib", loaded, length));
    EXPECT_FALSE(Load(m_dir, loaded, length));
}

TEST_F(CryptFileTest, NamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const fs::path pipe = m_dir / "pipe_IP.lib";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The load runs on its own thread, so a LoadFile blocked in open() on the FIFO is caught by
    // the timeout instead of hanging the test.
    std::promise<bool> result;
    std::future<bool> done = result.get_future();
    std::thread reader([&] {
        CCryptFile file;
        std::unique_ptr<unsigned char[]> data;
        std::uint64_t length = 0;
        result.set_value(file.LoadFile(data, length, pipe));
    });
    const bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished)
    {
        // Release a reader stuck in open() so that the test ends.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // Joined before the checks; if the reader was stuck, the writer opened above releases it so
    // that join returns.
    reader.join();
    EXPECT_TRUE(finished);
    // get() does not block here because the thread set the value before join returned.
    EXPECT_FALSE(done.get());
}

TEST_F(CryptFileTest, EveryTagIsReadWithItsOwnKey)
{
    const Bytes data = Text(R"({"libraryName":"Amplifiers","libraryType":0})");
    for (int kind : {int(CRYPT_FILE_LIBI), int(CRYPT_FILE_PICL), int(CRYPT_FILE_PRJF)})
    {
        const fs::path path = m_dir / "kind_IP.lib";
        ASSERT_TRUE(Save(data, path, kind));
        // tags is indexed by the kind value, so the test takes LIBI, PICL and PRJF to be 1, 2 and
        // 3.
        const char* tags[] = {"", "LIBI", "PICL", "PRJF"};
        Bytes file = ReadBytes(path);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), Text(tags[kind]));
        Bytes loaded;
        std::uint64_t length = 0;
        ASSERT_TRUE(Load(path, loaded, length));
        // Only the data prefix is compared, since fill and the zero follow it.
        EXPECT_EQ(Bytes(loaded.begin(), loaded.begin() + data.size()), data);

        // The same bytes under another kind's tag decrypt with the wrong key
        // to a length field out of range.
        std::memcpy(file.data(), tags[kind % 3 + 1], 4);
        // kind % 3 + 1 moves each kind to the next tag in a cycle: LIBI to PICL, PICL to PRJF, and
        // PRJF back to LIBI.
        WriteBytes(path, file);
        EXPECT_FALSE(Load(path, loaded, length)) << tags[kind];
    }
}

TEST_F(CryptFileTest, TwoSavesOfTheSameDataDifferFromOffsetFourOn)
{
    const Bytes data = Pattern(100);
    const fs::path first = m_dir / "a_IP.lib";
    const fs::path second = m_dir / "b_IP.lib";
    const fs::path third = m_dir / "c_IP.lib";
    CCryptFile one;
    ASSERT_TRUE(one.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), first));
    // Two saves by one unseeded object must get different header bytes, so the random source
    // advances between saves.
    ASSERT_TRUE(one.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), second));
    // A second object made at once draws other random bytes.
    CCryptFile other;
    ASSERT_TRUE(other.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), third));

    const Bytes a = ReadBytes(first);
    for (const Bytes& b : {ReadBytes(second), ReadBytes(third)})
    {
        ASSERT_EQ(a.size(), b.size());
        // Tag bytes 0 to 3 match, while bytes 4 to 7 must differ.
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + 4, b.begin()));
        EXPECT_FALSE(std::equal(a.begin() + 4, a.begin() + 8, b.begin() + 4));
        // The body here is 112 + 16 = 128 bytes; allowing fewer than 8 equal bytes tolerates
        // chance matches but still catches a reused key.
        std::size_t same = 0;
        for (std::size_t i = 8; i < a.size(); ++i)
            same += a[i] == b[i];
        EXPECT_LT(same, 8u); // a new key changes the whole body
    }
}

TEST_F(CryptFileTest, StoredContainerStillLoadsAndAFixedSeedRewritesItExactly)
{
    // A container written once and kept: it pins the key constants and the layout.
    const fs::path stored = fs::path(VANTOREL_TEST_DATA_DIR) / "crypt" / "Sample_IP.lib";
    const std::string text = R"({"libraryFormat":0,"libraryName":"Sample","libraryType":1,"libraries":[]})";
    Bytes loaded;
    std::uint64_t length = 0;
    // The extra argument takes in the stored text's 'Z' fill, so the comparison runs up to the
    // zero.
    ASSERT_TRUE(Load(stored, loaded, length, 16 - text.size() % 16));
    EXPECT_EQ(length, text.size());
    EXPECT_EQ(std::string(loaded.begin(), loaded.begin() + text.size()), text);

    const fs::path again = m_dir / "Sample_IP.lib";
    // Seed 2024 reproduces the random header bytes of the stored file, so the new container must
    // match it byte for byte.
    ASSERT_TRUE(Save(Text(text), again, CRYPT_FILE_LIBI, 2024));
    EXPECT_EQ(ReadBytes(again), ReadBytes(stored));
}

TEST_F(CryptFileTest, SaveReplacesAFileAndKeepsItsPermissions)
{
    const fs::path path = m_dir / "lib_IP.lib";
    WriteBytes(path, Text("old content"));
    // A distinctive mode that the save must carry over to the new file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(Save(Pattern(64), path));
    EXPECT_EQ(fs::file_size(path), 8u + 64 + 16);
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file is left beside the target.
    EXPECT_EQ(Names(), std::vector<std::string>{"lib_IP.lib"});
}

TEST_F(CryptFileTest, SaveThroughALinkReplacesTheFileItNames)
{
    fs::create_directory(m_dir / "real");
    const fs::path real = m_dir / "real" / "lib_IP.lib";
    const fs::path link = m_dir / "link_IP.lib";
    WriteBytes(real, Text("old content"));
    // A relative link target, resolved from the link's own folder.
    fs::create_symlink(fs::path("real") / "lib_IP.lib", link);
    const Bytes data = Pattern(50);
    ASSERT_TRUE(Save(data, link));
    // The link stays a link, and only the file it names gets the new content.
    EXPECT_TRUE(fs::is_symlink(link));
    Bytes loaded;
    std::uint64_t length = 0;
    ASSERT_TRUE(Load(real, loaded, length));
    EXPECT_EQ(Bytes(loaded.begin(), loaded.begin() + 50), data);
    // Names lists only the top level, so the file inside real does not appear.
    EXPECT_EQ(Names(), (std::vector<std::string>{"link_IP.lib", "real"}));
}

TEST_F(CryptFileTest, FailedSavesLeaveTheOldFileAsItWas)
{
    const fs::path path = m_dir / "lib_IP.lib";
    const Bytes old = Text("{\"libraryName\":\"old\"}");
    const Bytes data = Pattern(64);
    // 0, 4 and -1 are not kinds the tests save with; each must be refused and leave the old
    // content byte for byte.
    for (int kind : {0, 4, -1})
    {
        WriteBytes(path, old);
        EXPECT_FALSE(Save(data, path, kind)) << kind;
        EXPECT_EQ(ReadBytes(path), old) << kind;
    }
    const fs::path folder = m_dir / "folder_IP.lib";
    fs::create_directory(folder);
    // A folder as target makes the save fail, and it stays a folder.
    EXPECT_FALSE(Save(data, folder));
    EXPECT_TRUE(fs::is_directory(folder));
    // A missing parent folder makes the save fail without creating that folder.
    EXPECT_FALSE(Save(data, m_dir / "missing" / "lib_IP.lib"));
    // None of the failed saves leaves a temporary or partial file behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder_IP.lib", "lib_IP.lib"}));
}

TEST_F(CryptFileTest, WritableFileInAReadOnlyFolderIsWrittenInPlaceAndAReadOnlyFileIsKept)
{
    const fs::path path = m_dir / "lib_IP.lib";
    const Bytes old = Text("{\"libraryName\":\"old\"}");
    WriteBytes(path, old);
    const auto save = [&] { return Save(Pattern(64), path); };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readWrite = readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

    // A writable file in a folder that is not: no temporary file beside it, so in place.
    fs::permissions(path, readWrite);
    fs::permissions(m_dir, readOnly | exec);
    // For the unprivileged user the read-only folder blocks creating a temporary file, yet the
    // writable file still lets the save write in place.
    EXPECT_EQ(SaveUnprivileged(save), Outcome::Saved);
    // Folder rights come back before the checks so that Names and later rounds can read and write
    // the folder.
    fs::permissions(m_dir, fs::perms::all);
    EXPECT_EQ(fs::file_size(path), 8u + 64 + 16);
    EXPECT_EQ(Names(), std::vector<std::string>{"lib_IP.lib"});

    // A read-only file, in a writable folder or not: a rename could replace it, the save must not.
    for (const fs::perms folder : {fs::perms::all, readOnly | exec})
    {
        // The file is made writable first so that WriteBytes can restore the old content each
        // round.
        fs::permissions(path, readWrite);
        WriteBytes(path, old);
        fs::permissions(path, readOnly);
        fs::permissions(m_dir, folder);
        // Failed rather than NotRun, meaning the child ran the save and it returned false.
        EXPECT_EQ(SaveUnprivileged(save), Outcome::Failed);
        fs::permissions(m_dir, fs::perms::all);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(Names(), std::vector<std::string>{"lib_IP.lib"});
    }
}

// Saves with files limited to limit bytes while the save runs.
bool SaveWithFileSizeLimit(CCryptFile& file, const Bytes& data, const fs::path& path, rlim_t limit)
{
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = limit;
    // SIGXFSZ is ignored before the limit drops, so a write past the limit returns short instead
    // of killing the test process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = file.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return ok;
}

TEST_F(CryptFileTest, SaveThatCannotWriteEveryByteFailsAndKeepsTheFile)
{
    const fs::path path = m_dir / "lib_IP.lib";
    const Bytes old = Text("{\"libraryName\":\"old\"}");
    WriteBytes(path, old);

    // Its body write falls short.
    CCryptFile file;
    // 64 KiB cannot fit under a 4096-byte limit, so the write stops early; the save must report
    // this and keep the old file.
    EXPECT_FALSE(SaveWithFileSizeLimit(file, Pattern(64 * 1024), path, 4096));
    // SaveFailure holds a wide-string message after a failed save.
    EXPECT_NE(file.SaveFailure().find(L"the file was left as it was"), std::wstring::npos);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"lib_IP.lib"});
}

TEST_F(CryptFileTest, TargetThatIsNotARegularFileIsRefusedAndLeftUntouched)
{
    const fs::path fifo = m_dir / "pipe_IP.lib";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader is waiting: a save that wrote to the pipe would be seen.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fs::create_directory(m_dir / "folder_IP.lib");
    std::vector<fs::path> targets = {fifo, m_dir / "folder_IP.lib"};
    std::vector<std::string> names = {"folder_IP.lib", "pipe_IP.lib"};
    // A device node of our own, never a system one: a faulty save would replace it. Needs root.
    const fs::path device = m_dir / "null";
    // mknod succeeds only with enough privilege; without it the device cases are skipped and names
    // keeps its two entries.
    const bool hasDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (hasDevice)
    {
        // The link to the device checks that the save looks at what a link names, not only at the
        // link.
        fs::create_symlink("null", m_dir / "null_IP.lib");
        targets.insert(targets.end(), {device, m_dir / "null_IP.lib"});
        names = {"folder_IP.lib", "null", "null_IP.lib", "pipe_IP.lib"};
    }

    for (const fs::path& path : targets)
    {
        CCryptFile file;
        const Bytes data = Pattern(64);
        EXPECT_FALSE(file.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), path)) << path;
        // Every refused target gives the same message, whether it is a pipe, a folder, a device or
        // a link to a device.
        EXPECT_NE(file.SaveFailure().find(L"is not a regular file"), std::wstring::npos) << path;
    }
    unsigned char byte;
    // With an empty pipe, read returns 0 or -1; a positive count would mean a save wrote into the
    // pipe.
    EXPECT_LE(::read(reader, &byte, 1), 0); // no byte came through the pipe
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(!hasDevice || fs::is_character_file(device));
    EXPECT_EQ(Names(), names);
}

TEST_F(CryptFileTest, FileWithOtherHardLinksIsWrittenInPlaceUnderEveryName)
{
    const fs::path path = m_dir / "lib_IP.lib";
    const fs::path other = m_dir / "other_IP.lib";
    WriteBytes(path, Pattern(500)); // longer than the new file: its end must go
    fs::create_hard_link(path, other);
    // Reads the inode number; the same number before and after the save shows the file was
    // rewritten in place and not replaced by a new file.
    const auto inode = [](const fs::path& p) {
        struct stat info{};
        ::stat(p.c_str(), &info);
        return info.st_ino;
    };
    const auto before = inode(path);

    CCryptFile file;
    const Bytes data = Pattern(50);
    ASSERT_TRUE(file.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), path));
    // SaveFailure stays empty after a save that succeeds.
    EXPECT_TRUE(file.SaveFailure().empty());
    EXPECT_EQ(inode(path), before);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    for (const fs::path& name : {path, other})
    {
        Bytes loaded;
        std::uint64_t length = 0;
        // The old 500 bytes must have been cut to 8 + 64 + 16 = 88; a leftover tail would break
        // the block count and the load would fail.
        ASSERT_TRUE(Load(name, loaded, length)) << name;
        EXPECT_EQ(Bytes(loaded.begin(), loaded.begin() + 50), data) << name;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"lib_IP.lib", "other_IP.lib"}));

    // A write that falls short in place is reported.
    EXPECT_FALSE(SaveWithFileSizeLimit(file, Pattern(64 * 1024), path, 4096));
    // In place, the old content is already overwritten, so the message says the file may be
    // incomplete rather than left as it was.
    EXPECT_NE(file.SaveFailure().find(L"the file may be incomplete"), std::wstring::npos);
    EXPECT_EQ(Names(), (std::vector<std::string>{"lib_IP.lib", "other_IP.lib"}));
}

TEST_F(CryptFileTest, SavedFileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of other owners need root to set up";
    const fs::path path = m_dir / "lib_IP.lib";
    const auto owner = [&] {
        struct stat info{};
        ::stat(path.c_str(), &info);
        return std::make_tuple(info.st_uid, info.st_gid, info.st_mode & 07777);
    };
    // m_dir must be writable and searchable for the unprivileged child later in this test.
    fs::permissions(m_dir, fs::perms::all);

    // Root saves a file of another owner: the new file takes owner, group and mode.
    WriteBytes(path, Text("old content"));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(Save(Pattern(64), path));
    EXPECT_EQ(owner(), std::make_tuple(uid_t(65534), gid_t(65534), mode_t(0640)));
    EXPECT_EQ(fs::file_size(path), 8u + 64 + 16);

    // Another user may write root's file but not give a new one root as owner: in place.
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    WriteBytes(path, Text("old content"));
    EXPECT_EQ(SaveUnprivileged([&] { return Save(Pattern(80), path); }), Outcome::Saved);
    // Owner, group and mode 0666 are unchanged, which shows the file was written in place.
    EXPECT_EQ(owner(), std::make_tuple(uid_t(0), gid_t(0), mode_t(0666)));
    // 80 bytes are five whole blocks, so the file is 8 + 80 + 16 = 96 bytes.
    EXPECT_EQ(fs::file_size(path), 8u + 80 + 16);
    EXPECT_EQ(Names(), std::vector<std::string>{"lib_IP.lib"});
}

TEST_F(CryptFileTest, LargeContainerRoundTrips)
{
    // 3 MiB plus 5 bytes gives many blocks and a last block of 5 data bytes and 11 'Z' bytes of
    // fill.
    Bytes data(3 * 1024 * 1024 + 5);
    std::uint32_t x = 1;
    for (unsigned char& b : data)
    {
        // A fixed linear congruential step fills the data reproducibly, and each byte takes the
        // top 8 bits of the state.
        x = x * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(x >> 24);
    }
    const fs::path path = m_dir / "big_IP.lib";
    ASSERT_TRUE(Save(data, path));
    CCryptFile file;
    std::unique_ptr<unsigned char[]> loaded;
    std::uint64_t length = 0;
    ASSERT_TRUE(file.LoadFile(loaded, length, path));
    ASSERT_EQ(length, data.size());
    EXPECT_EQ(std::memcmp(loaded.get(), data.data(), data.size()), 0);
}

TEST(CryptFile, EcbInPlaceUsesTheFirstSixteenKeyBytes)
{
    // FIPS-197 appendix C.1.
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    const Bytes cipher = FromHex("69c4e0d86a7b0430d8cdb78070b4c55a");

    Bytes longKey = key;
    longKey.resize(40, 0x77); // bytes past 16 play no part
    for (const Bytes& k : {key, longKey})
    {
        CCryptFile file;
        // SetKey returns true for a 16-byte key and for a 40-byte key.
        EXPECT_TRUE(file.SetKey(k.data(), static_cast<int>(k.size())));
        Bytes data = plain;
        // Two equal plaintext blocks must give two equal cipher blocks, since ECB encrypts each
        // block on its own.
        data.insert(data.end(), plain.begin(), plain.end());
        // Encryption and decryption work in place and return the number of bytes processed, here
        // both blocks.
        ASSERT_EQ(file.EncryptEcb(data.data(), data.size()), 32u);
        EXPECT_EQ(Bytes(data.begin(), data.begin() + 16), cipher);
        EXPECT_EQ(Bytes(data.begin() + 16, data.end()), cipher);
        ASSERT_EQ(file.DecryptEcb(data.data(), data.size()), 32u);
        EXPECT_EQ(Bytes(data.begin(), data.begin() + 16), plain);
    }

    // A short key is filled with zeros.
    CCryptFile shortKey;
    // With 3 key bytes, the key is those bytes followed by 13 zeros, which the padded object
    // spells out.
    shortKey.SetKey(key.data(), 3);
    CCryptFile padded;
    Bytes zeroFilled(16, 0);
    std::memcpy(zeroFilled.data(), key.data(), 3);
    padded.SetKey(zeroFilled.data(), 16);
    Bytes a = plain, b = plain;
    shortKey.EncryptEcb(a.data(), 16);
    padded.EncryptEcb(b.data(), 16);
    EXPECT_EQ(a, b);
}

TEST(CryptFile, CipherCallsRefuseLengthsThatAreNotWholeBlocks)
{
    CCryptFile file;
    const Bytes key(16, 1);
    file.SetKey(key.data(), 16);
    Bytes data(32, 0x42);
    const Bytes before = data;
    // 0, 15 and 17 are not positive multiples of 16, so each call returns 0.
    for (std::uint64_t length : {std::uint64_t(0), std::uint64_t(15), std::uint64_t(17)})
    {
        EXPECT_EQ(file.EncryptEcb(data.data(), length), 0u);
        EXPECT_EQ(file.DecryptEcb(data.data(), length), 0u);
        EXPECT_EQ(file.DecryptCfb(data.data(), length), 0u);
        // A refused call changes no byte, not even the first whole block of a 17-byte length.
        EXPECT_EQ(data, before);
    }
    // A null buffer gives 0 even with a whole-block length.
    EXPECT_EQ(file.EncryptEcb(nullptr, 16), 0u);
}

TEST(CryptFile, DecryptCfbStartsEveryCallFromAZeroChain)
{
    // NIST SP 800-38A CFB128-AES128 key and plaintext, with an all-zero IV.
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes cipher = FromHex("1636d5ee34f80625d77f8e56ca88434586360140d4086cfd51de95ea001f81dc");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    CCryptFile file;
    file.SetKey(key.data(), 16);
    // The second round gives the same plaintext from the same ciphertext only if the chain from
    // the first call is not carried over.
    for (int round = 0; round < 2; ++round)
    {
        Bytes data = cipher;
        ASSERT_EQ(file.DecryptCfb(data.data(), data.size()), 32u);
        EXPECT_EQ(data, plain);
    }
}

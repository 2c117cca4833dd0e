#include "library/CryptFile.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The tag and the 12-byte key constant of each container kind. The constants
// only tell this program's containers apart from random bytes; they guard no
// secret, and a reader needs the same values to open files written before.
struct ContainerKind
{
    int kind;
    char tag[4];
    unsigned char keyBase[12];
};

const ContainerKind kContainerKinds[] = {
    {CRYPT_FILE_LIBI, {'L', 'I', 'B', 'I'},
     {0xf9, 0x86, 0x2a, 0xc3, 0x61, 0xbd, 0xbb, 0x60, 0x15, 0xd3, 0x3d, 0x4a}},
    {CRYPT_FILE_PICL, {'P', 'I', 'C', 'L'},
     {0xa0, 0x50, 0x5d, 0x3e, 0x69, 0x2a, 0x39, 0x5e, 0x40, 0xb1, 0x55, 0xa5}},
    {CRYPT_FILE_PRJF, {'P', 'R', 'J', 'F'},
     {0xcf, 0xd3, 0x0d, 0x12, 0x28, 0x5f, 0xe2, 0xd5, 0xb0, 0x31, 0xc3, 0x91}},
};

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kBlock = CRijndael::BLOCK_SIZE;
// Header and one tail block: the smallest container that holds any data.
constexpr std::uint64_t kMinFileSize = 40;

// Whether data holds one or more whole cipher blocks that fit in memory.
bool IsWholeBlocks(const unsigned char* data, std::uint64_t length)
{
    return data && length != 0 && length % kBlock == 0 && length <= std::numeric_limits<std::size_t>::max();
}

const ContainerKind* KindById(int kind)
{
    for (const ContainerKind& k : kContainerKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const ContainerKind* KindByTag(const unsigned char* bytes)
{
    for (const ContainerKind& k : kContainerKinds)
        if (std::memcmp(k.tag, bytes, 4) == 0)
            return &k;
    return nullptr;
}

void StoreLe64(unsigned char* p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint64_t LoadLe64(const unsigned char* p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Closes the descriptor it holds when it goes out of scope.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and tells whether the close succeeded (it can report a late write error).
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const unsigned char* data, std::uint64_t size)
{
    while (size > 0)
    {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 30));
        const ssize_t written = ::write(fd, data, chunk);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::uint64_t>(written);
    }
    return true;
}

// Reads until size bytes are in or the file ends; true only when all arrived.
bool ReadAll(int fd, unsigned char* data, std::uint64_t size)
{
    while (size > 0)
    {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 30));
        const ssize_t got = ::read(fd, data, chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::uint64_t>(got);
    }
    return true;
}

// Creates a new, empty file beside target under a name no other file has.
int CreateTemporaryBeside(const std::filesystem::path& target, std::mt19937& random,
                          std::filesystem::path& tempPath)
{
    const std::filesystem::path folder = target.parent_path();
    const std::string base = "." + target.filename().string() + ".tmp";
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        tempPath = folder / (base + std::to_string(random() % 1000000000u));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// One write of a container.
struct CPiece
{
    const unsigned char* data;
    std::uint64_t size;
};

template <std::size_t N>
bool WritePieces(int fd, const CPiece (&pieces)[N])
{
    for (const CPiece& piece : pieces)
        if (!WriteAll(fd, piece.data, piece.size))
            return false;
    return true;
}

// Gives the new file fd the owner, group and mode of the file old describes;
// false when the system does not allow all of them.
bool TakeOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    // After the owner: changing it may clear the set-ID bits.
    ::fchmod(fd, old.st_mode & 07777);
    struct stat now;
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

std::wstring ShownPath(const std::filesystem::path& path)
{
    return Utf8OrAnsiToWide(path.string());
}

std::wstring ErrorText(int error)
{
    return Utf8OrAnsiToWide(std::strerror(error));
}

// Makes a rename in folder durable; a folder that cannot be synced is no failure of the save.
void SyncFolder(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

CCryptFile::CCryptFile()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), static_cast<std::uint32_t>(std::time(nullptr))};
    m_random.seed(seed);
}

void CCryptFile::SetRandomSeed(std::uint32_t seed)
{
    m_random.seed(seed);
}

bool CCryptFile::SetKey(const unsigned char* key, int length)
{
    std::memset(m_key, 0, sizeof m_key);
    if (key && length > 0)
        std::memcpy(m_key, key, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof m_key));
    return true;
}

std::uint64_t CCryptFile::EncryptEcb(unsigned char* data, std::uint64_t length)
{
    if (!IsWholeBlocks(data, length))
        return 0;
    m_cipher.ExpandKey(m_key);
    m_cipher.Encrypt(data, data, static_cast<std::size_t>(length), CIPHER_ECB);
    return length;
}

std::uint64_t CCryptFile::DecryptEcb(unsigned char* data, std::uint64_t length)
{
    if (!IsWholeBlocks(data, length))
        return 0;
    m_cipher.ExpandKey(m_key);
    m_cipher.Decrypt(data, data, static_cast<std::size_t>(length), CIPHER_ECB);
    return length;
}

std::uint64_t CCryptFile::DecryptCfb(unsigned char* data, std::uint64_t length)
{
    if (!IsWholeBlocks(data, length))
        return 0;
    m_cipher.ExpandKey(m_key);
    m_cipher.Decrypt(data, data, static_cast<std::size_t>(length), CIPHER_CFB);
    return length;
}

bool CCryptFile::SaveFailed(std::wstring why)
{
    m_saveFailure = std::move(why);
    return false;
}

void CCryptFile::DrawSalt()
{
    for (int i = 0; i < 2; ++i)
    {
        const std::uint32_t value = m_random() & 0x7FFF;
        m_salt[2 * i] = static_cast<unsigned char>(value);
        m_salt[2 * i + 1] = static_cast<unsigned char>(value >> 8);
    }
}

void CCryptFile::BuildContainerKey(int kind)
{
    std::memcpy(m_keyBase, KindById(kind)->keyBase, sizeof m_keyBase);
    std::memset(m_key, 0, sizeof m_key);
    std::memcpy(m_key, m_keyBase, sizeof m_keyBase);
    std::memcpy(m_key + sizeof m_keyBase, m_salt, sizeof m_salt);
}

bool CCryptFile::SaveFile(int kind, const unsigned char* data, std::uint64_t length,
                          const std::filesystem::path& linkOrPath)
{
    m_saveFailure.clear();
    const ContainerKind* container = KindById(kind);
    if (!container || (!data && length > 0) || length > MAX_FILE_SIZE - kMinFileSize)
        return SaveFailed(L"'" + ShownPath(linkOrPath) + L"' was not written: there is no such container.");

    DrawSalt();
    BuildContainerKey(kind);
    m_cipher.ExpandKey(m_key);

    const std::uint64_t bodySize = length - length % kBlock;
    const std::uint64_t rest = length - bodySize;
    // The body is ciphered in one call into a buffer of its size.
    const std::unique_ptr<unsigned char[]> body(new unsigned char[static_cast<std::size_t>(bodySize)]);
    if (bodySize > 0)
        m_cipher.Encrypt(data, body.get(), static_cast<std::size_t>(bodySize), CIPHER_CFB);

    unsigned char tail[2 * kBlock];
    const std::size_t tailSize = rest == 0 ? kBlock : 2 * kBlock;
    std::memset(tail, 'Z', sizeof tail);
    if (rest > 0)
        std::memcpy(tail, data + bodySize, static_cast<std::size_t>(rest));
    StoreLe64(tail + tailSize - kBlock, length);
    m_cipher.Encrypt(tail, tail, tailSize, CIPHER_CFB);

    // A link stays a link: the file it names is replaced.
    std::error_code error;
    std::filesystem::path path = linkOrPath;
    if (std::filesystem::is_symlink(linkOrPath, error))
    {
        path = std::filesystem::weakly_canonical(linkOrPath, error);
        if (error)
            return SaveFailed(L"'" + ShownPath(linkOrPath) + L"' names no file that can be written.");
    }
    const std::wstring shown = ShownPath(path);

    // Only a regular file is replaced: a pipe, a device or a folder is left untouched.
    struct stat old;
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return SaveFailed(L"'" + shown + L"' cannot be reached (" + ErrorText(errno) + L").");
    if (exists && !S_ISREG(old.st_mode))
        return SaveFailed(L"'" + shown + L"' is not a regular file: nothing was written.");
    // Opening the file checks that it may be written, as a direct write would.
    CFileDescriptor target(exists ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK) : -1);
    if (exists)
    {
        if (!target.IsOpen())
            return SaveFailed(L"'" + shown + L"' cannot be written (" + ErrorText(errno) + L").");
        struct stat opened;
        if (::fstat(target.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != old.st_dev ||
            opened.st_ino != old.st_ino)
            return SaveFailed(L"'" + shown + L"' is not a regular file: nothing was written.");
    }

    const CPiece pieces[] = {{reinterpret_cast<const unsigned char*>(container->tag), 4},
                             {m_salt, sizeof m_salt},
                             {body.get(), bodySize},
                             {tail, tailSize}};
    const std::uint64_t fileSize = 4 + sizeof m_salt + bodySize + tailSize;

    // A temporary file renamed over the target keeps the old file whole until the
    // new one is complete. It is not used where the rename would change more
    // than the contents: a file with other names, or whose owner, group or mode
    // the new file cannot take.
    if (!exists || old.st_nlink == 1)
    {
        std::filesystem::path tempPath;
        CFileDescriptor temp(CreateTemporaryBeside(path, m_random, tempPath));
        if (!temp.IsOpen() && !exists)
            return SaveFailed(L"'" + shown + L"' cannot be created (" + ErrorText(errno) + L").");
        if (temp.IsOpen() && (!exists || TakeOwnerAndMode(temp.Get(), old)))
        {
            bool written = WritePieces(temp.Get(), pieces) && ::fsync(temp.Get()) == 0;
            int failure = errno;
            if (!temp.Close() && written)
            {
                written = false;
                failure = errno;
            }
            if (written && ::rename(tempPath.c_str(), path.c_str()) != 0)
            {
                written = false;
                failure = errno;
            }
            if (!written)
            {
                ::unlink(tempPath.c_str());
                return SaveFailed(L"Writing '" + shown + L"' failed (" + ErrorText(failure) +
                                  L"): the file was left as it was.");
            }
            SyncFolder(path);
            return true;
        }
        if (temp.IsOpen())
        {
            temp.Close();
            ::unlink(tempPath.c_str());
        }
    }

    // In place: every write checked, the old tail cut off, the file flushed.
    bool written = WritePieces(target.Get(), pieces) && ::ftruncate(target.Get(), static_cast<off_t>(fileSize)) == 0 &&
                   ::fsync(target.Get()) == 0;
    int failure = errno;
    if (!target.Close() && written)
    {
        written = false;
        failure = errno;
    }
    if (!written)
        return SaveFailed(L"Writing '" + shown + L"' failed (" + ErrorText(failure) + L"): the file may be incomplete.");
    return true;
}

bool CCryptFile::LoadFile(std::unique_ptr<unsigned char[]>& data, std::uint64_t& length,
                          const std::filesystem::path& path)
{
    data.reset();
    length = 0;
    // Non-blocking so that a named pipe is refused below instead of waiting for a writer.
    CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen())
        return false;
    struct stat info;
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    if (size < kMinFileSize || size > MAX_FILE_SIZE)
        return false;

    unsigned char header[kHeaderSize];
    if (!ReadAll(file.Get(), header, kHeaderSize))
        return false;
    const ContainerKind* container = KindByTag(header);

    if (!container)
    {
        // Plain text: the whole file as it is.
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size + 1]);
        if (!buffer)
            return false;
        std::memcpy(buffer.get(), header, kHeaderSize);
        if (!ReadAll(file.Get(), buffer.get() + kHeaderSize, size - kHeaderSize))
            return false;
        buffer[size] = 0;
        data = std::move(buffer);
        length = size;
        return true;
    }

    const std::uint64_t cipherSize = size - kHeaderSize;
    if (cipherSize % kBlock != 0)
        return false;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[cipherSize + 1]);
    if (!buffer || !ReadAll(file.Get(), buffer.get(), cipherSize))
        return false;
    file.Close();
    buffer[cipherSize] = 0;

    std::memcpy(m_salt, header + 4, sizeof m_salt);
    BuildContainerKey(container->kind);
    if (DecryptCfb(buffer.get(), cipherSize) == 0)
        return false;
    unsigned char* lengthBlock = buffer.get() + cipherSize - kBlock;
    const std::uint64_t dataLength = LoadLe64(lengthBlock);
    lengthBlock[0] = 0;
    if (dataLength > cipherSize - kBlock)
        return false;
    data = std::move(buffer);
    length = dataLength;
    return true;
}

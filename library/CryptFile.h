#pragma once

// The encrypted container of library files ("*_IP.lib") and the in-place
// AES-128 ciphering of secure-session packets. One object serves one
// operation (one save, one load, or one SetKey with one cipher call) on the
// user-interface thread.
//
// Container (numbers little-endian; L = data length, B = L rounded down to 16):
//   0  4  tag of the kind ("LIBI", "PICL", "PRJF")
//   4  4  two random 15-bit values, each as a 16-bit word
//   8  B  the first B data bytes, AES-128 CFB-128 from a zero chain
//   .. 16 or 32  plain tail in the same stream: the last L - B data bytes and
//         'Z' fill up to 16, then L as 8 bytes and eight 'Z'
// The key is the kind's 12-byte constant followed by the 4 random bytes.

#include "library/Rijndael.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

// The kind argument of SaveFile; LoadFile recognises the kind by its tag.
enum CryptFileKind
{
    CRYPT_FILE_LIBI = 1, // the library file; the only kind the program writes
    CRYPT_FILE_PICL = 2, // read only
    CRYPT_FILE_PRJF = 3, // read only
};

class CCryptFile
{
public:
    // Files larger than this are refused by LoadFile.
    static constexpr std::uint64_t MAX_FILE_SIZE = std::uint64_t(1) << 30;

    // The cipher starts unkeyed; the random header bytes come from a generator
    // of this object, seeded afresh for every object.
    CCryptFile();

    // Tests fix the random header bytes with a seed of their own.
    void SetRandomSeed(std::uint32_t seed);

    // Copies the first min(length, 32) bytes of key (the rest zero); only
    // bytes 0..15 are used as the AES-128 key. Always true.
    bool SetKey(const unsigned char* key, int length);

    // AES-128 in place over length bytes with the key of SetKey; a new chain of
    // 16 zero bytes for every call. Return length, or 0 with the data unchanged
    // when data is null or length is not a non-zero multiple of 16.
    std::uint64_t EncryptEcb(unsigned char* data, std::uint64_t length);
    std::uint64_t DecryptEcb(unsigned char* data, std::uint64_t length);
    std::uint64_t DecryptCfb(unsigned char* data, std::uint64_t length);

    // Writes length bytes of data as a container of the given kind to path
    // (a link is followed to the file it names). The container goes to a
    // temporary file beside the target, which is flushed to disk and renamed
    // over the target only when every write succeeded; the new file takes the
    // old one's owner, group and mode. Where no temporary file can be made
    // beside the target, the target has other hard links, or the system does
    // not let the new file take its owner, group or mode, the target is
    // written in place, every write checked and the file flushed. Returns
    // false, with SaveFailure telling why, for an unknown kind, a target that
    // is not a regular file or may not be written (both left untouched), or
    // any failed write.
    bool SaveFile(int kind, const unsigned char* data, std::uint64_t length,
                  const std::filesystem::path& path);
    // Why the last SaveFile failed, as a sentence for the user; empty after a success.
    const std::wstring& SaveFailure() const { return m_saveFailure; }

    // Reads a container (or, when the first four bytes are no tag, a plain
    // file) from path. On success data holds length bytes followed by at least
    // one zero byte; for a container, the 'Z' fill of the tail follows the
    // data before that zero. On failure (missing, not a regular file, shorter
    // than 40 bytes, larger than MAX_FILE_SIZE, a short read, a container of
    // the wrong size or with a length field too large) returns false with data
    // empty and length 0.
    bool LoadFile(std::unique_ptr<unsigned char[]>& data, std::uint64_t& length,
                  const std::filesystem::path& path);

private:
    // Draws the random header bytes; two values of 0..32767, low byte first.
    void DrawSalt();
    // m_key = m_keyBase followed by m_salt.
    void BuildContainerKey(int kind);
    // Keeps why as the save's failure; false.
    bool SaveFailed(std::wstring why);

    CRijndael m_cipher;
    unsigned char m_salt[4] = {};
    unsigned char m_keyBase[12] = {};
    unsigned char m_key[32] = {};
    std::mt19937 m_random;
    std::wstring m_saveFailure;
};

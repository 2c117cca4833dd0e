#pragma once

// AES-128 (FIPS-197) with a 16-byte block.
// Modes: electronic code book, and cipher feedback with full 16-byte segments
// whose chain lives in the object, so successive Encrypt or Decrypt calls in
// CIPHER_CFB form one stream. ExpandKey sets the key and restarts the chain
// from 16 zero bytes (CFB-128 of NIST SP 800-38A with an all-zero IV).
//
// Where the processor has the AES instructions they do the rounds; elsewhere
// 32-bit round tables do. Both give the same bytes.
//
// One object serves one stream on one thread at a time.

#include <cstddef>
#include <cstdint>

// The mode argument of Encrypt and Decrypt; every value but CIPHER_CFB behaves like CIPHER_ECB.
enum CipherMode
{
    CIPHER_ECB = 0,
    CIPHER_CFB = 2,
};

class CRijndael
{
public:
    static constexpr int BLOCK_SIZE = 16;

    CRijndael() = default;

    // Takes the first 16 bytes of key as the AES-128 key, computes the round
    // keys and resets the feedback chain to zeros. Does nothing when key is null.
    void ExpandKey(const unsigned char* key);

    bool IsKeySet() const { return m_bKeySet; }

    // Forward / inverse cipher of one 16-byte block; in and out may be the same
    // block. Do nothing until a key is set.
    void EncryptBlock(const unsigned char* in, unsigned char* out) const;
    void DecryptBlock(const unsigned char* in, unsigned char* out) const;

    // buffer[i] ^= other[i] for the 16 bytes of a block.
    // Throws std::logic_error("Object not Initialized") until a key is set.
    void XorBlock(unsigned char* buffer, const unsigned char* other) const;

    // Ciphers count bytes from in to out, block by block, in the given mode.
    // Does nothing at all (out untouched) until a key is set, when count is 0,
    // or when count is not a multiple of 16. in and out may be the same buffer
    // (but must not overlap otherwise).
    // CIPHER_CFB: out_i = in_i ^ E(chain); chain = ciphertext block i.
    void Encrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode);
    void Decrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode);

    // Whether this processor has the AES instructions (and this build can use them).
    static bool HasAesInstructions();
    // On by default; off keeps this object on the table code, so tests and
    // benchmarks can run it on any processor.
    void SetUseAesInstructions(bool use) { m_useAesInstructions = use && HasAesInstructions(); }
    bool UsesAesInstructions() const { return m_useAesInstructions; }

private:
    bool m_bKeySet = false;
    bool m_useAesInstructions = HasAesInstructions();
    // One row per round (rows 0..10 used, words 0..3 of each row).
    std::uint32_t m_encryptKeys[15][8] = {};
    // Equivalent inverse cipher keys: rows reversed, InvMixColumns on rows 1..9.
    std::uint32_t m_decryptKeys[15][8] = {};
    // The running feedback chain as four big-endian words.
    std::uint32_t m_chain[4] = {};
    // The same round keys as bytes in block order, for the AES instructions.
    alignas(16) unsigned char m_blockEncryptKeys[11][16] = {};
    alignas(16) unsigned char m_blockDecryptKeys[11][16] = {};
};

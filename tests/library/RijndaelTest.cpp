/*
 * These tests check CRijndael on its table code and, where the processor supports them, on its AES
 * instructions, through a fixture parameterized on a bool. They cover single-block known answers,
 * and CFB mode whose chain starts at zero after ExpandKey and carries from one Encrypt or Decrypt
 * call to the next. They also check that any other mode value gives ECB, that refused calls leave
 * the output alone, and how an unkeyed object behaves. Multi-block calls are compared with a
 * block-by-block reference built from EncryptBlock on the table code, and a last plain test
 * switches path partway through a stream.
 */
#include "library/Rijndael.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Reads two hex digits per byte, so "0a1b" gives {0x0a, 0x1b}. Because the loop needs i + 1 <
// size, a trailing odd digit is dropped and an empty string gives an empty vector.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// ExpandKey receives only a pointer, with no length; every key in these tests is 32 hex digits,
// which is 16 bytes.
const char* const kNistKey = "2b7e151628aed2a6abf7158809cf4f3c";
// NIST SP 800-38A F.3.13, CFB128-AES128.
const char* const kNistIv = "000102030405060708090a0b0c0d0e0f";
const char* const kNistPlain = "6bc1bee22e409f96e93d7e117393172a"
                               "ae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52ef"
                               "f69f2445df4f9b17ad2b417be66c3710";
const char* const kNistCipher = "3b3fd92eb72dad20333449f8e83cfb4a"
                                "c8a64537a0b3a93fcde3cdad9f1ce58b"
                                "26751f67a3cbb140b1808cf187a4f4df"
                                "c04b05357c5d1c0eeac4c66f9ff7f2e6";
// The same plaintext under the same key with an all-zero IV.
const char* const kZeroIvCipher = "1636d5ee34f80625d77f8e56ca884345"
                                  "86360140d4086cfd51de95ea001f81dc"
                                  "e3600d8bc70a66d42f560bcb48fa1a77"
                                  "e3c954c288654691d76c291c3c96ff14";

// Every test runs on the table code and, where the processor has them, on the AES instructions.
class Rijndael : public ::testing::TestWithParam<bool>
{
protected:
    // Skipping here marks the AesInstructions instance as skipped on such processors, rather than
    // letting it pass silently on the tables.
    void SetUp() override
    {
        if (GetParam() && !CRijndael::HasAesInstructions())
            GTEST_SKIP() << "this processor has no AES instructions";
    }

    // Checks that the path switch took effect before any key is set. EXPECT rather than ASSERT is
    // used because this helper returns a value.
    CRijndael Fresh() const
    {
        CRijndael cipher;
        cipher.SetUseAesInstructions(GetParam());
        EXPECT_EQ(cipher.UsesAesInstructions(), GetParam());
        return cipher;
    }

    CRijndael Keyed(const std::string& keyHex) const
    {
        CRijndael cipher = Fresh();
        cipher.ExpandKey(FromHex(keyHex).data());
        return cipher;
    }
};

// Bool() yields false then true, and the name generator turns them into the suffixes Tables and
// AesInstructions.
INSTANTIATE_TEST_SUITE_P(Paths, Rijndael, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AesInstructions" : "Tables";
                         });
} // namespace

TEST_P(Rijndael, Fips197KnownAnswersPassBothDirections)
{
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        // FIPS-197 appendix C.1
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        // FIPS-197 appendix B
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        // SP 800-38A F.1.1, ECB-AES128 block 1
        {kNistKey, "6bc1bee22e409f96e93d7e117393172a", "3ad77bb40d7a3660a89ecaf32466ef97"},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own object, so each key is expanded on a fresh cipher.
        const CRijndael cipher = Keyed(c.key);
        Bytes block = FromHex(c.plain);
        Bytes out(16);
        cipher.EncryptBlock(block.data(), out.data());
        EXPECT_EQ(out, FromHex(c.cipher)) << c.key;
        // Passing the same pointer as input and output shows that DecryptBlock accepts overlapping
        // buffers.
        cipher.DecryptBlock(out.data(), out.data()); // in place
        EXPECT_EQ(out, FromHex(c.plain)) << c.key;
    }
}

// After ExpandKey the CFB chain is all zeros, so a one-call CFB encryption must equal CFB-128 with
// a zero IV.
TEST_P(Rijndael, CfbWithZeroChainMatchesCfb128WithZeroIv)
{
    CRijndael cipher = Keyed(kNistKey);
    const Bytes plain = FromHex(kNistPlain);
    Bytes out(plain.size());
    cipher.Encrypt(plain.data(), out.data(), out.size(), CIPHER_CFB);
    EXPECT_EQ(out, FromHex(kZeroIvCipher));

    // Expanding the key again resets the chain to zero, so Decrypt starts from the same point that
    // Encrypt did.
    cipher.ExpandKey(FromHex(kNistKey).data());
    Bytes back(out.size());
    cipher.Decrypt(out.data(), back.data(), back.size(), CIPHER_CFB);
    EXPECT_EQ(back, plain);
}

TEST_P(Rijndael, CfbChainCarriesAcrossCallsLikeNistVectors)
{
    // The chain can only start at zero; a first block whose ciphertext is the
    // NIST IV brings it there, and the vectors then follow block by block.
    CRijndael cipher = Keyed(kNistKey);
    // The primer is IV xor E(0). CFB's first output is primer xor E(chain = 0), which is the IV,
    // and that ciphertext becomes the chain that the NIST vectors expect.
    const Bytes iv = FromHex(kNistIv);
    Bytes keystream(16);
    cipher.EncryptBlock(Bytes(16, 0).data(), keystream.data());
    Bytes primer = iv;
    for (int i = 0; i < 16; ++i)
        primer[i] ^= keystream[i];
    Bytes out(16);
    cipher.Encrypt(primer.data(), out.data(), 16, CIPHER_CFB);
    // ASSERT stops the test here, because every later check depends on the chain now holding the
    // IV.
    ASSERT_EQ(out, iv);

    const Bytes plain = FromHex(kNistPlain);
    Bytes cipherText(plain.size());
    // One block per call, so the chain has to be carried across calls to match the four-block
    // vector.
    for (std::size_t off = 0; off < plain.size(); off += 16)
        cipher.Encrypt(plain.data() + off, cipherText.data() + off, 16, CIPHER_CFB);
    EXPECT_EQ(cipherText, FromHex(kNistCipher));

    cipher.ExpandKey(FromHex(kNistKey).data());
    // After re-keying, decrypting the IV block undoes the primer step and leaves the IV in the
    // chain, as on the encrypt side.
    cipher.Decrypt(iv.data(), out.data(), 16, CIPHER_CFB);
    EXPECT_EQ(out, primer);
    Bytes back(plain.size());
    // Decrypts in two 32-byte calls, a split different from the encrypt side, so the chain must
    // carry the same way in both directions.
    cipher.Decrypt(cipherText.data(), back.data(), 32, CIPHER_CFB);
    cipher.Decrypt(cipherText.data() + 32, back.data() + 32, 32, CIPHER_CFB);
    EXPECT_EQ(back, plain);
}

TEST_P(Rijndael, CfbTwoCallsEqualOneAndExpandKeyRestartsTheStream)
{
    const Bytes plain = FromHex(kNistPlain);
    CRijndael one = Keyed(kNistKey);
    Bytes whole(32);
    one.Encrypt(plain.data(), whole.data(), 32, CIPHER_CFB);

    CRijndael two = Keyed(kNistKey);
    Bytes split(32);
    two.Encrypt(plain.data(), split.data(), 16, CIPHER_CFB);
    two.Encrypt(plain.data() + 16, split.data() + 16, 16, CIPHER_CFB);
    EXPECT_EQ(split, whole);

    CRijndael restarted = Keyed(kNistKey);
    Bytes fresh(32);
    restarted.Encrypt(plain.data(), fresh.data(), 16, CIPHER_CFB);
    // Re-keying mid-stream resets the chain to zero. The second block is then enciphered against
    // zeros instead of the first ciphertext block, so its output must differ from the
    // uninterrupted run.
    restarted.ExpandKey(FromHex(kNistKey).data());
    restarted.Encrypt(plain.data() + 16, fresh.data() + 16, 16, CIPHER_CFB);
    EXPECT_EQ(Bytes(fresh.begin(), fresh.begin() + 16), Bytes(whole.begin(), whole.begin() + 16));
    EXPECT_NE(Bytes(fresh.begin() + 16, fresh.end()), Bytes(whole.begin() + 16, whole.end()));
}

TEST_P(Rijndael, CfbWorksInPlaceOverLongBuffers)
{
    // 4096 + 48 bytes is 259 blocks, and the byte pattern i * 7 + 3 wraps modulo 256.
    Bytes data(4096 + 48);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    const Bytes original = data;
    CRijndael enc = Keyed("000102030405060708090a0b0c0d0e0f");
    Bytes separate(data.size());
    enc.Encrypt(data.data(), separate.data(), data.size(), CIPHER_CFB);
    // Re-keying resets the chain so the in-place pass starts from zero, the same as the
    // separate-buffer pass.
    enc.ExpandKey(FromHex("000102030405060708090a0b0c0d0e0f").data());
    enc.Encrypt(data.data(), data.data(), data.size(), CIPHER_CFB);
    EXPECT_EQ(data, separate);

    CRijndael dec = Keyed("000102030405060708090a0b0c0d0e0f");
    dec.Decrypt(data.data(), data.data(), data.size(), CIPHER_CFB);
    EXPECT_EQ(data, original);
}

TEST_P(Rijndael, EveryModeButCfbIsBlockByBlockEcb)
{
    const Bytes plain = FromHex(kNistPlain);
    // SP 800-38A F.1.1, ECB-AES128.
    const Bytes expected = FromHex("3ad77bb40d7a3660a89ecaf32466ef97"
                                   "f5d3d58503b9699de785895a96fdbaaf"
                                   "43b1cd7f598ece23881b00e3ed030688"
                                   "7b0c785e27e8ad3f8223207104725dd4");
    // None of these values is CIPHER_CFB, and each one is expected to produce the ECB vectors in
    // both directions, negative values included.
    for (int mode : {int(CIPHER_ECB), 1, 3, -1})
    {
        CRijndael cipher = Keyed(kNistKey);
        Bytes out(plain.size());
        cipher.Encrypt(plain.data(), out.data(), out.size(), mode);
        EXPECT_EQ(out, expected) << "mode " << mode;
        Bytes back(plain.size());
        cipher.Decrypt(out.data(), back.data(), back.size(), mode);
        EXPECT_EQ(back, plain) << "mode " << mode;
    }
}

TEST_P(Rijndael, EcbDoesNotTouchTheCfbChain)
{
    const Bytes plain = FromHex(kNistPlain);
    CRijndael cipher = Keyed(kNistKey);
    Bytes scratch(plain.size());
    // Only the first two blocks go through ECB. The CFB call that follows must still start from a
    // zero chain.
    cipher.Encrypt(plain.data(), scratch.data(), 32, CIPHER_ECB);
    Bytes out(plain.size());
    cipher.Encrypt(plain.data(), out.data(), out.size(), CIPHER_CFB);
    EXPECT_EQ(out, FromHex(kZeroIvCipher));
}

// Output is prefilled with 0xEE, so any write by a refused call, even a partial one, shows up as a
// mismatch.
TEST_P(Rijndael, RefusedCallsLeaveTheOutputUntouched)
{
    const Bytes plain = FromHex(kNistPlain);
    const Bytes untouched(plain.size(), 0xEE);
    struct Case
    {
        bool keyed;
        std::size_t count;
        const char* what;
    } cases[] = {
        {true, 15, "count not a multiple of 16"},
        {true, 0, "count 0"},
        {true, 17, "count 17"},
        {false, 32, "no key"},
    };
    // Each refusal case is tried in both ECB and CFB, on a new object every time.
    for (const Case& c : cases)
        for (CipherMode mode : {CIPHER_ECB, CIPHER_CFB})
        {
            CRijndael cipher = Fresh();
            if (c.keyed)
                cipher.ExpandKey(FromHex(kNistKey).data());
            Bytes out = untouched;
            cipher.Encrypt(plain.data(), out.data(), c.count, mode);
            EXPECT_EQ(out, untouched) << c.what;
            // Decrypting the plaintext bytes is fine here, because the call is expected to be
            // refused before it reads them.
            cipher.Decrypt(plain.data(), out.data(), c.count, mode);
            EXPECT_EQ(out, untouched) << c.what;
        }
}

// A null key leaves the object unkeyed. EncryptBlock and DecryptBlock then return without writing,
// while XorBlock throws std::logic_error.
TEST_P(Rijndael, UnkeyedObjectRefusesBlocksAndNullKeyLeavesItUnkeyed)
{
    CRijndael cipher = Fresh();
    cipher.ExpandKey(nullptr);
    EXPECT_FALSE(cipher.IsKeySet());
    Bytes block(16, 0xAB);
    const Bytes before = block;
    cipher.EncryptBlock(FromHex(kNistPlain).data(), block.data());
    cipher.DecryptBlock(FromHex(kNistPlain).data(), block.data());
    EXPECT_EQ(block, before);
    EXPECT_THROW(cipher.XorBlock(block.data(), before.data()), std::logic_error);
    // A second call captures the exception so that its message text can be compared as well as its
    // type.
    try
    {
        cipher.XorBlock(block.data(), before.data());
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Object not Initialized");
    }

    cipher.ExpandKey(FromHex(kNistKey).data());
    // A null key is ignored once a key is set, so the earlier key stays in force.
    cipher.ExpandKey(nullptr); // keeps the key it has
    EXPECT_TRUE(cipher.IsKeySet());
    // The block still equals before, because the calls above wrote nothing, so XORing the two
    // gives all zeros.
    cipher.XorBlock(block.data(), before.data());
    EXPECT_EQ(block, Bytes(16, 0));
}

namespace
{
// The i >> 8 term keeps the data from repeating every 256 bytes. With seed 0, i = 0 gives 0, while
// i = 256 gives (33536 + 1) & 0xFF = 1.
Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
    return data;
}

// CFB-128 and ECB built block by block from the table code's block cipher.
Bytes ReferenceCfbEncrypt(const Bytes& key, const Bytes& plain)
{
    // Forces the table path, so the reference does not depend on the test parameter.
    CRijndael block;
    block.SetUseAesInstructions(false);
    block.ExpandKey(key.data());
    Bytes chain(16, 0), out(plain.size());
    for (std::size_t off = 0; off < plain.size(); off += 16)
    {
        // Enciphers the chain in place. The loop below then XORs in the plaintext and makes the
        // resulting ciphertext the next chain.
        block.EncryptBlock(chain.data(), chain.data());
        for (int i = 0; i < 16; ++i)
            chain[i] = out[off + i] = plain[off + i] ^ chain[i];
    }
    return out;
}

Bytes ReferenceEcbEncrypt(const Bytes& key, const Bytes& plain)
{
    CRijndael block;
    block.SetUseAesInstructions(false);
    block.ExpandKey(key.data());
    Bytes out(plain.size());
    for (std::size_t off = 0; off < plain.size(); off += 16)
        block.EncryptBlock(plain.data() + off, out.data() + off);
    return out;
}

// Runs Encrypt or Decrypt over data in calls of the given block counts, cycled.
void InCalls(CRijndael& cipher, bool encrypt, const Bytes& in, Bytes& out, int mode,
             const std::vector<std::size_t>& pieces)
{
    // Each call covers pieces[i] blocks, with the pieces list reused cyclically, and is capped at
    // the bytes left. For 17 blocks with {7, 9}, the calls cover 7, 9 and then 1 block; {1 << 20}
    // always means a single call.
    std::size_t off = 0;
    for (std::size_t i = 0; off < in.size(); ++i)
    {
        const std::size_t n = std::min(pieces[i % pieces.size()] * 16, in.size() - off);
        if (encrypt)
            cipher.Encrypt(in.data() + off, out.data() + off, n, mode);
        else
            cipher.Decrypt(in.data() + off, out.data() + off, n, mode);
        off += n;
    }
}
} // namespace

TEST_P(Rijndael, MultiBlockCallsMatchTheBlockCipherForEveryLengthSplitAndBuffer)
{
    // Lengths around the groups of blocks the ciphers work on side by side,
    // calls split at odd places, separate buffers and in place.
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::vector<std::vector<std::size_t>> splits = {{1u << 20}, {1}, {3, 8, 5}, {7, 9}};
    for (std::size_t blocks : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 33, 100})
        for (const auto& pieces : splits)
            for (bool inPlace : {false, true})
                for (int mode : {int(CIPHER_CFB), int(CIPHER_ECB)})
                {
                    const Bytes plain = Pattern(16 * blocks, static_cast<unsigned>(blocks));
                    const Bytes expected =
                        mode == CIPHER_CFB ? ReferenceCfbEncrypt(key, plain) : ReferenceEcbEncrypt(key, plain);
                    const std::string what = "blocks " + std::to_string(blocks) + ", first piece " +
                                             std::to_string(pieces[0]) + (inPlace ? ", in place" : "") +
                                             ", mode " + std::to_string(mode);

                    CRijndael enc = Fresh();
                    enc.ExpandKey(key.data());
                    // For in-place runs, out starts as a copy of plain and serves as both input
                    // and output.
                    Bytes out = inPlace ? plain : Bytes(plain.size());
                    InCalls(enc, true, inPlace ? out : plain, out, mode, pieces);
                    // ASSERT stops at the first failing combination, which avoids a flood of
                    // repeated failures from the nested loops.
                    ASSERT_EQ(out, expected) << what;

                    CRijndael dec = Fresh();
                    dec.ExpandKey(key.data());
                    Bytes back = inPlace ? out : Bytes(out.size());
                    InCalls(dec, false, inPlace ? back : out, back, mode, pieces);
                    ASSERT_EQ(back, plain) << what;
                }
}

// This is not parameterized because it switches between the paths itself, and it needs both of
// them.
TEST(RijndaelPaths, StreamCarriesOnWhenAnObjectChangesPath)
{
    if (!CRijndael::HasAesInstructions())
        GTEST_SKIP() << "this processor has no AES instructions";
    const Bytes key = FromHex(kNistKey);
    const Bytes plain = Pattern(16 * 20, 5);
    const Bytes expected = ReferenceCfbEncrypt(key, plain);
    for (bool startOnInstructions : {false, true})
    {
        CRijndael enc;
        enc.SetUseAesInstructions(startOnInstructions);
        enc.ExpandKey(key.data());
        Bytes out(plain.size());
        // Encrypts 11 blocks on one path and the remaining 9 on the other, so the chain must pass
        // between the paths unchanged.
        enc.Encrypt(plain.data(), out.data(), 16 * 11, CIPHER_CFB);
        enc.SetUseAesInstructions(!startOnInstructions);
        enc.Encrypt(plain.data() + 16 * 11, out.data() + 16 * 11, 16 * 9, CIPHER_CFB);
        EXPECT_EQ(out, expected) << startOnInstructions;

        CRijndael dec;
        dec.SetUseAesInstructions(startOnInstructions);
        dec.ExpandKey(key.data());
        // Decryption splits at 9 blocks instead of 11 and runs in place, so the switch falls at a
        // different block than it did for encryption.
        dec.Decrypt(out.data(), out.data(), 16 * 9, CIPHER_CFB);
        dec.SetUseAesInstructions(!startOnInstructions);
        dec.Decrypt(out.data() + 16 * 9, out.data() + 16 * 9, 16 * 11, CIPHER_CFB);
        EXPECT_EQ(out, plain) << startOnInstructions;
    }
}

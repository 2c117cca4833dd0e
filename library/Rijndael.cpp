#include "library/Rijndael.h"

#include "library/RijndaelNi.h"

#include <cstring>
#include <stdexcept>

#if defined(__GNUC__)
#define AES_INLINE inline __attribute__((always_inline))
#else
#define AES_INLINE inline
#endif

namespace
{
constexpr int kRounds = 10;

// The S-boxes and round tables of FIPS-197, computed by the compiler.
// te[k][x] is S(x) times the MixColumns column (02 01 01 03) rotated right by
// 8k bits; td[k][x] is InvS(x) times (0e 09 0d 0b) rotated likewise.
struct AesTables
{
    std::uint32_t te[4][256];
    std::uint32_t td[4][256];
    std::uint8_t sbox[256];
    std::uint8_t invSbox[256];
};

constexpr std::uint8_t XTime(std::uint8_t x)
{
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

constexpr std::uint8_t GfMul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t r = 0;
    while (b)
    {
        if (b & 1)
            r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

constexpr std::uint8_t Rotl8(std::uint8_t x, int n)
{
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr std::uint32_t Ror32(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

constexpr std::uint32_t Column(std::uint8_t s, std::uint8_t a, std::uint8_t b, std::uint8_t c,
                               std::uint8_t d)
{
    return (std::uint32_t(GfMul(s, a)) << 24) | (std::uint32_t(GfMul(s, b)) << 16) |
           (std::uint32_t(GfMul(s, c)) << 8) | std::uint32_t(GfMul(s, d));
}

constexpr AesTables MakeTables()
{
    AesTables t{};
    // Walk the multiplicative group with generator 3: p runs over 3^k, q over
    // 3^-k, so q is the inverse of p; the S-box is the affine map of the inverse.
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    do
    {
        p = static_cast<std::uint8_t>(p ^ XTime(p));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80)
            q ^= 0x09;
        const std::uint8_t x = q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4);
        t.sbox[p] = x ^ 0x63;
    } while (p != 1);
    t.sbox[0] = 0x63;
    for (int i = 0; i < 256; ++i)
        t.invSbox[t.sbox[i]] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 256; ++i)
    {
        const std::uint32_t e = Column(t.sbox[i], 2, 1, 1, 3);
        const std::uint32_t d = Column(t.invSbox[i], 0x0E, 0x09, 0x0D, 0x0B);
        for (int k = 0; k < 4; ++k)
        {
            t.te[k][i] = k ? Ror32(e, 8 * k) : e;
            t.td[k][i] = k ? Ror32(d, 8 * k) : d;
        }
    }
    return t;
}

alignas(64) constexpr AesTables kTables = MakeTables();

constexpr std::uint8_t kRoundConstants[kRounds] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                                   0x20, 0x40, 0x80, 0x1B, 0x36};

static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED && kTables.sbox[0xFF] == 0x16,
              "S-box differs from FIPS-197");
static_assert(kTables.te[0][0x00] == 0xC66363A5u && kTables.td[0][0x00] == 0x51F4A750u,
              "round tables differ from FIPS-197");

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline std::uint32_t Load32(const unsigned char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap32(v);
}

inline void Store32(unsigned char* p, std::uint32_t v)
{
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, sizeof v);
}
#else
inline std::uint32_t Load32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

inline void Store32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
#endif

inline void LoadBlock(const unsigned char* p, std::uint32_t w[4])
{
    for (int c = 0; c < 4; ++c)
        w[c] = Load32(p + 4 * c);
}

inline void StoreBlock(unsigned char* p, const std::uint32_t w[4])
{
    for (int c = 0; c < 4; ++c)
        Store32(p + 4 * c, w[c]);
}

inline unsigned B0(std::uint32_t w) { return w >> 24; }
inline unsigned B1(std::uint32_t w) { return (w >> 16) & 0xFF; }
inline unsigned B2(std::uint32_t w) { return (w >> 8) & 0xFF; }
inline unsigned B3(std::uint32_t w) { return w & 0xFF; }

inline std::uint32_t SubWord(std::uint32_t w)
{
    const auto& s = kTables.sbox;
    return (std::uint32_t(s[B0(w)]) << 24) | (std::uint32_t(s[B1(w)]) << 16) |
           (std::uint32_t(s[B2(w)]) << 8) | std::uint32_t(s[B3(w)]);
}

inline std::uint32_t InvMixColumn(std::uint32_t w)
{
    // td[k][InvS(S(x))] undoes the S-box, leaving InvMixColumns of the byte.
    const auto& t = kTables;
    return t.td[0][t.sbox[B0(w)]] ^ t.td[1][t.sbox[B1(w)]] ^ t.td[2][t.sbox[B2(w)]] ^
           t.td[3][t.sbox[B3(w)]];
}

// One column of a full round (SubBytes, ShiftRows, MixColumns, AddRoundKey,
// or the equivalent inverse cipher's steps): a, b, c, d are the state columns
// c, c+1, c+2, c+3 (mod 4). ShiftRows feeds row k from column c + k, its
// inverse from column c - k, so the inverse cipher swaps b and d.
template <bool Forward>
AES_INLINE std::uint32_t RoundColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                     std::uint32_t key)
{
    if (Forward)
    {
        const auto& te = kTables.te;
        return te[0][B0(a)] ^ te[1][B1(b)] ^ te[2][B2(c)] ^ te[3][B3(d)] ^ key;
    }
    const auto& td = kTables.td;
    return td[0][B0(a)] ^ td[1][B1(d)] ^ td[2][B2(c)] ^ td[3][B3(b)] ^ key;
}

// The last round has no MixColumns. Forward, the plain S-box byte is picked out
// of the round table whose column has the factor 01 at that position.
template <bool Forward>
AES_INLINE std::uint32_t LastColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                    std::uint32_t key)
{
    if (Forward)
    {
        const auto& te = kTables.te;
        return (te[2][B0(a)] & 0xFF000000u) ^ (te[3][B1(b)] & 0x00FF0000u) ^ (te[0][B2(c)] & 0x0000FF00u) ^
               (te[1][B3(d)] & 0x000000FFu) ^ key;
    }
    const auto& si = kTables.invSbox;
    return (std::uint32_t(si[B0(a)]) << 24) ^ (std::uint32_t(si[B1(d)]) << 16) ^
           (std::uint32_t(si[B2(c)]) << 8) ^ std::uint32_t(si[B3(b)]) ^ key;
}

// The rounds are unrolled so that the state stays in registers and the round
// keys are read at fixed offsets.
#if defined(__clang__)
#define AES_UNROLL _Pragma("unroll")
#elif defined(__GNUC__)
#define AES_UNROLL _Pragma("GCC unroll 16")
#else
#define AES_UNROLL
#endif

// The whole cipher of one block held as four big-endian words, with the
// encryption keys forward or the equivalent inverse keys backward.
template <bool Forward>
AES_INLINE void CipherWords(const std::uint32_t (*rk)[8], const std::uint32_t in[4], std::uint32_t out[4])
{
    std::uint32_t s0 = in[0] ^ rk[0][0], s1 = in[1] ^ rk[0][1], s2 = in[2] ^ rk[0][2], s3 = in[3] ^ rk[0][3];
    AES_UNROLL
    for (int r = 1; r < kRounds; ++r)
    {
        const std::uint32_t t0 = RoundColumn<Forward>(s0, s1, s2, s3, rk[r][0]);
        const std::uint32_t t1 = RoundColumn<Forward>(s1, s2, s3, s0, rk[r][1]);
        const std::uint32_t t2 = RoundColumn<Forward>(s2, s3, s0, s1, rk[r][2]);
        const std::uint32_t t3 = RoundColumn<Forward>(s3, s0, s1, s2, rk[r][3]);
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    const std::uint32_t* last = rk[kRounds];
    out[0] = LastColumn<Forward>(s0, s1, s2, s3, last[0]);
    out[1] = LastColumn<Forward>(s1, s2, s3, s0, last[1]);
    out[2] = LastColumn<Forward>(s2, s3, s0, s1, last[2]);
    out[3] = LastColumn<Forward>(s3, s0, s1, s2, last[3]);
}

template <bool Forward>
void EcbTable(const std::uint32_t (*rk)[8], const unsigned char* in, unsigned char* out, std::size_t blocks)
{
    std::uint32_t s[4];
    for (; blocks > 0; --blocks, in += CRijndael::BLOCK_SIZE, out += CRijndael::BLOCK_SIZE)
    {
        LoadBlock(in, s);
        CipherWords<Forward>(rk, s, s);
        StoreBlock(out, s);
    }
}

// chain: the feedback block as words, on entry and on return.
void CfbEncryptTable(const std::uint32_t (*rk)[8], std::uint32_t chain[4], const unsigned char* in,
                     unsigned char* out, std::size_t blocks)
{
    // A local chain: stores through out could alias the caller's.
    std::uint32_t c[4] = {chain[0], chain[1], chain[2], chain[3]};
    std::uint32_t s[4];
    for (; blocks > 0; --blocks, in += CRijndael::BLOCK_SIZE, out += CRijndael::BLOCK_SIZE)
    {
        CipherWords<true>(rk, c, s);
        for (int k = 0; k < 4; ++k)
            c[k] = Load32(in + 4 * k) ^ s[k];
        StoreBlock(out, c);
    }
    for (int k = 0; k < 4; ++k)
        chain[k] = c[k];
}

void CfbDecryptTable(const std::uint32_t (*rk)[8], std::uint32_t chain[4], const unsigned char* in,
                     unsigned char* out, std::size_t blocks)
{
    // Each keystream is the cipher of a block already read, not of a result,
    // so the iterations are independent and the processor overlaps them.
    // Writing two to four blocks side by side measured slower: the state no
    // longer fits the registers.
    std::uint32_t c[4] = {chain[0], chain[1], chain[2], chain[3]};
    std::uint32_t p[4];
    std::uint32_t s[4];
    for (; blocks > 0; --blocks, in += CRijndael::BLOCK_SIZE, out += CRijndael::BLOCK_SIZE)
    {
        LoadBlock(in, p);
        CipherWords<true>(rk, c, s);
        for (int k = 0; k < 4; ++k)
        {
            s[k] ^= p[k];
            c[k] = p[k];
        }
        StoreBlock(out, s);
    }
    for (int k = 0; k < 4; ++k)
        chain[k] = c[k];
}
} // namespace

bool CRijndael::HasAesInstructions()
{
    return AesNi::Available();
}

void CRijndael::ExpandKey(const unsigned char* key)
{
    if (!key)
        return;
    std::uint32_t w[4 * (kRounds + 1)];
    for (int i = 0; i < 4; ++i)
        w[i] = Load32(key + 4 * i);
    for (int i = 4; i < 4 * (kRounds + 1); ++i)
    {
        std::uint32_t temp = w[i - 1];
        if (i % 4 == 0)
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t(kRoundConstants[i / 4 - 1]) << 24);
        w[i] = w[i - 4] ^ temp;
    }
    for (int r = 0; r <= kRounds; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            m_encryptKeys[r][c] = w[4 * r + c];
            const std::uint32_t dk = w[4 * (kRounds - r) + c];
            m_decryptKeys[r][c] = (r == 0 || r == kRounds) ? dk : InvMixColumn(dk);
        }
        StoreBlock(m_blockEncryptKeys[r], m_encryptKeys[r]);
        StoreBlock(m_blockDecryptKeys[r], m_decryptKeys[r]);
    }
    for (std::uint32_t& c : m_chain)
        c = 0;
    m_bKeySet = true;
}

void CRijndael::EncryptBlock(const unsigned char* in, unsigned char* out) const
{
    if (!m_bKeySet)
        return;
    if (m_useAesInstructions)
        AesNi::EncryptEcb(m_blockEncryptKeys, in, out, 1);
    else
        EcbTable<true>(m_encryptKeys, in, out, 1);
}

void CRijndael::DecryptBlock(const unsigned char* in, unsigned char* out) const
{
    if (!m_bKeySet)
        return;
    if (m_useAesInstructions)
        AesNi::DecryptEcb(m_blockDecryptKeys, in, out, 1);
    else
        EcbTable<false>(m_decryptKeys, in, out, 1);
}

void CRijndael::XorBlock(unsigned char* buffer, const unsigned char* other) const
{
    if (!m_bKeySet)
        throw std::logic_error("Object not Initialized");
    for (int i = 0; i < BLOCK_SIZE; ++i)
        buffer[i] ^= other[i];
}

// CFB chains each block to the ciphertext before it; on the AES instructions
// the chain travels as bytes.
void CRijndael::Encrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode)
{
    if (!m_bKeySet || count == 0 || count % BLOCK_SIZE != 0)
        return;
    const std::size_t blocks = count / BLOCK_SIZE;
    if (mode == CIPHER_CFB && m_useAesInstructions)
    {
        unsigned char chain[BLOCK_SIZE];
        StoreBlock(chain, m_chain);
        AesNi::EncryptCfb(m_blockEncryptKeys, chain, in, out, blocks);
        LoadBlock(chain, m_chain);
    }
    else if (mode == CIPHER_CFB)
        CfbEncryptTable(m_encryptKeys, m_chain, in, out, blocks);
    else if (m_useAesInstructions)
        AesNi::EncryptEcb(m_blockEncryptKeys, in, out, blocks);
    else
        EcbTable<true>(m_encryptKeys, in, out, blocks);
}

// Both CFB directions run the forward cipher over the chain.
void CRijndael::Decrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode)
{
    if (!m_bKeySet || count == 0 || count % BLOCK_SIZE != 0)
        return;
    const std::size_t blocks = count / BLOCK_SIZE;
    if (mode == CIPHER_CFB && m_useAesInstructions)
    {
        unsigned char chain[BLOCK_SIZE];
        StoreBlock(chain, m_chain);
        AesNi::DecryptCfb(m_blockEncryptKeys, chain, in, out, blocks);
        LoadBlock(chain, m_chain);
    }
    else if (mode == CIPHER_CFB)
        CfbDecryptTable(m_encryptKeys, m_chain, in, out, blocks);
    else if (m_useAesInstructions)
        AesNi::DecryptEcb(m_blockDecryptKeys, in, out, blocks);
    else
        EcbTable<false>(m_decryptKeys, in, out, blocks);
}

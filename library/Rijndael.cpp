#include "library/Rijndael.h"

#include <stdexcept>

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

// One column of a full forward round (SubBytes, ShiftRows, MixColumns,
// AddRoundKey): a, b, c, d are the state words that feed its four rows.
inline std::uint32_t EncryptColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                   std::uint32_t key)
{
    const auto& te = kTables.te;
    return te[0][B0(a)] ^ te[1][B1(b)] ^ te[2][B2(c)] ^ te[3][B3(d)] ^ key;
}

// The same for the equivalent inverse cipher.
inline std::uint32_t DecryptColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                   std::uint32_t key)
{
    const auto& td = kTables.td;
    return td[0][B0(a)] ^ td[1][B1(b)] ^ td[2][B2(c)] ^ td[3][B3(d)] ^ key;
}

// The last forward round has no MixColumns: the plain S-box byte is picked out
// of the round table whose column has the factor 01 at that position.
inline std::uint32_t EncryptLastColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                       std::uint32_t key)
{
    const auto& te = kTables.te;
    return (te[2][B0(a)] & 0xFF000000u) ^ (te[3][B1(b)] & 0x00FF0000u) ^ (te[0][B2(c)] & 0x0000FF00u) ^
           (te[1][B3(d)] & 0x000000FFu) ^ key;
}

inline std::uint32_t DecryptLastColumn(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                       std::uint32_t key)
{
    const auto& si = kTables.invSbox;
    return (std::uint32_t(si[B0(a)]) << 24) ^ (std::uint32_t(si[B1(b)]) << 16) ^
           (std::uint32_t(si[B2(c)]) << 8) ^ std::uint32_t(si[B3(d)]) ^ key;
}
} // namespace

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
        for (int c = 0; c < 4; ++c)
        {
            m_encryptKeys[r][c] = w[4 * r + c];
            const std::uint32_t dk = w[4 * (kRounds - r) + c];
            m_decryptKeys[r][c] = (r == 0 || r == kRounds) ? dk : InvMixColumn(dk);
        }
    for (std::uint32_t& c : m_chain)
        c = 0;
    m_bKeySet = true;
}

inline void CRijndael::EncryptWords(const std::uint32_t in[4], std::uint32_t out[4]) const
{
    const auto& rk = m_encryptKeys;
    std::uint32_t s0 = in[0] ^ rk[0][0], s1 = in[1] ^ rk[0][1], s2 = in[2] ^ rk[0][2], s3 = in[3] ^ rk[0][3];
    std::uint32_t t0, t1, t2, t3;
    // Rounds 1..9 in pairs, state moving s -> t -> s; round 9 leaves it in t.
    for (int r = 1;; r += 2)
    {
        t0 = EncryptColumn(s0, s1, s2, s3, rk[r][0]);
        t1 = EncryptColumn(s1, s2, s3, s0, rk[r][1]);
        t2 = EncryptColumn(s2, s3, s0, s1, rk[r][2]);
        t3 = EncryptColumn(s3, s0, s1, s2, rk[r][3]);
        if (r == kRounds - 1)
            break;
        s0 = EncryptColumn(t0, t1, t2, t3, rk[r + 1][0]);
        s1 = EncryptColumn(t1, t2, t3, t0, rk[r + 1][1]);
        s2 = EncryptColumn(t2, t3, t0, t1, rk[r + 1][2]);
        s3 = EncryptColumn(t3, t0, t1, t2, rk[r + 1][3]);
    }
    const std::uint32_t* last = rk[kRounds];
    out[0] = EncryptLastColumn(t0, t1, t2, t3, last[0]);
    out[1] = EncryptLastColumn(t1, t2, t3, t0, last[1]);
    out[2] = EncryptLastColumn(t2, t3, t0, t1, last[2]);
    out[3] = EncryptLastColumn(t3, t0, t1, t2, last[3]);
}

inline void CRijndael::DecryptWords(const std::uint32_t in[4], std::uint32_t out[4]) const
{
    const auto& rk = m_decryptKeys;
    std::uint32_t s0 = in[0] ^ rk[0][0], s1 = in[1] ^ rk[0][1], s2 = in[2] ^ rk[0][2], s3 = in[3] ^ rk[0][3];
    std::uint32_t t0, t1, t2, t3;
    for (int r = 1;; r += 2)
    {
        t0 = DecryptColumn(s0, s3, s2, s1, rk[r][0]);
        t1 = DecryptColumn(s1, s0, s3, s2, rk[r][1]);
        t2 = DecryptColumn(s2, s1, s0, s3, rk[r][2]);
        t3 = DecryptColumn(s3, s2, s1, s0, rk[r][3]);
        if (r == kRounds - 1)
            break;
        s0 = DecryptColumn(t0, t3, t2, t1, rk[r + 1][0]);
        s1 = DecryptColumn(t1, t0, t3, t2, rk[r + 1][1]);
        s2 = DecryptColumn(t2, t1, t0, t3, rk[r + 1][2]);
        s3 = DecryptColumn(t3, t2, t1, t0, rk[r + 1][3]);
    }
    const std::uint32_t* last = rk[kRounds];
    out[0] = DecryptLastColumn(t0, t3, t2, t1, last[0]);
    out[1] = DecryptLastColumn(t1, t0, t3, t2, last[1]);
    out[2] = DecryptLastColumn(t2, t1, t0, t3, last[2]);
    out[3] = DecryptLastColumn(t3, t2, t1, t0, last[3]);
}

void CRijndael::EncryptBlock(const unsigned char* in, unsigned char* out) const
{
    if (!m_bKeySet)
        return;
    std::uint32_t s[4] = {Load32(in), Load32(in + 4), Load32(in + 8), Load32(in + 12)};
    EncryptWords(s, s);
    for (int c = 0; c < 4; ++c)
        Store32(out + 4 * c, s[c]);
}

void CRijndael::DecryptBlock(const unsigned char* in, unsigned char* out) const
{
    if (!m_bKeySet)
        return;
    std::uint32_t s[4] = {Load32(in), Load32(in + 4), Load32(in + 8), Load32(in + 12)};
    DecryptWords(s, s);
    for (int c = 0; c < 4; ++c)
        Store32(out + 4 * c, s[c]);
}

void CRijndael::XorBlock(unsigned char* buffer, const unsigned char* other) const
{
    if (!m_bKeySet)
        throw std::logic_error("Object not Initialized");
    for (int i = 0; i < BLOCK_SIZE; ++i)
        buffer[i] ^= other[i];
}

void CRijndael::Encrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode)
{
    if (!m_bKeySet || count == 0 || count % BLOCK_SIZE != 0)
        return;
    std::uint32_t s[4];
    if (mode == CIPHER_CFB)
    {
        // A local chain: stores through out could alias the member.
        std::uint32_t chain[4] = {m_chain[0], m_chain[1], m_chain[2], m_chain[3]};
        for (std::size_t off = 0; off < count; off += BLOCK_SIZE)
        {
            EncryptWords(chain, s);
            for (int c = 0; c < 4; ++c)
            {
                chain[c] = Load32(in + off + 4 * c) ^ s[c];
                Store32(out + off + 4 * c, chain[c]);
            }
        }
        for (int c = 0; c < 4; ++c)
            m_chain[c] = chain[c];
        return;
    }
    for (std::size_t off = 0; off < count; off += BLOCK_SIZE)
    {
        for (int c = 0; c < 4; ++c)
            s[c] = Load32(in + off + 4 * c);
        EncryptWords(s, s);
        for (int c = 0; c < 4; ++c)
            Store32(out + off + 4 * c, s[c]);
    }
}

void CRijndael::Decrypt(const unsigned char* in, unsigned char* out, std::size_t count, int mode)
{
    if (!m_bKeySet || count == 0 || count % BLOCK_SIZE != 0)
        return;
    std::uint32_t s[4];
    if (mode == CIPHER_CFB)
    {
        // Both directions run the forward cipher over the chain.
        std::uint32_t chain[4] = {m_chain[0], m_chain[1], m_chain[2], m_chain[3]};
        for (std::size_t off = 0; off < count; off += BLOCK_SIZE)
        {
            EncryptWords(chain, s);
            for (int c = 0; c < 4; ++c)
                chain[c] = Load32(in + off + 4 * c);
            for (int c = 0; c < 4; ++c)
                Store32(out + off + 4 * c, chain[c] ^ s[c]);
        }
        for (int c = 0; c < 4; ++c)
            m_chain[c] = chain[c];
        return;
    }
    for (std::size_t off = 0; off < count; off += BLOCK_SIZE)
    {
        for (int c = 0; c < 4; ++c)
            s[c] = Load32(in + off + 4 * c);
        DecryptWords(s, s);
        for (int c = 0; c < 4; ++c)
            Store32(out + off + 4 * c, s[c]);
    }
}

/*
 * Builds the AES lookup tables over GF(2^8): power and log tables from generator 3, the round
 * constants, the S-box and its inverse, and four byte-rotated round tables each for encryption and
 * decryption. All of them are filled only by Generate.
 */
#include "library/AesTables.h"

namespace
{
std::uint32_t Rotr8(std::uint32_t x)
{
    return (x >> 8) | (x << 24);
}
} // namespace

void CAesTables::Generate()
{
    std::uint32_t x = 1;
    for (int i = 0; i < 256; ++i)
    {
        m_pow[i] = x;
        // The final step writes m_log[1] = 255, which both the mod 255 in mul and the 255 - log in
        // the inverse treat as 0.
        m_log[x] = static_cast<std::uint32_t>(i);
        x = (x ^ (x << 1) ^ ((x & 0x80) ? 0x11B : 0)) & 0xFF; // times 3
    }
    const auto mul = [this](std::uint32_t a, std::uint32_t b) -> std::uint32_t {
        return (a && b) ? m_pow[(m_log[a] + m_log[b]) % 255] : 0;
    };

    x = 1;
    for (std::uint32_t& rc : m_roundConstants)
    {
        rc = x;
        // Doubling in the field gives 1, 2, 4 ... 0x80, then 0x1B and 0x36.
        x = mul(x, 2);
    }

    for (std::uint32_t i = 0; i < 256; ++i)
    {
        // Multiplicative inverse, then the affine transform with 0x63.
        std::uint32_t y = i ? m_pow[255 - m_log[i]] : 0;
        std::uint32_t s = y;
        for (int k = 0; k < 4; ++k)
        {
            y = ((y << 1) | (y >> 7)) & 0xFF;
            s ^= y;
        }
        s ^= 0x63;
        m_sbox[i] = s;
        m_invSbox[s] = i;
    }

    for (std::uint32_t i = 0; i < 256; ++i)
    {
        const std::uint32_t s = m_sbox[i];
        const std::uint32_t v = m_invSbox[i];
        // The column is (2s, s, s, 3s), packed high byte first; the inverse packs (0E, 09, 0D, 0B)
        // times v.
        m_forward[0][i] = (mul(s, 2) << 24) | (s << 16) | (s << 8) | mul(s, 3);
        m_inverse[0][i] = (mul(v, 0x0E) << 24) | (mul(v, 0x09) << 16) | (mul(v, 0x0D) << 8) | mul(v, 0x0B);
        for (int k = 1; k < 4; ++k)
        {
            // Table k is table 0 rotated right by 8k bits.
            m_forward[k][i] = Rotr8(m_forward[k - 1][i]);
            m_inverse[k][i] = Rotr8(m_inverse[k - 1][i]);
        }
    }
}

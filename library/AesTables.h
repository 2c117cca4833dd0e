#pragma once

// A run-time generated set of AES tables in GF(2^8) (generator 3, polynomial
// 0x11B). The main frame generates one at construction; the cipher itself
// uses the compile-time tables of CRijndael.

#include <cstdint>

class CAesTables
{
public:
    // Fills every table; safe to call more than once.
    void Generate();

    std::uint32_t m_pow[256] = {};             // 3^i
    std::uint32_t m_log[256] = {};             // log base 3; m_log[0] unused
    std::uint32_t m_roundConstants[10] = {};   // 01 02 04 ... 1B 36
    std::uint32_t m_sbox[256] = {};
    std::uint32_t m_invSbox[256] = {};
    std::uint32_t m_forward[4][256] = {};      // S(x) * (02 01 01 03), each table rotated 8 bits right of the one before
    std::uint32_t m_inverse[4][256] = {};      // InvS(x) * (0e 09 0d 0b), likewise
};

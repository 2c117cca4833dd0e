#include "library/RijndaelNi.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define VANTOREL_AES_NI 1
#endif

#ifdef VANTOREL_AES_NI

#include <immintrin.h>

// Only these functions use the AES instructions; the rest of the program runs
// on any processor of the architecture.
#define AES_NI_TARGET __attribute__((target("aes,sse2")))

namespace
{
constexpr int kRounds = 10;
// Blocks in flight: enough to cover the latency of the AES instructions on
// the processors that issue more than one per cycle.
constexpr std::size_t kLanes = 8;

struct Keys
{
    __m128i k[kRounds + 1];
};

AES_NI_TARGET inline Keys LoadKeys(const unsigned char (*keys)[16])
{
    Keys r;
    for (int i = 0; i <= kRounds; ++i)
        r.k[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys[i]));
    return r;
}

AES_NI_TARGET inline __m128i Load(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

AES_NI_TARGET inline void Store(unsigned char* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Rounds 1..9 of the forward cipher over n blocks that already hold round key 0.
template <std::size_t N>
AES_NI_TARGET inline void EncryptMiddle(const Keys& keys, __m128i (&x)[N])
{
    for (int r = 1; r < kRounds; ++r)
        for (std::size_t j = 0; j < N; ++j)
            x[j] = _mm_aesenc_si128(x[j], keys.k[r]);
}

template <std::size_t N>
AES_NI_TARGET inline void DecryptMiddle(const Keys& keys, __m128i (&x)[N])
{
    for (int r = 1; r < kRounds; ++r)
        for (std::size_t j = 0; j < N; ++j)
            x[j] = _mm_aesdec_si128(x[j], keys.k[r]);
}

template <std::size_t N, bool Forward>
AES_NI_TARGET inline void EcbLanes(const Keys& keys, const unsigned char* in, unsigned char* out)
{
    __m128i x[N];
    for (std::size_t j = 0; j < N; ++j)
        x[j] = _mm_xor_si128(Load(in + 16 * j), keys.k[0]);
    if (Forward)
        EncryptMiddle(keys, x);
    else
        DecryptMiddle(keys, x);
    for (std::size_t j = 0; j < N; ++j)
        Store(out + 16 * j, Forward ? _mm_aesenclast_si128(x[j], keys.k[kRounds])
                                    : _mm_aesdeclast_si128(x[j], keys.k[kRounds]));
}

template <bool Forward>
AES_NI_TARGET void Ecb(const unsigned char (*keyRows)[16], const unsigned char* in, unsigned char* out,
                       std::size_t blocks)
{
    const Keys keys = LoadKeys(keyRows);
    for (; blocks >= kLanes; blocks -= kLanes, in += 16 * kLanes, out += 16 * kLanes)
        EcbLanes<kLanes, Forward>(keys, in, out);
    for (; blocks > 0; --blocks, in += 16, out += 16)
        EcbLanes<1, Forward>(keys, in, out);
}

// The keystream of each block is the cipher of the ciphertext before it, so
// every block of a call is known up front and the rounds run side by side.
// Every input block is loaded before the first store of a group, for in == out.
template <std::size_t N>
AES_NI_TARGET inline __m128i CfbDecryptLanes(const Keys& keys, __m128i prev, const unsigned char* in,
                                             unsigned char* out)
{
    __m128i c[N];
    __m128i x[N];
    for (std::size_t j = 0; j < N; ++j)
        c[j] = Load(in + 16 * j);
    x[0] = _mm_xor_si128(prev, keys.k[0]);
    for (std::size_t j = 1; j < N; ++j)
        x[j] = _mm_xor_si128(c[j - 1], keys.k[0]);
    EncryptMiddle(keys, x);
    // The last round key and the ciphertext are both XORed in last: fold them.
    for (std::size_t j = 0; j < N; ++j)
        Store(out + 16 * j, _mm_aesenclast_si128(x[j], _mm_xor_si128(keys.k[kRounds], c[j])));
    return c[N - 1];
}
} // namespace

namespace AesNi
{
bool Available()
{
    // The processor model may not be known yet when a static object asks.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
    }();
    return available;
}

AES_NI_TARGET void EncryptEcb(const unsigned char (*keys)[16], const unsigned char* in, unsigned char* out,
                              std::size_t blocks)
{
    Ecb<true>(keys, in, out, blocks);
}

AES_NI_TARGET void DecryptEcb(const unsigned char (*keys)[16], const unsigned char* in, unsigned char* out,
                              std::size_t blocks)
{
    Ecb<false>(keys, in, out, blocks);
}

AES_NI_TARGET void EncryptCfb(const unsigned char (*keyRows)[16], unsigned char chain[16],
                              const unsigned char* in, unsigned char* out, std::size_t blocks)
{
    const Keys keys = LoadKeys(keyRows);
    // Each block waits for the one before, so only the ten rounds may sit on
    // the chain: the state carried over already holds round key 0, put in by
    // the last round of the block before (AESENCLAST ends with a plain XOR).
    const __m128i lastAndFirst = _mm_xor_si128(keys.k[kRounds], keys.k[0]);
    __m128i x = _mm_xor_si128(Load(chain), keys.k[0]);
    __m128i c = Load(chain);
    for (; blocks > 0; --blocks, in += 16, out += 16)
    {
        const __m128i p = Load(in);
        __m128i t[1] = {x};
        EncryptMiddle(keys, t);
        c = _mm_aesenclast_si128(t[0], _mm_xor_si128(keys.k[kRounds], p));
        x = _mm_aesenclast_si128(t[0], _mm_xor_si128(lastAndFirst, p));
        Store(out, c);
    }
    Store(chain, c);
}

AES_NI_TARGET void DecryptCfb(const unsigned char (*keyRows)[16], unsigned char chain[16],
                              const unsigned char* in, unsigned char* out, std::size_t blocks)
{
    const Keys keys = LoadKeys(keyRows);
    __m128i prev = Load(chain);
    for (; blocks >= kLanes; blocks -= kLanes, in += 16 * kLanes, out += 16 * kLanes)
        prev = CfbDecryptLanes<kLanes>(keys, prev, in, out);
    for (; blocks > 0; --blocks, in += 16, out += 16)
        prev = CfbDecryptLanes<1>(keys, prev, in, out);
    Store(chain, prev);
}
} // namespace AesNi

#else

namespace AesNi
{
bool Available() { return false; }
void EncryptEcb(const unsigned char (*)[16], const unsigned char*, unsigned char*, std::size_t) {}
void DecryptEcb(const unsigned char (*)[16], const unsigned char*, unsigned char*, std::size_t) {}
void EncryptCfb(const unsigned char (*)[16], unsigned char*, const unsigned char*, unsigned char*, std::size_t) {}
void DecryptCfb(const unsigned char (*)[16], unsigned char*, const unsigned char*, unsigned char*, std::size_t) {}
} // namespace AesNi

#endif

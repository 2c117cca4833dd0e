// Throughput of the AES-128 cipher and of the library container.

#include "library/Rijndael.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const unsigned char kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<unsigned char> Pattern(std::size_t size)
{
    std::vector<unsigned char> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>(i * 31 + 7);
    return data;
}

template <bool Encrypt>
void Cipher(benchmark::State& state, int mode)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::vector<unsigned char> in = Pattern(size);
    std::vector<unsigned char> out(size);
    CRijndael cipher;
    cipher.ExpandKey(kKey);
    for (auto _ : state)
    {
        if (Encrypt)
            cipher.Encrypt(in.data(), out.data(), size, mode);
        else
            cipher.Decrypt(in.data(), out.data(), size, mode);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_EcbEncrypt(benchmark::State& state) { Cipher<true>(state, CIPHER_ECB); }
void BM_EcbDecrypt(benchmark::State& state) { Cipher<false>(state, CIPHER_ECB); }
void BM_CfbEncrypt(benchmark::State& state) { Cipher<true>(state, CIPHER_CFB); }
void BM_CfbDecrypt(benchmark::State& state) { Cipher<false>(state, CIPHER_CFB); }

void BM_ExpandKey(benchmark::State& state)
{
    CRijndael cipher;
    for (auto _ : state)
    {
        cipher.ExpandKey(kKey);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(BM_EcbEncrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(BM_EcbDecrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(BM_CfbEncrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(BM_CfbDecrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(BM_ExpandKey);

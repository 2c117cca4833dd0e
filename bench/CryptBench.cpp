// Throughput of the AES-128 cipher and of the library container.
// scripts/bench-cipher.sh builds this in Release and sets the CFB figures
// beside `openssl speed -evp aes-128-cfb` (with and without AES-NI).

#include "library/CryptFile.h"
#include "library/Rijndael.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// The same fixed key serves every cipher run.
const unsigned char kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<unsigned char> Pattern(std::size_t size)
{
    std::vector<unsigned char> data(size);
    // Gives the same bytes on every run. For example, byte 1 is 38.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>(i * 31 + 7);
    return data;
}

// Arguments: buffer size in bytes; 1 for the AES instructions (where the
// processor has them), 0 for the table code.
template <bool Encrypt>
void Cipher(benchmark::State& state, int mode)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::vector<unsigned char> in = Pattern(size);
    std::vector<unsigned char> out(size);
    CRijndael cipher;
    // Asks for the AES instructions when range(1) is 1, then checks that they are really in use.
    // If they are not, the run is skipped and the table code is never timed under that label.
    cipher.SetUseAesInstructions(state.range(1) != 0);
    if (state.range(1) != 0 && !cipher.UsesAesInstructions())
    {
        state.SkipWithError("no AES instructions on this processor");
        return;
    }
    // The key is expanded once, outside the timed loop.
    cipher.ExpandKey(kKey);
    for (auto _ : state)
    {
        // Encrypt is a template constant, so each instance keeps a single branch.
        if (Encrypt)
            cipher.Encrypt(in.data(), out.data(), size, mode);
        else
            cipher.Decrypt(in.data(), out.data(), size, mode);
        // Keeps the cipher's output from being optimised away.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Reports throughput as iterations times buffer size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_EcbEncrypt(benchmark::State& state) { Cipher<true>(state, CIPHER_ECB); }
void BM_EcbDecrypt(benchmark::State& state) { Cipher<false>(state, CIPHER_ECB); }
void BM_CfbEncrypt(benchmark::State& state) { Cipher<true>(state, CIPHER_CFB); }
void BM_CfbDecrypt(benchmark::State& state) { Cipher<false>(state, CIPHER_CFB); }

// Times the key schedule alone.
void BM_ExpandKey(benchmark::State& state)
{
    CRijndael cipher;
    for (auto _ : state)
    {
        cipher.ExpandKey(kKey);
        benchmark::ClobberMemory();
    }
}
// 20,000,007 bytes, 7 more than a multiple of 16, so the data is not a whole number of 16-byte
// blocks.
constexpr std::size_t kContainerSize = 20 * 1000 * 1000 + 7;

std::filesystem::path BenchFile()
{
    // The process id in the name keeps runs that overlap from sharing one file.
    return std::filesystem::temp_directory_path() / ("CryptBench_" + std::to_string(::getpid()) + "_IP.lib");
}

// Whole saves: cipher, write through a temporary file, fsync and rename.
void BM_SaveContainer(benchmark::State& state)
{
    const std::vector<unsigned char> data = Pattern(kContainerSize);
    const std::filesystem::path path = BenchFile();
    CCryptFile file;
    for (auto _ : state)
        if (!file.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), path))
            state.SkipWithError("save failed");
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kContainerSize));
}

// Whole loads from the page cache: read and decipher.
void BM_LoadContainer(benchmark::State& state)
{
    const std::vector<unsigned char> data = Pattern(kContainerSize);
    const std::filesystem::path path = BenchFile();
    CCryptFile writer;
    // One untimed save gives every timed load a file to read.
    writer.SaveFile(CRYPT_FILE_LIBI, data.data(), data.size(), path);
    for (auto _ : state)
    {
        // A fresh CCryptFile for each load, so no state carries over between iterations.
        CCryptFile file;
        std::unique_ptr<unsigned char[]> loaded;
        std::uint64_t length = 0;
        if (!file.LoadFile(loaded, length, path) || length != kContainerSize)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.get());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kContainerSize));
}
} // namespace

// 28 MiB, 29,360,128 bytes.
constexpr int64_t kLarge = 28 * 1024 * 1024;
// Four sizes times two modes give eight runs for each cipher benchmark.
#define CIPHER_SIZES ArgsProduct({{16, 1024, 16384, kLarge}, {0, 1}})
BENCHMARK(BM_EcbEncrypt)->CIPHER_SIZES;
BENCHMARK(BM_EcbDecrypt)->CIPHER_SIZES;
BENCHMARK(BM_CfbEncrypt)->CIPHER_SIZES;
BENCHMARK(BM_CfbDecrypt)->CIPHER_SIZES;
BENCHMARK(BM_ExpandKey);
// Measured in wall time and milliseconds, because saving includes file writes and fsync.
BENCHMARK(BM_SaveContainer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond)->UseRealTime();

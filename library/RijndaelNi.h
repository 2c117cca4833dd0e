#pragma once

// The AES-128 modes of CRijndael on the processor's AES instructions. Round
// keys are 11 rows of 16 bytes in block order (the decryption rows are those
// of the equivalent inverse cipher). Call these only when Available() is true.
// in and out may be the same buffer; blocks counts 16-byte blocks.

#include <cstddef>

namespace AesNi
{
bool Available();

void EncryptEcb(const unsigned char (*keys)[16], const unsigned char* in, unsigned char* out,
                std::size_t blocks);
void DecryptEcb(const unsigned char (*keys)[16], const unsigned char* in, unsigned char* out,
                std::size_t blocks);
// chain holds the feedback block on entry and on return.
void EncryptCfb(const unsigned char (*keys)[16], unsigned char chain[16], const unsigned char* in,
                unsigned char* out, std::size_t blocks);
void DecryptCfb(const unsigned char (*keys)[16], unsigned char chain[16], const unsigned char* in,
                unsigned char* out, std::size_t blocks);
} // namespace AesNi

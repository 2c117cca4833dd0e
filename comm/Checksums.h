#pragma once

// The CRCs that command bytes and HAI secure-session packets carry.

#include <cstdint>

// One byte of the reflected CRC-16: crc ^= byte, then eight shifts right,
// XORing polynomial after each shift that drops a 1 bit. With polynomial
// 0xA001 and an initial crc of 0 this is CRC-16/ARC.
std::uint16_t Crc16Update(std::uint8_t byte, std::uint16_t crc, std::uint16_t polynomial);

// The reflected CRC-8 table for the reflected polynomial 0x8C (entry 1 is
// 0x5E, entry 128 is 0x8C).
extern const std::uint8_t g_crc8Table[256];

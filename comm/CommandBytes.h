#pragma once

// Turns a function's stored data (the HEX form of FunctionData.h) and the
// parameters typed for one send into the bytes that go to the device.
// User-interface thread only; no shared state.

#include <cstdint>
#include <string>
#include <vector>

// Builds the command bytes of hexData with the parameters (null or empty: no
// parameters) and appends the terminator, checksum or CRC of terminator
// (TerminatorKind). Sums and CRCs cover the bytes from index head on (for
// kinds 5, 8, 9 and 10 up to the last "%c" when there is one); polynomial's
// low 16 bits drive the CRC-16. Returns the byte count and sets bytes to
// exactly those bytes; returns 0 and leaves bytes alone for empty data;
// returns -1 when no memory could be had for them.
int BuildCommandBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes, int terminator,
                      const std::vector<std::wstring>* params, int head, int polynomial);

// The bytes that hexData spells, without parameters or terminator (a
// placeholder gives 00). Sets bytes to them and returns their count.
int HexDataToBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes);

// Copies source to the end of destination, replacing each "%t" or "%NNt"
// code (t a type letter of FormatAsciiParameter, NN a two-digit width) by the
// next parameter, from the first one. Returns the number of bytes appended,
// or -1 after an error message (destination is then left as it was).
int SubstituteAsciiParameters(const std::vector<unsigned char>& source, std::vector<unsigned char>& destination,
                              const std::vector<std::wstring>& params);

// Appends value formatted for type (b B d D f F s S X x) and width (below 1:
// none) to destination. Returns the length appended, 0 for a type letter it
// does not know, -1 after the message "Error: Parameter <index> should be
// ...!" when value does not fit the type.
int FormatAsciiParameter(char type, std::vector<unsigned char>& destination, int width, const std::wstring& value,
                         int index);

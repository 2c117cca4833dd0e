#pragma once

// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks), used
// for HTTP Basic authorisation.

#include <string>

// Sets output to the Base64 form of length bytes at data and returns its
// length, 4 * ((length + 2) / 3). Returns 0 and leaves output alone when data
// is null or length is 0.
int Base64Encode(const unsigned char* data, unsigned length, std::string& output);

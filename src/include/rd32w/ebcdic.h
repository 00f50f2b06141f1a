// The transport's one pair of EBCDIC and ASCII conversion tables, exported
// for every text the host session exchanges with the host. Each table is the
// other's inverse, so every byte survives a round trip.
#pragma once

#include <cstdint>

extern "C" {
// The ASCII code of EBCDIC code 0 to 255; -1 outside that range.
int32_t ascii(int32_t code);
// The EBCDIC code of ASCII code 0 to 255; -1 outside that range.
int32_t ebcdic(int32_t code);
// Copies the zero-terminated string converting every byte, then the
// terminator; the destination holds strlen(source) + 1 bytes and may be the
// source. Return the destination.
char* aestrcpy(char* destination, const char* source);
char* eastrcpy(char* destination, const char* source);
}

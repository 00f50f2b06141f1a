// Bit arrays: caller-owned arrays of 16-bit words addressed bit by bit, most
// significant bit first: bit i is word i / 16 under the mask 0x8000 >> (i % 16).
#pragma once

#include <cstdint>

void bitArray_Set(uint16_t* words, uint32_t i);
uint16_t* bitArray_Reset(uint16_t* words, uint32_t i);
int32_t bitArray_Test(const uint16_t* words, uint32_t i);

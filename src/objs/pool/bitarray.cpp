/*
 * Sets, clears and tests bits in 16-bit words, counted from the top bit down: bit 17 is mask
 * 0x4000 of word 1.
 */
#include "objs/bitarray.h"

namespace {

uint16_t maskOf(uint32_t i)
{
    return static_cast<uint16_t>(0x8000u >> (i % 16));
}

} // namespace

void bitArray_Set(uint16_t* words, uint32_t i)
{
    words[i / 16] |= maskOf(i);
}

uint16_t* bitArray_Reset(uint16_t* words, uint32_t i)
{
    words[i / 16] &= static_cast<uint16_t>(~maskOf(i));
    return words;
}

int32_t bitArray_Test(const uint16_t* words, uint32_t i)
{
    return (words[i / 16] & maskOf(i)) != 0;
}

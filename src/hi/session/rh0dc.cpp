#include <cstdint>
#include <utility>

#include "hi/rh0.h"
#include "rd32w/ebcdic.h"

void* rh0_dc_i16(void* field)
{
    auto* bytes = static_cast<uint8_t*>(field);
    std::swap(bytes[0], bytes[1]);
    return field;
}

void* rh0_dc_i32(void* field)
{
    auto* bytes = static_cast<uint8_t*>(field);
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
    return field;
}

int32_t rh0_dc_sna(char* field, int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
        field[i] = static_cast<char>(ascii(static_cast<uint8_t>(field[i])));
    return length;
}

int32_t rh0_dc_sne(char* field, int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
        field[i] = static_cast<char>(ebcdic(static_cast<uint8_t>(field[i])));
    return length;
}

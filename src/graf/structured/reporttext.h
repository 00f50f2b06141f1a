// Record values as the report builders write them: a fixed-size text field
// ends at its terminator or at its end, whatever a file left in it; a host
// device's number is the upper half of its number word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "objs/records.h"

template <std::size_t N> std::string recordText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

inline uint32_t reportDeviceNumber(const tagHDEV* device)
{
    return device->ulDevId >> 16;
}

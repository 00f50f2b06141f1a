// The steps of the packed forms, written as the forms are read: S(18)
// skips 18 bytes, U16(44) fills the 16-bit field at 44, I16(48) widens a
// signed number into the 32-bit field at 48, B(17, 46) copies 17 bytes,
// REP(32, 12, 2) repeats the next two steps 32 times, 12 bytes on each time.
#pragma once

#include "objs/rd16.h"

namespace rd16ops {

constexpr Rd16Op S(uint16_t width)
{
    return {RD16OP_SKIP, 0, width, 0, 0, 0};
}
constexpr Rd16Op U16(uint16_t dest)
{
    return {RD16OP_U16, 0, 2, dest, 0, 0};
}
constexpr Rd16Op I16(uint16_t dest)
{
    return {RD16OP_I16, 0, 2, dest, 0, 0};
}
constexpr Rd16Op W16(uint16_t dest)
{
    return {RD16OP_W16, 0, 2, dest, 0, 0};
}
constexpr Rd16Op B(uint16_t width, uint16_t dest)
{
    return {RD16OP_COPY, 0, width, dest, 0, 0};
}
// A 32-bit number, a float and a reference are all 4 bytes copied.
constexpr Rd16Op U32(uint16_t dest)
{
    return B(4, dest);
}
constexpr Rd16Op F32(uint16_t dest)
{
    return B(4, dest);
}
constexpr Rd16Op R(uint16_t dest)
{
    return B(4, dest);
}
// The five user-field references of the 16-bit release.
constexpr Rd16Op UF5(uint16_t dest)
{
    return B(20, dest);
}
constexpr Rd16Op N(uint16_t dest)
{
    return {RD16OP_COUNT, 0, 2, dest, 0, 0};
}
constexpr Rd16Op REFS(uint16_t dest)
{
    return {RD16OP_REFS, 0, 4, dest, 0, 0};
}
constexpr Rd16Op REST(uint16_t dest)
{
    return {RD16OP_REST, 0, 0, dest, 0, 0};
}
constexpr Rd16Op REP(uint16_t times, uint16_t step, uint8_t ops)
{
    return {RD16OP_REPEAT, ops, 0, 0, times, step};
}

} // namespace rd16ops

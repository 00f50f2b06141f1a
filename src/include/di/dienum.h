// Enumerated attribute values of the physical model: the value tables of
// four attributes, keyed by object type code and field identifier; every
// other pair is answered by the host enumerations.
#pragma once

#include <cstdint>

constexpr uint32_t DIENUM_NOT_FOUND = 0xFFFFFFFF; // -1

uint32_t diEnum_getValueCount(uint32_t type, uint32_t field);
// The index-th pair in table order; an index at or above the count is an
// internal failure.
uint32_t diEnum_getULongByIndex(uint32_t type, uint32_t field, uint32_t index);
const char* diEnum_getStringByIndex(uint32_t type, uint32_t field, uint32_t index);
// The text of the first pair with the value, or the empty text.
const char* diEnum_uLongToString(uint32_t type, uint32_t field, uint32_t value);
// The value of the first pair whose text equals the text ignoring case, or
// DIENUM_NOT_FOUND.
uint32_t diEnum_stringToULong(uint32_t type, uint32_t field, const char* text);
// The CHPID type's name, "???" for a type without one, cut to size - 1
// characters; the length written.
int32_t diHChpidType_uLongToString(char* out, int32_t size, uint32_t chpidType);

// The host enumerations: the fixed value tables of five coded host
// attributes, keyed by object type code and attribute identifier, with the
// conversions between value and text. A pair outside the table is an
// internal failure.
#pragma once

#include <cstdint>

constexpr uint32_t HIENUM_NOT_FOUND = 0xFFFFFFFF;

uint32_t hiEnum_getValueCount(uint32_t type, uint32_t attribute);
// The index-th pair in table order; an index at or above the count is an
// internal failure.
uint32_t hiEnum_getULongByIndex(uint32_t type, uint32_t attribute, uint32_t index);
const char* hiEnum_getStringByIndex(uint32_t type, uint32_t attribute, uint32_t index);
// The text of the first pair with the value, or the empty text.
const char* hiEnum_uLongToString(uint32_t type, uint32_t attribute, uint32_t value);
// The value of the first pair whose text equals the text ignoring case, or
// HIENUM_NOT_FOUND.
uint32_t hiEnum_stringToULong(uint32_t type, uint32_t attribute, const char* text);

// The selection marks: bits in the flags word that follows the record header
// of every selectable record (the placement block's marks word, a director
// association's flags word). Only these bits are the marking's; the other
// bits of the word belong to the layout and are never touched here.
#pragma once

#include <cstdint>

struct tagHEADER;

inline constexpr uint16_t SELMARK_SELECTED = 0x1;
inline constexpr uint16_t SELMARK_ON_CONNECTION = 0x2;
inline constexpr uint16_t SELMARK_CONTAINER = 0x4;
inline constexpr uint16_t SELMARK_SEGMENT = 0x10;
inline constexpr uint16_t SELMARK_CROSSBAR_HOP = 0x20;
inline constexpr uint16_t SELMARK_DIRECTOR_PLUG = 0x40;
inline constexpr uint16_t SELMARK_PATH = 0x100;
inline constexpr uint16_t SELMARK_ROUTE_PERMITTED = 0x200;
inline constexpr uint16_t SELMARK_ROUTE_REFUSED = 0x400;
// A channel path on a selected connection carries both.
inline constexpr uint16_t SELMARK_PATH_ON_CONNECTION = SELMARK_PATH | SELMARK_ON_CONNECTION;

// The bits of a director association.
inline constexpr uint16_t DIRASSOC_ON_ROUTE = 0x1;
inline constexpr uint16_t DIRASSOC_STATIC = 0x4;

// The marks word of a selectable record; a record of another type is an
// internal failure.
uint16_t& select_marks(tagHEADER* record);
// Sets (on) or clears the bits in the record's marks word.
void select_setMarks(void* record, uint16_t bits, bool on);

// Set from the marking call that put the marks on until they are taken off;
// the walks read it.
bool select_getMarkMode();

// What the box routines of every object kind share: the middle of a box,
// the mark of the last interface, port or link of a row, and the placement
// trace. Box routines take a record and the running x and return the x
// after it; offset routines move a placed record by a distance.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// left + (right - left) / 2.
int32_t graf_rectMidX(const RECT& rect);

// The interface, port or link is the last of its row or column. Kept in
// the second flag word: bit 0x1 of the marks word is the selection mark.
constexpr uint16_t DRAW2_LAST_IN_ROW = 0x1;
void graf_setLastInRow(const void* record, bool last);
bool graf_isLastInRow(const void* record);

// The placement trace of strings and controllers (trace class 1): the text
// with the record's object-bar name and x, written only while the class
// is enabled.
void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x);
void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x,
                         int32_t dx);

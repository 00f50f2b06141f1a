/*
 * Gives the layout a box's middle, a last-in-row mark held as one bit of a record's second draw
 * flags, and placement traces in the TC_SNAKE1 class.
 */
#include "graf/boxes.h"

#include "di/objname.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "objs/fatal.h"

int32_t graf_rectMidX(const RECT& rect)
{
    // Halving the width instead of left + right keeps large coordinates from overflowing; 10 to 15
    // gives 12.
    return rect.left + (rect.right - rect.left) / 2;
}

void graf_setLastInRow(const void* record, bool last)
{
    // A reference, so the assignment below changes the record although the pointer is const.
    uint16_t& flags = drawFlags2(static_cast<const tagHEADER*>(record));
    flags = last ? static_cast<uint16_t>(flags | DRAW2_LAST_IN_ROW) : static_cast<uint16_t>(flags & ~DRAW2_LAST_IN_ROW);
}

bool graf_isLastInRow(const void* record)
{
    return (drawFlags2Of(static_cast<const tagHEADER*>(record)) & DRAW2_LAST_IN_ROW) != 0;
}

void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x)
{
    // Tested first so that no name is looked up or text formatted while the class is off.
    if (graf_getGdwTraceClassesEnabled() & TC_SNAKE1)
        TRACEFUNC(sourceFile, line, TC_SNAKE1, TRACESTRING(format, nameObjectBarTextPtr(record), x));
}

void graf_tracePlacement(const char* sourceFile, int line, const char* format, const void* record, int32_t x,
                         int32_t dx)
{
    if (graf_getGdwTraceClassesEnabled() & TC_SNAKE1)
        TRACEFUNC(sourceFile, line, TC_SNAKE1, TRACESTRING(format, nameObjectBarTextPtr(record), x, dx));
}

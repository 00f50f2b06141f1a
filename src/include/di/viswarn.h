// Visual warnings: the mask of warning bits that every physical object
// carries, recomputed before the diagram is painted, the options that say
// which warnings are shown and the colours they are drawn in (both kept in
// the settings file, read once on first use).
#pragma once

#include <cstdint>

#include <plat/core.h>

// Options 0 or exactly 0x8 leave every mask as it is and give the options;
// otherwise the masks are recomputed (viswarn_setViswarnFlags(0)).
int32_t viswarn_markForPaint();
// Recomputes the masks of the physical objects, those not shown in the
// diagram too when `all` is set or every CHPID is shown.
void viswarn_setViswarnFlags(int32_t all);

// The visual-warning kinds in priority order, each with its mask bit and
// colour (read from the settings file once, on first use).
constexpr int32_t VISWARN_KINDS = 10;
// The priority index of the first kind whose bit the mask holds; a mask
// without any of the ten bits is an internal failure.
int32_t visualWarningIndex(uint32_t bits);
// The current colour of index 0 to 9 (another index is an internal failure).
COLORREF getVisWarnColorForIndex(int32_t index);
// The current colour of the mask's first warning.
COLORREF getVisWarnColorForWarning(uint32_t bits);
// Sets the mask's first warning's colour and keeps it in the settings file.
void setVisWarnColorForWarning(uint32_t bits, COLORREF color);
COLORREF getVisWarnDefaultColorForWarning(uint32_t bits);
// Which visual warnings the diagram shows: a 16-bit mask of the warning
// bits, "VISWARNOPTS" in the settings file (none when it is missing). The
// argument is not used.
uint32_t getVisWarnOptions(int32_t view);
// Keeps the options and writes them; the write's result.
BOOL setVisWarnOptions(uint32_t options);
// The options and colours are read again on their next use (a new settings
// file).
void viswarn_forgetSettings();

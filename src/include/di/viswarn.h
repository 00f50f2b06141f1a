// The diagram view's marks that the data interface keeps: objects with
// visual warnings to repaint and the active-clowder flags, and the colours
// the warnings are drawn in. The marks are stand-ins until they are built:
// each records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

void viswarn_markForPaint();
// Sets the default CUADD values of the model's controllers.
void diUpgradeDefCUADDs();
// Recomputes the visual warning marks of all objects (force 1 turns the
// warnings on).
void viswarn_setViswarnFlags(int32_t force);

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
// Which visual warnings the diagram shows: a mask of the warning bits. Kept
// for the process until the options are read with the view settings; all
// shown at the start. The argument is the view (0 the current one).
uint32_t getVisWarnOptions(int32_t view);
void setVisWarnOptions(uint32_t options);

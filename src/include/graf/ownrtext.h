// Items of owner-drawn list boxes, drawn for the dialogs of the user
// interface from their WM_DRAWITEM handling: plain texts that may be
// grayed, items drawn by the caller's routine, and items of tab-separated
// columns with a check-mark column. Colours are the system colours.
// User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/controls.h>

// Draws an item's text in place of the default output.
typedef void (*OWNERTEXTPROC)(const DRAWITEMSTRUCT* drawItem, LPCSTR text, int32_t length);
// Draws an item's data at (x, y) of the DC.
typedef void (*OWNRTEXTITEMPROC)(HDC dc, int32_t x, int32_t y, LPARAM data);

// One list item, selected or not, grayed or not; forgets any text routine
// registered before.
void OwnerText(const DRAWITEMSTRUCT* drawItem, LPCSTR text, BOOL grayed);
// The same with the text drawn by `textRoutine`, which stays registered
// until the next call; a gray routine is an internal failure.
void OwnerTextExt(const DRAWITEMSTRUCT* drawItem, LPCSTR text, BOOL grayed, OWNERTEXTPROC textRoutine,
                  OWNRTEXTITEMPROC grayRoutine);

// The item's box in the highlight or the window colour, then the data in
// the normal text colour and, with drawGray, in the gray text colour (or
// grayed by the system where gray cannot be shown). A null routine writes
// the data as a text.
void ownrtext_drawItemWithGray(const DRAWITEMSTRUCT* drawItem, LPARAM data, BOOL drawNormal,
                               OWNRTEXTITEMPROC normalRoutine, BOOL drawGray, OWNRTEXTITEMPROC grayRoutine);
void ownrtext_drawItem(const DRAWITEMSTRUCT* drawItem, LPARAM data, OWNRTEXTITEMPROC routine);
// The text's tab-separated fields at the column offsets, `count` columns;
// column `checkColumn` shows the check mark for a field beginning with "Y".
void ownrtext_drawTextInColumns(const DRAWITEMSTRUCT* drawItem, LPCSTR text, const int32_t* offsets, int32_t count,
                                int32_t checkColumn, BOOL grayed);

// The display window's messages and the diagram's paint driver. A paint
// draws the visible part of the diagram into an off-screen picture, in
// layers (page frame, page grid, selection marks, the graphics of every
// object kind, then the texts), and copies it to the window in one block;
// while the diagram may not be drawn the previous picture is shown again.
// Size and scroll messages move the view (graf/zoom.h) and record their call
// in the call log, which the program's tests follow. User-interface thread
// only.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

struct tagCMINT;

void paint_WM_SIZE();
void paint_WM_PAINT();
void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam);
void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam);

void paint_OnDraw(PAINTSTRUCT paintStruct);
// The view (graf/zoom.h) into the device rectangle `area` of a DC with a
// bitmap selected: white, then the page frame and shadow and every layer.
void paint_drawView(HDC memory, const RECT& area);
// Every layer into a prepared DC; nothing while printing, whose pages call
// the two object layers themselves.
void paint_all(HDC dc);
void paint_allGraphics(HDC dc);
void paint_allText(HDC dc);

// The part of the diagram being painted, which painters skip objects
// outside of: left - 1 when above 0, else 0; right + 1 when below 32767.
void paint_setTrivClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
RECT paint_getTrivClipRect();
// The page label "[row/column]" at the bottom right of the clip, in the
// printed footers' font.
void paint_pageRowColumn(HDC dc);

// The objects of one graphics pass: the driver makes them for its pass,
// the printing for each page. Null outside a pass.
void paint_createPassObjects();
void paint_deletePassObjects();
COLORREF paint_markColor();
HBRUSH paint_markBrush();
HBRUSH paint_shadowBrush();
HBRUSH paint_nullBrush();
HPEN paint_outlinePen();
HPEN paint_dottedPen();

// The pen of a connection line at a cable end, on a selected connection or
// not, dashed or not; null when the line is not drawn. cableEndPen follows
// the line past hidden patchports and knows trunk and permanent cables.
HPEN paint_cableEndPen(const tagCMINT* cableEnd, BOOL onSelected, BOOL dashed);
HPEN paint_interfacePen(const tagCMINT* cableEnd, BOOL onSelected, BOOL dashed);
// A line whose owner is drawn dotted (display bit 1) takes the marked-
// connection pen on a selected connection, else the dotted connection pen.
HPEN paint_ownerPen(const tagCMINT* cableEnd, HPEN pen, BOOL onSelected);

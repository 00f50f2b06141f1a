// Window geometry, extra static texts, text metrics and the subclassed
// combo and list boxes of the dialogs.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>
#include <plat/wm.h>

void gen_rcScreenToClient(HWND window, LPRECT rect);
void gen_rcClientToScreen(HWND window, LPRECT rect);
// -1 keeps the current value; the window stays within the work area's
// right and bottom edges and at no negative position. No repaint.
void gen_moveWindowNormal(HWND window, int32_t x, int32_t y, int32_t width, int32_t height);
// A control of the template's class, styles and font at (x, y) (-1: the
// template's), with an empty text; a combo box takes its dropped-down size.
HWND gen_createControlFromTemplate(HWND dialog, int32_t templateId, int32_t newId, int32_t x, int32_t y);
// A centred, word-wrapped static text above all controls; the dialog grows
// by its height and every control moves down by it.
void gen_addStaticText(HWND dialog, LPCSTR text);
// With a screen reader active: a static text below the controls; 1 when
// added.
int32_t gen_addScreenReaderHint(HWND dialog, LPCSTR text);

// With a font given, it is selected for the call only.
int32_t gen_getTextWidth(HDC dc, const std::string& text, HFONT font);
int32_t gen_getTextHeight(HDC dc, const std::string& text, HFONT font);
void gen_drawText(HDC dc, int32_t x, int32_t y, const std::string& text, HFONT font);

// A left-button press on a promptable combo box is followed at once by the
// release. The previous procedure is returned; every control prepared must
// have had the one of the first.
WNDPROC gen_preparePromptableCombo(HWND dialog, int32_t id);
LRESULT processPromptComboMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Key presses and releases of a customized list box are offered to its
// parent first, as 0x8000 and 0x8001; a parent's non-zero answer consumes
// them.
WNDPROC gen_prepareCustomizedListbox(HWND list);
WNDPROC gen_prepareCustomizedListboxById(HWND dialog, int32_t id);
LRESULT processListboxMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

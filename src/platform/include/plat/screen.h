// The virtual screen as a person at it would see it, and its pictures.
#pragma once

#include "plat/core.h"
#include "plat/gdi.h"
#include "plat/wm.h"

// Composes the 1024 x 768 screen: the desktop colour, then every visible
// top-level window from the bottom of the z-order up (WS_EX_TOPMOST windows
// above the others), each with its visible children clipped to their
// parents, and the open drop-down menu on top. Windows that wait for
// WM_PAINT, or whose non-client area changed, are painted first; after that
// only what was drawn since the last composition is copied again. Returns
// how many windows (a drop-down counting as one) were copied.
int plat_composeScreen();
// A pixel of the last composition, CLR_INVALID off the screen.
COLORREF plat_screenPixel(int x, int y);
// Composes the screen and writes it as an RGBA PNG file (a host path), as
// plat_writePng does.
BOOL plat_writeScreenPng(const char* path);

// The user opens the drop-down at `position` of the window's menu bar
// (WM_INITMENU, WM_MENUSELECT and WM_INITMENUPOPUP, as a click on its
// title sends them); it stands open, drawn below its title, until it is
// closed, a menu command is chosen or another opens. A position without a
// drop-down fails the script.
bool plat_userOpenMenu(HWND hwnd, int position);
void plat_userCloseMenu();
// The position of the menu-bar title that reads `title` (mnemonic marks
// and case aside), -1 for none.
int plat_menuTitlePosition(HWND hwnd, const char* title);

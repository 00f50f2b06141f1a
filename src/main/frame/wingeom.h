// Window geometry shared by the control and dialog base classes.
#pragma once

#include <plat/windows.h>

// The window rectangle on the screen.
RECT wingeom_windowRect(HWND hwnd);
// The window rectangle in its parent's client coordinates; a top-level
// window's on the screen.
RECT wingeom_rectInParent(HWND hwnd);
// Another window's rectangle in the client coordinates of `hwnd`.
RECT wingeom_childRect(HWND hwnd, HWND child);
// The child with that control id, in the client coordinates of `hwnd`.
RECT wingeom_dlgItemRect(HWND hwnd, int id);
// Moves and sizes without repainting.
void wingeom_move(HWND hwnd, int x, int y, int width, int height);
// Keeps the size.
void wingeom_moveTo(HWND hwnd, int x, int y);
// Keeps the position (in the parent, or on the screen).
void wingeom_setSize(HWND hwnd, int width, int height);

// The display window's messages. Size and scroll messages move the view
// (graf/zoom.h); each also records its call in the call log, which the
// program's tests follow. Painting is a stand-in until the diagram painting
// is built: it only validates the window.
#pragma once

#include <plat/core.h>

void paint_WM_SIZE();
void paint_WM_PAINT();
void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam);
void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam);

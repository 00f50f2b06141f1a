// The display window's painting and scrolling. Stand-ins until the diagram
// painting is built: each records its call in the call log.
#pragma once

#include <plat/core.h>

void paint_WM_SIZE();
void paint_WM_PAINT();
void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam);
void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam);
// Zooms the diagram to fit the display window.
void paint_ZoomFitWind();

// The display window's painting and scrolling. Stand-ins until the diagram
// painting is built: each records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

void paint_WM_SIZE();
void paint_WM_PAINT();
void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam);
void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam);
// Zooms so that the whole diagram fits the window; its result code.
int32_t paint_ZoomFitWind();

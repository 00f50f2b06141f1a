// The mouse on the diagram and the object bar. Stand-ins until the diagram's
// mouse handling is built: each records its call in the call log.
#pragma once

#include <plat/core.h>

LRESULT mouse_MOUSEMOVE(WPARAM wParam, LPARAM lParam);
LRESULT mouse_NCMOUSEMOVE(WPARAM wParam, LPARAM lParam);
LRESULT mouse_LBUTTONDOWN(WPARAM wParam, LPARAM lParam);
LRESULT mouse_LBUTTONUP(WPARAM wParam, LPARAM lParam);
LRESULT mouse_LBUTTONDBLCLK(WPARAM wParam, LPARAM lParam);
LRESULT mouse_RBUTTONDOWN(WPARAM wParam, LPARAM lParam);
LRESULT mouse_RBUTTONUP(WPARAM wParam, LPARAM lParam);

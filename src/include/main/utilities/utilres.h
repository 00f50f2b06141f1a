// The utility wizards' dialog templates, registered at the library's
// start-up, and the number their trace lines carry.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t UTILITIES_TRACE_NUMBER = 100400;

void utilities_registerTemplates(HINSTANCE module);
// A page has its sheet press Back (0) or Next (1) once the current
// message is handled.
void utilities_pressButton(HWND page, int button);

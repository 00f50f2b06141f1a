// The processor dialogs.
#pragma once

#include <plat/core.h>

// Placing the host processors on machines after a refresh: 1 when placed,
// 0 when cancelled. Stand-in until the processor dialogs are built: OK
// (IDOK) ends with 1, Cancel with 0, each recorded in the call log.
constexpr char ASSIGN_HPROCS_LOAD[] = "ASSIGN_HPROCS_LOAD";
INT_PTR assignHProcsLoadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up and settings of the graphics library that the main program and
// the user-interface library call. Stand-ins until the diagram painting is
// built: each records its call in the call log (graf/calllog.h).
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t graf_Init(HINSTANCE instance, HWND mainWindow);
void graf_InitPrinter();
HWND graf_setHWndDisplay(HWND display);
HWND graf_setHwndStatus(HWND status);
uint32_t graf_setGdwTraceClassesEnabled(uint32_t mask);
// True while painting goes to a printer.
int32_t getGbPrinting();
int32_t setGbPrinting(int32_t printing);

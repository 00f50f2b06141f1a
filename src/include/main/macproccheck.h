// The configuration check ("CCF_DIALOG", Utilities > Check Configuration
// File...): the host's check of the UPKO, with an optional repair, or the
// workstation's check of the links inside the configuration file, logged
// in the dialog and written in detail to "qavccf.txt".
#pragma once

#include <cstddef>

#include <plat/core.h>

#include "objs/obugb.h"

constexpr char MACPROC_CHECK_DIALOG[] = "CCF_DIALOG";
constexpr int MACPROC_IDC_CHECK_LOG = 3030;
constexpr int MACPROC_IDC_CHECK_START = 3031;
constexpr int MACPROC_IDC_CHECK_UPKO = 3032;
constexpr int MACPROC_IDC_CHECK_FILE = 3033;
constexpr int MACPROC_IDC_CHECK_REPAIR = 3034;
constexpr int MACPROC_IDC_CHECK_SAVE_AS = 3035;

// Runs CCF_DIALOG; 0.
int32_t macproc_runCheckConfig(HWND owner);
// Asks for a file (purpose 3035) and writes the log into it; failures in
// error boxes, success noted in the log.
void macproc_saveTraceWindow(HWND dialog, OBUTW* log);
// Appends `fill` to the text until its width in the device context reaches
// `width` or the text would not fit in `capacity` bytes.
void macproc_padWithDots(char* text, size_t capacity, HDC dc, int width, char fill);

void macproc_registerCheckTemplate(HINSTANCE module);

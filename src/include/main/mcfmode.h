// Set Access Mode (command 1205): the dialog "SET_WORK_MODE" that chooses
// between single-user mode and master configuration file sharing, and the
// change it asks for.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr char MCFMODE_DIALOG[] = "SET_WORK_MODE";
constexpr int MCFMODE_IDC_SINGLE_USER = 1032;
constexpr int MCFMODE_IDC_MCF = 1033;
// Known to the procedure, not in the template: never offered.
constexpr int MCFMODE_IDC_MULTI_USER = 1034;
constexpr int MCFMODE_IDC_HELP = 617;
constexpr uint32_t MCFMODE_HELP_ID = 6049;

// The command: the dialog, then sharing switched as chosen. Returns 1.
int32_t filedlg_setAccessMode();
// The dialog's procedure; it ends with the mode chosen when it differs
// from the current one (DLG_ACCESS_*), else 0.
INT_PTR filedlg_setAccessModeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the dialog's template with the library's module.
void mcfmode_registerTemplate(HINSTANCE module);

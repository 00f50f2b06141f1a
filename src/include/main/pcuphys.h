// The controller structure dialogs that Edit Controller opens: the
// arrangement of a controller's segments and adapters, and the grouping of
// controllers into one subsystem. Stand-ins until those dialogs are built:
// each records its call in the call log and ends at once, "committed" only
// as a test set it.
#pragma once

#include <plat/core.h>

constexpr char PCUPHYS_ARRANGE_CONTROLLER_DIALOG[] = "ARRANGE_CONTROLLER";
constexpr char PCUPHYS_GROUP_CONTROLLERS_DIALOG[] = "GROUP_CONTROLLERS";

// The dialog procedures of both, the controller in the lParam: non-zero
// when a change was committed.
INT_PTR pcuphys_arrangeControllerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR pcuphys2_groupControllersProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void pcuphys_registerTemplates(HINSTANCE module);

// Resource names and control ids of the program.
#pragma once

#include <plat/core.h>

// Controls of the about box "ABOUT".
enum : int {
    IDC_ABOUT_RELEASE = 32000,
    IDC_ABOUT_APPNAME = 32001,
    IDC_ABOUT_HYPERVISOR = 32002,
    IDC_ABOUT_PRODUCT = 636,
    IDC_ABOUT_LEGAL = 637,
    IDC_ABOUT_DESCRIPTION = 607,
    IDC_ABOUT_OK = 107,
};

// The menu bar, which the main window's class names.
constexpr char MARLOCK_MENU[] = "CMMENU";
void marlockres_registerMenu(HINSTANCE program);

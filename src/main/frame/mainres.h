// The resources of the user-interface library.
#pragma once

#include <plat/core.h>

// The menu of the diagram's background in in-house mode.
inline constexpr UINT MAINRES_DIAGRAM_MENU = 411;

// Registers the library's dialog templates and menus with its module.
void mainres_register(HINSTANCE module);

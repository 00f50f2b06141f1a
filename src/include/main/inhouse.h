// The commands of the in-house test menu that concern the user-interface
// library; the others go to the base library's own handler.
#pragma once

#include <cstdint>

#include <plat/core.h>

// In in-house mode only. Returns 1 when the command was handled, else the
// base library's result (0 for an id that nobody knows). `validate` and
// `mayValidate` are the dispatcher's (command_doMenuItem).
int32_t main_thorntree_menuCommand(HWND window, UINT id, int32_t* validate, int32_t* mayValidate);

// Stand-in until the autoconfiguration policy dialog is built.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Records "editNuboPolicies" in the call log; 0.
int32_t editNuboPolicies(HWND owner);

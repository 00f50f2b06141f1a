// The handlers of the File menu's commands.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr UINT FILECMD_EXIT = 1601;

// "E&xit": asks the main window to close, which asks the user first.
int32_t filecmd_exit(UINT id, int32_t* validate, int32_t* mayValidate);

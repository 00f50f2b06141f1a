// The Fiber Link... items of a converter's (677) and a patchport's (684)
// context menus.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Edit Fiber Link on the fibre link of the converter or patchport the menu
// was opened on; nothing when it has none.
int32_t tambocmd_editFiberLink(UINT id, int32_t* validate, int32_t* mayValidate);

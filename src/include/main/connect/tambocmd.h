// The Fiber Link... items of a converter's (677), a patchport's (684) and a
// CU interface's (642) context menus.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Edit Fiber Link on the fibre link of the converter, patchport or CU
// interface (of the interface that owns its cable) the menu was opened on;
// nothing when it has none.
int32_t tambocmd_editFiberLink(UINT id, int32_t* validate, int32_t* mayValidate);

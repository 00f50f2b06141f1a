// The converter commands of a converter's context menu: Edit... (673) and
// Replace... (675).
#pragma once

#include <cstdint>

#include <plat/core.h>

// "CVTR_EDIT" on the converter the menu was opened on.
int32_t convcmd_editConverter(UINT id, int32_t* validate, int32_t* mayValidate);
// "CVTR_REPLACE" on it; nothing for a converter not in use.
int32_t convcmd_replaceConverter(UINT id, int32_t* validate, int32_t* mayValidate);

// The connection commands of the menu bar: Create > CF connection... (5202).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5202: "CMIDM_CREATECF", owned by the main window.
int32_t ctccmd_createCFConnection(UINT id, int32_t* validate, int32_t* mayValidate);

// The connection commands of the menu bar: Create > CTC connection... (5201)
// and CF connection... (5202), Edit > CTC connections... (2501) and Locate >
// CTC connection... (4301).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5202: "CMIDM_CREATECF", owned by the main window.
int32_t ctccmd_createCFConnection(UINT id, int32_t* validate, int32_t* mayValidate);
// 5201: "CMIDM_CREATESCTC".
int32_t ctccmd_createSctcConnection(UINT id, int32_t* validate, int32_t* mayValidate);
// 2501: "CMIDM_EDITSCTC", 4301: "CMIDM_GOTOSCTC".
int32_t ctccmd_sctcConnections(UINT id, int32_t* validate, int32_t* mayValidate);

// File > UPKO Details... (1201) for the open configuration's UPKO; the NLT
// report commands of the File menu: View UPKO Reports... (1302),
// View UPKO Compare Reports... (1303) and View UPKO Compare CSS/OS
// Report... (1304), owned by the main window; the compares are of the open
// configuration's UPKO; Edit > Manage Shadow Processors... (2701); Utilities
// > Export RUSK or I/O Configuration statements (7204) for the open
// configuration's UPKO, its lists from the model; Utilities > Prime the
// UPKO with "Sensed" data... (7104).
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t hostcmd_upkoDetails(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_upkoReports(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_upkoCompareReports(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_upkoCompareCssOs(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_shadowProcessors(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_exportStatements(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t hostcmd_primeUpko(UINT id, int32_t* validate, int32_t* mayValidate);

// The CHPID renumbering of a processor type, model or support-level change
// ("CHPIDRENUMBERING"): the host's proposed numbers 16 rows a page, changed
// within the numbers the new type allows, applied with the processor's new
// values in one unit of work.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

struct tagHPROC;

constexpr char MACPROC_RENUMBER_DIALOG[] = "CHPIDRENUMBERING";

// The controls; per row i (0 to 15) side, CHPID type, old and new number.
constexpr int MACPROC_RENUMBER_ROWS = 16;
constexpr int MACPROC_IDC_RENUMBER_PROC = 3000;
constexpr int MACPROC_IDC_RENUMBER_CURRENT = 3001;
constexpr int MACPROC_IDC_RENUMBER_NEW = 3002;
constexpr int MACPROC_IDC_RENUMBER_PRIOR = 3003;
constexpr int MACPROC_IDC_RENUMBER_NEXT = 3004;
constexpr int MACPROC_IDC_RENUMBER_OLD_ID = 3010;
constexpr int MACPROC_IDC_RENUMBER_NEW_ID = 3030;
constexpr int MACPROC_IDC_RENUMBER_SIDE = 3050;
constexpr int MACPROC_IDC_RENUMBER_TYPE = 3070;

void macproc_registerRenumberTemplate(HINSTANCE module);

// The renumbering of a processor's CHPIDs on a type change, with the
// processor's new values: 1 when applied (or when the host refused a
// processor field, then with *fieldInError set), 0 when cancelled.
int32_t macproc_renumberChpids(HWND owner, tagHPROC* proc, const char* type, const char* model,
                               const char* supportLevel, OCL changes, const char* procId, const char* shortName,
                               const char* description, const char* serial, uint32_t configMode,
                               const char* networkName, const char* cpcName, const char* localSystemName,
                               int32_t* fieldInError);

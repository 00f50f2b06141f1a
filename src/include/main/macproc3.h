// The CHPID renumbering of a processor type, model or support-level change
// ("CHPIDRENUMBERING"): the host's proposed numbers 16 rows a page, changed
// within the numbers the new type allows, applied with the processor's new
// values in one unit of work. Its entry, macproc_renumberChpids, is
// declared with the other processor hand-overs in main/procdlgs.h.
#pragma once

#include <plat/core.h>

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

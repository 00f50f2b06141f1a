// What the Assign Partitions dialog shares with its apply: the rules of a
// CHPID's partitions across channel subsystems and the apply itself.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/ctc/cfdlgs.h"
#include "objs/ocl.h"

struct tagHCHPID;
struct tagHPART;
struct tagHPROC;

// Whether the CHPID's lists may hold partitions of other channel
// subsystems: a shared or spanned CHPID of a spannable type on an XMP
// processor.
bool assignparts_spansCss(tagHCHPID* chpid);
bool assignparts_isSpannableType(uint32_t type);
// The CHPID of the processor with the number in the channel subsystem;
// null when there is none.
tagHCHPID* assignparts_chpidInCss(tagHPROC* proc, uint32_t cssId, uint32_t number);
uint8_t assignparts_cssBit(uint32_t cssId);
// The values that make the CHPID's coupling connection again once it was
// broken: its control unit (CF_NO_CU without one) and first device and
// their count. The CHPID itself is not filled in.
CFEndValues assignparts_reconnectValues(tagHCHPID* chpid);

// Applies the access and candidate partitions to every CHPID of the group,
// keeping its CTC and coupling connections consistent; true on success.
// Refusals and questions are shown here, host failures by the callees.
bool assignparts_apply(HWND dialog, const std::vector<tagHCHPID*>& chpids, OCL access, OCL candidate);

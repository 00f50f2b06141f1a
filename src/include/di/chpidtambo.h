// The CHPID kinds that the route searchers tell apart.
#pragma once

#include "objs/records.h"

// CNC, CTC, FC and FCV CHPIDs: serial channels that connect through
// directors by link address.
bool HChpid_isTambo(const tagHCHPID* chpid);

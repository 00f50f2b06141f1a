// A change of a CHPID's type or access mode, which can change other CHPIDs
// too (its instances, partners that must keep a matching type): the user
// confirms the whole set before it is sent, and is told afterwards when a
// path's interface type no longer fits its CHPID's new type.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// The host-interface code, shown to nobody (the caller shows it);
// *cancelled 1 when the user declined the set, which leaves every CHPID as
// it was and gives success. Y/N arguments are 'Y' or 'N'.
int32_t chgmtype_updateChpid(tagHCHPID* chpid, uint32_t number, const char* description, uint32_t switchPresent,
                             uint32_t switchId, uint32_t type, uint32_t mode, uint32_t managed, const char* ioCluster,
                             uint32_t pchid, uint32_t pchidPresent, uint32_t spannedCount, uint8_t& spanMask,
                             uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId,
                             uint32_t hcaPort, HWND owner, int32_t* cancelled);

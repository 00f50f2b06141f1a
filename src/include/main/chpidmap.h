// The "CHPID <> Channel Mapping" dialog ("CHPIDMAP"): the table that binds
// each CHPID number of a host processor to a physical channel of its
// machine, kept in the processor's view.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char CHPIDMAP_DIALOG[] = "CHPIDMAP";

// The controls of CHPIDMAP.
constexpr int CHPIDMAP_IDC_CHPIDS = 3000;
constexpr int CHPIDMAP_IDC_CHANNELS = 3001;
constexpr int CHPIDMAP_IDC_PROCESSOR = 3002;
constexpr int CHPIDMAP_IDC_MAP = 3003;

// Runs CHPIDMAP for the processor of the machine: 1 when a complete table
// was committed and the machine's CHPIDs bound again to their paths, 0 when
// cancelled.
int32_t macproc_runChannelMapping(HWND owner, tagMACHINE* machine, tagHPROC* proc);

void chpidmap_registerTemplate(HINSTANCE module);

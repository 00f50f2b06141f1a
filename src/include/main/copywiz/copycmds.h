// The Copy commands of the context menus: a processor's (697), a channel
// subsystem box's (763) and a partition's (698) copy wizard.
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t copycmd_copyProcessor(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t copycmd_copyChannelSubsystem(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t copycmd_copyPartition(UINT id, int32_t* validate, int32_t* mayValidate);

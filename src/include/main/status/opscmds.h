// The Operations menu's commands, owned by the main window: Refresh
// (61011 status, 61012 clowder, 61013 switch configurations, 506 all),
// Sense (61021 all, 61022 visible, 61023 selected, 61024 clear previous
// sensing data), 6103 Focus on host, 6104 Next focus host, 6105 Command
// and 6106 Preferences.
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t opscmd_operations(UINT id, int32_t* validate, int32_t* mayValidate);

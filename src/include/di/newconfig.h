// The data interface's per-configuration state that a new configuration
// resets and a loaded one refreshes (the serial CTC list's SCTC_init is in
// di/sctc.h). Stand-in until the switch configurations are built: it
// records its call in the call log.
#pragma once

#include <plat/core.h>

// Re-reads the switch configurations that directors visualise; the owner
// (null when standalone) gets the messages. True when anything changed.
BOOL dircfgr_refreshVisualizedConfigs(HWND owner);

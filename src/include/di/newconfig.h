// The data interface's per-configuration state that a new configuration
// resets and a loaded one refreshes. Stand-ins until the serial CTC
// connections and the switch configurations are built: each records its call in the call log.
#pragma once

#include <plat/core.h>

// Marks the serial-CTC data changed and forgets its cached connections.
void SCTC_init();
// Re-reads the switch configurations that directors visualise; the owner
// (null when standalone) gets the messages. True when anything changed.
BOOL dircfgr_refreshVisualizedConfigs(HWND owner);

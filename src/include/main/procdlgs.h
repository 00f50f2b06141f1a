// The processor dialogs.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHPROC;

// The hand-overs to the channel-path mapping tool and the port-name tool
// for a processor: 1 when they changed something. Stand-ins until those
// dialogs are built: each records its call and answers as a test set.
int32_t macproc_runTolvarSupport(HWND owner, tagHPROC* proc);
int32_t macproc_runPorvaneSupport(HWND owner, tagHPROC* proc);

// The processor dialogs.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHPROC;

// Placing the host processors on machines after a refresh: 1 when placed,
// 0 when cancelled. Stand-in until the processor dialogs are built: OK
// (IDOK) ends with 1, Cancel with 0, each recorded in the call log.
constexpr char ASSIGN_HPROCS_LOAD[] = "ASSIGN_HPROCS_LOAD";
INT_PTR assignHProcsLoadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The hand-overs to the channel-path mapping tool and the port-name tool
// for a processor: 1 when they changed something. Stand-ins until those
// dialogs are built: each records its call and answers as a test set.
int32_t macproc_runTolvarSupport(HWND owner, tagHPROC* proc);
int32_t macproc_runPorvaneSupport(HWND owner, tagHPROC* proc);

// The processor dialogs.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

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
// The renumbering of a processor's CHPIDs on a type change, with the
// processor's new values ("CHPIDRENUMBERING", main/macproc3.h): 1 when
// applied (or when the host refused a processor field, then with
// *fieldInError set), 0 when cancelled.
int32_t macproc_renumberChpids(HWND owner, tagHPROC* proc, const char* type, const char* model,
                               const char* supportLevel, OCL changes, const char* procId, const char* shortName,
                               const char* description, const char* serial, uint32_t configMode,
                               const char* networkName, const char* cpcName, const char* localSystemName,
                               int32_t* fieldInError);
// For tests: what the stand-ins answer.
void procdlgs_setAnswer(int32_t result);

// The small dialogs a CHPID creation or edit runs for the new values of a
// type: the IQD channel parameters (12679) and the TCP/IP stacks of OSD
// CHPIDs (12682).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;

constexpr int CHPIDPARMS_IQD_DIALOG = 12679;
constexpr int CHPIDPARMS_OSD_DIALOG = 12682;
constexpr int32_t CHPIDPARMS_IQD_HELP = 5036;
constexpr int32_t CHPIDPARMS_OSD_HELP = 5037;

// The controls of 12679, and the IQD function buttons the Edit CHPID
// dialog shares.
constexpr int CHPIDPARMS_IDC_IQD_PROMPT = 2356;
constexpr int CHPIDPARMS_IDC_FRAME_SIZE = 2345;
constexpr int CHPIDPARMS_IDC_IQD_GROUP = 2349;
constexpr int CHPIDPARMS_IDC_IQD_BASIC = 2346;
constexpr int CHPIDPARMS_IDC_IQD_IEDN = 2347;
constexpr int CHPIDPARMS_IDC_IQD_BRIDGE = 2348;
// 12682.
constexpr int CHPIDPARMS_IDC_MORE_STACKS = 1054;

// The IQD functions.
constexpr uint32_t CHPID_IQD_BASIC = 0;
constexpr uint32_t CHPID_IQD_IEDN = 2;
constexpr uint32_t CHPID_IQD_BRIDGE = 4;

// Runs 12679 for `count` (at least 1) host CHPIDs, started from the
// first one's values: a new frame size or IQD function updates every CHPID
// in turn (not their other instances). 1 after OK (changed or not), 0 when
// an update failed or the dialog was closed.
int32_t main_runDlgIqdParameters(int32_t count, tagHCHPID** chpids, int32_t reserved, HWND owner);
// The same for 12682 and the more-than-160-stacks flag.
int32_t main_runDlgOsdStacks(int32_t count, tagHCHPID** chpids, int32_t reserved, HWND owner);
// The IQD function buttons may be used: the host has feature 33, or the
// in-house switch "EnableIQDx" of section "qavtrace" is on.
bool chpid_iqdFunctionsAllowed();
// The button of the IQD function checked, and the function of the buttons.
void chpid_checkIqdFunction(HWND dialog, uint32_t function);
uint32_t chpid_iqdFunctionOf(HWND dialog);

void chpidparms_registerTemplates(HINSTANCE module);

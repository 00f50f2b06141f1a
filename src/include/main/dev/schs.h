// The subchannel set change of the device list's "Change &SCHS": the
// devices' channel subsystems (mode 0) or OS configurations (mode 1) chosen
// in "SCHS_PROCESSOR_FOR_SCHS_LIST", the new id asked and sent in
// "IDD_EDIT_SCHS".
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

constexpr char SCHS_LIST_DIALOG[] = "SCHS_PROCESSOR_FOR_SCHS_LIST";
constexpr char SCHS_EDIT_DIALOG[] = "IDD_EDIT_SCHS";
constexpr int32_t SCHS_LIST_HELP = 5970;
constexpr int32_t SCHS_EDIT_HELP = 5971;
constexpr int32_t SCHS_MODE_CSS = 0;
constexpr int32_t SCHS_MODE_OS = 1;

constexpr int SCHS_IDC_PROMPT = 3103;
constexpr int SCHS_IDC_HEAD_NAME = 3110;
constexpr int SCHS_IDC_HEAD_TYPE = 3111;
constexpr int SCHS_IDC_HEAD_DESCRIPTION = 3112;
constexpr int SCHS_IDC_FIRST = 3113;
constexpr int SCHS_IDC_COUNT = 3114;
constexpr int SCHS_IDC_GAP = 3115;
constexpr int SCHS_IDC_LIST = 622;
constexpr int SCHS_IDC_EDIT_PROMPT = 3100;
constexpr int SCHS_IDC_ID = 611;

// Whether a change was sent in part before the host refused the rest and
// the user then cancelled: the caller backs its unit out.
struct SchsOutcome {
    bool halfSent = false;
};

// The list for the mode over the device set: 1 when a change was sent, 0
// when cancelled or not opened (stand-alone with a work file).
int32_t devlist_chooseSchsObjects(HWND owner, OCL devices, int32_t mode, SchsOutcome* outcome = nullptr);
// The edit of the id for the chosen channel subsystems or OS
// configurations: 0 at once when either set is empty, else the dialog's
// end code (IDOK once everything was sent).
int32_t devlist_editSchs(HWND owner, int32_t mode, OCL devices, OCL chosen, SchsOutcome* outcome = nullptr);

// The command over the devices of the list's selection (none: message
// 2011). Answers whether the unit ended with the change; *noDeepData is set
// when stand-alone with a work file, where the list is to end.
bool devlist_changeSchs(HWND owner, OCL devices, bool* noDeepData);

// The Edit CHPID dialog (12680, and 10678 for a CHPID of a type with a
// maximum frame size): one host CHPID's number, description, type, mode,
// switch, PCHID, dynamic management and the flags of its type, updated on
// the host in one unit of work with the follow-up dialogs the change needs.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;

constexpr int EDITCHPID_DIALOG = 12680;
constexpr int EDITCHPID_MFS_DIALOG = 10678;
constexpr int32_t EDITCHPID_HELP = 5034;

// The controls of both templates.
constexpr int EDITCHPID_IDC_TITLE = 1047;
constexpr int EDITCHPID_IDC_ID = 3000;
constexpr int EDITCHPID_IDC_DESCRIPTION = 3001;
constexpr int EDITCHPID_IDC_TYPE = 3002;
constexpr int EDITCHPID_IDC_SWITCH = 3007;
constexpr int EDITCHPID_IDC_MANAGED = 1026;
constexpr int EDITCHPID_IDC_CLUSTER = 3008;
// 12680 only.
constexpr int EDITCHPID_IDC_PCHID_LABEL = 4566;
constexpr int EDITCHPID_IDC_PCHID = 21238;
constexpr int EDITCHPID_IDC_FLAG = 1056;
// 10678 only, with the IQD function buttons of main/chpidparms.h.
constexpr int EDITCHPID_IDC_FRAME_LABEL = 4565;
constexpr int EDITCHPID_IDC_FRAME_SIZE = 21237;

// The undo text of an edit.
constexpr char EDITCHPID_UNDO_TEXT[] = "Edit CHPID";
// The warning for an extended IQD function the host cannot edit.
constexpr char EDITCHPID_NO_IQDX[] =
    "The connected NLT does not support editing IQD CHPIDs with extended IQD function.";

// Runs the dialog on the CHPID: 1 when a change was committed, else 0 (also
// when the host cannot edit the CHPID's extended IQD function, which the
// warning says instead of opening the dialog).
int32_t main_runDlgEditChpid(HWND owner, tagHCHPID* chpid);

// After a CHPID's update: for a CHPID of an XMP processor the top text of
// the status line's message stack goes. Always 0.
int32_t editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid);

// 612: the Edit CHPID dialog of the selected path's CHPID.
int32_t chpidcmd_editChpid(UINT id, int32_t* validate, int32_t* mayValidate);

void editchpid_registerTemplates(HINSTANCE module);

// The serial channel-to-channel connection dialogs: the edit of a
// connection's image control units side by side (with the acceptance of
// proposed units first), new image control units with their devices, an
// existing CTC control unit joined for one image, and the choice of the
// dynamic-switch port through which a side reaches the other.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "objs/records.h"

constexpr char SCTCDLGS_CREATE_CUS_DIALOG[] = "CREATE_SCTC_CUS";
constexpr char SCTCDLGS_SELECT_CU_DIALOG[] = "SELECT_SCTC_CU";
constexpr char SCTCDLGS_EDIT_DIALOG[] = "EDIT_SCTC_CONNECTION";
constexpr char SCTCDLGS_EDIT_PROPOSED_DIALOG[] = "EDIT_SCTC_CONNECTION_P";
constexpr int32_t SCTCDLGS_CREATE_CUS_HELP = 5561;
constexpr int32_t SCTCDLGS_EDIT_HELP = 5563;
constexpr int32_t SCTCDLGS_EDIT_PROPOSED_HELP = 5564;
constexpr int32_t SCTCDLGS_SELECT_CU_HELP = 5565;

// CREATE_SCTC_CUS: the title, the partner's processor, the row templates
// (hidden), the second row's control-unit field that gives the spacing, the
// note; row i's fields are CRESCTC_IDC_ROW + 5 i + CRESCTC_FIELD_*.
constexpr int CRESCTC_IDC_TITLE = 3004;
constexpr int CRESCTC_IDC_PARTNER = 3005;
constexpr int CRESCTC_IDC_CU_TEMPLATE = 3006;
constexpr int CRESCTC_IDC_START_TEMPLATE = 3007;
constexpr int CRESCTC_IDC_COUNT_TEMPLATE = 3008;
constexpr int CRESCTC_IDC_DESTINATION_TEMPLATE = 3009;
constexpr int CRESCTC_IDC_SPACING = 3010;
constexpr int CRESCTC_IDC_NOTE = 3011;
constexpr int CRESCTC_IDC_PART_TEMPLATE = 3012;
constexpr int CRESCTC_IDC_ROW = 3500;
constexpr int CRESCTC_ROW_STEP = 5;
constexpr int CRESCTC_FIELD_CU = 0;
constexpr int CRESCTC_FIELD_COUNT = 1;
constexpr int CRESCTC_FIELD_START = 2;
constexpr int CRESCTC_FIELD_DESTINATION = 3;
constexpr int CRESCTC_FIELD_PART = 4;
constexpr int cresctc_rowField(int row, int field)
{
    return CRESCTC_IDC_ROW + CRESCTC_ROW_STEP * row + field;
}

// SELECT_SCTC_CU: the title and the list.
constexpr int LISTSCTC_IDC_TITLE = 3000;
constexpr int LISTSCTC_IDC_CUS = 3009;

// EDIT_SCTC_CONNECTION(_P): the routed and point-to-point titles, each
// side's group box, its destination heading and its list, the buttons of
// each side in the order Edit, CU<>Proc, I/O Devices, Add New, Add
// Existing, Remove (the right side's 13 above the left's), and the note of
// the proposed form.
constexpr int EDSCTC_IDC_ROUTED = 3010;
constexpr int EDSCTC_IDC_POINT_TO_POINT = 3011;
constexpr int EDSCTC_IDC_CTC_GROUP = 3012;
constexpr int EDSCTC_IDC_CTC_DESTINATION = 3017;
constexpr int EDSCTC_IDC_CTC_LIST = 3018;
constexpr int EDSCTC_IDC_CNC_GROUP = 3025;
constexpr int EDSCTC_IDC_CNC_DESTINATION = 3030;
constexpr int EDSCTC_IDC_CNC_LIST = 3031;
constexpr int EDSCTC_IDC_CTC_BUTTON = 3019;
constexpr int EDSCTC_IDC_CNC_BUTTON = 3032;
constexpr int EDSCTC_BUTTON_EDIT = 0;
constexpr int EDSCTC_BUTTON_CU_PROC = 1;
constexpr int EDSCTC_BUTTON_DEVICES = 2;
constexpr int EDSCTC_BUTTON_ADD_NEW = 3;
constexpr int EDSCTC_BUTTON_ADD_EXISTING = 4;
constexpr int EDSCTC_BUTTON_REMOVE = 5;
constexpr int EDSCTC_IDC_PROPOSED_NOTE = 3040;

// The undo texts.
constexpr char CRESCTC_CREATE_UNDO[] = "create CTC control unit(s)";
constexpr char LISTSCTC_ADD_EXISTING_UNDO[] = "add existing CTC control unit";
constexpr char EDSCTC_ACCEPT_UNDO[] = "accept proposed CTC control units";
constexpr char EDSCTC_REMOVE_UNDO[] = "remove CTC control unit(s)";

// The edit flow: the acceptance of proposed control units first when the
// record has some, then the edit dialog, told `changed` when the caller or
// the acceptance changed something. True when either dialog ended
// non-zero. The record stays the caller's.
bool edsctc_editConnection(tagSCTCCPINFO* connection, bool changed, HWND owner);
// CREATE_SCTC_CUS for the images (1 to 15) of the side of the CHPID that
// get new image control units; true when they were created.
bool cresctc_runCreateCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, OCL images, HWND owner);
// The host port through which s reaches t: true with the port (null when
// neither has a dynamic switch), false when the user cancelled the choice.
bool cresctc_chooseDynamicPort(HWND window, tagHCHPID* s, tagHCHPID* t, tagHPORT** port);
// SELECT_SCTC_CU: an existing CTC control unit joined to the CHPID as the
// image control unit of the image; true when one was joined.
bool listsctc_selectExistingCu(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagHEADER* image, HWND owner);

void sctcdlgs_registerTemplates(HINSTANCE module);

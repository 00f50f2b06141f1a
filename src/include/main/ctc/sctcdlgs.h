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
constexpr char SCTCDLGS_CREATE_DIALOG[] = "CREATE_SCTC";
constexpr char SCTCDLGS_CHOOSE_CHPID_DIALOG[] = "SELECT_CHPID_FOR_CTC";
constexpr char SCTCDLGS_LIST_DIALOG[] = "SCTC_CONNECTIONS";
constexpr char SCTCDLGS_GOTO_DIALOG[] = "SCTC_GOTO";
constexpr char SCTCDLGS_DETAILS_DIALOG[] = "VIEW_SCTC_DETAILS";
constexpr char SCTCDLGS_UNUSED_DIALOG[] = "UNUSED_SCTC";
constexpr int32_t SCTCDLGS_CHOOSE_CHPID_HELP = 5486;
constexpr int32_t SCTCDLGS_CREATE_HELP = 5560;
constexpr int32_t SCTCDLGS_LIST_HELP = 5562;
constexpr int32_t SCTCDLGS_DETAILS_HELP = 5566;
constexpr int32_t SCTCDLGS_UNUSED_HELP = 5567;
// The CHPID type code of CTC.
constexpr uint32_t SCTCDLGS_CHPID_TYPE_CTC = 4;

// CREATE_SCTC: each side's button and the text of its choice.
constexpr int CRESCTC_IDC_CTC_BUTTON = 3000;
constexpr int CRESCTC_IDC_CTC_TEXT = 3001;
constexpr int CRESCTC_IDC_CNC_BUTTON = 3002;
constexpr int CRESCTC_IDC_CNC_TEXT = 3003;
// SELECT_CHPID_FOR_CTC: the label over the candidates (list 622, choose
// button 3034 of main/connect/selectintf.h).
constexpr int SCTCCHOOSE_IDC_LABEL = 631;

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

// SCTC_CONNECTIONS and SCTC_GOTO: the list (also the details' lines), its
// first heading, the two legends, the sort order and the list form's
// buttons.
constexpr int SCTCLIST_IDC_LIST = 622;
constexpr int SCTCLIST_IDC_HEADING = 3030;
constexpr int SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND = 3006;
constexpr int SCTCLIST_IDC_BAD_ROUTE_LEGEND = 3007;
constexpr int SCTCLIST_IDC_SORT_LEFT = 3040;
constexpr int SCTCLIST_IDC_SORT_RIGHT = 3041;
constexpr int SCTCLIST_IDC_DETAILS = 3050;
constexpr int SCTCLIST_IDC_EDIT = 3051;
constexpr int SCTCLIST_IDC_CREATE = 3052;
constexpr int SCTCLIST_IDC_DELETE = 3053;
constexpr int SCTCLIST_IDC_FIBER_LINK = 3054;
constexpr int SCTCLIST_IDC_UNUSED = 3055;

// VIEW_SCTC_DETAILS: each CHPID's text and group box, the route, and the
// processors heading the image columns.
constexpr int SCTCDETAILS_IDC_CTC_TEXT = 3009;
constexpr int SCTCDETAILS_IDC_ROUTE = 3010;
constexpr int SCTCDETAILS_IDC_CNC_TEXT = 3011;
constexpr int SCTCDETAILS_IDC_CTC_PROCESSOR = 3012;
constexpr int SCTCDETAILS_IDC_CNC_PROCESSOR = 3020;
constexpr int SCTCDETAILS_IDC_CTC_GROUP = 3021;
constexpr int SCTCDETAILS_IDC_CNC_GROUP = 3022;

// UNUSED_SCTC: the Devices heading of the unit list, the three lists and
// their deletes.
constexpr int SCTCUNUSED_IDC_DEVICES_COLUMN = 3030;
constexpr int SCTCUNUSED_IDC_CUS = 3031;
constexpr int SCTCUNUSED_IDC_DELETE_CUS = 3032;
constexpr int SCTCUNUSED_IDC_DEVICES = 3033;
constexpr int SCTCUNUSED_IDC_DELETE_DEVICES = 3034;
constexpr int SCTCUNUSED_IDC_LINKS = 3035;
constexpr int SCTCUNUSED_IDC_DELETE_LINKS = 3036;
constexpr int SCTCUNUSED_IDC_DELETE_ALL = 3037;

// The undo texts.
constexpr char CRESCTC_CREATE_UNDO[] = "create CTC control unit(s)";
constexpr char LISTSCTC_ADD_EXISTING_UNDO[] = "add existing CTC control unit";
constexpr char EDSCTC_ACCEPT_UNDO[] = "accept proposed CTC control units";
constexpr char EDSCTC_REMOVE_UNDO[] = "remove CTC control unit(s)";

// Create > CTC connection: the two CHPIDs chosen, the cable of a
// point-to-point pair made in one unit ("creation of CTC connection"),
// then the edit flow. True when the configuration changed.
bool edsctc_createConnection(HWND owner);
// CREATE_SCTC: true when it ended with OK, and then the new record, the
// caller's, in *connection.
bool cresctc_runCreateDialog(HWND owner, tagSCTCCPINFO** connection);
// Whether the CHPID's cable (a spanned CHPID's first cabled instance in
// channel-subsystem order) and its UPKO switch port agree; with a window
// a mismatch is explained.
bool cresctc_checkChpidSwitchConsistency(tagHCHPID* chpid, HWND window);

// Edit > CTC connections (full) and Locate > CTC connection: the list with
// all CHPIDs in the view while it runs; its result (1 after a change).
int32_t edsctc_listCommand(HWND owner, bool full);
// SCTC_CONNECTIONS with the connection of the control unit or the path
// selected; true when something changed; *cancelled (when given) 1 after
// Cancel, 0 after OK.
bool edsctc_runListDialog(HWND owner, tagHCU* cu, tagPATH* path, bool showOK, int32_t* cancelled);
bool edsctc_listForPath(HWND owner, tagPATH* path, int32_t* cancelled);
// The list for a CTC control unit a connection uses, else the unused
// objects with the unit selected.
bool edsctc_listForCu(HWND owner, tagHCU* cu, int32_t* cancelled);
// The control unit is an image control unit of either side.
bool edsctc_connectionUsesCu(const tagSCTCCPINFO* connection, const tagHCU* cu);
// VIEW_SCTC_DETAILS.
bool listsctc_showDetails(const tagSCTCCPINFO* connection, HWND owner);
// UNUSED_SCTC with the unit and the device (either may be null) selected;
// true when something was deleted; *cancelled as for the list.
bool listsctc_showUnused(HWND owner, tagHCU* cu, tagHDEV* device, int32_t* cancelled);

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

// The dialogs that create a cabinet or a general box (optionally with its
// first panel) and edit the attributes of either, and the cabinet view that
// shows one.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char CABDLGS_CREATE_CABINET_DIALOG[] = "CREATE_CABINET";
constexpr char CABDLGS_CREATE_GENERAL_BOX_DIALOG[] = "CREATE_GENERAL_BOX";
constexpr char CABDLGS_EDIT_CABINET_DIALOG[] = "EDIT_CABINET";
constexpr char CABDLGS_EDIT_GENERAL_BOX_DIALOG[] = "EDIT_GENERAL_BOX";

// The cabinet's controls (create and edit).
constexpr int CABDLGS_IDC_CABINET_ID = 1021;
constexpr int CABDLGS_IDC_CABINET_DESCRIPTION = 1020;
constexpr int CABDLGS_IDC_MODEL = 625;
constexpr int CABDLGS_IDC_SERIAL = 629;
constexpr int CABDLGS_IDC_POSITION = 1018;
// Create General Box.
constexpr int CABDLGS_IDC_BOX_NAME = 1034;
constexpr int CABDLGS_IDC_BOX_DESCRIPTION = 1035;
constexpr int CABDLGS_IDC_BOX_COMMENTS = 1031;
constexpr int CABDLGS_IDC_BOX_POSITION = 1038;
constexpr int CABDLGS_IDC_CREATE_PANEL = 1033;
constexpr int CABDLGS_IDC_PANEL_ID = 1036;
constexpr int CABDLGS_IDC_PANEL_DESCRIPTION = 1037;
constexpr int CABDLGS_IDC_ROWS = 3005;
constexpr int CABDLGS_IDC_COLUMNS = 3007;
constexpr int CABDLGS_IDC_FORMAT = 1039;
constexpr int CABDLGS_IDC_CREATE_AND_CONNECT = 3;
// Edit General Box (its position list is CABDLGS_IDC_POSITION).
constexpr int CABDLGS_IDC_EDIT_BOX_NAME = 1032;
constexpr int CABDLGS_IDC_EDIT_BOX_DESCRIPTION = 1033;
constexpr int CABDLGS_IDC_EDIT_BOX_COMMENTS = 1031;

constexpr int32_t CABDLGS_CREATE_CABINET_HELP = 5320;
constexpr int32_t CABDLGS_CREATE_GENERAL_BOX_HELP = 5328;
constexpr int32_t CABDLGS_EDIT_CABINET_HELP = 5323;
constexpr int32_t CABDLGS_EDIT_GENERAL_BOX_HELP = 5329;

// The most rows and columns of a panel.
constexpr int32_t CABDLGS_MAX_PANEL_SIZE = 99;

// Create Cabinet, or Create General Box with the flag: true when the dialog
// ended with OK (the new record is then the object to go to).
bool main_createCabinet(HWND parent, bool generalBox);
// Edit Cabinet or Edit General Box by the record's flag: true when the
// record was changed.
bool main_editCabinet(HWND parent, tagCABINET* record);
// The general box's first panel, sequenced row first; 1.
int32_t generalBox_addFirstPanel(tagCABINET* box, LPCSTR panelId, LPCSTR description, int32_t rows, int32_t columns,
                                 LPCSTR format);
// The cabinet view of the cabinet or general box: true after a change.
bool main_showCabinet(HWND parent, tagCABINET* record);
// The cabinet view at the patchport's panel, the patchport selected: true
// after a change.
bool main_showPatchport(HWND parent, tagCONNECTOR* patchport);

void cabdlgs_registerTemplates(HINSTANCE module);

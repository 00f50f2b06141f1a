// The coupling-facility connection dialogs: the create dialog with its
// choice of control-unit and device numbers, and the connect without a
// dialog that re-creates a connection from kept values.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/cfconn.h"

struct tagHCHPID;

// The create dialog.
constexpr int CFDLGS_CREATE_DIALOG = 4567;
constexpr int32_t CFDLGS_CREATE_HELP = 5541;
constexpr int CFDLGS_IDC_RECEIVER = 3000;
constexpr int CFDLGS_IDC_SENDER = 3001;
constexpr int CFDLGS_IDC_TIMING_ONLY = 3008;
// The choice of CU and device numbers, for two ends or one.
constexpr int CFDLGS_UNITS_DIALOG = 13212;
constexpr int CFDLGS_UNIT_DIALOG = 4568;
constexpr int32_t CFDLGS_UNITS_HELP = 5542;
constexpr int CFDLGS_IDC_HEADING = 621;
// Per end, the first end's id then the second's.
constexpr int CFDLGS_IDC_GROUP[2] = {12343, 12334};
constexpr int CFDLGS_IDC_CU[2] = {3003, 3004};
constexpr int CFDLGS_IDC_DEVICE[2] = {881, 882};
constexpr int CFDLGS_IDC_DEVICE_LABEL[2] = {3009, 3010};
constexpr int CFDLGS_IDC_COUNT[2] = {3001, 3002};
constexpr int CFDLGS_IDC_COUNT_LABEL[2] = {3011, 3012};

// The undo text of a creation.
constexpr char CFDLGS_CREATE_UNDO[] = "create CF connection";

// One end of a connection made without the host's proposal.
struct CFEndValues {
    tagHCHPID* chpid = nullptr;
    bool needsCu = false;
    uint32_t cuNumber = CF_NO_CU;
    // The 16-bit number of the first device.
    uint32_t deviceNumber = 0;
    uint32_t deviceCount = 0;
    bool newCu = false;
};

// Connects the two CHPIDs, the first as the request's source, with these
// values: no dialog and no unit of work of its own; a refusal or host error
// is shown, owned by the window.
bool cfdlgs_connectCFChpids(HWND window, const CFEndValues& first, const CFEndValues& second, bool timingOnly);
// Asks the host for its proposal, lets the user change the numbers of the
// ends that need a control unit and connects in a unit of its own ("create
// CF connection"); false when the host refused, the user cancelled or the
// connect failed (backed out).
bool cfdlgs_chooseUnitsAndConnect(HWND window, tagHCHPID* sender, tagHCHPID* receiver, bool timingOnly);
// Runs the create dialog; true when a connection was created, and then, when
// asked, the CHPID that stands for it: the sender, or the receiver when
// only the receiver has control units.
bool cfdlgs_runCreateCFConnection(HWND owner, tagHCHPID** chpid);

void cfdlgs_registerTemplates(HINSTANCE module);

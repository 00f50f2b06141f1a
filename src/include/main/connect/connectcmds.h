// The connect commands: one interface connected through the target dialog
// (a CU interface of a switch's internal controller to its fixed partner
// without asking), several through the multiple-target dialog, the place
// of a parallel interface on a daisy-chained cable ("POSITIONINT"), and the
// host control units that get the new channel path in their definitions
// ("AFFECTED_CNTLUNITS").
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "di/conintf.h"
#include "objs/ocl.h"
#include "objs/records.h"

class ConnectionContext;

constexpr char CABLEPOS_DIALOG[] = "POSITIONINT";
constexpr int32_t CABLEPOS_HELP = 5363;
constexpr int CABLEPOS_IDC_LIST = 622;

constexpr char AFFECTEDCUS_DIALOG[] = "AFFECTED_CNTLUNITS";
constexpr int32_t AFFECTEDCUS_HELP = 5345;
constexpr int AFFECTEDCUS_IDC_LIST = 3000;
constexpr int AFFECTEDCUS_IDC_CONNECT = 3040;
constexpr int AFFECTEDCUS_IDC_FOCUS = 3041;
constexpr int AFFECTEDCUS_IDC_SEGMENT = 631;
constexpr int AFFECTEDCUS_IDC_CHPID = 632;
constexpr int AFFECTEDCUS_IDC_COLUMNS = 607;
constexpr char AFFECTEDCUS_LIST_NAME[] = "Affected CUs (ListBox)";

// The kinds of main_connectMultiple.
constexpr int32_t CONNECT_MULTIPLE_CU_INTERFACES = 1;
constexpr int32_t CONNECT_MULTIPLE_SWITCH_PORTS = 2;

// The object is a cable end (host interface, port, director port, CU
// interface or connector). True when the connect was done; *cancelled
// (may be null) 1 when the user cancelled.
bool main_connectCmInt(HWND owner, tagHEADER* object, int32_t* cancelled);
// Host ports bound to director sockets (kind 2) or CU interfaces (kind 1),
// `count` of them; the multiple-target dialog's result.
int32_t main_connectMultiple(HWND owner, OCL objects, int32_t count, int32_t* cancelled, int32_t kind);
// For a parallel interface on a cable of several lower ends, the place the
// user chooses in "POSITIONINT": true with *position when it moved;
// *position -1 otherwise, *cancelled when the user cancelled.
bool main_chooseCablePosition(HWND owner, const ConnectionInterface& ci, int32_t* position, bool* cancelled);
// The host control units reached through the context's CU interface
// brought in line with the new connection: one directly, several as the
// user confirms them. True when done or none had to be.
bool main_confirmAffectedCUs(HWND owner, ConnectionContext& context);
bool main_canConnectCusAsGroup(tagHCU* a, tagHCU* b, bool showMessages);
// What the CU interface's cable comes down from: a channel path, a link, a
// director link or a patchport with nothing above.
tagHEADER* connect_cuIntOwner(const tagCUINT* cuInt);
// The control units' host definitions for the context's new connection:
// its channel path's CHPIDs added where it is no spanned one, else through
// the Processor and CHPID Connections sheet.
bool connect_updateControlUnits(HWND owner, const std::vector<tagHCU*>& cus, ConnectionContext& context);

// The Connect... items of the director port's (625), the CU interface's
// (640) and the crossbar port's (667) context menus.
int32_t connectcmd_connect(UINT id, int32_t* validate, int32_t* mayValidate);

void cablepos_registerTemplate(HINSTANCE module);
void affectedcus_registerTemplate(HINSTANCE module);

// The switch dialogs: Create Switch, Edit Switch, the ports a switch has
// installed, and the attributes of one switch port; the switch-type and
// port summaries the switch dialogs share.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

constexpr char DIRCRED_CREATE_DIALOG[] = "CREATE_DIRECTOR";
constexpr char DIRCRED_EDIT_DIALOG[] = "EDIT_DIRECTOR";
constexpr char DIRCRED_PORTS_DIALOG[] = "DIRECTORPORTS";
constexpr char DIRCRED_PORT_ATTRIBUTES_DIALOG[] = "DIRECTORPORTATTRIBUTES";

// The controls of the switch dialogs.
constexpr int DIRCRED_IDC_SWITCH_ID = 620;
constexpr int DIRCRED_IDC_TYPE_MODEL = 974;
constexpr int DIRCRED_IDC_DESCRIPTION = 607;
constexpr int DIRCRED_IDC_SERIAL = 629;
constexpr int DIRCRED_IDC_FIRST_PORT = 1008;
constexpr int DIRCRED_IDC_LAST_PORT = 1009;
constexpr int DIRCRED_IDC_CU_NUMBER = 3000;
constexpr int DIRCRED_IDC_DEVICE_NUMBER = 3001;
constexpr int DIRCRED_IDC_SWITCH_ADDRESS = 3044;
constexpr int DIRCRED_IDC_INTERNAL_CU = 3010;
constexpr int DIRCRED_IDC_INTERNAL_DEVICE = 3011;
constexpr int DIRCRED_IDC_PORT_COUNT = 3012;
constexpr int DIRCRED_IDC_PORT_RANGE = 3013;
constexpr int DIRCRED_IDC_INSTALLED_COUNT = 3020;
constexpr int DIRCRED_IDC_INFO = 977;
constexpr int DIRCRED_IDC_CONTROLLER = 3022;
constexpr int DIRCRED_IDC_EDIT_PORTS = 611;
constexpr int DIRCRED_IDC_PORTS = 622;
constexpr int DIRCRED_IDC_INSTALL = 600;
constexpr int DIRCRED_IDC_REMOVE = 628;
constexpr int DIRCRED_IDC_LED = 3040;
constexpr int DIRCRED_IDC_LASER = 3041;
// Port Attributes: the port's text (the switch id's place) and its name.
constexpr int DIRCRED_IDC_PORT_TEXT = 620;
constexpr int DIRCRED_IDC_PORT_NAME = 607;
constexpr int DIRCRED_IDC_OCCUPIED = 1001;

constexpr int32_t DIRCRED_CREATE_HELP = 5450;
constexpr int32_t DIRCRED_EDIT_HELP = 5453;
constexpr int32_t DIRCRED_PORTS_HELP = 5454;
constexpr int32_t DIRCRED_PORT_ATTRIBUTES_HELP = 5452;

// CREATE_DIRECTOR: 1 when a switch was created and its unit ended, with
// *created (when given) the new switch, which is also the object to go to;
// 0 and *created null otherwise.
int32_t dircred_runCreateDirector(HWND owner, tagDIR** created);
// EDIT_DIRECTOR: 1 on OK, or on Cancel after a dialog it opened changed
// something; 0 otherwise.
int32_t dircred_runEditDirector(HWND owner, tagDIR* dir);
// DIRECTORPORTS: 1 when an install or remove ended its unit.
int32_t dircred_runSwitchPorts(HWND owner, tagDIR* dir);
// DIRECTORPORTATTRIBUTES on a socket with a host port: 1 on OK.
int32_t dircred_runPortAttributes(HWND owner, tagDIRSOC* socket);

// The part of the text before the first "-" and the part after it, each
// trimmed; no dash: an empty model.
void dircred_splitTypeModel(const char* text, std::string& type, std::string& model);
// The combo's list gets the type-model of every switch type the host
// reported, in the host's order.
void dircred_fillTypeModelCombo(HWND dialog, int id);
// The lowest and highest port address of the type-model; false when the
// host knows no such type.
bool dircred_getPortRange(const char* typeModel, uint32_t* first, uint32_t* last);
// The combo's list becomes the type-model's port addresses ("%2.2X"),
// lowest first or, descending, highest first; empty for an unknown type.
void dircred_fillPortCombo(HWND dialog, int id, const char* typeModel, bool descending);
// An existing host control unit becomes the internal one of a new switch
// only when free: on no switch yet, with exactly one device, that device
// numbered as typed and on no other control unit. True with *device that
// device; false after the refusal's message, its field focused.
bool dircred_checkInternalCu(HWND dialog, const tagHCU* hcu, uint32_t deviceNumber, tagHDEV** device);
// The count ("%d") and range of the switch's addressed host ports (only the
// installed ones when asked) into the two controls; the range control may
// be 0 (none). The internal port is not counted.
void dircred_showPortSummary(HWND dialog, int countId, int rangeId, const tagDIR* dir, bool installedOnly);
// The switch's internal control unit and device, "NA" without them.
void dircred_showInternalCuDevice(HWND dialog, const tagDIR* dir);
// The list's rows: every addressed socket with a host port (only the
// installed ones when asked), as the display shows it, selection and top
// row kept; " Empty " without any.
void dircred_fillPortList(HWND dialog, int id, const tagDIR* dir, bool installedOnly);

// The definitions of host devices to OS configurations: LIST_DEVICE_OSCONFIGS,
// the list of every configuration with a mark where a device set is defined,
// from which the set is defined, removed or included in esoterics
// (INCLUDE_DEVICES_IN_ESOTERICS); and DEVICE_OSCONFIG, which defines the
// devices to a set of configurations with the parameters the host
// prescribes, or changes their definitions there.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// The OS configuration list of the host devices, all of one type and model
// (else message 3524 and 0); 1 when their definitions were changed.
int32_t devos_listDeviceOsConfigs(HWND owner, OCL devices);
// The esoterics of the configuration that the devices belong to, edited; 1
// when the change was made.
int32_t devos_includeInEsoterics(HWND owner, OCL devices, tagHOPSYS* opsys);

// Both sets non-empty. 1 when the dialog ended with OK (also with nothing
// to send), 0 when it was cancelled or could not start; *changed becomes 1
// only when a host update was committed and is never cleared here.
int32_t devos_editDeviceOsDefinitions(HWND owner, OCL devices, OCL opsyss, int32_t* changed);

constexpr char DEVOS_LIST_DIALOG[] = "LIST_DEVICE_OSCONFIGS";
constexpr int32_t DEVOS_LIST_HELP = 5520;
constexpr char DEVOS_ESOTERICS_DIALOG[] = "INCLUDE_DEVICES_IN_ESOTERICS";
constexpr int32_t DEVOS_ESOTERICS_HELP = 5521;
constexpr char DEVOS_PARAMETERS_DIALOG[] = "DEVICE_OSCONFIG";
constexpr int32_t DEVOS_PARAMETERS_HELP = 5522;

// The first two in all three dialogs.
constexpr int DEVOS_IDC_NUMBER = 881;
constexpr int DEVOS_IDC_OPSYS = 3024;
constexpr int DEVOS_IDC_COUNT = 3001;
constexpr int DEVOS_IDC_OS_TYPE = 3035;
constexpr int DEVOS_IDC_TYPE = 882;
constexpr int DEVOS_IDC_DESCRIPTION = 607;
constexpr int DEVOS_IDC_SCHS = 611;
constexpr int DEVOS_IDC_SCHS_LABEL = 3095;
constexpr int DEVOS_IDC_UPDATE_SCHS = 3067;
constexpr int DEVOS_IDC_UPDATE_SCHS_LABEL = 3094;
constexpr int DEVOS_IDC_REQ_HEADER = 3059;
constexpr int DEVOS_IDC_UPDATE_HEADER = 3065;
constexpr int DEVOS_IDC_DESCRIPTION_HEADER = 3060;
constexpr int DEVOS_IDC_DIFFER_NOTE = 3062;
constexpr int DEVOS_IDC_UNDEFINED_NOTE = 3063;

// LIST_DEVICE_OSCONFIGS.
constexpr int DEVOS_IDC_GAP = 3029;
constexpr int DEVOS_IDC_DEFINED_HEADER = 3025;
constexpr int DEVOS_IDC_OPSYS_HEADER = 3026;
constexpr int DEVOS_IDC_TYPE_HEADER = 3027;
constexpr int DEVOS_IDC_DESCRIPTION_HEADER_LIST = 3028;
constexpr int DEVOS_IDC_LIST = 622;
constexpr int DEVOS_IDC_DEFINE = 3093;
constexpr int DEVOS_IDC_REMOVE = 628;
constexpr int DEVOS_IDC_ESOTERICS = 3017;

// INCLUDE_DEVICES_IN_ESOTERICS.
constexpr int DEVOS_IDC_ESOTERICS_TITLE = 621;
constexpr int DEVOS_IDC_EXCLUDE = 602;
constexpr int DEVOS_IDC_INCLUDE = 604;
constexpr int DEVOS_IDC_ADD = 600;
constexpr int DEVOS_IDC_TAKE_BACK = 628;

// DEVICE_OSCONFIG's grid.

// The controls of row i are DEVOS_IDC_GRID + 6 i + kind.
constexpr int DEVOS_IDC_GRID = 3200;
constexpr int DEVOS_GRID_KINDS = 6;
enum DevOsGridKind { DEVOS_NAME = 0, DEVOS_VALUE, DEVOS_REQUIRED, DEVOS_DESCRIPTION, DEVOS_HELP, DEVOS_UPDATE };

constexpr int DEVOS_IDC_FIRST_LABEL = 3025;
constexpr int DEVOS_IDC_SECOND_LABEL = 3026;
constexpr int DEVOS_IDC_THIRD_LABEL = 3027;
constexpr int DEVOS_IDC_CHECK_PROTOTYPE = 3047;
constexpr int DEVOS_IDC_COMBO_PROTOTYPE = 3048;
constexpr int DEVOS_IDC_EDIT_PROTOTYPE = 3049;
constexpr int DEVOS_IDC_REQUIRED_PROTOTYPE = 3041;
constexpr int DEVOS_IDC_DESCRIPTION_PROTOTYPE = 3009;
constexpr int DEVOS_IDC_HELP_PROTOTYPE = 3058;
constexpr int DEVOS_IDC_UPDATE_PROTOTYPE = 3066;
constexpr int DEVOS_IDC_FRAME = 3061;
constexpr int DEVOS_IDC_SCROLL = 3057;
constexpr int DEVOS_VALUE_LIMIT = 16;

// The window class of the required mark, which paints a check mark.
constexpr char DEVOS_REQCHECK_CLASS[] = "MARLOCK:REQCHECK";

inline int devos_gridId(int row, int kind)
{
    return DEVOS_IDC_GRID + DEVOS_GRID_KINDS * row + kind;
}

// The controller commands of the menu bar and the diagram's context menus:
// Create > Controller... (5104), Create > String... (5105), the
// Controller... of a controller, a CU or a device interface (630), the Edit...
// of a controller (632), of a segment (637) and of a device interface (646),
// the Type... of a CU interface (639), the String... of a string or string interface (649), the Edit... of a
// string (651), the Connect... of a string interface (655) and the Edit...
// of a unit (659).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5104: "CREATE_CONTROLLER", owned by the main window.
int32_t ctrlcmd_createController(UINT id, int32_t* validate, int32_t* mayValidate);
// 5105: "CREATE_STRING", owned by the main window.
int32_t ctrlcmd_createString(UINT id, int32_t* validate, int32_t* mayValidate);
// 630: "CONTROLLER" on the selected controller, or the selected CU
// interface's (that interface selected) or device interface's, owned by the
// display window.
int32_t ctrlcmd_showController(UINT id, int32_t* validate, int32_t* mayValidate);
// 632, 637, 646: "EDIT_CONTROLLER" on the selected controller, the
// selected segment's or device interface's, owned by the display window.
int32_t ctrlcmd_editController(UINT id, int32_t* validate, int32_t* mayValidate);
// 639: "INTERFACE_ATTRIBS" for the selected CU interface alone, owned by
// the display window.
int32_t ctrlcmd_editInterfaceType(UINT id, int32_t* validate, int32_t* mayValidate);
// 655: "SELECT_DEVICE_INTERFACE" for the selected string interface, with
// its string's defined control units known while it is open.
int32_t ctrlcmd_connectStringInterface(UINT id, int32_t* validate, int32_t* mayValidate);
// 649: "STRING" for the selected string, or for the selected string
// interface's string with that interface selected; 651: "EDIT_STRING" for
// the selected string. Owned by the display window.
int32_t ctrlcmd_showString(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t ctrlcmd_editString(UINT id, int32_t* validate, int32_t* mayValidate);
// 659: "EDIT_UNIT" for the selected unit, owned by the display window.
int32_t ctrlcmd_editUnit(UINT id, int32_t* validate, int32_t* mayValidate);

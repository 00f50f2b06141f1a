// The commands that edit user fields: Options > Field Names (the titles)
// and the User Data items of the diagram's context menus (the texts of the
// object that holds them for the selection's kind).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 8103: "USERFLDS", owned by the main window.
int32_t usercmd_fieldNames(UINT id, int32_t* validate, int32_t* mayValidate);
// 604 the processor's view, 608 the partition, 621 the switch, 633 the
// controller, 638 a segment's and 647 a device interface's controller, 652
// the string, 660 the unit, 665 the crossbar switch, 674 the converter, 680
// the cabinet: "USERFIELDSEDIT", owned by the display window. A selection
// of another type is an internal failure.
int32_t usercmd_editUserData(UINT id, int32_t* validate, int32_t* mayValidate);

// The dialogs on the units of a string: a new unit, the edit of one, and
// the overview of the units' devices.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char DEVCRE_CREATE_UNIT_DIALOG[] = "CREATE_UNIT";
constexpr char DEVCRE_EDIT_UNIT_DIALOG[] = "EDIT_UNIT";
constexpr char DEVCRE_UNITS_DEVICES_DIALOG[] = "UNITS_DEVICES";
constexpr char DEVCRE_ASSIGN_TO_UNIT_DIALOG[] = "ASSIGN_TO_UNIT";
constexpr int32_t DEVCRE_CREATE_UNIT_HELP = 5411;
constexpr int32_t DEVCRE_EDIT_UNIT_HELP = 5410;
constexpr int32_t DEVCRE_UNITS_DEVICES_HELP = 5412;
constexpr int32_t DEVCRE_ASSIGN_TO_UNIT_HELP = 5419;

// CREATE_UNIT and EDIT_UNIT.
constexpr int DEVCRE_IDC_UNIT_HEADING = 618;
constexpr int DEVCRE_IDC_UNIT_SERIAL = 629;
constexpr int DEVCRE_IDC_UNIT_LABEL = 621;
constexpr int DEVCRE_IDC_UNIT_INSTALLED = 975;
constexpr int DEVCRE_IDC_UNIT_APPLY_SERIAL = 3050;
constexpr int DEVCRE_IDC_UNIT_INFO = 977;
// UNITS_DEVICES (heading 618, column headings 621 and 629).
constexpr int DEVCRE_IDC_UD_NUMBER_HEADING = 881;
constexpr int DEVCRE_IDC_UD_TYPE_HEADING = 882;
constexpr int DEVCRE_IDC_UD_LIST = 622;
constexpr int DEVCRE_IDC_UD_ASSIGN = 3040;
// ASSIGN_TO_UNIT (and 621, 622).
constexpr int DEVCRE_IDC_AU_NUMBER = 881;
constexpr int DEVCRE_IDC_AU_COUNT = 3001;
constexpr int DEVCRE_IDC_AU_THIS_STRING = 3097;
constexpr int DEVCRE_IDC_AU_ALL_STRINGS = 3098;

// CREATE_UNIT: 1 when a unit was made.
int32_t devcre_createUnit(HWND owner, tagHOS* hos);
// EDIT_UNIT: 1 when something was committed.
int32_t devcre_editUnit(HWND owner, tagUNIT* unit);
// UNITS_DEVICES for a string that is not special: 1 when devices moved.
int32_t devcre_showUnitsDevices(HWND owner, tagHOS* hos);
// EDIT_UNIT's apply choice forgotten: its next use starts from the
// connection mode again.
void devcre_forgetUnitSerialChoice();

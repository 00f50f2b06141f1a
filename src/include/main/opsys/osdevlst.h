// The device lists of an operating-system configuration and of an esoteric
// group, and the dialogs that add devices to them.
#pragma once

#include <string>
#include <vector>

#include <plat/core.h>

#include "di/devrnge.h"
#include "objs/ocl.h"
#include "objs/records.h"

constexpr char OSDEVLST_OS_DIALOG[] = "LIST_OS_DEVICES";
constexpr char OSDEVLST_ADD_OS_DIALOG[] = "ADD_OS_DEVICES";
constexpr char OSDEVLST_ESOTERIC_DIALOG[] = "LIST_ESOTERIC_DEVICES";
constexpr char OSDEVLST_ADD_ESOTERIC_DIALOG[] = "ADD_ESOTERIC_DEVICES";
constexpr uint32_t OSDEVLST_OS_HELP = 5501;
constexpr uint32_t OSDEVLST_ADD_OS_HELP = 5504;
constexpr uint32_t OSDEVLST_ESOTERIC_HELP = 5505;
constexpr uint32_t OSDEVLST_ADD_ESOTERIC_HELP = 5506;

constexpr int OSDEVLST_IDC_LIST = 622;
constexpr int OSDEVLST_IDC_NUMBER = 881;
constexpr int OSDEVLST_IDC_TYPE = 882;
constexpr int OSDEVLST_IDC_SCHS = 883;
constexpr int OSDEVLST_IDC_OPSYS = 3024;
constexpr int OSDEVLST_IDC_EDT = 3014;
constexpr int OSDEVLST_IDC_ESOTERIC = 3015;
constexpr int OSDEVLST_IDC_PARAMETERS = 3054;
constexpr int OSDEVLST_IDC_SERIAL = 3055;
constexpr int OSDEVLST_IDC_CONTROL_UNITS = 3052;
constexpr int OSDEVLST_IDC_DESCRIPTION = 3053;
constexpr int OSDEVLST_IDC_COLUMNS = 3001;
constexpr int OSDEVLST_IDC_USE_FILTER = 3046;
constexpr int OSDEVLST_IDC_FILTER = 3018;
constexpr int OSDEVLST_IDC_SAVE_AS = 3064;
constexpr int OSDEVLST_IDC_PARAMETER_GROUP = 3036;
constexpr int OSDEVLST_IDC_EDIT = 611;
constexpr int OSDEVLST_IDC_GROUP_EDIT = 889;
constexpr int OSDEVLST_IDC_ADD = 600;
constexpr int OSDEVLST_IDC_REMOVE = 628;

// True when something changed while the list was open.
bool osdevlst_listOsDevices(HWND owner, tagHOPSYS* opsys);
bool osdevlst_listEsotericDevices(HWND owner, tagHESOTERIC* esoteric);
// Opened from the lists above, whose definitions they read; true when
// devices were added.
bool osdevlst_addOsDevices(HWND owner, tagHOPSYS* opsys);
bool osdevlst_addEsotericDevices(HWND owner, tagHESOTERIC* esoteric);

// The devices of the selected rows of an expandable list over the ranges,
// each once: a selected range head stands for every device of its range.
std::vector<tagHDEV*> osdevlst_selectedDevices(HWND listBox, const DeviceRangeList& ranges);
// The dialog grown by delta pixels (narrowed when negative), the controls
// right of the list moved with its right edge.
void osdevlst_widenDialog(HWND dialog, int32_t delta);
// An esoteric list row: "number[,count]\ttype[-model]", a range head then
// "\tgeneric\t[*]preference" of the device's definition among the
// definitions, "*" where the preference is the user's, read from the
// generic list of the configuration when it is open (generics).
void osdevlst_esotericDeviceText(const DeviceRangeList& ranges, OCL definitions, bool generics, const tagHDEV* device,
                                 int32_t level, char* buffer, int32_t size);
// The column titles of Save As: the fixed ones, then every parameter name
// the definitions use, once each, in the order of first use.
std::vector<std::string> osdevlst_saveTitles(OCL definitions);
// The filters, views and first openings of the run forgotten, as at
// program start.
void osdevlst_forget();

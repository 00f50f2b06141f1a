// The device lists of an operating-system configuration and of an esoteric
// group, which add devices to them and remove them.
#pragma once

#include <string>
#include <vector>

#include <plat/core.h>

#include "di/devrnge.h"
#include "objs/records.h"

constexpr char OSDEVLST_OS_DIALOG[] = "LIST_OS_DEVICES";
constexpr char OSDEVLST_ESOTERIC_DIALOG[] = "LIST_ESOTERIC_DEVICES";
constexpr uint32_t OSDEVLST_OS_HELP = 5501;
constexpr uint32_t OSDEVLST_ESOTERIC_HELP = 5505;

constexpr int OSDEVLST_IDC_LIST = 622;
constexpr int OSDEVLST_IDC_OPSYS = 3024;
constexpr int OSDEVLST_IDC_EDT = 3014;
constexpr int OSDEVLST_IDC_ESOTERIC = 3015;
constexpr int OSDEVLST_IDC_EDIT = 611;
constexpr int OSDEVLST_IDC_GROUP_EDIT = 889;
constexpr int OSDEVLST_IDC_REMOVE = 628;
constexpr int OSDEVLST_IDC_SAVE_AS = 3064;

// True when something changed while the list was open.
bool osdevlst_listOsDevices(HWND owner, tagHOPSYS* opsys);
bool osdevlst_listEsotericDevices(HWND owner, tagHESOTERIC* esoteric);

// The devices of the selected rows of an expandable list over the ranges,
// each once: a selected range head stands for every device of its range.
std::vector<tagHDEV*> osdevlst_selectedDevices(HWND listBox, const DeviceRangeList& ranges);
// A row's text: "number[,count]\ttype[-model]".
void osdevlst_deviceText(const DeviceRangeList& ranges, const tagHDEV* device, int32_t level, char* buffer,
                         int32_t size);
// The column titles of Save As: the fixed ones, then every parameter name
// the definitions use, once each, in the order of first use.
std::vector<std::string> osdevlst_saveTitles(OCL definitions);

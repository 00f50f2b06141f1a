// The generic device groups of an OS configuration: the lists of its
// system-defined generics and of an EDT's user-defined ones, the devices of
// a generic in ranges, and the change of a generic's preference and VIO
// flag on the host. The devices and edit dialogs work on the generic list
// that an open list dialog keeps, by index.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// 1 when a generic was changed while the list was open, else 0.
int32_t generic_runListSystemGenerics(HWND owner, tagHOPSYS* opsys);
int32_t generic_runListUserGenerics(HWND owner, tagHEDT* edt);
// Always 0: the dialog changes nothing.
int32_t generic_runListDevices(HWND owner, int32_t index);
// 1 when the generic was changed, else 0.
int32_t generic_runEdit(HWND owner, int32_t index);

constexpr char GENERIC_SYSTEM_DIALOG[] = "LIST_SYSTEM_GENERICS";
constexpr char GENERIC_USER_DIALOG[] = "LIST_USER_GENERICS";
constexpr char GENERIC_DEVICES_DIALOG[] = "LIST_GENERIC_DEVICES";
constexpr char GENERIC_EDIT_DIALOG[] = "EDIT_GENERIC";
constexpr uint32_t GENERIC_SYSTEM_HELP = 5507;
constexpr uint32_t GENERIC_DEVICES_HELP = 5508;
constexpr uint32_t GENERIC_USER_HELP = 5509;
constexpr uint32_t GENERIC_EDIT_HELP = 5510;

constexpr int GENERIC_IDC_OPSYS = 3024;
constexpr int GENERIC_IDC_EDT = 3014;
constexpr int GENERIC_IDC_NAME = 621;
constexpr int GENERIC_IDC_LIST = 622;
constexpr int GENERIC_IDC_BY_NAME = 3050;
constexpr int GENERIC_IDC_BY_PREFERENCE = 3051;
constexpr int GENERIC_IDC_DEVICES = 3010;
constexpr int GENERIC_IDC_EDIT = 611;
constexpr int GENERIC_IDC_PREFERENCE = 3039;
constexpr int GENERIC_IDC_VIO = 3056;

// For tests: the lists open sorted by name again.
void generic_forgetViewChoice();

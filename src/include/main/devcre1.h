// The I/O device lists: the host devices of a string, a unit, a controller,
// a control unit, the serial CTC devices of a control unit or of a CHPID on
// template 506 "I/O Device List", the devices of a string about to be
// connected through a device interface on 507 "Affected I/O Devices", and
// the devices that may be granted a new partition in their explicit
// candidate lists on 508. Each launcher returns 1 when a change was
// committed while its list was open, else 0.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "objs/records.h"

constexpr int DEVCRE1_DEVICE_LIST_DIALOG = 506;
constexpr int DEVCRE1_AFFECTED_DEVICES_DIALOG = 507;
constexpr int DEVCRE1_ECL_DIALOG = 508;
constexpr int32_t DEVCRE1_DEVICE_LIST_HELP = 5408;
constexpr int32_t DEVCRE1_AFFECTED_DEVICES_HELP = 5404;
constexpr int32_t DEVCRE1_ECL_HELP = 5420;

// The profile names of the lists' columns and widths; 506 and 507 share one.
constexpr char DEVCRE1_LIST_NAME[] = "I/O Device List (ListBox)";
constexpr char DEVCRE1_ECL_LIST_NAME[] = "IODeviceListExplicitCandidateDialog Listbox";

// 506 and 507.
constexpr int DEVLIST_IDC_TITLE = 1019;
constexpr int DEVLIST_IDC_LOWEST = 1015;
constexpr int DEVLIST_IDC_COUNT = 1016;
constexpr int DEVLIST_IDC_GAP = 1017;
constexpr int DEVLIST_IDC_LIST = 3000;
constexpr int DEVLIST_IDC_PROCESSORS = 3064;
constexpr int DEVLIST_IDC_OS_CONFIGS = 606;
constexpr int DEVLIST_IDC_EDIT = 611;
constexpr int DEVLIST_IDC_STATUS = 1009;
constexpr int DEVLIST_IDC_PERFORMANCE = 1025;
constexpr int DEVLIST_IDC_CREATE = 627;
constexpr int DEVLIST_IDC_DELETE = 605;
constexpr int DEVLIST_IDC_COLUMNS = 607;
constexpr int DEVLIST_IDC_CONNECT = 3063;
// 508.
constexpr int DEVLIST_IDC_ECL_TEXT = 631;
constexpr int DEVLIST_IDC_INCLUDE = 3;
constexpr int DEVLIST_IDC_EXCLUDE = 6;

int32_t devcre1_runStringDeviceList(HWND owner, tagHOS* hos);
int32_t devcre1_runUnitDeviceList(HWND owner, tagUNIT* unit);
int32_t devcre1_runControllerDeviceList(HWND owner, tagCONTROLLER* controller);
int32_t devcre1_runCuDeviceList(HWND owner, tagHCU* hcu);
// The CTC devices of one control unit of the serial CTC connection, which
// devices are created for; *cancelled (when given) 1 when the user
// cancelled, so that the caller goes on to no further unit.
int32_t devcre1_runSctcDeviceList(HWND owner, tagSCTCCPINFO* connection, tagHCU* cu, int32_t* cancelled);
int32_t devcre1_runChpidSctcDeviceList(HWND owner, tagHCHPID* chpid);
// The string's devices to connect through the device interface.
int32_t devcre1_runAffectedDeviceList(HWND owner, tagHOS* hos, tagDEVINT* devInt);
// The devices of the new partition's processor or channel subsystem whose
// explicit candidate lists hold a partition there: those the user includes
// get the partition too, inside the caller's unit of work. IDOK when the
// host took it (or nothing was included), 0 after a host failure or Cancel.
int32_t devcre1_runExplicitCandidateList(HWND owner, tagHPART* part);

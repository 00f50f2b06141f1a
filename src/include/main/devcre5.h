// A set of host devices and their attachments to processors and channel
// subsystems: "DEVICE_PROCESSOR" lists one row per processor or channel
// subsystem any of them is attached to, "EDIT_DEVICE_PROCESSOR" changes the
// attachments of one or a group of them on the host in one unit of work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

constexpr char DEVCRE5_DEVICE_PROCESSOR_DIALOG[] = "DEVICE_PROCESSOR";
constexpr char DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG[] = "EDIT_DEVICE_PROCESSOR";
constexpr int32_t DEVCRE5_DEVICE_PROCESSOR_HELP = 5405;
constexpr int32_t DEVCRE5_EDIT_DEVICE_PROCESSOR_HELP = 5403;

// Both dialogs.
constexpr int DEVPROC_IDC_NUMBER = 3000;
constexpr int DEVPROC_IDC_COUNT = 3001;
// DEVICE_PROCESSOR.
constexpr int DEVPROC_IDC_GAP = 1024;
constexpr int DEVPROC_IDC_LIST = 622;
constexpr int DEVPROC_IDC_GROUP_EDIT = 889;
constexpr int DEVPROC_IDC_EDIT = 611;
// EDIT_DEVICE_PROCESSOR.
constexpr int DEVPROC_IDC_PROCESSOR = 621;
constexpr int DEVPROC_IDC_SCHS = 3099;
constexpr int DEVPROC_IDC_UNIT_ADDRESS = 3090;
constexpr int DEVPROC_IDC_PREF_CHPID = 3091;
constexpr int DEVPROC_IDC_TIMEOUT = 3092;
constexpr int DEVPROC_IDC_STATUS = 3093;
constexpr int DEVPROC_IDC_EXPLICIT = 3094;
constexpr int DEVPROC_IDC_AVAILABLE = 602;
constexpr int DEVPROC_IDC_DEFINED = 604;
constexpr int DEVPROC_IDC_ADD = 600;
constexpr int DEVPROC_IDC_REMOVE = 628;

// What a device set's summary says of a gap in its numbers.
constexpr char DEVCRE5_NOT_CONSECUTIVE[] = "(Device IDs are not consecutive.)";

// DEVICE_PROCESSOR over the devices (a list of host devices, not empty);
// `alreadyChanged` 1 when the caller has just changed them (Cancel reads
// "Close" at once). 1 when attachments were changed in the dialog or
// `alreadyChanged` was 1, else 0.
int32_t devcre5_runDeviceProcessorDialog(HWND owner, OCL devices, int32_t alreadyChanged);

// *lowest gets the device of the lowest number; 1 when the sorted numbers
// have a gap, else 0. The caller's list keeps its order.
int32_t devcre5_sortAndCheckConsecutive(OCL devices, tagHDEV** lowest);

// A row of DEVICE_PROCESSOR: a processor or channel subsystem in the
// current view and the first attachment met to it (devices in list order,
// each device's attachments in their order).
struct DevProcRow {
    tagHCP* hcp;
    tagHDEVPROC* attachment;
};
std::vector<DevProcRow> devcre5_processorRows(OCL devices);
// The row's tab-separated text; *rc (when given) the host code of a failed
// read of the attachment's host record, whose values then show as zero.
std::string devcre5_rowText(const DevProcRow& row, int32_t* rc = nullptr);
// Every device is attached to the same processors and channel subsystems
// (in the current view) as the first.
bool devcre5_sameProcessors(OCL devices);

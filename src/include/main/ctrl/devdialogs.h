// The device dialogs: a new string with its first range of devices, a
// further range of a string's devices or of a serial CTC connection's image
// control unit, and the edit of one device or a group; and what they share
// that other dialogs use too (the device-class texts, the class filter, the
// host's type-model and remote-copy usage proposals).
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "main/ctrl/cudialogs.h"
#include "objs/ocl.h"
#include "objs/records.h"

constexpr char DEVCRE_CREATE_STRING_DIALOG[] = "CREATE_STRING";
constexpr char DEVCRE_CREATE_DEVICES_DIALOG[] = "CREATE_IO_DEVICES";
constexpr char DEVCRE_EDIT_DEVICE_DIALOG[] = "EDIT_DEVICE";

constexpr int DEVCRE_IDC_LABEL = 621;
constexpr int DEVCRE_IDC_NUMBER = 3000;
constexpr int DEVCRE_IDC_COUNT = 3001;
constexpr int DEVCRE_IDC_TYPE = 3002;
constexpr int DEVCRE_IDC_FILTER = 603;
constexpr int DEVCRE_IDC_DESCRIPTION = 607;
constexpr int DEVCRE_IDC_SERIAL = 629;
constexpr int DEVCRE_IDC_VOLSER = 981;
constexpr int DEVCRE_IDC_TWIL = 3116;
// The labels of the serial and VOLSER fields of EDIT_DEVICE.
constexpr int DEVCRE_IDC_SERIAL_LABEL = 3070;
constexpr int DEVCRE_IDC_VOLSER_LABEL = 3071;

constexpr int32_t DEVCRE_CREATE_STRING_HELP = 5400;
constexpr int32_t DEVCRE_CREATE_DEVICES_HELP = 5406;
constexpr int32_t DEVCRE_EDIT_DEVICE_HELP = 5407;
constexpr int32_t DEVCRE_CHOOSE_STRING_TYPE_HELP = 5341;

// What a string label is refused with when it holds a period.
constexpr char DEVCRE_LABEL_WITH_DOT[] = "string label must not contain \".\"";

// *hos null: CREATE_STRING, the new string stored there on success; else
// CREATE_IO_DEVICES for that string. 1 when devices were made and their
// unit of work ended, 0 when cancelled.
int32_t devcre_createDevicesOrString(HWND owner, tagHOS** hos);
// CREATE_IO_DEVICES for the image control unit of the serial CTC
// connection (both required); then the device-to-processor dialog.
int32_t devcre_createCtcDevices(HWND owner, tagSCTCCPINFO* connection, tagHCU* hcu);
// EDIT_DEVICE over the physical devices (TYPE_DEVICE, at least one), the
// string (or null) named as the heading; 1 when a change ended its unit.
int32_t devcre1_runEditDevices(HWND owner, tagHOS* hos, OCL devices);

// The text of a device-class value of the host; empty for an unknown one.
const char* devcre_enumValueText(uint32_t value);
// "All" (data "0"), then every device class in the host's order, each with
// its value as decimal text as item data (texts that live as long as the
// program).
void devcre_fillClassFilterCombo(HWND dialog, int id);
// The combo's list becomes the host's device type-models of the class
// (decimal text, "0" all); 0 after a host failure, posted to the dialog.
int32_t devcre_fillTypeModelCombo(HWND dialog, int id, const char* classText);
// The combo's list becomes the host's remote-copy usages, each its code,
// two blanks and at most 12 characters of its description.
int32_t devcre_fillTwilUsageCombo(HWND dialog, int id);
// Type and model of a type-model text, split at its first hyphen, both
// trimmed; without a hyphen the whole text is the type.
CuTypeModel devcre_splitTypeModel(const char* typeModel);
// The VOLSER of the host device's physical device (logged for undo): at
// most 6 characters, trailing blanks removed.
void devcre_setVolser(tagHDEV* hdev, const char* volser);
// Standalone, at most one device, and every value but the VOLSER equal to
// the host device's: only the VOLSER can have changed.
bool devcre_isStandaloneVolserOnly(int32_t count, const tagHDEV* hdev, const char* description, const char* type,
                                   const char* model, const char* serial, const char* twilUsage);

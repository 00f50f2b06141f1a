// The connection of a string interface to a device interface of a
// controller and the definition of the string's host devices to the control
// units that device interface reaches: SELECT_DEVICE_INTERFACE, where the
// target and the kind of connect are chosen, REACHABLE_CONTROL_UNITS, where
// the reachable control units are split into those the devices are defined
// to and the others, and the definition step both end in; with the
// connection pending while it runs (one for the program).
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "objs/oclcpp.h"
#include "objs/records.h"

constexpr char DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG[] = "SELECT_DEVICE_INTERFACE";
constexpr char DEVCRE4_REACHABLE_CUS_DIALOG[] = "REACHABLE_CONTROL_UNITS";
constexpr int32_t DEVCRE4_SELECT_DEVICE_INTERFACE_HELP = 5409;
constexpr int32_t DEVCRE4_REACHABLE_CUS_HELP = 5413;

// SELECT_DEVICE_INTERFACE.
constexpr int DEVCRE4_IDC_TEXT = 631;
constexpr int DEVCRE4_IDC_TARGETS = 622;
constexpr int DEVCRE4_IDC_STANDARD = 3080;
constexpr int DEVCRE4_IDC_CUSTOM = 3081;
constexpr int DEVCRE4_IDC_PHYSICAL = 3082;
// REACHABLE_CONTROL_UNITS (and 631).
constexpr int DEVCRE4_IDC_STRING = 621;
constexpr int DEVCRE4_IDC_EXCLUDE = 602;
constexpr int DEVCRE4_IDC_ADD = 600;
constexpr int DEVCRE4_IDC_REMOVE = 628;
constexpr int DEVCRE4_IDC_INCLUDE = 604;

// What a failed definition needs to make the string's new devices again:
// the caller has opened the unit of work they were made in.
struct DevcreRepopulation {
    tagHOS* hos;
    uint32_t firstNumber;
    uint32_t count;
    char deviceType[9];
    char model[5];
    char description[33];
    // Handed to the re-creation as its remote-copy usage.
    char usage[9];
};

// SELECT_DEVICE_INTERFACE for the string interface, the target proposed
// from the controller when the interface is not connected (null: none).
// IDOK when a connect was made or the interface already was on the target
// of a Physical Only connect, else 0.
int32_t devcre4_runSelectDeviceInterface(HWND owner, tagHOSINT* hosInt, tagCONTROLLER* controller);
// Every host device of the string, by number, defined to the control units
// the device interface reaches.
int32_t devcre4_connectStringStandard(tagHOSINT* hosInt, tagDEVINT* devInt, const char* unitText, HWND owner);
// The affected-device list of the string for the device interface.
int32_t devcre4_connectStringCustom(tagHOSINT* hosInt, tagDEVINT* devInt, HWND owner);
// The devices of the string defined to the control units the device
// interface reaches: to the one directly, among several through
// REACHABLE_CONTROL_UNITS. Non-zero on success.
int32_t devcre4_connectDevicesToCUs(tagHOS* hos, OclTemplate<tagHDEV>& devices, tagDEVINT* devInt, const char* unitText,
                                    DevcreRepopulation* record, HWND owner);
// The pending connection made, then the devices taken off the control units
// to exclude and given to those to include, in a unit of work of its own
// named `unitText` (without a record) or in the caller's (with one).
// Non-zero on success.
int32_t devcre4_defineDevicesToCUs(HWND owner, OclTemplate<tagHDEV>& devices, const std::vector<tagHCU*>& include,
                                   const std::vector<tagHCU*>& exclude, const char* unitText,
                                   DevcreRepopulation* record);
// The string interface taken off its device interface (which takes the
// string's devices off the control units it no longer reaches) and cabled
// to the new one; 0 when the disconnection failed.
int32_t devcre4_connectStringInterface(tagHOSINT* hosInt, tagDEVINT* devInt, HWND owner);

// The pending connection.
void devcre4_resetPendingConnection();
// Pending only when the string interface is not on that device interface.
void devcre4_setPendingConnection(tagHOSINT* hosInt, tagDEVINT* devInt);
bool devcre4_isConnectionPending();
// Not pending any more; the interfaces are kept.
void devcre4_clearConnectionPending();
// The interfaces last set; asking for one that is not there is an internal
// failure.
tagHOSINT* devcre4_pendingStringInterface();
tagDEVINT* devcre4_pendingDeviceInterface();

// Whether the controller, device interface or host control unit leads to
// the string's defined control units; no object does.
bool devcre4_leadsToHostCU(const void* object);

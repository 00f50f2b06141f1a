// What the hardware reports about a controller: the node descriptor sensed
// through its connections, and the serial number and device type texts
// taken from it or, lacking one, from the definitions.
#pragma once

#include <string>

#include "di/nodedesc.h"
#include "objs/records.h"

// The descriptor sensed for the controller: none for coupling-facility and
// CTC containers; else the one that the host CHPIDs (in the current view)
// of the channel paths above its CU interfaces report, when they agree on
// its identifier. Empty (not valid) when none reports one or two differ.
BaseDescriptor controller_getSensedDescriptor(const tagCONTROLLER* controller);

// The descriptor's type number without leading zeros, "-" and its model
// without leading zeros; the type alone when the model is empty.
std::string descriptor_typeModelText(const BaseDescriptor& descriptor);

// Scratch texts; empty when no valid descriptor was sensed.
// The sensed sequence number, its last 5 characters when it is longer.
const char* controller_getSensedSerial(const tagCONTROLLER* controller);
// The sensed manufacturer, a blank and the type-model text.
const char* controller_getSensedDeviceType(const tagCONTROLLER* controller);

// The controller's own device type when set, else the sensed one.
const char* controller_getHardwareDeviceType(const tagCONTROLLER* controller);
// The sensed device type; else the first host CU's unit type with "-" and
// its model when it has one; else the unit type of the controller's type.
const char* controller_getDefaultDeviceType(const tagCONTROLLER* controller);
// The controller's own device type when set, else the default one.
const char* controller_getDeviceType(const tagCONTROLLER* controller);

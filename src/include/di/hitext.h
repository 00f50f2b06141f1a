// Short display texts of host objects, each in a scratch string of the ring.
#pragma once

#include <string>

#include "objs/records.h"

// The CHPID type's name; "???" for a code without one.
const char* HChpid_szType(const tagHCHPID* hchpid);
// "DED", "REC", "SHR" or "SPAN"; another mode is an internal failure.
const char* HChpid_szAccessMode(const tagHCHPID* hchpid);
// The image number in hex when the partition has one, else empty.
const char* HPart_szImageNum(const tagHPART* hpart);
// The type, with "-" and the model when there is one.
const char* HProc_szTypeAndModel(const tagHPROC* hproc);
// The type, followed by "-" and the model when the model is not empty.
std::string typeAndModelText(const std::string& type, const std::string& model);

// The texts that show control units, devices, processors and host switches
// side by side. An object that is not a host object, or a host object of
// another kind, is an internal failure.
// "0012" for CU 0x12, "0A80" for device 0x0A80; a processor's qualified
// name (with its system image); a switch's director name "SWCH_1A".
const char* HObj_getText(const void* object);
// "CU", "Device", "Processor" or "Switch".
const char* HObj_getTextClass(const void* object);
// Unit type, with "-" and the model when there is one.
const char* HObj_getTextType(const void* object);
// The location of a CU or device; the name and quoted location of a
// processor or of a switch's director.
const char* HObj_getTextDescription(const void* object);
// The serial number as defined on the host.
const char* HObj_getTextSerialNumber(const void* object);
// The sensed serial number cut to the host's form: a CU's controller's
// sensed serial; a device's or switch's sensed sequence number, whole below
// 6 characters, else its last 5; a processor's last 6 sequence characters
// (when it has more than 6) and its type number without leading zeros, at
// most 4 characters.
const char* HObj_getFormattedTextSensedSN(const void* object);

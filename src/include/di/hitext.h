// Display texts of host objects: the short ones in a scratch string of the
// ring, the composite ones in the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "objs/records.h"

// The CHPID type's name; "???" for a code without one.
const char* HChpid_szType(const tagHCHPID* hchpid);
// "DED", "REC", "SHR" or "SPAN"; empty for another mode, which only the host
// can have given.
const char* HChpid_szAccessMode(const tagHCHPID* hchpid);
// The CHPID number, then "*" when its channel path has no physical number,
// or "/" and the physical number when that differs: 1A, 1A/2B, 1A*. The
// CHPID must be bound to a path.
const char* HChpid_szID(const tagHCHPID* hchpid);
// The image number in hex when the partition has one, else empty.
const char* HPart_szImageNum(const tagHPART* hpart);
// The type, with "-" and the model when there is one.
const char* HProc_szTypeAndModel(const tagHPROC* hproc);
// "BASIC", "LPAR" or "Hollo"; empty for another mode.
const char* HProc_szConfigMode(const tagHPROC* hproc);
// The type, followed by "-" and the model when the model is not empty.
std::string typeAndModelText(const std::string& type, const std::string& model);

// Composite texts: the parts that the flags select (only their low 16 bits
// count), joined by one blank or, with 0x8000, by one tab, written into the
// buffer cut to its size; the length written.
constexpr size_t HOST_TEXT_SIZE = 2048;
// 0x08: processor id, "." (and the CSS id and "." on a multi-CSS processor),
// the CHPID id, its type and access mode; 0x01: the description. Only for a
// CHPID with partition records: 0x400 appends the access list's partition
// names by id ("---" when empty), 0x800 " (" the candidate list ")" when it
// is not empty; 0x1000 joins the names by ", " instead of ",".
int32_t HChpid_text(const tagHCHPID* hchpid, char* buffer, uint32_t flags, size_t size = HOST_TEXT_SIZE);
// 0x01: the name; 0x10: "processor(name)"; 0x02: the image number (with
// 0x8000 and none, the separator alone keeps the columns aligned); 0x04: the
// usage; 0x08: the description when there is one.
int32_t HPart_text(const tagHPART* hpart, char* buffer, uint32_t flags, size_t size = HOST_TEXT_SIZE);
// 0x01: the CU number "%04X"; 0x02: type, with "-" and the model when there
// is one; 0x04: the serial number; 0x08: the description.
int32_t HCu_text(const tagHCU* hcu, char* buffer, uint32_t flags, size_t size = HOST_TEXT_SIZE);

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

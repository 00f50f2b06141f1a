// Keys of objects in the import and export tables, as the tables write
// them: control units, switches, partitions, switch ports and processors;
// the keys of the other tables are a narrow stand-in until the table
// exchange comes (the table's name and the object's short name).
#pragma once

#include <cstdint>

#include "objs/records.h"

// Table ids of the keys asked for.
constexpr int32_t IETABLE_CUINT = 2;
constexpr int32_t IETABLE_CHPID = 5;
constexpr int32_t IETABLE_CONVERTER = 8;
constexpr int32_t IETABLE_CU = 9;
constexpr int32_t IETABLE_SWITCH = 14;
constexpr int32_t IETABLE_PARTITION = 17;
constexpr int32_t IETABLE_PATCHPORT = 18;
constexpr int32_t IETABLE_PORT = 19;
constexpr int32_t IETABLE_PROCESSOR = 20;
constexpr int32_t IETABLE_XBARPORT = 27;

// A scratch string: CU "0012", switch "1A", partition "PROC1.LP1" (with the
// channel subsystem between for a processor of several, "PROC1.1.LP1"),
// port "1A.05", processor "PROC1", joined by the concatenator; null for a
// deleted object. A table without a key is an internal failure.
const char* iegen_getObjectKey(int32_t tableId, const void* object);
// A scratch string: a host device's number and suffix, "0100-0000"; with a
// second object, its key name in brackets after it, "0100-0000(OS1)".
const char* iegen_getDeviceKey(const tagHDEV* hdev, const tagHOPSYS* opsys = nullptr);
// The character that joins the parts of compound keys: the first character
// of the setting IECONCATENATOR, "." when it is not set.
char ieGetConcatenator();

// Scratch strings: a host control unit's or device's unit type, followed by
// "-" and the model when there is one.
const char* getCUType(const tagHCU* hcu);
const char* getDEVICEType(const tagHDEV* hdev);

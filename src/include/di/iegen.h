// Keys of objects in the import and export tables, as the tables write
// them: control units, switches, partitions, switch ports and processors;
// the keys of the other tables are a narrow stand-in until the table
// exchange comes (the table's name and the object's short name).
#pragma once

#include <cstdint>
#include <string>

#include "di/ieoptions.h"
#include "di/ietableid.h"
#include "objs/records.h"

// A scratch string: CU "0012", switch "1A", partition "PROC1.LP1" (with the
// channel subsystem between for a processor of several, "PROC1.1.LP1"),
// port "1A.05", processor "PROC1", joined by the concatenator; null for a
// deleted object. A table without a key is an internal failure.
const char* iegen_getObjectKey(int32_t tableId, const void* object);
// A scratch string: a host device's number and suffix, "0100-0000"; with a
// second object, its key name in brackets after it, "0100-0000(OS1)".
const char* iegen_getDeviceKey(const tagHDEV* hdev, const tagHOPSYS* opsys = nullptr);

// Scratch strings: a host control unit's or device's unit type, followed by
// "-" and the model when there is one.
const char* getCUType(const tagHCU* hcu);
const char* getDEVICEType(const tagHDEV* hdev);

// A file name as the import's message list shows it: a blank after every
// slash and backslash, so that a long path can wrap.
std::string iegen_displayFileName(const char* fileName);

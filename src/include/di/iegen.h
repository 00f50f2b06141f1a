// Keys of objects in the import and export tables. A narrow stand-in until
// the table exchange comes: the table's name and the object's label.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Table ids of the keys asked for.
constexpr int32_t IETABLE_CUINT = 2;
constexpr int32_t IETABLE_CHPID = 5;
constexpr int32_t IETABLE_CONVERTER = 8;
constexpr int32_t IETABLE_PATCHPORT = 18;
constexpr int32_t IETABLE_PORT = 19;
constexpr int32_t IETABLE_XBARPORT = 27;

// A scratch string; a table without a key is an internal failure.
const char* iegen_getObjectKey(int32_t tableId, const void* object);

// Scratch strings: a host control unit's or device's unit type, followed by
// "-" and the model when there is one.
const char* getCUType(const tagHCU* hcu);
const char* getDEVICEType(const tagHDEV* hdev);

// Serial numbers and descriptions of many host objects of mixed types, one
// family after another: the families with requests for several objects in
// one request each, processors, partitions and switches one request per
// object.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Text i (a NUL-terminated text) goes to object i; the lists must have one
// size. In this order, stopping at the first failure: processors (serial
// cut to 10), control units, devices, switches. Every entry handled becomes
// null; an entry of another type is an internal failure. Each family shows
// its status text while it is sent. 0, with HI_RC_IMPLIED_CHANGES when a
// family's request implied changes, or the first failing code;
// HI_RC_UNEXPECTED_NUMOF_OBJECTS when a processor or switch update came back
// with other than its one object or with implied changes.
int32_t hiHObjs_updateMultipleSerialNums(OCL objects, OCL texts);
// The same after opening the unit's host change, whose failure it returns.
int32_t hiHObjs_HOMUOW_updateMultipleSerialNums(OCL objects, OCL texts);
// Descriptions (cut to 32): CHPIDs, control units, devices, then
// processors, partitions and switches one by one.
int32_t hiHObjs_updateMultipleDescriptions(OCL objects, OCL texts);

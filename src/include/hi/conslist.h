// The console list: for each OS configuration, the ids of its
// console-eligible devices and of its consoles. A production configuration
// file holds it from its host-record cache for as long as the file is open.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct ConsListEntry {
    tagHOPSYS* lpHOpsys;
    OCL oclEligible; // device ids of the console-eligible devices
    OCL oclConsoles; // device ids of the consoles
};

// A console record of the host-record cache (20 bytes in the file).
struct ConsListCacheRecord {
    char szOpsysId[12];
    int32_t lSelector; // non-zero: the console-eligible list
    int32_t ulDevId;
};
static_assert(sizeof(ConsListCacheRecord) == 20);

// Builds the list from the host: for the configuration, or every one
// (null), the console-eligible devices (mode 0 or 2) and then the consoles
// (mode 0 or 1); another mode is an internal failure. In a work file no
// list may exist. A production file that has its list reads nothing and
// places the read position on the configuration's entry, which must exist.
// 0, or the first failing host code, and then no list is left.
int32_t consList_create(tagHOPSYS* opsys, int32_t mode);
// Ends a use of the list: a production file keeps it (the read position
// goes back to 0), a work file frees it.
void consList_destroy();
// The configuration's entry, read from the start; null when it has none.
const ConsListEntry* consList_findHOpsys(const tagHOPSYS* opsys);
// Whether the device is a console of any configuration, in a production
// file's list.
bool consList_isConsole(const tagHDEV* device);

// Builds the list of a production file from its cache records: one entry
// per OS configuration in pool order, each record's device id in the list
// its selector names. No list may exist. A record naming an OS
// configuration that the model lacks is passed over. Returns the number of
// records placed.
int32_t consList_createFromCache(const ConsListCacheRecord* records, int32_t count);
// The entry at the read position, which then advances; null after the last.
const ConsListEntry* consList_next();
void consList_resetCurrentPosition();
bool consList_exists();
// Frees the list whatever the kind of file; the read position goes back to
// 0. Returns null.
void* consList_release();

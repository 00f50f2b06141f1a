// The generic list of a production configuration file: the generic device
// groups (GGI records) of its OS configurations with the device-OS
// definitions that belong to each, kept while the file is open because a
// production file answers generic questions without the host.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"

struct GenericListEntry {
    LHGGI ggi;      // the generic's record
    OCL oclHDevOSs; // its device-OS definitions
};

// No list may exist; an empty one with room for `capacity` entries.
void genericList_create(int32_t capacity);
bool genericList_exists();
int32_t genericList_size();
// The call-back of a walk over the GGI cache: a new entry with a copy of the
// record and no members; an entry of the same OS configuration, name and
// EDT must not exist. Returns 1 so that the walk goes on.
int32_t copyOneCacheElementToGenericList(void* record, void* a, void* b, void* c);
// Frees every entry's member list, the entries and the list; nothing when
// there is no list.
void hiGenericGroups_release();

// Copies every entry's record into the GGI cache, in list order; nothing
// when there is no list. The cache section's writer saves them from there.
void genericList_fillCache();
// The list from the in-use records of the GGI cache, sorted by OS
// configuration id, generic name and EDT id. No list may exist.
void genericList_buildFromCache();
// Whether two in-use records of the GGI cache name the same OS
// configuration, generic and EDT: a file that holds them is damaged.
bool genericList_cacheHasDuplicates();

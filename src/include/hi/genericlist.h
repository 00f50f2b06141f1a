// The generic list of a production configuration file: the generic device
// groups (GGI records) of its OS configurations with the device-OS
// definitions that belong to each, kept while the file is open because a
// production file answers generic questions without the host. The hi_rhGGI_*
// and hi_generic_HDevOSSet answers come from it there and from the host in a
// work file.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"

struct GenericListEntry {
    LHGGI ggi;      // the generic's record
    OCL oclHDevOSs; // its device-OS definitions
};

// No list may exist; an empty one with room for `capacity` entries, no query
// active.
void genericList_create(int32_t capacity);
bool genericList_exists();
int32_t genericList_size();
// The call-back of a walk over the GGI cache: a new entry with a copy of the
// record and no members; returns 1 so that the walk goes on. A record of an
// OS configuration, name and EDT that an entry already has stops the walk
// (0) and, when `a` is the build's, refuses the list.
int32_t copyOneCacheElementToGenericList(void* record, void* a, void* b, void* c);
// Frees every entry's member list, the entries and the list; nothing when
// there is no list.
void hiGenericGroups_release();

// Copies every entry's record into the GGI cache, in list order; nothing
// when there is no list. The cache section's writer saves them from there.
void genericList_fillCache();
// The list from the in-use records of the GGI cache, sorted by OS
// configuration id, generic name and EDT id, with the device-OS definitions
// assigned; progress on the status line with `text`. No list may exist.
// 0, HI_RC_UNEXPECTED_NUMOF_OBJECTS for two records of one generic,
// HI_RC_UNEXPECTED_OBJECT_ID for a definition whose generic the list lacks
// (traced); the caller releases a refused list.
int32_t genericList_buildFromCache(const char* text);
// Every device-OS definition of an OS configuration not of type code 2 into
// the whole-OS entry of its template's generic and into the entry of each
// EDT of its esoterics that the generic has. The codes as above.
int32_t genericList_assignHDevOSs(const char* text);

// A query over the whole list; its size.
int32_t genericList_selectAll();
// A query over the OS configuration's generics (non-empty id), each given as
// its entry of the EDT when the EDT is named and the generic has one; the
// number of entries it returns (0: the OS configuration has none).
int32_t genericList_select(const char* opsysId, const char* edtId);
// The query's next entry; one must remain.
const GenericListEntry* genericList_next();

// Reads every generic of the host into the GGI cache and builds the list
// from it, with `text` before the status lines. The first failing code.
int32_t hiGenericGroups_load(const char* text);

// The generic groups of an OS configuration (and EDT, or null): the host's
// in a work file, the list's in a production file (no host asked, 0).
int32_t hi_rhGGI_all(const char* opsysId, const char* edtId, uint32_t* count);
int32_t hi_rhGGI_next(LHGGI* record);
int32_t hi_rhGGI_release();
// Appends the device-OS definitions of the generic the record names (its OS
// configuration and name): the whole-OS entry's members in a production
// file; else the host's devices of the generic, each cached and its
// definition looked up, a device without one the host's bad data
// (HI_RC_UNEXPECTED_OBJECT_ID). The first failing code.
int32_t hi_generic_HDevOSSet(const LHGGI* generic, OCL* hdevOSs);

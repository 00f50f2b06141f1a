// The diagram's objects sorted by x for the hit test: one list per kind for
// channel paths, directors, crossbar switches, controllers and strings, and
// one of the lowest patchports of connection chains, each holding the placed
// objects by rising left edge. Rebuilt after every build; the objects of one
// kind do not overlap horizontally. The painters' reach is indexed with
// them (graf/paintreach.h).
#pragma once

#include <cstdint>

struct tagHEADER;

// Rebuilds every list and the painters' reach; the layout calls it at the
// end of each build.
void dgmsort_build();
// Deletes every list, before the record pools are freed.
void dgmSort_init();
// The object of the kind whose horizontal range holds x (both ends
// included); null when there is none or the kind has no list.
tagHEADER* dgmsort_find(uint32_t type, int32_t x);
// The same in the list of patchports.
tagHEADER* dgmsort_findConnector(int32_t x);
// The number of objects in the kind's list (the patchports' with type 4).
int32_t dgmsort_count(uint32_t type);

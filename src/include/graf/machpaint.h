// The texts a processor box shows: its name, its partitions' names and its
// description. The layout sizes the boxes by these same texts, so that they
// measure what is painted. Each returns a scratch string of the ring.
#pragma once

#include "objs/records.h"

// With global flag 32 (on by default) the system name, or the identifier
// when that is empty; otherwise the identifier; then a blank and the type
// and model.
const char* machine_displayName(const tagMACHINE* machine);
// A cluster partition's I/O-cluster name; otherwise with global flag 32 the
// system name, or the partition label when that is empty; otherwise the
// label.
const char* lpar_displayName(const tagLPAR* lpar);
// The description of the processor's first current host processor; empty
// without one.
const char* machine_description(const tagMACHINE* machine);

// The pair lists of the lane passes: the pairs of neighbouring cable ends on
// one chain (daisy-chained CU interfaces, crossbar ports, director ports) and
// the linkage pairs between two channel paths, each family a list of sources
// and a list of targets at equal indexes. The placer creates them when it
// starts and deletes them when it ends; the walk along a cable-end list that
// finds a line's first shown end registers the chain's pairs as it goes.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

enum class LanePairFamily : int32_t { CuChain = 0, CrossbarPort = 1, DirectorPort = 2, Linkage = 3 };

void createLanePairLists();
void deleteLanePairLists();
// The family's lists (null once deleted) and the family the pair lanes pack.
OCL lanePairs_sources(LanePairFamily family);
OCL lanePairs_targets(LanePairFamily family);
int32_t lanePairs_count(LanePairFamily family);
void lanePairs_setCurrent(LanePairFamily family);
LanePairFamily lanePairs_current();
// Deletes one family's lists once they are packed.
void lanePairs_deleteFamily(LanePairFamily family);

void addCuChainPair(void* a, void* b);
void addCrossbarPortPair(void* a, void* b);
void addDirectorPortPair(void* a, void* b);
void addLinkagePair(tagPATH* pathA, tagPATH* pathB);

// The slot number of a crossbar link's vertical line at its switch's right
// side, kept for the build beside the pools.
int32_t& crossbarLinkSlot(const tagLINK* link);
// The x of that line.
int32_t crossbarLink_slotX(const tagLINK* link);

// Walks the cable-end list: registers the pairs of consecutive shown ends
// and returns the list entry of the first, or null.
tagHEADER* routeDaisyChain(tagHEADER* const* list, int32_t count);
// The first included end of the list, lifted to the highest connector
// stacked above it; null when none counts.
tagHEADER* firstVisCuIPort(tagHEADER* const* list, int32_t count);

// The pair lists of the lane passes: the daisy-chain pairs of CU chains,
// crossbar ports, director ports and linkage paths that the placer and the
// chain walk collect, sources and targets at equal indexes. Stands in until
// the connection lanes are built: every call is recorded in the call log.
#pragma once

#include "objs/records.h"

// Made when a placer starts, deleted when it ends.
void createLanePairLists();
void deleteLanePairLists();

// The first three take two cable ends.
void addCuChainPair(tagHEADER* a, tagHEADER* b);
void addCrossbarPortPair(tagHEADER* a, tagHEADER* b);
void addDirectorPortPair(tagHEADER* a, tagHEADER* b);
// A linkage path and the path that owns its cable.
void addLinkagePair(tagPATH* a, tagPATH* b);

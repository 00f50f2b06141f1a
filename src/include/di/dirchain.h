// Chained directors and the port-to-port cache of routes through them.
// Partial: the chains are answered by walking the directors' ports each
// time; the cache that keeps them comes with the route queries, and
// dropping it counts its calls meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Drops the director port-to-port cache; it is rebuilt at its next use.
void dir_clearPortPortCache();

// Calls of dir_clearPortPortCache so far.
int32_t dir_clearPortPortCacheCalls();
void dir_resetPortPortCacheCalls();

// Appends every director that a port of the director is chained to, both
// being fibre-channel (Lurke) directors or neither; the vector's size.
int32_t dir_getChainedDirs(const tagDIR* dir, std::vector<tagDIR*>* dirs);
// Appends the ports of dir that are chained to a port of other; the
// vector's size.
int32_t dir_getDirPortsToDir(const tagDIR* dir, const tagDIR* other, std::vector<tagDIRPORT*>* ports);
// The related directors: for a Lurke director its whole fabric, itself
// included; else the directly chained ones. Appended to an empty list,
// else added once each; the list's size.
int32_t dir_dirSet(const tagDIR* dir, OCL* list);

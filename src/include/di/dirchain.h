// Chained directors and fabrics, answered from the port-to-port cache
// (di/portportcache.h), which the first question builds.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Drops the director port-to-port cache; it is rebuilt at its next use.
void dir_clearPortPortCache();

// Calls of dir_clearPortPortCache so far, for the tests of its callers.
int32_t dir_clearPortPortCacheCalls();
void dir_resetPortPortCacheCalls();

// Appends every director that a port of the director is chained to, both
// being fibre-channel (Lurke) directors or neither; the vector's size.
int32_t dir_getChainedDirs(const tagDIR* dir, std::vector<tagDIR*>* dirs);
// Appends the ports of dir that are chained to a port of other; the
// vector's size.
int32_t dir_getDirPortsToDir(const tagDIR* dir, const tagDIR* other, std::vector<tagDIRPORT*>* ports);
// A port of dir is chained to a port of other (of the same kind).
bool dir_canConnectToDir(const tagDIR* dir, const tagDIR* other);
// Appends every director plug (port or link) whose fabric address, the
// switch address and port number, another plug of its fabric has too; the
// vector's size.
int32_t dir_getAllDupFabricPorts(std::vector<tagHEADER*>* plugs);
// The related directors: for a Lurke director its whole fabric, itself
// included (a Lurke director the cache does not know is an internal
// failure); else the directly chained ones. Appended to an empty list, else
// added once each; the list's size.
int32_t dir_dirSet(const tagDIR* dir, OCL* list);

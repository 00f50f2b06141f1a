// Resolving the physical mismatches between a local configuration and the
// master configuration file downloaded in its place, which the
// configuration compare owns.
#pragma once

#include <cstdint>

#include <plat/core.h>

// `oldLocal` is the local file under its temporary name, `downloaded` the
// master file written where the local file was, `localName` the name the
// local file had. 0 when resolved. Stand-in until it is built: records
// "PhysMismatchResolution(<the four arguments>)" in the call log and
// answers 0 (resolved, no change), or the answer a test set.
int32_t PhysMismatchResolution(LPCSTR oldLocal, LPCSTR downloaded, LPCSTR localName, LPCSTR upkoName);

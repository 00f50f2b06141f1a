// Resolving the physical mismatches between a local configuration and the
// master configuration file downloaded in its place, which the
// configuration compare owns.
#pragma once

#include <cstdint>

#include <plat/core.h>

// `oldLocal` is the local file under its temporary name, `downloaded` the
// master file written where the local file was, `localName` the name the
// local file had, `upkoName` the data set name (none in the compare
// dialog's test mode). Compares both, lets the user choose, applies the
// local variants to the master and leaves one file to open, which it opens.
// 0 when a configuration was opened (or in test mode), 1 after Cancel, -1
// after a failure it showed, else the list's outcome 4, 5 or 8. Standalone
// from start to end but for the host's MCF delete after Disable MCF.
int32_t PhysMismatchResolution(LPCSTR oldLocal, LPCSTR downloaded, LPCSTR localName, LPCSTR upkoName);

// The VOLSERs that came from the host copied to the physical devices once a
// refresh has ended. The devices are named by key (their 32-bit id), since
// the end of the refresh destroys every host device the host deleted.
#pragma once

#include <cstdint>
#include <vector>

// The keys of the host devices with a host VOLSER (bit 0 of their flags)
// that are unbound or whose physical VOLSER equals it: those whose VOLSER
// the user has not changed on the workstation.
std::vector<uint32_t> resync_collectVOLSERCopyKeys();
// Each listed device with a host VOLSER gives it (at most 6 characters) to
// its physical device, logged for undo; a key whose device is gone or
// unbound is skipped with a trace line. The number of keys walked.
int32_t resync_copyLogicalVOLSERsToPhysical(const std::vector<uint32_t>& deviceKeys);

// Moving the physical side of a channel path to another: patchport chains,
// daisy chains, converters, channel-to-channel linkages and the host
// switch-port link of the CHPID follow the new path. The caller brackets
// the calls with a unit of work.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "di/conintf.h"
#include "objs/records.h"

// A patchport chain taken off an interface, in chain order from the
// interface down: each side with the cable, permanence and anonymous-trunk
// flag of the connection that reaches it, and its patchport's logical
// position.
struct PhysConnectivity {
    std::vector<ConnectionInterface> sides;
    std::vector<tagCABLE*> cables;
    std::vector<bool> permanents;
    std::vector<int32_t> anonymous;
    std::vector<int32_t> values;
    // The connection below the last patchport, which taking the patchports
    // out joins to the interface directly.
    tagCABLE* endCable = nullptr;
    bool endPermanent = false;
    bool endAnonymous = false;
};

// Gives the cable end its recorded cable, or a new anonymous trunk when it
// has no cable.
void restoreCable(tagCMINT* end, tagCABLE* cable, bool anonymous);

// Takes the patchports of the chain below ci out, one by one, and records
// them; what the chain reached is left connected to ci.
void diCollectPhysConnectivity(const ConnectionInterface& ci, PhysConnectivity& chain, HWND hwnd);
// Puts the recorded patchports back into ci's connection, with their
// cables, permanence and logical positions.
void diConnectPhysConnectivity(const ConnectionInterface& ci, const PhysConnectivity& chain);

// Takes every chain head of the path but the first off it (unless it is a
// connector), last first, with the cable of its connection.
void collectDaisyChainSubs(tagPATH* path, std::vector<tagHEADER*>& entries, std::vector<tagCABLE*>& cables);
// Appends the recorded parallel CU interfaces to the path's chain with their
// cables; nothing when the two vectors differ in length.
void reconnectDaisyChainSubs(tagPATH* path, const std::vector<tagHEADER*>& entries,
                             const std::vector<tagCABLE*>& cables);

// Moves everything physical of fromPath to toPath; 1 when done or nothing
// to do, 0 (nothing changed) when either path has no host CHPID.
int32_t diReconnectPath(HWND hwnd, tagPATH* fromPath, tagPATH* toPath);
// The user interface's simpler form: the logical connection and the host
// port link only.
int32_t main_reconnectPathForDI(HWND ignored, tagPATH* path, tagPATH* otherPath);

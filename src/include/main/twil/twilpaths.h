// What the remote-copy (TWIL) wizards keep while the user works, and the two
// rules they stand on: whether a source CU interface can carry a link to a
// target one, and which source interfaces are usable and which interface
// pairs are proposed for new links.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "di/lcuinfo.h"
#include "objs/records.h"

class TWILConnection;

// A pair of CU interfaces: one of the source subsystem, one of the target.
struct CuIntPair {
    tagCUINT* source = nullptr;
    tagCUINT* target = nullptr;
    bool operator==(const CuIntPair& other) const = default;
};

// One link row accepted on the interface page: the interfaces and the host
// CUs of either subsystem in their segments (none when there is none).
struct TWILPathContext {
    tagHCU* sourceCU = nullptr;
    tagHCU* targetCU = nullptr;
    tagCUINT* sourceInterface = nullptr;
    tagCUINT* targetInterface = nullptr;
};

// The state all pages of one create or edit wizard share; a value that is
// copied whole where a page keeps a snapshot.
struct TWILWizardData {
    LCUInfo source;
    LCUInfo target;
    std::vector<tagCUINT*> sourceInterfaces;
    // The source interfaces from which a target interface is reachable.
    std::set<tagCUINT*> reachableSources;
    std::vector<tagCUINT*> targetInterfaces;
    // Interface pairs proposed for new rows.
    std::vector<CuIntPair> candidatePairs;
    // The rows the interface page accepted (1 to 8).
    std::vector<TWILPathContext> rows;
    // The links the last Finish wrote.
    std::vector<tagCUINTCU*> links;
    // The connection being edited, or none: a copy of the list's entry,
    // which the deletion of any link frees with the whole list, while a
    // refused Finish keeps the wizard open on it.
    std::shared_ptr<const TWILConnection> connection;

    // The reachable sources, in source order, and as candidates the paths
    // into the target's interfaces that links of other logical CUs use,
    // without those that links of this very pair use.
    void computePaths();
};

// True when the source interface can carry a remote-copy link to the
// target interface: serial, connected, and cabled straight to it or
// reaching it through a director with a valid link address. With messages
// a refusal is shown in a box.
bool twil_isReachable(tagCUINT* source, tagCUINT* target, bool showMessages);
// The group's first control unit, which names it; null for an empty group.
const tagHCU* twil_firstCu(const LCUInfo& group);

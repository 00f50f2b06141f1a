// The physical side of what an automatic discovery (Nubo) defined or changed
// on the host: its new control units and devices placed, controllers brought
// in line with the serials it reported, and control units moved into other
// controllers with their strings and connections, each move recorded for
// the wizard. Every step is traced in class NUBO_TRACE; what host data
// leaves unplaceable is skipped with a trace line.
#pragma once

#include <unordered_map>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

inline constexpr int32_t NUBO_TRACE = 120000;

// A host CU that discovery moved, named by the controller it left and the
// one it went to (empty until it has one). From pool memory; a collection
// holds at most one per host CU.
struct NuboMove {
    tagHCU* lpHCu;
    char szOldController[17];
    char szNewController[17];
};

// The record of the CU in *moves (made when null), or a new one appended:
// the old controller's name, and the new one's when given.
void Nubo_noteMove(OCL* moves, tagHCU* hcu, const tagCONTROLLER* from, const tagCONTROLLER* to);
// The same for many moves into one collection: its records looked up by CU
// rather than searched for each. The collection is only added to, through
// the index, while it stands.
class NuboMoveIndex {
public:
    explicit NuboMoveIndex(OCL* moves);
    void note(tagHCU* hcu, const tagCONTROLLER* from, const tagCONTROLLER* to);

private:
    OCL* moves_;
    std::unordered_map<const tagHCU*, NuboMove*> records_;
};
// Frees the move records of the collection (the collection stays the
// caller's) and returns their number.
int32_t Nubo_RecordDeleteEntries(OCL moves);

// A controller's dummy serial: the first of "aaaaaaaaaa", "aaaaaaaaab", ...
// "aaaaaaaaaz", "aaaaaaaaba", ... that none of its CUs carries, so that the
// majority of its CUs' serials is taken from them alone. Into a buffer of
// NUBO_DUMMY_SERIAL_SIZE bytes.
inline constexpr int32_t NUBO_DUMMY_SERIAL_SIZE = 11;
void Nubo_dummySerial(const tagCONTROLLER* controller, char* serial);

// Each controller of the CUs whose serials discovery changed takes a dummy
// serial no CU of it has, then the serial its CUs agree on; CUs off its
// majority are detached, noted in *moves and placed again by serial (or in
// a new controller), and each record gets the name of the controller its CU
// lands in. Returns 0.
int32_t resync_updateNuboSerials(OCL hcus, OCL* moves);
// Moves the bound CU into the target controller, in the segment chosen for
// it there, with the strings it alone of its segment drives and the CU
// interfaces only it uses; noted in *moves. The controller it leaves is
// deleted when nothing is left in it. A remote-copy source or target, or a
// CU left unbound, does not move (traced). Returns 0.
int32_t resync_moveHCuToController(tagHCU* hcu, tagCONTROLLER* target, OCL* moves);
// Each CU gets its default CU address; the unbound ones have their addition
// acknowledged and are placed (resync_placeHCus). Returns 0.
int32_t resync_placeNuboHCus(OCL hcus);
// The devices placed in strings, each addition acknowledged, the (device,
// CU) pairs cabled and the strings of new devices alone given their
// four-interface cabling. Returns the last acknowledgement's code.
int32_t resync_processNuboHDevs(OCL hdevs, OCL pairs);

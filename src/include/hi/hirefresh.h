// The status message of the host refresh's steps.
#pragma once

// Pushes the step's status message, replacing the one the previous step
// pushed; a null text pops it.
void hiRefresh_setStatusMessage(const char* text);

#include <cstdint>
#include <vector>

#include "hi/sta.h"
#include "objs/ocl.h"

// A link that a refresh found: first object, second object and qualifier
// (the host's link value of a CHPID-partition link, else 0).
struct HObjLinkTriple {
    void* first;
    void* second;
    uint32_t qualifier;
};

// Triples of the new link sets and saved lists come from a pool of blocks
// of this many, which goes whole when the refresh ends.
constexpr uint32_t HI_TRIPLES_PER_BLOCK = 5461;
// A zeroed triple of the pool; the first starts a pool.
HObjLinkTriple* hiRefresh_newTriple();
// Frees the pool; the next triple starts a new one.
void hiRefresh_freeTriples();
uint32_t hiRefresh_tripleBlockCount();
// The first triple of the list of triples joining the two host objects in
// that order, or null.
HObjLinkTriple* hiRefresh_findTriple(const void* first, const void* second, OCL list);

// The five sets of links that did not exist before the refresh, owned by the
// refresh and valid until it ends; each null until a refresh made it. The
// device-CU set is an array, the others are lists, of HObjLinkTriple
// pointers. The refresh's start makes them and its end frees them.
struct HiNewLinkSets {
    STA* hdevHCu = nullptr;
    OCL hportHChpid = nullptr;
    OCL hportHPort = nullptr;
    OCL hcuHPort = nullptr;
    OCL cfHChpidHChpid = nullptr;
};
HiNewLinkSets& hiRefresh_newLinkSets();

// The links that the refresh's start saved and broke, as pool triples, and
// the keys (op_allocMem blocks) of peers named before they were read, a
// resolved one freed and its slot null; each null until made.
struct HiSavedLinks {
    OCL hportHChpid = nullptr;
    OCL cfHChpidHChpid = nullptr;
    OCL hportHPort = nullptr;
    OCL missingPeers = nullptr;
};
HiSavedLinks& hiRefresh_savedLinks();
// What a refresh takes from the settings file, read once when it starts so
// that a change while it runs leaves it as it began.
struct HiRefreshSettings {
    // "ResyncReconsiderAllPortChpids": every port's CHPID read counts as new.
    bool reconsiderAllPortChpids = false;
};
HiRefreshSettings& hiRefresh_settings();
void hiRefresh_readSettings();
// Frees every set of the refresh that exists (GstaHiUpdates, the new and
// saved links, the missing-peer keys) and the triple pool.
void hiRefresh_freeSets();
// The refresh's dumps are written only in-house with HOBJDUMP set.
bool hiRefresh_dumpWanted();

struct tagHCHPID;
struct tagHCU;
struct tagHDEV;
struct tagHPORT;

// The links an object's host record named (triples whose first object is the
// object, the caller's) made the object's links: a CHPID's coupling-facility
// devices, a CU's ports and a device's CUs that no triple names are
// unlinked; a named link that is new to the configuration is copied into its
// new link set: a coupling pair or a port's CHPID or port that the start did
// not save (every port's CHPID with "ResyncReconsiderAllPortChpids" on), a
// CU's port or a device's CU it did not have. A device given a CU is
// attached to each of the CU's processors the host returned. 0 or the first
// failing code; a named object of a kind the object does not link is the
// host's bad data (HI_RC_UNEXPECTED_OUTPUT, traced).
int32_t hiRefresh_reconcileChpidLinks(tagHCHPID* chpid, OCL triples);
int32_t hiRefresh_reconcileCuLinks(tagHCU* cu, OCL triples);
int32_t hiRefresh_reconcileDeviceLinks(tagHDEV* device, OCL triples);
int32_t hiRefresh_reconcilePortLinks(tagHPORT* port, OCL triples);
int32_t hiRefresh_attachDeviceToCuProcessors(tagHDEV* device, tagHCU* cu);

// Before the read, logged for undo: a CHPID's port and coupling partner, a
// port's partner port saved (each pair once, as the walk meets it) and
// unlinked; a device's partitions unlinked. 0 or the failing code.
int32_t hiRefresh_saveAndBreakLinks(void* object);
// After the read, into GstaHiUpdates (which must exist): what it made and,
// marked deleted and delete pending (logged), what it did not return. A
// coupling-facility device still waiting for its own record is the host's
// bad data (HI_RC_UNEXPECTED_OUTPUT, traced); else 0.
int32_t hiRefresh_collectChanges();

struct tagHSWITCH;

// Starts a refresh (host state idle, which becomes refreshing): every host
// object marked status unknown, the OS data destroyed to be read again, the
// UPKO read, and what the read made or did not return collected in
// GstaHiUpdates. 0x800000 when that or a new link set holds anything; a
// failing code after the refresh was abandoned (hiRefreshAbort), its marks
// left to the caller's backout.
int32_t hiRefreshStart();
// The UPKO in the fixed order; the first failing code, else 0.
int32_t hiRefresh_readUPKO();
// All switches in host order into `switches`; the ports, then the
// configurations, of each switch in that order.
int32_t hiRefresh_readSwitches(std::vector<tagHSWITCH*>& switches);
int32_t hiRefresh_readPorts(const std::vector<tagHSWITCH*>& switches);
int32_t hiRefresh_readSwitchConfigs(const std::vector<tagHSWITCH*>& switches);

// Ends the refresh: while refreshing, every object settled (a deleted one
// unlinked and destroyed, an added one made ordinary; a change the data
// interface has not acknowledged is an internal failure) and the
// configuration's UPKO record given the open-time time stamp; then the sets
// and key tables freed and the host state idle. Idle it does nothing. 0.
int32_t hiRefreshEnd();
// Abandons a running refresh, settling nothing: its marks go with the
// caller's backout of the unit of work. Outside a refresh it does nothing.
int32_t hiRefreshAbort();
// A processor's channel subsystems read again from the host into their
// host objects, linking nothing; any other object: nothing, 0.
int32_t hiRefreshCSS(void* hobj);

// Each stores its set (or null) in *set and returns its size, 0 for none.
int32_t hiNewHDevHCuLinkSet(STA** set);
int32_t hiNewHPortHChpidLinkSet(OCL* set);
int32_t hiNewHPortHPortLinkSet(OCL* set);
int32_t hiNewHCuHPortLinkSet(OCL* set);
int32_t hiNewCFHChpidHChpidLinkSet(OCL* set);

// Host devices: the records, their loading from LH records, the device
// index they are kept in, the collections of devices and of what hangs on
// a device, and the pending device-type changes.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/sta.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// Bits of wHDevFlags.
constexpr uint16_t HDEV_VOLSER_VALID = 0x0001;

// An update handle with a zeroed LHDVI holding the device id; nothing is
// created. Returns 0.
int32_t HDev_accessAsNew(uint32_t devId, HHObj** out);
// A new device of the id (its link arrays made, flags HOBJS_INIT, both
// exposure indicators 'N'), entered in the device index when that is built.
tagHDEV* HDev_saveNew(uint32_t devId);
// Loads *device, or the device of the record's id, or a new one: the texts,
// indicators and category group; the exposure array exists exactly while
// either exposure indicator is 'Y'; the VOLSER as the host's support for
// it says (a bound device's VOLSER then goes to its physical device); the
// three host indicators as bits 1, 2 and 4. A device that existed and
// changes type or model outside a refresh is queued on the pending
// device-type changes while they exist (hi_Init to hi_Term). Returns 0.
int32_t HDev_updateFromLHDVI(tagHDEV** device, const LHDVI* record);
// Null gives 0; the binding and the five link arrays must be gone. Leaves
// the device index and the pending type changes.
int32_t HDev_destroy(tagHDEV* device);
// Fills the fields an update sends: id, type, model, description, serial,
// the one-character attribute, and the VOLSER when the host supports
// VOLSERs and the device's is valid (else 7 zero bytes). The rest of the
// record stays as it was.
void HDev_toLHDVI(LHDVI* record, const tagHDEV* device);
// The device is a base of further exposures: either exposure flag is 'Y'.
bool HDev_hasExposures(const tagHDEV* device);

// The devices whose type or model changed outside a refresh, in the order
// they changed, for hiProcessHDevTypeChanges; null before hi_Init.
const STA* HDev_pendingTypeChanges();

// The collections append to the caller's list, which must exist, and
// return its size. Every device in pool order, the pool's blocks walked
// directly.
int32_t HDev_allSet(OCL* set);
// The same walk: mode 1 the devices whose wHDevFlags hold every bit of the
// mask, mode 0 those holding none of them, any other mode none.
int32_t hiHDevs_collectSetByANDedFlags(OCL* set, uint16_t mask, int32_t mode);
// In link order: the control unit's devices, the partition's devices of
// both its lists, the device's device-OS links.
int32_t HCu_HDevSet(const tagHCU* cu, OCL* list);
int32_t HPart_HDevSet(const tagHPART* part, OCL* list);
int32_t hiHDev_HDevOSSet(const tagHDEV* device, OCL* list);
// Added as sets (each once): the device's control units; the containers of
// its processor attachments (each must have its processor); the containers
// its control units reach over CHPIDs not marked deleted; the OS
// configurations of its esoterics' EDTs; the EDTs of its esoterics, only
// those of opsys when that is given.
int32_t hiHDev_HCuSet(const tagHDEV* device, OCL* set);
int32_t HDev_HCPAllSet(const tagHDEV* device, OCL* set);
int32_t HDev_HCPAccessibleThruHCusSet(const tagHDEV* device, OCL* set);
int32_t HDev_HOpsysSetViaHEsoterics(const tagHDEV* device, OCL* set);
int32_t HDev_HEDTSet(const tagHDEV* device, const tagHOPSYS* opsys, OCL* set);
// One of the device's esoterics belongs to the EDT.
bool HDev_belongsToHEDT(const tagHDEV* device, const tagHEDT* edt);

// Unlink the device from every control unit, respectively every partition,
// in the model only (logged), the first link each time until none is left.
void HDev_unlinkAllHCus(tagHDEV* device);
void HDev_disconnectAllHParts(tagHDEV* device);

// Unlinks the device, or every device when null, from the coupling-facility
// device list of every CHPID, each list from its end.
void HDev_breakCFChpidDevLinks(tagHDEV* device);

// For a run of deletions (a refresh's end), which adds no coupling-facility
// device link: the CHPIDs that hold such links are taken once at its start,
// and a device's unlinking looks at those alone instead of at every CHPID.
// A CHPID unlinked in the run leaves the list.
class HDevCFHolders {
public:
    HDevCFHolders();
    ~HDevCFHolders();
    HDevCFHolders(const HDevCFHolders&) = delete;
    HDevCFHolders& operator=(const HDevCFHolders&) = delete;
};
void HDev_forgetCFHolder(const tagHCHPID* chpid);

// The device may sit in an alternate subchannel set: host indicators 1 and
// 4 both set (whatever the record), or a device of one of the types that
// allow it.
bool HDev_isAlternateSCHSAllowed(const tagHDEV* device);

// Attributes of host CHPIDs and devices as the lists and dialogs show them:
// device counts, frame sizes, adapter and IQD texts, the
// images that can use a CHPID or reach a device.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// The types that carry the occupied flag: 7, 8, 17-20 and 24-26.
bool HChpid_supportsOccupied(uint32_t typeCode);
// "%02X" of the adapter id, "*" for 255; a scratch string.
const char* getDisplayNameForHcaId(uint32_t adapterId);
// An IQD CHPID's function: "Basic Quillnet", "IEDN Access (IQDX)",
// "External Bridge"; empty for other types.
const char* HChpid_getDisplayIQDFunction(const tagHCHPID* hchpid);
// The devices of the CUs linked to the CHPID, a device of two of them twice.
int32_t HChpid_getDeviceCount(const tagHCHPID* hchpid);
// Added once each: the CHPIDs linked to the host CU whose processor is in
// the current view; the set's size.
int32_t HCu_HChpidSet(const tagHCU* hcu, OCL* set);
// Added once each: the images that can use the CHPID: its processor in
// BASIC mode, else its partitions sorted by name; the set's size.
int32_t HChpid_imageSet(const tagHCHPID* hchpid, OCL* set);
// One partition's right to a device while its images are computed: 'A'
// access, 'C' candidate, '-' excluded and '+' added by the device's
// explicit candidate list; shared when from a shared or spanned CHPID.
struct ImageEntry {
    tagHPART* part;
    char kind;
    bool shared;
};
// The entries the CHPID gives (none unless its processor is in LPAR mode).
void HChpid_addImageEntries(const tagHCHPID* hchpid, std::vector<ImageEntry>& entries);
// Sorted by processor id and partition name, each partition once ('A' when
// any of its entries is).
void imageEntries_sortAndMerge(std::vector<ImageEntry>& entries);
// Appended: the images that reach the device through its CUs' CHPIDs, as
// its explicit candidate list narrows and widens them, then the BASIC-mode
// processors it is attached to. Without kinds only access and candidate
// images; with kinds every image, and its kind character beside it.
// Always 1.
int32_t HDev_imageAllSet(const tagHDEV* hdev, OCL* images, OCL* kinds = nullptr);
// What HDev_imageAllSet starts from: the entries of the device's CUs'
// CHPIDs, sorted and merged. Devices of the same CUs in the same order
// share them, which spares a walk of every device's CHPIDs.
std::vector<ImageEntry> HDev_imageEntriesViaHCus(const tagHDEV* hdev);
// HDev_imageAllSet from those entries of this device or of one of the same
// CUs in the same order; not counted by HDev_imageAllSetCalls.
int32_t HDev_imageAllSetFrom(const tagHDEV* hdev, std::vector<ImageEntry> entries, OCL* images, OCL* kinds);
// True when HDev_imageAllSetFrom would find no image from those entries:
// none, and the device is in no partition's list and attached to no
// processor (most devices).
bool HDev_reachesNoImage(const tagHDEV* hdev, const std::vector<ImageEntry>& entries);
// How often HDev_imageAllSet has run in this process: the costly step of a
// diagram refresh over many devices, counted by its tests and benchmark.
int64_t HDev_imageAllSetCalls();
// Appended: the devices of the serial CTC image control units that face the
// CHPID in the connections of the current view, each CU's once; the
// vector's size (unchanged for a CHPID without a CTC control unit).
int32_t HChpid_representativeSCTCHDevList(const tagHCHPID* hchpid, std::vector<tagHDEV*>& vector);
// Whether the partition is an access or candidate image of the device.
bool HPart_hasAccessToHDev(const tagHPART* hpart, const tagHDEV* hdev);

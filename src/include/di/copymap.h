// The copy mapping record ("SMI ") that tells the host, for a copy of a
// processor, channel subsystem or partition, which partitions and CHPIDs
// of the source become which in the copy, and the copy wizard's entries it
// is built from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/records.h"

// The copy wizard's record of one source CHPID: the fields the copy sends,
// then those with which the physical side of the copy repeats or makes the
// connections of the new channel paths (di/copypaths.h). The wizard fills
// the entry up to the start position; diCollectInternalLinkageInfoForCF
// writes the rest.
struct ChpidMapEntry {
    int32_t cssId = 0;                    // the source CHPID's channel subsystem
    int32_t chpidNumber = 0;              // the source CHPID number
    int32_t targetChpid = -1;             // negative: not copied
    uint8_t switchId = 255;               // of the source's port; 255: none
    uint8_t targetSwitchId = 255;         // of the target's port; 255: none
    uint8_t portAddress = 255;            // the source's port; 255: none
    uint8_t targetPortAddress = 255;      // the target's port; 255: none
    char targetHasSwitchConnection = 'N'; // 'Y' when the target's switch and port are valid
    uint8_t spanningMask = 0;             // the target's CSSs, bit 7 = CSS 0
    tagHCHPID* source = nullptr;
    tagCUINT* cuInt = nullptr; // whose segment may receive a new interface
    // 0 or less none; 1 to 128 a further external CU interface in cuInt's
    // segment; above 128 the CU interface itself.
    intptr_t cuIntSelector = 0;
    int32_t startPosition = 0;
    tagCABLE* cable = nullptr;
    bool permanent = false;
    bool anonymous = false;
    bool internalLinkage = false;
};

// The copy wizard's record of one source partition and its target.
struct PartitionMapEntry {
    char sourcePartName[9];
    char targetPartName[9];
    int32_t partNumber; // 0 when it has none
};

constexpr uint32_t COPYMAP_HEADER_SIZE = 104;
constexpr uint32_t COPYMAP_PART_ENTRY_SIZE = 16;
constexpr uint32_t COPYMAP_CHPID_ENTRY_SIZE = 9;
// The UPKO name field: 44 characters, blank-padded.
constexpr size_t COPYMAP_UPKO_NAME_SIZE = 44;

// A new mapping record (op_allocMem; the caller frees it) in local form:
// the current UPKO's name (rewritten for a Hollo host), the `partCount`
// partition entries and one entry for each of the first `scan` CHPID
// entries that has a target, of which there must be exactly `chpidCount`.
uint8_t* copymap_new(int32_t scan, int32_t chpidCount, const ChpidMapEntry* chpids, int32_t partCount,
                     const PartitionMapEntry* parts);

// The copy mapping record ("SMI ") that tells the host, for a copy of a
// processor, channel subsystem or partition, which partitions and CHPIDs
// of the source become which in the copy, and the copy wizard's entries it
// is built from.
#pragma once

#include <cstddef>
#include <cstdint>

// The copy wizard's record of one source CHPID: the fields the copy sends
// (the wizard keeps more of its own).
struct ChpidMapEntry {
    int32_t cssId;                  // the source CHPID's channel subsystem
    int32_t chpidNumber;            // the source CHPID number
    int32_t targetChpid;            // negative: not copied
    uint8_t switchId;               // of the source's port; 255: none
    uint8_t targetSwitchId;         // of the target's port; 255: none
    uint8_t portAddress;            // the source's port; 255: none
    uint8_t targetPortAddress;      // the target's port; 255: none
    char targetHasSwitchConnection; // 'Y' or 'N'
    uint8_t spanningMask;           // the target's CSSs, bit 7 = CSS 0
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

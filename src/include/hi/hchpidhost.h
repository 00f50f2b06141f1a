// Host CHPIDs on the host: their partition lists, a spanned CHPID's
// instances, changes of type and mode, descriptions, aggregation and the
// link-address format. Each operation that changes the UPKO opens the
// host change of the unit first; the model follows only what the host
// accepted. A reply naming a CHPID or link the model lacks is bad host
// data (RH_RC_BAD_HOST_DATA), with the model left as the host's answer
// found it.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// One partition into the CHPID's candidate list (link type 1) or access
// list (2): the host's record cached, the link object made and joined to
// the partition, then to the CHPID.
int32_t HChpid_connectHPart(tagHCHPID* chpid, tagHPART* partition, uint32_t linkType);
// The link out of both lists; the model must have it.
int32_t HChpid_disconnectHPart(tagHCHPID* chpid, tagHPART* partition);

// The access and candidate lists (partitions) of the CHPIDs of one
// processor and CSS, the first named in the request; cssMask is the mask
// they end with, more than one CSS in it making them spanned. Empty lists
// only for a spanned CHPID.
int32_t hiHChpid_setHPartConnections(OCL chpids, OCL accessPartitions, OCL candidatePartitions, uint32_t cssId,
                                     uint8_t cssMask);
// The partition added to or removed from the access and candidate lists of
// each CHPID, in one request; an empty chpids list sends nothing.
int32_t hiHPart_setHChpidConnections(tagHPART* partition, OCL chpids, OCL accessAdd, OCL candidateAdd, OCL accessRemove,
                                     OCL candidateRemove, uint32_t cssId);

// The instance of a spanned CHPID in another CSS, taken from the source
// (*instance, else the one of that key, else a new one in *instance); only
// the model changes. 0.
int32_t hiHChpid_createInstanceFromHChpid(tagHCHPID** instance, const tagHCHPID* source, uint32_t cssId);

// A change of type and mode: the CHPIDs the host says it affects added to
// *set, the CHPID first, their records kept pending until HChpidSet_update
// or HChpidSet_cancelUpdate.
int32_t HChpid_affectedHChpidSet(tagHCHPID* chpid, uint32_t newType, uint32_t newMode, OCL* set);
// Everything the first pending record (the CHPID itself) gets; the others
// get the type and mode only.
struct HChpidNewAttrs {
    uint32_t newChpidId = 0;
    const char* description = "";
    bool dynamicSwitchPresent = false;
    uint32_t dynamicSwitchId = 0;
    bool managed = false;
    const char* ioClusterName = "";
    uint32_t type = 0;
    uint32_t mode = 0;
    uint32_t pchid = 0;
    bool pchidPresent = false;
    uint32_t furtherAttribute = 0;
    const uint8_t* cssMask = nullptr; // null keeps the record's
    bool osdPriorityQueuing = false;
    bool occupied = false;
    bool hcaPresent = false;
    uint32_t hcaAdapterId = 0;
    uint32_t hcaPort = 0;
};
// Sends the pending records and loads them; the pending records are dropped
// whatever happens.
int32_t HChpidSet_update(const HChpidNewAttrs& attrs);
void HChpidSet_cancelUpdate();
// For tests: the pending records and their count (null when none).
const LHCPI* HChpidSet_pendingRecords(uint32_t* count);

// Description i (a text) of object i; each CHPID's entry of objects becomes
// null (handled here), other objects stay for the caller. 0, with
// HI_RC_IMPLIED_CHANGES when the host deleted by implication.
int32_t hiHChpids_updateDescriptions(OCL objects, OCL descriptions, const char* statusText);

// The CHPIDs an aggregation of the sources onto the target under a new type
// affects, appended to *affected.
int32_t hiHChpid_aggregateQuery(tagHCHPID* target, uint32_t newType, OCL sources, OCL* affected);
// The sources aggregated onto the target: once the host agreed, their
// control-unit links, their control units' devices' partition links and
// their ports' channel-to-channel control units go, and the reply is
// loaded.
int32_t hiHChpid_aggregate(tagHCHPID* target, OCL sources);

// To two-byte link addresses, or back to one-byte.
int32_t HChpid_changeLAFormat(tagHCHPID* chpid, bool toTwoByte);

// The first CHPID of the list with a coupling partner, for a spanned one
// its first instance with one in mask order; null when none.
tagHCHPID* checkCFConsAffected(OCL chpids);

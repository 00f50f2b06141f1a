// Host CHPIDs: the relations that the host-object core reads and the
// instances of a spanned CHPID.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

int32_t HChpid_allSet(OCL* set);
// Only the CHPIDs of the type (0: every CHPID), in pool order; the list's
// size.
int32_t hiHChpid_allSetByType(OCL* set, uint32_t typeCode);
// The CHPIDs of the container's processor that carry the container's CSS
// id (0 for a processor), in list order; the list's size.
int32_t HCP_HChpidSet(tagHCP* container, OCL* set);
tagHCP* HChpid_getHCP(tagHCHPID* chpid);

// A CHPID that is not spanned, or whose own CSS is asked for, is its own
// instance; one not spanned into the CSS has none (null); otherwise the
// instance found by key, which may be null.
tagHCHPID* HChpid_instanceInCSS(tagHCHPID* chpid, uint32_t cssId);
// The first instance in a CSS of the mask, CSS 0 first; the CHPID itself
// when it is not spanned or no instance is found.
tagHCHPID* HChpid_firstSpannedInstance(tagHCHPID* chpid);
// The CHPID number as two hexadecimal digits, in a scratch string.
LPCSTR HChpid_szChpid(tagHCHPID* chpid);

struct HHObj;

// An update handle with a zeroed LHCPI holding the CHPID id, the processor
// id and the CSS id; nothing is created.
int32_t HChpid_accessAsNew(uint32_t chpidId, const char* processorId, uint32_t cssId, HHObj** out);
// Null gives 0; binding, processor, port, coupling partner and every link
// must be gone.
int32_t HChpid_destroy(tagHCHPID* chpid);
// Every attribute the loading copies, the new id being the CHPID's own;
// the processor id and the I/O-cluster indicator stay as they were.
void HChpid_toLHCPI(LHCPI* record, const tagHCHPID* chpid);

// CHPID-partition links (an entry of a candidate list, link type 1, or of
// an access list, link type 2).
tagHCHPIDPART* HChpidPart_saveNew();
// Loads *link, or when null the link of the record's key (created when
// new): the link type. The third argument is not read. 0.
int32_t HChpidPart_updateFromLHCHI(tagHCHPIDPART** link, const LHCHI* record, const void* unused);
// Null gives 0; CHPID and partition must be unset.
int32_t HChpidPart_destroy(tagHCHPIDPART* link);
int32_t HChpidPart_allSet(OCL* set);
// Loads the link of the two (the partition must be of the CHPID's CSS) and
// links it to the partition, then to the CHPID; the last link's code (0
// when the model had the link already).
int32_t HChpidPart_createAndLink(tagHCHPID* chpid, tagHPART* partition, uint32_t linkType);
// Loads the link of the record (of the two's keys) and links it as
// HChpidPart_createAndLink does.
int32_t HChpidPart_loadAndLink(const LHCHI* record, tagHCHPID* chpid, tagHPART* partition);
// The link objects of the CHPID, resp. the partition, in link order; the
// list's size.
int32_t HChpid_HChpidPartSet(const tagHCHPID* chpid, OCL* set);
int32_t HPart_HChpidPartSet(const tagHPART* partition, OCL* set);

// A CHPID with its key fields set; the processor is set by linking.
tagHCHPID* HChpid_saveNew(const char* processorId, uint32_t cssId, uint32_t chpidId);
// Loads the CHPID from its LH record: *chpid, or when null the CHPID of the
// record's key, created when the model has none. 0.
int32_t HChpid_updateFromLHCPI(tagHCHPID** chpid, const LHCPI* record);

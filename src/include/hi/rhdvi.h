// The device requests: devices (DVI) with their attachments (DAI) and list
// records behind them, the compressed device groups of the "get all" and
// their expansion, the device relations (control units, esoteric groups,
// partition access) and the attachment requests. Replies are read as every
// family's are (hi/rhfamily.h). The seam (hi/rhcalls.h) already has the
// plain names rhDVI_get, rhDVI_next, rhDVI_release and rhDAI_getlink; the
// host's own forms here carry the suffix "FromHost".
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"
#include "hi/rhopsys.h"
#include "objs/ocl.h"
#include "objs/recblocks.h"

// Host record sizes.
constexpr uint32_t RH_DVI_SIZE = 140;
constexpr uint32_t RH_DVF_SIZE = 88;
constexpr uint32_t RH_DAI_SIZE = 72;
constexpr uint32_t RH_PL2_BASE = 124;

// Device requests ask for compressed groups at this host level.
constexpr int32_t RH_LEVEL_DEVICE_GROUPS = 23;

uint32_t rhDVI_all(uint32_t* count, uint32_t* daiCount);
uint32_t rhDVI_allWithDAIs(uint32_t* count, uint32_t* daiCount, const LHDVF* filter);
uint32_t rhDVI_allCU(uint32_t cuNumber, uint32_t* count);
// kind 1 or 2.
uint32_t rhDVI_allOS(const char* opsysId, uint32_t kind, uint32_t* count);
uint32_t rhDVI_allOSGG(const char* opsysId, const char* generic, uint32_t* count);
int32_t rhDVI_nextFromHost(LHDVI* out);
int32_t rhDVI_nextDVI(LHDVI* out, uint32_t* listCount);
// *out must be null; it gets a new LHCII, LHCXI or LHCX2 the caller frees
// with op_freeMem.
int32_t rhDVI_nextCII(void** out);
int32_t rhDVI_nextDAI(LHDAI* out);
// Empties the device reply; a buffer it borrows from the implied-change
// reply (after a range update) stays for rhIDI_release.
int32_t rhDVI_releaseFromHost();
uint32_t rhDVI_getFromHost(uint32_t devKey, LHDVI* out);
// *ctxt must be null; it gets a positioned result context. A null list
// reads every device.
uint32_t rhDVI_getMultiple(rhCtxt** ctxt, const LHCII* list, uint32_t withAttachments, uint32_t withLists);
uint32_t rhDVI_add(LHDVI* device, uint32_t* impliedCount);
uint32_t rhDVI_addRange(LHDVI* device, uint32_t devices, uint32_t* impliedCount);
uint32_t rhDVI_update(LHDVI* device, uint32_t* impliedCount);
// The record's empty texts are left as they are on the host. The first
// device returned fills the record, the others wait for rhDVI_nextFromHost
// and the implied changes for rhIDI_next; both replies are then released.
uint32_t rhDVI_updateRange(LHDVI* device, const LHCII* list, uint32_t* furtherCount, uint32_t* impliedCount);
uint32_t rhDVI_updateMultiple(rhCtxt** ctxt, const LHDVI* devices, uint32_t count);
// The objects the host deletes with them come back as implied deletes,
// held for rhIDI_next (*impliedCount records).
uint32_t rhDVI_del(uint32_t devKey, uint32_t* impliedCount);
uint32_t rhDVI_delRange(uint32_t devKey, const LHCII* list, uint32_t* impliedCount);

// Replaces a "get all" reply holding compressed device groups by one with
// every device on its own (the old buffer is freed); *capacity is in and
// out. A group whose records are too short, or that names a device its
// DDI record does not hold, is the host's bad data: traced, the reply
// freed, null returned.
uint8_t* rhDVI_expandGroups(uint8_t* reply, uint32_t* capacity);

// Device relations. Lists of host objects are object collection lists.
uint32_t rhDVI_connectCU(uint32_t cuNumber, uint32_t devKey);
uint32_t rhDVI_disconCU(uint32_t cuNumber, uint32_t devKey);
uint32_t rhDVI_connectCURange(rhCtxt** ctxt, uint32_t cuNumber, uint32_t devKey, const LHCII* list);
uint32_t rhDVI_disconCURange(uint32_t cuNumber, uint32_t devKey, const LHCII* list);
uint32_t rhDVI_connectESO(tagHESOTERIC* esoteric, uint32_t devKey);
uint32_t rhDVI_disconESO(tagHESOTERIC* esoteric, uint32_t devKey);
uint32_t rhDVI_connectESORange(tagHESOTERIC* esoteric, OCL hdevs);
uint32_t rhDVI_disconESORange(tagHESOTERIC* esoteric, OCL hdevs);
uint32_t rhDVI_setESOConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs);
// Channel subsystems are processors or channel subsystems (tagHCP).
uint32_t rhDVI_connectPartRange(OCL hdevs, OCL channelSubsystems, OCL partitions, uint32_t addOnly);

// Attachments.
uint32_t rhDAI_connect(LHDAI* attachment);
uint32_t rhDAI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t devKey, uint32_t defaults, LHDAI* out);
uint32_t rhDAI_putlink(LHDAI* attachment);
uint32_t rhDAI_putlinkRange(const LHDAI* attachment, const LHCII* list);
// One attachment per listed device, in list order, for rhDAI_next; a reply
// of another count is bad host data (RH_RC_BAD_HOST_DATA) and none is held.
uint32_t rhDAI_getlinkRange(const char* procId, uint32_t cssId, OCL hdevs);
// 0, or RH_RC_BAD_HOST_DATA where the reply holds no whole "DAI " record;
// the reply stays held until rhDAI_release either way.
int32_t rhDAI_next(LHDAI* out);
int32_t rhDAI_release();

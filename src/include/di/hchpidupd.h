// Host CHPIDs made and changed for the channel-path dialogs, with the
// physical side they need: ranges of new CHPIDs bound to their paths, a
// CHPID's attributes and number, its partition lists, and the instances a
// spanned CHPID has in exactly the channel subsystems whose partitions use
// it. Each shows a host failure over the owner window and answers only
// success; the caller's unit of work backs out.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The CHPIDs first to last of the container that do not exist yet, sent as
// ranges in one request; existing ones are told in one box. The made CHPIDs
// are appended to *created when it is given. Y/N arguments are 'Y' or 'N'.
bool HCP_addHChpids(tagHCP* hcp, uint32_t first, uint32_t last, uint32_t type, uint32_t mode, const char* description,
                    uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                    uint32_t firstPchid, uint32_t pchidPresent, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort,
                    OCL* created, HWND owner);
// The CHPID's new values; allInstances 1 changes every instance of a
// spanned CHPID. A type or mode change goes through its confirmation, whose
// Cancel gives false with nothing shown.
bool HChpid_update(tagHCHPID* chpid, uint32_t number, const char* description, uint32_t type, uint32_t mode,
                   uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                   uint32_t frameSize, uint32_t pchid, uint32_t pchidPresent, uint32_t spannedCount, uint8_t& spanMask,
                   uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort,
                   uint32_t iqdFunction, int32_t allInstances, HWND owner);
// True when any value differs from the CHPID's; the switch, cluster name,
// PCHID and adapter id and port count only where their presence is asked.
bool HChpid_hasChanged(const tagHCHPID* chpid, uint32_t number, const char* description, uint32_t type, uint32_t mode,
                       uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                       uint32_t frameSize, uint32_t iqdFunction, uint32_t pchid, uint32_t pchidPresent,
                       uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort);

// The CHPID's access and candidate lists made equal to the partitions given,
// one link at a time.
bool HChpid_setHPartLists(tagHCHPID* chpid, OCL access, OCL candidate, HWND owner);
// The lists of the CHPIDs of one processor and CSS in one request; with
// spanning 1 the instances the lists need are made first and those they no
// longer need go afterwards (whose result then counts).
bool HChpid_setHPartConnections(OCL chpids, OCL access, OCL candidate, uint32_t cssId, int32_t spanning,
                                uint8_t oldSpanMask, HWND owner);
bool HChpid_onlySetHPartConnections(OCL chpids, OCL access, OCL candidate, uint32_t cssId, uint8_t oldSpanMask,
                                    HWND owner);
// The partition added to or removed from the lists of each CHPID.
bool HPart_setHChpidConnections(tagHPART* partition, OCL chpids, OCL accessAdd, OCL candidateAdd, OCL accessRemove,
                                OCL candidateRemove, uint8_t cssId, HWND owner);

// Each CHPID spanned over the channel subsystems of the partitions given
// (unspanned when they are of one), with an instance in each; instances new
// to the mask are bound to their paths. Nothing is sent; false when an
// instance cannot be made.
bool HChpid_createInstanceFromHChpid(OCL chpids, OCL access, OCL candidate, uint8_t oldSpanMask);
// The paths of the instances in channel subsystems of the old mask that no
// partition given uses any longer lose them; firstFlag is the local-only
// flag of each CHPID's first such path.
bool HChpid_deleteInstances(OCL chpids, OCL access, OCL candidate, uint8_t oldSpanMask, int32_t firstFlag, HWND owner);

// Aggregation of CHPIDs, passed to the host interface as they are.
bool HChpid_aggregateQuery(tagHCHPID* target, uint32_t newType, OCL sources, OCL* affected, HWND owner);
bool HChpid_aggregate(tagHCHPID* target, OCL sources, HWND owner);

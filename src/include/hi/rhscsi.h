// The SCSI parameter requests: the SCSI devices ("OII ") with their
// parameters, read all or one, added, changed, deleted, connected to an
// operating-system configuration and disconnected, and the catalogue of
// unit types ("OUI "). Both kinds of record vary in size, so a reply is read
// through iterators that the caller owns, and every LH record handed out is
// allocated to its own size (op_allocMem; the caller frees it with
// op_freeMem). Every request goes with the immediate error display off;
// host messages of a reply with return code 0 or 4 are shown.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"

// What an iterator call answers for a stale or foreign iterator, and
// rhOII_getIterator or rhOUI_getIterator without a reply held.
constexpr uint32_t RH_ITER_INVALID = 0xFFFFFFFF;

// An iterator over a family's reply, filled by the family. It goes stale
// when the reply it was made on is freed or replaced.
struct RHScsiIterator {
    char signature[32]; // "rhOII_itersig" or "rhOUI_itersig"
    const uint8_t* reply;
    const uint8_t* current; // null at the end
    uint32_t count;         // the family's records at creation
    uint32_t position;      // records handed out
    uint64_t generation;    // of the reply it was made on
};

// All SCSI devices, or those connected to the configuration when a name is
// given, held as the device reply; *count gets its "OII " records.
uint32_t rhOII_getAll(const char* opsysId, uint32_t* count);
uint32_t rhOII_getIterator(RHScsiIterator* iterator);
// The next device as a new LHOII and, when a "CII " follows it, the
// configurations it is connected to as a new LHCII; both null at the end.
uint32_t rhOII_IterNext(RHScsiIterator* iterator, LHOII** device, LHCII** configs);
// Moves to the position, from the start when the iterator is beyond it;
// stops at the count.
uint32_t rhOII_IterSetPos(RHScsiIterator* iterator, uint32_t position);
uint32_t rhOII_freeAll();
// One device by its name (16 characters at most); both null when the host
// has none.
uint32_t rhOII_get(const char* name, const char* opsysId, LHOII** device, LHCII** configs);
uint32_t rhOII_add(const LHOII* device);
uint32_t rhOII_update(const LHOII* device);
uint32_t rhOII_delete(const char* name);
uint32_t rhOII_connect(const char* name, const char* opsysId);
uint32_t rhOII_disconnect(const char* name, const char* opsysId);

// The unit-type catalogue, held as the type reply.
uint32_t rhOUI_getAll(uint32_t* count);
uint32_t rhOUI_getIterator(RHScsiIterator* iterator);
uint32_t rhOUI_IterNext(RHScsiIterator* iterator, LHOUI** type);
// The index-th listed value of an entry of the record, or null.
const char* rhOUI_GetEnumVal(const LHOUI* type, const LHOUIENTRY* entry, uint32_t index);
uint32_t rhOUI_freeAll();

// The parameters of an LHOII and the values of a parameter, each a 16-bit
// length, the characters and a zero; null after the last. A parameter or
// value that does not fit is an internal failure.
LHOIIPARM* LhoiiGetParmArea(LHOII* device);
LHOIIPARM* LhoiiGetNextParm(LHOII* device, LHOIIPARM* parm);
uint8_t* LhoiiGetValueArea(LHOIIPARM* parm);
uint8_t* LhoiiGetNextValue(LHOIIPARM* parm, uint8_t* value);

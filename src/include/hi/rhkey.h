// Host keys: the 52 bytes that name a host object as the host does. Bytes 0
// and 1 hold the type code as a 16-bit word; texts end within their slot
// (8 characters, an EDT id 2); numbers are big-endian, except a partition's
// number and a switch configuration's location letter, which stay in the
// workstation's order. Three builders (from a host object, from an LH record,
// from a host record) and HFind, which finds the object of a key.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr uint32_t RHKEY_SIZE = 52;

struct RHKey {
    uint8_t ab[RHKEY_SIZE];
};

// Key offsets that the lookups read.
constexpr uint32_t RHKEY_TYPE = 0;
constexpr uint32_t RHKEY_PART_CSS = 24;    // partition: CSS id
constexpr uint32_t RHKEY_PART_NUMBER = 28; // partition: number, workstation order

uint32_t hiByteSwap32(uint32_t value);

// The key's type code.
uint32_t RHKey_type(const RHKey& key);

// Keys from identifiers, one per keyed host type; every key is zeroed first
// and each text is cut to its slot.
void RHKey_proc(RHKey& key, const char* procId);
void RHKey_cs(RHKey& key, const char* procId, uint32_t cssId);
void RHKey_part(RHKey& key, const char* procId, const char* partName, uint32_t cssId, uint32_t partNumber);
void RHKey_chpid(RHKey& key, const char* procId, uint32_t chpid, uint32_t cssId);
void RHKey_chpidPart(RHKey& key, const char* procId, uint32_t chpid, uint32_t cssId, const char* partName);
void RHKey_switch(RHKey& key, uint32_t switchNum);
void RHKey_port(RHKey& key, uint32_t switchNum, uint32_t portNum);
void RHKey_switchConfig(RHKey& key, uint32_t switchNum, const char* configId, uint32_t location);
void RHKey_cu(RHKey& key, uint32_t cuNumber);
void RHKey_cuChpid(RHKey& key, uint32_t cuNumber, const char* procId, uint32_t chpid, uint32_t cssId);
void RHKey_cuProc(RHKey& key, uint32_t cuNumber, const char* procId, uint32_t cssId);
void RHKey_dev(RHKey& key, uint32_t devId);
void RHKey_devProc(RHKey& key, uint32_t devId, const char* procId, uint32_t cssId);
void RHKey_devOS(RHKey& key, uint32_t devId, const char* opsysId);
void RHKey_opsys(RHKey& key, const char* opsysId);
void RHKey_edt(RHKey& key, const char* opsysId, const char* edtId);
void RHKey_esoteric(RHKey& key, const char* opsysId, const char* edtId, const char* name);

// The key of a host object, from its own fields and those of the objects it
// is linked to, each of which must exist with the expected type. The
// template types 25 and 26 have no key (internal failure).
void HObj_RHKeyOf(const void* object, RHKey& key);
// The key from an LH record of the types that describe host objects (the
// LHTYPE values but SCI); any other type is an internal failure.
void LHObj_RHKeyOf(const void* record, int32_t lhType, RHKey& key);
// The key from a host record in local form: the 4-character record type, the
// length, then the fields with blank-padded texts. 0, or -1 and an all-zero
// key for a record type without a key. A record shorter than its key fields
// is an internal failure.
int32_t RHKeyOf(const void* hostRecord, RHKey& key);
// The bytes of a host record that its key fields take (the first 4 bytes
// name the type), or 0 for a type without a key; a record this short or
// longer may be keyed.
uint32_t RHKeyFieldsSize(const void* hostRecord);

// The host object of the key, or null: devices and their attachments
// through the device index, other types through the key tables while they
// are on, else by a walk of the type's pool (the first equal key in pool
// order; a partition key with number 0 matches on type, processor and name).
tagHOBJ* HFind(const RHKey& key);

// SCSI devices and other devices described by free parameter lists: the
// host-interface library's face of the SCSI requests (hi/rhscsi.h). Reads
// and iterators forward as they are; every change first opens the host
// change of the unit in progress and returns its failure unsent. Records
// handed out are the caller's to free with op_freeMem.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhscsi.h"

uint32_t hi_LhoiiGetSCSIDevice(const char* name, const char* opsysId, LHOII** device, LHCII** configs);
uint32_t hi_LhoiiGetAllSCSIDevices(const char* opsysId, uint32_t* count);
uint32_t hi_LhoiiFreeAllSCSIDevices();
uint32_t hi_LhoiiGetIterator(RHScsiIterator* iterator);
uint32_t hi_LhoiiIterNext(RHScsiIterator* iterator, LHOII** device, LHCII** configs);
uint32_t hi_LhoiiIterSetPos(RHScsiIterator* iterator, uint32_t position);
uint32_t hi_LhouiGetAllSCSIUnits(uint32_t* count);
uint32_t hi_LhouiFreeAllSCSIUnits();
uint32_t hi_LhouiGetIterator(RHScsiIterator* iterator);
uint32_t hi_LhouiIterNext(RHScsiIterator* iterator, LHOUI** type);
const char* hi_LhouiGetEnumVal(const LHOUI* type, const LHOUIENTRY* entry, uint32_t index);
uint8_t* hi_LhoiiGetFirstValue(LHOIIPARM* parm);
uint8_t* hi_LhoiiGetNextValue(LHOIIPARM* parm, uint8_t* value);

int32_t hi_LhoiiAddSCSIDevice(const LHOII* device);
int32_t hi_LhoiiUpdateSCSIDevice(const LHOII* device);
int32_t hi_LhoiiDeleteSCSIDevice(const LHOII* device);
int32_t hi_LhoiiConnectSCSIDevice(const char* name, const char* opsysId);
int32_t hi_LhoiiDisconnectSCSIDevice(const char* name, const char* opsysId);

// The parameters of a device record: their number, the one at a
// zero-based index and the first of a name (case counts); null when there
// is none.
int32_t hi_LhoiiNumParms(LHOII* device);
LHOIIPARM* hi_LhoiiGetParmByIndex(LHOII* device, int32_t index);
LHOIIPARM* hi_LhoiiGetParmByName(LHOII* device, const char* name);
// The name of a parameter type's low byte, "unknown parameter type" for
// one outside the table.
const char* hi_GetParmTypeName(uint32_t type);
// The attribute's default value inside the unit-type record, null when it
// has none or its offset lies outside the record.
const uint8_t* hi_LhouiGetDefault(const LHOUI* type, const LHOUIENTRY* entry);

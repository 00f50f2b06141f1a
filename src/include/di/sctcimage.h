// The image control units of a serial CTC connection side as they are
// requested from the host: their image descriptions, CU serial and
// unit-address counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "di/sctcinfo.h"
#include "hi/hsctc.h"

// The CU serial of new image control units of the connection (room for
// the host's serial, terminating zero included): empty with a dynamic
// switch on the CTC side; else the first serial of a unit on the CTC-side,
// then the CNC-side CHPID; else "<abbrev><chpid>_<abbrev><chpid>", or
// "SCTC_<n>" when a host unit has that already.
constexpr size_t SCTC_CU_SERIAL_SIZE = 11;
void SCTCCPInfo_makeCuSerial(const tagSCTCCPINFO* connection, char (&serial)[SCTC_CU_SERIAL_SIZE]);
bool SCTC_cuSerialIsUnused(const char* serial);
void SCTC_makeUniqueCuSerial(char (&serial)[SCTC_CU_SERIAL_SIZE]);
// Sets each image's unit-address count: its device count, or for
// one without devices the first range of the existing unit's first
// processor definition (4 without one). A missing unit is an internal
// failure.
void SCTC_resolveUnitAddrCounts(tagSCTCIMAGEHCU* images, int32_t count);

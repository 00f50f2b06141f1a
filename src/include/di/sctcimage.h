// The image control units of a serial CTC connection side as they are
// requested from the host: their image descriptions, CU serial and
// unit-address counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "di/sctcinfo.h"

// One image control unit to request: the image of the other side it
// addresses; an existing unit of the number is joined, else one is made.
struct tagSCTCIMAGEHCU {
    tagHEADER* lpImage = nullptr;
    uint32_t ulCuNumber = 0;
    // Device number in the upper 16 bits.
    uint32_t ulFirstDevNumber = 0;
    // 0: none, and the control unit must exist.
    int32_t lDevCount = 0;
    char szDevType[12] = {};
    int32_t lUnitAddrCount = 0;
};

// The host takes at most this many image descriptions in one request.
constexpr int32_t SCTC_MAX_IMAGE_HCU_SPECS = 15;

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

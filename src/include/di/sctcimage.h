// The image control units of a serial CTC connection side as they are
// requested from the host: their image descriptions, CU serial and
// unit-address counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "hi/hsctc.h"
#include "objs/ocl.h"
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

// The CUADD that addresses the image: a partition's image number when it
// has one, else 255.
uint32_t SCTC_getHPPCuAdd(const tagHEADER* image);
// The link address new image control units of the CHPID's side get, and
// whether it takes the two-byte form: -1 point to point; else from the
// other CHPID's entry port (which it must have): the port number, for a
// Lurke CHPID whose links there need two bytes the switch address times 256
// plus the port's low byte, and for a CHPID with another dynamic switch than
// the port's the side's own link address.
int32_t SCTCCPInfo_getLinkAddress(const tagSCTCCPINFO* connection, tagHCHPID* chpid, bool* twoByte);
// Image control units on the CHPID would need two-byte link addresses while
// it (or another instance of it) has CU links of one byte.
bool SCTCCPInfo_imageCuRequiresLAFormatChange(const tagSCTCCPINFO* connection, tagHCHPID* chpid);

// The host changes below run inside the caller's unit of work and need
// that no connection list is handed out; a host error is shown in the
// window and answers 0, success 1.
// Requests the image control units of the specifications (1 to 15) on the
// CHPID's side, cleans the ports that joined units no longer need, and
// gives the new units and devices their physical places. The number of new
// devices goes to *newDevices; they are appended to *devices when that is
// given (it must be empty).
int32_t SCTCCPInfo_addImageCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagSCTCIMAGEHCU* images, int32_t count,
                               OCL* devices, int32_t* newDevices, HWND window);
// The same with the default CTC device type of the CHPID's type, and the
// record recomputed after.
int32_t SCTCCPInfo_createImageCUs(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagSCTCIMAGEHCU* images, int32_t count,
                                  HWND window);
// Joins the existing control unit to the CHPID as the image control unit of
// the image, without devices.
int32_t SCTCCPInfo_connectImageCu(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagHEADER* image, tagHCU* hostCu,
                                  HWND window);
// Creates devices on an image control unit of the record, the first number
// in the upper 16 bits, into *devices, which must be empty. When some of
// them exist already the user is told which and the answer is 0; a
// description given goes to all new devices.
int32_t SCTCCPInfo_createHDevs(tagSCTCCPINFO* connection, tagHCU* hostCu, uint32_t firstDevNumber, int32_t count,
                               const char* devType, const char* description, OCL* devices, HWND window);
// The text that tells which of the requested devices (count from the first
// number, in the upper 16 bits) are not among those made: message 2910, the
// numbers in hex separated by ", ", then 2911. Numbers that do not fit the
// buffer are left off; the closing sentence always stands.
void SCTC_missingDevicesText(uint32_t firstDevNumber, int32_t count, OCL made, char* text, size_t size);

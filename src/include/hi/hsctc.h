// Channel-to-channel types of control units and devices. Type texts are
// compared whole and case-sensitively.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// One image control unit to request on a CHPID: the image of the other
// side it addresses (a partition, processor or channel subsystem); an
// existing unit of the number is joined, else one is made.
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
// The bit of a host code that reports objects deleted by implication.
constexpr int32_t HI_RC_IMPLIED_DELETIONS = 0x800000;

// "SCTC" and "FCTC".
bool HCuType_isCTC(const char* type);
// "SCTC", "BCTC" and "FCTC".
bool HDevType_isSCTC(const char* type);
bool HCu_isCTC(const tagHCU* cu);
// The device type of new CTC devices on a CHPID of the type: "FCTC" for
// fibre channel, "SCTC" for any other.
const char* HChpidType_getDefaultCTCDeviceType(uint32_t chpidType);
bool HDev_isSCTC(const tagHDEV* device);
// The attachment's device is a serial CTC device; false without a device.
bool HDevProc_pertainsToSCTC(const tagHDEVPROC* attachment);
// The attachment's control unit is a CTC control unit; false without one.
bool HCuProc_pertainsToSCTC(const tagHCUPROC* attachment);
// The unit addresses of the CTC control unit's devices in each container
// (an OCL of tagHCP*): one ranged attachment read per container the
// control unit has devices for, each record loaded; one of no serial CTC
// device is the host's fault (HI_RC_UNEXPECTED_OUTPUT). 0 without devices;
// a failing code ends the walk. A non-CTC control unit is an internal
// failure.
int32_t hiFetchHDevProcSemilite(OCL containers, tagHCU* cu);
// The body of hiSCTC_addImageHCus (rhcalls.h) on a host: one "CTC "
// record per image in one request inside the host change, the reply's
// devices that the model has losing their partitions before it is loaded,
// the first CHPID's units that the reply names linked to the partner's
// port (or its first spanned instance's), and the units and devices named
// that no physical object binds appended to the lists given. The
// request's code whole; a failing one before the model changes.
int32_t hiSCTC_addImageHCusOnHost(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                  const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                  OCL* newDevices);

// Puts the value into the unit-address validity word of every live
// device-processor attachment; nonzero when the walk completed.
int32_t hiSetSCTCSemiliteValid(int32_t valid);

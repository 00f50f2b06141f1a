// Serial channel-to-channel connections: two host CHPIDs whose CTC control
// units address the images behind each other: the connection record and
// the accessors of its sides. The connection list is in di/sctc.h.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

constexpr int32_t SCTC_MAX_IMAGE_CUS = 15;

// A plain block of the general allocator, never saved or undo-logged. A side is one CHPID with its link address
// (-1: none) and its image control units, each the control unit's
// definition for that CHPID's processor or channel subsystem. When both
// CHPIDs are one, only the CTC side is filled.
struct tagSCTCCPINFO {
    tagHCHPID* lpCTCChpid = nullptr;
    tagHPORT* lpEntryPort = nullptr;
    int32_t lDLAToCNC = -1;
    int32_t nCTCImageCus = 0;
    tagHCUPROC* lpCTCImageCuProcs[SCTC_MAX_IMAGE_CUS] = {};
    tagHCHPID* lpCNCChpid = nullptr;
    tagHPORT* lpExitPort = nullptr;
    int32_t lDLAToCTC = -1;
    int32_t nCNCImageCus = 0;
    tagHCUPROC* lpCNCImageCuProcs[SCTC_MAX_IMAGE_CUS] = {};
    // Both CHPIDs are the first instances of their spanned CHPIDs.
    int32_t bFirstInstance = 0;
    int32_t bDummy = 0;
};

tagHCHPID* SCTCCPInfo_getCTCChpid(const tagSCTCCPINFO* connection);
tagHCHPID* SCTCCPInfo_getCNCChpid(const tagSCTCCPINFO* connection);
// The control unit is an image control unit of the side of the CHPID, which
// must be one of the connection's two.
bool SCTCCPInfo_isImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
// The first attachment of the CHPID that belongs to the connection: its
// control unit is an image control unit of the CHPID's side; null if none.
tagHCUCHPID* SCTCCPInfo_findHCuChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid);

// A new record between x (the CTC side) and y, initialised as by
// SCTCCPInfo_init; freed with SCTCCPInfo_destroy.
tagSCTCCPINFO* SCTCCPInfo_new(tagHCHPID* x, tagHCHPID* y);
tagSCTCCPINFO* SCTCCPInfo_copy(const tagSCTCCPINFO* connection);
void SCTCCPInfo_destroy(tagSCTCCPINFO* connection);
int32_t bSetDummyFlag(tagSCTCCPINFO* connection, int32_t value);
int32_t bGetDummyFlag(const tagSCTCCPINFO* connection);
int32_t bSetFirstInstanceFlag(tagSCTCCPINFO* connection, int32_t value);
int32_t bGetFirstInstanceFlag(const tagSCTCCPINFO* connection);
// Clears the record to a connection between x and y without link
// addresses or image control units, the ports from the CHPIDs' entry ports
// (a spanned CHPID without one: its first instance's).
void SCTCCPInfo_init(tagSCTCCPINFO* connection, tagHCHPID* x, tagHCHPID* y);
// Re-initialises *connection as a dummy between x and y: no ports, link
// addresses 0, no image control units.
void Copy_SCTCCPINFO_Instance(tagSCTCCPINFO** connection, void* unused, tagHCHPID* x, tagHCHPID* y);
// Recomputes ports and image control units of both sides, keeping the link
// addresses and the first-instance flag; clears the dummy flag.
void SCTCCPInfo_recompute(tagSCTCCPINFO* connection);
// Admits the attachment, whose CHPID is one of the connection's, as an
// image control unit of that CHPID's side; false when refused (another
// link address, a CUADD the partner's access mode does not allow, no
// partition of that number, or a full side).
bool SCTCCPInfo_addImageCu(tagSCTCCPINFO* connection, const tagHCUCHPID* attachment);

tagHCHPID* SCTCCPInfo_getOtherChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid);
tagHPORT* SCTCCPInfo_getEntryPort(const tagSCTCCPINFO* connection);
tagHPORT* SCTCCPInfo_getExitPort(const tagSCTCCPINFO* connection);
int32_t SCTCCPInfo_isPointToPoint(const tagSCTCCPINFO* connection);
tagHSWITCH* SCTCCPInfo_getDynSwitch(const tagSCTCCPINFO* connection);
tagHPORT* SCTCCPInfo_getDynPortToCTC(const tagSCTCCPINFO* connection);
tagHPORT* SCTCCPInfo_getDynPortToCNC(const tagSCTCCPINFO* connection);
// The port the image control units of the CHPID's side address.
tagHPORT* SCTCCPInfo_getDynPort(const tagSCTCCPINFO* connection, const tagHCHPID* chpid);
tagSCTCCPINFO* SCTCCPInfo_setDynPort(tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHPORT* port);
// Adds the images the CHPID's side addresses (the other CHPID's); the
// list's size.
int32_t SCTCCPInfo_getImageSet(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, OCL* list);
tagHCU* SCTCCPInfo_getImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHEADER* image);
tagHEADER* SCTCCPInfo_getImage(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
uint32_t SCTCCPInfo_getCuAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
uint32_t SCTCCPInfo_getStartingUnitAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
uint32_t SCTCCPInfo_getUnitAddrRange(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
uint32_t SCTCCPInfo_getUnitAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHDEV* device);
tagHDEV* SCTCCPInfo_getHDev(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu,
                            uint32_t unitAddr);
int32_t SCTCCPInfo_hasGoodPhysicalRoute(const tagSCTCCPINFO* connection);
// The unit address of the device in the processor or channel subsystem:
// the attachment's own for a serial CTC device, else the one the host
// holds for it. The device must be attached there (di/find.h:
// HDevProc_find).
uint32_t SCTC_unitAddrIn(const tagHDEV* device, tagHCP* container);

// Host records may hold what the program never makes (a device not attached
// where its control unit is used, a unit address beyond a table, two devices
// at one address): a trace line naming the control unit, and the caller goes
// on without the device; only in-house mode stops.
void SCTC_traceBadDevice(const tagHCU* cu, const char* what, uint32_t value);
// The device's unit address in the container for a table of `slots`
// addresses; -1, traced, when it is not attached there or lies beyond.
int32_t SCTC_slotOf(const tagHCU* cu, const tagHDEV* device, tagHCP* container, uint32_t slots);

// The partition of the CHPID's access or (shared or spanned) candidate list
// whose image number is the given one; for a Lurke CHPID of a multi-CSS
// processor 16 x CSS + image number is compared. Null when none.
tagHPART* HChpid_findHPartByImageNumber(const tagHCHPID* chpid, uint32_t number);
// The CHPID passes the entry-port check: not cabled to a director socket,
// or its entry port is the host port bound to that socket.
bool SCTC_entryPortMatchesCabling(tagHCHPID* chpid);

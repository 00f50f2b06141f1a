/*
 * Sends requests for new control units and devices on a serial CTC connection to the host, then
 * gives what the host made a place in the physical configuration. SCTCCPInfo_addImageCus() does
 * the work: it calls the host, judges the return code, disconnects unused ports and places the new
 * records. The other entry points fill in tagSCTCIMAGEHCU requests, pass them through it and call
 * SCTCCPInfo_recompute() once they have succeeded. Results are 1 for success and 0 for failure,
 * and after a 0 the configuration may already have changed.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/join.h"
#include "di/resync.h"
#include "di/sctc.h"
#include "di/sctcimage.h"
#include "di/sctcremove.h"
#include "hi/hiimpupd.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "physrec.h"
#include "sctcpriv.h"

namespace {

constexpr int32_t kMsgDevicesExist = 2910;
constexpr int32_t kMsgNoDeviceCreated = 2911;

// A new host control unit in the first segment of a controller of its own;
// left unbound when the description files give it none.
void placeNewHCu(tagHCU* hostCu)
{
    tagCONTROLLER* controller = resync_createControllerForHCu(hostCu);
    if (controller == nullptr)
        return;
    // The first segment is fetched by index just below, so a new controller must come with at
    // least one.
    LOCALASSERT(vla_size(controller->vlaSegments) > 0);
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(segment));
}

// A new host device in the serial CTC string when there is one, else in a
// string of its own.
void placeNewHDev(tagHDEV* hostDevice)
{
    if (tagUNIT* unit = SCTC_findSCTCUnit())
        HDev_bindToDevice(hostDevice, device_createInUnit(unit));
    else
        resync_createStringForHDev(hostDevice);
}

// Compares record addresses, not control unit numbers: the unit counts as attached when one of the
// CHPID's link records points to this very record.
bool attachedTo(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i)
        if (reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))->lpHCu == hostCu)
            return true;
    return false;
}

// The whole ulDevId must match, its low 16 bits included, not just the device number in the upper
// half.
bool created(OCL devices, uint32_t devId)
{
    for (int32_t i = 0; i < ocl_size(devices); ++i)
        if (reinterpret_cast<const tagHDEV*>(ocl_at(devices, i))->ulDevId == devId)
            return true;
    return false;
}

} // namespace

// Lists the requested devices that are absent from `made`, between an opening and a closing
// message text. Device numbers sit in the upper 16 bits, so each step adds 0x10000 and keeps the
// low half. For firstDevNumber 0x05000000, count 4 and 0500 and 0502 made, the list reads "501,
// 503".
void SCTC_missingDevicesText(uint32_t firstDevNumber, int32_t count, OCL made, char* text, size_t size)
{
    const char* closing = RingString(kMsgNoDeviceCreated);
    const size_t closingLength = std::strlen(closing);
    LOCALASSERT(size > closingLength);
    // Space for the closing text is set aside first. From here on `used` stays at most room - 1,
    // so the closing text and its terminator, closingLength + 1 bytes, end within `size`.
    const size_t room = size - closingLength;
    size_t used = std::min(std::strlen(RingString(kMsgDevicesExist)), room - 1);
    std::memcpy(text, RingString(kMsgDevicesExist), used);
    bool first = true;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t devId = firstDevNumber + (static_cast<uint32_t>(i) << 16);
        if (created(made, devId))
            continue;
        // The longest entry is a comma, a blank and four hex digits, since a 32-bit id shifted
        // right by 16 is at most FFFF.
        char number[16];
        const int n =
            std::snprintf(number, sizeof number, "%s%lX", first ? "" : ", ", static_cast<unsigned long>(devId >> 16));
        // A number that does not fit is left out whole, and the list ends there; the closing text
        // still follows.
        if (used + static_cast<size_t>(n) >= room)
            break;
        std::memcpy(text + used, number, static_cast<size_t>(n));
        used += static_cast<size_t>(n);
        first = false;
    }
    std::memcpy(text + used, closing, closingLength + 1);
}

// Returns 1 when the host accepted the request and the follow-up succeeded. `devices` may be null;
// if given, it must be an empty list and receives the new devices in the host's order. *newDevices
// is written on success alone, so callers set it beforehand.
int32_t SCTCCPInfo_addImageCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagSCTCIMAGEHCU* images, int32_t count,
                               OCL* devices, int32_t* newDevices, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    // The host's record has room for no more; a longer request would
    // overrun it.
    LOCALASSERT(count > 0 && count <= SCTC_MAX_IMAGE_HCU_SPECS);
    LOCALASSERT(devices == nullptr || ocl_size(*devices) == 0);
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    bool twoByte = false;
    const int32_t linkAddress = SCTCCPInfo_getLinkAddress(connection, chpid, &twoByte);
    // Collected before the host call, so that it holds just the requested units that existed
    // already. A number that HCu_find() does not know is one the host is to create, and it is left
    // out.
    OCL joined = ocl_new(SCTC_MAX_IMAGE_HCU_SPECS);
    for (int32_t i = 0; i < count; ++i)
        if (tagHCU* existing = HCu_find(images[i].ulCuNumber))
            joined = ocl_add(joined, reinterpret_cast<intptr_t>(existing));
    char serial[SCTC_CU_SERIAL_SIZE];
    SCTCCPInfo_makeCuSerial(connection, serial);
    SCTC_resolveUnitAddrCounts(images, count);

    OCL newCus = ocl_new(SCTC_MAX_IMAGE_HCU_SPECS);
    OCL newDevs = ocl_new(16);
    const int32_t code =
        hiSCTC_addImageHCus(chpid, linkAddress, twoByte ? 1 : 0, other, images, count, serial, &newCus, &newDevs);
    // Set whatever the return code says, since even a refused request is followed by a backout in
    // the caller.
    setSCTCChanged(1);
    int32_t done = 1;
    // Units the host deleted by implication are not this request's to
    // follow up: shown as a host error, and the caller backs out.
    if ((code & HI_RC_IMPLIED_DELETIONS) != 0 || rh_failed(code)) {
        // The change the host's records opened goes with that backout.
        if (!rh_failed(code))
            hiImpUpdate_drop();
        diDisplayHIError(window, static_cast<uint32_t>(code));
        done = 0;
    }
    // Runs after a good host code alone. If it fails, the new records stay unplaced and the caller
    // gets 0, as with a host error.
    if (done != 0)
        done = SCTC_disconnectUnusedPorts(joined, SCTC_chpidEntryPort(other), window);
    if (done != 0) {
        for (int32_t i = 0; i < ocl_size(newCus); ++i)
            placeNewHCu(reinterpret_cast<tagHCU*>(ocl_at(newCus, i)));
        *newDevices = ocl_size(newDevs);
        for (int32_t i = 0; i < ocl_size(newDevs); ++i) {
            auto* device = reinterpret_cast<tagHDEV*>(ocl_at(newDevs, i));
            placeNewHDev(device);
            if (devices != nullptr)
                *devices = ocl_add(*devices, reinterpret_cast<intptr_t>(device));
        }
    }
    ocl_del(joined);
    ocl_del(newCus);
    ocl_del(newDevs);
    return done;
}

// Overwrites szDevType in each of the caller's entries with the default type for this CHPID, so a
// type set beforehand is lost. No device list is passed on, and the count of new devices is not
// reported.
int32_t SCTCCPInfo_createImageCUs(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagSCTCIMAGEHCU* images, int32_t count,
                                  HWND window)
{
    const char* type = HChpidType_getDefaultCTCDeviceType(chpid->ulType);
    for (int32_t i = 0; i < count; ++i)
        std::snprintf(images[i].szDevType, sizeof images[i].szDevType, "%s", type);
    int32_t newDevices = 0;
    if (SCTCCPInfo_addImageCus(connection, chpid, images, count, nullptr, &newDevices, window) == 0)
        return 0;
    SCTCCPInfo_recompute(connection);
    return 1;
}

// A request for a single unit that exists already: its own number goes into the request, so
// SCTCCPInfo_addImageCus() finds it and counts it among the joined units.
int32_t SCTCCPInfo_connectImageCu(tagSCTCCPINFO* connection, tagHCHPID* chpid, tagHEADER* image, tagHCU* hostCu,
                                  HWND window)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    tagSCTCIMAGEHCU request;
    request.lpImage = image;
    request.ulCuNumber = hostCu->ulCuNumber;
    return SCTCCPInfo_createImageCUs(connection, chpid, &request, 1, window);
}

// Adds devices to an existing unit of the connection. `devices` must point to an empty list. A
// result of 0 does not mean that nothing was made: when the host creates fewer devices than asked,
// the user gets a message naming the missing ones, and *devices holds those that were created.
int32_t SCTCCPInfo_createHDevs(tagSCTCCPINFO* connection, tagHCU* hostCu, uint32_t firstDevNumber, int32_t count,
                               const char* devType, const char* description, OCL* devices, HWND window)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    LOCALASSERT(devices != nullptr && *devices != nullptr && ocl_size(*devices) == 0);
    // The unit's own attachment decides the side: the CTC CHPID if the unit hangs on it, else the
    // CNC CHPID. The image looked up next depends on this choice.
    tagHCHPID* chpid = attachedTo(connection->lpCTCChpid, hostCu) ? connection->lpCTCChpid : connection->lpCNCChpid;
    tagSCTCIMAGEHCU request;
    request.lpImage = SCTCCPInfo_getImage(connection, chpid, hostCu);
    request.ulCuNumber = hostCu->ulCuNumber;
    request.ulFirstDevNumber = firstDevNumber;
    request.lDevCount = count;
    std::snprintf(request.szDevType, sizeof request.szDevType, "%s", devType);
    int32_t made = 0;
    if (SCTCCPInfo_addImageCus(connection, chpid, &request, 1, devices, &made, window) == 0)
        return 0;
    LOCALASSERT(ocl_size(*devices) == made);
    // More devices than asked is the host's inconsistency: what it made
    // stands, and the caller tells the user.
    if (made < count) {
        char text[RINGSTRING_SIZE];
        SCTC_missingDevicesText(firstDevNumber, count, *devices, text, sizeof text);
        gen_messageError(text);
        return 0;
    }
    int32_t done = 1;
    // An empty or null description skips the update and leaves `done` at 1; a failed update also
    // skips the recompute below.
    if (made > 0 && description != nullptr && description[0] != '\0')
        done = HDev_updateGroup(*devices, description, nullptr, nullptr, nullptr, nullptr, nullptr, window);
    if (done != 0)
        SCTCCPInfo_recompute(connection);
    return done;
}

/*
 * Works out the values needed for the control units of a CTC connection: serial, unit address
 * count, control unit address and link address. Existing data is preferred where there is some,
 * such as the serial of an attached control unit or the range it already defines, and a value is
 * made up only after that. A made-up serial is checked against every host control unit, while the
 * link address is read from the port where the opposite CHPID enters the switches.
 */
#include "di/sctcimage.h"

#include <cstdio>
#include <cstring>

#include "di/dlaformat.h"
#include "di/find.h"
#include "di/phystext.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "sctcpriv.h"

namespace {

// Used when an image gives no device count and its control unit has no processor definition to
// take a range from.
constexpr int32_t kDefaultUnitAddrs = 4;
constexpr uint32_t kImageNoCuAddr = 255;

// Takes the first serial that is filled in, in attachment order. The result points into the
// control unit's own record, so it must be copied to be kept.
const char* imageFirstSerial(const tagHCHPID* chpid)
{
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (link->lpHCu->szCuSerial[0] != '\0')
            return link->lpHCu->szCuSerial;
    }
    return nullptr;
}

} // namespace

bool SCTC_cuSerialIsUnused(const char* serial)
{
    OCL all = ocl_new(64);
    HObj_allSet(TYPE_HCU, &all);
    bool unused = true;
    for (int32_t i = 0; i < ocl_size(all) && unused; ++i)
        unused = std::strcmp(reinterpret_cast<const tagHCU*>(ocl_at(all, i))->szCuSerial, serial) != 0;
    ocl_del(all);
    return unused;
}

// Takes the lowest free number: with SCTC_0001 and SCTC_0002 in use the result is SCTC_0003. Each
// try scans all control units again, and running out of numbers ends in the assertion.
void SCTC_makeUniqueCuSerial(char (&serial)[SCTC_CU_SERIAL_SIZE])
{
    // Four digits are all the serial holds.
    for (uint16_t number = 1; number <= 9999; ++number) {
        std::snprintf(serial, sizeof serial, "SCTC_%4.4u", static_cast<unsigned>(number % 10000));
        if (SCTC_cuSerialIsUnused(serial))
            return;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

void SCTCCPInfo_makeCuSerial(const tagSCTCCPINFO* connection, char (&serial)[SCTC_CU_SERIAL_SIZE])
{
    const tagHCHPID* ctc = connection->lpCTCChpid;
    const tagHCHPID* cnc = connection->lpCNCChpid;
    serial[0] = '\0';
    // A CTC CHPID with a dynamic switch gets no serial; the buffer was terminated beforehand, so
    // the caller still receives a valid string.
    if (ctc->eDynamicSwIdPresent == 'Y')
        return;
    const char* found = imageFirstSerial(ctc);
    if (found == nullptr)
        found = imageFirstSerial(cnc);
    if (found != nullptr) {
        std::snprintf(serial, sizeof serial, "%s", found);
        return;
    }
    // Cut to the host's field: long abbreviations lose their tail.
    char made[64];
    // With abbreviations P1 and P2 and CHPIDs 0x1a and 0x2b this gives P11a_P22b.
    std::snprintf(made, sizeof made, "%s%2.2x_%s%2.2x", machine_szAbbrev(HChpid_machine(ctc)),
                  static_cast<unsigned>(ctc->ulChpid), machine_szAbbrev(HChpid_machine(cnc)),
                  static_cast<unsigned>(cnc->ulChpid));
    std::snprintf(serial, sizeof serial, "%.*s", static_cast<int>(sizeof serial - 1), made);
    // Cutting can make two different names equal, so the test comes after the cut and a clash
    // falls back to a numbered serial.
    if (!SCTC_cuSerialIsUnused(serial))
        SCTC_makeUniqueCuSerial(serial);
}

void SCTC_resolveUnitAddrCounts(tagSCTCIMAGEHCU* images, int32_t count)
{
    LOCALASSERT(count >= 0 && count <= SCTC_MAX_IMAGE_HCU_SPECS);
    for (int32_t i = 0; i < count; ++i) {
        tagSCTCIMAGEHCU& image = images[i];
        // An explicit device count wins, and only without one must the control unit already exist.
        // Its first definition then decides.
        if (image.lDevCount != 0) {
            image.lUnitAddrCount = image.lDevCount;
            continue;
        }
        const tagHCU* cu = HCu_find(image.ulCuNumber);
        LOCALASSERT(cu != nullptr);
        if (vla_size(cu->vlaHCuProcs) == 0) {
            image.lUnitAddrCount = kDefaultUnitAddrs;
            continue;
        }
        const auto* first = reinterpret_cast<const tagHCUPROC*>(vla_get(cu->vlaHCuProcs, 0));
        // The stored range is one less than the number of addresses, so 31 stands for 32.
        image.lUnitAddrCount = static_cast<int32_t>(first->ulUnitAddrRange[0] + 1);
    }
}

uint32_t SCTC_getHPPCuAdd(const tagHEADER* image)
{
    LOCALASSERT(image != nullptr);
    if (image->type != TYPE_HPART)
        return kImageNoCuAddr;
    const auto* part = reinterpret_cast<const tagHPART*>(image);
    return part->eImageNumPresent == 'Y' ? part->ulImageNum : kImageNoCuAddr;
}

int32_t SCTCCPInfo_getLinkAddress(const tagSCTCCPINFO* connection, tagHCHPID* chpid, bool* twoByte)
{
    *twoByte = false;
    if (SCTCCPInfo_isPointToPoint(connection))
        return -1;
    // A link address names the port where the far CHPID enters, hence the switch to the other
    // side. Point-to-point connections have left with -1 by now.
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    const tagHPORT* port = SCTC_chpidEntryPort(other);
    LOCALASSERT(port != nullptr);
    const auto number = static_cast<int32_t>(port->ulPortNum);
    if (!HChpid_isLurke(chpid) && chpid->eDynamicSwIdPresent == 'Y') {
        // The entry port's number is valid as a link address only on the CHPID's own dynamic
        // switch. If the other CHPID enters at a different switch, the address stored for this
        // side is used.
        if (port->lpHSwitch != nullptr && port->lpHSwitch->ulSwitchNum == chpid->ulDynamicSwId)
            return number;
        return chpid == connection->lpCTCChpid ? connection->lDLAToCNC : connection->lDLAToCTC;
    }
    if (HChpid_isLurke(chpid) && HChpid_shouldUse2ByteDLA(chpid, port, nullptr)) {
        *twoByte = true;
        LOCALASSERT(port->lpHSwitch != nullptr);
        // Switch address in the high byte, port in the low one: switch 0x21 and port 0x4A give
        // 0x214A.
        return static_cast<int32_t>(port->lpHSwitch->ulSwitchAddr * 256 + (port->ulPortNum & 0xFF));
    }
    return number;
}

bool SCTCCPInfo_imageCuRequiresLAFormatChange(const tagSCTCCPINFO* connection, tagHCHPID* chpid)
{
    bool twoByte = false;
    // Called only for the twoByte answer; the address itself is not needed.
    SCTCCPInfo_getLinkAddress(connection, chpid, &twoByte);
    if (!twoByte)
        return false;
    if (HChpid_uses1ByteDLAs(chpid))
        return true;
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return false;
    // Instances of a spanned CHPID can differ in address format, so one instance with one-byte
    // addresses is enough for a yes.
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && HChpid_uses1ByteDLAs(instance))
            return true;
    }
    return false;
}

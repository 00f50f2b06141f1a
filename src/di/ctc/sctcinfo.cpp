/*
 * Keeps the record of one CTC connection: its two CHPIDs, the ports where they enter the switches,
 * a link address for each direction and, for each side, the control unit definitions that stand
 * for images on the other side. SCTCCPInfo_init must fill the record before the queries are used;
 * SCTCCPInfo_recompute then collects the definitions from the routes of the attached control
 * units. Nearly all queries first find the side by comparing the CHPID pointer with the two in the
 * record, so a different instance of a spanned CHPID is not accepted in its place. The remaining
 * functions translate between images, control unit addresses, unit addresses and devices.
 */
#include "di/sctcinfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "di/find.h"
#include "di/hiterat.h"
#include "di/route.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "physrec.h"
#include "sctcpriv.h"

tagHCHPID* SCTCCPInfo_getCTCChpid(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpCTCChpid;
}

tagHCHPID* SCTCCPInfo_getCNCChpid(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpCNCChpid;
}

bool SCTCCPInfo_isImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    LOCALASSERT(connection != nullptr && chpid != nullptr);
    // When a CHPID is connected to itself both pointers match, and the CTC side is the one used.
    const bool ctcSide = chpid == connection->lpCTCChpid;
    LOCALASSERT(ctcSide || chpid == connection->lpCNCChpid);
    const int32_t count = ctcSide ? connection->nCTCImageCus : connection->nCNCImageCus;
    LOCALASSERT(count >= 0 && count <= SCTC_MAX_IMAGE_CUS);
    tagHCUPROC* const* images = ctcSide ? connection->lpCTCImageCuProcs : connection->lpCNCImageCuProcs;
    for (int32_t i = 0; i < count; ++i) {
        RECORD_CHECK(images[i], TYPE_HCUPROC);
        // The match is on the control unit, not the definition, so any definition of the same
        // control unit counts.
        if (images[i]->lpHCu == hostCu)
            return true;
    }
    return false;
}

// Returns the first attachment whose control unit is listed on this CHPID's side, or null when
// none is.
tagHCUCHPID* SCTCCPInfo_findHCuChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        auto* attachment = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (SCTCCPInfo_isImageHCu(connection, chpid, attachment->lpHCu))
            return attachment;
    }
    return nullptr;
}

namespace {

constexpr uint32_t kAccessDedicated = 1;
constexpr uint32_t kAccessReconfigurable = 2;
constexpr uint16_t kAccessAndCandidates = 48;

bool isSharedOrSpanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SHR || chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// The CTC side is tested first, and a CHPID that is on neither side trips the assertion. Some
// callers use the function for that check alone.
bool isCtcSide(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    LOCALASSERT(connection != nullptr && chpid != nullptr);
    if (chpid == connection->lpCTCChpid)
        return true;
    LOCALASSERT(chpid == connection->lpCNCChpid);
    return false;
}

// The side's count and image slots.
struct Side {
    // The pointers lead into the connection record itself, so a write through them changes the
    // connection, and a Side must not outlive it.
    int32_t* count;
    tagHCUPROC** images;
    // The address leading away from this side: for the CTC CHPID it is the one towards the CNC
    // CHPID.
    int32_t* linkAddress;
};

Side sideOf(tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    if (isCtcSide(connection, chpid))
        return {&connection->nCTCImageCus, connection->lpCTCImageCuProcs, &connection->lDLAToCNC};
    return {&connection->nCNCImageCus, connection->lpCNCImageCuProcs, &connection->lDLAToCTC};
}

// Read-only view of a side, with its count checked.
std::pair<int32_t, tagHCUPROC* const*> imagesOf(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    const bool ctc = isCtcSide(connection, chpid);
    const int32_t count = ctc ? connection->nCTCImageCus : connection->nCNCImageCus;
    // Callers loop up to this count over a fixed array, so a count outside its bounds has to be
    // caught here.
    LOCALASSERT(count >= 0 && count <= SCTC_MAX_IMAGE_CUS);
    return {count, ctc ? connection->lpCTCImageCuProcs : connection->lpCNCImageCuProcs};
}

tagHPORT* entryPortOf(tagHCHPID* chpid)
{
    // A spanned CHPID may have no port on its own record, in which case its first instance
    // supplies it.
    if (chpid->lpHPort == nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN)
        return HChpid_firstSpannedInstance(chpid)->lpHPort;
    return chpid->lpHPort;
}

// The control unit's definition for the CHPID's processor or channel
// subsystem, which must exist.
tagHCUPROC* definitionFor(const tagHCU* hostCu, tagHCHPID* chpid)
{
    tagHCUPROC* definition = HCuProc_find(hostCu, HChpid_getHCP(chpid));
    LOCALASSERT(definition != nullptr);
    return definition;
}

uint32_t unitAddrOf(const tagHDEV* device, tagHCHPID* chpid)
{
    return SCTC_unitAddrIn(device, HChpid_getHCP(chpid));
}

} // namespace

// The device must be attached to the container, or the assertion trips. SCTC_slotOf makes that
// test beforehand so it can report bad data instead.
uint32_t SCTC_unitAddrIn(const tagHDEV* device, tagHCP* container)
{
    tagHDEVPROC* attachment = HDevProc_find(device, container);
    LOCALASSERT(attachment != nullptr);
    if (HDevProc_pertainsToSCTC(attachment))
        return attachment->ulUnitAddr;
    // Offset 16 of the attachment's LH record holds its unit address.
    return static_cast<uint32_t>(static_cast<const LHDAI*>(HObjToLHObj(attachment))->alField16[0]);
}

// The trace line is written in every case; the assertion follows only where getInHouse() says so,
// and elsewhere the caller carries on with its own fallback.
void SCTC_traceBadDevice(const tagHCU* cu, const char* what, uint32_t value)
{
    imt_printf("serial CTC: control unit %04lX %s %02lX", static_cast<unsigned long>(cu->ulCuNumber), what,
               static_cast<unsigned long>(value));
    if (getInHouse())
        LocalAssertFail(__FILE_NAME__, __LINE__);
}

// Turns a device's unit address into an index below slots, or -1 after a trace. With 32 slots,
// address 31 gives 31 and address 32 gives -1.
int32_t SCTC_slotOf(const tagHCU* cu, const tagHDEV* device, tagHCP* container, uint32_t slots)
{
    if (HDevProc_find(device, container) == nullptr) {
        SCTC_traceBadDevice(cu, "has a device not attached to the image's processor:", device->ulDevId >> 16);
        return -1;
    }
    const uint32_t address = SCTC_unitAddrIn(device, container);
    if (address >= slots) {
        SCTC_traceBadDevice(cu, "has a device at unit address", address);
        return -1;
    }
    return static_cast<int32_t>(address);
}

// The caller owns the record and gives it back with SCTCCPInfo_destroy.
tagSCTCCPINFO* SCTCCPInfo_new(tagHCHPID* x, tagHCHPID* y)
{
    auto* connection = static_cast<tagSCTCCPINFO*>(op_allocMem(sizeof(tagSCTCCPINFO)));
    SCTCCPInfo_init(connection, x, y);
    return connection;
}

tagSCTCCPINFO* SCTCCPInfo_copy(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    auto* copy = static_cast<tagSCTCCPINFO*>(op_allocMem(sizeof(tagSCTCCPINFO)));
    // A flat copy: both records point to the same CHPIDs, ports and control unit definitions.
    // Destroying one frees only that record, so the other stays usable.
    std::memcpy(static_cast<void*>(copy), connection, sizeof *copy);
    return copy;
}

void SCTCCPInfo_destroy(tagSCTCCPINFO* connection)
{
    op_freeMem(connection);
}

int32_t bSetDummyFlag(tagSCTCCPINFO* connection, int32_t value)
{
    LOCALASSERT(connection != nullptr);
    connection->bDummy = value;
    return value;
}

int32_t bGetDummyFlag(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->bDummy;
}

int32_t bSetFirstInstanceFlag(tagSCTCCPINFO* connection, int32_t value)
{
    LOCALASSERT(connection != nullptr);
    connection->bFirstInstance = value;
    return value;
}

int32_t bGetFirstInstanceFlag(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->bFirstInstance;
}

// x takes the CTC role and y the CNC role. Everything else in the record is reset, including flags
// and image lists, so a caller who wants to keep something must save it first, as
// SCTCCPInfo_recompute does.
void SCTCCPInfo_init(tagSCTCCPINFO* connection, tagHCHPID* x, tagHCHPID* y)
{
    LOCALASSERT(connection != nullptr);
    RECORD_CHECK(x, TYPE_HCHPID);
    RECORD_CHECK(y, TYPE_HCHPID);
    *connection = tagSCTCCPINFO{};
    connection->lpCTCChpid = x;
    connection->lpCNCChpid = y;
    // The ports are taken as they stand now; a later change to the CHPID's port is not seen until
    // the record is initialised again.
    connection->lpEntryPort = entryPortOf(x);
    connection->lpExitPort = entryPortOf(y);
}

// Overwrites the record that *connection already points to and allocates nothing. In contrast to
// SCTCCPInfo_init it does not look up the entry and exit ports, and it marks the record as a
// dummy.
void Copy_SCTCCPINFO_Instance(tagSCTCCPINFO** connection, void*, tagHCHPID* x, tagHCHPID* y)
{
    LOCALASSERT(connection != nullptr && *connection != nullptr);
    **connection = tagSCTCCPINFO{};
    (*connection)->lpCTCChpid = x;
    (*connection)->lpCNCChpid = y;
    (*connection)->lDLAToCNC = 0;
    (*connection)->lDLAToCTC = 0;
    (*connection)->bDummy = 1;
}

// Tries to list the attachment's control unit on its CHPID's side and returns false when it does
// not fit. Nothing is written until all tests have passed, so a refusal leaves the side as it was.
bool SCTCCPInfo_addImageCu(tagSCTCCPINFO* connection, const tagHCUCHPID* attachment)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    tagHCHPID* chpid = attachment->lpHChpid;
    const Side side = sideOf(connection, chpid);
    const tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    // A side has a single link address, fixed by its first control unit or set beforehand. After
    // 0x4A, an attachment with 0x4B is refused, and so is one without an address, which counts as
    // -1.
    const bool started = *side.count > 0 || *side.linkAddress != -1;
    const int32_t linkAddress = attachment->eDLAFlg == 'Y' ? static_cast<int32_t>(attachment->ulDLA) : -1;
    if (started && linkAddress != *side.linkAddress)
        return false;
    tagHCUPROC* definition = definitionFor(attachment->lpHCu, chpid);
    const uint32_t cuAddr = definition->ulCuAddr;
    // Several images can sit behind a shared or spanned partner, and only the control unit address
    // tells them apart.
    if (isSharedOrSpanned(other) && cuAddr == kNoCuAddr)
        return false;
    const bool dedicated = other->ulAccessMode == kAccessDedicated || other->ulAccessMode == kAccessReconfigurable;
    // An address other than 0 must belong to an image that the partner can reach. A partner in one
    // of the two dedicated modes has no such choice, so there only 0 or no address passes.
    if (cuAddr != kNoCuAddr && cuAddr != 0 && (dedicated || HChpid_findHPartByImageNumber(other, cuAddr) == nullptr))
        return false;
    if (*side.count >= SCTC_MAX_IMAGE_CUS) {
        obuTrace(kSctcTrace, __FILE__, __LINE__, "   SCTCCPInfo_addImageCu - side of CHPID %s full, CU %04X refused",
                 HChpid_szChpid(chpid), static_cast<unsigned>(attachment->lpHCu->ulCuNumber));
        return false;
    }
    if (attachment->eDLAFlg == 'Y')
        *side.linkAddress = linkAddress;
    side.images[(*side.count)++] = definition;
    return true;
}

// Adds a definition directly, without the link address and image tests of SCTCCPInfo_addImageCu.
// One that is already listed counts as success and is not entered twice, so false means only that
// the side is full.
bool SCTCCPInfo_addImageCuProc(tagSCTCCPINFO* connection, const tagHCHPID* chpid, tagHCUPROC* definition)
{
    const Side side = sideOf(connection, chpid);
    if (std::find(side.images, side.images + *side.count, definition) != side.images + *side.count)
        return true;
    if (*side.count >= SCTC_MAX_IMAGE_CUS) {
        obuTrace(kSctcTrace, __FILE__, __LINE__, "   SCTC merge - side of CHPID %s full, CU %04X refused",
                 HChpid_szChpid(const_cast<tagHCHPID*>(chpid)), static_cast<unsigned>(definition->lpHCu->ulCuNumber));
        return false;
    }
    side.images[(*side.count)++] = definition;
    return true;
}

namespace {

// Admits the first attachment route of each CTC attachment of the CHPID
// that reaches the connection's other CHPID (or another instance of it).
void collectSideImageCus(tagSCTCCPINFO* connection, tagHCHPID* chpid)
{
    const tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        auto* attachment = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (!HCu_isCTC(attachment->lpHCu))
            continue;
        const std::unique_ptr<IRouteList> routes = HCuChpid_getRoutes(attachment, nullptr);
        for (int32_t r = 0; r < routes->size(); ++r) {
            const tagHCHPID* partner = SCTC_routePartner(routes->at(r));
            if (partner == other || (partner != nullptr && SCTC_sameSpannedChpid(partner, other))) {
                // The result is not needed, since a control unit that does not fit is simply left
                // out. The break keeps an attachment with several matching routes from being added
                // more than once.
                SCTCCPInfo_addImageCu(connection, attachment);
                break;
            }
        }
    }
}

} // namespace

void SCTCCPInfo_recompute(tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    // SCTCCPInfo_init clears the whole record, so these three values are carried across it. The
    // dummy flag is not, and ends up reset.
    const int32_t toCnc = connection->lDLAToCNC;
    const int32_t toCtc = connection->lDLAToCTC;
    const int32_t firstInstance = connection->bFirstInstance;
    SCTCCPInfo_init(connection, connection->lpCTCChpid, connection->lpCNCChpid);
    // The addresses must be back before the collection starts, because SCTCCPInfo_addImageCu
    // compares each attachment with them.
    connection->lDLAToCNC = toCnc;
    connection->lDLAToCTC = toCtc;
    connection->bFirstInstance = firstInstance;
    collectSideImageCus(connection, connection->lpCTCChpid);
    // For a CHPID connected to itself both passes would fill the CTC side and list its control
    // units twice.
    if (connection->lpCNCChpid != connection->lpCTCChpid)
        collectSideImageCus(connection, connection->lpCNCChpid);
}

// A route has to end in a path; the partner is the CHPID found on that last element. An empty
// route trips the assertion.
tagHCHPID* SCTC_routePartner(IRoute* route)
{
    const tagHEADER* last = route->size() > 0 ? route->at(route->size() - 1) : nullptr;
    LOCALASSERT(last != nullptr && last->type == TYPE_PATH);
    return path_findHChpid(reinterpret_cast<const tagPATH*>(last));
}

// Instances of one spanned CHPID are separate records, so they are matched by processor, number
// and CSS mask. CHPID 40 spanned over CSS 0 and 1 is not the same as CHPID 40 spanned over CSS 2
// and 3.
bool SCTC_sameSpannedChpid(const tagHCHPID* a, const tagHCHPID* b)
{
    return a->ulAccessMode == CHPID_ACCESS_SPAN && b->ulAccessMode == CHPID_ACCESS_SPAN &&
           a->lpChpidProc == b->lpChpidProc && a->ulChpid == b->ulChpid && a->bCssMask == b->bCssMask;
}

tagHCHPID* SCTCCPInfo_getOtherChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    return isCtcSide(connection, chpid) ? connection->lpCNCChpid : connection->lpCTCChpid;
}

tagHPORT* SCTCCPInfo_getEntryPort(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpEntryPort;
}

tagHPORT* SCTCCPInfo_getExitPort(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpExitPort;
}

// One port on either side is enough to make the connection a switched one.
int32_t SCTCCPInfo_isPointToPoint(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpEntryPort == nullptr && connection->lpExitPort == nullptr ? 1 : 0;
}

// Gives a switch only when both CHPIDs name the same dynamic switch; a point-to-point connection
// has none.
tagHSWITCH* SCTCCPInfo_getDynSwitch(const tagSCTCCPINFO* connection)
{
    if (SCTCCPInfo_isPointToPoint(connection))
        return nullptr;
    const tagHCHPID* ctc = connection->lpCTCChpid;
    const tagHCHPID* cnc = connection->lpCNCChpid;
    if (ctc->eDynamicSwIdPresent == 'Y' && cnc->eDynamicSwIdPresent == 'Y' && ctc->ulDynamicSwId == cnc->ulDynamicSwId)
        return HSwitch_find(ctc->ulDynamicSwId);
    return nullptr;
}

namespace {

tagHPORT* dynPortToward(const tagSCTCCPINFO* connection, tagHCHPID* toward, const tagHCHPID* from, int32_t linkAddress)
{
    // Towards a Lurke CHPID the port is where the other one enters.
    if (HChpid_isLurke(from))
        if (tagHPORT* port = SCTC_chpidEntryPort(toward))
            return port;
    // Reached by CHPIDs other than Lurke, and by a Lurke CHPID whose partner has no entry port.
    // The link address is then read as a port number on the common dynamic switch, and a negative
    // one means that no port is known.
    const tagHSWITCH* sw = SCTCCPInfo_getDynSwitch(connection);
    return sw == nullptr || linkAddress < 0 ? nullptr : HPort_find(sw, static_cast<uint32_t>(linkAddress));
}

} // namespace

// For a spanned CHPID the port on the passed record is ignored. The first instance with a port
// wins, in CSS order, and null means that no instance has one.
tagHPORT* SCTC_chpidEntryPort(tagHCHPID* toward)
{
    if (toward->ulAccessMode != CHPID_ACCESS_SPAN)
        return toward->lpHPort;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(toward, css))
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(toward, css);
        if (instance != nullptr && instance->lpHPort != nullptr)
            return instance->lpHPort;
    }
    return nullptr;
}

tagHPORT* SCTCCPInfo_getDynPortToCTC(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return dynPortToward(connection, connection->lpCTCChpid, connection->lpCNCChpid, connection->lDLAToCTC);
}

tagHPORT* SCTCCPInfo_getDynPortToCNC(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return dynPortToward(connection, connection->lpCNCChpid, connection->lpCTCChpid, connection->lDLAToCNC);
}

// The CHPID given is the starting point, so the CTC CHPID gets the port towards the CNC CHPID and
// the other way round.
tagHPORT* SCTCCPInfo_getDynPort(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    return isCtcSide(connection, chpid) ? SCTCCPInfo_getDynPortToCNC(connection)
                                        : SCTCCPInfo_getDynPortToCTC(connection);
}

// Stores the port's number as the link address this CHPID uses to reach the other one. The port
// must lie on the connection's dynamic switch, as the number alone would otherwise be looked up on
// the wrong switch by SCTCCPInfo_getDynPort.
tagSCTCCPINFO* SCTCCPInfo_setDynPort(tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHPORT* port)
{
    RECORD_CHECK(port, TYPE_HPORT);
    LOCALASSERT(!HChpid_isLurke(chpid) && port->lpHSwitch == SCTCCPInfo_getDynSwitch(connection));
    *sideOf(connection, chpid).linkAddress = static_cast<int32_t>(port->ulPortNum);
    return connection;
}

tagHPART* HChpid_findHPartByImageNumber(const tagHCHPID* chpid, uint32_t number)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // On an XMP processor, image numbers repeat between channel subsystems, so for a Lurke CHPID
    // the subsystem is part of the number that is compared.
    const bool lurkeXmp = HChpid_isLurke(chpid) && HProc_isXMP(chpid->lpChpidProc);
    OCL parts = ocl_new(8);
    HChpid_HPartSet(chpid, &parts, kAccessAndCandidates);
    tagHPART* found = nullptr;
    // The loop stops through its condition and not by a return, so the list is deleted on every
    // way out.
    for (int32_t i = 0; i < ocl_size(parts) && found == nullptr; ++i) {
        auto* part = reinterpret_cast<tagHPART*>(ocl_at(parts, i));
        if (part->eImageNumPresent != 'Y')
            continue;
        // CSS 2 with image number 5 gives 16 * 2 + 5 = 37, or 0x25.
        const uint32_t value = lurkeXmp ? 16 * part->ulCssId + part->ulImageNum : part->ulImageNum;
        if (value == number)
            found = part;
    }
    ocl_del(parts);
    return found;
}

// The images of a CHPID's side are those behind the other CHPID. The result is the size of the
// whole list, including entries the caller had put there before.
int32_t SCTCCPInfo_getImageSet(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    tagHPROC* proc = other->lpChpidProc;
    if (proc->ulConfigMode == 1 || !isSharedOrSpanned(other)) {
        // Here there is just one image: the channel subsystem on an XMP processor, otherwise the
        // processor itself.
        const intptr_t image =
            HProc_isXMP(proc) ? reinterpret_cast<intptr_t>(HChpid_getHCP(other)) : reinterpret_cast<intptr_t>(proc);
        if (ocl_getIndex(*list, image) < 0)
            *list = ocl_add(*list, image);
        return ocl_size(*list);
    }
    HChpid_HPartSet(other, list, kAccessAndCandidates);
    // The comparison reads each entry as a partition, so on this way the list passed in must not
    // hold processors or channel subsystems.
    ocl_sort(*list, SCTC_compareImageNumbers);
    return ocl_size(*list);
}

// Compares instead of subtracting, since the numbers are unsigned and 3 - 5 would wrap. Partitions
// with equal image numbers in different channel subsystems rank as equal.
int32_t SCTC_compareImageNumbers(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHPART*>(a)->ulImageNum;
    const uint32_t y = reinterpret_cast<const tagHPART*>(b)->ulImageNum;
    return x < y ? -1 : x > y ? 1 : 0;
}

tagHCU* SCTCCPInfo_getImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHEADER* image)
{
    LOCALASSERT(image != nullptr);
    const auto [count, images] = imagesOf(connection, chpid);
    const tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    const auto* part = image->type == TYPE_HPART ? reinterpret_cast<const tagHPART*>(image) : nullptr;
    if (part != nullptr && part->eImageNumPresent == 'Y' && isSharedOrSpanned(other)) {
        uint32_t key = part->ulImageNum;
        // Must build the same number as HChpid_findHPartByImageNumber: CSS 1 with image number 3
        // is looked up as 19. An image number equal to kNoCuAddr is left as it is.
        if (HChpid_isLurke(chpid) && HProc_isXMP(part->lpHProc) && key != kNoCuAddr)
            key = 16 * part->ulCssId + part->ulImageNum;
        for (int32_t i = 0; i < count; ++i)
            if (images[i]->ulCuAddr == key)
                return images[i]->lpHCu;
        return nullptr;
    }
    // Without a partition number there is nothing to choose by, so the side may list one control
    // unit at most.
    LOCALASSERT(count <= 1);
    return count == 0 ? nullptr : images[0]->lpHCu;
}

tagHEADER* SCTCCPInfo_getImage(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    const uint32_t cuAddr = SCTCCPInfo_getCuAddr(connection, chpid, hostCu);
    const tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    // The way back from SCTCCPInfo_getImageHCu: the control unit address is looked up among the
    // partitions of the other CHPID.
    if (isSharedOrSpanned(other) && cuAddr != kNoCuAddr)
        return physrec_hdr(HChpid_findHPartByImageNumber(other, cuAddr));
    LOCALASSERT(!isSharedOrSpanned(other) && cuAddr == kNoCuAddr);
    return physrec_hdr(other->lpChpidProc);
}

uint32_t SCTCCPInfo_getCuAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    // Called for its assertion that the CHPID belongs to this connection; the side does not matter
    // here.
    isCtcSide(connection, chpid);
    return definitionFor(hostCu, const_cast<tagHCHPID*>(chpid))->ulCuAddr;
}

namespace {

const tagHCUPROC* singleRangeDefinition(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    isCtcSide(connection, chpid);
    const tagHCUPROC* definition = definitionFor(hostCu, const_cast<tagHCHPID*>(chpid));
    // The callers read only element 0 of the address arrays, which describes the control unit
    // fully only when there is a single range.
    LOCALASSERT(definition->ulUnitAddrNum == 1);
    return definition;
}

} // namespace

uint32_t SCTCCPInfo_getStartingUnitAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    return singleRangeDefinition(connection, chpid, hostCu)->ulUnitAddr[0];
}

uint32_t SCTCCPInfo_getUnitAddrRange(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    // The range is stored as one less than the count, so 0x1F means 32 unit addresses.
    return singleRangeDefinition(connection, chpid, hostCu)->ulUnitAddrRange[0] + 1;
}

uint32_t SCTCCPInfo_getUnitAddr(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHDEV* device)
{
    isCtcSide(connection, chpid);
    return unitAddrOf(device, const_cast<tagHCHPID*>(chpid));
}

// The connection is not used. Every device examined must be attached to the CHPID's processor or
// channel subsystem, since unitAddrOf asserts it. The first device with the address is returned,
// or null.
tagHDEV* SCTCCPInfo_getHDev(const tagSCTCCPINFO*, const tagHCHPID* chpid, const tagHCU* hostCu, uint32_t unitAddr)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    for (int32_t i = 0; i < vla_size(hostCu->vlaHDevs); ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(vla_get(hostCu->vlaHDevs, i));
        if (unitAddrOf(device, const_cast<tagHCHPID*>(chpid)) == unitAddr)
            return device;
    }
    return nullptr;
}

int32_t SCTCCPInfo_hasGoodPhysicalRoute(const tagSCTCCPINFO* connection)
{
    // Without switches there is no route to search for, so a direct connection counts as good.
    if (SCTCCPInfo_isPointToPoint(connection))
        return 1;
    return SCTCCPInfo_getRoutes(connection)->size() > 0 ? 1 : 0;
}

bool SCTC_entryPortMatchesCabling(tagHCHPID* chpid)
{
    const tagDIRSOC* socket = HChpid_getConnectedDirSoc(chpid);
    // An uncabled CHPID matches whatever port it has. With a cable, the socket's host port must be
    // the very same record, and if the socket has none the CHPID must have none either.
    return socket == nullptr || chpid->lpHPort == socket->lpHPort;
}

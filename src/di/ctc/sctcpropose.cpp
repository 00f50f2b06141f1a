/*
 * Looks for existing control units that could serve the images one side of a connection still
 * lacks, and adds them on request. The search walks the side's image set and tries the CHPID's own
 * links by link address first, then the units at the other CHPID's port. Its results are two
 * parallel lists, one of images with unit numbers and one of the units themselves, held together
 * by Proposals. Nothing is kept between calls: each query searches afresh, and accepting searches
 * again before it adds. A link address of -1 means unknown; the search may learn it on the way and
 * then uses it for the images that follow.
 */
#include "di/sctcpropose.h"

#include <memory>

#include "di/find.h"
#include "di/route.h"
#include "di/sctcimage.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "physrec.h"
#include "sctcpriv.h"

namespace {

const tagHCUCHPID* linkAt(const tagVLA* links, int32_t index)
{
    return reinterpret_cast<const tagHCUCHPID*>(vla_get(links, index));
}

bool hasCuAddr(const tagHCU* cu, tagHCHPID* chpid, uint32_t cuAddr)
{
    const tagHCUPROC* definition = HCuProc_find(cu, HChpid_getHCP(chpid));
    return definition != nullptr && definition->ulCuAddr == cuAddr;
}

// The CUADD by which the side addresses the image: a Lurke partner of a
// multi-CSS processor counts its channel subsystem in.
uint32_t wantedCuAddr(const tagHEADER* image, const tagHCHPID* other)
{
    uint32_t cuAddr = SCTC_getHPPCuAdd(image);
    // 255 means no CUADD and must pass through unchanged. Otherwise the channel subsystem goes
    // into the upper four bits, where collectPairs reads it: CUADD 3 with CSS 2 gives 3 + 32 = 35,
    // or 0x23.
    if (cuAddr != kNoCuAddr && HChpid_isLurke(other) && HProc_isXMP(other->lpChpidProc))
        cuAddr += 16 * other->ulCssId;
    return cuAddr;
}

bool proposed(OCL hostCus, const tagHCU* cu)
{
    return ocl_getIndex(hostCus, reinterpret_cast<intptr_t>(cu)) >= 0;
}

// A unit at the other CHPID's port that reaches it and is not defined for
// the CHPID's processor yet; the link address is learnt on the way when it
// was unknown, and a unit already on the CHPID with it is preferred.
tagHCU* findAtPort(tagHCHPID* chpid, const tagHPORT* port, uint32_t cuAddr, bool twoByte, int32_t* linkAddress,
                   OCL hostCus)
{
    for (int32_t i = 0; i < vla_size(port->vlaHCus); ++i) {
        auto* candidate = reinterpret_cast<tagHCU*>(vla_get(port->vlaHCus, i));
        if (HCuProc_find(candidate, HChpid_getHCP(chpid)) != nullptr || proposed(hostCus, candidate))
            continue;
        for (int32_t j = 0; j < vla_size(candidate->vlaHCuProcs); ++j) {
            const auto* definition = reinterpret_cast<const tagHCUPROC*>(vla_get(candidate->vlaHCuProcs, j));
            if (definition->ulCuAddr != cuAddr)
                continue;
            // Read before the call, which may fill in *linkAddress. The CHPID is searched by the
            // address here only when it was just learnt; with a known address the caller has
            // already made that search and found nothing.
            const bool unknown = *linkAddress == -1;
            if (!SCTC_cuProcReachesPort(definition, port->lpDirSoc, chpid->ulDynamicSwId, linkAddress))
                continue;
            tagHCU* onChpid = unknown ? SCTC_findCuByLinkAddress(chpid, *linkAddress, twoByte, cuAddr) : nullptr;
            return onChpid != nullptr ? onChpid : candidate;
        }
    }
    return nullptr;
}

struct Proposals {
    tagSCTCIMAGEHCU images[SCTC_MAX_IMAGE_HCU_SPECS];
    OCL hostCus = ocl_new(SCTC_MAX_IMAGE_HCU_SPECS);
    int32_t linkAddress = -1;
    // Must stay declared after hostCus and linkAddress. Members are initialised in declaration
    // order, and the initialiser of count passes both to the search, which needs a ready list and
    // writes the address.
    int32_t count = 0;
    Proposals(const tagSCTCCPINFO* connection, tagHCHPID* chpid)
        : count(SCTCCPInfo_collectProposedHCus(connection, chpid, images, &hostCus, &linkAddress))
    {
    }
    ~Proposals() { ocl_del(hostCus); }
    Proposals(const Proposals&) = delete;
    Proposals& operator=(const Proposals&) = delete;
};

} // namespace

tagHCU* SCTC_findCuByLinkAddress(tagHCHPID* chpid, int32_t linkAddress, bool twoByte, uint32_t cuAddr)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        const tagHCUCHPID* link = linkAt(chpid->vlaHCuChpids, i);
        // The first link with this address, width and CUADD decides. If its unit is not a CTC, the
        // answer is null and later links are not looked at.
        if (link->eDLAFlg == 'Y' && static_cast<int32_t>(link->ulDLA) == linkAddress &&
            (link->eDLA2ByteFlg == 'Y') == twoByte && hasCuAddr(link->lpHCu, chpid, cuAddr))
            return HCu_isCTC(link->lpHCu) ? link->lpHCu : nullptr;
    }
    return nullptr;
}

tagHCU* SCTC_findCuWithoutLinkAddress(tagHCHPID* chpid, uint32_t cuAddr)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return nullptr;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance == nullptr)
            continue;
        for (int32_t i = 0; i < vla_size(instance->vlaHCuChpids); ++i) {
            const tagHCUCHPID* link = linkAt(instance->vlaHCuChpids, i);
            if (link->eDLAFlg == 'N' && hasCuAddr(link->lpHCu, instance, cuAddr))
                return HCu_isCTC(link->lpHCu) ? link->lpHCu : nullptr;
        }
    }
    return nullptr;
}

bool SCTC_cuProcReachesPort(const tagHCUPROC* definition, const tagDIRSOC* socket, uint32_t dynamicSwitch,
                            int32_t* linkAddress)
{
    RECORD_CHECK(definition, TYPE_HCUPROC);
    if (socket == nullptr)
        return false;
    const tagHCU* cu = definition->lpHCu;
    for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids); ++i) {
        const tagHCUCHPID* link = linkAt(cu->vlaHCuChpids, i);
        const tagHCHPID* from = link->lpHChpid;
        if (from->lpChpidProc != definition->lpHProc || from->ulCssId != definition->ulCssId || link->eDLAFlg != 'Y')
            continue;
        if (HCuChpid_getRoutes(link, socket->lpDirPL)->size() == 0)
            continue;
        // A known address is left alone, and one route suffices. With -1 the address has to be
        // learnt, and only a link from a CHPID on the given dynamic switch can supply it; links
        // from elsewhere are passed over even though they reach the port.
        if (*linkAddress != -1)
            return true;
        if (from->eDynamicSwIdPresent == 'Y' && from->ulDynamicSwId == dynamicSwitch) {
            *linkAddress = static_cast<int32_t>(link->ulDLA);
            return true;
        }
    }
    return false;
}

// *hostCus must come in as an empty list, since entry i of images and entry i of *hostCus describe
// the same proposal. Images that already have a control unit, or for which none is found, take up
// no entry, and the walk ends at SCTC_MAX_IMAGE_HCU_SPECS proposals.
int32_t SCTCCPInfo_collectProposedHCus(const tagSCTCCPINFO* connection, tagHCHPID* chpid,
                                       tagSCTCIMAGEHCU (&images)[SCTC_MAX_IMAGE_HCU_SPECS], OCL* hostCus,
                                       int32_t* linkAddress)
{
    LOCALASSERT(hostCus != nullptr && *hostCus != nullptr);
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    bool twoByte = false;
    int32_t address = SCTCCPInfo_getLinkAddress(connection, chpid, &twoByte);
    const tagHPORT* port = SCTC_chpidEntryPort(chpid);
    const tagHPORT* otherPort = SCTC_chpidEntryPort(other);
    LOCALASSERT(port != nullptr || otherPort == nullptr);
    OCL imageSet = ocl_new(SCTC_MAX_IMAGE_HCU_SPECS);
    SCTCCPInfo_getImageSet(connection, chpid, &imageSet);
    int32_t count = 0;
    for (int32_t i = 0; i < ocl_size(imageSet) && count < SCTC_MAX_IMAGE_HCU_SPECS; ++i) {
        auto* image = reinterpret_cast<tagHEADER*>(ocl_at(imageSet, i));
        if (SCTCCPInfo_getImageHCu(connection, chpid, image) != nullptr)
            continue;
        const uint32_t cuAddr = wantedCuAddr(image, other);
        tagHCU* found = nullptr;
        if (port == nullptr) {
            found = SCTC_findCuWithoutLinkAddress(chpid, cuAddr);
        } else {
            if (address != -1)
                found = SCTC_findCuByLinkAddress(chpid, address, twoByte, cuAddr);
            // Passing &address lets the first hit at the port set it, so that the images after it
            // are looked up on the CHPID first.
            if (found == nullptr && otherPort != nullptr)
                found = findAtPort(chpid, otherPort, cuAddr, twoByte, &address, *hostCus);
        }
        if (found == nullptr)
            continue;
        images[count] = tagSCTCIMAGEHCU{};
        images[count].lpImage = image;
        images[count].ulCuNumber = found->ulCuNumber;
        ++count;
        *hostCus = ocl_add(*hostCus, reinterpret_cast<intptr_t>(found));
    }
    ocl_del(imageSet);
    if (linkAddress != nullptr)
        *linkAddress = address;
    return count;
}

bool SCTCCPInfo_hasProposedHCus(const tagSCTCCPINFO* connection)
{
    if (Proposals(connection, connection->lpCTCChpid).count > 0)
        return true;
    return Proposals(connection, connection->lpCNCChpid).count > 0;
}

tagHCU* SCTCCPInfo_getProposedImageHCu(const tagSCTCCPINFO* connection, tagHCHPID* chpid, const tagHEADER* image)
{
    // The whole side is searched again, not just the one image, because an address learnt for an
    // earlier image can affect what a later one finds.
    const Proposals side(connection, chpid);
    for (int32_t i = 0; i < side.count; ++i)
        if (side.images[i].lpImage == image)
            return reinterpret_cast<tagHCU*>(ocl_at(side.hostCus, i));
    return nullptr;
}

int32_t SCTCCPInfo_acceptProposedHCus(tagSCTCCPINFO* connection, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    for (const bool ctcSide : {true, false}) {
        tagHCHPID* chpid = ctcSide ? connection->lpCTCChpid : connection->lpCNCChpid;
        // A CHPID connected to itself has only the CTC side.
        if (!ctcSide && chpid == connection->lpCTCChpid)
            break;
        // The CNC side is searched only after the CTC side's units were added, so its proposals
        // start from the state that step left.
        Proposals side(connection, chpid);
        if (side.count == 0)
            continue;
        (ctcSide ? connection->lDLAToCNC : connection->lDLAToCTC) = side.linkAddress;
        int32_t newDevices = 0;
        // A failure returns before the recompute, and what the CTC side's turn added is not taken
        // back here.
        if (SCTCCPInfo_addImageCus(connection, chpid, side.images, side.count, nullptr, &newDevices, window) == 0)
            return 0;
    }
    SCTCCPInfo_recompute(connection);
    return 1;
}

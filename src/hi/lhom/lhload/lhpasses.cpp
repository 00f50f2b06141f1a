// The copy result and the discovery area loaded in three passes over the
// same records: the objects first, so that lists and links that come before
// the objects they name still find them; then the links, with the
// coupling-facility control units and devices that a copy brings made live
// again; then the implied attachments of those control units.
#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcuchpidconn.h"
#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hi/lhload.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "hi/rhresult.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/undo.h"

namespace {

constexpr int32_t END_OF_RECORDS = -1;
constexpr uint32_t PASS_YES = 'Y';
// Room for the largest record a pass takes: a list of some thousand entries.
constexpr uint32_t RECORD_ROOM = 256 * 1024;

// Where the records come from.
struct Source {
    int32_t (*next)(int32_t* type, void* record, uint32_t size);
    void (*reset)();
};

// What one load keeps between records and passes.
struct Load {
    bool copy = false;
    uint32_t wanted = 0;
    tagHOBJ** slot = nullptr; // copy: the last object of the wanted type
    OCL* collector = nullptr; // discovery: the objects of the wanted type
    OCL* triples = nullptr;   // discovery: the links their lists name
    RHKey ownerKey{};
    bool hasOwner = false;
    bool lastDeviceWasExposure = false;
    tagHCUCHPID* cfLink = nullptr; // the last CU-CHPID link of a CF control unit
};

int32_t passRefused(int32_t lhType, const char* why)
{
    obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "LH record of type %ld passRefused in a copy or discovery load: %s",
             static_cast<long>(lhType), why);
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

template <typename T> T* passAs(tagHOBJ* object)
{
    return reinterpret_cast<T*>(object);
}

bool passIsA(const void* object, uint32_t type)
{
    return object != nullptr && static_cast<const tagHOBJ*>(object)->hdr.type == type;
}

// The host types whose last loaded object a copy hands back.
bool isCopyWanted(uint32_t type)
{
    return type == TYPE_HPROC || type == TYPE_HPART || type == TYPE_HOPSYS || type == TYPE_HEDT ||
           type == TYPE_HESOTERIC || type == TYPE_HCS;
}

void take(Load& load, tagHOBJ* made)
{
    if (made == nullptr || made->hdr.type != load.wanted)
        return;
    if (load.copy)
        *load.slot = made;
    else
        *load.collector = ocl_add(*load.collector, reinterpret_cast<intptr_t>(made));
}

tagHOBJ* listOwnerOf(const Load& load)
{
    return load.hasOwner ? HFind(load.ownerKey) : nullptr;
}

int32_t ownerAbsent(int32_t lhType)
{
    obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "LH list of type %ld without its owner in the model",
             static_cast<long>(lhType));
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
}

// A CHPID takes its access mode and spanning into each of its instances.
void spreadSpanning(tagHCHPID* chpid)
{
    for (uint32_t i = 0; i < 8; ++i) {
        if ((chpid->bCssMask & (0x80u >> i)) == 0)
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, i);
        if (instance == nullptr)
            continue;
        undo_save(&instance->hdr);
        instance->ulAccessMode = chpid->ulAccessMode;
        instance->ulSpannedCount = chpid->ulSpannedCount;
        instance->bCssMask = chpid->bCssMask;
    }
}

// A device-OS record of a further exposure is none of a device's own.
bool isExposureDefinition(const LHODI* record)
{
    return (record->eMultExpFlag == 'Y' || record->eGroupDevFlag == 'Y') && record->eBaseFlag == 'N';
}

int32_t objectsPass(Load& load, int32_t type, const void* record)
{
    tagHOBJ* made = nullptr;
    switch (type) {
    case LHT_PRI: {
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        auto* proc = passAs<tagHPROC>(made);
        if (proc->ulOXIMKnown == 0) {
            if (const int32_t rc = HProc_updateOXIMFlag(proc); rh_failed(rc))
                return rc;
        }
        break;
    }
    case LHT_CPI:
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        spreadSpanning(passAs<tagHCHPID>(made));
        break;
    case LHT_PAI:
    case LHT_CHI:
    case LHT_DVI:
    case LHT_SWI:
    case LHT_SCI:
    case LHT_POI:
    case LHT_PCI:
    case LHT_CUI:
    case LHT_OSI:
    case LHT_EDI:
    case LHT_EGI:
    case LHT_CSS:
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        break;
    case LHT_ODI:
        if (isExposureDefinition(static_cast<const LHODI*>(record)))
            return 0;
        return LHOBJ_loadOne(nullptr, record, type, nullptr);
    case LHT_CX2: {
        tagHOBJ* listOwner = listOwnerOf(load);
        if (!passIsA(listOwner, TYPE_HCHPID))
            return 0;
        auto* chpid = passAs<tagHCHPID>(listOwner);
        tagHCHPID* partner = hiLinks_firstChpidOfCX2(listOwner, static_cast<const LHCX2*>(record));
        if (partner != nullptr && HChpid_firstSpannedInstance(chpid) == chpid)
            LHOBJ_resolveCFConflict(chpid, partner);
        return 0;
    }
    case LHT_CAI:
    case LHT_DAI:
    case LHT_COI:
    case LHT_CII:
        return 0;
    case LHT_CXI:
        return load.copy ? passRefused(type, "a port list in a copy") : 0;
    default:
        return passRefused(type, "a record type no pass takes");
    }
    take(load, made);
    return 0;
}

// A CF device that the copy's CF control unit brings: joined to the control
// unit and CHPID of its link, and live again.
void confirmCFDevice(const Load& load, tagHDEV* device)
{
    if (device->eCFFlag != PASS_YES)
        return;
    if (load.cfLink != nullptr) {
        HObjs_link(device, load.cfLink->lpHCu);
        HObjs_link(load.cfLink->lpHChpid, device);
        undo_save(&device->hdr);
        device->wStatus &= static_cast<uint16_t>(~HOBJS_CF_PLACEHOLDER);
    }
    undo_save(&device->hdr);
    device->wStatus &= static_cast<uint16_t>(~(HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK));
}

int32_t listOf(Load& load, int32_t type, const void* record)
{
    tagHOBJ* listOwner = listOwnerOf(load);
    if (listOwner == nullptr)
        return ownerAbsent(type);
    switch (type) {
    case LHT_CII: {
        const auto* list = static_cast<const LHCII*>(record);
        if (const int32_t rc = hiLinks_fromCII(listOwner, list, nullptr, true))
            return rc;
        if (!load.copy && load.wanted == TYPE_HDEV && passIsA(listOwner, TYPE_HDEV))
            return hiLinks_fromCII(listOwner, list, load.triples, false);
        return 0;
    }
    case LHT_CXI: {
        const auto* list = static_cast<const LHCXI*>(record);
        if (const int32_t rc = hiLinks_fromCXI(listOwner, list, nullptr, true))
            return rc;
        if (load.wanted == TYPE_HCU && passIsA(listOwner, TYPE_HCU))
            return hiLinks_fromCXI(listOwner, list, load.triples, false);
        return 0;
    }
    default: {
        auto* chpid = passAs<tagHCHPID>(listOwner);
        if (passIsA(listOwner, TYPE_HCHPID) && HChpid_firstSpannedInstance(chpid) != chpid)
            return 0;
        return hiLinks_fromCX2(listOwner, static_cast<const LHCX2*>(record), nullptr, true, nullptr);
    }
    }
}

int32_t linksPass(Load& load, int32_t type, const void* record)
{
    tagHOBJ* made = nullptr;
    switch (type) {
    case LHT_COI: {
        load.cfLink = nullptr;
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        auto* link = passAs<tagHCUCHPID>(made);
        if (link->lpHCu->eCFFlag == PASS_YES) {
            if (const int32_t rc = LHOBJ_confirmCFControlUnit(link))
                return rc;
            load.cfLink = link;
        }
        return 0;
    }
    case LHT_DVI: {
        const auto* r = static_cast<const LHDVI*>(record);
        load.lastDeviceWasExposure = LHDVI_isExposureMember(r);
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        if (made != nullptr)
            confirmCFDevice(load, passAs<tagHDEV>(made));
        return 0;
    }
    case LHT_CAI:
        return LHOBJ_loadOne(nullptr, record, type, nullptr);
    case LHT_DAI: {
        if (load.lastDeviceWasExposure)
            return 0;
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, nullptr))
            return rc;
        auto* attachment = passAs<tagHDEVPROC>(made);
        if (load.cfLink != nullptr && attachment->lpHDev->eCFFlag == PASS_YES)
            return LHOBJ_confirmCFDeviceAttachments(attachment, load.cfLink->lpHChpid);
        return 0;
    }
    case LHT_CXI:
        return load.copy ? 0 : listOf(load, type, record);
    case LHT_CII:
    case LHT_CX2:
        return listOf(load, type, record);
    default:
        return 0;
    }
}

int32_t impliedPass(Load&, int32_t type, const void* record)
{
    if (type != LHT_COI)
        return 0;
    // Only a link that its pass loaded: one that a failed fetch left out is
    // not made here.
    RHKey key;
    LHObj_RHKeyOf(record, type, key);
    tagHOBJ* found = HFind(key);
    if (found == nullptr)
        return 0;
    tagHCU* cu = passAs<tagHCUCHPID>(found)->lpHCu;
    if (!passIsA(cu, TYPE_HCU))
        return passRefused(type, "a CU-CHPID link without its control unit");
    if ((cu->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK)) != 0 || cu->eCFFlag != PASS_YES)
        return 0;
    return HCu_createImpliedHDevProcs(cu, nullptr);
}

using PassFn = int32_t (*)(Load& load, int32_t type, const void* record);
constexpr PassFn kThreePasses[] = {objectsPass, linksPass, impliedPass};

// The three passes; a failing load ends them at once with its code, a
// failing fetch only its pass, whose code is the result unless a later
// pass ends well.
int32_t loadPasses(const Source& source, Load& load)
{
    std::vector<uint64_t> room(RECORD_ROOM / sizeof(uint64_t));
    void* record = room.data();
    int32_t result = 0;
    for (const PassFn pass : kThreePasses) {
        load.hasOwner = false;
        load.lastDeviceWasExposure = false;
        load.cfLink = nullptr;
        result = 0;
        for (;;) {
            int32_t type = 0;
            const int32_t fetched = source.next(&type, record, RECORD_ROOM);
            if (fetched == END_OF_RECORDS)
                break;
            if (fetched != 0) {
                result = fetched;
                break;
            }
            if (type <= 0)
                continue;
            if (LHOBJ_isListOwner(type)) {
                LHObj_RHKeyOf(record, type, load.ownerKey);
                load.hasOwner = true;
            }
            if (const int32_t rc = pass(load, type, record); rh_failed(rc))
                return rc;
        }
        source.reset();
    }
    return result;
}

int32_t copyNext(int32_t* type, void* record, uint32_t size)
{
    return rhCpy_next(type, record, size);
}

} // namespace

int32_t LHOBJ_loadCopyResult(tagHOBJ** object, uint32_t wantedType)
{
    LOCALASSERT(object != nullptr && isCopyWanted(wantedType));
    Load load;
    load.copy = true;
    load.wanted = wantedType;
    load.slot = object;
    const int32_t rc = loadPasses(Source{copyNext, rhCpy_resetHOBOffset}, load);
    rhCpy_release();
    return rc;
}

int32_t LHOBJ_loadDiscoveryResult(OCL* collector, OCL* triples, uint32_t wantedType)
{
    LOCALASSERT(collector != nullptr && triples != nullptr);
    LOCALASSERT(wantedType == TYPE_HCU || wantedType == TYPE_HDEV);
    Load load;
    load.wanted = wantedType;
    load.collector = collector;
    load.triples = triples;
    return loadPasses(Source{rhNubo_NextHOMRecord, rhNubo_ResetHOMArea}, load);
}

#include "hi/hcuchpidconn.h"

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hcureload.h"
#include "hi/hdevproc.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr uint16_t PENDING_DELETE = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
// Set by the host refresh on a coupling-facility device it made for a
// missing partner.
constexpr uint16_t CF_PARTNER_MADE = 0x0020;
constexpr uint32_t CF_DEVICE = 'Y';

tagHCUCHPID* linkAt(const tagHCU* cu, int32_t i)
{
    return reinterpret_cast<tagHCUCHPID*>(
        HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHCuChpids, i)), TYPE_HCUCHPID));
}

// In state 4 the engine removes the object once the data interface has seen
// it; otherwise it goes now.
template <typename Record> void removeOrMark(Record* object, void* owner, void* cu)
{
    if (hi_getHostState() == HISTATE_IMPLIED) {
        undo_save(&object->hdr);
        object->wStatus |= PENDING_DELETE;
        return;
    }
    HObjs_unlink(object, owner);
    HObjs_unlink(object, cu);
    HObj_destroy(object);
}

bool isLive(uint16_t status)
{
    return (status & PENDING_DELETE) == 0;
}

int32_t attachDevicesTo(tagHCU* cu, tagHCP* container)
{
    tagHPROC* proc = HCP_getHProc(container);
    const uint32_t cssId = HCP_getCSId(container);
    for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i) {
        auto* device =
            reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV));
        if (!isLive(device->wStatus))
            continue;
        LHDAI record{};
        record.ulDevId = static_cast<int32_t>(device->ulDevId);
        std::memcpy(record.szProcId, proc->szProcId, sizeof record.szProcId);
        record.ulCssId = static_cast<int32_t>(cssId);
        tagHDEVPROC* attachment = nullptr;
        if (const int32_t rc = HDevProc_updateFromLHDAI(&attachment, &record))
            return rc;
        undo_save(&attachment->hdr);
        attachment->wStatus &= static_cast<uint16_t>(~PENDING_DELETE);
        attachment->ulLiteData = 0;
        if (attachment->lpHDev == nullptr) {
            HObjs_link(attachment, device);
            HObjs_link(attachment, proc);
            if (hi_getHostState() == HISTATE_IMPLIED)
                GstaHiUpdates = sta_add(GstaHiUpdates, attachment);
        }
    }
    return 0;
}

} // namespace

int32_t HCu_createImpliedHDevProcs(tagHCU* cu, tagHCP* container)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(hi_getHostState() != HISTATE_IMPLIED || GstaHiUpdates != nullptr);
    if (HCu_isCTC(cu))
        return HCu_reloadHDevsWithAttachments(cu);
    if (container != nullptr)
        return attachDevicesTo(cu, container);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(
            HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHCuProcs, i)), TYPE_HCUPROC));
        if (!isLive(attachment->wStatus))
            continue;
        if (const int32_t rc = attachDevicesTo(cu, HCuProc_getHCP(attachment)))
            return rc;
    }
    return 0;
}

int32_t HCu_removeHChpidLink(tagHCU* cu, tagHCHPID* chpid)
{
    HObj_check(cu, TYPE_HCU);
    HObj_check(chpid, TYPE_HCHPID);
    tagHCUCHPID* link = nullptr;
    for (int32_t i = 0, n = vla_size(cu->vlaHCuChpids); i < n && link == nullptr; ++i)
        if (linkAt(cu, i)->lpHChpid == chpid)
            link = linkAt(cu, i);
    LOCALASSERT(link != nullptr);
    tagHCP* container = HChpid_getHCP(chpid);
    removeOrMark(link, chpid, cu);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuChpids); i < n; ++i) {
        const tagHCUCHPID* other = linkAt(cu, i);
        if ((other->wStatus & HOBJS_DELETE_PENDING_DI_ACK) == 0 && HChpid_getHCP(other->lpHChpid) == container)
            return 0;
    }
    tagHCUPROC* attachment = HCuProc_find(cu, container);
    LOCALASSERT(attachment != nullptr);
    removeOrMark(attachment, attachment->lpHProc, cu);
    return 0;
}

int32_t HCu_linkCFHDevs(tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    if (vla_size(chpid->vlaHCuChpids) == 0)
        return 0;
    tagHCU* cu = reinterpret_cast<tagHCUCHPID*>(
                     HObj_check(reinterpret_cast<void*>(vla_get(chpid->vlaHCuChpids, 0)), TYPE_HCUCHPID))
                     ->lpHCu;
    const int32_t n = vla_size(chpid->vlaCFHDevs);
    for (int32_t i = 0; i < n; ++i) {
        auto* device =
            reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(chpid->vlaCFHDevs, i)), TYPE_HDEV));
        LOCALASSERT(device->eCFFlag == CF_DEVICE);
        HObjs_link(device, cu);
        device->wStatus &= static_cast<uint16_t>(~CF_PARTNER_MADE);
    }
    return n;
}

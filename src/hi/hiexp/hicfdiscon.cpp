// Taking coupling-facility connections apart: on the host with the
// implied deletes of what went with the pair, or locally when a host copy
// gave a CHPID another partner; and which CHPIDs a CF device belongs to.
#include <cstdint>
#include <utility>

#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hicf.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/rhchpid.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/obuname.h"
#include "objs/vla.h"

namespace {

constexpr int32_t TRACE_CF = 20000;
constexpr int32_t TRACE_CF_CONFLICT = 80000;
constexpr char kDisconnect[] = "hiCFDisconnect";

bool liveLink(const tagHCUCHPID* link)
{
    return !HObj_isDeleted(link) && (link->wStatus & HOBJS_DELETE_PENDING_DI_ACK) == 0;
}

// A CHPID makes its CF device array on demand.
bool holdsCFDevice(const tagHCHPID* chpid, const tagHDEV* device)
{
    return chpid->vlaCFHDevs != nullptr && vla_findObjIndex(chpid->vlaCFHDevs, reinterpret_cast<intptr_t>(device)) >= 0;
}

tagHCHPID* checkedChpid(void* object)
{
    return reinterpret_cast<tagHCHPID*>(HObj_check(object, TYPE_HCHPID));
}

// A CHPID with its processor and a partner that has one too: the partner.
tagHCHPID* checkedPartner(tagHCHPID* chpid)
{
    checkedChpid(chpid);
    LOCALASSERT(chpid->lpChpidProc != nullptr);
    LOCALASSERT(chpid->lpHChpidCF != nullptr);
    tagHCHPID* partner = checkedChpid(chpid->lpHChpidCF);
    LOCALASSERT(partner->lpChpidProc != nullptr);
    return partner;
}

bool spanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// Two instances of one spanned CHPID: same processor, number and mask,
// another channel subsystem.
bool otherInstance(const tagHCHPID* chpid, const tagHCHPID* other)
{
    return other != chpid && spanned(chpid) && spanned(other) && other->lpChpidProc == chpid->lpChpidProc &&
           other->ulChpid == chpid->ulChpid && other->bCssMask == chpid->bCssMask && other->ulCssId != chpid->ulCssId;
}

void trace(bool traced, const char* format, const void* object)
{
    if (!traced)
        return;
    char name[OBU_NAME_MAX];
    obuTrace(TRACE_CF, __FILE__, __LINE__, format, kDisconnect, obuGetObjectName(name, object));
}

// Marks the object and what its deletion implies; the marking's code.
int32_t markForDelete(void* object, bool traced, const char* format)
{
    trace(traced, format, object);
    if (HObj_isDeleted(object))
        return 0;
    hiImpUpd_markForImpliedDelete(object);
    const int32_t rc = hiImpUpd_markImpliedDeletes(object);
    return rh_failed(rc) ? rc : 0;
}

// One direction of the pair: the sender's CF control unit and devices.
struct CouplingPath {
    tagHCHPID* sender = nullptr;
    tagHCU* cu = nullptr;
    OCL devices = nullptr;

    CouplingPath() : devices(ocl_new(8)) {}
    ~CouplingPath() { ocl_del(devices); }
    CouplingPath(const CouplingPath&) = delete;
    CouplingPath& operator=(const CouplingPath&) = delete;

    tagHDEV* device(int32_t i) const { return reinterpret_cast<tagHDEV*>(ocl_at(devices, i)); }
};

// Marks the control unit of the path from sender to receiver, or only the
// sender's connections to it while other live ones remain. False (nothing
// done) unless the pair is a CF sender with a connection and a receiver.
bool removeCouplingPath(tagHCHPID* sender, tagHCHPID* receiver, bool traced, CouplingPath& path, int32_t& rc)
{
    if (!HChpid_isCFsenderType(sender) || vla_size(sender->vlaHCuChpids) < 1 || !HChpid_isCFreceiverType(receiver))
        return false;
    path.sender = sender;
    hiCF_getCUAndDevices(sender, receiver, &path.cu, &path.devices);
    tagHCU* cu = path.cu;
    if (hiHCu_liveCuChpidCount(cu) == 1) {
        rc = markForDelete(cu, traced, "%s: mark CU %s for implied delete: has only one CHPID link");
        return true;
    }
    LOCALASSERT(vla_size(cu->vlaHCuChpids) >= 2);
    tagHCUCHPID* own = nullptr;
    for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids) && own == nullptr; ++i) {
        auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, i));
        if (link->lpHChpid == sender)
            own = link;
    }
    LOCALASSERT(own != nullptr);
    const int32_t live = hiHCu_liveCuChpidCount(cu);
    rc = markForDelete(own, traced, "%s: mark HCuChpid link for implied delete: %s");
    int32_t counted = 1;
    if (spanned(sender))
        for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids) && rc == 0; ++i) {
            auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, i));
            if (link != own && otherInstance(sender, link->lpHChpid)) {
                rc = markForDelete(link, traced, "%s: mark HCuChpid link for implied delete: %s");
                ++counted;
            }
        }
    if (rc == 0 && counted == live)
        rc = markForDelete(cu, traced, "%s: mark CU %s for implied delete: all CHPID links deleted");
    return true;
}

// The device leaves the sender and every instance of a spanned sender: each
// of them keeps it in its CF devices, and the clean-up that destroys the
// device cannot find them from the device's side.
void unlinkFromSender(tagHCHPID* sender, tagHDEV* device)
{
    HObjs_unlink(sender, device);
    if (!spanned(sender))
        return;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(sender, css))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(sender, css);
        LOCALASSERT(instance != nullptr);
        HObjs_unlink(instance, device);
    }
}

} // namespace

int32_t hiHCu_liveCuChpidCount(const tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    int32_t live = 0;
    for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids); ++i)
        if (!HObj_isDeleted(reinterpret_cast<const void*>(vla_get(cu->vlaHCuChpids, i))))
            ++live;
    return live;
}

bool hiHCu_reachesCFDevice(const tagHDEV* device, const tagHCU* cu)
{
    HObj_check(device, TYPE_HDEV);
    HObj_check(cu, TYPE_HCU);
    if (vla_size(cu->vlaHCuChpids) == 0 || HObj_isDeleted(cu) || (cu->wStatus & HOBJS_DELETE_PENDING_DI_ACK) != 0)
        return false;
    for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, i));
        if (liveLink(link) && link->lpHChpid != nullptr && holdsCFDevice(link->lpHChpid, device))
            return true;
    }
    return false;
}

bool hiHDev_isReachedByCFLink(const tagHDEV* device)
{
    HObj_check(device, TYPE_HDEV);
    for (int32_t i = 0; i < vla_size(device->vlaHCus); ++i)
        if (hiHCu_reachesCFDevice(device, reinterpret_cast<const tagHCU*>(vla_get(device->vlaHCus, i))))
            return true;
    return false;
}

int32_t hiCFDisconnectOnHost(tagHCHPID* chpid)
{
    tagHCHPID* partner = checkedPartner(chpid);
    const HISTATE kept = hi_getHostState();
    char name[OBU_NAME_MAX];
    obuTrace(TRACE_CF, __FILE__, __LINE__, "%s: entry", kDisconnect);
    obuTrace(TRACE_CF, __FILE__, __LINE__, "%s: lpHChpidCFS = %s", kDisconnect, obuGetObjectName(name, chpid));
    obuTrace(TRACE_CF, __FILE__, __LINE__, "%s: lpHChpidCFR = %s", kDisconnect, obuGetObjectName(name, partner));
    LOCALASSERT(GstaHiUpdates == nullptr);
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY - 1, HI_UPDATES_GROWTH, 0);

    auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (!rh_failed(rc)) {
        const auto* proc = reinterpret_cast<const tagHPROC*>(chpid->lpChpidProc);
        const auto* partnerProc = reinterpret_cast<const tagHPROC*>(partner->lpChpidProc);
        rc = static_cast<int32_t>(rhCPI_disconCF(proc->szProcId, chpid->ulCssId, chpid->ulChpid, partnerProc->szProcId,
                                                 partner->ulCssId, partner->ulChpid));
    }
    if (!rh_failed(rc)) {
        rc = 0;
        hi_setHostState(HISTATE_IMPLIED);
        for (auto [sender, receiver] : {std::pair{chpid, partner}, std::pair{partner, chpid}}) {
            CouplingPath path;
            if (rc != 0 || !removeCouplingPath(sender, receiver, true, path, rc))
                continue;
            for (int32_t i = 0; i < ocl_size(path.devices) && rc == 0; ++i) {
                tagHDEV* device = path.device(i);
                rc = markForDelete(device, true, "%s: mark CF device for implied delete: %s");
                unlinkFromSender(sender, device);
            }
        }
        if (rc == 0)
            HObjs_unlink(chpid, partner);
    }
    const bool failed = rh_failed(rc);
    if (GstaHiUpdates != nullptr && (failed || sta_size(GstaHiUpdates) == 0))
        GstaHiUpdates = sta_del(GstaHiUpdates);
    if (failed || GstaHiUpdates == nullptr)
        hi_setHostState(kept);
    if (GstaHiUpdates != nullptr)
        rc = static_cast<int32_t>(static_cast<uint32_t>(rc) | HI_RC_IMPLIED_CHANGES);
    obuTrace(TRACE_CF, __FILE__, __LINE__, "%s: exit, hirc = %04x", kDisconnect, static_cast<uint32_t>(rc));
    return rc;
}

void hiCFDisconnectInConflict(tagHCHPID* chpid, int32_t directions)
{
    obuTrace(TRACE_CF_CONFLICT, __FILE__, __LINE__, "***** %s: ", "hiCFDisconnectInConflict");
    tagHCHPID* partner = checkedPartner(chpid);
    LOCALASSERT(GstaHiUpdates != nullptr);
    const HISTATE kept = hi_getHostState();
    const std::pair<tagHCHPID*, tagHCHPID*> pairs[] = {{chpid, partner}, {partner, chpid}};
    for (int32_t d = 0; d < directions && d < 2; ++d) {
        CouplingPath path;
        int32_t rc = 0;
        if (!removeCouplingPath(pairs[d].first, pairs[d].second, false, path, rc))
            continue;
        for (int32_t i = 0; i < ocl_size(path.devices); ++i) {
            tagHDEV* device = path.device(i);
            unlinkFromSender(path.sender, device);
            if (!hiHCu_reachesCFDevice(device, path.cu))
                HObjs_unlink(path.cu, device);
            if (!hiHDev_isReachedByCFLink(device))
                markForDelete(device, false, nullptr);
        }
    }
    HObjs_unlink(chpid, partner);
    hi_setHostState(kept);
}

void hiCFSourceAndTarget(tagHDEV* device, tagHCHPID** source, tagHCHPID** target)
{
    LOCALASSERT(source != nullptr && target != nullptr);
    *source = nullptr;
    *target = nullptr;
    HObj_check(device, TYPE_HDEV);
    // A device the host gave no single live coupling pair has none: both
    // stay null rather than end the program.
    if (device->vlaHCus == nullptr || vla_size(device->vlaHCus) != 1) {
        obuTrace(TRACE_CF, __FILE__, __LINE__, "CF device %08lX: not on one control unit",
                 static_cast<unsigned long>(device->ulDevId));
        return;
    }
    auto* cu = reinterpret_cast<tagHCU*>(HObj_check(reinterpret_cast<void*>(vla_get(device->vlaHCus, 0)), TYPE_HCU));
    if (HObj_isDeleted(cu))
        return;
    OCL chpids = ocl_new(4);
    hiHCu_HChpidSet_noDels(cu, &chpids);
    tagHCHPID* found = nullptr;
    for (int32_t i = 0; i < ocl_size(chpids) && found == nullptr; ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        if (holdsCFDevice(chpid, device))
            found = chpid;
    }
    ocl_del(chpids);
    if (found == nullptr) {
        obuTrace(TRACE_CF, __FILE__, __LINE__, "CF device %08lX: no CHPID of its control unit holds it",
                 static_cast<unsigned long>(device->ulDevId));
        return;
    }
    if (found->lpHChpidCF == nullptr && spanned(found))
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if (tagHCHPID* instance = HChpid_instanceInCSS(found, css); instance != nullptr && instance->lpHChpidCF) {
                found = instance;
                break;
            }
    if (found->lpHChpidCF == nullptr) {
        obuTrace(TRACE_CF, __FILE__, __LINE__, "CF device %08lX: its CHPID has no partner",
                 static_cast<unsigned long>(device->ulDevId));
        return;
    }
    *source = found;
    *target = checkedChpid(found->lpHChpidCF);
}

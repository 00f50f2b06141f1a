/*
 * Takes image control units out of serial CTC connections, together with the links, devices and
 * port connections that go with them. A connection or a choice of its images is first turned into
 * a set of links; the links are then sorted into those to disconnect and those whose control unit
 * is deleted whole, and last the ports of the surviving units are checked. A step that fails stops
 * the ones after it. The methods that change the host demand that no connection list is out, and
 * the changes mark the cached list as out of date, so that the next request rebuilds it.
 */
#include "di/sctcremove.h"

#include "di/bind.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/hcuchpidapply.h"
#include "di/hiterat.h"
#include "di/resync.h"
#include "di/sctc.h"
#include "hi/hchpid.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

void addUnique(OCL* set, const void* member)
{
    if (ocl_getIndex(*set, reinterpret_cast<intptr_t>(member)) < 0)
        *set = ocl_add(*set, reinterpret_cast<intptr_t>(member));
}

// Host objects went; the cached list must not be handed out again.
void listOutOfDate()
{
    setSCTCChanged(1);
}

// The links between the CHPID and its side's image control units: those of
// the listed images, or all with no list.
OCL sideLinks(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, OCL images)
{
    OCL links = ocl_new(SCTC_MAX_IMAGE_CUS);
    const bool ctc = chpid == connection->lpCTCChpid;
    LOCALASSERT(ctc || chpid == connection->lpCNCChpid);
    const int32_t count = ctc ? connection->nCTCImageCus : connection->nCNCImageCus;
    tagHCUPROC* const* definitions = ctc ? connection->lpCTCImageCuProcs : connection->lpCNCImageCuProcs;
    const int32_t wanted = images == nullptr ? count : ocl_size(images);
    for (int32_t i = 0; i < wanted; ++i) {
        const tagHCU* cu =
            images == nullptr
                ? definitions[i]->lpHCu
                : SCTCCPInfo_getImageHCu(connection, chpid, reinterpret_cast<const tagHEADER*>(ocl_at(images, i)));
        LOCALASSERT(cu != nullptr);
        tagHCUCHPID* link = HCuChpid_find(cu, chpid);
        LOCALASSERT(link != nullptr);
        // Two definitions of one control unit lead to the same link, which must be listed only
        // once or it would be disconnected twice.
        addUnique(&links, link);
    }
    return links;
}

int32_t removeSide(tagSCTCCPINFO* connection, tagHCHPID* chpid, OCL images, HWND window)
{
    OCL links = sideLinks(connection, chpid, images);
    const int32_t done = SCTC_removeImageCuLinks(links, window);
    ocl_del(links);
    return done;
}

bool hostFailed(HWND window, int32_t code)
{
    if (!rh_failed(code))
        return false;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return true;
}

// The connection list, fetched on first need and given back at the end.
class LazyConnections {
public:
    // Without the release the use count would stay above zero, and the assertions at the start of
    // the deleting methods would fail.
    ~LazyConnections()
    {
        if (list_ != nullptr)
            SCTC_releaseAll(&list_);
    }
    OCL get()
    {
        if (list_ == nullptr)
            SCTC_getAllConnections(&list_);
        return list_;
    }

private:
    OCL list_ = nullptr;
};

// Some connection of the view has the control unit as the image control
// unit that addresses an image of the instance.
bool cuServesInstance(const tagHCU* cu, const tagHCHPID* instance, OCL list)
{
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(list, i));
        const tagHCHPID* other = nullptr;
        if (connection->lpCTCChpid == instance)
            other = connection->lpCNCChpid;
        else if (connection->lpCNCChpid == instance)
            other = connection->lpCTCChpid;
        // The image control units on one side address the images of the CHPID at the other end, so
        // a unit that serves the instance is looked for on the side of its partner.
        if (other != nullptr && SCTCCPInfo_isImageHCu(connection, other, cu))
            return true;
    }
    return false;
}

bool portStillNeeded(tagHCU* cu, tagHPORT* port, LazyConnections& connections)
{
    LOCALASSERT(vla_findObjIndex(cu->vlaHPorts, reinterpret_cast<intptr_t>(port)) >= 0);
    for (int32_t i = 0; i < vla_size(port->vlaHChpids); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(vla_get(port->vlaHChpids, i));
        // A connection names one particular instance of a spanned CHPID, which need not be the one
        // the port lists, so the instances in CSS 0 to 7 are all tried.
        for (uint32_t css = 0; css < 8; ++css) {
            tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
            if (instance != nullptr && cuServesInstance(cu, instance, connections.get()))
                return true;
        }
    }
    return false;
}

} // namespace

int32_t SCTC_deleteHDevs(OCL hostDevices, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    if (ocl_size(hostDevices) == 0)
        return 1;
    for (int32_t i = 0; i < ocl_size(hostDevices); ++i)
        HDev_unbindFromDevice(reinterpret_cast<tagHDEV*>(ocl_at(hostDevices, i)));
    const int32_t code = resync_deleteHObjs(window, hostDevices, 1);
    // Set before the result is looked at, so a failed deletion also leads to a rebuild of the
    // cached list.
    listOutOfDate();
    return hostFailed(window, code) ? 0 : 1;
}

int32_t SCTC_deleteHCus(OCL hostCus, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    if (ocl_size(hostCus) == 0)
        return 1;
    // The devices are gathered while the units still exist, and each only once, since units may
    // share a device. They are deleted after the units, and only if that succeeded.
    OCL devices = ocl_new(16);
    for (int32_t i = 0; i < ocl_size(hostCus); ++i) {
        auto* cu = reinterpret_cast<tagHCU*>(ocl_at(hostCus, i));
        for (int32_t j = 0; j < vla_size(cu->vlaHDevs); ++j)
            addUnique(&devices, reinterpret_cast<const void*>(vla_get(cu->vlaHDevs, j)));
        HCu_unbindFromCtrlUnit(cu);
    }
    const int32_t code = resync_deleteHObjs(window, hostCus, 1);
    listOutOfDate();
    const int32_t done = hostFailed(window, code) ? 0 : SCTC_deleteHDevs(devices, window);
    ocl_del(devices);
    return done;
}

int32_t SCTC_disconnectUnusedPorts(OCL hostCus, const tagHPORT* keep, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    int32_t done = 1;
    {
        LazyConnections connections;
        for (int32_t i = 0; i < ocl_size(hostCus) && done != 0; ++i) {
            auto* cu = reinterpret_cast<tagHCU*>(ocl_at(hostCus, i));
            // Runs backwards, because a disconnected port leaves vlaHPorts and the ones after it
            // move down.
            for (int32_t j = vla_size(cu->vlaHPorts) - 1; j >= 0 && done != 0; --j) {
                auto* port = reinterpret_cast<tagHPORT*>(vla_get(cu->vlaHPorts, j));
                if (port == keep || portStillNeeded(cu, port, connections))
                    continue;
                done = hostFailed(window, HCu_disconnectHPort(cu, port)) ? 0 : 1;
            }
        }
    }
    listOutOfDate();
    return done;
}

int32_t SCTC_removeImageCuLinks(OCL links, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    OCL disconnect = ocl_new(8);
    OCL remove = ocl_new(8);
    OCL kept = ocl_new(8);
    for (int32_t i = 0; i < ocl_size(links); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(ocl_at(links, i));
        // A unit with no other link is deleted whole; one with further links loses just this one
        // and has its ports checked later. A unit with two links of which one is listed thus lands
        // in kept. The numbers of links are read before anything is disconnected.
        if (vla_size(link->lpHCu->vlaHCuChpids) <= 1) {
            addUnique(&remove, link->lpHCu);
        } else {
            disconnect = ocl_add(disconnect, reinterpret_cast<intptr_t>(link));
            addUnique(&kept, link->lpHCu);
        }
    }
    int32_t done = 1;
    if (ocl_size(disconnect) > 0) {
        done = HCuChpidSet_disconnect(disconnect, window) ? 1 : 0;
        listOutOfDate();
    }
    if (done != 0)
        done = SCTC_deleteHCus(remove, window);
    // Ports come last: the disconnect marked the cached list as changed, so the check works on a
    // rebuilt one without the removed links. Checked earlier, a port could still look needed
    // because of them.
    if (done != 0)
        done = SCTC_disconnectUnusedPorts(kept, nullptr, window);
    ocl_del(disconnect);
    ocl_del(remove);
    ocl_del(kept);
    return done;
}

int32_t SCTCCPInfo_disconnectImageCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, OCL images, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0 && images != nullptr);
    if (removeSide(connection, chpid, images, window) == 0)
        return 0;
    SCTCCPInfo_recompute(connection);
    return 1;
}

int32_t SCTCCPInfo_deleteConnection(tagSCTCCPINFO* connection, HWND window)
{
    LOCALASSERT(getSCTCUseCount() == 0);
    // Both sides' links are taken before any goes: the CTC side's removal
    // may delete a control unit the CNC side's record still names.
    OCL ctcLinks = sideLinks(connection, connection->lpCTCChpid, nullptr);
    // A CHPID connected to itself has its links on the CTC side alone. The empty list then passes
    // through the removal as a success.
    OCL cncLinks = connection->lpCNCChpid == connection->lpCTCChpid
                       ? ocl_new(1)
                       : sideLinks(connection, connection->lpCNCChpid, nullptr);
    int32_t done = SCTC_removeImageCuLinks(ctcLinks, window);
    if (done != 0)
        done = SCTC_removeImageCuLinks(cncLinks, window);
    ocl_del(ctcLinks);
    ocl_del(cncLinks);
    return done;
}

bool SCTC_deleteConnectionsOf(HWND window, tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    int32_t lastCount = -1;
    int32_t stalled = 0;
    for (;;) {
        OCL list = nullptr;
        const int32_t count = SCTC_getAllConnections(&list);
        // The list must be given back before the deletion, which asserts a use count of zero, and
        // the next request then rebuilds the cached records. The copy outlives both and is
        // destroyed here on each way out.
        tagSCTCCPINFO* copy = nullptr;
        for (int32_t i = 0; i < count && copy == nullptr; ++i) {
            const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(list, i));
            // Dummies are passed over: addDummies derives them from collected records, so they go
            // with those at a rebuild.
            if (connection->bDummy == 0 &&
                (connection->lpCTCChpid->lpPath == path || connection->lpCNCChpid->lpPath == path))
                copy = SCTCCPInfo_copy(connection);
        }
        SCTC_releaseAll(&list);
        if (copy == nullptr)
            return true;
        // A deletion that leaves the list as long as it was makes no
        // progress; going on would never end.
        stalled = count == lastCount ? stalled + 1 : 0;
        lastCount = count;
        // Only passes in a row with an unchanged count add up: counts of 5, 4, 4, 3 give stalled
        // values of 0, 0, 1, 0. The start value of -1 keeps the first pass from counting as a
        // stall.
        if (stalled >= SCTC_DELETE_STALL_PASSES) {
            SCTCCPInfo_destroy(copy);
            return false;
        }
        const int32_t done = SCTCCPInfo_deleteConnection(copy, window);
        SCTCCPInfo_destroy(copy);
        if (done == 0)
            return false;
    }
}

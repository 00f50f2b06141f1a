#include "di/resync.h"

#include <cstdio>
#include <optional>
#include <unordered_set>

#include "di/bind.h"
#include "di/dirchain.h"
#include "di/hiconduct.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/resyncsets.h"
#include "di/stringtp.h"
#include "di/unbinders.h"
#include "hi/hchpid.h"
#include "hi/hidel.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/rhcalls.h"
#include "hi/rhsession.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

constexpr int32_t kResyncWaitCursor = 32514; // the system wait cursor

// Each object once, in the order first met.
class DeletedSet {
public:
    void add(intptr_t hobj)
    {
        if (seen_.insert(hobj).second)
            all_ = ocl_add(all_, hobj);
    }
    void addAll(const tagVLA* list)
    {
        for (int32_t i = 0; list != nullptr && i < vla_size(list); ++i)
            add(vla_get(list, i));
    }
    OCL release() { return all_; }

private:
    std::unordered_set<intptr_t> seen_;
    OCL all_ = ocl_new(16);
};

// The objects with what the host deletes along with them: a processor's
// CHPIDs, partitions and channel subsystems, a channel subsystem's CHPIDs
// and partitions, a switch's ports.
OCL withImplied(OCL hobjs)
{
    DeletedSet all;
    for (int32_t i = 0; i < ocl_size(hobjs); ++i) {
        auto* hobj = reinterpret_cast<tagHEADER*>(ocl_at(hobjs, i));
        if (hobj->type == TYPE_HPROC) {
            const auto* proc = reinterpret_cast<const tagHPROC*>(hobj);
            all.addAll(proc->vlaHChpids);
            all.addAll(proc->vlaHParts);
            all.addAll(proc->vlaHCSs);
        } else if (hobj->type == TYPE_HCS) {
            OCL parts = ocl_new(8);
            HCP_HChpidSet(reinterpret_cast<tagHCP*>(hobj), &parts);
            HCP_HPartSet(reinterpret_cast<tagHCP*>(hobj), &parts);
            for (int32_t k = 0; k < ocl_size(parts); ++k)
                all.add(ocl_at(parts, k));
            ocl_del(parts);
        } else if (hobj->type == TYPE_HSWITCH) {
            all.addAll(reinterpret_cast<const tagHSWITCH*>(hobj)->vlaHPorts);
        } else if (hobj->type == TYPE_HCU) {
            // A unit's links and processor definitions go with it.
            all.addAll(reinterpret_cast<const tagHCU*>(hobj)->vlaHCuChpids);
            all.addAll(reinterpret_cast<const tagHCU*>(hobj)->vlaHCuProcs);
        } else if (hobj->type == TYPE_HDEV) {
            all.addAll(reinterpret_cast<const tagHDEV*>(hobj)->vlaHDevProcs);
        }
        all.add(ocl_at(hobjs, i));
    }
    return all.release();
}

// The deletion passes over host objects (null entries skipped): host
// devices before their control units, ports before their switches, CHPIDs
// before partitions, channel subsystems and processors; the links and the
// OS-side objects have no physical counterpart. Each object handled is
// passed to `handled`; with `logged` each pass that handled objects, and the
// clearing of the reachability cache, leave a line in the call log.
template <class Handled>
void runDeletionPasses(HWND window, std::vector<void*>& hobjs, Handled handled, bool logged = false)
{
    auto pass = [&](OBJTYPEID type, auto unbind) {
        int32_t done = 0;
        for (void*& entry : hobjs) {
            if (entry == nullptr || static_cast<tagHEADER*>(entry)->type != type)
                continue;
            unbind(entry);
            handled(entry);
            ++done;
        }
        if (logged && done > 0)
            calllog_record(std::string("resync_processDeletions: ") + HObj_typeName(type) + " " + std::to_string(done));
    };
    pass(TYPE_HDEV, [](void* o) { HDev_unbindFromDevice(static_cast<tagHDEV*>(o)); });
    pass(TYPE_HCU, [](void* o) { HCu_unbindFromCtrlUnit(static_cast<tagHCU*>(o)); });
    // What ports reach changes with the units and ports that go.
    dir_clearPortPortCache();
    if (logged)
        calllog_record("resync_processDeletions: dir_clearPortPortCache");
    pass(TYPE_HPORT, [](void* o) { HPort_unbindFromDir(static_cast<tagHPORT*>(o)); });
    pass(TYPE_HSWITCH, [](void* o) {
        auto* hswitch = static_cast<tagHSWITCH*>(o);
        if (hswitch->lpDir != nullptr)
            HSwitch_unbindFromDir(hswitch);
    });
    pass(TYPE_HCHPID, [](void* o) { HChpid_unbindFromPath(static_cast<tagHCHPID*>(o)); });
    pass(TYPE_HPART, [](void* o) { HPart_unbindFromLpar(static_cast<tagHPART*>(o)); });
    pass(TYPE_HCS, [](void* o) { HCS_unbindFromPCS(static_cast<tagHCS*>(o)); });
    pass(TYPE_HPROC, [window](void* o) { HProc_unbindFromView(window, static_cast<tagHPROC*>(o)); });
    for (OBJTYPEID type : {TYPE_HCHPIDPART, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC, TYPE_HSWITCHCONFIG, TYPE_HOPSYS,
                           TYPE_HEDT, TYPE_HESOTERIC, TYPE_HDEVOS, TYPE_HDEVOSTEMP, TYPE_HDEVOSPARM})
        pass(type, [](void*) {});
}

// The physical counterparts go in the deletion passes' order, under the
// status message when a window is given.
template <class Handled>
void removePhysicalCounterparts(HWND window, std::vector<void*>& hobjs, Handled handled, bool logged = false)
{
    if (window != nullptr)
        msgstack_pushMessage(RESYNC_DELETING_TEXT);
    runDeletionPasses(window, hobjs, handled, logged);
    if (window != nullptr)
        msgstack_popMessage();
}

// The entries of the list that are still live: a pool slot the host
// interface gave back reads as free.
std::vector<void*> liveOf(OCL list)
{
    std::vector<void*> entries;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        if (reinterpret_cast<tagHEADER*>(ocl_at(list, i))->type != TYPE_FREE)
            entries.push_back(reinterpret_cast<void*>(ocl_at(list, i)));
    return entries;
}

} // namespace

int32_t resync_deleteHObjs(HWND window, OCL hobjs, int32_t deleteOnHost)
{
    ScopedCursor wait(kResyncWaitCursor);
    OCL all = withImplied(hobjs);
    // The host interface destroys the objects it deletes on the host: their
    // physical counterparts go first, and a refusal's backout binds them
    // again. Without a host the objects stay for the local removal below.
    const bool onHost = rhSessionHandle() != nullptr && !getRunningStandalone();
    if (onHost) {
        std::vector<void*> entries = liveOf(all);
        removePhysicalCounterparts(window, entries, [](void*) {});
    }
    int32_t code = hiDel(hobjs, deleteOnHost);
    if (!rh_failed(code) && (static_cast<uint32_t>(code) & HI_RC_IMPLIED_CHANGES) != 0) {
        resync_processDeletions(window);
        // The change goes with the caller's backout: the clean-up would
        // refuse additions nobody acknowledged.
        if (resync_assertNoAddedHObjs()) {
            code = hiImpUpdate_cleanup();
        } else {
            hiImpUpdate_drop();
            code = RH_RC_BAD_HOST_DATA;
        }
    }
    if (!rh_failed(code)) {
        std::vector<void*> left = liveOf(all);
        if (!onHost)
            removePhysicalCounterparts(window, left, [](void*) {});
        for (void* hobj : left)
            hiHObj_isolateLogicallyAndDestroy(hobj);
    }
    ocl_del(all);
    return code;
}

BOOL di_hiDeleteHObjLocallyWithImpliedDels(void* hobj)
{
    LOCALASSERT(hobj != nullptr && HObj_isHObjType(static_cast<tagHEADER*>(hobj)->type));
    return di_hiConduct(
        [hobj] {
            const int32_t code = hiDeleteHObjLocallyWithImpliedDels(hobj);
            if (rh_failed(code) || (static_cast<uint32_t>(code) & HI_RC_IMPLIED_CHANGES) == 0)
                return code;
            resync_processDeletions(nullptr);
            return hiImpUpdate_cleanup();
        },
        {.owner = HiErrorOwner::None});
}

int32_t resync_processDeletions(HWND window)
{
    std::optional<ScopedCursor> wait;
    if (window != nullptr)
        wait.emplace(kResyncWaitCursor);
    std::vector<void*> entries = resync_deletedHObjs();
    removePhysicalCounterparts(
        window, entries,
        [](void*& entry) {
            LOCALASSERT(!rh_failed(hiHObj_clearDeletePending(entry)));
            entry = nullptr;
        },
        !entries.empty());
    for (const void* leftover : entries)
        LOCALASSERT(leftover == nullptr);
    return 0;
}

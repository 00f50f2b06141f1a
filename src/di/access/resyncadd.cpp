// The additions side of resynchronisation: the passes over the host objects
// a refresh added, and the acknowledgement of the ports an update added.
#include "di/resyncadd.h"

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/comgroup.h"
#include "di/dirchain.h"
#include "di/dircup.h"
#include "di/hcuplace.h"
#include "di/hcuserial.h"
#include "di/hdevstring.h"
#include "di/hos.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/resynclinks.h"
#include "di/resyncsets.h"
#include "di/view.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "hi/sta.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace resyncadd {
namespace {

constexpr int32_t kResyncAddTrace = 1326;
constexpr int32_t kWaitCursor = 32514; // the system wait cursor
constexpr uint32_t kAddedSetCapacity = 1024;
constexpr int32_t kComGroupCapacity = 128;
constexpr int32_t kNewStringCapacity = 64;
constexpr char kStatusText[] = "UPKO resynchronization: ...";

// What host or file data left without the counterpart it needs.
struct Skipped {
    // Counts links for which resync_cableHCuChpid answers Skipped; links it leaves alone on
    // purpose are not included.
    uint32_t cuChpidLinks = 0;
    uint32_t devices = 0;
    uint32_t ports = 0;
    uint32_t leftovers = 0;
};

// Clears the object's add-pending state. The passes call it after their handler has run, whether
// or not the handler found a counterpart.
void acknowledge(void* hobj)
{
    LOCALASSERT(!rh_failed(hiHObj_clearAddPending(hobj)));
}

// The object is read through its header, so it must be a record that begins with a tagHEADER.
void skipTrace(const void* hobj, const char* why)
{
    obuTrace(kResyncAddTrace, __FILE__, __LINE__, "added %s skipped: %s",
             HObj_typeName(static_cast<const tagHEADER*>(hobj)->type), why);
}

// The added set in record order, so that a run does not depend on where
// the heap put a record; entries are emptied as they are handled.
class AddedSet {
public:
    // The handle is stored anew after each sta_add, because the call returns the set to go on
    // with.
    AddedSet() : set_(sta_new(kAddedSetCapacity, HI_UPDATES_GROWTH, 0))
    {
        for (void* hobj : resync_addedHObjs())
            set_ = sta_add(set_, hobj);
    }
    // The object is the sole owner of the set, which is why copying is disabled below: two copies
    // would both delete it.
    ~AddedSet() { sta_del(set_); }
    AddedSet(const AddedSet&) = delete;
    AddedSet& operator=(const AddedSet&) = delete;

    // Lends the set without giving it up. Users must expect null entries, since handled objects
    // are blanked out rather than removed.
    STA* sta() const { return set_; }

    // One pass: each entry of the type that `wanted` takes handled by
    // `handle`, acknowledged and emptied, under the progress indicator
    // with the title when one is given; noted in the call log when it
    // handled anything.
    template <class Wanted, class Handle>
    void pass(OBJTYPEID type, const char* title, uint32_t step, Wanted wanted, Handle handle)
    {
        uint32_t done = 0;
        // Blanking keeps the indexes steady during the walk, and a later pass for the same type
        // meets just the entries an earlier one did not want.
        for (uint32_t i = 0; i < sta_size(set_); ++i) {
            void* hobj = sta_at(set_, i);
            if (hobj == nullptr || static_cast<tagHEADER*>(hobj)->type != type || !wanted(hobj))
                continue;
            // The indicator starts with the first object actually handled, so a pass that finds
            // nothing shows nothing; the matching end call below hangs on the same count.
            if (done == 0 && title != nullptr)
                startProgressIndicator(title, 0, PROGRESS_COUNT, step);
            if (title != nullptr)
                updateProgressIndicator(done + 1);
            // The handler comes before the acknowledgement and the blanking. An object that its
            // handler skipped is still blanked, so it is counted under its own reason and not
            // again as a leftover.
            handle(hobj);
            acknowledge(hobj);
            sta_put(set_, i, nullptr);
            ++done;
        }
        if (done > 0 && title != nullptr)
            endProgressIndicator();
        if (done > 0)
            calllog_record(std::string("resync_processAdditions: ") + HObj_typeName(type) + " " + std::to_string(done));
    }
    // The shorter form wants each object of the type; the argument count tells the two overloads
    // apart.
    template <class Handle> void pass(OBJTYPEID type, const char* title, uint32_t step, Handle handle)
    {
        pass(
            type, title, step, [](void*) { return true; }, handle);
    }

private:
    STA* set_;
};

void bindCss(void* hobj)
{
    auto* hcs = static_cast<tagHCS*>(hobj);
    // A subsystem that already has its physical counterpart keeps it; the other bind functions
    // apply the same test to their own link.
    if (hcs->lpPcs == nullptr)
        HCS_bindToNewPCS(hcs);
}

void bindPartition(void* hobj)
{
    auto* hpart = static_cast<tagHPART*>(hobj);
    if (hpart->lpLpar == nullptr)
        HPart_bindToNewLpar(hpart, HPart_view(hpart));
}

// Out of the current view and without a path on the machine, the CHPID
// gets an unnumbered one of no type.
void bindChpid(void* hobj)
{
    auto* chpid = static_cast<tagHCHPID*>(hobj);
    if (chpid->lpPath == nullptr)
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), true);
}

void bindSwitch(void* hobj)
{
    auto* hswitch = static_cast<tagHSWITCH*>(hobj);
    // A new director is created just for a switch without one. The port pass relies on this link,
    // so switches have to be handled before ports.
    if (hswitch->lpDir == nullptr)
        HSwitch_joinToDir(hswitch, dir_saveNew());
}

void bindPort(void* hobj, Skipped& skipped)
{
    auto* port = static_cast<tagHPORT*>(hobj);
    if (port->lpDirSoc != nullptr)
        return;
    LOCALASSERT(port->lpHSwitch != nullptr);
    // The switch pass gave every added switch its director; an older one
    // that has none is the file's.
    if (port->lpHSwitch->lpDir == nullptr) {
        skipTrace(port, "its switch has no director");
        ++skipped.ports;
        return;
    }
    HPort_bindToDir(port, port->lpHSwitch->lpDir);
}

bool inCurrentView(void* hobj)
{
    // Whatever is not a partition is taken for a CHPID, so the predicate fits passes over these
    // two types alone.
    return static_cast<tagHEADER*>(hobj)->type == TYPE_HPART ? HPart_inCurrentView(static_cast<tagHPART*>(hobj))
                                                             : HChpid_inCurrentView(static_cast<tagHCHPID*>(hobj));
}

// Steps 1 to 8 of the object passes: processors, channel subsystems, the
// current view's partitions and CHPIDs before the rest, switches, ports.
void runObjectPasses(AddedSet& added, Skipped& skipped)
{
    // Processors need no binding here; the empty handler leaves just the acknowledgement and the
    // call log entry.
    added.pass(TYPE_HPROC, "UPKO resynchronization: Processor", 1, [](void*) {});
    added.pass(TYPE_HCS, "UPKO resynchronization: Channel subsystem", 1, bindCss);
    // Partitions and CHPIDs are each passed twice. With three added partitions, one of them in the
    // current view, this pass binds that one and blanks it, and the later unfiltered pass binds
    // the other two.
    added.pass(TYPE_HPART, "UPKO resynchronization: Partition", 1, inCurrentView, bindPartition);
    added.pass(TYPE_HCHPID, "UPKO resynchronization: CHPID", 50, inCurrentView, bindChpid);
    added.pass(TYPE_HPART, "UPKO resynchronization: Partition", 1, bindPartition);
    added.pass(TYPE_HCHPID, "UPKO resynchronization: CHPID", 10, bindChpid);
    added.pass(TYPE_HSWITCH, "UPKO resynchronization: Switch", 1, bindSwitch);
    added.pass(TYPE_HPORT, "UPKO resynchronization: Switch port", 50,
               [&skipped](void* hobj) { bindPort(hobj, skipped); });
}

void cableCuChpids(AddedSet& added, Skipped& skipped)
{
    // The link is acknowledged whatever the outcome, so a skipped one is not offered again by this
    // set.
    added.pass(TYPE_HCUCHPID, "UPKO resynchronization: CU to CHPID connection", 100, [&skipped](void* hobj) {
        if (resync_cableHCuChpid(static_cast<tagHCUCHPID*>(hobj)) == CuChpidCabling::Skipped)
            ++skipped.cuChpidLinks;
    });
}

// The caller owns the returned list and must delete it; the list of all strings is a local that
// goes away on return.
OCL newStrings()
{
    OclTemplate<tagHOS> all(kNewStringCapacity);
    hos_allSet(all.getOclRef());
    OCL strings = ocl_new(kNewStringCapacity);
    // During a load each string counts as new; otherwise a string qualifies only when its devices
    // are all new.
    for (int32_t i = 0; i < all.size(); ++i)
        if (getUPKOLoad() || hos_hasOnlyNewHDevs(all.at(i)))
            strings = ocl_add(strings, reinterpret_cast<intptr_t>(all.at(i)));
    return strings;
}

void checkDevices(AddedSet& added, Skipped& skipped)
{
    // Has to run after the devices were assigned to strings, because a device still without its
    // physical counterpart is taken as one that no string accepted.
    added.pass(TYPE_HDEV, nullptr, 1, [&skipped](void* hobj) {
        if (static_cast<tagHDEV*>(hobj)->lpDevice == nullptr) {
            skipTrace(hobj, "no string took it");
            ++skipped.devices;
        }
    });
}

// The objects without a physical counterpart of their own; then nothing
// else may be left.
void clearTheRest(AddedSet& added, Skipped& skipped)
{
    // These types are only acknowledged. They are blanked first so that the loop below reports
    // just the objects nobody expected.
    for (OBJTYPEID type : {TYPE_HCHPIDPART, TYPE_HCUPROC, TYPE_HDEVPROC, TYPE_HSWITCHCONFIG, TYPE_HOPSYS, TYPE_HEDT,
                           TYPE_HESOTERIC, TYPE_HDEVOS, TYPE_HDEVOSTEMP, TYPE_HDEVOSPARM})
        added.pass(type, nullptr, 1, [](void*) {});
    STA* set = added.sta();
    for (uint32_t i = 0; i < sta_size(set); ++i) {
        void* hobj = sta_at(set, i);
        if (hobj == nullptr)
            continue;
        skipTrace(hobj, "no pass takes it");
        ++skipped.leftovers;
        // Even an unexpected object is acknowledged, so its add-pending state does not outlast the
        // run.
        acknowledge(hobj);
        sta_put(set, i, nullptr);
    }
}

void traceSummary(const Skipped& skipped, int32_t unplacedCus, int32_t unplacedDevices)
{
    // Silent only when all six numbers are zero; two unplaced devices with nothing skipped still
    // give a trace.
    if (skipped.cuChpidLinks + skipped.devices + skipped.ports + skipped.leftovers == 0 && unplacedCus == 0 &&
        unplacedDevices == 0)
        return;
    obuTrace(kResyncAddTrace, __FILE__, __LINE__,
             "additions left undone: %lu CU-CHPID links, %lu devices, %lu ports, %lu other objects skipped; "
             "%ld CUs and %ld devices not placed",
             static_cast<unsigned long>(skipped.cuChpidLinks), static_cast<unsigned long>(skipped.devices),
             static_cast<unsigned long>(skipped.ports), static_cast<unsigned long>(skipped.leftovers),
             static_cast<long>(unplacedCus), static_cast<long>(unplacedDevices));
}

} // namespace
} // namespace resyncadd

// Runs the additions in a fixed order: bind objects, place units, cable links, assign devices,
// then clear what is left. The result is 1 whatever was skipped, so the trace and call log are the
// places to look for objects left undone.
int32_t resync_processAdditions()
{
    using namespace resyncadd;
    ScopedCursor wait(kWaitCursor);
    msgstack_pushMessage(kStatusText);
    // Filled while the added units are placed and used only after the cabling, hence its life
    // outside the inner block.
    OCL comGroups = ocl_new(kComGroupCapacity);
    Skipped skipped;
    {
        AddedSet added;
        runObjectPasses(added, skipped);
        HProc_reevaluateAllIOClusters();
        dir_reevaluateAllCUPs();
        resync_reviewHCuSerialNumbers();
        // The set is lent with the units still in it, as no pass here takes TYPE_HCU. A unit entry
        // that is not blanked by this call ends up among the leftovers of clearTheRest.
        const int32_t unplacedCus = resync_processAddedHCus(added.sta(), &comGroups);
        resync_connectNewHPortHChpidLinks();
        resync_connectNewHPortHPortLinks();
        dir_clearPortPortCache();
        resync_connectNewHCuHPortLinks();
        // Follows the CU-port links on purpose: cabling a CU to a CHPID is left alone when the
        // unit's segment already reaches the channel path, for instance through a switch cabled
        // just before.
        cableCuChpids(added, skipped);
        const int32_t unplacedDevices = resync_assignAllHDevsToStrings();
        // Taken after the assignment to strings and before checkDevices clears the add-pending
        // state of the devices; the list is used further down to complete the strings.
        OCL strings = newStrings();
        checkDevices(added, skipped);
        resync_connectNewHDevHCuLinks();
        resync_formComGroups(comGroups);
        resync_completeFourInterfaceStrings(strings);
        ocl_del(strings);
        // Needs the channel paths that the CHPID passes bound, since a pair with an unbound end is
        // passed over.
        resync_connectCFChpids();
        clearTheRest(added, skipped);
        resync_fixUpSpannedChpids();
        traceSummary(skipped, unplacedCus, unplacedDevices);
    }
    ocl_del(comGroups);
    msgstack_popMessage();
    return 1;
}

// Acknowledges the added ports and leaves other added objects pending. Three ports and one
// partition give three acknowledgements, a trace and the result false, which tells the caller that
// more than ports arrived.
bool resync_clearAddedHPorts()
{
    STA* added = sta_new(resyncadd::kAddedSetCapacity, HI_UPDATES_GROWTH, 0);
    // Passed by address because the call may have to replace the set while filling it.
    hiAddedHObjSet(&added);
    uint32_t others = 0;
    for (uint32_t i = 0; i < sta_size(added); ++i) {
        void* hobj = sta_at(added, i);
        if (HObj_check(hobj)->hdr.type != TYPE_HPORT) {
            ++others;
            continue;
        }
        resyncadd::acknowledge(hobj);
    }
    sta_del(added);
    if (others != 0)
        obuTrace(resyncadd::kResyncAddTrace, __FILE__, __LINE__, "the host added %lu objects besides ports",
                 static_cast<unsigned long>(others));
    return others == 0;
}

/*
 * Collects the host-side records (host CUs, host devices, CHPIDs, partitions and their links) that
 * can be reached from a physical or host record. Each public function walks arrays of the starting
 * record, or calls a smaller walk, and puts what it finds in the caller's list, whose handle may
 * change on the way. Walks through a SetCollector keep one entry per record; those that call
 * ocl_add directly append without looking for duplicates. The result is the size of the whole
 * list, so entries it held before the call count too. Walks in two stages keep the first stage in
 * a temporary list and free it before returning.
 */
#include "di/hiterat.h"

#include "di/chpidtambo.h"
#include "di/find.h"
#include "di/route.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// A null array counts as empty, so callers need no test of their own. The cast to T is unchecked:
// the caller must name the type the array really holds, which is why many visitors start with
// RECORD_CHECK.
template <class T, class Visit> void forEachOf(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

// The host CU is checked, not skipped when absent: a control unit is expected to have one here,
// whereas a device in addUnitDevices may lack its host device.
void addSegmentCus(const tagSEGMENT* segment, SetCollector& set)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    forEachOf<const tagCTRLUNIT>(segment->vlaCtrlunits, [&set](const tagCTRLUNIT* ctrlUnit) {
        RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
        RECORD_CHECK(ctrlUnit->lpHCu, TYPE_HCU);
        set.add(ctrlUnit->lpHCu);
    });
}

void addSegmentsOf(const tagCONTROLLER* controller, SetCollector& set)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    forEachOf<const tagSEGMENT>(controller->vlaSegments,
                                [&set](const tagSEGMENT* segment) { addSegmentCus(segment, set); });
}

// The segment, then every segment of its subsystem: always, or only when the
// subsystem type joins its controllers by communicator cables.
void addSubsystemOf(const tagSEGMENT* segment, SetCollector& set, bool always)
{
    // The segment's own host CUs go in whatever the subsystem type. When the whole subsystem is
    // walked below, this segment comes up a second time and the set drops the repeats.
    addSegmentCus(segment, set);
    const tagSUBSYSTEM* subsystem = segment_findSubsystem(segment);
    RECORD_CHECK(subsystem->lpSubsysType, TYPE_SUBSYSTYPE);
    // For a subsystem of two controllers with two segments each, a zero lComGroup leaves the host
    // CUs of the one starting segment, while a non-zero one, or always, brings in those of all
    // four.
    if (always || subsystem->lpSubsysType->lComGroup != 0)
        forEachOf<const tagCONTROLLER>(subsystem->vlaControllers,
                                       [&set](const tagCONTROLLER* controller) { addSegmentsOf(controller, set); });
}

void addDevIntCom(const tagDEVINT* devInt, SetCollector& set)
{
    addSubsystemOf(devInt_findSegment(devInt), set, false);
}

} // namespace

int32_t segment_HCuSet(const tagSEGMENT* segment, OCL* set)
{
    SetCollector collector(set);
    addSegmentCus(segment, collector);
    return ocl_size(*set);
}

int32_t controller_HCuSet(const tagCONTROLLER* controller, OCL* set)
{
    SetCollector collector(set);
    addSegmentsOf(controller, collector);
    return ocl_size(*set);
}

int32_t cuInt_HCuSet(const tagCUINT* cuInt, OCL* set)
{
    return segment_HCuSet(cuInt_findSegment(cuInt), set);
}

int32_t devInt_HCuComSet(const tagDEVINT* devInt, OCL* set)
{
    SetCollector collector(set);
    addDevIntCom(devInt, collector);
    return ocl_size(*set);
}

// Differs from devInt_HCuComSet only in passing true, so the whole subsystem is taken even when
// lComGroup is zero.
int32_t devInt_HCuSet(const tagDEVINT* devInt, OCL* set)
{
    SetCollector collector(set);
    addSubsystemOf(devInt_findSegment(devInt), collector, true);
    return ocl_size(*set);
}

int32_t controller_HCuComSet(const tagCONTROLLER* controller, OCL* set)
{
    SetCollector collector(set);
    // Host CUs of the controller itself are added before those reached through communicators. The
    // walk below meets them again, once or more for each segment, and relies on the collector to
    // keep one entry.
    addSegmentsOf(controller, collector);
    forEachOf<const tagSEGMENT>(controller->vlaSegments,
                                [&collector](const tagSEGMENT* segment) { addSubsystemOf(segment, collector, false); });
    return ocl_size(*set);
}

int32_t hosInt_HCuSet(const tagHOSINT* hosInt, OCL* set)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    // An interface with no device interface attached adds nothing; the set comes back as it was,
    // with its present size.
    if (hosInt->lpDevInt != nullptr)
        segment_HCuSet(devInt_findSegment(hosInt->lpDevInt), set);
    return ocl_size(*set);
}

int32_t hos_HCuComSet(const tagHOS* hos, OCL* set)
{
    RECORD_CHECK(hos, TYPE_HOS);
    // One collector serves all interfaces of the host, so a host CU reached through two of them is
    // entered once.
    SetCollector collector(set);
    forEachOf<const tagHOSINT>(hos->vlaHosInts, [&collector](const tagHOSINT* hosInt) {
        RECORD_CHECK(hosInt, TYPE_HOSINT);
        if (hosInt->lpDevInt != nullptr)
            addDevIntCom(hosInt->lpDevInt, collector);
    });
    return ocl_size(*set);
}

namespace {

// Shared by the unit and the host walk, so both skip a device that has no host device.
void addUnitDevices(const tagUNIT* unit, SetCollector& set)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    forEachOf<const tagDEVICE>(unit->vlaDevices, [&set](const tagDEVICE* device) {
        RECORD_CHECK(device, TYPE_DEVICE);
        if (device->lpHDev != nullptr)
            set.add(device->lpHDev);
    });
}

} // namespace

int32_t unit_HDevSet(const tagUNIT* unit, OCL* set)
{
    SetCollector collector(set);
    addUnitDevices(unit, collector);
    return ocl_size(*set);
}

int32_t hos_HDevSet(const tagHOS* hos, OCL* set)
{
    RECORD_CHECK(hos, TYPE_HOS);
    SetCollector collector(set);
    forEachOf<const tagUNIT>(hos->vlaUnits, [&collector](const tagUNIT* unit) { addUnitDevices(unit, collector); });
    return ocl_size(*set);
}

namespace {

// The device list is only read and stays the caller's to free. Host CUs shared by several devices
// are entered once.
void addHCusOfHDevs(OCL devices, OCL* set)
{
    SetCollector collector(set);
    for (int32_t d = 0; d < ocl_size(devices); ++d) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, d));
        forEachOf<const tagHCU>(device->vlaHCus, [&collector](const tagHCU* hostCu) { collector.add(hostCu); });
    }
}

} // namespace

// Gets the host CUs by way of the unit's host devices and not through segments, so a unit without
// host devices adds none. The devices stay in a temporary list and never reach the caller's set.
int32_t unit_HCuLogicalSet(const tagUNIT* unit, OCL* set)
{
    OCL devices = ocl_new(16);
    unit_HDevSet(unit, &devices);
    addHCusOfHDevs(devices, set);
    ocl_del(devices);
    return ocl_size(*set);
}

int32_t hos_HCuLogicalSet(const tagHOS* hos, OCL* set)
{
    OCL devices = ocl_new(16);
    hos_HDevSet(hos, &devices);
    addHCusOfHDevs(devices, set);
    ocl_del(devices);
    return ocl_size(*set);
}

int32_t path_HChpidSet(const tagPATH* path, OCL* set)
{
    RECORD_CHECK(path, TYPE_PATH);
    SetCollector collector(set);
    // CHPIDs outside the current view are dropped here, so path_HCuChpidSet, which starts from
    // this set, does not see them either.
    forEachOf<const tagHCHPID>(path->vlaPathHChpids, [&collector](const tagHCHPID* hchpid) {
        if (HChpid_inCurrentView(hchpid))
            collector.add(hchpid);
    });
    return ocl_size(*set);
}

// The list mixes two kinds of entry: single CHPID links, and for each floating route a pair made
// of the CHPID and then its host CU. A reader must take such a pair together, and the size counts
// both halves: a CHPID with 3 links and 2 floating host CUs gives 3 + 2 * 2 = 7 entries, or 3 with
// noFloating.
int32_t path_HCuChpidSet(const tagPATH* path, OCL* list, bool noFloating)
{
    OCL chpids = ocl_new(4);
    path_HChpidSet(path, &chpids);
    // ocl_add may move the list, so the handle is stored back through the caller's pointer after
    // every entry.
    auto append = [list](const void* entry) { *list = ocl_add(*list, reinterpret_cast<intptr_t>(entry)); };
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        // A spanned CHPID with no links of its own borrows the links of its instances in the other
        // channel subsystems. If it has links, the instances are not consulted. A subsystem
        // without an instance yields null and is passed over.
        if (vla_size(chpid->vlaHCuChpids) == 0 && chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
            for (uint32_t css = 0; css < CSS_COUNT; ++css) {
                const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
                if (instance != nullptr && instance != chpid)
                    forEachOf<const tagHCUCHPID>(instance->vlaHCuChpids, append);
            }
        }
        forEachOf<const tagHCUCHPID>(chpid->vlaHCuChpids, append);
        // Only a Tambo CHPID floats; another one marked managed has no
        // floating route to ask for.
        if (noFloating || chpid->eManaged != 'Y' || !HChpid_isTambo(chpid))
            continue;
        // The host CUs are gathered apart from the result because each must be preceded by its
        // CHPID there.
        OCL hostCus = ocl_new(8);
        HChpid_getManagedHCus(chpid, &hostCus);
        for (int32_t c = 0; c < ocl_size(hostCus); ++c) {
            append(chpid);
            append(reinterpret_cast<const tagHCU*>(ocl_at(hostCus, c)));
        }
        ocl_del(hostCus);
    }
    ocl_del(chpids);
    return ocl_size(*list);
}

// Selects by the managed mark alone. Whether a CHPID can float is left to callers such as
// HCu_getManagedHChpids.
int32_t HCP_getManagedHChpids(tagHCP* container, OCL* list)
{
    OCL chpids = ocl_new(256);
    HCP_HChpidSet(container, &chpids);
    for (int32_t i = 0; i < ocl_size(chpids); ++i)
        if (reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i))->eManaged == 'Y')
            *list = ocl_add(*list, ocl_at(chpids, i));
    ocl_del(chpids);
    return ocl_size(*list);
}

int32_t HProc_getManagedHCus(const tagHPROC* proc, OCL* list)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    SetCollector collector(list);
    forEachOf<const tagHCUPROC>(proc->vlaHCuProcs, [&collector](const tagHCUPROC* link) {
        if (link->ulMngdChpidCount != 0)
            collector.add(link->lpHCu);
    });
    return ocl_size(*list);
}

// Two filters apply: the processor must have managed CHPIDs counted for the host CU, and this
// CHPID must have a floating route to it. A CHPID that cannot float leaves the list untouched.
int32_t HChpid_getManagedHCus(const tagHCHPID* chpid, OCL* list)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // Only a Tambo CHPID floats.
    if (!HChpid_isTambo(chpid))
        return ocl_size(*list);
    OCL hostCus = ocl_new(8);
    HProc_getManagedHCus(chpid->lpChpidProc, &hostCus);
    for (int32_t c = 0; c < ocl_size(hostCus); ++c) {
        const auto* hostCu = reinterpret_cast<const tagHCU*>(ocl_at(hostCus, c));
        if (HChpidCu_hasAFloatingRoute(chpid, hostCu))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(hostCu));
    }
    ocl_del(hostCus);
    return ocl_size(*list);
}

int32_t HProc_getManagedHChpids(tagHPROC* proc, OCL* list)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    // A processor without entries in vlaHCSs is itself the container of its CHPIDs; otherwise each
    // entry is a container and their CHPIDs are appended in turn.
    if (vla_size(proc->vlaHCSs) == 0)
        return HCP_getManagedHChpids(reinterpret_cast<tagHCP*>(proc), list);
    forEachOf<tagHCS>(proc->vlaHCSs,
                      [list](tagHCS* cs) { HCP_getManagedHChpids(reinterpret_cast<tagHCP*>(cs), list); });
    return ocl_size(*list);
}

// The opposite direction of HChpid_getManagedHCus. Each processor link gets a fresh temporary
// list, and the collector outside the loop keeps a CHPID single when several links lead to it.
int32_t HCu_getManagedHChpids(const tagHCU* hostCu, OCL* list)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    SetCollector collector(list);
    forEachOf<tagHCUPROC>(hostCu->vlaHCuProcs, [hostCu, &collector](tagHCUPROC* link) {
        OCL chpids = ocl_new(16);
        HCP_getManagedHChpids(HCuProc_getHCP(link), &chpids);
        for (int32_t i = 0; i < ocl_size(chpids); ++i) {
            const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
            // Only a Tambo CHPID floats.
            if (HChpid_isTambo(chpid) && HChpidCu_hasAFloatingRoute(chpid, hostCu))
                collector.add(chpid);
        }
        ocl_del(chpids);
    });
    return ocl_size(*list);
}

namespace {

// Link types of CHPID-partition links.
constexpr uint32_t HCHPIDPART_LINK_CANDIDATE = 1;
constexpr uint32_t HCHPIDPART_LINK_ACCESS = 2;

// An access link needs only the access flag. A candidate link is judged by the access mode of its
// CHPID: with the access and shared flags set, a candidate link to a mode 3 CHPID passes and one
// to a mode 2 CHPID does not. Unknown link types and modes are refused.
bool linkAdmitted(const tagHCHPIDPART* link, uint16_t selection)
{
    RECORD_CHECK(link, TYPE_HCHPIDPART);
    if (link->ulLinkType == HCHPIDPART_LINK_ACCESS)
        return (selection & HCHPIDPART_ACCESS) != 0;
    if (link->ulLinkType != HCHPIDPART_LINK_CANDIDATE)
        return false;
    RECORD_CHECK(link->lpHChpid, TYPE_HCHPID);
    switch (link->lpHChpid->ulAccessMode) {
    case 1:
        return (selection & HCHPIDPART_CANDIDATE_DEDICATED) != 0;
    case 2:
        return (selection & HCHPIDPART_CANDIDATE_RECONFIG) != 0;
    case 3:
    case 4:
        return (selection & HCHPIDPART_CANDIDATE_SHARED) != 0;
    default:
        return false;
    }
}

// The link's routes reach the CU interface and no other.
bool runsOnlyTo(const tagHCUCHPID* hostLink, const tagCUINT* cuInt)
{
    OCL cuInts = set_new(4);
    // The count is tested first, so a link whose routes reach no CU interface gives false without
    // reading entry 0. Two interfaces also give false, even if cuInt is one of them.
    const bool only =
        HCuChpid_cuIntSet(hostLink, &cuInts) == 1 && ocl_at(cuInts, 0) == reinterpret_cast<intptr_t>(cuInt);
    ocl_del(cuInts);
    return only;
}

} // namespace

int32_t HChpid_HPartSet(const tagHCHPID* chpid, OCL* set, uint16_t selection)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    SetCollector collector(set);
    forEachOf<const tagHCHPIDPART>(chpid->vlaHChpidParts, [&collector, selection](const tagHCHPIDPART* link) {
        if (linkAdmitted(link, selection) && link->lpHPart != nullptr)
            collector.add(link->lpHPart);
    });
    return ocl_size(*set);
}

int32_t HPart_HChpidSet(const tagHPART* part, OCL* set, uint16_t selection)
{
    RECORD_CHECK(part, TYPE_HPART);
    SetCollector collector(set);
    forEachOf<const tagHCHPIDPART>(part->vlaHChpidParts, [&collector, selection](const tagHCHPIDPART* link) {
        if (linkAdmitted(link, selection) && link->lpHChpid != nullptr)
            collector.add(link->lpHChpid);
    });
    return ocl_size(*set);
}

// Scans every element of every route, as an interface may recur on several routes; the collector
// keeps it once. The route list is freed on return, while the set holds the CU interface records
// themselves.
int32_t HCuChpid_cuIntSet(const tagHCUCHPID* hostLink, OCL* set)
{
    const std::unique_ptr<IRouteList> routes = HCuChpids_getRoutesForOne(hostLink, nullptr);
    SetCollector collector(set);
    for (int32_t r = 0; r < routes->size(); ++r) {
        const IRoute* route = routes->at(r);
        for (int32_t e = 0; e < route->size(); ++e)
            if (route->at(e)->type == TYPE_CUINT)
                collector.add(route->at(e));
    }
    return ocl_size(*set);
}

int32_t HCu_definedViaCuIntHCuChpidSet(const tagHCU* hostCu, const tagCUINT* cuInt, OCL* set)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    RECORD_CHECK(cuInt, TYPE_CUINT);
    SetCollector collector(set);
    forEachOf<tagHCUCHPID>(hostCu->vlaHCuChpids, [&](tagHCUCHPID* hostLink) {
        tagHCHPID* chpid = hostLink->lpHChpid;
        if (!HChpid_inCurrentView(chpid))
            return;
        // The link's own routes decide first. Only when they fail, and the CHPID is spanned, are
        // its instances in other channel subsystems asked.
        if (runsOnlyTo(hostLink, cuInt)) {
            collector.add(hostLink);
            return;
        }
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            return;
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            // The CHPID's own subsystem was covered by the test above.
            if (css == chpid->ulCssId || !obuChpidIsSpannedInCSS(chpid, css))
                continue;
            tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
            const tagHCUCHPID* other = instance != nullptr ? HCuChpid_find(hostCu, instance) : nullptr;
            if (other != nullptr && runsOnlyTo(other, cuInt)) {
                // What goes in is the link being examined, not the one of the other instance that
                // qualified it. The return ends this link's visit only; the walk goes on with the
                // next link.
                collector.add(hostLink);
                return;
            }
        }
    });
    return ocl_size(*set);
}

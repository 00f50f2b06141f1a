/*
 * Collects related records of the configuration model, or counts them, by walking the record
 * arrays from owner to member. The collecting functions put record addresses into the caller's set
 * and return the size of the whole set, so anything it held before is counted too; port_pathSet
 * alone insists on an empty set. The handle may change as the set grows, so it is passed by
 * address down through the nested visitors. Some functions build on others: the controller's
 * strings come from its segments, theirs from the device interfaces, and PCS_pathSet filters what
 * machine_pathSet finds.
 */
#include "di/relsets.h"

#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/find.h"
#include "di/switch.h"
#include "di/view.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// Calls visit for every element of the array as a record of type T.
template <class T, class Visit> void forEach(const tagVLA* array, Visit visit)
{
    // A null array counts as empty, so callers pass optional arrays without a test of their own.
    // The size is read again on each round.
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

// set_add returns the handle to use from now on. Storing it back through the pointer lets the
// caller and the enclosing visitors see it.
void add(OCL* set, const void* record)
{
    *set = set_add(*set, reinterpret_cast<intptr_t>(record));
}

template <class Visit> void forEachSegment(const tagCONTROLLER* controller, Visit visit)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    forEach<const tagSEGMENT>(controller->vlaSegments, visit);
}

// The paths above the port; a switch met again (only a damaged model
// chains switches in a ring) adds nothing more.
void addPortPaths(const tagPORT* port, OCL* set, std::vector<const tagSWITCH*>& met)
{
    PHYSREC_CHECK(port, TYPE_PORT);
    if (port->lpSuper == nullptr)
        return;
    // What lies above decides the case: a path is a result, a link leads up into another switch,
    // and anything else ends the search here.
    const tagHEADER* source = cableSrc_logSuper(port->lpSuper);
    if (source == nullptr)
        return;
    if (source->type == TYPE_PATH) {
        add(set, source);
        return;
    }
    if (source->type != TYPE_LINK)
        return;
    const auto* link = reinterpret_cast<const tagLINK*>(source);
    const tagSWITCH* upper = link->lpSwitch;
    PHYSREC_CHECK(upper, TYPE_SWITCH);
    if (std::find(met.begin(), met.end(), upper) != met.end())
        return;
    // The list is passed by reference and never shortened, so it covers the whole search and not
    // just the current branch. Each deeper step through a switch adds one not yet listed, which
    // bounds the recursion by the number of switches.
    met.push_back(upper);
    const int32_t index = link_getIndex(link);
    // The link is the lower side of the upper switch. Only ports permitted to connect to its index
    // can carry a path down to it, so the search goes on above those alone.
    for (int32_t p = 0; p < upper->lPortCount; ++p) {
        if (switch_isConnectionPermitted(upper, p, index))
            addPortPaths(upper->lpPorts[p], set, met);
    }
}

} // namespace

int32_t port_pathSet(const tagPORT* port, OCL* set)
{
    // The set must exist and be empty, which makes the returned size the number of paths found for
    // this port alone.
    LOCALASSERT(set != nullptr && *set != nullptr && ocl_size(*set) == 0);
    // The port's own switch counts as met from the start, so a ring leading back to it ends there.
    std::vector<const tagSWITCH*> met{port->lpSwitch};
    addPortPaths(port, set, met);
    return ocl_size(*set);
}

// Goes down from segments to channel adapters to their interfaces. The inner lambdas capture the
// pointer to the set, not the handle, and so keep working after add has replaced the handle.
int32_t controller_cuIntSet(const tagCONTROLLER* controller, OCL* set)
{
    forEachSegment(controller, [set](const tagSEGMENT* segment) {
        forEach<const tagCA>(segment->vlaCAs, [set](const tagCA* ca) {
            forEach<const tagCUINT>(ca->vlaCuInts, [set](const tagCUINT* cuInt) { add(set, cuInt); });
        });
    });
    return ocl_size(*set);
}

int32_t segment_devIntSet(const tagSEGMENT* segment, OCL* set)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    forEach<const tagDA>(segment->vlaDAs, [set](const tagDA* da) {
        forEach<const tagDEVINT>(da->vlaDevInts, [set](const tagDEVINT* devInt) { add(set, devInt); });
    });
    return ocl_size(*set);
}

// An interface not attached to a string is passed over, so no null gets into the set.
int32_t devInt_hosSet(const tagDEVINT* devInt, OCL* set)
{
    PHYSREC_CHECK(devInt, TYPE_DEVINT);
    forEach<const tagHOSINT>(devInt->vlaHosInts, [set](const tagHOSINT* hosInt) {
        if (hosInt->lpHos != nullptr)
            add(set, hosInt->lpHos);
    });
    return ocl_size(*set);
}

namespace {

void addSegmentStrings(const tagSEGMENT* segment, OCL* set)
{
    forEach<const tagDA>(segment->vlaDAs, [set](const tagDA* da) {
        // The returned size is ignored because it is a running total over the whole set, not the
        // share of this interface.
        forEach<const tagDEVINT>(da->vlaDevInts, [set](const tagDEVINT* devInt) { devInt_hosSet(devInt, set); });
    });
}

} // namespace

int32_t controller_hosSet(const tagCONTROLLER* controller, OCL* set)
{
    forEachSegment(controller, [set](const tagSEGMENT* segment) { addSegmentStrings(segment, set); });
    return ocl_size(*set);
}

// The answer can be wider than the segment. If its subsystem has two controllers and a nonzero
// lComGroup, the strings of both controllers are added, including those on their other segments.
// With lComGroup 0, or no subsystem or subsystem type, only the segment's own strings are.
int32_t segment_hosSet(const tagSEGMENT* segment, OCL* set)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    // Controllers of a common group reach the strings of them all.
    const tagSUBSYSTEM* subsystem = segment_findSubsystem(segment);
    if (subsystem != nullptr && subsystem->lpSubsysType != nullptr && subsystem->lpSubsysType->lComGroup != 0) {
        forEach<const tagCONTROLLER>(subsystem->vlaControllers,
                                     [set](const tagCONTROLLER* controller) { controller_hosSet(controller, set); });
        return ocl_size(*set);
    }
    addSegmentStrings(segment, set);
    return ocl_size(*set);
}

int32_t hos_controllerSet(const tagHOS* hos, OCL* set)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    forEach<const tagHOSINT>(hos->vlaHosInts, [set](const tagHOSINT* hosInt) {
        const tagDEVINT* devInt = hosInt->lpDevInt;
        // Climbs from the string's interface to device interface, adapter and segment. The tests
        // must stay in this order, since each one guards the pointer read by the next; a string
        // interface with a gap on the way adds nothing.
        if (devInt == nullptr || devInt->lpDevIntDA == nullptr || devInt->lpDevIntDA->lpDASegment == nullptr)
            return;
        const tagCONTROLLER* controller = devInt->lpDevIntDA->lpDASegment->lpController;
        if (controller != nullptr)
            add(set, controller);
    });
    return ocl_size(*set);
}

int32_t hos_deviceSet(const tagHOS* hos, OCL* set)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    forEach<const tagUNIT>(hos->vlaUnits, [set](const tagUNIT* unit) {
        forEach<const tagDEVICE>(unit->vlaDevices, [set](const tagDEVICE* device) { add(set, device); });
    });
    return ocl_size(*set);
}

// Ordinary paths are added unconditionally, but a floating path only if a host CHPID is found for
// it.
int32_t machine_pathSet(const tagMACHINE* machine, OCL* set)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    forEach<const tagPATH>(machine->vlaPaths, [set](const tagPATH* path) { add(set, path); });
    forEach<const tagPATH>(machine->vlaFloatingPaths, [set](const tagPATH* path) {
        if (path_findHChpid(path) != nullptr)
            add(set, path);
    });
    return ocl_size(*set);
}

// The model is entered on the host side: the channel subsystem's processor gives the machine, and
// the machine's paths are then narrowed to those carrying this subsystem's id.
int32_t PCS_pathSet(const tagPCS* pcs, OCL* set)
{
    PHYSREC_CHECK(pcs, TYPE_PCS);
    const tagHCS* hcs = pcs->lpHCs;
    PHYSREC_CHECK(hcs, TYPE_HCS);
    // A working set of its own is needed because the machine's paths must be filtered before they
    // reach the caller's set. It is deleted below once the matches are copied.
    OCL paths = ocl_new(64);
    machine_pathSet(HProc_machine(hcs->lpHProc), &paths);
    for (int32_t i = 0; i < ocl_size(paths); ++i) {
        auto* path = reinterpret_cast<const tagPATH*>(ocl_at(paths, i));
        // The path's id is signed and the subsystem's is not. A path id of -1 becomes 4294967295
        // in the cast and so matches none of the small ids.
        if (static_cast<uint32_t>(path->lCssId) == hcs->ulCssId)
            add(set, path);
    }
    ocl_del(paths);
    return ocl_size(*set);
}

int32_t controller_countBoundCtrlUnits(const tagCONTROLLER* controller)
{
    int32_t count = 0;
    forEachSegment(controller, [&count](const tagSEGMENT* segment) {
        forEach<const tagCTRLUNIT>(segment->vlaCtrlunits, [&count](const tagCTRLUNIT* ctrlUnit) {
            // The count takes in each control unit on the controller's segments. One without a
            // host unit fails the assertion; it is not quietly left out of the count.
            LOCALASSERT(ctrlUnit->lpHCu != nullptr);
            ++count;
        });
    });
    return count;
}

int32_t controller_countCabledCuInts(const tagCONTROLLER* controller)
{
    // Reuses controller_cuIntSet for the walk and then tests each interface for a cable, so both
    // functions agree on which interfaces belong to the controller.
    OCL cuInts = ocl_new(16);
    controller_cuIntSet(controller, &cuInts);
    int32_t count = 0;
    for (int32_t i = 0; i < ocl_size(cuInts); ++i)
        if (reinterpret_cast<const tagCUINT*>(ocl_at(cuInts, i))->cm.lpCable != nullptr)
            ++count;
    ocl_del(cuInts);
    return count;
}

int32_t controller_countLinkedDevInts(const tagCONTROLLER* controller)
{
    int32_t count = 0;
    forEachSegment(controller, [&count](const tagSEGMENT* segment) {
        forEach<const tagDA>(segment->vlaDAs, [&count](const tagDA* da) {
            forEach<const tagDEVINT>(da->vlaDevInts, [&count](const tagDEVINT* devInt) {
                // A missing array and an empty one both mean not linked. An interface with three
                // string interfaces still counts once.
                if (devInt->vlaHosInts != nullptr && vla_size(devInt->vlaHosInts) > 0)
                    ++count;
            });
        });
    });
    return count;
}

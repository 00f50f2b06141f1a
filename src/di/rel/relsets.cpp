// Relationship iterators over controllers, segments, adapters, strings and
// devices: the containment of the control-unit side.
#include "di/relsets.h"

#include "cmrec.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "hi/hdev.h"
#include "objs/op.h"
#include "physrec.h"
#include "poolset.h"
#include "relset.h"

namespace {

template <class Visit> void forEachSegment(const tagCONTROLLER* controller, Visit visit)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    rel_forEach<const tagSEGMENT>(controller->vlaSegments, visit);
}

// Every device adapter of the segment; with a common group, those of every
// segment of every controller of its subsystem as well.
template <class Visit> void forEachReachedDA(const tagSEGMENT* segment, Visit visit)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    rel_forEach<const tagDA>(segment->vlaDAs, visit);
    const tagSUBSYSTEM* subsystem = segment_findSubsystem(segment);
    if (subsystem == nullptr || subsystem->lpSubsysType == nullptr || subsystem->lpSubsysType->lComGroup == 0)
        return;
    // The segment's own controller is not left out of this walk, so its adapters can be visited a
    // second time. A visitor must bear that; the callers here do, since they add to sets.
    rel_forEach<const tagCONTROLLER>(subsystem->vlaControllers, [&](const tagCONTROLLER* controller) {
        forEachSegment(controller, [&](const tagSEGMENT* other) { rel_forEach<const tagDA>(other->vlaDAs, visit); });
    });
}

// Takes the RelList and not the bare list, so the caller's choice between SET and APPEND decides
// whether devices already present are repeated.
void addUnitDevices(const tagHOS* hos, RelList& list)
{
    rel_forEach<const tagUNIT>(hos->vlaUnits, [&list](const tagUNIT* unit) {
        rel_forEach<const tagDEVICE>(unit->vlaDevices, [&list](const tagDEVICE* device) { list.add(device); });
    });
}

// For callers that cannot answer without a segment: both the interface and the segment found for
// it are checked, so the result is used without a further test.
const tagSEGMENT* requiredSegment(const tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    const tagSEGMENT* segment = cuInt_findSegment(cuInt);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return segment;
}

// The unit is required, but its string may be null, which the callers turn into an answer that
// adds nothing.
const tagHOS* stringOf(const tagDEVICE* device)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    RECORD_CHECK(device->lpUnit, TYPE_UNIT);
    return device->lpUnit->lpHos;
}

} // namespace

int32_t controller_segmentSet(const tagCONTROLLER* controller, OCL* list)
{
    RelList out(list);
    forEachSegment(controller, [&out](const tagSEGMENT* segment) { out.add(segment); });
    return out.size();
}

// The outer RelList adds nothing itself; it holds the index that the segment builders share, so
// the whole controller is gathered as one set.
int32_t controller_cuIntSet(const tagCONTROLLER* controller, OCL* list)
{
    const RelList out(list);
    forEachSegment(controller, [list](const tagSEGMENT* segment) { segment_cuIntSet(segment, list); });
    return out.size();
}

int32_t controller_devIntSet(const tagCONTROLLER* controller, OCL* list)
{
    const RelList out(list);
    forEachSegment(controller, [list](const tagSEGMENT* segment) { segment_devIntSet(segment, list); });
    return out.size();
}

// Walks the adapters of the controller's own segments directly. Unlike segment_hosSet it does not
// follow a common group, so strings attached only to other controllers of the subsystem are left
// out.
int32_t controller_hosSet(const tagCONTROLLER* controller, OCL* list)
{
    RelList out(list);
    forEachSegment(controller, [list](const tagSEGMENT* segment) {
        rel_forEach<const tagDA>(segment->vlaDAs, [list](const tagDA* da) { da_hosSet(da, list); });
    });
    return out.size();
}

int32_t segment_cuIntSet(const tagSEGMENT* segment, OCL* list)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RelList out(list);
    rel_forEach<const tagCA>(segment->vlaCAs, [&out](const tagCA* ca) {
        rel_forEach<const tagCUINT>(ca->vlaCuInts, [&out](const tagCUINT* cuInt) { out.add(cuInt); });
    });
    return out.size();
}

int32_t segment_devIntSet(const tagSEGMENT* segment, OCL* list)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RelList out(list);
    rel_forEach<const tagDA>(segment->vlaDAs, [&out](const tagDA* da) {
        rel_forEach<const tagDEVINT>(da->vlaDevInts, [&out](const tagDEVINT* devInt) { out.add(devInt); });
    });
    return out.size();
}

// Includes the strings reached through a common group. A string attached to several of the
// adapters visited is listed once, as da_hosSet adds to the same set.
int32_t segment_hosSet(const tagSEGMENT* segment, OCL* list)
{
    RelList out(list);
    forEachReachedDA(segment, [list](const tagDA* da) { da_hosSet(da, list); });
    return out.size();
}

int32_t segment_hosIntSet(const tagSEGMENT* segment, OCL* list)
{
    RelList out(list);
    forEachReachedDA(segment, [list](const tagDA* da) { da_hosIntSet(da, list); });
    return out.size();
}

// Strings are settled first, in a list of their own, so a string reached through four adapters has
// its devices walked once and not four times.
int32_t segment_deviceSet(const tagSEGMENT* segment, OCL* list)
{
    RelTemp strings;
    segment_hosSet(segment, strings.handle());
    RelList out(list);
    rel_forEachIn<const tagHOS>(strings.get(), [&out](const tagHOS* hos) { addUnitDevices(hos, out); });
    return out.size();
}

int32_t cuInt_devIntSet(const tagCUINT* cuInt, OCL* list)
{
    return segment_devIntSet(requiredSegment(cuInt), list);
}

int32_t cuInt_hosSet(const tagCUINT* cuInt, OCL* list)
{
    return segment_hosSet(requiredSegment(cuInt), list);
}

int32_t cuInt_hosIntSet(const tagCUINT* cuInt, OCL* list)
{
    return segment_hosIntSet(requiredSegment(cuInt), list);
}

int32_t da_hosIntSet(const tagDA* da, OCL* list)
{
    RECORD_CHECK(da, TYPE_DA);
    RelList out(list);
    rel_forEach<const tagDEVINT>(da->vlaDevInts, [&out](const tagDEVINT* devInt) {
        rel_forEach<const tagHOSINT>(devInt->vlaHosInts, [&out](const tagHOSINT* hosInt) { out.add(hosInt); });
    });
    return out.size();
}

// The RelList here keeps one index for all the interfaces of the adapter; devInt_hosSet finds it
// by the address of the list.
int32_t da_hosSet(const tagDA* da, OCL* list)
{
    RECORD_CHECK(da, TYPE_DA);
    const RelList out(list);
    rel_forEach<const tagDEVINT>(da->vlaDevInts, [list](const tagDEVINT* devInt) { devInt_hosSet(devInt, list); });
    return out.size();
}

// A string interface not attached to a string has a null lpHos and is skipped.
int32_t devInt_hosSet(const tagDEVINT* devInt, OCL* list)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    RelList out(list);
    rel_forEach<const tagHOSINT>(devInt->vlaHosInts, [&out](const tagHOSINT* hosInt) {
        if (hosInt->lpHos != nullptr)
            out.add(hosInt->lpHos);
    });
    return out.size();
}

int32_t devInt_deviceSet(const tagDEVINT* devInt, OCL* list)
{
    // Needed for its index. The first string may be appended unsearched by hos_deviceSet; if that
    // leaves 40 devices, the next string's first addition reads those 40 into this index and then
    // looks itself up, so later additions still see them.
    const RelList out(list);
    RelTemp strings;
    devInt_hosSet(devInt, strings.handle());
    rel_forEachIn<const tagHOS>(strings.get(), [list](const tagHOS* hos) { hos_deviceSet(hos, list); });
    return out.size();
}

// Climbs from string interface to device interface, adapter and segment. It stops at the segments
// directly attached; the common group is followed only by hosInt_segmentSet.
int32_t hos_segmentSet(const tagHOS* hos, OCL* list)
{
    RECORD_CHECK(hos, TYPE_HOS);
    RelList out(list);
    rel_forEach<const tagHOSINT>(hos->vlaHosInts, [&out](const tagHOSINT* hosInt) {
        // A device interface not yet placed in an adapter reaches nothing.
        const tagDEVINT* devInt = hosInt->lpDevInt;
        if (devInt != nullptr && devInt->lpDevIntDA != nullptr && devInt->lpDevIntDA->lpDASegment != nullptr)
            out.add(devInt->lpDevIntDA->lpDASegment);
    });
    return out.size();
}

// Two segments of one controller lead to the same record, which the set keeps once. A segment
// without a controller is skipped.
int32_t hos_controllerSet(const tagHOS* hos, OCL* list)
{
    RelTemp segments;
    hos_segmentSet(hos, segments.handle());
    RelList out(list);
    rel_forEachIn<const tagSEGMENT>(segments.get(), [&out](const tagSEGMENT* segment) {
        if (segment->lpController != nullptr)
            out.add(segment->lpController);
    });
    return out.size();
}

int32_t hos_deviceSet(const tagHOS* hos, OCL* list)
{
    RECORD_CHECK(hos, TYPE_HOS);
    // An empty list has nothing to collide with, so devices are appended without a search. This
    // relies on a device standing in only one place within the string. As soon as the list has a
    // member, set semantics apply.
    RelList out(list, ocl_size(*list) == 0 ? RelList::APPEND : RelList::SET);
    addUnitDevices(hos, out);
    return out.size();
}

// Counts the string's devices, checking on the way that each is bound to an HDEV record; the count
// is not a number of distinct HDEVs.
int32_t hos_countHDevs(const tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    int32_t count = 0;
    rel_forEach<const tagUNIT>(hos->vlaUnits, [&count](const tagUNIT* unit) {
        rel_forEach<const tagDEVICE>(unit->vlaDevices, [&count](const tagDEVICE* device) {
            RECORD_CHECK(device->lpHDev, TYPE_HDEV);
            ++count;
        });
    });
    return count;
}

// The segment of the interface comes first in what is added. With a common group, all segments of
// all controllers of the subsystem follow, and the first one, when met again, is dropped by the
// set. An interface with no device interface adds nothing.
int32_t hosInt_segmentSet(const tagHOSINT* hosInt, OCL* list)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RelList out(list);
    if (hosInt->lpDevInt == nullptr)
        return out.size();
    const tagSEGMENT* segment = devInt_findSegment(hosInt->lpDevInt);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    out.add(segment);
    const tagSUBSYSTEM* subsystem = segment_findSubsystem(segment);
    if (subsystem == nullptr || subsystem->lpSubsysType == nullptr || subsystem->lpSubsysType->lComGroup == 0)
        return out.size();
    rel_forEach<const tagCONTROLLER>(subsystem->vlaControllers, [list](const tagCONTROLLER* controller) {
        controller_segmentSet(controller, list);
    });
    return out.size();
}

// A device whose unit has no string leaves the list unchanged, and the result is its present size,
// not zero.
int32_t device_segmentSet(const tagDEVICE* device, OCL* list)
{
    const tagHOS* hos = stringOf(device);
    return hos != nullptr ? hos_segmentSet(hos, list) : RelList(list).size();
}

int32_t device_pathSet(const tagDEVICE* device, OCL* list)
{
    const tagHOS* hos = stringOf(device);
    return hos != nullptr ? hos_pathSet(hos, list) : RelList(list).size();
}

// Reaches devices through the host definition: the control unit's HCU gives HDEVs, and those bound
// to a device are appended, without a check for repeats. With no HCU the temporary list stays
// empty and the walk does nothing.
int32_t ctrlunit_deviceSet(const tagCTRLUNIT* ctrlUnit, OCL* list)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    RelList out(list, RelList::APPEND);
    RelTemp devices;
    if (ctrlUnit->lpHCu != nullptr)
        HCu_HDevSet(ctrlUnit->lpHCu, devices.handle());
    rel_forEachIn<const tagHDEV>(devices.get(), [&out](const tagHDEV* hdev) {
        if (hdev->lpDevice != nullptr)
            out.add(hdev->lpDevice);
    });
    return out.size();
}

// Unlike obj_allSet, which accepts a list that already has members, this one must be given an
// empty list.
int32_t subsystem_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    return poolset_appendAll(TYPE_SUBSYSTEM, list);
}

int32_t obj_allSet(OCL* list, OBJTYPEID type)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    return poolset_appendAll(type, list);
}

// Each control unit of the segments is expected to be bound to an HCU. That is asserted, not
// filtered, so the count covers all entries of vlaCtrlunits.
int32_t controller_countBoundCtrlUnits(const tagCONTROLLER* controller)
{
    int32_t count = 0;
    forEachSegment(controller, [&count](const tagSEGMENT* segment) {
        rel_forEach<const tagCTRLUNIT>(segment->vlaCtrlunits, [&count](const tagCTRLUNIT* ctrlUnit) {
            LOCALASSERT(ctrlUnit->lpHCu != nullptr);
            ++count;
        });
    });
    return count;
}

// Counts over the set of interfaces, so an interface adds at most one to the result.
int32_t controller_countCabledCuInts(const tagCONTROLLER* controller)
{
    RelTemp cuInts;
    controller_cuIntSet(controller, cuInts.handle());
    int32_t count = 0;
    rel_forEachIn<const tagCUINT>(cuInts.get(), [&count](const tagCUINT* cuInt) {
        if (cuInt->cm.lpCable != nullptr)
            ++count;
    });
    return count;
}

// Counts device interfaces, not their connections: one with three string interfaces adds 1, one
// with none adds 0.
int32_t controller_countLinkedDevInts(const tagCONTROLLER* controller)
{
    int32_t count = 0;
    forEachSegment(controller, [&count](const tagSEGMENT* segment) {
        rel_forEach<const tagDA>(segment->vlaDAs, [&count](const tagDA* da) {
            rel_forEach<const tagDEVINT>(da->vlaDevInts, [&count](const tagDEVINT* devInt) {
                if (physrec_count(devInt->vlaHosInts) > 0)
                    ++count;
            });
        });
    });
    return count;
}

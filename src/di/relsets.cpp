#include "di/relsets.h"

#include "objs/set.h"
#include "physrec.h"

namespace {

// Calls visit for every element of the array as a record of type T.
template <class T, class Visit> void forEach(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

void add(OCL* set, const void* record)
{
    *set = set_add(*set, reinterpret_cast<intptr_t>(record));
}

template <class Visit> void forEachSegment(const tagCONTROLLER* controller, Visit visit)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    forEach<const tagSEGMENT>(controller->vlaSegments, visit);
}

} // namespace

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

int32_t devInt_hosSet(const tagDEVINT* devInt, OCL* set)
{
    PHYSREC_CHECK(devInt, TYPE_DEVINT);
    forEach<const tagHOSINT>(devInt->vlaHosInts, [set](const tagHOSINT* hosInt) {
        if (hosInt->lpHos != nullptr)
            add(set, hosInt->lpHos);
    });
    return ocl_size(*set);
}

int32_t controller_hosSet(const tagCONTROLLER* controller, OCL* set)
{
    forEachSegment(controller, [set](const tagSEGMENT* segment) {
        forEach<const tagDA>(segment->vlaDAs, [set](const tagDA* da) {
            forEach<const tagDEVINT>(da->vlaDevInts, [set](const tagDEVINT* devInt) { devInt_hosSet(devInt, set); });
        });
    });
    return ocl_size(*set);
}

int32_t hos_controllerSet(const tagHOS* hos, OCL* set)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    forEach<const tagHOSINT>(hos->vlaHosInts, [set](const tagHOSINT* hosInt) {
        const tagDEVINT* devInt = hosInt->lpDevInt;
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

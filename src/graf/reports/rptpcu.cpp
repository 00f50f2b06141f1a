// The controller collector of the controller reports.
#include "graf/rptpcu.h"

#include "di/pcuquery.h"
#include "di/sort.h"
#include "graf/reportoptions.h"
#include "hi/hcuproc.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

// A null pointer is turned away here along with the container and linkage kinds, so callers may
// hand over a segment's lpController without testing it first.
bool pcu_reportable(const tagCONTROLLER* controller)
{
    return controller != nullptr && !controller_isLinkage(controller) && !controller_isSCTCContainer(controller) &&
           !controller_isCFContainer(controller) && !controller_isInternalDirectorCU(controller);
}

// Several selected objects can lead to the same controller, for instance two of its adapters, so
// the list is searched before each add. The result of ocl_add is stored back because the list
// handle may change when an entry is added.
void pcu_addOnce(OCL* list, const tagCONTROLLER* controller)
{
    const auto value = reinterpret_cast<intptr_t>(controller);
    if (pcu_reportable(controller) && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

// Null means the record leads to no segment: another type, or an interface without an adapter.
// Interfaces take one hop more than adapters, and only that middle pointer needs a test here,
// since the caller tests the segment itself.
const tagSEGMENT* pcu_segmentOf(const tagHEADER* record)
{
    switch (record->type) {
    case TYPE_SEGMENT:
        return reinterpret_cast<const tagSEGMENT*>(record);
    case TYPE_CA:
        return reinterpret_cast<const tagCA*>(record)->lpCASegment;
    case TYPE_DA:
        return reinterpret_cast<const tagDA*>(record)->lpDASegment;
    case TYPE_CUINT: {
        const tagCA* adapter = reinterpret_cast<const tagCUINT*>(record)->lpCuIntCA;
        return adapter != nullptr ? adapter->lpCASegment : nullptr;
    }
    case TYPE_DEVINT: {
        const tagDA* adapter = reinterpret_cast<const tagDEVINT*>(record)->lpDevIntDA;
        return adapter != nullptr ? adapter->lpDASegment : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

// A controller counts as visible when the right edge of its placement rectangle is not 0. The
// order is that of controller_allSet; sorting is left to the collector below.
void rpt_pcu_addAllControllers(OCL* list, bool visibleOnly)
{
    OclTemplate<tagCONTROLLER> all(32);
    controller_allSet(all.getOclRef());
    for (int32_t i = 0; i < all.size(); ++i)
        if (!visibleOnly || all.at(i)->place.rc.right != 0)
            pcu_addOnce(list, all.at(i));
}

// The return value is the size of the whole list, so entries the caller had already put in it are
// counted too. A scope that is neither selected nor visible takes all reportable controllers.
int32_t rpt_pcu_collectControllers(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected())) {
            if (record->type == TYPE_CONTROLLER) {
                pcu_addOnce(list, reinterpret_cast<const tagCONTROLLER*>(record));
            } else if (const tagSEGMENT* segment = pcu_segmentOf(record)) {
                pcu_addOnce(list, segment->lpController);
            }
        }
    } else {
        rpt_pcu_addAllControllers(list, scope == REPORT_SCOPE_VISIBLE);
    }
    if (ocl_size(*list) > 1)
        sort_pcuSetByLabel(*list);
    return ocl_size(*list);
}

// The numbers are compared and not subtracted, because an unsigned difference forced into a signed
// result can come out with the wrong sign for values far apart.
int32_t rpt_pcu_compareChpidNumbers(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHCHPID*>(a)->ulChpid;
    const uint32_t y = reinterpret_cast<const tagHCHPID*>(b)->ulChpid;
    return x > y ? 1 : (x < y ? -1 : 0);
}

// The scan does not stop at the first match, so with two attachments to the same processor the
// later one in the array is returned. Null means that the control unit has no attachment to it.
tagHCUPROC* rpt_pcu_lastAttachment(const tagHCU* cu, const tagHCP* hcp)
{
    tagHCUPROC* last = nullptr;
    const int32_t count = cu->vlaHCuProcs != nullptr ? vla_size(cu->vlaHCuProcs) : 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
        if (HCuProc_getHCP(attachment) == hcp)
            last = attachment;
    }
    return last;
}

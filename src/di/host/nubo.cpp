/*
 * Gives host control units and devices their physical counterparts and moves control units between
 * controllers. New objects have their pending mark cleared and are then bound, control units into
 * the first segment of a controller and devices through a string. Each move appends a heap record
 * to a list owned by the caller, who must have the records freed here before dropping the list.
 */
#include "di/nubo.h"

#include <string>

#include "di/bind.h"
#include "di/find.h"
#include "di/hcuhost.h"
#include "di/join.h"
#include "di/resync.h"
#include "hi/hiimpupd.h"
#include "hi/hobj.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

// The host interface's mark of an addition the data interface has not
// acknowledged yet is taken off.
void nuboAcknowledgeAdded(void* object)
{
    if ((static_cast<tagHOBJ*>(object)->wStatus & HOBJS_ADD_PENDING_DI_ACK) != 0)
        LOCALASSERT(hiHObj_clearAddPending(object) == 0);
}

} // namespace

int32_t Nubo_bindNewHCus(OCL hcus)
{
    for (int32_t i = 0, n = ocl_size(hcus); i < n; ++i) {
        auto* hcu = reinterpret_cast<tagHCU*>(ocl_at(hcus, i));
        PHYSREC_CHECK(hcu, TYPE_HCU);
        // Runs for units that are already bound too; the test below skips only the acknowledgement
        // and the binding. A second call with the same list therefore creates no second control
        // unit for a bound entry.
        HCu_initializeDefCUADD(hcu);
        if (hcu->lpCtrlunit != nullptr)
            continue;
        nuboAcknowledgeAdded(hcu);
        // Without a controller type the unit stays unbound, as a refresh
        // leaves it.
        tagCONTROLLER* controller = resync_createControllerForHCu(hcu);
        if (controller == nullptr)
            continue;
        LOCALASSERT(controller->vlaSegments != nullptr && vla_size(controller->vlaSegments) > 0);
        HCu_bindToCtrlUnit(
            hcu, ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0))));
    }
    return 0;
}

int32_t Nubo_connectProposedPorts(OCL triples)
{
    calllog_record("Nubo_connectProposedPorts(" + std::to_string(ocl_size(triples)) + ")");
    return 0;
}

int32_t Nubo_updateSerials(OCL hcus, OCL* /*moves*/)
{
    calllog_record("Nubo_updateSerials(" + std::to_string(ocl_size(hcus)) + ")");
    return 0;
}

// Every device is acknowledged, bound or not, but a string is created only for one without a
// physical device.
int32_t resync_NuboDevices(OCL hdevs, OCL /*records*/)
{
    for (int32_t i = 0, n = ocl_size(hdevs); i < n; ++i) {
        auto* hdev = reinterpret_cast<tagHDEV*>(ocl_at(hdevs, i));
        PHYSREC_CHECK(hdev, TYPE_HDEV);
        nuboAcknowledgeAdded(hdev);
        if (hdev->lpDevice == nullptr)
            resync_createStringForHDev(hdev);
    }
    return 0;
}

int32_t Nubo_moveHCuToController(tagHCU* hcu, tagCONTROLLER* controller, OCL* moves)
{
    PHYSREC_CHECK(hcu, TYPE_HCU);
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    // Looked up before the unit leaves its segment, because the move record below needs the name
    // of the old controller.
    tagCONTROLLER* from = HCu_findController(hcu);
    LOCALASSERT(from != nullptr && hcu->lpCtrlunit != nullptr);
    LOCALASSERT(controller->vlaSegments != nullptr && vla_size(controller->vlaSegments) > 0);
    ctrlunit_removeFromSegment(hcu->lpCtrlunit);
    ctrlunit_joinToSegment(hcu->lpCtrlunit, reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0)));
    // The names are copied, cut to the field size if need be, so the record stays readable
    // whatever later happens to the two controllers. The list holds the record as a plain integer
    // and does not free it.
    auto* move = new NuboMove{hcu, {}, {}};
    lstrcpyn(move->szFrom, from->szName, sizeof move->szFrom);
    lstrcpyn(move->szTo, controller->szName, sizeof move->szTo);
    // The caller may start with a null list; the first move creates it. The result of ocl_add is
    // stored back because adding may yield a different list.
    if (*moves == nullptr)
        *moves = ocl_new(8);
    *moves = ocl_add(*moves, reinterpret_cast<intptr_t>(move));
    return 0;
}

// Frees the records but not the list, whose entries must not be used afterwards. Returns how many
// were freed, 0 for a null list.
int32_t Nubo_RecordDeleteEntries(OCL moves)
{
    const int32_t n = moves == nullptr ? 0 : ocl_size(moves);
    for (int32_t i = 0; i < n; ++i)
        delete reinterpret_cast<NuboMove*>(ocl_at(moves, i));
    return n;
}

/*
 * Empties parent records by running the matching deleter on their children. Those deleters call
 * back into these functions for their own children, so a deletion works its way down the tree
 * before a parent disappears. The first refusal ends a loop with false and leaves the remaining
 * children in place. Devices are the exception: a unit hands them over as one set.
 */
#include "di/emptying.h"

#include "di/deleters.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/join2.h"
#include "objs/ocl.h"
#include "physrec.h"

namespace {

// The deleter on the first child until the array is empty or one refuses;
// each deleter takes its child out of the array.
template <class C> bool deleteAll(HWND window, tagVLA* list, bool (*remove)(HWND, C*))
{
    // Index 0 is right each time because the array shrinks by one per round; a deleter that
    // reported success but left its child in place would keep the loop running forever. The list
    // pointer is taken once, so the array has to outlive its last element.
    while (list != nullptr && vla_size(list) > 0) {
        if (!remove(window, reinterpret_cast<C*>(vla_get(list, 0))))
            return false;
    }
    return true;
}

// The same where the loop unjoins the child before deleting it.
template <class C> bool unjoinAndDeleteAll(HWND window, tagVLA* list, void (*unjoin)(C*), bool (*remove)(HWND, C*))
{
    while (list != nullptr && vla_size(list) > 0) {
        // The child is fetched before it is unjoined, as index 0 means its successor afterwards.
        C* child = reinterpret_cast<C*>(vla_get(list, 0));
        unjoin(child);
        if (!remove(window, child))
            return false;
    }
    return true;
}

} // namespace

bool CA_deleteCuInts(HWND window, tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    return deleteAll(window, ca->vlaCuInts, cuInt_delete);
}

// Each segment_delete empties its segment of control units, CAs and DAs first, so one call here
// can reach down to the single interfaces.
bool controller_deleteSegments(HWND window, tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return deleteAll(window, controller->vlaSegments, segment_delete);
}

bool DA_deleteDevInts(HWND window, tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    return deleteAll(window, da->vlaDevInts, devInt_delete);
}

bool hos_deleteHosInts(HWND window, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    return deleteAll(window, hos->vlaHosInts, hosInt_delete);
}

bool hos_deleteUnits(HWND window, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    return deleteAll(window, hos->vlaUnits, unit_delete);
}

bool segment_deleteCAs(HWND window, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return deleteAll(window, segment->vlaCAs, CA_delete);
}

bool segment_deleteDAs(HWND window, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return deleteAll(window, segment->vlaDAs, DA_delete);
}

bool segment_deleteCtrlUnits(HWND window, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return deleteAll(window, segment->vlaCtrlunits, ctrlunit_delete);
}

bool unit_deleteDevices(HWND window, tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    if (vla_size(unit->vlaDevices) == 0)
        return true;
    // A separate list is needed because destroying the devices changes the unit's own array. It
    // also lets the host devices of the unit go in one host deletion instead of one for each
    // device.
    OCL devices = ocl_new(vla_size(unit->vlaDevices));
    for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i)
        devices = ocl_add(devices, vla_get(unit->vlaDevices, i));
    const bool deleted = device_deleteSet(window, devices);
    // device_deleteSet does not free the list, so it is freed here whether or not the deletion
    // succeeded.
    ocl_del(devices);
    return deleted;
}

bool view_deleteLpars(HWND window, tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    return deleteAll(window, view->vlaLpars, lpar_delete);
}

bool domain_deleteViews(HWND window, tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    return unjoinAndDeleteAll(window, domain->vlaViews, view_unjoinFromDomain, view_delete);
}

bool machine_deleteDomains(HWND window, tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    return unjoinAndDeleteAll(window, machine->vlaDomains, domain_removeFromMachine, domain_delete);
}

// controller_delete only empties and destroys the controller, so taking it out of the subsystem is
// left to the unjoin step of the loop.
bool subsystem_deleteControllers(HWND window, tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    return unjoinAndDeleteAll(window, subsystem->vlaControllers, controller_removeFromSubsystem, controller_delete);
}

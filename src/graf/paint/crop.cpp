/*
 * Cuts the diagram down to the selection and can put the earlier view back. crop turns the
 * selection into include and exclude marks on subsystems, while crop2 widens the selection,
 * excludes unrelated objects, collects the diagram again and zooms. Both go through markAfresh,
 * because the selection marks are shared state that painting also sets. crop_saveView sorts
 * records by their present flags into pairs of lists in a SavedView, and crop_restoreView writes
 * those flags back and frees the lists.
 */
#include "graf/crop.h"

#include <array>
#include <vector>

#include "di/diview.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/subsystem.h"
#include "di/viewcmds.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/select.h"
#include "graf/selmarks.h"
#include "graf/zoom.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

// Containers and physical serial-CTC controllers stay in a cropped diagram
// whatever the selection: their subsystems are never excluded.
bool keptWhenCropping(const tagCONTROLLER* controller)
{
    return controller_isPhysicalSCTC(controller) || controller_isCFContainer(controller) ||
           controller_isSCTCContainer(controller);
}

// A controller counts as touched when it is selected itself or when one of its parts carries a
// selection mark.
bool touchedBySelection(const tagCONTROLLER* controller)
{
    return (controller->place.wMarks & SELMARK_SELECTED) != 0 || controller_partMarkedBySelection(controller);
}

// Works in two passes, first resetting all subsystems and then including the touched ones. If
// controllers A and B share a subsystem and only A is touched, a single pass could let B's later
// reset undo A's inclusion.
void markSubsystemsFromSelection()
{
    OclTemplate<tagCONTROLLER> controllers(64);
    pcu_controllerAllSet(controllers.getOclRef());
    const std::vector<tagCONTROLLER*> all = controllers.toVector();
    for (tagCONTROLLER* controller : all) {
        if (tagSUBSYSTEM* subsystem = controller->lpSubsystem) {
            pcu_setbIncl(subsystem, 0);
            pcu_setbExcl(subsystem, keptWhenCropping(controller) ? 0 : 1);
        }
    }
    for (tagCONTROLLER* controller : all) {
        tagSUBSYSTEM* subsystem = controller->lpSubsystem;
        if (subsystem == nullptr || keptWhenCropping(controller) || !touchedBySelection(controller))
            continue;
        pcu_setbExcl(subsystem, 0);
        pcu_setbIncl(subsystem, 1);
    }
}

// Marks the selection afresh: marks left on from a paint would leave the
// members the widening just added unmarked and report no kinds.
int32_t markAfresh(int32_t mode)
{
    select_unMarkSelections();
    return select_markSelections(mode);
}

bool zoomTarget(const tagHEADER* record)
{
    switch (record->type) {
    case TYPE_DEVINT:
    case TYPE_HOS:
    case TYPE_HOSINT:
    case TYPE_UNIT:
        return true;
    default:
        return false;
    }
}

// The first string, unit or string or device interface of the selection.
tagHEADER* firstZoomTarget()
{
    // Walks from the end and overwrites the target, so the lowest index wins: with targets at 1
    // and 3, 3 is taken first and then replaced by 1. A null selection starts at -1 and skips the
    // loop.
    OCL selected = getOCLSelected();
    tagHEADER* target = nullptr;
    for (int32_t i = selected != nullptr ? ocl_size(selected) - 1 : -1; i >= 0; --i) {
        auto* record = reinterpret_cast<tagHEADER*>(ocl_at(selected, i));
        if (zoomTarget(record))
            target = record;
    }
    return target;
}

// Gives pointers into the view itself, so one loop can create or free all eight lists in place. A
// list added to SavedView must be added here too.
std::array<OCL*, 8> listsOf(SavedView* view)
{
    return {&view->includedSubsystems,    &view->notIncludedSubsystems, &view->excludedSubsystems,
            &view->notExcludedSubsystems, &view->shownProcessors,       &view->hiddenProcessors,
            &view->shownPartitions,       &view->hiddenPartitions};
}

void addTo(OCL& list, const void* record)
{
    // The handle that ocl_add returns replaces the old one, so the caller's list must be passed by
    // reference.
    list = ocl_add(list, reinterpret_cast<intptr_t>(record));
}

template <class T, class Apply> void forEachIn(OCL list, Apply apply)
{
    for (T* record : ocl_records<T>(list))
        apply(record);
}

} // namespace

// Returns null on both paths, so the result does not tell whether anything was cropped.
void* crop(int32_t mode)
{
    if (getCurSelection() == nullptr)
        return nullptr;
    select_handleCabinetAndGBSelection();
    // The marks must be fresh before the next call, which reads them to decide which controllers
    // are touched.
    markAfresh(mode);
    markSubsystemsFromSelection();
    setGbPaintSelectedCablesOnly(0);
    return nullptr;
}

void crop2()
{
    setDiagramIsCropped(1);
    setShowHide(0);
    select_handlePatchportAndGBPortSelection();
    int32_t boxes = select_handleCabinetAndGBSelection();
    const int32_t kinds = markAfresh(0);
    // Marked connectors call for a second round of widening, and boxes then takes the patchport
    // result in place of the earlier cabinet one.
    if (kinds & SELKIND_CONNECTOR) {
        boxes = select_handlePatchportAndGBPortSelection();
        select_handleCabinetAndGBSelection();
    }
    if (kinds & SELKIND_CABINET)
        boxes = 1;
    const bool withStrings = (kinds & SELKIND_CONTROLLER_SIDE) != 0;

    setIncludeFlagsToYes();
    // Cabinets stay shown only if the last widening reported boxes or a cabinet was marked.
    if (boxes == 0)
        hideCabinets();
    setGbPaintSelectedCablesOnly(1);
    excludeUnrelatedObjects();
    collectDiagramObjects(1, withStrings ? 1 : 0);
    if (tagHEADER* target = firstZoomTarget())
        paint_zoomToObj(target);
    paint_ZoomFitWind();
}

// Saving also changes the view: both flags are cleared right after they are read, and stay 0 until
// crop_restoreView.
void crop_saveView(SavedView* view)
{
    LOCALASSERT(view != nullptr);
    view->classes = getWControllerClasses();
    view->physicalOnly = getViewFlag(VIEWFLAG_PHYSICAL_ONLY);
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 0);
    view->notConnected = getViewFlag(VIEWFLAG_UNCONNECTED);
    setViewFlag(VIEWFLAG_UNCONNECTED, 0);
    // Overwrites the list fields without freeing them, so a view that was saved into must be
    // restored before it is used again.
    for (OCL* list : listsOf(view))
        *list = ocl_new(16);
    for (tagHEADER* record : op_recordsOf(TYPE_SUBSYSTEM)) {
        const auto* subsystem = reinterpret_cast<const tagSUBSYSTEM*>(record);
        // Each subsystem lands in two lists, one for its include state and one for its exclude
        // state, as the two are independent.
        addTo(subsystem->lInclude != 0 ? view->includedSubsystems : view->notIncludedSubsystems, subsystem);
        addTo(subsystem->lExclude != 0 ? view->excludedSubsystems : view->notExcludedSubsystems, subsystem);
    }
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        addTo(machine->lVisible != 0 ? view->shownProcessors : view->hiddenProcessors, machine);
        OclTemplate<tagHEADER> partitions(8);
        machine_lparAllSet(machine, partitions.getOclRef());
        for (tagHEADER* record : partitions.toVector()) {
            LOCALASSERT(record->type == TYPE_LPAR);
            const auto* lpar = reinterpret_cast<const tagLPAR*>(record);
            addTo(lpar->lVisible != 0 ? view->shownPartitions : view->hiddenPartitions, lpar);
        }
    }
}

// Reaches just the records listed at the time of saving. The lists hold plain pointers, so those
// records must still exist.
void crop_restoreView(SavedView* view)
{
    LOCALASSERT(view != nullptr);
    setWControllerClasses(view->classes);
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, view->physicalOnly);
    setViewFlag(VIEWFLAG_UNCONNECTED, view->notConnected);
    forEachIn<tagSUBSYSTEM>(view->includedSubsystems, [](tagSUBSYSTEM* s) { pcu_setbIncl(s, 1); });
    forEachIn<tagSUBSYSTEM>(view->notIncludedSubsystems, [](tagSUBSYSTEM* s) { pcu_setbIncl(s, 0); });
    forEachIn<tagSUBSYSTEM>(view->excludedSubsystems, [](tagSUBSYSTEM* s) { pcu_setbExcl(s, 1); });
    forEachIn<tagSUBSYSTEM>(view->notExcludedSubsystems, [](tagSUBSYSTEM* s) { pcu_setbExcl(s, 0); });
    forEachIn<tagMACHINE>(view->shownProcessors, [](tagMACHINE* m) { m->lVisible = 1; });
    forEachIn<tagMACHINE>(view->hiddenProcessors, [](tagMACHINE* m) { m->lVisible = 0; });
    forEachIn<tagLPAR>(view->shownPartitions, [](tagLPAR* l) { l->lVisible = 1; });
    forEachIn<tagLPAR>(view->hiddenPartitions, [](tagLPAR* l) { l->lVisible = 0; });
    for (OCL* list : listsOf(view)) {
        ocl_del(*list);
        *list = nullptr;
    }
}

/*
 * Stores the state of the diagram view in named records and brings it back: controller classes,
 * view flags, subsystem exceptions, visible images, selection, zoom and page. Records live in the
 * object pool and are found by scanning it. User views are looked up by name, while the initial
 * and the previous view are recognised by a mark in the record. Saving registers the record for
 * undo before overwriting it; restoring compares much of the current state with the record, so
 * that its result can tell whether something changed.
 */
#include "di/namedview.h"

#include <cstring>
#include <vector>

#include "plat/clock.h"

#include "di/diview.h"
#include "di/osystem.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "relset.h"

namespace {

constexpr char INITIAL_VIEW_NAME[] = "*InitialView*";
constexpr char PREVIOUS_VIEW_NAME[] = "*PreviousView*";

// The view flags in the order the record keeps them.
constexpr int32_t SAVED_FLAGS[6] = {VIEWFLAG_PHYSICAL_ONLY,  VIEWFLAG_UNCONNECTED, VIEWFLAG_PROCESSORS_HIDDEN,
                                    VIEWFLAG_NOT_ALL_CHPIDS, VIEWFLAG_BOXES,       VIEWFLAG_PATCHPORTS};

// The vector holds pointers to the records themselves, so one taken before a namedView_destroy may
// still point to the deleted view.
std::vector<tagNAMEDVIEW*> allViews()
{
    std::vector<tagNAMEDVIEW*> views;
    for (tagHEADER* record : op_recordsOf(TYPE_NAMEDVIEW)) {
        LOCALASSERT(record->type == TYPE_NAMEDVIEW);
        views.push_back(reinterpret_cast<tagNAMEDVIEW*>(record));
    }
    return views;
}

bool isUserView(const tagNAMEDVIEW* view)
{
    return !view->lInitial && !view->lPrevious;
}

// The first view, in pool order, marked by the field.
tagNAMEDVIEW* firstMarked(int32_t tagNAMEDVIEW::*mark)
{
    for (tagNAMEDVIEW* view : allViews()) {
        if (view->*mark == 1)
            return view;
    }
    return nullptr;
}

// A view that may be saved or restored: the user view found under its own
// name or one of the two special views.
void checkFindable(const tagNAMEDVIEW* view)
{
    LOCALASSERT(view != nullptr);
    // The lookup must return this very record, not just one of equal name: of two user views with
    // the same name, only the first in pool order passes.
    LOCALASSERT(view == namedView_find(view->szName) || view == findSpecialView(INITIAL_VIEW_NAME) ||
                view == findSpecialView(PREVIOUS_VIEW_NAME));
}

int32_t stampNow()
{
    // The division comes before the narrowing: 1,700,000,000,123 becomes 1,700,000,000, which fits
    // in 32 bits.
    return static_cast<int32_t>(plat_wallClockNow() / 1000);
}

// The array's contents become the list's; an array that already holds
// them is left alone (no undo entry, no block moved).
void replaceContents(tagVLA*& array, OCL list)
{
    // The comparison goes by position: {1, 2} against {2, 1} counts as different and is refilled.
    // The array is taken by reference so that a newly made one lands in the view's own field.
    const int32_t n = ocl_size(list);
    if (array == nullptr) {
        array = vla_saveNew(n);
    } else {
        bool same = vla_size(array) == n;
        for (int32_t i = 0; same && i < n; ++i)
            same = vla_get(array, i) == ocl_at(list, i);
        if (same)
            return;
        vla_removeAll(array);
    }
    for (int32_t i = 0; i < n; ++i)
        vla_append(array, ocl_at(list, i));
}

// The array as a list (an absent array as an empty one).
class ArrayList {
public:
    explicit ArrayList(const tagVLA* array)
    {
        if (array != nullptr)
            vla_copyToOcl(array, list_.handle());
    }
    OCL get() const { return list_.get(); }

private:
    RelTemp list_;
};

} // namespace

LPCSTR getInitialViewName()
{
    return INITIAL_VIEW_NAME;
}

LPCSTR getPreviousViewName()
{
    return PREVIOUS_VIEW_NAME;
}

tagNAMEDVIEW* namedView_saveNew(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    auto* view = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
    LOCALASSERT(view != nullptr);
    // Lookups later compare against the name as stored here, within the size of szName.
    safe_lstrcpyWithTrunc(view->szName, name, sizeof view->szName);
    view->vlaSubsExcept1 = vla_saveNew(0);
    view->vlaSubsExcept2 = vla_saveNew(0);
    view->vlaMachines = vla_saveNew(0);
    view->vlaLpars = vla_saveNew(0);
    view->vlaExplicit1 = vla_saveNew(0);
    view->vlaExplicit2 = vla_saveNew(0);
    return view;
}

void namedView_destroy(tagNAMEDVIEW* view)
{
    LOCALASSERT(view != nullptr);
    // The record is saved before its arrays are destroyed and it is deleted. The previous view is
    // left out, so this function makes no undo entry for that record.
    if (!view->lPrevious)
        undo_save(&view->hdr);
    for (tagVLA* array : {view->vlaSubsExcept1, view->vlaSubsExcept2, view->vlaMachines, view->vlaLpars})
        vla_destroy(array);
    // These two arrays may be absent from a record, so they are tested first.
    if (view->vlaExplicit1 != nullptr)
        vla_destroy(view->vlaExplicit1);
    if (view->vlaExplicit2 != nullptr)
        vla_destroy(view->vlaExplicit2);
    op_delete(&view->hdr);
}

int32_t namedView_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    // Adding may yield a different list, so the handle is written back each time. The list is not
    // emptied first, and the returned size includes what it already held.
    for (tagNAMEDVIEW* view : allViews())
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(view));
    return ocl_size(*list);
}

int32_t namedView_allUserViews(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    for (tagNAMEDVIEW* view : allViews()) {
        if (isUserView(view))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(view));
    }
    return ocl_size(*list);
}

tagNAMEDVIEW* namedView_find(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    for (tagNAMEDVIEW* view : allViews()) {
        // The comparison is case-sensitive, and marked views are skipped, so asking for
        // "*InitialView*" does not return the marked initial view.
        if (isUserView(view) && std::strcmp(view->szName, name) == 0)
            return view;
    }
    return nullptr;
}

tagNAMEDVIEW* findSpecialView(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    // The name only selects which mark to look for; the szName of the records is not compared.
    if (std::strcmp(name, INITIAL_VIEW_NAME) == 0)
        return firstMarked(&tagNAMEDVIEW::lInitial);
    if (std::strcmp(name, PREVIOUS_VIEW_NAME) == 0)
        return firstMarked(&tagNAMEDVIEW::lPrevious);
    return nullptr;
}

void namedView_saveView(tagNAMEDVIEW* view)
{
    checkFindable(view);
    // This has to precede the first assignment, or the undo entry would hold values that are
    // already new.
    undo_save(&view->hdr);
    view->wCtrlClasses = getWControllerClasses();
    for (int32_t i = 0; i < 6; ++i)
        view->alViewFlags[i] = getViewFlag(SAVED_FLAGS[i]);
    view->lViewFlag1006 = getViewFlag(VIEWFLAG_ACTIVE_CLOWDER);
    // Kept with the others: restoring sets it from the view.
    view->lViewFlag1007 = getViewFlag(VIEWFLAG_MANAGED_CHPIDS);
    // The marks are derived from the name on each save. A record named "*PreviousView*" whose
    // marks are still 0 passes the check above as a user view and becomes the previous view here.
    view->lPrevious = std::strcmp(view->szName, PREVIOUS_VIEW_NAME) == 0 ? 1 : 0;
    view->lInitial = std::strcmp(view->szName, INITIAL_VIEW_NAME) == 0 ? 1 : 0;

    RelTemp included, excluded, machines, lpars;
    // The current state goes into temporary lists first, so replaceContents can compare it with
    // the record and leave equal arrays untouched.
    diagramView_getSubsystemExceptions(included.handle(), excluded.handle());
    diagramView_getVisibleImages(machines.handle(), lpars.handle());
    replaceContents(view->vlaSubsExcept1, included.get());
    replaceContents(view->vlaSubsExcept2, excluded.get());
    replaceContents(view->vlaMachines, machines.get());
    replaceContents(view->vlaLpars, lpars.get());

    view->lLastUse = stampNow();
    view->lExplicitLists = 1;
    view->lZoom = namedView_getFitZoom();
    view->lHPage = namedView_getScxPage();
    view->lVPage = namedView_getScyPage();

    RelTemp selection;
    diagramView_getSelectedObjects(selection.handle());
    replaceContents(view->vlaExplicit1, selection.get());

    // With lExplicitLists at 1 and this field at 0, a later restore takes the branch that selects
    // the objects of vlaExplicit1 and clears the cropped state.
    view->lExplicit2 = 0;
    if (view->vlaExplicit2 == nullptr)
        view->vlaExplicit2 = vla_saveNew(0);
}

int32_t namedView_restoreView(tagNAMEDVIEW* view)
{
    checkFindable(view);
    int32_t changed = 0;
    if (getWControllerClasses() != view->wCtrlClasses) {
        setWControllerClasses(view->wCtrlClasses);
        changed = 1;
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (getViewFlag(SAVED_FLAGS[i]) != view->alViewFlags[i]) {
            setViewFlag(SAVED_FLAGS[i], view->alViewFlags[i]);
            changed = 1;
        }
    }
    const ArrayList included(view->vlaSubsExcept1), excluded(view->vlaSubsExcept2);
    if (diagramView_setSubsystemExceptions(included.get(), excluded.get()))
        changed = 1;
    // Set before the images are chosen, because the call below reads this flag back. A difference
    // here does not by itself count as a change.
    setViewFlag(VIEWFLAG_MANAGED_CHPIDS, view->lViewFlag1007);

    // Three cases follow. A view without the limit clears the flag; a view with it takes the
    // images from the active data when available; if not, the flag is cleared as well.
    if (!view->lViewFlag1006) {
        setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
    } else if (OSystem::isSASIDataAvailable()) {
        if (diagramView_setVisibleImagesForClowder(getViewFlag(VIEWFLAG_MANAGED_CHPIDS)))
            changed = 1;
        setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 1);
    } else {
        // Not an error: the limit is dropped, and only a connected user is told.
        if (!getRunningStandalone())
            diagramView_issueNoActiveClowderMsg();
        setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
    }
    // The flag as just set decides: the stored machines and partitions are applied only when the
    // limit is off, which includes the fallback for unavailable data. Otherwise they would
    // overwrite the images chosen above.
    if (!getViewFlag(VIEWFLAG_ACTIVE_CLOWDER)) {
        const ArrayList machines(view->vlaMachines), lpars(view->vlaLpars);
        if (diagramView_setVisibleImages(machines.get(), lpars.get()))
            changed = 1;
    }

    // Using a view is no change of the configuration: no undo entry.
    view->lLastUse = stampNow();
    // For the initial view the stored selection, zoom and page are not applied, although
    // namedView_saveView records them.
    if (view->lInitial)
        return changed;

    // This list takes precedence over vlaExplicit1, and the result is 1 without comparing the old
    // selection, zoom or page.
    if (view->lExplicit2) {
        const ArrayList crop(view->vlaExplicit2);
        diagramView_setSelectedObjects(crop.get());
        namedView_setZoomView(view->lZoom);
        namedView_setPage(view->lHPage, view->lVPage);
        return 1;
    }
    if (view->lExplicitLists) {
        const ArrayList selection(view->vlaExplicit1);
        diagramView_setSelectedObjects(selection.get());
        setDiagramIsCropped(0);
        namedView_setZoomView(view->lZoom);
        namedView_setPage(view->lHPage, view->lVPage);
        changed = 1;
    } else {
        // A view without stored lists goes back to zoom 0 and page 0, 0 and leaves the selection
        // alone; this reset does not raise the result.
        namedView_setZoomView(0);
        namedView_setPage(0, 0);
    }
    return changed;
}

tagNAMEDVIEW* namedView_saveInitialView()
{
    // An existing record is reused, so repeated saves overwrite the one initial view instead of
    // adding more.
    tagNAMEDVIEW* view = findSpecialView(INITIAL_VIEW_NAME);
    if (view == nullptr) {
        view = namedView_saveNew(INITIAL_VIEW_NAME);
        view->lInitial = 1;
    }
    namedView_saveView(view);
    return view;
}

int32_t namedView_restoreInitialView()
{
    if (tagNAMEDVIEW* view = findSpecialView(INITIAL_VIEW_NAME))
        return namedView_restoreView(view);
    // With no initial view saved, the defaults are applied and 0 is returned without comparing
    // them with the state before.
    diagramView_initializeViewWithDefaults();
    return 0;
}

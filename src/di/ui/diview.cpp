#include "di/diview.h"

#include "di/gen.h"
#include "di/osystem.h"
#include "di/relsets.h"
#include "di/subsystem.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "relset.h"

namespace {

struct ViewSettings {
    int32_t flags[VIEWFLAG_LAST - VIEWFLAG_FIRST + 1];
    uint16_t controllerClasses;
    int32_t fitZoom;
    int32_t scxPage;
    int32_t scyPage;
};

ViewSettings g_view{};

int32_t& flag(int32_t id)
{
    LOCALASSERT(id >= VIEWFLAG_FIRST && id <= VIEWFLAG_LAST);
    return g_view.flags[id - VIEWFLAG_FIRST];
}

// Calls visit for every machine in the diagram's processor order and each
// of its partitions.
template <class Visit> void forEachImage(Visit visit)
{
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        RelTemp lpars;
        machine_lparAllSet(machine, lpars.handle());
        visit(machine, lpars.get());
    }
}

bool member(OCL list, const void* record)
{
    return list != nullptr && set_in(list, reinterpret_cast<intptr_t>(record));
}

bool setVisible(int32_t& visible, bool value)
{
    const int32_t wanted = value ? 1 : 0;
    if (visible == wanted)
        return false;
    visible = wanted;
    return true;
}

} // namespace

int32_t getViewFlag(int32_t id)
{
    return flag(id);
}

int32_t setViewFlag(int32_t id, int32_t value)
{
    return flag(id) = value;
}

uint16_t getWControllerClasses()
{
    return g_view.controllerClasses;
}

void setWControllerClasses(uint16_t classes)
{
    g_view.controllerClasses = classes;
}

int32_t namedView_getFitZoom()
{
    return g_view.fitZoom;
}

void namedView_setFitZoom(int32_t zoom)
{
    g_view.fitZoom = zoom;
}

void namedView_setZoomView(int32_t zoom)
{
    namedView_setFitZoom(zoom);
}

int32_t namedView_getScxPage()
{
    return g_view.scxPage;
}

void namedView_setScxPage(int32_t page)
{
    g_view.scxPage = page;
}

int32_t namedView_getScyPage()
{
    return g_view.scyPage;
}

void namedView_setScyPage(int32_t page)
{
    g_view.scyPage = page;
}

void namedView_setPage(int32_t horizontal, int32_t vertical)
{
    g_view.scxPage = horizontal;
    g_view.scyPage = vertical;
}

void diagramView_initializeViewWithDefaults()
{
    g_view.controllerClasses = CTRLCLASS_DASD;
    for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
        flag(id) = 0;
    flag(VIEWFLAG_NOT_ALL_CHPIDS) = 1;
    flag(VIEWFLAG_BOXES) = 1;
    flag(VIEWFLAG_PATCHPORTS) = 1;
}

void diagramView_getSubsystemExceptions(OCL* included, OCL* excluded)
{
    RelList in(included, RelList::APPEND);
    RelList out(excluded, RelList::APPEND);
    RelTemp subsystems;
    subsystem_allSet(subsystems.handle());
    rel_forEachIn<tagSUBSYSTEM>(subsystems.get(), [&](tagSUBSYSTEM* subsystem) {
        if (subsystem->lInclude)
            in.add(subsystem);
        if (subsystem->lExclude)
            out.add(subsystem);
    });
}

int32_t diagramView_setSubsystemExceptions(OCL included, OCL excluded)
{
    int32_t changed = 0;
    RelTemp subsystems;
    subsystem_allSet(subsystems.handle());
    rel_forEachIn<tagSUBSYSTEM>(subsystems.get(), [&](tagSUBSYSTEM* subsystem) {
        const int32_t include = member(included, subsystem) ? 1 : 0;
        const int32_t exclude = member(excluded, subsystem) ? 1 : 0;
        if ((subsystem->lInclude != 0) != (include != 0) || (subsystem->lExclude != 0) != (exclude != 0))
            changed = 1;
        pcu_setbIncl(subsystem, include);
        pcu_setbExcl(subsystem, exclude);
    });
    return changed;
}

void diagramView_getVisibleImages(OCL* machines, OCL* partitions)
{
    RelList machineList(machines, RelList::APPEND);
    RelList lparList(partitions, RelList::APPEND);
    forEachImage([&](tagMACHINE* machine, OCL lpars) {
        if (machine->lVisible)
            machineList.add(machine);
        rel_forEachIn<tagLPAR>(lpars, [&](tagLPAR* lpar) {
            if (lpar->lVisible)
                lparList.add(lpar);
        });
    });
}

int32_t diagramView_setVisibleImages(OCL machines, OCL partitions)
{
    bool changed = false;
    forEachImage([&](tagMACHINE* machine, OCL lpars) {
        changed |= setVisible(machine->lVisible, member(machines, machine));
        rel_forEachIn<tagLPAR>(lpars,
                               [&](tagLPAR* lpar) { changed |= setVisible(lpar->lVisible, member(partitions, lpar)); });
    });
    return changed ? 1 : 0;
}

int32_t diagramView_setVisibleImagesForClowder(int32_t withIOClusters)
{
    RelTemp machines;
    RelTemp lpars;
    OSystem::getActiveClowderInfo(withIOClusters != 0, machines.handle(), lpars.handle());
    return diagramView_setVisibleImages(machines.get(), lpars.get());
}

void diagramView_adjustActiveClowderFlags()
{
    if (!getViewFlag(VIEWFLAG_ACTIVE_CLOWDER) || !OSystem::isSASIDataAvailable())
        return;
    RelTemp clowderMachines;
    RelTemp clowderLpars;
    OSystem::getActiveClowderInfo(getViewFlag(VIEWFLAG_MANAGED_CHPIDS) != 0, clowderMachines.handle(),
                                  clowderLpars.handle());
    RelTemp machines;
    RelTemp lpars;
    diagramView_getVisibleImages(machines.handle(), lpars.handle());
    if (!(set_compare(clowderMachines.get(), machines.get()) & SET_EQUAL) ||
        !(set_compare(clowderLpars.get(), lpars.get()) & SET_EQUAL))
        setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
}

void diagramView_issueNoActiveClowderMsg()
{
    gen_messageWarning("The host was unable to provide information about the contents of the active clowder. "
                       "The 'Active Clowder' setting of this view was ignored.");
}

void diagramView_getSelectedObjects(OCL* list)
{
    RelList out(list, RelList::APPEND);
    const OCL selected = getOCLSelected();
    if (selected == nullptr)
        return;
    for (int32_t i = ocl_size(selected) - 1; i >= 0; --i)
        out.add(reinterpret_cast<void*>(ocl_at(selected, i)));
}

void diagramView_setSelectedObjects(OCL list)
{
    for (int32_t i = ocl_size(list) - 1; i >= 0; --i)
        addOCLSelected(reinterpret_cast<tagHEADER*>(ocl_at(list, i)));
    setCurSelection(ocl_size(list) > 0 ? reinterpret_cast<tagHEADER*>(ocl_at(list, 0)) : nullptr);
}

int32_t checkSelectionType(OBJTYPEID type)
{
    const OCL selected = getOCLSelected();
    if (selected == nullptr)
        return 0;
    for (int32_t i = 0; i < ocl_size(selected); ++i)
        if (reinterpret_cast<const tagHEADER*>(ocl_at(selected, i))->type == type)
            return 1;
    return 0;
}

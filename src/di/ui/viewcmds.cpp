/*
 * Carries out the commands that show and hide parts of the diagram. Three kinds of state are
 * written: the global view flags, lVisible on machines and partitions, and the include and exclude
 * settings of subsystems. Matching show and hide commands pass 1 or 0 to one shared worker. The
 * commands for related objects hide broadly first and then bring back what the marks in the place
 * records pick out, so the marks must be set before they run.
 */
#include "di/viewcmds.h"

#include "di/diview.h"
#include "di/pathquery.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/subsystem.h"
#include "objs/oglobals.h"
#include "relset.h"

namespace {

constexpr uint16_t SELECTED_MARK = 0x1;
constexpr uint16_t CUINT_SELECTED_MARK = 0x2;
constexpr uint16_t PATH_HIDDEN_FLAG = 0x0100;

bool selected(const DIAGPLACE& place)
{
    return (place.wMarks & SELECTED_MARK) != 0;
}

// The visible machines and partitions as they stand, applied once more so
// that the settings' own bookkeeping sees them.
void reapplyVisibleImages()
{
    RelTemp machines;
    RelTemp lpars;
    diagramView_getVisibleImages(machines.handle(), lpars.handle());
    diagramView_setVisibleImages(machines.get(), lpars.get());
}

// Shows a machine with all its partitions, whether or not they are marked.
void showMachine(tagMACHINE* machine)
{
    machine->lVisible = 1;
    RelTemp lpars;
    machine_lparAllSet(machine, lpars.handle());
    rel_forEachIn<tagLPAR>(lpars.get(), [](tagLPAR* lpar) { lpar->lVisible = 1; });
}

// Writes the two settings as opposites, so this function never leaves a controller both included
// and excluded. They belong to the subsystem, so a controller without one is left alone.
void setException(tagCONTROLLER* controller, bool include)
{
    if (controller->lpSubsystem == nullptr)
        return;
    pcu_setbIncl(controller->lpSubsystem, include ? 1 : 0);
    pcu_setbExcl(controller->lpSubsystem, include ? 0 : 1);
}

} // namespace

// Looks at the segments and the interfaces below them. A mark on the controller itself is not seen
// here, so showControllersOnPaths tests that separately.
bool controller_partMarkedBySelection(const tagCONTROLLER* controller)
{
    bool marked = false;
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        if (segment->place.wMarks & SELECTED_MARK)
            marked = true;
        rel_forEach<tagCA>(segment->vlaCAs, [&](tagCA* ca) {
            rel_forEach<tagCUINT>(ca->vlaCuInts, [&](tagCUINT* cuInt) {
                // Interfaces are tested for bit 0x2, not the 0x1 used for segments: an interface
                // whose wMarks is 0x1 does not count.
                if (cuInt->cm.place.wMarks & CUINT_SELECTED_MARK)
                    marked = true;
            });
        });
    });
    return marked;
}

void setIncludeFlags(int32_t on)
{
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
    setViewFlag(VIEWFLAG_MANAGED_CHPIDS, 0);
    setWControllerClasses(on ? CTRLCLASS_ALL | CTRLCLASS_CTC : 0);
    const int32_t shown = on ? 1 : 0;
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, shown);
    setViewFlag(VIEWFLAG_UNCONNECTED, shown);
    // Turning the flags off leaves this one as it was.
    if (on)
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
    setViewFlag(VIEWFLAG_BOXES, shown);
    setViewFlag(VIEWFLAG_PATCHPORTS, shown);
    // Stored the other way round: 1 hides the processors.
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, on ? 0 : 1);
}

void setIncludeFlagsToYes()
{
    setIncludeFlags(1);
}

void setIncludeFlagsToNo()
{
    setIncludeFlags(0);
}

void includeProcessors(int32_t on)
{
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        RelTemp lpars;
        machine_lparAllSet(machine, lpars.handle());
        bool anyLpar = false;
        rel_forEachIn<tagLPAR>(lpars.get(), [&](tagLPAR* lpar) {
            lpar->lVisible = on || selected(lpar->place) ? 1 : 0;
            anyLpar |= selected(lpar->place);
        });
        // A selected partition keeps its machine visible. With on = 0 and one of three partitions
        // selected, that partition and the machine get 1 and the other two get 0.
        machine->lVisible = on || selected(machine->place) || anyLpar ? 1 : 0;
    }
    reapplyVisibleImages();
}

void showProcessors()
{
    includeProcessors(1);
}

void hideProcessors()
{
    includeProcessors(0);
}

int32_t includeControllers(int32_t on)
{
    RelTemp controllers;
    pcu_controllerAllSet(controllers.handle());
    rel_forEachIn<tagCONTROLLER>(controllers.get(), [&](tagCONTROLLER* controller) {
        if (controller_supportsInclExcl(controller))
            setException(controller, on != 0);
    });
    return ocl_size(controllers.get());
}

void showControllers()
{
    includeControllers(1);
}

void hideControllers()
{
    includeControllers(0);
}

int32_t includeSubsystems(int32_t on)
{
    RelTemp subsystems;
    subsystem_allSet(subsystems.handle());
    // Only the include setting changes here, whereas setException writes the exclude setting too.
    rel_forEachIn<tagSUBSYSTEM>(subsystems.get(), [&](tagSUBSYSTEM* subsystem) { pcu_setbIncl(subsystem, on); });
    return ocl_size(subsystems.get());
}

void showSubsystems()
{
    includeSubsystems(1);
}

void hideSubsystems()
{
    includeSubsystems(0);
}

void showAllObjects()
{
    showProcessors();
    setIncludeFlagsToYes();
}

void hideAllObjects()
{
    hideProcessors();
    hideSubsystems();
    setIncludeFlagsToNo();
}

int32_t excludeUnrelatedObjects()
{
    showProcessorsOnPaths();
    return showControllersOnPaths();
}

void hideUnrelatedObjects()
{
    excludeUnrelatedObjects();
}

void showRelatedObjectsOnly()
{
    excludeUnrelatedObjects();
}

void showProcessorsOnPaths()
{
    // Start from the selected processors alone, then add the machines of marked paths.
    hideProcessors();
    RelTemp paths;
    path_allSet(paths.handle());
    rel_forEachIn<tagPATH>(paths.get(), [](tagPATH* path) {
        // Any mark bit counts here, not just the selection bit.
        if (path->place.wMarks == 0)
            return;
        path->wFlags &= static_cast<uint16_t>(~PATH_HIDDEN_FLAG);
        if (path->lpMachine != nullptr)
            showMachine(path->lpMachine);
    });
}

int32_t showControllersOnPaths()
{
    RelTemp controllers;
    pcu_controllerAllSet(controllers.handle());
    int32_t controllerMarked = 0;
    // Excluding must be finished before including starts: if two controllers share a subsystem, a
    // later exclusion would undo the inclusion made for the other.
    rel_forEachIn<tagCONTROLLER>(controllers.get(), [](tagCONTROLLER* controller) { setException(controller, false); });
    rel_forEachIn<tagCONTROLLER>(controllers.get(), [&](tagCONTROLLER* controller) {
        if (!controller_supportsInclExcl(controller))
            return;
        const bool itself = controller->place.wMarks != 0;
        if (itself)
            controllerMarked = 1;
        if (itself || controller_partMarkedBySelection(controller))
            setException(controller, true);
    });
    // Stays 0 when controllers were included only through a marked segment or interface.
    return controllerMarked;
}

void hidePhysicalOnlyObjects()
{
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 0);
}

void hideCabinets()
{
    setViewFlag(VIEWFLAG_BOXES, 0);
}

void hideConverters()
{
    setViewFlag(VIEWFLAG_PATCHPORTS, 0);
}

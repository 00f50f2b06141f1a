/*
 * Carries out the commands that change how the diagram is viewed: zooming, cropping, hiding
 * connections, named views, view flags and help. Each handler gets the menu id, ignores the two
 * validation pointers and returns 1, even when it did nothing. Cropping keeps its state in
 * command_crop(), which viewcmd_connectedObjects() sets and viewcmd_moreNamedViews() partly
 * resets. Some handlers rebuild the diagram themselves, while others only mark positions dirty.
 */
#include "main/viewcmds.h"

#include <plat/menu.h>
#include <plat/msgbox.h>

#include "di/diview.h"
#include "di/namedview.h"
#include "graf/crop.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filmain.h"
#include "main/fltdlgs.h"
#include "main/mainlib.h"
#include "main/nmv.h"
#include "main/uow.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_NOTHING_SELECTED = 5380;
constexpr int32_t FLAG_PAGE_BREAKS = 27;
// HTML Help commands: the index and a topic.
constexpr UINT HTML_HELP_INDEX = 2;
constexpr DWORD HELP_INDEX_TOPIC = 6050;
constexpr DWORD HELP_KEYBOARD_TOPIC = 5085;

// Cropping needs a selection; without one the user is told and nothing moves.
bool haveSelection()
{
    if (getCurSelection() != nullptr)
        return true;
    util_appMessageBox(RingString(MSG_NOTHING_SELECTED), MB_OK | MB_ICONERROR);
    return false;
}

// The flags for processors and CHPIDs have the opposite sense to their "show" commands. That does
// not matter to the caller, which only flips the flag. An id not listed here gets the patch port
// flag.
int32_t viewFlagOf(UINT id)
{
    switch (id) {
    case IDM_POPUP_SHOW_PROCESSORS:
        return VIEWFLAG_PROCESSORS_HIDDEN;
    case IDM_POPUP_SHOW_ALL_CHPIDS:
        return VIEWFLAG_NOT_ALL_CHPIDS;
    case IDM_POPUP_SHOW_CABINETS:
        return VIEWFLAG_BOXES;
    default:
        return VIEWFLAG_PATCHPORTS;
    }
}

} // namespace

int32_t viewcmd_zoom(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    switch (id) {
    case IDM_VIEW_FIT:
        paint_ZoomFitWind();
        break;
    case IDM_VIEW_ZOOM_OUT:
        paint_ZoomOut();
        break;
    case IDM_VIEW_ZOOM_IN:
        paint_ZoomIn();
        break;
    case IDM_VIEW_MAXIMUM:
        paint_ZoomMaximum();
        break;
    default:
        // Any id not listed above means actual size.
        paint_ZoomActual();
        break;
    }
    return 1;
}

int32_t viewcmd_connectedObjects(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (!haveSelection())
        return 1;
    CommandCrop& crop = command_crop();
    // Reset first, because the state outlives the command and may still hold the answer for an
    // earlier selection.
    crop.cropFromConnection = 0;
    setShowHide(0);
    const OBJTYPEID type = getCurSelection()->type;
    if (type == TYPE_DIRPORT || type == TYPE_PATH)
        crop.cropFromConnection = 1;
    // The first crop saves the current selections and turns cropping on. A crop made while one is
    // active saves the previous selections instead and is marked as nested.
    if (crop.cropActive) {
        savePreviousSelections();
        crop.cropNested = 1;
    } else {
        saveCurrentSelections();
        crop.cropActive = 1;
    }
    setPreviousView(1);
    // Comes before crop2(), so that the view saved is the one the user had before this crop.
    nmv_saveSpecialView(main_getMainHwnd(), getPreviousViewName());
    crop2();
    // Greys the Undo menu item and replaces its text; the call itself does not undo or discard a
    // unit of work.
    uow_setCantUndo();
    return 1;
}

int32_t viewcmd_highlightedObjects(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (!haveSelection())
        return 1;
    crop(0);
    // Set before the build and the zoom, so that both already run with the restriction in force.
    setGbPaintSelectedCablesOnly(1);
    diagram_build();
    paint_ZoomFitWind();
    return 1;
}

int32_t viewcmd_showConnections(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    showHiddenConnections();
    return 1;
}

int32_t viewcmd_hideConnections(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setShowHide(1);
    hideSelectedConnections();
    return 1;
}

int32_t viewcmd_saveNamedView(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagNAMEDVIEW* created = nullptr;
    nmv_saveNamedView(main_getMainHwnd(), &created);
    // A new view joins the "Restore Named View" popup.
    if (created != nullptr)
        main_setMenuItems();
    return 1;
}

int32_t viewcmd_deleteNamedViews(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (nmv_deleteNamedViews(main_getMainHwnd()))
        main_setMenuItems();
    return 1;
}

int32_t viewcmd_moreNamedViews(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (nmv_restoreNamedView(main_getMainHwnd()))
        setShowHide(0);
    // Checked after the restore, as the restored view decides whether the diagram is cropped.
    // Clearing cropActive makes the next crop count as a first one and not as nested.
    if (!getDiagramIsCropped()) {
        command_crop().cropActive = 0;
        setDiagramIsCropped(0);
        setGbPaintSelectedCablesOnly(0);
    }
    main_setMenuItems();
    return 1;
}

int32_t viewcmd_pageBreaks(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    graf_setShowPageBreaks(getGlobalFlag(FLAG_PAGE_BREAKS) ? 0 : 1);
    // The flag is read again after the change, so the check mark follows the stored state and not
    // the one asked for.
    CheckMenuItem(GetMenu(main_getMainHwnd()), IDM_VIEW_PAGE_BREAKS,
                  MF_BYCOMMAND | (getGlobalFlag(FLAG_PAGE_BREAKS) ? MF_CHECKED : MF_UNCHECKED));
    return 1;
}

int32_t viewcmd_locateSelected(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setShowHide(0);
    // With nothing selected there is no zoom, but the show/hide state has been reset all the same.
    if (tagHEADER* selection = getCurSelection())
        paint_zoomToObj(selection);
    return 1;
}

int32_t viewcmd_locateProcessor(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setShowHide(0);
    // A single processor needs no choice and is zoomed to directly; with none or several the
    // object list opens.
    if (getNMachines() == 1)
        paint_zoomToObj(&getLPMachine(0)->hdr);
    else
        fltdlgs_runObjectList(main_getMainHwnd(), "Processor", 0);
    return 1;
}

int32_t viewcmd_help(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    main_tellOnceIfNoHelp();
    if (id == IDM_HELP_INDEX) {
        // The index is opened first and the topic second, so two help calls are made for this one
        // command.
        main_showHelp(HTML_HELP_INDEX, 0);
        main_showHelp(MAIN_HELP_TOPIC, HELP_INDEX_TOPIC);
    } else {
        main_showHelp(MAIN_HELP_TOPIC, HELP_KEYBOARD_TOPIC);
    }
    return 1;
}

int32_t viewcmd_switchViewFlag(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    const int32_t flag = viewFlagOf(id);
    // Any nonzero value flips to 0, and 0 flips to 1.
    setViewFlag(flag, getViewFlag(flag) ? 0 : 1);
    // Only marks the layout as out of date; the handler does not call diagram_build() itself.
    setPositionDirty(1);
    return 1;
}

int32_t viewcmd_clearExceptions(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // Both lists belong to this function and are deleted below whatever the call returns.
    OCL included = ocl_new(1);
    OCL excluded = ocl_new(1);
    if (diagramView_setSubsystemExceptions(included, excluded))
        setPositionDirty(1);
    ocl_del(included);
    ocl_del(excluded);
    return 1;
}

/*
 * Runs a menu command from start to finish and brings the diagram, the status line and the menus
 * up to date after it. main_command notes the id, hands it to command_doMenuItem and then acts on
 * the flags left behind: validation, rebuild or repaint, a show or hide, an object to go to.
 * command_doMenuItem prefers the handler that command_findHandler gives and sends other ids to
 * fallback. Handlers share state with the dispatcher through command_selection and command_crop.
 */
#include "main/command.h"

#include <cstdio>
#include <cstring>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/diview.h"
#include "di/gen.h"
#include "di/namedview.h"
#include "di/viswarn.h"
#include "graf/crop.h"
#include "graf/diagram.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "hi/daimatch.h"
#include "hi/hiframe.h"
#include "hi/rhsession.h"
#include "main/autoval.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/inhouse.h"
#include "main/mainlib.h"
#include "main/nmv.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/thorntree.h"
#include "objs/undo.h"

#include "cmdviews.h"

namespace {

constexpr size_t DAI_FROM_SIZE = 260;
constexpr char DAI_TOP_PREFIX[] = "DAIs:";

uint16_t g_currentCommand = 0;
tagHEADER* g_commandSelection = nullptr;

// The commands that move the view save it first as the previous view.
bool movesTheView(UINT id)
{
    switch (id) {
    case IDM_LOCATE_CTC_IMAGE:
    case IDM_POPUP_PROC_HIDE:
    case IDM_POPUP_PART_HIDE:
    case IDM_POPUP_PCU_HIDE:
    case IDM_VIEW_HIGHLIGHTED_OBJECTS:
    case IDM_LOCATE_SELECTED:
    case IDM_LOCATE_GENERAL_BOX:
    case IDM_LOCATE_CABLE:
        return true;
    default:
        // The two ranges take in the ids between their ends, so a new id placed inside one counts
        // as moving the view without a change here.
        return (id >= IDM_LOCATE_SYSTEM && id <= IDM_LOCATE_CABINET) ||
               (id >= IDM_LOCATE_CTC_CONNECTION && id <= IDM_LOCATE_TWIL_CONNECTION);
    }
}

// Has to run before the handler, while the display still shows the old view. With the crop flags
// at zero, the crop step of command_doMenuItem does nothing unless the handler sets cropActive
// again.
void previousViewPrelude()
{
    nmv_saveSpecialView(main_getMainHwnd(), getPreviousViewName());
    CommandCrop& crop = command_crop();
    crop.cropNested = 0;
    crop.cropFromConnection = 0;
    crop.cropActive = 0;
    saveCurrentSelections();
    setPreviousView(1);
    uow_setCantUndo();
}

void invalidate(HWND window)
{
    if (window)
        InvalidateRect(window, nullptr, TRUE);
}

bool isNamedView(UINT id)
{
    return id >= IDM_VIEW_NAMED_VIEW_FIRST && id <= IDM_VIEW_NAMED_VIEW_LAST;
}

bool isMatrixSet(UINT id)
{
    return id >= IDM_VIEW_MATRIX_SET_FIRST && id <= IDM_VIEW_MATRIX_SET_LAST;
}

// Ids of the lists become positions counted from zero: IDM_VIEW_NAMED_VIEW_FIRST + 2 restores n =
// 2, the third view. Past these groups, ids are ignored unless the program runs in-house.
void fallback(UINT id, int32_t* validate, int32_t* mayValidate)
{
    if (id == IDM_VIEW_PREVIOUS) {
        command_restorePreviousView();
        return;
    }
    if (isNamedView(id)) {
        command_restoreNamedView(static_cast<int32_t>(id - IDM_VIEW_NAMED_VIEW_FIRST));
        return;
    }
    if (isMatrixSet(id)) {
        command_restoreMatrixSet(static_cast<int32_t>(id - IDM_VIEW_MATRIX_SET_FIRST));
        return;
    }
    if (!getInHouse())
        return;
    HWND main = main_getMainHwnd();
    // Clearing mayValidate keeps main_command from validating after the menu, even with automatic
    // validation on.
    if (id == IDM_INHOUSE_MENU) {
        objs_thorntree_menu(main);
        *mayValidate = 0;
        return;
    }
    if (main_thorntree_menuCommand(main, id, validate, mayValidate))
        return;
    char text[32];
    // At most 10 characters of text, 10 digits and the end mark: 21 of the 32 bytes.
    std::snprintf(text, sizeof text, "Command = %u", id);
    MessageBox(main, text, main_getCaption(), MB_OK);
}

} // namespace

int32_t main_command(UINT id)
{
    g_currentCommand = static_cast<uint16_t>(id);
    // A session lost in the command before was told there; this one runs
    // standalone.
    rhClearSessionLoss();
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(id, &validate, &mayValidate);
    // mayValidate is a veto: a command that clears it stops validation, whatever validate and the
    // automatic setting say.
    if (getInHouse() && mayValidate && (getAutoValidate() || validate))
        AutoValidate();
    HWND display = main_getHWndDisplay();
    // A rebuild goes before a repaint when both flags are set.
    if (getPositionDirty()) {
        diagram_build();
    } else if (getTextDirty()) {
        invalidate(display);
        viswarn_markForPaint();
    }
    invalidateAnyPendingRect(display);
    if (getShowHide())
        sel_clearSelections();
    // The pointer is reset after use, or the next command would select and zoom to the same object
    // again.
    if (tagHEADER* target = getGotoObject()) {
        sel_clearSelections();
        sel_selectObj(target);
        paint_zoomToObj(target);
        setGotoObject(nullptr);
    }
    snk_tellUSerIfCompressActivated();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    op_memWarnIfNecessary();
    status_refresh();
    invalidate(main_getHwndStatus());
    invalidate(main_getHwndObjBar());
    // The flags are read again because the steps since the first check may have set them.
    if (getPositionDirty() && !getShowHide())
        diagram_build();
    else if (getTextDirty())
        invalidate(display);
    diagramView_adjustActiveClowderFlags();
    command_betweenCommands();
    return 1;
}

bool command_handles(UINT id)
{
    return command_findHandler(id) != nullptr || id == IDM_VIEW_PREVIOUS || isNamedView(id) || isMatrixSet(id);
}

void command_doMenuItem(UINT id, int32_t* validate, int32_t* mayValidate)
{
    // Taken before the marks are removed below, so that handlers asking command_selection get the
    // object the command was given for.
    g_commandSelection = getCurSelection();
    setCableLblUsePCHID(0);
    setInCommand(1);
    // The reports work on the marked selection.
    if (id != IDM_FILE_REPORTS)
        select_unMarkSelections();
    if (movesTheView(id))
        previousViewPrelude();
    // Stays 1 for fallback, which gives no result. A handler returning 0 skips the show or hide
    // step and the DAI check.
    int32_t goOn = 1;
    if (CommandHandler handler = command_findHandler(id))
        goOn = handler(id, validate, mayValidate);
    else
        fallback(id, validate, mayValidate);
    if (goOn && getShowHide()) {
        const CommandCrop& crop = command_crop();
        if (crop.cropActive) {
            if (crop.cropFromConnection && crop.connectionShown)
                crop2();
            setGbPaintSelectedCablesOnly(1);
        }
        command_clickTheOrigin();
    }
    setInCommand(0);
    if (goOn)
        command_checkDAIs(id);
}

void command_checkDAIs(UINT id)
{
    if (id == IDM_FILE_CLOSE) {
        LPCSTR top = msgstack_top();
        // Compares the five characters of the prefix, whatever text follows them; an empty stack
        // gives null and is left alone.
        if (top && std::strncmp(top, DAI_TOP_PREFIX, std::strlen(DAI_TOP_PREFIX)) == 0)
            msgstack_popMessage();
        rhSetDAICountDefined(0);
        return;
    }
    char from[DAI_FROM_SIZE];
    std::snprintf(from, sizeof from, "command_doMenuItem(%s)", command_itemName(id));
    if (CheckDAIMatch(from) != DAI_RESYNC_NOW)
        return;
    filesync_resyncInUnit();
}

void command_betweenCommands()
{
    main_setMenuItems();
    hiDoBetweenCommandActions();
}

uint16_t command_getCurrentCommand()
{
    return g_currentCommand;
}

tagHEADER* command_selection()
{
    return g_commandSelection;
}

CommandCrop& command_crop()
{
    // One object for the whole program, handed out by reference, so what a handler writes is seen
    // by the dispatcher.
    static CommandCrop crop;
    return crop;
}

#include "main/uow.h"

#include <cstring>
#include <string>
#include <utility>

#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "graf/diagram.h"
#include "graf/select.h"
#include "hi/hiuow.h"
#include "main/cmdids.h"
#include "main/filmain_files.h"
#include "main/fltdlgs.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/undocheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_UNDO = 2608;
constexpr int32_t MSG_PRODUCTION_REFUSED = 3873;
constexpr int32_t MSG_READ_ONLY_REFUSED = 3874;
constexpr size_t DESCRIPTION_SIZE = 2048;
constexpr size_t UNDO_TEXT_SIZE = 256;

int32_t g_uowEnded = 0;
// The null unit in progress changes nothing that a route search reads.
bool g_nullKeepsRoutes = false;

// Cuts before a continuation byte of a multi-byte character, so that the
// cut text stays whole characters.
std::string cutToCharacters(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The description goes in as text, never as a format: a view name may hold
// "%". It is shortened so that the item keeps its accelerator.
std::string undoText(const std::string& description)
{
    const std::string format = RingString(MSG_UNDO);
    const size_t at = format.find("%s");
    if (at == std::string::npos)
        return cutToCharacters(format, UNDO_TEXT_SIZE - 1);
    const std::string prefix = format.substr(0, at);
    const std::string suffix = format.substr(at + 2);
    const size_t frame = prefix.size() + suffix.size();
    const size_t room = frame < UNDO_TEXT_SIZE - 1 ? UNDO_TEXT_SIZE - 1 - frame : 0;
    return prefix + cutToCharacters(description, room) + suffix;
}

void setUndoItem(const std::string& text, UINT state)
{
    HMENU menu = GetMenu(main_getMainHwnd());
    if (!menu)
        return;
    ModifyMenu(menu, IDM_EDIT_UNDO, MF_BYCOMMAND | MF_STRING, IDM_EDIT_UNDO, text.c_str());
    EnableMenuItem(menu, IDM_EDIT_UNDO, MF_BYCOMMAND | state);
}

// The model and the host can no longer be kept in step.
void dieOnHostFailure(uint32_t rc)
{
    if (LOWORD(rc) == 0)
        return;
    diDisplayHIError(main_getMainHwnd(), rc);
    cleanupAndExitImmediately();
}

void rebuildIfPositionsDirty()
{
    if (getPositionDirty())
        diagram_build();
}

// Repaints as an applied log asks, then makes the selection current again
// so that painting follows the restored model.
void refreshBy(int32_t applied)
{
    di_clearCache();
    if (applied == UNDO_APPLIED_BUILD)
        diagram_build();
    else if (applied == UNDO_APPLIED_UPDATE)
        diagram_update();
    sel_setCurSel(getCurSelection(), 0);
}

void invalidateDisplay()
{
    if (HWND display = main_getHWndDisplay())
        InvalidateRect(display, nullptr, TRUE);
}

// The refusal the configuration gives an undoable unit, a later one
// replacing an earlier; 0 when it is allowed.
int32_t refusal()
{
    int32_t text = 0;
    if (getTreatPWSAsReadOnly())
        text = MSG_READ_ONLY_REFUSED;
    if (getConfigIsProd() && !undo_inProgressSaveableInProdFile())
        text = MSG_PRODUCTION_REFUSED;
    if (!text && getRunningStandalone() && di_getGbUOWContainsConnectChange())
        text = MSGID_QAV0212E_NOT_ALLOWED_STANDALONE;
    return text;
}

// The unit in progress undone in the model alone. A null unit logs
// nothing, so its backout leaves what it changed (a failed
// resynchronisation's half): nothing kept of the model before it stands. A
// logged unit's backout restores the model that what is kept was made on;
// nothing inside a unit with changes keeps anything.
int32_t backOutInProgress()
{
    const bool leavesChanges = !undo_inProgressIsEmpty() && undo_inProgressIsNull();
    const int32_t applied = undo_redoInProgressPrivate();
    if (leavesChanges)
        snake_clearCmInts();
    return applied;
}

// The menu unit undone in the model alone, with the searches its changes
// reach; what it changes back is read before the log goes with it.
int32_t backOutMenu()
{
    UndoChanges undone;
    const bool known = undo_menuChanges(&undone);
    const int32_t applied = undo_redoMenuPrivate();
    if (known)
        snake_clearCmIntsOf(undone);
    else
        snake_clearCmInts();
    return applied;
}

void runAutoUndoCheck()
{
    const HCURSOR previous = SetCursor(LoadCursor(main_getModule(), "CMFLIPCURS"));
    setAutoUndoCheckInProgress(1);
    if (undo_autoUndoCheck_ready()) {
        // Each apply changes the model back or forth by what the menu unit
        // changed: the searches, marks and counts kept of the model before
        // it stand no more, as after an Undo.
        const int32_t undone = undo_autoUndoCheck_part1();
        snake_clearCmIntsAfterUnit();
        refreshBy(undone);
        const int32_t redone = undo_autoUndoCheck_part2();
        snake_clearCmIntsAfterUnit();
        refreshBy(redone);
        undo_autoUndoCheck_part3();
        di_clearCache();
        invalidateDisplay();
    }
    rebuildIfPositionsDirty();
    undo_autoUndoCheck_part4();
    setAutoUndoCheckInProgress(0);
    SetCursor(previous);
}

// After the menu unit was committed or undone.
void afterMenuUnitGone()
{
    uow_setCantUndo();
    rebuildIfPositionsDirty();
    undo_takeFinalNotePrivate();
}

} // namespace

int32_t uow_start(const char* file, int32_t line)
{
    obuTrace(UOW_TRACE_NUMBER, file, line, "uow_start - start processing");
    undo_chainSearchClear();
    g_uowEnded = 0;
    g_nullKeepsRoutes = false;
    di_setGbUOWContainsConnectChange(0);
    undo_startFunctionUOW(file, line);
    obuTrace(UOW_TRACE_NUMBER, file, line, "uow_start - end processing");
    return 1;
}

void uow_startNull(const char* file, int32_t line)
{
    g_uowEnded = 0;
    g_nullKeepsRoutes = false;
    di_setGbUOWContainsConnectChange(0);
    undo_startFunctionUOWNull(file, line);
}

void uow_startNullKeepingRoutes(const char* file, int32_t line)
{
    uow_startNull(file, line);
    g_nullKeepsRoutes = true;
}

int32_t uow_end(const char* description)
{
    const std::string text = cutToCharacters(description ? description : "", DESCRIPTION_SIZE - 1);
    imt_printf("(%06d) uow_end - start processing: '%s'", UOW_TRACE_NUMBER, text.c_str());
    const int32_t ended = uow_endWork(text.c_str());
    undo_chainSearchClear();
    imt_printf("(%06d) uow_end - end processing: '%s', rc=%s", UOW_TRACE_NUMBER, text.c_str(),
               ended ? "TRUE" : "FALSE");
    return ended;
}

int32_t uow_endWork(const char* description)
{
    LOCALASSERT(!g_uowEnded);
    if (!undo_inProgressIsNull()) {
        if (const int32_t text = refusal()) {
            util_appMessageBox(RingString(text), MB_OK | MB_ICONERROR);
            uow_backout();
            return 0;
        }
        if (!fMgmt_getCFGFileOpenForUpdate() && !filmain_reopenCFGFileForUpdate()) {
            uow_backout();
            return 0;
        }
    }
    dieOnHostFailure(hiUOWEnd());
    const bool keepsRoutes = std::exchange(g_nullKeepsRoutes, false) && undo_menuIsNull();
    if (undo_menuIsNull()) {
        undo_freeMenu();
        uow_setCantUndo();
    } else {
        setChanged(1);
        setUndoItem(undoText(description ? description : ""), MF_ENABLED);
    }
    g_uowEnded = 1;
    fltdlgs_updateActiveList();
    if (keepsRoutes)
        snake_clearCmIntsOf(UndoChanges{});
    else
        snake_clearCmIntsAfterUnit();
    rebuildIfPositionsDirty();
    if (getAutoUndoCheck() && !undo_menuIsEmpty() && !undo_menuIsNull())
        runAutoUndoCheck();
    return g_uowEnded;
}

void uow_backout()
{
    g_nullKeepsRoutes = false;
    if (getCannotContinue())
        return;
    imt_printf("(%06d) uow_backout - start processing", UOW_TRACE_NUMBER);
    dieOnHostFailure(hiUOWBackout());
    refreshBy(backOutInProgress());
    imt_printf("(%06d) uow_backout - end processing", UOW_TRACE_NUMBER);
}

void uow_commitMenuUOW()
{
    if (getCannotContinue())
        return;
    // The host's commit hands a shared configuration its new token, which
    // is written into the UPKO record: between units (a Save, a Delete's
    // start) that write needs a null unit of its own.
    const bool between = undo_inProgressIsEmpty() != 0;
    if (between)
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    dieOnHostFailure(hiUOWCommitMenuUOW(1));
    if (between) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    afterMenuUnitGone();
}

void uow_backoutMenuUOW()
{
    dieOnHostFailure(hiUOWBackoutMenuUOW());
    refreshBy(backOutMenu());
    invalidateDisplay();
    afterMenuUnitGone();
}

void uow_emergencyBackoutInProgressAndMenu()
{
    if (!undo_inProgressIsEmpty())
        refreshBy(backOutInProgress());
    if (undo_menuIsEmpty())
        return;
    refreshBy(backOutMenu());
    invalidateDisplay();
    afterMenuUnitGone();
}

void uow_markForBuild()
{
    undo_markForBuildPrivate();
    status_refresh();
}

void uow_markForUpdate()
{
    undo_markForUpdatePrivate();
    status_refresh();
}

int32_t uow_hasEnded()
{
    return g_uowEnded;
}

void uow_setCantUndo()
{
    setUndoItem(RingString(MSGID_CANT_UNDO), MF_GRAYED);
}

#include "objs/undocheck.h"

#include <plat/windows.h>

#include "objs/comp.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objsbox.h"
#include "objsmsg.h"
#include "undolog.h"
#include "undoreg.h"

namespace {

int32_t g_check = 0;
int32_t g_doubleCheck = 0;
int32_t g_checkInProgress = 0;
StoreNote* g_checkerNote = nullptr; // the store after the previous unit
StoreNote* g_doubleNote = nullptr;  // the store after the unit being checked
UndoLog* g_redoLog = nullptr;

StoreNote* taken(StoreNote*& slot)
{
    StoreNote* note = slot;
    slot = nullptr;
    return note;
}

// Box of the checker's findings: owned by the main window, no caption.
void report(int32_t id)
{
    MessageBeep(0xFFFFFFFF);
    objsbox_show(nullptr, objsmsg_text(id), "", MB_OK | MB_ICONSTOP);
}

// Logs into the redo what an entry of the undo will overwrite: the bytes at
// its place as they are now, the lists as they are now.
void logCurrentState(UndoLog* redo, int chain, const UndoEntry& entry)
{
    if (entry.address == UNDO_MARK_UPDATE || entry.address == UNDO_MARK_BUILD)
        undolog_push(redo, chain, entry.address, nullptr, 0, UNDO_KIND_DATA);
    else if (entry.address == UNDO_MARK_SELECTION)
        undolog_pushSelectionState(redo);
    else if (entry.isMark())
        undolog_pushList(redo, entry.address, undolog_listOfMark(entry.address));
    else if (entry.kind == UNDO_KIND_POOL)
        undolog_pushPoolHeader(redo, reinterpret_cast<const PoolHdr*>(entry.address));
    else
        undolog_push(redo, chain, entry.address, reinterpret_cast<const void*>(entry.address), entry.length,
                     entry.kind);
}

} // namespace

const UndoLog* undocheck_redoLog()
{
    return g_redoLog;
}

int32_t getAutoUndoCheck()
{
    return g_check;
}

int32_t setAutoUndoCheck(int32_t on)
{
    return g_check = on;
}

int32_t getAutoUndoDoubleCheck()
{
    return g_doubleCheck;
}

int32_t setAutoUndoDoubleCheck(int32_t on)
{
    return g_doubleCheck = on;
}

int32_t getAutoUndoCheckInProgress()
{
    return g_checkInProgress;
}

int32_t setAutoUndoCheckInProgress(int32_t on)
{
    return g_checkInProgress = on;
}

int32_t undo_autoUndoCheck_ready()
{
    return g_checkerNote != nullptr;
}

int32_t undo_autoUndoCheck_part1()
{
    const UndoLog* menu = undounit_menu();
    LOCALASSERT(menu != nullptr && !menu->isNull && g_redoLog == nullptr);
    setFatalErr(1);
    if (g_doubleCheck) {
        comp_deleteNote(g_doubleNote);
        g_doubleNote = comp_noteStore();
    }
    // The menu unit stays for Undo: the check applies a copy, which must
    // apply in the same order.
    UndoLog* copy = undolog_new(false, __FILE_NAME__, __LINE__);
    undolog_forEachEntry(
        menu, [&](int chain, const UndoEntry& e) { undolog_push(copy, chain, e.address, e.copy(), e.length, e.kind); });
    g_redoLog = undolog_new(false, __FILE_NAME__, __LINE__);
    undolog_forEachEntry(copy, [&](int chain, const UndoEntry& e) { logCurrentState(g_redoLog, chain, e); });
    return undolog_apply(copy, false);
}

int32_t undo_autoUndoCheck_part2()
{
    LOCALASSERT(g_redoLog != nullptr);
    if (g_checkerNote != nullptr && comp_compareWithNote(taken(g_checkerNote)) == COMP_FAIL)
        report(2600);
    UndoLog* redo = g_redoLog;
    g_redoLog = nullptr;
    return undolog_apply(redo, false);
}

void undo_autoUndoCheck_part3()
{
    if (g_doubleNote != nullptr) {
        int32_t result = comp_compareWithNote(taken(g_doubleNote));
        if (result == COMP_NODRAWOK)
            report(2601);
        else if (result == COMP_FAIL)
            report(2602);
    }
    setFatalErr(0);
}

void undo_autoUndoCheck_part4()
{
    comp_deleteNote(g_checkerNote);
    g_checkerNote = comp_noteStore();
}

void undo_autoUndoCheck_reset()
{
    comp_deleteNote(taken(g_checkerNote));
}

void undo_takeFinalNotePrivate()
{
    undo_autoUndoCheck_reset();
    if (g_check)
        g_checkerNote = comp_noteStore();
}

void undoLog_delete()
{
    if (!getInHouse())
        return;
    undo_autoUndoCheck_reset();
    undoreg_free();
}

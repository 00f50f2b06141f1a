/*
 * Ties the host's change, commit and backout to the program's undo units. A flag bit on the unit
 * in progress, and on the one behind the undo menu item, says whether a host change belongs to it.
 * An update opens the change once per unit, the end of the unit moves it to the menu, and its
 * change stays uncommitted there so that it can still be backed out. The next unit's first update
 * or end settles the menu unit before taking its place.
 */
#include "hi/hiuow.h"

#include <map>

#include <plat/wm.h>

#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/histate.h"
#include "hi/hiupko.h"
#include "hi/rhcallpath.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

// The unit's flag bit: a host change is open for it.
constexpr uint16_t UOW_HOST_CHANGE = 0x1;
constexpr UINT UNDO_MENU_ITEM = 2101;

// The test hook over the real functions: a log of the calls and a failure
// returned in place of the real work.
struct Hook {
    // failures maps a function's name to the code it is to return. The lines in calls may also
    // carry arguments, as in "hiUOWCommitMenuUOW(1)".
    std::vector<std::string> calls;
    std::map<std::string, uint32_t> failures;
    HiUowObserver observer = nullptr;
};

Hook& hook()
{
    static Hook h;
    return h;
}

// Logs the call, tells the observer, and returns the failure set for the name or 0. Callers stop
// at a nonzero result before doing any real work.
uint32_t record(const std::string& name, const std::string& line)
{
    hook().calls.push_back(line);
    if (hook().observer)
        hook().observer(line);
    auto found = hook().failures.find(name);
    return found == hook().failures.end() ? 0 : found->second;
}

bool inProgressHasChange()
{
    // The test for an empty unit comes first, so the flags are read only when there is a unit to
    // hold them.
    return !undo_inProgressIsEmpty() && (undo_getInProgressFlags() & UOW_HOST_CHANGE) != 0;
}

void clearInProgressChange()
{
    undo_setInProgressFlags(static_cast<uint16_t>(undo_getInProgressFlags() & ~UOW_HOST_CHANGE));
}

bool menuHasChange()
{
    return !undo_menuIsEmpty() && (undo_getMenuFlags() & UOW_HOST_CHANGE) != 0;
}

void disableUndoItem()
{
    HWND window = hi_mainWindow();
    HMENU menu = window != nullptr ? GetMenu(window) : nullptr;
    if (menu == nullptr)
        return;
    ModifyMenu(menu, UNDO_MENU_ITEM, MF_BYCOMMAND | MF_STRING, UNDO_MENU_ITEM, RingString(MSGID_CANT_UNDO));
    EnableMenuItem(menu, UNDO_MENU_ITEM, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

// Settles the menu unit and takes away the undo item. With send 0 the host is not called: the flag
// is merely dropped, and the caller must see to the commit itself.
uint32_t commitMenuUOW(int32_t send)
{
    if (undo_menuIsEmpty())
        return 0;
    if (menuHasChange()) {
        if (send) {
            // A failed commit leaves the unit and its flag as they were, so the change still
            // counts as pending.
            if (const uint32_t rc = hiCommit(); rh_failed(static_cast<int32_t>(rc)))
                return rc;
        }
        undo_setMenuFlags(static_cast<uint16_t>(undo_getMenuFlags() & ~UOW_HOST_CHANGE));
    }
    // The close prompt for a file changed by a resynchronisation alone is
    // the user interface's to clear: saving at close commits the menu unit
    // before it asks.
    undo_freeMenu();
    disableUndoItem();
    return 0;
}

uint32_t beginHOMUpdate()
{
    if (getInHouse())
        LOCALASSERT(!undo_inProgressIsEmpty() && !undo_inProgressIsNull());
    // Only the first update of a unit opens the host change; later ones find the flag set and go
    // straight to the marks below.
    if (!inProgressHasChange()) {
        // This must be read before the menu unit is settled, because commitMenuUOW clears the very
        // flag it is taken from.
        const bool pending = hiHOMCommitIsPending() != 0;
        if (const uint32_t rc = commitMenuUOW(0); rh_failed(static_cast<int32_t>(rc)))
            return rc;
        if (pending) {
            // With a change still pending, this call takes the place of hiInitChange, so the old
            // change's commit and the new one's start are handled together.
            rhSetCommitInitchange();
        } else if (const uint32_t rc = hiInitChange(); rh_failed(static_cast<int32_t>(rc))) {
            return rc;
        }
        // The flag is set only once the change is open; after a failure above, a later backout
        // does not call the host for this unit.
        undo_setInProgressFlags(static_cast<uint16_t>(undo_getInProgressFlags() | UOW_HOST_CHANGE));
    }
    hi_setDataSetUpdated(1);
    hiUPKO_noteHostChange();
    return 0;
}

// What a backout leaves behind: no live handle, no pending device-type
// change, no device lookup that may name a backed-out object.
uint32_t dropUpdates()
{
    // The updates are aborted first, and if that fails the device-type changes and lookup tables
    // stay untouched.
    if (const int32_t rc = hiAbortUpdates(); rh_failed(rc))
        return static_cast<uint32_t>(rc);
    hi_emptyDevTypeChanges();
    hifind_resetLookupTables();
    return 0;
}

} // namespace

uint32_t hiInitChange()
{
    return rhInitChange();
}

uint32_t hiCommit()
{
    const uint32_t rc = rhCommit();
    // The mark is cleared only after success, since a failed commit leaves the data set with
    // changes.
    if (!rh_failed(static_cast<int32_t>(rc)))
        hi_setDataSetUpdated(0);
    return rc;
}

uint32_t hiBackout()
{
    LOCALASSERT(!getRunningStandalone());
    const uint32_t rc = rhBackout();
    if (!rh_failed(static_cast<int32_t>(rc)))
        hi_setDataSetUpdated(0);
    return rc;
}

int32_t hiHOMCommitIsPending()
{
    return menuHasChange() ? 1 : 0;
}

int32_t hiHOMUpdateWasMade()
{
    return inProgressHasChange() ? 1 : 0;
}

uint32_t hiUOWBeginHOMUpdate()
{
    if (const uint32_t rc = record("hiUOWBeginHOMUpdate", "hiUOWBeginHOMUpdate"))
        return rc;
    return beginHOMUpdate();
}

uint32_t hiPrepareUOWForMakeProd()
{
    return beginHOMUpdate();
}

uint32_t hiUOWEnd()
{
    if (const uint32_t rc = record("hiUOWEnd", "hiUOWEnd"))
        return rc;
    if (inProgressHasChange())
        setSCTCChanged(1);
    // The older unit has to be settled before the one in progress can take its place. A host
    // commit is sent only if the menu unit still has its change, which is not so once
    // beginHOMUpdate has run for the newer unit.
    if (const uint32_t rc = commitMenuUOW(1); rh_failed(static_cast<int32_t>(rc)))
        return rc;
    undo_moveInProgressToMenu();
    return 0;
}

uint32_t hiUOWBackout()
{
    if (const uint32_t rc = record("hiUOWBackout", "hiUOWBackout"))
        return rc;
    if (inProgressHasChange()) {
        if (const uint32_t rc = hiBackout(); rh_failed(static_cast<int32_t>(rc)))
            return rc;
        // Cleared only after the host has backed out, so a failed attempt can be repeated.
        clearInProgressChange();
    }
    return dropUpdates();
}

uint32_t hiUOWCommitMenuUOW(int32_t send)
{
    if (const uint32_t rc = record("hiUOWCommitMenuUOW", "hiUOWCommitMenuUOW(" + std::to_string(send) + ")"))
        return rc;
    return commitMenuUOW(send);
}

uint32_t hiUOWBackoutMenuUOW()
{
    if (const uint32_t rc = record("hiUOWBackoutMenuUOW", "hiUOWBackoutMenuUOW"))
        return rc;
    LOCALASSERT(!undo_menuIsEmpty());
    // hiBackout names no unit, so no other unit may be in progress when the menu unit is to be
    // undone.
    LOCALASSERT(undo_inProgressIsEmpty());
    if (menuHasChange()) {
        if (const uint32_t rc = hiBackout(); rh_failed(static_cast<int32_t>(rc)))
            return rc;
        undo_setMenuFlags(static_cast<uint16_t>(undo_getMenuFlags() & ~UOW_HOST_CHANGE));
    }
    if (const int32_t rc = hiAbortUpdates(); rh_failed(rc))
        return static_cast<uint32_t>(rc);
    hifind_resetLookupTables();
    return 0;
}

const std::vector<std::string>& hiuow_calls()
{
    return hook().calls;
}

// Forgets the logged calls and the failures set, but leaves the observer in place.
void hiuow_clear()
{
    hook().calls.clear();
    hook().failures.clear();
}

void hiuow_setFailure(const std::string& name, uint32_t code)
{
    // A code of 0 removes the failure, after which the named function does its real work again.
    if (code)
        hook().failures[name] = code;
    else
        hook().failures.erase(name);
}

// Returns the observer it replaces, so that the caller can put it back afterwards.
HiUowObserver hiuow_setObserver(HiUowObserver observer)
{
    HiUowObserver previous = hook().observer;
    hook().observer = observer;
    return previous;
}

// The scripted user: the driver through which tests answer what the program
// waits for and act on its windows as a user would.
//
// The program waits for the user in four places: a message box, a modal
// dialog whose loop has nothing left to do, a popup menu and a message loop
// with nothing to do. Each wait goes to the installed user function. When it
// has nothing scripted (or no user is installed) the wait ends as if there
// were no display: a box takes its default button, a dialog ends with
// IDCANCEL, a popup menu closes with no choice and a message loop ends; with
// a user installed this is a failure first (plat_fail), so a test never
// hangs. The failure hook may throw: every modal loop unwinds cleanly (the
// dialog is destroyed and its owner enabled again).
//
// The actions check that their target is a visible, enabled window, as a
// user can only act on those; anything else is a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plat/wm.h"

enum class PlatWaitKind { MessageBox, Dialog, PopupMenu, MessageLoop };

struct PlatWait {
    PlatWaitKind kind;
    HWND hwnd;                // the box's owner, the dialog, the popup's owner, the active window
    std::string text;         // message box text
    std::string caption;      // message box or dialog caption
    UINT style = 0;           // MB_* of a box, TPM_* of a popup menu
    std::string templateName; // dialog template name, "" when known by number
    UINT templateId = 0;      // dialog template number
    HMENU menu = nullptr;     // popup menu
};

enum class PlatReply {
    Answered,   // the user acted; for a box `answer` is the button, for a popup the command (0: none)
    Unscripted, // nothing scripted for this wait: the platform reports the failure
    Failed,     // the user reported a failure itself (plat_fail)
};

using PlatUser = std::function<PlatReply(const PlatWait& wait, INT_PTR& answer)>;

// Installs the user (an empty function: no user). While a user is installed
// the log below records every box, beep, help call, cursor change, dialog
// and popup menu.
void plat_setUser(PlatUser user);
bool plat_hasUser();
// Called with the reason when a test script fails; without a hook the reason
// goes to standard error.
void plat_setFailureHook(std::function<void(const std::string& reason)> hook);
void plat_fail(const std::string& reason);
// A one-line description of a wait, e.g. message box "Disk full" (caption
// "Lattimer", style 0x30).
std::string plat_describeWait(const PlatWait& wait);

enum class PlatLogKind { MessageBox, Beep, Help, Cursor, Dialog, PopupMenu };
struct PlatLogEntry {
    PlatLogKind kind;
    std::string text;
};
const std::vector<PlatLogEntry>& plat_userLog();
void plat_clearUserLog();
// Adds a line to the log while a user is installed.
void plat_logUser(PlatLogKind kind, const std::string& text);

// Actions. Key modifiers are FSHIFT, FCONTROL and FALT (plat/menu.h).
// A mouse click on a button or a notifying static.
void plat_userClick(HWND control);
// Types characters at the caret of an edit or combo box (one WM_CHAR each;
// "\n" is the Enter key).
void plat_userType(HWND control, const char* text);
// Selects the whole text of an edit or combo box and types `text` over it.
void plat_userReplaceText(HWND control, const char* text);
// A click on item `index` of a list box; on a combo box: open the list,
// choose the item, close the list.
void plat_userSelectItem(HWND control, int index);
void plat_userDoubleClickItem(HWND listBox, int index);
// A key pressed and released while `target` has the focus, through the
// dialog keys of its dialog (Tab, Enter, Escape, arrows, F1) when it has one.
void plat_userKey(HWND target, UINT vk, UINT modifiers = 0);
// A mouse message at client point (x, y); the cursor moves there.
void plat_userMouse(HWND hwnd, UINT message, int x, int y, UINT keys = 0);
// The close box of a top-level window.
void plat_userClose(HWND hwnd);
// Chooses command `id` from the menu bar of `hwnd` (each drop-down on the
// way is opened first); a missing or disabled item is a failure.
void plat_userMenuCommand(HWND hwnd, UINT id);
// Moves the virtual clock forward, firing due timers in the order they fall
// due (a repeating timer as often as its interval fits).
void plat_userAdvanceClock(uint64_t ms);
// Delivers every posted message and pending paint, as a message loop would
// with nothing else to do.
void plat_userPump();

// Turns the system's high-contrast option on or off.
void plat_userSetHighContrast(bool on);

// Destroys every window, timer and posted message and turns high contrast
// off: a clean desk between tests.
void plat_resetWindows();

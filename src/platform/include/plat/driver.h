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
// user can only act on those; anything else is a failure. Their input is
// posted, carrying the modifier state, and goes through the program's own
// loop (and so through its accelerators): an action taken from a message
// loop's wait only posts and returns, for that loop to take the messages;
// anywhere else the messages are pumped at once (plat_userPump).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plat/wm.h"

enum class PlatWaitKind { MessageBox, Dialog, PopupMenu, MessageLoop, FileDialog, FolderDialog };

struct PlatWait {
    PlatWaitKind kind;
    HWND hwnd;                // the box's owner, the dialog, the popup's owner, the active window
    std::string text;         // message box text
    std::string caption;      // message box or dialog caption
    UINT style = 0;           // MB_* of a box, TPM_* of a popup menu
    std::string templateName; // dialog template name, "" when known by number
    UINT templateId = 0;      // dialog template number
    HMENU menu = nullptr;     // popup menu
    // A file dialog (caption: its title). The answer is IDOK with the path in
    // *filePath (several names of a multiple choice separated by "\n"),
    // IDCANCEL, IDHELP (Help pressed: the dialog waits again) or IDABORT with
    // the failure's code in *fileFailure.
    // A folder chooser (caption: its title; initialDir: the selected
    // folder; flags: BIF_*) is answered alike, IDOK with the typed or chosen
    // folder in *filePath, or IDCANCEL.
    bool save = false;
    std::vector<std::pair<std::string, std::string>> filters{}; // text, pattern
    std::string defaultExt{};
    std::string initialDir{};
    std::string initialFile{}; // the name the dialog shows first
    // The file type shown first, 1-based (0: the first), and after OK the one
    // chosen; null keeps the first.
    DWORD* filterIndex = nullptr;
    DWORD flags = 0; // OFN_*
    bool hook = false;
    std::string* filePath = nullptr;
    DWORD* fileFailure = nullptr;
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
// Called right after every page a printer DC starts, with its number in the
// job (1 for the first), so that a user can act while a job runs (an empty
// function: none).
void plat_setPageStartHook(std::function<void(int page)> hook);
// A one-line description of a wait, e.g. message box "Disk full" (caption
// "Lattimer", style 0x30).
std::string plat_describeWait(const PlatWait& wait);
// The wait of a dialog as a user would meet it (its template and caption);
// false when `window` is no dialog.
bool plat_dialogWait(HWND window, PlatWait* wait);

// Gdi: a drawing call on a deleted or foreign handle, or a selected object
// deleted.
enum class PlatLogKind { MessageBox, Beep, Help, Cursor, Dialog, PopupMenu, Gdi };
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
// choose the item, close the list. A control whose rows are one list-box
// child of its own (a list view) is clicked in that list box.
void plat_userSelectItem(HWND control, int index, UINT keys = 0);
void plat_userDoubleClickItem(HWND listBox, int index);
// A key pressed and released while `target` has the focus, through the
// dialog keys of its dialog (Tab, Enter, Escape, arrows, F1) when it has one.
void plat_userKey(HWND target, UINT vk, UINT modifiers = 0);
// A mouse message at client point (x, y) of `hwnd`; the cursor moves there.
// It goes to the window with the capture, else to the window under the
// point (a non-client message such as WM_NCMOUSEMOVE, with the hit-test code,
// on a caption or border); a second button press at one point within the
// double-click time on a CS_DBLCLKS class comes as the double click.
void plat_userMouse(HWND hwnd, UINT message, int x, int y, UINT keys = 0);
// Clicks a check box until it shows `on` (BST_CHECKED or BST_UNCHECKED);
// one that does not turn is a failure.
void plat_userCheck(HWND checkBox, bool on);
// A request on a shown scroll bar of a window (SB_HORZ or SB_VERT): sends
// WM_HSCROLL or WM_VSCROLL with `code` (SB_PAGEDOWN, ...) and, for the thumb
// codes, the position `pos`. On a scroll bar control (SB_CTL) the request
// goes to its parent, with the control in lParam.
void plat_userScroll(HWND hwnd, int bar, UINT code, int pos = 0);
// Drags a trackbar's thumb to `pos` (clamped to its range): the parent gets
// WM_HSCROLL (or WM_VSCROLL) with TB_THUMBTRACK, TB_THUMBPOSITION and then
// TB_ENDTRACK.
void plat_userTrackbar(HWND trackbar, int pos);
// The close box of a top-level window.
void plat_userClose(HWND hwnd);
// Chooses command `id` from the menu bar of `hwnd`: WM_MENUSELECT is sent
// for each drop-down on the way (opened first) and the item, then the menu
// closes (0xFFFF) and WM_COMMAND is posted; a missing or disabled item is a
// failure.
void plat_userMenuCommand(HWND hwnd, UINT id);
// Moves the virtual clock forward, firing due timers in the order they fall
// due (a repeating timer as often as its interval fits).
void plat_userAdvanceClock(uint64_t ms);
// Delivers every posted message and pending paint, as a message loop would
// with nothing else to do.
void plat_userPump();
// The timers set now, in the order they were set: their window (null for a
// window-less one), id and interval.
struct PlatTimerInfo {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
};
std::vector<PlatTimerInfo> plat_userTimers();

// Reading back what the user sees: a window's text, the items of a list or
// combo box, the text of a status bar's part.
std::string plat_windowText(HWND hwnd);
// The rows of a list box or combo box, or of a control that keeps them in
// one list-box child of its own (the program's list views): plat_listOf
// gives the list or combo box that holds them (else the control itself),
// the one the actions on items act on.
std::vector<std::string> plat_listItems(HWND control);
HWND plat_listOf(HWND control);
std::string plat_statusText(HWND statusBar, int part);
// The tab stops of a list box as they were set, in dialog units; empty for
// the default ones.
std::vector<int> plat_listTabStops(HWND listBox);

// What of a window the user cannot read whole: the window itself where it
// does not fit the screen, a visible control that stands outside its
// parent's client area, and a button's or static control's text wider or
// taller than the room its face leaves it (measured in the control's font,
// as it draws). One entry each: the control (the window itself for the
// screen), its id and text, and why, e.g. "needs 71 x 13 pixels, has 64 x 16".
struct PlatCutText {
    HWND control;
    int id;
    std::string text;
    std::string why;
};
std::vector<PlatCutText> plat_cutTexts(HWND window);

// A menu as the user sees it: one row per item, drop-downs before their
// items, in order.
struct PlatMenuRow {
    std::vector<int> path; // positions from the top menu down to the item
    int id;                // the command; -1 for a drop-down, 0 for a separator
    std::string text;
    bool grey;
    bool checked;
    bool popup;
};
std::vector<PlatMenuRow> plat_menuSnapshot(HMENU menu);
// A row as one line: position path, id, quoted text and the marks, e.g.
// 2.1 3201 "&Fit to Window\tCtrl+Home or F2" checked
std::string plat_describeMenuRow(const PlatMenuRow& row);
// A text in double quotes, with \", \\, \t, \n and \r escaped.
std::string plat_quote(const std::string& text);

// The scripted run of a whole program (the program's entry starts it when
// KWB_UI_SCRIPT names a script; tests may start it in a child process).
// Reads the script, puts the clock on virtual time, installs the script as
// the user and writes the transcript to `transcriptPath` (null or "":
// standard error). False, with the reason on standard error, when the script
// cannot be read or has a line it does not understand.
//
// Script: one step per line; "#" starts a comment; texts in double quotes
// with \", \\, \t, \n and \r.
//   dialog NAME | dialog #ID   the next wait is that dialog; the indented
//                              lines under it act in it:
//       set ID "text"          select the field's text and type over it
//       check ID on|off
//       select ID "item" | select ID N
//       click ID
//       key KEYS               to the focus, e.g. Enter, Alt+Backspace
//       clock MS               moves the virtual clock
//       clock real             the real clock from here on, for peers
//                              that answer in real time
//       expect ID "text"       the control shows this text, else the run fails
//       expect ID on|off       the check box is checked or not, else the run fails
//       color R,G,B            picks the colour in a colour dialog and presses OK
//       snapshot ID            the control's text, "dropped" or "closed" for a
//                              combo box, and the rows of a list box or of a
//                              combo box's dropped list, the selected one marked
//   box BUTTON ["text"]        the next wait is a message box (with this text)
//   file open|save "path"      the next wait is an open or save dialog; the answer
//   file cancel                the next wait is a file dialog; Cancel
//   folder "path" | folder cancel
//                              the next wait is a folder chooser; the folder
//                              typed (taken from the selection when relative),
//                              or Cancel
//   popup ID                   the next wait is a popup menu; ID 0: none
//   at the next message-loop wait:
//   menu ID | key KEYS | close | clock MS|real | snapshot menu|status|title
//   mouse left|right|double X,Y [ctrl] [shift]
//   mouse drag X,Y X2,Y2 [ctrl] [shift]
//                              a click, a double click or a left drag at
//                              client points of the frame's largest child
// A wait that the next step does not expect (or with no step left) writes
// "unscripted: <the wait>"; an action that fails writes "script line N:
// <reason>"; either ends the process with exit code 3 at once.
//
// Transcript, one line per event: dialog NAME "caption" opened / ended N;
// box "text" caption "c" style 0xNN -> BUTTON; file open|save "title" ->
// "path" | cancel | failure 0xNNNN; folder "title" -> "path" | cancel; the
// popup menu's rows (indented, as a snapshot's) and popup -> ID; each action as
// written; status N "text" when a status bar's part changes; beep; help CMD
// DATA; the snapshot's rows (indented); note text; page NAME when a property
// sheet turns to another page; last exit N.
bool plat_startScriptedRun(const char* scriptPath, const char* transcriptPath);

// The names of message-box buttons in scripts and transcripts ("OK",
// "CANCEL", "YES", "NO", "RETRY", "ABORT", "IGNORE", ...); 0 for a name that
// is none, ignoring case.
const char* plat_buttonName(int button);
int plat_buttonId(const char* name);

// Adds "note <text>" to the transcript of a scripted run; nothing happens
// outside one.
void plat_transcriptNote(const char* text);
// Whether a scripted run writes a transcript.
bool plat_transcriptOn();

// Turns the system's high-contrast option on or off.
void plat_userSetHighContrast(bool on);
// Whether the system reports a screen reader (SPI_GETSCREENREADER).
void plat_userSetScreenReader(bool on);
// Sets one system colour (GetSysColor, the system colour brushes).
void plat_userSetSysColor(int index, COLORREF color);
// Sets the width of the menu check mark (SM_CXMENUCHECK and the low word
// of GetMenuCheckMarkDimensions), as the system's settings may size it.
void plat_userSetMenuCheckWidth(int pixels);
// The scheme's colours again, the check mark at its size, no screen
// reader, high contrast off.
void plat_resetUserSettings();

// Destroys every window, timer and posted message and resets the user's
// settings (plat_resetUserSettings): a clean desk between tests.
void plat_resetWindows();

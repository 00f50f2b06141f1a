// The cursor stack, small window and text-measuring functions, the message
// boxes and modal message dialogs of the base library, and the help
// launcher. User-interface thread only.
#pragma once

#include <cstdint>

#include "plat/gdi.h"
#include "plat/help.h"
#include "plat/wm.h"

// Cursor stack: one process-wide stack of 30 cursors. Every push is paired
// with a pop on every path; a 31st nested push is an internal failure, as is
// a pop of the empty stack.
constexpr int32_t CURSOR_STACK_CAPACITY = 30;
void pushCurrentCursor();
// Sets the system cursor `cursorId` (32514 is the wait cursor) and pushes
// the cursor it replaced.
void pushAndReplaceCursor(int32_t cursorId);
// Sets the cursor popped from the stack; returns the one it replaced.
HCURSOR popCursor();
// A push for the life of a scope: popped on every way out of it, an
// exception included.
class ScopedCursor {
public:
    ScopedCursor() { pushCurrentCursor(); }
    explicit ScopedCursor(int32_t cursorId) { pushAndReplaceCursor(cursorId); }
    ~ScopedCursor() { popCursor(); }
    ScopedCursor(const ScopedCursor&) = delete;
    ScopedCursor& operator=(const ScopedCursor&) = delete;
};

// Moves the window, unchanged in size, to the middle of the screen.
void util_centerWindow(HWND window);
// Extents of the text (of its first n characters) in the device context's font.
int32_t util_getTextWidth(HDC dc, LPCSTR text);
int32_t util_getTextHeight(HDC dc, LPCSTR text);
int32_t util_getTextWidthN(HDC dc, LPCSTR text, int32_t n);
int32_t util_getTextHeightN(HDC dc, LPCSTR text, int32_t n);
// Width in the low 16 bits, height in the high 16 bits.
DWORD GetTextExtent(HDC dc, LPCSTR text, int32_t n);
LPPOINT SetPoint(LPPOINT point, int32_t x, int32_t y);

// The older drawing calls over their current forms. Mapping values come
// packed: x in the low 32 bits, y in the high 32 bits.
BOOL MoveTo(HDC dc, int32_t x, int32_t y);
// The outline from (x, y) clockwise back to (x, y).
void DrawRectWithLines(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height);
uint64_t SetWindowOrg(HDC dc, int32_t x, int32_t y);
uint64_t SetWindowExt(HDC dc, int32_t x, int32_t y);
uint64_t SetViewportOrg(HDC dc, int32_t x, int32_t y);
uint64_t SetViewportExt(HDC dc, int32_t x, int32_t y);
uint64_t GetWindowOrg(HDC dc);
uint64_t GetWindowExt(HDC dc);
uint64_t GetViewportOrg(HDC dc);
uint64_t GetViewportExt(HDC dc);
// The platform answers as the Windows NT family does.
BOOL bWindowsNT();
BOOL util_isScreenReaderActive();

// A message box owned by the main window's last active pop-up, with the
// application's long name as caption; beeps first and keeps the cursor
// around the box. A box that cannot be shown ends in the out-of-memory stop.
// Returns the button pressed.
int util_appMessageBox(LPCSTR text, UINT style);

// The note "BLURB" with `text`, owned by `owner` (null: the main window's
// last active pop-up); with seconds above 0 it closes itself after them.
void util_showBlurb(HWND owner, LPCSTR text, int32_t seconds);
INT_PTR dlgBlurb(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The continue questions of the configuration file reader. A kind offers the
// answers whose bits it holds; the result is one answer.
constexpr int32_t UTIL_CONTINUE = 1;
constexpr int32_t UTIL_CONTINUE_READONLY = 2;
constexpr int32_t UTIL_CLOSE = 4;
constexpr int32_t UTIL_CONFIRM_ALL = UTIL_CONTINUE | UTIL_CONTINUE_READONLY | UTIL_CLOSE; // "CONFIRM_CONTINUE"
constexpr int32_t UTIL_CONFIRM_READONLY = UTIL_CONTINUE_READONLY | UTIL_CLOSE;            // "CONFIRM_CONTINUE_READONLY"
constexpr int32_t UTIL_CONFIRM_CONTINUE = UTIL_CONTINUE;                                  // "CONTINUE"
// Another kind is an internal failure; a cancelled dialog answers UTIL_CLOSE.
int32_t util_confirmContinue(HWND owner, LPCSTR text, int32_t kind);
INT_PTR dlgConfirmContinue(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the help. With the boolean "Linux" of section "Linux" set, the
// program "LinuxHelpProg" is run with the arguments "LinuxHelpPath",
// "LinuxHelpProgParam" (each left out when empty) and `data` in decimal, and
// waited for; an exit code of 1 or more (or a program that cannot start)
// shows the help error box. HH_CLOSE_ALL then does nothing. Otherwise the
// call goes to HTML Help, owned by the desktop.
HWND kwbHelp(HWND window, LPCSTR helpFile, UINT command, DWORD_PTR data);

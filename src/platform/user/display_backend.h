// The display behind the window manager, as the rest of the layer reaches
// it (plat/display.h is what a display and the tests see).
#pragma once

#include <memory>
#include <string>

#include "plat/display.h"
#include "plat/driver.h"

namespace plat {

// A wait that no scripted user answers, taken by the display: a message
// loop or a dialog shows what changed and waits for input (true); a message
// box runs as a dialog on the screen, `answer` its button; a popup menu
// stands at the cursor until chosen from or closed, `answer` the command or
// 0; an open or save dialog runs on the screen, `answer` IDOK with the name
// in *filePath or IDCANCEL (true). False when there is no display or the
// box cannot be made: the wait then ends as headless.
bool display_wait(const PlatWait& wait, INT_PTR& answer);
// A loop that pumps its messages (PeekMessage) found none: now and then
// the screen is shown and the input that came is taken, as a wait does.
void display_pump();
// The program took input (a message taken from the queue): a wait cursor
// that a long step brought goes again.
void display_alive();
// The cursor shown changed: `id` is the system cursor's number, 0 for an
// application cursor (shown as the arrow).
void display_setCursor(WORD id);
// A frame (a top-level window without an owner) was minimised or restored:
// the screen's window on the desktop follows it.
void display_setMinimized(bool minimized);

// The desktop's clipboard, in the system's single-byte code page: given a
// text, and its text (false without a display or a text there).
void display_setClipboard(const std::string& text);
bool display_clipboard(std::string& text);

// The window on the desktop through SDL, in a module of its own loaded on
// the first call (display_open.cpp); null, with the reason in `why`, when it
// cannot be opened, the module cannot be loaded or the build has no SDL.
std::unique_ptr<PlatDisplay> display_openSdl(std::string& why);
// The module's entry by that name: the display made (the caller owns it),
// or null with the reason in *why.
constexpr const char kDisplayModule[] = "kwbdisplay";
constexpr const char kDisplayEntry[] = "kwbdisplay_open";
using DisplayOpenEntry = PlatDisplay* (*)(std::string* why);

// The message box on the screen (msgbox.cpp): the box's buttons in a dialog
// of their own; the button pressed, or 0 when the dialog cannot be made.
INT_PTR msgbox_runDialog(const PlatWait& wait);
// The open or save dialog on the screen (filebox.cpp): IDOK with the name
// typed or chosen in *wait.filePath, IDCANCEL, or 0 when it cannot be made.
INT_PTR filedlg_runDialog(const PlatWait& wait);
// The folder chooser on the screen, the same face with folders only: IDOK
// with the folder listed or typed in *wait.filePath, IDCANCEL, or 0.
INT_PTR folderdlg_runDialog(const PlatWait& wait);

} // namespace plat

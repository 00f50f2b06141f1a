// The display: what shows the virtual screen to a person and brings that
// person's mouse and keyboard into the message queue.
//
// A program runs headless unless a display is installed. The program's
// entry chooses one at start (KWB_DISPLAY: "none", or "sdl" for a window on
// the desktop, the default when DISPLAY or WAYLAND_DISPLAY is set and no
// script runs); a scripted run is always headless. With a display, the
// waits that have no scripted user go to it: a message loop or a modal
// dialog with nothing to do shows what changed on the screen and waits for
// input until the next timer falls due; a message box is a dialog of its
// own on the screen, and so is an open or save dialog; a popup menu stands
// at the cursor until the person chooses from it or closes it.
//
// A display hands what a person does to the plat_display* calls below, in
// screen coordinates of the virtual screen; they post it as the platform's
// input messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "plat/wm.h"

class PlatDisplay {
public:
    virtual ~PlatDisplay() = default;
    // Shows the composed screen: `pixels` holds `width` x `height` pixels,
    // row by row, each 0xFFBBGGRR.
    virtual void present(const uint32_t* pixels, int width, int height) = 0;
    // Waits up to `ms` milliseconds (kPlatWaitForever: until something
    // comes) and hands the first thing that came to the plat_display* calls;
    // the rest waits for the next call, after the program took what this
    // one posted.
    virtual void waitInput(uint64_t ms) = 0;
    // Hands the first thing that came, if anything did, without waiting: a
    // loop at work pumps its messages. Nothing by default.
    virtual void pollInput() {}
    // Shows the system cursor `id` (32512 the arrow, 32514 the hourglass,
    // ... as IDC_*).
    virtual void setCursor(WORD id) = 0;
    // The program has taken no input for a while: the wait cursor shows
    // until the next setCursor. Called from a thread of the platform's own,
    // perhaps while the program's thread is in another call of the display:
    // what it does must be safe so. Nothing by default.
    virtual void showBusy() {}
    // The caption of the window the screen stands in.
    virtual void setTitle(const char* title) = 0;
    // The desktop's clipboard as UTF-8 text: given one, and read back (false
    // when it holds none or the display has no clipboard).
    virtual void setClipboardText(const char* /*utf8*/) {}
    virtual bool clipboardText(std::string& /*utf8*/) { return false; }
    // The screen's window minimised on the desktop (its frame was), or
    // restored.
    virtual void setMinimized(bool /*minimized*/) {}
};

constexpr uint64_t kPlatWaitForever = UINT64_MAX;

// Installs a display (null: headless again).
void plat_setDisplay(std::unique_ptr<PlatDisplay> display);
bool plat_hasDisplay();
// How long the program may take no input before the display shows the wait
// cursor (half a second unless set); taken by the next display installed.
void plat_setBusyCursorDelay(std::chrono::milliseconds delay);
// Chooses the display at start as the header says. Says on standard error
// why it runs headless when a display was asked for and none can be had.
void plat_startDisplay();

// A person's input, at a point of the virtual screen. `message` is
// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN or
// WM_RBUTTONUP; `keys` the MK_* buttons and keys held after it. A press at
// the point of the last one within the double-click time is a double click.
void plat_displayMouse(UINT message, POINT screen, UINT keys);
// The wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the
// person) with the cursor at `screen`.
void plat_displayWheel(int delta, POINT screen, UINT keys);
// A key went down or up; `modifiers` are the FSHIFT, FCONTROL and FALT held
// (plat/menu.h). The characters come apart, from plat_displayText; the
// keys that have no printable character (Enter, Backspace, Tab, Escape,
// Ctrl and Alt with a letter) give theirs through TranslateMessage.
void plat_displayKey(UINT vk, bool down, UINT modifiers);
// Printable characters typed, taken into the system's single-byte code page
// (Windows-1252); a character it lacks is refused with a beep.
void plat_displayText(const char* utf8);
// The screen's window gained or lost the keyboard.
void plat_displayFocus(bool gained);
// The person closed the screen's window: the active frame's close box.
void plat_displayClose();
// The screen's window now shows `width` x `height` pixels of the virtual
// screen (its size on the desktop over the display's scale): the screen
// takes that size (at least 640 x 480) and a maximised window fills it.
void plat_displayResize(int width, int height);
// The person restored the screen's window from the desktop: the windows
// minimised with it are restored.
void plat_displayRestored();
// The virtual screen's size, and the scale it is shown at: KWB_SCREEN
// ("WIDTHxHEIGHT") fixes the size, the window then stretching it, else it
// follows the window from 1024 x 768; KWB_SCALE (1 to 4, e.g. "1.5") sets
// the desktop pixels a screen pixel takes, by default the display's dots
// per inch over 96 in quarters, at least 1. False from plat_fixedScreen
// when the size follows the window.
bool plat_fixedScreen(int& width, int& height);
double plat_displayScale(double fromDisplay);

// The drawing that the non-client painters share, and the controls with
// them: bevels, the built-in font's texts with their mnemonic, and the
// state a frame is drawn from.
#pragma once

#include <string>

#include "plat/gdi.h"
#include "wnd.h"

namespace plat {

void nc_fill(HDC dc, const RECT& r, int sysColor);
// A 1-pixel edge: `topLeft` on the top and left side, `bottomRight` on the
// others; with one colour, a frame.
void nc_bevel(HDC dc, const RECT& r, int topLeft, int bottomRight);
// A 2-pixel 3-D edge, raised or sunken.
void nc_raised(HDC dc, const RECT& r);
void nc_sunken(HDC dc, const RECT& r);
// A line of text in the built-in font at (x, y), with its mnemonic ("&x")
// underlined; clipped to `clip`.
void nc_text(HDC dc, int x, int y, const std::string& text, COLORREF color, const RECT& clip);
// The text without its mnemonic marks, as shown.
std::string nc_shownText(const std::string& text);
// The mnemonic of a text (the character after its first single "&") and
// where it stands in the text as shown; false for none.
bool nc_mnemonic(const std::string& text, char& ch, size_t& shownAt);

// The menu bar's items (menubar.cpp): the rectangle of item `position` in
// window coordinates, empty when there is none; the bar painted.
RECT nc_menuBarItem(const Window* w, int position);
void nc_paintMenuBar(HDC dc, const Window* w);
// What the menu bar shows, for the frame's state.
std::string nc_menuBarKey(const Window* w);
// The drop-down that stands open in a window's menu bar, -1 for none.
int nc_openPosition(HWND hwnd);

// Where the parts of a scroll bar at `r` stand (the thumb empty when the bar
// has nothing to scroll or no room for it).
struct NcScrollParts {
    RECT first{}; // the arrow up or left
    RECT last{};
    RECT track{};
    RECT thumb{};
    bool live = false;
};
NcScrollParts nc_scrollParts(const RECT& r, const ScrollBar& sb, bool vertical, bool enabled);
// A scroll bar at `r`: its track, arrows and thumb.
void nc_scrollBar(HDC dc, const RECT& r, const ScrollBar& sb, bool vertical, bool enabled);
// The request a press at `at` (in the coordinates of `r`) on the bar's
// parts makes, as nc_scrollRequest; the position a thumb whose start moved
// to `thumbStart` (same coordinates) stands for, as nc_scrollPosAt.
int nc_partsRequest(const RECT& r, const NcScrollParts& parts, bool vertical, POINT at);
int nc_partsPos(const NcScrollParts& parts, const ScrollBar& sb, bool vertical, int thumbStart);
// The request a press at a screen point on a window's scroll bar `bar`
// (SB_VERT or SB_HORZ) makes: SB_LINEUP or SB_LINEDOWN on an arrow,
// SB_PAGEUP or SB_PAGEDOWN on the track (the horizontal codes are the
// same numbers), SB_THUMBTRACK on the thumb; -1 off the bar or on one with
// nothing to scroll.
int nc_scrollRequest(const Window* w, int bar, POINT screen);
// The position a thumb dragged to start at screen coordinate `thumbStart`
// (its top, or its left) stands for.
int nc_scrollPosAt(const Window* w, int bar, int thumbStart);
// A box of the caption, in window coordinates: HTCLOSE the close box (with
// a system menu), HTMAXBUTTON and HTMINBUTTON the maximise and minimise
// boxes; empty for one the window has not.
RECT nc_captionBox(const Window* w, UINT hit);

// Everything the non-client area of `w` is drawn from: when it changes,
// the frame is painted again.
std::string nc_frameKey(const Window* w);
// The default of WM_NCPAINT.
void nc_paint(HWND hwnd);

} // namespace plat

namespace plat {

// The open drop-downs as the screen shows them, level by level (0 the one
// from the bar or the popup, then each submenu opened from an item of the
// one before): where one stands, its pixels and what they were drawn from.
// False past the last level, or when none is open.
bool screen_dropDown(size_t level, RECT& onScreen, const Surface*& pixels, std::string& key);
// Closes the drop-down and its submenus without telling its window (the
// window goes, or a command was chosen and says so itself).
void screen_forgetDropDown();
// The window whose drop-down stands open (null: none).
HWND screen_dropOwner();
// The deepest level open, -1 for none; the menu of a level, null past it.
int screen_dropDepth();
HMENU screen_dropMenu(int level);
// The item of the level before that opened a submenu level, -1 for level 0.
int screen_dropFrom(int level);
// Opens the submenu of item `item` of `level` as the next level, closing
// those deeper first; the submenu, or null when the item opens none.
HMENU screen_openSubmenu(int level, int item);
// Closes the levels deeper than `level`.
void screen_closeSubmenus(int level);
// Opens a popup menu of `owner` standing on its own at a screen point (its
// top left corner, kept on the screen); it closes as a drop-down does.
void screen_openPopup(HWND owner, HMENU menu, POINT at);
bool screen_dropIsPopup();
// The item of the open drop-downs at a screen point and the level it is on
// (the deepest that holds the point): its position, or kDropNoItem on a
// separator or the border, kDropOutside off them all (or when none stands
// open on the screen), `level` then -1.
constexpr int kDropNoItem = -1;
constexpr int kDropOutside = -2;
int screen_dropItemAt(POINT screen, int& level);
// The item of a level shown selected, -1 for none; a new level starts with
// none.
int screen_dropHot(int level);
void screen_setDropHot(int level, int index);
// A person's mouse and keys while a drop-down stands open (menutrack.cpp):
// true when the menu took them, false when none is open.
bool menu_trackMouse(UINT message, POINT screen);
bool menu_trackKey(UINT vk);
// A popup menu tracked by the person: opened at a screen point, and the
// command chosen once it closed (0: none).
void menu_openPopup(HWND owner, HMENU menu, POINT at);
UINT menu_popupChoice();
// Opens the drop-down of the bar title of `frame` at a screen point, or the
// one whose mnemonic is `ch`; false when there is none to open.
bool menu_openAt(HWND frame, POINT screen);
bool menu_openByMnemonic(HWND frame, char ch);
// The screen's pixels as the last composition left them, and a count that
// grows each time a composition changed them.
const Surface& screen_surface();
uint64_t screen_generation();

} // namespace plat

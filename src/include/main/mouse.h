// The mouse on the diagram: the display window's mouse messages, the rubber
// band that zooms in (left button) or out (right button), click selection,
// and the context menus of the objects under the mouse.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// Each takes (wParam, lParam) as the display window received them: the key
// state (MK_CONTROL, MK_SHIFT) and the client point as two signed 16-bit
// values.
LRESULT mouse_MOUSEMOVE(WPARAM wParam, LPARAM lParam);
// Movement over the display window's frame or the object bar, and over the
// status bar: clears the object bar's text unless a band is drawn.
LRESULT mouse_NCMOUSEMOVE(WPARAM wParam, LPARAM lParam);
LRESULT mouse_STATUSMOUSEMOVE(WPARAM wParam, LPARAM lParam);
LRESULT mouse_LBUTTONDOWN(WPARAM wParam, LPARAM lParam);
LRESULT mouse_LBUTTONUP(WPARAM wParam, LPARAM lParam);
// Edits the selected object (2301) or the cable of the selected interface
// (2302, preference 30) through the main window; 0 without a selection.
LRESULT mouse_LBUTTONDBLCLK(WPARAM wParam, LPARAM lParam);
LRESULT mouse_RBUTTONDOWN(WPARAM wParam, LPARAM lParam);
LRESULT mouse_RBUTTONUP(WPARAM wParam, LPARAM lParam);

// Selects the object at the client point: without MK_CONTROL the selection
// is replaced, with it a selected object is unselected by the left button;
// MK_SHIFT paints only the selected object's cables. Empty space beeps.
void mouse_clickSelect(int32_t x, int32_t y, WPARAM keys);
// The object at the diagram point, or null.
tagHEADER* mouse_objectAt(int32_t x, int32_t y);

// The context menu of the object (of its type code) at the client point,
// or with no object the in-house diagram menu (in in-house mode only). The
// chosen command goes to the main window.
void mouse_showContextMenu(tagHEADER* object, int32_t x, int32_t y);
// A command of a menu as the list of the program's commands shows it: the
// menu's titles (joined by " > "), the id and the item's text.
struct MenuCommand {
    std::string menu;
    UINT id;
    std::string text;
};
// The commands of a menu and its drop-downs, under `path` and the titles
// between.
std::vector<MenuCommand> mouse_menuCommands(HMENU menu, const std::string& path);
// Every command of the diagram's context menus ("context: Processor", ...),
// the in-house background menu's among them, each row of every table
// whatever its conditions.
std::vector<MenuCommand> mouse_contextCommands();
// Enables the item (true) or greys it (false).
void mouse_enableItem(HMENU menu, UINT commandId, bool enable);
// The two channel-path menus: plain, and with one submenu item per channel
// subsystem of a spanned CHPID.
void mouse_addPathItems(tagPATH* path, HMENU menu, bool cableEditable, bool performanceData);
void mouse_addPathItemsByCSS(tagPATH* path, HMENU menu, bool cableEditable, bool performanceData);

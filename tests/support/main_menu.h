// The main window's menu bar as the main library's commands need it: a
// drop-down per main menu, Edit's selected-object items and View's named
// view and matrix set items with their pop-ups, which the open and close
// fill.
#pragma once

#include <initializer_list>

#include <plat/menu.h>

#include "main/cmdids.h"
#include "main/mainlib.h"

namespace kwbtest {

struct MenuItem {
    UINT id;
    const char* text;
};

inline HMENU popupOf(std::initializer_list<MenuItem> items)
{
    HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : items)
        AppendMenu(popup, MF_STRING, item.id, item.text);
    return popup;
}

inline HMENU makeMainMenuBar()
{
    HMENU bar = CreateMenu();
    for (int i = 0; i < MAINMENU_COUNT; ++i)
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "drop-down");
    HMENU edit = GetSubMenu(bar, MAINMENU_EDIT);
    AppendMenu(edit, MF_STRING, IDM_EDIT_SELECTED, "Edit selected object...\tF9");
    AppendMenu(edit, MF_POPUP,
               reinterpret_cast<UINT_PTR>(
                   popupOf({{IDM_EDIT_SELECTED_CSS0, "CSS0\tF9"}, {IDM_EDIT_SELECTED_CSS1, "CSS1\tF9"}})),
               "Edit selected CHPID");
    HMENU view = GetSubMenu(bar, MAINMENU_VIEW);
    AppendMenu(view, MF_POPUP,
               reinterpret_cast<UINT_PTR>(popupOf({{IDM_VIEW_MORE_NAMED_VIEWS, "&More Named Views..."}})),
               "&Restore Named View");
    AppendMenu(view, MF_STRING, IDM_VIEW_SAVE_NAMED_VIEW, "&Save Named View...");
    AppendMenu(view, MF_STRING, IDM_VIEW_DELETE_NAMED_VIEW, "&Delete Named View...");
    AppendMenu(view, MF_POPUP,
               reinterpret_cast<UINT_PTR>(popupOf({{IDM_VIEW_MORE_MATRIX_SETS, "&More Matrix Sets..."}})),
               "&Restore Matrix Set");
    AppendMenu(view, MF_STRING, IDM_VIEW_SAVE_MATRIX_SET, "&Save Matrix Set...");
    AppendMenu(view, MF_STRING, IDM_VIEW_DELETE_MATRIX_SET, "&Delete Matrix Set...");
    return bar;
}

} // namespace kwbtest

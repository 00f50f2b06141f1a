// The room an open object list dialog gives its list view: the list box's
// height against its rows, and the dialog's client height left under the
// list view.
#pragma once

#include <gtest/gtest.h>

#include <plat/wm.h>

#include "main/listview.h"
#include "main/objlistdlg.h"

namespace maintest {

struct ListRoom {
    int rowHeight = 0;
    int height = 0; // of the list box's client area, under the header
    int top = 0;    // of the list view in the dialog's client area
    int below = 0;  // the dialog's client height under the list view
};

inline ListRoom listRoom(HWND dialog)
{
    ListRoom room;
    HWND list = GetDlgItem(dialog, OBJLIST_IDC_LIST);
    auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(list));
    if (view == nullptr) {
        ADD_FAILURE() << "the dialog has no list view";
        return room;
    }
    const RECT inner = view->getListClientRect();
    room.rowHeight = view->getRowHeight();
    room.height = inner.bottom - inner.top;
    RECT at{};
    GetWindowRect(list, &at);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&at), 2);
    RECT client{};
    GetClientRect(dialog, &client);
    room.top = at.top;
    room.below = client.bottom - at.bottom;
    return room;
}

} // namespace maintest

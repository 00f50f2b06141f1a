#include "main/mainstatus.h"

#include <plat/controls.h>
#include <plat/menu.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "graf/graf.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "menuhelp.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/status.h"

namespace {

// The flags word of WM_MENUSELECT when the menu has closed.
constexpr WORD MENU_CLOSED = 0xFFFF;

// The drop-down menus in the order of their help entries 2 to 10.
constexpr int32_t kDropDownOrder[] = {MAINMENU_FILE,      MAINMENU_EDIT,   MAINMENU_VIEW,
                                      MAINMENU_LOCATE,    MAINMENU_CREATE, MAINMENU_OPTIONS,
                                      MAINMENU_UTILITIES, MAINMENU_HELP,   MAINMENU_OPERATIONS};

int32_t dropDownEntry(HMENU dropDown)
{
    if (!dropDown)
        return MENUHELP_DEFAULT;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kDropDownOrder)); ++i)
        if (main_getDropDown(kDropDownOrder[i]) == dropDown)
            return MENUHELP_FIRST_DROPDOWN + i;
    return MENUHELP_DEFAULT;
}

// Every named view and matrix set of the menu shares its first one's text;
// the items of channel subsystems 4 to 7 of a spanned CHPID share that of
// channel subsystem 0.
UINT sharedId(UINT id)
{
    if (id >= IDM_EDIT_SELECTED_CSS4 && id <= IDM_EDIT_SELECTED_CSS7)
        return IDM_EDIT_SELECTED_CSS0;
    if (id > IDM_VIEW_NAMED_VIEW_FIRST && id <= IDM_VIEW_NAMED_VIEW_LAST)
        return IDM_VIEW_NAMED_VIEW_FIRST;
    if (id > IDM_VIEW_MATRIX_SET_FIRST && id <= IDM_VIEW_MATRIX_SET_LAST)
        return IDM_VIEW_MATRIX_SET_FIRST;
    return id;
}

int32_t commandEntry(UINT id)
{
    id = sharedId(id);
    for (int32_t i = 0; i < MENUHELP_ENTRIES; ++i)
        if (kMenuHelp[i].menuId == id)
            return i;
    return MENUHELP_DEFAULT;
}

} // namespace

HWND status_createStatusWindow(HWND parent)
{
    InitCommonControls();
    HWND status = CreateStatusWindow(WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, "", parent, STATUS_BAR_ID);
    if (!status)
        return nullptr;
    // Kept where the base library lays out its parts, which the texts of
    // the start-up need before the windows are handed over.
    objs_setHwndStatus(status);
    status_resize();
    return status;
}

int32_t status_menuHelpText(UINT id)
{
    return kMenuHelp[commandEntry(id)].textId;
}

void status_WM_MENUSELECT(WPARAM wParam, LPARAM lParam)
{
    if (getGbPrinting())
        return;
    HWND status = main_getHwndStatus();
    const WORD flags = HIWORD(wParam);
    if (flags == MENU_CLOSED) {
        status_refresh();
        InvalidateRect(status, nullptr, TRUE);
        return;
    }
    int32_t entry = MENUHELP_DEFAULT;
    if (flags & MF_POPUP)
        entry = dropDownEntry(GetSubMenu(reinterpret_cast<HMENU>(lParam), LOWORD(wParam)));
    else
        entry = commandEntry(LOWORD(wParam));
    SendMessage(status, SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(RingString(kMenuHelp[entry].textId)));
}

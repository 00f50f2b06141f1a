// The state of the main menu: the table's greys, the items' own rules, the
// check marks and the items that the settings remove.
#include <plat/menu.h>

#include "graf/graf.h"
#include "hi/hiframe.h"
#include "main/cmdids.h"
#include "main/dlgaccess.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/menustate.h"
#include "main/perf/tpxc.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/thorntree.h"

namespace {

constexpr int32_t PREF_SHOW_PAGE_BREAKS = 27;
// GetMenuItemID answers -1 both past the end and for an item that opens a submenu, so that answer
// cannot end the search; this bound does.
constexpr int32_t POSITION_SEARCH_LIMIT = 1000;

bool g_menuInitialised = false;

// One reading of the program's state, taken before the table is walked, so that all rows are
// judged by the same values.
struct MenuConditions {
    bool prod;
    bool changed;
    bool filesOpen;
    bool noHost;
};

// An unknown condition does not hold, so a column added without a case here never greys anything.
bool holds(MenuCondition condition, const MenuConditions& c)
{
    switch (condition) {
    case MENU_WORK_FILE:
        return !c.prod;
    case MENU_PROD_FILE:
        return c.prod;
    case MENU_CHANGED:
        return c.changed;
    case MENU_UNCHANGED:
        return !c.changed;
    case MENU_NO_FILE:
        return !c.filesOpen;
    case MENU_FILE_OPEN:
        return c.filesOpen;
    case MENU_NO_HOST:
        return c.noHost;
    case MENU_NO_HOST_WORK:
        return c.noHost && !c.prod;
    default:
        return false;
    }
}

// The marked columns are joined by "or": a row marked for MENU_PROD_FILE and MENU_NO_FILE is grey
// if either holds. A row with no marks is never grey.
bool greyByTable(const MenuStateRow& row, const MenuConditions& c)
{
    for (int32_t column = 0; column < MENU_CONDITION_COUNT; ++column)
        if (row.grey[column] && holds(static_cast<MenuCondition>(column), c))
            return true;
    return false;
}

// Carries the table's answer for two save items out of the loop, since the named-view and
// matrix-set menus are set up only after it.
struct PopupInputs {
    bool namedViews = false;
    bool matrixSets = false;
};

// The item's own rule on top of the table's answer.
bool applyOwnRule(int32_t id, bool grey, PopupInputs& popups)
{
    // Most rules can only add a reason for grey. Two differ: IDM_FILE_UPKOS can be freed from the
    // table's grey when streams are allowed, and IDM_VIEW_PREVIOUS ignores the table and looks
    // only at whether there is a previous view.
    switch (id) {
    case IDM_VIEW_FIT:
    case IDM_VIEW_ZOOM_OUT:
        return grey || getFitZoom();
    case IDM_VIEW_ACTUAL_SIZE:
        return grey || getActualSize();
    case IDM_VIEW_ZOOM_IN:
    case IDM_VIEW_MAXIMUM:
        return grey || getMaximumSize();
    case IDM_FILE_UPKO_DETAILS:
        return grey || (getRunningStandalone() && objs_getUPKODetailsNeedRefreshing() == 1);
    case IDM_FILE_ACCESS_MODE:
        return grey || dlg_isMultiUserAccess();
    case IDM_FILE_UPKOS:
        return grey && !objs_thorntree_getHOMStreamsAllowed();
    case IDM_FILE_PRINT_DIAGRAM:
    case IDM_FILE_REPORTS:
    case IDM_FILE_CABLE_LABELS:
        return grey || !getHaveValidPrinter();
    case IDM_VIEW_PREVIOUS:
        return getPreviousView() == 0;
    case IDM_VIEW_SAVE_NAMED_VIEW:
        popups.namedViews = !grey;
        return grey;
    case IDM_VIEW_SAVE_MATRIX_SET:
        popups.matrixSets = !grey;
        return grey;
    case IDM_UTIL_PERFORMANCE_DATA:
        return grey || !tpxc_isPerformanceDataAvailable();
    default:
        return grey;
    }
}

void check(HMENU menu, UINT id, bool checked)
{
    CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

void filmain_enableItem(HMENU menu, UINT id, bool enabled)
{
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Returns the zero-based position, or -1 if the id is not directly in this drop-down; submenus are
// not searched.
int32_t filmain_positionOf(HMENU dropDown, UINT id)
{
    for (int32_t position = 0; position < POSITION_SEARCH_LIMIT; ++position)
        if (GetMenuItemID(dropDown, position) == id)
            return position;
    return -1;
}

bool filmain_noHostSession()
{
    return getRunningStandalone() || getKWBMode() == 0;
}

void main_setMenuItems()
{
    // The dispatcher's tests follow when the menu is brought up to date.
    calllog_record("main_setMenuItems");
    HMENU menu = GetMenu(main_getMainHwnd());
    // These items are not simply left to the table: they get a grey start once, and later calls
    // skip this so as not to undo a state set since.
    if (!g_menuInitialised) {
        g_menuInitialised = true;
        for (UINT id : {IDM_EDIT_UNDO, IDM_EDIT_DELETE, IDM_EDIT_SELECTED})
            filmain_enableItem(menu, id, false);
        filmain_grayChpidPopup(menu);
        for (UINT id : {IDM_EDIT_SELECTED_CABLE, IDM_LOCATE_SELECTED})
            filmain_enableItem(menu, id, false);
    }

    // The four values are matched by position and are all bool, so a changed order of the members
    // would still compile and mix them up.
    const MenuConditions conditions{getConfigIsProd() != 0, getChanged() != 0, filmain_filesOpen(),
                                    filmain_noHostSession()};
    PopupInputs popups;
    // The table ends at a row with id 0. If it lacked a row for one of the two save items, the
    // matching flag in popups would stay false.
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        const bool grey = applyOwnRule(row->id, greyByTable(*row, conditions), popups);
        filmain_enableItem(menu, static_cast<UINT>(row->id), !grey);
    }

    check(menu, IDM_VIEW_PAGE_BREAKS, getGlobalFlag(PREF_SHOW_PAGE_BREAKS) != 0);
    check(menu, IDM_OPTIONS_NLT_TRACE, hiGetNLTTrace() != 0);
    check(menu, IDM_VIEW_FIT, getFitZoom() != 0);
    check(menu, IDM_VIEW_ACTUAL_SIZE, getActualSize() != 0);
    check(menu, IDM_VIEW_MAXIMUM, getMaximumSize() != 0);

    // These run after the table on purpose: whatever they set for an item replaces the table's
    // answer.
    filmain_setSelectionMenuItems(menu);
    filmain_setNamedViewMenu(menu, popups.namedViews);
    filmain_setMatrixSetMenu(menu, popups.matrixSets);
    filmain_setTolvarMenuItem(menu);
    filmain_setNltReportMenuItems(menu);
    filmain_setMCFMenuItems(menu);
    filmain_setRuskExportMenuItem(menu);
    filmain_setConfigPackageMenuItem(menu);
    filmain_setPorvaneMenuItem(menu);
    filmain_setAutoconfigMenuItem(menu);

    // A deleted item does not return when the setting changes; it takes a newly loaded menu.
    // Repeating the call is harmless, as the id is then simply not found.
    if (!CCFEnabled())
        DeleteMenu(menu, IDM_UTIL_CHECK_CONFIG_FILE, MF_BYCOMMAND);
    // Comes after the table, so the item is enabled even where its row said grey.
    if (getEnableKwbCmpMenuItem() == 1)
        filmain_enableItem(menu, IDM_FILE_COMPARE_KWB_FILES, true);
    if (getEnableSCSIHomTestMenuItem())
        filmain_enableItem(menu, IDM_UTIL_SCSI_HOM_TEST, true);
    else
        DeleteMenu(menu, IDM_UTIL_SCSI_HOM_TEST, MF_BYCOMMAND);
    DeleteMenu(menu, IDM_FILE_REFRESH_CONFIGURATION, MF_BYCOMMAND);
}

// Makes the next main_setMenuItems apply the first-time greys again, as a freshly loaded menu
// needs.
void filmain_forgetMenuInitialised()
{
    g_menuInitialised = false;
}

// The state of the main menu: the table's greys, the items' own rules, the
// check marks and the items that the settings remove.
#include <plat/menu.h>

#include "graf/graf.h"
#include "hi/hiframe.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/menustate.h"
#include "main/tpxc.h"
#include "main/upkodlg.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/thorntree.h"

namespace {

constexpr int32_t PREF_SHOW_PAGE_BREAKS = 27;
constexpr int32_t POSITION_SEARCH_LIMIT = 1000;

// Guards the greying done once per menu in main_setMenuItems; filmain_forgetMenuInitialised clears
// it.
bool g_menuInitialised = false;

// A snapshot taken once per update, so that all rows of the table are judged by the same state.
struct MenuConditions {
    bool prod;
    bool changed;
    bool filesOpen;
    bool noHost;
};

// An unknown condition never holds and so never greys an item.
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

// One matching column is enough: a row marked for both MENU_PROD_FILE and MENU_NO_HOST is grey
// when either holds. The column number is cast to the condition, so the table's columns must keep
// the order of the enumeration.
bool greyByTable(const MenuStateRow& row, const MenuConditions& c)
{
    for (int32_t column = 0; column < MENU_CONDITION_COUNT; ++column)
        if (row.grey[column] && holds(static_cast<MenuCondition>(column), c))
            return true;
    return false;
}

// Carries two results of the table pass to the popup setters that run after it. Both stay false
// when the table has no row for the item.
struct PopupInputs {
    bool namedViews = false;
    bool matrixSets = false;
};

// The item's own rule on top of the table's answer.
bool applyOwnRule(int32_t id, bool grey, PopupInputs& popups)
{
    // True means grey. Most rules can only add a reason to grey; 1301 can lift the table's grey
    // when the streams are allowed, and 3101 ignores the table altogether.
    switch (id) {
    case 3201:
    case 3202:
        return grey || getFitZoom();
    case 243:
        return grey || getActualSize();
    case 3203:
    case 3204:
        return grey || getMaximumSize();
    case 1201:
        return grey || (getRunningStandalone() && objs_getUPKODetailsNeedRefreshing() == 1);
    case 1205:
        return grey || dlg_isMultiUserAccess();
    case 1301:
        return grey && !objs_thorntree_getHOMStreamsAllowed();
    case 1402:
    case 1403:
    case 1404:
        return grey || !getHaveValidPrinter();
    case 3101:
        return getPreviousView() == 0;
    case 3402:
        popups.namedViews = !grey;
        return grey;
    case 3502:
        popups.matrixSets = !grey;
        return grey;
    case 7301:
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

int32_t filmain_positionOf(HMENU dropDown, UINT id)
{
    // GetMenuItemID gives -1 both for a popup and for a position past the end, so that value
    // cannot serve as the end of the menu. The search runs to its fixed limit instead.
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
    if (!g_menuInitialised) {
        g_menuInitialised = true;
        // These items are greyed once and not on later updates, so a state they are given
        // afterwards survives unless the table or a setter below touches them.
        for (UINT id : {2101u, 2201u, 2301u})
            filmain_enableItem(menu, id, false);
        filmain_grayChpidPopup(menu);
        for (UINT id : {2302u, 4101u})
            filmain_enableItem(menu, id, false);
    }

    const MenuConditions conditions{getConfigIsProd() != 0, getChanged() != 0, filmain_filesOpen(),
                                    filmain_noHostSession()};
    PopupInputs popups;
    // A row with id 0 ends the table.
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        const bool grey = applyOwnRule(row->id, greyByTable(*row, conditions), popups);
        filmain_enableItem(menu, static_cast<UINT>(row->id), !grey);
    }

    check(menu, 3703, getGlobalFlag(PREF_SHOW_PAGE_BREAKS) != 0);
    check(menu, 8105, hiGetNLTTrace() != 0);
    // The zoom items take their check mark from the same state that greys them: with fit zoom on,
    // 3201 is both checked and grey.
    check(menu, 3201, getFitZoom() != 0);
    check(menu, 243, getActualSize() != 0);
    check(menu, 3204, getMaximumSize() != 0);

    // The setters follow the table pass, since two of them need the popup answers collected there
    // and a later call overrides the table's state for the same item.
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

    // Deleting by command does nothing when the item is already gone, so repeated updates do no
    // harm. A deleted item does not return when the setting changes; that takes a freshly loaded
    // menu.
    if (!CCFEnabled())
        DeleteMenu(menu, 7202, MF_BYCOMMAND);
    // Only enables: with any other setting the item keeps the state it got from the steps above.
    if (getEnableKwbCmpMenuItem() == 1)
        filmain_enableItem(menu, 1305, true);
    if (getEnableSCSIHomTestMenuItem())
        filmain_enableItem(menu, 7203, true);
    else
        DeleteMenu(menu, 7203, MF_BYCOMMAND);
    DeleteMenu(menu, 1206, MF_BYCOMMAND);
}

// Needed when the window gets a new menu, whose items have not yet had the one-time greying.
void filmain_forgetMenuInitialised()
{
    g_menuInitialised = false;
}

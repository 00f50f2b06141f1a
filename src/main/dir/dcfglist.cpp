// LIST_DIRECTOR_CONFIGS: the configurations of one switch at one location,
// the UPKO or the switch itself (read from the switch each time the list
// turns to it), with the port matrix editor, create, edit and delete.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "di/deleters.h"
#include "di/dircfgr.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/osystem.h"
#include "dirsmall.h"
#include "hi/hswitch.h"
#include "main/dir/dcfgcollect.h"
#include "main/dir/dcfglist.h"
#include "main/dir/portmatrixdlg.h"
#include "main/dlgtemplate.h"
#include "main/listview.h"
#include "main/status/skelda.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

// The switch number shows as at least two hex digits: 5 gives "05" and 0x1A gives "1A".
constexpr char DCFGLIST_CAPTION[] = "Configurations for Switch %2.2lX";
constexpr int32_t DCFGLIST_WAIT_CURSOR = 32514;

// What differs between the two locations: the third column's title and first width, the name its
// column widths are loaded under, and the id of the hint text. The Name and Description columns
// are the same for both and are added in setLocation.
struct LocationColumns {
    const char* lastTitle;
    int lastWidth;
    const char* listName;
    int32_t hint;
};

// Returns a reference to a function-local static, so callers may hold on to it. Every location
// other than HSWITCHCONFIG_IN_SWITCH gets the UPKO columns.
const LocationColumns& columnsOf(uint32_t location)
{
    static const LocationColumns upko{"Default connection state", 100, "(I) Matrix List",
                                      MSGID_LIST_INCLUDES_COLUMNS_NAME_DESCRIPTION};
    static const LocationColumns onSwitch{"Time of last update", 80, "(S) Matrix List",
                                          MSGID_LIST_INCLUDES_COLUMNS_NAME_DESCRIPTION_4819};
    return location == HSWITCHCONFIG_IN_SWITCH ? onSwitch : upko;
}

// Every state other than 'A' and 'N' reads as "Prohibited", so a new state value would show under
// that text until it gets its own case.
const char* defaultStateText(uint32_t state)
{
    // A configuration saved into the UPKO from the switch keeps the switch's
    // 'N'.
    return state == 'A' ? "Allowed" : state == 'N' ? "None" : "Prohibited";
}

PlatDialog dcfgListTemplate()
{
    std::vector<PlatDialogItem> items{
        // Wide enough for the three columns at their first widths.
        DlgControl("", DCFG_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 6, 6, 350, 128),
        DlgGroupBox("Location", -1, 362, 4, 70, 38),
        DlgAutoRadioButton("&UPKO", DCFG_IDC_LIST_UPKO, 368, 16, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Switch", DCFG_IDC_LIST_SWITCH, 368, 28, 60, 10),
        DlgPushButton("&Port Matrix...", DCFG_IDC_PORT_MATRIX, 362, 50, 70, 14, WS_GROUP | WS_TABSTOP),
        DlgPushButton("&Edit...", DCFG_IDC_EDIT, 362, 68, 70, 14, WS_TABSTOP),
        DlgPushButton("&Create...", DCFG_IDC_CREATE, 362, 86, 70, 14, WS_TABSTOP),
        DlgPushButton("&Delete", DCFG_IDC_DELETE, 362, 104, 70, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 160, 142, 56, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, 222, 142, 56, 14, WS_TABSTOP),
    };
    return PlatDialog{DCFG_LIST_DIALOG,
                      0,
                      "Configurations",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      438,
                      162,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Has to run before the first DirectorConfigListDialog::run, which opens the dialog by its
// DCFG_LIST_DIALOG id.
void dcfglist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, dcfgListTemplate());
}

bool main_listSwitchConfigs(HWND owner, tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    DirectorConfigListDialog dialog(hswitch);
    return dialog.run(owner);
}

DirectorConfigListDialog::DirectorConfigListDialog(tagHSWITCH* hswitch)
    : WinDialog(DCFG_LIST_HELP, 0), hswitch_(hswitch)
{
    // The template names its list control by the window class "ListView". The class must exist
    // before run creates the dialog, or the control could not be made.
    ListView::registerClass();
}

bool DirectorConfigListDialog::run(HWND owner)
{
    return doModal(owner, DCFG_LIST_DIALOG);
}

// Looks up the list control first, because setLocation and updateButtons both work through list_.
// The call to setLocation finds an empty list here, so it saves no widths and goes straight to the
// UPKO columns.
BOOL DirectorConfigListDialog::onInitDialog(HWND focusControl)
{
    char caption[64] = {};
    std::snprintf(caption, sizeof caption, DCFGLIST_CAPTION, static_cast<unsigned long>(hswitch_->ulSwitchNum));
    SetWindowText(hwnd, caption);
    list_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, DCFG_IDC_LIST)));
    LOCALASSERT(list_ != nullptr);
    list_->setSorted(true);
    list_->setHeaderButtons(false);
    // Every opening starts in the UPKO.
    CheckRadioButton(hwnd, DCFG_IDC_LIST_UPKO, DCFG_IDC_LIST_SWITCH, DCFG_IDC_LIST_UPKO);
    setLocation(HSWITCHCONFIG_IN_UPKO);
    updateButtons();
    return WinDialog::onInitDialog(focusControl);
}

// Turns the list to a location: drops rows and columns, sets up the new columns, fills the rows
// and selects one. It does not read the switch. A caller turning to the switch calls rereadSwitch
// first, and calls updateButtons afterwards.
void DirectorConfigListDialog::setLocation(uint32_t location)
{
    // Widths are saved while the old columns still stand, since removeAllColumns below takes them
    // away. An empty list, or a call for the location already shown, saves nothing.
    if (list_->getItemCount() > 0 && location != location_)
        list_->saveColumnWidths();
    list_->removeAllItems();
    list_->removeAllColumns();
    // Set before fill and before any cell text is asked for: fill picks the configurations by
    // location_ and cellText picks the third column's content by it.
    location_ = location;
    const LocationColumns& columns = columnsOf(location);
    list_->addColumn("Name", 60, DT_LEFT);
    list_->addColumn("Description", 90, DT_LEFT);
    list_->addColumn(columns.lastTitle, columns.lastWidth, DT_LEFT);
    list_->loadColumnWidths(columns.listName);
    // One hint line, its text following the columns.
    const std::string hint = RingString(columns.hint);
    // The hint control is made once and then only gets a new text. After it is made, it is fetched
    // as the dialog's first child window and kept in hint_. If it can't be made, hint_ stays null
    // and the next call tries again.
    if (hint_ != nullptr)
        SetWindowText(hint_, hint.c_str());
    else if (gen_addScreenReaderHint(hwnd, hint.c_str()))
        hint_ = GetWindow(hwnd, GW_CHILD);
    // No reread here: for the switch, onCommand has just done it, and a second one would repeat
    // the host read.
    fill(false);
    util_setPrivateProfileString(DCFG_LOCATION_KEY, location == HSWITCHCONFIG_IN_SWITCH ? "S" : "I");
    if (list_->getItemCount() == 0)
        return;
    // Selects the configuration the switch visualises, if it has a row at this location. Otherwise
    // indexOfObject gives a negative row, std::max turns -1 into 0 and the first row is selected.
    // The list is known not to be empty here.
    const tagHSWITCHCONFIG* shown = hswitch_->lpDir != nullptr ? hswitch_->lpDir->lpVisConfig : nullptr;
    const int row = shown != nullptr ? list_->indexOfObject(reinterpret_cast<ListView::Item>(shown)) : -1;
    list_->selectRows({std::max(row, 0)});
}

// Returns false without touching the switch when the host data can't be had. Otherwise the result
// is that of the read itself, which can make and drop configuration records, so pointers to them
// taken earlier must not be used afterwards.
bool DirectorConfigListDialog::rereadSwitch()
{
    if (!skelda_ensureEntityHostData(hwnd))
        return false;
    return dircred_rereadSwitchConfigs(hswitch_, hwnd);
}

// Brings the rows into line with the records instead of rebuilding the list: missing
// configurations are added, rows without one are deleted and the others stay. With rows A and B
// and records B and C, C is added and then A goes.
void DirectorConfigListDialog::fill(bool reread)
{
    if (reread && location_ == HSWITCHCONFIG_IN_SWITCH)
        rereadSwitch();
    // Copied only after the reread, which can change the set of records. Rows are matched by
    // record address alone, so a row whose record is gone is never read through here.
    std::vector<tagHSWITCHCONFIG*> all;
    copyVlaToVector(hswitch_->vlaHSwitchConfigs, all);
    std::vector<tagHSWITCHCONFIG*> here;
    std::copy_if(all.begin(), all.end(), std::back_inserter(here),
                 [this](const tagHSWITCHCONFIG* c) { return c->ulLocation == location_; });
    {
        ScopedCursor wait(DCFGLIST_WAIT_CURSOR);
        ListViewQuietRows quiet(*list_);
        for (tagHSWITCHCONFIG* config : here)
            if (list_->indexOfObject(reinterpret_cast<ListView::Item>(config)) < 0)
                list_->addItem(reinterpret_cast<ListView::Item>(config), false);
        // Runs from the last row up, so that deleting one does not shift the rows still to be
        // looked at.
        for (int row = list_->getItemCount() - 1; row >= 0; --row) {
            auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(list_->getItemData(row));
            if (std::find(here.begin(), here.end(), config) == here.end())
                list_->deleteItem(row);
        }
    }
    // Rows that stayed may belong to a configuration that was just edited. The repaint makes their
    // cells show the present values.
    list_->repaint();
}

// Answers the list's request for one cell. The rows hold only the record pointer, so the text
// comes from the record at the time of asking. A longer text is cut to the size of cell_.
void DirectorConfigListDialog::cellText()
{
    const auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(list_->getNotifyItem());
    cell_[0] = '\0';
    switch (list_->getNotifyColumn()) {
    case 0:
        std::snprintf(cell_, sizeof cell_, "%s", config->szId);
        break;
    case 1:
        std::snprintf(cell_, sizeof cell_, "%s", config->szDescription);
        break;
    case 2:
        // The third column depends on the location: the default port state in the UPKO, the time
        // of last update on the switch. A time stamp of 0 leaves the cell blank.
        if (location_ != HSWITCHCONFIG_IN_SWITCH)
            std::snprintf(cell_, sizeof cell_, "%s", defaultStateText(config->portConfigSet.ulDefaultState));
        else if (config->ulTimeStamp != 0)
            std::snprintf(cell_, sizeof cell_, "%s", util_getTimeStamp(config->ulTimeStamp).c_str());
        break;
    default:
        break;
    }
    list_->setNotifyText(cell_);
}

// Returns null for no selection and also for several, so each caller acts on exactly one
// configuration or on none.
tagHSWITCHCONFIG* DirectorConfigListDialog::selectedConfig() const
{
    if (list_->getSelectionCount() != 1)
        return nullptr;
    int row = -1;
    list_->getSelectedIndexes(&row, 1);
    return reinterpret_cast<tagHSWITCHCONFIG*>(list_->getItemData(row));
}

// Must follow whatever changes the selection, the rows or the location. An active configuration
// can be opened in the port matrix, but neither edited nor deleted here.
void DirectorConfigListDialog::updateButtons()
{
    const tagHSWITCHCONFIG* selected = selectedConfig();
    const bool editable = selected != nullptr && !HSwitchConfig_isActive(selected);
    EnableWindow(GetDlgItem(hwnd, DCFG_IDC_PORT_MATRIX), selected != nullptr ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, DCFG_IDC_EDIT), editable ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, DCFG_IDC_DELETE), editable ? TRUE : FALSE);
}

// Common end of each successful action. With the switch shown, fill(true) reads it again, which
// can drop the record just worked on, so callers do not use their config pointer after this.
void DirectorConfigListDialog::changed()
{
    cancelToClose();
    fill(true);
    updateButtons();
}

// Reached from the button and from a double click on the list. The latter does not depend on the
// button being enabled, hence the null test.
void DirectorConfigListDialog::openPortMatrix()
{
    tagHSWITCHCONFIG* config = selectedConfig();
    if (config != nullptr && main_editPortMatrix(hwnd, config))
        changed();
}

void DirectorConfigListDialog::editSelected()
{
    // Repeats the rule updateButtons applies to the button, so that it holds for any way into this
    // method. deleteSelected does the same.
    tagHSWITCHCONFIG* config = selectedConfig();
    if (config == nullptr || HSwitchConfig_isActive(config))
        return;
    EditDircfgDialog dialog(config);
    if (dialog.run(hwnd))
        changed();
}

// The new configuration is made at the location now shown, each location having its own dialog.
void DirectorConfigListDialog::create()
{
    bool made = false;
    if (location_ == HSWITCHCONFIG_IN_SWITCH) {
        CreateDircfgOnSwitchDialog dialog(hswitch_);
        made = dialog.run(hwnd);
    } else {
        CreateDircfgInUPKODialog dialog(hswitch_);
        made = dialog.run(hwnd);
    }
    if (made)
        changed();
}

void DirectorConfigListDialog::deleteSelected()
{
    tagHSWITCHCONFIG* config = selectedConfig();
    if (config == nullptr || HSwitchConfig_isActive(config))
        return;
    if (gen_confirmDelete(hwnd, RingString(MSGID_SWITCH_CONFIGURATION)) != 1)
        return;
    // On the switch the deletion is left to dircfgr_delete and no unit is opened here. In the UPKO
    // the record is deleted inside a unit of work, which is backed out if the deletion fails.
    if (location_ == HSWITCHCONFIG_IN_SWITCH) {
        if (!dircfgr_delete(config, hwnd))
            return;
    } else {
        if (!uow_start(__FILE_NAME__, __LINE__))
            return;
        if (!HSwitchConfig_delete(hwnd, config)) {
            uow_backout();
            return;
        }
        if (!uow_end(RingString(MSGID_DELETE_SWITCH_CONFIGURATION)))
            return;
    }
    changed();
}

LRESULT DirectorConfigListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case DCFG_IDC_LIST:
        // The list can send notifications while the dialog is still being created, before
        // onInitDialog has set list_.
        if (controlWindow == nullptr || list_ == nullptr)
            return 1;
        if (notificationCode == HLVN_GETTEXT)
            cellText();
        else if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        else if (notificationCode == HLVN_DBLCLK)
            openPortMatrix();
        return 1;
    case DCFG_IDC_LIST_UPKO:
        // A click on the button already chosen does nothing. In the switch case below this also
        // saves a needless read.
        if (notificationCode == BN_CLICKED && location_ != HSWITCHCONFIG_IN_UPKO) {
            setLocation(HSWITCHCONFIG_IN_UPKO);
            updateButtons();
        }
        return 1;
    case DCFG_IDC_LIST_SWITCH:
        if (notificationCode == BN_CLICKED && location_ != HSWITCHCONFIG_IN_SWITCH) {
            // The switch is read before the list turns to it. If that fails, the UPKO rows stay
            // and the button, which the click has already moved, is put back to match location_.
            if (rereadSwitch()) {
                setLocation(HSWITCHCONFIG_IN_SWITCH);
            } else {
                CheckRadioButton(hwnd, DCFG_IDC_LIST_UPKO, DCFG_IDC_LIST_SWITCH, DCFG_IDC_LIST_UPKO);
            }
            updateButtons();
        }
        return 1;
    case DCFG_IDC_PORT_MATRIX:
        openPortMatrix();
        return 1;
    case DCFG_IDC_EDIT:
        editSelected();
        return 1;
    case DCFG_IDC_CREATE:
        create();
        return 1;
    case DCFG_IDC_DELETE:
        deleteSelected();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

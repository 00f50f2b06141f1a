// The group tabs of the policy dialog: the groups of one kind read once
// when the tab is first shown, listed with their members, and added,
// copied, edited and deleted on the host through the group dialog.
#include "main/nubo/nubogrouptab.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include <algorithm>

#include "di/gen.h"
#include "main/listview.h"
#include "main/nubo/nubopolicy.h"
#include "main/wincontrol.h"
#include "objs/fatal.h"

NuboPolicyTabGroup::NuboPolicyTabGroup(int32_t helpId, NuboPolicySheet* owner) : WizDialog(helpId), sheet(owner) {}

// A message result of 0 lets the sheet close and 1 keeps it open. The return value merely says
// that the notification was handled.
LRESULT NuboPolicyTabGroup::onQueryCancel(PSHNOTIFY*)
{
    setMessageResult(sheet->queryDiscard(hwnd) ? 0 : 1);
    return 1;
}

LRESULT NuboPolicyTabGroup::onSetActive(PSHNOTIFY*)
{
    // A tab of a tabbed sheet: no wizard buttons to set.
    setMessageResult(0);
    return 1;
}

template <class Kind>
NuboPolicyTabGroupOf<Kind>::NuboPolicyTabGroupOf(NuboPolicySheet* owner)
    : NuboPolicyTabGroup(NuboGroupUi<Kind>::look.tabHelp, owner)
{
}

// Groups must be loaded before the rows are filled, and the rows must stand before the buttons are
// set from the selection. If loading fails the group list is empty and the tab comes up without
// rows.
template <class Kind> BOOL NuboPolicyTabGroupOf<Kind>::onInitDialog(HWND focusControl)
{
    const NuboGroupLook& look = NuboGroupUi<Kind>::look;
    Groups::loadGroups(groups);
    listView = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, look.listId)));
    LOCALASSERT(listView != nullptr);
    listView->removeAllColumns();
    const int widths[] = {80, 100, 1000};
    for (int k = 0; k < 3; ++k)
        listView->addColumn(look.columns[k], widths[k], 0);
    listView->setSorted(true);
    listView->setHeaderButtons(false);
    listView->loadColumnWidths(look.listName);
    listView->setMultipleSelection(true);
    fillList();
    // Read once here; each group dialog is given a copy of this list.
    candidates = Kind::candidates();
    setButtonStates();
    return WizDialog::onInitDialog(focusControl);
}

// A row carries the bare address of a group owned by the groups vector. No row may stay behind
// once its group is erased, since drawing it would read freed memory.
template <class Kind> void NuboPolicyTabGroupOf<Kind>::fillList()
{
    ListViewQuietRows quiet(*listView);
    listView->removeAllItems();
    for (const auto& group : groups)
        listView->addItem(reinterpret_cast<ListView::Item>(group.get()), false);
}

// Starts from all four enabled and takes away what the selection rules out. With no row selected
// only Add remains, with one row all four work, and with three rows Copy and Edit are off.
template <class Kind> void NuboPolicyTabGroupOf<Kind>::setButtonStates()
{
    const int selected = listView->getSelectionCount();
    for (int id : {NUBO_IDC_GROUP_ADD, NUBO_IDC_GROUP_COPY, NUBO_IDC_GROUP_DELETE, NUBO_IDC_GROUP_EDIT})
        gen_cmenable(hwnd, id);
    if (selected == 0)
        gen_cmdisable(hwnd, NUBO_IDC_GROUP_DELETE);
    if (selected != 1) {
        gen_cmdisable(hwnd, NUBO_IDC_GROUP_COPY);
        gen_cmdisable(hwnd, NUBO_IDC_GROUP_EDIT);
    }
}

// The pointers refer to groups in the tab's own list and hold until the group is erased.
template <class Kind> std::vector<typename Kind::Group*> NuboPolicyTabGroupOf<Kind>::selectedGroups() const
{
    std::vector<Group*> out;
    for (int row : listView->takeSelectedRows(hwnd))
        out.push_back(reinterpret_cast<Group*>(listView->getItemData(row)));
    return out;
}

template <class Kind> LRESULT NuboPolicyTabGroupOf<Kind>::onListNotify(int notificationCode)
{
    switch (notificationCode) {
    case HLVN_GETTEXT: {
        const auto* group = reinterpret_cast<const Group*>(listView->getNotifyItem());
        const int column = listView->getNotifyColumn();
        // Kept in a field because the list gets only a pointer to the text; a local string would
        // be gone when this handler returns.
        cell_ = column == 0 ? group->name : column == 1 ? group->description : Groups::memberColumn(*group);
        listView->setNotifyText(cell_.c_str());
        return 1;
    }
    case HLVN_DBLCLK:
        // As Edit, on the first selected group.
        return onCommand(NUBO_IDC_GROUP_EDIT, GetDlgItem(hwnd, NUBO_IDC_GROUP_EDIT), BN_CLICKED);
    case HLVN_SELCHANGE:
        setButtonStates();
        return 1;
    default:
        return 0;
    }
}

// The dialog gets a pointer to the tab's group list, so what it changes there appears when
// onCommand fills the rows again.
template <class Kind> void NuboPolicyTabGroupOf<Kind>::runDialog(int command)
{
    NuboGroupDialogData<Kind> data;
    data.sheet = sheet;
    data.candidates = candidates;
    data.groups = &groups;
    // Add takes no group of the selection: it is not read (nor a long one
    // told) for it.
    if (command != NUBO_IDC_GROUP_ADD)
        data.selected = selectedGroups();
    data.command = command;
    // Copy and Edit need a group. A double click can ask for Edit while nothing is selected, and
    // then no dialog opens.
    if (command != NUBO_IDC_GROUP_ADD && data.selected.empty())
        return;
    runGroupDialog(hwnd, data);
}

// Deletes one group at a time on the host and stops at the first refusal. Groups deleted before
// that stay deleted, and the refused one and those after it keep their rows.
template <class Kind> void NuboPolicyTabGroupOf<Kind>::deleteSelected()
{
    const std::vector<Group*> chosen = selectedGroups();
    if (chosen.empty() || !gen_confirmDelete(hwnd, NuboGroupUi<Kind>::look.deleteText))
        return;
    for (Group* group : chosen) {
        if (Groups::deleteGroup(*group) != 0)
            break;
        // The row goes before the record: a box of a later deletion repaints
        // the list.
        if (const int row = listView->indexOfObject(reinterpret_cast<ListView::Item>(group)); row >= 0)
            listView->deleteItem(row);
        // Erasing destroys the group, so its pointer must not be used after this.
        groups.erase(std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.get() == group; }));
        // Marked after each deletion, so that a later refusal does not hide the changes already
        // made.
        sheet->setChanged(1);
    }
}

// Notifications from the list return early and never reach the refill below, which would otherwise
// rebuild the rows while the list is asking for their text. The button cases fall through to it,
// because a dialog or a deletion may have changed the groups.
template <class Kind> LRESULT NuboPolicyTabGroupOf<Kind>::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == NuboGroupUi<Kind>::look.listId)
        return onListNotify(notificationCode);
    switch (id) {
    case NUBO_IDC_GROUP_ADD:
    case NUBO_IDC_GROUP_COPY:
    case NUBO_IDC_GROUP_EDIT:
        if (notificationCode == BN_CLICKED)
            runDialog(id);
        break;
    case NUBO_IDC_GROUP_DELETE:
        if (notificationCode == BN_CLICKED)
            deleteSelected();
        break;
    default:
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    fillList();
    setButtonStates();
    return 1;
}

// The tab's methods are defined in this source file, so both kinds are instantiated here for the
// files that create the tabs.
template class NuboPolicyTabGroupOf<NuboLpGroupKind>;
template class NuboPolicyTabGroupOf<NuboOsGroupKind>;

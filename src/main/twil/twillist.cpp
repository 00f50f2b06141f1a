// The remote-copy connection list: the rows of the record type "TWIL
// Connection", Edit and Create through the wizards, Delete of the selected
// connections' links in one unit, and the import and export wizard.
#include "main/twil/twillist.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/res.h>
#include <plat/wm.h>

#include "di/cuint.h"
#include "di/gen.h"
#include "di/newdel.h"
#include "di/twilconn.h"
#include "main/listview.h"
#include "main/twil/twilimpexp.h"
#include "main/twil/twilwiz.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"

namespace {

constexpr char TWILLIST_TITLE[] = "TWIL Connections";
// showCount replaces the placeholder with the number as text. The template carries this string
// too, as the control's initial text.
constexpr char TWILLIST_COUNT[] = "Number of connections listed: %s";

// The list's buttons are wider than the other lists': "Import/Export..."
// must fit.
PlatDialogItem button(const char* text, int id, int y)
{
    // The position and size are shared so that the buttons line up in one column; callers choose
    // just the height at which each one sits.
    return DlgPushButton(text, id, 294, static_cast<short>(y), 55, 14, WS_TABSTOP);
}

PlatDialog twillistTemplate()
{
    return objlist_template(nullptr, TWILLIST_DIALOG,
                            {
                                DlgDefPushButton("&Edit...", TWILLIST_IDC_EDIT, 294, 4, 55, 14, WS_TABSTOP),
                                button("&Create...", TWILLIST_IDC_CREATE, 22),
                                button("&Delete", TWILLIST_IDC_DELETE, 40),
                                button("&Import/Export...", TWILLIST_IDC_IMPORT_EXPORT, 58),
                                button("Cancel", IDCANCEL, 80),
                                button("&Help", IDC_DIALOG_HELP, 98),
                                button("Co&lumns...", OBJLIST_IDC_COLUMNS, 120),
                                objlist_useFilter(142),
                                button("&Filter...", OBJLIST_IDC_FILTER, 156),
                                button("&Refresh", OBJLIST_IDC_REFRESH, 174),
                                button("Save &As...", OBJLIST_IDC_SAVE_AS, 192),
                                DlgLText(TWILLIST_COUNT, OBJLIST_IDC_COUNT, 298, 214, 46, 40),
                            });
}

} // namespace

void twillist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, twillistTemplate());
}

EditTWILConnectionsDialog::EditTWILConnectionsDialog() : ObjectListDialog(TWILLIST_HELP, new ListCache) {}

// The record type has to be stored before the dialog opens, and the list view's window class
// registered, since a dialog cannot create a control of an unknown class.
bool EditTWILConnectionsDialog::run(HWND parent)
{
    const RecordType* type = RecordType::find(TWILLIST_RECORD_TYPE);
    LOCALASSERT(type != nullptr);
    store(type, TWILLIST_TITLE, nullptr, nullptr);
    ListView::registerClass();
    return doModal(parent, TWILLIST_DIALOG);
}

BOOL EditTWILConnectionsDialog::onInitDialog(HWND focusControl)
{
    const BOOL focus = ObjectListDialog::onInitDialog(focusControl);
    // Follows the base class's setup, because it reads the selection from listView_.
    updateButtons();
    return focus;
}

// Edit needs exactly one selected row, Delete at least one. This must run after whatever can
// change the selection, a reload included.
void EditTWILConnectionsDialog::updateButtons()
{
    const int selected = listView_->getSelectionCount();
    EnableWindow(GetDlgItem(hwnd, TWILLIST_IDC_EDIT), selected == 1 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, TWILLIST_IDC_DELETE), selected > 0 ? TRUE : FALSE);
}

LRESULT EditTWILConnectionsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter edits the first selected row, also while Edit is disabled.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // Sent as if the button had been clicked, so Enter, double-click and the button share
        // editConnection, which itself handles an empty selection. IDOK ends here and does not
        // reach the base class.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(TWILLIST_IDC_EDIT, BN_CLICKED), 0);
        return 1;
    }
    return ObjectListDialog::handleMessage(message, wParam, lParam);
}

void EditTWILConnectionsDialog::reloadObjects()
{
    ObjectListDialog::reloadObjects();
    // Noted after the rows have been read, so that the count belongs to the connections now
    // listed.
    listed_ = TWILConnectionList::freedCount();
}

void EditTWILConnectionsDialog::showCount()
{
    // The list counts connections, in its own words.
    char text[RINGSTRING_SIZE];
    // The count goes in as text because the format has %s: three rows give "Number of connections
    // listed: 3".
    std::snprintf(text, sizeof text, TWILLIST_COUNT, std::to_string(cache_->getCount()).c_str());
    SetDlgItemText(hwnd, OBJLIST_IDC_COUNT, text);
}

// Does nothing while the rows still stand for existing connections, so callers can use it after
// any operation without losing the selection needlessly.
void EditTWILConnectionsDialog::relistWhenFreed()
{
    if (rowsStand())
        return;
    reloadObjects();
    updateButtons();
}

// A row stands for a connection object, so a text request that reached the base class after the
// object was freed would read released memory. The test therefore comes before everything else.
void EditTWILConnectionsDialog::handleListViewNotification(int code)
{
    // Freed rows are drawn empty until they are listed again.
    if (code == HLVN_GETTEXT && !rowsStand()) {
        listView_->setNotifyText("");
        return;
    }
    if (code == HLVN_DBLCLK) {
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(TWILLIST_IDC_EDIT, BN_CLICKED), 0);
        return;
    }
    if (code == HLVN_SELCHANGE) {
        updateButtons();
        return;
    }
    ObjectListDialog::handleListViewNotification(code);
}

LRESULT EditTWILConnectionsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case OBJLIST_IDC_LIST:
        handleListViewNotification(notificationCode);
        // Text requests come in for cells being drawn and do not change the selection, so they
        // skip the update; other notifications may change it.
        if (notificationCode != HLVN_GETTEXT)
            updateButtons();
        return 1;
    case OBJLIST_IDC_REFRESH:
        reloadObjects();
        // The rows have just been read again, so there is nothing left to refresh for now.
        EnableWindow(GetDlgItem(hwnd, OBJLIST_IDC_REFRESH), FALSE);
        updateButtons();
        return 1;
    case TWILLIST_IDC_EDIT:
        editConnection();
        return 1;
    case TWILLIST_IDC_CREATE:
        createConnections();
        return 1;
    case TWILLIST_IDC_DELETE:
        deleteConnections();
        return 1;
    case TWILLIST_IDC_IMPORT_EXPORT:
        importExport();
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// The connection list is rebuilt from the links first, then the rows are read from it; the other
// way round the rows would show the old connections. The buttons come last, as they depend on the
// new rows.
void EditTWILConnectionsDialog::changed()
{
    TWILConnectionList::getInstance()->refresh();
    cancelToClose();
    reloadObjects();
    updateButtons();
}

void EditTWILConnectionsDialog::editConnection()
{
    // Gathers the selected connections, of which the first is edited. Enter and double-click can
    // arrive with none or several selected, so the empty case is handled here and not just by the
    // disabled button.
    OclTemplate<void> rows(listView_->getSelectionCount() + 1);
    selectedObjects(rows);
    if (rows.size() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // A nonzero result means that the wizard changed something. With zero the list is left alone
    // unless its connections were freed on the way.
    if (twil_runEditWizard(hwnd, static_cast<const TWILConnection*>(rows.at(0))) != 0)
        changed();
    // A Finish refused after the links were written backs them out.
    relistWhenFreed();
    updateButtons();
}

void EditTWILConnectionsDialog::createConnections()
{
    TWILConnectionList* connections = TWILConnectionList::getInstance();
    // Read before the wizard runs, as the trace below compares it with the count after the
    // refresh.
    const int32_t before = connections->size();
    OclTemplate<tagCUINTCU> links(4);
    if (twil_runCreateWizard(hwnd, links.getOclRef()) == 0)
        return;
    // Needed before the search and the count below, which would otherwise look at the connections
    // from before the create.
    connections->refresh();
    // A refresh also drops connections that lost their links, so the count
    // alone does not tell where the new links went.
    const tagCUINTCU* first = links.at(0);
    // The first link's source and target control units identify its connection; a negative index
    // means not found. That is traced, and the list is still reloaded.
    if (connections->find(cuIntCu_getSourceHCu(first), cuIntCu_getHCu(first)) < 0)
        imt_trace("EditTWILConnectionsDialog: the connection of the links written is not listed");
    // New links either join an existing connection or form one more. Starting from 4, a count of 4
    // or 5 passes silently, while 3 or 6 is traced.
    if (connections->size() != before && connections->size() != before + 1)
        imt_trace(("EditTWILConnectionsDialog: " + std::to_string(before) + " connections before the create, " +
                   std::to_string(connections->size()) + " after")
                      .c_str());
    // The rest of what changed() does, without a second refresh of the connection list.
    cancelToClose();
    reloadObjects();
    updateButtons();
}

// A connection is removed by deleting its links. The question to the planner comes before the unit
// of work, so a refusal leaves nothing to undo.
void EditTWILConnectionsDialog::deleteConnections()
{
    OclTemplate<void> rows(listView_->getSelectionCount() + 1);
    selectedObjects(rows);
    if (rows.size() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    if (!gen_confirmDelete(hwnd, RingString(MSGID_TWIL_CONNECTION)))
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    // Every link taken before any goes: the connections' lists may follow
    // the store.
    std::vector<tagCUINTCU*> links;
    for (int32_t i = 0; i < rows.size(); ++i)
        for (tagCUINTCU* link : static_cast<const TWILConnection*>(rows.at(i))->getLinks())
            links.push_back(link);
    for (tagCUINTCU* link : links)
        cuIntCu_delete(link);
    uow_markForBuild();
    // Rows are reloaded at once if the unit succeeded. If it did not, the check that follows still
    // replaces rows whose connections were freed.
    if (uow_end(RingString(MSGID_DELETE_TWIL_CONNECTION)))
        changed();
    relistWhenFreed();
}

void EditTWILConnectionsDialog::importExport()
{
    if (twil_runImportExportWizard(hwnd))
        changed();
    // Also covers a wizard that reports no change but has freed the listed connections.
    relistWhenFreed();
}

// The object list dialog's templates, its set-up and initialisation, the
// growth to the screen, the rows it feeds to its list view and what it
// keeps when it closes.
#include "main/objlistdlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/lcuinfo.h"
#include "di/twilconn.h"
#include "main/dlgaccess.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/savedlist.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/profile.h"

namespace {

constexpr int32_t MSG_OBJECTS_LISTED = 4810;
constexpr int32_t OBJLIST_INITIAL_COUNT_ROOM = 1024;
constexpr DWORD OBJLIST_DIALOG_STYLE = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The buttons of this dialog's and its subclasses' templates that move
// right with the dialog's growth, each only when the template has it.
constexpr int kMovedIds[] = {IDOK,  IDCANCEL, IDC_DIALOG_HELP,
                             3001,  3019,     1002,
                             1001,  1003,     3003,
                             3004,  3005,     3006,
                             65535, 605,      3002,
                             606,   3018,     3020,
                             3021,  3022,     3023,
                             3024,  3025,     3027,
                             3028,  3026};
static_assert(std::size(kMovedIds) == 26);

PlatDialogItem objlist_view()
{
    // As tall as the dialog: the growth to the screen only adds to it.
    return DlgControl("", OBJLIST_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 0, 0, 293, 264);
}

// The dialogs carry their own templates; registering again replaces them.
void objlistRegisterTemplates()
{
    const HINSTANCE module = main_getModule();
    plat_registerDialog(module, objlist_template(OBJLIST_DIALOG, 0,
                                                 {
                                                     DlgDefPushButton("OK", IDOK, 298, 4, 46, 14, WS_TABSTOP),
                                                     objlist_button("Cancel", IDCANCEL, 22),
                                                     objlist_button("&Help", IDC_DIALOG_HELP, 40),
                                                     objlist_button("&Columns...", OBJLIST_IDC_COLUMNS, 62),
                                                     objlist_button("&Delete", OBJLIST_IDC_DELETE, 80, false),
                                                     objlist_button("Cop&y...", OBJLIST_IDC_COPY, 98, false),
                                                     objlist_button("&Port Names", OBJLIST_IDC_PORT_NAMES, 116, false),
                                                     objlist_useFilter(138),
                                                     objlist_button("&Filter...", OBJLIST_IDC_FILTER, 152),
                                                     objlist_button("&Refresh", OBJLIST_IDC_REFRESH, 170),
                                                     objlist_button("Save &As...", OBJLIST_IDC_SAVE_AS, 188),
                                                     objlist_count(210),
                                                 }));
    plat_registerDialog(module, objlist_template(nullptr, OBJLIST_PLAIN_DIALOG,
                                                 {
                                                     DlgDefPushButton("Close", IDCANCEL, 298, 4, 46, 14, WS_TABSTOP),
                                                     objlist_button("&Help", IDC_DIALOG_HELP, 22),
                                                     objlist_button("&Columns...", OBJLIST_IDC_COLUMNS, 44),
                                                     objlist_useFilter(66),
                                                     objlist_button("&Filter...", OBJLIST_IDC_FILTER, 80),
                                                     objlist_button("Save &As...", OBJLIST_IDC_SAVE_AS, 98),
                                                     objlist_count(120),
                                                 }));
    plat_registerDialog(module, objlist_template(CONVLIST_DIALOG, 0,
                                                 objlist_withCommonItems({
                                                     DlgDefPushButton("&Edit...", IDOK, 298, 4, 46, 14, WS_TABSTOP),
                                                     objlist_button("&Create...", CONVLIST_IDC_CREATE, 22),
                                                     objlist_button("&Delete", CONVLIST_IDC_DELETE, 40),
                                                 })));
}

} // namespace

PlatDialogItem objlist_button(const char* text, int id, int y, bool shown)
{
    return DlgPushButton(text, id, 298, static_cast<short>(y), 46, 14, WS_TABSTOP, shown ? 0 : WS_VISIBLE);
}

PlatDialogItem objlist_useFilter(int y)
{
    return DlgAutoCheckBox("&Use filter", OBJLIST_IDC_USE_FILTER, 298, static_cast<short>(y), 46, 10, WS_TABSTOP);
}

PlatDialogItem objlist_count(int y)
{
    return DlgLText("Number of objects listed: %s", OBJLIST_IDC_COUNT, 298, static_cast<short>(y), 46, 40);
}

std::vector<PlatDialogItem> objlist_withCommonItems(std::vector<PlatDialogItem> own)
{
    for (PlatDialogItem item : {
             objlist_button("Cancel", IDCANCEL, 58),
             objlist_button("&Help", IDC_DIALOG_HELP, 76),
             objlist_button("Co&lumns...", OBJLIST_IDC_COLUMNS, 98),
             objlist_useFilter(120),
             objlist_button("&Filter...", OBJLIST_IDC_FILTER, 134),
             objlist_button("&Refresh", OBJLIST_IDC_REFRESH, 152),
             objlist_button("Save &As...", OBJLIST_IDC_SAVE_AS, 170),
             objlist_count(192),
         })
        own.push_back(item);
    return own;
}

PlatDialog objlist_template(const char* name, UINT id, std::vector<PlatDialogItem> items)
{
    items.insert(items.begin(), objlist_view());
    return PlatDialog{name, id, "", OBJLIST_DIALOG_STYLE, 0, 0, 349, 265, std::move(items), "MS Sans Serif", 8};
}

ObjectListDialog::ObjectListDialog(int32_t helpId, ListCache* cache) : WinDialog(helpId, 0), cache_(cache) {}

ObjectListDialog::~ObjectListDialog()
{
    delete cache_;
}

void ObjectListDialog::store(const RecordType* type, const char* title, ObjectListEdit edit, ObjectListLocate locate)
{
    LOCALASSERT(type != nullptr);
    recordType_ = type;
    title_ = title != nullptr ? title : "";
    edit_ = edit;
    locate_ = locate;
    objlistRegisterTemplates();
}

bool ObjectListDialog::setUp(HWND parent, const RecordType* type, const char* title, ObjectListEdit edit,
                             ObjectListLocate locate)
{
    LOCALASSERT(edit == nullptr || locate == nullptr);
    store(type, title, edit, locate);
    if (edit != nullptr || locate != nullptr)
        return doModal(parent, OBJLIST_DIALOG);
    return doModal(parent, OBJLIST_PLAIN_DIALOG);
}

BOOL ObjectListDialog::onInitDialog(HWND)
{
    listView_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, OBJLIST_IDC_LIST)));
    LOCALASSERT(listView_ != nullptr);
    listView_->setMultipleSelection(true);
    listView_->setOwner(this);
    context_.init(recordType_, getINISectionName(), getProfileName(), nullptr);
    {
        OclTemplate<void> all(OBJLIST_INITIAL_COUNT_ROOM);
        fitToScreen(recordType_->collectObjects(all.getOclRef()) + 2);
    }
    SetWindowText(hwnd, title_.c_str());
    buildColumns();
    reloadObjects();
    CheckDlgButton(hwnd, OBJLIST_IDC_USE_FILTER, context_.getUseFilter() ? BST_CHECKED : BST_UNCHECKED);
    gen_cmdisable(hwnd, OBJLIST_IDC_REFRESH);
    if (edit_ != nullptr) {
        if (title_ != "Edit a Port" && title_ != "Edit a Patchport" && title_ != "Edit a General Box Port")
            gen_showControl(hwnd, OBJLIST_IDC_DELETE);
        if (title_ == "Edit a Processor" || title_ == "Edit a Partition" || title_ == "Edit a Switch")
            gen_showControl(hwnd, OBJLIST_IDC_COPY);
        if (title_ == "Edit a Switch")
            gen_showControl(hwnd, OBJLIST_IDC_PORT_NAMES);
    }
    onSelChange();
    if (edit_ != nullptr && !dlg_mayOpen(hwnd))
        EndDialog(hwnd, 0);
    return TRUE;
}

void ObjectListDialog::fitToScreen(int wantedRows)
{
    const RECT listClient = listView_->getListClientRect();
    const int h = listClient.bottom - listClient.top;
    const int r = listView_->getRowHeight();
    RECT limit{};
    GetWindowRect(main_getMainHwnd(), &limit);
    limit.right = std::min<LONG>(limit.right, GetSystemMetrics(SM_CXSCREEN));
    limit.bottom = std::min<LONG>(limit.bottom, GetSystemMetrics(SM_CYSCREEN));
    const RECT dialog = getWindowRect();
    const LONG check = GetMenuCheckMarkDimensions();
    const int dx = std::max(0, static_cast<int>(limit.right - dialog.right) - LOWORD(check));
    int dy = static_cast<int>(limit.bottom - dialog.bottom) - HIWORD(check);
    if (r > 0 && (h + dy) / r > wantedRows)
        dy = wantedRows * r - h;
    dy = std::max(dy, 0);
    // Whole rows only; a list taller than its rows already is not shrunk.
    if (r > 0)
        dy = std::max(dy - (h + dy) % r, 0);
    setSize(dialog.right - dialog.left + dx, dialog.bottom - dialog.top + dy);
    for (int id : kMovedIds) {
        if (HWND control = GetDlgItem(hwnd, id)) {
            const RECT at = getChildRect(control);
            SetWindowPos(control, nullptr, at.left + dx, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
        }
    }
    const RECT list = listView_->getWindowRect();
    listView_->setSize(list.right - list.left + dx, list.bottom - list.top + dy);
    gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
}

LRESULT ObjectListDialog::onDestroy()
{
    TWILConnectionList::deleteInstance();
    LCUInfoList::deleteInstance();
    if (listView_ != nullptr && context_.getRecordType() != nullptr) {
        objlist_storeColumnWidths(*listView_, context_);
        context_.save(getINISectionName(), getProfileName());
    }
    // The framework tells the dialog access hooks once the window is gone.
    return 0;
}

void ObjectListDialog::handleListViewNotification(int code)
{
    switch (code) {
    case HLVN_GETTEXT:
        listView_->setNotifyText(objlist_cellText(context_, reinterpret_cast<const void*>(listView_->getNotifyItem()),
                                                  listView_->getNotifyColumn()));
        break;
    case HLVN_COLUMNCLICK:
        if (objlist_sortByColumn(context_, *listView_, listView_->getNotifyColumn())) {
            resort();
            SetFocus(listView_->getHwnd());
        }
        break;
    case HLVN_DBLCLK:
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        break;
    case HLVN_SELCHANGE:
        onSelChange();
        break;
    default:
        break;
    }
}

int ObjectListDialog::buildColumns()
{
    objlist_buildColumns(*listView_, context_);
    return listView_->getColumnCount();
}

void ObjectListDialog::appendCacheRows()
{
    for (int32_t i = 0; i < cache_->getCount(); ++i)
        listView_->addItem(reinterpret_cast<ListView::Item>(cache_->getObject(i)), false);
}

void ObjectListDialog::reloadWith(OCL objects)
{
    {
        ListViewQuietRows quiet(*listView_);
        listView_->removeAllItems();
        cache_->loadFiltered(context_, objects);
        appendCacheRows();
        objlist_showSortIndicator(*listView_, context_);
        showCount();
    }
    gen_cmdisable(hwnd, OBJLIST_IDC_REFRESH);
}

void ObjectListDialog::reloadObjects()
{
    reloadWith(nullptr);
}

void ObjectListDialog::resort()
{
    ListViewQuietRows quiet(*listView_);
    // The selected objects stay selected wherever the sort moves them.
    OclTemplate<void> selected(listView_->getSelectionCount() + 1);
    selectedObjects(selected);
    listView_->removeAllItems();
    cache_->sortBy(context_);
    appendCacheRows();
    std::vector<int> rows;
    for (int32_t i = 0; i < selected.size(); ++i)
        rows.push_back(listView_->indexOfObject(reinterpret_cast<ListView::Item>(selected.at(i))));
    if (!rows.empty())
        listView_->selectRows(rows);
    objlist_showSortIndicator(*listView_, context_);
}

void ObjectListDialog::showCount()
{
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, RingString(MSG_OBJECTS_LISTED), static_cast<long>(cache_->getCount()));
    SetDlgItemText(hwnd, OBJLIST_IDC_COUNT, text);
}

void ObjectListDialog::updateObjects(OCL added, OCL drop)
{
    {
        ListViewQuietRows quiet(*listView_);
        InvalidateRect(listView_->getHwnd(), nullptr, TRUE);
        std::unordered_set<intptr_t> dropped;
        for (int32_t i = 0; drop != nullptr && i < ocl_size(drop); ++i)
            dropped.insert(ocl_at(drop, i));
        for (int row = listView_->getItemCount() - 1; row >= 0; --row) {
            const ListView::Item item = listView_->getItemData(row);
            // Only pooled records carry a type code: row numbers and list
            // rows are never read as records.
            if (listedObjectFreed(recordType_, reinterpret_cast<const void*>(item)) ||
                dropped.count(static_cast<intptr_t>(item)) != 0)
                listView_->deleteItem(row);
        }
        for (int32_t i = 0; added != nullptr && i < ocl_size(added); ++i)
            listView_->addItem(static_cast<ListView::Item>(ocl_at(added, i)), false);
        // The cache in row order, so that a sort or a save sees what is shown.
        const std::vector<ListView::Item> rows = listView_->getAllObjects();
        OclTemplate<void> kept(static_cast<int32_t>(rows.size()) + 1);
        for (ListView::Item item : rows)
            kept.add(reinterpret_cast<void*>(item));
        cache_->load(kept.getOcl());
        listView_->setSortIndicator(-1, true);
        showCount();
    }
    gen_cmenable(hwnd, OBJLIST_IDC_REFRESH);
}

bool ObjectListDialog::saveList()
{
    SavedFilteredList list(context_, *cache_);
    return list.saveToTextFile(hwnd);
}

void ObjectListDialog::selectedObjects(OclTemplate<void>& objects) const
{
    for (int row : listView_->getSelectedIndexVector())
        objects.add(reinterpret_cast<void*>(listView_->getItemData(row)));
}

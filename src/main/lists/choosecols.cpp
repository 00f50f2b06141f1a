#include "main/choosecols.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t MSG_NO_COLUMN = 5270;
constexpr size_t ITEM_TEXT_SIZE = 256;

LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

std::vector<int> selectedItems(HWND dialog, int id)
{
    const LRESULT count = send(dialog, id, LB_GETSELCOUNT);
    std::vector<int> items(count > 0 ? static_cast<size_t>(count) : 0);
    if (!items.empty())
        send(dialog, id, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    return items;
}

// The selection is one run of neighbouring items.
bool contiguous(const std::vector<int>& items)
{
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i] != items[i - 1] + 1)
            return false;
    return !items.empty();
}

int32_t itemField(HWND dialog, int id, int index)
{
    return static_cast<int32_t>(send(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

std::string itemText(HWND dialog, int id, int index)
{
    const LRESULT length = send(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    send(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

int addItem(HWND dialog, int id, const char* text, int32_t field)
{
    const int at = static_cast<int>(send(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    send(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), field);
    return at;
}

int indexOfData(HWND dialog, int id, int32_t field)
{
    const int count = static_cast<int>(send(dialog, id, LB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (itemField(dialog, id, i) == field)
            return i;
    return -1;
}

} // namespace

PlatDialog choosecols_template()
{
    return PlatDialog{
        CHOOSECOLS_DIALOG,
        0,
        "Choose Columns",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        300,
        170,
        {
            DlgLText("&Exclude:", -1, 8, 6, 100, 8),
            DlgListBox(CHOOSECOLS_IDC_EXCLUDE, 8, 16, 100, 120,
                       LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("&Add >>", CHOOSECOLS_IDC_ADD, 114, 30, 60, 14, WS_TABSTOP),
            DlgPushButton("<< &Remove", CHOOSECOLS_IDC_REMOVE, 114, 50, 60, 14, WS_TABSTOP),
            DlgLText("&Include:", -1, 180, 6, 100, 8),
            DlgListBox(CHOOSECOLS_IDC_INCLUDE, 180, 16, 112, 80,
                       LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("Move &Up", CHOOSECOLS_IDC_MOVE_UP, 180, 100, 54, 14, WS_TABSTOP),
            DlgPushButton("Move &Down", CHOOSECOLS_IDC_MOVE_DOWN, 238, 100, 54, 14, WS_TABSTOP),
            DlgGroupBox("List sorted by  [(none)]", CHOOSECOLS_IDC_SORT_GROUP, 114, 118, 178, 28),
            DlgPushButton("&Sort By", CHOOSECOLS_IDC_SORT_BY, 114, 78, 60, 14, WS_TABSTOP),
            DlgAutoRadioButton("Sort &Ascending", CHOOSECOLS_IDC_ASCENDING, 120, 130, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Sort Desce&nding", CHOOSECOLS_IDC_DESCENDING, 204, 130, 84, 10),
            DlgDefPushButton("OK", IDOK, 114, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 172, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 230, 150, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

void choosecols_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, choosecols_template());
}

ChooseColumnsDialog::ChooseColumnsDialog(int32_t helpId) : WinDialog(helpId, 0)
{
    head_.field = -1;
    head_.next = head_.previous = &head_;
}

bool ChooseColumnsDialog::run(HWND parent, FilterContext* context)
{
    context_ = context;
    recordType_ = context->getRecordType();
    return doModal(parent, CHOOSECOLS_DIALOG);
}

BOOL ChooseColumnsDialog::onInitDialog(HWND focusControl)
{
    cancelled_ = committed_ = changed_ = false;
    for (int32_t i = 0; i < recordType_->getFieldCount(); ++i)
        addItem(hwnd, CHOOSECOLS_IDC_EXCLUDE, recordType_->getField(i)->getName(), i);
    // Found by the field index: a user field may carry another field's name.
    for (int32_t c = 0; c < context_->getColumnCount(); ++c) {
        const int32_t field = context_->getColumn(c);
        const int at = indexOfData(hwnd, CHOOSECOLS_IDC_EXCLUDE, field);
        LOCALASSERT(at >= 0);
        const std::string name = itemText(hwnd, CHOOSECOLS_IDC_EXCLUDE, at);
        send(hwnd, CHOOSECOLS_IDC_EXCLUDE, LB_DELETESTRING, static_cast<WPARAM>(at));
        const int to = static_cast<int>(send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(name.c_str())));
        send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_SETITEMDATA, static_cast<WPARAM>(to), field);
    }
    buildSortOrder();
    updateControls();
    return WinDialog::onInitDialog(focusControl);
}

ChooseColumnsDialog::SortEntry* ChooseColumnsDialog::entryOf(int32_t field)
{
    for (int32_t i = 0; i < entryCount_; ++i)
        if (entries_[i].field == field)
            return &entries_[i];
    return nullptr;
}

ChooseColumnsDialog::SortEntry* ChooseColumnsDialog::addEntry(const char* name, int32_t field)
{
    LOCALASSERT(entryCount_ < CHOOSECOLS_MAX_SORT);
    SortEntry& e = entries_[entryCount_++];
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.field = field;
    e.ascending = true;
    e.next = e.previous = nullptr;
    return &e;
}

void ChooseColumnsDialog::linkLast(SortEntry* entry)
{
    entry->previous = head_.previous;
    entry->next = &head_;
    head_.previous->next = entry;
    head_.previous = entry;
}

void ChooseColumnsDialog::buildSortOrder()
{
    entryCount_ = 0;
    head_.next = head_.previous = &head_;
    for (int list : {CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE}) {
        const int count = static_cast<int>(send(hwnd, list, LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            const int32_t field = itemField(hwnd, list, i);
            if (entryOf(field))
                continue;
            const bool inside = field >= 0 && field < recordType_->getFieldCount();
            addEntry(inside ? recordType_->getField(field)->getName() : itemText(hwnd, list, i).c_str(), field);
        }
    }
    for (int32_t i = 0; i < recordType_->getFieldCount(); ++i)
        if (!entryOf(i))
            addEntry(recordType_->getField(i)->getName(), i);
    for (int32_t p = 0; p < context_->getColumnCount(); ++p) {
        const int32_t field = context_->getSortField(p);
        LOCALASSERT(field >= 0 && field < recordType_->getFieldCount());
        SortEntry* e = entryOf(field);
        LOCALASSERT(e != nullptr);
        if (e->next)
            continue;
        e->ascending = context_->isSortAscending(p);
        linkLast(e);
    }
    for (int32_t i = 0; i < entryCount_; ++i)
        if (!entries_[i].next)
            linkLast(&entries_[i]);
}

void ChooseColumnsDialog::makePrimarySort(int32_t field)
{
    SortEntry* e = entryOf(field);
    LOCALASSERT(e != nullptr);
    if (e == head_.next)
        return;
    if (e != primarySort())
        changed_ = true;
    e->previous->next = e->next;
    e->next->previous = e->previous;
    e->previous = &head_;
    e->next = head_.next;
    head_.next->previous = e;
    head_.next = e;
}

ChooseColumnsDialog::SortEntry* ChooseColumnsDialog::primarySort()
{
    for (SortEntry* e = head_.next; e != &head_; e = e->next)
        if (isColumnChosen(e->field))
            return e;
    return nullptr;
}

bool ChooseColumnsDialog::isColumnChosen(int32_t field)
{
    if (committed_)
        return context_->indexOfColumn(field) >= 0;
    return indexOfData(hwnd, CHOOSECOLS_IDC_INCLUDE, field) >= 0;
}

void ChooseColumnsDialog::updateControls()
{
    gen_dualListBoxes_setButtonStates(hwnd, CHOOSECOLS_IDC_REMOVE, CHOOSECOLS_IDC_ADD, CHOOSECOLS_IDC_EXCLUDE,
                                      CHOOSECOLS_IDC_INCLUDE);
    const std::vector<int> selected = selectedItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    const int count = static_cast<int>(send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT));
    const bool run = contiguous(selected);
    EnableWindow(GetDlgItem(hwnd, CHOOSECOLS_IDC_MOVE_UP), run && selected.front() > 0);
    EnableWindow(GetDlgItem(hwnd, CHOOSECOLS_IDC_MOVE_DOWN), run && selected.back() < count - 1);
    EnableWindow(GetDlgItem(hwnd, CHOOSECOLS_IDC_SORT_BY), !selected.empty());
    const SortEntry* primary = primarySort();
    char group[128];
    std::snprintf(group, sizeof group, "List sorted by  [%s]", primary ? primary->name : "(none)");
    SetDlgItemText(hwnd, CHOOSECOLS_IDC_SORT_GROUP, group);
    for (int id : {CHOOSECOLS_IDC_ASCENDING, CHOOSECOLS_IDC_DESCENDING, CHOOSECOLS_IDC_SORT_GROUP})
        EnableWindow(GetDlgItem(hwnd, id), primary != nullptr);
    CheckDlgButton(hwnd, CHOOSECOLS_IDC_ASCENDING, primary && primary->ascending ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, CHOOSECOLS_IDC_DESCENDING, primary && !primary->ascending ? BST_CHECKED : BST_UNCHECKED);
}

// One place up (step -1, from the first selected) or down (+1, from the
// last), each item with its data and its selection.
void ChooseColumnsDialog::moveSelected(int step)
{
    std::vector<int> selected = selectedItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    const int count = static_cast<int>(send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT));
    if (step > 0)
        std::reverse(selected.begin(), selected.end());
    for (int at : selected) {
        const int to = at + step;
        LOCALASSERT(to >= 0 && to < count);
        const std::string text = itemText(hwnd, CHOOSECOLS_IDC_INCLUDE, at);
        const int32_t field = itemField(hwnd, CHOOSECOLS_IDC_INCLUDE, at);
        send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_DELETESTRING, static_cast<WPARAM>(at));
        send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_INSERTSTRING, static_cast<WPARAM>(to),
             reinterpret_cast<LPARAM>(text.c_str()));
        send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_SETITEMDATA, static_cast<WPARAM>(to), field);
        send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_SETSEL, TRUE, to);
    }
}

LRESULT ChooseColumnsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CHOOSECOLS_IDC_EXCLUDE:
        if (notificationCode == LBN_DBLCLK)
            gen_dualListBoxes_transferSelections(hwnd, CHOOSECOLS_IDC_EXCLUDE, CHOOSECOLS_IDC_INCLUDE, 1);
        else if (notificationCode == LBN_SELCHANGE)
            gen_listboxClearSelections(hwnd, CHOOSECOLS_IDC_INCLUDE);
        break;
    case CHOOSECOLS_IDC_INCLUDE:
        if (notificationCode == LBN_DBLCLK) {
            gen_dualListBoxes_transferSelections(hwnd, CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE, 1);
            changed_ = true;
        } else if (notificationCode == LBN_SELCHANGE) {
            gen_listboxClearSelections(hwnd, CHOOSECOLS_IDC_EXCLUDE);
        }
        break;
    case CHOOSECOLS_IDC_ADD:
        gen_dualListBoxes_transferSelections(hwnd, CHOOSECOLS_IDC_EXCLUDE, CHOOSECOLS_IDC_INCLUDE, 1);
        break;
    case CHOOSECOLS_IDC_REMOVE:
        gen_dualListBoxes_transferSelections(hwnd, CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE, 1);
        changed_ = true;
        break;
    case CHOOSECOLS_IDC_MOVE_UP:
        moveSelected(-1);
        break;
    case CHOOSECOLS_IDC_MOVE_DOWN:
        moveSelected(1);
        break;
    case CHOOSECOLS_IDC_SORT_BY: {
        const std::vector<int> selected = selectedItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            makePrimarySort(itemField(hwnd, CHOOSECOLS_IDC_INCLUDE, *it));
        break;
    }
    case CHOOSECOLS_IDC_ASCENDING:
    case CHOOSECOLS_IDC_DESCENDING: {
        SortEntry* primary = primarySort();
        const bool ascending = id == CHOOSECOLS_IDC_ASCENDING;
        if (primary && primary->ascending != ascending) {
            primary->ascending = ascending;
            changed_ = true;
        }
        return 0;
    }
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
    updateControls();
    return 0;
}

LRESULT ChooseColumnsDialog::onOK()
{
    const int count = static_cast<int>(send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT));
    if (count <= 0) {
        gen_messageInfo(RingString(MSG_NO_COLUMN));
        return 0;
    }
    std::vector<int32_t> fields;
    for (int i = 0; i < count && i < FILTER_MAX_FIELDS; ++i)
        fields.push_back(itemField(hwnd, CHOOSECOLS_IDC_INCLUDE, i));
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}

LRESULT ChooseColumnsDialog::onCancel()
{
    cancelled_ = true;
    EndDialog(hwnd, IDOK);
    return 0;
}

bool ChooseColumnsDialog::restoreSortOrder()
{
    if (!changed_ || cancelled_)
        return false;
    committed_ = true;
    for (SortEntry* e = head_.previous; e != &head_; e = e->previous) {
        if (e->field < 0 || e->field >= recordType_->getFieldCount() || !isColumnChosen(e->field))
            continue;
        context_->sortByField(e->field);
        if (!e->ascending)
            context_->sortByField(e->field);
    }
    return true;
}

BOOL FixedColumnsDialog::onInitDialog(HWND focusControl)
{
    const BOOL result = ChooseColumnsDialog::onInitDialog(focusControl);
    // From both lists, wherever they stand: a profile may hold a fixed field
    // further on or not at all, and one offered could be added a second time.
    for (int list : {CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE})
        for (int i = static_cast<int>(send(hwnd, list, LB_GETCOUNT)) - 1; i >= 0; --i)
            if (isFixed(itemField(hwnd, list, i)))
                send(hwnd, list, LB_DELETESTRING, static_cast<WPARAM>(i));
    updateControls();
    return result;
}

LRESULT FixedColumnsDialog::onOK()
{
    std::vector<int32_t> fields;
    for (int32_t f = 0; f < fixed_ && f < FILTER_MAX_FIELDS; ++f)
        fields.push_back(f);
    const int count = static_cast<int>(send(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT));
    for (int i = 0; i < count && static_cast<int32_t>(fields.size()) < FILTER_MAX_FIELDS; ++i)
        fields.push_back(itemField(hwnd, CHOOSECOLS_IDC_INCLUDE, i));
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}

bool FixedColumnsDialog::isColumnChosen(int32_t field)
{
    return isFixed(field) || ChooseColumnsDialog::isColumnChosen(field);
}

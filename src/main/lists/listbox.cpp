// Two-level expandable dialog list boxes over an array of entries.
#include "main/listbox.h"

#include <plat/controls.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "di/objbar.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objhdr.h"
#include "objs/op.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kListBoxWaitCursor = 32514;
constexpr int32_t kListBoxDisconnected = 5693;
constexpr uint16_t kListBoxCabinetDetail = 7;
constexpr uint16_t kListBoxObjectDetail = 19;
constexpr size_t kListBoxText = 512;

bool listBoxHasStrings(HWND list)
{
    const auto style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

// The sub-objects an entry shows: its count, but never past its list nor
// past the indexes a reference can tell from an entry's own.
int32_t listBoxShown(const ListBoxEntry& entry)
{
    const int32_t listed = entry.subObjects ? ocl_size(entry.subObjects) : 0;
    return std::max(0, std::min({entry.subCount, listed, LISTBOX_MAX_SUBOBJECTS}));
}

bool listBoxIsEntryReference(uint32_t reference)
{
    return (reference >> 16) == LISTBOX_ENTRY_REF;
}

// Inserts the row at the position (-1: at the end) with the reference as
// its item data, and its text where the list box keeps strings.
int32_t listBoxInsert(HWND list, int32_t row, const ListBoxEntry* array, uint32_t reference, void* object, bool ownRow)
{
    LRESULT index;
    if (listBoxHasStrings(list)) {
        char text[kListBoxText];
        if (ownRow) {
            const ListBoxEntry& entry = array[reference & 0xFFFF];
            listbox_buildListBoxString(text, sizeof text, object, 0, listBoxShown(entry) > 0, entry.expanded != 0);
        } else {
            listbox_buildStringFromItemData(array, reference, text, sizeof text);
        }
        index = SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        if (index >= 0)
            SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(reference));
    } else {
        index = SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(row), static_cast<LPARAM>(reference));
    }
    return static_cast<int32_t>(index);
}

void listBoxRedrawn(HWND list)
{
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

bool listBoxMultiple(HWND list)
{
    return (static_cast<DWORD>(GetWindowLong(list, GWL_STYLE)) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

void listBoxSelect(HWND list, int32_t row)
{
    if (row < 0)
        return;
    if (listBoxMultiple(list))
        SendMessage(list, LB_SETSEL, TRUE, row);
    else
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// The entry at the row opened or closed and its own row written again with
// the object given; redrawing is the caller's.
void listBoxToggleRow(HWND list, ListBoxEntry* array, void* object, int32_t row, uint32_t reference)
{
    const auto index = static_cast<int32_t>(reference & 0xFFFF);
    ListBoxEntry& entry = array[index];
    const int32_t shown = listBoxShown(entry);
    if (!entry.expanded) {
        for (int32_t j = 0; j < shown; ++j)
            listBoxInsert(list, row + 1 + j, array, listbox_subReference(index, j), nullptr, false);
    } else {
        for (int32_t j = 0; j < shown; ++j)
            SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(row + 1), 0);
    }
    entry.expanded = !entry.expanded;
    const bool selected = listBoxMultiple(list) ? SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0
                                                : SendMessage(list, LB_GETCURSEL, 0, 0) == row;
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    listBoxInsert(list, row, array, reference, object, true);
    if (selected)
        listBoxSelect(list, row);
}

// Every expandable entry row that is collapsed (expanded, with `expanded`)
// toggled, under one redraw.
void listBoxToggleAll(HWND list, ListBoxEntry* array, bool expanded)
{
    if (!array)
        return;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int32_t row = 0; row < static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++row) {
        const auto reference = static_cast<uint32_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
        if (!listBoxIsEntryReference(reference))
            continue;
        const ListBoxEntry& entry = array[reference & 0xFFFF];
        if (listBoxShown(entry) > 0 && (entry.expanded != 0) == expanded)
            listBoxToggleRow(list, array, entry.object, row, reference);
    }
    listBoxRedrawn(list);
}

} // namespace

ListBoxEntry* listbox_allocListBoxArray(int32_t n)
{
    LOCALASSERT(n >= 0 && n <= LISTBOX_MAX_ENTRIES);
    if (n <= 0 || n > LISTBOX_MAX_ENTRIES)
        return nullptr;
    return static_cast<ListBoxEntry*>(op_allocMem(static_cast<uint32_t>(n) * sizeof(ListBoxEntry)));
}

void listbox_freeListBoxArray(ListBoxEntry* array, int32_t n)
{
    if (!array)
        return;
    for (int32_t i = 0; i < n; ++i) {
        ListBoxEntry& entry = array[i];
        if (entry.texts && entry.subObjects)
            for (int32_t j = 0; j < ocl_size(entry.subObjects); ++j)
                op_freeMem(reinterpret_cast<void*>(ocl_at(entry.subObjects, j)));
        if (entry.subObjects)
            entry.subObjects = ocl_del(entry.subObjects);
    }
    op_freeMem(array);
}

void listbox_fillListBox(HWND dialog, int32_t id, ListBoxEntry* array, int32_t n)
{
    LOCALASSERT(n <= LISTBOX_MAX_ENTRIES);
    HWND list = GetDlgItem(dialog, id);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int32_t i = 0; array && i < std::min(n, LISTBOX_MAX_ENTRIES); ++i) {
        array[i].expanded = 0;
        const int32_t row = listBoxInsert(list, -1, array, listbox_entryReference(i), array[i].object, true);
        LOCALASSERT(row == i);
    }
    listBoxRedrawn(list);
}

void listbox_toggleExpand(HWND dialog, int32_t id, ListBoxEntry* array, void* object, int32_t row, uint32_t reference)
{
    ScopedCursor wait(kListBoxWaitCursor);
    if (!array || !listBoxIsEntryReference(reference) || listBoxShown(array[reference & 0xFFFF]) <= 0)
        return;
    HWND list = GetDlgItem(dialog, id);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    listBoxToggleRow(list, array, object, row, reference);
    listBoxRedrawn(list);
}

void listbox_expandAll(HWND dialog, int32_t id, ListBoxEntry* array, uint32_t reference)
{
    listBoxToggleAll(GetDlgItem(dialog, id), array, false);
    listBoxSelect(GetDlgItem(dialog, id), listbox_getListBoxIndex(dialog, id, static_cast<LPARAM>(reference)));
}

void listbox_collapseAll(HWND dialog, int32_t id, ListBoxEntry* array, uint32_t reference)
{
    listBoxToggleAll(GetDlgItem(dialog, id), array, true);
    const uint32_t entry = listbox_entryReference(static_cast<int32_t>(reference & 0xFFFF));
    listBoxSelect(GetDlgItem(dialog, id), listbox_getListBoxIndex(dialog, id, static_cast<LPARAM>(entry)));
}

void* listbox_findObjectFromReference(const ListBoxEntry* array, uint32_t reference)
{
    if (!array)
        return nullptr;
    const ListBoxEntry& entry = array[reference & 0xFFFF];
    if (listBoxIsEntryReference(reference))
        return entry.object;
    const auto sub = static_cast<int32_t>(reference >> 16);
    if (!entry.subObjects || sub >= ocl_size(entry.subObjects))
        return nullptr;
    return reinterpret_cast<void*>(ocl_at(entry.subObjects, sub));
}

int32_t listbox_buildStringFromItemData(const ListBoxEntry* array, uint32_t reference, LPSTR buffer, size_t size)
{
    if (!buffer || size == 0)
        return 0;
    buffer[0] = '\0';
    if (!array)
        return 0;
    const ListBoxEntry& entry = array[reference & 0xFFFF];
    void* object = listbox_findObjectFromReference(array, reference);
    if (listBoxIsEntryReference(reference))
        return listbox_buildListBoxString(buffer, size, object, 0, listBoxShown(entry) > 0, entry.expanded != 0);
    // A text sub-object is shown as it stands.
    if (entry.texts) {
        std::snprintf(buffer, size, "%s", object ? static_cast<const char*>(object) : "");
        return static_cast<int32_t>(std::strlen(buffer));
    }
    return listbox_buildListBoxString(buffer, size, object, 1, false, false);
}

int32_t listbox_buildListBoxString(LPSTR buffer, size_t size, const void* object, int32_t indentation, bool expandable,
                                   bool expanded)
{
    if (!buffer || size == 0)
        return 0;
    const char mark = !expandable ? ' ' : (expanded ? '-' : '+');
    int written = std::snprintf(buffer, size, "%*s%c ", std::max(0, indentation), "", mark);
    size_t length = std::min(static_cast<size_t>(std::max(0, written)), size - 1);
    if (length + 1 >= size)
        return static_cast<int32_t>(length);
    if (!object) {
        std::snprintf(buffer + length, size - length, "%s", RingString(kListBoxDisconnected));
    } else {
        const OBJTYPEID type = static_cast<const tagHEADER*>(object)->type;
        LOCALASSERT(type != TYPE_HCU);
        if (type == TYPE_HCU)
            return static_cast<int32_t>(length);
        objectBarText(object, buffer + length, size - length,
                      type == TYPE_CABINET ? kListBoxCabinetDetail : kListBoxObjectDetail);
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t listbox_getListBoxIndex(HWND dialog, int32_t id, LPARAM value)
{
    HWND list = GetDlgItem(dialog, id);
    const auto count = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int32_t row = 0; row < count; ++row)
        if (SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0) == value)
            return row;
    return -1;
}

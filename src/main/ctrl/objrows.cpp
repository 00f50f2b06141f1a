/*
 * Keeps list rows and records tied together through the item data, which holds the bare record
 * pointer. The records therefore have to outlive the list's contents. To keep a selection over a
 * refill, take objrows_selectedRows before objrows_fill and pass the result to objrows_selectRows
 * afterwards; positions are kept, not records.
 */
#include "objrows.h"

#include <algorithm>
#include <iterator>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/objbar.h"
#include "objs/msgcat.h"

void objrows_setTabStops(HWND dialog, int id)
{
    int stops[std::size(OBJROWS_TAB_STOPS)] = {};
    std::copy(std::begin(OBJROWS_TAB_STOPS), std::end(OBJROWS_TAB_STOPS), stops);
    SendDlgItemMessage(dialog, id, LB_SETTABSTOPS, std::size(stops), reinterpret_cast<LPARAM>(stops));
}

void objrows_fill(HWND dialog, int id, const std::vector<void*>& records)
{
    SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
    for (void* record : records) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(record, text, sizeof text, OBJROWS_TEXT_PARTS);
        const LRESULT at = SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // The index returned by the add is used rather than a counter, since a sorting list may
        // insert the row elsewhere.
        if (at >= 0)
            SendDlgItemMessage(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(record));
    }
}

std::vector<int> objrows_selectedRows(HWND dialog, int id)
{
    // An error comes back negative and is treated like no selection.
    const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETSELCOUNT, 0, 0);
    std::vector<int> rows(count > 0 ? static_cast<size_t>(count) : 0);
    if (!rows.empty()) {
        const LRESULT got =
            SendDlgItemMessage(dialog, id, LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
        rows.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    return rows;
}

// Adds to the present selection without clearing it. With 3 rows left, positions {1, 4} select row
// 1 only.
void objrows_selectRows(HWND dialog, int id, const std::vector<int>& rows)
{
    const int32_t count = objrows_count(dialog, id);
    for (int row : rows)
        if (row >= 0 && row < count)
            SendDlgItemMessage(dialog, id, LB_SETSEL, TRUE, row);
}

// Rows without a record are left out, so the result can be shorter than objrows_selectedRows
// gives.
std::vector<void*> objrows_selected(HWND dialog, int id)
{
    std::vector<void*> records;
    for (int row : objrows_selectedRows(dialog, id)) {
        const LRESULT data = SendDlgItemMessage(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
        if (data != LB_ERR && data != 0)
            records.push_back(reinterpret_cast<void*>(data));
    }
    return records;
}

int32_t objrows_count(HWND dialog, int id)
{
    const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    return count > 0 ? static_cast<int32_t>(count) : 0;
}

int32_t objrows_addComboItem(HWND dialog, int id, const char* text, const void* record)
{
    const LRESULT at = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at < 0)
        return -1;
    SendDlgItemMessage(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(record));
    return static_cast<int32_t>(at);
}

#include "main/selectedrows.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/msgbox.h>

std::vector<int32_t> selectedrows_get(HWND listBox, HWND owner)
{
    const auto selected = static_cast<int32_t>(SendMessage(listBox, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(SELECTED_ROWS_MAX);
    const auto got = static_cast<int32_t>(
        SendMessage(listBox, LB_GETSELITEMS, SELECTED_ROWS_MAX, reinterpret_cast<LPARAM>(rows.data())));
    const int32_t taken = std::clamp(got, 0, SELECTED_ROWS_MAX);
    if (taken < selected)
        MessageBox(owner, "Too many items selected.", "", MB_OK);
    return std::vector<int32_t>(rows.begin(), rows.begin() + taken);
}

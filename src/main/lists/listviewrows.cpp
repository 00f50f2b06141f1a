// The list view's column widths in the user's profile and its row sort by a
// comparison function.
#include <plat/controls.h>
#include <plat/ini.h>
#include <plat/wm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/listview.h"
#include "objs/profile.h"

namespace {

std::string widthsKey(const std::string& listName)
{
    return listName + " field widths";
}

} // namespace

void ListView::loadColumnWidths(LPCSTR listName)
{
    listName_ = std::string(listName ? listName : "").substr(0, 64);
    char text[1536] = {};
    GetPrivateProfileString(getINISectionName(), widthsKey(listName_).c_str(), "", text, sizeof text, getProfileName());
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    const char* p = text;
    for (int column = 0; column < columnCount_ && *p; ++column) {
        if (*p == ',')
            ++p;
        const char* end = p;
        while (*end && *end != ',')
            ++end;
        const std::string item(p, end);
        long value = std::strtol(item.c_str(), nullptr, 10);
        if (value <= 0)
            value = 1;
        if (value >= screen)
            value = screen;
        setColumnPixelWidth(column, unitsToPixels(static_cast<int>(value)));
        // The item's own comma; a further one is the next item's leading comma.
        p = *end ? end + 1 : end;
    }
}

void ListView::saveColumnWidths()
{
    std::string widths;
    for (int column = 0; column < columnCount_; ++column) {
        if (column > 0)
            widths += ',';
        widths += std::to_string(getColumnWidth(column));
    }
    WritePrivateProfileString(getINISectionName(), widthsKey(listName_).c_str(), widths.c_str(), getProfileName());
}

void ListView::sortRows(Comparator comparator, void* context)
{
    const int rows = getItemCount();
    if (rows < 2) {
        if (rows == 1)
            selectRow(0, true);
        return;
    }
    HCURSOR oldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SendMessage(listBox_, WM_SETREDRAW, FALSE, 0);
    std::vector<Item> items = getAllObjects();
    const int n = rows - 1;
    // Gap-halving exchange passes, each pass ending where the last one
    // exchanged; a stage ends with a pass that exchanged nothing.
    for (int gap = rows == 2 ? 1 : n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        while (true) {
            int last = -1;
            for (int i = 0; i <= limit; ++i) {
                if (comparator(items[i], items[i + gap], context) > 0) {
                    std::swap(items[i], items[i + gap]);
                    last = i;
                }
            }
            if (last <= 0)
                break;
            limit = last - gap;
        }
    }
    for (int row = 0; row < rows; ++row)
        SendMessage(listBox_, LB_SETITEMDATA, row, static_cast<LPARAM>(items[static_cast<size_t>(row)]));
    if (isMultipleSelection())
        for (int row = 1; row < rows; ++row)
            selectRow(row, false);
    selectRow(0, true);
    setTopIndex(0);
    SendMessage(listBox_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listBox_, nullptr, FALSE);
    setRedraw(true);
    SetCursor(oldCursor);
}

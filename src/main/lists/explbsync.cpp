// The expandable list box's refill: the rows brought in step with what the
// owner's callbacks now answer, matching rows forwards by object and level so
// that expanded items stay expanded and the list does not flicker.
#include <plat/controls.h>

#include <algorithm>

#include "explbentry.h"
#include "main/explb.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kExplbSyncWaitCursor = 32514;
constexpr int32_t kExplbSyncBuffer = 81;

// The first row from `from` on that holds (object, level), or -1; the search
// ends at the first row above that level.
int32_t explbSyncFind(ExplbEntry& entry, int32_t from, ExplbObject object, int32_t level)
{
    const int32_t count = explb_rowCount(entry);
    for (int32_t row = from; row < count; ++row) {
        const ExplbItem* slot = explb_slotOf(entry, row);
        const int32_t rowLevel = slot ? slot->level : -1;
        if (rowLevel < level)
            return -1;
        if (rowLevel == level && slot->object == object)
            return row;
    }
    return -1;
}

void explbSync(ExplbEntry& entry, int32_t row)
{
    ExplbObject parent = 0;
    int32_t parentLevel = -1;
    int32_t insertAt = 0;
    if (row != -1) {
        ExplbItem* slot = explb_slotOf(entry, row);
        if (!slot)
            return;
        const bool wasExpanded = slot->expanded != 0;
        explb_rerender(entry, row, kExplbSyncBuffer, false);
        parent = slot->object;
        parentLevel = slot->level;
        insertAt = row + 1;
        if (!wasExpanded)
            return;
    }
    const int32_t level = parentLevel + 1;
    const ExplbChildren children(entry, parent, parentLevel);
    if (row != -1 && children.count() == 0)
        explb_slotOf(entry, row)->expanded = 0;
    for (int32_t k = 0; k < children.count(); ++k) {
        const ExplbObject child = children.at(k);
        const int32_t found = explbSyncFind(entry, insertAt, child, level);
        if (found >= 0) {
            // The rows between are siblings the owner no longer reports.
            for (int32_t gone = found - insertAt; gone > 0; --gone) {
                explb_removeItem(entry, insertAt);
                const ExplbItem* next = explb_slotOf(entry, insertAt);
                if (next && next->level == level && next->object == child)
                    break;
            }
            explbSync(entry, insertAt);
        } else if (!explb_insertItem(entry, child, insertAt, level)) {
            break;
        }
        ++insertAt;
        const int32_t count = explb_rowCount(entry);
        while (insertAt < count && explb_levelOf(entry, insertAt) > level)
            ++insertAt;
    }
    while (insertAt < explb_rowCount(entry) && explb_levelOf(entry, insertAt) >= level) {
        const int32_t before = explb_rowCount(entry);
        explb_removeItem(entry, insertAt);
        if (explb_rowCount(entry) >= before)
            break;
    }
}

} // namespace

void explb_refill(HWND listBox, int32_t row)
{
    ScopedCursor wait(kExplbSyncWaitCursor);
    ExplbEntry* entry = explb_requireEntry(listBox);
    if (!entry)
        return;
    const bool inside = row >= 0 && row < explb_rowCount(*entry);
    LOCALASSERT(row == -1 || inside);
    if (row != -1 && !inside)
        return;
    SendMessage(listBox, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(listBox, nullptr, TRUE);
    int32_t first = static_cast<int32_t>(SendMessage(listBox, LB_GETTOPINDEX, 0, 0));
    explbSync(*entry, row);
    const int32_t count = explb_rowCount(*entry);
    if (count > 0) {
        SendMessage(listBox, LB_SETTOPINDEX, 0, 0);
        RECT item{};
        SendMessage(listBox, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        RECT client{};
        GetClientRect(listBox, &client);
        const int32_t height = std::max(1, static_cast<int32_t>(item.bottom - item.top));
        const int32_t visible = static_cast<int32_t>(client.bottom - client.top) / height;
        // The last row stays at the bottom: no empty row below it.
        if (first + visible > count)
            first = std::max(0, count - visible);
        SendMessage(listBox, LB_SETTOPINDEX, static_cast<WPARAM>(first), 0);
    }
    SendMessage(listBox, WM_SETREDRAW, TRUE, 0);
}

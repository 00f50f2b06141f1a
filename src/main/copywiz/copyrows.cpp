/*
 * Lays out a wizard page as a grid of control rows that grows from one template row and scrolls
 * with the page's vertical scroll bar. Dialog initialisation measures the template row; an active
 * page then sets its entry count, creates the rows, sets up the scroll bar and shows the rows that
 * fit, and leaveGrid takes this down again. Entries count from 0 and fill one column group before
 * the next, while rows and screen slots count from 1. Scrolling moves the real windows, so
 * rowsPerGroup_, scrollPosition_ and focusControlId_ must stay in step with them.
 */
#include "main/copywiz/copyrows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/genctl.h"
#include "di/genwin.h"
#include "objs/fatal.h"

namespace {

constexpr char kNoTarget[] = "ERROR-NO TARGET";

// wizardButtonWithFocus reduces a caption to capital letters and digits before it compares, so
// names must be written that way here. A code must not be 0, which means that no such button has
// the focus.
struct ButtonName {
    const char* name;
    int code;
};
constexpr ButtonName kSheetButtons[] = {{"BACK", 1}, {"NEXT", 2}, {"CANCEL", 5}, {"HELP", 6}};

} // namespace

CopyProcPartScrollableWizardPage::CopyProcPartScrollableWizardPage(const char* pageName, int32_t helpId,
                                                                   const CopyRowGrid& grid)
    : CopyProcPartWizardPage(pageName, helpId), grid_(grid)
{
    // controlId takes its id spacing from the first two columns, so a grid of one column can't
    // work.
    LOCALASSERT(grid.controlsPerRow >= 2 && grid.controlsPerRow <= 3);
    LOCALASSERT(grid.columnGroups >= 1 && grid.columnGroups <= 2);
}

// Entries that fit into the id gap between the first two columns follow their template's id; later
// ones take ids from an overflow block per column. With first ids 100 and 120, entry 5 of column 1
// gets 125 and entry 23 gets offset 3 in that column's block. entryOfControl reverses this, so the
// two must change together.
int CopyProcPartScrollableWizardPage::controlId(int column, int entry) const
{
    const int spacing = grid_.firstRowIds[1] - grid_.firstRowIds[0];
    if (entry < spacing)
        return grid_.firstRowIds[static_cast<size_t>(column)] + entry;
    return COPYROWS_OVERFLOW_IDS + column * COPYROWS_OVERFLOW_BLOCK + (entry - spacing);
}

// Returns -1 for an id outside the grid and then leaves *column untouched. The entry found may lie
// beyond the current entry count, so callers check it themselves.
int CopyProcPartScrollableWizardPage::entryOfControl(int id, int* column) const
{
    const int spacing = grid_.firstRowIds[1] - grid_.firstRowIds[0];
    for (int c = 0; c < grid_.controlsPerRow; ++c) {
        const int first = grid_.firstRowIds[static_cast<size_t>(c)];
        const int overflow = COPYROWS_OVERFLOW_IDS + c * COPYROWS_OVERFLOW_BLOCK;
        int entry = -1;
        if (id >= first && id < first + spacing)
            entry = id - first;
        else if (id >= overflow && id < overflow + COPYROWS_OVERFLOW_BLOCK)
            entry = spacing + id - overflow;
        if (entry >= 0) {
            if (column != nullptr)
                *column = c;
            return entry;
        }
    }
    return -1;
}

// Both rectangles are in screen coordinates, which is enough because only their difference is
// used.
int CopyProcPartScrollableWizardPage::columnGroupOffset(int controlA, int controlB) const
{
    RECT a{}, b{};
    GetWindowRect(GetDlgItem(hwnd, controlA), &a);
    GetWindowRect(GetDlgItem(hwnd, controlB), &b);
    LOCALASSERT(a.top == b.top);
    return b.left - a.left;
}

// Must run while the template row still stands where the dialog put it, since row positions are
// later derived from the values kept here.
void CopyProcPartScrollableWizardPage::measureRowLayout()
{
    int tallest = 0;
    gridTop_ = 0;
    for (int c = 0; c < grid_.controlsPerRow; ++c) {
        const HWND control = GetDlgItem(hwnd, grid_.firstRowIds[static_cast<size_t>(c)]);
        LOCALASSERT(control != nullptr);
        RECT r{};
        GetWindowRect(control, &r);
        POINT origin{r.left, r.top};
        ScreenToClient(hwnd, &origin);
        firstRow_[static_cast<size_t>(c)] = origin;
        tallest = std::max(tallest, static_cast<int>(r.bottom - r.top));
        gridTop_ = c == 0 ? origin.y : std::min(gridTop_, static_cast<int>(origin.y));
    }
    // The lower bound of 1 keeps the division below from dividing by zero.
    rowHeight_ = std::max(1, 2 * tallest);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int height = std::max(0, static_cast<int>(client.bottom) - gridTop_);
    // Rounds to the nearest row, so a last row that fits at least half counts as visible: with
    // rows of 40, a height of 220 gives (440 + 40) / 80 = 6 and 210 gives 5.
    visibleRows_ = (2 * height + rowHeight_) / (2 * rowHeight_);
}

// Entries that rows_ doesn't hold, as after destroyRows, are looked up by their control id
// instead.
HWND CopyProcPartScrollableWizardPage::rowControl(int column, int entry) const
{
    const auto at = static_cast<size_t>(entry);
    return at < rows_.size() ? rows_[at][static_cast<size_t>(column)] : GetDlgItem(hwnd, controlId(column, entry));
}

// Entry 0 uses the dialog's own template controls; new windows are made only from entry 1 on. The
// entry count and the group offsets must be set before.
void CopyProcPartScrollableWizardPage::createRows()
{
    // Rounds up, so the first group takes the odd entry: 7 entries in 2 groups give 4 rows, and
    // entry 5 lands in group 5 / 4 = 1 at offset 5 % 4 = 1.
    rowsPerGroup_ = (entryCount_ + grid_.columnGroups - 1) / grid_.columnGroups;
    rows_.assign(static_cast<size_t>(std::max(entryCount_, 1)), {});
    for (int c = 0; c < grid_.controlsPerRow; ++c)
        rows_[0][static_cast<size_t>(c)] = GetDlgItem(hwnd, grid_.firstRowIds[static_cast<size_t>(c)]);
    for (int entry = 1; entry < entryCount_; ++entry)
        for (int c = 0; c < grid_.controlsPerRow; ++c) {
            const POINT& first = firstRow_[static_cast<size_t>(c)];
            const int x = first.x + (entry / rowsPerGroup_) * groupOffset_[static_cast<size_t>(c)];
            const int y = first.y + (entry % rowsPerGroup_) * rowHeight_;
            rows_[static_cast<size_t>(entry)][static_cast<size_t>(c)] = gen_createControlFromTemplate(
                hwnd, grid_.firstRowIds[static_cast<size_t>(c)], controlId(c, entry), x, y);
        }
}

// Starts at entry 1 because the template controls must survive for the next createRows.
// entryCount_ must still be the count the rows were created with.
void CopyProcPartScrollableWizardPage::destroyRows()
{
    for (int entry = 1; entry < entryCount_; ++entry)
        for (int c = 0; c < grid_.controlsPerRow; ++c)
            LOCALASSERT(DestroyWindow(rowControl(c, entry)));
    rows_.clear();
}

void CopyProcPartScrollableWizardPage::setUpScrollBar()
{
    // The range is the number of rows that don't fit, so the scroll position equals the number of
    // rows above the top slot.
    scrollRange_ = std::max(0, rowsPerGroup_ - visibleRows_);
    scrollPosition_ = 0;
    if (scrollRange_ == 0) {
        SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
        ShowScrollBar(hwnd, SB_VERT, FALSE);
        return;
    }
    SetScrollRange(hwnd, SB_VERT, 0, scrollRange_, FALSE);
    SetScrollPos(hwnd, SB_VERT, 0, TRUE);
    ShowScrollBar(hwnd, SB_VERT, TRUE);
}

int CopyProcPartScrollableWizardPage::entryOf(int row, int group) const
{
    // The last group may be short: with 7 entries and 4 rows per group, row 4 of group 1 would be
    // entry 7, which gives -1.
    const int entry = group * rowsPerGroup_ + row - 1;
    return entry < entryCount_ ? entry : -1;
}

void CopyProcPartScrollableWizardPage::showRow(int row, bool shown)
{
    for (int group = 0; group < grid_.columnGroups; ++group) {
        const int entry = entryOf(row, group);
        if (entry < 0)
            continue;
        for (int c = 0; c < grid_.controlsPerRow; ++c)
            ShowWindow(rowControl(c, entry), shown ? SW_SHOWNA : SW_HIDE);
    }
}

void CopyProcPartScrollableWizardPage::hideRows(int first, int last)
{
    // An empty range, first above last, is allowed and does nothing; scrollRows relies on that.
    LOCALASSERT(first > last || (first >= 1 && last <= rowsPerGroup_));
    for (int row = first; row <= last; ++row)
        showRow(row, false);
}

void CopyProcPartScrollableWizardPage::showRows(int first, int last)
{
    LOCALASSERT(first > last || (first >= 1 && last <= rowsPerGroup_));
    for (int row = first; row <= last; ++row)
        showRow(row, true);
}

void CopyProcPartScrollableWizardPage::showVisibleRows()
{
    showRows(1, std::min(visibleRows_, rowsPerGroup_));
    if (rowsPerGroup_ > visibleRows_)
        hideRows(visibleRows_ + 1, rowsPerGroup_);
}

void CopyProcPartScrollableWizardPage::moveRowToSlot(int row, int slot)
{
    const int y = gridTop_ + (slot - 1) * rowHeight_;
    for (int group = 0; group < grid_.columnGroups; ++group) {
        const int entry = entryOf(row, group);
        if (entry < 0)
            continue;
        for (int c = 0; c < grid_.controlsPerRow; ++c) {
            const int x = firstRow_[static_cast<size_t>(c)].x + group * groupOffset_[static_cast<size_t>(c)];
            SetWindowPos(rowControl(c, entry), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// For use without createRows: only the template controls exist then, and a range of 0 makes
// scrollRows return at once.
int CopyProcPartScrollableWizardPage::showNoEntries()
{
    for (int c = 0; c < grid_.controlsPerRow; ++c)
        ShowWindow(GetDlgItem(hwnd, grid_.firstRowIds[static_cast<size_t>(c)]), SW_HIDE);
    gen_showControl(hwnd, grid_.noEntriesTextId);
    scrollRange_ = 0;
    SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
    ShowScrollBar(hwnd, SB_VERT, FALSE);
    return 0;
}

// The row returned counts from 0, unlike the rows of showRow and moveRowToSlot.
int CopyProcPartScrollableWizardPage::focusRowOf(int id) const
{
    int column = 0;
    const int entry = entryOfControl(id, &column);
    return entry < 0 || rowsPerGroup_ == 0 ? -1 : entry % rowsPerGroup_;
}

void CopyProcPartScrollableWizardPage::scrollRows(int code, int thumb)
{
    if (scrollRange_ <= 0)
        return;
    // No box may be active while its window is moved, so leaveGrid clears activeControlId before
    // it scrolls.
    LOCALASSERT(activeControlId == 0);
    LOCALASSERT(GetScrollPos(hwnd, SB_VERT) == scrollPosition_);
    const int old = scrollPosition_;
    int now = old;
    switch (code) {
    case SB_LINEUP:
        now = old - 1;
        break;
    case SB_LINEDOWN:
        now = old + 1;
        break;
    case SB_PAGEUP:
        now = old - visibleRows_;
        break;
    case SB_PAGEDOWN:
        now = old + visibleRows_;
        break;
    case SB_TOP:
        now = 0;
        break;
    case SB_BOTTOM:
        now = scrollRange_;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        now = thumb;
        break;
    default:
        break;
    }
    now = std::clamp(now, 0, scrollRange_);
    int focus = focusControlId_;
    if (now != old) {
        // Rows that leave are hidden first, those that stay or enter are moved, and entering rows
        // are shown last, in their final place. From position 2 to 4 with 5 visible rows, rows 3
        // and 4 are hidden, rows 5 to 9 move to slots 1 to 5, and rows 8 and 9 are shown.
        rowsMoving = true;
        if (now > old)
            hideRows(old + 1, std::min(now, old + visibleRows_));
        else
            hideRows(std::max(now + visibleRows_ + 1, old + 1), old + visibleRows_);
        for (int slot = 1; slot <= visibleRows_ && now + slot <= rowsPerGroup_; ++slot)
            moveRowToSlot(now + slot, slot);
        SetScrollPos(hwnd, SB_VERT, now, TRUE);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (now > old)
            showRows(std::max(old + visibleRows_ + 1, now + 1), std::min(now + visibleRows_, rowsPerGroup_));
        else
            showRows(now + 1, std::min(now + visibleRows_, old));
        rowsMoving = false;
        if (focusControlId_ != 0) {
            int focusColumn = 0;
            entryOfControl(grid_.focusColumnId, &focusColumn);
            // If the focused row has scrolled out, the focus goes to the nearest visible row, in
            // the first column group. The row counts from 0, so the visible ones are now to now +
            // visibleRows_ - 1.
            const int row = focusRowOf(focusControlId_);
            if (row >= 0 && row < now)
                focus = controlId(focusColumn, now);
            else if (row >= now + visibleRows_)
                focus = controlId(focusColumn, now + visibleRows_ - 1);
        }
        scrollPosition_ = now;
    }
    if (focus == 0)
        return;
    InvalidateRect(hwnd, nullptr, TRUE);
    const HWND control = GetDlgItem(hwnd, focus);
    LOCALASSERT(control != nullptr);
    focusControlId_ = focus;
    // Sent before SetFocus so that the page prepares the control first; the notification that
    // SetFocus itself causes then finds it already active.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(focus, CBN_SETFOCUS), reinterpret_cast<LPARAM>(control));
    SetFocus(control);
}

int CopyProcPartScrollableWizardPage::wizardButtonWithFocus(HWND control) const
{
    LOCALASSERT(control != nullptr && GetParent(control) == hwnd);
    const HWND focus = GetFocus();
    if (focus == nullptr || GetParent(focus) != sheetWindow)
        return 0;
    char className[32] = {};
    GetClassName(focus, className, sizeof className);
    if (lstrcmpi(className, "button") != 0)
        return 0;
    char caption[64] = {};
    GetWindowText(focus, caption, sizeof caption);
    // Drops access key marks, arrows and blanks, so that "&Next >" compares as "NEXT".
    std::string name;
    for (const char* p = caption; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    for (const ButtonName& button : kSheetButtons)
        if (name == button.name)
            return button.code;
    return 0;
}

// For an XMP source the CSS id goes between the names: processor PROC1, CSS 2 and CHPID 1A give
// "PROC1.2.1A". Otherwise targetName comes first, as in "NAME.1A".
std::string CopyProcPartScrollableWizardPage::targetChpidText(const CopyChpidMapEntry& entry) const
{
    if (entry.targetChpid < 0)
        return kNoTarget;
    char text[40];
    if (context_ != nullptr && context_->sourceIsXMPProcessor)
        std::snprintf(text, sizeof text, "%s.%X.%02X", context_->newProcessor.id, entry.cssId & 0xF,
                      entry.targetChpid & 0xFF);
    else
        std::snprintf(text, sizeof text, "%s.%02X", context_ != nullptr ? context_->targetName : "",
                      entry.targetChpid & 0xFF);
    return text;
}

BOOL CopyProcPartScrollableWizardPage::onInitDialog(HWND focusControl)
{
    sheetWindow = GetParent(hwnd);
    measureRowLayout();
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

// Clearing focusControlId_ keeps scrollRows from setting the focus on a page being left. Scrolling
// to the top puts the template row back in its first slot, where the next createRows expects it.
// The caller resets the entry count only afterwards, as destroyRows needs it.
void CopyProcPartScrollableWizardPage::leaveGrid()
{
    activeControlId = 0;
    focusControlId_ = 0;
    scrollRows(SB_TOP, 0);
    if (entryCount_ > 0)
        destroyRows();
}

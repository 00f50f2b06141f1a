/*
 * Builds a scrolling table of dialog controls by cloning one hidden template row. init measures
 * the templates once, create makes as many rows as fit, and destroy removes them before the next
 * create. The rows stay in place while scrolling; setFirst just records the first item, and the
 * owner refills the cells.
 */
#include "main/utilities/tmplrows.h"

#include <algorithm>
#include <utility>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/genwin.h"
#include "main/windialog.h"
#include "objs/fatal.h"

TemplateRows::TemplateRows(std::vector<int> templates, int nextRow, int frame, int scrollBar, int firstId)
    : templates_(std::move(templates)), nextRow_(nextRow), frame_(frame), scrollBar_(scrollBar), firstId_(firstId)
{
}

void TemplateRows::init(const WinDialog& page)
{
    const HWND hwnd = page.getHwnd();
    for (int id : templates_)
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, nextRow_), SW_HIDE);
    // The distance between the next-row marker and the first template is the row height. With 16
    // and a frame of 114, 7 rows fit and the frame shrinks to 112, so no partial row shows.
    rowHeight_ = page.getDlgItemRect(nextRow_).top - page.getDlgItemRect(templates_.front()).top;
    LOCALASSERT(rowHeight_ > 0);
    const RECT frame = page.getDlgItemRect(frame_);
    fit_ = (frame.bottom - frame.top) / rowHeight_;
    LOCALASSERT(fit_ >= 1);
    const int height = fit_ * rowHeight_;
    MoveWindow(GetDlgItem(hwnd, frame_), frame.left, frame.top, frame.right - frame.left, height, TRUE);
    const RECT bar = page.getDlgItemRect(scrollBar_);
    MoveWindow(GetDlgItem(hwnd, scrollBar_), bar.left, frame.top, bar.right - bar.left, height, TRUE);
    top_ = frame.top;
}

void TemplateRows::create(const WinDialog& page, int items)
{
    const HWND hwnd = page.getHwnd();
    first_ = 0;
    created_ = std::min(fit_, items);
    for (int row = 0; row < created_; ++row)
        for (int k = 0; k < columns(); ++k) {
            const RECT t = page.getDlgItemRect(templates_[static_cast<size_t>(k)]);
            // Centres each control in its row: a height of 10 in a row of 16 starts 3 below the
            // row's top.
            const int y = top_ + row * rowHeight_ + (rowHeight_ - (t.bottom - t.top)) / 2;
            ShowWindow(gen_createControlFromTemplate(hwnd, templates_[static_cast<size_t>(k)], id(row, k), -1, y),
                       SW_SHOW);
        }
    const HWND bar = GetDlgItem(hwnd, scrollBar_);
    const bool scrolls = items > created_;
    // The largest position is the last first row: 20 items in 7 rows scroll from 0 to 13.
    SetScrollRange(bar, SB_CTL, 0, scrolls ? items - created_ : 0, FALSE);
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    ShowWindow(bar, scrolls ? SW_SHOW : SW_HIDE);
}

void TemplateRows::destroy(const WinDialog& page)
{
    for (int row = 0; row < created_; ++row)
        for (int k = 0; k < columns(); ++k)
            DestroyWindow(GetDlgItem(page.getHwnd(), id(row, k)));
    created_ = 0;
    first_ = 0;
}

void TemplateRows::setFirst(const WinDialog& page, int first)
{
    first_ = first;
    SetScrollPos(GetDlgItem(page.getHwnd(), scrollBar_), SB_CTL, first_, TRUE);
}

// Reverses the id numbering. With first id 1045 and 4 columns, 1054 has offset 9, giving row 2,
// column 1. On false the outputs are untouched.
bool TemplateRows::cellOf(int controlId, int* row, int* column) const
{
    const int offset = controlId - firstId_;
    if (offset < 0 || offset >= columns() * created_)
        return false;
    *row = offset / columns();
    *column = offset % columns();
    return true;
}

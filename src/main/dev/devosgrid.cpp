/*
 * Builds a scrolling table inside a dialog by cloning sample controls that the dialog's template
 * supplies. The calls have an order: takePrototypes measures and removes the samples, createRows
 * makes each row's controls hidden, setVisibleRows fixes the window's size and adds a scroll bar
 * if needed, and layout then places and shows the rows. Scrolling creates and destroys nothing;
 * scroll and scrollTo work out a new first row and hand it to layout, which records it. Row
 * controls are not stored but found again by an id computed from row and kind.
 */
#include "devosgrid.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/genwin.h"
#include "main/mainlib.h"
#include "objs/fatal.h"

namespace {

// Gives the control's rectangle in the dialog's client coordinates, the ones that child windows
// are created and moved with.
RECT rectOf(HWND dialog, HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    gen_rcScreenToClient(dialog, &r);
    return r;
}

int heightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// The rectangle centred in the other's, at most as large.
RECT centredIn(const RECT& outer, int width, int height)
{
    // The size is cut down first, so the margins below cannot be negative. A 13 wide mark in a
    // rectangle from 10 to 30 gets a margin of (20 - 13) / 2 = 3 and spans 13 to 26.
    width = std::min(width, static_cast<int>(outer.right - outer.left));
    height = std::min(height, heightOf(outer));
    const int x = outer.left + (outer.right - outer.left - width) / 2;
    const int y = outer.top + (heightOf(outer) - height) / 2;
    return RECT{x, y, x + width, y + height};
}

} // namespace

DevOsGrid::Prototype DevOsGrid::take(int id)
{
    HWND control = GetDlgItem(dialog_, id);
    LOCALASSERT(control != nullptr);
    Prototype p;
    p.style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & ~WS_VISIBLE;
    p.exStyle = static_cast<DWORD>(GetWindowLong(control, GWL_EXSTYLE));
    // Only the handle is kept. A control does not own the font it was given, so destroying the
    // prototype leaves the font usable for the rows.
    p.font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    p.rect = rectOf(dialog_, control);
    return p;
}

void DevOsGrid::takePrototypes(HWND dialog)
{
    dialog_ = dialog;
    label_ = take(DEVOS_IDC_FIRST_LABEL);
    // The row pitch is the distance between the tops of the first two sample labels: tops of 40
    // and 58 give 18. The second label must therefore lie below the first.
    pitch_ = static_cast<int>(rectOf(dialog, GetDlgItem(dialog, DEVOS_IDC_SECOND_LABEL)).top - label_.rect.top);
    LOCALASSERT(pitch_ > 0);
    check_ = take(DEVOS_IDC_CHECK_PROTOTYPE);
    combo_ = take(DEVOS_IDC_COMBO_PROTOTYPE);
    edit_ = take(DEVOS_IDC_EDIT_PROTOTYPE);
    required_ = take(DEVOS_IDC_REQUIRED_PROTOTYPE);
    description_ = take(DEVOS_IDC_DESCRIPTION_PROTOTYPE);
    help_ = take(DEVOS_IDC_HELP_PROTOTYPE);
    update_ = take(DEVOS_IDC_UPDATE_PROTOTYPE);
    top_ = static_cast<int>(rectOf(dialog, GetDlgItem(dialog, DEVOS_IDC_FRAME)).top);
    // This has to come last, after every measurement above. The frame is read for the grid's top
    // but is not destroyed. A prototype that is not found is skipped.
    for (int id : {DEVOS_IDC_FIRST_LABEL, DEVOS_IDC_SECOND_LABEL, DEVOS_IDC_THIRD_LABEL, DEVOS_IDC_CHECK_PROTOTYPE,
                   DEVOS_IDC_UPDATE_PROTOTYPE, DEVOS_IDC_EDIT_PROTOTYPE, DEVOS_IDC_COMBO_PROTOTYPE,
                   DEVOS_IDC_REQUIRED_PROTOTYPE, DEVOS_IDC_DESCRIPTION_PROTOTYPE, DEVOS_IDC_HELP_PROTOTYPE})
        if (HWND prototype = GetDlgItem(dialog, id))
            DestroyWindow(prototype);
}

HWND DevOsGrid::make(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& r, HFONT font,
                     int id)
{
    // The mask drops WS_VISIBLE whatever the caller passes, so nothing appears before layout has
    // placed it. For a child window the menu argument carries the control id.
    HWND control = CreateWindowEx(exStyle, className, text, (style | WS_CHILD) & ~WS_VISIBLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, dialog_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), main_getModule(), nullptr);
    if (control != nullptr && font != nullptr)
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

bool DevOsGrid::createRow(int row, const HDevOSAttrsEntry& entry, const std::string& name, bool standalone)
{
    // A feature or yes/no parameter is a check box that carries the name as its own text, so it
    // gets no name label. In standalone mode every parameter is a name label with its value as
    // plain text.
    const bool feature = entry.bFeature || entry.bYesNo;
    const auto id = [row](int kind) { return devos_gridId(row, kind); };
    if (standalone || !feature)
        if (!make("static", name.c_str(), label_.style, label_.exStyle, label_.rect, label_.font, id(DEVOS_NAME)))
            return false;
    HWND value = nullptr;
    if (standalone) {
        // Left and right come from the edit prototype, top and bottom from the label, so the
        // read-only value is as high as the name beside it.
        const RECT r{edit_.rect.left, label_.rect.top, edit_.rect.right, label_.rect.bottom};
        value = make("static", entry.szParmValue, label_.style, label_.exStyle, r, label_.font, id(DEVOS_VALUE));
    } else if (feature) {
        value = make("button", name.c_str(), check_.style, check_.exStyle, check_.rect, check_.font, id(DEVOS_VALUE));
        // Only a leading 'Y' checks the box; an empty value counts as not set.
        if (value != nullptr)
            SendMessage(value, BM_SETCHECK, entry.szParmValue[0] == 'Y' ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (entry.bValueList) {
        value = make("combobox", entry.szParmValue, combo_.style | WS_VSCROLL, combo_.exStyle, combo_.rect, combo_.font,
                     id(DEVOS_VALUE));
        if (value != nullptr) {
            SetWindowText(value, entry.szParmValue);
            // The limit holds for what the user types; a value already in the control is not cut
            // by it.
            SendMessage(value, CB_LIMITTEXT, DEVOS_VALUE_LIMIT, 0);
            gen_preparePromptableCombo(dialog_, id(DEVOS_VALUE));
        }
    } else {
        value = make("edit", entry.szParmValue, edit_.style | WS_BORDER, edit_.exStyle, edit_.rect, edit_.font,
                     id(DEVOS_VALUE));
        if (value != nullptr)
            SendMessage(value, EM_LIMITTEXT, DEVOS_VALUE_LIMIT, 0);
    }
    if (value == nullptr)
        return false;
    if (entry.bRequired) {
        const RECT mark = centredIn(required_.rect, GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
        if (!make(DEVOS_REQCHECK_CLASS, "", WS_CHILD, 0, mark, nullptr, id(DEVOS_REQUIRED)))
            return false;
    }
    // The chain stops at the first control that cannot be made. Controls made before it stay
    // children of the dialog and go when it is destroyed.
    return make("static", entry.szParmDescription, description_.style, description_.exStyle, description_.rect,
                description_.font, id(DEVOS_DESCRIPTION)) != nullptr &&
           make("button", "?", help_.style, help_.exStyle, help_.rect, help_.font, id(DEVOS_HELP)) != nullptr &&
           make("button", " ", update_.style, update_.exStyle, update_.rect, update_.font, id(DEVOS_UPDATE)) != nullptr;
}

bool DevOsGrid::createRows(const HDevOSAttrs& block, const std::vector<std::string>& names, bool standalone)
{
    // The class must exist before the first required row is built, since createRow makes its mark
    // from it.
    if (!reqcheck_register())
        return false;
    // The count is set before any control exists, so after a failure control() still accepts every
    // row and returns null for what was not made.
    rows_ = static_cast<int>(block.ulNumParm);
    LOCALASSERT(names.size() == block.ulNumParm);
    for (int row = 0; row < rows_; ++row)
        if (!createRow(row, block.aEntries[row], names[static_cast<size_t>(row)], standalone))
            return false;
    return true;
}

bool DevOsGrid::setVisibleRows(int visible)
{
    visible_ = visible;
    first_ = 0;
    // When all rows fit, bar_ stays null, which is why scroll and scrollTo test it before use.
    if (rows_ <= visible_)
        return true;
    RECT client{};
    GetClientRect(dialog_, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    bar_ = CreateWindowEx(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, client.right - width, top_, width,
                          visible_ * pitch_, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(DEVOS_IDC_SCROLL)),
                          main_getModule(), nullptr);
    if (bar_ == nullptr)
        return false;
    // The bar's position is the index of the first visible row: 20 rows with 8 visible give a
    // range of 0 to 12.
    SetScrollRange(bar_, SB_CTL, 0, maxFirst(), FALSE);
    SetScrollPos(bar_, SB_CTL, 0, TRUE);
    return true;
}

HWND DevOsGrid::control(int row, int kind) const
{
    return row >= 0 && row < rows_ ? GetDlgItem(dialog_, devos_gridId(row, kind)) : nullptr;
}

int DevOsGrid::heightOf(int row, int kind) const
{
    // A value control may be a combo box, edit field, check box or static text, so the class is
    // asked of the window itself. A combo box is given the edit prototype's height.
    HWND c = control(row, kind);
    char className[16] = {};
    GetClassName(c, className, sizeof className);
    if (lstrcmpi(className, "combobox") == 0)
        return ::heightOf(edit_.rect);
    return ::heightOf(rectOf(dialog_, c));
}

void DevOsGrid::layout(int first, bool hideUpdate)
{
    // Rows are placed in the order that lets each move into a slot already vacated. With a smaller
    // first row everything moves down the screen, so the last row goes first; with a larger one,
    // the first row does.
    const bool upwards = first < first_ || first == first_;
    first_ = first;
    const auto place = [&](int row) {
        const bool shown = row >= first_ && row < first_ + visible_;
        // With a top of 30, a pitch of 18 and first row 2, row 4 gets 30 + 2 * 18 = 66. Rows
        // outside the window get positions too, but are hidden before using them.
        const int slotTop = top_ + (row - first_) * pitch_;
        for (int kind = 0; kind < DEVOS_GRID_KINDS; ++kind) {
            HWND c = control(row, kind);
            if (c == nullptr)
                continue;
            if (!shown || (hideUpdate && kind == DEVOS_UPDATE)) {
                ShowWindow(c, SW_HIDE);
                continue;
            }
            const RECT r = rectOf(dialog_, c);
            const int y = slotTop + (pitch_ - heightOf(row, kind)) / 2;
            // SWP_NOSIZE makes the two zeros meaningless, so width and height stay. SW_SHOWNA
            // below shows the control without activating it.
            SetWindowPos(c, nullptr, r.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(c, SW_SHOWNA);
        }
    };
    if (upwards)
        for (int row = rows_ - 1; row >= 0; --row)
            place(row);
    else
        for (int row = 0; row < rows_; ++row)
            place(row);
}

void DevOsGrid::scroll(int code, int thumb, bool hideUpdate)
{
    // A page is one row less than the window, so one row stays in view as a landmark: 8 visible
    // rows move by 7. It is at least 1, or paging would stand still in a one-row window.
    const int page = std::max(visible_ - 1, 1);
    int target = first_;
    switch (code) {
    case SB_LINEUP:
        target = first_ - 1;
        break;
    case SB_LINEDOWN:
        target = first_ + 1;
        break;
    case SB_PAGEUP:
        target = first_ - page;
        break;
    case SB_PAGEDOWN:
        target = first_ + page;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = maxFirst();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = thumb;
        break;
    default:
        break;
    }
    // Requests past either end stop at the end. Codes not handled above leave the target at
    // first_, so they return here without a new layout.
    target = std::clamp(target, 0, maxFirst());
    if (target == first_)
        return;
    if (bar_ != nullptr)
        SetScrollPos(bar_, SB_CTL, target, TRUE);
    layout(target, hideUpdate);
}

void DevOsGrid::scrollTo(int row, bool hideUpdate)
{
    if (row < 0 || row >= rows_)
        return;
    // The window moves as little as needed: with 8 visible rows from 0, row 10 gives 10 - 8 + 1 =
    // 3, showing 3 to 10. As row is below rows_, the result cannot pass maxFirst().
    int target = first_;
    if (row < first_)
        target = row;
    else if (row >= first_ + visible_)
        target = row - visible_ + 1;
    if (target != first_) {
        if (bar_ != nullptr)
            SetScrollPos(bar_, SB_CTL, target, TRUE);
        layout(target, hideUpdate);
    }
    // Focus is set last, once layout has shown the row.
    SetFocus(control(row, DEVOS_VALUE));
}

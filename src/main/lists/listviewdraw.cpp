// The list view's drawing: rows and their cells, the header buttons with the
// sort indicator, and the divider drag bar.
#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstring>

#include "graf/draw.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr int kSortUpBitmap = 902;
constexpr int kSortDownBitmap = 903;

int textWidth(HDC hdc, LPCSTR text, int length)
{
    SIZE size{};
    GetTextExtentPoint32(hdc, text, length, &size);
    return size.cx;
}

void line(HDC hdc, int x0, int y0, int x1, int y1)
{
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

} // namespace

// Column positions are used unshifted, because the list box has already moved the DC origin by its
// scroll position. Columns outside rect are skipped, which also saves their text requests.
void ListView::drawRow(HDC hdc, int row, const RECT& rect)
{
    HGDIOBJ old = SelectObject(hdc, rowFont_);
    // The notification column is the loop counter so it names the column drawn.
    for (notifyColumn_ = 0; notifyColumn_ < columnCount_; ++notifyColumn_) {
        const Column& c = columns_[notifyColumn_];
        if (c.x > rect.right || c.x + c.width < rect.left)
            continue;
        const int column = notifyColumn_;
        fetchCellText(row, column);
        // The parent may have requested another cell while answering; restoring the index keeps
        // the loop on course and gives drawCellText the right alignment.
        notifyColumn_ = column;
        drawCellText(hdc, c.x, rect.top, c.width - margin_, column);
    }
    SelectObject(hdc, old);
}

void ListView::drawCellText(HDC hdc, int x, int y, int width, int column)
{
    const char* text = notifyText_;
    if (column >= 0 && column < columnCount_ && columns_[column].check) {
        const int checkWidth = LOWORD(GetMenuCheckMarkDimensions());
        // The text of a check column splits at the tab: Y, tab, Disk draws a mark and then Disk,
        // while N, tab, Disk leaves the mark's place blank. Without a tab no text is shown.
        const char* tab = std::strchr(text, '\t');
        const bool yes = text[0] == 'Y';
        text = tab ? tab + 1 : "";
        // With a screen reader active, short words replace the mark so that the state exists as
        // text.
        if (checkWidth < width) {
            if (util_isScreenReaderActive())
                TextOut(hdc, x, y, yes ? "In. " : "Ex. ", 4);
            else if (yes)
                draw_checkMark(hdc, x, y);
        }
        // The space is taken even when no mark was drawn, so that texts line up across rows.
        x += checkWidth;
        width -= checkWidth;
    }
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0 || width <= 0)
        return;
    const int full = textWidth(hdc, text, length);
    if (full > width) {
        // Tries ever shorter prefixes until one fits together with the dots. With a width of 50
        // and dots of 9, the first prefix of at most 41 pixels is drawn; if even one character is
        // too wide, no text appears.
        for (int fit = length - 1; fit >= 1; --fit) {
            const int w = textWidth(hdc, text, fit);
            if (w + ellipsisWidth_ <= width) {
                TextOut(hdc, x + margin_, y, text, fit);
                TextOut(hdc, x + margin_ + w, y, "...", 3);
                return;
            }
        }
        return;
    }
    const int alignment = notifyColumn_ >= 0 && notifyColumn_ < columnCount_ ? columns_[notifyColumn_].alignment : 0;
    // Alignment 0 is left, 1 centred and 2 right, but the text does not start left of the margin.
    // For x 0, width 100, text 40 and margin 6 it starts at 6, 30 or 60.
    int left = x + margin_;
    if (alignment == 1)
        left = std::max(x + margin_, x + (width - full) / 2);
    else if (alignment == 2)
        left = std::max(x + margin_, x + width - full);
    else
        LOCALASSERT(alignment == 0);
    TextOut(hdc, left, y, text, length);
}

LRESULT ListView::onDrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemAction == ODA_FOCUS)
        return DefWindowProc(hwnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    POINT origin{};
    GetWindowOrgEx(item.hDC, &origin);
    // The list box sets the DC origin to its horizontal scroll position before asking for a row,
    // so this is where scrolling is noticed. The header is repainted at once to stay above its
    // columns.
    if (origin.x != scrollOffset_) {
        scrollOffset_ = origin.x;
        RECT strip = getClientRect();
        strip.bottom = headerHeight_;
        InvalidateRect(hwnd, &strip, FALSE);
        UpdateWindow(hwnd);
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    COLORREF oldText = 0;
    COLORREF oldBack = 0;
    if (selected) {
        oldText = SetTextColor(item.hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
        oldBack = SetBkColor(item.hDC, GetSysColor(COLOR_HIGHLIGHT));
    }
    HGDIOBJ oldPen = SelectObject(item.hDC, selected ? highlightPen_ : windowPen_);
    HGDIOBJ oldBrush = selected ? SelectObject(item.hDC, highlightBrush_) : nullptr;
    const RECT& r = item.rcItem;
    Rectangle(item.hDC, r.left, r.top, r.right, r.bottom);
    drawRow(item.hDC, static_cast<int>(item.itemID), r);
    if (selected) {
        SetTextColor(item.hDC, oldText);
        SetBkColor(item.hDC, oldBack);
        SelectObject(item.hDC, oldBrush);
    }
    SelectObject(item.hDC, oldPen);
    return 1;
}

void ListView::paintHeader(HDC hdc)
{
    const RECT client = getClientRect();
    const int width = client.right - client.left;
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
    // With a null pen Rectangle leaves out the last column and row of pixels, hence the extra 1.
    Rectangle(hdc, 0, 0, width + 1, headerHeight_ + 1);
    SelectObject(hdc, oldBrush);
    for (int i = 0; i < columnCount_; ++i)
        drawHeaderButton(hdc, i);
    // Space right of the last column becomes one raised blank panel: in a 300-pixel header whose
    // columns end at 220 it covers 220 to 299. When the columns fill the header or run past it, a
    // single closing line is drawn.
    const int end = columnCount_ > 0 ? toViewX(columns_[columnCount_ - 1].x + columns_[columnCount_ - 1].width) : 0;
    if (end > width - 1) {
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        line(hdc, width - 1, 0, width - 1, headerHeight_);
    } else {
        const int h = headerHeight_ - 1;
        SelectObject(hdc, GetStockObject(WHITE_PEN));
        MoveToEx(hdc, end, h, nullptr);
        LineTo(hdc, end, 0);
        LineTo(hdc, width - 1, 0);
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        LineTo(hdc, width - 1, h);
        LineTo(hdc, end - 1, h);
    }
    SelectObject(hdc, oldPen);
}

void ListView::drawHeaderButton(HDC hdc, int column)
{
    const Column& c = columns_[column];
    // State 1 is pressed, 2 is held with the pointer moved off, and 0 is idle; 2 is drawn raised
    // like 0.
    LOCALASSERT(c.state >= 0 && c.state <= 2);
    const int x0 = toViewX(c.x);
    const int w = c.width - 1;
    const int h = headerHeight_ - 1;
    const bool pressed = c.state == 1;
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(pressed ? BLACK_PEN : WHITE_PEN));
    MoveToEx(hdc, x0, h, nullptr);
    LineTo(hdc, x0, 0);
    LineTo(hdc, x0 + w, 0);
    SelectObject(hdc, GetStockObject(pressed ? WHITE_PEN : BLACK_PEN));
    LineTo(hdc, x0 + w, h);
    LineTo(hdc, x0 - 1, h);
    SelectObject(hdc, oldPen);
    if (margin_ >= w)
        return;

    HGDIOBJ oldFont = SelectObject(hdc, headerFont_);
    const int length = static_cast<int>(std::strlen(c.title));
    SIZE size{};
    GetTextExtentPoint32(hdc, c.title, length, &size);
    const int tw = size.cx;
    const int th = size.cy;
    // Room for the arrow is reserved whether or not the column is sorted, so the title stays put
    // when the sort column changes.
    const int decorated = tw + spaceWidth_ + xWidth_;
    int x = x0 + margin_;
    if (c.alignment == 1)
        x = std::max(x0 + margin_, x0 + (w - decorated) / 2);
    else if (c.alignment == 2)
        x = std::max(x0 + margin_, x0 + w - decorated - margin_);
    int y = (headerHeight_ - th) / 2;
    if (pressed) {
        ++x;
        ++y;
    }
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const RECT clip{x0 + margin_, 0, x0 + w, headerHeight_};
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, c.title, length, nullptr);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);

    if (column == sortColumn_) {
        // The arrow takes what the title leaves: w 100, title offset 6 and title width 50 leave
        // 44, and after a 3-pixel space a 7-pixel arrow fits. A long title can leave too little,
        // and then no arrow is drawn.
        const int room = w - (x - x0) - tw;
        if (room > spaceWidth_)
            drawSortIndicator(hdc, sortAscending_, x + tw + spaceWidth_, y, std::min(room - spaceWidth_, xWidth_), th);
    }
}

// The bitmap is loaded at full size and copied only as far as width, so a narrow column cuts the
// arrow off and does not squeeze it.
void ListView::drawSortIndicator(HDC hdc, bool ascending, int x, int y, int width, int height)
{
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImage(main_getModule(), MAKEINTRESOURCE(ascending ? kSortUpBitmap : kSortDownBitmap),
                                       IMAGE_BITMAP, xWidth_, height, LR_DEFAULTCOLOR));
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(hdc, x, y, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

void ListView::drawResizeMark(HDC hdc)
{
    RECT list{};
    GetWindowRect(listBox_, &list);
    POINT corner{list.right, list.bottom};
    ScreenToClient(hwnd, &corner);
    // A bar at or beyond the list's right edge is not drawn. Erasing repeats the same test with
    // the same dragX_, so both calls agree.
    if (dragX_ >= corner.x)
        return;
    // Inverting makes drawing and erasing the same operation.
    const int oldRop = SetROP2(hdc, R2_NOT);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, hatch);
    const int left = dragX_ - tolerance_ / 2;
    Rectangle(hdc, left, 0, left + tolerance_, corner.y);
    SelectObject(hdc, oldBrush);
    DeleteObject(hatch);
    SelectObject(hdc, oldPen);
    SetROP2(hdc, oldRop);
}

// Calls come in pairs: dragX_ must not change between drawing the bar and erasing it, or inverted
// pixels remain.
void ListView::toggleResizeMark()
{
    HDC hdc = GetDC(hwnd);
    drawResizeMark(hdc);
    ReleaseDC(hwnd, hdc);
}

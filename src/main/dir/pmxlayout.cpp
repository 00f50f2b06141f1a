// The port matrix editor's geometry: the smallest matrix, the attribute
// grid's width and maximum, the column headers' height, the dialog fitted
// to the switch's ports, the controls realigned and the splitter that
// moves the border between grid and matrix.
#include <plat/gdi.h>
#include <plat/menu.h>

#include <algorithm>
#include <initializer_list>

#include "main/connect/portcells.h"
#include "main/dir/dcfgdraw.h"
#include "main/dir/portmatrixdlg.h"
#include "main/mainlib.h"

namespace {

// The buttons and groups at the right and along the bottom.
constexpr int PMX_RIGHT_CONTROLS[] = {PMX_IDC_EDIT_PORT,         PMX_IDC_ALLOW,          PMX_IDC_PROHIBIT,
                                      PMX_IDC_DEFAULT,           PMX_IDC_FILTER_GROUP,   PMX_IDC_FILTER_ALL,
                                      PMX_IDC_FILTER_CONNECTED,  PMX_IDC_FILTER_DIAGRAM, PMX_IDC_RELATED,
                                      PMX_IDC_FILTER_EXCEPTIONS, PMX_IDC_SORT_GROUP,     PMX_IDC_SORT_ADDRESS,
                                      PMX_IDC_SORT_CONNECTION,   PMX_IDC_SORT_NAME,      PMX_IDC_VIEW_CHANNEL,
                                      PMX_IDC_VIEW_SYMMETRICAL,  PMX_IDC_VIEW_GROUP,     PMX_IDC_EXPANDED};
// fitToPorts moves these down by all the extra height but right by only half the extra width, so a
// centred row stays centred.
constexpr int PMX_BOTTOM_CONTROLS[] = {IDOK,     PMX_IDC_SAVE_AS, PMX_IDC_ACTIVATE,
                                       IDCANCEL, PMX_IDC_HELP,    PMX_IDC_DEFAULT_NAMES};

RECT pmxItemRect(HWND dialog, HWND item)
{
    RECT r{};
    GetWindowRect(item, &r);
    // A null source window stands for screen coordinates; the count of 2 converts the RECT as its
    // two corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void pmxPlace(HWND item, const RECT& r)
{
    MoveWindow(item, r.left, r.top, std::max<int>(r.right - r.left, 0), std::max<int>(r.bottom - r.top, 0), TRUE);
}

void pmxShift(HWND dialog, int id, int dx, int dy)
{
    const HWND item = GetDlgItem(dialog, id);
    RECT r = pmxItemRect(dialog, item);
    OffsetRect(&r, dx, dy);
    pmxPlace(item, r);
}

SIZE pmxClientSize(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return SIZE{r.right, r.bottom};
}

int pmxCheckWidth()
{
    return LOWORD(GetMenuCheckMarkDimensions());
}

} // namespace

void PortMatrixDialog::measureGeometry()
{
    const HWND matrix = matrixControl_->getHwnd();
    const RECT matrixRect = pmxItemRect(hwnd, matrix);
    // Borders plus one column and a vertical scroll bar: a 304 wide window with client 300, column
    // 20 and scroll bar 17 gives 304 - (300 - 20 - 17) = 41.
    minMatrixWidth_ =
        (matrixRect.right - matrixRect.left) -
        (pmxClientSize(matrix).cx - dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH) - GetSystemMetrics(SM_CXVSCROLL));
    const RECT gridRect = pmxItemRect(hwnd, attributes_->getHwnd());
    attrLeft_ = gridRect.left;
    attrWidth_ = gridRect.right - gridRect.left;
    // The grid may grow by what its client area lacks of the full width: window 204, client 200
    // and total 260 give 264.
    attrMax_ = attrWidth_ + (PortAttributes::getTotalWidth() - pmxClientSize(attributes_->getHwnd()).cx);
    gap_ = matrixRect.left - gridRect.right;
}

// Moves no window; applyStripHeight brings the controls to the height recorded here. Expanded
// headers take two text lines and the width of "WW-AA", others one line and the width of "AA".
void PortMatrixDialog::measureColumnHeaders()
{
    const HDC dc = GetDC(hwnd);
    dcfg_selectLegendFont(dc);
    SIZE wide{};
    GetTextExtentPoint32(dc, "WW-AA", 5, &wide);
    SIZE narrow{};
    GetTextExtentPoint32(dc, "AA", 2, &narrow);
    dcfg_restoreFont(dc);
    ReleaseDC(hwnd, dc);
    stripHeight_ = expanded_ ? 2 * wide.cy : wide.cy;
    dcfg_setColumnWidth(expanded_ ? wide.cx : narrow.cx);
}

void PortMatrixDialog::applyStripHeight()
{
    const int columnWidth = dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH);
    if (matrixControl_->getColumnWidth() != columnWidth)
        matrixControl_->setCellSize(columnWidth, dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT), true);
    const HWND strip = strip_->getHwnd();
    // From 16 to 32 the difference is 16: the strip's bottom and the tops of matrix and grid go
    // down by 16, while the bottoms of those two stay, so they lose that height.
    const int difference = stripHeight_ - pmxClientSize(strip).cy;
    if (difference == 0 && strip_->getColumnWidth() == columnWidth)
        return;
    RECT r = pmxItemRect(hwnd, strip);
    r.bottom += difference;
    pmxPlace(strip, r);
    strip_->setCellSize(columnWidth, std::max(stripHeight_, 1), false);
    if (difference == 0)
        return;
    std::initializer_list<HWND> below{matrixControl_->getHwnd(), attributes_->getHwnd()};
    for (HWND moved : below) {
        // A closed grid stays where it is; setAttributeWidth gives it the matrix's top when it is
        // shown again.
        if (moved == attributes_->getHwnd() && attrWidth_ == 0)
            continue;
        RECT m = pmxItemRect(hwnd, moved);
        m.top += difference;
        pmxPlace(moved, m);
    }
    realign();
}

void PortMatrixDialog::fitToPorts(int ports)
{
    const SIZE matrixClient = pmxClientSize(matrixControl_->getHwnd());
    int extraWidth = ports * dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH) + GetSystemMetrics(SM_CXVSCROLL) +
                     PortAttributes::getTotalWidth() - (matrixClient.cx + pmxClientSize(attributes_->getHwnd()).cx);
    int extraHeight = ports * dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT) + GetSystemMetrics(SM_CYHSCROLL) - matrixClient.cy;
    RECT limit{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT main{};
    if (main_getMainHwnd() != nullptr && GetWindowRect(main_getMainHwnd(), &main)) {
        limit.right = std::min(limit.right, main.right);
        limit.bottom = std::min(limit.bottom, main.bottom);
    }
    const LONG check = GetMenuCheckMarkDimensions();
    const RECT frame = getWindowRect();
    // The dialog grows only to the right and down, keeping a check mark's width free: a wanted 407
    // with limit 1024, check mark 16 and right edge 700 becomes 308. The outer max turns a
    // negative result into 0, so the dialog is not shrunk.
    extraWidth = std::max(std::min<int>(extraWidth, limit.right - LOWORD(check) - frame.right), 0);
    extraHeight = std::max(std::min<int>(extraHeight, limit.bottom - HIWORD(check) - frame.bottom), 0);
    if (extraWidth == 0 && extraHeight == 0)
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left + extraWidth, frame.bottom - frame.top + extraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : PMX_RIGHT_CONTROLS)
        pmxShift(hwnd, id, extraWidth, 0);
    for (int id : PMX_BOTTOM_CONTROLS)
        pmxShift(hwnd, id, extraWidth / 2, extraHeight);
    // The matrix takes all the extra width; the grid gains height only.
    RECT m = pmxItemRect(hwnd, matrixControl_->getHwnd());
    m.right += extraWidth;
    m.bottom += extraHeight;
    pmxPlace(matrixControl_->getHwnd(), m);
    RECT g = pmxItemRect(hwnd, attributes_->getHwnd());
    g.bottom += extraHeight;
    pmxPlace(attributes_->getHwnd(), g);
    realign();
}

void PortMatrixDialog::setAttributeWidth(int width)
{
    int w = std::min(width, attrMax_);
    // A width below that of a menu check mark, negative ones included, closes the grid instead of
    // leaving a sliver.
    if (w < pmxCheckWidth())
        w = 0;
    if (w == attrWidth_)
        return;
    const HWND matrix = matrixControl_->getHwnd();
    RECT m = pmxItemRect(hwnd, matrix);
    int difference = w - attrWidth_;
    // The matrix keeps its minimum: with matrix 300, minimum 41 and grid 100, a request for 400
    // would take 300, so the difference is cut to 259 and the grid gets 359.
    if ((m.right - m.left) - difference < minMatrixWidth_) {
        difference = (m.right - m.left) - minMatrixWidth_;
        w = attrWidth_ + difference;
    }
    m.left += difference;
    pmxPlace(matrix, m);
    const HWND grid = attributes_->getHwnd();
    RECT g = pmxItemRect(hwnd, grid);
    if (w == 0) {
        ShowWindow(grid, SW_HIDE);
        ShowWindow(header_->getHwnd(), SW_HIDE);
        pmxPlace(grid, RECT{attrLeft_, g.top, attrLeft_, g.bottom});
    } else {
        pmxPlace(grid, RECT{attrLeft_, m.top, attrLeft_ + w, g.bottom});
        ShowWindow(grid, SW_SHOW);
        ShowWindow(header_->getHwnd(), SW_SHOW);
    }
    // Has to be stored before realign, which sizes the header by it and skips the grid when it is
    // 0.
    attrWidth_ = w;
    realign();
}

// Fits strip, header, numbers and splitter to the matrix's current rectangle, so it has to run
// after the matrix or the grid has been moved.
void PortMatrixDialog::realign()
{
    const RECT m = pmxItemRect(hwnd, matrixControl_->getHwnd());
    const HWND strip = strip_->getHwnd();
    RECT s = pmxItemRect(hwnd, strip);
    // Over the matrix's cells, not its vertical scroll bar.
    pmxPlace(strip, RECT{m.left, s.top, m.left + pmxClientSize(matrixControl_->getHwnd()).cx, s.bottom});
    pmxPlace(header_->getHwnd(), RECT{attrLeft_, s.top, attrLeft_ + attrWidth_, s.bottom});
    const HWND numbers = numbers_->getHwnd();
    const RECT n = pmxItemRect(hwnd, numbers);
    const int matrixClientHeight = pmxClientSize(matrixControl_->getHwnd()).cy;
    // The client height leaves out a horizontal scroll bar, so the numbers end with the visible
    // rows.
    pmxPlace(numbers, RECT{n.left, m.top, n.right, m.top + matrixClientHeight});
    if (attrWidth_ > 0) {
        const HWND grid = attributes_->getHwnd();
        const RECT g = pmxItemRect(hwnd, grid);
        pmxPlace(grid, RECT{g.left, m.top, g.right, g.bottom});
        header_->setOffset(attributes_->getViewportOrigin().x);
    }
    // The gap plus one pixel on either side: with m.left 200 and gap_ 4 it runs from 195 to 201.
    splitter_ = RECT{m.left + 1 - (gap_ + 2), s.top - 1, m.left + 1, m.bottom + 1};
    const RECT area{n.left, s.top, m.left, m.bottom};
    InvalidateRect(hwnd, &area, TRUE);
}

bool PortMatrixDialog::onSplitterButtonDown(POINT client, WPARAM keys)
{
    if (dragging_ || (keys & (MK_SHIFT | MK_CONTROL)) != 0 || !PtInRect(&splitter_, client))
        return false;
    SetCapture(hwnd);
    dragging_ = true;
    dragStart_ = splitter_.left;
    // Keeps the distance between pointer and splitter edge, so the outline does not jump when the
    // drag begins.
    dragOffset_ = splitter_.left - client.x;
    const int matrixWidth = matrixControl_->getWindowRect().right - matrixControl_->getWindowRect().left;
    // The range runs from a closed grid to the widest one both limits permit: start 195, grid 150,
    // maximum 264, matrix 300 and minimum 41 give 45 to 309. The max with 0 keeps highest_ from
    // dropping below dragStart_, as std::clamp needs its bounds in order.
    lowest_ = dragStart_ - attrWidth_;
    highest_ = dragStart_ + std::max(std::min(attrMax_ - attrWidth_, matrixWidth - minMatrixWidth_), 0);
    outlineAt_ = dragStart_;
    drawOutline(outlineAt_);
    return true;
}

void PortMatrixDialog::onSplitterMove(POINT client)
{
    const int position = std::clamp(static_cast<int>(client.x) + dragOffset_, lowest_, highest_);
    // Drawing again at the old position erases the outline, so outlineAt_ must hold the place last
    // drawn.
    drawOutline(outlineAt_);
    outlineAt_ = position;
    drawOutline(outlineAt_);
}

void PortMatrixDialog::onSplitterButtonUp()
{
    // Erased before setAttributeWidth, whose realign changes splitter_; an outline of another size
    // would not cancel this one.
    drawOutline(outlineAt_);
    dragging_ = false;
    ReleaseCapture();
    // An outline dragged from 195 to 245 with a grid of 150 asks for 200.
    setAttributeWidth(outlineAt_ - dragStart_ + attrWidth_);
}

// XOR with a white pen and brush inverts the whole rectangle, so a second call with the same left
// and an unchanged splitter_ restores the pixels.
void PortMatrixDialog::drawOutline(int left) const
{
    const HDC dc = GetDC(hwnd);
    const int previous = SetROP2(dc, R2_XORPEN);
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, splitter_.top, left + (splitter_.right - splitter_.left), splitter_.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    SetROP2(dc, previous);
    ReleaseDC(hwnd, dc);
}

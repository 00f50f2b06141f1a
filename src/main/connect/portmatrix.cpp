// The matrix of port pairs: each cell shows how the routes use the pair
// (ring, square, filled square), whether it is permitted and its state
// letter; the tip names both ports of the cell the mouse rests on.
#include <plat/gdi.h>
#include <plat/menu.h>

#include "di/cmatrix.h"
#include "di/dircfg.h"
#include "hi/hswitch.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfgdraw.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_dir.h"

namespace {

// Full green, which pmSymbolColour returns for a permitted pair whose ports are both unblocked.
constexpr COLORREF PORTMATRIX_PERMITTED = RGB(0, 255, 0);
constexpr int PORTMATRIX_RING_GAP = 3;
constexpr int PORTMATRIX_SQUARE_GAP = 2;
constexpr int PORTMATRIX_PEN = 2;
constexpr int PORTMATRIX_HASH_BAND = 2;
constexpr int PORTMATRIX_CROSS_BAND = 4;

RECT pmInflated(RECT r, int by)
{
    InflateRect(&r, by, by);
    return r;
}

// A 2-pixel outline without fill.
void pmOutline(HDC dc, const RECT& box, COLORREF color, bool round)
{
    // Ellipse and Rectangle draw with whatever pen and brush the DC holds. The stock null brush
    // leaves the interior as it was painted before, so a ring and a square can lie over one
    // another. The new pen has to be selected out again before DeleteObject, since a pen still
    // held by a DC must not be deleted.
    const HPEN pen = CreatePen(PS_SOLID, PORTMATRIX_PEN, color);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (round)
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    else
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// Bands of the cell's background across the outline in `box`.
class PairCut {
public:
    // A blocked cell has the pattern brush as its background, and that brush belongs to dcfg;
    // otherwise a solid brush is made here. `owned_` is null in the first case, so the destructor
    // deletes just what this object created.
    PairCut(HDC dc, const RECT& box, bool blocked, bool selected)
        : dc_(dc), box_(box),
          owned_(blocked ? nullptr : CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW))),
          brush_(blocked ? dcfg_getPatternBrush() : owned_)
    {
    }
    ~PairCut()
    {
        if (owned_)
            DeleteObject(owned_);
    }
    // A copy would hold the same `owned_` brush and delete it a second time.
    PairCut(const PairCut&) = delete;
    PairCut& operator=(const PairCut&) = delete;

    // Vertical and horizontal bands at a third and two thirds of the cell.
    void hash(const RECT& cell) const
    {
        // Multiplying before dividing keeps the bands close to the true thirds: a width of 20
        // gives offsets 6 and 13, where 20 / 3 * 2 would give 12.
        const int width = cell.right - cell.left;
        const int height = cell.bottom - cell.top;
        for (int third : {1, 2}) {
            vertical(cell.left + width * third / 3, PORTMATRIX_HASH_BAND);
            horizontal(cell.top + height * third / 3, PORTMATRIX_HASH_BAND);
        }
    }
    // One band each way through the centre.
    void cross(POINT centre) const
    {
        vertical(centre.x, PORTMATRIX_CROSS_BAND);
        horizontal(centre.y, PORTMATRIX_CROSS_BAND);
    }

private:
    void vertical(int x, int band) const
    {
        // FillRect leaves out the right and bottom edges, so the band is exactly `band` pixels
        // wide: x = 20 with a band of 4 fills pixels 18 to 21. Its length is that of `box_`, which
        // is why callers pass a box that reaches past the outline.
        const RECT r{x - band / 2, box_.top, x - band / 2 + band, box_.bottom};
        FillRect(dc_, &r, brush_);
    }
    void horizontal(int y, int band) const
    {
        const RECT r{box_.left, y - band / 2, box_.right, y - band / 2 + band};
        FillRect(dc_, &r, brush_);
    }

    HDC dc_;
    RECT box_;
    // Must stay declared before `brush_`, which is initialised from it; members are initialised in
    // the order of their declaration.
    HBRUSH owned_;
    HBRUSH brush_;
};

// Blocked outranks permitted, and permitted outranks the selection, so a green symbol stays green
// on a selected cell.
COLORREF pmSymbolColour(const PortPairFacts& f, bool selected)
{
    if (f.blocked)
        return GetSysColor(COLOR_GRAYTEXT);
    if (f.permitted)
        return PORTMATRIX_PERMITTED;
    return selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
}

// A dedicated pair has its symbol filled in the text colour, so the letter on it needs the
// opposite one. Unselected and dedicated, or selected and not dedicated, gives the highlight text
// colour; when both or neither hold, it is the window text colour. A blocked pair goes grey unless
// it is dedicated, because its filled square is grey already.
COLORREF pmLetterColour(const PortPairFacts& f, bool selected)
{
    if (f.blocked && !f.dedicated)
        return GetSysColor(COLOR_GRAYTEXT);
    if (selected != f.dedicated)
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    return GetSysColor(COLOR_WINDOWTEXT);
}

// The font has to be selected before the letter is measured, or it would be centred by another
// font's size. In a cell from 10 to 40, a letter 8 wide starts at (10 + 40 - 8) / 2 = 21. The
// restore at the end pairs with the select.
void pmDrawLetter(HDC dc, const RECT& cell, char letter, COLORREF colour)
{
    dcfg_selectCellFont(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    const SIZE size = portcell_textSize(dc, std::string(1, letter));
    TextOut(dc, (cell.left + cell.right - size.cx) / 2, (cell.top + cell.bottom - size.cy) / 2, &letter, 1);
    dcfg_restoreFont(dc);
}

std::string pmTipLine(int32_t port)
{
    std::string connection = portcell_connectionText(port);
    if (connection.empty())
        connection = RingString(MSGID_NOT_CONNECTED_5329);
    return portcell_portText(port) + " - " + connection;
}

} // namespace

PortMatrix::PortMatrix(HWND hwnd) : MatrixList(hwnd), tip_(0, PORTMATRIX_TIP_HIDE_MS) {}

PortMatrix::~PortMatrix()
{
    KillTimer(hwnd, PORTMATRIX_TIP_TIMER);
}

WinControl* PortMatrix::create(HWND hwnd)
{
    return new PortMatrix(hwnd);
}

// `dedicated` is judged from the row's port alone: it must be dedicated, and to this very column,
// and its partner is asked for after the first test has held. `blocked` is true as soon as either
// of the two ports is blocked.
PortPairFacts portmatrix_pairFacts(ConnectionMatrix& matrix, int32_t row, int32_t column)
{
    PortPairFacts f;
    f.dynamicHop = matrix.isUsedDynamic(row, column);
    f.dedicatedHop = matrix.isUsedDedicated(row, column);
    f.permitted = matrix.isPermitted(row, column);
    f.managedOnly = matrix.isManagedOnly(row, column);
    f.onDefinedRoute = matrix.isOnDefinedRoute(row, column);
    f.dedicated = dircfg_isPortDedicated(row) && dircfg_getPortDedicated(row) == column;
    f.blocked = dircfg_isPortBlocked(row) || dircfg_isPortBlocked(column);
    return f;
}

// Gives the letter for the cell, or 0 for none, which portmatrix_paintPair skips. The diagonal
// shows '/', except on a switch for which HSwitch_isLurke holds, where a port paired with itself
// shows its state like other pairs. State 'D' yields 0.
char portmatrix_pairLetter(const ConnectionMatrix& matrix, int32_t row, int32_t column)
{
    const tagDIR* dir = matrix.getDir();
    const bool lurke = dir != nullptr && dir->lpHSwitch != nullptr && HSwitch_isLurke(dir->lpHSwitch);
    if (row == column && !lurke)
        return '/';
    const auto state = static_cast<char>(dircfg_getPortConnectionState(row, column));
    return state == 'D' ? 0 : state;
}

// Later steps paint over earlier ones: the ring and its cuts, the square and its cuts, the filled
// symbol, the letter, the grid lines, and the focus last. Moving the cuts after the fill or the
// letter would slice through those too.
void portmatrix_paintPair(HDC dc, const RECT& cell, const PortPairFacts& f, char letter, bool selected, bool focused)
{
    if (!portcell_beginCell(dc, cell, false, f.blocked, selected, focused))
        return;
    const POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    const int symbolWidth = dcfg_getMetric(DCFG_METRIC_LETTER_WIDTH);
    const int symbolHeight = dcfg_getMetric(DCFG_METRIC_LETTER_WIDTH_2);
    // Right and bottom are reckoned from left and top, not from the centre, so that odd sizes
    // survive the halving: a width of 7 around 20 gives 17 to 24.
    const RECT symbol{centre.x - symbolWidth / 2, centre.y - symbolHeight / 2, centre.x - symbolWidth / 2 + symbolWidth,
                      centre.y - symbolHeight / 2 + symbolHeight};
    const COLORREF colour = pmSymbolColour(f, selected);
    if (f.dynamicHop) {
        const RECT ring = pmInflated(symbol, PORTMATRIX_RING_GAP);
        pmOutline(dc, ring, colour, true);
        // The cut box is one pen width larger than the ring, so the bands cover the whole
        // thickness of the outline. A ring off the defined routes gets the centre cross even when
        // it is managed-only too; the hash needs a defined route.
        const PairCut cut(dc, pmInflated(ring, PORTMATRIX_PEN), f.blocked, selected);
        if (!f.onDefinedRoute)
            cut.cross(centre);
        else if (f.managedOnly)
            cut.hash(cell);
    }
    if (f.dedicatedHop) {
        const RECT square = pmInflated(symbol, PORTMATRIX_SQUARE_GAP);
        pmOutline(dc, square, colour, false);
        // The temporary PairCut lives until the end of this statement, so its brush is still there
        // while cross() paints.
        if (!f.onDefinedRoute)
            PairCut(dc, pmInflated(square, PORTMATRIX_PEN), f.blocked, selected).cross(centre);
    }
    if (f.dedicated) {
        const int fill = f.blocked ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
        const HBRUSH brush = CreateSolidBrush(GetSysColor(fill));
        FillRect(dc, &symbol, brush);
        DeleteObject(brush);
    }
    if (letter != 0)
        pmDrawLetter(dc, cell, letter, pmLetterColour(f, selected));
    // The cell's right and bottom edges lie outside the rectangle, hence the lines at minus 1, on
    // the last pixels inside it.
    portcell_line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom, selected);
    portcell_line(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, selected);
    if (focused)
        portcell_drawFocus(dc, cell);
}

void PortMatrix::paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused)
{
    // With no rows or no columns there is no port pair to look up, so just the background is drawn
    // and neither getCellObject nor the matrix is touched.
    if (getRowCount() == 0 || getColumnCount() == 0) {
        portcell_beginCell(dc, cell, true, false, selected, focused);
        return;
    }
    // A cell is painted only with the matrix the editor hands over.
    LOCALASSERT(matrix_ != nullptr);
    const intptr_t value = getCellObject(row, column);
    const int32_t p = rowPortOf(value);
    const int32_t q = columnPortOf(value);
    portmatrix_paintPair(dc, cell, portmatrix_pairFacts(*matrix_, p, q), portmatrix_pairLetter(*matrix_, p, q),
                         selected, focused);
}

// Turns a client point into a cell by way of the scrolled origin: with origin -40, a point at 10
// and columns 20 wide, x is 50 and the column 2. Points outside the cells give {-1, -1}. Negative
// offsets are refused before the division, which rounds towards zero and would put -5 into column
// 0.
MatrixCell PortMatrix::cellUnder(POINT client) const
{
    const POINT origin = getViewportOrigin();
    const int x = client.x - origin.x;
    const int y = client.y - origin.y;
    if (x < 0 || y < 0)
        return MatrixCell{-1, -1};
    const MatrixCell cell{y / getRowHeight(), x / getColumnWidth()};
    if (cell.row >= getRowCount() || cell.column >= getColumnCount())
        return MatrixCell{-1, -1};
    return cell;
}

void PortMatrix::forgetTip()
{
    tip_.hide();
    KillTimer(hwnd, PORTMATRIX_TIP_TIMER);
    // A point far from the mouse makes the distance test in onMouseMove fail until a new tip is
    // shown. `tipCell_` is left alone; callers decide whether the cell may show its tip again.
    tipAt_ = POINT{0x7FFF, 0x7FFF};
}

void PortMatrix::onMouseMove(POINT client)
{
    mouse_ = client;
    const MatrixCell cell = cellUnder(client);
    const int halfCheck = LOWORD(GetMenuCheckMarkDimensions()) / 2;
    const long dx = client.x - tipAt_.x;
    const long dy = client.y - tipAt_.y;
    // The tip survives small movements within its cell, up to half the width of a menu check mark.
    // With a half width of 7, the limit is 49: a move by (5, 4) gives 41 and keeps it, (5, 5)
    // gives 50 and hides it.
    if (dx * dx + dy * dy > static_cast<long>(halfCheck) * halfCheck || !(cell == tipCell_))
        forgetTip();
    if (!(cell == tipCell_)) {
        // SetTimer with the same id replaces the running timer, so the delay starts afresh with
        // each move and the tip comes when the mouse rests. Once a tip has been shown, `tipCell_`
        // equals the cell and no timer starts, so a tip hidden by movement does not return until
        // the mouse has been elsewhere.
        SetTimer(hwnd, PORTMATRIX_TIP_TIMER, PORTMATRIX_TIP_DELAY_MS, nullptr);
        tipCell_ = MatrixCell{-1, -1};
    }
}

void PortMatrix::onTipTimer()
{
    // A window timer repeats until it is killed; this makes it fire once per rest. The cell is
    // then worked out anew from the last mouse position, as the matrix may have scrolled
    // meanwhile.
    KillTimer(hwnd, PORTMATRIX_TIP_TIMER);
    const MatrixCell cell = cellUnder(mouse_);
    if (cell.row < 0)
        return;
    const intptr_t value = getCellObject(cell.row, cell.column);
    const std::string text = pmTipLine(columnPortOf(value)) + "\n" + pmTipLine(rowPortOf(value));
    // Centred on the cell's column but placed below the mouse by two thirds of the cursor's
    // height, for instance 21 pixels for a height of 32. The sum is in client coordinates, so it
    // is converted before the tip is shown.
    POINT at{getColumnWidth() * cell.column + getColumnWidth() / 2 + getViewportOrigin().x,
             mouse_.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3};
    ClientToScreen(hwnd, &at);
    tip_.show(text, at.x, at.y);
    tipCell_ = cell;
    tipAt_ = mouse_;
}

LRESULT PortMatrix::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_MOUSELEFT:
        forgetTip();
        // Forgetting the cell lets the same cell show its tip again when the mouse comes back.
        tipCell_ = MatrixCell{-1, -1};
        break;
    case WM_TIMER:
        if (wParam == PORTMATRIX_TIP_TIMER) {
            onTipTimer();
            // Just this class's own timer ends here. Other timers and the mouse messages go on to
            // MatrixList, which needs them for its own handling.
            return 0;
        }
        break;
    default:
        break;
    }
    return MatrixList::handleMessage(message, wParam, lParam);
}

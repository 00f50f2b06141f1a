#include "main/connect/xbarmatrix.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/objbar.h"
#include "di/phystext.h"
#include "di/switch.h"
#include "graf/swpaint.h"
#include "main/connect/crossbar.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t kReportLineWidth = 1;

CrossbarMatrixView g_view;

// The slot of the header that visible column `column` stands under.
int32_t slotOf(const CrossbarMatrixView& view, int32_t column)
{
    return view.geometry.slots == XBARMATRIX_COLUMNS ? column : column * 2;
}

void paintLinkNames(HDC dc, const CrossbarMatrixView& view, const RECT& client)
{
    const RECT area{view.geometry.gridWidth, 0, client.right, client.bottom};
    const int32_t left = area.left + (area.right - area.left) / 20;
    for (int32_t row = 0; row < crossbr1_visibleRows(view); ++row) {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(view.crossbar->lpLinks[view.firstLink + row], text, sizeof text);
        const int32_t y = view.geometry.rowY(row);
        RECT clip{left, y - view.geometry.rowHeight / 2, area.right - 2, y + view.geometry.rowHeight / 2};
        DrawText(dc, text, -1, &clip, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void paintMatrix(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const CrossbarMatrixView& view = g_view;
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    MoveToEx(dc, view.geometry.gridWidth, client.top, nullptr);
    LineTo(dc, view.geometry.gridWidth, client.bottom);
    if (view.crossbar != nullptr && view.geometry.rows > 0) {
        const CrossbarMatrixGeometry& g = view.geometry;
        // The painter puts its first column at half a column from the box's
        // left edge; the box starts so that it falls under the first slot.
        const int32_t left = g.firstColumnX - g.columnSpacing / 2;
        const RECT grid{left, 0, left + g.columnSpacing * g.slots, g.rowHeight * g.rows};
        HFONT old = static_cast<HFONT>(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)));
        switch_paintConfigConnectivity(dc, view.crossbar, view.config, grid, view.firstPort,
                                       crossbr1_visibleColumns(view), g.slots, view.firstLink,
                                       crossbr1_visibleRows(view), g.rows, kReportLineWidth, FALSE);
        SetBkMode(dc, TRANSPARENT);
        paintLinkNames(dc, view, client);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

int32_t scrolled(int32_t position, UINT code, int32_t thumb, int32_t page, int32_t max)
{
    switch (code) {
    case SB_LINELEFT:
        return std::max(position - 1, 0);
    case SB_LINERIGHT:
        return std::min(position + 1, max);
    case SB_PAGELEFT:
        return std::max(position - page, 0);
    case SB_PAGERIGHT:
        return std::min(position + page, max);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return std::clamp(thumb, 0, max);
    default:
        return position;
    }
}

void scroll(HWND hwnd, int bar, UINT code, int32_t thumb)
{
    CrossbarMatrixView& view = g_view;
    const bool horizontal = bar == SB_HORZ;
    int32_t& position = horizontal ? view.firstPort : view.firstLink;
    const int32_t next = scrolled(position, code, thumb, horizontal ? XBARMATRIX_COLUMNS : XBARMATRIX_ROWS,
                                  horizontal ? view.geometry.hScrollMax : view.geometry.vScrollMax);
    if (next == position)
        return;
    position = next;
    SetScrollPos(hwnd, bar, position, TRUE);
    if (horizontal)
        crossbr1_showPortLabels(GetParent(hwnd), view);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK matrixProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A matrix whose dialog shows no switch (its unit refused) takes no input.
    if (g_view.crossbar == nullptr && message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        paintMatrix(hwnd);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        scroll(hwnd, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
        return 0;
    case WM_LBUTTONUP: {
        const int32_t x = static_cast<int16_t>(LOWORD(lParam));
        const int32_t y = static_cast<int16_t>(HIWORD(lParam));
        if (x >= g_view.geometry.gridWidth)
            return 0;
        if (crossbr1_toggleAt(g_view, x, y) == 0)
            MessageBeep(0);
        else
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

CrossbarMatrixGeometry crossbr1_matrixGeometry(const tagSWITCH* crossbar, int32_t gridWidth, int32_t clientHeight)
{
    CrossbarMatrixGeometry g;
    g.gridWidth = gridWidth;
    g.slots = crossbar->lPortCount > 4 ? XBARMATRIX_COLUMNS : 4;
    g.columnSpacing = gridWidth / g.slots;
    g.firstColumnX = gridWidth / 16;
    g.rows = std::min(crossbar->lLinkCount, XBARMATRIX_ROWS);
    g.rowHeight = g.rows > 0 ? clientHeight / g.rows : 0;
    g.hScrollMax = std::max(0, crossbar->lPortCount - XBARMATRIX_COLUMNS);
    g.vScrollMax = std::max(0, crossbar->lLinkCount - XBARMATRIX_ROWS);
    return g;
}

CrossbarMatrixView& crossbr1_matrixView()
{
    return g_view;
}

void crossbr1_registerMatrixClass()
{
    WNDCLASS existing{};
    if (GetClassInfo(main_getModule(), CROSSBAR_MATRIX_CLASS, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = matrixProc;
    wc.hInstance = main_getModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = CROSSBAR_MATRIX_CLASS;
    RegisterClass(&wc);
}

int32_t crossbr1_visibleColumns(const CrossbarMatrixView& view)
{
    return std::clamp(view.crossbar->lPortCount - view.firstPort, 0, XBARMATRIX_COLUMNS);
}

int32_t crossbr1_visibleRows(const CrossbarMatrixView& view)
{
    return std::clamp(view.crossbar->lLinkCount - view.firstLink, 0, XBARMATRIX_ROWS);
}

int32_t crossbr1_toggleAt(CrossbarMatrixView& view, int32_t x, int32_t y)
{
    int32_t toggled = 0;
    for (int32_t column = 0; column < crossbr1_visibleColumns(view); ++column) {
        if (std::abs(view.geometry.columnX(column) - x) >= XBARMATRIX_HIT_RADIUS)
            continue;
        for (int32_t row = 0; row < crossbr1_visibleRows(view); ++row) {
            if (std::abs(view.geometry.rowY(row) - y) >= XBARMATRIX_HIT_RADIUS)
                continue;
            const int32_t port = view.firstPort + column;
            const int32_t link = view.firstLink + row;
            if (swConfig_isConnectionDefined(view.crossbar, view.config, port, link))
                swConfig_clrConnection(view.crossbar, view.config, port, link);
            else
                swConfig_setConnection(view.crossbar, view.config, port, link);
            ++toggled;
        }
    }
    if (toggled > 0)
        view.changed = true;
    return toggled;
}

void crossbr1_showPortLabels(HWND dialog, const CrossbarMatrixView& view)
{
    std::string names[CROSSBAR_HEADER_SLOTS];
    std::string chpids[CROSSBAR_HEADER_SLOTS];
    for (int32_t column = 0; column < crossbr1_visibleColumns(view); ++column) {
        const tagPORT* port = view.crossbar->lpPorts[view.firstPort + column];
        const int32_t slot = slotOf(view, column);
        names[slot] = port->szName;
        char text[RINGSTRING_SIZE] = {};
        port_sysCHPIDs(port, text, sizeof text);
        chpids[slot] = text;
    }
    for (int32_t slot = 0; slot < CROSSBAR_HEADER_SLOTS; ++slot) {
        SetDlgItemText(dialog, CROSSBAR_IDC_HEADER_LABEL + slot, names[slot].c_str());
        SetDlgItemText(dialog, CROSSBAR_IDC_HEADER_CHPIDS + slot, chpids[slot].c_str());
        if (slot > 0)
            ShowWindow(GetDlgItem(dialog, CROSSBAR_IDC_HEADER_LINE + slot - 1),
                       names[slot].empty() ? SW_HIDE : SW_SHOW);
    }
}

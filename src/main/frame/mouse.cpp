#include "main/mouse.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "graf/graf.h"
#include "graf/hittest.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/objbar.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/utilwin.h"

namespace {

// A band narrower or lower than this is a click.
constexpr int32_t kBandMinimum = 16;
// Preference: a double click edits the selected interface's cable.
constexpr int32_t PREF_DOUBLE_CLICK_EDITS_CABLE = 30;
constexpr int32_t kWaitCursor = 32514;

enum class Mode { Idle, Left, Right };

struct MouseState {
    Mode mode = Mode::Idle;
    bool tracking = false;
    POINT anchor{};
    POINT corner{};
};

MouseState& mouseState()
{
    static MouseState s;
    return s;
}

POINT pointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

RECT clientRect()
{
    RECT rc{};
    GetClientRect(main_getHWndDisplay(), &rc);
    return rc;
}

int32_t clampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Inside the client area, so that no far-off point reaches the zoom.
POINT clampToClient(POINT point)
{
    const RECT rc = clientRect();
    point.x = point.x < rc.left ? rc.left : point.x >= rc.right ? rc.right - 1 : point.x;
    point.y = point.y < rc.top ? rc.top : point.y >= rc.bottom ? rc.bottom - 1 : point.y;
    return point;
}

// The band keeps the client area's proportions: the larger of the two
// extents, relative to the window, wins; then it stays inside the window.
POINT lockAndClamp(POINT point)
{
    const POINT a = mouseState().anchor;
    const RECT rc = clientRect();
    const int64_t w = rc.right - rc.left;
    const int64_t h = rc.bottom - rc.top;
    if (w > 0 && h > 0) {
        const int64_t dx = std::llabs(static_cast<int64_t>(point.x) - a.x);
        const int64_t dy = std::llabs(static_cast<int64_t>(point.y) - a.y);
        if (dx * 1000 / w < dy * 1000 / h) {
            const int64_t span = dy * w / h;
            point.x = clampToInt32(point.x < a.x ? a.x - span : a.x + span);
        } else {
            const int64_t span = dx * h / w;
            point.y = clampToInt32(point.y < a.y ? a.y - span : a.y + span);
        }
    }
    return clampToClient(point);
}

// Drawn inverted, so that drawing it again erases it.
void drawBand()
{
    HWND display = main_getHWndDisplay();
    HDC dc = GetDC(display);
    if (!dc)
        return;
    const int oldRop = SetROP2(dc, R2_NOT);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const MouseState& s = mouseState();
    Rectangle(dc, s.anchor.x, s.anchor.y, s.corner.x, s.corner.y);
    SelectObject(dc, oldBrush);
    SetROP2(dc, oldRop);
    ReleaseDC(display, dc);
}

LRESULT buttonDown(Mode mode, LPARAM lParam)
{
    MouseState& s = mouseState();
    if (s.mode != Mode::Idle)
        return 0;
    s.mode = mode;
    SetCapture(main_getHWndDisplay());
    s.tracking = true;
    s.anchor = s.corner = pointOf(lParam);
    drawBand();
    return 0;
}

RECT normalised(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

struct BandEnd {
    bool click;    // the button went up within 16 pixels across or down
    RECT band;     // the band with the window's proportions
    POINT release; // the release point inside the window
};

// Ends the band at the release point. Whether it was a click is judged on
// the mouse's own way: the proportions would turn a drag of 10 by 100
// pixels into a band of 200 by 100, and its click away from the pointer.
BandEnd endBand(LPARAM lParam)
{
    MouseState& s = mouseState();
    ReleaseCapture();
    s.tracking = false;
    const POINT raw = pointOf(lParam);
    const POINT corner = lockAndClamp(raw);
    drawBand();
    const RECT moved = normalised(s.anchor, raw);
    const bool click = moved.right - moved.left < kBandMinimum || moved.bottom - moved.top < kBandMinimum;
    return BandEnd{click, normalised(s.anchor, corner), clampToClient(raw)};
}

// Device points to diagram points on a context prepared for the diagram.
void toDiagram(POINT* points, int count)
{
    HWND display = main_getHWndDisplay();
    HDC dc = GetDC(display);
    paint_initDC(dc);
    DPtoLP(dc, points, count);
    ReleaseDC(display, dc);
}

POINT bandCentre(const POINT* corners)
{
    const int32_t w = corners[1].x - corners[0].x;
    const int32_t h = corners[1].y - corners[0].y;
    return POINT{corners[0].x + (w >> 1), corners[0].y + (h >> 1)};
}

// The band fills the window afterwards.
void zoomIn(const RECT& band)
{
    POINT corners[2] = {{band.left, band.top}, {band.right, band.bottom}};
    toDiagram(corners, 2);
    const int64_t w = corners[1].x - corners[0].x;
    const int64_t h = corners[1].y - corners[0].y;
    const int64_t perInchX = getGlcxInchX10();
    const int64_t perInchY = getGlcyInchX10();
    if (w <= 0 || h <= 0 || perInchX <= 0 || perInchY <= 0)
        return;
    const RECT rc = clientRect();
    const int64_t zoomX = static_cast<int64_t>(rc.right - rc.left) * 254000 / (w * perInchX);
    const int64_t zoomY = static_cast<int64_t>(rc.bottom - rc.top) * 254000 / (h * perInchY);
    paint_ZoomTo(clampToInt32(std::min(zoomX, zoomY)), bandCentre(corners));
}

// The whole window shrinks into the band.
void zoomOut(const RECT& band)
{
    const RECT rc = clientRect();
    POINT corners[4] = {{band.left, band.top}, {band.right, band.bottom}, {rc.left, rc.top}, {rc.right, rc.bottom}};
    toDiagram(corners, 4);
    const int64_t bandWidth = corners[1].x - corners[0].x;
    const int64_t clientWidth = corners[3].x - corners[2].x;
    if (bandWidth <= 0 || clientWidth <= 0)
        return;
    paint_ZoomTo(clampToInt32(static_cast<int64_t>(getZoomFactor()) * bandWidth / clientWidth), bandCentre(corners));
}

void afterButtonUp()
{
    main_setMenuItems();
    op_memWarnIfNecessary();
}

} // namespace

tagHEADER* mouse_objectAt(int32_t x, int32_t y)
{
    return graph_identifyObject(x, y);
}

void mouse_clickSelect(int32_t x, int32_t y, WPARAM keys)
{
    ScopedCursor wait(kWaitCursor);
    POINT at{x, y};
    toDiagram(&at, 1);
    setGbSelectCables(1);
    if (!(keys & MK_CONTROL))
        sel_clearSelections();
    if (tagHEADER* object = mouse_objectAt(at.x, at.y)) {
        // A right click never unselects: its menu is for the object.
        if (sel_selectObj(object) && mouseState().mode == Mode::Left)
            sel_unSelectObj(object);
        setGbPaintSelectedCablesOnly((keys & MK_SHIFT) ? 1 : 0);
    } else {
        MessageBeep(MB_OK);
        setGbPaintSelectedCablesOnly(0);
    }
    InvalidateRect(main_getHWndDisplay(), nullptr, FALSE);
}

LRESULT mouse_LBUTTONDOWN(WPARAM, LPARAM lParam)
{
    return buttonDown(Mode::Left, lParam);
}

LRESULT mouse_RBUTTONDOWN(WPARAM, LPARAM lParam)
{
    return buttonDown(Mode::Right, lParam);
}

LRESULT mouse_MOUSEMOVE(WPARAM, LPARAM lParam)
{
    MouseState& s = mouseState();
    if (!s.tracking) {
        objbar_showHoveredObject(lParam);
        return 0;
    }
    const POINT corner = lockAndClamp(pointOf(lParam));
    drawBand();
    s.corner = corner;
    drawBand();
    return 0;
}

LRESULT mouse_NCMOUSEMOVE(WPARAM, LPARAM)
{
    if (!mouseState().tracking)
        objbar_showHoveredObject(OBJBAR_CLEAR);
    return 0;
}

LRESULT mouse_STATUSMOUSEMOVE(WPARAM wParam, LPARAM lParam)
{
    return mouse_NCMOUSEMOVE(wParam, lParam);
}

LRESULT mouse_LBUTTONUP(WPARAM wParam, LPARAM lParam)
{
    MouseState& s = mouseState();
    if (s.mode != Mode::Left)
        return 0;
    if (!s.tracking) {
        s.mode = Mode::Idle;
        return 0;
    }
    const BandEnd end = endBand(lParam);
    if (end.click)
        mouse_clickSelect(end.release.x, end.release.y, wParam);
    else
        zoomIn(end.band);
    s.mode = Mode::Idle;
    afterButtonUp();
    return 0;
}

LRESULT mouse_RBUTTONUP(WPARAM wParam, LPARAM lParam)
{
    MouseState& s = mouseState();
    if (s.mode != Mode::Right)
        return 0;
    if (!s.tracking) {
        s.mode = Mode::Idle;
        return 0;
    }
    const BandEnd end = endBand(lParam);
    if (!end.click) {
        zoomOut(end.band);
        main_setMenuItems();
    } else {
        mouse_clickSelect(end.release.x, end.release.y, wParam);
        main_setMenuItems();
        mouse_showContextMenu(getCurSelection(), end.release.x, end.release.y);
    }
    s.mode = Mode::Idle;
    afterButtonUp();
    return 0;
}

LRESULT mouse_LBUTTONDBLCLK(WPARAM, LPARAM)
{
    if (!getCurSelection())
        return 0;
    const UINT command = getGlobalFlag(PREF_DOUBLE_CLICK_EDITS_CABLE) ? IDM_EDIT_SELECTED_CABLE : IDM_EDIT_SELECTED;
    return SendMessage(main_getMainHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

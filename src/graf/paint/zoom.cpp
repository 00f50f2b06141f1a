/*
 * Holds the view of the diagram, that is its zoom, scroll origin and page margin, and maps device
 * contexts to it. Zoom commands pick a factor and a centre and go through paint_ZoomTo, which
 * limits the factor, sets the mode flags, moves the origin and refreshes the bars. Scroll messages
 * move the origin alone, and a resize either refits the diagram or recomputes the bars.
 * Measurements go through a display context mapped from the current globals, so these must be set
 * before the context is made.
 */
#include "graf/zoom.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/wm.h>

#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "objs/calllog.h"
#include "objs/profile.h"

namespace {

constexpr int32_t MAX_ZOOM_LOW = 615;
constexpr int32_t MAX_ZOOM_HIGH = 2000;
// The smallest text height the maximum zoom must still show legibly.
constexpr int32_t MAX_ZOOM_TEXT_HEIGHT = 3;
constexpr char MAX_ZOOM_KEY[] = "MaxZoom";
// Mapping extents stay within 16-bit coordinates.
constexpr int64_t EXTENT_LIMIT = 32767;
// Below actual size each step shows the diagram at 1 / sqrt(2) of the one
// above; above it the steps rise by 200.
constexpr int32_t ZOOM_STEPS[] = {4,   6,   8,   11,  16,  22,   31,   44,   63,   88,   125,
                                  177, 250, 354, 500, 707, 1000, 1200, 1400, 1600, 1800, 2000};

// In thousandths: paint_initDC multiplies by it and divides by 1000, so 500 draws at half the
// scale of 1000.
int32_t g_zoom = ZOOM_ACTUAL;
int32_t g_maxZoom = ZOOM_ACTUAL;
bool g_maxZoomRead = false;
// In diagram units, the point shown at the window's top left; centring near an edge can make it
// negative.
POINT g_scroll{0, 0};
POINT g_lineStep{1, 1};
POINT g_pageStep{1, 1};
// The margin around the diagram's page.
POINT g_margin{0, 0};

int32_t atLeastOne(int64_t value)
{
    return value < 1 ? 1 : static_cast<int32_t>(value);
}

// A display DC mapped for the diagram as it is now.
class DisplayDc {
public:
    // The mapping is taken from the globals once, here; a later change to g_zoom, g_scroll or
    // g_margin needs a new object.
    explicit DisplayDc(HWND display) : display_(display), dc_(GetDC(display)) { paint_initDC(dc_); }
    ~DisplayDc() { ReleaseDC(display_, dc_); }
    DisplayDc(const DisplayDc&) = delete;
    DisplayDc& operator=(const DisplayDc&) = delete;

    // The diagram lengths of a device box from (0, 0).
    SIZE toDiagram(int32_t cx, int32_t cy) const
    {
        // Two points are converted and subtracted so that the scroll origin cancels out and a pure
        // length remains.
        POINT p[2] = {{0, 0}, {cx, cy}};
        DPtoLP(dc_, p, 2);
        return SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
    }
    SIZE toDevice(int32_t cx, int32_t cy) const
    {
        POINT p[2] = {{0, 0}, {cx, cy}};
        LPtoDP(dc_, p, 2);
        return SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
    }
    POINT toDiagramPoint(int32_t x, int32_t y) const
    {
        POINT p{x, y};
        DPtoLP(dc_, &p, 1);
        return p;
    }

private:
    HWND display_;
    HDC dc_;
};

RECT clientRect(HWND display)
{
    // Zeroed first, so a failed call leaves an empty rectangle, from which computeFitZoom arrives
    // at 1.
    RECT r{0, 0, 0, 0};
    GetClientRect(display, &r);
    return r;
}

POINT windowCentre()
{
    HWND display = graf_getHWndDisplay();
    const RECT r = clientRect(display);
    DisplayDc dc(display);
    const POINT topLeft = dc.toDiagramPoint(r.left, r.top);
    const POINT bottomRight = dc.toDiagramPoint(r.right, r.bottom);
    return POINT{topLeft.x + ((bottomRight.x - topLeft.x) >> 1), topLeft.y + ((bottomRight.y - topLeft.y) >> 1)};
}

POINT diagramCentre()
{
    return POINT{getGlDiagramWidth() / 2, getGlDiagramHt() / 2};
}

// The fit mode zooms around the diagram's centre, any other around the
// window's.
POINT viewCentre()
{
    return getFitZoom() ? diagramCentre() : windowCentre();
}

// The zoom at which the whole diagram fits the window; 1 until the display's
// resolution and the diagram's size are known.
int32_t computeFitZoom(bool* widthBound = nullptr)
{
    if (widthBound != nullptr)
        *widthBound = false;
    const int32_t cx = getGlcxInchX10();
    const int32_t cy = getGlcyInchX10();
    const int32_t width = getGlDiagramWidth();
    const int32_t height = getGlDiagramHt();
    if (cx <= 0 || cy <= 0 || width <= 0 || height <= 0)
        return 1;
    const RECT r = clientRect(graf_getHWndDisplay());
    // Five device units stay free. With getGlcxInchX10() at 254, a right edge of 805 and a diagram
    // 1600 wide, fx is 800 * 1000 / 1600 = 500. A window narrower than five units gives a negative
    // value, which atLeastOne lifts to 1.
    const int64_t fx = int64_t(r.right - 5) * (254000 / cx) / width;
    const int64_t fy = int64_t(r.bottom - 5) * (254000 / cy) / height;
    if (widthBound != nullptr)
        *widthBound = fx < fy;
    return atLeastOne(std::min(fx, fy));
}

void computePageMargin(const DisplayDc& dc)
{
    if (getFitZoom()) {
        // A hundredth of the longer side, 40 for a diagram of 4000 by 3000. Outside fit mode the
        // margin is five device units instead, so it looks equally wide at any zoom.
        const int32_t margin = std::max(getGlDiagramWidth(), getGlDiagramHt()) / 100;
        g_margin = POINT{margin, margin};
        return;
    }
    const SIZE five = dc.toDiagram(5, 5);
    g_margin = POINT{five.cx, five.cy};
}

// With an extent of 1000, a scroll of 700, a client end of 1200 and a page of 500 the range
// becomes 0 to 1199, whose last position, 1199 - 500 + 1, is again 700. A scroll of -100 lowers
// the minimum to -100.
SCROLLINFO barInfo(int32_t extent, int32_t scroll, int32_t clientEnd, int32_t page)
{
    // A view scrolled past either end keeps the bar's range around it.
    if (scroll > 0 && clientEnd > extent)
        extent = clientEnd;
    SCROLLINFO info{
        sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, std::min(scroll, 0), extent - 1, UINT(page), scroll, 0};
    return info;
}

// Decides from the client area without bars which bars the view needs at
// its zoom, then gives them their range, page and position.
void updateScrollBars()
{
    HWND display = graf_getHWndDisplay();
    if (!display)
        return;
    const RECT r = clientRect(display);
    const LONG style = GetWindowLong(display, GWL_STYLE);
    const int32_t barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
    // The client area excludes bars now shown, so their sizes are added back and the decision does
    // not depend on the current bars.
    int32_t width = r.right - r.left + (style & WS_VSCROLL ? barWidth : 0);
    int32_t height = r.bottom - r.top + (style & WS_HSCROLL ? barHeight : 0);
    bool horizontal = false;
    bool vertical = false;
    {
        DisplayDc dc(display);
        if (!getFitZoom()) {
            const SIZE extent = dc.toDevice(getGlDiagramWidth() + 2 * g_margin.x, getGlDiagramHt() + 2 * g_margin.y);
            if (width < extent.cx) {
                horizontal = true;
                height -= barHeight;
            }
            if (height < extent.cy) {
                vertical = true;
                width -= barWidth;
                // The vertical bar narrows the view, which can make the horizontal one necessary
                // after all. With 800 by 600 free, bars of 17 and an extent of 790 by 700, the
                // width fits at first, but 783 does not.
                if (!horizontal && width < extent.cx) {
                    horizontal = true;
                    height -= barHeight;
                }
            }
        }
        // Must precede the extents and the second context below, which both read g_margin.
        computePageMargin(dc);
    }
    // An axis without a bar returns to the origin, which drops any centring asked for on it.
    if (!horizontal)
        g_scroll.x = 0;
    if (!vertical)
        g_scroll.y = 0;

    const int32_t extentX = getGlDiagramWidth() + 2 * g_margin.x;
    const int32_t extentY = getGlDiagramHt() + 2 * g_margin.y;
    // A second context is needed because the first was mapped before the margin and origin were
    // settled.
    DisplayDc dc(display);
    const SIZE client = dc.toDiagram(width, height);
    const POINT clientEnd = dc.toDiagramPoint(width, height);
    if (getFitZoom())
        g_pageStep = POINT{extentX, extentY};
    else
        g_pageStep = POINT{atLeastOne(client.cx), atLeastOne(client.cy)};
    // The width of a menu check mark is the scroll line on both axes, converted so that a line
    // covers about the same screen distance at any zoom.
    const int32_t check = LOWORD(GetMenuCheckMarkDimensions());
    const SIZE line = dc.toDiagram(check, check);
    g_lineStep = POINT{atLeastOne(line.cx), atLeastOne(line.cy)};

    const SCROLLINFO h = barInfo(extentX, g_scroll.x, clientEnd.x, g_pageStep.x);
    const SCROLLINFO v = barInfo(extentY, g_scroll.y, clientEnd.y, g_pageStep.y);
    SetScrollInfo(display, SB_HORZ, &h, TRUE);
    SetScrollInfo(display, SB_VERT, &v, TRUE);
    // Last: a bar shown or hidden resizes the client, and the size message
    // it sends runs this again on the new client area.
    ShowScrollBar(display, SB_HORZ, horizontal);
    ShowScrollBar(display, SB_VERT, vertical);
}

// Serves both axes, since the vertical SB_ codes have the same values as the horizontal ones.
// Positions are in diagram units, as updateScrollBars sets them.
void scroll(int bar, WPARAM wParam)
{
    HWND display = graf_getHWndDisplay();
    if (!display)
        return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(display, bar, &info);
    const bool across = bar == SB_HORZ;
    const int32_t line = across ? g_lineStep.x : g_lineStep.y;
    // One line less than a page, so a strip of the old view stays visible.
    const int32_t page = std::max((across ? g_pageStep.x : g_pageStep.y) - line, 1);
    // The furthest position that keeps a full page inside the range: 800 for a range of 0 to 999
    // and a page of 200.
    const int32_t last = info.nMax - static_cast<int32_t>(info.nPage) + 1;
    const UINT code = LOWORD(wParam);
    int32_t position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position = std::max(position - line, info.nMin);
        break;
    case SB_LINEDOWN:
        position = std::min(position + line, last);
        break;
    case SB_PAGEUP:
        position = std::max(position - page, info.nMin);
        break;
    case SB_PAGEDOWN:
        position = std::min(position + page, last);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = last;
        break;
    default:
        break;
    }
    // The thumb's release always settles the bars.
    if (position == info.nPos && code != SB_THUMBPOSITION)
        return;
    (across ? g_scroll.x : g_scroll.y) = position;
    // A drag moves only the thumb; updateScrollBars could change the range under the mouse, so it
    // waits for the release.
    if (code == SB_THUMBTRACK)
        SetScrollPos(display, bar, position, TRUE);
    else
        updateScrollBars();
    InvalidateRect(display, nullptr, FALSE);
}

void recordScroll(const char* name, WPARAM wParam, LPARAM lParam)
{
    calllog_record(std::string(name) + "(" + std::to_string(LOWORD(wParam)) + ", " + std::to_string(lParam) + ")");
}

} // namespace

void paint_initZoom()
{
    g_zoom = ZOOM_ACTUAL;
    g_maxZoom = ZOOM_ACTUAL;
    g_maxZoomRead = false;
    g_scroll = POINT{0, 0};
    g_lineStep = POINT{1, 1};
    g_pageStep = POINT{1, 1};
    g_margin = POINT{0, 0};
}

int32_t paint_fitZoom(bool* widthBound)
{
    return computeFitZoom(widthBound);
}

int32_t getZoomFactor()
{
    return g_zoom;
}

int32_t setZoomFactor(int32_t factor)
{
    // Stored as given; limits, mode flags, bars and repainting are the work of paint_ZoomTo.
    g_zoom = factor;
    return factor;
}

POINT paint_getScrollOrigin()
{
    return g_scroll;
}

POINT paint_getPageMargin()
{
    return g_margin;
}

PaintView paint_getView()
{
    return PaintView{g_zoom, g_scroll, g_margin};
}

// Replaces the three globals that paint_initDC reads and leaves bars, flags and window alone, so a
// caller can map a context to another view and then restore the one from paint_getView.
void paint_setView(const PaintView& view)
{
    g_zoom = view.zoom;
    g_scroll = view.scroll;
    g_margin = view.margin;
}

void paint_initDC(HDC dc)
{
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowOrgEx(dc, g_scroll.x, g_scroll.y, nullptr);
    // Window and viewport extents state one length in diagram and device units. An extent of 1000
    // at zoom 500 with getGlcxInchX10() at 254 gives a viewport of 500.
    int64_t extentX = int64_t(getGlDiagramWidth()) + g_margin.x;
    int64_t extentY = int64_t(getGlDiagramHt()) + g_margin.y;
    int64_t viewportX = extentX * g_zoom / 1000 * getGlcxInchX10() / 254;
    int64_t viewportY = extentY * g_zoom / 1000 * getGlcyInchX10() / 254;
    // Halving all four keeps the scale.
    while (viewportX > EXTENT_LIMIT || viewportY > EXTENT_LIMIT) {
        extentX >>= 1;
        extentY >>= 1;
        viewportX >>= 1;
        viewportY >>= 1;
    }
    // The platform refuses empty extents; an empty diagram maps at least
    // one unit.
    SetWindowExtEx(dc, atLeastOne(extentX), atLeastOne(extentY), nullptr);
    // In isotropic mode the viewport extent has to follow the window extent, because the platform
    // adjusts it to keep both axes at one scale.
    SetViewportExtEx(dc, atLeastOne(viewportX), atLeastOne(viewportY), nullptr);
}

// The centre is in diagram units and must be measured before the call, as callers do in their
// arguments, because windowCentre depends on g_zoom.
void paint_ZoomTo(int32_t factor, POINT centre)
{
    const int32_t maximum = paint_getMaxZoomFactor();
    g_zoom = std::min(factor, maximum);
    const int32_t fit = computeFitZoom();
    // Applied after the upper limit, so a small diagram whose fit zoom exceeds the maximum is
    // still shown at the fit.
    g_zoom = std::max(g_zoom, fit);
    // Set before updateScrollBars, which reads the fit flag to choose bars and margin.
    setFitZoom(g_zoom == fit);
    setActualSize(g_zoom == ZOOM_ACTUAL);
    setMaximumSize(g_zoom == maximum);
    HWND display = graf_getHWndDisplay();
    if (!display)
        return;
    // Measured with the new zoom but the old origin. If the window's centre is at 200 and 500 is
    // wanted, the origin moves by 300.
    const POINT now = windowCentre();
    g_scroll.x += centre.x - now.x;
    g_scroll.y += centre.y - now.y;
    updateScrollBars();
    InvalidateRect(display, nullptr, FALSE);
}

void paint_ZoomFitWind()
{
    calllog_record("paint_ZoomFitWind");
    paint_ZoomTo(computeFitZoom(), diagramCentre());
}

void paint_ZoomActual()
{
    paint_ZoomTo(ZOOM_ACTUAL, viewCentre());
}

void paint_ZoomMaximum()
{
    paint_ZoomTo(paint_getMaxZoomFactor(), viewCentre());
}

void paint_ZoomIn()
{
    // The binary search needs the table in ascending order. It finds the first step above the
    // zoom, so 500 and 600 both go to 707.
    const int32_t* next = std::upper_bound(std::begin(ZOOM_STEPS), std::end(ZOOM_STEPS), g_zoom);
    paint_ZoomTo(next == std::end(ZOOM_STEPS) ? MAX_ZOOM_HIGH : *next, viewCentre());
}

void paint_ZoomOut()
{
    int32_t factor;
    // Takes the last step below the zoom, 500 for both 600 and 707; the test guarantees that one
    // exists.
    if (g_zoom > ZOOM_STEPS[0])
        factor = *(std::lower_bound(std::begin(ZOOM_STEPS), std::end(ZOOM_STEPS), g_zoom) - 1);
    else
        factor = computeFitZoom();
    paint_ZoomTo(factor, windowCentre());
}

int32_t paint_getMaxZoomFactor()
{
    if (!g_maxZoomRead) {
        const int32_t probed = drawtext_minZoomForHeight(MAX_ZOOM_TEXT_HEIGHT);
        // Clamped whatever its source: 400 becomes 615 and 2500 becomes 2000.
        g_maxZoom = std::clamp(util_getPrivateProfileInt(MAX_ZOOM_KEY, probed), MAX_ZOOM_LOW, MAX_ZOOM_HIGH);
        g_maxZoomRead = true;
    }
    return g_maxZoom;
}

void paint_setMaxZoomFactor(int32_t factor)
{
    // Fetching the old maximum also marks it as read, so a later lookup cannot overwrite the new
    // one.
    const int32_t old = paint_getMaxZoomFactor();
    g_maxZoom = factor;
    // A view at the old maximum follows the change, and one above the new maximum comes down to
    // it. A view at 800 stays put when the maximum goes from 1000 to 1400.
    if (g_zoom == old || factor < g_zoom)
        paint_ZoomTo(factor, windowCentre());
    util_setPrivateProfileInt(MAX_ZOOM_KEY, factor);
}

void graf_setCenter(int32_t factor, int32_t x, int32_t y)
{
    setZoomFactor(factor);
    paint_ZoomTo(factor, POINT{x, y});
}

int32_t graf_getFitZoom()
{
    // The zoom in use, whatever the mode; paint_fitZoom computes the fitting one.
    return g_zoom;
}

int32_t graf_getScxPage()
{
    return windowCentre().x;
}

int32_t graf_getScyPage()
{
    return windowCentre().y;
}

void paint_WM_SIZE()
{
    calllog_record("paint_WM_SIZE");
    if (!graf_getHWndDisplay())
        return;
    // The fit zoom itself is computed afresh by every zoom; outside fit mode
    // only the bars follow the new size.
    if (getFitZoom())
        paint_ZoomFitWind();
    else
        updateScrollBars();
}

void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam)
{
    recordScroll("paint_WM_HSCROLL", wParam, lParam);
    scroll(SB_HORZ, wParam);
}

void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam)
{
    recordScroll("paint_WM_VSCROLL", wParam, lParam);
    scroll(SB_VERT, wParam);
}

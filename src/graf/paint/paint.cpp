/*
 * Paints the diagram into a memory bitmap and copies that to the window. paint_OnDraw decides
 * whether a fresh picture may be drawn; if not, it copies the one kept from the last paint.
 * paint_drawView prepares the DC, fonts and clip rectangle, then paint_all runs a graphics pass
 * followed by a text pass. Both passes call the replaceable painters in g_painters and use g_clip
 * to skip bands outside the view, so the clip must be set first. Brushes and pens shared by the
 * painters exist just for the graphics pass.
 */
#include "graf/paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/diview.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "paint_text.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
constexpr int32_t SHOW_PAGE_BREAKS_FLAG = 27;
constexpr int32_t PROCESSORS_HIDDEN_VIEW_FLAG = 1005;
constexpr COLORREF SHADOW_COLOR = RGB(0, 0, 48);
constexpr int32_t CLIP_RIGHT_LIMIT = 32767;
// Ticks of the in-house print rulers every 1/16 inch of 158 / 100 units.
constexpr int32_t RULER_STEP_NUMERATOR = 158;
constexpr int32_t RULER_STEP_DENOMINATOR = 100;
constexpr int32_t RULER_TEXT_INSET = 25;
constexpr int32_t RULER_FONT_CLASS = 11;

RECT g_clip{0, 0, 0, 0};
PaintPainters g_painters = PAINT_PAINTERS;

// The picture kept from one paint to the next.
HDC g_memory = nullptr;
HBITMAP g_bitmap = nullptr;
HGDIOBJ g_keptBitmap = nullptr;

struct PassObjects {
    HBRUSH markBrush = nullptr;
    HBRUSH shadowBrush = nullptr;
    HPEN outlinePen = nullptr;
    HPEN dottedPen = nullptr;
};
PassObjects g_passObjects;

bool rangeMeetsClip(int32_t top, int32_t bottom)
{
    // Touching counts as meeting: with a clip from 100 to 200, a range from 50 to 100 is painted.
    return bottom >= g_clip.top && top <= g_clip.bottom;
}

// The processor band down to the controllers.
bool processorsMeetClip()
{
    return rangeMeetsClip(processorTop, cuInterfaceRowY);
}

bool controllersMeetClip()
{
    return deviceInterfaceRowY + gnCableDescHeight >= g_clip.top && g_clip.bottom >= directorPortLaneTop - 10;
}

bool stringsMeetClip()
{
    // Open downwards: no lower end is tested, so everything from this row on counts as string
    // area.
    return g_clip.bottom >= deviceInterfaceRowY;
}

bool printRulersShown()
{
    if (!getInHouse())
        return false;
    char value[32] = "";
    return GetEnvironmentVariable("INHOUSE", value, sizeof value) > 0 && std::strcmp(value, "PRINTING") == 0;
}

std::vector<tagMACHINE*> everyMachine()
{
    std::vector<tagMACHINE*> machines;
    for (int32_t i = 0; i < getNMachines(); ++i)
        machines.push_back(getLPMachine(i));
    return machines;
}

// The processors whose painting reaches into the clip, in machine order;
// every one under optimal scaling, whose texts are written everywhere.
std::vector<tagMACHINE*> machinesInReach(bool everyOne)
{
    return everyOne ? everyMachine() : paintreach_walk<tagMACHINE>(PAINTREACH_MACHINES, everyMachine);
}

void freePicture()
{
    if (!g_memory)
        return;
    // The bitmap must leave the DC before it can be deleted. Clearing the handles afterwards makes
    // a second call do nothing.
    SelectObject(g_memory, g_keptBitmap);
    DeleteObject(g_bitmap);
    DeleteDC(g_memory);
    g_memory = nullptr;
    g_bitmap = nullptr;
    g_keptBitmap = nullptr;
}

void textMapping(HDC dc)
{
    // One unit is one pixel with the origin at the corner, as needed wherever client coordinates
    // are used directly, for the fill and for the final copy.
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

void paintFrameAndShadow(HDC dc)
{
    if (getGbPrinting())
        return;
    const int32_t w = getGlDiagramWidth();
    const int32_t h = getGlDiagramHt();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const POINT scroll = paint_getScrollOrigin();
    if (scroll.x != 0 || scroll.y != 0) {
        Rectangle(dc, 0, 0, w, h);
    } else {
        // Unscrolled, just the bottom and right edges are drawn. LineTo relies on the line before
        // it having left the position at (w, h).
        draw_plainLine(dc, 0, h, w, h);
        LineTo(dc, w, 0);
    }
    if (g_clip.right >= w || g_clip.bottom >= h) {
        const POINT m = paint_getPageMargin();
        // An L-shaped strip, shifted by the margin. For a 1000 by 800 diagram and a margin of 20
        // by 10 it runs down the right side from (1000, 10) to (1020, 810) and along the bottom
        // back to (20, 800).
        const POINT shadow[] = {{w, m.y}, {w + m.x, m.y}, {w + m.x, h + m.y}, {m.x, h + m.y}, {m.x, h}, {w, h}};
        HBRUSH brush = CreateSolidBrush(SHADOW_COLOR);
        SelectObject(dc, brush);
        SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, shadow, 6);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(brush);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void paintPageGrid(HDC dc)
{
    HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    const int32_t w = getGlDiagramWidth();
    const int32_t h = getGlDiagramHt();
    // The bound is inclusive to get the closing line as well: two pages across need three lines.
    for (int32_t i = 0; i <= getGPagesX(); ++i) {
        const int32_t x = getGBorderL() + i * getGPaperWidth();
        if (x >= g_clip.left && x <= g_clip.right)
            draw_plainLine(dc, x, getGBorderT(), x, h - getGBorderB());
    }
    for (int32_t j = 0; j <= getGPagesY(); ++j) {
        const int32_t y = getGBorderT() + j * getGPaperLength();
        if (y >= g_clip.top && y <= g_clip.bottom)
            draw_plainLine(dc, getGBorderL(), y, w - getGBorderR(), y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Whether `units` diagram units map to less than one device pixel down.
bool belowOnePixel(HDC dc, int32_t units)
{
    // Two points are converted because LPtoDP also applies the origins; the difference cancels
    // them, and abs covers a mapping whose y axis points up.
    POINT p[2] = {{0, 0}, {0, units}};
    LPtoDP(dc, p, 2);
    return std::abs(p[1].y - p[0].y) < 1;
}

// The rows of the rulers: one hanging from the top border of every page
// row, one standing on its bottom border. Each tick or number is handed
// its x, the ruler's y and the direction into the page.
template <class Visit> void forEachRulerTick(Visit visit)
{
    const int32_t ticks = getGlDiagramWidth() * RULER_STEP_DENOMINATOR / RULER_STEP_NUMERATOR;
    for (int32_t r = 0; r < getGPagesY(); ++r) {
        const int32_t hanging = getGBorderT() + r * getGPaperLength();
        const int32_t standing = getGPaperLength() - getGBorderB() + r * getGPaperLength();
        for (int32_t j = 0; j < ticks; ++j) {
            // Multiplying before dividing keeps rounding from adding up along the ruler: tick 16
            // lies at 2528 / 100 = 25 and tick 100 exactly at 158.
            const int32_t x = j * RULER_STEP_NUMERATOR / RULER_STEP_DENOMINATOR;
            visit(j, x, hanging, 1);
            visit(j, x, standing, -1);
        }
    }
}

// Tests the coarsest division first, so the longest fitting mark wins: tick 32 gets 25, tick 24
// gets 19, tick 20 gets 12, tick 6 gets 6 and tick 5 gets 3.
int32_t tickLength(int32_t j)
{
    if (j % 16 == 0)
        return 25;
    if (j % 8 == 0)
        return 19;
    if (j % 4 == 0)
        return 12;
    return j % 2 == 0 ? 6 : 3;
}

void paintRulers(HDC dc)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, getGlDiagramWidth(), getGlDiagramHt());
    forEachRulerTick([dc](int32_t j, int32_t x, int32_t y, int32_t inwards) {
        draw_plainLine(dc, x, y, x, y + inwards * tickLength(j));
    });
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void paintRulerNumbers(HDC dc)
{
    HGDIOBJ old = drawtext_selectClassFont(RULER_FONT_CLASS, dc);
    const UINT align = SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
    forEachRulerTick([dc](int32_t j, int32_t x, int32_t y, int32_t inwards) {
        // Numbers stand at whole inches, so tick 32 is labelled 2 and tick 0 is labelled 0.
        if (j % 16 != 0)
            return;
        char text[16];
        const int length = wsprintf(text, "%d", j / 16);
        TextOut(dc, x, y + inwards * RULER_TEXT_INSET, text, length);
    });
    SetTextAlign(dc, align);
    SelectObject(dc, old);
}

} // namespace

// Hands out a reference to the table in use, so a change made through it affects the next paint.
PaintPainters& paint_painters()
{
    return g_painters;
}

void paint_WM_PAINT()
{
    HWND display = graf_getHWndDisplay();
    if (!display)
        return;
    PAINTSTRUCT ps;
    BeginPaint(display, &ps);
    paint_OnDraw(ps);
    // Runs even when paint_OnDraw drew nothing, since each BeginPaint needs its EndPaint.
    EndPaint(display, &ps);
}

void paint_OnDraw(PAINTSTRUCT paintStruct)
{
    if (getGbPrinting() || getFatalErr())
        return;
    bool mayDraw = true;
    // Data is in flux during an undo step or while painting is barred. The text is marked dirty,
    // and the old picture stands in.
    if (!undo_inProgressIsEmpty() || !getOKToPaint()) {
        mayDraw = false;
        setTextDirty(1);
    }
    if (getPositionDirty())
        mayDraw = false;
    if (getInCommand()) {
        mayDraw = false;
        // The rectangle is remembered because BeginPaint has already validated it, so Windows
        // would not ask for it again by itself.
        addToIVPendingRect(&paintStruct.rcPaint);
    }
    ScopedCursor wait(WAIT_CURSOR);
    HWND display = graf_getHWndDisplay();
    RECT client{0, 0, 0, 0};
    GetClientRect(display, &client);
    if (mayDraw) {
        freePicture();
        g_memory = CreateCompatibleDC(paintStruct.hdc);
        g_bitmap = CreateCompatibleBitmap(paintStruct.hdc, client.right, client.bottom);
        g_keptBitmap = SelectObject(g_memory, g_bitmap);
        paint_drawView(g_memory, client);
    }
    // Also reached without a new picture, when the kept one is copied again. Before the first
    // permitted paint there is none, and nothing is copied.
    if (g_memory) {
        // Drawing left the memory DC in diagram units, while the copy below counts in pixels.
        textMapping(g_memory);
        textMapping(paintStruct.hdc);
        BitBlt(paintStruct.hdc, 0, 0, client.right - client.left, client.bottom - client.top, g_memory, 0, 0, SRCCOPY);
    }
}

void paint_drawView(HDC memory, const RECT& area)
{
    HRGN region = CreateRectRgnIndirect(&area);
    SelectClipRgn(memory, region);
    // SelectClipRgn works with a copy, so the region can go at once.
    DeleteObject(region);
    textMapping(memory);
    // Must come before paint_initDC, because the area is in pixels and the mapping is still one to
    // one.
    FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    paint_initDC(memory);
    drawtext_initFonts(memory, getZoomFactor());
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    // Must come after paint_initDC: the painters compare diagram units with the clip, so the
    // corners are converted with the mapping they will draw in.
    DPtoLP(memory, corners, 2);
    paint_setTrivClipRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    paintFrameAndShadow(memory);
    paint_all(memory);
    drawtext_destroyFonts();
    SelectClipRgn(memory, nullptr);
}

void paint_all(HDC dc)
{
    if (getGbPrinting())
        return;
    setTextDirty(0);
    if (getGlobalFlag(SHOW_PAGE_BREAKS_FLAG))
        paintPageGrid(dc);
    select_markSelections(0);
    // Measured on this DC, since the answer depends on its zoom, and set before the passes so that
    // the painters find the flags ready.
    setGbSkipInteriors(belowOnePixel(dc, gnUnit));
    setGbSkipShadow(belowOnePixel(dc, 2));
    paint_allGraphics(dc);
    paint_allText(dc);
}

void paint_createPassObjects()
{
    // Frees what an earlier pass may have left. On a first call the handles are null, which
    // DeleteObject turns down without effect.
    paint_deletePassObjects();
    g_passObjects.markBrush = CreateSolidBrush(paint_markColor());
    g_passObjects.shadowBrush = CreateSolidBrush(RGB(0, 0, 0));
    g_passObjects.outlinePen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    g_passObjects.dottedPen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
}

void paint_deletePassObjects()
{
    DeleteObject(g_passObjects.markBrush);
    DeleteObject(g_passObjects.shadowBrush);
    DeleteObject(g_passObjects.outlinePen);
    DeleteObject(g_passObjects.dottedPen);
    // Back to null handles, so the getters do not return deleted objects between passes.
    g_passObjects = PassObjects{};
}

// The setting itself, not a pass object: the text pass paints labels on it
// after the graphics pass has deleted its objects.
COLORREF paint_markColor()
{
    return getVisWarnColorForWarning(0x200);
}

HBRUSH paint_markBrush()
{
    return g_passObjects.markBrush;
}

HBRUSH paint_shadowBrush()
{
    return g_passObjects.shadowBrush;
}

HBRUSH paint_nullBrush()
{
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

HPEN paint_outlinePen()
{
    return g_passObjects.outlinePen;
}

HPEN paint_dottedPen()
{
    return g_passObjects.dottedPen;
}

void paint_allGraphics(HDC dc)
{
    paint_createPassObjects();
    draw_preparePens(dc);
    HGDIOBJ oldBrush = SelectObject(dc, paint_nullBrush());
    // The default pen for the painters. Their order below matters, since later ones draw over
    // earlier ones.
    HGDIOBJ oldPen = SelectObject(dc, g_passObjects.outlinePen);
    if (processorsMeetClip())
        for (tagMACHINE* machine : machinesInReach(false))
            g_painters.machineGraphics(machine, dc);
    g_painters.connectorGraphics(dc);
    g_painters.dirGraphics(dc);
    g_painters.switchGraphics(dc);
    g_painters.cabinetGraphics(dc);
    if (controllersMeetClip())
        g_painters.pcuGraphics(dc);
    if (stringsMeetClip())
        g_painters.hosGraphics(dc);
    if (printRulersShown())
        paintRulers(dc);
    // The old objects go back before the pass objects are deleted, as the outline pen may still be
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    draw_deletePens();
    paint_deletePassObjects();
}

void paint_allText(HDC dc)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    painttext_titleAndFooters(dc);
    const bool optimal = getGbOptimalScaling() != 0;
    SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
    // Optimal scaling overrides the clip test but not the hidden flag: hidden processors get no
    // text in either case.
    if ((processorsMeetClip() || optimal) && !getViewFlag(PROCESSORS_HIDDEN_VIEW_FLAG))
        for (tagMACHINE* machine : machinesInReach(optimal))
            g_painters.machineText(machine, dc);
    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    if (drawtext_classLegible(8) && (controllersMeetClip() || optimal))
        g_painters.pcuText(dc);
    g_painters.connectorText(dc);
    g_painters.dirText(dc);
    g_painters.switchText(dc);
    g_painters.cabinetText(dc);
    if (drawtext_classLegible(5) && (stringsMeetClip() || optimal))
        g_painters.hosText(dc);
    if (printRulersShown())
        paintRulerNumbers(dc);
    SetBkMode(dc, oldMode);
}

void paint_setTrivClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Widened by one unit on each side, without going below 0 or past 32767: 5 to 800 becomes 4 to
    // 801, while 0 and 32767 stay as they are. Top and bottom are taken unchanged.
    g_clip.left = left - 1 > 0 ? left - 1 : 0;
    g_clip.top = top;
    g_clip.right = right < CLIP_RIGHT_LIMIT ? right + 1 : right;
    g_clip.bottom = bottom;
}

RECT paint_getTrivClipRect()
{
    return g_clip;
}

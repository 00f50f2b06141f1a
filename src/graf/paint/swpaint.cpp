// Crossbar switches: box, port strip, link column, connectivity matrix,
// the ports' and links' lines and texts, and a stored configuration's
// matrix for dialogs and reports.
#include "graf/swpaint.h"

#include <algorithm>
#include <cstdlib>

#include <plat/text.h>

#include "di/switch.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/cablabel.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/lanepairs.h"
#include "graf/layparams.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/selmarks.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// On a crossbar this flag gives the whole outline the dotted pen; on a port or a link it
// suppresses the cell's separating line.
constexpr uint16_t XBAR_DISPLAY_DOTTED = 0x1;
constexpr uint16_t XBAR_TARGET_DASHED = 0x2000;
constexpr int32_t XBAR_MATRIX_CLASS = 3;
constexpr int32_t XBAR_NAME_CLASS = 2;
constexpr int32_t XBAR_SMALL_NAME_CLASS = 10;
// Index for getGlobalFlag: the cable descriptions beside the links are painted only while this
// flag is set.
constexpr int32_t XBAR_CABLE_DESCRIPTION_FLAG = 17;
// Radius in twips, 1/1440 inch each, so a dot is 116 twips across.
constexpr int32_t XBAR_TWIPS_DOT = 58;
constexpr int32_t XBAR_MAX_PLUGS = 32;
constexpr int32_t XBAR_MAX_SUBS = 64;

// The loops over lpPorts and the divisions into columns go by this count: a negative count becomes
// 0 and one of 40 becomes 32, so no index goes beyond 31.
int32_t xbarPortCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lPortCount, 0, XBAR_MAX_PLUGS);
}

int32_t xbarLinkCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lLinkCount, 0, XBAR_MAX_PLUGS);
}

bool xbarMarked(const DIAGPLACE& place)
{
    return (place.wMarks & SELMARK_SELECTED) && getGbPrintingWYSIWYG(0);
}

// Switches and links count as in the clip when right + 2 passes its left.
bool xbarInClipWide(const RECT& box)
{
    // The 2 units are the width of the shadow that switch_paintGraphics adds at the right. With
    // clip.left at 100, a box ending at 99 still counts (101 > 100) and one ending at 98 does not.
    const RECT clip = paint_getTrivClipRect();
    return box.right + 2 > clip.left && box.left <= clip.right;
}

// Tests the horizontal reach of a link together with its cable line, which can extend beyond the
// link's own cell. A zero lRightX means that no such reach is recorded, and the cell's rectangle
// stands in for it.
bool xbarSpanInClip(const DIAGPLACE& place)
{
    const RECT clip = paint_getTrivClipRect();
    const int32_t left = place.lRightX ? place.lLeftX : place.rc.left;
    const int32_t right = place.lRightX ? place.lRightX : place.rc.right;
    return right > clip.left && left <= clip.right;
}

int32_t xbarLinkColumn()
{
    return layoutParams().gnInterfacePitch;
}

int32_t xbarDotRadius(HDC dc)
{
    return GetMapMode(dc) == MM_TWIPS ? XBAR_TWIPS_DOT : 1;
}

// The radius is in logical units of the DC, so callers pick it by mapping mode through
// xbarDotRadius or by cell size. The bounding box is twice the radius wide and high.
BOOL xbarDot(HDC dc, int32_t x, int32_t y, int32_t radius)
{
    return Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
}

// Stands in for the matrix of a switch with one port and one link, where there is only one
// possible connection. It returns TRUE so that switch_paintConfigConnectivity can hand the result
// straight on.
BOOL xbarDiagonal(HDC dc, const RECT& box)
{
    draw_line(dc, box.left, box.bottom, box.right, box.top, draw_pen(DRAWPEN_DOTTED_CONNECTION));
    return TRUE;
}

// One segment of the matrix in a pen made for it; a horizontal one starts
// a unit left of its port so that it joins the port's line.
void xbarSegment(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool permitted, BOOL selected)
{
    // Black is a connection that is only defined. A permitted one takes the mark colour, except on
    // a selected crossbar, whose background is already filled with the mark brush; there it is
    // drawn in white to stand out.
    const COLORREF color = !permitted ? RGB(0, 0, 0) : selected ? RGB(255, 255, 255) : paint_markColor();
    HPEN pen = CreatePen(PS_SOLID, draw_connectivityPenWidth(), color);
    if (!pen) {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    draw_line(dc, y1 == y2 ? x1 - 1 : x1, y1, x2, y2, pen);
    DeleteObject(pen);
}

// The state a walk of one port's or link's connections reaches: defined
// from the first defined connection on (for a selected connection, defined
// or permitted), permitted from the first selected permitted one on.
struct XbarWalk {
    // Both states only ever go from false to true, so the order of the steps decides where a line
    // begins, and each line needs a fresh walk. permitted never holds without defined, because the
    // step that sets it sets both. If only link 2 of links 0 to 3 is defined, a walk from 3 down
    // to 0 is undefined at 3 and defined at 2, 1 and 0.
    bool defined = false;
    bool permitted = false;
    void step(const tagSWITCH* crossbar, int32_t port, int32_t link)
    {
        const bool isPermitted = switch_isConnectionPermitted(crossbar, port, link);
        if (switch_isConnectionSelected(crossbar, port, link)) {
            defined = defined || switch_isConnectionDefined(crossbar, port, link) || isPermitted;
            permitted = permitted || isPermitted;
        } else {
            defined = defined || switch_isConnectionDefined(crossbar, port, link);
        }
    }
};

// Reading the pen uses up the crossbar-hop mark that the selection walk set on this port or link:
// the next call for the same place returns the outline pen unless the mark has been set again.
// Call it once per line drawn. The cast is needed because ~ widens the mask to int.
HGDIOBJ xbarDiagramPen(DIAGPLACE& place)
{
    if (place.wMarks & SELMARK_CROSSBAR_HOP) {
        place.wMarks = static_cast<uint16_t>(place.wMarks & ~SELMARK_CROSSBAR_HOP);
        return draw_pen(DRAWPEN_HIGHLIGHT);
    }
    return paint_outlinePen();
}

int32_t xbarPlacedCount()
{
    int32_t count = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH))
        count += dgm_isPlaced(reinterpret_cast<tagSWITCH*>(record)->place) ? 1 : 0;
    return count;
}

// Looks for the record's address in the selection list; without a list nothing is selected.
bool xbarInSelection(const tagHEADER* record)
{
    OCL list = getOCLSelected();
    return list && ocl_getIndex(list, reinterpret_cast<intptr_t>(record)) >= 0;
}

// Puts the DC's text alignment back afterwards, so callers can mix alignments without affecting
// each other.
void xbarText(HDC dc, UINT align, int32_t x, int32_t y, const char* text)
{
    const UINT old = SetTextAlign(dc, align);
    TextOut(dc, x, y, text, lstrlen(text));
    pagetest_markText(dc, text, x, y);
    SetTextAlign(dc, old);
}

} // namespace

// Paints from back to front: mark fill, shadow, matrix, outline, then the ports and links with
// their lines. Horizontal positions come from the placed rectangle, while vertical ones are built
// from the row positions, with box.bottom serving as a height below crossbarRowY. The link column
// lies between xs and box.right and starts only at the lower edge of the port strip: with
// box.right at 300 and a column 20 wide, xs is 280.
void switch_paintGraphics(tagSWITCH* crossbar, HDC dc)
{
    paint_checkedRecord(crossbar, TYPE_SWITCH);
    const RECT& box = crossbar->place.rc;
    const int32_t top = crossbarRowY;
    const int32_t strip = crossbarPortsTop();
    const int32_t bottom = crossbarRowY + box.bottom;
    const int32_t xs = box.right - xbarLinkColumn();
    HGDIOBJ oldPen = nullptr;
    if (xbarInClipWide(box)) {
        pagetest_markBox(&crossbar->place);
        const BOOL selected = xbarMarked(crossbar->place);
        // The fills must come first, since they would cover the matrix and the outlines.
        if (selected) {
            const RECT body{box.left, top, xs, bottom};
            const RECT column{box.left, strip, box.right, bottom};
            FillRect(dc, &body, paint_markBrush());
            FillRect(dc, &column, paint_markBrush());
        }
        // The crossbar's outline has a step where the link column begins, so the shadow takes two
        // polygons: one beside the port strip, and one along the bottom and up the right side of
        // the link column.
        if (!getGbSkipShadow()) {
            const POINT column[] = {{xs, top + 2}, {xs + 2, top + 2}, {xs + 2, strip}, {xs, strip}};
            const POINT under[] = {{box.left + 2, bottom},     {box.left + 2, bottom + 2}, {box.right + 2, bottom + 2},
                                   {box.right + 2, strip + 2}, {box.right, strip + 2},     {box.right, bottom}};
            HGDIOBJ oldBrush = SelectObject(dc, paint_shadowBrush());
            Polygon(dc, column, 4);
            Polygon(dc, under, 6);
            SelectObject(dc, oldBrush);
        }
        // The matrix depends on the same text class as the port and link names in
        // switch_paintText, so both appear and vanish together as the scale changes.
        if (drawtext_classLegible(XBAR_MATRIX_CLASS))
            switch_paintConnectivity(dc, crossbar, RECT{box.left, strip, xs, bottom}, selected);
        HPEN pen = (crossbar->wFlags & XBAR_DISPLAY_DOTTED) ? paint_dottedPen() : paint_outlinePen();
        oldPen = SelectObject(dc, pen);
        const POINT body[] = {{box.left, top}, {box.left, bottom}, {xs, bottom}, {xs, top}, {box.left, top}};
        const POINT column[] = {{xs, bottom}, {box.right, bottom}, {box.right, strip}, {xs, strip}, {xs, bottom}};
        draw_polyline(dc, body, 5, pen);
        draw_polyline(dc, column, 5, pen);
        draw_line(dc, box.left, strip, xs, strip, pen);
    }
    // Ports and links are visited even when the crossbar's own box is outside the clip, because
    // their cable lines can still cross it; each of them does its own clip test.
    for (int32_t i = 0; i < xbarPortCount(crossbar); ++i)
        xbarPort_paintGraphics(crossbar->lpPorts[i], dc);
    for (int32_t i = 0; i < xbarLinkCount(crossbar); ++i)
        xbarLink_paintGraphics(crossbar->lpLinks[i], dc);
    // oldPen is set only when the box was painted; otherwise this function selected no pen and
    // there is nothing to put back.
    if (oldPen)
        SelectObject(dc, oldPen);
}

// Returns TRUE when the port's cell lies in the clip and was painted. The connection line to
// lpSuper is painted in either case, as it may run through the clip while the cell is outside.
BOOL xbarPort_paintGraphics(tagPORT* port, HDC dc)
{
    paint_checkedRecord(&port->cm, TYPE_PORT);
    // A reference on purpose: the vertical extent set below is stored in the port's placement and
    // stays there after painting.
    RECT& box = port->cm.place.rc;
    const RECT clip = paint_getTrivClipRect();
    BOOL result = FALSE;
    if (box.right > clip.left && box.left <= clip.right) {
        pagetest_markBox(&port->cm.place);
        box.top = crossbarRowY;
        box.bottom = crossbarPortsTop();
        // The selection mark takes precedence, so a selected port does not show its warning
        // colour.
        if (xbarMarked(port->cm.place))
            FillRect(dc, &box, paint_markBrush());
        else if (port->cm.place.wVisWarnings && getGbPrintingWYSIWYG(1))
            FillRect(dc, &box, draw_warningBrush(visualWarningIndex(port->cm.place.wVisWarnings)));
        if (!getGbSkipInteriors() && !(port->cm.wDrawFlags & XBAR_DISPLAY_DOTTED))
            draw_line(dc, box.right, box.top, box.right, box.bottom, paint_outlinePen());
        result = TRUE;
    }
    cab_paintConnectionLine(dc, &port->cm, port->lpSuper, crossbarRowY);
    return result;
}

void xbarLink_paintGraphics(tagLINK* link, HDC dc)
{
    paint_checkedRecord(link, TYPE_LINK);
    const RECT& box = link->place.rc;
    const RECT clip = paint_getTrivClipRect();
    // A link's rectangle is measured from the lower edge of the port strip, not from the top of
    // the diagram, so both edges are shifted before they are compared with the clip or drawn.
    const int32_t top = crossbarPortsTop() + box.top;
    const int32_t bottom = crossbarPortsTop() + box.bottom;
    if (xbarInClipWide(box) && top <= clip.bottom && bottom > clip.top) {
        pagetest_markBox(&link->place);
        if (xbarMarked(link->place)) {
            const RECT fill{box.left, top, box.right, bottom};
            FillRect(dc, &fill, paint_markBrush());
        }
        if (!getGbSkipInteriors() && !(link->wFlags & XBAR_DISPLAY_DOTTED))
            draw_line(dc, box.left, bottom, box.right, bottom, paint_outlinePen());
    }
    // The cable line has its own, wider test, so it can be painted when the cell above was
    // skipped.
    if (!xbarSpanInClip(link->place))
        return;
    pagetest_markBox(&link->place);
    // The count bounds what firstVisCuIPort may look at in lpSubs; the point count is likewise
    // held to 6 before aPoints is read.
    const int32_t subs = std::clamp(link->lSubCount, 0, XBAR_MAX_SUBS);
    const int32_t points = std::clamp(link->line.lPointCount, 0, 6);
    // Without a laid-out line, a link that has something attached gets a short stub half a link
    // column long, gnUnit / 2 below its top edge. A link with nothing attached gets none.
    if (points == 0) {
        const int32_t y = top + gnUnit / 2;
        if (subs > 0)
            draw_line(dc, box.right, y, box.right + xbarLinkColumn() / 2, y, draw_pen(DRAWPEN_CABLE));
        return;
    }
    // The first visible attached interface determines the pen for the whole line; if there is
    // none, or it has no place in the diagram, no line is drawn.
    tagHEADER* target = firstVisCuIPort(link->lpSubs, subs);
    const DIAGPLACE* place = target ? dgm_place(target) : nullptr;
    if (!place)
        return;
    const auto* end = reinterpret_cast<const tagCMINT*>(target);
    HPEN pen = paint_cableEndPen(end, (link->place.wMarks & SELMARK_ON_CONNECTION) != 0,
                                 (end->wDrawFlags & XBAR_TARGET_DASHED) != 0);
    if (pen)
        draw_polyline(dc, link->line.aPoints, points, pen);
}

// Draws each port's line from its lowest defined link up to the port strip, and each link's line
// from its leftmost defined port right to the link column, then puts dots on the connections. The
// box is the matrix alone, without the strip and the column.
void switch_paintConnectivity(HDC dc, tagSWITCH* crossbar, const RECT& box, BOOL selected)
{
    paint_checkedRecord(crossbar, TYPE_SWITCH);
    const int32_t P = xbarPortCount(crossbar);
    const int32_t L = xbarLinkCount(crossbar);
    // Also keeps the cell sizes below from dividing by zero.
    if (P == 0 || L == 0)
        return;
    if (P == 1 && L == 1) {
        xbarDiagonal(dc, box);
        return;
    }
    // Lines run through the middle of their cells: a box from 0 to 100 with 4 ports gives cw 25
    // and x0 12, hence columns at 12, 37, 62 and 87. Any remainder of the division stays unused at
    // the right or bottom.
    const int32_t cw = (box.right - box.left) / P;
    const int32_t rh = (box.bottom - box.top) / L;
    const int32_t x0 = box.left + cw / 2;
    const int32_t y0 = box.top + rh / 2;
    for (int32_t i = 0; i < P; ++i) {
        XbarWalk walk;
        const int32_t x = x0 + cw * i;
        // Runs from the bottom link upwards, as the line has to continue from its first connection
        // to the port's name. Each segment reaches up to the next row; at h = 0 that would be
        // above the box, so max stops it at box.top.
        for (int32_t h = L - 1; h >= 0; --h) {
            walk.step(crossbar, i, h);
            if (walk.defined)
                xbarSegment(dc, x, y0 + rh * h, x, std::max<int32_t>(box.top, y0 + rh * (h - 1)), walk.permitted,
                            selected);
        }
    }
    // The same for the links, with the walk from left to right so that the line continues to the
    // link column; min keeps the last segment from passing the box's right edge.
    for (int32_t n = L - 1; n >= 0; --n) {
        XbarWalk walk;
        const int32_t y = y0 + rh * n;
        for (int32_t i = 0; i < P; ++i) {
            walk.step(crossbar, i, n);
            if (walk.defined)
                xbarSegment(dc, x0 + cw * i, y, std::min<int32_t>(box.right, x0 + cw * (i + 1)), y, walk.permitted,
                            selected);
        }
    }
    // The dots come after all the lines so that no line crosses over them. The null pen leaves
    // them without an outline.
    const int32_t radius = xbarDotRadius(dc);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH chosen = CreateSolidBrush(selected ? RGB(255, 255, 255) : paint_markColor());
    HGDIOBJ oldBrush = SelectObject(dc, black);
    for (int32_t i = 0; i < L; ++i) {
        for (int32_t j = 0; j < P; ++j) {
            const bool isSelected = switch_isConnectionSelected(crossbar, j, i);
            // A selected connection gets its dot for being permitted, any other for being defined.
            const bool counts =
                isSelected ? switch_isConnectionPermitted(crossbar, j, i) : switch_isConnectionDefined(crossbar, j, i);
            if (!counts)
                continue;
            SelectObject(dc, isSelected ? chosen : black);
            xbarDot(dc, x0 + cw * j, y0 + rh * i, radius);
        }
    }
    // GDI does not delete a brush that is still selected, so the old objects go back in first.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(chosen);
    DeleteObject(black);
}

// Draws a window of a stored configuration's matrix: columns and rows set the cell size, portCount
// and linkCount how many lines are drawn, so a window with fewer ports than columns leaves cells
// free at the right. Unlike switch_paintConnectivity it draws full lines for all ports and links
// in the window and shows by the dot's colour whether a connection is defined.
BOOL switch_paintConfigConnectivity(HDC dc, tagSWITCH* crossbar, int32_t config, const RECT& box, int32_t firstPort,
                                    int32_t portCount, int32_t columns, int32_t firstLink, int32_t linkCount,
                                    int32_t rows, int32_t lineWidth, BOOL forDiagram)
{
    paint_checkedRecord(crossbar, TYPE_SWITCH);
    // The ranges stay inside the switch's own ports and links.
    firstPort = std::clamp(firstPort, 0, xbarPortCount(crossbar));
    firstLink = std::clamp(firstLink, 0, xbarLinkCount(crossbar));
    // The counts depend on the starts, so the starts are clamped first. With 8 ports, firstPort 6
    // and portCount 4, only 2 ports remain.
    portCount = std::clamp(portCount, 0, xbarPortCount(crossbar) - firstPort);
    linkCount = std::clamp(linkCount, 0, xbarLinkCount(crossbar) - firstLink);
    // An empty window counts as success, and neither division below can meet a zero.
    if (rows <= 0 || columns <= 0 || portCount == 0 || linkCount == 0)
        return TRUE;
    if (forDiagram && xbarPortCount(crossbar) == 1 && xbarLinkCount(crossbar) == 1)
        return xbarDiagonal(dc, box);
    // Where the y axis of the mapping mode points up, the box's bottom can be less than its top
    // and rh is negative. The row positions still come out right, and the report's radius uses
    // absolute values for this reason.
    const int32_t rh = (box.bottom - box.top) / rows;
    const int32_t cw = (box.right - box.left) / columns;
    // A report's dot is a third of the smaller of a column and a row across,
    // so that it shows at any size of matrix; every line runs through the
    // middle of its column or row, under its label.
    const int32_t radius = forDiagram ? xbarDotRadius(dc) : std::min(std::abs(cw), std::abs(rh)) / 6;
    // For a report with columns 30 wide and rows 24 high, the radius is 24 / 6 = 4 and the dot 8
    // across.
    const int32_t x0 = box.left + cw / 2;
    const int32_t y0 = box.top + rh / 2;
    // Port lines end at the last row drawn, which lies above the box's bottom when rows is greater
    // than linkCount.
    const int32_t ylast = y0 + rh * (linkCount - 1);
    BOOL result = TRUE;
    // The report's port lines take the caller's pen: note it and put it back.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, oldPen);
    // Selecting a stock brush and putting the old one back is how the caller's brush is learned;
    // the dots change the brush many times before it is restored.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, oldBrush);
    // k counts in the switch's own ports, while the position counts from the start of the window,
    // hence k - firstPort.
    for (int32_t k = firstPort; k < firstPort + portCount; ++k) {
        const int32_t x = x0 + cw * (k - firstPort);
        if (forDiagram) {
            draw_line(dc, x, box.top, x, ylast, static_cast<HPEN>(xbarDiagramPen(crossbar->lpPorts[k]->cm.place)));
        } else {
            MoveToEx(dc, x, box.top, nullptr);
            result = LineTo(dc, x, ylast);
        }
    }
    HPEN reportPen = forDiagram ? nullptr : CreatePen(PS_SOLID, lineWidth, RGB(0, 0, 0));
    // If the pen could not be made, the link lines are drawn in the caller's pen, as the port
    // lines were.
    if (reportPen)
        SelectObject(dc, reportPen);
    for (int32_t l = firstLink; l < firstLink + linkCount; ++l) {
        const int32_t y = y0 + rh * (l - firstLink);
        if (forDiagram) {
            draw_line(dc, x0, y, box.right, y, static_cast<HPEN>(xbarDiagramPen(crossbar->lpLinks[l]->place)));
        } else {
            MoveToEx(dc, x0, y, nullptr);
            result = LineTo(dc, box.right, y);
        }
    }
    // Takes reportPen out of the DC as well as removing the dots' outline.
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (int32_t k = firstPort; k < firstPort + portCount; ++k) {
        for (int32_t l = firstLink; l < firstLink + linkCount; ++l) {
            const bool defined = swConfig_isConnectionDefined(crossbar, config, k, l);
            // An undefined connection gets a white dot, which blanks out the crossing of the two
            // lines so that it does not read as a connection.
            SelectObject(dc, GetStockObject(defined ? BLACK_BRUSH : WHITE_BRUSH));
            result = xbarDot(dc, x0 + cw * (k - firstPort), y0 + rh * (l - firstLink), radius);
        }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (reportPen)
        DeleteObject(reportPen);
    // The window holds at least one cell here, so the result is that of the last dot drawn.
    return result;
}

// Paints the names in two stages of legibility: first the crossbar's own name, then, only if the
// matrix class can be read too, those of its ports and links.
void switch_paintText(tagSWITCH* crossbar, HDC dc)
{
    paint_checkedRecord(crossbar, TYPE_SWITCH);
    const RECT& box = crossbar->place.rc;
    if (!xbarInClipWide(box))
        return;
    // In a report the asterisk tells the selected crossbar from the others, so it is left out when
    // only one is placed.
    if (getGbReportDrawing() && xbarInSelection(&crossbar->hdr) && xbarPlacedCount() > 1) {
        HFONT font = drawtext_createFont(dc, deviceInterfaceRowY - cuInterfaceRowY);
        HGDIOBJ old = SelectObject(dc, font);
        xbarText(dc, TA_TOP | TA_LEFT, box.right + 2, crossbarRowY, "*");
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // Tries the normal class first, then the small one. If neither is legible the function stops,
    // and the port and link names are not tried either.
    const int32_t nameClass = drawtext_classLegible(XBAR_NAME_CLASS)         ? XBAR_NAME_CLASS
                              : drawtext_classLegible(XBAR_SMALL_NAME_CLASS) ? XBAR_SMALL_NAME_CLASS
                                                                             : -1;
    if (nameClass < 0)
        return;
    HGDIOBJ oldFont = drawtext_selectClassFont(nameClass, dc);
    xbarText(dc, TA_TOP | TA_CENTER, crossbar->place.lTextX, crossbarRowY + box.bottom / 2, crossbar->szName);
    if (drawtext_classLegible(XBAR_MATRIX_CLASS)) {
        // The return value is dropped on purpose: it would be the name font, whereas oldFont
        // already holds the font that must be restored at the end.
        drawtext_selectClassFont(XBAR_MATRIX_CLASS, dc);
        // Starts the counter again for each crossbar, before the cable texts of its ports.
        cab_setStaggerCounter(0);
        for (int32_t i = 0; i < xbarPortCount(crossbar); ++i)
            xbarPort_paintText(crossbar->lpPorts[i], dc);
        for (int32_t i = 0; i < xbarLinkCount(crossbar); ++i)
            xbarLink_paintText(crossbar->lpLinks[i], dc);
    }
    SelectObject(dc, oldFont);
}

void xbarPort_paintText(tagPORT* port, HDC dc)
{
    paint_checkedRecord(&port->cm, TYPE_PORT);
    const RECT& box = port->cm.place.rc;
    // Bottom alignment makes the name stand on the lower edge of the port strip, centred in its
    // cell.
    xbarText(dc, TA_BOTTOM | TA_CENTER, (box.left + box.right) / 2, crossbarPortsTop(), port->szName);
    cab_paintStringCableText(dc, &port->cm, crossbarRowY);
}

void xbarLink_paintText(tagLINK* link, HDC dc)
{
    paint_checkedRecord(link, TYPE_LINK);
    const RECT& box = link->place.rc;
    const int32_t y = crossbarPortsTop() + box.bottom;
    xbarText(dc, TA_BOTTOM | TA_CENTER, (box.left + box.right) / 2, y, link->szName);
    if (!getGlobalFlag(XBAR_CABLE_DESCRIPTION_FLAG) || link->lSubCount <= 0)
        return;
    // Goes by the first attached record, visible or not, whereas xbarLink_paintGraphics looks for
    // the first visible one.
    const tagHEADER* first = link->lpSubs[0];
    if (!first)
        return;
    // Only these types may be read as tagCMINT, which the cast below relies on.
    switch (first->type) {
    case TYPE_CUINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CONNECTOR:
        cab_paintSideCableText(dc, reinterpret_cast<const tagCMINT*>(first), box.right, y);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void switch_paintAllGraphics(HDC dc)
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* crossbar = reinterpret_cast<tagSWITCH*>(record);
        // Uses the same test as xbarPlacedCount, so the switches painted are the ones counted for
        // the asterisk.
        if (dgm_isPlaced(crossbar->place))
            switch_paintGraphics(crossbar, dc);
    }
}

void switch_paintAllText(HDC dc)
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* crossbar = reinterpret_cast<tagSWITCH*>(record);
        if (dgm_isPlaced(crossbar->place))
            switch_paintText(crossbar, dc);
    }
}

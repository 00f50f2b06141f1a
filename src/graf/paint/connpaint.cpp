// Connectors: the patchports of cabinets' panels and the converters, on the
// connection lines between the bands, with their lines down and up and
// their labels.
#include <algorithm>

#include <plat/text.h>

#include "di/cmint.h"
#include "di/panel.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/cablabel.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "objs/globalflags.h"
#include "objs/op.h"

namespace {

constexpr int32_t PENTAGON_FLAG = 22;
constexpr int32_t PENTAGON_HEIGHT = 7;
constexpr int32_t HEXAGON_HEIGHT = 14;
constexpr uint16_t CONNECTOR_MARK_SELECTED = 0x1;
constexpr uint16_t CONNECTOR_MARK_SELECTED_CONTAINER = 0x4;
constexpr uint16_t CONNECTOR_DISPLAY_DOTTED = 0x1;
constexpr uint16_t EDGE_AT_BOTTOM = 2;
constexpr int32_t LABEL_FONT_CLASS = 11;

// A right edge of 0 marks a box that has no place yet and fails the test. Both clip edges count as
// inside, and only x is compared, so a box above or below the clip still passes.
bool placedInClip(const tagCONNECTOR* connector)
{
    const RECT& box = connector->cm.place.rc;
    const RECT clip = paint_getTrivClipRect();
    return box.right != 0 && box.right >= clip.left && box.left <= clip.right;
}

// The converter shape preference lives in the profile: read once a pass.
bool pentagonPreferred()
{
    return getGlobalFlag(PENTAGON_FLAG) != 0;
}

// Fills the outline first and then, for a patchport, draws one heavier edge over it. Pen and brush
// are exchanged only where needed, and a null old handle means there is nothing to put back.
void paintShape(tagCONNECTOR* connector, HDC dc, bool pentagon)
{
    const RECT& box = connector->cm.place.rc;
    pagetest_markBox(&connector->cm.place);
    const bool patchport = connector->wKind == CONNECTOR_PATCHPORT;
    // The pentagon preference matters to converters alone; a patchport is a rectangle whatever it
    // says.
    const int32_t corners = patchport ? 4 : pentagon ? 5 : 6;
    HGDIOBJ oldPen = nullptr;
    if (connector->cm.wDrawFlags & CONNECTOR_DISPLAY_DOTTED)
        oldPen = SelectObject(dc, paint_dottedPen());
    // Six is the largest corner count. Polygon reads only the first corners entries, so the rest
    // may stay unset for the other shapes.
    POINT points[6];
    if (patchport) {
        points[0] = {box.left, box.top};
        points[1] = {box.right, box.top};
        points[2] = {box.right, box.bottom};
        points[3] = {box.left, box.bottom};
    } else {
        // The converter's size comes from gnConverterWidth and the height constant, with the box
        // giving just its left and top.
        ellipse_polygon(points, corners, gnConverterWidth, pentagon ? PENTAGON_HEIGHT : HEXAGON_HEIGHT, box.left,
                        box.top);
    }
    HGDIOBJ oldBrush = nullptr;
    if ((connector->cm.place.wMarks & CONNECTOR_MARK_SELECTED) && getGbPrintingWYSIWYG(0))
        oldBrush = SelectObject(dc, paint_markBrush());
    Polygon(dc, points, corners);
    if (patchport) {
        // The heavy edge overhangs the box by one unit on each side: a box from 10 to 20 gets a
        // line from 9 to 21.
        const int32_t y = connector->wOrientation == EDGE_AT_BOTTOM ? box.bottom : box.top;
        const POINT edge[2] = {{box.left - 1, y}, {box.right + 1, y}};
        draw_polyline(dc, edge, 2, draw_pen(DRAWPEN_PERMANENT_TRUNK));
    }
    if (oldBrush)
        SelectObject(dc, oldBrush);
    if (oldPen)
        SelectObject(dc, oldPen);
}

// The line down to the object below; false when that object's line has no
// pen, which leaves the line above undrawn too.
bool paintLineDown(tagCONNECTOR* connector, HDC dc)
{
    // Having nothing to draw still counts as success, so the caller goes on to the line above.
    if (!connector->lpLower)
        return true;
    const tagHEADER* below = skipHiddenPatchportsDownwards(connector->lpLower);
    // At most six points are drawn, however many the line claims; a count of 0 or less draws
    // nothing.
    const int32_t count = std::min(connector->ownLine.lPointCount, 6);
    if (!below || !cmInt_isCableEnd(below) || count <= 0 || !cab_routeMeetsClip(connector->ownLine))
        return true;
    const auto* end = reinterpret_cast<const tagCMINT*>(below);
    // The object below chooses the pen, including its mark for the selected connection, not the
    // connector whose points are drawn.
    HPEN pen = paint_cableEndPen(end, (end->place.wMarks & CAB_MARK_ON_SELECTED_CONNECTION) != 0, FALSE);
    if (!pen)
        return false;
    draw_cablePolyline(dc, connector->ownLine.aPoints, count, pen, TRUE, TRUE);
    return true;
}

// The connectors whose painting reaches into the clip, in pool order.
template <class Paint> void forEachConnector(Paint paint)
{
    for (tagHEADER* record :
         paintreach_walk<tagHEADER>(PAINTREACH_CONNECTORS, [] { return op_recordsOf(TYPE_CONNECTOR); }))
        paint(reinterpret_cast<tagCONNECTOR*>(record));
}

// The box test guards the shape alone. The lines are tried even when the box lies outside the
// clip, because a route can cross the clip while its box does not.
void paintGraphics(tagCONNECTOR* connector, HDC dc, bool pentagon)
{
    if (placedInClip(connector))
        paintShape(connector, dc, pentagon);
    if (!paintLineDown(connector, dc))
        return;
    const bool upperIsConnector = connector->lpUpper && connector->lpUpper->type == TYPE_CONNECTOR;
    // The upward line is drawn here in three cases: a parallel connector, a connector directly
    // above, or a hidden connection. In other cases this function leaves it out.
    if (cmInt_isParallel(connector) || upperIsConnector || (connector->cm.wDrawFlags & CAB_DISPLAY_HIDDEN_CONNECTION))
        cab_paintConnectionLine(dc, &connector->cm, connector->lpUpper, connector->cm.place.rc.top);
}

} // namespace

// Reads the shape preference on each call; painting many connectors goes through
// connector_paintAllGraphics, which reads it once.
void connector_paintGraphics(tagCONNECTOR* connector, HDC dc)
{
    paintGraphics(connector, dc, pentagonPreferred());
}

// Writes the patchport's own label inside the box and then the connector label. Unlike the
// graphics, all of it is skipped when the box is outside the clip.
void connector_paintText(tagCONNECTOR* connector, HDC dc)
{
    if (!placedInClip(connector))
        return;
    const RECT& box = connector->cm.place.rc;
    if (connector->wKind == CONNECTOR_PATCHPORT && drawtext_classLegible(LABEL_FONT_CLASS)) {
        HGDIOBJ oldFont = drawtext_selectClassFont(LABEL_FONT_CLASS, dc);
        const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_CENTER);
        const COLORREF oldColor = GetBkColor(dc);
        int oldMode = 0;
        // Both branches store the mode they replace, so the single restore below fits either one.
        // In transparent mode the letters leave the fill beneath them visible.
        if ((connector->cm.place.wMarks & CONNECTOR_MARK_SELECTED_CONTAINER) && getGbPrintingWYSIWYG(0)) {
            SetBkColor(dc, getVisWarnColorForWarning(0x200));
            oldMode = SetBkMode(dc, TRANSPARENT);
        } else {
            oldMode = SetBkMode(dc, OPAQUE);
        }
        const char* label = patchport_szLabel(connector);
        // The middle of the box goes with TA_CENTER: edges 10 and 20 put the centre of the label
        // at 15.
        const int32_t x = (box.left + box.right) / 2;
        TextOut(dc, x, box.top + 1, label, lstrlen(label));
        pagetest_markText(dc, label, x, box.top + 1);
        SetBkMode(dc, oldMode);
        SetBkColor(dc, oldColor);
        SetTextAlign(dc, oldAlign);
        SelectObject(dc, oldFont);
    }
    // Stands outside the font test, so converters, and patchports whose own label is too small to
    // read, get this label too.
    cab_paintConnectorLabel(dc, connector);
}

void connector_paintAllGraphics(HDC dc)
{
    // Taken before the walk and captured by value, so all converters of the pass get the same
    // shape.
    const bool pentagon = pentagonPreferred();
    forEachConnector([dc, pentagon](tagCONNECTOR* connector) { paintGraphics(connector, dc, pentagon); });
}

void connector_paintAllText(HDC dc)
{
    forEachConnector([dc](tagCONNECTOR* connector) { connector_paintText(connector, dc); });
}

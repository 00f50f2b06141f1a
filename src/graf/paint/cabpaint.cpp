// Cabinets: the boxes that stand for the cabinets holding patchports, with
// a drop shadow and three rows of text.
#include <plat/text.h>

#include "di/viswarn.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "objs/op.h"

namespace {

constexpr uint16_t CABINET_MARK_SELECTED = 0x1;
constexpr uint16_t CABINET_MARK_SELECTED_CONTAINER = 0x4;

// The cabinets whose box meets the clip's x range, in pool order.
template <class Paint> void forEachCabinet(Paint paint)
{
    for (tagHEADER* record : paintreach_walk<tagHEADER>(PAINTREACH_CABINETS, [] { return op_recordsOf(TYPE_CABINET); }))
        paint(reinterpret_cast<tagCABINET*>(record));
}

int32_t cabinetFontClass()
{
    if (drawtext_classLegible(10))
        return 10;
    return drawtext_classLegible(2) ? 2 : -1;
}

} // namespace

void cabinet_paintGraphics(tagCABINET* cabinet, HDC dc)
{
    const RECT& box = cabinet->place.rc;
    const RECT clip = paint_getTrivClipRect();
    if (box.right == 0 || box.right < clip.left || box.left > clip.right)
        return;
    if ((cabinet->place.wMarks & CABINET_MARK_SELECTED) && getGbPrintingWYSIWYG(0))
        FillRect(dc, &box, paint_markBrush());
    const POINT edges[] = {{box.left, box.bottom}, {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}};
    draw_polyline(dc, edges, 4, paint_outlinePen());
    if (!getGbSkipShadow()) {
        const POINT shadow[] = {{box.left + 2, box.bottom},      {box.left + 2, box.bottom + 2},
                                {box.right + 2, box.bottom + 2}, {box.right + 2, box.top + 2},
                                {box.right, box.top + 2},        {box.right, box.bottom}};
        HGDIOBJ oldBrush = SelectObject(dc, paint_shadowBrush());
        Polygon(dc, shadow, 6);
        SelectObject(dc, oldBrush);
    }
    draw_line(dc, box.left, box.bottom, box.right, box.bottom, paint_outlinePen());
}

void cabinet_paintText(tagCABINET* cabinet, HDC dc)
{
    const RECT& box = cabinet->place.rc;
    const RECT clip = paint_getTrivClipRect();
    if (box.right == 0 || box.right <= clip.left || box.left > clip.right)
        return;
    const int32_t fontClass = cabinetFontClass();
    if (fontClass < 0)
        return;
    HGDIOBJ oldFont = drawtext_selectClassFont(fontClass, dc);
    const bool marked = (cabinet->place.wMarks & CABINET_MARK_SELECTED_CONTAINER) && getGbPrintingWYSIWYG(0);
    const COLORREF oldColor = SetBkColor(dc, marked ? getVisWarnColorForWarning(0x200) : RGB(255, 255, 255));
    const int oldMode = SetBkMode(dc, OPAQUE);
    const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_CENTER);
    // Rows a quarter of the height apart, counted in whole eighths, so that
    // a cabinet lower than 8 units writes its three texts on one row.
    const int32_t eighth = (box.bottom - box.top) / 8;
    const struct {
        const char* text;
        int32_t y;
    } rows[] = {{cabinet->szId, box.top + eighth},
                {cabinet->szDescription, box.top + 3 * eighth},
                {cabinet->szSerial, box.top + 5 * eighth}};
    // A text longer than the cabinet is wide is cut at its edges, not written
    // over its neighbours or the page's edge.
    const RECT inside{box.left + 1, box.top + 1, box.right, box.bottom};
    for (const auto& row : rows) {
        ExtTextOut(dc, cabinet->place.lTextX, row.y, ETO_CLIPPED, &inside, row.text,
                   static_cast<UINT>(lstrlen(row.text)), nullptr);
        pagetest_markText(dc, row.text, cabinet->place.lTextX, row.y);
    }
    SetTextAlign(dc, oldAlign);
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldColor);
    SelectObject(dc, oldFont);
}

void cabinet_paintAllGraphics(HDC dc)
{
    forEachCabinet([dc](tagCABINET* cabinet) { cabinet_paintGraphics(cabinet, dc); });
}

void cabinet_paintAllText(HDC dc)
{
    forEachCabinet([dc](tagCABINET* cabinet) { cabinet_paintText(cabinet, dc); });
}

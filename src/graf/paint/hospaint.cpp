/*
 * Paints strings, their units, interfaces and connection lines onto a GDI device context, in one
 * pass for graphics and another for text. Each pass walks the strings, skips those not placed, and
 * goes down from the string to its interfaces and units. A string's heights come from rows shared
 * by the whole diagram (stringInterfaceRowY, stringBoxTop(), unitRowsTop()) and not from its own
 * rectangle; a unit's top and bottom count from unitRowsTop(), while its left and right are used
 * as they stand. Fills and shadows go down before the lines that must stay visible on top of them.
 * The passes share global state: a stagger counter restarted for a run of interfaces, and the
 * smallest font height, which unit texts lower under optimal scaling.
 */
#include "graf/hospaint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/hos.h"
#include "di/stringtp.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/boxes.h"
#include "graf/cablabel.h"
#include "graf/compress.h"
#include "graf/connline.h"
#include "graf/connrows.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/hos.h"
#include "graf/hosvlsr.h"
#include "graf/lanes.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "graf/pcupaint.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procband.h"

namespace {

constexpr const char* HOSPAINT_SOURCE = "graf_hospaint";
constexpr int32_t HOSPAINT_UNIT_FONT_CLASS = 6;
constexpr int32_t HOSPAINT_NAME_FONT_CLASS = 3;
// The HOSPAINT_PREF_ values are indexes for getGlobalFlag; each one switches a single kind of text
// on or off.
constexpr int32_t HOSPAINT_PREF_STRING_ADDRESS = 10;
constexpr int32_t HOSPAINT_PREF_STRING_TYPE = 11;
constexpr int32_t HOSPAINT_PREF_UNIT_TYPE = 12;
constexpr int32_t HOSPAINT_PREF_UNIT_ADDRESS = 13;
constexpr int32_t HOSPAINT_PREF_UNIT_LABEL = 14;
constexpr int32_t HOSPAINT_PREF_UNIT_SERIAL = 15;
constexpr int32_t HOSPAINT_PREF_DASD_VOLSERS = 16;
constexpr int32_t HOSPAINT_PREF_CABLE_DESCRIPTION = 17;
// A full column is eight groups of four labels. hospaint_volserColumns and hosPaintVolsers must
// both divide by this same number, or labels would land in columns for which no width was
// reserved.
constexpr int32_t HOSPAINT_LABELS_PER_COLUMN = 32;
// Distance between groups of four labels. Labels inside a group are 3 apart, at 0, 3, 6 and 9, so
// the step must stay above 9 to keep the groups from running into each other.
constexpr int32_t HOSPAINT_VOLSER_ROW_STEP = 14;
// Display flags of a string, a unit and a connected object.
constexpr uint16_t HOSPAINT_DISPLAY_DOTTED = 0x1;
// Tested in a unit's place.wMarks, not in its wFlags, and used to choose the background colour
// behind the unit's texts.
constexpr uint16_t HOSPAINT_MARK_SELECTED_CONTAINER = 0x4;

// Collects pointers to the records that graf_forEachOf reports for the given type tag. The records
// still belong to the array, so the result must not be used after the array changes or goes away.
template <class T> std::vector<T*> hosElementsOf(const tagVLA* array, uint32_t type)
{
    std::vector<T*> records;
    graf_forEachOf<T>(array, type, HOSPAINT_SOURCE, [&](T* record) { records.push_back(record); });
    return records;
}

std::vector<tagUNIT*> hosUnitsOf(const tagHOS* hos)
{
    return hosElementsOf<tagUNIT>(hos->vlaUnits, TYPE_UNIT);
}

std::vector<tagHOSINT*> hosInterfacesOf(const tagHOS* hos)
{
    return hosElementsOf<tagHOSINT>(hos->vlaHosInts, TYPE_HOSINT);
}

std::vector<tagHOS*> hosAllStrings()
{
    OCL set = ocl_new(64);
    hos_hosAllSet(&set);
    std::vector<tagHOS*> strings;
    for (int32_t i = 0; i < ocl_size(set); ++i)
        strings.push_back(reinterpret_cast<tagHOS*>(ocl_at(set, i)));
    // Only the list goes here; the string records stay alive, as the returned pointers still refer
    // to them.
    ocl_del(set);
    return strings;
}

// The strings whose painting reaches into the clip, in the order of the
// whole walk; every one when `everyOne`.
std::vector<tagHOS*> hosStringsInReach(bool everyOne)
{
    return everyOne ? hosAllStrings() : paintreach_walk<tagHOS>(PAINTREACH_STRINGS, hosAllStrings);
}

void hosFillPolygon(HDC dc, const POINT* points, int32_t count, HBRUSH brush)
{
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The null pen keeps Polygon from drawing an outline in whatever pen was selected before; the
    // callers draw their outlines themselves, later and on top.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points, count);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// FillRect leaves out the right and bottom edges, so a box from 10 to 20 fills 10 to 19.
void hosFillRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, HBRUSH brush)
{
    const RECT box{left, top, right, bottom};
    FillRect(dc, &box, brush);
}

bool hosWarningFillsShown()
{
    return getGbPrintingWYSIWYG(1) != 0;
}

// The mark fill when selected, else the fill of the first visual warning.
void hosMarkOrWarningFill(HDC dc, const DIAGPLACE& place, const RECT& box)
{
    // A selected place whose marks are not shown falls through to the warning fill, so a warning
    // is hidden only by a mark that is really painted.
    if (procband_selected(place) && procband_marksShown())
        FillRect(dc, &box, paint_markBrush());
    else if (place.wVisWarnings && hosWarningFillsShown())
        FillRect(dc, &box, draw_warningBrush(visualWarningIndex(place.wVisWarnings)));
}

void hosPageTestBand(const DIAGPLACE& place, int32_t top, int32_t bottom)
{
    // Works on a copy because only the vertical extent differs for the page test; the record's own
    // rectangle must stay as the layout left it.
    DIAGPLACE band = place;
    band.rc.top = top;
    band.rc.bottom = bottom;
    pagetest_markBox(&band);
}

// Gives the absolute bottom of the first `count` units, taken from the last of them. With no units
// it is the top of the unit rows, so fills and shadows still get a valid lower edge.
int32_t hosUnitBottom(const std::vector<tagUNIT*>& units, size_t count)
{
    return count == 0 ? unitRowsTop() : unitRowsTop() + units[count - 1]->place.rc.bottom;
}

// The pen that draws the string's lines, dotted for a string so flagged.
HPEN hosOutlineOf(uint16_t displayFlags)
{
    return (displayFlags & HOSPAINT_DISPLAY_DOTTED) ? paint_dottedPen() : paint_outlinePen();
}

// Draws the outline and the unit separators of a one-headed string. Units lie row by row, c to a
// row, so unit r * c opens row r and its bottom serves for the whole row. The separators and the
// two sides run as single long lines down to the last row they belong to.
void hosPaintStringGrid(const tagHOS* hos, const std::vector<tagUNIT*>& units, HDC dc, HPEN pen)
{
    const RECT& box = hos->place.rc;
    const int32_t ys = stringInterfaceRowY;
    const int32_t yd = unitRowsTop();
    const int32_t n = int32_t(units.size());
    const int32_t c = stringtp_getColumns(hos->lpStringType);
    if (n > 0) {
        const int32_t rows = (n - 1) / c + 1;
        for (int32_t r = 0; r < rows; ++r)
            draw_line(dc, box.left, yd + units[size_t(r * c)]->place.rc.bottom, box.right,
                      yd + units[size_t(r * c)]->place.rc.bottom, pen);
        // A short last row takes its separators from the row above.
        for (int32_t i = 0; i < c - 1 && i < n; ++i) {
            // With 5 units in 4 columns there are 2 rows. Column 0 uses unit 4 in the last row,
            // while columns 1 and 2 would need units 5 and 6, which do not exist, so they step
            // back to units 1 and 2 and their lines end at the first row.
            int32_t k = (rows - 1) * c + i;
            if (k >= n)
                k -= c;
            const RECT& u = units[size_t(k)]->place.rc;
            draw_line(dc, u.right, yd, u.right, yd + u.bottom, pen);
        }
    }
    // The first unit of the last row gives the lower end of both sides; without units they end at
    // the top of the unit rows.
    const int32_t bottom = n > 0 ? yd + units[size_t(((n - 1) / c) * c)]->place.rc.bottom : yd;
    draw_line(dc, box.left, ys, box.left, bottom, pen);
    draw_line(dc, box.right, ys, box.right, bottom, pen);
    draw_line(dc, box.left, ys, box.right, ys, pen);
    draw_line(dc, box.left, stringBoxTop(), box.right, stringBoxTop(), pen);
    draw_line(dc, box.left, yd, box.right, yd, pen);
}

// Paints the half-open range from `from` up to but not including `to`. The stagger level starts
// over for each call, which is how the two halves of a two-headed string each begin at level 0.
void hosPaintInterfaces(const std::vector<tagHOSINT*>& interfaces, size_t from, size_t to, HDC dc)
{
    cab_setStaggerCounter(0);
    for (size_t i = from; i < to; ++i)
        hosInterface_paintGraphics(interfaces[i], dc);
}

// The pen of the interface's connection; null when it is not drawn.
HPEN hosConnectionPen(const tagHOSINT* hosInt)
{
    // An interface without a device interface counts as not dotted.
    const bool dotted = hosInt->lpDevInt && (hosInt->lpDevInt->wFlags & HOSPAINT_DISPLAY_DOTTED);
    // The mark is tested first, so a marked connection gets a pen even while only selected cables
    // are painted.
    if (hosInt->cm.place.wMarks & CAB_MARK_ON_SELECTED_CONNECTION)
        return draw_pen(dotted ? DRAWPEN_MARKED_CONNECTION : DRAWPEN_HIGHLIGHT);
    if (getGbPaintSelectedCablesOnly())
        return nullptr;
    return draw_pen(dotted ? DRAWPEN_DOTTED_CONNECTION : DRAWPEN_SERIAL);
}

// The lane area's end towards which the arrow lines of the band point.
int32_t hosLaneAreaEnd()
{
    return controllerLanesTop;
}

// Draws the text and also reports it to the page test, so text put out directly with TextOut would
// be missing from that test.
void hosTextOut(HDC dc, int32_t x, int32_t y, const char* text)
{
    TextOut(dc, x, y, text, int(strlen(text)));
    pagetest_markText(dc, text, x, y);
}

// Measures in the font currently selected into the device context, so the font must be selected
// before any text is fitted.
int32_t hosTextWidth(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

int32_t hosPlacedStringCount()
{
    const std::vector<tagHOS*> strings = hosAllStrings();
    return int32_t(
        std::count_if(strings.begin(), strings.end(), [](const tagHOS* hos) { return dgm_isPlaced(hos->place); }));
}

bool hosInClip(const DIAGPLACE& place)
{
    return procband_inClip(place);
}

// A text line drawn under optimal scaling makes the smallest font 3 high at most.
void hosNoteUnitLine(const char* text)
{
    if (getGbOptimalScaling() && text[0] != '\0' && getGnSmallestFontHeight() > 3)
        setGnSmallestFontHeight(3);
}

// Draws the labels in columns of 32 to the right of the unit's other lines. The first column
// starts one unit share in and each further one 0.8 of a share later, with `spread` shares across
// the whole width. For 2 columns in a unit 260 wide, spread is 2.6 and the columns start 100 and
// 180 from the left edge.
void hosPaintVolsers(tagUNIT* unit, HDC dc, int32_t top, int32_t tw, int32_t columns)
{
    OCL list = ocl_new(8);
    hosvlsr_unitLabels(unit, &list);
    const RECT& box = unit->place.rc;
    const int32_t w = box.right - box.left;
    const double spread = 0.8 * columns + 1;
    int32_t base = top;
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        // Label 37 falls in column 1: the base went back to the top at label 32 and moved down 14
        // at label 36, and 37 % 4 adds 3, so it stands 17 below the top.
        const int32_t k = i / HOSPAINT_LABELS_PER_COLUMN;
        if (i % HOSPAINT_LABELS_PER_COLUMN == 0)
            base = top;
        else if (i % 4 == 0)
            base += HOSPAINT_VOLSER_ROW_STEP;
        const int32_t x = box.left + int32_t((0.8 * k + 1) * w / spread);
        const char* text = reinterpret_cast<const char*>(ocl_at(list, i));
        drawTextEllipsis(dc, text, x, base + (i % 4) * 3, int32_t(0.8 * tw));
        hosNoteUnitLine(text);
    }
    // Frees the labels along with the list, so this has to come after the last use of `text`,
    // which points at them.
    ocl_deepDelete(list);
}

} // namespace

// Rounds up to full columns: 32 labels need 1 column, 33 need 2, and zero or a negative count
// needs none.
int32_t hospaint_volserColumns(int32_t count)
{
    return count <= 0 ? 0 : (count - 1) / HOSPAINT_LABELS_PER_COLUMN + 1;
}

// Shortens the text until it fits the width in the selected font. Text that already fits is drawn
// unchanged.
void drawTextEllipsis(HDC dc, const char* text, int32_t x, int32_t y, int32_t width)
{
    std::string shown = text;
    if (hosTextWidth(dc, shown) > width) {
        shown += "...";
        // `cut` is the position just before the dots. Each round removes the character in front of
        // them, so "ABCDE" is tried as "ABCDE...", then "ABCD...", and so on. At 0 only the dots
        // are left, and they are drawn even if they are still too wide.
        size_t cut = shown.size() - 3;
        while (cut > 0 && hosTextWidth(dc, shown) > width) {
            shown.erase(cut - 1, 1);
            --cut;
        }
    }
    hosTextOut(dc, x, y, shown.c_str());
}

void hos_paintAllGraphics(HDC dc)
{
    for (tagHOS* hos : hosStringsInReach(false))
        if (dgm_isPlaced(hos->place))
            hos_paintGraphics(hos, dc);
}

// Paints one string from back to front: mark fill, shadow, unit fills, then the grid. Two-headed
// strings are handed over entirely to hos_paintTwoHeadedGraphics.
void hos_paintGraphics(tagHOS* hos, HDC dc)
{
    paint_checkedRecord(hos, TYPE_HOS);
    if (hos->lpStringType && hos->lpStringType->lTwoHeaded) {
        hos_paintTwoHeadedGraphics(hos, dc);
        return;
    }
    const std::vector<tagUNIT*> units = hosUnitsOf(hos);
    if (dgm_isPlaced(hos->place) && hosInClip(hos->place)) {
        const RECT& box = hos->place.rc;
        const int32_t ys = stringInterfaceRowY;
        const int32_t yd = unitRowsTop();
        hosPageTestBand(hos->place, ys, yd);
        const int32_t b = hosUnitBottom(units, units.size());
        // When the last unit of such a string holds exactly two devices, the outline narrows to
        // that unit's right edge from its top downwards. Fill and shadow then follow this step
        // instead of a plain rectangle.
        const bool lShape = hos_is6649(hos) && !units.empty() && vla_size(units.back()->vlaDevices) == 2;
        const bool marked = procband_selected(hos->place) && procband_marksShown();
        if (lShape) {
            const RECT& u = units.back()->place.rc;
            if (marked) {
                const POINT fill[] = {{box.left, ys},        {box.left, yd + u.bottom}, {u.right, yd + u.bottom},
                                      {u.right, yd + u.top}, {box.right, yd + u.top},   {box.right, ys}};
                hosFillPolygon(dc, fill, 6, paint_markBrush());
            }
            if (!getGbSkipShadow()) {
                // The shadow is a strip 2 wide, shifted right and down from the shape. It follows
                // the bottom and right edges, including the inner step at the last unit's right
                // side.
                const POINT shadow[] = {
                    {box.left + 2, yd + u.bottom}, {box.left + 2, yd + u.bottom + 2}, {u.right + 2, yd + u.bottom + 2},
                    {u.right + 2, yd + u.top + 2}, {box.right + 2, yd + u.top + 2},   {box.right + 2, ys + 2},
                    {box.right, ys + 2},           {box.right, yd + u.top},           {u.right, yd + u.top},
                    {u.right, yd + u.bottom}};
                hosFillPolygon(dc, shadow, 10, paint_shadowBrush());
            }
        } else {
            if (marked)
                hosFillRect(dc, box.left, ys, box.right, b, paint_markBrush());
            if (!getGbSkipShadow()) {
                const POINT shadow[] = {{box.left + 2, b},       {box.left + 2, b + 2}, {box.right + 2, b + 2},
                                        {box.right + 2, ys + 2}, {box.right, ys + 2},   {box.right, b}};
                hosFillPolygon(dc, shadow, 6, paint_shadowBrush());
            }
        }
        for (tagUNIT* unit : units)
            hosUnit_paintGraphics(unit, dc);
        // The grid comes after the units because their fills cover their whole rectangles and
        // would paint over the separators.
        hosPaintStringGrid(hos, units, dc, hosOutlineOf(hos->wFlags));
    }
    // Stands outside the clip test above on purpose: a connection line can cross the clip although
    // the string's own box lies elsewhere. Each interface makes its own clip tests.
    const std::vector<tagHOSINT*> interfaces = hosInterfacesOf(hos);
    hosPaintInterfaces(interfaces, 0, interfaces.size(), dc);
}

// Paints a string whose units hang in two separate columns of boxes, joined by one band between
// stringBoxTop() and unitRowsTop(). The first head ends at h1 and the second begins at h2; above
// and below the band the space between them stays open.
void hos_paintTwoHeadedGraphics(tagHOS* hos, HDC dc)
{
    paint_checkedRecord(hos, TYPE_HOS);
    if (!dgm_isPlaced(hos->place) || !hosInClip(hos->place))
        return;
    const std::vector<tagUNIT*> units = hosUnitsOf(hos);
    // The first head's count is the layout's; a string with fewer units is
    // drawn with the units it has.
    const size_t firstHead = std::min(units.size(), size_t(std::max(hos->alLayout[HOS_LAYOUT_FIRST_HALF_UNITS], 0)));
    const RECT& box = hos->place.rc;
    const int32_t ys = stringInterfaceRowY;
    const int32_t yh = stringBoxTop();
    const int32_t yd = unitRowsTop();
    const int32_t h1 = hos->alLayout[HOS_LAYOUT_FIRST_HALF_RIGHT];
    const int32_t h2 = hos->alLayout[HOS_LAYOUT_SECOND_HALF_LEFT];
    // The heads may end at different heights: b1 is the bottom of the first head's last unit, b2
    // that of the last unit of all.
    const int32_t b1 = hosUnitBottom(units, firstHead);
    const int32_t b2 = hosUnitBottom(units, units.size());
    hosPageTestBand(hos->place, ys, std::max(b1, b2));
    // Three rectangles make up the marked shape: the two heads and the band that joins them.
    if (procband_selected(hos->place) && procband_marksShown()) {
        hosFillRect(dc, box.left, ys, h1, b1, paint_markBrush());
        hosFillRect(dc, h2, ys, box.right, b2, paint_markBrush());
        hosFillRect(dc, box.left, yh, box.right, yd, paint_markBrush());
    }
    // The heads' shadow carries the shape, so it is drawn even when shadows are skipped.
    const POINT first[] = {{box.left + 2, b1}, {box.left + 2, b1 + 2},
                           {h1 + 2, b1 + 2},   {h1 + 2, yd + 2},
                           {h2, yd + 2},       {h2, yd},
                           {h1, yd},           {h1, b1}};
    // The short strip to the right of the first head's upper part, above the joining band; the
    // polygon before it covers only the edges below the band.
    const POINT joint[] = {{h1, yh}, {h1 + 2, yh}, {h1 + 2, ys + 2}, {h1, ys + 2}};
    const POINT second[] = {{h2 + 2, b2},        {h2 + 2, b2 + 2}, {box.right + 2, b2 + 2}, {box.right + 2, ys + 2},
                            {box.right, ys + 2}, {box.right, b2}};
    hosFillPolygon(dc, first, 8, paint_shadowBrush());
    hosFillPolygon(dc, joint, 4, paint_shadowBrush());
    hosFillPolygon(dc, second, 6, paint_shadowBrush());
    const HPEN pen = hosOutlineOf(hos->wFlags);
    for (tagUNIT* unit : units)
        hosUnit_paintGraphics(unit, dc);
    const std::vector<tagHOSINT*> interfaces = hosInterfacesOf(hos);
    // The interfaces are split in the middle, one half for each head. With an odd count the second
    // half takes the extra one: 5 interfaces give 2 and 3.
    hosPaintInterfaces(interfaces, 0, interfaces.size() / 2, dc);
    hosPaintInterfaces(interfaces, interfaces.size() / 2, interfaces.size(), dc);
    draw_line(dc, box.left, ys, box.left, b1, pen);
    draw_line(dc, h1, yd, h1, b1, pen);
    draw_line(dc, h2, yd, h2, b2, pen);
    draw_line(dc, box.right, ys, box.right, b2, pen);
    for (tagUNIT* unit : units) {
        const RECT& u = unit->place.rc;
        draw_line(dc, u.left, yd + u.bottom, u.right, yd + u.bottom, pen);
    }
    draw_line(dc, box.left, ys, h1, ys, pen);
    draw_line(dc, h1, ys, h1, yh, pen);
    draw_line(dc, h2, ys, box.right, ys, pen);
    draw_line(dc, h2, ys, h2, yh, pen);
    draw_line(dc, box.left, yh, box.right, yh, pen);
    draw_line(dc, box.left, yd, box.right, yd, pen);
}

// Fills the unit's background and, if the unit is flagged as dotted, crosses it out with two
// diagonals. The diagonals must follow the fill to stay visible. The border is left to the
// string's own painting.
void hosUnit_paintGraphics(tagUNIT* unit, HDC dc)
{
    paint_checkedRecord(unit, TYPE_UNIT);
    const int32_t yd = unitRowsTop();
    const RECT& u = unit->place.rc;
    const RECT box{u.left, yd + u.top, u.right, yd + u.bottom};
    hosMarkOrWarningFill(dc, unit->place, box);
    if (unit->wFlags & HOSPAINT_DISPLAY_DOTTED) {
        draw_line(dc, box.left, box.top, box.right, box.bottom, paint_dottedPen());
        draw_line(dc, box.right, box.top, box.left, box.bottom, paint_dottedPen());
    }
}

// Paints two independent things: the interface's box in the string's header, then its connection
// line. The second part is reached even when the box is not placed or lies outside the clip, as
// the line may still be in view.
void hosInterface_paintGraphics(tagHOSINT* hosInt, HDC dc)
{
    paint_checkedRecord(&hosInt->cm, TYPE_HOSINT);
    const DIAGPLACE& place = hosInt->cm.place;
    const int32_t ys = stringInterfaceRowY;
    const int32_t yh = stringBoxTop();
    if (dgm_isPlaced(place) && hosInClip(place)) {
        hosPageTestBand(place, ys, yh);
        hosMarkOrWarningFill(dc, place, RECT{place.rc.left, ys, place.rc.right, yh});
        if (!getGbSkipInteriors())
            draw_line(dc, place.rc.left, ys, place.rc.left, yh, paint_outlinePen());
    }
    const uint16_t flags = hosInt->cm.wDrawFlags;
    if (flags & HOSINT_NO_PARTNER)
        return;
    // The line leaves the device interface (or the previous string) at the
    // drop and meets this string at its own x; the chain goes on at the
    // chain end.
    const int32_t dropX = lineDstX(&hosInt->cm);
    const int32_t stringX = lineSrcX(&hosInt->cm);
    const int32_t chainX = chainEndX(&hosInt->cm);
    const RECT clip = paint_getTrivClipRect();
    // A line outside the clip keeps its stagger level, so that the cable
    // texts after it stand as they do in any other view of the band.
    if (std::max(dropX, stringX) < clip.left || std::min(dropX, stringX) > clip.right) {
        cab_advanceStagger();
        return;
    }
    const HPEN pen = hosConnectionPen(hosInt);
    if (!pen)
        return;
    // The page test gets the area from the lane area's end down to the string that the line may
    // occupy, not the interface's own box.
    DIAGPLACE span = place;
    span.rc = RECT{std::min(dropX, stringX), hosLaneAreaEnd(), std::max(dropX, stringX), ys};
    pagetest_markBox(&span);
    if (!(flags & HOSINT_OTHER_NOT_PLACED)) {
        // A connection is three segments: from the starting row to the lane at dropX, along the
        // lane to stringX, and from the lane to this string. A link to the previous string starts
        // at the strings' own interface row instead of the device interface row.
        const int32_t f = (flags & HOSINT_LINKED_TO_PREVIOUS) ? ys : deviceInterfaceRowY;
        const int32_t g = bands_stringLaneY(hosInt);
        draw_line(dc, dropX, f, dropX, g, pen);
        draw_line(dc, dropX, g, stringX, g, pen);
        draw_line(dc, stringX, g, stringX, ys, pen);
    } else if (!getGbSkipInteriors()) {
        drawArrowLine(dc, hosLaneAreaEnd(), ys, stringX, pen);
    }
    if (!getGbSkipInteriors()) {
        // A chain whose next member is not placed ends in an arrow at the chain end. Otherwise a
        // chain end of 0 means there is nothing more to draw.
        if (flags & HOSINT_NEXT_NOT_PLACED)
            drawArrowLine(dc, hosLaneAreaEnd(), ys, chainX, pen);
        else if (chainX != 0)
            cab_paintConnectionLine(dc, &hosInt->cm, cmInt_superObj(hosInt), ys);
    }
    // Moves on to the next level only after this interface's cable is painted, so that the
    // following one is staggered against it.
    cab_advanceStagger();
}

// Chooses one header font and one text layout for all strings, then paints each string's text with
// them, so the headers look alike across the diagram.
void hos_paintAllText(HDC dc)
{
    const RECT sample{1, stringBoxTop() + 1, pcupaint_controllerWidth() - 1, unitRowsTop()};
    // The sample lines stand for the longest header texts expected, one for each option that is
    // on. With both options off, the header shows just a number.
    std::vector<const char*> lines;
    if (getGlobalFlag(HOSPAINT_PREF_STRING_ADDRESS))
        lines.push_back("000-000");
    if (getGlobalFlag(HOSPAINT_PREF_STRING_TYPE))
        lines.push_back("9999");
    HosTextLayout layout;
    layout.numberOnly = lines.empty();
    if (lines.empty())
        lines.push_back("999");
    HFONT font = drawtext_fitFont(dc, lines.data(), int32_t(lines.size()), sample);
    // If the chosen lines do not fit the header in a usable font, a single short number is tried
    // before header and unit texts are given up altogether.
    if (!font && !layout.numberOnly) {
        const char* number = "999";
        layout.numberOnly = true;
        font = drawtext_fitFont(dc, &number, 1, sample);
    }
    if (!font)
        return;
    const int32_t optimal = getGbOptimalScaling();
    setGbOptimalScaling(0);
    // Up to four unit lines stand at the layout's fixed offsets; a fifth
    // option shares the fourth line's place.
    layout.unitTexts = drawtext_classLegible(HOSPAINT_UNIT_FONT_CLASS) != 0;
    if (optimal)
        layout.unitTexts = true;
    // Must be restored before the loop, because hos_paintText and hosNoteUnitLine read this
    // setting.
    setGbOptimalScaling(optimal);
    HGDIOBJ old = SelectObject(dc, font);
    // Under optimal scaling every string is visited, in view or not, since the smallest font
    // height has to reflect the unit texts of the whole diagram.
    for (tagHOS* hos : hosStringsInReach(optimal != 0))
        if (dgm_isPlaced(hos->place))
            hos_paintText(hos, dc, layout);
    // The font is taken out of the device context first; GDI does not delete an object that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(font);
}

// Writes the header, the interface names and the unit texts of one string. The caller must already
// have selected the header font; the name and unit fonts are selected here and taken out again.
void hos_paintText(tagHOS* hos, HDC dc, const HosTextLayout& layout)
{
    paint_checkedRecord(hos, TYPE_HOS);
    const RECT& box = hos->place.rc;
    const RECT clip = paint_getTrivClipRect();
    const bool optimal = getGbOptimalScaling() != 0;
    if (!optimal && !hosInClip(hos->place))
        return;
    hosPageTestBand(hos->place, stringInterfaceRowY, unitRowsTop());
    const int32_t ys = stringInterfaceRowY;
    // The header rows are placed by their texts' tops, and the asterisk hangs
    // from the string's top.
    const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The asterisk marks a selected string in a report, but only if at least two strings are
    // placed, as it would distinguish nothing otherwise. The count walks all strings, so it is the
    // last condition tested.
    if (getGbReportDrawing() && getOCLSelected() && ocl_getIndex(getOCLSelected(), intptr_t(hos)) >= 0 &&
        hosPlacedStringCount() > 1) {
        HFONT star = drawtext_createFont(dc, deviceInterfaceRowY - cuInterfaceRowY);
        HGDIOBJ old = SelectObject(dc, star);
        hosTextOut(dc, box.right + 2, ys, "*");
        SelectObject(dc, old);
        DeleteObject(star);
    }
    std::vector<std::string> texts;
    if (layout.numberOnly) {
        const tagHDEV* first = hos_firstHDev(hos);
        char number[8] = "";
        // Shows the bits above the low 16 as at least four hex digits: 0x01A30000 becomes "01A3".
        // A string without a device gets an empty row.
        if (first)
            snprintf(number, sizeof number, "%04X", unsigned(first->ulDevId >> 16));
        texts.emplace_back(number);
    } else {
        if (getGlobalFlag(HOSPAINT_PREF_STRING_ADDRESS))
            texts.emplace_back(hos_szAddressRange(hos));
        if (getGlobalFlag(HOSPAINT_PREF_STRING_TYPE))
            texts.emplace_back(hos_szUnit(hos));
    }
    // The pointers are collected only once `texts` is complete, as adding another string could
    // move the earlier ones and leave their pointers dangling.
    std::vector<const char*> rows;
    for (const std::string& text : texts)
        rows.push_back(text.c_str());
    drawtext_writeRows(dc, rows.data(), int32_t(rows.size()),
                       RECT{box.left + 1, stringBoxTop() + 1, box.right - 1, unitRowsTop()});
    cab_setStaggerCounter(0);
    if (drawtext_classLegible(HOSPAINT_NAME_FONT_CLASS)) {
        HGDIOBJ old = drawtext_selectClassFont(HOSPAINT_NAME_FONT_CLASS, dc);
        for (tagHOSINT* hosInt : hosInterfacesOf(hos))
            hosInterface_paintText(hosInt, dc);
        SelectObject(dc, old);
    }
    if (layout.unitTexts && drawtext_classLegible(HOSPAINT_UNIT_FONT_CLASS)) {
        const int32_t columns = hospaint_volserColumns(hosvlsr_maxUnitLabels(hos));
        HGDIOBJ old = drawtext_selectClassFont(HOSPAINT_UNIT_FONT_CLASS, dc);
        // From here on a text's y is its lower edge. hosUnit_paintText does not set the alignment
        // itself and relies on this.
        SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
        for (tagUNIT* unit : hosUnitsOf(hos))
            if (optimal || unitRowsTop() + unit->place.rc.top < clip.bottom)
                hosUnit_paintText(unit, dc, layout, columns);
        SelectObject(dc, old);
    }
    SetBkMode(dc, oldMode);
    SetTextAlign(dc, oldAlign);
}

// Centres the name over the interface with its lower edge on the string box's top. Alignment and
// background mode are put back before the cable text is painted, and the next interface finds them
// unchanged.
void hosInterface_paintText(tagHOSINT* hosInt, HDC dc)
{
    paint_checkedRecord(&hosInt->cm, TYPE_HOSINT);
    const RECT& box = hosInt->cm.place.rc;
    const UINT oldAlign = SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    hosTextOut(dc, (box.left + box.right) / 2, stringBoxTop(), hosInt->szName);
    SetTextAlign(dc, oldAlign);
    SetBkMode(dc, oldMode);
    if (getGlobalFlag(HOSPAINT_PREF_CABLE_DESCRIPTION))
        cab_paintStringCableText(dc, &hosInt->cm, stringInterfaceRowY);
}

// Writes the unit's lines at the left and, for a DASD unit, its volume labels to the right. The
// caller has selected the unit font and bottom alignment.
void hosUnit_paintText(tagUNIT* unit, HDC dc, const HosTextLayout& layout, int32_t volserColumns)
{
    paint_checkedRecord(unit, TYPE_UNIT);
    const RECT& box = unit->place.rc;
    const int32_t top = unitRowsTop() + box.top;
    const int oldMode = SetBkMode(dc, OPAQUE);
    const bool container = (unit->place.wMarks & HOSPAINT_MARK_SELECTED_CONTAINER) && procband_marksShown();
    // The texts are drawn on an opaque background, so its colour has to match the fill behind
    // them: the mark colour in a marked container, white otherwise.
    const COLORREF oldBack = SetBkColor(dc, container ? paint_markColor() : RGB(255, 255, 255));
    const int32_t w = box.right - box.left;
    // The divisor is cut to a whole number: 0 or 1 label columns leave the full width for the
    // lines, and 2 columns give int(2.6) = 2, so half of it.
    const int32_t tw = w / int32_t(0.8 * volserColumns + 1);
    const int32_t x = box.left + 1;
    int32_t k = 0;
    // Each option that is on takes the next free offset, so options that are off leave no gap.
    auto next = [&](const char* text) {
        drawTextEllipsis(dc, text, x, top + layout.offsets[std::min(k, 3)], tw);
        hosNoteUnitLine(text);
        ++k;
    };
    if (getGlobalFlag(HOSPAINT_PREF_UNIT_TYPE))
        next(unit_szUnit(unit));
    if (getGlobalFlag(HOSPAINT_PREF_UNIT_ADDRESS)) {
        // Four devices in such a unit are shown as two address ranges side by side, devices 0 and
        // 1 at the left and 2 and 3 from the middle. Together they use up one line.
        if (unit->lpHos && hos_is6649(unit->lpHos) && vla_size(unit->vlaDevices) == 4) {
            std::string pairs[2];
            for (int32_t p = 0; p < 2; ++p)
                pairs[p] = std::string(
                               device_szAddress(reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 2 * p)))) +
                           "-" +
                           device_szAddress(reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 2 * p + 1)));
            const int32_t y = top + layout.offsets[std::min(k, 3)];
            hosTextOut(dc, x, y, pairs[0].c_str());
            hosTextOut(dc, box.left + w / 2 + 1, y, pairs[1].c_str());
            hosNoteUnitLine(pairs[0].c_str());
            ++k;
        } else {
            next(unit_szAddressRange(unit));
        }
    }
    if (getGlobalFlag(HOSPAINT_PREF_UNIT_LABEL))
        next(unit->szName);
    if (getGlobalFlag(HOSPAINT_PREF_UNIT_SERIAL))
        next(unit->szSerial);
    // The labels start at the first line's offset whatever was written before, because they stand
    // beside the lines and not below them.
    if (getGlobalFlag(HOSPAINT_PREF_DASD_VOLSERS) && unit_isDASD(unit))
        hosPaintVolsers(unit, dc, top + layout.offsets[0], tw, volserColumns);
    SetBkColor(dc, oldBack);
    SetBkMode(dc, oldMode);
}

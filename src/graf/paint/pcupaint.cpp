/*
 * Paints the controller boxes with their adapters, interfaces, cables and labels, in a graphics
 * pass and a text pass over the controllers within reach of the clip. Both passes build the same
 * interface table for a segment or a whole controller, and its spacing decides how much detail is
 * drawn. Communication groups are painted once as a unit, with links between their controllers.
 * Heights come from shared layout values and horizontal positions from each record's placement, so
 * the layout must be finished first.
 */
#include "graf/pcupaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/boxes.h"
#include "graf/cablabel.h"
#include "graf/compress.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/paintreach.h"
#include "graf/vert.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "procband.h"

namespace {

constexpr const char* PCUPAINT_SOURCE = "graf_pcupaint";
constexpr int32_t PCUPAINT_NAME_FONT_CLASS = 3;
constexpr int32_t PCUPAINT_PREF_UNIT_TYPE_LABEL = 6;
constexpr int32_t PCUPAINT_PREF_LABEL = 7;
constexpr int32_t PCUPAINT_PREF_SERIAL_LABEL = 8;
constexpr int32_t PCUPAINT_PREF_CU_NUMBER = 9;
constexpr uint16_t PCUPAINT_DISPLAY_DOTTED = 0x1;
// Tested in an adapter's wFlags; the equal value of PCUPAINT_SEGMENT_ON_SELECTED_CONNECTION
// belongs to a segment's wMarks.
constexpr uint16_t PCUPAINT_ADAPTER_LEFT_EDGE = 0x2;
constexpr uint16_t PCUPAINT_MARK_SELECTED_CONTAINER = 0x4;
constexpr uint16_t PCUPAINT_SEGMENT_MARKED = 0x10;
constexpr uint16_t PCUPAINT_SEGMENT_ON_SELECTED_CONNECTION = 0x2;
constexpr int32_t PCUPAINT_WIDE_SAMPLE_COUNT = 1;

// Collects pointers only; the records stay where they are, so changes made through the result
// reach the diagram's own data.
template <class T> std::vector<T*> pcuElementsOf(const tagVLA* array, uint32_t type)
{
    std::vector<T*> records;
    graf_forEachOf<T>(array, type, PCUPAINT_SOURCE, [&](T* record) { records.push_back(record); });
    return records;
}

std::vector<tagSEGMENT*> pcuSegmentsOf(const tagCONTROLLER* controller)
{
    return pcuElementsOf<tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT);
}

std::vector<tagCONTROLLER*> pcuControllersOf(const tagSUBSYSTEM* subsystem)
{
    return pcuElementsOf<tagCONTROLLER>(subsystem->vlaControllers, TYPE_CONTROLLER);
}

std::vector<tagCUINT*> pcuCuInterfacesOf(const tagCA* adapter)
{
    return pcuElementsOf<tagCUINT>(adapter->vlaCuInts, TYPE_CUINT);
}

std::vector<tagDEVINT*> pcuDeviceInterfacesOf(const tagDA* adapter)
{
    return pcuElementsOf<tagDEVINT>(adapter->vlaDevInts, TYPE_DEVINT);
}

std::vector<tagHOSINT*> pcuConnectionsOf(const tagDEVINT* devInt)
{
    return pcuElementsOf<tagHOSINT>(devInt->vlaHosInts, TYPE_HOSINT);
}

std::vector<tagCONTROLLER*> pcuAllControllers()
{
    // The set is only a carrier: its pointers are copied into the vector before it is deleted, and
    // the controllers themselves are not touched.
    OCL set = ocl_new(64);
    pcu_controllerAllSet(&set);
    std::vector<tagCONTROLLER*> controllers;
    for (int32_t i = 0; i < ocl_size(set); ++i)
        controllers.push_back(reinterpret_cast<tagCONTROLLER*>(ocl_at(set, i)));
    ocl_del(set);
    return controllers;
}

// The controllers whose painting reaches into the clip, in the order of
// the whole walk; every one when `everyOne`.
std::vector<tagCONTROLLER*> pcuControllersInReach(bool everyOne)
{
    // pcuAllControllers is handed over as the function that supplies the whole walk, from which
    // the reach is picked.
    return everyOne ? pcuAllControllers() : paintreach_walk<tagCONTROLLER>(PAINTREACH_CONTROLLERS, pcuAllControllers);
}

// A controller without a subsystem, or a subsystem without a type, is treated as not grouped.
bool pcuIsComGroup(const tagSUBSYSTEM* subsystem)
{
    return subsystem && subsystem->lpSubsysType && subsystem->lpSubsysType->lComGroup;
}

bool pcuWarningFillsShown()
{
    return getGbPrintingWYSIWYG(1) != 0;
}

// The four heights of a box from top to bottom are pcuYt, pcuYu, pcuYl and pcuYc. Upper interfaces
// lie between the first two, labels between the middle two, and lower interfaces between the last
// two.
int32_t pcuYt()
{
    return cuInterfaceRowY;
}
int32_t pcuYu()
{
    return controllerTop;
}
int32_t pcuYc()
{
    return deviceInterfaceRowY;
}
int32_t pcuYl()
{
    return controllerBodyBottom();
}

// The box's fill over the whole band height: the mark fill when selected,
// else the given warning's fill (index 0: none).
void pcuBandFill(HDC dc, const DIAGPLACE& place, int32_t warningIndex)
{
    // FillRect leaves out the right and bottom edges, so the outline drawn there later does not
    // depend on the fill.
    const RECT box{place.rc.left, pcuYt(), place.rc.right, pcuYc()};
    if (procband_selected(place) && procband_marksShown())
        FillRect(dc, &box, paint_markBrush());
    else if (warningIndex > 0 && pcuWarningFillsShown())
        FillRect(dc, &box, draw_warningBrush(warningIndex));
}

// Gives 0 both for no warning bits and when warning fills are not shown; pcuBandFill takes 0 as no
// fill.
int32_t pcuWarningIndexOf(uint16_t bits)
{
    return bits && pcuWarningFillsShown() ? visualWarningIndex(bits) : 0;
}

void pcuFillShadow(HDC dc, const POINT* points, int32_t count)
{
    HGDIOBJ oldBrush = SelectObject(dc, paint_shadowBrush());
    // Without the null pen, Polygon would draw an outline around the shadow in whatever pen is
    // current.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points, count);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// Only the last controller of a subsystem drawn side by side shows the
// shadow's right strip; the others lean on their neighbour.
void pcuPaintShadow(const tagCONTROLLER* controller, HDC dc)
{
    const RECT& box = controller->place.rc;
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    bool stripOnly = false;
    // Communication groups are left out because their boxes stand apart with links in the gaps, so
    // each box needs its full shadow.
    if (subsystem && !pcuIsComGroup(subsystem)) {
        const std::vector<tagCONTROLLER*> all = pcuControllersOf(subsystem);
        // The size test also protects back(), which must not be called on an empty vector.
        stripOnly = all.size() > 1 && all.back() != controller;
    }
    if (stripOnly) {
        // Covers only the two units under the box, shifted two to the right, and so meets the next
        // box's strip.
        const POINT strip[] = {{box.left + 2, pcuYc()},
                               {box.left + 2, pcuYc() + 2},
                               {box.right + 2, pcuYc() + 2},
                               {box.right + 2, pcuYc()}};
        pcuFillShadow(dc, strip, 4);
        return;
    }
    // An L of two units' width, set off two down and two right. For a box at 10 to 34 with heights
    // 100 to 160, the bottom part covers 12 to 36 by 160 to 162 and the right part 34 to 36 by 102
    // to 162.
    const POINT shadow[] = {{box.left + 2, pcuYc()},      {box.left + 2, pcuYc() + 2}, {box.right + 2, pcuYc() + 2},
                            {box.right + 2, pcuYt() + 2}, {box.right, pcuYt() + 2},    {box.right, pcuYc()}};
    pcuFillShadow(dc, shadow, 6);
}

// One table for the whole controller is used only if its adapters can be ordered and the
// by-segment preference is off. Graphics and text both ask here, so they cannot disagree about the
// tables.
bool pcuBySegment(const tagCONTROLLER* controller)
{
    return !controller_canOrderAdaptersBySegment(controller) || getGlobalFlag(PREF_ADAPTERS_BY_SEGMENT);
}

// One lower column at tight spacing needs no row of its own, so no line divides it from the label
// area. controller_paintInterfaceTexts uses the same condition to place the number, and the two
// must stay alike.
bool pcuNeedsLowerSeparator(const PcuInterfaceTable& table)
{
    return table.lower.size() > 1 || table.lowerSpacing > 1;
}

// Paints the controller's interface rows; whether the lower separator is needed.
bool pcuPaintRows(const tagCONTROLLER* controller, HDC dc, HPEN pen)
{
    const std::vector<tagSEGMENT*> segments = pcuSegmentsOf(controller);
    bool lower = false;
    PcuInterfaceTable table;
    if (pcuBySegment(controller)) {
        for (size_t i = 0; i < segments.size(); ++i) {
            // A fresh table for each segment keeps the columns of the previous one out. Filling
            // must come before the spacing, which is computed from the filled table.
            table = PcuInterfaceTable{};
            PcuInterfaceTable_fillFromSegment(segments[i], table);
            PcuInterfaceTable_computeSpacing(table);
            controller_paintInterfaces(table, segments[i]->place, i == 0,
                                       pcuWarningIndexOf(segments[i]->place.wVisWarnings), dc, pen);
            // One segment with a lower row is enough to ask for the separator across the whole
            // box.
            lower = lower || pcuNeedsLowerSeparator(table);
        }
        return lower;
    }
    PcuInterfaceTable_fillFromController(controller, table);
    PcuInterfaceTable_computeSpacing(table);
    // A single table has one fill, so the first segment with warning bits decides the colour for
    // the whole box.
    const auto warned =
        std::find_if(segments.begin(), segments.end(), [](const tagSEGMENT* s) { return s->place.wVisWarnings != 0; });
    controller_paintInterfaces(table, controller->place, true,
                               warned == segments.end() ? 0 : pcuWarningIndexOf((*warned)->place.wVisWarnings), dc,
                               pen);
    return pcuNeedsLowerSeparator(table);
}

void pcuPaintConnectionLines(const tagCONTROLLER* controller, HDC dc)
{
    // The counter starts anew for each controller and moves on only after a line is drawn, so
    // interfaces without a cable use up no step.
    cab_setStaggerCounter(0);
    for (tagSEGMENT* segment : pcuSegmentsOf(controller))
        for (tagCA* adapter : pcuElementsOf<tagCA>(segment->vlaCAs, TYPE_CA))
            for (tagCUINT* cuInt : pcuCuInterfacesOf(adapter)) {
                const tagHEADER* upper = cmInt_superObj(cuInt);
                if (!upper)
                    continue;
                cab_paintConnectionLine(dc, &cuInt->cm, upper, pcuYt());
                cab_advanceStagger();
            }
}

// The mark wins over a warning. Callers pass warnings as true for the upper row and false for the
// lower, where only selection is filled.
void pcuFillInterface(HDC dc, const DIAGPLACE& place, int32_t top, int32_t bottom, bool warnings)
{
    const RECT box{place.rc.left, top, place.rc.right, bottom};
    if (procband_selected(place) && procband_marksShown())
        FillRect(dc, &box, paint_markBrush());
    else if (warnings && place.wVisWarnings && pcuWarningFillsShown())
        FillRect(dc, &box, draw_warningBrush(visualWarningIndex(place.wVisWarnings)));
}

// The two ends are tested for different bits, so the order matters: the link from a to b can be
// lit while the one from b to a is not.
HPEN pcuLinkPen(const tagSEGMENT* a, const tagSEGMENT* b)
{
    const bool lit =
        (a->place.wMarks & PCUPAINT_SEGMENT_MARKED) || (b->place.wMarks & PCUPAINT_SEGMENT_ON_SELECTED_CONNECTION);
    return draw_pen(lit ? DRAWPEN_HIGHLIGHT : DRAWPEN_CABLE);
}

void pcuLink(HDC dc, const tagSEGMENT* a, const tagSEGMENT* b, std::initializer_list<POINT> points)
{
    // Two points make a single straight line; a longer list is a route that bends around or under
    // the boxes between.
    const std::vector<POINT> path(points);
    if (path.size() == 2)
        draw_line(dc, path[0].x, path[0].y, path[1].x, path[1].y, pcuLinkPen(a, b));
    else
        draw_polyline(dc, path.data(), int32_t(path.size()), pcuLinkPen(a, b));
}

// Counts the different string records reached through adapters, interfaces and connections, by
// address. A string reached from several segments counts once, so pcuPaintLinks can tell a shared
// string from separate ones.
size_t pcuDistinctStrings(const std::vector<tagSEGMENT*>& segments)
{
    std::set<const void*> strings;
    for (const tagSEGMENT* segment : segments)
        for (tagDA* adapter : pcuElementsOf<tagDA>(segment->vlaDAs, TYPE_DA))
            for (tagDEVINT* devInt : pcuDeviceInterfacesOf(adapter))
                for (tagHOSINT* hosInt : pcuConnectionsOf(devInt))
                    strings.insert(hosInt->lpHos);
    return strings.size();
}

// Draws links that start from the first one or two segments. c and s run in parallel, index for
// index, and c must hold at least two entries because c[1] is read before the switch.
void pcuPaintLinks(const std::vector<tagCONTROLLER*>& c, const std::vector<tagSEGMENT*>& s, HDC dc)
{
    // Splits the box height into sixths for the levels where links touch the sides. With heights
    // 100 to 160, a is 10 and y1 to y4 are 150, 140, 130 and 120.
    const int32_t a = (pcuYc() - pcuYt()) / 6;
    const int32_t y1 = pcuYc() - a, y2 = pcuYc() - 2 * a, y3 = pcuYc() - 3 * a, y4 = pcuYc() - 4 * a;
    // The link levels below the boxes lie one, two and three lane pitches down.
    const float pitch = vert_lanePitch();
    // Each multiple is rounded by itself, which keeps errors from adding up: a pitch of 2.4 gives
    // 2, 5 and 7, where tripling the rounded pitch would give 6.
    const int32_t l1 = pcuYc() + int32_t(std::lround(pitch)), l2 = pcuYc() + int32_t(std::lround(2 * pitch)),
                  l3 = pcuYc() + int32_t(std::lround(3 * pitch));
    // One string or none counts as shared; then only the links out of the first segment are drawn.
    const bool shared = pcuDistinctStrings(s) <= 1;
    const RECT& c0 = c[0]->place.rc;
    const RECT& c1 = c[1]->place.rc;
    switch (c.size()) {
    case 2:
        pcuLink(dc, s[0], s[1], {{c1.left, y2}, {c0.right, y2}});
        if (!shared)
            pcuLink(dc, s[1], s[0], {{c0.right, y1}, {c1.left, y1}});
        return;
    case 3: {
        const RECT& c2 = c[2]->place.rc;
        // Half the gap between the second and third box puts the vertical part in the middle:
        // edges at 60 and 72 give 6 and x = 66. The same value is used beside the first box, which
        // presumes equal gaps.
        const int32_t h = (c2.left - c1.right) / 2;
        if (shared) {
            pcuLink(dc, s[0], s[1], {{c1.left, y2}, {c0.right, y2}});
            // Leaves the third box at its left side, drops in the gap to below the boxes, passes
            // under the second and rises to the first box's right side.
            pcuLink(dc, s[0], s[2],
                    {{c2.left, y1},
                     {c2.left - h, y1},
                     {c2.left - h, l1},
                     {c0.right + h, l1},
                     {c0.right + h, y1},
                     {c0.right, y1}});
            return;
        }
        pcuLink(dc, s[0], s[1], {{c1.left, y3}, {c0.right, y3}});
        pcuLink(dc, s[0], s[2],
                {{c2.left, y1},
                 {c1.right + h, y1},
                 {c1.right + h, l1},
                 {c0.right + h, l1},
                 {c0.right + h, y1},
                 {c0.right, y1}});
        // The return link and the one from the second to the third box share the level y2 but lie
        // in different gaps, so they do not meet.
        pcuLink(dc, s[1], s[0], {{c0.right, y2}, {c1.left, y2}});
        pcuLink(dc, s[1], s[2], {{c2.left, y2}, {c1.right, y2}});
        return;
    }
    case 4: {
        const RECT& c2 = c[2]->place.rc;
        const RECT& c3 = c[3]->place.rc;
        pcuLink(dc, s[0], s[1], {{c1.left, y3}, {c0.right, y3}});
        if (shared) {
            const int32_t h = (c2.left - c1.right) / 2;
            // Two links rise in the gap between the first and second box, so each takes its own
            // third: with edges at 34 and 46 they stand at 42 and 38.
            const int32_t t = (c2.left - c1.right) / 3;
            pcuLink(dc, s[0], s[2],
                    {{c2.left, y1},
                     {c2.left - h, y1},
                     {c2.left - h, l1},
                     {c1.left - t, l1},
                     {c1.left - t, y2},
                     {c0.right, y2}});
            // Runs one lane lower than the link to the third box, since both pass under the second
            // box and would otherwise lie on each other.
            pcuLink(dc, s[0], s[3],
                    {{c3.left, y1},
                     {c3.left - h, y1},
                     {c3.left - h, l2},
                     {c0.right + t, l2},
                     {c0.right + t, y1},
                     {c0.right, y1}});
            return;
        }
        // Each gap holds two vertical parts, at one third and two thirds of its width; a gap of 12
        // gives 4 and 8. All three gaps are taken to be as wide as the first.
        const int32_t u = (c1.left - c0.right) / 3;
        pcuLink(dc, s[0], s[2],
                {{c2.left, y1},
                 {c2.left - u, y1},
                 {c2.left - u, l1},
                 {c1.left - u, l1},
                 {c1.left - u, y2},
                 {c0.right, y2}});
        // The longest link takes the lowest lane, below l1 and l2, so the three horizontal runs
        // under the boxes stay apart.
        pcuLink(dc, s[0], s[3],
                {{c3.left, y1},
                 {c3.left - u, y1},
                 {c3.left - u, l3},
                 {c0.right + u, l3},
                 {c0.right + u, y1},
                 {c0.right, y1}});
        pcuLink(dc, s[1], s[0], {{c0.right, y4}, {c1.left, y4}});
        pcuLink(dc, s[1], s[2], {{c2.left, y2}, {c1.right, y2}});
        pcuLink(dc, s[1], s[3],
                {{c3.left, y2},
                 {c2.right + u, y2},
                 {c2.right + u, l2},
                 {c1.right + u, l2},
                 {c1.right + u, y1},
                 {c1.right, y1}});
        return;
    }
    default:
        return;
    }
}

// Reports to pagetest the same text and position it draws, so text written through here is known
// there as well.
void pcuTextOut(HDC dc, int32_t x, int32_t y, const char* text)
{
    TextOut(dc, x, y, text, int(strlen(text)));
    pagetest_markText(dc, text, x, y);
}

// Looks at the whole walk and not only the clip, so the answer is the same for each part of the
// picture being painted.
int32_t pcuPlacedControllerCount()
{
    const std::vector<tagCONTROLLER*> all = pcuAllControllers();
    return int32_t(
        std::count_if(all.begin(), all.end(), [](const tagCONTROLLER* c) { return dgm_isPlaced(c->place); }));
}

// Null entries in the table are skipped, as in the painters.
bool pcuAnyLowerName(const PcuInterfaceTable& table)
{
    return std::any_of(table.lower.begin(), table.lower.end(),
                       [](const tagDA* da) { return da && da->szName[0] != '\0'; });
}

void pcuPaintUpperTexts(const PcuInterfaceTable& table, HDC dc)
{
    // Names appear in steps: spacing 2 or more shows adapters and interfaces, 1 only interfaces, 0
    // neither. Cable texts do not depend on the spacing.
    const bool adapterNames = table.upperSpacing >= 2;
    const bool interfaceNames = table.upperSpacing >= 1;
    for (const tagCA* adapter : table.upper) {
        if (!adapter)
            continue;
        if (adapterNames)
            pcuTextOut(dc, adapter->place.lTextX, pcuYu(), adapter->szName);
        for (tagCUINT* cuInt : pcuCuInterfacesOf(adapter)) {
            // An adapter name already stands at pcuYu, so the interface name moves up by 4 to
            // clear it; alone it needs only 2.
            if (interfaceNames)
                pcuTextOut(dc, cuInt->cm.place.lTextX, adapterNames ? pcuYu() - 4 : pcuYu() - 2, cuInt->szName);
            // Above the box, where its line comes down: inside it the label
            // would run over the controller's own texts.
            if (cmInt_superObj(cuInt))
                cab_paintStringCableText(dc, &cuInt->cm, pcuYt());
        }
    }
}

void pcuPaintLowerTexts(const PcuInterfaceTable& table, HDC dc)
{
    const int32_t count = int32_t(table.lower.size());
    bool adapterNames = false;
    bool interfaceNames = false;
    // With named adapters, three columns at spacing 1 get adapter names and at spacing 2 interface
    // names. In either branch the two flags exclude each other, so one kind of name is written at
    // most.
    if (pcuAnyLowerName(table)) {
        adapterNames = count > 1 && table.lowerSpacing == 1;
        interfaceNames = count > 0 && table.lowerSpacing > 1;
    } else {
        adapterNames = count > 1 && table.lowerSpacing > 1;
        interfaceNames = count > 1 && table.lowerSpacing == 1;
    }
    for (const tagDA* adapter : table.lower) {
        if (!adapter)
            continue;
        if (adapterNames)
            pcuTextOut(dc, adapter->place.lTextX, interfaceNames ? pcuYc() - 1 : pcuYc(), adapter->szName);
        for (tagDEVINT* devInt : pcuDeviceInterfacesOf(adapter)) {
            if (interfaceNames)
                pcuTextOut(dc, devInt->place.lTextX, pcuYc(), devInt->szName);
            const std::vector<tagHOSINT*> connections = pcuConnectionsOf(devInt);
            // However many connections an interface has, only the first one's cable is labelled,
            // because they share the spot below it.
            if (!connections.empty())
                cab_paintLowerCableText(dc, &connections.front()->cm, devInt->place.rc, pcuYc());
        }
    }
}

} // namespace

int32_t pcupaint_controllerWidth()
{
    return snk_compressed() ? 18 : 24;
}

int32_t pcupaint_wideLabelWidth()
{
    // Gives 18 + 9 = 27 when compressed and 24 + 18 = 42 otherwise. The width is used both to fit
    // the font and to place the rows, so the two agree.
    return pcupaint_controllerWidth() + (snk_compressed() ? 9 : 18);
}

void pcu_paintAllGraphics(HDC dc)
{
    std::set<const tagSUBSYSTEM*> drawn;
    for (tagCONTROLLER* controller : pcuControllersInReach(false)) {
        tagSUBSYSTEM* subsystem = controller->lpSubsystem;
        if (!pcuIsComGroup(subsystem))
            controller_paintGraphics(controller, dc);
        else if (drawn.insert(subsystem).second)
            controllerGroup_paintGraphics(subsystem, dc);
    }
}

// Paints from back to front: band fill, shadow, interface rows, cables, then the outline and
// separators, which must come last or the fills would cover them.
void controller_paintGraphics(tagCONTROLLER* controller, HDC dc)
{
    paint_checkedRecord(controller, TYPE_CONTROLLER);
    if (!dgm_isPlaced(controller->place))
        return;
    const RECT& box = controller->place.rc;
    const bool inClip = procband_inClip(controller->place);
    const HPEN pen = (controller->wFlags & PCUPAINT_DISPLAY_DOTTED) ? paint_dottedPen() : paint_outlinePen();
    bool lower = false;
    if (inClip) {
        // A selected box needs no warning index, because the mark fill takes precedence; 0 also
        // states that no warning fill is wanted.
        if (procband_selected(controller->place) && procband_marksShown())
            pcuBandFill(dc, controller->place, 0);
        else if (controller->place.wVisWarnings)
            pcuBandFill(dc, controller->place, pcuWarningIndexOf(controller->place.wVisWarnings));
        if (!getGbSkipShadow())
            pcuPaintShadow(controller, dc);
        lower = pcuPaintRows(controller, dc, pen);
    }
    // Runs even if the box is outside the clip, since a cable can reach into the clip from there.
    pcuPaintConnectionLines(controller, dc);
    if (!inClip)
        return;
    // Works on a copy so that the band's heights do not overwrite the stored placement.
    DIAGPLACE band = controller->place;
    band.rc.top = pcuYt();
    band.rc.bottom = pcuYc();
    pagetest_markBox(&band);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, paint_nullBrush());
    const POINT outline[] = {
        {box.left, pcuYt()}, {box.right, pcuYt()}, {box.right, pcuYc()}, {box.left, pcuYc()}, {box.left, pcuYt()}};
    draw_polyline(dc, outline, 5, pen);
    if (!getGbSkipInteriors()) {
        draw_line(dc, box.left, pcuYu(), box.right, pcuYu(), pen);
        if (lower)
            draw_line(dc, box.left, pcuYl(), box.right, pcuYl(), pen);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void controller_paintInterfaces(const PcuInterfaceTable& table, const DIAGPLACE& box, bool first, int32_t warningIndex,
                                HDC dc, HPEN pen)
{
    pcuBandFill(dc, box, warningIndex);
    const bool interiors = !getGbSkipInteriors();
    for (size_t i = 0; i < table.upper.size(); ++i) {
        tagCA* adapter = table.upper[i];
        if (!adapter)
            continue;
        // At tight spacing a column has room for one interface, so the adapter's first one stands
        // for it. At 2 or more the adapter paints all its interfaces itself, but only when
        // interiors are drawn.
        if (table.upperSpacing < 2) {
            const std::vector<tagCUINT*> interfaces = pcuCuInterfacesOf(adapter);
            // The flag means the first position in the table and not the first adapter: if entry 0
            // is null, the next one still draws its left line.
            if (!interfaces.empty())
                cuInterface_paintGraphics(interfaces.front(), i == 0, dc, pen);
        } else if (interiors) {
            channelAdapter_paintGraphics(adapter, i == 0, dc, pen);
        }
    }
    for (size_t i = 0; i < table.lower.size(); ++i) {
        tagDA* adapter = table.lower[i];
        if (!adapter)
            continue;
        if (table.lowerSpacing < 2) {
            const std::vector<tagDEVINT*> interfaces = pcuDeviceInterfacesOf(adapter);
            if (!interfaces.empty())
                deviceInterface_paintGraphics(interfaces.front(), i == 0, dc, pen);
        } else if (interiors) {
            deviceAdapter_paintGraphics(adapter, i == 0, dc, pen);
        }
    }
    // The first table's left edge is already the box outline; each later segment needs a divider
    // of its own.
    if (interiors && !first)
        draw_line(dc, box.rc.left, pcuYt(), box.rc.left, pcuYc(), pen);
}

void cuInterface_paintGraphics(tagCUINT* cuInt, bool first, HDC dc, HPEN pen)
{
    paint_checkedRecord(&cuInt->cm, TYPE_CUINT);
    // The fill does not depend on getGbSkipInteriors, so selected interfaces stay visible when the
    // dividing lines are left out.
    pcuFillInterface(dc, cuInt->cm.place, pcuYt(), pcuYu(), true);
    if (!first && !getGbSkipInteriors())
        draw_line(dc, cuInt->cm.place.rc.left, pcuYt(), cuInt->cm.place.rc.left, pcuYu(), pen);
}

void deviceInterface_paintGraphics(tagDEVINT* devInt, bool first, HDC dc, HPEN pen)
{
    paint_checkedRecord(devInt, TYPE_DEVINT);
    pcuFillInterface(dc, devInt->place, pcuYl(), pcuYc(), false);
    if (!first && !getGbSkipInteriors())
        draw_line(dc, devInt->place.rc.left, pcuYl(), devInt->place.rc.left, pcuYc(), pen);
}

void channelAdapter_paintGraphics(tagCA* adapter, bool first, HDC dc, HPEN pen)
{
    paint_checkedRecord(adapter, TYPE_CA);
    // The first adapter normally leans on the box outline; the flag asks for its edge in spite of
    // that.
    if (!first || (adapter->wFlags & PCUPAINT_ADAPTER_LEFT_EDGE))
        draw_line(dc, adapter->place.rc.left, pcuYt(), adapter->place.rc.left, pcuYu(), pen);
    const std::vector<tagCUINT*> interfaces = pcuCuInterfacesOf(adapter);
    for (size_t k = 0; k < interfaces.size(); ++k) {
        const DIAGPLACE& place = interfaces[k]->cm.place;
        pcuFillInterface(dc, place, pcuYt(), pcuYu(), true);
        // Interfaces of one adapter are divided by a short tick, a quarter of the row, hanging
        // from the top: a row from 100 to 112 gets one from 100 to 103. Full-height lines are kept
        // for adapters.
        if (k > 0)
            draw_line(dc, place.rc.left, pcuYt(), place.rc.left, pcuYt() + (pcuYu() - pcuYt()) / 4, pen);
    }
}

void deviceAdapter_paintGraphics(tagDA* adapter, bool first, HDC dc, HPEN pen)
{
    paint_checkedRecord(adapter, TYPE_DA);
    if (!first || (adapter->wFlags & PCUPAINT_ADAPTER_LEFT_EDGE))
        draw_line(dc, adapter->place.rc.left, pcuYl(), adapter->place.rc.left, pcuYc(), pen);
    const std::vector<tagDEVINT*> interfaces = pcuDeviceInterfacesOf(adapter);
    for (size_t k = 0; k < interfaces.size(); ++k) {
        const DIAGPLACE& place = interfaces[k]->place;
        pcuFillInterface(dc, place, pcuYl(), pcuYc(), false);
        // Mirrors the upper row: the tick starts at the bottom edge and rises a quarter of the
        // row.
        if (k > 0)
            draw_line(dc, place.rc.left, pcuYc(), place.rc.left, pcuYc() - (pcuYc() - pcuYl()) / 4, pen);
    }
}

void controllerGroup_paintGraphics(tagSUBSYSTEM* subsystem, HDC dc)
{
    paint_checkedRecord(subsystem, TYPE_SUBSYSTEM);
    const std::vector<tagCONTROLLER*> controllers = pcuControllersOf(subsystem);
    std::vector<tagSEGMENT*> segments;
    for (tagCONTROLLER* controller : controllers) {
        controller_paintGraphics(controller, dc);
        const std::vector<tagSEGMENT*> own = pcuSegmentsOf(controller);
        // A communication group's controllers have one segment each.
        if (own.size() != 1)
            LocalAssertFail(__FILE_NAME__, __LINE__);
        // Keeps segments parallel to controllers, which pcuPaintLinks relies on when it pairs
        // boxes and pens by index.
        segments.push_back(own.front());
    }
    // Links are painted after all boxes so that no fill covers them. The bounds match the cases
    // pcuPaintLinks knows, and the first controller's placement stands for the group's.
    if (!controllers.empty() && dgm_isPlaced(controllers.front()->place) && controllers.size() >= 2 &&
        controllers.size() <= 4)
        pcuPaintLinks(controllers, segments, dc);
    // The two bits serve one painting: they are cleared once the links are drawn, even if none
    // were, and must be set again before the next. Other marks, such as that of a selected
    // container, are kept.
    for (tagSEGMENT* segment : segments)
        segment->place.wMarks &= uint16_t(~(PCUPAINT_SEGMENT_MARKED | PCUPAINT_SEGMENT_ON_SELECTED_CONNECTION));
}

// Finds one font for all controllers by fitting sample texts, giving up detail step by step: all
// chosen labels, then the label alone, then the label alone in a wider field without interface
// texts.
void pcu_paintAllText(HDC dc)
{
    std::vector<const char*> lines;
    if (getGlobalFlag(PCUPAINT_PREF_UNIT_TYPE_LABEL))
        lines.push_back("9999-999");
    if (getGlobalFlag(PCUPAINT_PREF_LABEL))
        lines.push_back("9999 #9");
    if (getGlobalFlag(PCUPAINT_PREF_SERIAL_LABEL))
        lines.push_back("9999999999");
    PcuLabelModes modes;
    // With no label chosen the plain label is still written, so controller_paintLabelLines has at
    // least one row.
    if (lines.empty()) {
        lines.push_back("9999 #9");
        modes.labelOnly = true;
    }
    // Stands for the row below the labels, so the font leaves room for it.
    lines.push_back("9999+");
    const RECT narrow{1, pcuYu() + 1, pcupaint_controllerWidth() - 1, pcuYl()};
    HFONT font = drawtext_fitFont(dc, lines.data(), int32_t(lines.size()), narrow);
    // More than two samples means at least two label rows, so dropping to one can help. With a
    // single label row this step is skipped.
    if (!font && lines.size() > 2) {
        lines = {"9999 #9", "9999+"};
        modes.labelOnly = true;
        font = drawtext_fitFont(dc, lines.data(), int32_t(lines.size()), narrow);
    }
    if (!font) {
        const RECT wide{1, pcuYu() + 1, pcupaint_wideLabelWidth(), pcuYl()};
        lines = {"9999 #9"};
        modes.labelOnly = true;
        modes.wide = true;
        modes.withInterfaces = false;
        font = drawtext_fitFont(dc, lines.data(), PCUPAINT_WIDE_SAMPLE_COUNT, wide);
    }
    // If even the wide field fails, labels are off as well as interface texts, and
    // controller_paintText can then write nothing but the report's asterisk.
    modes.drawLabels = font != nullptr;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    // Optimal scaling needs the texts of all controllers, so both the reach and the clip test are
    // bypassed for it.
    for (tagCONTROLLER* controller : pcuControllersInReach(getGbOptimalScaling() != 0))
        if (procband_inClip(controller->place) || getGbOptimalScaling())
            controller_paintText(controller, dc, modes);
    if (font) {
        // A GDI font must not be deleted while selected, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

void controller_paintText(tagCONTROLLER* controller, HDC dc, const PcuLabelModes& modes)
{
    paint_checkedRecord(controller, TYPE_CONTROLLER);
    if (!dgm_isPlaced(controller->place))
        return;
    const RECT& box = controller->place.rc;
    // An asterisk picks out a selected controller in a report, but only if there are others to
    // tell it from. The selection list may be null and is tested before it is searched.
    if (getGbReportDrawing() && getOCLSelected() && ocl_getIndex(getOCLSelected(), intptr_t(controller)) >= 0 &&
        pcuPlacedControllerCount() > 1) {
        HFONT star = drawtext_createFont(dc, pcuYc() - pcuYt());
        HGDIOBJ old = SelectObject(dc, star);
        // Hung from the box's top, the asterisk spans the box's height.
        const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT);
        pcuTextOut(dc, box.right + 2, pcuYt(), "*");
        SetTextAlign(dc, align);
        SelectObject(dc, old);
        DeleteObject(star);
    }
    // Resets the counter just as the line painting does, so the texts start from the same state as
    // the lines.
    cab_setStaggerCounter(0);
    if (modes.drawLabels) {
        const bool container = (controller->place.wMarks & PCUPAINT_MARK_SELECTED_CONTAINER) && procband_marksShown();
        const int oldMode = SetBkMode(dc, OPAQUE);
        // Opaque text paints its own background, which must match the fill: the mark colour for a
        // marked container, white otherwise.
        const COLORREF oldBack = SetBkColor(dc, container ? paint_markColor() : RGB(255, 255, 255));
        // The rows are placed by their texts' tops.
        const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT);
        controller_paintLabelLines(controller, dc, modes);
        SetTextAlign(dc, align);
        SetBkColor(dc, oldBack);
        SetBkMode(dc, oldMode);
    }
    if (!modes.withInterfaces)
        return;
    const std::vector<tagSEGMENT*> segments = pcuSegmentsOf(controller);
    if (pcuBySegment(controller)) {
        for (tagSEGMENT* segment : segments) {
            PcuInterfaceTable table;
            PcuInterfaceTable_fillFromSegment(segment, table);
            PcuInterfaceTable_computeSpacing(table);
            controller_paintInterfaceTexts(table, segment, dc);
        }
        return;
    }
    PcuInterfaceTable table;
    PcuInterfaceTable_fillFromController(controller, table);
    PcuInterfaceTable_computeSpacing(table);
    // With one table for the controller only the first segment's number is written; without
    // segments null is passed and the number is left out.
    controller_paintInterfaceTexts(table, segments.empty() ? nullptr : segments.front(), dc);
}

void controller_paintLabelLines(tagCONTROLLER* controller, HDC dc, const PcuLabelModes& modes)
{
    paint_checkedRecord(controller, TYPE_CONTROLLER);
    char label[80] = "";
    nameObjectBarText(controller, label, sizeof label);
    std::vector<std::string> texts;
    // The rows follow the same flags and order as the samples in pcu_paintAllText, so the fitted
    // font suits them.
    if (getGlobalFlag(PCUPAINT_PREF_UNIT_TYPE_LABEL) && !modes.labelOnly)
        texts.emplace_back(controller_getDeviceType(controller));
    if (getGlobalFlag(PCUPAINT_PREF_LABEL) || modes.labelOnly)
        texts.emplace_back(label);
    if (getGlobalFlag(PCUPAINT_PREF_SERIAL_LABEL) && !modes.labelOnly)
        texts.emplace_back(controller->szSerial);
    const RECT& box = controller->place.rc;
    RECT rows{box.left + 1, pcuYu() + 1, box.right - 1, pcuYl()};
    const int32_t wide = pcupaint_wideLabelWidth();
    // Centres the wide field on the box and lets it stick out on both sides: a box at 100 to 124
    // has its middle at 112, and a width of 42 gives 91 to 133.
    if (modes.wide && rows.right - rows.left < wide) {
        const int32_t middle = (box.left + box.right) / 2;
        rows.left = middle - wide / 2;
        rows.right = rows.left + wide;
    }
    const int32_t n = int32_t(texts.size());
    if (modes.withInterfaces)
        rows.bottom = (pcuYl() - pcuYu() - 1) * n / (n + 1) + pcuYu() + 1;
    // These pointers look into texts, which must not change until the rows are written.
    std::vector<const char*> lines;
    for (const std::string& text : texts)
        lines.push_back(text.c_str());
    drawtext_writeRows(dc, lines.data(), n, rows);
}

void controller_paintInterfaceTexts(const PcuInterfaceTable& table, const tagSEGMENT* segment, HDC dc)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (segment && getGlobalFlag(PCUPAINT_PREF_CU_NUMBER)) {
        // With a lower row the number goes to its top edge, otherwise to the bottom of the box.
        const bool lower = table.lower.size() > 1 || table.lowerSpacing > 1;
        // The layout places no segment of a controller whose adapters
        // interleave: the number stands under the controller's middle, not
        // at the diagram's left edge.
        const int32_t x = dgm_isPlaced(segment->place) ? segment->place.lTextX : segment->lpController->place.lTextX;
        pcuTextOut(dc, x, lower ? pcuYl() : pcuYc(), segment_szCUNUM(segment));
    }
    // The cable texts are written by the same two helpers, so they disappear along with the names
    // when the font is too small.
    if (drawtext_classLegible(PCUPAINT_NAME_FONT_CLASS)) {
        HGDIOBJ old = drawtext_selectClassFont(PCUPAINT_NAME_FONT_CLASS, dc);
        pcuPaintUpperTexts(table, dc);
        SelectObject(dc, old);
        // The lower row uses a font made here, which must be deselected and then deleted; the
        // class font above is only selected and not deleted here.
        HFONT small = drawtext_createFont(dc, 4);
        old = SelectObject(dc, small);
        pcuPaintLowerTexts(table, dc);
        SelectObject(dc, old);
        DeleteObject(small);
    }
    SetBkMode(dc, oldMode);
}

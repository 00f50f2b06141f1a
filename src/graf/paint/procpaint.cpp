/*
 * Draws processor boxes in two passes, graphics and text, from rectangles that the layout has
 * already placed in the records. The graphics pass runs from back to front: selection fill and
 * shadow, partitions, paths, then the outline and the grid lines of the interior. The text pass
 * writes names, descriptions and path numbers, and skips what lies outside the clip rectangle
 * unless optimal scaling is on. Both passes take partitions and paths from the shared
 * MachineTable, so it must be built before either runs. A multi-CSS processor is handled per
 * channel subsystem, with one grid for the vertical view and another for the horizontal one.
 */
#include "graf/procpaint.h"

#include <algorithm>

#include "di/diview.h"
#include "di/find.h"
#include "di/genwin.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "graf/bands.h"
#include "graf/cablabel.h"
#include "graf/dgmfield.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/machpaint.h"
#include "graf/machtbl.h"
#include "graf/mc1.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/pathpaint.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "procband.h"

namespace {

constexpr int32_t PREF_PROCESSOR_DESCRIPTION = 4;
constexpr int32_t PREF_PARTITION_DESCRIPTION = 5;
// Tested against a path's wMarks in highlightReach, so it has to agree with the bit the selection
// code sets there.
constexpr uint16_t PROC_PATH_ON_SELECTED_CONNECTION = 0x100;
// Font classes are used twice, once to ask whether the class is legible at the current scale and
// once to select it, so both uses must name the same class.
constexpr int32_t NAME_FONT_CLASS = 0;
constexpr int32_t DESCRIPTION_FONT_CLASS = 9;
constexpr int32_t CSS_LABEL_FONT_CLASS = 14;

// Row lines are spaced by this height, counted down from the box top, or up from a CSS bottom or
// the bottom of the partition area.
const int32_t R = PROCBAND_ROW_HEIGHT;

void line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    draw_line(dc, x1, y1, x2, y2, paint_outlinePen());
}

// Callers fill before they draw the lines that cross the same area, because the fill would
// otherwise cover them.
void markFill(HDC dc, const DIAGPLACE& place)
{
    if (procband_selected(place) && procband_marksShown())
        FillRect(dc, &place.rc, paint_markBrush());
}

// Copies pointers only, which lets cssesOf hand back its records after its local list is gone.
template <class T> std::vector<T*> recordsOf(OclTemplate<T>& list)
{
    std::vector<T*> records;
    records.reserve(size_t(list.size()));
    for (int32_t i = 0; i < list.size(); ++i)
        records.push_back(list.at(i));
    return records;
}

// The processor's lists as the layout grouped them for this build: its
// shown partitions and included paths, by channel subsystem for a
// multi-CSS processor.
MachineTable& table()
{
    return MachineTable::get();
}

std::vector<tagPCS*> cssesOf(const tagMACHINE* machine)
{
    OclTemplate<tagPCS> list(8);
    machine_PCSSet(machine, list.getOclRef());
    return recordsOf(list);
}

std::vector<tagPATH*> allPathsOf(const tagMACHINE* machine)
{
    std::vector<tagPATH*> paths;
    table().allPaths(machine, paths);
    return paths;
}

std::vector<tagPATH*> placedOf(const std::vector<tagPATH*>& paths)
{
    std::vector<tagPATH*> placed;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(placed),
                 [](const tagPATH* path) { return dgm_isPlaced(path->place); });
    return placed;
}

// The six points form an L, a strip 2 units high under the box and one 2 units wide at its right.
// With left 0, right 100, top 10 and processorBottom 50 they are (2,50), (2,52), (102,52),
// (102,12), (100,12), (100,50). The lower edge follows processorBottom, not box.bottom.
void paintShadow(HDC dc, const RECT& box)
{
    const int32_t yb = processorBottom;
    const POINT shadow[] = {{box.left + 2, yb},           {box.left + 2, yb + 2},   {box.right + 2, yb + 2},
                            {box.right + 2, box.top + 2}, {box.right, box.top + 2}, {box.right, yb}};
    HGDIOBJ oldBrush = SelectObject(dc, paint_shadowBrush());
    Polygon(dc, shadow, 6);
    // The shadow brush is not left selected in the device context, where later drawing would pick
    // it up.
    SelectObject(dc, oldBrush);
}

// The partitions, with the line down the left edge of a partition column
// the layout moved onto the next page.
void paintPartitions(tagMACHINE* machine, HDC dc)
{
    const RECT& box = machine->place.rc;
    if (!machine_isXMP(machine)) {
        const std::vector<tagLPAR*>& lpars = table().partitionsOfMachine(machine);
        for (tagLPAR* lpar : lpars)
            lpar_paintGraphics(lpar, dc);
        // One line serves the whole column, so the left edge of the last partition is enough. The
        // empty test must come before back() is used.
        if (graf_mc1_pageMoved(&machine->hdr) && !lpars.empty())
            line(dc, lpars.back()->place.rc.left, box.bottom, lpars.back()->place.rc.left, box.top + R);
        return;
    }
    for (tagPCS* css : cssesOf(machine)) {
        bool haveTop = false;
        int32_t firstTop = 0;
        int32_t lastLeft = 0;
        for (tagLPAR* lpar : table().partitionsOfCss(css)) {
            lpar_paintGraphics(lpar, dc);
            // The first partition with a positive right edge gives the top of the line. If the CSS
            // has none, haveTop stays false and no line is drawn.
            if (!haveTop && lpar->place.rc.right > 0) {
                haveTop = true;
                firstTop = lpar->place.rc.top;
            }
            lastLeft = lpar->place.rc.left;
        }
        if (graf_mc1_pageMoved(&css->hdr) && haveTop)
            line(dc, lastLeft, box.bottom, lastLeft, firstTop);
        // The CSS's own fill follows its partitions, and all of this runs before paintInterior
        // draws the grid over it.
        pcs_paintGraphics(css, dc);
    }
}

// p is the y where the partition rows end and the path strip begins. That line is drawn first, and
// the row loop fills in the lines above it.
void paintSingleInterior(tagMACHINE* machine, HDC dc, int32_t p)
{
    const RECT& box = machine->place.rc;
    line(dc, box.left, p, box.right, p);
    // The header row is taken off before dividing. If R were 10, a top of 100 and p of 140 would
    // give (140 - 100 - 10) / 10 = 3 rows, with lines at 110, 120 and 130; the line at 140 is the
    // one already drawn.
    const int32_t rows = (p - box.top - R) / R;
    for (int32_t k = 1; k <= rows; ++k)
        line(dc, box.left, box.top + k * R, box.right, box.top + k * R);
    for (tagPATH* path : placedOf(table().pathsOfMachine(machine))) {
        const RECT& pb = path->place.rc;
        // A path normally adds its right edge only. One that was moved to another page needs its
        // left edge as well.
        if (graf_mc1_pageMoved(&path->hdr))
            line(dc, pb.left, pb.bottom, pb.left, box.top + R);
        line(dc, pb.right, pb.bottom, pb.right, box.top + R);
    }
}

// The CSSs stand one above the other, partitions in rows, paths in columns.
void paintVerticalInterior(tagMACHINE* machine, HDC dc, int32_t x0, int32_t p)
{
    const RECT& box = machine->place.rc;
    const std::vector<tagPCS*> csses = cssesOf(machine);
    std::vector<tagLPAR*> lpars;
    table().allPartitions(machine, lpars);
    // Looks at the partitions of the whole machine, not just those of the CSS being drawn.
    const bool anyShown = procband_shownCount(lpars) > 0;
    for (tagPCS* css : csses) {
        if (!dgm_isPlaced(css->place))
            continue;
        const RECT& c = css->place.rc;
        line(dc, x0, c.bottom, box.right, c.bottom);
        const int32_t shown = procband_shownCount(table().partitionsOfCss(css));
        // Rows are counted upward from the CSS's bottom, one for each shown partition, and end at
        // c.left where the CSS begins.
        for (int32_t k = 1; k <= shown; ++k)
            line(dc, x0, c.bottom - k * R, c.left, c.bottom - k * R);
        line(dc, c.left, c.top, c.left, c.bottom);
        for (tagPATH* path : placedOf(table().pathsOfCss(css))) {
            const RECT& pb = path->place.rc;
            for (const int32_t x : {pb.left, pb.right}) {
                // The right edge is drawn for each placed path, the left edge only for a path
                // moved to another page.
                if (x == pb.left && !graf_mc1_pageMoved(&path->hdr))
                    continue;
                if (!anyShown)
                    line(dc, x, pb.bottom, x, pb.top);
                line(dc, x, box.bottom, x, box.top + R);
            }
        }
    }
    // The offset grows by one gnUnit for each CSS in the list, including those without a placement
    // that the loop passes over.
    const int32_t y = p + int32_t(csses.size()) * gnUnit;
    line(dc, x0, y, graf_mc1_partitionColumnX(machine, x0), y);
}

// The CSSs stand side by side, each with its partition rows above its
// path strip.
void paintHorizontalInterior(tagMACHINE* machine, HDC dc, int32_t x0, int32_t p)
{
    const RECT& box = machine->place.rc;
    // x is where the partition rows of the next CSS start. With x0 = 0, a first CSS from 40 to 100
    // and a second one starting at 140, the rows run from 0 to 40 and then from 100 to 140. An
    // unplaced CSS leaves x as it was.
    int32_t x = x0;
    for (tagPCS* css : cssesOf(machine)) {
        if (!dgm_isPlaced(css->place))
            continue;
        const RECT& c = css->place.rc;
        const int32_t shown = procband_shownCount(table().partitionsOfCss(css));
        line(dc, x, p + gnUnit, c.left, p + gnUnit);
        line(dc, x, p, c.left, p);
        for (int32_t k = 1; k <= shown; ++k)
            line(dc, x, p - k * R, c.left, p - k * R);
        line(dc, c.left, box.top + R, c.left, box.bottom);
        x = c.right;
        // A CSS that ends at the box's right edge needs no line there, since the outline already
        // has it.
        if (x < box.right)
            line(dc, x, box.top + R, x, box.bottom);
        // Path columns run up to the top of the highest shown partition row. With no shown
        // partition they end at p itself.
        const int32_t columnTop = p - shown * R;
        for (tagPATH* path : placedOf(table().pathsOfCss(css))) {
            const RECT& pb = path->place.rc;
            if (graf_mc1_pageMoved(&path->hdr))
                line(dc, pb.left, pb.bottom, pb.left, columnTop);
            line(dc, pb.right, pb.bottom, pb.right, columnTop);
        }
    }
}

void paintInterior(tagMACHINE* machine, HDC dc)
{
    const int32_t p = procband_partitionAreaBottom(machine);
    if (!machine_isXMP(machine)) {
        paintSingleInterior(machine, dc, p);
        return;
    }
    const RECT& box = machine->place.rc;
    // Draws the line under the name row. paintSingleInterior has the same line as k = 1 of its row
    // loop, so it is added for multi-CSS processors only.
    line(dc, box.left, box.top + R, box.right, box.top + R);
    if (isVerticalViewMode())
        paintVerticalInterior(machine, dc, box.left, p);
    else
        paintHorizontalInterior(machine, dc, box.left, p);
}

// The path counts for the partition's highlight line: the partition's own
// CSS, or any CSS for a partition of no I/O cluster.
bool highlightCounts(const tagLPAR* lpar, const tagPATH* path)
{
    return uint32_t(path->lCssId) == procband_lparCss(lpar) || lpar->szClusterName[0] == '\0';
}

// The x the highlight line from the partition reaches; false when a path
// without a host CHPID stops the line in the vertical view.
bool highlightReach(const tagLPAR* lpar, int32_t& xmin)
{
    OclTemplate<tagPATH> list(16);
    lpar_pathSet(lpar, list.getOclRef(), PROCBAND_PATH_USES_SELECTOR);
    const bool lparSelected = procband_selected(lpar->place);
    const bool vertical = isVerticalViewMode();
    for (tagPATH* path : recordsOf(list)) {
        // This test comes before the CHPID lookup, so a path of another CSS cannot stop the line.
        if (!highlightCounts(lpar, path))
            continue;
        const bool onConnection = (path->place.wMarks & PROC_PATH_ON_SELECTED_CONNECTION) != 0;
        tagPATH* drawn = path;
        bool reaches = false;
        if (!vertical) {
            // In the horizontal view the path stands in its own column, so its own marks decide.
            reaches = lparSelected || procband_selected(path->place) || onConnection;
        } else {
            tagHCHPID* chpid = path_findHChpid(path);
            if (!chpid)
                return false;
            // In the vertical view the column shown is that of the representative CHPID. Its path
            // supplies the selection mark and the position, while the connection mark is read from
            // the original path and must also lie on a marked route of this partition.
            drawn = pnt_representativeHChpid(chpid)->lpPath;
            if (!drawn)
                continue;
            reaches =
                lparSelected || procband_selected(drawn->place) || (onConnection && path_isOnMarkedRoute(path, lpar));
        }
        // An unplaced path has no column to lead to.
        if (reaches && dgm_isPlaced(drawn->place))
            xmin = std::min(xmin, int32_t((drawn->place.rc.left + drawn->place.rc.right) / 2));
    }
    return true;
}

void paintMachineTexts(tagMACHINE* machine, HDC dc)
{
    const RECT& box = machine->place.rc;
    ProcbandTextScope scope(dc, TA_BOTTOM | TA_RIGHT);
    scope.font(NAME_FONT_CLASS);
    procband_textOut(dc, machine->place.lTextX, box.top + 8, machine_displayName(machine));
    const char* description = machine_description(machine);
    // Called before the preference is looked at, so it takes place even when the description is
    // not drawn.
    scope.suspendScalingIfEmpty(description);
    if (getGlobalFlag(PREF_PROCESSOR_DESCRIPTION) && drawtext_classLegible(DESCRIPTION_FONT_CLASS)) {
        scope.font(DESCRIPTION_FONT_CLASS);
        procband_textOut(dc, machine->place.lTextX, box.top + 12, description);
    }
}

void paintPathTexts(tagMACHINE* machine, HDC dc)
{
    ProcbandTextScope scope(dc, TA_BOTTOM | TA_CENTER);
    scope.font(PROCBAND_NUMBER_FONT_CLASS);
    // The stagger count starts over for each machine, and the labels then have to be visited from
    // left to right for it to make sense. The stable sort keeps paths with equal right edges in
    // table order.
    cab_setStaggerCounter(0);
    std::vector<tagPATH*> paths = placedOf(allPathsOf(machine));
    std::stable_sort(paths.begin(), paths.end(),
                     [](const tagPATH* a, const tagPATH* b) { return a->place.rc.right < b->place.rc.right; });
    const RECT clip = paint_getTrivClipRect();
    const bool optimal = getGbOptimalScaling() != 0;
    for (tagPATH* path : paths) {
        const RECT& pb = path->place.rc;
        // A path left of the clip rectangle draws nothing but still advances the stagger if it has
        // connections, so scrolling does not restart the count at the first visible label. The
        // first path right of the clip ends the loop, which relies on the sort. Optimal scaling
        // paints all paths.
        if ((pb.right > clip.left && pb.left <= clip.right) || optimal)
            path_paintText(path, dc);
        else if (pb.left > clip.right)
            break;
        else if (path->lConnCount > 0)
            cab_advanceStagger();
    }
}

} // namespace

void machine_paintGraphics(tagMACHINE* machine, HDC dc)
{
    paint_checkedRecord(machine, TYPE_MACHINE);
    if (!machine->lVisible)
        return;
    // Hiding the processors suppresses the box, the outline and the interior, but not the paths,
    // which are painted in either case.
    const bool hidden = procband_processorsHidden();
    const RECT& box = machine->place.rc;
    if (!hidden && procband_inClip(machine->place)) {
        pagetest_markBox(&machine->place);
        markFill(dc, machine->place);
        if (!getGbSkipShadow())
            paintShadow(dc, box);
        paintPartitions(machine, dc);
    }
    for (tagPATH* path : allPathsOf(machine))
        path_paintGraphics(path, dc);
    if (hidden)
        return;
    // The first corner is repeated as the fifth point because a polyline does not close itself.
    const POINT outline[] = {{box.left, box.bottom},
                             {box.left, box.top},
                             {box.right, box.top},
                             {box.right, box.bottom},
                             {box.left, box.bottom}};
    draw_polyline(dc, outline, 5, paint_outlinePen());
    if (!getGbSkipInteriors())
        paintInterior(machine, dc);
}

void machine_paintText(tagMACHINE* machine, HDC dc)
{
    paint_checkedRecord(machine, TYPE_MACHINE);
    if (!machine->lVisible)
        return;
    const bool optimal = getGbOptimalScaling() != 0;
    const RECT& box = machine->place.rc;
    const RECT clip = paint_getTrivClipRect();
    // Under optimal scaling the text is processed even for a hidden or clipped processor.
    if (!optimal && (procband_processorsHidden() || box.right < clip.left || box.left > clip.right))
        return;
    if (drawtext_classLegible(NAME_FONT_CLASS))
        paintMachineTexts(machine, dc);
    if (machine_isXMP(machine)) {
        for (tagPCS* css : cssesOf(machine)) {
            // A CSS without a placement takes the texts of its partitions with it.
            if (!dgm_isPlaced(css->place))
                continue;
            pcs_paintText(css, dc);
            for (tagLPAR* lpar : table().partitionsOfCss(css))
                lpar_paintText(lpar, dc);
        }
    } else {
        for (tagLPAR* lpar : table().partitionsOfMachine(machine))
            lpar_paintText(lpar, dc);
    }
    // A machine without paths turns the global flag off for the path texts. The saved value is put
    // back at the end, so no return may be added between the two.
    if (optimal && allPathsOf(machine).empty())
        setGbOptimalScaling(0);
    if (drawtext_classLegible(PROCBAND_NUMBER_FONT_CLASS))
        paintPathTexts(machine, dc);
    setGbOptimalScaling(optimal ? 1 : 0);
}

// The fill depends on the partition's own mark, the highlight line on select cables as well. The
// line runs at half height from the column found by highlightReach to the partition's left edge:
// for a box from 50 to 70 it lies at y = 60.
void lpar_paintGraphics(tagLPAR* lpar, HDC dc)
{
    paint_checkedRecord(lpar, TYPE_LPAR);
    if (!procband_lparShown(lpar) || getGbSkipInteriors())
        return;
    markFill(dc, lpar->place);
    if (!getGbSelectCables())
        return;
    const RECT& box = lpar->place.rc;
    int32_t xmin = box.left;
    if (!highlightReach(lpar, xmin) || xmin == box.left)
        return;
    const int32_t mid = (box.top + box.bottom) / 2;
    draw_line(dc, xmin, mid, box.left, mid, draw_pen(DRAWPEN_HIGHLIGHT));
}

void lpar_paintText(tagLPAR* lpar, HDC dc)
{
    paint_checkedRecord(lpar, TYPE_LPAR);
    if (!procband_lparShown(lpar) || !drawtext_classLegible(NAME_FONT_CLASS))
        return;
    ProcbandTextScope scope(dc, TA_BOTTOM | TA_RIGHT);
    scope.font(NAME_FONT_CLASS);
    procband_textOut(dc, lpar->place.lTextX, lpar->place.rc.top + 8, lpar_displayName(lpar));
    const char* description = lpar_szPartitionDescription(lpar);
    // As for the processor, this happens whether or not the description is drawn.
    scope.suspendScalingIfEmpty(description);
    if (getGlobalFlag(PREF_PARTITION_DESCRIPTION) && drawtext_classLegible(DESCRIPTION_FONT_CLASS)) {
        scope.font(DESCRIPTION_FONT_CLASS);
        procband_textOut(dc, lpar->place.lTextX, lpar->place.rc.top + 12, description);
    }
}

void pcs_paintGraphics(tagPCS* pcs, HDC dc)
{
    paint_checkedRecord(pcs, TYPE_PCS);
    if (!dgm_isPlaced(pcs->place) || getGbSkipInteriors())
        return;
    markFill(dc, pcs->place);
}

void pcs_paintText(tagPCS* pcs, HDC dc)
{
    paint_checkedRecord(pcs, TYPE_PCS);
    // The label comes and goes with the names, because legibility is judged by the name class
    // although the label has a font class of its own.
    if (!dgm_isPlaced(pcs->place) || !drawtext_classLegible(NAME_FONT_CLASS))
        return;
    char label[] = "CSS0";
    // The mask keeps the id to a single digit, since the label has room for just one: id 3 gives
    // CSS3, and id 10 would give CSS2. Without a host CSS the digit is 0.
    label[3] = char('0' + (pcs->lpHCs ? pcs->lpHCs->ulCssId & 7 : 0));
    ProcbandTextScope scope(dc, TA_BOTTOM | TA_LEFT);
    scope.font(CSS_LABEL_FONT_CLASS);
    const RECT& box = pcs->place.rc;
    const int32_t height = gen_getTextHeight(dc, label, nullptr);
    const int32_t w = isVerticalViewMode() ? PROCBAND_PATH_WIDTH_VERTICAL : PROCBAND_PATH_WIDTH_HORIZONTAL;
    // Centring uses the text's height as its extent across the box. For a box from 100 to 140 and
    // a height of 12, x is 114, which leaves 14 on both sides.
    const int32_t x = (box.left + box.right - height) / 2;
    const int32_t y = box.top + w / (isVerticalViewMode() ? 4 : 2);
    gen_drawText(dc, x, y, label, nullptr);
    pagetest_markText(dc, label, x, y);
}

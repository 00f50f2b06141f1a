/*
 * Stacks the diagram's bands from top to bottom and settles the y of their rows and lanes.
 * stackBands carries a running y through the band functions, each of which writes its positions
 * into globals and lane tables and returns where the next band may begin. layoutVertical may
 * repeat the whole stack at several lane pitches, so state shared between bands is reset at the
 * start of a pass. Horizontal placement has to come first, because a zero right edge counts as not
 * placed. The lane tables stay readable through vert_laneY until vert_freeLanes.
 */
#include "graf/vert.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "di/diview.h"
#include "di/machine.h"
#include "di/sort.h"
#include "graf/bands.h"
#include "graf/connrows.h"
#include "graf/extents.h"
#include "graf/graf.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/machtbl.h"
#include "graf/pagebreak.h"
#include "graf/pan.h"
#include "graf/pgparams.h"
#include "graf/placer.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "procband.h"

namespace {

constexpr float SCREEN_PITCH = 7.0F;
// With page margins in effect, the pitch search runs from PAGE_PITCH up to WIDEST_PAGE_PITCH;
// without them SCREEN_PITCH is used as it is.
constexpr float PAGE_PITCH = 5.0F;
constexpr float WIDEST_PAGE_PITCH = 15.0F;
constexpr int32_t STUB_LEVELS = 2;
// Below the last band and around a cabinet row.
constexpr int32_t BOTTOM_GAP = 4;
constexpr int32_t ROW_EDGE = 5;

// One table per lane kind, indexed by lane number and holding absolute y values. A band that moves
// therefore has to refill its table.
std::array<std::vector<int32_t>, LANE_TABLES> g_lanes;
int32_t g_stackPasses = 0;
float g_pitch = SCREEN_PITCH;

// Set while the band just laid out ended with lanes: the next lane band
// keeps a pitch and a half away from them.
bool g_laneBandAbove = false;
// The bottom of the last cabinet row placed in this pass; 0 without one.
int32_t g_lastCabinetRowY = 0;
int32_t g_cabinetBottom = 0;

int32_t near(float v)
{
    // Rounds to the nearest whole number for values of zero or more: 10.4 gives 10 and 10.5 gives
    // 11.
    return static_cast<int32_t>(v + 0.5F);
}

int32_t trunc32(float v)
{
    return static_cast<int32_t>(v);
}

int32_t objectGap(const LayoutParams& p)
{
    // Cable descriptions are staggered over several levels, and the gap has to hold them all: a
    // height of 12 at 2 levels gives 12 * 2 + 8 = 32.
    if (p.gnCableDescHeight > 0)
        return p.gnCableDescHeight * getGnStaggerLevels() + 8;
    return p.gbDiagonalLines ? 8 : 12;
}

int32_t rowGap(const LayoutParams& p)
{
    // With the same figures, the gap above a row is 4 * 2 + 12 * 2 + 12 = 44, and without
    // descriptions 20, or 16 with diagonal lines.
    if (p.gnCableDescHeight > 0)
        return 4 * STUB_LEVELS + p.gnCableDescHeight * getGnStaggerLevels() + 12;
    return 4 * STUB_LEVELS + (p.gbDiagonalLines ? 8 : 12);
}

std::vector<int32_t>& table(int32_t kind)
{
    if (kind < 0 || kind >= LANE_TABLES)
        LocalAssertFail("vert1", __LINE__);
    return g_lanes[static_cast<size_t>(kind)];
}

float fill(int32_t kind, int32_t count, float y, float pitch)
{
    // For these kinds lane 0 is the lowest lane; for the others it is the highest.
    const bool reversed = kind == LANES_DIRECTOR_PORT || kind == LANES_CROSSBAR_LINK || kind == LANES_CROSSBAR_PORT ||
                          kind == LANES_CU_CHAIN || kind == LANE_TABLE_STRINGS_B;
    return fillLaneTable(table(kind), count, y, pitch, reversed);
}

// Lifts each lane of a jog table by the jog offset of the lane assigner.
void raiseJogLanes(int32_t kind, const LayoutParams& p)
{
    // A third of the smaller pitch, in whole numbers: pitches of 20 and 16 give 16 / 3 = 5.
    const int32_t jog = std::min(p.gnInterfacePitch, p.gnChpidPitch) / 3;
    for (int32_t& y : table(kind))
        y -= jog;
}

// The spacing of a lane band with lanes below a band that ended with lanes.
float spaced(float y, int32_t count, float pitch)
{
    return count > 0 && g_laneBandAbove ? y + 1.5F * pitch : y;
}

std::vector<tagLPAR*> shown(const std::vector<tagLPAR*>& lpars)
{
    // Keeps the order of the input, which decides the partitions' rows in alignMachine.
    std::vector<tagLPAR*> out;
    std::copy_if(lpars.begin(), lpars.end(), std::back_inserter(out), procband_lparShown);
    return out;
}

bool placed(const DIAGPLACE& place)
{
    return place.rc.right != 0;
}

struct MachineRows {
    tagMACHINE* machine;
    int32_t rows;
    int32_t height;
};

MachineRows measureMachine(tagMACHINE* machine, const LayoutParams& p)
{
    MachineTable& t = MachineTable::get();
    const int32_t R = p.gnPartitionRowHeight;
    MachineRows m{machine, 0, 0};
    if (machine_isXMP(machine)) {
        const bool vertical = isVerticalViewMode() != 0;
        int32_t subsystems = 0;
        for (tagPCS* css : t.cssOfMachine(machine)) {
            if (!placed(css->place))
                continue;
            ++subsystems;
            // A subsystem takes at least two rows. Stacked subsystems add up their rows, while
            // those side by side share the largest count: with 1 and 3 shown partitions that makes
            // 2 + 3 = 5 rows against 3.
            const int32_t k = procband_shownCount(t.partitionsOfCss(css));
            m.rows = vertical ? m.rows + std::max(k, 2) : std::max({m.rows, k, 2});
        }
        // The additional R is a row above the partitions. Stacked subsystems also need a unit
        // above, between and below them, hence one more unit than there are subsystems.
        m.height = vertical ? m.rows * R + R + (subsystems + 1) * p.gnUnit : m.rows * R + R + p.gnMachineMargin;
    } else {
        m.rows = procband_shownCount(t.partitionsOfMachine(machine));
        m.height = m.rows * R + R + p.gnUnit;
    }
    return m;
}

void setRows(DIAGPLACE& place, int32_t top, int32_t bottom)
{
    place.rc.top = top;
    place.rc.bottom = bottom;
}

// Bottom-aligns the machine's boxes at the processor band's bottom; the
// partition floor, where the channel paths begin.
int32_t alignMachine(const MachineRows& m, const LayoutParams& p)
{
    MachineTable& t = MachineTable::get();
    const int32_t R = p.gnPartitionRowHeight;
    tagMACHINE* machine = m.machine;
    // Needs processorBottom to be final, so layoutProcessorBand measures all machines before it
    // aligns the first.
    machine->place.rc.bottom = processorBottom;
    if (!machine_isXMP(machine)) {
        const int32_t floor = processorBottom - p.gnUnit;
        const int32_t top = floor - m.rows * R - R;
        machine->place.rc.top = top;
        // Starts at 1 because the row directly under the machine's top edge is kept free of
        // partitions.
        int32_t j = 1;
        for (tagLPAR* lpar : shown(t.partitionsOfMachine(machine))) {
            setRows(lpar->place, top + R * j, top + R * (j + 1));
            ++j;
        }
        return floor;
    }
    std::vector<tagPCS*> subsystems;
    for (tagPCS* css : t.cssOfMachine(machine))
        if (placed(css->place))
            subsystems.push_back(css);
    // Counts the same placed subsystems as measureMachine, so the boxes fill the height measured
    // there.
    const auto n = static_cast<int32_t>(subsystems.size());
    if (isVerticalViewMode()) {
        const int32_t floor = processorBottom - (n + 1) * p.gnUnit;
        machine->place.rc.top = floor - R * (m.rows + 1);
        int32_t running = floor;
        // Works upwards from the last subsystem, with running as the bottom edge of the current
        // one.
        for (auto it = subsystems.rbegin(); it != subsystems.rend(); ++it) {
            const std::vector<tagLPAR*> lpars = shown(t.partitionsOfCss(*it));
            // The same minimum of two rows as in measureMachine; if the two differed, the boxes
            // would no longer add up to m.rows.
            const int32_t k = std::max(static_cast<int32_t>(lpars.size()), 2);
            setRows((*it)->place, running - R * k, running);
            for (size_t j = lpars.size(); j > 0; --j) {
                // Rows are counted from the bottom, so the last partition stands lowest. With 3
                // partitions, j = 3 gives jj = 1, the row just above running. A lone partition in
                // a two-row box leaves the upper row empty.
                const auto jj = static_cast<int32_t>(lpars.size() - j + 1);
                setRows(lpars[j - 1]->place, running - R * jj, running - R * (jj - 1));
            }
            running -= R * k;
        }
        return floor;
    }
    const int32_t floor = processorBottom - p.gnMachineMargin;
    machine->place.rc.top = floor - R * (m.rows + 1);
    for (tagPCS* css : subsystems) {
        // Side by side, the subsystems share one top and one bottom, whatever their own partition
        // counts, and reach down through the machine's margin.
        setRows(css->place, floor - R * m.rows, processorBottom);
        const std::vector<tagLPAR*> lpars = shown(t.partitionsOfCss(css));
        for (size_t j = lpars.size(); j > 0; --j) {
            const auto jj = static_cast<int32_t>(lpars.size() - j + 1);
            setRows(lpars[j - 1]->place, floor - R * jj, floor - R * (jj - 1));
        }
    }
    return floor;
}

float layoutProcessorBand(float start, float /*pitch*/)
{
    const LayoutParams& p = layoutParams();
    // Both edges get a value even when processors are hidden; the band then has no height and the
    // next one begins at start.
    processorTop = processorBottom = near(start);
    if (procband_processorsHidden())
        return start;
    std::vector<MachineRows> machines;
    int32_t tallest = 0;
    for (tagMACHINE* machine : MachineTable::get().machines()) {
        machines.push_back(measureMachine(machine, p));
        tallest = std::max(tallest, machines.back().height);
    }
    processorBottom = processorTop + tallest;
    for (const MachineRows& m : machines) {
        const int32_t floor = alignMachine(m, p);
        std::vector<tagPATH*> paths;
        MachineTable::get().allPaths(m.machine, paths);
        // A path's box fills the strip between the partition floor and the machine's bottom edge.
        // Paths that were not placed keep their rows.
        for (tagPATH* path : paths)
            if (placed(path->place))
                setRows(path->place, floor, processorBottom);
    }
    return static_cast<float>(processorBottom + objectGap(p));
}

float layoutLinkageLanes(float start, float pitch)
{
    if (procband_processorsHidden())
        return start;
    const float end = fill(LANES_LINKAGE, gnLinkageLaneCount, start, pitch);
    g_laneBandAbove = gnLinkageLaneCount != 0;
    return end;
}

float layoutPathLanes(float start, float pitch)
{
    const LayoutParams& p = layoutParams();
    if (procband_processorsHidden()) {
        pathLaneTop = pathLaneBottom = trunc32(start);
        return start;
    }
    // Diagonal lines need just the two ends of the band, so the table holds its top and bottom in
    // place of single lanes. The band is a third of the widest line high but at least 50: a width
    // of 300 gives 100, one of 90 gives 50.
    if (p.gbDiagonalLines && gnPathLaneCount > 0) {
        if (gnPathLaneCount != 2)
            LocalAssertFail("vert1", __LINE__);
        pathLaneTop = trunc32(start);
        start += static_cast<float>(std::max(50, gnWidestPathLine / 3));
        pathLaneBottom = near(start);
        table(LANES_PATH) = {pathLaneTop, pathLaneBottom};
        return start;
    }
    // The jog table is filled from the same start, count and pitch as the path lanes, so page
    // breaks fall alike in both and each jog ends up a fixed distance above its lane.
    fill(LANES_PATH_JOG, gnPathLaneCount, start, pitch);
    raiseJogLanes(LANES_PATH_JOG, p);
    pathLaneTop = trunc32(start);
    const float end = fill(LANES_PATH, gnPathLaneCount, start, pitch);
    g_laneBandAbove = gnPathLaneCount != 0;
    pathLaneBottom = near(end);
    return end;
}

int32_t directorHeight()
{
    int32_t half = 0;
    for (tagHEADER* r : op_recordsOf(TYPE_DIR)) {
        const auto* dir = reinterpret_cast<const tagDIR*>(r);
        // Directors that were not placed must not make the band taller. The result is 0 when none
        // was placed, which layoutSwitchBand takes to mean no row.
        if (placed(dir->place))
            half = std::max(half, dir->lHalfHeight);
    }
    return 2 * half;
}

float layoutSwitchBand(float start, float pitch)
{
    const LayoutParams& p = layoutParams();
    const int32_t h = directorHeight();
    int32_t need = h > 0 ? h + rowGap(p) + objectGap(p) : 0;
    // Has to come before the lanes are filled, and depends on the flag that the path or linkage
    // lanes left behind.
    start = spaced(start, gnDirectorPortLaneCount, pitch);
    directorPortLaneTop = trunc32(start);
    float end = fill(LANES_DIRECTOR_PORT, gnDirectorPortLaneCount, start, pitch);
    directorPortLaneBottom = near(end);
    int32_t f = trunc32(computeZoneRows(1, end));
    need += f;
    // A span given by its height: it is tested from the band's top.
    const int32_t spanEnd = directorPortLaneTop + need;
    if (fitsOnPage(directorPortLaneTop, spanEnd)) {
        if (const int32_t s = snk_pageBreakShiftY(directorPortLaneTop, spanEnd)) {
            directorPortLaneTop += s;
            end = fill(LANES_DIRECTOR_PORT, gnDirectorPortLaneCount, static_cast<float>(directorPortLaneTop), pitch);
            directorPortLaneBottom = near(end);
            f = trunc32(computeZoneRows(1, end));
        }
    } else {
        f += snk_pageBreakShiftY(f, f + need);
    }
    if (h > 0)
        f += rowGap(p);
    // The vertical centre of the directors, whose heights are stored as halves; stackBands also
    // centres a cabinet row on it.
    gnSwitchBandY = f + h / 2;
    float y = computeZoneRows(2, static_cast<float>(f + h + (h > 0 ? objectGap(p) : 0)));
    if (gnDirectorLinkLaneCount == 0) {
        // A row of directors separates the lanes above from those below, so the flag is cleared.
        // Without one it keeps its value, and the next band still leaves room below the path
        // lanes.
        if (h > 0)
            g_laneBandAbove = false;
        directorLinkLaneTop = directorLinkLaneBottom = near(y);
        return y;
    }
    directorLinkLaneTop = near(y);
    if (p.gbDiagonalLines) {
        if (gnDirectorLinkLaneCount != 2)
            LocalAssertFail("vert1", __LINE__);
        y += static_cast<float>(std::max(50, gnWidestDirectorLinkLine / 3));
        directorLinkLaneBottom = near(y);
        table(LANES_DIRECTOR_LINK) = {directorLinkLaneTop, directorLinkLaneBottom};
        return y;
    }
    // Jogs and lanes again start from the same y, so that raising the jogs leaves a constant
    // distance between the two.
    fill(LANES_DIRECTOR_LINK_JOG, gnDirectorLinkLaneCount, y, pitch);
    raiseJogLanes(LANES_DIRECTOR_LINK_JOG, p);
    end = fill(LANES_DIRECTOR_LINK, gnDirectorLinkLaneCount, y, pitch);
    directorLinkLaneBottom = near(end);
    g_laneBandAbove = true;
    return end;
}

float layoutCrossbarBand(float start, float pitch)
{
    const LayoutParams& p = layoutParams();
    const std::vector<tagSWITCH*> switches = ocl_records<tagSWITCH>(gPlacedSwitchList);
    if (switches.empty()) {
        // Without crossbars the band shrinks to one line at start, which gives these globals a
        // value of this pass.
        crossbarRowY = crossbarLinkLaneTop = crossbarPortLaneTop = crossbarPortLaneBottom = near(start);
        crossbarLinkRowY = crossbarRowY + p.gnUnit;
        return start;
    }
    int32_t h = 0;
    // Crossbars are placed with their tops at 0, so only the height of their boxes counts here.
    for (const tagSWITCH* sw : switches)
        h = std::max(h, static_cast<int32_t>(sw->place.rc.bottom - sw->place.rc.top));
    start = spaced(start, gnCrossbarPortLaneCount, pitch);
    crossbarPortLaneTop = near(start);
    float e = fill(LANES_CROSSBAR_PORT, gnCrossbarPortLaneCount, start, pitch);
    if (gnCrossbarPortLaneCount > 0)
        e += 1.5F * pitch;
    crossbarPortLaneBottom = near(e);
    crossbarRowY = rowGap(p) + crossbarPortLaneBottom;
    const int32_t need = rowGap(p) + h;
    // The first choice is to move port lanes and crossbars together past a page break. If both
    // together are longer than a page but the crossbars alone fit, just the crossbars move. With a
    // page of 800, lanes of 300 and a need of 600, 900 is too long and the second case applies.
    if (fitsOnPage(crossbarPortLaneTop, need + crossbarPortLaneBottom)) {
        if (const int32_t s = snk_pageBreakShiftY(crossbarPortLaneTop, need + crossbarPortLaneBottom)) {
            crossbarPortLaneTop += s;
            crossbarPortLaneBottom = near(
                fill(LANES_CROSSBAR_PORT, gnCrossbarPortLaneCount, static_cast<float>(crossbarPortLaneTop), pitch));
            crossbarRowY = rowGap(p) + crossbarPortLaneBottom;
        }
    } else if (fitsOnPage(crossbarPortLaneBottom, need + crossbarPortLaneBottom)) {
        crossbarRowY += snk_pageBreakShiftY(crossbarPortLaneBottom, need + crossbarPortLaneBottom);
    }
    crossbarLinkRowY = crossbarRowY + p.gnUnit;
    // The pitch and a half between the boxes and the link lanes is kept even when there are no
    // link lanes.
    const float y = static_cast<float>(h + crossbarRowY) + 1.5F * pitch;
    crossbarLinkLaneTop = near(y);
    if (gnCrossbarLinkLaneCount > 0) {
        g_laneBandAbove = true;
        return fill(LANES_CROSSBAR_LINK, gnCrossbarLinkLaneCount, y, pitch);
    }
    g_laneBandAbove = false;
    return y;
}

int32_t visible(OBJTYPEID type)
{
    return op_numVisibleObjects(op_getPoolHdr(type));
}

void setControllerRows(const LayoutParams& p)
{
    // Derived from cuInterfaceRowY, so this has to run after the last page shift of that row.
    controllerTop = cuInterfaceRowY + p.gnUnit + 4;
    deviceInterfaceRowY = cuInterfaceRowY + p.gnUnit + p.gnBandSeparation + 4;
}

float layoutControllerBand(float start, float pitch)
{
    const LayoutParams& p = layoutParams();
    if (visible(TYPE_CONTROLLER) == 0) {
        cuChainLaneTop = cuChainLaneBottom = cuInterfaceRowY = controllerTop = deviceInterfaceRowY = near(start);
        g_laneBandAbove = false;
        return start;
    }
    // The depth follows the pitch but is at least 15: a pitch of 7 gives 21, one of 5 gives 15.
    const int32_t bodyDepth = std::max(15, trunc32(3.0F * pitch));
    // Taken before the spacing is added, so the page test and a possible shift start from the true
    // top of the band.
    const int32_t t = near(start);
    start = spaced(start, gnCuChainLaneCount, pitch);
    // Sets the lane edges and the interface row from a given y and returns the y below the lanes
    // and zone rows. It can be run a second time after a page shift, and then leaves out the pitch
    // and a half below the lanes.
    auto lanesFrom = [&](float from, bool spacedBelow) {
        const float d = computeZoneRows(4, from);
        cuChainLaneTop = trunc32(d);
        float end = fill(LANES_CU_CHAIN, gnCuChainLaneCount, d, pitch);
        cuChainLaneBottom = near(end);
        if (spacedBelow && gnCuChainLaneCount > 0)
            end += 1.5F * pitch;
        const int32_t f = trunc32(computeZoneRows(5, end));
        cuInterfaceRowY = f + rowGap(p);
        return f;
    };
    const int32_t f = lanesFrom(start, true);
    const int32_t bottom = f + rowGap(p) + p.gnUnit + p.gnBandSeparation + bodyDepth;
    // A band that fits on a page moves as a whole, and its lanes are laid again from the shifted
    // top. One too tall for that keeps its lanes in place and moves only the interface row, if the
    // part from the lanes' bottom fits.
    const int32_t u = fitsOnPage(t - ROW_EDGE, bottom) ? snk_pageBreakShiftY(t - ROW_EDGE, bottom) : 0;
    if (u != 0)
        lanesFrom(static_cast<float>(t + u), false);
    else if (!fitsOnPage(t - ROW_EDGE, bottom) && fitsOnPage(cuChainLaneBottom - ROW_EDGE, bottom))
        cuInterfaceRowY += snk_pageBreakShiftY(cuChainLaneBottom - ROW_EDGE, bottom);
    setControllerRows(p);
    g_laneBandAbove = false;
    return static_cast<float>(deviceInterfaceRowY + bodyDepth);
}

float layoutStringBand(float start, float pitch)
{
    const LayoutParams& p = layoutParams();
    if (visible(TYPE_HOS) == 0) {
        stringLaneTop = stringLaneBottom = stringChainLaneTop = stringChainLaneBottom = stringInterfaceRowY =
            near(start);
        return start;
    }
    const int32_t chainLanes = connrows_stringLinkLaneCount();
    stringLaneTop = trunc32(start);
    float end = fill(LANE_TABLE_STRINGS_A, gnStringLaneCount, start, pitch);
    stringLaneBottom = near(end);
    // Set between the two fills, so the chain lanes keep their distance from the string lanes when
    // both sets exist, and start straight away when there are no string lanes.
    g_laneBandAbove = gnStringLaneCount != 0;
    end = spaced(end, chainLanes, pitch);
    stringChainLaneTop = trunc32(end);
    end = fill(LANE_TABLE_STRINGS_B, chainLanes, end, pitch);
    stringChainLaneBottom = near(end);
    const int32_t label = std::max(p.gnCableDescHeight, 10);
    // What has to stay on one page below the chain lanes: label, string boxes, their floor and the
    // footnote, plus a margin of 4.
    const int32_t g = label + p.gnDoubleUnit + gnStringFloor + FOOTNOTE_HEIGHT + 4;
    int32_t f = stringChainLaneBottom;
    // The string lanes above are not part of this test and stay where they are. The chain lanes
    // move with the strings if both fit on one page; otherwise only the strings below them move.
    if (fitsOnPage(stringChainLaneTop - ROW_EDGE, f + g)) {
        if (const int32_t s = snk_pageBreakShiftY(stringChainLaneTop - ROW_EDGE, f + g)) {
            stringChainLaneTop += s;
            f = stringChainLaneBottom =
                near(fill(LANE_TABLE_STRINGS_B, chainLanes, static_cast<float>(stringChainLaneTop), pitch));
        }
    } else if (fitsOnPage(f - ROW_EDGE, f + g)) {
        f += snk_pageBreakShiftY(f - ROW_EDGE, f + g);
    }
    stringInterfaceRowY = near(static_cast<float>(f + label));
    // The footnote height counted in the page test is not part of the band's end.
    return static_cast<float>(stringInterfaceRowY + p.gnUnit + p.gnDoubleUnit + gnStringFloor);
}

std::vector<tagCABINET*> cabinetsById()
{
    OclTemplate<tagCABINET> list(16);
    for (tagHEADER* r : op_recordsOf(TYPE_CABINET))
        list.add(reinterpret_cast<tagCABINET*>(r));
    // Sorted because placeCabinets advances a cursor per row, so the visiting order decides who
    // stands left of whom.
    sort_cabinetSetById(list.getOcl());
    return list.toVector();
}

bool cabinetsShown()
{
    return getViewFlag(VIEWFLAG_BOXES) != 0;
}

bool rowHasCabinet(int32_t row)
{
    for (tagHEADER* r : op_recordsOf(TYPE_CABINET))
        if (reinterpret_cast<const tagCABINET*>(r)->lGraphPos == row)
            return true;
    return false;
}

// Places the cabinet row at y, moved past a page break it would cross.
void placeCabinetRow(int32_t& y, int32_t row)
{
    const int32_t h = layoutParams().gnCabinetBandHeight;
    // A row that cannot fit on a page at all is left at y, as a shift could not help it.
    if (fitsOnPage(y - ROW_EDGE, y + h + 6))
        y += snk_pageBreakShiftY(y - ROW_EDGE, y + h + 6);
    cabinetRowY[row] = y;
    // Recorded for the next cabinet row, which has to start below this one, and for the diagram's
    // bottom edge.
    g_lastCabinetRowY = y;
    g_cabinetBottom = y + h;
}

bool cabinetRow(int32_t row)
{
    return cabinetsShown() && rowHasCabinet(row);
}

} // namespace

float fillLaneTable(std::vector<int32_t>& lanes, int32_t count, float y, float pitch, bool reversed)
{
    // Holds at least one entry even for a count of 0, so lane 0 can be read from any table that
    // has been filled.
    lanes.assign(static_cast<size_t>(std::max(count, 1)), 0);
    for (int32_t k = 0; k < count; ++k) {
        // With count 3, y 100 and pitch 7 the lanes lie at 104, 111 and 118, and 121 is returned.
        // Reversed, lane 2 gets 104 and lane 0 gets 118.
        const int32_t lane = reversed ? count - 1 - k : k;
        // Tested lane by lane, so a page break opens up inside the band. The returned y may then
        // exceed the start by more than count times pitch.
        y += static_cast<float>(snk_pageBreakShiftY(trunc32(y), trunc32(y + pitch)));
        lanes[static_cast<size_t>(lane)] = trunc32(y + pitch / 2 + 0.5F);
        y += pitch;
    }
    return y;
}

bool fitsOnPage(int32_t y1, int32_t y2)
{
    // Compares the length alone, not the position: a span that fits may still lie across a page
    // break and need a shift. A span exactly as long as the paper fits.
    return getGPaperLength() >= y2 - y1;
}

int32_t stackBands(float pitch)
{
    ++g_stackPasses;
    const LayoutParams& p = layoutParams();
    const int32_t h = p.gnCabinetBandHeight;
    // Left over from an earlier pass, these would push the first lanes or cabinet rows down.
    g_laneBandAbove = false;
    g_lastCabinetRowY = g_cabinetBottom = 0;
    const bool pages = pgparams_marginsInEffect() != 0;
    float y = layoutProcessorBand(static_cast<float>(snk_titleBlockBottom(pages)), pitch);
    if (cabinetRow(0)) {
        // A copy, because placeCabinetRow may move the value; the bands below do not give way to a
        // cabinet row.
        int32_t row = processorBottom;
        placeCabinetRow(row, 0);
    }
    y = computeZoneRows(0, y);
    y = layoutLinkageLanes(y, pitch);
    y = layoutPathLanes(y, pitch);
    y = layoutSwitchBand(y, pitch);
    if (cabinetRow(1)) {
        // Centred on the directors unless the previous cabinet row is in the way. With h = 40 and
        // gnSwitchBandY = 300 the row goes to 280, or lower if the earlier row ends later.
        const int32_t centred = gnSwitchBandY - h / 2;
        int32_t row = g_lastCabinetRowY + h + ROW_EDGE;
        if (row < centred)
            row = centred;
        placeCabinetRow(row, 1);
    }
    y = computeZoneRows(3, y);
    y = layoutCrossbarBand(y, pitch);
    y = layoutControllerBand(y, pitch);
    if (cabinetRow(2)) {
        // The row's bottom edge meets the controllers' interface row, again unless the previous
        // cabinet row reaches too far down.
        int32_t row = std::max(cuInterfaceRowY - h, g_lastCabinetRowY + h + ROW_EDGE);
        placeCabinetRow(row, 2);
    }
    y = layoutStringBand(y, pitch);
    // Cabinets can reach below the last band, so the lower of the two edges counts.
    y = std::max(static_cast<float>(g_cabinetBottom), y) + BOTTOM_GAP;
    diagramBottom = near(y);
    // Footnotes come after diagramBottom and are included only in the returned height.
    return near(y + static_cast<float>(snk_footnoteHeight(pages)));
}

namespace {

void stackAndExtend(float pitch)
{
    // The new height has to be set before layoutVertical reads the page count for this pitch.
    snk_setExtents(-1, stackBands(pitch));
    g_pitch = pitch;
}

// The band values the painters read beside the lane tables.
void publishStringLanes()
{
    controllerLanesTop = stringLaneTop;
    stringLanesBottom = stringChainLaneBottom;
    unconnectedStringIntY = stringInterfaceRowY;
    const int32_t counts[2] = {gnStringLaneCount, connrows_stringLinkLaneCount()};
    for (int32_t set = 0; set < 2; ++set) {
        const std::vector<int32_t>& lanes = table(LANE_TABLE_STRINGS_A + set);
        // An empty set still has one table entry, but its count of 0 keeps that from being copied.
        // The slot limit protects the fixed-size stringLaneY rows.
        stringLaneCount[set] = std::min({counts[set], STRING_LANE_SLOTS, static_cast<int32_t>(lanes.size())});
        std::copy_n(lanes.begin(), stringLaneCount[set], stringLaneY[set]);
    }
    footerTop = diagramBottom;
}

} // namespace

void layoutVertical()
{
    g_stackPasses = 0;
    const bool pages = pgparams_marginsInEffect() != 0;
    const float pitch = pages ? PAGE_PITCH : SCREEN_PITCH;
    stackAndExtend(pitch);
    if (pages) {
        float lo = pitch;
        float hi = WIDEST_PAGE_PITCH;
        // The page count at the narrowest pitch is the budget: the search looks for the widest
        // lanes that need no further page down.
        const int32_t pagesY = getGPagesY();
        // Halves the range until it is at most 0.5 wide. From 5 to 15 that takes five passes, with
        // widths 5, 2.5, 1.25, 0.625 and 0.3125. Throughout, lo is a pitch that was tried and kept
        // the page count.
        while (hi - lo > 0.5F) {
            const float mid = (lo + hi) / 2;
            stackAndExtend(mid);
            if (getGPagesY() > pagesY)
                hi = mid;
            else
                lo = mid;
        }
        // If the last try was rejected, the globals still describe its layout, so the stack is run
        // once more at the accepted pitch.
        if (g_pitch != lo)
            stackAndExtend(lo);
    }
    // Copies lane values out of the tables, so it has to follow the final pass.
    publishStringLanes();
    titleY = snk_titleY(pages);
}

int32_t vert_stackPasses()
{
    return g_stackPasses;
}

float vert_lanePitch()
{
    return g_pitch;
}

int32_t vert_laneY(int32_t kind, int32_t lane)
{
    if (kind < 0 || kind >= LANE_TABLES)
        LocalAssertFail("vert2", __LINE__);
    const std::vector<int32_t>& lanes = g_lanes[static_cast<size_t>(kind)];
    // Also catches reads after vert_freeLanes, when the tables are empty.
    if (lane < 0 || lane >= static_cast<int32_t>(lanes.size()))
        LocalAssertFail("vert2", __LINE__);
    return lanes[static_cast<size_t>(lane)];
}

int32_t vert_laneTableSize(int32_t kind)
{
    return static_cast<int32_t>(table(kind).size());
}

void vert_freeLanes()
{
    // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
    for (std::vector<int32_t>& lanes : g_lanes)
        std::vector<int32_t>().swap(lanes);
}

int32_t placeCabinets(int32_t x, bool onlyMarked)
{
    // Each cabinet row has its own cursor, and they all begin at x.
    graf_pan_resetCabinetCursors(x);
    int32_t widest = x;
    for (tagCABINET* cabinet : cabinetsById()) {
        if (onlyMarked && !(cabinet->place.wMarks & 0x1))
            continue;
        graf_pan_placeCabinet(cabinet);
        // The rows differ in length, so the furthest cursor is returned; if no cabinet is placed,
        // that is x itself.
        widest = std::max(widest, graf_pan_cabinetCursor(cabinet->lGraphPos));
    }
    return widest;
}

/*
 * Collects the lines that start at paths and director links, distributes them over horizontal
 * lanes and writes the resulting points into the records. A caller fills a MyLaneAssigner through
 * addPath or addDirectorLink and passes it to lanes_assignAndWrite. That function assigns lanes,
 * reads the lines back by index and calls the plain or jogged writer for each. The y values
 * written are mostly lane numbers, with the lane kind beside them saying which family they count
 * in. Lines that end at a connector are handed on to the connector routing.
 */
#include "graf/lanes.h"

#include <algorithm>
#include <cmath>

#include "di/cmint.h"
#include "graf/connline.h"
#include "graf/dgmfield.h"
#include "graf/dirlayout.h"
#include "graf/lanepairs.h"
#include "graf/layparams.h"
#include "objs/fatal.h"
#include "objs/vla.h"

int32_t gnPathLaneCount = 0;
// finishLine only ever raises this value; starting a new layout from 0 is up to the caller.
int32_t gnWidestPathLine = 0;
int32_t gnDirectorLinkLaneCount = 0;
int32_t gnWidestDirectorLinkLine = 0;

void linePath_clear(LinePath& line)
{
    line = LinePath{};
}

// Replaces the points and their count only; lane kinds and far end keep their values, so writers
// set them afterwards. The list must fit into aPoints; the longest one used here has six points.
void linePath_setPoints(LinePath& line, std::initializer_list<POINT> points)
{
    int32_t i = 0;
    for (const POINT& p : points)
        line.aPoints[i++] = p;
    line.lPointCount = i;
}

namespace {

bool isCableEndKind(OBJTYPEID type)
{
    switch (type) {
    case TYPE_CUINT:
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CONNECTOR:
        return true;
    default:
        return false;
    }
}

// A line with equal fromX and toX runs neither right nor left, so the loops in assignLanes that
// skip by direction stop at it.
bool runsRight(const LaneAssigner::LaneConnection& c)
{
    return c.toX > c.fromX;
}
bool runsLeft(const LaneAssigner::LaneConnection& c)
{
    return c.fromX > c.toX;
}

void give(LaneAssigner::LaneConnection& c, int32_t lane)
{
    c.lane = lane;
    c.assigned = true;
}

} // namespace

void LaneAssigner::addConnection(tagHEADER* source, tagHEADER* visibleEnd, tagHEADER* target)
{
    switch (source->type) {
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
    case TYPE_CONNECTOR:
        break;
    default:
        LocalAssertFail("lnassgnr", __LINE__);
    }
    if (!isCableEndKind(target->type))
        LocalAssertFail("lnassgnr", __LINE__);
    const RECT& box = dgm_place(source)->rc;
    LaneConnection c{};
    c.source = source;
    c.visibleEnd = visibleEnd;
    c.target = target;
    // A line leaves from the middle of its source box and arrives at the hot x of the target: a
    // box at 10..20 gives 15.
    c.fromX = (box.left + box.right) / 2;
    c.toX = cmInt_hotXSource(target);
    lines_.push_back(c);
}

int32_t LaneAssigner::laneCount() const
{
    // Starting at -1 makes an empty assigner report 0 lanes.
    int32_t highest = -1;
    for (const LaneConnection& c : lines_)
        highest = std::max(highest, c.lane);
    return highest + 1;
}

void LaneAssigner::sortByFromX()
{
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const LaneConnection& a, const LaneConnection& b) { return a.fromX < b.fromX; });
}

void LaneAssigner::sortByToX()
{
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const LaneConnection& a, const LaneConnection& b) { return a.toX < b.toX; });
}

// Expects the lines sorted by toX and returns -1 if there are none. The binary search ends beside
// the nearest value, so one neighbour is compared as well. For toX values 10, 20, 40 and x 28 it
// ends on 40, a distance of 12, and moves back to 20, a distance of 8. On a tie the line found
// stays.
int32_t LaneAssigner::nearestByToX(int32_t x) const
{
    const auto n = static_cast<int32_t>(lines_.size());
    if (n == 0)
        return -1;
    int32_t lo = 0;
    int32_t hi = n - 1;
    int32_t mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const int32_t t = lines_[mid].toX;
        if (t == x)
            return mid;
        if (t > x)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    const int32_t t = lines_[mid].toX;
    if (t > x && mid > 0 && std::abs(x - lines_[mid - 1].toX) < std::abs(x - t))
        return mid - 1;
    if (t < x && mid < n - 1 && std::abs(x - lines_[mid + 1].toX) < std::abs(x - t))
        return mid + 1;
    return mid;
}

// Separates a line's first vertical from the last vertical of another line at nearly the same x.
// The affected line drops only to the other's lane, steps aside to joinX and goes down from there
// to its own lane. Lanes must be final before this runs, and it leaves the lines sorted by toX.
void LaneAssigner::jogCloseLines()
{
    const LayoutParams& p = layoutParams();
    const float third = static_cast<float>(std::min(p.gnInterfacePitch, p.gnChpidPitch)) / 3.0f;
    // Adding 0.5 before the cast rounds to the nearest integer. A smaller pitch of 8 gives a third
    // of 2.67 and an offset of 3.
    const auto offset = static_cast<int32_t>(third + 0.5f);
    sortByToX();
    for (int32_t i = 0; i < count(); ++i) {
        const int32_t c = nearestByToX(lines_[i].fromX);
        if (c == i || c < 0)
            continue;
        if (!(third > static_cast<float>(std::abs(lines_[i].fromX - lines_[c].toX))))
            continue;
        // The verticals overlap only if the other line's lane is higher up, that is, has the
        // smaller number. Otherwise this line turns off before the other one comes down.
        if (!(lines_[c].lane < lines_[i].lane))
            continue;
        lines_[i].sharedLane = lines_[c].lane;
        // Steps to the side away from the other line's horizontal run. If that line runs from 80
        // to 50 on lane 1, a line from 51 with lane 3 and offset 3 drops to lane 1, moves to 47
        // and continues down to lane 3.
        lines_[i].joinX = runsLeft(lines_[c]) ? lines_[c].toX - offset : lines_[c].toX + offset;
    }
}

// Puts two lines on one lane where they cannot overlap and gives the rest a lane each. k counts
// the lanes from the top; m counts the inner pairs, whose lanes stay negative until k is final.
void MyLaneAssigner::assignLanes()
{
    const int32_t n = count();
    int32_t k = 0;
    int32_t m = 0;
    // Outer pairs: a leftward line on the left and a rightward one on the
    // right cannot overlap.
    sortByFromX();
    for (int32_t i = 0, j = n - 1; i < j;) {
        while (i < j && runsRight(lines_[i]))
            ++i;
        while (j > i && runsLeft(lines_[j]))
            --j;
        if (i < j) {
            give(lines_[i++], k);
            give(lines_[j--], k);
            ++k;
        }
    }
    // Inner pairs go below every other lane, the outermost lowest.
    sortByToX();
    // By order of toX, a line running right that ends on the left cannot meet a line running left
    // that ends further right, so the two share a lane. Lines taken by the outer pairs are
    // skipped.
    for (int32_t i = 0, j = n - 1; i < j;) {
        while (i < j && (lines_[i].assigned || runsLeft(lines_[i])))
            ++i;
        while (j > i && (lines_[j].assigned || runsRight(lines_[j])))
            --j;
        if (i < j) {
            ++m;
            give(lines_[i++], -m);
            give(lines_[j--], -m);
        }
    }
    sortByFromX();
    // Single lines running left, and vertical ones, go from left to right. Each next line comes
    // down at or beyond the right end of the previous one, so its first vertical does not cut
    // through that lane.
    for (LaneConnection& c : lines_)
        if (!c.assigned && c.fromX >= c.toX)
            give(c, k++);
    // Only lines running right are left over. They are taken from right to left, for the mirrored
    // reason.
    for (int32_t i = n - 1; i >= 0; --i) {
        LaneConnection& c = lines_[i];
        if (c.assigned)
            continue;
        if (!runsRight(c))
            LocalAssertFail("lnassgnr", __LINE__);
        give(c, k++);
    }
    // Turns the negative numbers into the lowest lanes. With k = 3 and m = 2, the first inner pair
    // at -1 becomes lane 4 and the second at -2 becomes lane 3.
    for (LaneConnection& c : lines_)
        if (c.lane < 0)
            c.lane = k + m + c.lane;
    // Comes last because it compares final lane numbers. It also fixes the order in which the
    // lines are read back by index.
    jogCloseLines();
}

namespace {

// The ordered cable ends below a director link.
std::vector<tagHEADER*> linkEnds(const tagDIRLINK* link)
{
    std::vector<tagHEADER*> ends;
    const int32_t n = link->vlaSubs ? vla_size(link->vlaSubs) : 0;
    ends.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i)
        ends.push_back(reinterpret_cast<tagHEADER*>(vla_get(link->vlaSubs, i)));
    return ends;
}

// Walks the chain, which also registers its pairs, and adds one line to the shown end. If nothing
// in the list is shown or no target is found, no line is added and the source gets no new points.
void addFromList(LaneAssigner& assigner, tagHEADER* source, tagHEADER* const* list, int32_t count, uint16_t owner,
                 void (LaneAssigner::*add)(tagHEADER*, tagHEADER*, tagHEADER*))
{
    if (count <= 0)
        return;
    tagHEADER* shown = routeDaisyChain(list, count);
    if (shown == nullptr)
        return;
    tagHEADER* visible = processHighestVisibleCmInt(shown, list[0], owner);
    if (visible == nullptr)
        return;
    tagHEADER* target = cmInt_logSub(visible);
    if (target == nullptr)
        return;
    (assigner.*add)(source, visible, target);
}

} // namespace

void MyLaneAssigner::addPath(tagPATH* path)
{
    const int32_t n = std::clamp(path->lConnCount, 0, CABLESRC_MAX_HEADS);
    addFromList(*this, &path->hdr, path->lpSubs, n, 0x80, &LaneAssigner::addConnection);
}

void MyLaneAssigner::addDirectorLink(tagDIRLINK* link)
{
    const std::vector<tagHEADER*> ends = linkEnds(link);
    addFromList(*this, &link->hdr, ends.data(), static_cast<int32_t>(ends.size()), 0x800, &LaneAssigner::addConnection);
}

std::unique_ptr<MyLaneAssigner> newLaneAssigner()
{
    return std::make_unique<MyLaneAssigner>();
}

namespace {

struct Family {
    LaneKind kind;
    LaneKind jogKind;
    // A reference to the global maximum, so finishLine updates it through a temporary Family.
    int32_t& widest;
};

// Extents, widest line and end flags shared by the plain and jogged writers;
// a connector end hands the line on to the connector routing.
void finishLine(tagHEADER* record, LinePath& line, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                int32_t sharedLane, int32_t joinX, const Family& family)
{
    DIAGPLACE& place = *dgm_place(record);
    // Computed from the box and both ends, replacing older extents. A box at 40..60 with a line
    // from 50 to 200 gives 40..200, a width of 160.
    extentLeft(place) = std::min({place.rc.left, fromX, toX});
    extentRight(place) = std::max({place.rc.right, fromX, toX});
    family.widest = std::max(family.widest, extentRight(place) - extentLeft(place));
    const OBJTYPEID end = visibleEnd->type;
    if (record->type == TYPE_PATH) {
        // Old end flags are removed first, so a record whose end has changed type does not keep
        // both.
        place.wMarks &= static_cast<uint16_t>(~(PATH_LINE_TO_DIRPORT | PATH_LINE_TO_XPORT));
        if (end == TYPE_DIRPORT)
            place.wMarks |= PATH_LINE_TO_DIRPORT;
        else if (end == TYPE_PORT)
            place.wMarks |= PATH_LINE_TO_XPORT;
    } else {
        place.wMarks &= static_cast<uint16_t>(~DIRLINK_LINE_FLAGS);
        if (end == TYPE_PORT)
            place.wMarks |= DIRLINK_LINE_TO_XPORT;
    }
    if (end == TYPE_CONNECTOR) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(visibleEnd);
        // A joinX of 0 stands for a plain line, which is what writePlain passes. The routing
        // returns the new number of points, so the points, kinds and far end must be written
        // before finishLine is called.
        line.lPointCount = joinX != 0 ? routeJoggedThroughConnector(connector, line.aPoints, fromX, toX, lane,
                                                                    sharedLane, joinX, family.kind, family.jogKind)
                                      : routeThroughConnector(connector, line.aPoints, fromX, toX, lane, family.kind);
        return;
    }
    // A director port is a valid end for a path but not for a director link.
    const bool accepted = end == TYPE_CUINT || end == TYPE_PORT || (end == TYPE_DIRPORT && record->type == TYPE_PATH);
    if (!accepted)
        LocalAssertFail("snake5", __LINE__);
}

void writePlain(tagHEADER* record, LinePath& line, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                const Family& family)
{
    const bool diagonal = layoutParams().gbDiagonalLines;
    // Without diagonals both middle points lie on the lane. With diagonals they lie on levels 0
    // and 1, so the middle segment slopes from fromX to toX and the lane number is not used for
    // the points.
    linePath_setPoints(line, {{fromX, 0}, {fromX, diagonal ? 0 : lane}, {toX, diagonal ? 1 : lane}, {toX, 0}});
    laneKind(line, 1) = laneKind(line, 2) = family.kind;
    farEnd(line) = visibleEnd;
    finishLine(record, line, visibleEnd, fromX, toX, lane, 0, 0, family);
}

void writeJogged(tagHEADER* record, LinePath& line, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                 int32_t sharedLane, int32_t joinX, const Family& family)
{
    // Two horizontal runs: points 1 and 2 on the shared lane, points 3 and 4 on the line's own
    // lane. The jog run gets its own lane kind, so the two can be told apart later.
    linePath_setPoints(line,
                       {{fromX, 0}, {fromX, sharedLane}, {joinX, sharedLane}, {joinX, lane}, {toX, lane}, {toX, 0}});
    laneKind(line, 1) = laneKind(line, 2) = family.jogKind;
    laneKind(line, 3) = laneKind(line, 4) = family.kind;
    farEnd(line) = visibleEnd;
    finishLine(record, line, visibleEnd, fromX, toX, lane, sharedLane, joinX, family);
}

Family pathFamily()
{
    return {LANES_PATH, LANES_PATH_JOG, gnWidestPathLine};
}
Family linkFamily()
{
    return {LANES_DIRECTOR_LINK, LANES_DIRECTOR_LINK_JOG, gnWidestDirectorLinkLine};
}

} // namespace

void writePathLine(tagPATH* path, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane)
{
    writePlain(&path->hdr, path->line, visibleEnd, fromX, toX, lane, pathFamily());
}

namespace {

// A director link's line starts at its socket; the y is resolved again later.
void startAtSocket(tagDIRLINK* link)
{
    // The writer has just set the first y to 0, so this must follow it. A link without a socket or
    // without points is left alone.
    if (link->lpDirSoc != nullptr && link->line.lPointCount > 0)
        link->line.aPoints[0].y = dirSoc_attachPoint(link->lpDirSoc).y;
}

} // namespace

void writeDirectorLinkLine(tagDIRLINK* link, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane)
{
    writePlain(&link->hdr, link->line, visibleEnd, fromX, toX, lane, linkFamily());
    startAtSocket(link);
}

void writeJoggedPathLine(tagPATH* path, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                         int32_t sharedLane, int32_t joinX)
{
    writeJogged(&path->hdr, path->line, visibleEnd, fromX, toX, lane, sharedLane, joinX, pathFamily());
}

void writeJoggedDirectorLinkLine(tagDIRLINK* link, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                                 int32_t sharedLane, int32_t joinX)
{
    writeJogged(&link->hdr, link->line, visibleEnd, fromX, toX, lane, sharedLane, joinX, linkFamily());
    startAtSocket(link);
}

int32_t lanes_assignAndWrite(MyLaneAssigner& assigner)
{
    const bool diagonal = layoutParams().gbDiagonalLines;
    // Diagonal lines need no lanes, and without assignLanes there are no jogs to ask for either.
    // Since assignLanes reorders the lines, indexes are valid only from here on.
    if (!diagonal)
        assigner.assignLanes();
    for (int32_t i = 0; i < assigner.count(); ++i) {
        tagHEADER* source = assigner.source(i);
        const int32_t from = assigner.fromX(i);
        const int32_t to = assigner.toX(i);
        const int32_t lane = assigner.lane(i);
        const bool jogged = !diagonal && assigner.jogged(i);
        if (source->type == TYPE_PATH) {
            auto* path = reinterpret_cast<tagPATH*>(source);
            if (jogged)
                writeJoggedPathLine(path, assigner.visibleEnd(i), from, to, lane, assigner.sharedLane(i),
                                    assigner.joinX(i));
            else
                writePathLine(path, assigner.visibleEnd(i), from, to, lane);
        } else if (source->type == TYPE_DIRLINK) {
            auto* link = reinterpret_cast<tagDIRLINK*>(source);
            if (jogged)
                writeJoggedDirectorLinkLine(link, assigner.visibleEnd(i), from, to, lane, assigner.sharedLane(i),
                                            assigner.joinX(i));
            else
                writeDirectorLinkLine(link, assigner.visibleEnd(i), from, to, lane);
        } else {
            // addConnection also accepts links and connectors as sources, but only paths and
            // director links can be written here.
            LocalAssertFail("snake5", __LINE__);
        }
    }
    // Diagonal lines use the two levels 0 and 1 however many there are, so the count is 2, or 0
    // without lines.
    if (diagonal)
        return assigner.count() > 0 ? 2 : 0;
    return assigner.laneCount();
}

/*
 * Runs the lane passes of the layout in a fixed order and leaves the number of lanes each needed
 * in the gn counters. Strings get their lanes from a table of occupied x positions, and crossbar
 * links from a running counter after being sorted by slot. Linkage, chain and port pairs are
 * packed by assignPairLanes, which works on whichever family is current. The crossbar pass itself
 * registers chain and port pairs, so those families can be packed only after it.
 */
#include "graf/lanepasses.h"

#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/relsets.h"
#include "graf/boxes.h"
#include "graf/connline.h"
#include "graf/connrows.h"
#include "graf/dgmfield.h"
#include "graf/lanepairs.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/pairlanes.h"
#include "graf/placement.h"
#include "graf/placer.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

int32_t gnCrossbarLinkLaneCount = 0;
int32_t gnCrossbarPortLaneCount = 0;
int32_t gnCuChainLaneCount = 0;
int32_t gnLinkageLaneCount = 0;
int32_t gnDirectorPortLaneCount = 0;
int32_t gnStringLaneCount = 0;
int32_t gnFarEdgeLaneLinks = 0;

namespace {

// Left of the rightmost switch there is no switch to stop at: the edge of
// the old 16-bit coordinates stands in for it.
constexpr int32_t NO_SWITCH_RIGHT_EDGE = 32760;
constexpr uint16_t OWNER_CROSSBAR_LINK = 256;
constexpr uint16_t OWNER_PATH = 0x80;

// The count is clamped to 0..32 before it is used as a pointer range, so a bad count in the record
// cannot run further than that.
std::vector<tagLINK*> switchLinks(const tagSWITCH* sw)
{
    const int32_t n = std::clamp(sw->lLinkCount, 0, 32);
    return {sw->lpLinks, sw->lpLinks + n};
}

int32_t linkEndCount(const tagLINK* link)
{
    return std::clamp(link->lSubCount, 0, 64);
}

tagHEADER* firstEnd(tagLINK* link)
{
    return linkEndCount(link) > 0 ? link->lpSubs[0] : nullptr;
}

int32_t linkRowY(const tagLINK* link)
{
    return link->place.rc.top + (layoutParams().gnStubHeight >> 1);
}

// Starts from the link's box and ignores earlier extents, so the last call decides. A box at
// 100..110 with xs 130 and 60 gives 60..130.
void coverExtents(tagLINK* link, std::initializer_list<int32_t> xs)
{
    DIAGPLACE& place = link->place;
    extentLeft(place) = std::min(place.rc.left, std::min(xs));
    extentRight(place) = std::max(place.rc.right, std::max(xs));
}

bool isConnector(const tagHEADER* r)
{
    return r != nullptr && r->type == TYPE_CONNECTOR;
}

// Step 1 of the driver: the first placed linked end carries the link's line.
void markFirstLinkedEnds()
{
    for (tagSWITCH* sw : ocl_records<tagSWITCH>(gPlacedSwitchList))
        for (tagLINK* link : switchLinks(sw))
            for (int32_t i = 0; i < linkEndCount(link); ++i) {
                auto* end = reinterpret_cast<tagCMINT*>(link->lpSubs[i]);
                // A right edge of 0 means the end was not placed. The search goes on past such
                // ends and stops at the first placed one, so a link marks at most one end.
                if (end != nullptr && end->place.rc.right != 0) {
                    end->place.wMarks |= CMINT_FIRST_LINKED_END;
                    break;
                }
            }
}

void routeStrings()
{
    resetStringLaneTables();
    for (tagHOS* hos : ocl_records<tagHOS>(gStringRowStrings))
        graf_forEachOf<tagHOSINT>(hos->vlaHosInts, TYPE_HOSINT, "pllanes1", routeStringInterface);
}

// assignPairLanes takes no argument and works on the current family, so the family has to be set
// first. An empty family counts as 0 lanes without a packing run.
int32_t packFamily(LanePairFamily family)
{
    lanePairs_setCurrent(family);
    return lanePairs_count(family) > 0 ? assignPairLanes() : 0;
}

// The direct line of a link whose target lies in the free gap right of its
// switch: across at the link's row, then down onto the target.
void routeDirectLink(tagLINK* link)
{
    tagHEADER* shown = routeDaisyChain(link->lpSubs, linkEndCount(link));
    if (shown == nullptr)
        return;
    tagHEADER* v = processHighestVisibleCmInt(shown, firstEnd(link), OWNER_CROSSBAR_LINK);
    if (v == nullptr)
        return;
    const int32_t tx = cmInt_hotXSource(cmInt_logSub(v));
    const int32_t right = link->lpSwitch->place.rc.right;
    const int32_t row = linkRowY(link);
    // The last y is left at 0 here. No lane is taken, because the row of the link itself serves as
    // the horizontal run.
    linePath_setPoints(link->line, {{right, row}, {tx, row}, {tx, 0}});
    farEnd(link->line) = v;
    coverExtents(link, {crossbarLink_slotX(link), tx});
    if (!isConnector(v))
        return;
    auto* connector = reinterpret_cast<tagCONNECTOR*>(v);
    // When a connector is shown, the link's line ends on it and the connector draws the rest. Its
    // own line starts as a two-point vertical at the x of its logical end, and its extents are
    // widened to include that x, keeping what they covered before.
    const int32_t bx = cmInt_hotXSource(cmInt_logSub(connector));
    linePath_setPoints(connector->ownLine, {{bx, 0}, {bx, 0}});
    DIAGPLACE& cp = connector->cm.place;
    extentLeft(cp) = std::min(extentLeft(cp), bx);
    extentRight(cp) = std::max(extentRight(cp), bx);
    continueLineBelowConnector(connector, crossbarLink_slotX(link), bx, 0, LANES_PATH, 0, 0, 0);
}

// The five-point line of a link that ends at a crossbar port; its lanes
// come from the port pair lanes when the y values are resolved.
void routePortLink(tagLINK* link, tagHEADER* s)
{
    tagHEADER* p = processHighestVisibleCmInt(s, firstEnd(link), OWNER_CROSSBAR_LINK);
    if (p == nullptr)
        return;
    const int32_t bx = cmInt_hotXSource(cmInt_logSub(p));
    const int32_t sx = crossbarLink_slotX(link);
    const int32_t row = linkRowY(link);
    linePath_setPoints(link->line, {{link->lpSwitch->place.rc.right, row}, {sx, row}, {sx, 0}, {bx, 0}, {bx, 0}});
    // laneKind at an index names the lane family that the y of the same point belongs to. Points 2
    // and 3 form the horizontal run, so both must carry the same kind.
    laneKind(link->line, 2) = laneKind(link->line, 3) = LANES_CROSSBAR_PORT;
    farEnd(link->line) = p;
    coverExtents(link, {sx, bx});
}

// Sorts the links of one switch into three cases and gives a slot to those that need a vertical
// run beside the switch. Links to a crossbar port are routed here over port lanes, links with a
// target in the free gap get a direct line, and the others are appended to laneLinks for the
// caller. nextLeft is the left edge of the next switch to the right.
void routeSwitchLinks(tagSWITCH* sw, int32_t nextLeft, std::vector<tagLINK*>& laneLinks)
{
    const std::vector<tagLINK*> links = switchLinks(sw);
    std::vector<tagHEADER*> first(links.size(), nullptr);
    int32_t count = 0;
    for (size_t k = links.size(); k-- > 0;) {
        tagLINK* link = links[k];
        // Cleared before the check for ends, so that a link which has lost its ends does not keep
        // the mark from an earlier layout.
        link->place.wMarks &= static_cast<uint16_t>(~LINK_LINE_TO_XPORT);
        if (linkEndCount(link) == 0)
            continue;
        tagHEADER* s = firstVisCuIPort(link->lpSubs, linkEndCount(link));
        first[k] = s;
        if (s == nullptr)
            continue;
        if (s->type == TYPE_PORT) {
            crossbarLinkSlot(link) = count++;
            // The returned entry is not needed; the call registers the pairs along the chain and
            // sets its end x. The pair of the first port with the link itself is added separately
            // below.
            routeDaisyChain(link->lpSubs, linkEndCount(link));
            link->place.wMarks |= LINK_LINE_TO_XPORT;
            addCrossbarPortPair(s, link);
        } else if (s->type == TYPE_DIRPORT) {
            LocalAssertFail("pllanes1", __LINE__);
        }
    }
    for (size_t k = 0; k < links.size(); ++k) {
        tagHEADER* s = first[k];
        if (s == nullptr || (s->type != TYPE_CUINT && s->type != TYPE_CONNECTOR))
            continue;
        tagLINK* link = links[k];
        const tagHEADER* t = cmInt_logSub(s);
        const RECT& box = dgm_place(t)->rc;
        const bool leftOfSwitch = box.left < sw->place.rc.right;
        // The gap is free only if the target box starts at or after the switch's right edge and
        // ends before nextLeft. With the switch ending at 100 and the next starting at 300, a box
        // at 150..200 gets a direct line, while 250..310 needs a lane.
        if (leftOfSwitch || box.right >= nextLeft) {
            if (!leftOfSwitch && nextLeft == NO_SWITCH_RIGHT_EDGE)
                ++gnFarEdgeLaneLinks;
            crossbarLinkSlot(link) = count++;
            laneLinks.push_back(link);
        } else {
            routeDirectLink(link);
        }
    }
    for (size_t k = 0; k < links.size(); ++k) {
        tagLINK* link = links[k];
        // Turns the numbering round, so the slot given first ends up farthest from the switch.
        // Suppose links 1 and 3 of four go to ports and 0 and 2 need lanes: links 3, 1, 0, 2 are
        // numbered 0, 1, 2, 3 and end with slots 3, 2, 1, 0.
        crossbarLinkSlot(link) = count - crossbarLinkSlot(link) - 1;
        // Port links are routed only now, because routePortLink reads the final slot. The mark is
        // set only where first[k] is a port, so the argument is not null.
        if (link->place.wMarks & LINK_LINE_TO_XPORT)
            routePortLink(link, first[k]);
    }
}

// The link's shown target: the highest visible end above the first shown
// entry, and its logical lower end.
struct LaneTarget {
    tagHEADER* visible;
    tagHEADER* target;
};

// Takes the next lane from the counter and stores its number as the y of points 2 and 3; it
// becomes a real coordinate only later. With slot x 120, target x 300 and lane 4, the run goes
// along y 4 from 120 to 300.
void routeOverLane(tagLINK* link, const LaneTarget& t, tagHEADER* far, int32_t& laneCounter)
{
    const int32_t sx = crossbarLink_slotX(link);
    const int32_t tx = cmInt_hotXSource(t.target);
    const int32_t lane = laneCounter++;
    const int32_t row = linkRowY(link);
    linePath_setPoints(link->line, {{link->lpSwitch->place.rc.right, row}, {sx, row}, {sx, lane}, {tx, lane}, {tx, 0}});
    laneKind(link->line, 2) = laneKind(link->line, 3) = LANES_CROSSBAR_LINK;
    farEnd(link->line) = far;
    coverExtents(link, {sx, tx});
    if (isConnector(t.visible)) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(t.visible);
        const int32_t x2 = cmInt_hotX(cmInt_logSub(connector));
        POINT kept[6];
        // The connector routing gets a copy of the points, so the line of the link keeps its five
        // points whatever is done to the array. kept must be as large as aPoints.
        std::copy(std::begin(link->line.aPoints), std::end(link->line.aPoints), kept);
        routeThroughConnector(connector, kept, sx, x2, lane, LANES_CROSSBAR_LINK);
    }
}

// Returns false when the link has nothing to draw over a lane, and fills out only on true.
bool laneTarget(tagLINK* link, tagHEADER* shown, LaneTarget& out)
{
    if (shown->type == TYPE_DIRPORT)
        LocalAssertFail("pllanes1", __LINE__);
    if (shown->type != TYPE_CUINT && shown->type != TYPE_CONNECTOR)
        return false;
    tagHEADER* v = processHighestVisibleCmInt(shown, firstEnd(link), OWNER_CROSSBAR_LINK);
    if (v == nullptr)
        return false;
    tagHEADER* t = cmInt_logSub(v);
    if (t == nullptr || !cmInt_isCableEnd(t))
        LocalAssertFail("pllanes1", __LINE__);
    out = {v, t};
    return true;
}

bool placed(const tagLINK* link)
{
    return link->place.rc.right != 0;
}

} // namespace

// Lane numbers are handed out in this order. The sort is stable, so links with equal slot x keep
// the order in which the switches delivered them.
void sortLaneLinks(tagLINK** links, int32_t count)
{
    std::stable_sort(links, links + std::max(count, 0),
                     [](const tagLINK* a, const tagLINK* b) { return crossbarLink_slotX(a) < crossbarLink_slotX(b); });
}

// Returns true when the link is finished, which includes links with nothing to draw, and false
// when it has to wait for the deferred round. Lanes are taken only for links that are routed, so
// the counter has no gaps.
bool routeLaneLink(tagLINK* link, int32_t& laneCounter)
{
    pointCount(link->line) = 0;
    if (!placed(link) || linkEndCount(link) == 0)
        return true;
    tagHEADER* shown = routeDaisyChain(link->lpSubs, linkEndCount(link));
    LaneTarget t{};
    if (shown == nullptr || !laneTarget(link, shown, t))
        return true;
    if (cmInt_hotXSource(t.target) < crossbarLink_slotX(link)) {
        // A point count of -1 marks a link whose target lies left of its slot.
        // routeDeferredLaneLink resets it to 0 before it does anything else.
        pointCount(link->line) = -1;
        return false;
    }
    routeOverLane(link, t, t.target, laneCounter);
    return true;
}

void routeDeferredLaneLink(tagLINK* link, int32_t& laneCounter)
{
    pointCount(link->line) = 0;
    if (!placed(link) || linkEndCount(link) == 0)
        return;
    // routeLaneLink has already walked this chain with routeDaisyChain. Walking it that way again
    // would register its pairs twice, so the lookup without side effects is used.
    tagHEADER* shown = firstVisCuIPort(link->lpSubs, linkEndCount(link));
    LaneTarget t{};
    if (shown == nullptr || !laneTarget(link, shown, t))
        return;
    routeOverLane(link, t, t.visible, laneCounter);
}

void routeCrossbarLinks()
{
    gnCrossbarLinkLaneCount = 0;
    gnFarEdgeLaneLinks = 0;
    std::vector<tagLINK*> laneLinks;
    int32_t nextLeft = NO_SWITCH_RIGHT_EDGE;
    const std::vector<tagSWITCH*> switches = ocl_records<tagSWITCH>(gPlacedSwitchList);
    // Goes from the last switch to the first, so that nextLeft is the edge of the right-hand
    // neighbour. This relies on gPlacedSwitchList running from left to right.
    for (size_t k = switches.size(); k-- > 0;) {
        routeSwitchLinks(switches[k], nextLeft, laneLinks);
        nextLeft = switches[k]->place.rc.left;
    }
    sortLaneLinks(laneLinks.data(), static_cast<int32_t>(laneLinks.size()));
    int32_t counter = 0;
    std::vector<tagLINK*> deferred;
    for (tagLINK* link : laneLinks)
        if (!routeLaneLink(link, counter))
            deferred.push_back(link);
    // Deferred links take the lanes after all others, from the rightmost slot back to the left.
    // With slots at 120, 140 and 160 and targets at 300, 50 and 90, the first link gets lane 0,
    // the one at 160 lane 1 and the one at 140 lane 2.
    for (size_t k = deferred.size(); k-- > 0;)
        routeDeferredLaneLink(deferred[k], counter);
    gnCrossbarLinkLaneCount = counter;
}

namespace {

// A linkage end must belong to exactly one path; none or several is a fatal error.
tagPATH* onlyPath(tagCUINT* end)
{
    const std::vector<tagPATH*> paths = placer_collect<tagPATH>([&](OCL* list) { return cuInt_pathSet(end, list); });
    if (paths.size() != 1)
        LocalAssertFail("pllanes1", __LINE__);
    return paths.front();
}

// Moves the line that was packed for the pair of ends onto path B, so that one line joins the two
// paths.
void linkageLine(tagCUINT* a, tagCUINT* b, tagPATH* pathA, tagPATH* pathB)
{
    a->cm.place.wMarks &= static_cast<uint16_t>(~CMINT_LINKAGE_END);
    b->cm.place.wMarks &= static_cast<uint16_t>(~CMINT_LINKAGE_END);
    const int32_t half = layoutParams().gnChpidPitch / 2;
    const int32_t xa = pathA->place.rc.left + half;
    const int32_t xb = pathB->place.rc.left + half;
    LinePath& line = pathB->line;
    const LinePath& pair = a->cm.line;
    // Copied whole, so the y values of the pair line survive, while the x values are replaced
    // below. The copy has to come before the line of a is cleared at the end.
    line = pair;
    // The line runs between the path centres. With a path box starting at 200 and a pitch of 12, x
    // is 206.
    line.aPoints[0].x = line.aPoints[1].x = xa;
    line.aPoints[2].x = line.aPoints[3].x = xb;
    pointCount(line) = 4;
    laneKind(line, 1) = laneKind(line, 2) = LANES_LINKAGE;
    farEnd(line) = &pathA->hdr;
    const int32_t n = std::clamp(pathB->lConnCount, 0, 64);
    tagHEADER* visible = n > 0 ? processHighestVisibleCmInt(pathB->lpSubs[0], pathB->lpSubs[0], OWNER_PATH) : nullptr;
    // A shown connector becomes the far end instead of path A, and the routing decides how many
    // points remain. Without one, the four-point line to path A stands.
    if (isConnector(visible)) {
        farEnd(line) = visible;
        pointCount(line) = routeThroughConnector(reinterpret_cast<tagCONNECTOR*>(visible), line.aPoints, xb, xa,
                                                 laneIndex(&a->cm), LANES_LINKAGE);
    } else if (visible != nullptr && visible->type != TYPE_CUINT) {
        LocalAssertFail("pllanes1", __LINE__);
    }
    // Path A and both ends lose their own lines; otherwise the same connection would be drawn more
    // than once.
    linePath_clear(pathA->line);
    linePath_clear(a->cm.line);
    linePath_clear(b->cm.line);
    const int32_t left = std::min(extentLeft(pathA->place), extentLeft(pathB->place));
    const int32_t right = std::max(extentRight(pathA->place), extentRight(pathB->place));
    // Both paths report the combined span, although only path B holds the line.
    extentLeft(pathA->place) = extentLeft(pathB->place) = left;
    extentRight(pathA->place) = extentRight(pathB->place) = right;
}

} // namespace

// Linkage pairs are packed by the boxes of their paths, not of the ends, so all boxes are copied
// over before assignPairLanes runs. The current family is restored afterwards, so callers do not
// notice the switch.
void routeLinkagePaths()
{
    gnLinkageLaneCount = 0;
    const int32_t n = lanePairs_count(LanePairFamily::Linkage);
    if (n == 0)
        return;
    const std::vector<tagCUINT*> a = ocl_records<tagCUINT>(lanePairs_sources(LanePairFamily::Linkage));
    const std::vector<tagCUINT*> b = ocl_records<tagCUINT>(lanePairs_targets(LanePairFamily::Linkage));
    std::vector<tagPATH*> pa(a.size());
    std::vector<tagPATH*> pb(b.size());
    auto takeBox = [](tagCUINT* end, tagPATH* path) {
        end->cm.place.rc.left = path->place.rc.left;
        end->cm.place.rc.right = path->place.rc.right;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        pa[i] = onlyPath(a[i]);
        pb[i] = onlyPath(b[i]);
        takeBox(a[i], pa[i]);
        takeBox(b[i], pb[i]);
    }
    const LanePairFamily was = lanePairs_current();
    lanePairs_setCurrent(LanePairFamily::Linkage);
    gnLinkageLaneCount = assignPairLanes();
    lanePairs_setCurrent(was);
    for (size_t i = 0; i < a.size(); ++i)
        linkageLine(a[i], b[i], pa[i], pb[i]);
}

namespace {

// The controller's device interfaces that have string interfaces attached.
std::vector<tagDEVINT*> devIntsWithStrings(tagCONTROLLER* controller)
{
    std::vector<tagDEVINT*> out;
    // A kept list is taken as it is; only a freshly collected set has to be filtered for
    // interfaces with strings.
    if (placer_keptStringDevInts(controller, out))
        return out;
    out = placer_collect<tagDEVINT>([&](OCL* list) { return controller_devIntSet(controller, list); });
    std::erase_if(out, [](const tagDEVINT* d) { return !placer_hasStrings(d); });
    return out;
}

// The next lane from the cursor whose last x is at most limit; the table
// grows past its end.
int32_t takeLane(std::vector<int32_t>& table, int32_t& cursor, int32_t limit)
{
    // The cursor also moves past rejected lanes, so one controller does not get the same lane
    // twice. With a table of 50 and 20, cursor 0 and limit 30, lane 0 is refused, lane 1 is taken
    // and the cursor stands at 2. A new lane starts at 0, so limit must not be negative or the
    // search would not end.
    for (;;) {
        const int32_t j = cursor++;
        if (j >= static_cast<int32_t>(table.size())) {
            table.resize(static_cast<size_t>(j) + 1, 0);
            gnStringLaneCount = std::max(gnStringLaneCount, j + 1);
        }
        if (table[static_cast<size_t>(j)] <= limit)
            return j;
    }
}

} // namespace

void assignStringLanes()
{
    gnStringLaneCount = 0;
    // Holds for each lane the right end of the last line put on it. It is shared by all
    // controllers, so a later controller can reuse a lane once its lines start far enough to the
    // right.
    std::vector<int32_t> table;
    for (tagCONTROLLER* controller : ocl_records<tagCONTROLLER>(gPlacedControllerList)) {
        const std::vector<tagDEVINT*> devInts = devIntsWithStrings(controller);
        gnStringLaneCount = std::max(gnStringLaneCount, static_cast<int32_t>(devInts.size()));
        if (table.size() < static_cast<size_t>(gnStringLaneCount))
            table.resize(static_cast<size_t>(gnStringLaneCount), 0);
        int32_t cursor = 0;
        std::vector<tagHOSINT*> pending;
        for (tagDEVINT* d : devInts) {
            // Only the first string interface of a device interface gets a line from here.
            auto* s = reinterpret_cast<tagHOSINT*>(vla_get(d->vlaHosInts, 0));
            if (s == nullptr || s->cm.hdr.type != TYPE_HOSINT)
                LocalAssertFail("pllanes1", __LINE__);
            tagCMINT* cm = &s->cm;
            if (s->lpHos != nullptr && placer_integrated(s->lpHos)) {
                linePath_clear(cm->line);
                continue;
            }
            cm->wDrawFlags &= static_cast<uint16_t>(~HOSINT_LINKED_TO_PREVIOUS);
            lineSrcX(cm) = cmInt_hotXSource(s);
            const RECT& box = d->place.rc;
            // The source lies strictly above the box, so the line drops straight down. Its lane
            // index of 0 reserves nothing, as the table is not touched.
            if (box.left < lineSrcX(cm) && lineSrcX(cm) < box.right) {
                lineDstX(cm) = lineSrcX(cm);
                laneIndex(cm) = 0;
                continue;
            }
            lineDstX(cm) = graf_rectMidX(box);
            if (lineSrcX(cm) < lineDstX(cm)) {
                // Leaves a gap of at least 2 to the previous line on the lane. A source at 100
                // accepts lanes that end at 98 or before; the bound is kept at 0 or more so that a
                // new lane fits.
                const int32_t j = takeLane(table, cursor, std::max(lineSrcX(cm) - 2, 0));
                laneIndex(cm) = j;
                table[static_cast<size_t>(j)] = lineDstX(cm);
            } else {
                // Lines running left wait with -1 until the rightward ones of this controller have
                // their lanes.
                laneIndex(cm) = -1;
                pending.push_back(s);
            }
        }
        // Taken from right to left with the cursor left where it was, so leftward lines get higher
        // lanes than the rightward ones of the same controller. Here the target is the left end,
        // so it sets the limit and the source x is stored as the new right end.
        for (size_t k = pending.size(); k-- > 0;) {
            tagCMINT* cm = &pending[k]->cm;
            const int32_t j = takeLane(table, cursor, lineDstX(cm) - 2);
            laneIndex(cm) = j;
            table[static_cast<size_t>(j)] = lineSrcX(cm);
        }
    }
}

// The two lists deleted here are no longer needed once their lanes are counted. DirectorPort is
// packed last, so it stays the current family, and its lists remain.
void runLanePasses()
{
    markFirstLinkedEnds();
    routeStrings();
    assignStringLanes();
    routeCrossbarLinks();
    routeLinkagePaths();
    gnCuChainLaneCount = packFamily(LanePairFamily::CuChain);
    lanePairs_deleteFamily(LanePairFamily::CuChain);
    gnCrossbarPortLaneCount = packFamily(LanePairFamily::CrossbarPort);
    lanePairs_deleteFamily(LanePairFamily::CrossbarPort);
    gnDirectorPortLaneCount = packFamily(LanePairFamily::DirectorPort);
}

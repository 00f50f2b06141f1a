/*
 * Spreads the lines between paired cable ends over horizontal lanes according to how their x
 * ranges overlap. assignPairLanes() turns the current pair family into ranges, counts how many
 * others each one encloses, deals out lanes, closes gaps in the numbering and has the pairs
 * written. How a pair is stored depends on its ends: a port to a link gets a lane and an extent,
 * two director ports put their line on the target, and the rest keep a four-point line on the
 * source.
 */
#include "graf/pairlanes.h"

#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/connector.h"
#include "graf/connline.h"
#include "graf/dgmfield.h"
#include "graf/dirlayout.h"
#include "graf/lanepairs.h"
#include "graf/lanes.h"
#include "objs/fatal.h"

namespace {

// One pair as an x range: lo and hi are the smaller and the larger of its two end positions,
// whichever of them is the source. The depth decides where the search for a lane starts.
struct PairItem {
    tagHEADER* source;
    tagHEADER* target;
    int32_t lo;
    int32_t hi;
    int32_t depth;
    int32_t lane;
};

bool overlaps(const PairItem& o, const PairItem& item)
{
    // Ranges that merely touch, such as 10..20 and 20..30, do not overlap.
    return o.lo < item.hi && item.lo < o.hi;
}

void sortPairItems(std::vector<PairItem>& items)
{
    // While the depths are still 0 this sorts by lo, the order countNestedPairs() needs; once they
    // are counted, items that enclose nothing come first. Being stable, it leaves pairs with equal
    // keys in the order they had.
    std::stable_sort(items.begin(), items.end(), [](const PairItem& a, const PairItem& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.lo < b.lo;
    });
}

// Every item's depth: the items after it by lo whose hi is not greater. The
// items seen so far stay in one array sorted by hi.
void countNestedPairs(std::vector<PairItem>& items)
{
    // Holds pointers into items, so that vector must not grow or be reordered during the loop.
    std::vector<PairItem*> seen;
    seen.reserve(items.size());
    for (PairItem& item : items) {
        // An item seen earlier starts no later, so one whose hi is not smaller encloses this one.
        // The walk goes down from the largest hi and can stop at the first smaller one. For
        // 10..50, 20..30 and 35..40 the depths become 2, 0 and 0.
        for (auto it = seen.rbegin(); it != seen.rend() && (*it)->hi >= item.hi; ++it)
            ++(*it)->depth;
        auto at = std::lower_bound(seen.begin(), seen.end(), item.hi,
                                   [](const PairItem* o, int32_t hi) { return o->hi < hi; });
        seen.insert(at, &item);
    }
}

int32_t pairEndX(const tagHEADER* target)
{
    switch (target->type) {
    case TYPE_LINK:
        return crossbarLink_slotX(reinterpret_cast<const tagLINK*>(target));
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        return cmInt_hotX(target);
    default:
        LocalAssertFail("pllanes4", __LINE__);
    }
}

int32_t connectorLaneType(const tagHEADER* connector)
{
    return connector_GetLaneType(reinterpret_cast<const tagCONNECTOR*>(connector));
}

// The lane kind of a pair line and the flag of its target kind.
int32_t pairLaneKind(const tagHEADER* source, const tagHEADER* target, uint16_t& flag)
{
    const OBJTYPEID s = source->type;
    const OBJTYPEID t = target->type;
    flag = t == TYPE_CUINT       ? PAIR_TO_CUINT
           : t == TYPE_PORT      ? PAIR_TO_XPORT
           : t == TYPE_CONNECTOR ? PAIR_TO_CONNECTOR
                                 : 0;
    // Links and director ports have no flag, so pairs with such targets must not get here:
    // assignPairLanes() sends links to notePortLinkLane(), and writePairLine() hands director port
    // pairs on before asking for a kind.
    if (flag == 0 || (s != TYPE_CUINT && s != TYPE_PORT && s != TYPE_CONNECTOR))
        LocalAssertFail("pllanes4", __LINE__);
    if (s == TYPE_CUINT) {
        if (t == TYPE_CUINT)
            return LANES_CU_CHAIN;
        if (t == TYPE_PORT)
            return LANES_CROSSBAR_PORT;
        return connectorLaneType(target);
    }
    if (s == TYPE_PORT) {
        if (t == TYPE_CONNECTOR)
            return std::min(connectorLaneType(target), static_cast<int32_t>(LANES_CROSSBAR_PORT));
        return LANES_CROSSBAR_PORT;
    }
    if (t == TYPE_CUINT)
        return connectorLaneType(source);
    if (t == TYPE_PORT)
        return std::min(connectorLaneType(source), static_cast<int32_t>(LANES_CROSSBAR_PORT));
    // Where both ends suggest a kind, the lower-numbered one wins.
    return std::min(connectorLaneType(target), connectorLaneType(source));
}

void setFourPoints(LinePath& line, int32_t x1, int32_t x2, int32_t lane, int32_t kind, tagHEADER* end)
{
    // The y of the two middle points holds the lane number, not a coordinate, and laneKind() says
    // what kind of lane it is. The outer points stay at 0.
    line.aPoints[0] = {x1, 0};
    line.aPoints[1] = {x1, lane};
    line.aPoints[2] = {x2, lane};
    line.aPoints[3] = {x2, 0};
    laneKind(line, 1) = laneKind(line, 2) = kind;
    farEnd(line) = end;
    pointCount(line) = 4;
}

} // namespace

int32_t assignPairLanes()
{
    const LanePairFamily family = lanePairs_current();
    OCL sources = lanePairs_sources(family);
    OCL targets = lanePairs_targets(family);
    LOCALASSERT(sources != nullptr && targets != nullptr && ocl_size(sources) == ocl_size(targets));
    const int32_t n = ocl_size(sources);
    std::vector<PairItem> items;
    items.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto* source = reinterpret_cast<tagHEADER*>(ocl_at(sources, i));
        auto* target = reinterpret_cast<tagHEADER*>(ocl_at(targets, i));
        const int32_t a = cmInt_hotXSource(source);
        const int32_t b = pairEndX(target);
        items.push_back({source, target, std::min(a, b), std::max(a, b), 0, 0});
    }
    sortPairItems(items);
    countNestedPairs(items);
    sortPairItems(items);

    std::vector<int32_t> lastHi(static_cast<size_t>(n), 0);
    std::vector<std::vector<const PairItem*>> placed(static_cast<size_t>(n));
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (PairItem& item : items) {
        int32_t lane = -1;
        // An item that encloses others skips as many lanes as its depth, leaving the low ones to
        // the lines inside it.
        for (int32_t j = std::min(item.depth, n); j < n && lane < 0; ++j) {
            // Items of depth 0 come first and in order of lo, so comparing with the right end of
            // the last one in a lane is enough. Unlike in overlaps(), touching ends count as a
            // clash here.
            if (item.depth == 0) {
                if (lastHi[j] < item.lo) {
                    lastHi[j] = item.hi;
                    lane = j;
                }
                continue;
            }
            const auto& on = placed[j];
            // The order of lo starts afresh with each depth, so a deeper item has to be checked
            // against everything recorded in the lane.
            if (std::none_of(on.begin(), on.end(), [&](const PairItem* o) { return overlaps(*o, item); }))
                lane = j;
        }
        // An item that found no free lane shares lane 0.
        if (lane < 0)
            lane = 0;
        // Lane 0 needs no record, because items of depth 1 or more start their search at lane 1 or
        // higher. The recorded pointers stay valid since items is not sorted or resized again.
        if (lane > 0) {
            if (placed[lane].empty())
                placed[lane].reserve(16);
            placed[lane].push_back(&item);
        }
        item.lane = lane;
        laneIndex(reinterpret_cast<tagCMINT*>(item.source)) = lane;
        used[lane] = true;
    }
    // Lanes no item landed on are squeezed out.
    std::vector<int32_t> number(static_cast<size_t>(n), 0);
    int32_t next = 0;
    // For 10..50, 20..30 and 35..40 the two short items share lane 0 and the long one starts at
    // lane 2. Lane 1 is unused, so they are numbered 0 and 1, and 2 is returned as the number of
    // lanes.
    for (int32_t j = 0; j < n; ++j)
        if (used[j])
            number[j] = next++;
    for (const PairItem& item : items) {
        const int32_t lane = number[item.lane];
        if (item.target->type == TYPE_LINK)
            notePortLinkLane(reinterpret_cast<tagPORT*>(item.source), reinterpret_cast<tagLINK*>(item.target), lane);
        else
            writePairLine(item.source, item.target, lane);
    }
    return next;
}

void writePairLine(void* sourceRecord, void* targetRecord, int32_t lane)
{
    auto* source = static_cast<tagHEADER*>(sourceRecord);
    auto* target = static_cast<tagHEADER*>(targetRecord);
    if (!cmInt_isCableEnd(source))
        LocalAssertFail("pllanes4", __LINE__);
    if (source->type == TYPE_DIRPORT) {
        if (target->type != TYPE_DIRPORT)
            LocalAssertFail("pllanes4", __LINE__);
        writeDirectorPortPairLine(reinterpret_cast<tagDIRPORT*>(source), reinterpret_cast<tagDIRPORT*>(target), lane);
        return;
    }
    auto* cm = reinterpret_cast<tagCMINT*>(source);
    uint16_t flag = 0;
    const int32_t kind = pairLaneKind(source, target, flag);
    lineSrcX(cm) = cmInt_hotXSource(source);
    lineDstX(cm) = cmInt_hotX(target);
    laneIndex(cm) = lane;
    extentLeft(cm->place) = std::min({cm->place.rc.left, lineSrcX(cm), lineDstX(cm)});
    extentRight(cm->place) = std::max({cm->place.rc.right, lineSrcX(cm), lineDstX(cm)});
    uint16_t& flags = cm->place.wMarks;
    // Flags of an earlier target kind are dropped before the new one is set; the bits in
    // PAIR_FLAGS_KEPT survive.
    flags = static_cast<uint16_t>((flags & PAIR_FLAGS_KEPT) | flag);
    // The mark tells that the line leads to something other than the source's predecessor on the
    // cable. Having no predecessor clears it too.
    const tagHEADER* prev = cmInt_prevCmIntOnCable(source, 1);
    if (prev != nullptr && prev != target)
        flags |= PAIR_PREV_NOT_TARGET;
    else
        flags &= static_cast<uint16_t>(~PAIR_PREV_NOT_TARGET);
    setFourPoints(cm->line, lineSrcX(cm), lineDstX(cm), lane, kind, target);
    if (source->type != TYPE_CONNECTOR)
        return;
    auto* connector = reinterpret_cast<tagCONNECTOR*>(source);
    LinePath& lower = connector->ownLine;
    // A connector also has a line of its own below it, begun here as two equal points at the
    // source's x before continueLineBelowConnector() takes over.
    lower.aPoints[0] = {lineSrcX(cm), 0};
    lower.aPoints[1] = {lineSrcX(cm), 0};
    pointCount(lower) = 2;
    continueLineBelowConnector(connector, lineSrcX(cm), lineSrcX(cm), 0, LANES_PATH, 0, 0, 0);
}

void writeDirectorPortPairLine(tagDIRPORT* source, tagDIRPORT* target, int32_t lane)
{
    if (!cmInt_isSerial(source))
        LocalAssertFail("pllanes4", __LINE__);
    DIAGPLACE& tp = target->cm.place;
    const RECT& sb = source->cm.place.rc;
    extentLeft(tp) = std::min(sb.left, tp.rc.left);
    extentRight(tp) = std::max(sb.right, tp.rc.right);
    const int32_t x = cmInt_hotXSource(source);
    tagHEADER* below = &source->cm.hdr;
    tagHEADER* up = cmInt_superObj(source);
    CmIntWalk walk("writeDirectorPortPairLine");
    // Climbs from the source through the connectors, passing over hidden patchports, and gives
    // each connector a straight line at the source's x whose far end is the object beneath. At the
    // end, below is the topmost connector, or the source itself if there was none.
    for (;; up = cmInt_superObj(up)) {
        walk.step();
        up = up != nullptr ? skipHiddenPatchportsUpwards(up) : nullptr;
        if (up == nullptr || up->type != TYPE_CONNECTOR)
            break;
        auto* connector = reinterpret_cast<tagCONNECTOR*>(up);
        LinePath& lower = connector->ownLine;
        lower.aPoints[0] = {x, 0};
        lower.aPoints[1] = {x, 0};
        pointCount(lower) = 2;
        farEnd(lower) = below;
        DIAGPLACE& cp = connector->cm.place;
        extentLeft(cp) = std::min({cp.rc.left, cp.rc.right, x});
        extentRight(cp) = std::max({cp.rc.left, cp.rc.right, x});
        below = up;
    }
    // The climb has to end at the target; running out of objects or meeting another kind fails
    // here.
    if (up != &target->cm.hdr)
        LocalAssertFail("pllanes4", __LINE__);
    const tagDIRSOC* socket = target->lpDirSoc;
    const int32_t tx = cmInt_hotXSource(target);
    // The pair's line is kept on the target and runs from the target's x to the source's, which is
    // why the source's own line is cleared at the end.
    setFourPoints(target->cm.line, tx, x, lane, LANES_DIRECTOR_PORT, below);
    // With a socket, the line starts at the height of its attach point instead of 0.
    if (socket != nullptr)
        target->cm.line.aPoints[0].y = dirSoc_attachPoint(socket).y;
    linePath_clear(source->cm.line);
}

void notePortLinkLane(tagPORT* port, tagLINK* link, int32_t lane)
{
    if (port == nullptr || port->cm.hdr.type != TYPE_PORT || link == nullptr || link->hdr.type != TYPE_LINK)
        LocalAssertFail("pllanes4", __LINE__);
    // No line points are written here: the port keeps just its lane and an x extent, widened to
    // cover the link's switch if there is one.
    laneIndex(&port->cm) = lane;
    const RECT& own = port->cm.place.rc;
    const tagSWITCH* sw = link->lpSwitch;
    extentLeft(port->cm.place) = sw ? std::min(own.left, sw->place.rc.left) : own.left;
    extentRight(port->cm.place) = sw ? std::max(own.right, sw->place.rc.right) : own.right;
}

/*
 * Builds the pieces of a cable line that passes through a chain of connectors on its way from x1
 * to x2. The two route functions ask placeConnectorOnLine whether the sideways crossing falls
 * above, on or below the first connector, adjust the upper line's points to match and fill the
 * connector's own line. continueLineBelowConnector then puts the same question to the connectors
 * further down and records what each piece leads to.
 */
#include "graf/connline.h"

#include <algorithm>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/path.h"
#include "graf/draw.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "objs/fatal.h"

namespace {

// Higher than the zones the tests compare with, so the last connector of a chain counts as having
// the crossing's level beneath it.
constexpr int32_t ZONE_NOTHING_BELOW = 6;

bool isConnectorRecord(const tagHEADER* record)
{
    return record != nullptr && record->type == TYPE_CONNECTOR;
}

int32_t zoneBelow(const tagCONNECTOR* connector)
{
    if (connector->lpLower == nullptr)
        return ZONE_NOTHING_BELOW;
    const tagHEADER* below = skipHiddenPatchportsDownwards(connector->lpLower);
    if (!isConnectorRecord(below))
        return ZONE_NOTHING_BELOW;
    return connector_zone(reinterpret_cast<const tagCONNECTOR*>(below));
}

void vertical(LinePath& line, int32_t x)
{
    line.aPoints[0] = {x, 0};
    line.aPoints[1] = {x, 0};
    pointCount(line) = 2;
}

// The middle points carry the lane in y; for a diagonal they carry 0 and 1 instead. The parameter
// must not be named laneKind, which would hide the accessor called below.
void crossing(LinePath& line, int32_t x1, int32_t x2, int32_t lane, int32_t kind)
{
    const bool diagonal = layoutParams().gbDiagonalLines && (kind == LANES_PATH || kind == LANES_DIRECTOR_LINK);
    line.aPoints[0] = {x1, 0};
    line.aPoints[1] = {x1, diagonal ? 0 : lane};
    line.aPoints[2] = {x2, diagonal ? 1 : lane};
    line.aPoints[3] = {x2, 0};
    laneKind(line, 1) = laneKind(line, 2) = kind;
    pointCount(line) = 4;
}

// Runs from x1 along the shared lane to joinX, then along the line's own lane to x2. Points 1 and
// 2 belong to the jog's kind of lane and points 3 and 4 to the line's, so each pair is tied to the
// right set.
void joggedCrossing(LinePath& line, int32_t x1, int32_t x2, int32_t lane, int32_t sharedLane, int32_t joinX,
                    int32_t kind, int32_t jogKind)
{
    line.aPoints[0] = {x1, 0};
    line.aPoints[1] = {x1, sharedLane};
    line.aPoints[2] = {joinX, sharedLane};
    line.aPoints[3] = {joinX, lane};
    line.aPoints[4] = {x2, lane};
    line.aPoints[5] = {x2, 0};
    laneKind(line, 1) = laneKind(line, 2) = jogKind;
    laneKind(line, 3) = laneKind(line, 4) = kind;
    pointCount(line) = 6;
}

// The box of from widened by the x values of the connector's lower line.
void widenByLowerLine(tagCONNECTOR* connector, const RECT& from)
{
    // The connector's own line has to be filled first. A box from 100 to 120 with line points at
    // 110 and 300 gives the extent 100 to 300.
    int32_t lo = from.left;
    int32_t hi = from.right;
    const LinePath& line = connector->ownLine;
    for (int32_t i = 0; i < line.lPointCount; ++i) {
        lo = std::min(lo, line.aPoints[i].x);
        hi = std::max(hi, line.aPoints[i].x);
    }
    connector->cm.place.lLeftX = lo;
    connector->cm.place.lRightX = hi;
}

// Leaves the upper line as a plain drop at x1; the caller must then take 2 as its point count.
void cutToDrop(POINT* upper, int32_t x1)
{
    upper[0].x = x1;
    upper[1] = {x1, 0};
}

} // namespace

// Returns 1 when the connector lies below the crossing, -1 when the crossing comes further down
// and 0 when the connector's own line carries it. For LANES_PATH, a zone 0 connector above another
// of zone 0 gives -1, while the last one of zone 0 gives 0.
int32_t placeConnectorOnLine(tagCONNECTOR* connector, int32_t laneKind)
{
    const int32_t zone = connector_zone(connector);
    switch (laneKind) {
    case LANES_PATH:
    case LANES_LINKAGE:
        if (zone != 0)
            return 1;
        return zoneBelow(connector) > 0 ? 0 : -1;
    case LANES_DIRECTOR_LINK:
        if (zone > 2)
            return 1;
        return zoneBelow(connector) > 2 ? 0 : -1;
    case LANES_CROSSBAR_LINK:
        return 1;
    default:
        LocalAssertFail("pllanes4", __LINE__);
    }
}

// Returns how many points of upper are in use. In case 1 the upper line keeps its crossing and is
// not written here, so the caller must have filled its four points already.
int32_t routeThroughConnector(tagCONNECTOR* connector, POINT* upper, int32_t x1, int32_t x2, int32_t lane,
                              int32_t laneKind)
{
    int32_t result = 4;
    switch (placeConnectorOnLine(connector, laneKind)) {
    case -1:
        cutToDrop(upper, x1);
        vertical(connector->ownLine, x1);
        result = 2;
        break;
    case 1:
        vertical(connector->ownLine, x2);
        break;
    default:
        cutToDrop(upper, x1);
        crossing(connector->ownLine, x1, x2, lane, laneKind);
        result = 2;
    }
    widenByLowerLine(connector, connector->cm.place.rc);
    continueLineBelowConnector(connector, x1, x2, lane, laneKind, 0, 0, 0);
    return result;
}

// Works as routeThroughConnector does, but the crossing takes six points, and upper must hold all
// six beforehand for case 1.
int32_t routeJoggedThroughConnector(tagCONNECTOR* connector, POINT* upper, int32_t x1, int32_t x2, int32_t lane,
                                    int32_t sharedLane, int32_t joinX, int32_t laneKind, int32_t jogLaneKind)
{
    int32_t result = 6;
    switch (placeConnectorOnLine(connector, laneKind)) {
    case -1:
        cutToDrop(upper, x1);
        vertical(connector->ownLine, x1);
        result = 2;
        break;
    case 1:
        vertical(connector->ownLine, x2);
        break;
    default:
        cutToDrop(upper, x1);
        joggedCrossing(connector->ownLine, x1, x2, lane, sharedLane, joinX, laneKind, jogLaneKind);
        result = 2;
    }
    const RECT& box = connector->cm.place.rc;
    connector->cm.place.lLeftX = std::min({box.left, x1, x2});
    connector->cm.place.lRightX = std::max({box.right, x1, x2});
    continueLineBelowConnector(connector, x1, x2, lane, laneKind, jogLaneKind, joinX, sharedLane);
    return result;
}

// Needs the first connector's own line to be set already. A jogLaneKind of 0 stands for a plain
// crossing, and joinX and sharedLane are then not used.
void continueLineBelowConnector(tagCONNECTOR* connector, int32_t x1, int32_t x2, int32_t lane, int32_t laneKind,
                                int32_t jogLaneKind, int32_t joinX, int32_t sharedLane)
{
    tagCONNECTOR* p = connector;
    // A chain holds each connector once; a longer walk goes round a cycle.
    CmIntWalk walk("continueLineBelowConnector");
    for (;;) {
        walk.step();
        tagHEADER* q = p->lpLower ? skipHiddenPatchportsDownwards(p->lpLower) : nullptr;
        if (q == nullptr)
            return;
        farEnd(p->ownLine) = q;
        // A linkage line that comes down to a TYPE_CUINT record is given the partner path as its
        // far end, found through the path above the chain.
        if (laneKind == LANES_LINKAGE && q->type == TYPE_CUINT) {
            tagHEADER* above = cableSrc_logSuper(p);
            if (above == nullptr || above->type != TYPE_PATH)
                LocalAssertFail("pllanes4", __LINE__);
            farEnd(p->ownLine) = &path_otherLinkagePath(reinterpret_cast<tagPATH*>(above))->hdr;
        }
        if (!isConnectorRecord(q))
            return;
        auto* next = reinterpret_cast<tagCONNECTOR*>(q);
        // The connectors' zones decide afresh at each step, so those above the crossing stay at x1
        // and those below it stand at x2.
        switch (placeConnectorOnLine(next, laneKind)) {
        case -1:
            vertical(next->ownLine, x1);
            break;
        case 1:
            vertical(next->ownLine, x2);
            break;
        default:
            if (jogLaneKind != 0)
                joggedCrossing(next->ownLine, x1, x2, lane, sharedLane, joinX, laneKind, jogLaneKind);
            else
                crossing(next->ownLine, x1, x2, lane, laneKind);
        }
        widenByLowerLine(next, p->cm.place.rc);
        p = next;
    }
}

void drawArrowLine(HDC dc, int32_t top, int32_t bottom, int32_t x, HPEN pen)
{
    // The head's strokes reach a quarter of the pitch back: with a pitch of 20 they start 5 to
    // either side and 5 above the tip.
    const int32_t d = layoutParams().gnInterfacePitch >> 2;
    draw_line(dc, x, top, x, bottom, pen);
    draw_line(dc, x - d, bottom - d, x, bottom, pen);
    draw_line(dc, x, bottom, x + d, bottom - d, pen);
}

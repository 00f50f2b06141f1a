/*
 * Numbers the connectors of each chain into rows by zone, turns the rows into y positions, and
 * routes the lines of tagHOSINT records. After resetConnectorRows, assignRowsAboveEnd and
 * assignRowsBelowSource number the connectors and raise each zone's row count to its longest
 * chain; computeZoneRows then fixes the y of the rows, and placeConnectorY reads them. Separately,
 * routeStringInterface takes lanes from two tables that resetStringLaneTables empties.
 */
#include "graf/connrows.h"

#include <algorithm>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/diview.h"
#include "di/hos.h"
#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

// y is owned here and stays null until computeZoneRows builds it. The row count must be final by
// then, since readers check a row against rows alone.
struct Zone {
    int32_t rows;
    int32_t* y;
};
Zone g_zones[CONNECTOR_ZONES] = {};

// For each lane, the right end of the line last put in it; count is the highest lane used plus
// one.
struct StringLaneTable {
    int32_t lastX[STRING_LANES];
    int32_t count;
};
StringLaneTable g_deviceLanes = {};
StringLaneTable g_stringLanes = {};

OBJTYPEID typeOf(const void* record)
{
    return static_cast<const tagHEADER*>(record)->type;
}

bool isConnector(const void* record)
{
    return record != nullptr && typeOf(record) == TYPE_CONNECTOR;
}

void raiseRows(int32_t zone, int32_t count)
{
    g_zones[zone].rows = std::max(g_zones[zone].rows, count);
}

// A shown connector is never taken for hidden: its provisional x is the
// source box's middle, at least 1.
int32_t provisionalX(const RECT& box)
{
    return std::max(1, graf_rectMidX(box));
}

} // namespace

void resetConnectorRows()
{
    for (Zone& z : g_zones) {
        z.rows = 0;
        op_freeMem(z.y);
        z.y = nullptr;
    }
}

int32_t connrows_count(int32_t zone)
{
    LOCALASSERT(zone >= 0 && zone < CONNECTOR_ZONES);
    return g_zones[zone].rows;
}

// Gives 0 for a row out of range or a zone whose positions are not computed yet.
int32_t connrows_rowY(int32_t zone, int32_t row)
{
    LOCALASSERT(zone >= 0 && zone < CONNECTOR_ZONES);
    const Zone& z = g_zones[zone];
    return z.y != nullptr && row >= 0 && row < z.rows ? z.y[row] : 0;
}

// Walks up from a cable end, restarting the count at each zone, so row 0 is the connector nearest
// the end. It stops at zone 0, and at zone 2 under a TYPE_DIRLINK, because assignRowsBelowSource
// numbers those from the source down.
void assignRowsAboveEnd(void* cableEnd, int32_t level)
{
    auto* end = static_cast<tagCMINT*>(cableEnd);
    tagHEADER* c = cmInt_superObj(end);
    if (c == nullptr)
        return;
    // Two records that each name the other as the one above would form a loop, so nothing is
    // numbered.
    if (isConnector(c) && cmInt_superObj(c) == &end->hdr)
        return;
    int32_t current = -1;
    int32_t count = 0;
    CmIntWalk walk("assignRowsAboveEnd");
    for (; isConnector(c); c = cmInt_superObj(c)) {
        walk.step();
        auto* con = reinterpret_cast<tagCONNECTOR*>(c);
        if (!getShowHide())
            con->lConnHidden = 0;
        RECT& box = con->cm.place.rc;
        // A right edge of 0 marks a hidden connector. If it stays hidden it takes no row, and from
        // here upwards the stagger level is 0.
        if (box.right == 0) {
            // A provisional x marks it as shown until the connectors are centred.
            if (getViewFlag(VIEWFLAG_PATCHPORTS))
                box.right = std::max(1, end->place.rc.right);
            level = 0;
            if (box.right == 0)
                continue;
        }
        const int32_t z = connector_zone(con);
        if (z != current) {
            // Raised before the returns below, so the rows of the zone just left are not lost.
            if (current >= 0)
                raiseRows(current, count);
            current = z;
            if (z == 0)
                return;
            if (z == 2) {
                if (end->hdr.type == TYPE_DIRPORT)
                    LocalAssertFail("snakecon", __LINE__);
                const tagHEADER* upper = cableSrc_logSuper(con);
                if (upper != nullptr && upper->type == TYPE_DIRLINK)
                    return;
                if (upper == nullptr || upper->type != TYPE_PATH)
                    LocalAssertFail("snakecon", __LINE__);
            }
            count = 0;
        }
        setConnectorOwner(con, end);
        staggerLevel(con) = static_cast<int16_t>(level);
        // In zone 2 below a path the row comes from assignRowsBelowSource; only the owner and
        // level are set here, though the connector still counts towards the zone's height.
        if (z != 2)
            connectorRow(con) = static_cast<int16_t>(count);
        ++count;
    }
    if (current >= 0)
        raiseRows(current, count);
}

// Walks down from a source through the connectors of its own zone, so row 0 is the one nearest the
// source. A TYPE_LINK source has no rows.
void assignRowsBelowSource(void* cableSource, int32_t level)
{
    auto* source = static_cast<tagPHYSOBJ*>(cableSource);
    int32_t zone = 0;
    switch (source->hdr.type) {
    case TYPE_DIRLINK:
        zone = 2;
        break;
    case TYPE_PATH:
        zone = 0;
        break;
    case TYPE_LINK:
        return;
    default:
        LocalAssertFail("snakecon", __LINE__);
    }
    int32_t count = 0;
    tagHEADER* c = cableSrc_subObj(source, 0);
    CmIntWalk walk("assignRowsBelowSource");
    for (; isConnector(c) && connector_zone(reinterpret_cast<tagCONNECTOR*>(c)) == zone;
         c = reinterpret_cast<tagCONNECTOR*>(c)->lpLower) {
        walk.step();
        auto* con = reinterpret_cast<tagCONNECTOR*>(c);
        RECT& box = con->cm.place.rc;
        if (box.right == 0) {
            // A connector that stays hidden leaves no gap, as the count moves on only for shown
            // ones.
            if (!getViewFlag(VIEWFLAG_PATCHPORTS))
                continue;
            box.right = provisionalX(source->place.rc);
            staggerLevel(con) = 0;
        } else {
            staggerLevel(con) = static_cast<int16_t>(level);
        }
        setConnectorOwner(con, source);
        connectorRow(con) = static_cast<int16_t>(count++);
    }
    raiseRows(zone, count);
    // Here c is the first record past the zone 0 chain; the walk goes on only if connectors
    // follow.
    if (zone != 0 || !isConnector(c))
        return;
    const tagHEADER* lower = cmInt_logSub(c);
    if (lower == nullptr || lower->type == TYPE_DIRPORT)
        return;
    // The rows of zone 2 below a channel path's chain are numbered afresh.
    int32_t row = 0;
    for (; isConnector(c); c = reinterpret_cast<tagCONNECTOR*>(c)->lpLower) {
        walk.step();
        auto* con = reinterpret_cast<tagCONNECTOR*>(c);
        if (connector_zone(con) == 2 && con->cm.place.rc.right != 0)
            connectorRow(con) = static_cast<int16_t>(row++);
    }
}

// Returns the y just below the zone, or y unchanged if it has no rows. For y 100, a block of 20,
// three rows and no page shift, zones 0 and 2 get 104, 124 and 144, the others 160, 140 and 120,
// and both return 164.
float computeZoneRows(int32_t zone, float y)
{
    LOCALASSERT(zone >= 0 && zone < CONNECTOR_ZONES);
    Zone& z = g_zones[zone];
    const int32_t n = z.rows;
    if (n == 0)
        return y;
    op_freeMem(z.y);
    z.y = static_cast<int32_t*>(op_allocMem(static_cast<uint32_t>(n) * sizeof(int32_t)));
    const int32_t block = layoutParams().gnCableLabelBlockHeight;
    auto cur = static_cast<int32_t>(y + 0.5f);
    if (zone == 0 || zone == 2) {
        cur += 4;
        for (int32_t i = 0; i < n; ++i) {
            // The page shift goes into cur itself, so the later rows and whatever follows the zone
            // move down with this one.
            cur += snk_pageBreakShiftY(cur, cur + block);
            z.y[i] = cur;
            cur += block;
        }
    } else {
        for (int32_t i = 0; i < n; ++i) {
            cur += snk_pageBreakShiftY(cur, cur + block);
            cur += block;
            // In these zones y is the bottom of a block, and the reversal gives row 0 the lowest
            // place, matching a count that began at the cable end.
            z.y[i] = cur;
        }
        std::reverse(z.y, z.y + n);
        cur += 4;
    }
    return static_cast<float>(cur);
}

// Needs the row, stagger level and, in zone 2, the owner to be assigned first. Without computed
// positions the box is left as it is.
void placeConnectorY(tagCONNECTOR* connector)
{
    const int32_t zone = connector_zone(connector);
    if (zone < 0 || zone >= CONNECTOR_ZONES)
        LocalAssertFail("snakecon", __LINE__);
    const Zone& z = g_zones[zone];
    if (z.y == nullptr)
        return;
    const LayoutParams& p = layoutParams();
    const int32_t row = connectorRow(connector);
    LOCALASSERT(row >= 0 && row < z.rows);
    const int32_t y0 = z.y[row];
    // Each level moves the box by one label line and 4 more: with a line height of 12, level 2
    // gives 32.
    const int32_t step = (p.gnCableLabelLineHeight + 4) * static_cast<uint16_t>(staggerLevel(connector));
    const int32_t height = connector->wKind == CONNECTOR_PATCHPORT ? p.gnCableLabelLineHeight : p.gnConverterPointDepth;
    RECT& box = connector->cm.place.rc;
    auto fromTop = [&] {
        box.top = y0 + step;
        box.bottom = box.top + height;
    };
    switch (zone) {
    case 0:
        fromTop();
        break;
    case 2: {
        const tagHEADER* owner = connectorOwner(connector);
        if (owner == nullptr)
            break;
        if (owner->type == TYPE_DIRLINK) {
            fromTop();
            break;
        }
        // Zone 2 stores block tops, but below a path the box hangs from the block's bottom: top
        // 104, block 40 and level 0 put its bottom at 144.
        box.bottom = y0 + p.gnCableLabelBlockHeight - step;
        box.top = box.bottom - height;
        break;
    }
    default:
        box.bottom = y0 - step;
        box.top = box.bottom - height;
    }
}

void resetStringLaneTables()
{
    g_deviceLanes = {};
    g_stringLanes = {};
}

int32_t connrows_deviceLaneCount()
{
    return g_deviceLanes.count;
}

int32_t connrows_stringLinkLaneCount()
{
    return g_stringLanes.count;
}

int32_t allocateStringLane(tagHOSINT* hosInt, const tagHEADER* other)
{
    const int32_t lo = std::min(lineSrcX(&hosInt->cm), lineDstX(&hosInt->cm));
    const int32_t hi = std::max(lineSrcX(&hosInt->cm), lineDstX(&hosInt->cm));
    StringLaneTable& table = other->type == TYPE_DEVINT ? g_deviceLanes : g_stringLanes;
    for (int32_t i = 0; i < STRING_LANES; ++i) {
        if (table.lastX[i] < lo) {
            table.lastX[i] = hi;
            table.count = std::max(table.count, i + 1);
            return i;
        }
    }
    return 0;
}

namespace {

void setStringExtents(tagHOSINT* h)
{
    tagCMINT& cm = h->cm;
    extentLeft(cm.place) = std::min({lineSrcX(&cm), lineDstX(&cm), cm.place.rc.left});
    extentRight(cm.place) = std::max({lineSrcX(&cm), lineDstX(&cm), cm.place.rc.right});
}

// Without a placed partner there is no line to cover, so the extent shrinks to the box and no lane
// is used up.
void unplacedPartner(tagHOSINT* h)
{
    h->cm.wDrawFlags |= HOSINT_OTHER_NOT_PLACED;
    extentLeft(h->cm.place) = h->cm.place.rc.left;
    extentRight(h->cm.place) = h->cm.place.rc.right;
}

} // namespace

// Links the record to the previous one on its cable if there is one, otherwise to its device
// interface. A box with right edge 0 counts as not placed.
void routeStringInterface(tagHOSINT* h)
{
    if (h == nullptr || h->cm.hdr.type != TYPE_HOSINT)
        LocalAssertFail("snake6", __LINE__);
    tagCMINT& cm = h->cm;
    uint16_t& flags = cm.wDrawFlags;
    tagDEVINT* d = h->lpDevInt;
    if (d == nullptr) {
        flags |= HOSINT_NO_PARTNER;
        return;
    }
    if (const tagHOSINT* next = hosInt_nextHosIntOnCable(h)) {
        // The chain end stays 0 while the next record is placed, as that record draws the
        // connecting line back to this one.
        chainEndX(&cm) = 0;
        if (next->cm.place.rc.right == 0) {
            flags |= HOSINT_NEXT_NOT_PLACED;
            chainEndX(&cm) = cmInt_hotX(h);
        }
    } else {
        chainEndX(&cm) = cmInt_hotX(h);
    }
    lineSrcX(&cm) = cmInt_hotXSource(h);
    if (tagHOSINT* prev = hosInt_prevHosIntOnCable(h)) {
        flags |= HOSINT_LINKED_TO_PREVIOUS;
        if (prev->cm.place.rc.right == 0) {
            unplacedPartner(h);
            return;
        }
        lineDstX(&cm) = cmInt_hotX(prev);
        laneIndex(&cm) = allocateStringLane(h, &prev->cm.hdr);
        setStringExtents(h);
        return;
    }
    if (d->hdr.type != TYPE_DEVINT)
        LocalAssertFail("snake6", __LINE__);
    // The flag may remain from an earlier layout in which a previous record existed.
    flags &= static_cast<uint16_t>(~HOSINT_LINKED_TO_PREVIOUS);
    const RECT& dbox = d->place.rc;
    if (dbox.right == 0) {
        unplacedPartner(h);
        return;
    }
    const int32_t x = lineSrcX(&cm);
    // The line drops straight if the source x is strictly inside the device's box, otherwise it
    // goes to the middle: for a box from 100 to 160, x 120 stays and x 90 leads to 130.
    lineDstX(&cm) = dbox.left < x && x < dbox.right ? x : graf_rectMidX(dbox);
    laneIndex(&cm) = allocateStringLane(h, &d->hdr);
    setStringExtents(h);
}

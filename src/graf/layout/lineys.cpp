/*
 * Turns the provisional y values of diagram lines into coordinates once the vertical bands are
 * known. A line's first and last points take the height of the records they touch, and the points
 * between take the height of their lane. Until then a middle point's y holds a lane index, which
 * is overwritten by the result, so a line must be resolved once per layout. Connectors are
 * positioned before any line, because lines may end on them.
 */
#include "graf/lineys.h"

#include <algorithm>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "graf/bands.h"
#include "graf/connrows.h"
#include "graf/dirlayout.h"
#include "graf/lanepairs.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/pairlanes.h"
#include "graf/vert.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "procband.h"

namespace {

// The draw-flag bits that tell whose line lands on a cable end.
constexpr uint16_t LINE_OWNER_BITS = 0x1de0;
constexpr uint16_t LANDS_FROM_PATH = 0x80;
constexpr uint16_t LANDS_FROM_DIRLINK = 0x800;

template <class T, class Visit> void forEach(OBJTYPEID type, Visit visit)
{
    for (tagHEADER* r : op_recordsOf(type))
        visit(reinterpret_cast<T*>(r));
}

// A right edge of zero is what marks a record as not placed.
bool placed(const DIAGPLACE& place)
{
    return place.rc.right != 0;
}

int32_t socketY(const tagDIRSOC* socket)
{
    if (socket == nullptr)
        LocalAssertFail("vert2", __LINE__);
    return dirSoc_attachPoint(socket).y;
}

// Needs at least one point, since the last is always written. With four points and from = 1,
// points 1 and 2 get lane heights and point 3 the height of the far record.
void resolveMiddleAndEnd(LINEBLOCK& line, int32_t from)
{
    const int32_t n = pointCount(line);
    for (int32_t i = from; i < n - 1; ++i)
        line.aPoints[i].y = vert_laneY(laneKind(line, i), line.aPoints[i].y);
    line.aPoints[n - 1].y = lineEndY(farEnd(line));
}

// The masked bits must equal one owner value exactly; a port's line is resolved only when this
// holds.
bool ownsPairLine(uint16_t flags)
{
    const uint16_t owner = flags & LINE_OWNER_BITS;
    return owner == PAIR_TO_XPORT || owner == PAIR_TO_CUINT || owner == PAIR_TO_CONNECTOR;
}

// Flags 0x0083 mask to 0x80 and match, the low bits being ignored. A control unit interface for
// which this is true is left out of the pass over its kind.
bool landsFromAbove(uint16_t flags)
{
    const uint16_t owner = flags & LINE_OWNER_BITS;
    return owner == LANDS_FROM_PATH || owner == CMINT_FIRST_LINKED_END || owner == LANDS_FROM_DIRLINK;
}

} // namespace

// Gives the height at which a line meets a record. Most kinds share a band value, but a connector
// answers with its own rectangle, which must be set by then. An unlisted type is a fatal error.
int32_t lineEndY(const tagHEADER* record)
{
    if (record == nullptr)
        LocalAssertFail("vert2", __LINE__);
    switch (record->type) {
    case TYPE_CONNECTOR:
        return reinterpret_cast<const tagCONNECTOR*>(record)->cm.place.rc.top;
    case TYPE_CUINT:
        return cuInterfaceRowY;
    case TYPE_DEVINT:
        return deviceInterfaceRowY;
    case TYPE_DIRLINK:
        return socketY(reinterpret_cast<const tagDIRLINK*>(record)->lpDirSoc);
    case TYPE_DIRPORT:
        return socketY(reinterpret_cast<const tagDIRPORT*>(record)->lpDirSoc);
    case TYPE_HOSINT:
        return stringInterfaceRowY;
    case TYPE_LINK:
        // A link's rectangle top is an offset from the row, not a coordinate. With the row at 200,
        // top 10 and a stub height of 5, the result is 200 + 10 + 2 = 212.
        return crossbarLinkRowY + reinterpret_cast<const tagLINK*>(record)->place.rc.top +
               (layoutParams().gnStubHeight >> 1);
    case TYPE_PATH:
        return processorBottom;
    case TYPE_PORT:
        return crossbarRowY;
    default:
        LocalAssertFail("vert2", __LINE__);
    }
}

// connectorLowerLine may be true only for a connector, as the record is then cast to one and the
// line starts at its bottom edge. An empty line is left alone, and more than six points is a fatal
// error.
void resolveLine(const tagHEADER* record, LINEBLOCK& line, bool connectorLowerLine)
{
    if (pointCount(line) <= 0)
        return;
    if (pointCount(line) > 6)
        LocalAssertFail("vert2", __LINE__);
    line.aPoints[0].y =
        connectorLowerLine ? reinterpret_cast<const tagCONNECTOR*>(record)->cm.place.rc.bottom : lineEndY(record);
    resolveMiddleAndEnd(line, 1);
}

void resolveLinkLine(tagLINK* link)
{
    LINEBLOCK& line = link->line;
    const int32_t n = pointCount(line);
    if (n <= 0)
        return;
    if (n > 6)
        LocalAssertFail("vert2", __LINE__);
    // The first two points lie level at the link's own height, so lane lookup starts at point 2.
    line.aPoints[0].y = line.aPoints[1].y = lineEndY(&link->hdr);
    if ((link->place.wMarks & LINK_LINE_TO_XPORT) && n >= 4) {
        tagHEADER* s = firstVisCuIPort(link->lpSubs, std::clamp(link->lSubCount, 0, 64));
        if (s == nullptr || !cmInt_isCableEnd(s))
            LocalAssertFail("vert2", __LINE__);
        // Both points get the lane index of the first visible cable end, which resolveMiddleAndEnd
        // then converts. With exactly four points, point 3 is the last and takes the far record's
        // height instead.
        line.aPoints[2].y = line.aPoints[3].y = laneIndex(reinterpret_cast<tagCMINT*>(s));
    }
    if (n >= 3)
        resolveMiddleAndEnd(line, 2);
}

void resolveLineYs()
{
    forEach<tagCONNECTOR>(TYPE_CONNECTOR, [](tagCONNECTOR* c) {
        if (placed(c->cm.place))
            placeConnectorY(c);
    });
    // A separate pass, because a line may end on a connector that comes later in the pool and its
    // top must already be set.
    forEach<tagCONNECTOR>(TYPE_CONNECTOR, [](tagCONNECTOR* c) {
        if (!placed(c->cm.place))
            return;
        resolveLine(&c->cm.hdr, c->ownLine, true);
        resolveLine(&c->cm.hdr, c->cm.line);
    });
    forEach<tagDIRLINK>(TYPE_DIRLINK, [](tagDIRLINK* l) {
        if (placed(l->place) && l->lConnHidden == 0)
            resolveLine(&l->hdr, l->line);
    });
    forEach<tagDIRPORT>(TYPE_DIRPORT, [](tagDIRPORT* p) {
        if (placed(p->cm.place))
            resolveLine(&p->cm.hdr, p->cm.line);
    });
    const bool hidden = procband_processorsHidden();
    forEach<tagPATH>(TYPE_PATH, [hidden](tagPATH* path) {
        if (!placed(path->place))
            return;
        if (!hidden) {
            resolveLine(&path->hdr, path->line);
            return;
        }
        // With the processors hidden, only the path's last point is resolved; the others keep
        // their values. A count above six is skipped here rather than fatal.
        const int32_t n = pointCount(path->line);
        if (n > 0 && n <= 6)
            path->line.aPoints[n - 1].y = lineEndY(farEnd(path->line));
    });
    forEach<tagLINK>(TYPE_LINK, [](tagLINK* link) {
        if (placed(link->place))
            resolveLinkLine(link);
    });
    forEach<tagPORT>(TYPE_PORT, [](tagPORT* port) {
        // Placement is judged by the switch, not by the port's own rectangle.
        if (port->lpSwitch != nullptr && placed(port->lpSwitch->place) && ownsPairLine(port->cm.place.wMarks))
            resolveLine(&port->cm.hdr, port->cm.line);
    });
    forEach<tagCUINT>(TYPE_CUINT, [](tagCUINT* cuInt) {
        const tagCONTROLLER* controller = cuInt_getController(cuInt);
        if (controller != nullptr && placed(controller->place) && !landsFromAbove(cuInt->cm.place.wMarks))
            resolveLine(&cuInt->cm.hdr, cuInt->cm.line);
    });
    if (getViewFlag(VIEWFLAG_BOXES) == 0)
        return;
    const int32_t h = layoutParams().gnCabinetBandHeight;
    forEach<tagCABINET>(TYPE_CABINET, [h](tagCABINET* cabinet) {
        // Positions 0 to 2 are the valid indexes of cabinetRowY; a cabinet with any other value
        // keeps its rectangle.
        if (cabinet->lGraphPos < 0 || cabinet->lGraphPos > 2)
            return;
        cabinet->place.rc.top = cabinetRowY[cabinet->lGraphPos];
        cabinet->place.rc.bottom = cabinet->place.rc.top + h;
    });
}

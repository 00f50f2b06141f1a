// The facts of a patchport's chain that its attributes dialog decides by:
// its connections, the diagram bands it may be drawn in, and the move of a
// band that keeps the chain in order from top to bottom.
#include <plat/core.h>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connpos.h"
#include "main/cabinet/ppattrs.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

bool isChainObject(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_PORT:
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        return true;
    default:
        return false;
    }
}

void setLane(tagCONNECTOR* connector, int32_t lane)
{
    undo_save(&connector->cm.hdr);
    connector->lLogicalPos = lane;
}

} // namespace

bool ppattrs_hasNoConnections(const tagCONNECTOR* connector)
{
    auto* object = reinterpret_cast<tagPHYSOBJ*>(const_cast<tagCONNECTOR*>(connector));
    return !ConnectionInterface(object, 0).isConnected() && !ConnectionInterface(object, 1).isConnected();
}

std::vector<int32_t> ppattrs_allowedPositions(const tagCONNECTOR* connector)
{
    return getPossiblePositionCtrlIds(connector);
}

void ppattrs_setLanePosition(tagCONNECTOR* connector, int32_t lane)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    if (connector->lLogicalPos == lane)
        return;
    // Down the diagram the lanes grow; the patchports on the side it moves
    // to follow until one already stands beyond it or the chain leaves the
    // patchports.
    const bool down = lane > connector->lLogicalPos;
    setLane(connector, lane);
    CmIntWalk walk("ppattrs_setLanePosition");
    for (tagHEADER* next = down ? connector->lpLower : connector->lpUpper; next != nullptr;) {
        walk.step();
        LOCALASSERT(isChainObject(next));
        if (!physObj_isPatchport(next))
            return;
        auto* patchport = reinterpret_cast<tagCONNECTOR*>(next);
        if (down ? patchport->lLogicalPos >= lane : patchport->lLogicalPos <= lane)
            return;
        setLane(patchport, lane);
        next = down ? patchport->lpLower : patchport->lpUpper;
    }
}

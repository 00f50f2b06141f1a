/*
 * Breaks connections on behalf of the user, either completely or only physically. The entry points
 * look up the logical connection behind an interface, collect the places where it may be broken,
 * and then act at once if there is one place or ask in the Disconnect dialog if there are several.
 * A true result means that the connection is broken or that there was nothing to break, except in
 * main_disconnectPhysObj, which returns false when there is no logical connection.
 */
#include "main/connect/disconncmds.h"

#include <string>
#include <vector>

#include "di/connect.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/physobj.h"
#include "main/connect/conntexts.h"
#include "main/connect/tambolink.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

std::string fullText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    fullObjectBarText(object, text, sizeof text);
    return text;
}

// Where the connection of the interface to its logical connection may be
// broken; none after message 5631 when all its links are permanent.
std::vector<ConnectionInterface> breakablePlaces(const ConnectionInterface& ci, const ConnectionInterface& logical)
{
    std::vector<ConnectionInterface> positions = getDisconnectPositions(ci);
    if (positions.empty())
        gen_messageWarning(conntexts_withTexts(RingString(MSGID_CONNECTION_BETWEEN_AND_CANNOT_BE),
                                               {ci.getShortName(), logical.getShortName()})
                               .c_str());
    return positions;
}

// The place the user chose in Disconnect on the link through the interface;
// empty when none.
ConnectionInterface chosenPosition(HWND owner, const ConnectionInterface& through)
{
    ConnectionInterface chosen;
    if (!tambolink_runChooseDisconnectPosition(owner, through.getObject(), through.getIndex(), &chosen))
        return {};
    return chosen;
}

} // namespace

// An interface without a logical connection counts as done. False means that all places are
// permanent, that the user chose none, or that disconnectCompletely failed.
bool main_disconnectInterface(HWND owner, const ConnectionInterface& ci)
{
    const ConnectionInterface logical = ci.getLogicalConnection();
    if (logical.isNull())
        return true;
    const std::vector<ConnectionInterface> positions = breakablePlaces(ci, logical);
    if (positions.empty())
        return false;
    if (positions.size() == 1)
        return disconnectCompletely(positions.front(), owner);
    const ConnectionInterface chosen = chosenPosition(owner, ci);
    return !chosen.isNull() && disconnectCompletely(chosen, owner);
}

// With checkOnly set, nothing is disconnected and no position is asked for; the result only tells
// whether a disconnect could go ahead. The warning about permanent links can still appear.
bool main_disconnectSelectedPath(HWND owner, tagPATH* path, bool checkOnly)
{
    LOCALASSERT(path != nullptr && path->hdr.type == TYPE_PATH);
    if (path->lConnCount == 0)
        return true;
    if (!checkOnly)
        imt_printf("main_disconnectSelectedPath: %s", fullText(path).c_str());
    const ConnectionInterface ci(path);
    // Without a patchport at the other end there is no choice of position, so the path is
    // disconnected directly.
    if (!ci.getConnectedInterface().isPatchport()) {
        if (!checkOnly)
            physObj_disconnectOnlyPhysically(&path->hdr);
        return true;
    }
    const ConnectionInterface logical = ci.getLogicalConnection();
    if (logical.isNull())
        return true;
    const std::vector<ConnectionInterface> positions = breakablePlaces(ci, logical);
    if (positions.empty())
        return false;
    // This test stands after the search for places, so that a check also fails when there is no
    // place to break.
    if (checkOnly)
        return true;
    if (positions.size() == 1) {
        disconnectPhysically(positions.front());
        return true;
    }
    const ConnectionInterface chosen = chosenPosition(owner, logical);
    if (chosen.isNull())
        return false;
    disconnectPhysically(chosen);
    return true;
}

// Connectors are not accepted here, since the interface is built from the object alone, without a
// side.
bool main_disconnectPhysObj(HWND owner, tagHEADER* object)
{
    LOCALASSERT(object != nullptr && object->type != TYPE_CONNECTOR);
    const ConnectionInterface ci(reinterpret_cast<tagPHYSOBJ*>(object));
    imt_printf("main_disconnectPhysObj: %s", fullText(object).c_str());
    if (!ci.hasLogicalConnection())
        return false;
    return main_disconnectInterface(owner, ci);
}

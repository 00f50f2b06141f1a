// Patchport connections: a patchport side joined to a target, a patchport
// entering a connection that already exists, permanence, disconnection.

#include "connectrec.h"
#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/tambolink.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

using namespace connect_detail;

namespace {

std::string shortOf(const ConnectionInterface& ci)
{
    return ci.getShortName();
}

tagCMINT* cmIntOf(const tagHEADER* object)
{
    return reinterpret_cast<tagCMINT*>(const_cast<tagHEADER*>(object));
}

bool isPatchportSide(const ConnectionInterface& ci)
{
    return ci.isPatchport() && physObj_isPatchport(ci.getObject());
}

tagCABINET* cabinetOf(const ConnectionInterface& ciPatchport)
{
    return reinterpret_cast<tagCABINET*>(ciPatchport.getContainerObject());
}

// A null container is no crossbar, so a target with nothing behind it passes.
bool isCrossbar(const tagPHYSOBJ* container)
{
    return container != nullptr && container->hdr.type == TYPE_SWITCH;
}

} // namespace

// Joins an open patchport side to a target. A target in a complete, non-permanent connection gets
// the patchport inserted into that connection; an open target is plugged directly, after one
// segment is reversed if both sides face the same way. With checkOnly the call returns before
// anything is changed.
bool doConnectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget, bool checkOnly,
                        HWND hwnd, ConnectErrorText errorText)
{
    if (!checkOnly)
        CONNECT_TRACE("doConnectPatchport: %s to %s", ciTraceText(ciPatchport).c_str(), ciTraceText(ciTarget).c_str());
    // A side already in use (an import row or a stale dialog choice) is
    // refused like a connected target.
    if (ciPatchport.isConnected())
        return refuse(hwnd, errorText, [&] {
            const std::string side = shortOf(ciPatchport);
            return formatMessage(7335, side.c_str(), ciLongName(ciTarget).c_str(), side.c_str());
        });
    // At least one of the two destinations must be a patchport. Two chains that both lead to
    // something else cannot be joined, and the choice of segment to reverse further down relies on
    // this.
    const ConnectionInterface ownDestination = ciPatchport.getDestinationInterface();
    const ConnectionInterface targetDestination = ciTarget.getDestinationInterface();
    if (!ownDestination.isPatchport() && !targetDestination.isPatchport())
        return refuse(hwnd, errorText,
                      [&] { return formatMessage(7330, shortOf(ciPatchport).c_str(), ciLongName(ciTarget).c_str()); });
    if (ciTarget.isPatchport()) {
        if (patchportOf(ciTarget)->wFlags & 0x1)
            return refuse(hwnd, errorText, [&] { return formatMessage(7331, shortOf(ciTarget).c_str()); });
        if (ciTarget.getObject() == ciPatchport.getObject())
            return refuse(hwnd, errorText, [&] { return formatMessage(7332); });
        // The target's chain leads back to this very patchport, so joining the two would close the
        // chain into a ring.
        if (targetDestination.isPatchport() && targetDestination.getObject() == ciPatchport.getObject())
            return refuse(hwnd, errorText, [&] {
                return formatMessage(7333, shortOf(ciPatchport).c_str(), ciLongName(ciTarget).c_str());
            });
    }
    if (!ciTarget.isSerial()) {
        const tagCABINET* cabinet = cabinetOf(ciPatchport);
        if (cabinet == nullptr || cabinet->lGeneralBox == 0)
            return refuse(hwnd, errorText, [&] { return formatMessage(7334, ciLongName(ciTarget).c_str()); });
        // A general box may take a parallel cable, but not towards a crossbar switch.
        if (isCrossbar(ciTarget.getContainerObject()) ||
            isCrossbar(ciTarget.getConnectedInterface().getDestinationInterface().getContainerObject()))
            return false;
    }
    // A connected target is acceptable only when both it and its partner carry a logical
    // connection, for then the patchport can go in between. A target that is merely plugged, with
    // no complete connection, is refused as in use.
    if (ciTarget.isConnected()) {
        const ConnectionInterface connected = ciTarget.getConnectedInterface();
        if (ciTarget.hasLogicalConnection() && connected.hasLogicalConnection()) {
            if (ciTarget.isPermanentlyConnected())
                return refuse(hwnd, errorText, [&] {
                    const std::string target = ciLongName(ciTarget);
                    return formatMessage(7336, shortOf(ciPatchport).c_str(), target.c_str(), target.c_str(),
                                         shortOf(connected).c_str());
                });
            if (!checkOnly)
                insertPatchport(ciPatchport, ciTarget);
            return true;
        }
        return refuse(hwnd, errorText, [&] {
            const std::string target = ciLongName(ciTarget);
            return formatMessage(7335, shortOf(ciPatchport).c_str(), target.c_str(), target.c_str());
        });
    }
    // The target is open here but its chain may lead to a real end. The patchport is then oriented
    // and entered in the link, if there is one, before the plugging below.
    if (!checkOnly && targetDestination.getObjectType() != TYPE_CONNECTOR)
        insertPatchport(ciPatchport, ciTarget);
    if (checkOnly)
        return true;
    const bool bothUp = isFacingUp(ciPatchport) && isFacingUp(ciTarget);
    if (bothUp || (isFacingDown(ciPatchport) && isFacingDown(ciTarget))) {
        // The segment to turn must be one whose destination is still a patchport. The patchport's
        // own segment is preferred; if that one leads to something else, the target's is turned,
        // and the assertion checks that it is free.
        const bool ownSegment = ciPatchport.isPatchport() && ciPatchport.getDestinationInterface().isPatchport();
        const ConnectionInterface reversed = ownSegment ? ciPatchport : ciTarget;
        LOCALASSERT(ownSegment || (ciTarget.isPatchport() && ciTarget.getDestinationInterface().isPatchport()));
        CONNECT_TRACE("%s: both interfaces are facing %s, call patchportSegmentReverse(%s)",
                      ciTraceText(ciPatchport).c_str(), bothUp ? "up" : "down", ciTraceText(reversed).c_str());
        patchportSegmentReverse(patchportOf(reversed));
    }
    // connectObjs takes the lower end first, and a side facing up belongs to the lower end.
    if (isFacingDown(ciPatchport) || isFacingUp(ciTarget))
        connectObjs(ciTarget, ciPatchport);
    else
        connectObjs(ciPatchport, ciTarget);
    // Asked after the join, so that the destinations are found across the new connection.
    if (ciPatchport.getDestinationInterface().getObjectType() == TYPE_PATH ||
        ciTarget.getDestinationInterface().getObjectType() == TYPE_PATH)
        assignPatchportLogicalPositions(cmIntOf(hdrOf(ciPatchport.getObject())), 0, 1);
    return true;
}

void connectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget)
{
    LOCALASSERT(doConnectPatchport(ciPatchport, ciTarget, false, nullptr, nullptr));
}

bool canConnectPatchport(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciTarget, HWND hwnd)
{
    return doConnectPatchport(ciPatchport, ciTarget, true, hwnd, nullptr);
}

// Every target is compared with every source, not just its own partner: sources A, B with targets
// B, C are refused because B is on both lists. The pairs are then checked one by one against the
// present state, without regard to what connecting an earlier pair would change. Empty lists give
// true.
bool canConnectPatchports(const std::vector<ConnectionInterface>& sources,
                          const std::vector<ConnectionInterface>& targets, HWND hwnd)
{
    LOCALASSERT(sources.size() == targets.size());
    for (const ConnectionInterface& target : targets)
        for (const ConnectionInterface& source : sources)
            if (target == source)
                return refuse(hwnd, nullptr, [&] { return formatMessage(sources.size() == 1 ? 7338 : 7337); });
    for (size_t i = 0; i < sources.size(); ++i)
        if (!doConnectPatchport(sources[i], targets[i], true, hwnd, nullptr))
            return false;
    return true;
}

// Both parameters are copies because they may be swapped for the opposite end of the same
// insertion. The aim is to find the lowest patchport of the entering chain and the object just
// below it, free that patchport's lower side and enter it in the link.
void insertPatchport(ConnectionInterface ciPatchport, ConnectionInterface ciTarget)
{
    CONNECT_TRACE_OPERATION("insertPatchport");
    int32_t linkage = 0;
    if (ciTarget.getObjectType() == TYPE_PATH) {
        const auto* path = reinterpret_cast<const tagPATH*>(ciTarget.getObject());
        if (path_otherLinkagePath(path) != nullptr) {
            if (path_getLinkageCableOwningPath(path) != path) {
                // The cable belongs to the other path of the linkage: enter from below.
                const ConnectionInterface other = ciPatchport.getDestinationInterface().getOtherSideOfPatchport();
                ciTarget = ciTarget.getConnectedInterface();
                ciPatchport = other;
            } else {
                linkage = 1;
            }
        }
    } else if (ciTarget.getObjectType() == TYPE_DIRSOC) {
        const tagHEADER* plug = reinterpret_cast<const tagDIRSOC*>(ciTarget.getObject())->lpDirPL;
        // A DIRPORT plug without a link of its own is handled from the other end too: the target
        // becomes its partner, and the patchport side becomes the far side of the entering chain.
        if (plug != nullptr && plug->type == TYPE_DIRPORT && cmIntOf(plug)->lpTamboLink == nullptr) {
            const ConnectionInterface other = ciPatchport.getDestinationInterface().getOtherSideOfPatchport();
            ciTarget = ciTarget.getConnectedInterface();
            ciPatchport = other;
        }
    }
    const bool targetUp = isFacingUp(ciTarget);
    tagCONNECTOR* patchport = nullptr;
    tagHEADER* below = nullptr;
    // If the target faces up, it is itself the object below and the given patchport is the lowest.
    // If it faces down, the lowest patchport is at the far end of the entering chain, and the
    // object below is what the target is connected to now.
    if (targetUp) {
        patchport = patchportOf(ciPatchport);
        below = connectionObject(ciTarget);
    } else {
        const ConnectionInterface destination = ciPatchport.getDestinationInterface();
        LOCALASSERT(isPatchportSide(destination));
        patchport = patchportOf(destination);
        below = hdrOf(ciTarget.getConnectedPhysObj());
    }
    // The lowest patchport must have its lower side open, so a chain that hangs the other way
    // round is turned first.
    if (patchport->lpLower != nullptr)
        patchportSegmentReverse(patchport);
    LOCALASSERT(patchport->lpLower == nullptr);
    if (patchport->lpUpper == nullptr) {
        LOCALASSERT(patchport == patchportOf(ciPatchport));
        undo_save(hdrOf(patchport));
        // A lone patchport has no neighbours to show its direction, so the flag sets it. Index 1
        // is the back: with the target facing up, side 1 joins downwards and gives SUB_IS_BACK,
        // side 0 gives SUPER_IS_BACK; with the target facing down it is the other way round.
        const bool subIsBack = (targetUp && ciPatchport.getIndex() == 1) || (!targetUp && ciPatchport.getIndex() == 0);
        patchport->wOrientation =
            (patchport->wOrientation & ~CONNECTOR_ORIENTATION) | (subIsBack ? SUB_IS_BACK : SUPER_IS_BACK);
    }
    tagCMINT* linkEnd = ciTarget.getTamboLinkCmInt();
    if (linkEnd != nullptr) {
        LOCALASSERT(cmInt_isCableEnd(linkEnd));
        tambolink_insertPatchportAboveX(linkEnd->lpTamboLink, cmIntOf(below), patchport);
        // When the link ends in a CU interface, its controller decides the linkage value and
        // replaces the one found from the path.
        if (linkEnd->hdr.type == TYPE_CUINT)
            linkage = cuInt_onLinkageController(reinterpret_cast<tagCUINT*>(linkEnd)) ? 1 : 0;
    }
    assignPatchportLogicalPositions(cmIntOf(hdrOf(patchport)), linkage, 0);
}

void setConnectionPermanent(const ConnectionInterface& ci, bool permanent)
{
    tagCMINT* end = ci.getConnectionCmInt();
    LOCALASSERT(end != nullptr && cmInt_isCableEnd(end));
    undo_save(hdrOf(end));
    cmInt_setConnectionPermanent(end, permanent);
}

// Chain walks.

tagHEADER* findChainEnd(const ConnectionInterface& ci)
{
    LOCALASSERT(ci.isPatchport());
    CmIntWalk walk("findChainEnd");
    ConnectionInterface current = ci;
    while (current.isPatchport()) {
        tagPHYSOBJ* object = current.getConnectedPhysObj();
        if (object != nullptr && physObj_isConverter(object))
            return hdrOf(object);
        current = current.getConnectedInterface();
        if (current.isPatchport())
            current = current.getOtherSideOfPatchport();
        walk.step();
    }
    return current.isNull() ? nullptr : hdrOf(current.getObject());
}

// Compares patchport objects, not sides, so either side of the hint counts, and so does the
// starting patchport itself. A converter stops the search.
bool chainReaches(const ConnectionInterface& from, const ConnectionInterface& hint)
{
    if (!isPatchportSide(hint))
        return false;
    CmIntWalk walk("chainReaches");
    ConnectionInterface current = from;
    while (current.isPatchport()) {
        if (current.getObject() == hint.getObject())
            return true;
        tagPHYSOBJ* object = current.getConnectedPhysObj();
        if (object != nullptr && physObj_isConverter(object))
            return false;
        current = current.getConnectedInterface();
        if (current.isPatchport())
            current = current.getOtherSideOfPatchport();
        walk.step();
    }
    return false;
}

bool isPatchportChainIsolated(const ConnectionInterface& ciPatchport)
{
    return findChainEnd(ciPatchport) == nullptr && findChainEnd(ciPatchport.getOtherSideOfPatchport()) == nullptr;
}

// Returns 1 if the segment was reversed, else 0. It acts only during mismatch resolution, on a
// chain without an end that reaches the hint while the hint's side does not yet face up.
int ReverseChainOnHint(const ConnectionInterface& ciPatchport, const ConnectionInterface& ciHint)
{
    const std::string me = ciTraceText(ciPatchport);
    if (!getInMcfMismatchResolution()) {
        CONNECT_TRACE("%s: not in MCF mismatch resolution - can't do anything", me.c_str());
        return 0;
    }
    if (!isPatchportSide(ciPatchport) || !isPatchportSide(ciHint)) {
        CONNECT_TRACE("%s: no patchport side or hint", me.c_str());
        return 0;
    }
    const ConnectionInterface other = ciPatchport.getOtherSideOfPatchport();
    // Equal values mean both sides are plugged or both are open; with just one plugged, there is a
    // single direction to walk.
    if (ciPatchport.isConnected() == other.isConnected()) {
        CONNECT_TRACE("%s: not exactly one side connected", me.c_str());
        return 0;
    }
    const ConnectionInterface connected = ciPatchport.isConnected() ? ciPatchport : other;
    if (findChainEnd(connected) != nullptr) {
        CONNECT_TRACE("%s: the chain has an end", me.c_str());
        return 0;
    }
    if (!chainReaches(connected, ciHint)) {
        CONNECT_TRACE("%s: the chain does not reach %s", me.c_str(), ciTraceText(ciHint).c_str());
        return 0;
    }
    if (sideFacesUpByFlags(ciHint)) {
        CONNECT_TRACE("%s: %s already faces up", me.c_str(), ciTraceText(ciHint).c_str());
        return 0;
    }
    CONNECT_TRACE("%s: reversing the chain at %s", me.c_str(), ciTraceText(ciHint).c_str());
    patchportSegmentReverse(patchportOf(ciHint));
    return 1;
}

// In a complete connection the patchport is taken out through the link; otherwise only the one
// joint is undone, lower end first. False means that nothing was changed.
bool disconnectPatchport(const ConnectionInterface& ciPatchport, HWND hwnd)
{
    CONNECT_TRACE("disconnectPatchport: %s", ciTraceText(ciPatchport).c_str());
    LOCALASSERT(ciPatchport.isConnected());
    const ConnectionInterface other = ciPatchport.getOtherSideOfPatchport();
    if (ciPatchport.hasLogicalConnection() && other.hasLogicalConnection()) {
        CmIntWalk walk("disconnectPatchport");
        ConnectionInterface reached = other;
        // Looks beyond the other side for the first joint that is not permanent. If side 2 is
        // fixed to patchport Q but Q's far side is not fixed, the walk stops there and the
        // disconnect goes ahead; if every joint up to the end is permanent, it is refused,
        // silently when hwnd is null.
        while (reached.isPatchport() && reached.isPermanentlyConnected()) {
            reached = reached.getConnectedInterface();
            if (reached.isPatchport())
                reached = reached.getOtherSideOfPatchport();
            walk.step();
        }
        if (reached.isPermanentlyConnected()) {
            if (hwnd != nullptr)
                reportRefusal(
                    formatMessage(7339, shortOf(ciPatchport).c_str(), shortOf(other).c_str(), shortOf(reached).c_str()),
                    hwnd, nullptr);
            CONNECT_TRACE("%s: permanently connected all the way", ciTraceText(ciPatchport).c_str());
            return false;
        }
        setConnectionPermanent(ciPatchport, false);
        disconnect_patchportsFromContext(ciPatchport.getTamboLink(), patchportOf(ciPatchport));
    } else if (isFacingUp(ciPatchport)) {
        disconnectObjs(ciPatchport, ciPatchport.getConnectedInterface());
    } else {
        disconnectObjs(ciPatchport.getConnectedInterface(), ciPatchport);
    }
    // Evaluated after the disconnect, when this side is open: the chain left on the other side is
    // isolated if it leads to no end in either direction.
    const bool isolated = other.isConnected() && isPatchportChainIsolated(ciPatchport);
    if (!isolated)
        CONNECT_TRACE("%s: we are not creating an isolated patchport chain", ciTraceText(ciPatchport).c_str());
    if (isolated && getInMcfMismatchResolution()) {
        for (const ConnectionInterface& hint : mcfDisconnectHints())
            if (!hint.isNull())
                ReverseChainOnHint(ciPatchport, hint);
    }
    return true;
}

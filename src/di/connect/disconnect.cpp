// Physical disconnection: where a connection can be cut, cutting it in the
// model, and the complete form that first removes the host definitions
// that ran over it.

#include <plat/msgbox.h>

#include "connectrec.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/distart.h"
#include "di/hcuchpidapply.h"
#include "di/hiterat.h"
#include "di/hportconn.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/route.h"
#include "di/tambolink.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/set.h"

using namespace connect_detail;

namespace {

bool isParallelEnd(const ConnectionInterface& ci)
{
    return ci.isParallel();
}

// The in-house stand-alone shortcut of the host updates: Yes skips them.
bool inHouseStandaloneSkips(HWND hwnd, int32_t question)
{
    // Nothing is asked unless the program runs stand-alone and in house; in the other cases the
    // function returns false and the host update goes ahead.
    if (getRunningStandalone() == 0 || !getInHouse())
        return false;
    return MessageBox(hwnd, RingString(question), di_caption(), MB_YESNO) == IDYES;
}

// A counter, not a flag, so that scopes can nest: with two live scopes it stands at 2, and links
// are deleted again only after both have ended.
int32_t g_keepCuIntLinks = 0;

// Deletes the CU interface links that lost their route through a cut. It looks at the records of
// the whole model, since a chain between two directors may have carried routes of interfaces that
// the cut itself does not name.
void deleteLinksWithoutRoute()
{
    if (g_keepCuIntLinks > 0)
        return;
    // The chain is cut: the routes are asked of a cache built without it.
    dir_clearPortPortCache();
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
        auto* link = reinterpret_cast<tagCUINTCU*>(record);
        if (!cuIntCu_hasARoute(link))
            cuIntCu_delete(link);
    }
}

// The host CU-CHPID links defined through the CU interface, disconnected on
// the host; false when the host refuses.
bool disconnectHostLinksVia(tagCUINT* cuInt, HWND hwnd)
{
    OCL hostCus = set_new(4);
    cuInt_HCuSet(cuInt, &hostCus);
    bool done = true;
    // A refusal ends the loop through done rather than by a return, so that both sets are still
    // released. Links of the host CUs handled before the refusal have already been through their
    // disconnect call.
    for (int32_t i = 0; done && i < ocl_size(hostCus); ++i) {
        auto* hostCu = reinterpret_cast<tagHCU*>(ocl_at(hostCus, i));
        LOCALASSERT(hostCu != nullptr && hostCu->hdr.type == TYPE_HCU);
        OCL links = set_new(4);
        HCu_definedViaCuIntHCuChpidSet(hostCu, cuInt, &links);
        done = HCuChpidSet_disconnect(links, hwnd);
        ocl_del(links);
    }
    ocl_del(hostCus);
    return done;
}

} // namespace

// With two parallel ends the answer is ci itself, and with one it is the single spot where the
// type changes. With none, it is each connection between ci and its logical partner that is not
// permanent, in chain order, so the list can be empty. Callers that handle parallel chains rely on
// getting exactly one entry.
std::vector<ConnectionInterface> getDisconnectPositions(const ConnectionInterface& ci)
{
    LOCALASSERT(!ci.isPatchport());
    const ConnectionInterface logical = ci.getLogicalConnection();
    LOCALASSERT(!logical.isNull());
    std::vector<ConnectionInterface> positions;
    const bool ownParallel = isParallelEnd(ci);
    const bool logicalParallel = isParallelEnd(logical);
    if (ownParallel && logicalParallel)
        return {ci};
    // A damaged file can make the chain a cycle: the walks are bounded.
    CmIntWalk walk("getDisconnectPositions");
    ConnectionInterface current = ci;
    if (ownParallel || logicalParallel) {
        // The cut lies where the interface type changes, at the converter.
        for (;;) {
            // A patchport has to be crossed before its connected interface is asked for; without
            // this the walk would turn back along the cable it came by.
            if (current.isPatchport())
                current = current.getOtherSideOfPatchport();
            const ConnectionInterface connected = current.getConnectedInterface();
            LOCALASSERT(!connected.isNull());
            if (connected.getInterfaceType() != current.getInterfaceType())
                return {current};
            walk.step();
            current = connected;
        }
    }
    // Take ci, patchports P1 and P2 and the logical end, with the cable P1 to P2 permanent. The
    // first turn adds ci, the second crosses P1 and adds nothing, the third crosses P2 and adds
    // its far side, then the walk ends. The result has two entries, each the near side of a cable.
    while (current != logical) {
        if (current.isPatchport())
            current = current.getOtherSideOfPatchport();
        LOCALASSERT(current.isConnected());
        if (!current.isPermanentlyConnected())
            positions.push_back(current);
        walk.step();
        current = current.getConnectedInterface();
    }
    return positions;
}

void setDaisyPosition(const ConnectionInterface& ci, int32_t position)
{
    // The partner must be read before the cut, because afterwards ci no longer leads to it and the
    // reconnection at the new position needs it.
    const ConnectionInterface logical = ci.getLogicalConnection();
    LOCALASSERT(!logical.isNull());
    const std::vector<ConnectionInterface> positions = getDisconnectPositions(ci);
    LOCALASSERT(positions.size() == 1);
    disconnectPhysically(positions[0]);
    LOCALASSERT(doConnectPhysically(ci, logical, position, false, nullptr, nullptr));
}

// Finds the side of the connection whose object holds the connection record, the carrier, and
// hands it to the routine for this kind of connection. An interface without a logical connection,
// such as one whose chain ends at an open patchport, is left as it is.
void disconnectPhysically(const ConnectionInterface& ci)
{
    CONNECT_TRACE_OPERATION("disconnectPhysically");
    const bool channelToChannel = ci.isChannelToChannel();
    if (!ci.hasLogicalConnection())
        return;
    LOCALASSERT(!ci.getDestinationInterface().isPatchport());
    ConnectionInterface carrier = ci;
    // For two linked paths the choice depends on who owns the linkage cable: if the path at the
    // destination of ci owns it, the carrier is the interface across the connection, otherwise ci.
    if (channelToChannel) {
        const auto* path = reinterpret_cast<const tagPATH*>(ci.getDestinationInterface().getObject());
        if (path_getLinkageCableOwningPath(path) == path)
            carrier = ci.getConnectedInterface();
    } else {
        // If the record belongs to another object than that of ci, it must be the one across the
        // connection, and the assertion after the swap checks this.
        if (hdrOf(ci.getConnectionCmInt()) != connectionObject(ci))
            carrier = ci.getConnectedInterface();
        LOCALASSERT(hdrOf(carrier.getConnectionCmInt()) == connectionObject(carrier));
    }
    // The linkage test comes first, whatever the interface types are. Of the rest, one parallel
    // side is enough to need the parallel routine.
    if (channelToChannel)
        disconnectLinkage(carrier);
    else if (!carrier.isParallel() && !carrier.getConnectedInterface().isParallel())
        disconnectDefault(carrier);
    else
        disconnectParallel(carrier);
}

void disconnectDefault(const ConnectionInterface& ci)
{
    CONNECT_TRACE_OPERATION("disconnectDefault");
    // All three ends are read before disconnectObjs, since they are found by following the chain
    // that it cuts.
    const ConnectionInterface connected = ci.getConnectedInterface();
    const ConnectionInterface dest = ci.getDestinationInterface();
    const ConnectionInterface logical = ci.getLogicalConnection();
    const OBJTYPEID destType = dest.getObjectType();
    const OBJTYPEID logicalType = logical.getObjectType();
    LOCALASSERT(dest.getInterfaceType() == logical.getInterfaceType());
    LOCALASSERT(destType == TYPE_DIRSOC || destType == TYPE_CUINT || destType == TYPE_PORT);
    LOCALASSERT(logicalType == TYPE_PATH || logicalType == TYPE_LINK || logicalType == TYPE_DIRSOC ||
                logicalType == TYPE_CUINT);
    disconnectObjs(ci, connected);
    tamboLink_destroy(reinterpret_cast<tagCMINT*>(connectionObject(dest)));
    // The logical end now heads a piece of its own: a director socket gets its gender set again
    // and a CU interface has its chain reversed. A path or link needs neither.
    if (logicalType == TYPE_DIRSOC)
        ciDirSoc_setGender(logical, TYPE_DIRPORT, false);
    else if (logicalType == TYPE_CUINT)
        reverseCuIntChain(logical);
    if (logicalType == TYPE_DIRSOC && destType == TYPE_DIRSOC)
        deleteLinksWithoutRoute();
    // Here only links of the one CU interface at the destination can be concerned, so no search of
    // the model is needed. They are collected first and deleted afterwards, so that the collecting
    // does not run over records that are going away.
    if (destType == TYPE_CUINT && !getInMcfMismatchResolution() && g_keepCuIntLinks == 0) {
        std::vector<tagCUINTCU*> links;
        cuInt_getCuIntCusToDisconnect(reinterpret_cast<const tagCUINT*>(dest.getObject()), &links);
        for (tagCUINTCU* link : links)
            cuIntCu_delete(link);
    }
}

// While such an object lives, cuts leave the CU interface links in place, even those without a
// route.
KeepCuIntLinksScope::KeepCuIntLinksScope()
{
    ++g_keepCuIntLinks;
}

KeepCuIntLinksScope::~KeepCuIntLinksScope()
{
    --g_keepCuIntLinks;
}

// Works from the host to the model: if the host refuses to give up its links, the function returns
// false before the physical cut. The port connections follow last, because they are to reflect the
// chain after the cut.
bool disconnectCompletely(const ConnectionInterface& ci, HWND hwnd)
{
    CONNECT_TRACE_OPERATION("disconnectCompletely");
    if (inHouseStandaloneSkips(hwnd, 7349)) {
        disconnectPhysically(ci);
        return true;
    }
    const bool channelToChannel = ci.isChannelToChannel();
    tagHEADER* lower = nullptr;
    if (!channelToChannel) {
        // The lower object is looked up while the carrier is still connected; it is needed again
        // after the cut for the port update.
        tagCMINT* carrier = ci.getConnectionCmInt();
        LOCALASSERT(carrier != nullptr);
        lower = cmInt_logSub(carrier);
        LOCALASSERT(lower != nullptr);
        if (lower->type == TYPE_CUINT && !disconnectHostLinksVia(reinterpret_cast<tagCUINT*>(lower), hwnd))
            return false;
    }
    disconnectPhysically(ci);
    if (channelToChannel)
        return true;
    return cmInt_updateHPortConnections(reinterpret_cast<tagCMINT*>(lower), hwnd) != 0;
}

// Leaves ci without a connection, or returns false at the first refused cut, with the cuts made
// until then still in effect. With physicalOnly set no cut can be refused.
bool disconnectAll(const ConnectionInterface& ci, bool physicalOnly, HWND hwnd)
{
    CONNECT_TRACE_OPERATION("disconnectAll");
    LOCALASSERT(!ci.isPatchport());
    auto cut = [&](const ConnectionInterface& at) {
        if (physicalOnly) {
            disconnectPhysically(at);
            return true;
        }
        return disconnectCompletely(at, hwnd);
    };
    if (ci.hasLogicalConnection() && (ci.isParallel() || ci.getLogicalConnection().isParallel())) {
        // A daisy chain gives up one connection at a time; each cut ends
        // one entry, so the loop is bounded by the chain.
        CmIntWalk walk("disconnectAll");
        while (ci.hasLogicalConnection()) {
            walk.step();
            // The position is worked out anew on each turn, since the previous cut changed the
            // chain.
            const std::vector<ConnectionInterface> positions = getDisconnectPositions(ci);
            LOCALASSERT(positions.size() == 1);
            if (!cut(positions[0]))
                return false;
        }
    }
    if (ci.isConnected()) {
        // The permanent mark is cleared first, so that a connection marked permanent is taken
        // apart too.
        cmInt_setConnectionPermanent(ci.getConnectionCmInt(), false);
        if (ci.hasLogicalConnection()) {
            if (!cut(ci))
                return false;
        } else {
            // Connected but without a logical partner means that the chain is open at some end, so
            // the neighbour has to be a patchport and only that one cable is released.
            const ConnectionInterface side = ci.getConnectedInterface();
            LOCALASSERT(side.isPatchport());
            disconnectPatchport(side, nullptr);
        }
    }
    LOCALASSERT(!ci.isConnected());
    return true;
}

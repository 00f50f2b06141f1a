#include "di/movepaths.h"

#include "connectrec.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/find.h"
#include "di/path.h"
#include "hi/hchpid.h"
#include "hi/hilink.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"

using namespace connect_detail;

namespace {

bool isAnonymousTrunk(const tagCABLE* cable)
{
    return cable != nullptr && cable_isAnonymousTrunk(cable);
}

// The cable end of the connection that reaches ci from above, with its
// cable taken off so that the disconnection keeps it for the new place
// (an anonymous trunk is left to go with the connection and made again).
struct TakenConnection {
    KeptConnection kept;
    bool anonymous = false;

    explicit TakenConnection(const ConnectionInterface& ci)
    {
        tagCMINT* end = ci.getConnectionCmInt();
        if (end == nullptr)
            return;
        anonymous = isAnonymousTrunk(ci.getConnectionCable());
        if (anonymous) {
            kept.permanent = ci.isPermanentlyConnected();
            setConnectionPermanent(ci, false);
        } else {
            kept.takeFrom(ci, end);
        }
    }
};

void setLogicalPos(tagCONNECTOR* connector, int32_t position)
{
    undo_save(hdrOf(connector));
    connector->lLogicalPos = position;
}

// The first converter of the chain below the path, through its patchports.
tagCONNECTOR* converterBelow(const ConnectionInterface& ciPath)
{
    ConnectionInterface current = ciPath;
    for (;;) {
        tagPHYSOBJ* object = current.getConnectedPhysObj();
        if (object == nullptr)
            return nullptr;
        if (physObj_isConverter(object))
            return reinterpret_cast<tagCONNECTOR*>(object);
        current = current.getConnectedInterface();
        if (!current.isPatchport())
            return nullptr;
        current = current.getOtherSideOfPatchport();
    }
}

// The remembered converter of a moved path and how its connection was cabled.
struct MovedConverter {
    tagCONNECTOR* converter = nullptr;
    int32_t logicalPos = 0;
    tagCABLE* cable = nullptr;
    bool anonymous = false;
};

// hB takes hA's link to the port; hA keeps it when asked.
void moveHostPortLink(tagHCHPID* hA, tagHCHPID* hB, tagHPORT* port, bool oldKeepsLink)
{
    if (!oldKeepsLink) {
        HObjs_unlink(hA, port);
        LOCALASSERT(hA->lpHPort == nullptr);
    }
    if (hB->lpHPort != port) {
        if (hB->lpHPort != nullptr)
            HObjs_unlink(hB, hB->lpHPort);
        LOCALASSERT(HObjs_link(hB, port) == 0);
    }
}

} // namespace

void restoreCable(tagCMINT* end, tagCABLE* cable, bool anonymous)
{
    LOCALASSERT(end != nullptr && cmInt_isCableEnd(end));
    if (anonymous) {
        if (end->lpCable == nullptr)
            cable_addAnonymousTrunk(end);
    } else if (cable != nullptr) {
        undo_save(hdrOf(end));
        cable_assign(cable, end);
    }
}

void diCollectPhysConnectivity(const ConnectionInterface& ci, PhysConnectivity& chain, HWND hwnd)
{
    ConnectionInterface current = ci.getConnectedInterface();
    TakenConnection reaching(ci);
    while (current.isPatchport()) {
        chain.sides.push_back(current);
        chain.cables.push_back(reaching.kept.cable);
        chain.permanents.push_back(reaching.kept.permanent);
        chain.anonymous.push_back(reaching.anonymous ? 1 : 0);
        chain.values.push_back(patchportOf(current)->lLogicalPos);
        const ConnectionInterface other = current.getOtherSideOfPatchport();
        const ConnectionInterface next = other.getConnectedInterface();
        reaching = TakenConnection(other);
        if (!next.isPatchport()) {
            chain.endCable = reaching.kept.cable;
            chain.endPermanent = reaching.kept.permanent;
            chain.endAnonymous = reaching.anonymous;
        }
        LOCALASSERT(disconnectPatchport(current, hwnd));
        current = next;
    }
}

void diConnectPhysConnectivity(const ConnectionInterface& ci, const PhysConnectivity& chain)
{
    const size_t n = chain.sides.size();
    LOCALASSERT(chain.cables.size() == n && chain.permanents.size() == n && chain.anonymous.size() == n &&
                chain.values.size() == n);
    if (n == 0)
        return;
    for (size_t i = 1; i < n; ++i)
        connectPatchport(chain.sides[i], chain.sides[i - 1].getOtherSideOfPatchport());
    connectPatchport(chain.sides[0], ci);
    for (size_t i = 0; i < n; ++i) {
        const ConnectionInterface& side = chain.sides[i];
        restoreCable(side.getConnectionCmInt(), chain.cables[i], chain.anonymous[i] != 0);
        setConnectionPermanent(side, chain.permanents[i]);
        setLogicalPos(patchportOf(side), chain.values[i]);
    }
    const ConnectionInterface last = chain.sides[n - 1].getOtherSideOfPatchport();
    if (last.isConnected()) {
        restoreCable(last.getConnectionCmInt(), chain.endCable, chain.endAnonymous);
        setConnectionPermanent(last, chain.endPermanent);
    }
}

void collectDaisyChainSubs(tagPATH* path, std::vector<tagHEADER*>& entries, std::vector<tagCABLE*>& cables)
{
    for (int32_t index = logcableSrc_getnSubCmInts(path) - 1; index >= 1; --index) {
        tagHEADER* head = logcableSrc_getSubCmInt(path, index);
        if (head->type == TYPE_CONNECTOR)
            continue;
        const ConnectionInterface ci(reinterpret_cast<tagPHYSOBJ*>(head));
        entries.push_back(head);
        cables.push_back(TakenConnection(ci).kept.cable);
        disconnectPhysically(ci);
    }
}

void reconnectDaisyChainSubs(tagPATH* path, const std::vector<tagHEADER*>& entries,
                             const std::vector<tagCABLE*>& cables)
{
    if (entries.size() != cables.size())
        return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->type != TYPE_CUINT || !cmInt_isParallel(entries[i]))
            return;
        connectPhysically(ConnectionInterface(reinterpret_cast<tagCUINT*>(entries[i])), ConnectionInterface(path));
        restoreCable(reinterpret_cast<tagCMINT*>(entries[i]), cables[i], false);
    }
}

int32_t diReconnectPath(HWND, tagPATH* fromPath, tagPATH* toPath)
{
    CONNECT_TRACE_OPERATION("diReconnectPath");
    const ConnectionInterface ciFrom(fromPath);
    const ConnectionInterface ciTo(toPath);
    const tagCABLE* logicalCable = ciFrom.getConnectionCable();
    const bool logicalPermanent = ciFrom.isConnected() && ciFrom.isPermanentlyConnected();
    if (fromPath == toPath)
        return 1;
    tagHCHPID* hA = path_findHChpid(fromPath);
    tagHCHPID* hB = path_findHChpid(toPath);
    if (hA == nullptr || hB == nullptr)
        return 0;
    tagHPORT* port = hA->lpHPort;
    undo_save(&hA->hdr);
    undo_save(&hB->hdr);

    const ConnectionInterface conn = ciFrom.getConnectedInterface();
    const bool anonymous = isAnonymousTrunk(logicalCable);
    MovedConverter moved;
    PhysConnectivity chain;
    tagPHYSOBJ* top = ciFrom.getConnectedPhysObj();
    if ((top != nullptr && top->hdr.type == TYPE_CONNECTOR) || conn.isPatchport()) {
        moved.converter = converterBelow(ciFrom);
        if (moved.converter != nullptr) {
            moved.logicalPos = moved.converter->lLogicalPos;
            moved.cable = moved.converter->cm.lpCable;
            moved.anonymous = isAnonymousTrunk(moved.cable);
        }
        if (path_isSerial(fromPath))
            diCollectPhysConnectivity(ciFrom, chain, nullptr);
    }
    std::vector<tagHEADER*> heads;
    std::vector<tagCABLE*> headCables;
    if (logcableSrc_getnSubCmInts(fromPath) > 1)
        collectDaisyChainSubs(fromPath, heads, headCables);

    const ConnectionInterface logical = ciFrom.getLogicalConnection();
    const tagCONTROLLER* linkage = path_getLinkageController(fromPath);
    const int32_t linkageClass = linkage != nullptr ? linkage->wClass : -1;
    // The disconnection deletes unlabelled cables: keep the ones that move.
    TakenConnection{ciFrom};
    if (moved.converter != nullptr && !moved.anonymous && moved.converter->cm.lpCable != nullptr) {
        undo_save(hdrOf(moved.converter));
        moved.converter->cm.lpCable = nullptr;
    }
    disconnectPhysically(ciFrom);
    if (!conn.isNull() && ciFrom.getConnectedInterface() == conn)
        return 1;

    if (logical.getObjectType() == TYPE_PATH) {
        LOCALASSERT(connectLinkage(logical, ciTo, false, nullptr, nullptr));
        if (linkageClass >= 0) {
            tagCONTROLLER* controller = path_getLinkageController(toPath);
            LOCALASSERT(controller != nullptr);
            undo_save(hdrOf(controller));
            controller->wClass = static_cast<uint16_t>(linkageClass);
            setSCTCChanged(1);
        }
    } else if (!logical.isNull()) {
        connectPhysically(logical, ciTo);
    }
    if (!heads.empty())
        reconnectDaisyChainSubs(toPath, heads, headCables);

    tagPHYSOBJ* newTop = ciTo.getConnectedPhysObj();
    if (moved.converter != nullptr && newTop != nullptr && physObj_isConverter(newTop)) {
        auto* replaced = reinterpret_cast<tagCONNECTOR*>(newTop);
        tagCONNECTOR* kept = replaced;
        if (moved.converter->szName[0] != '\0' || moved.converter->szSerial[0] != '\0') {
            converter_replace(moved.converter, replaced);
            kept = moved.converter;
        }
        setLogicalPos(kept, moved.logicalPos);
        restoreCable(&kept->cm, moved.cable, moved.anonymous);
    }
    if (path_isSerial(toPath))
        diConnectPhysConnectivity(ciTo, chain);

    if (ciTo.isConnected()) {
        tagCMINT* end = ciTo.getConnectionCmInt();
        if (end->lpCable == nullptr)
            restoreCable(end, const_cast<tagCABLE*>(logicalCable), anonymous);
        setConnectionPermanent(ciTo, logicalPermanent);
    }
    if (port != nullptr)
        moveHostPortLink(hA, hB, port, false);
    return 1;
}

int32_t main_reconnectPathForDI(HWND, tagPATH* path, tagPATH* otherPath)
{
    CONNECT_TRACE_OPERATION("main_reconnectPathForDI");
    if (path == otherPath)
        return 1;
    tagHCHPID* hA = path_findHChpid(path);
    tagHCHPID* hB = path_findHChpid(otherPath);
    if (hA == nullptr || hB == nullptr)
        return 0;
    tagHPORT* port = hA->lpHPort;
    undo_save(&hA->hdr);
    undo_save(&hB->hdr);

    const ConnectionInterface ciPath(path);
    const ConnectionInterface connected = ciPath.getConnectedInterface();
    const ConnectionInterface logical = ciPath.getLogicalConnection();
    tagCABLE* cable = ciPath.getConnectionCable();
    disconnectPhysically(ciPath);
    if (ciPath.getConnectedInterface() == connected && !connected.isNull())
        return 1;
    if (port != nullptr) {
        const bool firstOfSpan = hB->ulAccessMode == CHPID_ACCESS_SPAN && HChpid_firstSpannedInstance(hB) == hB;
        moveHostPortLink(hA, hB, port, firstOfSpan);
    }
    if (!logical.isNull())
        connectPhysically(logical, ConnectionInterface(otherPath));
    if (!connected.isNull()) {
        tagPHYSOBJ* end = connected.getConnectionObject();
        LOCALASSERT(end != nullptr && cmInt_isCableEnd(end));
        auto* cableEnd = reinterpret_cast<tagCMINT*>(end);
        if (cableEnd->lpCable == nullptr && cable != nullptr && cable->szName[0] != '\0') {
            undo_save(hdrOf(cableEnd));
            cable_assign(cable, cableEnd);
        }
    }
    return 1;
}

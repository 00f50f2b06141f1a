// The connecting steps of a CONNECT run: the serial edges, the parallel
// edges each after its predecessor, the refused edges given back what was
// freed for them, the cabling, and the finish.
#include "di/impconn.h"

#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/hos.h"
#include "di/ieerrmgr.h"
#include "di/importconn.h"
#include "di/tmgr.h"
#include "objs/fatal.h"
#include "objs/undo.h"
#include "textbuf.h"

namespace {

template <class T> tagPHYSOBJ* physOf(T* record)
{
    return reinterpret_cast<tagPHYSOBJ*>(record);
}

bool isConverterObject(const tagHEADER* object)
{
    return object != nullptr && object->type == TYPE_CONNECTOR &&
           reinterpret_cast<const tagCONNECTOR*>(object)->wKind != CONNECTOR_PATCHPORT;
}

struct LowerAndUpper {
    const ConnectionNode* lower;
    const ConnectionNode* upper;
};

// At a converter the lower node is the far side of the edge at its bottom
// and the upper node the far side of the edge at its top; otherwise the
// parallel input is the lower node.
LowerAndUpper lowerAndUpper(const ConnectionEdge* edge)
{
    if (edge->partner != nullptr) {
        const ConnectionEdge* bottom = edge->converterNode()->top ? edge->partner : edge;
        const ConnectionEdge* top = bottom == edge ? edge->partner : edge;
        return {bottom->otherNode(*bottom->converterNode()), top->otherNode(*top->converterNode())};
    }
    const ConnectionNode* input = edge->parallelInputNode();
    LOCALASSERT(input != nullptr);
    return {input, edge->otherNode(*input)};
}

// The chain position after the object among the lower ends of the cable
// source, the first end excepted: 1 when it is not found there.
int32_t positionAfter(const tagHEADER* source, const tagPHYSOBJ* object)
{
    for (int32_t j = logcableSrc_getnSubCmInts(source) - 1; j >= 1; --j) {
        if (logcableSrc_getSubCmInt(source, j) == &object->hdr)
            return j + 1;
    }
    return 1;
}

// Where a parallel interface stands among the lower ends of its cable
// source; 0 when it is not one of them.
int32_t chainIndex(const ConnectionInterface& interface)
{
    if (!interface.isParallel())
        return 0;
    const tagHEADER* object = &interface.getObject()->hdr;
    const tagHEADER* above = cmInt_superObj(object);
    const tagHEADER* source = above != nullptr ? cableSrc_logSuper(above) : nullptr;
    if (source == nullptr)
        return 0;
    for (int32_t j = logcableSrc_getnSubCmInts(source) - 1; j >= 0; --j) {
        if (logcableSrc_getSubCmInt(source, j) == object)
            return j;
    }
    return 0;
}

// The cable end takes the labelled cable, which leaves any end that still
// holds it and is no longer kept.
void moveCableTo(tagCMINT* end, tagCABLE* cable)
{
    if (cable->lTimeStamp == 0) {
        if (tagCMINT* holder = cable_findCmInt(cable))
            cable_disconnect(holder);
    }
    if (end->lpCable != nullptr)
        cable_disconnect(end);
    cable_markAsNonLIFO(cable);
    undo_save(&end->hdr);
    cable_assign(cable, end);
}

// The edge to be connected before this one: its own predecessor, or at a
// converter that of its partner, since the two make one connection.
ConnectionEdge* predecessorOf(const ConnectionEdge* edge)
{
    if (edge->predecessor != nullptr || edge->partner == nullptr)
        return edge->predecessor;
    return edge->partner->predecessor;
}

} // namespace

void ConnectionRun::freeInterface(ConnectionEdge* edge, const ConnectionInterface& interface, LPCSTR reason)
{
    const ConnectionInterface partner = interface.getConnectedInterface();
    if (!partner.isNull()) {
        Freed freed;
        freed.edge = edge;
        freed.interface = interface;
        freed.partner = partner;
        freed.position = chainIndex(interface);
        if (tagCMINT* end = interface.getConnectionCmInt()) {
            freed.anonymous = end->lpCable != nullptr && cable_isAnonymousTrunk(end->lpCable);
            freed.cable = freed.anonymous ? nullptr : end->lpCable;
            freed.permanent = cmInt_isConnectionPermanent(end);
        }
        freed_.push_back(freed);
    }
    impconn_disconnectInterface(interface, edge->file, edge->line, reason);
    changed();
}

void ConnectionRun::restoreRefused()
{
    for (const Freed& freed : freed_) {
        ConnectionEdge* edge = freed.edge;
        if (edge->state != ConnectionEdgeState::failed && edge->state != ConnectionEdgeState::restored)
            continue;
        // A partner that a connection of this run took keeps it.
        if (freed.interface.isConnected() || freed.partner.isConnected())
            continue;
        std::string error;
        const bool connected = connectForImport(freed.interface, freed.partner, freed.position, error);
        changed();
        if (!connected)
            continue;
        edge->state = ConnectionEdgeState::restored;
        tagCMINT* end = freed.interface.getConnectionCmInt();
        if (end == nullptr)
            continue;
        if (freed.anonymous && end->lpCable == nullptr)
            cable_addAnonymousTrunk(end);
        // A cable that another connection took stays there.
        if (freed.cable != nullptr && end->lpCable != freed.cable && cable_findCmInt(freed.cable) == nullptr)
            moveCableTo(end, freed.cable);
        if (freed.permanent)
            cmInt_setConnectionPermanent(end, true);
        changed();
    }
}

void ConnectionRun::connectSerial()
{
    messages_.stepBegins(5);
    progress_.setPosition(4 * records_);
    for (int32_t i = 0; i < serialCount_; ++i) {
        ConnectionEdge* edge = edges_.at(i);
        progress_.at(4 * records_ + edge->recordIndex);
        if (connectedAsSpecified(edge)) {
            edge->state = ConnectionEdgeState::done;
            continue;
        }
        std::string error;
        const bool connected = connectForImport(edge->target.interface, edge->source.interface, 0, error);
        changed();
        if (connected)
            edge->state = ConnectionEdgeState::done;
        else
            fail(edge, error);
    }
}

void ConnectionRun::connectParallel()
{
    messages_.stepBegins(6);
    progress_.setPosition(5 * records_);
    for (int32_t i = serialCount_; i < edges_.count(); ++i) {
        ConnectionEdge* edge = edges_.at(i);
        progress_.at(5 * records_ + edge->recordIndex);
        connectParallelEdge(edge);
    }
    restoreRefused();
}

void ConnectionRun::connectParallelEdge(ConnectionEdge* edge)
{
    // Up the predecessors not yet tried, then each connected from the top
    // down: a chain of any length needs no recursion, and an edge met again
    // while its chain is being connected closes a cycle.
    std::vector<ConnectionEdge*> chain;
    for (ConnectionEdge* at = edge;
         at != nullptr && at->state == ConnectionEdgeState::untried && !at->has(IMPCONN_FAILED);
         at = predecessorOf(at)) {
        at->state = ConnectionEdgeState::connecting;
        chain.push_back(at);
    }
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        connectOne(*at);
}

void ConnectionRun::connectOne(ConnectionEdge* edge)
{
    // Decided already with its partner.
    if (edge->state != ConnectionEdgeState::connecting)
        return;
    const ConnectionEdge* before = predecessorOf(edge);
    if (before != nullptr && (before->state == ConnectionEdgeState::connecting || before->has(IMPCONN_FAILED) ||
                              !connectedAsSpecified(before)))
        fail(edge, messages_.predecessorFailed(*before));
    else if (connectedAsSpecified(edge) && (edge->partner == nullptr || connectedAsSpecified(edge->partner)))
        edge->state = ConnectionEdgeState::done;
    else if (edge->source.interfaceType() == IMPCONN_INTTYPE_DEVICE)
        connectDeviceInterface(edge);
    else
        connectChain(edge);
    // The two edges at a converter make one connection, tried once.
    if (ConnectionEdge* partner = edge->partner;
        partner != nullptr &&
        (partner->state == ConnectionEdgeState::untried || partner->state == ConnectionEdgeState::connecting)) {
        partner->state = edge->state;
        partner->mark(IMPCONN_FAILED, edge->has(IMPCONN_FAILED));
    }
}

void ConnectionRun::connectChain(ConnectionEdge* edge)
{
    const auto [lower, upper] = lowerAndUpper(edge);
    LOCALASSERT(!lower->interface.isNull());
    ConnectionInterface target;
    int32_t position = 0;
    if (upper->out) {
        LOCALASSERT(upper->isParallel());
        const tagHEADER* above = cmInt_superObj(upper->identity());
        tagHEADER* source = above != nullptr ? cableSrc_logSuper(above) : nullptr;
        if (source == nullptr) {
            fail(edge, formatString("This connection cannot be made because \"%s\" is not connected.", upper->name()));
            return;
        }
        target = ConnectionInterface(physOf(source));
        position = positionAfter(source, upper->identity());
    } else {
        target = upper->interface;
        if (target.isConnected() && target.getInterfaceType() == INTTYPE_SERIAL)
            freeInterface(edge, target, IMPCONN_TO_ACCOMMODATE);
    }
    disconnectNode(*lower, IMPCONN_TO_ACCOMMODATE);
    std::string error;
    const bool connected = connectForImport(lower->interface, target, position, error);
    changed();
    if (!connected) {
        fail(edge, error);
        return;
    }
    edge->state = ConnectionEdgeState::done;
    const ConnectionNode* named = edge->converterNode();
    tagHEADER* made = cmInt_superObj(lower->interface.getObject());
    if (named == nullptr || !isConverterObject(made) || made == &named->object->hdr)
        return;
    // The connection put in a converter of its own: the named one takes its
    // place, after handing its old connections to a new one of its kind.
    auto* wanted = reinterpret_cast<tagCONNECTOR*>(named->object);
    auto* other = reinterpret_cast<tagCONNECTOR*>(made);
    LOCALASSERT(wanted->wKind == other->wKind);
    if (ConnectorUsedIs(wanted))
        converter_replace(connector_saveNew(wanted->wKind), wanted);
    converter_replace(wanted, other);
    changed();
}

void ConnectionRun::connectDeviceInterface(ConnectionEdge* edge)
{
    const auto [lower, upper] = lowerAndUpper(edge);
    LOCALASSERT(lower->object != nullptr && lower->object->hdr.type == TYPE_HOSINT);
    tagDEVINT* devInt = nullptr;
    if (upper->out) {
        devInt = reinterpret_cast<tagHOSINT*>(upper->object)->lpDevInt;
        if (devInt == nullptr) {
            fail(edge, formatString("This connection cannot be made because \"%s\" is not connected to a controller.",
                                    upper->name()));
            return;
        }
    } else {
        devInt = reinterpret_cast<tagDEVINT*>(upper->object);
    }
    disconnectNode(*lower, IMPCONN_TO_ACCOMMODATE);
    hosInt_physConnectAt(reinterpret_cast<tagHOSINT*>(lower->object), devInt, nullptr);
    changed();
    edge->state = ConnectionEdgeState::done;
}

void ConnectionRun::cableEdges()
{
    messages_.stepBegins(7);
    progress_.setPosition(6 * records_);
    // The edges that keep what they have first, so that a cable named for
    // another edge is taken from its old end after that end was cabled.
    for (const bool given : {false, true}) {
        for (int32_t i = 0; i < edges_.count(); ++i) {
            const ConnectionEdge* edge = edges_.at(i);
            if (i % 2 == 0)
                progress_.step();
            if (edge->has(IMPCONN_CABLE_GIVEN) == given && connectedAsSpecified(edge))
                cableEdge(edge);
        }
    }
}

void ConnectionRun::cableEdge(const ConnectionEdge* edge)
{
    tagCMINT* end = edge->getCableEnd();
    if (edge->has(IMPCONN_ANONYMOUS)) {
        if (end->lpCable == nullptr || !cable_isAnonymousTrunk(end->lpCable)) {
            if (end->lpCable != nullptr)
                cable_disconnect(end);
            cable_addAnonymousTrunk(end);
            changed();
        }
    } else if (edge->cable != nullptr) {
        if (end->lpCable != edge->cable) {
            moveCableTo(end, edge->cable);
            changed();
        }
    } else if (end->lpCable != nullptr) {
        cable_disconnect(end);
        changed();
    }
    const bool permanent = edge->has(IMPCONN_PERMANENT);
    if (cmInt_isConnectionPermanent(end) == permanent)
        return;
    LPCSTR refusal = nullptr;
    if (permanent && (edge->source.isConverter() || edge->target.isConverter()))
        refusal = "Connections involving converters may not be marked as permanent.";
    else if (permanent &&
             (edge->source.interfaceType() != INTTYPE_SERIAL || edge->target.interfaceType() != INTTYPE_SERIAL))
        refusal = "Only connections between serial interfaces may be marked as permanent.";
    if (refusal != nullptr) {
        ieErrMgr_lineWarning((std::string("Permanent not processed. ") + refusal).c_str(), edge->file, edge->line);
        return;
    }
    cmInt_setConnectionPermanent(end, permanent);
    changed();
}

void ConnectionRun::finish()
{
    progress_.finish();
    messages_.stepBegins(8);
    DisconnectList::instance().report();
    DisconnectList::destroyInstance();
    impconn_assignConverterPositions();
    nodes_.clear();
}

void ConnectionRun::runRemainingSteps()
{
    rejectSharedCables();
    matchConverters();
    disconnectSerial();
    connectSerial();
    connectParallel();
    cableEdges();
    finish();
}

void import_applyConnectTable()
{
    ConnectionRun run(tmgr_recordCount(IETABLE_CONNECT));
    run.buildEdges();
    run.runRemainingSteps();
}

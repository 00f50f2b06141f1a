// The connections a CONNECT table asks for: its edges, each with both
// resolved sides, the cable and the marks to give it, whether the model
// already holds it as asked; the ordered set of their nodes that finds an
// interface used twice; and the first steps of a run, which build the
// edges, drop those that share a cable or leave a converter half made,
// and free the serial interfaces that are to be connected anew.
#include "di/impconn.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/traccess.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "textbuf.h"

namespace {

constexpr const char* kAnonymousTrunk = "<Anonymous Trunk>";

const tagCONNECTOR* converterOf(const ConnectionNode& node)
{
    return reinterpret_cast<const tagCONNECTOR*>(node.object);
}

tagCMINT* cableEndOf(tagPHYSOBJ* object)
{
    LOCALASSERT(object != nullptr);
    switch (object->hdr.type) {
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        return reinterpret_cast<tagCMINT*>(object);
    default:
        LOCALASSERT(false);
        return nullptr;
    }
}

struct ConnectFields {
    int32_t source = ieFindField("CONNECT", "Source");
    int32_t sourceType = ieFindField("CONNECT", "Source Type");
    int32_t target = ieFindField("CONNECT", "Target");
    int32_t targetType = ieFindField("CONNECT", "Target Type");
    int32_t cable = ieFindField("CONNECT", "Cable ID");
    int32_t permanent = ieFindField("CONNECT", "Permanent");
};
const ConnectFields& connectFields()
{
    static const ConnectFields fields;
    return fields;
}

template <size_t N> void copyName(char (&name)[N], LPCSTR text)
{
    std::strncpy(name, text, N - 1);
    name[N - 1] = '\0';
}

LPCSTR givenOrEmpty(const ieTableRecord* record, int32_t field)
{
    return traccess_given(record, field) != 0 ? traccess_text(record, field) : "";
}

// A converter node at its top when it stands on the side that the other
// node's kind of interface suits.
void markConverterTops(ConnectionNode& source, ConnectionNode& target)
{
    if (!source.isConverter() && !target.isConverter())
        return;
    if (source.out || target.out) {
        ConnectionNode& other = source.out ? target : source;
        if (other.isConverter())
            other.top = true;
        return;
    }
    ConnectionNode& converter = source.isConverter() ? source : target;
    const ConnectionNode& other = source.isConverter() ? target : source;
    const uint16_t kind = converterOf(converter)->wKind;
    const int32_t otherType = other.interfaceType();
    converter.top = (kind == CONNECTOR_PARALLEL_TO_SERIAL && otherType == INTTYPE_PARALLEL) ||
                    (kind == CONNECTOR_SERIAL_TO_PARALLEL && otherType == INTTYPE_SERIAL);
}

// Why the two sides may not be connected; empty when they may.
std::string pairRefusal(const ConnectionNode& source, const ConnectionNode& target, LPCSTR sourceText)
{
    if (source.identity() == target.identity())
        return formatString("'%s' may not connect to itself.", sourceText);
    if (source.out && target.out)
        return "Two 'OUT' interfaces cannot connect to one another.";
    if (source.interfaceType() != target.interfaceType())
        return formatString("The interface types of the %s and %s do not match.", "Source", "Target");
    if (source.isConverter() && target.isConverter())
        return "Two converters may not connect to one another.";
    if (source.isParallel() && source.isParallelInput() == target.isParallelInput())
        return "One side of a valid parallel connection must be the input side of a controller channel interface, "
               "a crossbar channel interface, a string interface, or the top of a P->S converter; the partner must "
               "be some other type of object (e.g. CHPID).";
    return {};
}

// Why the cable does not suit a connection of the source's kind.
std::string cableRefusal(const tagCABLE* cable, int32_t sourceType)
{
    const bool serial = cableType_isSerial(cable->sCableType);
    switch (sourceType) {
    case INTTYPE_PARALLEL:
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
    case IMPCONN_INTTYPE_DEVICE:
        return serial ? formatString("%s '%s' may not be used in a parallel connection.", "CABLE", cable->szName)
                      : std::string();
    case INTTYPE_SERIAL:
        return serial ? std::string()
                      : formatString("%s '%s' may not be used in a serial connection.", "CABLE", cable->szName);
    default:
        return formatString("%s '%s' may only be used in %s connections.", "CABLE", cable->szName,
                            serial ? "serial" : "parallel");
    }
}

} // namespace

const ConnectionNode* ConnectionEdge::otherNode(const ConnectionNode& node) const
{
    if (&node == &source)
        return &target;
    if (&node == &target)
        return &source;
    return nullptr;
}

const ConnectionNode* ConnectionEdge::converterNode() const
{
    if (source.isConverter() && !source.out)
        return &source;
    if (target.isConverter() && !target.out)
        return &target;
    return nullptr;
}

const ConnectionNode* ConnectionEdge::parallelInputNode() const
{
    if (source.isParallelInput())
        return &source;
    if (target.isParallelInput())
        return &target;
    return nullptr;
}

bool ConnectionEdge::isParallel() const
{
    return source.isParallel() || target.isParallel() || source.isConverter() || target.isConverter();
}

bool ConnectionEdge::isConnectedAsSpecified() const
{
    if (source.isParallel()) {
        if (source.out || target.out) {
            const ConnectionNode& outNode = source.out ? source : target;
            const ConnectionNode& inNode = source.out ? target : source;
            return cmInt_prevCmIntOnCable(inNode.connectionObject(), 1) ==
                   reinterpret_cast<tagHEADER*>(outNode.connectionObject());
        }
        const ConnectionNode* input = parallelInputNode();
        if (input == nullptr)
            return false;
        return cmInt_superObj(input->connectionObject()) ==
               reinterpret_cast<tagHEADER*>(otherNode(*input)->connectionObject());
    }
    if (source.isConverter() || target.isConverter()) {
        const ConnectionNode& converter = source.isConverter() ? source : target;
        const tagCONNECTOR* record = converterOf(converter);
        const tagHEADER* link = converter.top ? record->lpUpper : record->lpLower;
        return link == reinterpret_cast<tagHEADER*>(otherNode(converter)->connectionObject());
    }
    LOCALASSERT(!source.interface.isNull() && !target.interface.isNull());
    return source.interface.getConnectedInterface() == target.interface;
}

tagCMINT* ConnectionEdge::getCableEnd() const
{
    if (const ConnectionNode* input = parallelInputNode())
        return cableEndOf(input->connectionObject());
    if (source.isConverter() || target.isConverter()) {
        const ConnectionNode& converter = source.isConverter() ? source : target;
        return cableEndOf(converter.top ? converter.connectionObject() : otherNode(converter)->connectionObject());
    }
    LOCALASSERT(!source.interface.isNull());
    tagCMINT* end = source.interface.getConnectionCmInt();
    return cableEndOf(reinterpret_cast<tagPHYSOBJ*>(end));
}

void ConnectionEdge::takeCurrentState()
{
    tagCMINT* end = getCableEnd();
    if (end->lpCable != nullptr) {
        if (cable_isAnonymousTrunk(end->lpCable))
            mark(IMPCONN_ANONYMOUS, true);
        else
            cable = end->lpCable;
    }
    if (cmInt_isConnectionPermanent(end))
        mark(IMPCONN_PERMANENT, true);
}

ConnectionEdge* ConnectionEdgeList::add(const ConnectionNode& source, const ConnectionNode& target)
{
    // Chunks of edges made with their defaults: a buffer zeroed first wrote
    // each edge twice.
    if (made_ == kChunk) {
        chunks_.push_back(std::make_unique<ConnectionEdge[]>(kChunk));
        made_ = 0;
    }
    ConnectionEdge* edge = &chunks_.back()[made_++];
    edge->source = source;
    edge->target = target;
    edge->source.edge = edge;
    edge->target.edge = edge;
    edges_.push_back(edge);
    return edge;
}

ConnectionEdge* ConnectionEdgeList::at(int32_t index) const
{
    LOCALASSERT(index >= 0 && index < count());
    return edges_[static_cast<size_t>(index)];
}

void ConnectionEdgeList::sortByCable()
{
    std::stable_sort(edges_.begin(), edges_.end(), [](const ConnectionEdge* a, const ConnectionEdge* b) {
        const uint32_t ca = a->cable != nullptr ? op_slotPosition(&a->cable->hdr) + 1 : 0;
        const uint32_t cb = b->cable != nullptr ? op_slotPosition(&b->cable->hdr) + 1 : 0;
        return ca != cb ? ca < cb : a->recordIndex < b->recordIndex;
    });
}

int32_t ConnectionEdgeList::sortForConnecting()
{
    std::vector<std::pair<bool, ConnectionEdge*>> keyed;
    keyed.reserve(edges_.size());
    for (ConnectionEdge* edge : edges_)
        keyed.emplace_back(edge->parallel, edge);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? b.first : a.second->recordIndex < b.second->recordIndex;
    });
    int32_t serial = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
        edges_[i] = keyed[i].second;
        serial += keyed[i].first ? 0 : 1;
    }
    return serial;
}

void ConnectionEdgeList::removeFailed()
{
    std::erase_if(edges_, [](const ConnectionEdge* edge) { return edge->has(IMPCONN_FAILED); });
}

namespace {

uint32_t typeCode(const tagPHYSOBJ* object)
{
    return object != nullptr ? static_cast<uint32_t>(object->hdr.type) : 0;
}

uint32_t slotOf(const tagPHYSOBJ* object)
{
    return object != nullptr ? op_slotPosition(&object->hdr) : 0;
}

// Two interfaces of one identity at different places (a patchport's front
// and back) are never the same.
bool differentPlaces(const ConnectionNodeRef& a, const ConnectionNodeRef& b)
{
    const ConnectionInterface& ia = a.node->interface;
    const ConnectionInterface& ib = b.node->interface;
    return a.identityOrder == b.identityOrder && !ia.isNull() && !ib.isNull() && ia != ib &&
           ia.getIndex() != ib.getIndex() && a.node->identity() == b.node->identity();
}

bool sameInOrder(const ConnectionNodeRef& a, const ConnectionNodeRef& b)
{
    if (a.identityOrder != b.identityOrder || differentPlaces(a, b))
        return false;
    const ConnectionNodeOrder order;
    return !order(a, b) && !order(b, a);
}

uint32_t typeOfOrder(uint64_t identityOrder)
{
    return static_cast<uint32_t>(identityOrder >> 32);
}

uint32_t slotOfOrder(uint64_t identityOrder)
{
    return static_cast<uint32_t>(identityOrder);
}

} // namespace

// A fixed order that does not hang on addresses, so runs repeat: the type,
// then the record's slot in its pool.
ConnectionNodeRef::ConnectionNodeRef(const ConnectionNode* of)
    : ConnectionNodeRef(of, static_cast<uint64_t>(typeCode(of->identity())) << 32 | slotOf(of->identity()))
{
}

bool ConnectionNodeOrder::operator()(const ConnectionNodeRef& ra, const ConnectionNodeRef& rb) const
{
    const ConnectionNode& a = *ra.node;
    const ConnectionNode& b = *rb.node;
    if (ra.identityOrder != rb.identityOrder)
        return ra.identityOrder < rb.identityOrder;
    if (a.identity() != b.identity())
        return false;
    if (!a.interface.isNull() && a.interface != b.interface) {
        // An interface's name is its object's: two places of one object
        // (a patchport's front and back) have one name, and building the
        // texts was most of the walk's time.
        if (a.interface.getObject() != b.interface.getObject()) {
            const std::string na = a.interface.getName();
            const std::string nb = b.interface.getName();
            if (na != nb)
                return na < nb;
        }
        return a.interface.getIndex() < b.interface.getIndex();
    }
    if (a.out != b.out)
        return !a.out;
    return !a.top && b.top;
}

int32_t* ConnectionNodeSet::headOf(uint64_t identityOrder, bool make)
{
    const uint32_t type = typeOfOrder(identityOrder);
    auto kind = std::find_if(kinds_.begin(), kinds_.end(), [type](const Kind& k) { return k.type == type; });
    if (kind == kinds_.end()) {
        if (!make)
            return nullptr;
        // Kept in type order, so that the walk meets them in the whole order.
        kind =
            kinds_.insert(std::find_if(kinds_.begin(), kinds_.end(), [type](const Kind& k) { return k.type > type; }),
                          Kind{type, {}});
    }
    const size_t page = slotOfOrder(identityOrder) >> kPageBits;
    if (page >= kind->pages.size()) {
        if (!make)
            return nullptr;
        kind->pages.resize(page + 1);
    }
    std::unique_ptr<Page>& held = kind->pages[page];
    if (held == nullptr) {
        if (!make)
            return nullptr;
        held = std::make_unique<Page>();
        held->fill(kNone);
    }
    return &(*held)[slotOfOrder(identityOrder) & (kPageSlots - 1)];
}

const int32_t* ConnectionNodeSet::headOf(uint64_t identityOrder) const
{
    return const_cast<ConnectionNodeSet*>(this)->headOf(identityOrder, false);
}

int32_t ConnectionNodeSet::indexOf(const ConnectionNodeRef& wanted) const
{
    const int32_t* head = headOf(wanted.identityOrder);
    for (int32_t at = head != nullptr ? *head : kNone; at != kNone; at = held_[static_cast<size_t>(at)].next)
        if (sameInOrder(held_[static_cast<size_t>(at)].ref, wanted))
            return at;
    return kNone;
}

void ConnectionNodeSet::reserve(size_t nodes)
{
    held_.reserve(held_.size() + nodes);
}

const ConnectionNode* ConnectionNodeSet::find(const ConnectionNode& node) const
{
    const int32_t at = indexOf(ConnectionNodeRef(&node));
    return at != kNone ? held_[static_cast<size_t>(at)].ref.node : nullptr;
}

void ConnectionNodeSet::insert(const ConnectionNode& node)
{
    const ConnectionNodeRef wanted(&node);
    if (indexOf(wanted) != kNone)
        return;
    int32_t* head = headOf(wanted.identityOrder, true);
    int32_t at = freed_;
    if (at != kNone) {
        freed_ = held_[static_cast<size_t>(at)].next;
        held_[static_cast<size_t>(at)] = {wanted, *head};
    } else {
        LOCALASSERT(held_.size() < static_cast<size_t>(INT32_MAX));
        at = static_cast<int32_t>(held_.size());
        held_.push_back({wanted, *head});
    }
    *head = at;
    ++count_;
}

void ConnectionNodeSet::erase(const ConnectionNode& node)
{
    const ConnectionNodeRef wanted(&node);
    int32_t* link = headOf(wanted.identityOrder, false);
    while (link != nullptr && *link != kNone && !sameInOrder(held_[static_cast<size_t>(*link)].ref, wanted))
        link = &held_[static_cast<size_t>(*link)].next;
    if (link == nullptr || *link == kNone)
        return;
    // The entry goes to the free list, to be taken by the next insert.
    const int32_t at = *link;
    *link = held_[static_cast<size_t>(at)].next;
    held_[static_cast<size_t>(at)].next = freed_;
    freed_ = at;
    --count_;
}

void ConnectionNodeSet::clear()
{
    kinds_.clear();
    held_.clear();
    freed_ = kNone;
    count_ = 0;
}

std::vector<const ConnectionNode*> ConnectionNodeSet::sorted() const
{
    // The kinds, pages and slots lie in the order of identities; each run of
    // one identity is sorted in the whole order, so the names are compared
    // only within a run.
    std::vector<const ConnectionNode*> nodes;
    nodes.reserve(count_);
    std::vector<ConnectionNodeRef> run;
    for (const Kind& kind : kinds_)
        for (const std::unique_ptr<Page>& page : kind.pages) {
            if (page == nullptr)
                continue;
            for (const int32_t head : *page) {
                run.clear();
                for (int32_t at = head; at != kNone; at = held_[static_cast<size_t>(at)].next)
                    run.push_back(held_[static_cast<size_t>(at)].ref);
                if (run.size() > 1)
                    std::sort(run.begin(), run.end(), ConnectionNodeOrder());
                for (const ConnectionNodeRef& ref : run)
                    nodes.push_back(ref.node);
            }
        }
    return nodes;
}

ConnectionRun::ConnectionRun(int32_t records, ConnectionMessages& messages)
    : records_(records), messages_(messages), progress_(7 * records, messages.setsPositions())
{
    ieHashTbl_addPatchportLabels();
    // Two sides per record, so that step 1 never grows the set.
    nodes_.reserve(2 * static_cast<size_t>(std::max(records, 0)));
    ieHashTbl_populate(IETABLE_XBARPORT);
    ieHashTbl_populate(IETABLE_XCUI);
}

ConnectionRun::~ConnectionRun() = default;

bool ConnectionRun::connectedAsSpecified(const ConnectionEdge* edge) const
{
    if (edge->checkedAt != changes_) {
        edge->connected = edge->isConnectedAsSpecified();
        edge->checkedAt = changes_;
    }
    return edge->connected;
}

void ConnectionRun::fail(ConnectionEdge* edge, const std::string& text)
{
    ieErrMgr_lineError(text.c_str(), edge->file, edge->line);
    edge->mark(IMPCONN_FAILED, true);
    edge->state = ConnectionEdgeState::failed;
    messages_.edgeFailed(*edge, text);
}

bool ConnectionRun::acceptPair(ConnectionNode& source, ConnectionNode& target, LPCSTR sourceText,
                               const ieTableRecord* record)
{
    markConverterTops(source, target);
    const std::string refusal = pairRefusal(source, target, sourceText);
    if (refusal.empty())
        return true;
    ieErrMgr_recordError(refusal.c_str(), record);
    return false;
}

ConnectionEdge* ConnectionRun::addEdge(const ConnectionNode& source, const ConnectionNode& target, int32_t recordIndex,
                                       int32_t file, int32_t line, LPCSTR sourceName, LPCSTR targetName)
{
    for (const ConnectionNode* side : {&source, &target}) {
        if (const ConnectionNode* used = nodes_.find(*side)) {
            messages_.interfaceUsed(*used, file, line);
            return nullptr;
        }
    }
    ConnectionEdge* edge = edges_.add(source, target);
    edge->recordIndex = recordIndex;
    edge->file = file;
    edge->line = line;
    copyName(edge->sourceName, sourceName);
    copyName(edge->targetName, targetName);
    nodes_.insert(edge->source);
    nodes_.insert(edge->target);
    if (connectedAsSpecified(edge))
        edge->takeCurrentState();
    edge->parallel = edge->isParallel();
    return edge;
}

bool ConnectionRun::acceptRecord(int32_t index, const ieTableRecord* record)
{
    const ConnectFields& f = connectFields();
    ConnectionNode source;
    ConnectionNode target;
    LPCSTR sourceText = traccess_text(record, f.source);
    LPCSTR targetText = traccess_text(record, f.target);
    if (!impconn_resolveSide(sourceText, givenOrEmpty(record, f.sourceType), "Source", record, source) ||
        !impconn_resolveSide(targetText, givenOrEmpty(record, f.targetType), "Target", record, target) ||
        !acceptPair(source, target, sourceText, record))
        return false;
    const bool cableGiven = traccess_given(record, f.cable) != 0;
    const std::string cableId = cableGiven ? traccess_text(record, f.cable) : "";
    const bool anonymous = cableGiven && cableId == kAnonymousTrunk;
    tagCABLE* cable = nullptr;
    if (cableGiven && !anonymous && !cableId.empty()) {
        void* found = nullptr;
        const int32_t matches = ieHash_findObject(IETABLE_CABLE, cableId, &found);
        if (matches != 1) {
            ieErrMgr_recordError(
                (matches == 0 ? formatString("%s '%s' does not exist.", "CABLE", cableId.c_str())
                              : formatString("More than one %s matches the '%s' key.", "CABLE", cableId.c_str()))
                    .c_str(),
                record);
            return false;
        }
        cable = static_cast<tagCABLE*>(found);
        if (const std::string refusal = cableRefusal(cable, source.interfaceType()); !refusal.empty()) {
            ieErrMgr_recordError(refusal.c_str(), record);
            return false;
        }
    }
    ConnectionEdge* edge =
        addEdge(source, target, index, record->fileIndex, record->lineNumber, sourceText, targetText);
    if (edge == nullptr)
        return false;
    if (cableGiven) {
        edge->cable = anonymous ? nullptr : cable;
        edge->mark(IMPCONN_CABLE_GIVEN, true);
        edge->mark(IMPCONN_ANONYMOUS, anonymous);
    }
    if (traccess_given(record, f.permanent) != 0)
        edge->mark(IMPCONN_PERMANENT, traccess_int(record, f.permanent) != 0);
    return true;
}

void ConnectionRun::buildEdges()
{
    messages_.stepBegins(1);
    // The sides are only looked up here: the child keys of each controller
    // and string are checked once for all the records naming its children.
    ieHash_startReading();
    for (int32_t i = 0; i < records_; ++i) {
        progress_.step();
        acceptRecord(i, tmgr_getRecord(IETABLE_CONNECT, i));
    }
    ieHash_endReading();
    progress_.setPosition(records_);
}

void ConnectionRun::rejectSharedCables()
{
    messages_.stepBegins(2);
    msgstack_pushMessage("Sorting by cable id...");
    edges_.sortByCable();
    msgstack_popMessage();
    const ConnectionEdge* before = nullptr;
    for (int32_t i = 0; i < edges_.count(); ++i) {
        ConnectionEdge* edge = edges_.at(i);
        if (edge->cable == nullptr)
            continue;
        if (before != nullptr && before->cable == edge->cable) {
            messages_.cableUsed(*edge, *before);
            edge->mark(IMPCONN_FAILED, true);
            edge->state = ConnectionEdgeState::failed;
            nodes_.erase(edge->source);
            nodes_.erase(edge->target);
        }
        before = edge;
    }
    edges_.removeFailed();
    progress_.setPosition(2 * records_);
}

void ConnectionRun::matchConverters()
{
    messages_.stepBegins(3);
    const auto sameUse = [](const ConnectionNode& a, const ConnectionNode& b) { return a.identity() == b.identity(); };
    const std::vector<const ConnectionNode*> nodes = nodes_.sorted();
    for (size_t at = 0; at < nodes.size(); ++at) {
        const ConnectionNode* current = nodes[at];
        if (current->isConverter() && !current->out) {
            const ConnectionNode* next = at + 1 < nodes.size() ? nodes[at + 1] : nullptr;
            if (next == nullptr || !sameUse(*next, *current) || next->out) {
                fail(current->edge,
                     formatString("This connection requires another CONNECT record that references the %s of "
                                  "converter \"%s\".",
                                  current->top ? "bottom" : "top", current->name()));
                continue;
            }
            current->edge->partner = next->edge;
            next->edge->partner = current->edge;
            current = nodes[++at];
        }
        const ConnectionNode* after = at + 1 < nodes.size() ? nodes[at + 1] : nullptr;
        if (after != nullptr && after->out && sameUse(*after, *current))
            after->edge->predecessor = current->edge;
    }
    nodes_.clear();
    edges_.removeFailed();
    progress_.setPosition(3 * records_);
}

void ConnectionRun::disconnectNode(const ConnectionNode& node, LPCSTR reason)
{
    ConnectionEdge* edge = node.edge;
    LOCALASSERT(edge != nullptr);
    if (node.kind == IETABLE_CDI) {
        // The last string first, so the positions of those before it hold.
        const tagVLA* strings = reinterpret_cast<const tagDEVINT*>(node.object)->vlaHosInts;
        for (int32_t i = vla_size(strings) - 1; i >= 0; --i)
            impconn_disconnectObject(reinterpret_cast<tagPHYSOBJ*>(vla_get(strings, i)), edge->file, edge->line,
                                     reason);
        changed();
        return;
    }
    if (node.kind == IETABLE_SI) {
        impconn_disconnectObject(node.object, edge->file, edge->line, reason);
        changed();
        return;
    }
    LOCALASSERT(!node.interface.isNull());
    freeInterface(edge, node.interface, reason);
}

void ConnectionRun::disconnectSerial()
{
    messages_.stepBegins(4);
    msgstack_pushMessage("Sorting for connect process...");
    serialCount_ = edges_.sortForConnecting();
    msgstack_popMessage();
    for (int32_t i = 0; i < serialCount_; ++i) {
        const ConnectionEdge* edge = edges_.at(i);
        progress_.at(3 * records_ + edge->recordIndex);
        if (connectedAsSpecified(edge))
            continue;
        disconnectNode(edge->source, IMPCONN_TO_ACCOMMODATE);
        disconnectNode(edge->target, IMPCONN_TO_ACCOMMODATE);
    }
}

// The disconnections that an import makes to free an interface: each one
// noted with the file and line of the record that caused it and why, and
// reported at the end of the connection step as an informational unless
// the interface ended up connected to its old partner again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/conintf.h"
#include "di/ietableid.h"
#include "di/tmgr.h"

class DisconnectList {
public:
    struct DisconnectEntry {
        ConnectionInterface disconnected;
        ConnectionInterface logicalConnection; // just before the disconnection
        int32_t file;
        int32_t line;
        std::string reason;
        // Taken when the entry is added: the interface may be destroyed
        // before the report (a crossbar that loses ports).
        OBJTYPEID disconnectedType;
        std::string disconnectedName;
        std::string partnerName;
    };

    // The one list, made on first use.
    static DisconnectList& instance();
    static void destroyInstance();

    // Nothing when the interface has no logical connection now.
    void add(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason);
    // "Disconnected <interface> from <old partner>. Reason: <reason>." at
    // each entry's file and line, in the order added, for every interface
    // not connected to its old partner now.
    void report() const;
    const std::vector<DisconnectEntry>& entries() const { return entries_; }

private:
    std::vector<DisconnectEntry> entries_;
};

// Frees the interface of a cable-end object for an import. A string
// interface attached to a device interface is detached at once and
// reported at once; one attached to nothing is left alone; any other object
// goes through impconn_disconnectInterface.
void impconn_disconnectObject(tagPHYSOBJ* object, int32_t file, int32_t line, LPCSTR reason);
// Nothing when the interface is connected to nothing. Otherwise, with a
// logical connection, the host ports of the director sockets at either end
// become port-link candidates and the interface is noted in the list; then
// it is disconnected.
void impconn_disconnectInterface(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason);

// One side of a CONNECT record resolved: the table it was found in, the
// interface or object it names, and which side of a daisy-chained
// interface or a converter it is.
constexpr int32_t IMPCONN_UNRESOLVED = 30;
// The interface type of a device-side node (a CDI or SI).
constexpr int32_t IMPCONN_INTTYPE_DEVICE = 6;

struct ConnectionEdge;

struct ConnectionNode {
    int32_t kind = IMPCONN_UNRESOLVED;
    ConnectionInterface interface;
    tagPHYSOBJ* object = nullptr; // a device interface, converter or string interface
    bool out = false;             // the OUT side of a daisy-chained parallel interface
    bool top = false;             // a converter's top
    ConnectionEdge* edge = nullptr;

    void reset() { *this = ConnectionNode(); }
    // Fills kind, interface and object from an object the key index found.
    void set(int32_t tableId, void* found);
    // Only for a patchport node: front gives side 0, back side 1.
    void setPatchportSide(bool front);

    tagPHYSOBJ* identity() const { return object != nullptr ? object : interface.getObject(); }
    int32_t interfaceType() const;
    bool isParallel() const;
    bool isParallelInput() const;
    bool isConverter() const { return kind == IETABLE_CONVERTER; }
    tagPHYSOBJ* connectionObject() const;
    // The text of the record field that named this side, as written.
    const char* name() const;
};

// Edge flags.
constexpr uint8_t IMPCONN_PERMANENT = 0x01;
constexpr uint8_t IMPCONN_CABLE_GIVEN = 0x04;
constexpr uint8_t IMPCONN_ANONYMOUS = 0x08;
constexpr uint8_t IMPCONN_FAILED = 0x10;

// Where an edge stands in a run: not yet tried, being connected (its
// predecessors first), connected as specified, refused, or refused with
// what step 4 freed for it given back.
enum class ConnectionEdgeState : uint8_t { untried, connecting, done, failed, restored };

// One connection to be made. The file, line and both texts of its record
// are copied when it is made, so that no message reads the record again.
struct ConnectionEdge {
    ConnectionEdge* partner = nullptr;     // the edge at a converter's other end
    ConnectionEdge* predecessor = nullptr; // the edge at the IN side of this edge's OUT side
    ConnectionNode source;
    ConnectionNode target;
    uint8_t flags = 0;
    ConnectionEdgeState state = ConnectionEdgeState::untried;
    tagCABLE* cable = nullptr;
    int32_t recordIndex = 0;
    int32_t file = 0;
    int32_t line = 0;
    // isParallel() when the edge was made, while its sides' objects were at
    // hand: the sort for connecting asks every edge, and nothing before it
    // changes the sides' interfaces.
    bool parallel = false;
    // isConnectedAsSpecified() as the run last asked it, and the run's count
    // of its changes to the model then (ConnectionRun::connectedAsSpecified).
    mutable uint64_t checkedAt = 0;
    mutable bool connected = false;
    // The record's field texts; in mismatch resolution the sides named
    // from the mismatch ("CCI:CU1.IN (source)"), which run longer.
    char sourceName[64] = {};
    char targetName[64] = {};

    bool has(uint8_t flag) const { return (flags & flag) != 0; }
    void mark(uint8_t flag, bool on)
    {
        flags = on ? static_cast<uint8_t>(flags | flag) : static_cast<uint8_t>(flags & ~flag);
    }
    // None when the node is not one of the two.
    const ConnectionNode* otherNode(const ConnectionNode& node) const;
    const ConnectionNode* converterNode() const;
    const ConnectionNode* parallelInputNode() const;
    // Either node parallel or a converter.
    bool isParallel() const;
    bool isConnectedAsSpecified() const;
    // The cable end that carries the connection's cable.
    tagCMINT* getCableEnd() const;
    // The cable, anonymous trunk and permanent mark the model already has
    // for this connection, which already stands as specified.
    void takeCurrentState();
};

// The edges of one run, made in chunks that stay where they are until the
// list goes.
class ConnectionEdgeList {
public:
    ConnectionEdgeList() = default;
    ConnectionEdgeList(const ConnectionEdgeList&) = delete;
    ConnectionEdgeList& operator=(const ConnectionEdgeList&) = delete;

    // A new edge holding copies of both nodes, their edge fields set.
    ConnectionEdge* add(const ConnectionNode& source, const ConnectionNode& target);
    int32_t count() const { return static_cast<int32_t>(edges_.size()); }
    ConnectionEdge* at(int32_t index) const;
    // Edges without a cable first, then by cable, each by record index.
    void sortByCable();
    // Edges that are not parallel first, then each by record index; gives
    // the number of edges that are not parallel.
    int32_t sortForConnecting();
    void removeFailed();

private:
    static constexpr size_t kChunk = 64;
    std::vector<ConnectionEdge*> edges_;
    std::vector<std::unique_ptr<ConnectionEdge[]>> chunks_;
    // Edges made of the last chunk.
    size_t made_ = kChunk;
};

// The node set's order: by identity (type code, then record number), the
// two sides of one patchport by name and side, then OUT after IN and a
// converter's top after its bottom.
struct ConnectionNodeRef {
    explicit ConnectionNodeRef(const ConnectionNode* of);
    ConnectionNodeRef(const ConnectionNode* of, uint64_t order) : node(of), identityOrder(order) {}
    const ConnectionNode* node;
    // The identity's type code and slot, taken once: the set compares them
    // at every step of every search.
    uint64_t identityOrder;
};
struct ConnectionNodeOrder {
    bool operator()(const ConnectionNodeRef& a, const ConnectionNodeRef& b) const;
};
// Each node once, up to the order's equivalence: found by its identity's
// type and slot, and walked in the order when step 3 pairs the converters'
// ends. Per type the slots are split in pages, each holding the first node
// of every slot on it, and the nodes of one identity are chained: a table
// of many records names its sides mostly in the order of their pools, so
// the questions about them fall on a page asked just before, where a
// hashed slot was a question of its own once the set outgrew the cache.
class ConnectionNodeSet {
public:
    // The node held that the order takes for this one; null when none.
    const ConnectionNode* find(const ConnectionNode& node) const;
    // Nothing when the set holds a node the order takes for this one.
    void insert(const ConnectionNode& node);
    void erase(const ConnectionNode& node);
    std::vector<const ConnectionNode*> sorted() const;
    // Room for this many nodes without growing on the way.
    void reserve(size_t nodes);
    void clear();
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    static constexpr int32_t kNone = -1;
    static constexpr unsigned kPageBits = 8;
    static constexpr size_t kPageSlots = size_t{1} << kPageBits;
    // Per slot the first node held for it; kNone when none.
    using Page = std::array<int32_t, kPageSlots>;
    struct Kind {
        uint32_t type;
        std::vector<std::unique_ptr<Page>> pages;
    };
    struct Held {
        ConnectionNodeRef ref;
        // The next node of the same identity, or of the free list.
        int32_t next;
    };
    // The head of the identity's chain; null when its page is not made
    // (made only with `make`).
    int32_t* headOf(uint64_t identityOrder, bool make);
    const int32_t* headOf(uint64_t identityOrder) const;
    // The entry holding the node the order takes for `wanted`; kNone when none.
    int32_t indexOf(const ConnectionNodeRef& wanted) const;

    std::vector<Kind> kinds_;
    std::vector<Held> held_;
    int32_t freed_ = kNone;
    size_t count_ = 0;
};

// Resolves one side of a record into the node; each failure is a record
// error on the record (none reported when the record is null). The role is
// "Source" or "Target"; the type text may be empty.
bool impconn_resolveSide(LPCSTR keyText, LPCSTR typeText, LPCSTR role, const ieTableRecord* record,
                         ConnectionNode& node);

// Why a run frees an interface.
constexpr const char* IMPCONN_TO_ACCOMMODATE = "to accommodate this connection";

// Where a run's own texts and progress go. Record errors, warnings and
// informationals go through the message manager for both callers (it
// traces them in mismatch resolution); what differs is here: the import's
// sink reports to the import's message list with the earlier record's file
// and line and moves the progress in seven equal shares, mismatch
// resolution's traces each step and only steps the progress.
class ConnectionMessages {
public:
    virtual ~ConnectionMessages() = default;
    // Step 1 to 7 begins; 8 is the finish.
    virtual void stepBegins(int32_t step) = 0;
    // A side of the connection at the file and line is the node of an
    // earlier edge.
    virtual void interfaceUsed(const ConnectionNode& used, int32_t file, int32_t line) = 0;
    // The edge names the cable of the edge just before it in cable order.
    virtual void cableUsed(const ConnectionEdge& edge, const ConnectionEdge& before) = 0;
    // Why an edge is not tried: the edge before it in its chain could not
    // be made.
    virtual std::string predecessorFailed(const ConnectionEdge& before) const = 0;
    // Whether each step sets the progress at its share, or only steps it.
    virtual bool setsPositions() const = 0;
    // The edge could not be made, for the reason the text gives (listed
    // already).
    virtual void edgeFailed(const ConnectionEdge&, const std::string&) {}
};
// The import's sink.
ConnectionMessages& impconn_importMessages();

// A run's progress: 0 to seven units per CONNECT record, forwarded to the
// progress message, clamped to the maximum.
class ConnectionProgress {
public:
    ConnectionProgress(int32_t maximum, bool setsPositions);
    void step();
    // Nothing for a sink that only steps.
    void setPosition(int32_t position);
    // An edge's place in a step: the position for a sink that sets
    // positions, else one step.
    void at(int32_t position);
    // The rest up to the maximum.
    void finish();
    int32_t position() const { return position_; }
    int32_t maximum() const { return maximum_; }

private:
    void forward();
    int32_t maximum_;
    int32_t position_ = 0;
    bool setsPositions_;
};

// The seven steps of a CONNECT run: each record's edge made when both
// sides resolve, the pair suits and no interface is used twice (1); a
// cable named by more than one edge kept only for the first (2); each
// converter needing an edge at its top and one at its bottom, and an OUT
// side connected after its IN side (3); the interfaces of the serial edges
// not yet connected as asked freed (4) and connected (5); the parallel
// edges connected, each after its predecessor (6); the cables and
// permanent marks given (7). The finish reports what was disconnected and
// applies the converter positions. An edge that cannot be made gets back
// what was freed for it, where its old partner is still free.
class ConnectionRun {
public:
    explicit ConnectionRun(int32_t records, ConnectionMessages& messages = impconn_importMessages());
    ~ConnectionRun();
    ConnectionRun(const ConnectionRun&) = delete;
    ConnectionRun& operator=(const ConnectionRun&) = delete;

    // Step 1 over the CONNECT records of the record store.
    void buildEdges();
    // Marks the converter tops and checks the pair; a refusal is a record
    // error on the record.
    bool acceptPair(ConnectionNode& source, ConnectionNode& target, LPCSTR sourceText, const ieTableRecord* record);
    // The edge with its nodes in the set and its current state taken; none,
    // through the sink, when a side is already used.
    ConnectionEdge* addEdge(const ConnectionNode& source, const ConnectionNode& target, int32_t recordIndex,
                            int32_t file, int32_t line, LPCSTR sourceName, LPCSTR targetName);
    void rejectSharedCables();
    void matchConverters();
    void disconnectSerial();
    void connectSerial();
    void connectParallel();
    void cableEdges();
    void finish();
    // Steps 2 to 7 and the finish, over the edges that step 1 built.
    void runRemainingSteps();

    // The edges that are not parallel, which lead the list from step 4 on.
    int32_t serialCount() const { return serialCount_; }
    ConnectionEdgeList& edges() { return edges_; }
    const ConnectionNodeSet& nodes() const { return nodes_; }
    ConnectionProgress& progress() { return progress_; }
    ConnectionMessages& messages() { return messages_; }

private:
    // An interface that step 4 or 6 freed for an edge, with its partner, its
    // place in a parallel chain, and the cable and mark of the connection.
    // String interfaces are not noted: their edges cannot fail once they
    // are freed.
    struct Freed {
        ConnectionEdge* edge = nullptr;
        ConnectionInterface interface;
        ConnectionInterface partner;
        int32_t position = 0;
        tagCABLE* cable = nullptr;
        bool anonymous = false;
        bool permanent = false;
    };
    bool acceptRecord(int32_t index, const ieTableRecord* record);
    void fail(ConnectionEdge* edge, const std::string& text);
    // Frees what a node names, at its edge's file and line, noting for the
    // edge what it was connected to.
    void disconnectNode(const ConnectionNode& node, LPCSTR reason);
    void freeInterface(ConnectionEdge* edge, const ConnectionInterface& interface, LPCSTR reason);
    // Gives the refused edges back what was freed for them, once every
    // edge has been tried.
    void restoreRefused();
    void connectParallelEdge(ConnectionEdge* edge);
    void connectOne(ConnectionEdge* edge);
    void connectChain(ConnectionEdge* edge);
    void connectDeviceInterface(ConnectionEdge* edge);
    void cableEdge(const ConnectionEdge* edge);
    // Whether the edge stands as specified, asked of the model again only
    // once the run changed it since the edge was last asked: every step asks
    // every edge, and each question is a walk of its sides' objects, misses
    // once the model outgrows the cache, while mostly nothing changed.
    bool connectedAsSpecified(const ConnectionEdge* edge) const;
    // Follows each change the run makes to the model.
    void changed() { ++changes_; }
    int32_t records_;
    int32_t serialCount_ = 0;
    ConnectionMessages& messages_;
    ConnectionProgress progress_;
    ConnectionEdgeList edges_;
    ConnectionNodeSet nodes_;
    std::vector<Freed> freed_;
    uint64_t changes_ = 1;
};

// Runs the seven steps over every CONNECT record of the record store, within
// the progress message that the import driver started for CONNECT with seven
// units per record.
void import_applyConnectTable();
// The "Position" of every CONVERTR record whose converter is in use, each
// converter taken once.
void impconn_assignConverterPositions();

// The remote-copy links the last TWILLINK step made, and those it changed
// without making them; both 0 before the first.
int32_t impconn_getTwilLinksCreated();
int32_t impconn_getTwilLinksUpdated();
// For the TWILLINK step alone.
void impconn_setTwilLinkCounts(int32_t created, int32_t updated);

// The object a CONNECT side names, as the configuration compare needs it;
// nothing is reported. None when the side does not resolve.
tagPHYSOBJ* mcf_getConnectionInterface(LPCSTR keyText, LPCSTR typeText, LPCSTR role);
// A converter's key without what follows its number ("S->P #12 <A>" gives
// "S->P #12"); any other text unchanged.
std::string mcf_ExtractConverter(const std::string& text);
// A converter's key cut before its first "<"; any other text unchanged.
std::string mcf_RemoveConverterSuffix(const std::string& text);

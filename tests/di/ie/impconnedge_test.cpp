/*
 * Checks how CONNECT records become connection edges. A test builds a small model, adds records
 * with connectRecord (whose first argument is the file line) and calls run, then looks at the
 * edges, nodes and messages of the ConnectionRun. Sides and their reuse are settled with run(1),
 * cables named twice with run(2), converter ends and predecessors with run(3), after which
 * disconnectSerial frees what is in the way. The resolving of a single side and the node set are
 * also tested on their own.
 */
#include "di/impconn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "connect_records.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/iehash.h"
#include "di/importconn.h"
#include "objs/status.h"

namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the base fixture, which supplies the model and the helpers, and gives the tests
// of this group their name.
class ConnectRecords : public kwbtest::ConnectRecordsTest {};

TEST_F(ConnectRecords, EachSideTextResolvesToItsNodeOrItsMessage)
{
    // The record's own sides stay empty because the texts are handed to impconn_resolveSide
    // directly. The record is there as the one being processed.
    connectRecord(2, "", "");
    // A converter labelled like a port makes that key ambiguous.
    std::strcpy(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL)->szName, "0A.1E");
    loaded();
    fileSides();
    const std::string si = iegen_siKey(internalSi, "CUPSTR");
    const ieTableRecord* record = tmgr_getRecord(IETABLE_CONNECT, 0);
    const std::string pp = patchportKey();
    const std::string cs = key(IETABLE_CUINT, serial);
    const std::string internalCci = key(IETABLE_CUINT, cuInt(segment(internal, 0)));
    // Expected both for the untyped and for the typed key, so the two ways of finding the
    // interface must agree on the text.
    const std::string inController =
        "CCI '" + internalCci +
        "' is contained in a switch-internal controller and may not be used as a connection source or target.";
    const std::string inString =
        "SI '" + si +
        "' is contained in a switch-internal string and may not be used as a connection source or target.";
    // For a refused side the message counts and for a resolved one the other fields. The side is
    // an index, 0 for front and 1 for back, and is compared for patchports only.
    struct Case {
        std::string text;
        std::string type;
        int32_t kind; // IMPCONN_UNRESOLVED: refused with the message
        int side;
        bool out;
        std::string message;
    };
    // Without a type the key is looked for among all kinds of source, so "0A.1E" matches both the
    // port and the converter and is refused. With the type "port" the same text resolves.
    // Qualifiers may be in any case and be cut to one letter, so ".F" equals ".front". A patchport
    // can't do without one, while a serial interface may not have one.
    const std::vector<Case> cases = {
        {pp, "", IMPCONN_UNRESOLVED, 0, false, "PATCHPRT '" + pp + "' must be qualified with '.BACK' or '.FRONT'."},
        {pp + ".front", "", IETABLE_PATCHPORT, 0, false, ""},
        {pp + ".F", "", IETABLE_PATCHPORT, 0, false, ""},
        {pp + ".back", "", IETABLE_PATCHPORT, 1, false, ""},
        {pp + ".b", "", IETABLE_PATCHPORT, 1, false, ""},
        {pp + ".Back", "patchprt", IETABLE_PATCHPORT, 1, false, ""},
        // Typed as an interface, the patchport's key names no controller.
        {pp + ".FRONT", "CCI", IMPCONN_UNRESOLVED, 0, false,
         "A CONTRLLR object with the identifier '" + pp + "' does not exist."},
        {"0A.1E", "", IMPCONN_UNRESOLVED, 0, false,
         "The configuration contains more than one Source which matches '0A.1E'."},
        {"0A.1E", "port", IETABLE_PORT, 0, false, ""},
        {cs + ".IN", "", IMPCONN_UNRESOLVED, 0, false, "The 'IN' qualifier is not valid for Source '" + cs + ".IN'."},
        {cci(0) + ".OUT", "", IETABLE_CUINT, 0, true, ""},
        {cci(0) + ".in", "", IETABLE_CUINT, 0, false, ""},
        {"0C.FE", "PORT", IMPCONN_UNRESOLVED, 0, false,
         "PORT '0C.FE' is an internal port address and may not be used as a connection source or target."},
        {"0B.10", "", IMPCONN_UNRESOLVED, 0, false, "PORT '0B.10' is not installed."},
        {internalCci, "", IMPCONN_UNRESOLVED, 0, false, inController},
        {si, "", IMPCONN_UNRESOLVED, 0, false, inString},
        // Typed, the interface is found below its parent by the import's own
        // lookup, with its messages.
        {internalCci, "CCI", IMPCONN_UNRESOLVED, 0, false, inController},
        {si, "si", IMPCONN_UNRESOLVED, 0, false, inString},
        {"", "", IMPCONN_UNRESOLVED, 0, false, "The Source key is incomplete."},
        {cs, "FOO", IMPCONN_UNRESOLVED, 0, false, "'FOO' is not an allowed table type for Source."},
        {"NOSUCH", "", IMPCONN_UNRESOLVED, 0, false, "A Source with the identifier 'NOSUCH' does not exist."},
        {"P->S #1.IN", "", IETABLE_CONVERTER, 0, false, ""},
    };
    // The same inside a reading of the index, where what is asked of each
    // side's parent may be kept while the parent stays the same.
    for (const bool reading : {false, true}) {
        if (reading)
            ieHash_startReading();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + " " + c.type + (reading ? " in a reading" : ""));
            // Each case expects exactly one message, so those of the case before must go first.
            clearMessages();
            // A new node for each case, so that no out flag or side is carried over from the
            // previous one.
            ConnectionNode node;
            const bool resolved = impconn_resolveSide(c.text.c_str(), c.type.c_str(), "Source", record, node);
            EXPECT_EQ(resolved, c.kind != IMPCONN_UNRESOLVED);
            if (!resolved) {
                // The exact list also shows that a refusal is reported once and not by several
                // lookups in turn.
                EXPECT_EQ(messages(), Strings{"Record not processed. " + c.message});
                continue;
            }
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(node.kind, c.kind);
            EXPECT_EQ(node.out, c.out);
            if (c.kind == IETABLE_PATCHPORT) {
                EXPECT_EQ(node.interface.getIndex(), c.side);
            }
        }
        if (reading)
            ieHash_endReading();
    }
    ConnectionNode top;
    ASSERT_TRUE(impconn_resolveSide("P->S #1.IN", "", "Source", record, top));
    EXPECT_TRUE(top.top) << "IN names a P->S converter's top";
}

TEST_F(ConnectRecords, AKeyEndingInAQualifierIsTakenWholeAndAnotherConcatenatorSplitsThere)
{
    // The dot in this name would split the key if '.' were still the concatenator. With "-" it is
    // ordinary text.
    std::strcpy(cuInt_getController(parallel[0])->szName, "C.1");
    tagCONNECTOR* named = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    std::strcpy(named->szName, "K-IN");
    concatenator("-");
    connectRecord(2, "", "");
    loaded();
    fileSides();
    const ieTableRecord* record = tmgr_getRecord(IETABLE_CONNECT, 0);
    const std::string cu = cci(0);
    // Makes sure that the key really holds the dotted name followed by the new concatenator, as
    // the case would otherwise prove nothing.
    ASSERT_NE(cu.find("C.1-"), std::string::npos) << cu;
    ConnectionNode node;
    // The streamed text is evaluated on failure alone, so messages()[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(impconn_resolveSide((cu + "-OUT").c_str(), "", "Source", record, node)) << messages()[0];
    EXPECT_TRUE(node.out);
    EXPECT_EQ(node.interface, ConnectionInterface(parallel[0]));

    // A full key that itself ends in "-IN" is the key, with no qualifier.
    node.reset();
    // The lookup of the whole text comes before any splitting. Otherwise "K-IN" would be taken as
    // the input side of a converter named "K".
    ASSERT_TRUE(impconn_resolveSide("K-IN", "", "Source", record, node));
    EXPECT_EQ(node.object, reinterpret_cast<tagPHYSOBJ*>(named));
    // The text named the converter without a qualifier, so the node is its bottom.
    EXPECT_FALSE(node.top);
}

TEST_F(ConnectRecords, TheConverterTextsAndTheInterfaceTheCompareAsksFor)
{
    // Cuts behind the digits of a generated converter name: "S->P #12 <A>" becomes "S->P #12". A
    // text that does not begin in that form, such as "CV1 <A>", is returned whole, suffix
    // included.
    EXPECT_EQ(mcf_ExtractConverter("S->P #12 <A>"), "S->P #12");
    EXPECT_EQ(mcf_ExtractConverter("P->S #7"), "P->S #7");
    EXPECT_EQ(mcf_ExtractConverter("S->P #"), "S->P #");
    EXPECT_EQ(mcf_ExtractConverter("CV1 <A>"), "CV1 <A>");
    EXPECT_EQ(mcf_RemoveConverterSuffix("S->P #12 <A>"), "S->P #12");
    EXPECT_EQ(mcf_RemoveConverterSuffix("P->S #7"), "P->S #7");
    EXPECT_EQ(mcf_RemoveConverterSuffix("CV1 <A>"), "CV1 <A>");
    fileSides();
    // The compare gets the bare object, so the side given by ".back" is not part of the answer.
    tagPHYSOBJ* object = mcf_getConnectionInterface((patchportKey() + ".back").c_str(), "", "Source");
    EXPECT_EQ(object, reinterpret_cast<tagPHYSOBJ*>(panel_getPatchport(panel, 0, 0)));
    // A key that names nothing gives null and, unlike the import's lookup, no message.
    EXPECT_EQ(mcf_getConnectionInterface("NOSUCH", "", "Source"), nullptr);
    EXPECT_TRUE(messages().empty()) << "the compare's lookups report nothing";
}

TEST_F(ConnectRecords, EachRefusedRecordOfTheFirstStepMakesNoEdge)
{
    const std::string pp = patchportKey();
    const std::string cs = key(IETABLE_CUINT, serial);
    struct Case {
        std::string source, target;
        Fields more;
        std::string message;
    };
    // Each record fails one check: a cable that is missing, ambiguous or of the wrong kind for the
    // connection, then a side joined to itself, two outputs, mixed interface types, and a parallel
    // pair where neither side fits the roles that the message lists.
    const std::vector<Case> cases = {
        {cs, "0A.1E", {{"Cable ID", "C9"}}, "Record not processed. CABLE 'C9' does not exist."},
        {cs, "0A.1E", {{"Cable ID", "C8"}}, "Record not processed. More than one CABLE matches the 'C8' key."},
        {cs, "0A.1E", {{"Cable ID", "C7"}}, "Record not processed. CABLE 'C7' may not be used in a serial connection."},
        {link(0),
         cci(0),
         {{"Cable ID", "C1"}},
         "Record not processed. CABLE 'C1' may not be used in a parallel connection."},
        {cs, cs, {}, "Record not processed. '" + cs + "' may not connect to itself."},
        {cci(0) + ".OUT",
         cci(1) + ".OUT",
         {},
         "Record not processed. Two 'OUT' interfaces cannot connect to one another."},
        {cs, cci(0), {}, "Record not processed. The interface types of the Source and Target do not match."},
        {cci(0),
         cci(1),
         {},
         "Record not processed. One side of a valid parallel connection must be the input side of a controller "
         "channel interface, a crossbar channel interface, a string interface, or the top of a P->S converter; the "
         "partner must be some other type of object (e.g. CHPID)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        nextImport();
        connectRecord(2, c.source.c_str(), c.target.c_str(), c.more);
        // Declared outside the lambda, so that the run is still there for the checks after
        // expectUnchanged has compared the model.
        std::unique_ptr<ConnectionRun> r;
        expectUnchanged([&r] { r = run(3); });
        EXPECT_EQ(r->edges().count(), 0);
        // The sides of a refused record must not stay in the set, or a later record using them
        // would be turned down for no reason.
        EXPECT_TRUE(r->nodes().empty());
        EXPECT_EQ(messages(), Strings{c.message});
    }
}

TEST_F(ConnectRecords, ASideUsedTwiceIsRefusedAtTheSecondRecordWithTheFirstOnesLine)
{
    const std::string pp = patchportKey();
    connectRecord(2, (pp + ".front").c_str(), "0A.1E");
    connectRecord(3, (pp + ".back").c_str(), key(IETABLE_CUINT, serial).c_str());
    connectRecord(4, (pp + ".F").c_str(), key(IETABLE_CUINT, serial).c_str());
    const auto r = run(1);
    EXPECT_EQ(edgeRecords(*r), (std::vector<int32_t>{0, 1})) << "front and back are two interfaces";
    // Two edges with two nodes each. The refused record adds none.
    EXPECT_EQ(r->nodes().size(), 4u);
    // The message spells the side out as ".front" although the record said ".F".
    EXPECT_EQ(messages(), Strings{"Record not processed. Connection interface \"" + pp +
                                  ".front\" is already used in a connection in file "
                                  "D:\\ data\\ TABLES.txt at line #000002."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{4});
}

TEST_F(ConnectRecords, ACableNamedThreeTimesStaysOnlyWithTheFirstRecord)
{
    for (int i = 0; i < 3; ++i)
        connectRecord(2 + i, link(i).c_str(), cci(i).c_str(), {{"Cable ID", "C7"}});
    // Names no cable, so it must come through untouched by the three records that share one.
    connectRecord(5, (patchportKey() + ".F").c_str(), "0A.1E");
    const auto r = run(2);
    EXPECT_EQ(edgeRecords(*r), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(r->nodes().size(), 4u) << "the rejected edges' nodes leave the set";
    EXPECT_EQ(
        messages(),
        (Strings{"Record not processed. CABLE 'C7' is already used in file D:\\ data\\ TABLES.txt at line #000002.",
                 "Record not processed. CABLE 'C7' is already used in file D:\\ data\\ TABLES.txt at line #000003."}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{3, 4}));
    // The stack may be empty, so null is ruled out before a string is made of the text.
    const char* top = msgstack_top();
    EXPECT_TRUE(top == nullptr || std::string(top) != "Sorting by cable id...") << "popped again";
}

TEST_F(ConnectRecords, AConverterNeedsBothEndsAndAnOutSideFollowsItsInSide)
{
    // Named only at its top (IN) or only at its bottom.
    struct Case {
        // The last two are parts of the expected message: the end that no record names, and the
        // converter as the message writes it.
        std::string source, target, missing, name;
    };
    // ".IN" names the top, so the bottom is missing. Without a qualifier the bottom is named and
    // the top is missing.
    const std::vector<Case> cases = {{link(0), "P->S #1.IN", "bottom", "P->S #1.IN"},
                                     {"P->S #1", "0A.1E", "top", "P->S #1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        nextImport();
        connectRecord(2, c.source.c_str(), c.target.c_str());
        const auto r = run(3);
        EXPECT_EQ(r->edges().count(), 0);
        EXPECT_EQ(messages(),
                  Strings{"Record not processed. This connection requires another CONNECT record that references the " +
                          c.missing + " of converter \"" + c.name + "\"."});
    }

    nextImport();
    // Records 0 and 1 form a chain: a link into the first controller, then from its output to the
    // second. Records 2 and 3 go through one converter, in at the top and out at the bottom.
    connectRecord(2, link(0).c_str(), (cci(0) + ".IN").c_str());
    connectRecord(3, (cci(0) + ".OUT").c_str(), (cci(1) + ".IN").c_str());
    connectRecord(4, link(1).c_str(), "P->S #1.IN");
    connectRecord(5, "P->S #1", "0A.1E");
    const auto r = run(3);
    EXPECT_TRUE(messages().empty()) << messages()[0];
    ASSERT_EQ(r->edges().count(), 4);
    // The run may put the edges in another order, so they are looked up by the record each one
    // came from.
    ConnectionEdge* byRecord[4] = {};
    for (int32_t i = 0; i < 4; ++i)
        byRecord[r->edges().at(i)->recordIndex] = r->edges().at(i);
    // The edge that leaves cci(0) by its output must follow the edge that arrives at its input.
    EXPECT_EQ(byRecord[1]->predecessor, byRecord[0]);
    EXPECT_EQ(byRecord[0]->predecessor, nullptr);
    // The two edges of a converter point to each other, as neither is complete alone.
    EXPECT_EQ(byRecord[2]->partner, byRecord[3]);
    EXPECT_EQ(byRecord[3]->partner, byRecord[2]);
    EXPECT_TRUE(r->nodes().empty()) << "emptied after the walk";
}

TEST_F(ConnectRecords, AnExistingConnectionGivesItsEdgeItsCableAndMarks)
{
    ConnectionInterface lower(serial);
    std::string error;
    // These connections are made before the records are read, so that the run finds them in place.
    ASSERT_TRUE(connectForImport(lower, ConnectionInterface(socketOf(dir, 0x1E)), 0, error)) << error;
    tagCMINT* end = lower.getConnectionCmInt();
    ASSERT_NE(end, nullptr);
    cabled(end, "K1", CABLE_MM_JUMPER);
    cmInt_setConnectionPermanent(end, true);
    ASSERT_TRUE(connectForImport(ConnectionInterface(parallel[0]), ConnectionInterface(crossbar->lpLinks[0]), 0, error))
        << error;
    // Goes to the same crossbar link as parallel[0], which puts the two interfaces on one daisy
    // chain.
    ASSERT_TRUE(connectForImport(ConnectionInterface(parallel[1]), ConnectionInterface(crossbar->lpLinks[0]), 1, error))
        << error;
    tagCMINT* parallelEnd = reinterpret_cast<tagCMINT*>(parallel[0]);
    // An anonymous trunk has no cable of its own to point to. The edge shows it by a mark, and its
    // cable stays null.
    cable_addAnonymousTrunk(parallelEnd);

    connectRecord(2, key(IETABLE_CUINT, serial).c_str(), "0A.1E");
    connectRecord(3, link(0).c_str(), cci(0).c_str());
    connectRecord(4, (cci(0) + ".OUT").c_str(), cci(1).c_str());
    connectRecord(5, link(1).c_str(), cci(0).c_str() /* used twice: refused */);
    const auto r = run(1);
    ASSERT_EQ(r->edges().count(), 3);
    const ConnectionEdge* serialEdge = r->edges().at(0);
    EXPECT_TRUE(serialEdge->isConnectedAsSpecified());
    // The cable and the permanent mark hang on one end of the connection, and the edge must find
    // that end whichever side the record names first.
    EXPECT_EQ(serialEdge->getCableEnd(), end);
    ASSERT_NE(serialEdge->cable, nullptr);
    EXPECT_STREQ(serialEdge->cable->szName, "K1");
    EXPECT_TRUE(serialEdge->has(IMPCONN_PERMANENT));
    const ConnectionEdge* head = r->edges().at(1);
    EXPECT_TRUE(head->isConnectedAsSpecified());
    EXPECT_TRUE(head->has(IMPCONN_ANONYMOUS));
    EXPECT_EQ(head->cable, nullptr);
    // The second interface is joined to the crossbar link, not directly to cci(0). It still counts
    // as connected as the record asks, because cci(0) comes before it on the chain.
    EXPECT_TRUE(r->edges().at(2)->isConnectedAsSpecified()) << "the daisy chain through the previous cable end";
}

TEST_F(ConnectRecords, TheSerialEdgesLeadAndOnlyThoseNotAsAskedAreFreed)
{
    tagDIR* other = director(0x0D, {0x20, 0x21});
    // The ports must be installed, or the records naming them would be refused.
    for (int32_t port : {0x20, 0x21})
        socketOf(other, port)->lpHPort->eInstalled = 'Y';
    tagCUINT* kept = cuInt(segment(labelled("CT"), 0));
    const ConnectionInterface moved(serial), oldPartner(socketOf(dir, 0x1E));
    std::string error;
    ASSERT_TRUE(connectForImport(moved, oldPartner, 0, error)) << error;
    ASSERT_TRUE(connectForImport(ConnectionInterface(kept), ConnectionInterface(socketOf(other, 0x21)), 0, error))
        << error;
    // Taken before the run, as the old connection is gone by the time the report is checked.
    const std::string movedName = moved.getShortName(), fromName = oldPartner.getShortName();

    connectRecord(2, link(0).c_str(), cci(0).c_str());
    connectRecord(3, key(IETABLE_CUINT, serial).c_str(), "0D.20");
    connectRecord(4, key(IETABLE_CUINT, kept).c_str(), "0D.21");
    const auto r = run(3);
    ASSERT_EQ(r->edges().count(), 3);
    r->disconnectSerial();
    // Counts every serial edge, also the one that needed no disconnection.
    EXPECT_EQ(r->serialCount(), 2);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < r->edges().count(); ++i)
        order.push_back(r->edges().at(i)->recordIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0})) << "the parallel edge last";
    EXPECT_FALSE(moved.isConnected());
    EXPECT_EQ(ConnectionInterface(kept).getConnectedInterface(), ConnectionInterface(socketOf(other, 0x21)))
        << "an edge already as asked is left alone";
    EXPECT_TRUE(messages().empty()) << "the disconnections are reported at the end of the run";
    const char* top = msgstack_top();
    EXPECT_TRUE(top == nullptr || std::string(top) != "Sorting for connect process...") << "popped again";
    DisconnectList::instance().report();
    EXPECT_EQ(messages(),
              Strings{"Disconnected " + movedName + " from " + fromName + ". Reason: to accommodate this connection."});
    // The message carries the line of the record that wanted the interface, not that of a later
    // step.
    EXPECT_EQ(messageLines(), std::vector<int32_t>{3});
}

// Nodes of two types, of one identity in several places and in slots over
// more than one page: each is found as itself, by an equal node and not
// once erased, erased entries are taken again, and the walk keeps the whole
// order.
TEST_F(ConnectRecords, TheNodeSetHoldsEachNodeOnceThroughGrowthAndErasures)
{
    // The set holds pointers to these nodes and not copies, so they must keep their addresses
    // while it is in use. A deque leaves earlier elements in place when it grows at the end.
    std::deque<ConnectionNode> nodes;
    // Interfaces of the other type first, IN and OUT of one identity.
    for (tagCUINT* interface : {serial, parallel[0], parallel[1], parallel[2]})
        for (bool out : {false, true}) {
            ConnectionNode& node = nodes.emplace_back();
            node.set(IETABLE_CUINT, interface);
            node.out = out;
        }
    // Makes 600 nodes, a top and a bottom for each converter, so that the set has to grow.
    for (int i = 0; i < 300; ++i) {
        tagCONNECTOR* made = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
        for (bool top : {false, true}) {
            ConnectionNode& node = nodes.emplace_back();
            node.set(IETABLE_CONVERTER, made);
            node.top = top;
        }
    }
    // Two interfaces of one identity at different places.
    for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n)
        for (bool front : {true, false}) {
            ConnectionNode& node = nodes.emplace_back();
            node.set(IETABLE_PATCHPORT, panel_getPatchportByIndex(panel, n));
            node.setPatchportSide(front);
        }
    ConnectionNodeSet set;
    for (const ConnectionNode& node : nodes)
        set.insert(node);
    // No node was taken for another: IN and OUT, top and bottom, front and back of one object
    // count as different.
    ASSERT_EQ(set.size(), nodes.size());
    for (const ConnectionNode& node : nodes) {
        EXPECT_EQ(set.find(node), &node);
        const ConnectionNode equal = node;
        // Must not replace the node held. The copy dies at the end of this pass, and the set would
        // be left with a dangling pointer.
        set.insert(equal);
        EXPECT_EQ(set.find(equal), &node) << "an equal node finds the one held";
    }
    EXPECT_EQ(set.size(), nodes.size());

    std::vector<ConnectionNodeRef> expected;
    for (const ConnectionNode& node : nodes)
        expected.emplace_back(&node);
    // The expected order is sorted independently with the same comparison, so sorted() is checked
    // against a plain std::sort.
    std::sort(expected.begin(), expected.end(), ConnectionNodeOrder());
    std::vector<const ConnectionNode*> walked;
    for (const ConnectionNodeRef& ref : expected)
        walked.push_back(ref.node);
    EXPECT_EQ(set.sorted(), walked);

    for (size_t i = 0; i < nodes.size(); i += 3)
        set.erase(nodes[i]);
    // Nodes 0, 3, 6 and so on must be gone, and their erasure must not hide the others.
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(set.find(nodes[i]), i % 3 == 0 ? nullptr : &nodes[i]) << i;
    // Each round erases one node and takes it back: the set neither loses
    // nor doubles a node, and its order holds.
    for (int round = 0; round < 2000; ++round) {
        const ConnectionNode& node = nodes[static_cast<size_t>(round) % nodes.size()];
        // On the first pass round and node index agree, so every third round puts back a node
        // erased above, and the others erase a node and insert it again. On a later pass a node
        // may be inserted while it is still held, which must not double it.
        if (round % 3 != 0)
            set.erase(node);
        set.insert(node);
        ASSERT_EQ(set.find(node), &node) << round;
    }
    EXPECT_EQ(set.size(), nodes.size());
    // The same pointers in the same order as before the erasures, so the sequence does not depend
    // on when a node came in.
    EXPECT_EQ(set.sorted(), walked);
    set.clear();
    EXPECT_TRUE(set.empty());
    // After clear() a lookup must not meet an old entry, although the nodes themselves still
    // exist.
    EXPECT_EQ(set.find(nodes[0]), nullptr);
}

} // namespace

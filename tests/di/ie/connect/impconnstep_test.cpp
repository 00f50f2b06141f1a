/*
 * Feeds CONNECT and CONVERTER records into an import run and checks the connections, cables, marks
 * and converter positions that result. A typical test builds a starting state directly with
 * connected(), queues records with their line numbers, runs applyAll() and then compares the model
 * with the messages and the lines they are reported on. Many records are queued in an awkward
 * order on purpose, because the run has to connect a chain from the top whatever the order of its
 * records. Failures must leave the earlier connections standing, which expectUnchanged and
 * backedOut check on the whole store.
 */
#include "di/impconn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connect_records.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/ieprogress.h"
#include "di/importconn.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

using Strings = std::vector<std::string>;

// Adds short ways to name both ends of a connection. A ConnectionInterface is only a view of a
// record, so tests create new ones freely and compare them by value.
class ConnectSteps : public kwbtest::ConnectRecordsTest {
protected:
    // Connects directly, without a record, to prepare the state an import will find. The ASSERT
    // ends only this helper, so a test goes on after a failed preparation.
    static void connected(const ConnectionInterface& lower, const ConnectionInterface& upper, int32_t position = 0)
    {
        std::string error;
        ASSERT_TRUE(connectForImport(lower, upper, position, error)) << error;
    }
    static ConnectionInterface ci(const void* record)
    {
        return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(const_cast<void*>(record)));
    }
    ConnectionInterface port(tagDIR* d, int32_t number) const { return ci(socketOf(d, number)); }
    static tagHEADER* hdr(const void* record) { return reinterpret_cast<tagHEADER*>(const_cast<void*>(record)); }
    // The end that carries the cable and the permanent mark. It is defined by the connection, so
    // ask for it only once the interface is connected.
    static tagCMINT* end(const ConnectionInterface& interface) { return interface.getConnectionCmInt(); }
    // A serial control-unit interface of a controller of its own.
    static tagCUINT* serialCu(const char* label) { return cuInt(segment(labelled(label), 0)); }
    // The name by which a record refers to this control-unit interface.
    std::string cuKey(const tagCUINT* cu) const { return key(IETABLE_CUINT, cu); }
    // A second director whose two ports are installed.
    tagDIR* director0D()
    {
        tagDIR* d = director(0x0D, {0x20, 0x21});
        for (int32_t p : {0x20, 0x21})
            socketOf(d, p)->lpHPort->eInstalled = 'Y';
        return d;
    }
};

TEST_F(ConnectSteps, AnEdgeAlreadyAsAskedKeepsItsConnectionAndItsCableUnlessTheRecordNamesAnother)
{
    struct Case {
        const char* name;
        Fields more;
        const char* cable; // the cable afterwards; null for none
    };
    // A missing Cable ID and an empty one mean different things: without the field the cable
    // stays, with an empty value it is taken off, and with a name it is exchanged.
    const std::vector<Case> cases = {
        {"no Cable ID", {}, "K1"},
        {"Cable ID empty", {{"Cable ID", ""}}, nullptr},
        {"another cable", {{"Cable ID", "C1"}}, "C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextImport();
        DisconnectList::destroyInstance();
        const ConnectionInterface lower(serial), upper = port(dir, 0x1E);
        // The model lives on from case to case, so the connection is made only in the first round.
        // A cable left by the previous case comes off before K1 is put on.
        if (!lower.isConnected())
            connected(lower, upper);
        tagCMINT* cableEnd = end(lower);
        if (cableEnd->lpCable != nullptr)
            cable_disconnect(cableEnd);
        tagCABLE* k1 = cabled(cableEnd, "K1", CABLE_MM_JUMPER);
        connectRecord(2, cuKey(serial).c_str(), "0A.1E", c.more);
        applyAll();
        EXPECT_TRUE(messages().empty()) << messages()[0];
        EXPECT_EQ(lower.getConnectedInterface(), upper);
        // The same record at the end proves that the connection was never undone. Making it afresh
        // could leave equal partners and still lose what the end carried.
        EXPECT_EQ(end(lower), cableEnd) << "neither disconnected nor connected";
        if (c.cable == nullptr) {
            EXPECT_EQ(cableEnd->lpCable, nullptr);
        } else {
            ASSERT_NE(cableEnd->lpCable, nullptr);
            EXPECT_STREQ(cableEnd->lpCable->szName, c.cable);
        }
        // A cable that has been taken off gets a time stamp and is kept for later use, while a
        // cable in use has 0.
        if (cableEnd->lpCable != k1) {
            EXPECT_NE(k1->lTimeStamp, 0) << "K1 is kept";
        }
    }
}

TEST_F(ConnectSteps, ASerialInterfaceMovedElsewhereIsReportedAsDisconnected)
{
    tagDIR* other = director0D();
    const ConnectionInterface moved(serial), oldPartner = port(dir, 0x1E);
    connected(moved, oldPartner);
    // Composed before the run, while the old connection still stands.
    const std::string text = "Disconnected " + moved.getShortName() + " from " + oldPartner.getShortName() +
                             ". Reason: " + IMPCONN_TO_ACCOMMODATE + ".";
    connectRecord(2, cuKey(serial).c_str(), "0D.20");
    applyAll();
    EXPECT_EQ(moved.getConnectedInterface(), port(other, 0x20));
    // A move gives a notice and not an error: the new connection is in place, and the message is
    // reported on the line of the record that caused it.
    EXPECT_EQ(messages(), Strings{text});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{2});
}

TEST_F(ConnectSteps, ASerialConnectionThatFailsLeavesBothEndsAsTheyWere)
{
    // Directors of the two families, which cannot be joined.
    tagDIR* escon = director(0x0E, {0x01}, "6535");
    tagDIR* ficon = director(0x0F, {0x01}, "6512");
    for (tagDIR* d : {escon, ficon})
        socketOf(d, 0x01)->lpHPort->eInstalled = 'Y';
    tagCUINT* other = serialCu("CT");
    connected(ConnectionInterface(serial), port(escon, 0x01));
    connected(ConnectionInterface(other), port(ficon, 0x01));
    tagCABLE* k1 = cabled(end(ConnectionInterface(serial)), "K1", CABLE_MM_JUMPER);
    // The second connection gets an anonymous trunk and the permanent mark, the first a labelled
    // cable and no mark. Restoring must bring back each kind, and must not mix them up.
    cable_addAnonymousTrunk(end(ConnectionInterface(other)));
    cmInt_setConnectionPermanent(end(ConnectionInterface(other)), true);
    // Both ports are in use, so their connections have to give way before the two ports can be
    // joined. The joining is then refused, and both old connections must return.
    connectRecord(2, "0E.01", "0F.01");
    applyAll();
    EXPECT_EQ(messages(),
              Strings{"Record not processed. The selected switch ports can not be connected to each other."})
        << "the restored interfaces are not reported as disconnected";
    EXPECT_EQ(messageLines(), std::vector<int32_t>{2});
    EXPECT_EQ(ConnectionInterface(serial).getConnectedInterface(), port(escon, 0x01));
    EXPECT_EQ(ConnectionInterface(other).getConnectedInterface(), port(ficon, 0x01));
    tagCMINT* serialEnd = end(ConnectionInterface(serial));
    tagCMINT* otherEnd = end(ConnectionInterface(other));
    // The labelled cable must be the very same record again. The trunk on the other end is only
    // checked for its kind.
    EXPECT_EQ(serialEnd->lpCable, k1);
    EXPECT_EQ(k1->lTimeStamp, 0) << "in use again, not kept";
    EXPECT_FALSE(cmInt_isConnectionPermanent(serialEnd));
    ASSERT_NE(otherEnd->lpCable, nullptr);
    EXPECT_TRUE(cable_isAnonymousTrunk(otherEnd->lpCable));
    EXPECT_TRUE(cmInt_isConnectionPermanent(otherEnd));
}

TEST_F(ConnectSteps, APartnerThatAnotherRecordTookStaysWithItAndTheDisconnectionIsReported)
{
    tagDIR* escon = director(0x0E, {0x01}, "6535");
    tagDIR* ficon = director(0x0F, {0x01}, "6512");
    for (tagDIR* d : {escon, ficon})
        socketOf(d, 0x01)->lpHPort->eInstalled = 'Y';
    // A serial channel path of a type that only the ESCON director takes.
    tagPATH* chpid = parallelPath(0x20);
    // Turned from parallel to serial after it was made, so that it can stand on a switch port at
    // all.
    chpid->lInterfaceType = INTTYPE_SERIAL;
    path_findHChpid(chpid)->ulType = 3;
    connected(port(escon, 0x01), ci(chpid));
    tagCUINT* taker = serialCu("CT");
    const std::string text = "Disconnected " + ci(chpid).getShortName() + " from " + port(escon, 0x01).getShortName() +
                             ". Reason: " + IMPCONN_TO_ACCOMMODATE + ".";
    connectRecord(2, chpidKey(chpid).c_str(), "0F.01");
    connectRecord(3, cuKey(taker).c_str(), "0E.01");
    applyAll();
    EXPECT_EQ(messages(),
              (Strings{"Record not processed. The selected CHPID can not connect to the selected switch port.", text}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(ConnectionInterface(taker).getConnectedInterface(), port(escon, 0x01));
    EXPECT_FALSE(ci(chpid).isConnected());
}

TEST_F(ConnectSteps, ADaisyChainConnectsItsSecondControlUnitAfterTheFirst)
{
    tagPATH* chpid = parallelPath(0x10);
    // Records of the chain from its bottom up: the walk takes the first one
    // first all the same.
    connectRecord(2, (cci(0) + ".OUT").c_str(), (cci(1) + ".IN").c_str());
    connectRecord(3, chpidKey(chpid).c_str(), (cci(0) + ".IN").c_str());
    applyAll();
    EXPECT_TRUE(messages().empty()) << messages()[0];
    ASSERT_EQ(logcableSrc_getnSubCmInts(chpid), 2);
    EXPECT_EQ(logcableSrc_getSubCmInt(chpid, 0), hdr(parallel[0]));
    EXPECT_EQ(logcableSrc_getSubCmInt(chpid, 1), hdr(parallel[1])) << "at the chain position after CU1";
}

TEST_F(ConnectSteps, AConverterInADaisyChainWaitsForTheControlUnitAboveIt)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "the chain full" : "room in the chain");
        again();
        tagPATH* chpid = parallelPath(0x10);
        // With CABLESRC_MAX_HEADS interfaces hung on it already, the channel path refuses the next
        // one, which makes the top of the new chain fail.
        if (full) {
            tagCA* filler = CA_addToSegment(segment(labelled("FULL"), 0), "CA3");
            for (int32_t i = 0; i < CABLESRC_MAX_HEADS; ++i)
                hang(chpid, cuInt_addToCA(filler, ("F" + std::to_string(i)).c_str(), 0, INTTYPE_PARALLEL));
        }
        // The converter's bottom first: its edge waits for the one above its
        // top's partner.
        connectRecord(2, "P->S #1", cuKey(serial).c_str());
        connectRecord(3, chpidKey(chpid).c_str(), (cci(0) + ".IN").c_str());
        connectRecord(4, (cci(0) + ".OUT").c_str(), "P->S #1.IN");
        applyAll();
        if (!full) {
            EXPECT_TRUE(messages().empty()) << messages()[0];
            ASSERT_EQ(logcableSrc_getnSubCmInts(chpid), 2);
            EXPECT_EQ(logcableSrc_getSubCmInt(chpid, 0), hdr(parallel[0]));
            EXPECT_EQ(logcableSrc_getSubCmInt(chpid, 1), hdr(converter));
            EXPECT_EQ(cmInt_superObj(serial), hdr(converter));
            continue;
        }
        const Strings shown = messages();
        ASSERT_EQ(shown.size(), 2u) << "the converter's two records are one connection, refused once";
        EXPECT_EQ(shown[1], "Record not processed. This connection cannot be made because the connection in file "
                            "D:\\ data\\ TABLES.txt at line #000003 could not be made.");
        EXPECT_EQ(messageLines(), (std::vector<int32_t>{3, 2}));
        EXPECT_FALSE(ConnectionInterface(serial).isConnected());
    }
}

TEST_F(ConnectSteps, AChainWhoseFirstConnectionFailsAttemptsNothingBelowIt)
{
    tagPATH* chpid = parallelPath(0x10);
    // CU1 stands on another channel path, and goes back there.
    tagPATH* before = parallelPath(0x11);
    // Gives the first control unit a connection that the import has to undo before it tries the
    // new one. The test is about getting it back.
    connected(ConnectionInterface(parallel[0]), ci(before));
    // A full chain takes no further control unit.
    tagCA* filler = CA_addToSegment(segment(labelled("FULL"), 0), "CA3");
    for (int32_t i = 0; i < CABLESRC_MAX_HEADS; ++i)
        hang(chpid, cuInt_addToCA(filler, ("F" + std::to_string(i)).c_str(), 0, INTTYPE_PARALLEL));
    connectRecord(2, chpidKey(chpid).c_str(), (cci(0) + ".IN").c_str());
    connectRecord(3, (cci(0) + ".OUT").c_str(), (cci(1) + ".IN").c_str());
    // Nothing in the store may differ after the run, although a connection was taken apart and put
    // back in between.
    expectUnchanged([] { applyAll(); });
    const Strings shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Record not processed. This connection cannot be made because the connection in file "
                        "D:\\ data\\ TABLES.txt at line #000002 could not be made.");
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{2, 3})) << "CU1 is not reported as disconnected";
    EXPECT_FALSE(ConnectionInterface(parallel[1]).isConnected()) << "not attempted";
    EXPECT_EQ(cmInt_superObj(parallel[0]), hdr(before));
}

TEST_F(ConnectSteps, AnOutSideMustHangFromSomething)
{
    // A string without devices still has host interfaces, and its first one is not attached to a
    // controller.
    tagHOS* lone = string({});
    std::strcpy(lone->szName, "STR1");
    tagHOSINT* out = first<tagHOSINT>(lone->vlaHosInts);
    tagHOS* below = string({});
    std::strcpy(below->szName, "STR2");
    tagHOSINT* in = first<tagHOSINT>(below->vlaHosInts);
    const std::string outKey = iegen_siKey(out, "STR1") + ".OUT";
    struct Case {
        std::string source, target, message;
    };
    // An OUT side passes on a connection from above, so it needs one itself. The two kinds of
    // interface get different texts: a control unit is "not connected", a string interface is "not
    // connected to a controller".
    const std::vector<Case> cases = {
        {cci(0) + ".OUT", cci(1) + ".IN",
         "This connection cannot be made because \"" + cci(0) + ".OUT\" is not connected."},
        {outKey, iegen_siKey(in, "STR2") + ".IN",
         "This connection cannot be made because \"" + outKey + "\" is not connected to a controller."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        nextImport();
        connectRecord(2, c.source.c_str(), c.target.c_str());
        expectUnchanged([] { applyAll(); });
        EXPECT_EQ(messages(), Strings{"Record not processed. " + c.message});
    }
}

TEST_F(ConnectSteps, StringInterfacesJoinTheirDeviceInterfaceInChainOrder)
{
    tagDEVINT* cdi = devInt(segment(labelled("DC"), 0));
    std::vector<tagHOSINT*> sis;
    for (const char* name : {"STR1", "STR2"}) {
        tagHOS* hos = string({});
        std::strcpy(hos->szName, name);
        sis.push_back(first<tagHOSINT>(hos->vlaHosInts));
    }
    const std::string si1 = iegen_siKey(sis[0], "STR1"), si2 = iegen_siKey(sis[1], "STR2");
    connectRecord(2, (si1 + ".OUT").c_str(), (si2 + ".IN").c_str());
    // The device interface is the top of this chain. Its record comes last, yet STR1 must be hung
    // first and STR2 after it, which the positions 0 and 1 show.
    connectRecord(3, key(IETABLE_CDI, cdi).c_str(), si1.c_str());
    applyAll();
    EXPECT_TRUE(messages().empty()) << messages()[0];
    ASSERT_EQ(vla_size(cdi->vlaHosInts), 2);
    EXPECT_EQ(first<tagHOSINT>(cdi->vlaHosInts), sis[0]);
    EXPECT_EQ(reinterpret_cast<tagHOSINT*>(vla_get(cdi->vlaHosInts, 1)), sis[1]);
}

TEST_F(ConnectSteps, ACycleOfPredecessorsFailsEachEdgeOnceAndConnectsNothing)
{
    connectRecord(2, (cci(0) + ".OUT").c_str(), (cci(1) + ".IN").c_str());
    connectRecord(3, (cci(1) + ".OUT").c_str(), (cci(0) + ".IN").c_str());
    expectUnchanged([] { applyAll(); });
    const std::string text = "Record not processed. This connection cannot be made because the connection in file "
                             "D:\\ data\\ TABLES.txt at line #00000";
    // The first edge's walk meets it again above the second, which is refused
    // first, naming it; then the first, naming the second.
    EXPECT_EQ(messages(), (Strings{text + "2 could not be made.", text + "3 could not be made."}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{3, 2}));
}

TEST_F(ConnectSteps, ALongDaisyChainIsWalkedWithoutRecursion)
{
    // Records from the bottom of the chain up, so that the first edge tried
    // has every other one above it.
    constexpr int32_t kChain = 10000;
    tagPATH* chpid = parallelPath(0x10);
    // A hundred interfaces a controller: a connection counts its controller's.
    std::vector<tagCUINT*> chain;
    tagCA* adapter = nullptr;
    for (int32_t i = 0; i < kChain; ++i) {
        // Every hundredth interface starts a new controller, so 10000 interfaces spread over the
        // controllers D0 to D99 and are called P0 to P99 on each.
        if (i % 100 == 0)
            adapter = CA_addToSegment(segment(labelled(("D" + std::to_string(i / 100)).c_str()), 0), "CA3");
        chain.push_back(cuInt_addToCA(adapter, ("P" + std::to_string(i % 100)).c_str(), 0, INTTYPE_PARALLEL));
    }
    for (int32_t i = kChain - 1; i >= 1; --i)
        connectRecord(2 + kChain - i, (cuKey(chain[i - 1]) + ".OUT").c_str(), (cuKey(chain[i]) + ".IN").c_str());
    connectRecord(2 + kChain, chpidKey(chpid).c_str(), (cuKey(chain[0]) + ".IN").c_str());
    applyAll();
    // The chain holds what a channel path holds; each edge below is refused
    // once.
    EXPECT_EQ(logcableSrc_getnSubCmInts(chpid), CABLESRC_MAX_HEADS);
    // There are 10000 edges, 9999 between interfaces and one from the channel path. As many
    // succeed as the path holds, and each of the rest gives exactly one message.
    EXPECT_EQ(messages().size(), static_cast<size_t>(kChain - CABLESRC_MAX_HEADS));
}

TEST_F(ConnectSteps, TheNamedConverterTakesThePlaceOfTheOneTheConnectionMade)
{
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "the named converter in use" : "the named converter free");
        again();
        tagPATH* chpid = parallelPath(0x10);
        tagCUINT* elsewhere = serialCu("CT");
        if (inUse) {
            // Joining a serial interface to a parallel channel path makes a converter in between.
            // It is then exchanged for the named one, so that the name is taken before the import
            // starts.
            connected(ConnectionInterface(elsewhere), ci(parallelPath(0x11)));
            auto* made = reinterpret_cast<tagCONNECTOR*>(cmInt_superObj(elsewhere));
            ASSERT_NE(made, nullptr);
            converter_replace(converter, made);
        }
        // Two records describe one connection: the first leads into the converter, the second out
        // of it. They have to be matched before anything is connected.
        connectRecord(2, chpidKey(chpid).c_str(), "P->S #1.IN");
        connectRecord(3, "P->S #1", cuKey(serial).c_str());
        applyAll();
        EXPECT_TRUE(messages().empty()) << messages()[0];
        EXPECT_EQ(cmInt_superObj(serial), hdr(converter));
        EXPECT_EQ(cableSrc_logSuper(converter), hdr(chpid));
        if (inUse) {
            auto* replacement = reinterpret_cast<tagCONNECTOR*>(cmInt_superObj(elsewhere));
            ASSERT_NE(replacement, nullptr);
            // The other connection may not be broken by losing its converter. It gets a new one of
            // the same kind, while the named one moves to the connection of the records.
            EXPECT_NE(replacement, converter);
            EXPECT_EQ(replacement->wKind, CONNECTOR_PARALLEL_TO_SERIAL) << "a new converter of its kind";
        }
    }
}

TEST_F(ConnectSteps, TheCablingStepGivesEachConnectionTheCableAndMarkItsRecordAsks)
{
    struct Case {
        const char* name;
        const char* before; // the cable on the connection first: a label, "<anon>" or none
        Fields more;
        const char* after;
        bool permanentBefore, permanentAfter;
    };
    // The wanted cable is given as a name, "<anon>" for some anonymous trunk, "<same>" for the
    // very record from before, or null for none. Asking for an anonymous trunk where there is one
    // changes nothing. The mark changes only through the Permanent field and leaves the cable
    // alone.
    const std::vector<Case> cases = {
        {"an anonymous trunk kept", "<anon>", {{"Cable ID", "<Anonymous Trunk>"}}, "<same>", false, false},
        {"a labelled cable replaced", "K1", {{"Cable ID", "<Anonymous Trunk>"}}, "<anon>", false, false},
        {"a cable moved here", nullptr, {{"Cable ID", "S1"}}, "S1", false, false},
        {"marked permanent", nullptr, {{"Permanent", "1"}}, nullptr, false, true},
        {"the mark cleared", "K1", {{"Permanent", "0"}}, "K1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        const ConnectionInterface lower(serial);
        connected(lower, port(dir, 0x1E));
        tagCMINT* cableEnd = end(lower);
        tagCABLE* first = nullptr;
        if (c.before != nullptr)
            first = std::string(c.before) == "<anon>" ? cable_addAnonymousTrunk(cableEnd)
                                                      : cabled(cableEnd, c.before, CABLE_MM_JUMPER);
        // Set in every case, also to false, so that the expected mark afterwards depends on the
        // record alone.
        cmInt_setConnectionPermanent(cableEnd, c.permanentBefore);
        // S1 on another connection, in use there.
        tagDIR* other = director0D();
        tagCUINT* holder = serialCu("CT");
        connected(ConnectionInterface(holder), port(other, 0x21));
        tagCABLE* s1 = cable_markAsNonLIFO(cable_saveNew("S1", CABLE_MM_JUMPER, ""));
        // S1 is in use elsewhere in all cases, but only the third one asks for it. A cable serves
        // one connection, so there the old end must lose it.
        cable_assign(s1, end(ConnectionInterface(holder)));

        connectRecord(2, cuKey(serial).c_str(), "0A.1E", c.more);
        applyAll();
        EXPECT_TRUE(messages().empty()) << messages()[0];
        ASSERT_EQ(end(lower), cableEnd);
        const std::string after = c.after == nullptr ? "" : c.after;
        if (after.empty()) {
            EXPECT_EQ(cableEnd->lpCable, nullptr);
        } else if (after == "<same>") {
            EXPECT_EQ(cableEnd->lpCable, first);
        } else if (after == "<anon>") {
            ASSERT_NE(cableEnd->lpCable, nullptr);
            EXPECT_TRUE(cable_isAnonymousTrunk(cableEnd->lpCable));
            EXPECT_NE(first->lTimeStamp, 0) << "the labelled cable is kept";
        } else {
            ASSERT_NE(cableEnd->lpCable, nullptr);
            EXPECT_STREQ(cableEnd->lpCable->szName, c.after);
        }
        if (after == "S1") {
            EXPECT_EQ(end(ConnectionInterface(holder))->lpCable, nullptr) << "the old end loses it";
            // The cable passes straight from one connection to the other, so it gets no time stamp
            // as a cable taken out of use would.
            EXPECT_EQ(s1->lTimeStamp, 0) << "not kept";
        }
        EXPECT_EQ(cmInt_isConnectionPermanent(cableEnd), c.permanentAfter);
    }
}

TEST_F(ConnectSteps, OnlyASerialConnectionWithoutConvertersMayBeMarkedPermanent)
{
    tagPATH* chpid = parallelPath(0x10);
    tagPATH* other = parallelPath(0x11);
    connectRecord(2, chpidKey(chpid).c_str(), "P->S #1.IN", {{"Permanent", "1"}});
    connectRecord(3, "P->S #1", cuKey(serial).c_str());
    connectRecord(4, chpidKey(other).c_str(), (cci(0) + ".IN").c_str(), {{"Permanent", "1"}});
    applyAll();
    // The texts begin with "Permanent not processed" and not with "Record not processed", because
    // only the mark is refused. The connections themselves are made.
    EXPECT_EQ(messages(),
              (Strings{"Permanent not processed. Connections involving converters may not be marked as permanent.",
                       "Permanent not processed. Only connections between serial interfaces may be marked as "
                       "permanent."}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(cmInt_superObj(serial), hdr(converter)) << "connected all the same";
    EXPECT_FALSE(cmInt_isConnectionPermanent(reinterpret_cast<tagCMINT*>(converter)));
    EXPECT_FALSE(cmInt_isConnectionPermanent(reinterpret_cast<tagCMINT*>(parallel[0])));
}

TEST_F(ConnectSteps, TheProgressMovesInSevenSharesOfTheRecords)
{
    tagDIR* other = director0D();
    (void)other;
    connectRecord(2, cuKey(serial).c_str(), "0D.20");
    connectRecord(3, link(0).c_str(), cci(0).c_str());
    // Two records in seven shares make 14 steps, and the percentage is cut to a whole number: 2 of
    // 14 gives 14, 4 gives 28 and 6 gives 42.
    ieProgress_start("Processing CONNECT records", 14);
    // Takes the steps one at a time, where the other tests let applyAll() do the whole run, so
    // that the status text can be read in between.
    auto r = run(1);
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (14% complete)");
    r->rejectSharedCables();
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (28% complete)");
    r->matchConverters();
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (42% complete)");
    r->disconnectSerial();
    r->connectSerial();
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (57% complete)") << "at 4n and the serial record";
    r->connectParallel();
    // The records count from 0 within a share. The serial record is number 0, so its share stands
    // at 8 of 14, or 57. The parallel one is number 1, which gives 10 + 1 of 14, or 78.
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (78% complete)") << "at 5n and the parallel record";
    r->cableEdges();
    r->finish();
    EXPECT_STREQ(msgstack_top(), "Processing CONNECT records (100% complete)");
    EXPECT_TRUE(messages().empty()) << messages()[0];
}

TEST_F(ConnectSteps, ConverterPositionsApplyToConvertersInUseEachOnce)
{
    struct Case {
        const char* name;
        bool serialToParallel;
        bool inUse;
        std::vector<const char*> positions; // one CONVERTR record each
        int32_t lane;                       // afterwards, from 7 before
        Strings messages;
    };
    // Whether a position is taken depends on the kind of the converter and on its being in use. A
    // free converter is passed over without a message. In the last case Bottom wins and the second
    // record is dropped silently, although Top alone on the same kind is refused with a text.
    const std::vector<Case> cases = {
        {"Bottom", false, true, {"Bottom"}, 95, {}},
        {"Top on a P->S",
         false,
         true,
         {"Top"},
         7,
         {"Position not processed. P->S converters may only appear in the 'Bottom' position."}},
        {"Top on an S->P", true, true, {"Top"}, 19, {}},
        {"not in use", false, false, {"Bottom"}, 7, {}},
        {"taken once", false, true, {"Bottom", "Top"}, 95, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        tagCONNECTOR* named = converter;
        if (c.serialToParallel) {
            named = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
            std::strcpy(named->szName, "S->P #1");
        }
        if (c.inUse) {
            // A serial channel path above a parallel interface, or the other
            // way round, puts a converter in between.
            tagPATH* above = parallelPath(0x10);
            tagCUINT* below = serial;
            // The kind of the converter follows from which end is serial. For S->P the channel
            // path above becomes serial and the interface below parallel; otherwise the path stays
            // parallel over a serial interface.
            if (c.serialToParallel) {
                above->lInterfaceType = INTTYPE_SERIAL;
                below = parallel[0];
            }
            connected(ConnectionInterface(below), ci(above));
            auto* made = reinterpret_cast<tagCONNECTOR*>(cmInt_superObj(below));
            ASSERT_NE(made, nullptr);
            // The named converter can only stand in for one of its own kind, so this must hold
            // before the exchange.
            ASSERT_EQ(made->wKind, named->wKind);
            converter_replace(named, made);
        }
        // A start value that no accepted position produces, so a result of 7 means that the
        // position was left alone.
        named->lLogicalPos = 7;
        int32_t line = 2;
        for (const char* position : c.positions)
            add(IETABLE_CONVERTER, named->szName, line++, {{"Position", position}});
        applyAll();
        EXPECT_EQ(named->lLogicalPos, c.lane);
        EXPECT_EQ(messages(), c.messages);
        // Another status text may lie beneath, or none at all. Only the text of the converter step
        // must be gone.
        const char* top = msgstack_top();
        EXPECT_TRUE(top == nullptr || std::string(top) != "Assigning converter positions...") << "popped again";
    }
}

TEST_F(ConnectSteps, BackingOutTheUnitRestoresTheStoreAfterAFullRun)
{
    tagDIR* other = director0D();
    tagPATH* chpid = parallelPath(0x10);
    // The named converter in use elsewhere, a serial interface to be moved,
    // and a cable to be taken from another connection.
    tagCUINT* elsewhere = serialCu("CT");
    connected(ConnectionInterface(elsewhere), ci(parallelPath(0x11)));
    converter_replace(converter, reinterpret_cast<tagCONNECTOR*>(cmInt_superObj(elsewhere)));
    connected(ConnectionInterface(serial), port(dir, 0x1E));
    tagCUINT* mover = serialCu("CM");
    connected(ConnectionInterface(mover), port(other, 0x21));
    cabled(end(ConnectionInterface(mover)), "K2", CABLE_MM_JUMPER);
    tagCUINT* holder = serialCu("CH");
    connected(ConnectionInterface(holder), port(other, 0x20));
    tagCABLE* s1 = cable_markAsNonLIFO(cable_saveNew("S1", CABLE_MM_JUMPER, ""));
    cable_assign(s1, end(ConnectionInterface(holder)));
    connectRecord(2, chpidKey(chpid).c_str(), "P->S #1.IN");
    connectRecord(3, "P->S #1", cuKey(serial).c_str());
    // One record touches three connections' worth of state: the mover leaves port 0D.21, takes
    // 0D.20 from the holder, and takes the holder's cable S1 as well, with the permanent mark on
    // top.
    connectRecord(4, cuKey(mover).c_str(), "0D.20", {{"Cable ID", "S1"}, {"Permanent", "1"}});
    tagPATH* trunked = parallelPath(0x12);
    connectRecord(5, chpidKey(trunked).c_str(), (cci(0) + ".IN").c_str(), {{"Cable ID", "<Anonymous Trunk>"}});
    // The checks inside make sure that the run really changed things. Without them, a run that did
    // nothing would pass the comparison after the back-out.
    backedOut([&] {
        applyAll();
        EXPECT_EQ(cmInt_superObj(serial), hdr(converter));
        EXPECT_NE(cmInt_superObj(elsewhere), hdr(converter));
        EXPECT_EQ(ConnectionInterface(mover).getConnectedInterface(), port(other, 0x20));
        EXPECT_EQ(end(ConnectionInterface(mover))->lpCable, s1);
        EXPECT_EQ(cmInt_superObj(parallel[0]), hdr(trunked));
        EXPECT_TRUE(cable_isAnonymousTrunk(reinterpret_cast<tagCMINT*>(parallel[0])->lpCable));
    });
    // The three notices are for the first serial interface leaving 0A.1E, the mover leaving 0D.21
    // and the holder losing 0D.20. They remain readable after the model has been backed out.
    EXPECT_EQ(messages().size(), 3u) << "the moved serial interfaces and the port the mover took";
}

} // namespace

// Ports chained and their connections moved on the host through the online
// backend: the requests as the host gets them, the model relinked from the
// host's answer, and refusals that leave every link as it was.
#include <gtest/gtest.h>

#include <string>

#include "hi/hswitchhost.h"
#include "hi/lhobj.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;

using PortChain = hitest::SwitchStandInTest;

// The three ports of the fixture are 04, 05 and 06. The request names the first port as its object
// and the second as its secondary object, each with the switch as its path.
TEST_F(PortChain, PortsAreChainedOnTheHostFirstAndARefusalLinksNothing)
{
    ASSERT_EQ(HPort_connectHPort(ports[0], ports[1]), 0);
    const auto sent = requestsOn(HRB_PORT);
    ASSERT_EQ(sent.size(), 1u);
    const uint8_t* hrb = sent[0].hrb.data();
    EXPECT_EQ(sent[0].function, HRB_CONNECT);
    EXPECT_EQ(sent[0].application, "HRB_CONNECT(PORT-PORT)");
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_NR), 0x04u);
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE), HRB_SWITCH);
    EXPECT_EQ(le_get32(hrb + HRB_OBJ_PATH + HRB_PATH_NR), SWITCH);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_CODE), HRB_PORT);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_NR), 0x05u);
    EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_PATH_NR), SWITCH);
    // The link is kept on both sides, so both pointers have to change together.
    EXPECT_EQ(ports[0]->lpHPortPartner, ports[1]);
    EXPECT_EQ(ports[1]->lpHPortPartner, ports[0]);

    // A port with itself, a port chained already: refused, nothing linked.
    const HomRecord before = storedPort(0x06);
    EXPECT_EQ(lowCode(HPort_connectHPort(ports[2], ports[2])), REFUSED);
    EXPECT_EQ(lowCode(HPort_connectHPort(ports[2], ports[0])), REFUSED);
    EXPECT_EQ(ports[2]->lpHPortPartner, nullptr);
    EXPECT_EQ(ports[0]->lpHPortPartner, ports[1]);
    // Compares the whole record the host holds for port 06, so a change on the host's side would
    // show as well as one in the model.
    EXPECT_EQ(storedPort(0x06), before);

    ASSERT_EQ(HPort_disconnectHPort(ports[0], ports[1]), 0);
    EXPECT_EQ(requestsOn(HRB_PORT).back().application, "HRB_DISCONNECT(PORT)");
    EXPECT_EQ(ports[0]->lpHPortPartner, nullptr);
    EXPECT_EQ(lowCode(HPort_disconnectHPort(ports[0], ports[1])), REFUSED) << "no longer chained";
}

// Gives port 04 something of each kind that a move carries: a channel path, a control unit and a
// name. Ports 05 and 06 stay free as targets.
class PortMoveHost : public hitest::SwitchStandInTest {
protected:
    void SetUp() override
    {
        SwitchStandInTest::SetUp();
        // CHPID 20 and control unit 0100 on port 04, named DASD.
        ASSERT_EQ(HPort_connectHChpid(ports[0], chpid), 0);
        ASSERT_EQ(HCu_connectHPort(cu, ports[0]), 0);
        // The name is put straight into the host's store and then copied into the model by hand,
        // since both must agree before a move is compared.
        HomRecord named = storedPort(0x04);
        kwbtest::UpkoBuilder::text(named, 16, 24, "DASD");
        host().put(named);
        std::strcpy(ports[0]->szName, "DASD");
        // Drops the requests of the connects, so that a test finds only its own in the log.
        server().clearLog();
    }
};

TEST_F(PortChain, AChpidConnectIsKeptByTheHostAndARefusalLinksNothing)
{
    ASSERT_EQ(HPort_connectHChpid(ports[0], chpid), 0);
    // The record keeps the switch number times 256 plus the port, plus one, so that 0 is left to
    // mean no port. Port 04 on a switch 1A would be 1A04 and stored as 1A05; the disconnect below
    // brings the field back to 0.
    EXPECT_EQ(le_get32(stored("CPI ", 8, 0x20).data() + 224), (SWITCH << 8 | 0x04) + 1u);
    EXPECT_EQ(chpid->lpHPort, ports[0]);
    EXPECT_EQ(lowCode(HPort_connectHChpid(ports[1], chpid)), REFUSED) << "one port per CHPID";
    // The refused port must not list the CHPID either, and the CHPID must still point to its first
    // port.
    EXPECT_EQ(vla_size(ports[1]->vlaHChpids), 0);
    EXPECT_EQ(lowCode(HPort_disconnectHChpid(ports[1], chpid)), REFUSED) << "not on that port";
    EXPECT_EQ(chpid->lpHPort, ports[0]);
    ASSERT_EQ(HPort_disconnectHChpid(ports[0], chpid), 0);
    EXPECT_EQ(le_get32(stored("CPI ", 8, 0x20).data() + 224), 0u);
    EXPECT_EQ(chpid->lpHPort, nullptr);
}

TEST_F(PortMoveHost, AMoveSendsThePairsAndRelinksThePortsAsTheHostNowHasThem)
{
    // The list is read in pairs of source and target: here the connections of port 04 go to port
    // 05.
    ASSERT_EQ(HPortSet_moveConnections(list({ports[0], ports[1]}), 1), 0);
    const auto moves = requestsOn(HRB_PORT);
    ASSERT_FALSE(moves.empty());
    // Other requests on ports may come before the move, so the last one is taken.
    const HomLoggedRequest& move = moves.back();
    EXPECT_EQ(move.function, HRB_SET);
    EXPECT_EQ(move.application, "HRB_SET(PORT) MOVE PORT CONNECTI") << "as far as the block holds it";
    ASSERT_EQ(move.records.size(), 2u);
    EXPECT_EQ(le_get32(move.records[0].data() + 8), 0x04u);
    EXPECT_EQ(le_get32(move.records[1].data() + 8), 0x05u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(move.records[0].data() + 16), 4), "    ")
        << "the source's name is emptied";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(move.records[1].data() + 16), 4), "DASD");

    EXPECT_EQ(vla_size(ports[0]->vlaHChpids), 0);
    EXPECT_EQ(vla_size(ports[0]->vlaHCus), 0);
    // What hung on port 04 is found from both ends: its lists are empty, and the CHPID and control
    // unit now belong to port 05.
    EXPECT_EQ(chpid->lpHPort, ports[1]);
    ASSERT_EQ(vla_size(ports[1]->vlaHCus), 1);
    EXPECT_EQ(vla_get(ports[1]->vlaHCus, 0), reinterpret_cast<intptr_t>(cu));
    EXPECT_STREQ(ports[1]->szName, "DASD");
    EXPECT_STREQ(ports[0]->szName, "");
}

TEST_F(PortMoveHost, ARefusedMoveLeavesEveryLinkAndOddOrEmptyListsSendNothing)
{
    // The chain from 05 to 06 gives the refusal one more link that it could break.
    ASSERT_EQ(HPort_connectHPort(ports[1], ports[2]), 0);
    answer(HRB_SET, HRB_PORT, {}, REFUSED);
    // Two pairs, 04 to 05 and 05 to 04, which together ask for a swap.
    EXPECT_EQ(lowCode(HPortSet_moveConnections(list({ports[0], ports[1], ports[1], ports[0]}), 1)), REFUSED);
    EXPECT_EQ(chpid->lpHPort, ports[0]);
    EXPECT_EQ(vla_size(ports[0]->vlaHCus), 1);
    EXPECT_EQ(ports[1]->lpHPortPartner, ports[2]);
    EXPECT_STREQ(ports[0]->szName, "DASD");

    server().clearLog();
    // No pairs is no work and counts as success, while three ports leave a source without a target
    // and are an internal failure. Neither may reach the host.
    EXPECT_EQ(HPortSet_moveConnections(list({}), 1), 0);
    EXPECT_INTERNAL_FAILURE(HPortSet_moveConnections(list({ports[0], ports[1], ports[2]}), 0));
    EXPECT_TRUE(requestsOn(HRB_PORT).empty());
}

TEST_F(PortMoveHost, ASwapExchangesConnectionsAndNamesAndTheChainFollows)
{
    ASSERT_EQ(HPort_connectHPort(ports[1], ports[2]), 0);
    std::strcpy(ports[1]->szName, "TAPE");
    HomRecord named = storedPort(0x05);
    kwbtest::UpkoBuilder::text(named, 16, 24, "TAPE");
    host().put(named);
    // The record of port 05 was changed in the store behind the caches, so they are emptied to
    // have the swap start from the name TAPE.
    lh_termCaches();
    lh_initCaches();
    ASSERT_EQ(HPortSet_moveConnections(list({ports[0], ports[1], ports[1], ports[0]}), 1), 0);
    EXPECT_EQ(chpid->lpHPort, ports[1]);
    EXPECT_EQ(vla_size(ports[1]->vlaHCus), 1);
    // Port 05 was chained to 06 and its connections went to 04, so 06 now has 04 as its partner,
    // and 05, which took over the unchained side, has none.
    EXPECT_EQ(ports[0]->lpHPortPartner, ports[2]);
    EXPECT_EQ(ports[2]->lpHPortPartner, ports[0]);
    EXPECT_EQ(ports[1]->lpHPortPartner, nullptr);
    EXPECT_STREQ(ports[0]->szName, "TAPE");
    EXPECT_STREQ(ports[1]->szName, "DASD");
}

// Faults of the host on the way: the move itself, then the second range of
// a configuration's port configurations; neither changes the model or
// leaves a list behind, and the failing request is the one meant.
TEST_F(PortMoveHost, FaultLineARefusedMoveAndARefusedSecondRangeLeaveTheModel)
{
    // The UPKO holds the configuration and its port configurations.
    HomRecord sci = kwbtest::UpkoBuilder::record("SCI ", 88);
    kwbtest::UpkoBuilder::text(sci, 8, 8, "CFG");
    kwbtest::UpkoBuilder::number(sci, 16, SWITCH);
    host().put(sci);
    std::vector<LHPCI> configs;
    // The port configurations go out in ranges of 70: ports 0 to 69, 70 to 139, and 140 alone.
    // With 141 ports there is a third range whose absence can be checked after the second is
    // refused.
    for (uint32_t port = 0; port < 141; ++port) {
        host().put(pci(SWITCH, "CFG", port));
        configs.push_back(portConfig(SWITCH, "CFG", port, 'P'));
    }
    // The ports' records cached and the host change open (by the fixture's
    // connects), so that the move is the next request.
    void* cached = nullptr;
    ASSERT_EQ(HObj_getLHObj(ports[0], &cached, &lhPOICache), 0);
    // Lets the given number of requests pass and refuses the one after. The log is cleared at the
    // same time, so its entries count from the same point as the skip.
    const auto failAfter = [&](int skip) {
        HomFaults faults;
        faults.count = 1;
        faults.returnCode = REFUSED;
        faults.skip = skip;
        server().setFaults(faults);
        server().clearLog();
    };
    int32_t empty = 0;
    // Counted before the calls under test, so that a list they leave behind shows in the
    // difference at the end.
    const int32_t lists = ocl_countOutstanding(&empty);
    // Notes the state of the model's store; the comparison after the refusal shows whether any
    // object was changed on the way.
    StoreNote* note = comp_noteStore();
    failAfter(0);
    EXPECT_EQ(lowCode(HPortSet_moveConnections(list({ports[0], ports[1]}), 1)), REFUSED);
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].function, HRB_SET);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(chpid->lpHPort, ports[0]);

    note = comp_noteStore();
    LHSCI record{};
    std::strcpy(record.szId, "CFG");
    record.ulSwitchNum = static_cast<int32_t>(SWITCH);
    // The configuration and the first range pass, the second range is refused.
    failAfter(2);
    EXPECT_EQ(lowCode(HSwitch_updateConfig(&record, configs)), REFUSED);
    const auto& sent = server().requests();
    ASSERT_EQ(sent.size(), 3u) << "the configuration, the first range, the refused second";
    EXPECT_EQ(sent[2].object, HRB_PORTCON);
    EXPECT_EQ(sent[2].records.size(), 70u);
    EXPECT_EQ(stored("PCI ", 8, 140)[32], 0) << "the third range is not sent";
    // The host does not take back what it accepted before the refusal, so the UPKO is partly
    // updated while the model stays as it was.
    EXPECT_EQ(stored("PCI ", 8, 0)[32], 'P') << "the first range stays applied";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // The one more is the list built for the refused move, which was made after the count was
    // taken.
    EXPECT_EQ(ocl_countOutstanding(&empty), lists + 1) << "only the test's own list is left";
    EXPECT_EQ(msgstack_top(), nullptr);
}

} // namespace

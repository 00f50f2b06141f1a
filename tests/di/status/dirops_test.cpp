// The switch status: the texts of its records, which hosts are asked about
// which switch device, the order of the records, the paths and logical
// paths of each record's own device, and the diagram refresh of a set of
// switches from the focus host.
#include "di/dirops.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "di/diagstat.h"
#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hobj.h"
#include "objs/msgcat.h"
#include "statusquery_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PathEntry;
using kwbtest::SwitchEntry;

// Runs the switch status query and the diagram refresh against replies queued beforehand, then
// checks both the requests sent and the records or switch fields filled from the replies. The
// query works device by device and asks for status, paths and logical paths in turn, so replies
// must be queued in that order. The refresh sends one status request through the focus host for a
// whole set of switches. Hosts have to be registered before either call, since the images decide
// which devices are asked about.
constexpr uint32_t kSwDevA = 0x0E100000; // seen by P1
// The device number stands in the upper half of the key: 0x0E110000 is device 0E11.
constexpr uint32_t kSwDevD = 0x0E110000; // seen by P2
constexpr uint32_t kSwDevB = 0x0E200000; // of the second switch, seen by P1

// Switch 21 with its devices 0E10 (P1's) and 0E11 (P2's) on one control
// unit behind its internal port, bound to a director whose internal string
// holds them; CHPID 40 of P1 (LP1 and LP2) leads to the control unit.
class SwitchStatus : public kwbtest::StatusQuerySeam {
protected:
    void SetUp() override
    {
        StatusQuerySeam::SetUp();
        subsystp_createDefault();
        stringtp_createDefault();
        sw21 = cupSwitch(0x21, 0xE10, {{kSwDevA, p1}, {kSwDevD, p2}}, chpid40);
    }
    bool query(tagHSWITCH* hswitch) { return HSwitch_getStatusInfo(hswitch, infos, mainWindow()); }
    // Reduces the records to device key and host name in their stored order, so one comparison
    // checks both content and sorting.
    std::vector<std::pair<uint32_t, std::string>> order() const
    {
        std::vector<std::pair<uint32_t, std::string>> records;
        for (const HSwitchStatusInfo& info : infos)
            records.emplace_back(info.switchDevice, info.applName);
        return records;
    }
    // One switch device's three answers: the status, its paths, its
    // logical paths.
    void answerDevice(const std::vector<std::pair<std::string, uint32_t>>& hosts, uint32_t key)
    {
        // Status takes one record per host, while paths and logical paths each take a single
        // record with one entry per host. Call this once per device, in the order the query visits
        // the devices.
        std::vector<std::vector<uint8_t>> status;
        std::vector<PathEntry> paths, lpe;
        for (const auto& [appl, chpid] : hosts) {
            status.push_back(kwbtest::iseqRecord(appl, {{.key = key, .opStatus = 6u << 24}}));
            paths.push_back({appl, chpid, 0x0000FF00u, 0x80000000u});
            // The logical path gets the next CHPID number, 0x41 for 0x40, so a mix-up of the two
            // lists would show.
            lpe.push_back({appl, chpid + 1, 0, 0, 0xC0000000u});
        }
        reply(status);
        reply({kwbtest::idrqRecord(paths)});
        reply({kwbtest::idrqRecord(lpe)});
    }

    tagHSWITCH* sw21 = nullptr;
    std::vector<HSwitchStatusInfo> infos;
};

TEST_F(SwitchStatus, TheOperationalStatusCodeStandsInTheTopByteAlone)
{
    HSwitchStatusInfo info;
    // The code is shifted into the top byte: 3 becomes 0x03000000 and has a text. With bit 0 also
    // set the value is 0x03000001, which no longer matches.
    info.opStatus = 3u << 24;
    EXPECT_EQ(info.getOpStatusString(), "Hardware error");
    info.opStatus |= 1;
    EXPECT_EQ(info.getOpStatusString(), "no data available");
    info.scpState = (1u << 31) | (1u << 13);
    // Both set bits give a text, bit 31 ahead of bit 13.
    EXPECT_EQ(info.getSCPStateStrings(), (std::vector<std::string>{"Boxed", "Operational"}));
}

TEST_F(SwitchStatus, WithoutSkeldaHostsNothingIsAsked)
{
    expectWarning(RingString(7325));
    EXPECT_FALSE(query(sw21));
    EXPECT_TRUE(asked().empty());
}

TEST_F(SwitchStatus, ASwitchWhoseDevicesNoSkeldaHostUsesIsNotAsked)
{
    tagHSWITCH* sw22 = cupSwitch(0x22, 0xE20, {{kSwDevB, p1}});
    // The only host runs on P2, while the switch's one device belongs to P1, so the query ends
    // before a request is sent.
    image("SYSD", "APPLD", "P2");
    expectWarning("None of the Skelda hosts are allocated to this switch.");
    EXPECT_FALSE(query(sw22));
    EXPECT_TRUE(asked().empty());
}

TEST_F(SwitchStatus, EachRecordCarriesThePathsAndLogicalPathsOfItsOwnDevice)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSD", "APPLD", "P2");
    answerDevice({{"APPLA", 0x40}}, kSwDevA);
    answerDevice({{"APPLD", 0x50}}, kSwDevD);
    ASSERT_TRUE(query(sw21));
    ASSERT_EQ(order(), (std::vector<std::pair<uint32_t, std::string>>{{kSwDevA, "APPLA"}, {kSwDevD, "APPLD"}}));
    // The expected CHPIDs differ per device, so paths attached to the wrong record would be
    // noticed.
    for (const auto& [k, chpid] : {std::pair<size_t, uint32_t>{0, 0x40}, {1, 0x50}}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(infos[k].paths.size(), 1u);
        EXPECT_EQ(infos[k].paths[0].chpid, chpid);
        EXPECT_EQ(infos[k].lpeChpids, std::vector<uint32_t>{chpid + 1});
        EXPECT_EQ(infos[k].getOpStatusString(), "Operational");
    }
    const std::vector<kwbtest::AskedRequest> requests = asked();
    // Two devices with three requests each.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].object, HRB_SWITCH);
    // Only the host on P1 is asked about P1's device; APPLD appears first in the fourth request.
    EXPECT_EQ(requests[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(requests[0].objectsOf(HRB_DEV), std::vector<uint32_t>{kSwDevA});
    EXPECT_EQ(requests[1].hrb32(HRB_OBJ_NR), kSwDevA);
    EXPECT_EQ(requests[2].object, HRB_PCU);
    EXPECT_EQ(requests[2].lists.objects, std::vector<uint32_t>{0xE10}) << "the device's first control unit";
    EXPECT_EQ(requests[3].lists.scope, std::vector<std::string>{"APPLD"});
    EXPECT_EQ(requests[3].objectsOf(HRB_DEV), std::vector<uint32_t>{kSwDevD});
    const std::string retrieving = RingString(7379);
    const std::string lpe = RingString(7355);
    // The text on top of the stack at each request: the same one for status and paths, another for
    // the logical paths, then all three again for the second device.
    EXPECT_EQ(stackTops, (std::vector<std::string>{retrieving, retrieving, lpe, retrieving, retrieving, lpe}));
}

TEST_F(SwitchStatus, RecordsOfALowerSwitchDeviceComeFirstThenByHost)
{
    // Registered in the order D, B, A, so that neither the registry order nor the reply order
    // gives the expected result by chance.
    image("SYSD", "APPLD", "P2");
    image("SYSB", "APPLB", "P1", "LP2");
    image("SYSA", "APPLA", "P1", "LP1");
    answerDevice({{"APPLB", 0x40}, {"APPLA", 0x40}}, kSwDevA);
    answerDevice({{"APPLD", 0x50}}, kSwDevD);
    ASSERT_TRUE(query(sw21));
    EXPECT_EQ(order(), (std::vector<std::pair<uint32_t, std::string>>{
                           {kSwDevA, "APPLA"}, {kSwDevA, "APPLB"}, {kSwDevD, "APPLD"}}));
    EXPECT_EQ(asked()[0].lists.scope, (std::vector<std::string>{"APPLB", "APPLA"})) << "in registry order";
}

TEST_F(SwitchStatus, FaultsOfTheStatusReply)
{
    image("SYSA", "APPLA", "P1", "LP1");
    struct Case {
        const char* name;
        std::vector<uint8_t> record;
    };
    // One device is asked about, so exactly one entry is accepted. The last case holds one entry
    // but states a count of 0x7FFFFFFF, which must be refused.
    const std::vector<Case> cases = {
        {"two entries", kwbtest::iseqRecord("APPLA", {{.key = kSwDevA}, {.key = kSwDevA}})},
        {"no entry", kwbtest::iseqRecord("APPLA", {})},
        {"count past the record", kwbtest::iseqRecord("APPLA", {{.key = kSwDevA}}, 0x7FFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records and logged errors of an earlier case would otherwise count in this one.
        infos.clear();
        diClearHIErrorLog();
        reply({c.record});
        expectHostError();
        EXPECT_FALSE(query(sw21));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
        EXPECT_TRUE(infos.empty());
    }
    // A reply without records is not a host error: it brings a warning, and the query still
    // returns false.
    reply({});
    expectWarning("None of the Skelda hosts gave a response concerning this switch.");
    EXPECT_FALSE(query(sw21));
}

// The focus host APPLA on LP1 reaches switch 21 through 0E10 and switch
// 22 through 0E20, both behind CHPID 40.
class SwitchRefresh : public SwitchStatus {
protected:
    void SetUp() override
    {
        SwitchStatus::SetUp();
        image("SYSA", "APPLA", "P1", "LP1");
        // Works only after the image is registered, because the focus host is looked up by its
        // application name.
        OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
        sw22 = cupSwitch(0x22, 0xE20, {{kSwDevB, p1}}, chpid40);
    }
    bool refresh(std::vector<tagHSWITCH*> set) { return HSwitchSet_refreshDiagramStatus(set); }

    tagHSWITCH* sw22 = nullptr;
};

TEST_F(SwitchRefresh, TwoSwitchesInOneRecordEachTakeTheirOwnEntry)
{
    // The entries come in the reverse order of the request and with different values, so they have
    // to be matched by key and not by position.
    reply({kwbtest::iseqRecord("APPLA", {{.key = kSwDevB, .opStatus = 3u << 24, .scpState = 1u << 31},
                                         {.key = kSwDevA, .opStatus = 6u << 24, .scpState = 1u << 13}})});
    ASSERT_TRUE(refresh({sw21, sw22}));
    EXPECT_EQ(asked()[0].objectsOf(HRB_DEV), (std::vector<uint32_t>{kSwDevA, kSwDevB})) << "one device per switch";
    EXPECT_EQ(asked()[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(sw21->wStatusState, 0);
    EXPECT_EQ(sw21->ulOpStatus, 6u << 24);
    EXPECT_EQ(sw21->ulSCPState, 1u << 13);
    EXPECT_EQ(sw22->ulOpStatus, 3u << 24);
    EXPECT_EQ(sw22->ulSCPState, 1u << 31);
    // A single text, because one request serves both switches and no paths are asked for.
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7379)});
}

TEST_F(SwitchRefresh, ASwitchTheFocusHostCannotReachStaysUnaskedAndTheTokenIsLeftAlone)
{
    // Its only device belongs to P2, but the focus host runs on P1.
    tagHSWITCH* far = cupSwitch(0x23, 0xE30, {{0x0E300000, p2}}, nullptr);
    far->lStatusToken = 17;
    reply({kwbtest::iseqRecord("APPLA", {{.key = kSwDevA, .opStatus = 6u << 24}})});
    // An unreachable switch in the set does not fail the refresh; the other one is still asked
    // about and updated.
    ASSERT_TRUE(refresh({far, sw21}));
    EXPECT_EQ(far->wStatusState, DIAGSTAT_UNDEFINED);
    EXPECT_EQ(far->lStatusToken, 17);
    EXPECT_EQ(sw21->wStatusState, 0);
    EXPECT_EQ(asked()[0].objectsOf(HRB_DEV), std::vector<uint32_t>{kSwDevA});
    ASSERT_TRUE(refresh({far}));
    // The one request is that of the first refresh.
    EXPECT_EQ(asked().size(), 1u) << "nothing asked for it alone";
}

TEST_F(SwitchRefresh, AnUnknownDeviceKeyIs10013AndNothingIsTaken)
{
    // The valid entry comes first: if entries were stored while still being checked, switch 21
    // would keep 6u << 24 although the reply is refused.
    reply({kwbtest::iseqRecord("APPLA", {{.key = kSwDevA, .opStatus = 6u << 24}, {.key = 0x0E990000}})});
    expectHostError();
    EXPECT_FALSE(refresh({sw21, sw22}));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10013});
    EXPECT_EQ(sw21->wStatusState, DIAGSTAT_NOT_RESPONDING);
    EXPECT_EQ(sw21->ulOpStatus, 0u);
}

} // namespace

// The device status, the path test and the device and switch diagram
// refreshes give the same results whether the fake host of the call seam
// or the HOM server stand-in answers: each case states what the hosts
// know, and each backend serves it its own way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/devops.h"
#include "di/diagstat.h"
#include "di/dircup.h"
#include "di/dirops.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hobj.h"
#include "objs/msgcat.h"
#include "statusquery_fixture.h"

namespace {

using kwbtest::StatusBackend;

constexpr uint32_t kContractDev = 0x1000;
constexpr uint32_t kContractSwitchDev = 0x0E10;

// What one host reports of a device, and of one of its paths.
struct DeviceFact {
    std::string appl;
    uint32_t device = kContractDev;
    uint32_t scp = 0;
    uint32_t group = 0;
};
// The defaults describe a path that reads as "Path online to SCP", so a test spells out only what
// differs from that.
struct PathFact {
    std::string appl;
    uint32_t chpid = 0;
    uint32_t error = 0x0000FF00u;
    uint32_t scp = 0x80000000u;
};

std::string hexOf(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Each test runs once per backend. A test states its facts once through serve where it can, and
// the checks after the call are the same for both backends.
class DeviceContract : public kwbtest::StatusQueryContract {
protected:
    void SetUp() override
    {
        StatusQueryContract::SetUp();
        if (standIn()) {
            // The status line as the stand-in answers.
            for (auto [object, handler] : {std::pair{HRB_DEV, &deviceOrPaths}, std::pair{HRB_SWITCH, &switches}})
                stand().server().route(
                    {HRB_SCOPED_QUERY, object, {}, {}, {}, [this, handler](HomServer& s, const HomRequest& r) {
                         recordStackTop();
                         return handler(s, r);
                     }});
        }
        hcu = model.cu(0x100);
        // The control unit ties the device to CHPID 40, and hosts reach the device through that
        // CHPID. A device without such a link has no host to ask.
        model.cuChpid(hcu, chpid40);
        hdev = model.dev(kContractDev << 16);
        EXPECT_EQ(HObjs_link(hcu, hdev), 0);
        image("SYSA", "APPLA", "P1", "LP1");
        image("SYSB", "APPLB", "P1", "LP2");
    }
    static HomReply deviceOrPaths(HomServer& s, const HomRequest& r)
    {
        // Device and path queries both arrive under the device object. The code of the scoping
        // object tells them apart: a CHPID there means a path query.
        return le_get32(r.hrb + HRB_SOBJ_CODE) == HRB_CHPID ? homDevicePathQuery(s, r) : homDeviceQuery(s, r);
    }
    static HomReply switches(HomServer& s, const HomRequest& r) { return homSwitchQuery(s, r); }

    // The stand-in's table of these facts; the seam's replies to a device
    // query of `scope` and, with `paths`, to the relation query after it.
    void serve(const std::vector<DeviceFact>& devices, const std::vector<PathFact>* paths,
               const std::vector<std::string>& scope)
    {
        if (standIn()) {
            std::string lines;
            for (const DeviceFact& f : devices)
                lines += "device " + f.appl + " " + hexOf(f.device) + " " + hexOf(f.scp) + " " +
                         std::to_string(f.group) + "\n";
            for (const PathFact& f : paths ? *paths : std::vector<PathFact>{})
                lines += "path " + f.appl + " " + hexOf(kContractDev) + " " + hexOf(f.chpid) + " " + hexOf(f.error) +
                         " " + hexOf(f.scp) + "\n";
            table(lines);
            return;
        }
        // The seam sends prepared replies, so the selection is done here: one record per host in
        // the order of the scope, and no record for a host without a matching fact.
        std::vector<std::vector<uint8_t>> records;
        for (const std::string& appl : scope) {
            std::vector<kwbtest::DeviceEntry> entries;
            for (const DeviceFact& f : devices)
                if (f.appl == appl)
                    entries.push_back({.key = f.device << 16, .scpState = f.scp, .group = f.group});
            if (!entries.empty())
                records.push_back(kwbtest::iddqRecord(appl, entries));
        }
        // The replies are used in the order they are queued, so the device reply has to come
        // before the path reply.
        reply(records);
        if (paths != nullptr)
            servePaths(*paths, scope);
    }
    // Unlike device replies, the paths of all hosts in the scope share one record, and each entry
    // names its host.
    void servePaths(const std::vector<PathFact>& paths, const std::vector<std::string>& scope)
    {
        std::vector<kwbtest::PathEntry> entries;
        for (const PathFact& f : paths)
            if (std::find(scope.begin(), scope.end(), f.appl) != scope.end())
                entries.push_back({f.appl, f.chpid, f.error, f.scp});
        reply({kwbtest::idrqRecord(entries)});
    }

    tagHCU* hcu = nullptr;
    tagHDEV* hdev = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Hosts, DeviceContract, ::testing::Values(StatusBackend::Seam, StatusBackend::StandIn),
                         kwbtest::backendName);

TEST_P(DeviceContract, EachAnsweringHostGetsItsRecordWithItsOwnPaths)
{
    const std::vector<PathFact> paths = {{"APPLA", 0x40}, {"APPLA", 0x41, 0x00500000u, 0}};
    // APPLB is listed first on purpose: the results must still come out as APPLA, then APPLB.
    serve({{"APPLB", kContractDev, 1u << 26, 3}, {"APPLA", kContractDev, 1u << 13, 7}}, &paths, {"APPLA", "APPLB"});
    std::vector<HDevStatusInfo> infos;
    ASSERT_TRUE(HDev_getStatusInfo(hdev, infos, mainWindow()));
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].applName, "APPLA");
    EXPECT_EQ(infos[0].getStateStrings(), std::vector<std::string>{"Operational"});
    EXPECT_EQ(infos[0].deviceGroup, 7u);
    ASSERT_EQ(infos[0].paths.size(), 2u);
    EXPECT_EQ(infos[0].paths[0].getStateString(), "Path online to SCP");
    EXPECT_EQ(infos[0].paths[1].chpid, 0x41u);
    EXPECT_EQ(infos[0].paths[1].getStateString(), RingString(4850));
    EXPECT_EQ(infos[1].applName, "APPLB");
    // No path fact names APPLB, so its record stays without paths and does not borrow those of
    // APPLA.
    EXPECT_TRUE(infos[1].paths.empty());
    const std::vector<kwbtest::AskedRequest> requests = asked();
    // One device query covers both hosts, and one path query follows it.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].function, HRB_SCOPED_QUERY);
    EXPECT_EQ(requests[0].object, HRB_DEV);
    EXPECT_EQ(requests[0].lists.scope, (std::vector<std::string>{"APPLA", "APPLB"}));
    EXPECT_EQ(requests[1].hrb32(HRB_OBJ_NR), kContractDev << 16);
    EXPECT_EQ(stackTops, (std::vector<std::string>{RingString(7356), RingString(7356)}));
}

TEST_P(DeviceContract, NoPathOnePathAndTenThousandPaths)
{
    // Devices 2000, 2001 and 2002 with 0, 1 and 10,000 paths.
    const std::vector<uint32_t> counts = {0, 1, 10000};
    std::vector<tagHDEV*> devices;
    std::string lines;
    // Builds the facts for both backends in one pass. The seam gets a device reply and a path
    // reply for each device, in the order in which the second loop will ask for them.
    for (uint32_t d = 0; d < counts.size(); ++d) {
        devices.push_back(model.dev((0x2000 + d) << 16));
        EXPECT_EQ(HObjs_link(hcu, devices.back()), 0);
        lines += "device APPLA " + hexOf(0x2000 + d) + " 0 0\n";
        std::vector<kwbtest::PathEntry> entries;
        for (uint32_t k = 0; k < counts[d]; ++k) {
            // The numbers repeat after 256 paths: path 256 is CHPID 0 again. Repeated numbers must
            // stay separate paths, or the count of 10,000 would not be reached.
            lines += "path APPLA " + hexOf(0x2000 + d) + " " + hexOf(k & 0xFF) + " 0xFF00 0x80000000\n";
            entries.push_back({"APPLA", k & 0xFF, 0xFF00, 0x80000000u});
        }
        if (!standIn()) {
            reply({kwbtest::iddqRecord("APPLA", {{.key = (0x2000 + d) << 16}})});
            reply({kwbtest::idrqRecord(entries)});
        }
    }
    if (standIn())
        table(lines);
    for (uint32_t d = 0; d < counts.size(); ++d) {
        SCOPED_TRACE(counts[d]);
        std::vector<HDevStatusInfo> infos;
        ASSERT_TRUE(HDev_getStatusInfo(devices[d], infos, mainWindow()));
        ASSERT_EQ(infos.size(), 1u);
        // This has to stop the test on a mismatch, because the loop below indexes up to the
        // expected count.
        ASSERT_EQ(infos[0].paths.size(), counts[d]);
        for (uint32_t k = 0; k < counts[d]; ++k)
            ASSERT_EQ(infos[0].paths[k].chpid, k & 0xFF) << k;
    }
}

TEST_P(DeviceContract, ADeviceNoSkeldaHostReachesAsksNothing)
{
    // This device is linked to no control unit, so no host can reach it.
    tagHDEV* alone = model.dev(0x20000000);
    serve({{"APPLA", 0x2000}}, nullptr, {});
    std::vector<HDevStatusInfo> infos;
    expectWarning("None of the Skelda hosts are allocated to this device.");
    EXPECT_FALSE(HDev_getStatusInfo(alone, infos, mainWindow()));
    EXPECT_TRUE(asked().empty());
    // No request fetched the seam's reply, so it is still queued and is dropped here.
    if (!standIn())
        host.homReplies.clear();
}

TEST_P(DeviceContract, NoHostKnowsTheDevice)
{
    serve({}, nullptr, {"APPLA", "APPLB"});
    std::vector<HDevStatusInfo> infos;
    expectWarning("None of the Skelda hosts gave a response concerning this device.");
    EXPECT_FALSE(HDev_getStatusInfo(hdev, infos, mainWindow()));
    // The path query is left out once no host has answered for the device.
    EXPECT_EQ(asked().size(), 1u);
}

TEST_P(DeviceContract, APathTestOfTwoChpidsWhereOnlyTheFirstAnswers)
{
    const std::vector<PathFact> paths = {{"APPLA", 0x1A, 0x0000FF00u, 0x40000000u}};
    // For the seam, serve would queue a device reply first, but a path test sends no device query,
    // so only the path reply may be queued.
    if (standIn())
        serve({}, &paths, {"APPLA"});
    else
        servePaths(paths, {"APPLA"});
    // Both paths start as online. The answer turns 1A offline, and 2B is removed because it gave
    // no response.
    std::vector<HDevPathStatusInfo> known = {{0x1A, 0x80000000u, 0x0000FF00u}, {0x2B, 0x80000000u, 0x0000FF00u}};
    expectWarning("The following CHPIDs gave no response retrieving test path information: \r\n\r\n2B ");
    EXPECT_FALSE(HDev_testPaths(kContractDev << 16, "APPLA", {0x1A, 0x2B}, known, mainWindow()));
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].getStateString(), "Path offline to SCP");
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].lists.objects.size(), 0u) << "its objects are CHPIDs, not devices";
    EXPECT_EQ(asked()[0].objectsOf(HRB_CHPID), (std::vector<uint32_t>{0x1A, 0x2B}));
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7358)});
}

TEST_P(DeviceContract, TheDeviceSetRefreshTakesTheFocusHostsEntries)
{
    // With APPLB in focus, the differing state that APPLA holds for the first device must not show
    // up.
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLB"));
    tagHDEV* second = model.dev(0x10010000);
    EXPECT_EQ(HObjs_link(hcu, second), 0);
    serve({{"APPLB", kContractDev, 1u << 31}, {"APPLB", 0x1001, 1u << 26}, {"APPLA", kContractDev, 1u << 13}}, nullptr,
          {"APPLB"});
    // The refresh stamps the devices with the token that is current when it runs, so the token is
    // fetched before the call.
    const int32_t token = diagramStatus_newToken();
    std::vector<tagHDEV*> set = {hdev, second};
    ASSERT_TRUE(HDevSet_refreshDiagramStatus(set));
    EXPECT_EQ(hdev->lStatusToken, token);
    EXPECT_EQ(hdev->wStatusState, 0);
    EXPECT_EQ(hdev->ulSCPState, 1u << 31);
    EXPECT_EQ(second->ulSCPState, 1u << 26);
    EXPECT_EQ(asked()[0].lists.scope, std::vector<std::string>{"APPLB"});
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7359)});
}

TEST_P(DeviceContract, TheSwitchSetRefreshAsksTheSwitchsDeviceTheFocusHostReaches)
{
    subsystp_createDefault();
    stringtp_createDefault();
    tagHSWITCH* hswitch = model.hswitch(0x21);
    std::strcpy(hswitch->ulSwitchUnit, "9032");
    // Builds the chain the refresh must follow: from the switch through port FE to its control
    // unit, and from there to the device. CHPID 40 gives the focus host access to that control
    // unit.
    tagHPORT* cup = model.port(hswitch, 0xFE);
    tagHCU* switchCu = model.cu(0xE10, "9032");
    EXPECT_EQ(HObjs_link(cup, switchCu), 0);
    model.cuChpid(switchCu, chpid40);
    tagHDEV* switchDev = model.dev(kContractSwitchDev << 16, "9032");
    EXPECT_EQ(HObjs_link(switchCu, switchDev), 0);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(hswitch, dir);
    HPort_bindToDir(cup, dir)->wFlags |= DIRSOC_CUP;
    // Has to follow the setting of DIRSOC_CUP on the socket, since it evaluates what is there at
    // the time of the call.
    dir_reevaluateCUP(dir);
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
    if (standIn())
        table("switch APPLA " + hexOf(kContractSwitchDev) + " 0x06000000 0x80000000\nswitch APPLB " +
              hexOf(kContractSwitchDev) + " 0x03000000 0\n");
    else
        reply({kwbtest::iseqRecord("APPLA",
                                   {{.key = kContractSwitchDev << 16, .opStatus = 6u << 24, .scpState = 1u << 31}})});
    std::vector<tagHSWITCH*> set = {hswitch};
    ASSERT_TRUE(HSwitchSet_refreshDiagramStatus(set));
    EXPECT_EQ(hswitch->wStatusState, 0);
    EXPECT_EQ(hswitch->ulOpStatus, 6u << 24);
    EXPECT_EQ(hswitch->ulSCPState, 1u << 31);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].object, HRB_SWITCH);
    // The request is of the switch kind but names the device, 0x0E100000, and not the switch's own
    // number 21.
    EXPECT_EQ(asked()[0].objectsOf(HRB_DEV), std::vector<uint32_t>{kContractSwitchDev << 16});
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7379)});
}

} // namespace

// The device status: the texts of its records, who is asked, how the paths
// of the relation query reach each host's record, the path test, the
// diagram refresh with its reuse of the reach decision, and replies whose
// counts do not fit.
#include "di/devops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/diagstat.h"
#include "di/hchpidattr.h"
#include "hi/hobj.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "statusquery_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::DeviceEntry;
using kwbtest::PathEntry;

// The device number sits in the upper 16 bits of the key: 0x1000 << 16 is 0x10000000. The loops
// further down build their keys the same way, and one test sets bit 0 to get a second key with the
// same device number.
constexpr uint32_t kDev1000 = 0x10000000;

// Device 1000 behind CHPID 40 of P1: LP1 and LP2 reach it, LP3 does not.
class DeviceStatus : public kwbtest::StatusQuerySeam {
protected:
    // The base SetUp comes first because the inherited model and chpid40 are used right after it.
    // No image is added here, so a test starts without hosts and names those it needs.
    void SetUp() override
    {
        StatusQuerySeam::SetUp();
        cu100 = model.cu(0x100);
        model.cuChpid(cu100, chpid40);
        dev1000 = deviceOn(cu100, kDev1000);
    }
    // Makes a device and links it under the control unit. The link is checked with EXPECT because
    // ASSERT needs a function that returns void; a failed link is therefore reported, but the
    // device is still returned.
    tagHDEV* deviceOn(tagHCU* cu, uint32_t id)
    {
        tagHDEV* hdev = model.dev(id);
        EXPECT_EQ(HObjs_link(cu, hdev), 0);
        return hdev;
    }
    // Hands infos over as it stands. Tests that query more than once clear it in between, so that
    // a record left from an earlier reply cannot satisfy a check.
    bool query() { return HDev_getStatusInfo(dev1000, infos, mainWindow()); }
    // Keeps the order of infos, so comparing the result with a list checks the sorting as well as
    // the set of hosts.
    std::vector<std::string> hostsOf() const
    {
        std::vector<std::string> names;
        for (const HDevStatusInfo& info : infos)
            names.push_back(info.applName);
        return names;
    }
    static std::vector<uint32_t> chpidsOf(const std::vector<HDevPathStatusInfo>& paths)
    {
        std::vector<uint32_t> chpids;
        for (const HDevPathStatusInfo& path : paths)
            chpids.push_back(path.chpid);
        return chpids;
    }

    tagHCU* cu100 = nullptr;
    tagHDEV* dev1000 = nullptr;
    std::vector<HDevStatusInfo> infos;
};

TEST_F(DeviceStatus, TheStateBitsGiveTheirTextsFromBit31Down)
{
    HDevStatusInfo info;
    // Three bits are set and three texts expected. Whole vectors are compared, so a wrong order
    // fails just as a missing text does.
    info.scpState = (1u << 13) | (1u << 31) | (1u << 26);
    EXPECT_EQ(info.getStateStrings(), (std::vector<std::string>{"Boxed", "Online", "Operational"}));
    info.scpState = 0x7FF;
    EXPECT_TRUE(info.getStateStrings().empty()) << "bits 0 to 10 have no text";
}

// The category is read from bits 16 to 23 of the path status and the reason from bits 8 to 15.
// 0x0000FF00 is thus category 0 with reason 255, and 0x00500000 is category 80 with reason 0.
TEST_F(DeviceStatus, APathsStateTextFollowsItsScpBitsOnlyForCategory0Reason255)
{
    struct Case {
        uint32_t pathStatus;
        uint32_t scpBits;
        const char* text;
    };
    // With category 0 and reason 255, bit 31 wins over bit 30: 0xC0000000 has both set and still
    // reads as online. Bit 30 alone means offline, and neither bit gives the last-used text. For
    // category 80 the same SCP bits change nothing.
    for (const Case& c :
         {Case{0x0000FF00u, 0x80000000u, "Path online to SCP"}, Case{0x0000FF00u, 0xC0000000u, "Path online to SCP"},
          Case{0x0000FF00u, 0x40000000u, "Path offline to SCP"}, Case{0x0000FF00u, 0, "Operational last time used"},
          Case{0x00500000u, 0, ""}, Case{0x00500000u, 0x80000000u, ""}, Case{0x00500000u, 0x40000000u, ""}}) {
        SCOPED_TRACE(c.pathStatus);
        SCOPED_TRACE(c.scpBits);
        const HDevPathStatusInfo path{0x40, c.scpBits, c.pathStatus};
        // An empty text in a case stands for message 4850, which is loaded from the resources
        // instead of being spelled out in the table.
        const std::string expected = *c.text ? c.text : RingString(4850);
        EXPECT_EQ(path.getStateString(), expected);
    }
    // Without this check the category 80 cases could pass even if the SCP bits were wrongly
    // applied, should both texts happen to be equal.
    EXPECT_NE(RingString(4850), std::string("Path online to SCP")) << "category 80 has its own text";
}

TEST_F(DeviceStatus, WithoutSkeldaHostsNothingIsAsked)
{
    expectWarning(RingString(7325));
    EXPECT_FALSE(query());
    EXPECT_TRUE(asked().empty());
}

// The two hosts are left out for different reasons. APPLC runs on the right processor, but its
// partition LP3 has no access to CHPID 40; APPLD runs on P2, which has no CHPID on control unit
// 100.
TEST_F(DeviceStatus, ADeviceNoSkeldaHostReachesIsNotAsked)
{
    image("SYSC", "APPLC", "P1", "LP3");
    image("SYSD", "APPLD", "P2");
    expectWarning("None of the Skelda hosts are allocated to this device.");
    EXPECT_FALSE(query());
    EXPECT_TRUE(asked().empty());
    // Ties the literal expected above to resource 7357, so that a change to the resource text
    // shows up here by its number.
    EXPECT_EQ(RingString(7357), std::string("None of the Skelda hosts are allocated to this device."));
}

TEST_F(DeviceStatus, NoRecordIsNoResponse)
{
    image("SYSA", "APPLA", "P1", "LP1");
    // The host is asked and the call itself succeeds, but the reply holds no record. The relation
    // query depends on at least one device record, hence the single request below.
    reply({});
    expectWarning("None of the Skelda hosts gave a response concerning this device.");
    EXPECT_FALSE(query());
    EXPECT_EQ(asked().size(), 1u) << "no path query";
}

TEST_F(DeviceStatus, EachHostsRecordGetsTheDevicesPathsAsThatHostReportsThem)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSB", "APPLB", "P1", "LP2");
    image("SYSC", "APPLC", "P1", "LP3");
    // Replies are used up in the order they are queued: this one answers the device query, the
    // next one the relation query. APPLB's record stands first here, so the expected order APPLA,
    // APPLB can come only from sorting.
    reply({kwbtest::iddqRecord("APPLB", {{.key = kDev1000, .scpState = 1u << 26, .volser = "VOL002"}}),
           kwbtest::iddqRecord("APPLA", {{.key = kDev1000,
                                          .scpState = 1u << 13,
                                          .group = 7,
                                          .volser = "VOL001",
                                          .type = "3390",
                                          .model = "A3",
                                          .description = "DATA"}})});
    // One record carries the paths for all hosts, and each entry names the host it belongs to.
    // Both entries name APPLA, so APPLB keeps an empty path list although it did answer the device
    // query.
    reply({kwbtest::idrqRecord({{"APPLA", 0x40, 0x0000FF00u, 0x80000000u}, {"APPLA", 0x41, 0x00500000u, 0}})});
    ASSERT_TRUE(query());
    EXPECT_EQ(hostsOf(), (std::vector<std::string>{"APPLA", "APPLB"})) << "sorted by display name";
    EXPECT_EQ(infos[0].volser, "VOL001");
    EXPECT_EQ(infos[0].deviceType, "3390");
    EXPECT_EQ(infos[0].deviceModel, "A3");
    EXPECT_EQ(infos[0].description, "DATA");
    EXPECT_EQ(infos[0].deviceGroup, 7u);
    EXPECT_EQ(infos[0].deviceNumber, kDev1000);
    EXPECT_EQ(chpidsOf(infos[0].paths), (std::vector<uint32_t>{0x40, 0x41}));
    EXPECT_EQ(infos[0].paths[0].getStateString(), "Path online to SCP");
    EXPECT_TRUE(infos[1].paths.empty()) << "APPLB reported no path";
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].lists.scope, (std::vector<std::string>{"APPLA", "APPLB"})) << "LP3 does not reach it";
    EXPECT_EQ(requests[0].lists.objects, std::vector<uint32_t>{kDev1000});
    EXPECT_EQ(requests[1].lists.scope, (std::vector<std::string>{"APPLA", "APPLB"}));
    // The relation query carries its one device in a field of the request block, whereas the
    // device query above passes it in the object list.
    EXPECT_EQ(requests[1].hrb32(HRB_OBJ_NR), kDev1000);
    // One entry is noted per request, so both queries run under the same progress message 7356.
    EXPECT_EQ(stackTops, (std::vector<std::string>{RingString(7356), RingString(7356)}));
}

TEST_F(DeviceStatus, ARecordOfTwoEntriesIs10012AndTheRecordsBeforeItStay)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSB", "APPLB", "P1", "LP2");
    // The order of the records matters. APPLB's good record is taken into infos before APPLA's
    // record with two entries stops the query; the first one is not taken back, and no relation
    // query follows.
    reply({kwbtest::iddqRecord("APPLB", {{.key = kDev1000}}),
           kwbtest::iddqRecord("APPLA", {{.key = kDev1000}, {.key = kDev1000}})});
    expectHostError();
    EXPECT_FALSE(query());
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    EXPECT_EQ(hostsOf(), std::vector<std::string>{"APPLB"});
    EXPECT_EQ(asked().size(), 1u);
}

TEST_F(DeviceStatus, TheFocusHostsAnswerIsShownOnTheDiagramOnce)
{
    image("SYSA", "APPLA", "P1", "LP1");
    image("SYSB", "APPLB", "P1", "LP2");
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLB"));
    // The device gets the current token, which marks its diagram status as valid and lets the
    // answer be shown. The state, time stamp and dirty flag are preset to values the update has to
    // change.
    dev1000->lStatusToken = diagramStatus_newToken();
    dev1000->wStatusState = DIAGSTAT_NOT_RESPONDING;
    setTimeStamp("2026-05-01 14:03");
    setTextDirty(0);
    // APPLA answers first and also sorts first, yet bit 26 from APPLB has to end up on the device.
    // Taking simply the first record would leave bit 15 there.
    reply({kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1u << 15}}),
           kwbtest::iddqRecord("APPLB", {{.key = kDev1000, .scpState = 1u << 26}})});
    reply({kwbtest::idrqRecord({})});
    ASSERT_TRUE(query());
    EXPECT_EQ(dev1000->wStatusState, 0);
    EXPECT_EQ(dev1000->ulSCPState, 1u << 26) << "the focus host's";
    EXPECT_EQ(getTextDirty(), 1);
    EXPECT_EQ(timeStamp(), "2026-05-01 14:03+");

    infos.clear();
    // A new token becomes the current one, and one less is the token before it, so the device now
    // counts as stale. Bit 31 from the next reply reaches infos but not the device, and the time
    // stamp gets no second plus sign.
    dev1000->lStatusToken = diagramStatus_newToken() - 1;
    reply({kwbtest::iddqRecord("APPLB", {{.key = kDev1000, .scpState = 1u << 31}})});
    reply({kwbtest::idrqRecord({})});
    ASSERT_TRUE(query());
    EXPECT_EQ(dev1000->ulSCPState, 1u << 26) << "an old token takes no answer";
    EXPECT_EQ(timeStamp(), "2026-05-01 14:03+");
}

// The relation query's replies: its entries are read only inside their
// record, and the record only inside the reply.
TEST_F(DeviceStatus, PathRepliesOfAnySizeAndTheirFaults)
{
    image("SYSA", "APPLA", "P1", "LP1");
    std::vector<PathEntry> many;
    // The CHPID numbers run through 0x00 to 0xFF again and again. Since 10000 paths are expected
    // in the end, repeated CHPIDs are kept as separate paths and not merged.
    for (uint32_t k = 0; k < 10000; ++k)
        many.push_back({"APPLA", k & 0xFF, 0x0000FF00u, 0x80000000u});
    // Shortens a record and writes the new length into its length field at offset 4. Record and
    // reply then still agree on the size, so the fault has to be found by comparing the entries
    // with the record's own length.
    auto cut = [](std::vector<uint8_t> record, uint32_t keep) {
        record.resize(keep);
        le_put32(record.data() + 4, keep);
        return record;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> records;
        bool ok;
        size_t paths;
    };
    // The second argument of idrqRecord sets the claimed count apart from the entries really
    // present. Keeping 80 + 152 + 100 = 332 bytes ends a record inside its second entry. With
    // entries of 152 bytes the huge count 0x1AF286BD, or 452101821, needs 68719476792 bytes; cut
    // to 32 bits that is 56, so a size check in 32-bit arithmetic would accept it. Exactly one
    // record is wanted, so none and two are both refused.
    const std::vector<Case> cases = {
        {"no path", {kwbtest::idrqRecord({})}, true, 0},
        {"one path", {kwbtest::idrqRecord({{"APPLA", 0x40}})}, true, 1},
        {"ten thousand", {kwbtest::idrqRecord(many)}, true, 10000},
        {"entry cut short",
         {cut(kwbtest::idrqRecord({{"APPLA", 0x40}, {"APPLA", 0x41}}, 2), 80 + 152 + 100)},
         false,
         0},
        {"count past the record", {kwbtest::idrqRecord({{"APPLA", 0x40}}, 5)}, false, 0},
        {"huge count", {kwbtest::idrqRecord({{"APPLA", 0x40}}, 0x1AF286BD)}, false, 0},
        {"header cut short", {cut(kwbtest::idrqRecord({}), 12)}, false, 0},
        {"no record", {}, false, 0},
        {"two records", {kwbtest::idrqRecord({}), kwbtest::idrqRecord({})}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both infos and the error log outlive a pass of the loop. Clearing them keeps one case's
        // record or code from being counted in the next.
        infos.clear();
        diClearHIErrorLog();
        reply({kwbtest::iddqRecord("APPLA", {{.key = kDev1000}})});
        reply(c.records);
        if (!c.ok)
            expectHostError();
        EXPECT_EQ(query(), c.ok);
        EXPECT_EQ(shownCodes(), c.ok ? std::vector<uint32_t>{} : std::vector<uint32_t>{10012});
        // The device record was read before the relation query failed, so it stays in infos in the
        // faulty cases too, just with an empty path list.
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].paths.size(), c.paths);
    }
}

TEST_F(DeviceStatus, APathTestUpdatesTheAnsweredPathsAndDropsTheSilentOnes)
{
    image("SYSA", "APPLA", "P1", "LP1");
    // Three paths are known but only 1A and 2B are tested. 3C gets no answer either, yet it has to
    // stay, since dropping applies to the tested CHPIDs alone.
    std::vector<HDevPathStatusInfo> paths = {{0x1A, 0x40000000u, 0x0000FF00u}, {0x2B, 0, 0}, {0x3C, 0, 0}};
    reply({kwbtest::idrqRecord({{"APPLA", 0x1A, 0x0000FF00u, 0x80000000u}, {"APPLB", 0x2B, 0, 0x80000000u}})});
    // One silent CHPID is enough for the call to return false, even though 1A was answered and
    // updated. The warning lists the silent ones in hex, each followed by a blank.
    expectWarning("The following CHPIDs gave no response retrieving test path information: \r\n\r\n2B ");
    EXPECT_FALSE(HDev_testPaths(kDev1000, "APPLA", {0x1A, 0x2B}, paths, mainWindow()));
    EXPECT_EQ(chpidsOf(paths), (std::vector<uint32_t>{0x1A, 0x3C})) << "an entry of another host is no answer";
    EXPECT_EQ(paths[0].scpPathState, 0x80000000u);
    EXPECT_EQ(paths[0].getStateString(), "Path online to SCP");
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(requests[0].hrb32(HRB_OBJ_NR), kDev1000);
    EXPECT_EQ(requests[0].function, HRB_SCOPED_QUERY);
    EXPECT_EQ(requests[0].object, HRB_DEV);
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7358)});
}

TEST_F(DeviceStatus, APathTestOfTwoRecordsIs10012)
{
    image("SYSA", "APPLA", "P1", "LP1");
    std::vector<HDevPathStatusInfo> paths = {{0x1A, 0, 0}};
    reply({kwbtest::idrqRecord({{"APPLA", 0x1A}}), kwbtest::idrqRecord({{"APPLA", 0x1A}})});
    expectHostError();
    EXPECT_FALSE(HDev_testPaths(kDev1000, "APPLA", {0x1A}, paths, mainWindow()));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    // On a faulty reply the list stays as it was. The CHPID must not be dropped as silent, because
    // nothing valid was learned about it.
    EXPECT_EQ(chpidsOf(paths), std::vector<uint32_t>{0x1A});
}

// The focus host APPLA on LP1 reaches the devices behind CHPID 40, not
// those behind CHPID 50 of P2.
class DeviceRefresh : public DeviceStatus {
protected:
    // The image has to exist before the focus host is set, because the host is looked up by its
    // application name. The token is drawn last and stays current during the test, so it is the
    // one a refresh stamps on the devices.
    void SetUp() override
    {
        DeviceStatus::SetUp();
        image("SYSA", "APPLA", "P1", "LP1");
        OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
        cu200 = model.cu(0x200);
        model.cuChpid(cu200, chpid50);
        token = diagramStatus_newToken();
    }
    // Takes the vector by value, so call sites can pass a braced list and their own vector keeps
    // its order.
    bool refresh(std::vector<tagHDEV*> set) { return HDevSet_refreshDiagramStatus(set); }

    tagHCU* cu200 = nullptr;
    int32_t token = 0;
};

TEST_F(DeviceRefresh, TheReachDecisionIsComputedOnlyWhenTheLinksChange)
{
    std::vector<tagHDEV*> devices;
    // Devices 0 to 49 hang on control unit 100 and 50 to 99 on 200. Number 0 is the device from
    // SetUp, whose key 0x10000000 fits the series, so it is not created twice.
    for (uint32_t k = 0; k < 100; ++k)
        devices.push_back(k == 0 ? dev1000 : deviceOn(k < 50 ? cu100 : cu200, (0x1000 + k) << 16));
    std::vector<DeviceEntry> entries;
    // Each device reports its own index as state, so an answer given to the wrong device is
    // noticed below.
    for (uint32_t k = 0; k < 50; ++k)
        entries.push_back({.key = (0x1000 + k) << 16, .scpState = k});
    reply({kwbtest::iddqRecord("APPLA", entries)});
    const int64_t before = HDev_imageAllSetCalls();
    ASSERT_TRUE(refresh(devices));
    // The counter keeps running, so the difference counts. The first decision falls at device 0
    // and the second at device 50, where the links change; the other 98 devices reuse the one
    // before them.
    EXPECT_EQ(HDev_imageAllSetCalls() - before, 2) << "one decision per block of equal links";
    for (uint32_t k = 0; k < 100; ++k) {
        SCOPED_TRACE(k);
        // Devices the focus host does not reach are stamped as well. They count as current with an
        // undefined state, and their SCP state is 0.
        EXPECT_EQ(devices[k]->lStatusToken, token);
        EXPECT_EQ(devices[k]->wStatusState, k < 50 ? 0 : DIAGSTAT_UNDEFINED);
        EXPECT_EQ(devices[k]->ulSCPState, k < 50 ? k : 0u);
    }
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(requests[0].lists.objects.size(), 50u);
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7359)});
}

TEST_F(DeviceRefresh, DevicesAttachedToTheSameChannelSubsystemShareTheDecision)
{
    image("SYSD", "APPLD", "P2");
    // Replaces the focus host set in SetUp: APPLD on P2 reaches control unit 200 through CHPID 50,
    // which APPLA does not.
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLD"));
    std::vector<tagHDEV*> devices;
    std::vector<DeviceEntry> entries;
    for (uint32_t k = 0; k < 10; ++k) {
        devices.push_back(deviceOn(cu200, (0x2000 + k) << 16));
        // Every device gets an attachment object of its own. Comparing the attachments by address
        // would give ten decisions; comparing what they lead to gives one.
        model.devProc(devices.back(), p2, 0);
        entries.push_back({.key = (0x2000 + k) << 16, .scpState = 1u << 26});
    }
    reply({kwbtest::iddqRecord("APPLD", entries)});
    const int64_t before = HDev_imageAllSetCalls();
    ASSERT_TRUE(refresh(devices));
    EXPECT_EQ(HDev_imageAllSetCalls() - before, 1) << "each has attachments of its own, to the same processor";
    for (const tagHDEV* hdev : devices)
        EXPECT_EQ(hdev->wStatusState, 0);
}

TEST_F(DeviceRefresh, ADeviceWithAnExplicitCandidateListOfItsOwnIsDecidedAgain)
{
    // LP2 alone on its list: the shared CHPID no longer gives it to LP1.
    tagHDEV* listed = deviceOn(cu100, 0x10010000);
    // Both devices share control unit 100, so the links alone would allow the decision to be
    // reused. The list of its own forces a second one, which excludes LP1, the focus host's
    // partition.
    listed->vlaHParts = vla_saveNew(1);
    vla_append(listed->vlaHParts, reinterpret_cast<intptr_t>(lp2));
    reply({kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1}})});
    const int64_t before = HDev_imageAllSetCalls();
    ASSERT_TRUE(refresh({dev1000, listed}));
    EXPECT_EQ(HDev_imageAllSetCalls() - before, 2);
    EXPECT_EQ(dev1000->wStatusState, 0);
    EXPECT_EQ(listed->wStatusState, DIAGSTAT_UNDEFINED);
    EXPECT_EQ(asked()[0].lists.objects, std::vector<uint32_t>{kDev1000});
}

TEST_F(DeviceRefresh, DevicesOfOneKeyAllTakeTheAnswerForIt)
{
    // The same device number under two control units.
    tagHDEV* twin = deviceOn(cu100, kDev1000 | 0x1);
    // A leftover value that the answer has to overwrite. The twin's key 0x10000001 differs from
    // the asked key in bit 0 alone, so one entry has to serve both devices.
    dev1000->ulSCPState = 99;
    reply({kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1u << 26}})});
    ASSERT_TRUE(refresh({dev1000, twin}));
    EXPECT_EQ(asked()[0].lists.objects, std::vector<uint32_t>{kDev1000}) << "asked once";
    for (const tagHDEV* hdev : {dev1000, twin}) {
        EXPECT_EQ(hdev->wStatusState, 0);
        EXPECT_EQ(hdev->ulSCPState, 1u << 26);
    }
}

TEST_F(DeviceRefresh, WithoutAReachedDeviceNothingIsAsked)
{
    tagHDEV* other = deviceOn(cu200, 0x20000000);
    // Preset so that the reset to 0 can be seen. Having no device to ask about counts as success,
    // not as a failure.
    other->ulSCPState = 5;
    ASSERT_TRUE(refresh({other}));
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(other->wStatusState, DIAGSTAT_UNDEFINED);
    EXPECT_EQ(other->ulSCPState, 0u);
}

TEST_F(DeviceRefresh, FaultyRepliesLeaveTheDevicesAsAsked)
{
    tagHDEV* dev1001 = deviceOn(cu100, 0x10010000);
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> records;
        uint32_t code;
    };
    // In the first case the valid entry for device 1000 stands before the unknown one, yet its
    // state 1 must not reach the device: the reply is checked as a whole before anything is
    // applied. An entry for a device not asked has its own code 10013, while a wrong record count
    // or entry count gives 10012.
    const std::vector<Case> cases = {
        {"a device not asked",
         {kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1}, {.key = 0x77770000, .scpState = 2}})},
         10013},
        {"two records", {kwbtest::iddqRecord("APPLA", {{.key = kDev1000}}), kwbtest::iddqRecord("APPLA", {})}, 10012},
        {"count past the record", {kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1}}, 5)}, 10012},
        {"huge count", {kwbtest::iddqRecord("APPLA", {{.key = kDev1000, .scpState = 1}}, 0x7FFFFFFF)}, 10012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        diClearHIErrorLog();
        reply(c.records);
        expectHostError();
        EXPECT_FALSE(refresh({dev1000, dev1001}));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{c.code});
        // The refresh is given no window, so the error is logged for the default owner of message
        // boxes.
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
        // Devices are marked as not responding when they are asked, and only a valid answer
        // changes that. A refused reply therefore leaves this mark and a state of 0.
        EXPECT_EQ(dev1000->wStatusState, DIAGSTAT_NOT_RESPONDING);
        EXPECT_EQ(dev1000->ulSCPState, 0u);
    }
    // Unlike two records, an empty reply is no error: the refresh returns true, and the asked
    // device just keeps its mark.
    reply({});
    ASSERT_TRUE(refresh({dev1000})) << "no record: nothing more is updated";
    EXPECT_EQ(dev1000->wStatusState, DIAGSTAT_NOT_RESPONDING);
}

TEST_F(DeviceRefresh, AFocusHostWithoutAnImageIsAnInternalFailure)
{
    OSystem::setFocusHost(nullptr);
    EXPECT_INTERNAL_FAILURE(refresh({dev1000}));
    // The failure must not leave a progress message behind on the message stack.
    EXPECT_EQ(msgstack_top(), nullptr);
}

} // namespace

// Sensing: the processor, CHPID and control-unit kinds against the fake
// host of the seam, what each binds an entry to and counts, the replies of
// an unexpected form, and the clearing of every sensed field.
#include "di/sense.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/hchpidattr.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "sense_fixture.h"

namespace {

using kwbtest::bytesOf;
using kwbtest::ChpidEntry;
using kwbtest::descriptor;
using kwbtest::DeviceEntry;
using kwbtest::entity;
using kwbtest::icuqRecord;
using kwbtest::NodeBytes;
using kwbtest::PortEntry;
using kwbtest::run;
using kwbtest::Sensing;
using kwbtest::SwitchEntry;

TEST_F(Sensing, ProcessorsAskThisSystemOnceAndCountEachProcessorOnce)
{
    images();
    // LP1's entry and P2's own; P1 twice through LP1 and LP2's image.
    image("SYSB", "APPLB", "P1", "LP2");
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1), entity("APPLD", 2), entity("APPLB", 3)})});
    EXPECT_EQ(run([&] { return sense_processors({p1, nullptr}); }), 1) << "P2 was not requested";
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].function, HRB_SCOPED_QUERY);
    EXPECT_EQ(asked()[0].object, 26u);
    EXPECT_EQ(asked()[0].lists.scope, std::vector<std::string>{"THIS-SYS"});
    EXPECT_EQ(bytesOf(p1->abNodeDescriptor), descriptor(3)) << "the last entry for P1";
    EXPECT_EQ(bytesOf(p2->abNodeDescriptor), NodeBytes{});
    EXPECT_EQ(stackTops, std::vector<std::string>{"Retrieving sensed processor information..."});
}

TEST_F(Sensing, TwoEntityRecordsAreReportedAndTheFirstIsUsed)
{
    images();
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLD", 2)}),
           kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1)})});
    user.answerBox(IDOK, {"KWB received unexpected output from NLT host.", {}, MB_OK | MB_ICONINFORMATION});
    EXPECT_EQ(run([&] { return sense_processors({p1, p2}); }), 1);
    EXPECT_EQ(bytesOf(p2->abNodeDescriptor), descriptor(2));
    EXPECT_EQ(bytesOf(p1->abNodeDescriptor), NodeBytes{});
}

TEST_F(Sensing, EntityCountsThatDoNotFitTheRecordAreRefused)
{
    images();
    for (const int64_t count : {5, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        diClearHIErrorLog();
        reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1)}, count)});
        expectHostError();
        EXPECT_EQ(run([&] { return sense_processors({p1}); }), -1);
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    }
}

TEST_F(Sensing, ChpidsAreToldApartByTheirChannelSubsystem)
{
    // P3 with two channel subsystems, CHPID 40 in each.
    tagHPROC* p3 = model.proc("P3", true);
    model.cs(p3, 0);
    model.cs(p3, 1);
    model.part(p3, "LPA", 0, 1);
    model.part(p3, "LPB", 1, 1);
    tagHCHPID* css0 = model.chpid(p3, 0x40, 0);
    tagHCHPID* css1 = model.chpid(p3, 0x40, 1);
    image("SYSA", "APPLA", "P3", "LPA");
    image("SYSB", "APPLB", "P3", "LPB");
    image("SYSD", "APPLD", "P2");
    ChpidEntry e0{.chpid = 0x40, .physicalData = descriptor(1), .physicalPathTo = descriptor(2)};
    ChpidEntry e1{.chpid = 0x40, .physicalData = descriptor(3), .physicalPathTo = descriptor(4)};
    ChpidEntry e50{.chpid = 0x50, .physicalData = descriptor(5)};
    reply({kwbtest::ichqRecord("APPLA", {e0}), kwbtest::ichqRecord("APPLB", {e1}),
           kwbtest::ichqRecord("APPLD", {e50, {.chpid = 0x77}})});
    EXPECT_EQ(run([&] { return sense_chpids({css0, css1, css0, chpid50}); }), 3);
    EXPECT_EQ(asked()[0].object, HRB_CHPID);
    EXPECT_EQ(asked()[0].lists.scope, (std::vector<std::string>{"APPLA", "APPLB", "APPLD"}));
    EXPECT_EQ(bytesOf(css0->abNodeDescriptor), descriptor(1));
    EXPECT_EQ(bytesOf(css0->abAttachedNodeDescriptor), descriptor(2));
    EXPECT_EQ(bytesOf(css1->abNodeDescriptor), descriptor(3));
    EXPECT_EQ(bytesOf(css1->abAttachedNodeDescriptor), descriptor(4));
    EXPECT_EQ(bytesOf(chpid50->abNodeDescriptor), descriptor(5));
    EXPECT_EQ(bytesOf(chpid40->abNodeDescriptor), NodeBytes{}) << "P1's CHPID 40 was not requested";
    EXPECT_EQ(stackTops, std::vector<std::string>{"Retrieving sensed CHPID information..."});
}

TEST_F(Sensing, AChpidRecordOfAnUnknownApplicationEndsTheKind)
{
    images();
    reply({kwbtest::ichqRecord("APPLA", {{.chpid = 0x40, .physicalData = descriptor(1)}}),
           kwbtest::ichqRecord("SARX", {{.chpid = 0x50, .physicalData = descriptor(5)}})});
    expectWarning("Unexpected Sarnet appl SARX returned from HOM");
    EXPECT_EQ(run([&] { return sense_chpids({chpid40, chpid50}); }), -1);
    EXPECT_EQ(bytesOf(chpid40->abNodeDescriptor), descriptor(1)) << "what was copied before stays";
}

TEST_F(Sensing, KindsOfAllSkeldaSystemsNeedOne)
{
    image("SYSX", "", "P1", "LP1");
    tagHCU* cu = model.cu(0x100);
    for (const bool chpids : {true, false}) {
        expectWarning("There are no Skelda hosts available in this clowder.");
        EXPECT_EQ(run([&] { return chpids ? sense_chpids({chpid40}) : sense_controlUnits({cu}); }), -1);
    }
    EXPECT_TRUE(asked().empty());
}

TEST_F(Sensing, ControlUnitsAreAskedByNumberAndUnknownNumbersChangeNothing)
{
    images();
    tagHCU* cu100 = model.cu(0x100);
    tagHCU* cu200 = model.cu(0x200);
    reply({icuqRecord({{0x200, descriptor(7)}, {0x999, descriptor(8)}})});
    EXPECT_EQ(run([&] { return sense_controlUnits({cu200, cu100}); }), 1);
    EXPECT_EQ(asked()[0].object, HRB_PCU);
    EXPECT_EQ(asked()[0].lists.objects, (std::vector<uint32_t>{0x200, 0x100}));
    EXPECT_EQ(bytesOf(cu200->abNodeDescriptor), descriptor(7));
    EXPECT_EQ(bytesOf(cu100->abNodeDescriptor), NodeBytes{});
    EXPECT_EQ(stackTops, std::vector<std::string>{"Retrieving sensed control unit information..."});

    diClearHIErrorLog();
    reply({icuqRecord({{0x100, descriptor(9)}}, 40)});
    expectHostError();
    EXPECT_EQ(run([&] { return sense_controlUnits({cu100}); }), -1);
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
}

// Switches 21 (device 0E10 for P1, 0E11 for P2, CHPID 40 to its control
// unit) and 22 (0E20 for P2 only, CHPID 50), each bound to a director whose internal string holds its devices;
// APPLA runs on LP1 of P1, APPLD on P2.
class SensingSwitches : public Sensing {
protected:
    void SetUp() override
    {
        Sensing::SetUp();
        subsystp_createDefault();
        stringtp_createDefault();
        sw21 = cupSwitch(0x21, 0xE10, {{0x0E100000, p1}, {0x0E110000, p2}}, chpid40);
        sw22 = cupSwitch(0x22, 0xE20, {{0x0E200000, p2}}, chpid50);
        images();
    }
    std::vector<uint8_t> iseq(const std::string& appl, std::vector<std::pair<uint32_t, uint8_t>> entries)
    {
        std::vector<SwitchEntry> list;
        for (const auto& [key, tag] : entries) {
            SwitchEntry e;
            e.key = key;
            e.physicalData = descriptor(tag);
            list.push_back(e);
        }
        return kwbtest::iseqRecord(appl, list);
    }
    tagHSWITCH* sw21 = nullptr;
    tagHSWITCH* sw22 = nullptr;
};

TEST_F(SensingSwitches, FindingASwitchGoesThroughTheDeviceTheImageReaches)
{
    EXPECT_EQ(sense_findSwitch(0x0E100000, "APPLA"), sw21);
    EXPECT_EQ(sense_findSwitch(0x0E110000, "APPLD"), sw21);
    EXPECT_EQ(sense_findSwitch(0x0E200000, "APPLA"), nullptr) << "P1 does not reach 0E20";
    EXPECT_EQ(sense_findSwitch(0x0E100000, "SARX"), nullptr);
    EXPECT_EQ(sense_findSwitch(0x0F000000, "APPLA"), nullptr);
    // A host device without a physical string.
    model.devProc(model.dev(0x0F000000, "3390"), p1, 0);
    EXPECT_EQ(sense_findSwitch(0x0F000000, "APPLA"), nullptr);
    EXPECT_EQ(sense_switchDevices({sw21, sw22}, p2 ? &p2->hdr : nullptr),
              (std::vector<uint32_t>{0x0E110000, 0x0E200000}));
    EXPECT_EQ(sense_switchDevices({sw22, sw21}, &lp1->hdr), std::vector<uint32_t>{0x0E100000});
}

TEST_F(SensingSwitches, EachSystemIsAskedForTheSwitchesStillRemaining)
{
    // APPLA answers 21; APPLD is asked for 22 alone; then one port query
    // per switch, 21's of APPLA.
    reply({iseq("APPLA", {{0x0E100000, 1}})});
    reply({iseq("APPLD", {{0x0E200000, 2}})});
    reply({kwbtest::isiqRecord("APPLA", 0x0E100000, {})});
    reply({kwbtest::isiqRecord("APPLD", 0x0E200000, {})});
    EXPECT_EQ(run([&] { return sense_switches({sw21, nullptr, sw22}); }), 2);
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].object, HRB_SWITCH);
    EXPECT_EQ(requests[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(requests[0].objectsOf(HRB_DEV), std::vector<uint32_t>{0x0E100000});
    EXPECT_EQ(requests[1].lists.scope, std::vector<std::string>{"APPLD"});
    EXPECT_EQ(requests[1].objectsOf(HRB_DEV), std::vector<uint32_t>{0x0E200000});
    EXPECT_EQ(requests[2].object, HRB_PORT);
    EXPECT_EQ(requests[2].hrb32(92), 0x0E100000u);
    EXPECT_EQ(requests[3].hrb32(92), 0x0E200000u);
    EXPECT_EQ(bytesOf(sw21->abNodeDescriptor), descriptor(1));
    EXPECT_EQ(bytesOf(sw22->abNodeDescriptor), descriptor(2));
    EXPECT_EQ(stackTops, (std::vector<std::string>{"Retrieving sensed switch information...",
                                                   "Retrieving sensed switch information...",
                                                   "Retrieving sensed port information for switch 21...",
                                                   "Retrieving sensed port information for switch 22..."}));
}

TEST_F(SensingSwitches, NoSystemIsAskedOnceNoneRemainAndUnansweredSwitchesDoNotCount)
{
    // APPLA's reply also names 0E20, which P1 does not reach: 22 stays
    // remaining, and APPLD, asked for it, sends nothing.
    reply({iseq("APPLA", {{0x0E100000, 1}, {0x0E200000, 9}})});
    for (int k = 0; k < 4; ++k)
        reply({});
    EXPECT_EQ(run([&] { return sense_switches({sw21, sw22}); }), 1);
    EXPECT_EQ(bytesOf(sw22->abNodeDescriptor), NodeBytes{});
    // No port answers: 21 is asked of both systems, 22 of APPLD.
    ASSERT_EQ(asked().size(), 5u);
    EXPECT_EQ(asked()[4].hrb32(92), 0x0E200000u);

    // Alone, 21 is done after APPLA: APPLD is not asked about switches.
    host.homRequests.clear();
    reply({iseq("APPLA", {{0x0E100000, 1}})});
    reply({});
    reply({});
    EXPECT_EQ(run([&] { return sense_switches({sw21}); }), 1);
    ASSERT_EQ(asked().size(), 3u);
    EXPECT_EQ(asked()[1].object, HRB_PORT);
    EXPECT_EQ(asked()[2].object, HRB_PORT) << "APPLD is asked for 21's ports when APPLA gave none";
}

TEST_F(SensingSwitches, PortsComeFromTheFirstAnswerAndMissingPortsEndEmpty)
{
    tagHPORT* p05 = model.port(sw21, 0x05);
    tagHPORT* p06 = model.port(sw21, 0x06);
    std::memset(p06->abNodeDescriptor, 0xFF, 32);
    std::memset(p06->szSensedName, 'X', 24);
    reply({});
    reply({});
    PortEntry e05{.address = 0x05, .name = "TO DASD 1", .physicalData = descriptor(5), .physicalPathTo = descriptor(6)};
    PortEntry unknown{.address = 0x77, .name = "NOWHERE", .physicalData = descriptor(7)};
    PortEntry later{.address = 0x05, .name = "LATER", .physicalData = descriptor(8)};
    reply(
        {kwbtest::isiqRecord("APPLA", 0x0E100000, {e05, unknown}), kwbtest::isiqRecord("APPLA", 0x0E100000, {later})});
    EXPECT_EQ(run([&] { return sense_switches({sw21}); }), 0);
    ASSERT_EQ(asked().size(), 3u) << "21's ports are not asked again of APPLD";
    EXPECT_EQ(bytesOf(p05->abNodeDescriptor), descriptor(5));
    EXPECT_EQ(bytesOf(p05->abAttachedNodeDescriptor), descriptor(6));
    EXPECT_STREQ(p05->szSensedName, "TO DASD 1");
    EXPECT_EQ(bytesOf(p06->abNodeDescriptor), NodeBytes{});
    EXPECT_EQ(std::string(p06->szSensedName, 25), std::string(25, '\0'));
}

TEST_F(SensingSwitches, PortCountsThatDoNotFitAreRefused)
{
    reply({iseq("APPLA", {{0x0E100000, 1}})});
    reply({kwbtest::isiqRecord("APPLA", 0x0E100000, {{.address = 5}}, 256)});
    expectHostError();
    EXPECT_EQ(run([&] { return sense_switches({sw21}); }), -1);
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    EXPECT_EQ(bytesOf(sw21->abNodeDescriptor), descriptor(1)) << "the switch stays sensed";
}

// Devices on control unit 300, which CHPIDs 40 (P1, LP1's) and 50 (P2)
// both lead to, attached to P2 too: APPLA and then APPLD reach them.
class SensingDevices : public Sensing {
protected:
    void SetUp() override
    {
        Sensing::SetUp();
        cu300 = model.cu(0x300);
        model.cuChpid(cu300, chpid40);
        model.cuChpid(cu300, chpid50);
        images();
    }
    tagHDEV* device(uint32_t number)
    {
        tagHDEV* hdev = model.dev(number << 16);
        EXPECT_EQ(HObjs_link(cu300, hdev), 0);
        model.devProc(hdev, p2, 0);
        return hdev;
    }
    static DeviceEntry valid(uint32_t number, uint8_t tag, const std::string& volser = "", uint32_t group = 0)
    {
        return {.key = number << 16, .group = group, .volser = volser, .physicalData = descriptor(tag)};
    }
    tagHCU* cu300 = nullptr;
};

TEST_F(SensingDevices, AnInvalidDescriptorLeavesTheDeviceToTheNextSystem)
{
    tagHDEV* d3000 = device(0x3000);
    tagHDEV* d3001 = device(0x3001);
    reply({kwbtest::iddqRecord("APPLA", {{.key = 0x30000000}, valid(0x3001, 2, "VOL002")})});
    reply({kwbtest::iddqRecord("APPLD", {valid(0x3000, 1, "VOL001")})});
    EXPECT_EQ(run([&] { return sense_devices({d3000, d3001, d3000}); }), 2);
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].object, HRB_DEV);
    EXPECT_EQ(requests[0].lists.objects, (std::vector<uint32_t>{0x30000000, 0x30010000}));
    EXPECT_EQ(requests[1].lists.scope, std::vector<std::string>{"APPLD"});
    EXPECT_EQ(requests[1].lists.objects, std::vector<uint32_t>{0x30000000}) << "only what is not yet sensed";
    EXPECT_EQ(bytesOf(d3000->abNodeDescriptor), descriptor(1));
    EXPECT_STREQ(d3000->szVOLSER, "VOL001");
    EXPECT_STREQ(d3001->szVOLSER, "VOL002");
    EXPECT_EQ(stackTops, (std::vector<std::string>{"Retrieving sensed information for devices connected to SYSA...",
                                                   "Retrieving sensed information for devices connected to SYSD..."}));
}

TEST_F(SensingDevices, AVolumeWithoutItsVolserIsAskedAgainAndCountsOnce)
{
    tagHDEV* d3000 = device(0x3000);
    reply({kwbtest::iddqRecord("APPLA", {valid(0x3000, 1, "", 1)})});
    reply({kwbtest::iddqRecord("APPLD", {valid(0x3000, 2, "VOL009", 1)})});
    EXPECT_EQ(run([&] { return sense_devices({d3000}); }), 1);
    EXPECT_EQ(asked().size(), 2u);
    EXPECT_EQ(bytesOf(d3000->abNodeDescriptor), descriptor(2));
    EXPECT_STREQ(d3000->szVOLSER, "VOL009");
}

TEST_F(SensingDevices, EveryDeviceOfAKeyTakesTheAnswer)
{
    tagHDEV* first = device(0x3000);
    tagHDEV* second = device(0x3000);
    reply({kwbtest::iddqRecord("APPLA", {valid(0x3000, 4, "VOL004")})});
    EXPECT_EQ(run([&] { return sense_devices({first, second}); }), 2);
    ASSERT_EQ(asked().size(), 1u) << "both sensed: APPLD is not asked";
    EXPECT_EQ(asked()[0].lists.objects, std::vector<uint32_t>{0x30000000}) << "the key asked once";
    EXPECT_EQ(bytesOf(first->abNodeDescriptor), descriptor(4));
    EXPECT_EQ(bytesOf(second->abNodeDescriptor), descriptor(4));
}

TEST_F(SensingDevices, RepliesOfAnUnexpectedFormEndTheKindWithTheirCode)
{
    tagHDEV* d3000 = device(0x3000);
    struct Case {
        std::vector<std::vector<uint8_t>> records;
        uint32_t code;
    };
    for (const Case& c : {Case{{kwbtest::iddqRecord("APPLA", {valid(0x3999, 1)})}, 10013},
                          Case{{kwbtest::iddqRecord("APPLA", {}), kwbtest::iddqRecord("APPLA", {})}, 10012},
                          Case{{kwbtest::iddqRecord("APPLA", {valid(0x3000, 1)}, 0x7FFFFFFF)}, 10012}}) {
        SCOPED_TRACE(c.code);
        diClearHIErrorLog();
        reply(c.records);
        expectHostError();
        EXPECT_EQ(run([&] { return sense_devices({d3000}); }), -1);
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{c.code});
    }
}

TEST_F(SensingDevices, TheReachDecisionIsReusedForDevicesLinkedAlike)
{
    std::vector<tagHDEV*> devices;
    std::vector<DeviceEntry> entries;
    for (uint32_t k = 0; k < 20; ++k) {
        devices.push_back(device(0x3000 + k));
        entries.push_back(valid(0x3000 + k, 1));
    }
    reply({kwbtest::iddqRecord("APPLA", entries)});
    const int64_t before = HDev_imageAllSetCalls();
    EXPECT_EQ(run([&] { return sense_devices(devices); }), 20);
    EXPECT_EQ(HDev_imageAllSetCalls() - before, 1);
}

TEST_F(Sensing, DevicesNeedASkeldaSystem)
{
    tagHDEV* hdev = model.dev(0x30000000);
    expectWarning("There are no Skelda hosts available in this clowder.");
    EXPECT_EQ(run([&] { return sense_devices({hdev}); }), -1);
    EXPECT_TRUE(asked().empty());
}

TEST_F(Sensing, ClearZeroesEverySensedFieldWhole)
{
    tagHCU* cu = model.cu(0x100);
    std::memset(p1->abNodeDescriptor, 0xFF, 32);
    std::memset(chpid40->abNodeDescriptor, 0xFF, 32);
    std::memset(chpid40->abAttachedNodeDescriptor, 0xFF, 32);
    std::memset(sw->abNodeDescriptor, 0xFF, 32);
    std::memset(port05->abNodeDescriptor, 0xFF, 32);
    std::memset(port05->abAttachedNodeDescriptor, 0xFF, 32);
    std::memset(port05->szSensedName, 'N', 25);
    std::memset(cu->abNodeDescriptor, 0xFF, 32);
    std::memset(cupDevice->abNodeDescriptor, 0xFF, 32);
    std::memset(cupDevice->szVOLSER, 'V', 7);
    sense_clear();
    const NodeBytes none{};
    for (const uint8_t* field : {p1->abNodeDescriptor, chpid40->abNodeDescriptor, chpid40->abAttachedNodeDescriptor,
                                 sw->abNodeDescriptor, port05->abNodeDescriptor, port05->abAttachedNodeDescriptor,
                                 cu->abNodeDescriptor, cupDevice->abNodeDescriptor})
        EXPECT_EQ(std::memcmp(field, none.data(), 32), 0);
    EXPECT_EQ(std::string(25, '\0'), std::string(port05->szSensedName, 25));
    EXPECT_EQ(std::string(7, '\0'), std::string(cupDevice->szVOLSER, 7));
    EXPECT_TRUE(asked().empty());
}

} // namespace

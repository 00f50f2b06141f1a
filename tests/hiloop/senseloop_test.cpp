// Sensing over loopback: the whole run of all objects against the
// dispatcher and agent programs with the HOM server stand-in answering from
// the sense lines of its status table, for clowders of 2 and 16 systems;
// the requests each kind sends, read from the stand-in's log; and the run
// ended by a dropped reply, a record cut short, and a port reply of more
// entries than the switch has ports.
#include "diloop_fixture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/windows.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/sense.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "hi/rhsession.h"
#include "objs/status.h"
#include "plat/res.h"
#include "support/assert_hook.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/scripted_user.h"
#include "support/system_images.h"
#include "support/test_window.h"

namespace kwbtest {
namespace {

// A descriptor of its tag: a valid node element, an identifier of letters
// and the tag in its last byte.
std::vector<uint8_t> descriptorOf(uint32_t tag)
{
    std::vector<uint8_t> d(32, 0);
    d[0] = 0xC0;
    for (size_t k = 4; k < 30; ++k)
        d[k] = static_cast<uint8_t>('A' + (tag + k) % 26);
    d[31] = static_cast<uint8_t>(tag);
    return d;
}

std::string hexOf(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    char two[3];
    for (const uint8_t byte : bytes) {
        std::snprintf(two, sizeof two, "%02X", byte);
        hex += two;
    }
    return hex;
}

template <size_t N> std::vector<uint8_t> bytesOf(const uint8_t (&field)[N])
{
    return std::vector<uint8_t>(field, field + N);
}

std::string hex4(uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", number);
    return text;
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// N systems SYS00.. (APPL00..) each on its own processor P00.. in basic
// mode, with CHPID 40, control unit 01nn on it and device 10nn; switch 21
// behind a director, its CUP control unit 0E00 with device 0E00 for P00
// on P00's CHPID, with 64 ports of its own.
class SensingOverLoopback : public DiLoopback {
protected:
    void TearDown() override
    {
        EXPECT_EQ(msgstack_top(), nullptr) << "every status text popped";
        EXPECT_EQ(user.pending(), 0u);
        images.reset();
        loadSwitchTypes({});
        DiLoopback::TearDown();
    }

    void build(size_t systems)
    {
        std::vector<ImageFacts> facts;
        for (size_t i = 0; i < systems; ++i) {
            char system[32], appl[32], proc[32];
            std::snprintf(system, sizeof system, "SYS%02zu", i);
            std::snprintf(appl, sizeof appl, "APPL%02zu", i);
            std::snprintf(proc, sizeof proc, "P%02zu", i);
            tagHPROC* p = model.proc(proc);
            p->ulConfigMode = 1;
            procs.push_back(p);
            chpids.push_back(model.chpid(p, 0x40, 0));
            cus.push_back(model.cu(0x0100 + static_cast<uint32_t>(i)));
            model.cuChpid(cus.back(), chpids.back());
            devices.push_back(model.dev((0x1000 + static_cast<uint32_t>(i)) << 16));
            EXPECT_EQ(HObjs_link(cus.back(), devices.back()), 0);
            model.devProc(devices.back(), p, 0);
            facts.push_back({.system = system, .processor = proc, .appl = appl, .mode = 1});
            appls.push_back(appl);
            table += "image " + std::string(system) + " PLEX1 " + appl + " " + proc + " - 1 Y R3 0\n";
            table += "sense " + std::string(appl) + " processor " + proc + " " + hexOf(descriptorOf(tag(i, 0))) + "\n";
            table += "sense " + std::string(appl) + " chpid 0x40 " + hexOf(descriptorOf(tag(i, 1))) + " " +
                     hexOf(descriptorOf(tag(i, 2))) + "\n";
            table += "sense " + std::string(appl) + " cu " + hex4(0x0100 + static_cast<uint32_t>(i)) + " " +
                     hexOf(descriptorOf(tag(i, 3))) + "\n";
            table += "sense " + std::string(appl) + " device " + hex4(0x1000 + static_cast<uint32_t>(i)) + " " +
                     hexOf(descriptorOf(tag(i, 4))) + " VOL" + std::to_string(100 + i) + "\n";
        }
        table += "primary SYS00\n";
        // The director takes the CUP port's devices into its string by the type.
        EXPECT_EQ(loadSwitchTypes({{"9032", "", 0xFE}}), 0);
        hswitch = cupSwitch(model, 0x21, 0x0E00, {{0x0E000000, procs[0]}}, chpids[0]);
        for (uint32_t port = 0; port < 64; ++port)
            if (port != 0xFE)
                model.port(hswitch, port);
        table += "sense APPL00 switch 0x0E00 " + hexOf(descriptorOf(200)) + "\n";
        table += "sense APPL00 port 0x0E00/0x05 " + hexOf(descriptorOf(201)) + " " + hexOf(descriptorOf(202)) +
                 " TO_CU_0100\n";
        images = std::make_unique<SystemImages>(facts);
    }
    static uint32_t tag(size_t system, uint32_t kind) { return static_cast<uint32_t>(system * 5 + kind) % 190; }

    // The stand-in's fault from the run's request `n` (from 1) on: its
    // settings count the logon's requests too.
    static std::string faultFrom(size_t n) { return "faultFrom=" + std::to_string(LOGON_REQUESTS + n) + "\n"; }
    static constexpr size_t LOGON_REQUESTS = 3;

    uint32_t logonWith(const std::string& settings = "")
    {
        const std::string file = root() + "/status.txt";
        PlatformRoot::writeFile(file, table);
        const uint32_t rc = logon("status=" + file + "\n" + settings);
        // In place of the types the logon read.
        EXPECT_EQ(loadSwitchTypes({{"9032", "", 0xFE}}), 0);
        return rc;
    }

    ScriptedUser user;
    HostModel model;
    std::vector<tagHPROC*> procs;
    std::vector<tagHCHPID*> chpids;
    std::vector<tagHCU*> cus;
    std::vector<tagHDEV*> devices;
    std::vector<std::string> appls;
    tagHSWITCH* hswitch = nullptr;
    std::string table;
    std::unique_ptr<SystemImages> images;
};

class SensingClowders : public SensingOverLoopback, public ::testing::WithParamInterface<size_t> {};

TEST_P(SensingClowders, AllObjectsAreSensedWithARequestPerKindSystemAndSwitch)
{
    const size_t n = GetParam();
    build(n);
    ASSERT_EQ(logonWith(), 0u) << host().log();
    // Of the CUP control unit and its device nothing is reported.
    const std::string expected = "Sensing data was received for " + std::to_string(4 * n + 1) + " of " +
                                 std::to_string(4 * n + 3) +
                                 " object(s).\r\n\r\nThe others are either not responding or not accessible by any "
                                 "of the Skelda hosts.";
    user.answerBox(IDOK, {expected, "Kestrel Workbench", MB_OK});
    EXPECT_EQ(sense_allObjects(window), 1);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bytesOf(procs[i]->abNodeDescriptor), descriptorOf(tag(i, 0)));
        EXPECT_EQ(bytesOf(chpids[i]->abNodeDescriptor), descriptorOf(tag(i, 1)));
        EXPECT_EQ(bytesOf(chpids[i]->abAttachedNodeDescriptor), descriptorOf(tag(i, 2)));
        EXPECT_EQ(bytesOf(cus[i]->abNodeDescriptor), descriptorOf(tag(i, 3)));
        EXPECT_EQ(bytesOf(devices[i]->abNodeDescriptor), descriptorOf(tag(i, 4)));
        EXPECT_EQ(std::string(devices[i]->szVOLSER), "VOL" + std::to_string(100 + i));
    }
    EXPECT_EQ(bytesOf(hswitch->abNodeDescriptor), descriptorOf(200));
    const tagHPORT* port05 = HPort_find(hswitch, 0x05);
    ASSERT_NE(port05, nullptr);
    EXPECT_EQ(bytesOf(port05->abNodeDescriptor), descriptorOf(201));
    EXPECT_EQ(bytesOf(port05->abAttachedNodeDescriptor), descriptorOf(202));
    EXPECT_STREQ(port05->szSensedName, "TO_CU_0100");
    logoff();

    const std::string log = host().homLog();
    EXPECT_EQ(count(log.substr(0, log.find("type 6 function 60 ")), "type 6 "), LOGON_REQUESTS) << log;
    EXPECT_EQ(count(log, "function 60 object 26 application \"Query Entity Host\""), 1u) << log;
    EXPECT_EQ(count(log, "  scope THIS-SYS objects path"), 1u) << log;
    EXPECT_EQ(count(log, "function 60 object 8 application \"Query Entity CHPID\""), 1u);
    EXPECT_EQ(count(log, "function 60 object 9 application \"Query Entity Switch\""), 1u) << "APPL00 answers";
    EXPECT_EQ(count(log, "function 60 object 11 application \"Query Interface Switch\""), 1u);
    EXPECT_EQ(count(log, "function 60 object 13 application \"Query Entity CNTLUNIT\""), 1u);
    EXPECT_EQ(count(log, "function 60 object 15 application \"QED\""), n) << "one per system";
}

INSTANTIATE_TEST_SUITE_P(Clowder, SensingClowders, ::testing::Values(2, 16),
                         [](const auto& info) { return std::to_string(info.param) + "Systems"; });

TEST_F(SensingOverLoopback, AConfigurationWithoutHostObjectsAsksNothing)
{
    ASSERT_EQ(logonWith(), 0u) << host().log();
    user.answerBox(IDOK, {"None of the objects in this configuration can be sensed", {}, MB_OK | MB_ICONWARNING});
    EXPECT_EQ(sense_allObjects(window), 0);
    logoff();
    EXPECT_EQ(count(host().homLog(), "function 60 "), 0u);
}

// Sixteen systems, the control-unit query (the fifth request) failing on
// the host: the run ends with the host's error and no closing message, and
// what the kinds before it sensed stays.
TEST_F(SensingOverLoopback, AFailingCallEndsTheRunAndKeepsWhatWasSensedBefore)
{
    build(16);
    ASSERT_EQ(logonWith("canFunction=60\ncanReturnCode=8\n" + faultFrom(5)), 0u) << host().log();
    user.answerBox(IDOK);
    EXPECT_EQ(sense_allObjects(window), 0);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(bytesOf(procs[3]->abNodeDescriptor), descriptorOf(tag(3, 0)));
    EXPECT_EQ(bytesOf(chpids[15]->abAttachedNodeDescriptor), descriptorOf(tag(15, 2)));
    EXPECT_EQ(bytesOf(hswitch->abNodeDescriptor), descriptorOf(200));
    EXPECT_STREQ(HPort_find(hswitch, 0x05)->szSensedName, "TO_CU_0100");
    EXPECT_EQ(bytesOf(cus[0]->abNodeDescriptor), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(bytesOf(devices[0]->abNodeDescriptor), std::vector<uint8_t>(32, 0));
    logoff();
    EXPECT_EQ(count(host().homLog(), "function 60 "), 5u) << "no device is asked";
}

// A reply dropped part way or its records cut short, from the switch query
// (the third request) on, is the host's bad data: the run ends with its
// error, shown once, and the session and the program go on.
TEST_F(SensingOverLoopback, RepliesCutShortEndTheRunWithTheHostsBadData)
{
    build(16);
    for (const std::string& fault : {"dropAfter=100\n" + faultFrom(3), "truncateTo=40\n" + faultFrom(3)}) {
        SCOPED_TRACE(fault);
        ASSERT_EQ(logonWith(fault), 0u) << host().log();
        const size_t shown = diDisplayHIErrorLog().size();
        user.answerBox(IDOK);
        EXPECT_EQ(sense_allObjects(window), 0);
        EXPECT_EQ(user.pending(), 0u);
        ASSERT_EQ(diDisplayHIErrorLog().size(), shown + 1);
        EXPECT_EQ(diDisplayHIErrorLog().back().code, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(rhValidHOMSession(), 1);
        logoff();
    }
}

TEST_F(SensingOverLoopback, PortEntriesBeyondTheSwitchsPortsAreSkipped)
{
    build(2);
    // 256 port entries for a switch of 64 ports.
    for (uint32_t port = 0; port < 256; ++port) {
        char key[32];
        std::snprintf(key, sizeof key, "0x0E00/0x%02X", port);
        table += "sense APPL00 port " + std::string(key) + " " + hexOf(descriptorOf(port % 190)) + " " +
                 hexOf(descriptorOf(3)) + " P" + std::to_string(port) + "\n";
    }
    ASSERT_EQ(logonWith(), 0u) << host().log();
    SenseObjects objects;
    objects.switches = {hswitch};
    int total = 0;
    user.answerBox(IDOK, {"Sensing is complete.", {}, MB_OK});
    EXPECT_EQ(sense_objects(window, objects, &total), 1);
    for (const uint32_t address : {0x00u, 0x3Fu, 0xFEu}) {
        SCOPED_TRACE(address);
        const tagHPORT* port = HPort_find(hswitch, address);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(bytesOf(port->abNodeDescriptor), descriptorOf(address % 190));
        EXPECT_EQ(std::string(port->szSensedName), "P" + std::to_string(address));
    }
    EXPECT_EQ(HPort_find(hswitch, 0x40), nullptr);
    logoff();
}

} // namespace
} // namespace kwbtest

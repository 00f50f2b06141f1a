// The CHPID and port status over loopback: the dispatcher and agent
// programs with the HOM server stand-in answering from its status table,
// and the stand-in's log of what each query asked.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "di/chpops.h"
#include "di/portops.h"
#include "hi/hilink.h"
#include "objs/status.h"
#include "support/host_model.h"
#include "support/system_images.h"

namespace kwbtest {
namespace {

// Each test gets a host model in which CHPID 0x40 on P1 is held by both partitions, LP1 and LP2,
// each of which runs one of the two applications. One query is therefore answered twice, once by
// each.
class StatusOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        tagHPROC* p1 = model.proc("P1");
        p1->ulConfigMode = 2;
        tagHPART* lp1 = model.part(p1, "LP1", 0, 1);
        tagHPART* lp2 = model.part(p1, "LP2", 0, 2);
        chpid = model.chpid(p1, 0x40, 0, 17, 3);
        model.chpidPart(chpid, lp1, 2);
        model.chpidPart(chpid, lp2, 1);
        tagHSWITCH* sw = model.hswitch(0x1A);
        // The unit text has to equal the type that the test later loads as "9032" with port 0xFE.
        // That match is what marks port 0xFE of this switch as its CUP port.
        std::strcpy(sw->ulSwitchUnit, "9032");
        // The chain from port 0xFE over the control unit to the device gives the switch a device
        // number to be asked through. 0x0E000000 keeps the number in its upper 16 bits, which is
        // the 0x0E00 of the port rows in the status table.
        tagHPORT* cupPort = model.port(sw, 0xFE);
        port = model.port(sw, 0x05);
        tagHCU* cup = model.cu(0xF00, "9032");
        tagHDEV* device = model.dev(0x0E000000, "9032");
        EXPECT_EQ(HObjs_link(cupPort, cup), 0);
        EXPECT_EQ(HObjs_link(cup, device), 0);
        model.devProc(device, p1, 0);
        // APPLB's image sorts first.
        images = std::make_unique<SystemImages>(
            std::vector<ImageFacts>{{.system = "SYSB", .processor = "P1", .partition = "LP1", .appl = "APPLA"},
                                    {.system = "SYSA", .processor = "P1", .partition = "LP2", .appl = "APPLB"}});
    }
    void TearDown() override
    {
        // A message still on the stack fails the test, even one whose own checks passed.
        EXPECT_EQ(msgstack_top(), nullptr);
        images.reset();
        // An empty list takes away the type the test loaded, so that a later test does not find
        // it.
        loadSwitchTypes({});
        HiLoopback::TearDown();
    }

    HostModel model;
    // Both pointers are borrowed from the model and are not deleted here.
    tagHCHPID* chpid = nullptr;
    tagHPORT* port = nullptr;
    std::unique_ptr<SystemImages> images;
};

TEST_F(StatusOverLoopback, TheHostsAnswerFromTheStatusTableAndTheLogShowsWhatWasAsked)
{
    skipEndCheck(); // the seed attaches its device to a processor its control unit has no link to
    const std::string table = root() + "/status.txt";
    // The last field of APPLB's port row, 0x0C, comes back below as "Connected to 0C". APPLA's
    // port row has no such field, and its port reports nothing but "Offline".
    PlatformRoot::writeFile(table, "chpid APPLA P1 0 0x40 192 0x00102000 18 14 CBY\n"
                                   "chpid APPLB P1 0 0x40 32 0 3 16\n"
                                   "port APPLA 0x0E00 5 0x00100000 0 8\n"
                                   "port APPLB 0x0E00 5 0x40000000 3 1 0x0C\n");
    // The table must be on disk by now, since the logon settings name its path.
    ASSERT_EQ(logon("status=" + table + "\n"), 0u) << host().log();
    // The switch's CUP port by its type, in place of the types the logon read.
    EXPECT_EQ(loadSwitchTypes({{"9032", "", 0xFE}}), 0);

    std::vector<HChpidStatusInfo> chpids;
    ASSERT_TRUE(HChpid_getStatusInfo(chpid, chpids, nullptr));
    ASSERT_EQ(chpids.size(), 2u);
    // SYSA sorts before SYSB, so index 0 is APPLB and index 1 is APPLA, although both the image
    // list and the table name APPLA first.
    EXPECT_EQ(chpids[0].applName, "APPLB");
    EXPECT_EQ(chpids[0].getConfigStatusString(), "Online");
    EXPECT_EQ(chpids[1].getConfigStatusString(), "Offline - reserved");
    EXPECT_EQ(chpids[1].getErrorStatusString(), "Integrated CTC feature not installed");
    EXPECT_EQ(chpids[1].getstrTXRXType(), "LASER");
    EXPECT_EQ(chpids[1].getstrType(), "CBY");

    std::vector<HPortStatusInfo> ports;
    ASSERT_TRUE(HPort_getStatusInfo(port, ports, nullptr));
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].applName, "APPLB");
    EXPECT_EQ(ports[0].getStatusStrings(), (std::vector<std::string>{"Blocked", "Connected to 0C"}));
    EXPECT_EQ(ports[0].getstrTXRXType(), "LED");
    EXPECT_EQ(ports[1].getStatusStrings(), std::vector<std::string>{"Offline"});
    EXPECT_EQ(ports[1].getstrType(), "ISL");
    logoff();

    const std::string log = host().homLog();
    EXPECT_NE(log.find("function 60 object 8 application \"Query Entity CHPID\""), std::string::npos) << log;
    // The CHPID query names both applications in one scope line, whereas the port query below has
    // a line for each.
    EXPECT_NE(log.find("  scope APPLA APPLB objects 0x40 path 26/0x0 0/0x0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("function 60 object 11 application \"Query Interface Switch\""), std::string::npos) << log;
    // Object 0x5 is the port asked about, and 0xE000000 in the path is the device behind the CUP
    // port. Without the type loaded above there would be no such port to start from.
    for (const char* appl : {"APPLA", "APPLB"})
        EXPECT_NE(log.find("  scope " + std::string(appl) + " objects 0x5 path 15/0xE000000 26/0x0\n"),
                  std::string::npos)
            << log;
}

} // namespace
} // namespace kwbtest

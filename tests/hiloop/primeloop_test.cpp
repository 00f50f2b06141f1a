// Priming over loopback: the sensed serials of three controllers' CUs, a
// processor and two devices, and the devices' sensed VOLSERs, picked in the
// priming sets and written to the stand-in's UPKO in one unit of work; two
// empty vectors send nothing; a controller update refused for the second
// CU leaves the third unwritten and no VOLSER sent, the same requests in a
// second process, and the unit's backout restores the model.
#include "diloop_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/prime.h"
#include "di/resync.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/scripted_user.h"
#include "support/second_process.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace primeloop {

// The 12-character sequence number that ends a node descriptor's identifier.
void sense(uint8_t (&descriptor)[32], const char* sequence)
{
    std::memset(descriptor, 0, sizeof descriptor);
    std::memcpy(descriptor + 4, "002107922IBM13", 14);
    std::memcpy(descriptor + 18, sequence, 12);
}

class PrimingOverLoopback : public DiLoopback {
protected:
    void SetUp() override
    {
        DiLoopback::SetUp();
        lh_initCaches();
        UpkoBuilder(store(), UPKO)
            .processor("P1")
            .controlUnit(0x100)
            .controlUnit(0x200)
            .controlUnit(0x300)
            .devices(0x1000, 2);
        proc = model.proc("P1");
        sense(proc->abNodeDescriptor, "00000P123456");
        machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M1");
        HProc_bindToMachine(proc, machine);
        // Each CU alone on a controller, whose CU interface hangs below a
        // CHPID that reports the controller's serial.
        const char* sequences[] = {"000000011111", "000000022222", "000000033333"};
        for (uint32_t k = 0; k < 3; ++k) {
            tagHCU* hcu = model.cu(0x100 * (k + 1), "2107");
            tagCONTROLLER* controller = resync_createControllerForHCu(hcu);
            auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
            HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
            std::strcpy(controller->szSerial, "OLD01");
            std::strcpy(hcu->szCuSerial, "OLD01");
            tagHCHPID* chpid = model.chpid(proc, 0x10 + k, 0);
            sense(chpid->abNodeDescriptor, sequences[k]);
            HChpid_bindToMachine(chpid, machine, false);
            cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, 2)->lpSuper =
                reinterpret_cast<tagHEADER*>(chpid->lpPath);
            cus.push_back(hcu);
            controllers.push_back(controller);
        }
        for (uint32_t k = 0; k < 2; ++k) {
            tagHDEV* hdev = model.dev((0x1000 + k) << 16);
            resync_createStringForHDev(hdev);
            sense(hdev->abNodeDescriptor, k == 0 ? "0000000D0000" : "0000000D0001");
            std::snprintf(hdev->szVOLSER, sizeof hdev->szVOLSER, "SNS%03X", k);
            devices.push_back(hdev);
        }
    }
    void TearDown() override
    {
        primingSN_clear();
        primingVOLSER_clear();
        EXPECT_EQ(user.pending(), 0u);
        endUpdate();
        removeMachines();
        DiLoopback::TearDown();
    }
    // Logged on with the stand-in's settings, the UPKO open for update, a
    // unit of work of the test's own.
    void start(const std::string& settings = "") { startUpdate("logRecords=1\n" + settings); }
    // What the priming dialogs hand over: the sets' members, the serials'
    // picked in another order.
    void pick()
    {
        for (void* object : std::initializer_list<void*>{cus[2], devices[1], cus[0], proc, cus[1], devices[0]})
            primingSN_insert(object);
        for (tagHDEV* hdev : {devices[1], devices[0]})
            primingVOLSER_insert(hdev);
        primingSN_fill(serials);
        primingVOLSER_fill(volsers);
    }
    // The updates the stand-in saw, each with the records sent.
    std::string sentUpdates()
    {
        const std::string log = host().homLog();
        const std::string update = "function " + std::to_string(HRB_UPDATE) + " ";
        std::string sent;
        bool inUpdate = false;
        size_t at = 0;
        while (at < log.size()) {
            const size_t end = std::min(log.find('\n', at), log.size());
            const std::string line = log.substr(at, end - at);
            at = end + 1;
            if (const size_t request = line.find("function "); request != std::string::npos) {
                inUpdate = line.compare(request, update.size(), update) == 0;
                if (inUpdate)
                    sent += line.substr(request, line.find(" application") - request) + "\n";
            } else if (inUpdate && line.rfind("  > ", 0) == 0) {
                sent += line + "\n";
            }
        }
        return sent;
    }
    size_t updates(uint32_t object) { return requests(HRB_UPDATE, object); }

    ScriptedUser user;
    HostModel model;
    tagHPROC* proc = nullptr;
    tagMACHINE* machine = nullptr;
    std::vector<tagHCU*> cus;
    std::vector<tagCONTROLLER*> controllers;
    std::vector<tagHDEV*> devices;
    std::vector<tagHOBJ*> serials;
    std::vector<tagHOBJ*> volsers;
};

TEST_F(PrimingOverLoopback, TwoEmptyVectorsSendNothing)
{
    start();
    const size_t before = host().homRequests().size();
    EXPECT_TRUE(prime_updateAll({}, {}, window));
    EXPECT_EQ(host().homRequests().size(), before);
}

TEST_F(PrimingOverLoopback, SensedSerialsAndVOLSERsAreWrittenAndCommitted)
{
    start();
    pick();
    ASSERT_EQ(serials.size(), 6u);
    EXPECT_EQ(serials.front(), reinterpret_cast<tagHOBJ*>(cus[0])) << "CUs first, in pool order";
    ASSERT_TRUE(prime_updateAll(serials, volsers, window)) << host().homLog();
    for (size_t k = 0; k < 3; ++k)
        EXPECT_STREQ(controllers[k]->szSerial, std::string(5, static_cast<char>('1' + k)).c_str());
    EXPECT_EQ(updates(HRB_PCU), 3u) << "one per controller";
    EXPECT_EQ(updates(HRB_DEV), 2u) << "the devices' serials in one request, their VOLSERs in another";
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    EXPECT_TRUE(savedHolds("CUI ", "22222"));
    EXPECT_TRUE(savedHolds("DVI ", "SNS000"));
    EXPECT_TRUE(savedHolds("DVI ", "SNS001"));
}

// CUs alone: every controller is updated and the request for the other
// objects, empty, adds nothing.
TEST_F(PrimingOverLoopback, ControlUnitsAloneUpdateEveryController)
{
    start();
    std::vector<tagHOBJ*> alone;
    for (tagHCU* hcu : cus)
        alone.push_back(reinterpret_cast<tagHOBJ*>(hcu));
    ASSERT_TRUE(prime_updateAll(alone, {}, window)) << host().homLog();
    EXPECT_STREQ(controllers[2]->szSerial, "33333");
    EXPECT_EQ(updates(HRB_PCU), 3u);
    EXPECT_EQ(updates(HRB_DEV) + updates(HRB_PROC), 0u);
}

// The controller update of the second CU refused: the first CU's stands
// sent, the third's and the VOLSERs are not, the error is shown once; the
// same requests in a second process; the backout restores the model.
TEST_F(PrimingOverLoopback, ARefusedControllerUpdateStopsThePrimingAlikeInTwoProcesses)
{
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanObject=" + std::to_string(HRB_PCU) +
          "\ncanSkip=1\ncanUses=1\ncanReturnCode=12\n");
    pick();
    StoreNote* note = comp_noteStore();
    user.answerBox(IDOK);
    EXPECT_FALSE(prime_updateAll(serials, volsers, window));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << host().homLog();
    EXPECT_STREQ(controllers[0]->szSerial, "11111");
    EXPECT_STREQ(controllers[2]->szSerial, "OLD01");
    EXPECT_EQ(updates(HRB_PCU), 2u);
    EXPECT_EQ(updates(HRB_DEV), 0u) << "no VOLSER and no device serial sent";
    EXPECT_EQ(updates(HRB_PROC), 0u);
    const std::string here = sentUpdates();
    std::string there;
    ASSERT_EQ(hiUOWBackout(), 0u);
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    if (dumpOrRunAgain("KWB_PRIMING_DUMP",
                       "PrimingOverLoopback.ARefusedControllerUpdateStopsThePrimingAlikeInTwoProcesses", here, &there))
        return;
    EXPECT_FALSE(here.empty());
    EXPECT_EQ(here, there);
}

} // namespace primeloop
} // namespace kwbtest

// The dialogs' control-unit, device and OS updates over loopback: a
// controller's serial sent for all its control units in one unit of work
// and committed, an OS configuration's copy with its empty mapping record,
// a unit's device set, the partition access named by channel subsystem,
// and a refusal (return code 12) or a dropped connection shown once over
// the owner and backed out of the model.
#include "diloop_fixture.h"

#include <cstring>
#include <string>

#include "di/bind.h"
#include "di/find.h"
#include "di/hcuupd.h"
#include "di/hdevupdate.h"
#include "di/hopsysupd.h"
#include "di/join.h"
#include "di/msglist.h"
#include "di/resync.h"
#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/scripted_user.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

class DialogUpdatesOverLoopback : public DiLoopback {
protected:
    void SetUp() override
    {
        DiLoopback::SetUp();
        lh_initCaches();
        UpkoBuilder(store(), UPKO).controlUnit(0x100).controlUnit(0x101).devices(0x1000, 2);
        for (uint32_t number : {0x100u, 0x101u})
            cus.push_back(model.cu(number, "2107"));
        for (uint32_t number : {0x1000u, 0x1001u})
            devices = ocl_add(devices, reinterpret_cast<intptr_t>(model.dev(number << 16)));
        // Both units in the first segment of one controller.
        controller = resync_createControllerForHCu(cus[0]);
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
        for (tagHCU* cu : cus)
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
        for (int32_t i = 0; i < ocl_size(devices); ++i)
            resync_createStringForHDev(reinterpret_cast<tagHDEV*>(ocl_at(devices, i)));
    }
    void TearDown() override
    {
        EXPECT_EQ(user.pending(), 0u);
        endUpdate();
        ocl_del(devices);
        DiLoopback::TearDown();
    }
    // Logged on with the stand-in's settings, the UPKO open for update, a
    // unit of work of the test's own.
    void start(const std::string& settings = "") { startUpdate(settings); }
    // The operation fails, is shown once over the owner, and the unit's
    // backout leaves the model as it was.
    void expectShownAndBackedOut(const std::function<bool()>& operation)
    {
        StoreNote* note = comp_noteStore();
        user.answerBox(IDOK);
        EXPECT_FALSE(operation());
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u) << host().homLog();
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, window);
        hiUOWBackout();
        undo_redoInProgressPrivate();
        undo_chainSearchClear();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
    size_t updates(uint32_t object) { return requests(HRB_UPDATE, object); }

    ScriptedUser user;
    HostModel model;
    std::vector<tagHCU*> cus;
    OCL devices = ocl_new(2);
    tagCONTROLLER* controller = nullptr;
};

TEST_F(DialogUpdatesOverLoopback, AControllersSerialGoesToAllItsUnitsInOneRequestAndIsCommitted)
{
    start();
    ASSERT_TRUE(controller_updateSerial(controller, "NEWSER01", window)) << host().homLog();
    EXPECT_STREQ(controller->szSerial, "NEWSER01");
    EXPECT_EQ(updates(HRB_PCU), 1u) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    ASSERT_EQ(upko->families["CUI "].size(), 2u);
    for (const auto& [key, record] : upko->families["CUI "])
        EXPECT_NE(std::string(record.begin(), record.end()).find("NEWSER01"), std::string::npos) << key;
}

TEST_F(DialogUpdatesOverLoopback, AReturnCodeOf12IsShownOnceAndBackedOut)
{
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanReturnCode=12\n");
    const uint32_t before = cus[0]->ulDefaultCuAddr;
    expectShownAndBackedOut([&] { return HCu_update(cus[0], 0x100, 4, 'Y', "Changed", "", "2107", "", window); });
    EXPECT_EQ(cus[0]->ulDefaultCuAddr, before);
}

TEST_F(DialogUpdatesOverLoopback, ARefusedDeviceGroupIsShownOnceAndBackedOut)
{
    start("canFunction=" + std::to_string(HRB_UPDATE) + "\ncanReturnCode=12\n");
    expectShownAndBackedOut(
        [&] { return HDev_updateGroup(devices, "Changed", nullptr, nullptr, nullptr, nullptr, nullptr, window) != 0; });
}

// A unit's device set made equal to a list: only the devices it lacks are
// connected, only those it has beyond the list disconnected.
TEST_F(DialogUpdatesOverLoopback, AUnitsDeviceSetSendsOnlyTheDifference)
{
    start();
    OCL first = ocl_add(ocl_new(1), ocl_at(devices, 0));
    ASSERT_TRUE(HDev_setHCuConnections(first, cus[0], window)) << host().homLog();
    ASSERT_EQ(vla_size(cus[0]->vlaHDevs), 1);
    const size_t connects = requests(HRB_CONNECT, HRB_DEV);
    ASSERT_TRUE(HDev_setHCuConnections(devices, cus[0], window)) << host().homLog();
    EXPECT_EQ(requests(HRB_CONNECT, HRB_DEV), connects + 1) << "the second device only";
    EXPECT_EQ(requests(HRB_DISCONNECT, HRB_DEV), 0u);
    EXPECT_EQ(vla_size(cus[0]->vlaHDevs), 2);
    OCL second = ocl_add(ocl_new(1), ocl_at(devices, 1));
    ASSERT_TRUE(HDev_setHCuConnections(second, cus[0], window)) << host().homLog();
    EXPECT_EQ(requests(HRB_DISCONNECT, HRB_DEV), 1u);
    EXPECT_EQ(requests(HRB_CONNECT, HRB_DEV), connects + 1) << "nothing more to connect";
    ASSERT_EQ(vla_size(cus[0]->vlaHDevs), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(vla_get(cus[0]->vlaHDevs, 0)), ocl_at(devices, 1));
    ocl_del(first);
    ocl_del(second);
}

// Devices added to a unit or taken off it: only what changes is sent. The
// host refuses a device connected twice, so a success shows that a device
// the unit has already was not sent again.
TEST_F(DialogUpdatesOverLoopback, AddingOrRemovingDevicesSendsOnlyWhatTheUnitLacksOrHas)
{
    start();
    OCL first = ocl_add(ocl_new(1), ocl_at(devices, 0));
    ASSERT_TRUE(HCu_addHDevs(cus[0], first, window)) << host().homLog();
    const size_t connects = requests(HRB_CONNECT, HRB_DEV);
    ASSERT_TRUE(HCu_addHDevs(cus[0], first, window));
    EXPECT_EQ(requests(HRB_CONNECT, HRB_DEV), connects) << "nothing to add";
    ASSERT_TRUE(HCu_addHDevs(cus[0], devices, window)) << host().homLog();
    EXPECT_EQ(requests(HRB_CONNECT, HRB_DEV), connects + 1);
    EXPECT_EQ(vla_size(cus[0]->vlaHDevs), 2);
    ASSERT_TRUE(HCu_removeHDevs(cus[0], first, window)) << host().homLog();
    ASSERT_TRUE(HCu_removeHDevs(cus[0], first, window));
    EXPECT_EQ(requests(HRB_DISCONNECT, HRB_DEV), 1u) << "the second time the unit lacks it";
    EXPECT_EQ(requests(HRB_CONNECT, HRB_DEV), connects + 1);
    ASSERT_EQ(vla_size(cus[0]->vlaHDevs), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(vla_get(cus[0]->vlaHDevs, 0)), ocl_at(devices, 1));
    ocl_del(first);
}

// A copy of an OS configuration sends the mapping record of no CHPIDs and
// no partitions: its header alone, "Y" at 70.
TEST_F(DialogUpdatesOverLoopback, AnOsCopySendsAnEmptyMappingRecord)
{
    UpkoBuilder(store(), UPKO).opsys("OS1");
    start("logRecords=1\n");
    LHOSI loaded{};
    std::strcpy(loaded.szId, "OS1");
    ASSERT_EQ(LHOBJ_loadRecord(LHT_OSI, &loaded), 0);
    tagHOPSYS* source = hiHOpsys_find("OS1");
    ASSERT_NE(source, nullptr);
    tagHOPSYS* copy = HOpsys_copy("OS2", 1, "The copy", source, window);
    ASSERT_NE(copy, nullptr) << host().homLog();
    EXPECT_STREQ(copy->szId, "OS2");
    const std::vector<uint8_t> smi = sentRecord("SMI ");
    ASSERT_EQ(smi.size(), 104u) << host().homLog();
    EXPECT_EQ(le_get32(smi.data() + 4), 104u);
    EXPECT_EQ(std::string(smi.begin() + 68, smi.begin() + 71), "NNY");
    EXPECT_EQ(le_get32(smi.data() + 92), 0u) << "K";
    EXPECT_EQ(le_get32(smi.data() + 96), 0u) << "P";
    // The host's OSI record: id, a second id, description, type, then the
    // D/R site's 8 characters.
    const std::vector<uint8_t> osi = sentRecord("OSI ");
    ASSERT_GE(osi.size(), 68u);
    EXPECT_EQ(std::string(osi.begin() + 60, osi.begin() + 68), std::string(8, ' ')) << "no D/R site";
}

// Processors stand for their channel subsystem of the first partition's
// CSS; with no partition given a processor of one goes as it is, one of
// several as all of them (the request has no processor form for those).
// The host refuses each (the device reaches no processor): what counts is
// the containers the partition records name, processor id then CSS id.
TEST_F(DialogUpdatesOverLoopback, ProcessorsGoAsTheChannelSubsystemOfTheFirstPartition)
{
    UpkoBuilder(store(), UPKO)
        .processor("P1")
        .css("P1", 0)
        .css("P1", 1)
        .partition("P1", 1, "LP1", 2)
        .processor("P2")
        .partition("P2", 0, "LP2", 1);
    tagHPROC* multi = model.proc("P1", true);
    model.cs(multi, 0);
    model.cs(multi, 1);
    tagHPART* lp1 = model.part(multi, "LP1", 1, 2);
    tagHPROC* single = model.proc("P2");
    model.part(single, "LP2", 0, 1);
    start("logRecords=1\n");
    OCL one = ocl_add(ocl_new(1), ocl_at(devices, 0));
    OCL parts = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(lp1));
    OCL none = ocl_new(1);
    const struct {
        tagHPROC* proc;
        OCL partitions;
        const char* procId;
        std::vector<uint32_t> cssIds;
    } cases[] = {{multi, parts, "P1      ", {1}}, {single, none, "P2      ", {0}}, {multi, none, "P1      ", {0, 1}}};
    size_t k = 0;
    for (const auto& c : cases) {
        OCL procs = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(c.proc));
        user.answerDialog(DI_DLG_ONE_MESSAGE, [](kwbtest::Dialog& d) { d.ok(); });
        EXPECT_FALSE(HDev_setHPartConnections(one, procs, c.partitions, 0, window));
        ocl_del(procs);
        hiUOWBackout();
        undo_redoInProgressPrivate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        for (uint32_t cssId : c.cssIds) {
            const std::vector<uint8_t> pl2 = sentRecord("PL2 ", k++);
            ASSERT_GE(pl2.size(), 36u) << host().homLog();
            EXPECT_EQ(std::string(pl2.begin() + 8, pl2.begin() + 16), c.procId);
            EXPECT_EQ(le_get32(pl2.data() + 32), cssId) << c.procId;
        }
    }
    ocl_del(one);
    ocl_del(parts);
    ocl_del(none);
}

// The update's reply never comes: the connection drops at the eighth
// request (after the logon's three, the open, the unit's record, the view
// and the change).
TEST_F(DialogUpdatesOverLoopback, ADroppedConnectionIsShownOnceAndBackedOut)
{
    start("dropAfter=0\nfaultFrom=8\nfaultCount=1\n");
    const uint32_t before = cus[0]->ulDefaultCuAddr;
    expectShownAndBackedOut([&] { return HCu_update(cus[0], 0x100, 4, 'Y', "Changed", "", "2107", "", window); });
    EXPECT_EQ(cus[0]->ulDefaultCuAddr, before);
    EXPECT_EQ(updates(HRB_PCU), 1u) << host().homLog();
}

} // namespace
} // namespace kwbtest

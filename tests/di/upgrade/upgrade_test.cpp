// The upgrade steps of older configuration files and the refreshes after
// their resynchronisation.
#include "di/diupgrade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "di/cable.h"
#include "di/connect.h"
#include "di/dierror.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join2.h"
#include "di/pcuquery.h"
#include "di/subsystp.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "phys_model.h"
#include "plat/msgbox.h"
#include "support/fake_host.h"
#include "support/scripted_user.h"

namespace {

using Orders = std::vector<int32_t>;

class Upgrade : public kwbtest::PhysModelTest {
protected:
    // Returns the order numbers of the steps that ran for a file of the given release. Callers
    // that don't care about the two flags can leave them out, and locals take their place.
    static Orders run(uint32_t major, uint32_t minor, int32_t* refresh = nullptr, int32_t* fctc = nullptr)
    {
        int32_t r = 0, f = 0;
        return diUpgrade_runOpeningSteps(diUpgrade_versionKey(major, minor), refresh ? refresh : &r, fctc ? fctc : &f);
    }
};

TEST_F(Upgrade, EachStepRunsBelowItsReleaseAndTheLinkageCleanupOnce)
{
    // A step runs only when the file is older than the step's own release. Between 135.1342 and
    // 135.5004 step 21 drops out, and at 175.1305 none is left.
    EXPECT_EQ(run(135, 1342), (Orders{21, 22, 23}));
    EXPECT_EQ(run(135, 5004), (Orders{22, 23}));
    EXPECT_EQ(run(175, 1305), Orders{});
    Orders all;
    for (int32_t order = 1; order <= 23; ++order)
        if (order != 9) // the second linkage cleanup only when the first did not run
            all.push_back(order);
    EXPECT_EQ(run(54, 99), all);
    all.erase(all.begin());
    EXPECT_EQ(run(55, 0), all) << "the first step runs only below 55.0";
    // Here step 9 does run: the file is too new for the first linkage cleanup, so the second one
    // has to do the work.
    EXPECT_EQ(run(100, 66), (Orders{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST_F(Upgrade, AStringTypeGivesEachUnitItsDevicePositionsInTurn)
{
    tagSTRINGTYPE* type = stringtp_saveNew();
    type->lUnitCount = 3;
    type->aUnits[0].lDevices = 2;
    type->aUnits[1].lDevices = 3;
    type->aUnits[2].lDevices = 1;
    // A value other than 1, so that the reset by the step can be seen.
    type->lColumns = 4;
    // Takes no argument: the step finds the saved string types itself, so the type has to be
    // created through stringtp_saveNew.
    diUpgradeStringTypeUnitIndex();
    EXPECT_EQ(std::vector<int32_t>(type->alDevUnit, type->alDevUnit + 8),
              (std::vector<int32_t>{0, 0, 1, 1, 1, 2, -1, -1}));
    EXPECT_EQ(type->alDevUnit[255], -1);
    EXPECT_EQ(type->lColumns, 1);
}

TEST_F(Upgrade, DevicePositionsBeyondTheTableStopAtItsEnd)
{
    tagSTRINGTYPE* type = stringtp_saveNew();
    // 32 units of 9 devices ask for 288 positions, but the table has 256. Position 255 belongs to
    // unit 255 / 9 = 28, and the later units get none.
    type->lUnitCount = 32;
    for (STRTYPEUNIT& unit : type->aUnits)
        unit.lDevices = 9; // 288 positions
    // Filled with a known letter so that a write running past the table would be noticed here.
    std::memset(type->szAbbrev, 'Z', sizeof type->szAbbrev - 1);
    EXPECT_EQ(diUpgradeOneStringTypeUnitIndex(type), 32);
    EXPECT_EQ(type->alDevUnit[0], 0);
    EXPECT_EQ(type->alDevUnit[255], 255 / 9);
    EXPECT_EQ(type->szAbbrev[0], 'Z') << "nothing written past the table";
}

TEST_F(Upgrade, AnOrphanCableIsKeptForItsLabelOrElseDeleted)
{
    tagCABLE* labelled = cable_saveNew("L1", CABLE_MM_JUMPER, "");
    tagCABLE* unlabelled = cable_saveNew("", CABLE_MM_JUMPER, "");
    tagCABLE* reused = cable_saveNew("L2", CABLE_MM_JUMPER, "");
    // A stamp left over from a time out of use. The cable is assigned to a cable end below, so the
    // step must set it back to 0.
    reused->lTimeStamp = 1234;
    tagCONTROLLER* c = controller(subsystem());
    cable_assign(reused, cuInt(segment(c, 0)));
    diUpgradeOrphanCables();
    EXPECT_EQ(labelled->hdr.type, TYPE_CABLE);
    // A labelled cable without an end is treated as stock: it gets a time stamp and "Inventory" as
    // its last connection.
    EXPECT_NE(labelled->lTimeStamp, 0);
    ASSERT_NE(labelled->lpLastConnection, nullptr);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(labelled->lpLastConnection)), "Inventory");
    EXPECT_NE(unlabelled->hdr.type, TYPE_CABLE) << "deleted";
    EXPECT_EQ(reused->lTimeStamp, 0) << "held by a cable end: in use again";
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 2);
}

TEST_F(Upgrade, AnOldSerialCTCControllerLosesItsStringsDevicesAndControlUnits)
{
    // Neither 0 nor 1, so a step that wrote the flag without having found anything would be
    // noticed.
    int32_t refresh = 7;
    diCleanupOldSCTCLinkage(&refresh);
    EXPECT_EQ(refresh, 7) << "nothing of the old kind: the flag is left";

    tagCONTROLLER* old = controller(subsystem());
    // The class is what marks the controller as the old kind. The second controller lacks it and
    // must survive the cleanup.
    old->wClass = CONTROLLER_CLASS_SCTC;
    HCu_joinToSegment(host.cu(0x100, "SCTC"), segment(old, 0));
    string({host.dev(0x01000000, "SCTC")}, devInt(segment(old, 0)));
    string({host.dev(0x01010000, "SCTC")}, devInt(segment(old, 0)));
    tagCONTROLLER* kept = controller(subsystem());
    ASSERT_EQ(op_countObjs(TYPE_HOS), 2);
    diCleanupOldSCTCLinkage(&refresh);
    EXPECT_EQ(refresh, 1);
    EXPECT_EQ(op_countObjs(TYPE_HOS), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_NE(old->hdr.type, TYPE_CONTROLLER) << "no proper linkage: deleted";
    EXPECT_EQ(kept->hdr.type, TYPE_CONTROLLER);
}

// A file may give a director's internal controller no string or two: the
// control units go all the same, and the devices of the first string.
TEST_F(Upgrade, InternalControllersWithoutTheirOneStringLoseTheirHostObjects)
{
    // Builds a director whose port 0xFE is bound to a socket flagged DIRSOC_CUP, and connects a
    // controller to that socket. The switch is joined first because dir->lpHSwitch is read on the
    // next line.
    auto internalOf = [this](uint32_t number) {
        tagDIR* dir = dir_saveNew();
        HSwitch_joinToDir(host.hswitch(number), dir);
        tagDIRSOC* socket = HPort_bindToDir(host.port(dir->lpHSwitch, 0xFE), dir);
        socket->wFlags |= DIRSOC_CUP;
        dirSoc_setGender(socket, TYPE_DIRLINK);
        tagCONTROLLER* internal = controller(subsystem("9032"));
        connectObjs(reinterpret_cast<tagHEADER*>(cuInt(segment(internal, 0))), socket->lpDirPL);
        return internal;
    };
    tagCONTROLLER* bare = internalOf(0x21);
    HCu_joinToSegment(host.cu(0x2100), segment(bare, 0));
    tagCONTROLLER* doubled = internalOf(0x22);
    HCu_joinToSegment(host.cu(0x2200), segment(doubled, 0));
    string({host.dev(0x22000000)}, devInt(segment(doubled, 0)));
    string({host.dev(0x22010000)}, devInt(segment(doubled, 0)));
    // Both control units go, whether their controller has no string or two. Of the two devices
    // only the one in the first string is removed, which leaves one.
    diUpgradeRemoveInternalCUsAndDevs();
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 1) << "the second string's device is not the internal one";
}

TEST_F(Upgrade, TheFibreCTCStepReportsOnlyFibreCTCDevices)
{
    stringtp_createDefault();
    // Neither result the step can give, so the 0 below shows that it writes the flag even when it
    // finds nothing, unlike diCleanupOldSCTCLinkage.
    int32_t changed = 5;
    host.dev(0x02000000, "3390");
    diUpgradeFCTCStructure(&changed);
    EXPECT_EQ(changed, 0);
    tagHDEV* fctc = host.dev(0x02010000, "FCTC");
    diUpgradeFCTCStructure(&changed);
    EXPECT_EQ(changed, 1);
    EXPECT_NE(fctc->lpDevice, nullptr) << "placed in a string";
}

// An older file's serial CTC unit is bound where that release put it: it
// moves into a controller of its own and the emptied one goes; without a
// controller type to make one of it stays where it is.
TEST_F(Upgrade, ABoundSerialCTCUnitMovesIntoAControllerOfItsOwnWhenATypeAllows)
{
    stringtp_createDefault();
    tagCONTROLLER* old = controller(subsystem("SCTC"));
    tagHCU* cu = host.cu(0x0100, "SCTC");
    HCu_joinToSegment(cu, segment(old, 0));
    diUpgradeSCTCStructure();
    EXPECT_EQ(HCu_findController(cu), old) << "no \"Default\" type yet";
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 1);
    // Supplies the type that the new controller is made from; the same step now succeeds on the
    // unchanged model.
    subsystp_createDefault();
    diUpgradeSCTCStructure();
    tagCONTROLLER* fresh = HCu_findController(cu);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->lpSubsystem->lpSubsysType, subsystp_find(SUBSYSTP_DEFAULT_NAME));
    // The count is 1 before and after, because one controller is created and the emptied one
    // deleted. Only the pointer comparison above shows the move.
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 1) << "the emptied controller deleted";
}

TEST_F(Upgrade, CabinetIdsAndDescriptionsComeFromTheirOldPlaces)
{
    // An image of an older release: the description where the name is now
    // and the identifier over the short name and the model.
    tagCABINET* cabinet = cabinet_saveNew();
    auto* image = reinterpret_cast<char*>(cabinet);
    // Clears everything from offset 44 on and leaves the bytes before it, with the record header,
    // as they are. The description may use offsets 44 to 60, which holds "Row 4 east" and its
    // terminator before the identifier starts at 61.
    std::memset(image + 44, 0, 320 - 44);
    std::strcpy(image + 44, "Row 4 east");
    std::strcpy(image + 61, "CAB-0042");
    diUpgradeCabinetIds();
    EXPECT_STREQ(cabinet->szId, "CAB-0042");
    EXPECT_STREQ(cabinet->szDescription, "Row 4 east");
}

TEST_F(Upgrade, RecordsAStepCannotConvertAreReportedOnceAndLeftAsTheyWere)
{
    tagCONTROLLER* linkage = controller(subsystem(), 3);
    linkage->wFlags |= CONTROLLER_LINKAGE;
    tagHPROC* proc = host.proc("P1");
    // Even an empty list counts as data the step cannot convert. The pointer is compared later to
    // show that it was neither replaced nor dropped.
    tagVLA* list = vla_saveNew(0);
    proc->vlaHCSs = list;
    kwbtest::ScriptedUser user;
    // One answer for each of the two steps. None left over at the end means that both showed their
    // box.
    user.answerBox(IDOK);
    user.answerBox(IDOK);
    diRemoveEsLinkOnLinkageCuInt1();
    diUpgradeHProcsForXMP();
    EXPECT_EQ(user.pending(), 0u) << "one box per step";
    EXPECT_EQ(linkage->hdr.type, TYPE_CONTROLLER);
    EXPECT_EQ(proc->vlaHCSs, list);
}

class UpgradeRefresh : public Upgrade {
protected:
    void SetUp() override
    {
        Upgrade::SetUp();
        // The error log is shared by all tests, so it is emptied before and after each one; the
        // test below counts its entries.
        diClearHIErrorLog();
        calllog_clear();
    }
    void TearDown() override
    {
        diClearHIErrorLog();
        Upgrade::TearDown();
    }
    kwbtest::FakeHost fake_;
    // Takes a reference to fake_, so it must stay declared after it. Members are destroyed in
    // reverse order, and the scope ends before the host it refers to.
    kwbtest::FakeHostScope scope_{fake_};
    kwbtest::ScriptedUser user_;
};

TEST_F(UpgradeRefresh, EachRefreshStopsAtTheFirstHostErrorShownOnce)
{
    constexpr int32_t failure = static_cast<int32_t>(0x80002710u);
    host.hswitch(0x10);
    host.hswitch(0x20);
    // With no failure scripted each refresh returns 1 and logs nothing, which gives the clean
    // start for the error counts below.
    EXPECT_EQ(diRefreshPorts(), 1);
    EXPECT_EQ(diRefreshSwitchConfigs(), 1);
    EXPECT_EQ(diRefreshHCuProcs(), 1);
    EXPECT_EQ(diUpgradeFetchSCTCSemiliteData(), 1);
    EXPECT_TRUE(diDisplayHIErrorLog().empty());

    fake_.script("HSwitch_refreshPorts", 0, failure);
    // The successful refresh above has already made calls, so only the difference counts. With two
    // switches, an increase of one means that the loop stopped at the first failure.
    const int32_t before = fake_.calls("HSwitch_refreshPorts");
    user_.answerBox(IDOK);
    EXPECT_EQ(diRefreshPorts(), 0);
    EXPECT_EQ(fake_.calls("HSwitch_refreshPorts"), before + 1) << "the second not asked";
    fake_.script("HCuProc_refreshAll", 0, failure);
    fake_.script("hiRefreshFetchSCTCSemiliteData", 0, failure);
    user_.answerBox(IDOK);
    EXPECT_EQ(diRefreshHCuProcs(), 0);
    user_.answerBox(IDOK);
    EXPECT_EQ(diUpgradeFetchSCTCSemiliteData(), 0);
    // One entry for each failed refresh, in the order of the calls, so index 2 belongs to
    // diUpgradeFetchSCTCSemiliteData.
    ASSERT_EQ(diDisplayHIErrorLog().size(), 3u);
    for (const DiHIErrorCall& call : diDisplayHIErrorLog())
        EXPECT_EQ(call.code, static_cast<uint32_t>(failure));
    EXPECT_EQ(diDisplayHIErrorLog()[2].window, nullptr) << "the fetch shows it without owner";
    EXPECT_EQ(user_.pending(), 0u);
}

} // namespace

// Control units updated for the dialogs: what goes to the host and what
// stays the workstation's, the default CU address from the attachments,
// controller serials, and discovery's joining of controllers.
#include "di/hcuupd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/hcuhost.h"
#include "di/join.h"
#include "di/nubo.h"
#include "di/resync.h"
#include "di/subsystp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "sent_updates.h"
#include "support/imt_text.h"

namespace {

// Runs the control unit update calls on a modelled host CU and checks three outcomes: the request
// sent to the host, the workstation's own record, and the controller and segment the CU is bound
// to. SetUp gives the tests the same starting CU, number 0x100 with serial SER01, so an argument
// that differs from it is a change. The updates sent are read back from sent, and refuseNext makes
// the host answer with an error. The later fixture also places that CU in a controller, which the
// serial, SSID and discovery tests build on.
class CuUpdates : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override
    {
        SentUpdatesTest::SetUp();
        cu = model.cu(0x100, "3990");
        lstrcpy(cu->szCuModel, "3");
        lstrcpy(cu->szCuSerial, "SER01");
        lstrcpy(cu->szLocation, "Main");
        // 255 with flag N stands for no default address given; HCu_initializeDefCUADD is expected
        // to produce the same pair when the attachments name no common address.
        cu->ulDefaultCuAddr = 255;
        cu->chCuAddrGiven = 'N';
        model.fillHost(host);
    }
    tagHCU* cu = nullptr;
};

TEST_F(CuUpdates, OnlyANewDefaultCuAddressSendsNothing)
{
    // Address 4 with flag Y against the stored 255 and N is enough to count as a change. Passing
    // the stored values back, as the next check does, must report none.
    EXPECT_TRUE(HCu_hasChanged(cu, 0x100, 4, 'Y', "Main", "SER01", "3990", "3"));
    EXPECT_FALSE(HCu_hasChanged(cu, 0x100, 255, 'N', "Main", "SER01", "3990", "3"));
    ASSERT_TRUE(HCu_update(cu, 0x100, 4, 'Y', "Main", "SER01", "3990", "3", mainWindow()));
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(cu->ulDefaultCuAddr, 4u);
    EXPECT_EQ(cu->chCuAddrGiven, 'Y');
}

TEST_F(CuUpdates, ChangedHostAttributesAreSentCutToTheirFields)
{
    // Three values are too long: the serial has 12 characters and arrives with 10, the unit type
    // has 9 and arrives with 8, and the description has 40 and arrives with 32.
    ASSERT_TRUE(HCu_update(cu, 0x100, 255, 'N', "A description much longer than its field", "SERIAL123456", "3990XXXXX",
                           "3", mainWindow()));
    ASSERT_EQ(sent.size(), 1u);
    const LHCUI& cui = sent[0].as<LHCUI>();
    EXPECT_EQ(cui.ulNewCuNumber, 0x100);
    EXPECT_STREQ(cui.szSerial, "SERIAL1234");
    EXPECT_STREQ(cui.szCuUnit, "3990XXXX");
    EXPECT_EQ(std::string(cui.szDescription).size(), 32u);
}

TEST_F(CuUpdates, ARefusedUpdateLeavesTheDefaultCuAddressAndIsShownOnce)
{
    // The new description makes this update go to the host. The new address 4 is kept by the
    // workstation, yet it must not stay behind when the host refuses the rest.
    refuseNext(static_cast<int32_t>(0x80000005u));
    EXPECT_FALSE(HCu_update(cu, 0x100, 4, 'Y', "Changed", "SER01", "3990", "3", mainWindow()));
    expectShownOnce(static_cast<int32_t>(0x80000005u), mainWindow());
    EXPECT_EQ(cu->ulDefaultCuAddr, 255u);
}

TEST_F(CuUpdates, TheDefaultCuAddressIsTheAttachmentsOneWhileTheyAgree)
{
    tagHPROC* p1 = model.proc("P1");
    tagHPROC* p2 = model.proc("P2");
    // Two attachments at address 1 give 1 and Y. Addresses 1 and 2 disagree and give 255 and N, as
    // does a CU without attachments.
    const struct {
        std::vector<uint32_t> addresses;
        uint32_t expected;
        char flag;
    } cases[] = {{{1, 1}, 1, 'Y'}, {{1, 2}, 255, 'N'}, {{}, 255, 'N'}};
    for (const auto& c : cases) {
        // Size and expected address together keep the CU numbers apart: 0x203, 0x301 and 0x2FF for
        // the three cases.
        tagHCU* unit = model.cu(0x200 + static_cast<uint32_t>(c.addresses.size()) + c.expected, "3990");
        tagHPROC* procs[] = {p1, p2};
        for (size_t i = 0; i < c.addresses.size(); ++i) {
            tagHCUPROC* attachment = model.cuProc(unit, procs[i], 0);
            attachment->ulCuAddr = c.addresses[i];
            attachment->bCuAddrGiven = 0xE8;
        }
        HCu_initializeDefCUADD(unit);
        EXPECT_EQ(unit->ulDefaultCuAddr, c.expected) << c.addresses.size();
        EXPECT_EQ(unit->chCuAddrGiven, c.flag) << c.addresses.size();
    }
}

TEST_F(CuUpdates, AGivenCuGetsOnlyItsPhysicalSideInANewSubsystem)
{
    tagSUBSYSTYPE* type = subsystp_createDefault();
    // With an existing CU as first argument the call returns that same record and sends nothing.
    // The SSID goes into the CU, while CTRL and 3390 become the name and device type of the new
    // controller.
    ASSERT_EQ(HCu_addToSubsystem(cu, nullptr, nullptr, nullptr, type, 0x100, 7, "3990", "3", "SER01", "Main", "CTRL",
                                 "3390", mainWindow()),
              cu);
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(cu->lSSID, 7);
    tagCONTROLLER* controller = HCu_findController(cu);
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->szName, "CTRL");
    EXPECT_STREQ(controller->szDevType, "3390");

    // Neither a controller nor a serial is passed: both follow from the segment, which belongs to
    // the controller built above.
    tagHCU* added = HCu_addToSegment(HCu_findSegment(cu), 0x101, 3, 'Y', "3990", "3", "Second", mainWindow());
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0].as<LHCUI>().szSerial, "SER01") << "the controller's serial";
    EXPECT_EQ(HCu_findController(added), controller);
    EXPECT_EQ(added->ulDefaultCuAddr, 3u);
    EXPECT_EQ(added->chCuAddrGiven, 'Y');
}

TEST_F(CuUpdates, ARefusedNewCuBuildsNothingPhysical)
{
    tagSUBSYSTYPE* type = subsystp_createDefault();
    refuseNext(static_cast<int32_t>(0x8000000Cu));
    // The first argument is null, so a new CU has to be asked of the host, and the refusal must
    // come back as null with nothing left in the model.
    backedOut([&] {
        EXPECT_EQ(HCu_addToSubsystem(nullptr, nullptr, nullptr, nullptr, type, 0x200, 7, "3990", "3", "S", "D", "CTRL",
                                     "3390", mainWindow()),
                  nullptr);
    });
    expectShownOnce(static_cast<int32_t>(0x8000000Cu), mainWindow());
}

// Places the base fixture's CU in a controller that carries the same serial, SER01, so controller
// and CU start in agreement.
class ControllerSerials : public CuUpdates {
protected:
    void SetUp() override
    {
        CuUpdates::SetUp();
        controller = placed(cu);
        lstrcpy(controller->szSerial, "SER01");
    }
    // The CU in the first segment of a controller of its own.
    static tagCONTROLLER* placed(tagHCU* hcu)
    {
        tagCONTROLLER* own = resync_createControllerForHCu(hcu);
        // The controller has to exist before the bind, because the CU's control unit is created
        // inside its first segment.
        HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(own->vlaSegments, 0))));
        return own;
    }
    tagCONTROLLER* controller = nullptr;
};

TEST_F(ControllerSerials, ASerialEveryoneCarriesSendsNothingAndLogsNothing)
{
    // Drops what SetUp logged while building the controller, so that the check for an empty undo
    // below sees just the serial update.
    dropUnits();
    EXPECT_FALSE(controller_hasSerialChanged(controller, "SER01"));
    EXPECT_TRUE(controller_updateSerial(controller, "SER01", mainWindow()));
    EXPECT_TRUE(undo_inProgressIsEmpty()) << "nothing logged, nothing sent";
}

TEST_F(ControllerSerials, ASerialOverSixteenCharactersIsRefusedWithNothingChanged)
{
    EXPECT_FALSE(controller_updateSerial(controller, "SERIAL-0123456789", mainWindow()));
    EXPECT_STREQ(controller->szSerial, "SER01");
    EXPECT_NE(kwbtest::imtText().find("serial number of 17 characters refused"), std::string::npos);
}

TEST_F(ControllerSerials, AnSsidGoesToTheWholeLogicalControlUnitOnRequest)
{
    tagHCU* other = model.cu(0x101, "3990");
    tagHDEV* shared = model.dev(0x0100 << 16);
    // Sharing this device makes the two CUs one logical control unit. With false the 0x40 stays
    // with the given CU; with true the 0x41 reaches the other one too.
    HObjs_link(cu, shared);
    HObjs_link(other, shared);
    HCu_updateSSID(cu, 0x40, false);
    EXPECT_EQ(cu->lSSID, 0x40);
    EXPECT_NE(other->lSSID, 0x40);
    EXPECT_TRUE(HCu_hasSSIDChanged(other, 0x40));
    HCu_updateSSID(cu, 0x41, true);
    EXPECT_EQ(other->lSSID, 0x41);
    EXPECT_EQ(updates(), 0);
}

TEST_F(ControllerSerials, DiscoveryJoinsACuIntoTheControllerOfItsSerial)
{
    tagHCU* second = model.cu(0x200, "3990");
    lstrcpy(second->szCuSerial, "SER01");
    // The controller the move leaves empty is deleted: its name is kept.
    const std::string secondName = placed(second)->szName;
    tagHCU* third = model.cu(0x300, "3990");
    lstrcpy(third->szCuSerial, "NOMATCH");
    placed(third);
    // CUs 0100 and 0200 carry SER01 but sit in different controllers, so 0200 has to move. CU 0300
    // is merely proposed, and its serial matches no controller.
    OCL updated = ocl_add(ocl_new(2), reinterpret_cast<intptr_t>(cu));
    updated = ocl_add(updated, reinterpret_cast<intptr_t>(second));
    OCL proposed = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(third));
    OCL moves = nullptr;
    EXPECT_EQ(Hcu_Nubo_join_controllers(nullptr, updated, proposed, &moves), 0);
    EXPECT_EQ(HCu_findController(second), controller);
    EXPECT_NE(HCu_findController(third), controller);
    const std::string trace = kwbtest::imtText();
    for (const std::string& line : std::vector<std::string>{
             "HCU with updated serial number: 0200", "HCU proposed: 0300",
             "HCU 0100 remains in controller " + std::string(controller->szName),
             "HCU 0200 moves from controller " + secondName + " to controller " + controller->szName,
             "HCU 0300 remains in controller "})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
    ASSERT_NE(moves, nullptr);
    // One entry for the one move, that of CU 0200. The list comes back through the last argument,
    // and the caller deletes it.
    EXPECT_EQ(Nubo_RecordDeleteEntries(moves), 1);
    ocl_del(moves);
    ocl_del(updated);
    ocl_del(proposed);
}

} // namespace

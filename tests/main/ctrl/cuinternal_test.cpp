// The control units of a director's internal controller against the HOM
// server stand-in in-process: an existing control unit made internal
// (its proposals, refusals, host connection and failure) and a new one
// created in the internal controller and connected to the director's CUP
// port, each host failure backed out with nothing left.
#include "main/ctrl/cudialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/stringtp.h"
#include "hi/hilink.h"
#include "main/windialog.h"
#include "objs/records_dir.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Each test starts from control units 0200 and 0201 of the switch's type, 0202 of another type,
// and a switch whose internal controller is found through control unit 0100. Answers to dialogs
// and message boxes are queued first and run inside the call that opens them, so a test reads in
// that order: queue, call, check.
class InternalCuTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        // Control units on the host: two of the switch's type, one of them
        // on another switch's port already, and one of another type.
        for (const auto& [number, unit] : {std::pair{0x200u, "9032"}, {0x201u, "9032"}, {0x202u, "3990"}})
            controller(number, SUBSYSTP_DEFAULT_NAME, unit, unit == std::string("3990") ? "OTHER" : "");
        uow_startNull(__FILE_NAME__, __LINE__);
        stringtp_createDefault();
        // The 0xFE given here is also the port number cupPort() looks up on the switch, so the two
        // must change together.
        kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
        hswitch_ = kwbtest::cupSwitch(model, 0x05, 0x100, {});
        // 0201 has the right type but sits on port 0x10 of a second switch. That keeps it out of
        // the proposals and brings the "already attached" refusal when it is typed.
        tagHSWITCH* elsewhere = model.hswitch(0x06);
        EXPECT_EQ(HObjs_link(model.port(elsewhere, 0x10), HCu_find(0x201)), 0);
        uow_end("");
        internal_ = HCu_findController(HCu_find(0x100));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // internal_ without checking it again.
        ASSERT_NE(internal_, nullptr);
        ASSERT_TRUE(controller_isInternalDirectorCU(internal_));
        ready();
    }
    tagHPORT* cupPort() const { return HPort_find(hswitch_, 0xFE); }
    // Looks from the control unit's side, comparing the entries of its port list by address. A
    // control unit with no ports gives false.
    static bool onPort(const tagHCU* hcu, const tagHPORT* port)
    {
        for (int32_t i = 0; i < vla_size(hcu->vlaHPorts); ++i)
            if (reinterpret_cast<const tagHPORT*>(vla_get(hcu->vlaHPorts, i)) == port)
                return true;
        return false;
    }

    kwbtest::HostModel model;
    // Both point at objects of the store that SetUp makes anew for each test; the fixture doesn't
    // free them.
    tagHSWITCH* hswitch_ = nullptr;
    tagCONTROLLER* internal_ = nullptr;
};

TEST_F(InternalCuTest, AnExistingControlUnitIsOfferedRefusedOrConnectedToTheCupPort)
{
    char dirName[64] = {};
    shortNameObjectBarText(controller_findOwnerDir(internal_), dirName, sizeof dirName);
    user.answerDialog(PCUHCU_ADD_EXISTING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Add Existing Control Unit to Internal Controller");
        EXPECT_EQ(d.text(PCUHCU_IDC_SWITCH_TEXT),
                  "Specify a control unit to make internal to switch " + std::string(dirName) + ".");
        EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
        dropDown(d, PCUHCU_IDC_NUMBER);
        EXPECT_EQ(d.items(PCUHCU_IDC_NUMBER), Strings{"0200"}) << "of the switch's type, on no port";
        // Dropping the list down a second time would show 0200 twice if the dialog added the
        // proposals again.
        dropDown(d, PCUHCU_IDC_NUMBER);
        EXPECT_EQ(d.items(PCUHCU_IDC_NUMBER), Strings{"0200"}) << "filled once";
        // Nothing entered, no hex number and a number no control unit has give the three "Invalid
        // value" boxes queued below; 0201 gives the fourth. The order here must match the order of
        // those answers.
        for (const char* refused : {"", "XY", "0999", "0201"}) {
            put(d, PCUHCU_IDC_NUMBER, refused);
            d.ok();
            EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER) << refused;
        }
        d.click(IDC_DIALOG_HELP);
        // 0202 was not among the proposals, being of another type, yet it is accepted: the list
        // only proposes and does not limit what can be typed.
        put(d, PCUHCU_IDC_NUMBER, "0202");
        d.ok();
    });
    for (int i = 0; i < 3; ++i)
        user.answerBox(IDOK, box("Invalid value. Reenter."));
    user.answerBox(IDOK, box("Control unit is already attached to a switch."));
    EXPECT_EQ(pcuhcu_addExistingCuToInternalController(window(), internal_), 1);
    tagHCU* moved = HCu_find(0x202);
    EXPECT_TRUE(onPort(moved, cupPort()));
    // One connection in all, so the four refused entries never reached the host.
    EXPECT_EQ(sent(HRB_CONNECT, HRB_CU_OBJECT), 1u);
    EXPECT_EQ(undoText(), "Undo movement of Control Unit 0202\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5365"});
}

TEST_F(InternalCuTest, AFailedConnectionFocusesTheNumberAndLeavesTheStoreAsItWas)
{
    refuseNaming(HRB_CONNECT, "CUICUID");
    user.answerDialog(PCUHCU_ADD_EXISTING_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUHCU_IDC_NUMBER, "0200");
        // The focus is moved away first; otherwise the check after OK would pass even if the
        // dialog left the focus alone.
        SetFocus(d.item(IDOK));
        d.ok();
        EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
        d.cancel();
    });
    answerHostMessage();
    // Covers the whole call, from the refused connection to Cancel, which makes it return 0.
    expectStoreUnchanged([&] { EXPECT_EQ(pcuhcu_addExistingCuToInternalController(window(), internal_), 0); });
    EXPECT_FALSE(onPort(HCu_find(0x200), cupPort()));
}

TEST_F(InternalCuTest, AnOrdinaryControllerIsRefusedWithoutADialog)
{
    // 0202 was made as an ordinary subsystem's control unit in SetUp, so its controller belongs to
    // no director. No dialog answer is queued here, and a null controller is refused with 0 as
    // well.
    tagCONTROLLER* ordinary = HCu_findController(HCu_find(0x202));
    EXPECT_EQ(pcuhcu_addExistingCuToInternalController(window(), ordinary), 0);
    EXPECT_EQ(pcuhcu_addExistingCuToInternalController(window(), nullptr), 0);
    EXPECT_NE(kwbtest::imtText().find("is no director's internal controller"), std::string::npos);
}

TEST_F(InternalCuTest, ANewControlUnitOfTheInternalControllerIsConnectedToTheCupPortInTheSameUnit)
{
    user.answerDialog(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The type comes from the internal controller, so the number is the one field this test
        // has to enter.
        EXPECT_EQ(d.text(PCUHCU_IDC_TYPE), "9032");
        put(d, PCUHCU_IDC_NUMBER, "0300");
        d.ok();
    });
    EXPECT_EQ(pcuhcu_createControlUnit(window(), nullptr, internal_, nullptr), 1);
    tagHCU* made = HCu_find(0x300);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(onPort(made, cupPort()));
    EXPECT_EQ(sent(HRB_ADD, HRB_CU_OBJECT), 1u);
    EXPECT_EQ(sent(HRB_CONNECT, HRB_CU_OBJECT), 1u);
    // Two requests went to the host, but the undo text names the creation alone: add and
    // connection form a single step for the user.
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 0300\tAlt+Backspace");
}

// The host refusing the add, then the connection: each backed out whole.
TEST_F(InternalCuTest, AFailedAddOrConnectionOfANewInternalControlUnitLeavesNothing)
{
    // The first round fails at the add, the second at the connection that follows an accepted add.
    // Only the second shows that a control unit the host already took is removed again.
    for (const uint32_t failing : {HRB_ADD, HRB_CONNECT}) {
        SCOPED_TRACE(failing);
        refuseNaming(failing, "CUICUID");
        user.answerDialog(PCUHCU_CREATE_CONTROL_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
            put(d, PCUHCU_IDC_NUMBER, "0310");
            SetFocus(d.item(PCUHCU_IDC_DESCRIPTION));
            d.ok();
            EXPECT_EQ(focused(d), PCUHCU_IDC_NUMBER);
            d.cancel();
        });
        answerHostMessage();
        expectStoreUnchanged([&] { EXPECT_EQ(pcuhcu_createControlUnit(window(), nullptr, internal_, nullptr), 0); });
        EXPECT_EQ(HCu_find(0x310), nullptr);
        // The next round enters 0310 again, which works only because this one left no such control
        // unit behind.
        ready();
    }
}

} // namespace
} // namespace maintest

// The Control Unit List of a director's internal controller against the HOM
// server stand-in in-process: "&Add Existing..." shown, Delete asking
// first that the unit is internal to the switch, whose No deletes nothing
// and whose Yes goes on to the confirmation of the delete, and an Add
// Existing that merges the controller away ending the list.
#include "main/connect/culist.h"

#include <gtest/gtest.h>

#include <string>

#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/find.h"
#include "di/pcuquery.h"
#include "di/stringtp.h"
#include "support/cup_switch.h"
#include "support/host_model.h"

namespace maintest {
namespace culistinternal {
namespace {

constexpr char kInternalQuestion[] = "This control unit is internal to a switch. If you delete it, KWB will "
                                     "automatically delete the associated internal I/O devices.\n\nProceed?";

class CuListInternalTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        // A control unit of the switch's type on no switch port.
        controller(0x200, SUBSYSTP_DEFAULT_NAME, "9032", "");
        uow_startNull(__FILE_NAME__, __LINE__);
        stringtp_createDefault();
        kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
        kwbtest::cupSwitch(model, 0x05, 0x100, {});
        uow_end("");
        internal_ = HCu_findController(HCu_find(0x100));
        ASSERT_NE(internal_, nullptr);
        ASSERT_TRUE(controller_isInternalDirectorCU(internal_));
        ready();
    }

    kwbtest::HostModel model;
    tagCONTROLLER* internal_ = nullptr;
};

TEST_F(CuListInternalTest, DeleteAsksThatTheUnitIsInternalAndNoDeletesNothing)
{
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(CULIST_IDC_ADD_EXISTING));
        EXPECT_TRUE(d.enabled(CULIST_IDC_ADD_EXISTING));
        user.answerBox(IDNO, kwbtest::BoxMatch{kInternalQuestion, std::nullopt, MB_YESNO | MB_ICONEXCLAMATION});
        expectStoreUnchanged([&] { d.click(CULIST_IDC_DELETE); });
        d.cancel();
    });
    EXPECT_FALSE(pcuhcu_listControlUnits(window(), internal_));
    EXPECT_NE(HCu_find(0x100)->lpCtrlunit, nullptr);
}

TEST_F(CuListInternalTest, YesGoesOnToTheDeleteConfirmationOfTheFirstUnit)
{
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDYES, box(kInternalQuestion));
        user.answerBox(IDNO, box("Delete 0100?"));
        expectStoreUnchanged([&] { d.click(CULIST_IDC_DELETE); });
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    EXPECT_FALSE(pcuhcu_listControlUnits(window(), internal_));
}

// The director builds its internal controller anew around the control
// units it holds: the controller the list was opened for is merged away,
// and the list ends by itself as after a change.
TEST_F(CuListInternalTest, AddExistingThatMergesTheControllerAwayEndsTheListWithOK)
{
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerDialog(PCUHCU_ADD_EXISTING_DIALOG, [&](kwbtest::Dialog& add) {
            put(add, PCUHCU_IDC_NUMBER, "0200");
            add.ok();
        });
        // No Cancel: the list ends without the user.
        d.click(CULIST_IDC_ADD_EXISTING);
    });
    EXPECT_TRUE(pcuhcu_listControlUnits(window(), internal_));
    tagCONTROLLER* now = HCu_findController(HCu_find(0x100));
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, internal_) << "the internal controller was built anew";
    EXPECT_EQ(HCu_findController(HCu_find(0x200)), now) << "around both control units";
    EXPECT_EQ(undoText(), "Undo movement of Control Unit 0200\tAlt+Backspace");
}

} // namespace
} // namespace culistinternal
} // namespace maintest

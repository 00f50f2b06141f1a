/*
 * Opens the list of unused CTC units, devices and links through listsctc_showUnused and checks its
 * rows, its delete buttons, the undo text and the values it hands back. The model is built first,
 * then ready() ends the unit of work that the base SetUp opened, so the undo text can only come
 * from what the dialog did. The dialog call returns only once the dialog is closed, so its script
 * and the answers to its message boxes are queued before it. The return value tells whether
 * something was deleted, while cancelled tells how the dialog was closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "serialctc_fixture.h"

namespace {

using maintest::SerialCtcTest;

// Point to point with LP1's unit 4000 in use; unused: unit 4200 with
// devices 0B00-0B01 and BCTC device 0B02, linked to P1.0.40 through link
// address 0x123 (CUADD 2) and to P2.50 without one; unit 4300 without
// devices or links; devices 0C00 and 0C01 without a unit.
class UnusedObjectsTest : public SerialCtcTest {
protected:
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 4);
        spare = unit(0x4200);
        // A device ID carries the number in its upper half, so 0x0B00 becomes 0x0B000000; the
        // lookups with hiHDev_find need the same shift.
        for (auto [number, type] : {std::pair{0x0B00u, "SCTC"}, std::pair{0x0B01u, "SCTC"}, std::pair{0x0B02u, "BCTC"}})
            EXPECT_EQ(HObjs_link(spare, model.host.dev(number << 16, type)), 0);
        tagHCUCHPID* link = model.host.cuChpid(spare, model.spanned[0]);
        // The address counts together with its flag. The P2 link below is given neither here, and
        // its row shows an empty address.
        link->eDLAFlg = 'Y';
        link->ulDLA = 0x123;
        model.host.cuProc(spare, model.p1, 0)->ulCuAddr = 2;
        model.host.cuChpid(spare, model.p2Chpid);
        // 255 stands for no CUADD: p2Link() expects an empty last column, where P1's row shows its
        // 2.
        model.host.cuProc(spare, model.p2, 0)->ulCuAddr = 255;
        empty = unit(0x4300);
        loose.push_back(model.host.dev(0x0C00u << 16, "SCTC"));
        loose.push_back(model.host.dev(0x0C01u << 16, "SCTC"));
    }
    // Gives the unit a place in C1's second segment but no devices or links, so SetUp adds them to
    // 4200 and 4300 stays bare.
    tagHCU* unit(uint32_t number)
    {
        tagHCU* cu = model.host.cu(number, "SCTC");
        HCu_bindToCtrlUnit(cu,
                           ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(model.c1->vlaSegments, 1))));
        return cu;
    }
    // A null unit or device leaves its list without a selection at the start; a null cancelled
    // means the caller doesn't want to know how the dialog was closed.
    bool unused(tagHCU* cu = nullptr, tagHDEV* device = nullptr, int32_t* cancelled = nullptr)
    {
        return listsctc_showUnused(window(), cu, device, cancelled);
    }
    // Integer arithmetic throughout: with a check mark 15 high, two lines give 30 + 180 / 100 =
    // 31.
    static UINT unitHeight(UINT lines)
    {
        const UINT mark = HIWORD(GetMenuCheckMarkDimensions());
        return mark * lines + mark * 12 / 100;
    }
    // A row opens with the unit and its lowest device. The text in rest begins at the sixth
    // column, which is empty in both rows, so P1's address lands in the seventh and its CUADD in
    // the eighth.
    static std::string link(tagHCHPID* chpid, const std::string& rest)
    {
        char number[8] = {};
        wsprintf(number, "%2.2lX", chpid->ulChpid);
        return std::string("4200\t0B00\t") + HCP_getId(HChpid_getHCP(chpid)) + "\t" + number + "\t" +
               HChpid_szType(chpid) + "\t" + rest;
    }
    std::string p1Link() const { return link(model.spanned[0], "\t123\t2"); }
    std::string p2Link() const { return link(model.p2Chpid, "\t\t"); }

    tagHCU* spare = nullptr;
    tagHCU* empty = nullptr;
    std::vector<tagHDEV*> loose;
};

TEST_F(UnusedObjectsTest, EachKindIsListedByItsRowTextAndAUnitPassedInIsSelectedWithAllItsLinks)
{
    ready();
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "View Unused CTC Control Units, Devices, and CHPID Connections");
        // Consecutive devices of one type fold into first number and count: 0B00 and 0B01 give
        // 0B00,2, while 0B02 starts its own range because it is a BCTC, marked (B).
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_CUS), (std::vector<std::string>{"4200\n0B00,2\n0B02,1 (B)\n", "4300\n"}));
        // The height follows the device ranges, two for 4200, and is still one line for 4300,
        // which has none.
        EXPECT_EQ(SendMessage(d.item(SCTCUNUSED_IDC_CUS), LB_GETITEMHEIGHT, 0, 0), static_cast<LRESULT>(unitHeight(2)));
        EXPECT_EQ(SendMessage(d.item(SCTCUNUSED_IDC_CUS), LB_GETITEMHEIGHT, 1, 0), static_cast<LRESULT>(unitHeight(1)));
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_DEVICES), (std::vector<std::string>{"0C00\tSCTC", "0C01\tSCTC"}));
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_LINKS), (std::vector<std::string>{p1Link(), p2Link()}))
            << "a three-digit link address keeps its digits";
        EXPECT_EQ(selectedRows(d, SCTCUNUSED_IDC_CUS), std::vector<int>{0});
        EXPECT_EQ(selectedRows(d, SCTCUNUSED_IDC_LINKS), (std::vector<int>{0, 1}));
        EXPECT_EQ(selectedRows(d, SCTCUNUSED_IDC_DEVICES), std::vector<int>{1});
        d.ok();
    });
    // Starts as neither 0 nor 1, so the check below proves that the call wrote it.
    int32_t cancelled = -1;
    EXPECT_FALSE(unused(spare, loose[1], &cancelled));
    EXPECT_EQ(cancelled, 0);
}

TEST_F(UnusedObjectsTest, DeletingUnitsAsksTakesThemInOneUnitAndRefillsTheLinksButNotTheDevices)
{
    ready();
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        // The selection serves as a marker: refilling the device list would lose it.
        SendMessage(d.item(SCTCUNUSED_IDC_DEVICES), LB_SETSEL, TRUE, 0);
        d.click(SCTCUNUSED_IDC_DELETE_CUS);
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_CUS), std::vector<std::string>{"4300\n"});
        EXPECT_TRUE(d.items(SCTCUNUSED_IDC_LINKS).empty());
        EXPECT_EQ(selectedRows(d, SCTCUNUSED_IDC_DEVICES), std::vector<int>{0}) << "the device list stays";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerBox(IDYES, {"Delete CTC control units?", std::nullopt, std::nullopt});
    int32_t cancelled = -1;
    EXPECT_TRUE(unused(spare, nullptr, &cancelled));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(undoText(), undoItem("deletion of CTC control units"));
    EXPECT_EQ(HCu_find(0x4200), nullptr);
}

TEST_F(UnusedObjectsTest, DevicesAndLinksGoByTheirOwnDeletesAndAMissingSelectionIsRefused)
{
    ready();
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        // No object was passed in, so nothing is selected yet and this click meets the refusal;
        // the same click after a selection gets the question.
        d.click(SCTCUNUSED_IDC_DELETE_DEVICES);
        SendMessage(d.item(SCTCUNUSED_IDC_DEVICES), LB_SETSEL, TRUE, 0);
        d.click(SCTCUNUSED_IDC_DELETE_DEVICES);
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_DEVICES), std::vector<std::string>{"0C01\tSCTC"});
        SendMessage(d.item(SCTCUNUSED_IDC_LINKS), LB_SETSEL, TRUE, 1);
        d.click(SCTCUNUSED_IDC_DELETE_LINKS);
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_LINKS), std::vector<std::string>{p1Link()});
        d.cancel();
    });
    user.answerBox(IDOK, {"No Item is selected. Select an item from the list box first.", std::nullopt, std::nullopt});
    user.answerBox(IDYES, {"Delete CTC devices?", std::nullopt, std::nullopt});
    user.answerBox(IDYES, {"Delete connection(s) to CTC control units?", std::nullopt, std::nullopt});
    EXPECT_TRUE(unused());
    // Devices and links went in two separate units, and the undo item names the one that ended
    // last.
    EXPECT_EQ(undoText(), undoItem("disconnect CTC control units"));
    EXPECT_EQ(hiHDev_find(0x0C00u << 16), nullptr);
}

TEST_F(UnusedObjectsTest, DeleteAllTakesUnitsThenTheLinksLeftThenTheDevicesLeftInOneUnitAndRefillsAll)
{
    ready();
    // Runs at each host call, so the use count must already be 0 whenever the dialog goes to the
    // host, not just when it closes.
    fake.onCall = [](const std::string& call) { EXPECT_EQ(getSCTCUseCount(), 0) << call; };
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(SCTCUNUSED_IDC_DELETE_ALL);
        for (int id : {SCTCUNUSED_IDC_CUS, SCTCUNUSED_IDC_DEVICES, SCTCUNUSED_IDC_LINKS})
            EXPECT_TRUE(d.items(id).empty()) << id;
        d.ok();
    });
    user.answerBox(IDYES, {"Delete All unused CTC objects?", std::nullopt, std::nullopt});
    EXPECT_TRUE(unused());
    EXPECT_EQ(undoText(), undoItem("deletion of all unused CTC objects"));
    for (uint32_t number : {0x4200u, 0x4300u})
        EXPECT_EQ(HCu_find(number), nullptr);
    for (tagHDEV* device : loose)
        EXPECT_EQ(hiHDev_find(device->ulDevId), nullptr);
    EXPECT_NE(HCu_find(0x4000), nullptr) << "in use";
}

TEST_F(UnusedObjectsTest, AHostRefusalOfDeleteAllsSecondStepBacksOutTheWholeUnit)
{
    ready();
    // The position counts on from the hiDel calls already made, so the first deletions of Delete
    // All succeed and there is something to back out when the refusal comes.
    fake.script("hiDel", fake.calls("hiDel") + 3, kHostSaysNo);
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> before = d.items(SCTCUNUSED_IDC_LINKS);
        d.click(SCTCUNUSED_IDC_DELETE_ALL);
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_LINKS), before);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES);
    user.answerBox(IDOK);
    expectStoreUnchanged([&] { EXPECT_FALSE(unused()); });
}

// Nothing unused beside the connection's own unit.
class NothingUnusedTest : public SerialCtcTest {};

TEST_F(NothingUnusedTest, DeleteAllAsksAndThenChangesNothing)
{
    imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 4);
    ready();
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        // The question comes even with nothing to delete. Yes then leaves the store alone, the
        // result FALSE and the button's text at Cancel.
        d.click(SCTCUNUSED_IDC_DELETE_ALL);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES, {"Delete All unused CTC objects?", std::nullopt, std::nullopt});
    expectStoreUnchanged([&] { EXPECT_FALSE(listsctc_showUnused(window(), nullptr, nullptr, nullptr)); });
}

} // namespace

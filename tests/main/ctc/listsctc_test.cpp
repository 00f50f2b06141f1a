/*
 * Drives the dialog in which the user picks an existing CTC control unit to represent one image,
 * and checks its rows, grey marks, preselected row and the join request that reaches the fake
 * host. The fixtures build the units; a test then calls ready(), queues its answers for dialogs
 * and boxes, and only afterwards makes the call that uses them up. Point-to-point and switched
 * layouts have fixtures of their own. The last case reaches the same dialog through the Add
 * Existing button of the edit dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/hitext.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/vla.h"
#include "serialctc_fixture.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"

namespace {

using maintest::SerialCtcTest;

// Point to point, for LP2 on the CTC side: unit 4000 stands for LP1 there
// (grey); 4200 has no CHPID and no device; 4300 is linked to P1.0.40 with
// the two-byte link address 2105 (CUADD 3) and to P2.50 with 11 (no CUADD).
class SelectCuTest : public SerialCtcTest {
protected:
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 4);
        place(model.host.cu(0x4200, "SCTC"));
        tagHCU* linked = model.host.cu(0x4300, "SCTC");
        place(linked);
        // Each address travels with the flag for its width, so 2105 goes with Y and 11 with N; the
        // list test expects them back as the texts 2105 and 11.
        for (auto [chpid, address, twoByte] :
             {std::tuple{model.spanned[0], 0x2105u, 'Y'}, std::tuple{model.p2Chpid, 0x11u, 'N'}}) {
            tagHCUCHPID* link = model.host.cuChpid(linked, chpid);
            link->eDLAFlg = 'Y';
            link->ulDLA = address;
            link->eDLA2ByteFlg = static_cast<uint32_t>(twoByte);
        }
        // The two values cover both forms of the CUADD column: 3 is shown as 3, while 255 stands
        // for no CUADD and leaves the column empty.
        model.host.cuProc(linked, model.p1, 0)->ulCuAddr = 3;
        model.host.cuProc(linked, model.p2, 0)->ulCuAddr = 255;
    }
    void place(tagHCU* cu)
    {
        HCu_bindToCtrlUnit(cu,
                           ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(model.c1->vlaSegments, 1))));
    }
    // Returns once the dialog has ended, so its answers must be queued before the call; true means
    // that the chosen unit was joined, false that the dialog was cancelled.
    bool select() { return listsctc_selectExistingCu(connection, model.ctc, lp2(), window()); }
    tagHEADER* lp2() const { return reinterpret_cast<tagHEADER*>(model.p2Parts[1]); }
    // Expected text of one CHPID within a row. The caller gives the fields behind the type in
    // rest, which ends with link address and CUADD: a tab, 11 and a tab mean address 11 with an
    // empty CUADD.
    static std::string line(tagHCHPID* chpid, const std::string& rest)
    {
        return std::string(HCP_getId(HChpid_getHCP(chpid))) + "\t" + hex(chpid->ulChpid) + "\t" + HChpid_szType(chpid) +
               "\t" + rest + "\n";
    }
    static std::string hex(uint32_t value)
    {
        char text[8] = {};
        wsprintf(text, "%2.2lX", value);
        return text;
    }
};

TEST_F(SelectCuTest, EveryCtcUnitIsListedByItsTextWithOtherImagesUnitsGreyAndTheFirstOtherSelected)
{
    ready();
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select CTC Control Unit");
        EXPECT_EQ(d.text(LISTSCTC_IDC_TITLE), "Select CTC Control Unit that will be connected to " +
                                                  barText(model.ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES) +
                                                  " to represent " + imageText(lp2(), model.cnc));
        // A row starts with an empty field, then the unit number and its first device number, and
        // a line for each CHPID follows. Unit 4200 has neither device nor CHPID, so its text ends
        // at the first newline.
        EXPECT_EQ(d.items(LISTSCTC_IDC_CUS),
                  (std::vector<std::string>{"\t4000\t0A00\n" + line(model.ctc, "\t\t1"), "\t4200\t\n",
                                            "\t4300\t\n" + line(model.spanned[0], "\t2105\t3") +
                                                line(model.p2Chpid, "\t11\t")}));
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LISTSCTC_IDC_CUS);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_TRUE(rows[0].grey) << "it stands for LP1";
        EXPECT_FALSE(rows[1].grey);
        EXPECT_FALSE(rows[2].grey);
        EXPECT_EQ(d.selection(LISTSCTC_IDC_CUS), 1);
        HWND list = d.item(LISTSCTC_IDC_CUS);
        // Row height follows the number of CHPID lines, with one line as the minimum: 4200 is as
        // high as 4000, and 4300 with two CHPIDs takes the height for two.
        EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), rowHeight(1));
        EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), rowHeight(1)) << "no CHPID";
        EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 2, 0), rowHeight(2));
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(select()); });
}

TEST_F(SelectCuTest, OkWantsARowAndJoinsTheChosenUnitForTheImageInOneUnit)
{
    ready();
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        // A row is preselected when the dialog opens, so -1 clears the selection first; the OK
        // that follows meets the error box and leaves the dialog open for the second try.
        SendMessage(d.item(LISTSCTC_IDC_CUS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
        d.select(LISTSCTC_IDC_CUS, 1);
        d.ok();
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{RingString(MSGID_NO_ITEM_IS_SELECTED), std::nullopt,
                                           static_cast<UINT>(MB_OK | MB_ICONERROR)});
    EXPECT_TRUE(select());
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    const tagSCTCIMAGEHCU& sent = fake.imageHCuRequests[0].images[0];
    EXPECT_EQ(sent.lpImage, lp2());
    EXPECT_EQ(sent.ulCuNumber, 0x4200u);
    EXPECT_EQ(sent.lDevCount, 0) << "no new devices";
    EXPECT_EQ(undoText(), undoItem(LISTSCTC_ADD_EXISTING_UNDO));
}

TEST_F(SelectCuTest, AGreyUnitStaysSelectableAndADoubleClickJoinsIt)
{
    ready();
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) { d.doubleClick(LISTSCTC_IDC_CUS, 0); });
    EXPECT_TRUE(select());
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    EXPECT_EQ(fake.imageHCuRequests[0].images[0].ulCuNumber, 0x4000u);
}

TEST_F(SelectCuTest, AHostRefusalOfTheJoinBacksItOutAndTheDialogStays)
{
    ready();
    // The count of earlier calls plus one aims the refusal at the next join, whatever was sent
    // before: after 2 calls it is the third that fails.
    fake.script("hiSCTC_addImageHCus", fake.calls("hiSCTC_addImageHCus") + 1, kHostSaysNo);
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        d.ok();
        EXPECT_EQ(d.selection(LISTSCTC_IDC_CUS), 1) << "still open";
        d.cancel();
    });
    user.answerBox(IDOK);
    expectStoreUnchanged([&] { EXPECT_FALSE(select()); });
}

// Switched through director 1A, for LP2 on the CTC side: a second CTC
// CHPID P1.32 (port 07) talks to the same CNC CHPID, and the CTC CHPID to
// a second CNC CHPID P2.33 (port 0B) that LP2 shares too; unit 3E00 stands
// for LP2 on P1.32 through the same partner, 3F00 for LP2 on P1.30 through
// the other CNC CHPID.
class SwitchedSelectCuTest : public SerialCtcTest {
protected:
    SwitchedSelectCuTest() : SerialCtcTest(true) {}
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        tagHCHPID* ctc2 = switchedChpid(model.p1, 0x32, 4, 0x07);
        tagHCHPID* cnc2 = switchedChpid(model.p2, 0x33, 3, 0x0B);
        for (tagHPART* part : model.p2Parts)
            model.host.chpidPart(cnc2, part);
        // The last two arguments name the CHPID pair of the unit. Each unit differs from the
        // edited pair on one side: 3E00 keeps the partner and changes the CTC CHPID, 3F00 does the
        // reverse.
        imageUnit(ctc2, lp2(), 0x3E00, 0x0E00, 2, ctc2, model.cnc);
        imageUnit(model.ctc, lp2(), 0x3F00, 0x0F00, 2, model.ctc, cnc2);
    }
    // The path has to exist before the cable is hung on it, and the host link and the cable take
    // the same port number so that both describe one connection.
    tagHCHPID* switchedChpid(tagHPROC* proc, uint32_t number, uint32_t type, int32_t port)
    {
        tagHCHPID* chpid = model.host.chpid(proc, number, 0, type, type == 4 ? 1 : 3, 0, false, 0x1A);
        kwbtest::ConnectionFixture::bindToNewPath(chpid);
        EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, port), chpid), 0);
        kwbtest::hangCableEnd(chpid->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, port));
        return chpid;
    }
    tagHEADER* lp2() const { return reinterpret_cast<tagHEADER*>(model.p2Parts[1]); }
};

TEST_F(SwitchedSelectCuTest, AUnitForTheSameImageThroughTheSamePartnerElsewhereIsNormalAndPreselected)
{
    ready();
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> texts = d.items(LISTSCTC_IDC_CUS);
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LISTSCTC_IDC_CUS);
        ASSERT_EQ(texts.size(), 2u);
        ASSERT_EQ(rows.size(), 2u);
        // Eleven characters cover just the first line: tab, 4 digits, tab, 4 digits, newline. The
        // CHPID lines behind it are not compared.
        EXPECT_EQ(texts[0].substr(0, 11), "\t3E00\t0E00\n");
        EXPECT_FALSE(rows[0].grey) << "the same image through the same partner";
        EXPECT_EQ(texts[1].substr(0, 11), "\t3F00\t0F00\n");
        EXPECT_TRUE(rows[1].grey) << "the same image through another partner";
        EXPECT_EQ(d.selection(LISTSCTC_IDC_CUS), 0);
        EXPECT_EQ(SendMessage(d.item(LISTSCTC_IDC_CUS), LB_GETTOPINDEX, 0, 0), 0);
        d.ok();
    });
    EXPECT_TRUE(listsctc_selectExistingCu(connection, model.ctc, lp2(), window()));
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    EXPECT_EQ(fake.imageHCuRequests[0].images[0].ulCuNumber, 0x3E00u);
    EXPECT_EQ(fake.imageHCuRequests[0].images[0].lpImage, lp2());
}

// Both images of the CTC side without a unit: Add Existing asks for each
// in turn and stops at the first that does not end with OK.
class AddExistingTest : public SerialCtcTest {};

TEST_F(AddExistingTest, TheEditsAddExistingStopsAtTheFirstImageNotJoined)
{
    ready();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(EDSCTC_IDC_CTC_BUTTON + EDSCTC_BUTTON_ADD_EXISTING);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    // Queued once: the cancel for LP1, the first image, ends the round, and LP2 is not asked
    // about. The edit dialog keeps its Cancel text since nothing was joined.
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_NE(d.text(LISTSCTC_IDC_TITLE).find(imageText(model.p2Parts[0], model.cnc)), std::string::npos);
        d.cancel();
    });
    EXPECT_FALSE(edsctc_editConnection(connection, false, window()));
}

} // namespace

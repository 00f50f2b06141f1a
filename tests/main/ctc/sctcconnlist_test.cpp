/*
 * Runs the list of CTC connections and the dialogs around it: details, edit, fiber link, unused
 * objects and the one that locates a connection. Expected row texts are built from the model by
 * helpers of the base fixture, so a row can be found by its text instead of its position. Answers
 * for boxes and nested dialogs are queued before the list runs or, for the link dialog, from
 * within the list's own handler. Several checks expect getSCTCUseCount() to be 0 while the host is
 * called, while another dialog works, and once the list has closed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/diview.h"
#include "di/find.h"
#include "di/hitext.h"
#include "di/path.h"
#include "graf/rptsctc.h"
#include "hi/chpidtype.h"
#include "main/connect/tambolink.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "serialctc_fixture.h"

namespace {

using maintest::SerialCtcTest;

constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;

// Point to point: LP1 on the CTC side has control unit 4000 with devices
// 0A00-0A03; besides the pair a second cabled pair, CTC P1.0.3A and CNC
// P2.2F, without logical definitions: a physical-only row.
class ConnectionListTest : public SerialCtcTest {
protected:
    using SerialCtcTest::SerialCtcTest;

    void SetUp() override
    {
        SerialCtcTest::SetUp();
        lp1Cu = imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 4);
        physCtc = model.host.chpid(model.p1, 0x3A, 0, 4, 1);
        physCnc = model.host.chpid(model.p2, 0x2F, 0, 3, 3);
        // Both ends need a path of their own before they can be joined by a cable. No unit is
        // added for this pair, which makes its row physical-only.
        for (tagHCHPID* chpid : {physCtc, physCnc})
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
        EXPECT_TRUE(path_connectSCTCPath(physCtc->lpPath, physCnc->lpPath));
    }
    // The result says whether anything was changed, not how the dialog was closed. That is told by
    // the optional cancelled: 1 after Cancel, 0 after OK.
    bool list(tagHCU* cu = nullptr, tagPATH* path = nullptr, int32_t* cancelled = nullptr)
    {
        return edsctc_runListDialog(window(), cu, path, true, cancelled);
    }
    std::string text(const void* object) const { return barText(object, OBJBAR_QUALIFIED); }
    // Nine tab-separated fields, with Point-to-point in the fifth and two empty ones on either
    // side of it.
    std::string pointToPointRow() const
    {
        return text(model.ctc) + "\tCTC\t\t\tPoint-to-point\t\t\t" + text(model.cnc) + "\tCNC";
    }
    std::string physicalOnlyRow() const
    {
        return text(physCtc->lpPath) + "\tCTC\t\t\tPoint-to-point*\t\t\t" + text(physCnc->lpPath) + "\tCNC";
    }
    // Compares the whole row text and gives -1 when no row has it, so it serves both to find a row
    // and to prove that one has gone.
    static int rowOf(kwbtest::Dialog& d, const std::string& text)
    {
        const std::vector<std::string> rows = d.items(SCTCLIST_IDC_LIST);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    void noListHeldAtHostCalls()
    {
        fake.onCall = [](const std::string& call) { EXPECT_EQ(getSCTCUseCount(), 0) << call; };
    }

    tagHCU* lp1Cu = nullptr;
    tagHCHPID* physCtc = nullptr;
    tagHCHPID* physCnc = nullptr;
};

TEST_F(ConnectionListTest, AConnectionAndAPhysicalOnlyPairGiveTheirRowsWithTheStarLegendAndTheOrderKeepsTheSelection)
{
    ready();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "CTC Connections");
        const std::vector<std::string> byLeft{pointToPointRow(), physicalOnlyRow()};
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST), byLeft) << "P1.0.30 before P1.0.3A";
        EXPECT_TRUE(d.visible(SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND));
        EXPECT_EQ(d.text(SCTCLIST_IDC_PHYSICAL_ONLY_LEGEND), "*Physical connection with no logical definition");
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_BAD_ROUTE_LEGEND)) << "no switched row";
        EXPECT_TRUE(d.checked(SCTCLIST_IDC_SORT_LEFT));
        EXPECT_FALSE(d.visible(SCTCLIST_IDC_UNUSED)) << "nothing unused";
        // Row 1 is the physical-only pair. Sorting by the right side moves it to row 0, since 2F
        // comes before 31, and the selection has to move with it.
        d.select(SCTCLIST_IDC_LIST, 1);
        d.click(SCTCLIST_IDC_SORT_RIGHT);
        const std::vector<std::string> byRight{physicalOnlyRow(), pointToPointRow()};
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST), byRight) << "P2.2F before P2.31";
        EXPECT_EQ(d.selection(SCTCLIST_IDC_LIST), rowOf(d, physicalOnlyRow()));
        d.click(SCTCLIST_IDC_SORT_LEFT);
        d.cancel();
    });
    int32_t cancelled = -1;
    EXPECT_FALSE(list(nullptr, nullptr, &cancelled));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(getSCTCUseCount(), 0) << "the list given back at destroy";
}

TEST_F(ConnectionListTest, ButtonsWantARowAndPhysicalOnlyRowsHaveNoDetailsOrEdit)
{
    ready();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {SCTCLIST_IDC_DETAILS, SCTCLIST_IDC_EDIT, SCTCLIST_IDC_DELETE, SCTCLIST_IDC_FIBER_LINK})
            d.click(id);
        d.select(SCTCLIST_IDC_LIST, rowOf(d, physicalOnlyRow()));
        d.click(SCTCLIST_IDC_DETAILS);
        d.click(SCTCLIST_IDC_EDIT);
        d.ok();
    });
    // Four clicks without a selected row need four error boxes; Details and Edit on the
    // physical-only row then bring one information box each. The answers are queued in the order
    // of the clicks.
    for (int i = 0; i < 4; ++i)
        user.answerBox(IDOK, {"No Item is selected. Select an item from the list box first.", std::nullopt,
                              static_cast<UINT>(MB_OK | MB_ICONERROR)});
    user.answerBox(IDOK, {RingString(MSGID_THIS_ITEM_MAY_NOT_BE), std::nullopt, kInformation});
    user.answerBox(IDOK, {RingString(MSGID_THIS_ITEM_MAY_NOT_BE_2890), std::nullopt, kInformation});
    int32_t cancelled = -1;
    EXPECT_FALSE(list(nullptr, nullptr, &cancelled));
    EXPECT_EQ(cancelled, 0) << "OK";
}

TEST_F(ConnectionListTest, DeleteAsksThenTakesTheConnectionAndItsCableInOneUnitWithNoListHeld)
{
    ready();
    noListHeldAtHostCalls();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(SCTCLIST_IDC_LIST, rowOf(d, pointToPointRow()));
        // This click is answered No and must leave both rows; the next one is answered Yes. The
        // button reads Close from then on, because a change has been made.
        d.click(SCTCLIST_IDC_DELETE);
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST).size(), 2u) << "No";
        d.click(SCTCLIST_IDC_DELETE);
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST), std::vector<std::string>{physicalOnlyRow()});
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    const kwbtest::BoxMatch question{"Delete CTC connection?", std::nullopt, std::nullopt};
    user.answerBox(IDNO, question);
    user.answerBox(IDYES, question);
    EXPECT_TRUE(list());
    EXPECT_EQ(undoText(), undoItem("deletion of CTC connection"));
    EXPECT_EQ(HCu_find(0x4000), nullptr);
    EXPECT_EQ(path_otherSCTCPath(model.ctc->lpPath), nullptr) << "no other instance pair uses the cable";
    EXPECT_EQ(getSCTCUseCount(), 0);
}

TEST_F(ConnectionListTest, AHostRefusalOfTheDeleteBacksOutTheDisconnectWithItAndTheRowsComeFromTheModel)
{
    ready();
    // Refuses the next hiDel, counted from the calls already made. Removing the cable belongs to
    // the same unit as the delete, so the test also asks at the end whether the two paths are
    // still joined.
    fake.script("hiDel", fake.calls("hiDel") + 1, kHostSaysNo);
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> before = d.items(SCTCLIST_IDC_LIST);
        d.select(SCTCLIST_IDC_LIST, rowOf(d, pointToPointRow()));
        d.click(SCTCLIST_IDC_DELETE);
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST), before);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES);
    user.answerBox(IDOK);
    expectStoreUnchanged([&] { EXPECT_FALSE(list()); });
    EXPECT_EQ(path_otherSCTCPath(model.ctc->lpPath), model.cnc->lpPath);
}

// Under a host's type table in which fibre-channel CHPIDs talk to each
// other: FC CHPIDs 70 and 71 of P1, both spanned into channel subsystems 0
// and 1 (mask C0), each instance on a path of its own; the first instances
// cabled to each other, and both instance pairs logically connected: unit
// 5000 for partition PA0 of channel subsystem 0, unit 5100 for PA1 of
// channel subsystem 1.
class SpannedDeleteTest : public ConnectionListTest {
protected:
    void SetUp() override
    {
        ConnectionListTest::SetUp();
        fibreChannelCtcTypes();
        // This pass fills the three vectors, whose index is the channel subsystem number, for both
        // subsystems; the second pass builds the units from them. The cable in between joins index
        // 0 alone.
        for (uint32_t css : {0u, 1u}) {
            ctcs.push_back(spannedInstance(0x70, css));
            cncs.push_back(spannedInstance(0x71, css));
            const std::string name = "PA" + std::to_string(css);
            parts.push_back(model.host.part(model.p1, name.c_str(), css, 1));
            model.host.chpidPart(cncs.back(), parts.back());
        }
        EXPECT_TRUE(path_connectSCTCPath(ctcs[0]->lpPath, cncs[0]->lpPath));
        for (uint32_t css : {0u, 1u}) {
            // For css 1 this gives unit 0x5000 + 0x100 = 5100 and first device 0x0500 + 0x10 =
            // 0510. The address set below is then 1 * 16 + 1 = 17, hex 11: the subsystem in the
            // high digit, the image in the low one.
            tagHCU* cu =
                imageUnit(ctcs[css], parts[css], 0x5000 + 0x100 * css, 0x0500 + 0x10 * css, 1, ctcs[css], cncs[css]);
            // The host addresses a partition through a fibre-channel CHPID
            // of a multi-CSS processor by its subsystem and image numbers.
            for (int32_t i = 0; i < vla_size(cu->vlaHCuProcs); ++i)
                reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i))->ulCuAddr = css * 16 + 1;
        }
        SCTC_init();
    }
    // Mask C0 has its two highest bits set, one each for subsystems 0 and 1, and the spanned count
    // of 2 has to agree with it. The subsystem number is written to the path after the binding,
    // since lpPath has no new path to point to before that.
    tagHCHPID* spannedInstance(uint32_t number, uint32_t css)
    {
        tagHCHPID* chpid = model.host.chpid(model.p1, number, css, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0xC0);
        chpid->ulSpannedCount = 2;
        kwbtest::ConnectionFixture::bindToNewPath(chpid);
        chpid->lpPath->lCssId = static_cast<int32_t>(css);
        return chpid;
    }
    // The pair of subsystem 1 has no cable between its own paths, yet its row carries no star, as
    // it does have logical definitions.
    std::string pairRow(size_t i) const
    {
        return text(ctcs[i]) + "\tFC\t\t\tPoint-to-point\t\t\t" + text(cncs[i]) + "\tFC";
    }

    std::vector<tagHCHPID*> ctcs;
    std::vector<tagHCHPID*> cncs;
    std::vector<tagHPART*> parts;
};

TEST_F(SpannedDeleteTest, TheCableStaysWhileAnotherInstancePairUsesItAndGoesWithTheLastPair)
{
    ready();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // Pair 1 is deleted first. The cable lies between the first instances and pair 0 still
        // uses it, so the partner is still there at i = 1 and gone at i = 0; the check therefore
        // looks at index 0 both times.
        for (size_t i : {1u, 0u}) {
            SCOPED_TRACE(i);
            const int row = rowOf(d, pairRow(i));
            ASSERT_GE(row, 0);
            d.select(SCTCLIST_IDC_LIST, row);
            d.click(SCTCLIST_IDC_DELETE);
            EXPECT_EQ(rowOf(d, pairRow(i)), -1);
            EXPECT_EQ(HCu_find(0x5000 + 0x100 * static_cast<uint32_t>(i)), nullptr);
            EXPECT_EQ(path_otherSCTCPath(ctcs[0]->lpPath), i == 1 ? cncs[0]->lpPath : nullptr)
                << (i == 1 ? "the first instances' pair still uses the cable" : "gone with the last pair");
        }
        d.cancel();
    });
    const kwbtest::BoxMatch question{"Delete CTC connection?", std::nullopt, std::nullopt};
    user.answerBox(IDYES, question);
    user.answerBox(IDYES, question);
    EXPECT_TRUE(list());
    EXPECT_EQ(undoText(), undoItem("deletion of CTC connection"));
}

TEST_F(ConnectionListTest, EditOpensTheEditOfTheRowAndTheFiberLinkOfAPointToPointRowOpensTheLinkDialog)
{
    ready();
    int links = 0;
    // Queues one answer for the link dialog and is called right before each Fiber Link click; the
    // counter shows that both dialogs really opened.
    const auto answerLink = [&] {
        user.answerDialog(TAMBOLINK_DIALOG, [&](kwbtest::Dialog& link) {
            EXPECT_EQ(link.caption(), "Edit Fiber Link");
            EXPECT_EQ(getSCTCUseCount(), 0) << "the list given back first";
            ++links;
            link.cancel();
        });
    };
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // A double-click acts as Edit, and its dialog is answered by the entry queued further
        // down. The list is refilled when the edit closes, so the selection is checked again.
        d.doubleClick(SCTCLIST_IDC_LIST, rowOf(d, pointToPointRow()));
        EXPECT_EQ(d.selection(SCTCLIST_IDC_LIST), rowOf(d, pointToPointRow())) << "refilled, the row kept";
        answerLink();
        d.click(SCTCLIST_IDC_FIBER_LINK);
        d.select(SCTCLIST_IDC_LIST, rowOf(d, physicalOnlyRow()));
        answerLink();
        d.click(SCTCLIST_IDC_FIBER_LINK);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(EDSCTC_IDC_POINT_TO_POINT));
        EXPECT_EQ(getSCTCUseCount(), 0) << "the edit works on a copy";
        d.cancel();
    });
    EXPECT_FALSE(list());
    EXPECT_EQ(links, 2) << "both point-to-point rows";
}

TEST_F(ConnectionListTest, TheListOpenedForAUnitSelectsItsConnectionAndForAPathItsPartnersRow)
{
    ready();
    // Three ways in: a unit finds its own connection, the path on the CNC side the row in which it
    // is the right end, and the path on the CTC side the row in which it is the left end.
    for (auto [cu, path, expected] :
         {std::tuple{lp1Cu, static_cast<tagPATH*>(nullptr), pointToPointRow()},
          std::tuple{static_cast<tagHCU*>(nullptr), physCnc->lpPath, physicalOnlyRow()},
          std::tuple{static_cast<tagHCU*>(nullptr), model.ctc->lpPath, pointToPointRow()}}) {
        // In C++17 a lambda cannot capture a structured binding directly, hence the copy under the
        // same name.
        user.answerDialog(SCTCDLGS_LIST_DIALOG, [&, expected = expected](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.visible(IDOK));
            const int row = d.selection(SCTCLIST_IDC_LIST);
            // Checked before the conversion below: -1 as size_t would be a huge index, and at()
            // would throw.
            ASSERT_GE(row, 0);
            EXPECT_EQ(d.items(SCTCLIST_IDC_LIST).at(static_cast<size_t>(row)), expected);
            d.cancel();
        });
        if (cu != nullptr)
            EXPECT_FALSE(edsctc_listForCu(window(), cu, nullptr));
        else
            EXPECT_FALSE(edsctc_listForPath(window(), path, nullptr));
    }
}

TEST_F(ConnectionListTest, AUnitNoConnectionUsesOpensTheUnusedObjectsWithItSelected)
{
    // Without a CHPID this unit belongs to no connection, so the list has no row to select for it;
    // the unused-objects dialog opens in its place.
    tagHCU* spare = model.host.cu(0x4200, "SCTC");
    HCu_bindToCtrlUnit(spare,
                       ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(model.c1->vlaSegments, 1))));
    ready();
    user.answerDialog(SCTCDLGS_UNUSED_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(SCTCUNUSED_IDC_CUS), std::vector<std::string>{"4200\n"});
        // LB_GETSEL gives a positive value for a selected item, 0 for an unselected one and the
        // negative LB_ERR on failure, so greater than 0 rules out both.
        EXPECT_GT(SendMessage(d.item(SCTCUNUSED_IDC_CUS), LB_GETSEL, 0, 0), 0);
        d.cancel();
    });
    int32_t cancelled = -1;
    EXPECT_FALSE(edsctc_listForCu(window(), spare, &cancelled));
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ConnectionListTest, DetailsNameBothChpidsAndPairTheImagesWithTheirUnitsAndDevices)
{
    ready();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(SCTCLIST_IDC_LIST, rowOf(d, pointToPointRow()));
        d.click(SCTCLIST_IDC_DETAILS);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_DETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "View CTC Connection Details");
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CTC_GROUP), "CTC or FC CHPID: " + text(model.ctc));
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CNC_GROUP), "CTC/FCV or FC CHPID: " + text(model.cnc));
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CTC_TEXT), barText(model.ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CTC_PROCESSOR), text(model.p1));
        EXPECT_EQ(d.text(SCTCDETAILS_IDC_CNC_PROCESSOR), text(model.p2));
        // The dialog must show just what the report gives for this connection. The lines are
        // copied into strings before the report's list is deleted, and the check for non-empty
        // keeps two empty lists from passing as equal.
        OCL lines = ocl_new(8);
        rptSCTC_details(connection, &lines);
        std::vector<std::string> expected;
        for (int32_t i = 0; i < ocl_size(lines); ++i)
            expected.emplace_back(reinterpret_cast<const char*>(ocl_at(lines, i)));
        ocl_deepDelete(lines);
        EXPECT_EQ(d.items(SCTCLIST_IDC_LIST), expected);
        EXPECT_FALSE(expected.empty());
        d.cancel();
    });
    EXPECT_FALSE(list());
}

// Switched through director 1A.
class SwitchedListTest : public ConnectionListTest {
protected:
    SwitchedListTest() : ConnectionListTest(true) {}
};

TEST_F(SwitchedListTest, ASwitchedRowShowsItsDynamicSwitchAndPortsAndItsFiberLinkIsRefused)
{
    ready();
    user.answerDialog(SCTCDLGS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // Fields six and seven hold switch 1A and port 06, where a point-to-point row has blanks;
        // the fifth, which would read Point-to-point, is empty.
        const int row = rowOf(d, text(model.ctc) + "\tCTC\t\t\t\t1A\t06\t\t\t" + text(model.cnc) + "\tCNC");
        ASSERT_GE(row, 0) << testing::PrintToString(d.items(SCTCLIST_IDC_LIST))
                          << ": the entry port on the dynamic switch and the exit port its port to the CNC side blank";
        d.select(SCTCLIST_IDC_LIST, row);
        d.click(SCTCLIST_IDC_FIBER_LINK);
        d.cancel();
    });
    user.answerBox(IDOK, {RingString(MSGID_FIBER_LINK_ON_THIS_ITEM), std::nullopt, kInformation});
    EXPECT_FALSE(list());
}

TEST_F(SwitchedListTest, LocateZoomsToTheRowsPathsWithCtcConnectionsShownAndTheAllChpidsViewOnlyWhileItRuns)
{
    ready();
    // Starts with the CTC class switched off and the negatively worded flag set to 1. Afterwards
    // the class stays switched on, while the flag, 0 during the dialog, is back at 1. The cast is
    // there because ~ and & yield an int.
    setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() & ~CTRLCLASS_CTC));
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
    user.answerDialog(SCTCDLGS_GOTO_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select a CTC Connection");
        EXPECT_EQ(getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS), 0);
        // No row is selected at first, so this OK brings the box queued below and the dialog stays
        // open.
        d.ok();
        d.select(SCTCLIST_IDC_LIST, 0);
        d.ok();
    });
    user.answerBox(IDOK);
    EXPECT_EQ(edsctc_listCommand(window(), false), 0);
    EXPECT_NE(getWControllerClasses() & CTRLCLASS_CTC, 0);
    EXPECT_EQ(getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS), 1);
}

} // namespace

// The Summary page of the Processor and CHPID Connections sheet on the
// bundled sample with the fake host at the call seam: the rows of a
// processor by view and order from a CHPID list, the heading and the
// multiple-CU option, the views a stand-alone work file allows, the order
// group, the upgrade-needed refusal, the selection kept over activations,
// and Go to tab and Group Edit.
#include "main/connect/procconn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>

#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "main/ctrl/cuprocdefs.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procconn_fixture.h"

namespace maintest {
namespace summary {
namespace {

using Texts = std::vector<std::string>;

// Both Go to tab and Group Edit must answer with this text when no row is selected.
constexpr char kNoItem[] = "No Item is selected. Select an item from the list box first.";

// Leaves the other two fields of the match unset, so that a test using it fixes the text of the
// box and nothing more.
kwbtest::BoxMatch box(std::string text)
{
    return kwbtest::BoxMatch{std::move(text), std::nullopt, std::nullopt};
}

// The page depends on settings that live outside it: the multiple-CU option, the flag for a needed
// refresh and the KWB mode. Tests change them freely, and TearDown puts them back so that the
// order of the tests does not matter.
class SummaryTest : public ProcConnTest {
protected:
    void SetUp() override
    {
        ProcConnTest::SetUp();
        multiCus_ = getMultiCus();
    }
    // These settings go back before the base class tears down. The option returns to the value
    // saved in SetUp, the other two to fixed values, so a test need not undo them even if it stops
    // early.
    void TearDown() override
    {
        setMultiCus(multiCus_);
        objs_setCAIsNeedRefreshing(0);
        setKWBMode(KWBMODE_NORMAL);
        ProcConnTest::TearDown();
    }
    // The sheet for the control units, opened on its Summary page.
    void runSheet(std::vector<tagHCU*> cus, std::function<void(kwbtest::Dialog&)> act)
    {
        // The context has to be begun before the sheet is opened with it. A test that calls this
        // more than once has to back the context out in between.
        begin();
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, std::move(act));
        rchpids_editProcessorConnections(window(), cus, &context);
    }
    // The page under the sheet's current one.
    static kwbtest::Dialog summaryOf(kwbtest::Dialog& sheet)
    {
        // The handler receives the sheet, while the controls belong to a page window inside it.
        // The page is found as the parent of its list box, which works while another page is in
        // front as well.
        return kwbtest::Dialog(GetParent(sheet.item(RCHPIDS_SUM_IDC_LIST)));
    }
    static int selectedRows(kwbtest::Dialog& d)
    {
        // LB_GETSELCOUNT is meant for list boxes with multiple selection, such as this one; on a
        // single-selection list it would return LB_ERR.
        return static_cast<int>(SendMessage(d.item(RCHPIDS_SUM_IDC_LIST), LB_GETSELCOUNT, 0, 0));
    }

private:
    int32_t multiCus_ = 0;
};

// The row is formatted straight from a CHPID list without opening the sheet, so each column can be
// set up by itself. Every case starts from the unit's own list, emptied and then given just the
// one CHPID.
TEST_F(SummaryTest, ARowShowsTheCuAddressAndTheViewsColumnsOfTheProcessorsEntry)
{
    tagHCU* unit = cu(0x1000);
    tagHCHPID* c20 = chpid("PROCA", 0x20);
    tagHCP* proca = hcpOf(c20);
    struct Case {
        const char* what;
        bool linkAddress;
        uint32_t address;
        bool twoByte;
        int32_t managed;
        int32_t view;
        int order;
        std::string tail;
    };
    // A two-byte address such as 0x6118 already contains the switch and is printed whole as
    // 20.6118. A one-byte 0x18 gets the dynamic switch put in between, giving 20.61.18. Each
    // managed CHPID adds one star. The unit address range is held as a start and an offset to its
    // last address, so {0x00, 15} is printed as 00.16, sixteen addresses.
    const Case cases[] = {
        {"two-byte link address", true, 0x6118, true, 0, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, "\t20.6118"},
        {"one-byte through the dynamic switch", true, 0x18, false, 0, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID,
         "\t20.61.18"},
        {"no link address", false, 0, false, 0, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, "\t20"},
        {"two managed CHPIDs", false, 0, false, 2, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, "\t20\t*\t*"},
        {"unit address range", false, 0, false, 0, RCHPIDS_VIEW_UNITADDS, RCHPIDS_SUM_IDC_BY_ID, "\t00.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMultiCus(0);
        HCuChpidList list(unit);
        std::vector<tagHCHPID*> listed;
        // The CHPIDs are first collected in a vector of their own, so that removing them from the
        // list does not disturb the loop.
        list.getChpids(listed, nullptr);
        for (tagHCHPID* other : listed)
            list.remove(other);
        list.add(c20, c.linkAddress, c.address, c.twoByte);
        // The entry is a reference into the list, so the values set below are what the formatting
        // reads.
        HCuProcEntry& entry = list.find(proca);
        entry.setCuAddr(0x03, false);
        entry.setMngdChpidCount(c.managed);
        entry.setUARanges({{0x00, 15}});
        // The row is formatted with the option off and on. As the processor has a CHPID in this
        // list, the CU address must show both times; the case without a CHPID has a test of its
        // own.
        EXPECT_EQ(rchpids_formatSummaryRow(list, proca, c.view, c.order, nullptr), "PROCA.0\t03" + c.tail);
        setMultiCus(1);
        EXPECT_EQ(rchpids_formatSummaryRow(list, proca, c.view, c.order, nullptr), "PROCA.0\t03" + c.tail);
    }
}

TEST_F(SummaryTest, AChpidTheHostLinksWithoutAPhysicalRouteIsMarked)
{
    // PROCA.10, a parallel CHPID of the crossbar, linked to DASD01's 1000.
    tagHCU* unit = cu(0x1000);
    tagHCHPID* parallel = chpid("PROCA", 0x10);
    // The link has to be on the host before the list is constructed, because the list takes its
    // CHPIDs from what is defined at that time.
    linkOnTheHost(unit, parallel);
    tagHCP* proca = hcpOf(parallel);
    setMultiCus(0);
    HCuChpidList list(unit);
    std::vector<tagHCHPID*> listed;
    list.getChpids(listed, nullptr);
    for (tagHCHPID* other : listed)
        if (other != parallel)
            list.remove(other);
    list.find(proca).setCuAddr(0x03, false);
    // The mark is a star directly before the id, as in *10. It differs from a managed CHPID, which
    // is a star alone in its column.
    EXPECT_EQ(rchpids_formatSummaryRow(list, proca, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, nullptr),
              "PROCA.0\t03\t*10");
}

// Removing every CHPID does not remove the processor's entry, so the CU address set on it is still
// there. The option alone decides whether it is shown: off leaves the column empty after the tab,
// on prints 03.
TEST_F(SummaryTest, WithTheOptionOffTheCuAddressShowsOnlyWithAChpidOfTheProcessor)
{
    tagHCU* unit = cu(0x1000);
    tagHCP* proca = hcpOf(chpid("PROCA", 0x20));
    HCuChpidList list(unit);
    std::vector<tagHCHPID*> listed;
    list.getChpids(listed, nullptr);
    for (tagHCHPID* other : listed)
        list.remove(other);
    list.find(proca).setCuAddr(0x03, false);
    setMultiCus(0);
    EXPECT_EQ(rchpids_formatSummaryRow(list, proca, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, nullptr), "PROCA.0\t");
    setMultiCus(1);
    EXPECT_EQ(rchpids_formatSummaryRow(list, proca, RCHPIDS_VIEW_CHPIDS, RCHPIDS_SUM_IDC_BY_ID, nullptr),
              "PROCA.0\t03");
}

// By id, PROCA shows 20, 21, 28 and 29, which alternates between the link addresses 6118 and 6218.
// By DLA the two CHPIDs on 6118, 20 and 28, come first, followed by 21 and 29 on 6218. Within one
// link address the ids stay in ascending order.
TEST_F(SummaryTest, ByDlaTheChpidsOfEachSwitchFollowEachOther)
{
    runSheet({cu(0x1000)}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        EXPECT_EQ(page.text(RCHPIDS_SUM_IDC_HEADING), "&Processor definitions for control unit 1000");
        EXPECT_EQ(page.text(RCHPIDS_SUM_IDC_CAPTION), "CHPIDs");
        EXPECT_TRUE(page.enabled(RCHPIDS_SUM_IDC_BY_DLA)) << "link addresses are there";
        // The spanned 60 and 61 serve both of PROCB's channel subsystems.
        EXPECT_EQ(page.items(RCHPIDS_SUM_IDC_LIST), (Texts{"PROCA.0\t00\t20.6118\t21.6218\t28.6118\t29.6218",
                                                           "PROCB.0\t00\t30.6118\t31.6218\t60.6118\t61.6218",
                                                           "PROCB.1\t00\t40.6118\t41.6218\t60.6118\t61.6218"}));
        page.click(RCHPIDS_SUM_IDC_BY_DLA);
        EXPECT_EQ(page.items(RCHPIDS_SUM_IDC_LIST).front(), "PROCA.0\t00\t20.6118\t28.6118\t21.6218\t29.6218");
        page.click(RCHPIDS_SUM_IDC_BY_ID);
        d.cancel();
    });
}

TEST_F(SummaryTest, TwoControlUnitsSetTheMultipleCuOptionOnAndOneOff)
{
    for (auto [cus, option] : {std::pair{std::vector<tagHCU*>{cu(0x1000)}, 0}, {{cu(0x1000), cu(0x1100)}, 1}}) {
        SCOPED_TRACE(cus.size());
        // The option is preset to the opposite of the expected value, so that the check can pass
        // only if opening the sheet has set it.
        setMultiCus(1 - option);
        runSheet(cus, [&](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(getMultiCus(), option);
        // Ends what runSheet began, so that the next round can begin the context afresh.
        context.backout();
    }
}

// The mode is set before the sheet opens, since the page decides on its buttons from it. Group
// Edit stays clickable but only raises a box, and the empty log shows that no call for an update
// reached the host.
TEST_F(SummaryTest, StandaloneWithAWorkFileOnlyTheChpidsViewMayBeChosen)
{
    setKWBMode(KWBMODE_STANDALONE);
    runSheet({cu(0x1000)}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        EXPECT_TRUE(page.checked(RCHPIDS_SUM_IDC_VIEW_CHPIDS));
        EXPECT_FALSE(page.enabled(RCHPIDS_SUM_IDC_VIEW_UNITADDS));
        EXPECT_FALSE(page.enabled(RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES));
        user.answerBox(IDOK);
        page.click(RCHPIDS_SUM_IDC_GROUP_EDIT);
        d.cancel();
    });
    EXPECT_EQ(fake.log(), Texts{}) << "no host update";
}

// The order group makes sense only when there is something to order by link address. It is
// therefore off in the other views, and also in the CHPIDs view when no link address is present,
// as in the case through one interface.
TEST_F(SummaryTest, TheViewsSetTheCaptionAndTheOrderGroupOnlyInTheChpidsView)
{
    tagCUINT* a = cuInt(cu(0x1000), "A");
    struct Case {
        int32_t view;
        const tagCUINT* through;
        bool anyLinkAddress;
        std::string caption;
        bool ordered;
    };
    const Case cases[] = {
        {RCHPIDS_VIEW_UNITADDS, nullptr, true, "Unitadds", false},
        {RCHPIDS_VIEW_ATTRIBUTES, nullptr, true, "Protocol  I/O concurr.", false},
        {RCHPIDS_VIEW_CHPIDS, a, false, "CHPIDs (via " + std::string(nameObjectBarTextPtr(a)) + " only)", false},
        {RCHPIDS_VIEW_CHPIDS, nullptr, true, "CHPIDs", true},
    };
    runSheet({cu(0x1000)}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            // The function is called directly instead of clicking the view buttons, so that the
            // link address flag and the interface can be varied without changing the unit. The
            // order passed is always by id, yet its button is checked only when the group is
            // enabled.
            rchpids_setSummaryView(page.hwnd(), c.view, RCHPIDS_SUM_IDC_BY_ID, c.anyLinkAddress, c.through, true);
            EXPECT_EQ(page.text(RCHPIDS_SUM_IDC_CAPTION), c.caption);
            for (int id : {RCHPIDS_SUM_IDC_ORDER_GROUP, RCHPIDS_SUM_IDC_BY_ID, RCHPIDS_SUM_IDC_BY_DLA})
                EXPECT_EQ(page.enabled(id), c.ordered) << id;
            EXPECT_EQ(page.checked(RCHPIDS_SUM_IDC_BY_ID), c.ordered);
            EXPECT_TRUE(page.checked(c.view == RCHPIDS_VIEW_CHPIDS     ? RCHPIDS_SUM_IDC_VIEW_CHPIDS
                                     : c.view == RCHPIDS_VIEW_UNITADDS ? RCHPIDS_SUM_IDC_VIEW_UNITADDS
                                                                       : RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES));
        }
        // Unit address ranges come from the attachments, which the sample
        // has.
        page.click(RCHPIDS_SUM_IDC_VIEW_UNITADDS);
        // One row for each of PROCA.0, PROCB.0 and PROCB.1; changing the view changes the columns
        // and not the rows.
        EXPECT_EQ(page.items(RCHPIDS_SUM_IDC_LIST).size(), 3u);
        page.click(RCHPIDS_SUM_IDC_VIEW_CHPIDS);
        d.cancel();
    });
}

// (The attributes view asks the host for the definitions' defaults, which the
// fake host lacks.)
TEST_F(SummaryTest, EachViewPutsItsColumnsAtItsTabStops)
{
    struct Case {
        const char* name;
        int button;
        std::vector<int> stops; // dialog units, of the first columns
    };
    // The stops are counted from the processor's id, which is not in the list itself. A row must
    // therefore draw at least one run more than the case has stops.
    const Case cases[] = {
        {"CHPIDs", RCHPIDS_SUM_IDC_VIEW_CHPIDS, {70, 82, 118, 154}},
        {"unit addresses", RCHPIDS_SUM_IDC_VIEW_UNITADDS, {70, 82, 107}},
        {"attributes", RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES, {70, 82, 122}},
    };
    // Two unit address ranges on each of the unit's attachments.
    tagHCU* unit = cu(0x1000);
    for (int32_t i = 0; i < vla_size(unit->vlaHCuProcs); ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(unit->vlaHCuProcs, i));
        // With a second range the unit address row has four runs: the processor, the CU address
        // and two ranges. A single range would leave the third stop without a run to measure.
        attachment->ulUnitAddrNum = 2;
        attachment->ulUnitAddr[0] = 0x00;
        attachment->ulUnitAddrRange[0] = 15;
        attachment->ulUnitAddr[1] = 0x20;
        attachment->ulUnitAddrRange[1] = 7;
        // The protocol and concurrency of the Attributes view come from
        // the host's record of the attachment.
        LHCAI record{};
        // The record is matched to its attachment by CU number, processor and channel subsystem,
        // so one is made for each attachment.
        record.ulCuNumber = static_cast<int32_t>(unit->ulCuNumber);
        std::strcpy(record.szProcId, attachment->lpHProc->szProcId);
        record.ulCssId = static_cast<int32_t>(attachment->ulCssId);
        record.ulProtocol = 2;
        record.ulConcurrency = 3;
        fake.cuProcs.push_back(record);
    }
    runSheet({unit}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            page.click(c.button);
            // The runs of the first row, the processor's id at the row's
            // left.
            std::vector<LONG> lefts;
            std::string runs;
            LONG top = -1;
            for (const PlatDrawRecord& r : plat_paintRecords(page.item(RCHPIDS_SUM_IDC_LIST))) {
                if (r.op != PLAT_DRAW_TEXT)
                    continue;
                // The first text drawn fixes the top of the first row. Runs with another top
                // belong to later rows and are left out.
                if (top < 0)
                    top = r.rect.top;
                if (r.rect.top == top) {
                    lefts.push_back(r.rect.left);
                    runs += "[" + r.text + "]";
                }
            }
            // Guards the access to lefts[i + 1] below, and prints the runs found when there are
            // too few.
            ASSERT_GT(lefts.size(), c.stops.size()) << runs;
            for (size_t i = 0; i < c.stops.size(); ++i) {
                // MapDialogRect turns dialog units into pixels by the page's font, so the stops
                // hold for any font. Measuring from the first run takes the list's left margin out
                // of the comparison.
                RECT stop{c.stops[i], 0, 0, 0};
                MapDialogRect(page.hwnd(), &stop);
                EXPECT_EQ(lefts[i + 1] - lefts[0], stop.left) << "column " << i + 1;
            }
        }
        page.click(RCHPIDS_SUM_IDC_VIEW_CHPIDS);
        d.cancel();
    });
}

// The sheet is opened here without runSheet, because the start through an interface lands on a
// processor page and not on Summary. The flag is raised only once the sheet is open, so that it is
// the change of page that gets refused.
TEST_F(SummaryTest, AFileThatNeedsAnUpgradeKeepsTheUserOffThePage)
{
    // CU 2000 through interface A: PROCB.0's page, where it opens, then
    // Summary.
    begin(cuInt(cu(0x2000), "A"));
    user.answerDialog(RCHPIDS_PAGE, [&](kwbtest::Dialog& d) {
        objs_setCAIsNeedRefreshing(1);
        user.answerBox(IDOK, box(std::string(RingString(MSGID_THIS_OPTION_IS_NOT_AVAILABLE)) +
                                 RingString(MSGID_IT_WAS_LAST_SAVED_WITH)));
        // Index 1 is Summary here, as only one processor page comes before it. The refusal has to
        // keep the processor page in front, which the visible control on it proves.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        EXPECT_TRUE(IsWindowVisible(d.item(RCHPIDS_IDC_REACHABLE))) << "still on the processor page";
        d.cancel();
    });
    rchpids_editProcessorConnections(window(), {cu(0x2000)}, &context);
}

TEST_F(SummaryTest, TheFirstActivationSelectsEveryRowAndLaterOnesKeepTheSelection)
{
    runSheet({cu(0x2000)}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        const int rows = static_cast<int>(page.items(RCHPIDS_SUM_IDC_LIST).size());
        EXPECT_EQ(rows, 2) << "PROCB's two channel subsystems";
        EXPECT_EQ(selectedRows(page), rows);
        EXPECT_FALSE(page.enabled(RCHPIDS_SUM_IDC_GO_TO_TAB)) << "two rows selected";
        EXPECT_TRUE(page.enabled(RCHPIDS_SUM_IDC_GROUP_EDIT));
        // LB_SETSEL sends no LBN_SELCHANGE, so the page does not hear of the change at once. Its
        // buttons are brought up to date when it is activated again.
        SendMessage(page.item(RCHPIDS_SUM_IDC_LIST), LB_SETSEL, FALSE, 0);
        SendMessage(d.hwnd(), PSM_SETCURSEL, 0, 0);
        // The page is left for index 0 and entered again at index 2, behind the two processor
        // pages. Had this activation selected every row anew, the count would be 2 instead of 1.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 2, 0);
        EXPECT_EQ(selectedRows(page), 1);
        EXPECT_TRUE(page.enabled(RCHPIDS_SUM_IDC_GO_TO_TAB));
        d.cancel();
    });
}

TEST_F(SummaryTest, GoToTabShowsTheSelectedProcessorsPageAndWithoutSelectionSaysSo)
{
    runSheet({cu(0x2000)}, [&](kwbtest::Dialog& d) {
        kwbtest::Dialog page = summaryOf(d);
        // An index of -1 applies the change to all rows, which undoes the selection made by the
        // first activation.
        SendMessage(page.item(RCHPIDS_SUM_IDC_LIST), LB_SETSEL, FALSE, -1);
        for (int id : {RCHPIDS_SUM_IDC_GO_TO_TAB, RCHPIDS_SUM_IDC_GROUP_EDIT}) {
            user.answerBox(IDOK, box(kNoItem));
            // The command is sent to the page directly, because Go to tab was disabled by the two
            // selected rows and the silent deselection has not changed that. This reaches the
            // handler's own check for a selection.
            SendMessage(page.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
        SendMessage(page.item(RCHPIDS_SUM_IDC_LIST), LB_SETSEL, TRUE, 1);
        // The notification a user's click would cause is sent by hand, since LB_SETSEL gives none.
        // Without it the page would not enable Go to tab for the click that follows.
        SendMessage(page.hwnd(), WM_COMMAND, MAKEWPARAM(RCHPIDS_SUM_IDC_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(page.item(RCHPIDS_SUM_IDC_LIST)));
        page.click(RCHPIDS_SUM_IDC_GO_TO_TAB);
        // Row 1 is PROCB.1, so its page must now be in front. The heading is read through the
        // parent of the control, as it lies on the processor page and not on Summary.
        EXPECT_EQ(kwbtest::Dialog(GetParent(d.item(RCHPIDS_IDC_HEADING))).text(RCHPIDS_IDC_HEADING),
                  "PROCB.1 CHPIDs connected to control unit 2000");
        d.cancel();
    });
}

} // namespace
} // namespace summary
} // namespace maintest

// The patchport attributes dialog on the bundled sample, standalone: CAB01's
// patchport CAB01P101 between PROCA.20 and a director port, the free ones
// from CAB01P109 on, which a test may chain between DASD07's CHPID and its
// interface A, and a general box BOX1 with a 1 x 2 panel A. The wording of
// each kind, the labels, the allowed positions and the first button, the
// checks of apply to all and of Installed, the lane moved along its chain,
// and the change in one unit.
#include "main/cabinet/ppattrs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/connpos.h"
#include "di/importconn.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/op.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// Tests pick patchports by label and keep the pointer, since a label may change during the test.
// Records are prepared in null units, so the Undo text checked afterwards belongs to the dialog's
// own unit.
class PatchportAttributesTest : public HostDialogTest {
protected:
    PatchportAttributesTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        // A general box is a tagCABINET too, so it gets its panel through the same call as a
        // cabinet. Its two ports serve the tests of wording.
        box = generalBox_create("BOX1", "", "", 1, 1);
        cabinet_addPanel(box, "A", 1, 2, CABINET_BUILTIN_FORMATS[1], "", true);
        uow_end("");
        dropUnits();
        cabled = patchport("CAB01P101");
    }
    // Returns the first patchport with this label as it stands now, so one that has been
    // relabelled is no longer found by its old name.
    static tagCONNECTOR* patchport(const char* label)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
            auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
            // The kind is checked first because the connector list also holds other kinds, such as
            // converters, and the label is asked of patchports only.
            if (connector->wKind == CONNECTOR_PATCHPORT && std::strcmp(patchport_szLabel(connector), label) == 0)
                return connector;
        }
        // Fails the test without leaving it: the fatal gtest macros cannot be used in a function
        // that returns a value.
        ADD_FAILURE() << "no patchport " << label;
        return nullptr;
    }
    static tagPHYSOBJ* phys(tagCONNECTOR* connector) { return reinterpret_cast<tagPHYSOBJ*>(connector); }
    // In a null unit: DASD07's interface A taken off its CHPID's cable and
    // connected to it again through the patchports, top first, each entered
    // at its back as the sample's cabinet is cabled.
    void chainToDasd07(const std::vector<tagCONNECTOR*>& patchports)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        ConnectionInterface cu(kwbtest::sampleCuInterface("DASD07", 0));
        // The partner is read before the disconnect, for afterwards the interface no longer leads
        // to it.
        ConnectionInterface upper = cu.getConnectedInterface();
        ASSERT_FALSE(upper.isNull());
        disconnectForImport(cu);
        std::string refusal;
        // The loop carries the free end downwards. With P109 and P110, P109's back joins the CHPID
        // and its front becomes upper, P110's back joins that front, and the last step joins
        // DASD07 to P110's front.
        for (tagCONNECTOR* pp : patchports) {
            pp->cm.lInterfaceType = INTTYPE_SERIAL;
            // Interface 1 is the back of a patchport and 0 its front.
            ASSERT_TRUE(connectForImport(ConnectionInterface(phys(pp), 1), upper, -1, refusal)) << refusal;
            upper = ConnectionInterface(phys(pp), 0);
        }
        ASSERT_TRUE(connectForImport(cu, upper, -1, refusal)) << refusal;
        uow_end("");
        dropUnits();
    }
    // Writes the lanes straight into the records, past ppattrs_setLanePosition, so that no
    // neighbour moves and a test can start from any arrangement.
    static void setLanes(const std::vector<std::pair<tagCONNECTOR*, int32_t>>& lanes)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        for (auto [connector, lane] : lanes)
            connector->lLogicalPos = lane;
        uow_end("");
        dropUnits();
    }
    // The dialog answered by act on the selection, each box it shows then
    // answered with OK.
    PatchportAttributesOutcome run(const std::vector<tagCONNECTOR*>& selection,
                                   std::function<void(kwbtest::Dialog&)> act,
                                   const std::vector<std::string>& errors = {})
    {
        user.answerDialog(PPATTRS_DIALOG, std::move(act));
        for (const std::string& text : errors)
            user.answerBox(IDOK, kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONERROR});
        // A new dialog object for each run, so nothing chosen in one run can carry over into the
        // next.
        PatchportAttributesDialog dialog;
        return dialog.run(window(), selection);
    }
    // Gives the control id of the checked button, or -1 when none is checked, as with a free
    // patchport.
    static int checkedPosition(kwbtest::Dialog& d)
    {
        for (int id : {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE})
            if (d.checked(id))
                return id;
        return -1;
    }
    // Collected from the processor down to the device, so a test can compare the result with a
    // list in that order.
    static std::vector<int> enabledPositions(kwbtest::Dialog& d)
    {
        std::vector<int> enabled;
        for (int id : {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE})
            if (d.enabled(id))
                enabled.push_back(id);
        return enabled;
    }

    tagCABINET* box = nullptr;
    // The patchport with connections on both sides. It may stand only near the processor or above
    // the switch, and it may not be uninstalled.
    tagCONNECTOR* cabled = nullptr;
};

TEST_F(PatchportAttributesTest, TheWordingFollowsTheKindOfContainer)
{
    struct Case {
        const char* label;
        const char* caption;
        const char* labelCaption;
        const char* containerCaption;
        const char* container;
        const char* panel;
        const char* labelGroup;
        const char* positionGroup;
        const char* applyToAll;
        const char* useDefault;
        const char* explained;
    };
    // The same dialog serves both kinds. Labels follow the panel's format, so the port in row A,
    // column 1 of panel A in BOX1 is BOX1AA1.
    const Case cases[] = {
        {"CAB01P101", "Patchport Attributes", "Patchport:", "Cabinet:", "CAB01", "P1", "Patchport Label",
         "Patchport Position", "A&pply these attributes to all selected patchports", "Use default label (CAB01P101)",
         "You can position this patchport on the diagram."},
        {"BOX1AA1", "Port Attributes", "Port:", "General Box:", "BOX1", "A", "Port Label", "Port Position",
         "A&pply these attributes to all selected ports", "Use default label (BOX1AA1)",
         "You can position this port on the diagram."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PatchportAttributesOutcome outcome = run({patchport(c.label)}, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            EXPECT_EQ(d.text(PPATTRS_IDC_LABEL_CAPTION), c.labelCaption);
            EXPECT_EQ(d.text(PPATTRS_IDC_LABEL), c.label);
            EXPECT_EQ(d.text(PPATTRS_IDC_CONTAINER_CAPTION), c.containerCaption);
            EXPECT_EQ(d.text(PPATTRS_IDC_CONTAINER), c.container);
            EXPECT_EQ(d.text(PPATTRS_IDC_PANEL), c.panel);
            EXPECT_EQ(d.text(PPATTRS_IDC_LABEL_GROUP), c.labelGroup);
            EXPECT_EQ(d.text(PPATTRS_IDC_POSITION_GROUP), c.positionGroup);
            // A search from position 0 that gives 0 is a test for a prefix; the rest of the
            // explanation is left unchecked.
            EXPECT_EQ(d.text(PPATTRS_IDC_POSITION_TEXT).rfind(c.explained, 0), 0u);
            EXPECT_EQ(d.text(PPATTRS_IDC_APPLY_TO_ALL), c.applyToAll);
            // With one patchport selected there is nothing else to apply the attributes to, yet
            // the text still follows the kind.
            EXPECT_FALSE(d.enabled(PPATTRS_IDC_APPLY_TO_ALL)) << "a single selection";
            EXPECT_EQ(d.text(PPATTRS_IDC_DEFAULT_LABEL), c.useDefault);
            EXPECT_TRUE(d.checked(PPATTRS_IDC_DEFAULT_LABEL));
            EXPECT_TRUE(d.checked(PPATTRS_IDC_INSTALLED));
            d.cancel();
        });
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.changed);
    }
}

TEST_F(PatchportAttributesTest, AUsersLabelIsTypedCheckedAndStoredAndTheDefaultComesBack)
{
    tagCONNECTOR* pp = patchport("CAB01P102");
    run({pp},
        [](kwbtest::Dialog& d) {
            d.click(PPATTRS_IDC_OWN_LABEL);
            // The user's label is chosen but empty, so OK is refused and the focus moves to the
            // field. The three blanks tried next are refused in the same way, hence two boxes.
            d.ok();
            EXPECT_EQ(focused(d), PPATTRS_IDC_OWN_LABEL_TEXT);
            d.setText(PPATTRS_IDC_OWN_LABEL_TEXT, "   ");
            d.ok();
            // The edit field itself cuts 20 characters down to the 16 a label can take.
            d.setText(PPATTRS_IDC_OWN_LABEL_TEXT, std::string(20, 'L'));
            EXPECT_EQ(d.text(PPATTRS_IDC_OWN_LABEL_TEXT).size(), 16u);
            // Goes back to the default first, so that the typed character has a choice to switch.
            d.click(PPATTRS_IDC_DEFAULT_LABEL);
            d.type(PPATTRS_IDC_OWN_LABEL_TEXT, "X");
            EXPECT_TRUE(d.checked(PPATTRS_IDC_OWN_LABEL)) << "typing chooses the user's label";
            EXPECT_FALSE(d.checked(PPATTRS_IDC_DEFAULT_LABEL));
            d.setText(PPATTRS_IDC_OWN_LABEL_TEXT, "ROUTE-7");
            d.ok();
        },
        {"Enter a patchport/general box port label.", "Enter a patchport/general box port label."});
    EXPECT_STREQ(patchport_szLabel(pp), "ROUTE-7");
    // The flag marks a label as the user's own. It decides which button is checked when the dialog
    // opens again, and taking the default clears it.
    EXPECT_NE(pp->wFlags & PATCHPORT_LABEL_TYPED, 0);
    // The entry names the patchport by its new label, not by the one it had when the dialog
    // opened.
    EXPECT_EQ(undoText(), "Undo changes to patchport/general box port ROUTE-7\tAlt+Backspace");
    const PatchportAttributesOutcome outcome = run({pp}, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(PPATTRS_IDC_OWN_LABEL));
        EXPECT_EQ(d.text(PPATTRS_IDC_OWN_LABEL_TEXT), "ROUTE-7");
        // The default is formed afresh from cabinet, panel and position, so it is still offered
        // while ROUTE-7 is stored.
        EXPECT_EQ(d.text(PPATTRS_IDC_DEFAULT_LABEL), "Use default label (CAB01P102)");
        d.click(PPATTRS_IDC_DEFAULT_LABEL);
        d.ok();
    });
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.appliedToAll);
    EXPECT_STREQ(patchport_szLabel(pp), "CAB01P102");
    EXPECT_EQ(pp->wFlags & PATCHPORT_LABEL_TYPED, 0);
}

// A format a file holds unchecked can give more than a label takes: the
// whole default is shown, and taking it is the format check's refusal.
TEST_F(PatchportAttributesTest, ADefaultLabelTooLongIsShownWholeAndRefused)
{
    tagCONNECTOR* pp = patchport("CAB01P103");
    tagPANEL* panel = pp->lpPanel;
    uow_startNull(__FILE_NAME__, __LINE__);
    // Written straight into the record, past the format check. Three times CAB01 is 15 characters
    // and P1 makes 17, one more than a label takes.
    lstrcpy(panel->szFormat, "%NAME%%NAME%%NAME%%PANEL%");
    uow_end("");
    dropUnits();
    // Queued by hand because run expects error boxes, while this refusal comes with the
    // information icon.
    user.answerDialog(PPATTRS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PPATTRS_IDC_DEFAULT_LABEL), "Use default label (CAB01CAB01CAB01P1)");
        d.ok();
        d.cancel();
    });
    // Only the style is matched here, not the wording.
    user.answerBox(IDOK, kwbtest::BoxMatch{std::nullopt, std::nullopt, MB_OK | MB_ICONINFORMATION});
    expectStoreUnchanged([&] {
        PatchportAttributesDialog dialog;
        EXPECT_TRUE(dialog.run(window(), {pp}).cancelled);
    });
    // Changing the format in the record relabelled nothing, and the refused default was not stored
    // either.
    EXPECT_STREQ(patchport_szLabel(pp), "CAB01P103");
}

TEST_F(PatchportAttributesTest, TheAllowedPositionsAreEnabledAndAFreePatchportHasNone)
{
    // A known lane, so that the button checked first does not depend on what the sample holds.
    setLanes({{cabled, PPATTRS_LANE_ABOVE_SWITCH}});
    run({cabled}, [](kwbtest::Dialog& d) {
        EXPECT_EQ(enabledPositions(d), (std::vector<int>{CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH}))
            << "a channel path over a director port";
        EXPECT_EQ(checkedPosition(d), CONNPOS_ABOVE_SWITCH);
        d.cancel();
    });
    tagCONNECTOR* free = patchport("CAB01P109");
    const int32_t lane = free->lLogicalPos;
    // A patchport outside any connection has no button enabled or checked. OK still ends as a
    // change, but the lane must stay as it was.
    EXPECT_TRUE(run({free}, [](kwbtest::Dialog& d) {
                    EXPECT_EQ(enabledPositions(d), std::vector<int>{});
                    EXPECT_EQ(checkedPosition(d), -1);
                    d.ok();
                }).changed);
    EXPECT_EQ(free->lLogicalPos, lane) << "no position to give";
}

// A patchport between a CHPID and a CU interface may take any band: its lane
// picks the button checked first.
TEST_F(PatchportAttributesTest, TheLanePicksTheFirstButtonWhereAllAreAllowed)
{
    tagCONNECTOR* pp = patchport("CAB01P109");
    chainToDasd07({pp});
    // One lane from each of the first three bands, then three from 71 upwards, which all count as
    // near the device.
    const std::pair<int32_t, int> cases[] = {
        {17, CONNPOS_NEAR_PROCESSOR}, {37, CONNPOS_ABOVE_SWITCH}, {53, CONNPOS_BELOW_SWITCH},
        {71, CONNPOS_NEAR_DEVICE},    {91, CONNPOS_NEAR_DEVICE},  {111, CONNPOS_NEAR_DEVICE},
    };
    for (auto [lane, button] : cases) {
        SCOPED_TRACE(lane);
        // Set again for each case, and the dialog is cancelled, so no case depends on the one
        // before.
        setLanes({{pp, lane}});
        run({pp}, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(enabledPositions(d).size(), 4u);
            EXPECT_EQ(checkedPosition(d), button);
            d.cancel();
        });
    }
}

TEST_F(PatchportAttributesTest, ApplyToAllRefusesAPositionOrSelectionNotAllCanTake)
{
    tagCONNECTOR* chained = patchport("CAB01P109");
    chainToDasd07({chained});
    setLanes({{chained, PPATTRS_LANE_NEAR_PROCESSOR}});
    // The chained patchport comes first and may take all four positions, while the cabled one
    // takes only the upper two. The limit can therefore only come from the rest of the selection.
    run({chained, cabled},
        [](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.enabled(PPATTRS_IDC_APPLY_TO_ALL));
            d.click(PPATTRS_IDC_APPLY_TO_ALL);
            EXPECT_TRUE(d.checked(PPATTRS_IDC_APPLY_TO_ALL));
            // Enabled for the patchport shown but not possible for the cabled one, so the box
            // appears at the click, before OK, and the earlier choice returns.
            d.click(CONNPOS_NEAR_DEVICE);
            EXPECT_EQ(checkedPosition(d), CONNPOS_NEAR_PROCESSOR) << "the previous button again";
            d.click(CONNPOS_ABOVE_SWITCH);
            EXPECT_EQ(checkedPosition(d), CONNPOS_ABOVE_SWITCH) << "both may stand above the switch";
            d.cancel();
        },
        {"'Near device' is not a valid position for all of the selected patchports/general box ports."});
    // P111 is in no connection, so it has no position to receive. The tick itself is refused and
    // does not stay.
    run({cabled, patchport("CAB01P111")},
        [](kwbtest::Dialog& d) {
            d.click(PPATTRS_IDC_APPLY_TO_ALL);
            EXPECT_FALSE(d.checked(PPATTRS_IDC_APPLY_TO_ALL));
            d.cancel();
        },
        {"Some of the selected patchports or general box ports or general box ports are not used in visible "
         "connections so they cannot be given position attributes."});
}

TEST_F(PatchportAttributesTest, AConnectedPatchportCannotBeUninstalledAloneOrWithOthers)
{
    // The refusal comes at the click, and the tick is back before the dialog goes on.
    run({cabled},
        [](kwbtest::Dialog& d) {
            d.click(PPATTRS_IDC_INSTALLED);
            EXPECT_TRUE(d.checked(PPATTRS_IDC_INSTALLED));
            d.cancel();
        },
        {"This patchport or general box port cannot be uninstalled because it has connections."});
    // The unconnected patchport is first, so it could be uninstalled alone; the refusal must come
    // from looking at the others. With the cabled one first, ticking apply to all was refused, but
    // here it is accepted.
    run({patchport("CAB01P111"), cabled},
        [](kwbtest::Dialog& d) {
            d.click(PPATTRS_IDC_APPLY_TO_ALL);
            EXPECT_TRUE(d.checked(PPATTRS_IDC_APPLY_TO_ALL));
            d.click(PPATTRS_IDC_INSTALLED);
            EXPECT_TRUE(d.checked(PPATTRS_IDC_INSTALLED));
            d.cancel();
        },
        {"One or more of the patchports/general box ports has connections so they may not be uninstalled."});
}

TEST_F(PatchportAttributesTest, ApplyToAllChangesEverySelectedPatchportInOneUnit)
{
    tagCONNECTOR* first = patchport("CAB01P111");
    tagCONNECTOR* second = patchport("CAB01P112");
    const PatchportAttributesOutcome outcome = run({first, second}, [](kwbtest::Dialog& d) {
        d.click(PPATTRS_IDC_APPLY_TO_ALL);
        // Neither patchport has a connection, so the tick comes off without a box.
        d.click(PPATTRS_IDC_INSTALLED);
        d.ok();
    });
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.appliedToAll);
    EXPECT_FALSE(outcome.cancelled);
    for (tagCONNECTOR* pp : {first, second})
        EXPECT_NE(pp->wFlags & CONNECTOR_NOT_INSTALLED, 0) << patchport_szLabel(pp);
    // The entry names only the first patchport, though the unit holds the changes to both.
    EXPECT_EQ(undoText(), "Undo changes to patchport/general box port CAB01P111\tAlt+Backspace");
    // One Undo has to restore both, which shows that they were changed in a single unit.
    uow_backoutMenuUOW();
    for (tagCONNECTOR* pp : {first, second})
        EXPECT_EQ(pp->wFlags & CONNECTOR_NOT_INSTALLED, 0) << patchport_szLabel(pp);
}

// CHPID - P109 - P110 - DASD07.A: the band chosen for one moves the other
// where it would stand out of order, and Undo puts both back.
TEST_F(PatchportAttributesTest, ANewBandMovesThePatchportsOnTheChainWithIt)
{
    tagCONNECTOR* upper = patchport("CAB01P109");
    tagCONNECTOR* lower = patchport("CAB01P110");
    chainToDasd07({upper, lower});
    // Both start in the same band, which is in order, so any later movement comes from the dialog.
    setLanes({{upper, PPATTRS_LANE_NEAR_PROCESSOR}, {lower, PPATTRS_LANE_NEAR_PROCESSOR}});
    run({upper}, [](kwbtest::Dialog& d) {
        // The lower one would now stand above its upper neighbour, so it is taken along to the
        // same lane.
        d.click(CONNPOS_BELOW_SWITCH);
        d.ok();
    });
    EXPECT_EQ(upper->lLogicalPos, PPATTRS_LANE_BELOW_SWITCH);
    EXPECT_EQ(lower->lLogicalPos, PPATTRS_LANE_BELOW_SWITCH);
    EXPECT_EQ(undoText(), "Undo changes to patchport/general box port CAB01P109\tAlt+Backspace");
    run({lower}, [](kwbtest::Dialog& d) {
        // Moving the lower one further down breaks no order, so the upper one keeps its lane.
        d.click(CONNPOS_NEAR_DEVICE);
        d.ok();
    });
    EXPECT_EQ(lower->lLogicalPos, PPATTRS_LANE_NEAR_DEVICE) << "below a CHPID, above a CU interface";
    EXPECT_EQ(upper->lLogicalPos, PPATTRS_LANE_BELOW_SWITCH) << "nothing above moves down";
    // Takes back the second change only; the lower patchport returns to the band it got with the
    // first.
    uow_backoutMenuUOW();
    EXPECT_EQ(lower->lLogicalPos, PPATTRS_LANE_BELOW_SWITCH);
}

// A bare chain of CAB01's free patchports, a converter in it where a row
// says so: each row moves one of them and gives the lanes of all.
TEST_F(PatchportAttributesTest, ALaneMoveStopsAtThePatchportBeyondItOrAtAConverter)
{
    std::vector<tagCONNECTOR*> chain = {patchport("CAB01P113"), patchport("CAB01P114"), patchport("CAB01P115"),
                                        patchport("CAB01P116")};
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    // A lane that no row below uses, so any write to the converter would show.
    converter->lLogicalPos = 73;
    uow_end("");
    dropUnits();
    struct Case {
        const char* what;
        bool converterAfterSecond;
        std::vector<int32_t> lanes;
        size_t moved;
        int32_t lane;
        std::vector<int32_t> expected;
    };
    // A move down goes on through the patchports below until one is already at or beyond the new
    // lane. In the first row 17 and 37 become 53 and the last, at 53, ends it. In the second row
    // 91 ends it, so the 17 after it stays.
    const Case cases[] = {
        {"down to the first at or below", false, {17, 17, 37, 53}, 0, 53, {53, 53, 53, 53}},
        {"down, stopped by one below", false, {17, 17, 91, 17}, 0, 53, {53, 53, 91, 17}},
        {"down, stopped by a converter", true, {17, 17, 17, 17}, 0, 53, {53, 53, 17, 17}},
        {"up to the first at or above", false, {17, 37, 91, 91}, 3, 37, {17, 37, 37, 37}},
        {"up, stopped by a converter", true, {91, 91, 91, 91}, 3, 53, {91, 91, 53, 53}},
        {"the same lane changes nothing", false, {17, 53, 17, 17}, 1, 53, {17, 53, 17, 17}},
    };
    // Every row links the chain anew and sets all four lanes, so the order of the rows does not
    // matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uow_startNull(__FILE_NAME__, __LINE__);
        std::vector<tagCONNECTOR*> links = chain;
        // Index 2 lies between the second and third patchports. The copy takes the converter, so
        // chain still holds patchports only and its indexes fit the lanes of each row.
        if (c.converterAfterSecond)
            links.insert(links.begin() + 2, converter);
        for (size_t i = 0; i < links.size(); ++i) {
            // Links lead to the record headers. The two ends are set to null explicitly, as the
            // walk along the chain needs an end in both directions.
            links[i]->lpUpper = i > 0 ? &links[i - 1]->cm.hdr : nullptr;
            links[i]->lpLower = i + 1 < links.size() ? &links[i + 1]->cm.hdr : nullptr;
        }
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i]->lLogicalPos = c.lanes[i];
        uow_end("");
        dropUnits();
        uow_startNull(__FILE_NAME__, __LINE__);
        // The move has a unit of its own, apart from the one that prepared the chain.
        ppattrs_setLanePosition(chain[c.moved], c.lane);
        uow_end("");
        dropUnits();
        std::vector<int32_t> lanes;
        for (tagCONNECTOR* pp : chain)
            lanes.push_back(pp->lLogicalPos);
        EXPECT_EQ(lanes, c.expected);
        // A converter ends the walk and has no part in it: its own lane is kept, whichever side
        // the move comes from.
        EXPECT_EQ(converter->lLogicalPos, 73);
    }
    // Free again, as the sample has them.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Clears both sides of each patchport, which also takes the converter out of their links.
    for (tagCONNECTOR* pp : chain)
        pp->lpUpper = pp->lpLower = nullptr;
    uow_end("");
    dropUnits();
}

// Checks a patchport connected on both sides against one connected on neither.
TEST_F(PatchportAttributesTest, HasNoConnectionsWhenNeitherSideIsConnected)
{
    EXPECT_FALSE(ppattrs_hasNoConnections(cabled));
    EXPECT_TRUE(ppattrs_hasNoConnections(patchport("CAB01P109")));
}

} // namespace
} // namespace maintest

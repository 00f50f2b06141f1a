// The crossbar switch dialogs on the bundled sample's XBAR01 (four channel
// interfaces cabled to PROCA's parallel CHPIDs, four control-unit
// interfaces to the two tape controllers) and on switches made for a case:
// create and edit with their refusals, the switch with its nesting limit
// and disconnect, the two interface orders, and a control-unit interface
// with its daisy chain.
#include "main/connect/crossbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "crossbar_fixture.h"
#include "di/cmint.h"
#include "di/diview.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/switch.h"
#include "main/dgmopts.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Drives the crossbar dialogs through queued answers and compares lists, focus, results, stored
// names and undo text. A dialog's answer is queued before the call that opens it, and boxes or
// nested dialogs are queued before the click that raises them, often inside the outer callback.
// Cases about connected interfaces use XBAR01 from the sample, while those needing free interfaces
// or other counts make their own switch. In these dialogs a result of 1 means that something was
// changed, even when the dialog was closed by Cancel, and 0 that nothing was.
kwbtest::BoxMatch errorBox(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONERROR};
}

// The choices of a count box, from the lowest allowed count up to and including 32: counts(1)
// gives 32 entries, and counts(4) gives 29, "4" to "32".
Strings counts(int from)
{
    Strings all;
    for (int n = from; n <= 32; ++n)
        all.push_back(std::to_string(n));
    return all;
}

class CrossbarTest : public CrossbarSampleTest {
protected:
    static std::string text(const void* object)
    {
        char buffer[RINGSTRING_SIZE] = {};
        // The flags must match those of the dialogs' lists, since the cases compare whole rows
        // with this text.
        objectBarText(object, buffer, sizeof buffer, OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION);
        return buffer;
    }
};

TEST_F(CrossbarTest, CreateRefusesBadCountsAndLabelsKeepingTheDialogOpen)
{
    struct Case {
        const char* what;
        const char* label;
        const char* ports;
        const char* links;
        std::string message;
        int focus;
    };
    // These two messages come from the message catalogue, so the case follows its wording; the
    // label messages below are spelled out.
    const std::string ports = RingString(MSGID_NUMBER_OF_CHANNEL_INTERFACES_IS);
    const std::string links = RingString(MSGID_NUMBER_OF_CONTROL_UNIT_INTERFACES);
    // Each row breaks one field and leaves the others valid, so the message and the focus do not
    // depend on the order in which the fields are checked.
    const Case cases[] = {
        {"no channel interfaces", "XBAR02", "0", "4", ports, CROSSBAR_IDC_PORT_COUNT},
        {"33 channel interfaces", "XBAR02", "33", "4", ports, CROSSBAR_IDC_PORT_COUNT},
        {"a negative count", "XBAR02", "-1", "4", ports, CROSSBAR_IDC_PORT_COUNT},
        {"no number", "XBAR02", "4", "x", links, CROSSBAR_IDC_LINK_COUNT},
        {"33 control-unit interfaces", "XBAR02", "4", "33", links, CROSSBAR_IDC_LINK_COUNT},
        {"a blank label", "  ", "4", "4", "Crossbar switch label may not be blank.", CROSSBAR_IDC_LABEL},
        {"another switch's label", "XBAR01", "4", "4",
         "Crossbar switch label already in use by another crossbar switch.", CROSSBAR_IDC_LABEL},
        {"a full stop", "XB.1", "4", "4", "crossbar switch label must not contain \".\"", CROSSBAR_IDC_LABEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwbtest::expectStoreUnchanged([&] {
            user.answerDialog(CROSSBAR_NEW_DIALOG, [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.caption(), "Create Crossbar Switch");
                // The list offers 1 to 32, but the field also takes typed text, which is how 0,
                // 33, -1 and "x" get in.
                EXPECT_EQ(d.items(CROSSBAR_IDC_PORT_COUNT), counts(1));
                EXPECT_EQ(d.text(CROSSBAR_IDC_PORT_COUNT), "4");
                EXPECT_EQ(d.text(CROSSBAR_IDC_LINK_COUNT), "4");
                d.setText(CROSSBAR_IDC_LABEL, c.label);
                d.setText(CROSSBAR_IDC_PORT_COUNT, c.ports);
                d.setText(CROSSBAR_IDC_LINK_COUNT, c.links);
                user.answerBox(IDOK, errorBox(c.message));
                d.ok();
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
                // The refused OK left the dialog open, so Cancel is needed to end it and to give
                // the result 0 expected below.
                d.cancel();
            });
            EXPECT_EQ(crossbar_create(window()), 0);
        });
    }
}

TEST_F(CrossbarTest, CreateMakesTheSwitchShowsItAndNamesItsInterfaces)
{
    const size_t before = op_recordsOf(TYPE_SWITCH).size();
    user.answerDialog(CROSSBAR_NEW_DIALOG, [](kwbtest::Dialog& d) {
        // The blanks around the label are there to be trimmed: the stored name is expected to be
        // "XBAR02".
        d.setText(CROSSBAR_IDC_LABEL, " XBAR02 ");
        d.setText(CROSSBAR_IDC_SHORT_NAME, "X2");
        d.setText(CROSSBAR_IDC_SERIAL, "SN-2");
        d.setText(CROSSBAR_IDC_PORT_COUNT, "8");
        d.setText(CROSSBAR_IDC_LINK_COUNT, "32");
        d.ok();
    });
    EXPECT_EQ(crossbar_create(window()), 1);
    ASSERT_EQ(op_recordsOf(TYPE_SWITCH).size(), before + 1);
    // The call returns just 1, so the new switch is found through the goto object that creation
    // sets.
    auto* made = reinterpret_cast<tagSWITCH*>(getGotoObject());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szName, "XBAR02");
    EXPECT_STREQ(made->szShortName, "X2");
    EXPECT_STREQ(made->szSerial, "SN-2");
    ASSERT_EQ(made->lPortCount, 8);
    ASSERT_EQ(made->lLinkCount, 32);
    // Channel interfaces are named by their position counted from one, in decimal: index 7 is "8".
    EXPECT_STREQ(made->lpPorts[7]->szName, "8");
    // A control-unit interface name is the index plus 10 in base 36, followed by the position in
    // decimal. Index 0 gives A and 1, index 25 gives Z and 26, and index 26 is 36, which is "10"
    // in base 36, so its name is "10" and "27" run together. The 32 interfaces asked for above are
    // enough to reach the two-digit case.
    const std::vector<std::pair<int, const char*>> linkNames{{0, "A1"}, {1, "B2"}, {25, "Z26"}, {26, "1027"}};
    for (const auto& [index, name] : linkNames)
        EXPECT_STREQ(made->lpLinks[index]->szName, name);
    // The new switch has no connections yet; creating it turns on the views of physical-only and
    // unconnected objects.
    EXPECT_EQ(getViewFlag(VIEWFLAG_PHYSICAL_ONLY), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 1);
    EXPECT_EQ(undoText(), "Undo creation of Crossbar XBAR02\tAlt+Backspace");
    // One backout removes the switch with its interfaces, so creation has to be a single unit.
    uow_backoutMenuUOW();
    EXPECT_EQ(op_recordsOf(TYPE_SWITCH).size(), before);
}

TEST_F(CrossbarTest, EditOffersNoCountBelowAConnectedInterfaceAndNoChangeMakesNoUnit)
{
    // All four of XBAR01's interfaces of either kind are connected.
    struct Case {
        const char* what;
        const char* ports;
        const char* links;
        std::string message;
        int focus;
    };
    const Case cases[] = {
        {"a connected channel interface dropped", "3", "4",
         "This operation would delete a channel interface that is still connected.", CROSSBAR_IDC_PORT_COUNT},
        {"a connected control-unit interface dropped", "4", "3",
         "This operation would delete a control unit interface that is still connected.", CROSSBAR_IDC_LINK_COUNT},
        {"no number", "x", "4", "Invalid value. Reenter.", CROSSBAR_IDC_PORT_COUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwbtest::expectStoreUnchanged([&] {
            user.answerDialog(CROSSBAR_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.caption(), "Edit Crossbar Switch");
                // The fourth interface is connected, so the list starts at 4 and offers 29 counts.
                // A lower count can still be typed, and OK has to catch it.
                EXPECT_EQ(d.items(CROSSBAR_IDC_PORT_COUNT), counts(4));
                EXPECT_EQ(d.text(CROSSBAR_IDC_PORT_COUNT), "4");
                EXPECT_EQ(d.text(CROSSBAR_IDC_LINK_COUNT), "4");
                d.setText(CROSSBAR_IDC_PORT_COUNT, c.ports);
                d.setText(CROSSBAR_IDC_LINK_COUNT, c.links);
                user.answerBox(IDOK, kwbtest::BoxMatch{c.message, std::nullopt, std::nullopt});
                d.ok();
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
                d.cancel();
            });
            EXPECT_EQ(crossbar_edit(window(), xbar), 0);
        });
    }
    // OK without a change: no unit, no undo entry.
    const std::string undo = undoText();
    kwbtest::expectStoreUnchanged([&] {
        user.answerDialog(CROSSBAR_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        EXPECT_EQ(crossbar_edit(window(), xbar), 0);
    });
    EXPECT_EQ(undoText(), undo);
    // OK must not leave a unit open either, which the unchanged undo text alone would not show.
    EXPECT_EQ(undo_inProgressIsEmpty(), 1);
}

TEST_F(CrossbarTest, EditChangesTheLabelAndAddsInterfacesAtTheEndInOneUnit)
{
    // A switch without connections, because XBAR01 would not let the list start at 1.
    tagSWITCH* crossbar = madeSwitch("XBAR05", 2, 2);
    user.answerDialog(CROSSBAR_EDIT_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CROSSBAR_IDC_PORT_COUNT), counts(1)) << "nothing is connected";
        d.setText(CROSSBAR_IDC_LABEL, "XBAR09");
        // Growing from 2 to 6 adds indexes 2 to 5, and the last takes the name "6". The
        // control-unit count is not touched and must stay 2.
        d.setText(CROSSBAR_IDC_PORT_COUNT, "6");
        d.ok();
    });
    EXPECT_EQ(crossbar_edit(window(), crossbar), 1);
    EXPECT_STREQ(crossbar->szName, "XBAR09");
    ASSERT_EQ(crossbar->lPortCount, 6);
    EXPECT_STREQ(crossbar->lpPorts[5]->szName, "6");
    EXPECT_EQ(crossbar->lLinkCount, 2);
    // The undo text carries the new label, not the one the switch had when the dialog opened.
    EXPECT_EQ(undoText(), "Undo Changes to Crossbar XBAR09\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_STREQ(crossbar->szName, "XBAR05");
    EXPECT_EQ(crossbar->lPortCount, 2);
}

TEST_F(CrossbarTest, TheSwitchShowsItsInterfacesAndSelectsTheGivenOne)
{
    // Index 2 is the third interface; its row in the list has the same index, and the dialog has
    // to open with that row selected.
    tagPORT* third = xbar->lpPorts[2];
    user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Crossbar Switch");
        EXPECT_EQ(d.text(CROSSBAR_IDC_LABEL), "XBAR01");
        EXPECT_EQ(d.text(CROSSBAR_IDC_PORT_COUNT_TEXT), "4");
        EXPECT_EQ(d.text(CROSSBAR_IDC_LINK_COUNT_TEXT), "4");
        const Strings ports = d.items(CROSSBAR_IDC_PORTS);
        ASSERT_EQ(ports.size(), 4u);
        EXPECT_EQ(ports[2], text(third));
        EXPECT_EQ(d.selection(CROSSBAR_IDC_PORTS), 2);
        EXPECT_TRUE(d.enabled(CROSSBAR_IDC_DISCONNECT)) << "a cabled channel interface";
        EXPECT_EQ(d.items(CROSSBAR_IDC_LINKS).size(), 4u);
        EXPECT_EQ(d.items(CROSSBAR_IDC_VCONFIG).back(), "<none>");
        // Edit... and Order... with nothing selected.
        user.answerBox(IDOK, errorBox(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        // The dialog was opened on a channel interface, so the control-unit list has no selection
        // and its Edit button has nothing to work on.
        d.click(CROSSBAR_IDC_LINK_EDIT);
        d.cancel();
    });
    // The header passed may be that of an interface, as here, or of the switch itself, as in the
    // cases below.
    EXPECT_EQ(crossbar_show(window(), &third->cm.hdr), 0);
}

TEST_F(CrossbarTest, AThirdNestedSwitchDialogRefusesToOpenAndClosingOneLetsAnotherOpen)
{
    const std::string refusal = RingString(MSGID_TWO_EDIT_CROSSBAR_SWITCH_DIALOGS);
    int opened = 0;
    user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& first) {
        ++opened;
        user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& second) {
            ++opened;
            user.answerBox(IDOK, errorBox(refusal));
            // A box answer but no dialog answer is queued for this third opening: the refusal must
            // come instead of the dialog, with the result 0.
            EXPECT_EQ(crossbar_show(second.hwnd(), &xbar->hdr), 0);
            second.cancel();
        });
        EXPECT_EQ(crossbar_show(first.hwnd(), &xbar->hdr), 0);
        // The second is gone: another may open in its place.
        user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& again) {
            ++opened;
            again.cancel();
        });
        // The limit counts dialogs that are open, not openings. The first is still open here and
        // the second has closed, so there is room for one more.
        EXPECT_EQ(crossbar_show(first.hwnd(), &xbar->hdr), 0);
        first.cancel();
    });
    EXPECT_EQ(crossbar_show(window(), &xbar->hdr), 0);
    // The callbacks that ran are first, second and again; the refused opening runs none.
    EXPECT_EQ(opened, 3);
}

TEST_F(CrossbarTest, DisconnectAsksAndEndsItsOwnUnit)
{
    tagPORT* port = xbar->lpPorts[0];
    const kwbtest::BoxMatch question{"Disconnect Crossbar Channel Interface?", std::nullopt, std::nullopt};
    user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& d) {
        // The same question is answered twice, first with No to show that the connection stays,
        // then with Yes.
        user.answerBox(IDNO, question);
        d.click(CROSSBAR_IDC_DISCONNECT);
        EXPECT_NE(cmInt_superObj(port), nullptr) << "No changes nothing";
        user.answerBox(IDYES, question);
        d.click(CROSSBAR_IDC_DISCONNECT);
        EXPECT_EQ(cmInt_superObj(port), nullptr);
        // The interface is still selected but has nothing above it any more, so the button has to
        // follow the change at once.
        EXPECT_FALSE(d.enabled(CROSSBAR_IDC_DISCONNECT));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // Closing by Cancel does not take the disconnect back, hence the result 1 and the undo entry
    // below.
    EXPECT_EQ(crossbar_show(window(), &port->cm.hdr), 1);
    EXPECT_EQ(undoText(), "Undo disconnect of Crossbar Channel Interface\tAlt+Backspace");
}

TEST_F(CrossbarTest, ReorderedChannelInterfacesTakeTheNamesOfTheirNewPositions)
{
    tagSWITCH* crossbar = madeSwitch("XBAR10", 12, 2);
    // A copy of the pointers in their old order, needed because the reorder rearranges lpPorts
    // itself.
    const std::vector<tagPORT*> old(crossbar->lpPorts, crossbar->lpPorts + 12);
    user.answerDialog(CROSSBAR_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& order) {
            EXPECT_EQ(order.caption(), "Build new Channel interface order for XBAR10");
            EXPECT_EQ(order.selection(DGMOPTS_IDC_CURRENT), 0);
            EXPECT_FALSE(order.enabled(DGMOPTS_IDC_REMOVE));
            // The last first, ten of twelve: OK refuses the rest left.
            for (int moved = 0; moved < 10; ++moved) {
                // The list loses a row with every move, so 11 - moved is its last row: first 11,
                // finally 2. The new order becomes old[11] down to old[2], and old[0] and old[1]
                // stay behind.
                order.select(DGMOPTS_IDC_CURRENT, 11 - moved);
                order.click(DGMOPTS_IDC_ADD);
            }
            const Strings rows = order.items(DGMOPTS_IDC_NEW);
            ASSERT_EQ(rows.size(), 10u);
            // Each row is the future name, a tab and the object text. Row 9 holds the interface
            // moved tenth, old[11 - 9], which is old[2].
            EXPECT_EQ(rows[9], "10\t" + text(old[2]));
            EXPECT_EQ(rows[0], "1\t" + text(old[11]));
            // Two interfaces are still on the left, so OK must refuse and leave the order dialog
            // open for the steps that follow.
            user.answerBox(IDOK, errorBox("Some interfaces have not been processed.\r\nMove all interfaces to the "
                                          "right column, or Cancel."));
            order.ok();
            // Back and forth: Remove puts the row at the end of the
            // current order, selected.
            order.select(DGMOPTS_IDC_NEW, 0);
            EXPECT_FALSE(order.enabled(DGMOPTS_IDC_ADD));
            // Takes old[11] back. The current order is then old[0], old[1], old[11], with row 2
            // selected, and the new rows close up so that old[10] becomes number 1.
            order.click(DGMOPTS_IDC_REMOVE);
            EXPECT_EQ(order.items(DGMOPTS_IDC_CURRENT).size(), 3u);
            EXPECT_EQ(order.selection(DGMOPTS_IDC_CURRENT), 2);
            EXPECT_EQ(order.items(DGMOPTS_IDC_NEW)[0], "1\t" + text(old[10]));
            // Moving from the top puts old[0], old[1] and old[11] at positions 10, 11 and 12,
            // behind old[10] to old[2] at positions 1 to 9.
            while (!order.items(DGMOPTS_IDC_CURRENT).empty()) {
                order.select(DGMOPTS_IDC_CURRENT, 0);
                order.click(DGMOPTS_IDC_ADD);
            }
            order.ok();
        });
        d.click(CROSSBAR_IDC_PORT_ORDER);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(crossbar_show(window(), &crossbar->hdr), 1);
    // The eleventh down to the third, then the first, second and twelfth.
    EXPECT_EQ(crossbar->lpPorts[0], old[10]);
    EXPECT_EQ(crossbar->lpPorts[9], old[0]);
    EXPECT_EQ(crossbar->lpPorts[8], old[2]);
    EXPECT_STREQ(crossbar->lpPorts[8]->szName, "9");
    // The names belong to positions and not to interfaces: old[11] was number 12 and is so again,
    // while old[2], now at index 8, has become "9".
    EXPECT_STREQ(old[11]->szName, "12");
    EXPECT_STREQ(crossbar->lpPorts[9]->szName, "10");
    EXPECT_EQ(undoText(), "Undo reorder Crossbar XBAR10 Channel interfaces\tAlt+Backspace");
    // The backout has to restore the names along with the order, since the reorder changed both.
    uow_backoutMenuUOW();
    EXPECT_EQ(crossbar->lpPorts[0], old[0]);
    EXPECT_STREQ(old[0]->szName, "1");
}

TEST_F(CrossbarTest, ReorderedControlUnitInterfacesTakeTheBase36NamesOfTheirPositions)
{
    const std::vector<tagLINK*> old(xbar->lpLinks, xbar->lpLinks + 4);
    user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& order) {
        EXPECT_EQ(order.caption(), "Build new Control Unit interface order for XBAR01");
        // Every move shortens the list: from 0 1 2 3, row 1 takes old[1], row 0 takes old[0], then
        // row 1 of the remaining 2 3 takes old[3], and row 0 takes old[2]. The result is the order
        // 1 0 3 2, each pair swapped.
        for (int row : {1, 0, 1, 0}) {
            order.select(DGMOPTS_IDC_CURRENT, row);
            order.click(DGMOPTS_IDC_ADD);
        }
        EXPECT_EQ(order.items(DGMOPTS_IDC_NEW)[1], "B2\t" + text(old[0]));
        order.ok();
    });
    // Called directly here, without the switch dialog around it, so the result is that of the
    // reorder alone.
    EXPECT_EQ(crossbar_reorderLinks(window(), xbar), 1);
    EXPECT_EQ(xbar->lpLinks[0], old[1]);
    EXPECT_EQ(xbar->lpLinks[1], old[0]);
    EXPECT_EQ(xbar->lpLinks[2], old[3]);
    EXPECT_STREQ(old[1]->szName, "A1");
    // Index 2 gives 12 in base 36, which is C, followed by the position 3.
    EXPECT_STREQ(old[3]->szName, "C3");
    EXPECT_EQ(undoText(), "Undo reorder Crossbar XBAR01 Control Unit interfaces\tAlt+Backspace");
}

TEST_F(CrossbarTest, AControlUnitInterfaceShowsItsChainAndOrdersIt)
{
    tagLINK* link = xbar->lpLinks[0];
    // A chain of exactly one is what the single list row and the single Add below rely on.
    ASSERT_EQ(link->lSubCount, 1);
    user.answerDialog(CROSSBAR_LINK_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Crossbar Control Unit Interface");
        EXPECT_EQ(d.text(CROSSBAR_IDC_TITLE), "A1");
        EXPECT_EQ(d.items(CROSSBAR_IDC_LINKS).size(), 1u);
        EXPECT_EQ(d.selection(CROSSBAR_IDC_LINKS), 0);
        EXPECT_TRUE(d.enabled(CROSSBAR_IDC_EDIT));
        user.answerDialog(DGMOPTS_ORDER_DIALOG, [](kwbtest::Dialog& order) {
            EXPECT_EQ(order.caption(), "Build new connection order for XBAR01.A1");
            // The one row is already selected, so Add needs no select before it. The order that
            // results is the same as before, yet OK still counts as a change: the outer button
            // turns to Close, the result is 1 and an undo entry is made.
            order.click(DGMOPTS_IDC_ADD);
            order.ok();
        });
        d.click(CROSSBAR_IDC_CHAIN_ORDER);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(crossbar_editLink(window(), link), 1);
    EXPECT_EQ(undoText(), "Undo Switch port connection ordering\tAlt+Backspace");
    // An empty chain: nothing to move, OK ends with nothing changed.
    tagSWITCH* bare = madeSwitch("XBAR11", 1, 1);
    user.answerDialog(CROSSBAR_LINK_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(CROSSBAR_IDC_EDIT));
        user.answerDialog(DGMOPTS_ORDER_DIALOG, [](kwbtest::Dialog& order) {
            EXPECT_FALSE(order.enabled(DGMOPTS_IDC_ADD));
            // With no rows left on the left side, OK is accepted at once. Unlike the chain of one
            // above, nothing was processed, so the outer button keeps reading Cancel and the
            // result is 0.
            order.ok();
        });
        d.click(CROSSBAR_IDC_CHAIN_ORDER);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    EXPECT_EQ(crossbar_editLink(window(), bare->lpLinks[0]), 0);
}

} // namespace
} // namespace maintest

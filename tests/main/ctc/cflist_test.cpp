// The coupling connection list on the small model with a logical
// connection (F0 to F1, control unit FFF0 with devices 0E00-0E01, linked
// physically) and a physical-only linkage (P1.0.31 to P2.32): its rows, the
// row selected for the object it was opened for and the filter setting,
// Delete with its physical and logical steps, its failures and the unit it
// leaves, the fibre link, and Create adding the new connection's row.
#include "main/ctc/cflist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/ini.h>
#include <plat/msgbox.h>

#include "coupling_fixture.h"
#include "di/dierror.h"
#include "di/path.h"
#include "di/physobj.h"
#include "main/command.h"
#include "main/connect/tambolink.h"
#include "main/ctc/cfdlgs.h"
#include "main/listview.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/profile.h"
#include "objs/vla.h"
#include "standin_answers.h"
#include "support/cf_disconnect.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;
using Rows = std::vector<const void*>;

// Must be the same profile key the list uses, because the tests both preset the setting and read
// back what the list stored under it.
constexpr char kFilterKey[] = "Use Coupling Facility Connection filter";
constexpr char kConfirm[] = "Delete CF connection?";

// Each test starts with two pairs of CHPIDs and so two rows. A logical connection's row carries
// the sending CHPID as its item data, while a linkage without a logical connection carries a path.
// The helpers compare those pointers, never the row texts.
class CFListTest : public CouplingTest {
protected:
    void SetUp() override
    {
        CouplingTest::SetUp();
        MoveWindow(window(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
        // Lets a successful host disconnect also change the model, so that the tests can look for
        // a cleared lpHChpidCF after Delete.
        fake.cfDisconnectInModel = kwbtest::markCFDisconnection;
        // Only the sending side names a control unit, so only it gets devices: first number 0E00
        // and count 2 give 0E00 and 0E01. The receiving side's HI_CF_NO_CU makes makeConnection
        // skip it.
        connection(HiCFSide{model.cfSender, true, 0xFFF0, 0xE00, 2, true},
                   HiCFSide{model.cfReceiver, false, HI_CF_NO_CU, 0, 0, false});
        EXPECT_TRUE(path_connectCFPath(model.cfSender->lpPath, model.cfReceiver->lpPath));
        // This second pair is never passed to connection(), so its CHPIDs stay unlinked. The paths
        // have to be bound before they can be joined, since path_connectCFPath is given each
        // CHPID's lpPath.
        physSender = model.host.chpid(model.p1, 0x31, 0, kwbtest::CHPID_CFS, 1);
        physReceiver = model.host.chpid(model.p2, 0x32, 0, kwbtest::CHPID_CFR, 1);
        bindPaths({physSender, physReceiver});
        EXPECT_TRUE(path_connectCFPath(physSender->lpPath, physReceiver->lpPath));
    }

    static void bindPaths(std::initializer_list<tagHCHPID*> chpids)
    {
        for (tagHCHPID* chpid : chpids)
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
    }
    // Reads the stored setting, not the check box; a missing key comes back as an empty string.
    static std::string filterSetting()
    {
        char text[8] = {};
        GetPrivateProfileString(getINISectionName(), kFilterKey, "", text, sizeof text, getProfileName());
        return text;
    }
    static void setFilterSetting(const char* value)
    {
        WritePrivateProfileString(getINISectionName(), kFilterKey, value, getProfileName());
    }
    // The cast gives null if the control is not a ListView; the other helpers use the result
    // directly and so rely on the dialog being open.
    static ListView* view(kwbtest::Dialog& d)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
    }
    static Rows rows(kwbtest::Dialog& d)
    {
        Rows out;
        for (ListView::Item item : view(d)->getAllObjects())
            out.push_back(reinterpret_cast<const void*>(item));
        return out;
    }
    // Goes from selected row numbers to item data, so a result can be compared with Rows of model
    // objects whatever the sort order.
    static Rows selected(kwbtest::Dialog& d)
    {
        Rows out;
        for (int row : view(d)->getSelectedIndexVector())
            out.push_back(reinterpret_cast<const void*>(view(d)->getItemData(row)));
        return out;
    }
    // A missing object is itself a test failure, not just a -1 for the caller to notice. Use it
    // for objects that have to be listed.
    static int rowOf(kwbtest::Dialog& d, const void* object)
    {
        const Rows all = rows(d);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == object)
                return static_cast<int>(i);
        ADD_FAILURE() << "not listed";
        return -1;
    }
    // Each Ctrl+click turns a row's selection over.
    static void click(kwbtest::Dialog& d, std::initializer_list<const void*> objects)
    {
        for (const void* object : objects)
            d.ctrlSelect(OBJLIST_IDC_LIST, rowOf(d, object));
    }
    // The list opened from the Edit menu, `act` on it.
    void fromMenu(const std::function<void(kwbtest::Dialog&)>& act)
    {
        // The answer is registered before the command, because act has to run while the command
        // has the dialog open. Checks on the model's final state therefore come after fromMenu
        // returns.
        user.answerDialog(CFLIST_DIALOG, act);
        main_command(IDM_EDIT_CF_CONNECTIONS);
    }
    const void* physRow() const
    {
        // The physical-only linkage is listed under one of its paths.
        return physSender->lpPath;
    }

    // The pair with a physical linkage only: their paths are joined in SetUp, but neither CHPID
    // points to the other until the Create test connects them.
    tagHCHPID* physSender = nullptr;
    tagHCHPID* physReceiver = nullptr;
};

TEST_F(CFListTest, TheMenusListShowsEachConnectionOnceAndLeavesTheFilterSettingAlone)
{
    ready();
    // Starting from Y makes the last check meaningful: opening the list for an object would turn
    // the setting to N, opening it from the menu must not.
    setFilterSetting("Y");
    fromMenu([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Coupling Facility Connections");
        EXPECT_TRUE(d.checked(OBJLIST_IDC_USE_FILTER)) << "the filter as the user left it";
        const Rows all = rows(d);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_NE(rowOf(d, model.cfSender), -1);
        EXPECT_TRUE(rowOf(d, physSender->lpPath) != -1 || rowOf(d, physReceiver->lpPath) != -1);
        // The menu passes no object to look for, so no row starts selected.
        EXPECT_TRUE(selected(d).empty());
        for (int id : {CFLIST_IDC_CREATE, CFLIST_IDC_DELETE, CFLIST_IDC_FIBER_LINK, OBJLIST_IDC_COLUMNS,
                       OBJLIST_IDC_USE_FILTER, OBJLIST_IDC_FILTER, OBJLIST_IDC_REFRESH, OBJLIST_IDC_SAVE_AS})
            EXPECT_TRUE(d.visible(id)) << id;
        d.cancel();
    });
    EXPECT_EQ(filterSetting(), "Y");
}

TEST_F(CFListTest, OpenedForAnObjectTheListSelectsTheConnectionThatInvolvesIt)
{
    auto* inside = reinterpret_cast<tagHDEV*>(vla_get(model.cfSender->vlaCFHDevs, 1));
    // The connection's devices end at 0E01, so 0E02 is the first number past them. The device has
    // the same type as those inside, which leaves the range as the difference.
    tagHDEV* outside = model.host.dev(0x0E020000u, "CFP", true);
    // A control unit of the same type that is not linked to either CHPID.
    tagHCU* otherCu = model.host.cu(0xFFF7, "CFP");
    ready();
    // Each case opens the list in its own way; a null row means that the list must open with
    // nothing selected, not with some other row.
    const struct {
        const char* what;
        std::function<int32_t()> open;
        const void* row;
    } cases[] = {
        {"the sender's path", [&] { return cfdlgs_editConnectionsOfPath(window(), model.cfSender->lpPath); },
         model.cfSender},
        {"the partner's path", [&] { return cfdlgs_editConnectionsOfPath(window(), model.cfReceiver->lpPath); },
         model.cfSender},
        {"the control unit", [&] { return cfdlgs_editConnectionsOfCu(window(), hiHCu_find(0xFFF0)); }, model.cfSender},
        {"a device in the range", [&] { return cfdlgs_editConnectionsOfDevice(window(), inside); }, model.cfSender},
        {"a device past the range", [&] { return cfdlgs_editConnectionsOfDevice(window(), outside); }, nullptr},
        {"another control unit", [&] { return cfdlgs_editConnectionsOfCu(window(), otherCu); }, nullptr},
        {"a physical-only path", [&] { return cfdlgs_editConnectionsOfPath(window(), physSender->lpPath); }, physRow()},
        {"its CF partner path", [&] { return cfdlgs_editConnectionsOfPath(window(), physReceiver->lpPath); },
         physRow()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case, since the case before leaves N behind and the checks below
        // would then pass without the list doing anything.
        setFilterSetting("Y");
        user.answerDialog(CFLIST_DIALOG, [&](kwbtest::Dialog& d) {
            // The setting is already off while the dialog is open, so a stored filter cannot hide
            // the row to be selected. Cancel does not bring it back, as the check after the call
            // shows.
            EXPECT_EQ(filterSetting(), "N");
            EXPECT_FALSE(d.checked(OBJLIST_IDC_USE_FILTER));
            EXPECT_EQ(selected(d), c.row != nullptr ? Rows{c.row} : Rows{});
            d.cancel();
        });
        EXPECT_EQ(c.open(), 0);
        EXPECT_EQ(filterSetting(), "N");
    }
}

TEST_F(CFListTest, DeleteAsksFirstAndRemovesTheLinkageThenTheLogicalConnectionInOneUnit)
{
    ready();
    fromMenu([&](kwbtest::Dialog& d) {
        // With nothing selected, Delete must stop at this message and not reach the confirmation.
        user.answerBox(IDOK,
                       kwbtest::BoxMatch{RingString(MSGID_NO_ITEM_IS_SELECTED), std::nullopt, MB_OK | MB_ICONSTOP});
        d.click(CFLIST_IDC_DELETE);
        click(d, {model.cfSender, physRow()});
        // The answer No must keep the selection as well as the rows: the next Delete follows
        // without another click and still removes both.
        user.answerBox(IDNO, box(kConfirm));
        d.click(CFLIST_IDC_DELETE);
        EXPECT_EQ(rows(d).size(), 2u) << "No deletes nothing";
        calllog_clear();
        user.answerBox(IDYES, box(kConfirm));
        d.click(CFLIST_IDC_DELETE);
        EXPECT_TRUE(rows(d).empty());
        // The button changes from Cancel to Close once something has been changed, because leaving
        // the dialog no longer takes it back.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(model.cfSender->lpHChpidCF, nullptr);
    EXPECT_EQ(path_otherCFPath(model.cfSender->lpPath), nullptr);
    EXPECT_EQ(path_otherCFPath(physSender->lpPath), nullptr);
    // Two rows were deleted but the host is called once. The physical-only row has no logical
    // connection to take apart.
    EXPECT_EQ(fake.logOf({"hiCFDisconnect"}), Lines({"hiCFDisconnect(0xF0,0xF1)"}));
    EXPECT_EQ(undoText(), "Undo delete CF connection\tAlt+Backspace");
}

TEST_F(CFListTest, AConnectionWithoutLinkageLosesOnlyItsLogicalPart)
{
    // Takes the linkage away before ready(), so this step is outside the undo and the call log
    // that the test examines. The CHPIDs stay linked logically, which keeps their row in the list.
    ASSERT_TRUE(physObj_disconnectCompletely(&model.cfSender->lpPath->hdr, window()));
    ready();
    fromMenu([&](kwbtest::Dialog& d) {
        click(d, {model.cfSender});
        calllog_clear();
        user.answerBox(IDYES, box(kConfirm));
        d.click(CFLIST_IDC_DELETE);
        EXPECT_EQ(rows(d), Rows{physRow()});
        d.cancel();
    });
    EXPECT_EQ(model.cfSender->lpHChpidCF, nullptr);
    // rfind with position 0 can match only at the start of the line, so this checks that no logged
    // call begins with that name, meaning no physical disconnect was attempted.
    for (const std::string& line : calllog_entries())
        EXPECT_EQ(line.rfind("main_disconnectPhysObj", 0), std::string::npos) << line;
}

TEST_F(CFListTest, AFailureKeepsWhatWasRemovedBeforeItAndAFirstFailureLeavesNoUndo)
{
    tagHCHPID* second = model.host.chpid(model.p1, 0x33, 0, kwbtest::CHPID_CFS, 1);
    tagHCHPID* secondPartner = model.host.chpid(model.p2, 0x34, 0, kwbtest::CHPID_CFR, 1);
    // These paths are bound but never joined, so the new connection is logical only. It brings the
    // list to three rows.
    bindPaths({second, secondPartner});
    connection(HiCFSide{second, true, 0xFFF3, 0xD00, 1, true},
               HiCFSide{secondPartner, false, HI_CF_NO_CU, 0, 0, false});
    ready();
    // The first disconnect succeeds and the second is refused, which puts the failure in the
    // middle of one Delete.
    fake.script("hiCFDisconnect", 2, static_cast<int32_t>(kHostSaysNo));
    fromMenu([&](kwbtest::Dialog& d) {
        // Whichever comes first in the list's order is removed; the second
        // removal fails.
        click(d, {model.cfSender, second});
        user.answerBox(IDYES, box(kConfirm));
        // Answers the message about the refusal, which follows the confirmation.
        user.answerBox(IDOK);
        d.click(CFLIST_IDC_DELETE);
        EXPECT_EQ(rows(d).size(), 2u) << "one connection went, one stays with the linkage";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // Both sides agree only if one connection is gone. With the first removed and the second kept
    // it is true == true; with both removed it is true == false, and with neither false == true.
    EXPECT_EQ(model.cfSender->lpHChpidCF == nullptr, second->lpHChpidCF != nullptr) << "exactly one removed";
    EXPECT_EQ(undoText(), "Undo delete CF connection\tAlt+Backspace");

    // Clears away the undo entry of the partial delete, whose text would otherwise still be there
    // for the last check of this test.
    uow_commitMenuUOW();
    dropUnits();
    // The list's order decides which connection survived, so the test picks the one that is still
    // linked.
    tagHCHPID* left = model.cfSender->lpHChpidCF != nullptr ? model.cfSender : second;
    fake.script("hiCFDisconnect", 0, static_cast<int32_t>(kHostSaysNo));
    expectStoreUnchanged([&] {
        fromMenu([&](kwbtest::Dialog& d) {
            click(d, {left});
            user.answerBox(IDYES, box(kConfirm));
            user.answerBox(IDOK);
            d.click(CFLIST_IDC_DELETE);
            // Nothing was removed before the refusal, so there is no change to keep and the button
            // stays Cancel.
            EXPECT_EQ(d.text(IDCANCEL), "Cancel");
            d.cancel();
        });
    });
    // Accepts a greyed Undo or one that names something else; what matters is that the failed
    // delete added no entry.
    EXPECT_TRUE(undoGreyed() || undoText() != "Undo delete CF connection\tAlt+Backspace");
}

TEST_F(CFListTest, TheFiberLinkNeedsAPhysicalLinkageAndRunsOnItsFirstCUInterface)
{
    ASSERT_TRUE(physObj_disconnectCompletely(&model.cfSender->lpPath->hdr, window()));
    ready();
    fromMenu([&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.click(CFLIST_IDC_FIBER_LINK);
        click(d, {model.cfSender});
        user.answerBox(IDOK, kwbtest::BoxMatch{"The Fiber link on this item may not be edited because there is no "
                                               "physical coupling linkage. Use the 'Create...' button to create a "
                                               "link between these CHPIDs before trying to edit the Fiber link.",
                                               std::nullopt, MB_OK | MB_ICONINFORMATION});
        d.click(CFLIST_IDC_FIBER_LINK);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        // The first connection is still selected from the step before, so this click turns it off
        // and then turns the linkage's row on. One row is left selected.
        click(d, {model.cfSender, physRow()});
        user.answerDialog(TAMBOLINK_DIALOG, [](kwbtest::Dialog& link) {
            EXPECT_EQ(link.caption(), "Edit Fiber Link");
            link.ok();
        });
        d.click(CFLIST_IDC_FIBER_LINK);
        // Confirming the link dialog counts as a change, while the two refusals before it left the
        // button at Cancel.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
}

TEST_F(CFListTest, CreateAddsTheNewConnectionsRowInPlaceOfItsLinkagesRow)
{
    ready();
    // The reply gives unit and device numbers but no CHPIDs; the ends of the connection come from
    // the two lists in the dialog.
    fake.cfQueryReplies.push_back(
        {HiCFSide{nullptr, true, 0xFFF5, 0xC00, 1, true}, HiCFSide{nullptr, false, HI_CF_NO_CU, 0, 0, false}});
    fromMenu([&](kwbtest::Dialog& d) {
        user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& c) {
            // Finds the CHPID by item data, so the test does not depend on the order of the list.
            for (int at = 0; at < static_cast<int>(SendMessage(c.item(CFDLGS_IDC_SENDER), CB_GETCOUNT, 0, 0)); ++at)
                if (c.itemData(CFDLGS_IDC_SENDER, at) == reinterpret_cast<LPARAM>(physSender))
                    c.select(CFDLGS_IDC_SENDER, at);
            // CB_SHOWDROPDOWN notifies the dialog as a user opening the list would. It comes after
            // the sender is chosen and before the receivers are read, so the loop below sees the
            // list as it stands for that sender.
            SendMessage(c.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, TRUE, 0);
            SendMessage(c.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, FALSE, 0);
            for (int at = 0; at < static_cast<int>(SendMessage(c.item(CFDLGS_IDC_RECEIVER), CB_GETCOUNT, 0, 0)); ++at)
                if (c.itemData(CFDLGS_IDC_RECEIVER, at) == reinterpret_cast<LPARAM>(physReceiver))
                    c.select(CFDLGS_IDC_RECEIVER, at);
            user.answerDialog(CFDLGS_UNIT_DIALOG, [](kwbtest::Dialog& u) { u.ok(); });
            c.ok();
        });
        d.click(CFLIST_IDC_CREATE);
        const Rows all = rows(d);
        // The count stays at two because the pair moves from its path's row to a row under the
        // sending CHPID; a third row would show the same pair twice.
        EXPECT_EQ(all.size(), 2u);
        EXPECT_NE(rowOf(d, physSender), -1);
        EXPECT_NE(rowOf(d, model.cfSender), -1);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(physSender->lpHChpidCF, physReceiver);
}

} // namespace
} // namespace maintest

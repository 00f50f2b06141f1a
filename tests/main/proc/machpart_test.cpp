// The partition dialogs against the HOM server stand-in in-process: a
// partition created and edited, a reserved partition "*" sent under its
// key, the refusals with their messages, a host error that puts the focus
// on the field the host names, the CHPID and device list dialogs that a
// change runs and a Cancel in them that backs it out; the Partitions
// dialog's list, its buttons and their states.
#include "main/machpart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/hprocupd.h"
#include "di/iocluster.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/himsg.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "homwire.h"
#include "hostdlg_fixture.h"
#include "main/copywiz.h"
#include "main/filmain.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/partlists.h"
#include "main/uow.h"
#include "main/wincontrol.h"
#include "objs/calllog.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "standin_answers.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace maintest {
namespace {

class PartDialogTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, because processor() needs its window and its host.
        // hcp_ is then channel subsystem 0 of that processor.
        HostDialogTest::SetUp();
        proc_ = processor();
        hcp_ = HProc_getHCP(proc_, 0);
    }
    // The CHPID lists of the partition, answered OK or Cancel; the names
    // of the partitions they opened for.
    void answerLists(bool ok)
    {
        // Queues one answer for one opening of the dialog. The lambda runs after this method has
        // returned, so ok is captured by value.
        user.answerDialog(PARTLISTS_DIALOG, [this, ok](kwbtest::Dialog& d) {
            // Noted before the button is pressed, so a dialog that is cancelled counts as opened
            // too.
            listsOpened_.emplace_back(d.text(PARTLISTS_IDC_PROMPT));
            if (ok)
                d.ok();
            else
                d.cancel();
        });
    }
    std::vector<std::string> listDialogs() const { return listsOpened_; }
    // Builds the full prompt text that listDialogs() returns, so a test can tell which partition
    // the lists opened for.
    static std::string prompt(const char* part)
    {
        return std::string("Select CHPID(s) that should be granted access to partition ") + part + ".";
    }

    // P1 in LPAR mode on machine M1, made through the host.
    tagHPROC* processor()
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHPROC* p1 =
            HProc_addToMachine(nullptr, "P1", "M1", "first", "SER1", "6497", "E10", "L1", 2, 0, "", "", "", window());
        EXPECT_NE(p1, nullptr) << "the processor is made";
        EXPECT_TRUE(uow_end("setup"));
        // The requests that made the processor would otherwise be counted with those of the test
        // itself.
        host().server().clearLog();
        calllog_clear();
        return p1;
    }
    // A partition of P1 made through the host, committed.
    tagHPART* partition(const char* name, uint32_t number, const char* description = "")
    {
        // Making the partition in a unit that is ended here keeps it out of the unit the dialog
        // under test opens, so a backout there leaves it alone.
        uow_start(__FILE_NAME__, __LINE__);
        tagHPART* part = HPart_addToHCP(hcp_, name, description, 'Y', number, "OS", window());
        EXPECT_NE(part, nullptr) << name;
        EXPECT_TRUE(uow_end("setup"));
        host().server().clearLog();
        calllog_clear();
        return part;
    }
    // A shared CHPID of P1 as a refresh loads it.
    void chpid(int32_t number)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        // Zeroed first, so that every field not set below is 0.
        LHCPI cpi{};
        std::strcpy(cpi.szProcId, "P1");
        // The old and the new number are equal: the record describes a CHPID that keeps its
        // number.
        cpi.ulChpid = cpi.ulNewChpid = number;
        cpi.ulType = 0x11;
        cpi.ulAccessMode = 3;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        uow_end("");
    }
    // The host's partition usages, for the next prompt.
    void usages(const std::vector<std::string>& texts) { answerPrompt(texts); }
    // The next add or update of a partition fails with one message that
    // names the host field.
    void refuseNaming(uint32_t function, const char* field)
    {
        const char text[] = "the field is wrong";
        // Two answers are queued: this one makes the request fail, and the HRB_MGET below delivers
        // the message text that is fetched afterwards.
        host().can(function, {}, HOM_FAILED, {text});
        // The stand-in's own message, naming the field.
        constexpr uint32_t fieldAt = 20, fieldWidth = 8;
        HomRecord msi = homwire::messageRecord(text, 1, HOM_FAILED);
        // The field name takes 8 bytes, padded with blanks and without a terminator. "PAIDESCR"
        // fills all 8; a longer name would run into the bytes behind it.
        std::memset(msi.data() + fieldAt, ' ', fieldWidth);
        std::memcpy(msi.data() + fieldAt, field, std::strlen(field));
        host().can(HRB_MGET, {msi});
    }
    // Covers the base method to make partitions the default object, so sent(HRB_ADD) counts added
    // partitions only.
    size_t sent(uint32_t function, uint32_t object = HRB_PART) { return HostDialogTest::sent(function, object); }
    // Works only on the Partitions dialog while it is open, since the list control is looked up by
    // its ID and used at once.
    static int rows(kwbtest::Dialog& d)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(MACPART_IDC_LIST)))->getItemCount();
    }
    // Typing nothing over a field leaves it as it was: an empty one is
    // cleared.
    static void put(kwbtest::Dialog& d, int id, const char* text)
    {
        if (text[0] == '\0')
            SetWindowText(d.item(id), "");
        else
            d.setText(id, text);
    }
    // A null description leaves the field untouched, while an empty string clears it through
    // put().
    static void fill(kwbtest::Dialog& d, const char* id, const char* number, const char* description = nullptr)
    {
        put(d, MACHPART_IDC_ID, id);
        put(d, MACHPART_IDC_NUMBER, number);
        if (description != nullptr)
            put(d, MACHPART_IDC_DESCRIPTION, description);
    }

    tagHPROC* proc_ = nullptr;
    tagHCP* hcp_ = nullptr;
    // Filled by the answers queued in answerLists(), in the order in which the dialogs opened.
    std::vector<std::string> listsOpened_;
};

TEST_F(PartDialogTest, ANewPartitionIsCreatedWithTheHostsUsageProposal)
{
    // The choices are shown in the host's order, yet "OS", the second one, is preselected.
    usages({"CF", "OS"});
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Partition");
        EXPECT_EQ(d.text(MACHPART_IDC_TITLE), "Partition on P1");
        EXPECT_EQ(d.items(MACHPART_IDC_USAGE), (std::vector<std::string>{"CF", "OS"}));
        EXPECT_EQ(d.text(MACHPART_IDC_USAGE), "OS");
        EXPECT_EQ(focused(d), MACHPART_IDC_ID);
        // The blanks around the ID are dropped, giving "LPA", and the number is read as
        // hexadecimal: "1a" becomes 0x1A, which is 26.
        fill(d, " LPA ", "1a", "the first");
        d.ok();
    });
    tagHPART* made = nullptr;
    EXPECT_EQ(machpart_createPartition(window(), hcp_, &made), 1);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szName, "LPA");
    EXPECT_STREQ(made->szDescription, "the first");
    EXPECT_EQ(made->ulImageNum, 0x1Au);
    EXPECT_STREQ(made->szUsage, "OS");
    ASSERT_NE(made->lpLpar, nullptr) << "bound to a physical partition";
    EXPECT_EQ(sent(HRB_ADD), 1u);
    EXPECT_EQ(listDialogs().size(), 0u) << "no CHPIDs, no devices: no list dialog";
}

TEST_F(PartDialogTest, OKRefusesABadNumberAMissingIDAndAReservedPartitionWithoutNumber)
{
    usages({"OS"});
    // "1G" begins with a valid digit, so it shows that the whole text is checked and not just its
    // start. "*" is the name of a reserved partition.
    const struct {
        const char* id;
        const char* number;
        const char* message;
        int focus;
    } cases[] = {
        {"LPA", "G", "Invalid Partition number specification. Number must be hexadecimal.\r\nRespecify.",
         MACHPART_IDC_NUMBER},
        {"LPA", "1G", "Invalid Partition number specification. Number must be hexadecimal.\r\nRespecify.",
         MACHPART_IDC_NUMBER},
        {"", "1", "Enter partition ID", MACHPART_IDC_ID},
        {"*", "", "Partition number is required for a reserved LPAR.", MACHPART_IDC_NUMBER},
    };
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        // All four cases run in one dialog, as each refusal leaves it open. fill() overwrites both
        // fields every time, so nothing of the case before remains.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.id) + "/" + c.number);
            fill(d, c.id, c.number);
            d.ok();
            EXPECT_EQ(focused(d), c.focus);
        }
        d.cancel();
    });
    // The boxes are queued in the order of the cases and before the dialog runs; a message out of
    // turn would not match.
    for (const auto& c : cases)
        user.answerBox(IDOK, box(c.message));
    // A pointer that is not null and is never followed: finding null afterwards proves that a
    // cancelled dialog clears the result itself.
    tagHPART* made = reinterpret_cast<tagHPART*>(1);
    EXPECT_EQ(machpart_createPartition(window(), hcp_, &made), 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

TEST_F(PartDialogTest, AReservedPartitionGoesToTheHostUnderItsKeyAndIsNamedStarLocally)
{
    // With a CHPID present, creating an ordinary partition would open the CHPID lists, so their
    // absence below is due to the partition being reserved.
    chpid(0x10);
    partition("LPA", 1);
    usages({"OS"});
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "*", "a");
        d.ok();
    });
    tagHPART* made = nullptr;
    ASSERT_EQ(machpart_createPartition(window(), hcp_, &made), 1);
    EXPECT_STREQ(made->szName, "*");
    EXPECT_EQ(listDialogs().size(), 0u) << "no CHPID or device list for a reserved partition";
    std::vector<std::string> keys;
    // Collects the 4 bytes at offset 8 of the first record of each partition added; set-up
    // requests are gone from the log by now.
    for (const HomLoggedRequest& r : host().server().requests())
        if (r.function == HRB_ADD && r.object == HRB_PART && !r.records.empty())
            keys.emplace_back(reinterpret_cast<const char*>(r.records[0].data() + 8), 4);
    // The key the update and delete of the host layer use later.
    char substitute[HPART_SUBSTITUTE_SIZE];
    HPart_substituteName(made, substitute);
    // Number a gives the key FF FF followed by "0a", two hex digits. The literal is split in two
    // because a hex escape takes in every hex digit after it and would swallow the "0a".
    EXPECT_EQ(keys, (std::vector<std::string>{"\xFF\xFF"
                                              "0a"}));
    // The key is compared by length, without the last byte of the buffer, so the 4 bytes sent must
    // equal what HPart_substituteName makes.
    EXPECT_EQ(keys, std::vector<std::string>{std::string(substitute, HPART_SUBSTITUTE_SIZE - 1)});
}

TEST_F(PartDialogTest, AHostErrorFocusesTheFieldTheHostNamesAndLeavesTheModelAsItWas)
{
    usages({"OS"});
    refuseNaming(HRB_ADD, "PAIDESCR");
    // The count before the attempt; the refused partition must not stay behind in the processor's
    // table.
    int32_t partitions = vla_size(proc_->vlaHParts);
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "LPA", "1", "bad");
        d.ok();
        // The host names its own field, PAIDESCR, and the dialog translates that into the control
        // to correct. It stays open, so Cancel has to end it.
        EXPECT_EQ(focused(d), MACHPART_IDC_DESCRIPTION);
        d.cancel();
    });
    tagHPART* made = nullptr;
    EXPECT_EQ(machpart_createPartition(window(), hcp_, &made), 0);
    EXPECT_EQ(vla_size(proc_->vlaHParts), partitions);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
}

TEST_F(PartDialogTest, ANewPartitionOfAProcessorWithChpidsAndDevicesRunsBothListDialogs)
{
    chpid(0x10);
    usages({"OS"});
    // A cancel in the CHPID lists backs the creation out and the dialog
    // stays; then both lists end with OK.
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "LPB", "2");
        // The answer is queued right before each OK, so the first attempt meets a Cancel and the
        // second an OK.
        answerLists(false);
        d.ok();
        // Looked up while the dialog is still open, to show that the backout happens at once and
        // not when the dialog closes.
        EXPECT_EQ(hiHPart_find("P1", 0, "LPB", 2), nullptr) << "backed out";
        answerLists(true);
        d.ok();
    });
    tagHPART* made = nullptr;
    ASSERT_EQ(machpart_createPartition(window(), hcp_, &made), 1);
    // Two openings for the same partition: the cancelled attempt and the one that succeeded.
    EXPECT_EQ(listDialogs(), (std::vector<std::string>{prompt("LPB"), prompt("LPB")}));
}

TEST_F(PartDialogTest, EditingTheDescriptionRunsTheChpidListsFirstAndACancelThereKeepsItUnchanged)
{
    chpid(0x10);
    tagHPART* part = partition("LPA", 1, "old");
    user.answerDialog(MACHPART_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Partition");
        EXPECT_EQ(d.text(MACHPART_IDC_ID), "LPA");
        EXPECT_EQ(d.text(MACHPART_IDC_NUMBER), "1");
        EXPECT_EQ(d.text(MACHPART_IDC_USAGE), "OS");
        EXPECT_FALSE(d.enabled(MACHPART_IDC_PERFORMANCE));
        d.setText(MACHPART_IDC_DESCRIPTION, "new");
        answerLists(false);
        // The whole store is compared around the cancelled attempt, not just the description
        // checked on the next line.
        expectStoreUnchanged([&] { d.ok(); });
        EXPECT_STREQ(part->szDescription, "old");
        answerLists(true);
        d.ok();
    });
    EXPECT_EQ(machpart_runEditPartition(window(), part), 1);
    EXPECT_STREQ(part->szDescription, "new");
    // OK was pressed twice but only one update was sent, so the cancelled attempt never got as far
    // as the host.
    EXPECT_EQ(sent(HRB_UPDATE), 1u);
}

TEST_F(PartDialogTest, APartitionInAChpidsAccessListIsNotReservedAndTheHostIsNotAsked)
{
    chpid(0x10);
    tagHPART* part = partition("LPA", 1);
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel model;
    // Puts LPA into the access list of CHPID 10 in the local model only; the host is not involved.
    model.chpidPart(hiHChpid_find("P1", 0, 0x10), part);
    uow_end("");
    OCL access = ocl_new(2);
    // Checks the precondition, for the refusal tested below depends on the partition really being
    // in the list.
    ASSERT_EQ(HChpid_accessHPartSet(hiHChpid_find("P1", 0, 0x10), &access), 1) << "the partition is in the access list";
    ocl_del(access);
    user.answerDialog(MACHPART_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The number stays 1 and only the name becomes "*", so the refusal can only come from
        // turning LPA into a reserved partition.
        fill(d, "*", "1");
        d.ok();
        EXPECT_EQ(focused(d), MACHPART_IDC_NUMBER);
        d.cancel();
    });
    user.answerBox(IDOK, box("Partition LPA is either in the access or candidate list of at least one CHPID. "
                             "Partition LPA can hence not be changed into a reserved partition."));
    EXPECT_EQ(machpart_runEditPartition(window(), part), 0);
    EXPECT_STREQ(part->szName, "LPA");
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    EXPECT_EQ(listDialogs().size(), 0u) << "no CHPID lists for a partition to be reserved";
}

TEST_F(PartDialogTest, EditingWithoutAChangeEndsWithNothingSent)
{
    tagHPART* part = partition("LPA", 1);
    user.answerDialog(MACHPART_EDIT_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    // OK with nothing changed returns 0, so the caller sees it as no change made.
    EXPECT_EQ(machpart_runEditPartition(window(), part), 0);
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    EXPECT_EQ(listDialogs().size(), 0u);
}

TEST_F(PartDialogTest, AnIOClusterIsNotEdited)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // The object is made directly in a unit, without the host. The cluster name is the one field
    // set before lpar_isIOCluster() is asked.
    auto* cluster = reinterpret_cast<tagLPAR*>(undo_saveNew(TYPE_LPAR));
    std::strcpy(cluster->szClusterName, "CLUSTER1");
    uow_end("");
    ASSERT_TRUE(lpar_isIOCluster(cluster));
    // Only a box is queued and no dialog, since the refusal comes before the edit dialog would
    // open.
    user.answerBox(IDOK, box("I/O Clusters may not be edited."));
    EXPECT_EQ(machpart_editPartition(window(), cluster), 0);
}

TEST_F(PartDialogTest, ThePartitionsDialogListsThePartitionsAndSetsItsButtons)
{
    kwbtest::HostSession session;
    partition("LPA", 1);
    partition("*", 2);
    // The third argument decides about Copy: with 0x80 it can be enabled, with 0, as in the next
    // test, it stays off. The other arguments are the same in both.
    session.start(2, 7, 0x80);
    setKWBMode(KWBMODE_NORMAL);
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPART_IDC_TITLE), "Partitions on P1");
        // Nothing has been selected by the test yet, so the dialog itself must have opened with a
        // usable selection.
        EXPECT_TRUE(d.enabled(MACPART_IDC_EDIT));
        EXPECT_TRUE(d.enabled(MACPART_IDC_DELETE));
        auto* view = dynamic_cast<ObjectListView<tagHPART*>*>(WinControl::fromHwnd(d.item(MACPART_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        const std::vector<tagHPART*> listed = view->getAllObjects();
        ASSERT_EQ(listed.size(), 2u);
        // Going 0, 1, 0 makes Copy change in both directions. The expected state comes from the
        // object in each row, so the order of the list does not matter.
        for (int row : {0, 1, 0}) {
            d.select(MACPART_IDC_LIST, row);
            EXPECT_EQ(d.enabled(MACPART_IDC_COPY), std::strcmp(listed[row]->szName, "*") != 0)
                << "Copy... for " << listed[row]->szName;
        }
        d.cancel();
    });
    // False tells the caller that nothing was changed while the dialog was open.
    EXPECT_FALSE(macpart_editPartitions(window(), hcp_));
}

TEST_F(PartDialogTest, WithoutTheHostsCopyLevelCopyStaysOff)
{
    kwbtest::HostSession session;
    partition("LPA", 1);
    session.start(2, 7, 0);
    setKWBMode(KWBMODE_NORMAL);
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // LPA is not reserved and would allow Copy in the test above, so here only the host's
        // level can keep it off.
        d.select(MACPART_IDC_LIST, 0);
        EXPECT_TRUE(d.enabled(MACPART_IDC_EDIT));
        EXPECT_FALSE(d.enabled(MACPART_IDC_COPY));
        d.cancel();
    });
    EXPECT_FALSE(macpart_editPartitions(window(), hcp_));
}

TEST_F(PartDialogTest, AProcessorWithoutPartitionsOpensWithItsButtonsOff)
{
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {MACPART_IDC_EDIT, MACPART_IDC_DELETE, MACPART_IDC_COPY})
            EXPECT_FALSE(d.enabled(id)) << id;
        // The command itself, as a double click sends it.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(MACPART_IDC_EDIT, BN_CLICKED), 0);
        d.cancel();
    });
    user.answerBox(IDOK, box("No Item is selected. Select an item from the list box first."));
    EXPECT_FALSE(macpart_editPartitions(window(), hcp_));
}

TEST_F(PartDialogTest, ADeleteInThePartitionsDialogTurnsCancelIntoClose)
{
    partition("LPA", 1);
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(MACPART_IDC_LIST, 0);
        // Delete asks first; the IDYES queued below answers it. The list is then empty and Edit
        // goes off.
        d.click(MACPART_IDC_DELETE);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_FALSE(d.enabled(MACPART_IDC_EDIT)) << "the list is empty again";
        d.cancel();
    });
    user.answerBox(IDYES);
    // The dialog was left through the cancel button, yet the result is true, because the deletion
    // had already been carried out.
    EXPECT_TRUE(macpart_editPartitions(window(), hcp_));
    EXPECT_EQ(vla_size(proc_->vlaHParts), 0);
    EXPECT_EQ(sent(HRB_DELETE), 1u);
}

TEST_F(PartDialogTest, ADoubleClickOpensTheEditPartitionDialogAndCreateAddsARow)
{
    partition("LPA", 1);
    usages({"OS"});
    user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // Opens the edit dialog from inside this callback. It is cancelled there, so it adds no
        // row and sends nothing to be counted as a change.
        d.doubleClick(MACPART_IDC_LIST, 0);
        d.click(MACPART_IDC_CREATE);
        // LPA from the set-up and the new LPB make two rows.
        EXPECT_EQ(rows(d), 2);
        d.ok();
    });
    user.answerDialog(MACHPART_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACHPART_IDC_ID), "LPA");
        d.cancel();
    });
    user.answerDialog(MACHPART_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        fill(d, "LPB", "2");
        d.ok();
    });
    // All three dialogs run within this call: the list first, then edit and create nested in it.
    // The result is true because of the partition created.
    EXPECT_TRUE(macpart_editPartitions(window(), hcp_));
}

} // namespace
} // namespace maintest

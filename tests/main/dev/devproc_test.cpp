// DEVICE_PROCESSOR and EDIT_DEVICE_PROCESSOR against the HOM server
// stand-in in-process: the device summary, the rows (first attachment met,
// current view only), the buttons by selection, the edits they open, the
// editor's fields, prompts and partition lists, the checks of Update in
// their order, the requests sent and the unit's backout after a failure.
#include "main/devcre5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "devproc_fixture.h"
#include "di/dierror.h"
#include "di/find.h"
#include "hi/hdev.h"
#include "hi/hiprompt.h"
#include "hi/procsupport.h"
#include "hi/rhhrb.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

namespace maintest {
namespace devproctest {

using Strings = std::vector<std::string>;

// Host layout of a "DAI " record.
constexpr uint32_t DAI_DEVICE = 8, DAI_UNIT_ADDR = 20, DAI_PREF_GIVEN = 24, DAI_STATUS = 25, DAI_TIMEOUT = 26,
                   DAI_UA_GIVEN = 27, DAI_PREF_CHPID = 32, DAI_MODE = 36, DAI_CSS = 40, DAI_SCHS = 44;

// Compared in full with the message box text. It is expected when an edit command reaches the
// dialog while no row is selected.
constexpr char kNoItem[] = "No Item is selected. Select an item from the list box first.";

// What the fixture's devices show before a test changes them, one row for each processor in view.
// The tab-separated fields are processor, subchannel set (blank for 0), unit address, time-out,
// status, preferred CHPID (NA when not given) and explicit list. The 03 comes from the first
// device, 0103.
const Strings kAllRows = {"P1\t \t03\tN\tN\tNA\tN", "P2.0\t \t03\tN\tN\tNA\tN", "P2.2\t \t03\tN\tN\tNA\tN"};

// Each test queues its answers first and then calls show(), because the answers run while the
// dialogs are up. Several answers for the same dialog are used one after the other, so their order
// must follow the order in which the dialogs open.
class DevProcDialogs : public DevProcTest {
protected:
    // The attachment records the host was sent, in order.
    std::vector<HomRecord> sentAttachments()
    {
        std::vector<HomRecord> out;
        // HRB_PUTLINK alone does not tell an attachment from another kind of link, so the
        // four-character tag at the start of the record decides. The empty check has to stand
        // before records[0] is read. Just the first record of a request is kept, so one entry
        // means one request, whatever the number of devices behind it.
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_PUTLINK && !r.records.empty() &&
                std::string(r.records[0].begin(), r.records[0].begin() + 4) == "DAI ")
                out.push_back(r.records[0]);
        return out;
    }
    // The devices of an EDIT_DEVICE_PROCESSOR run as it shows them.
    static std::string runOf(kwbtest::Dialog& d)
    {
        // Gives processor, first device number and device count as one string, for example "P2.2
        // 0103 2" for two devices whose first is 0103.
        return d.text(DEVPROC_IDC_PROCESSOR) + " " + d.text(DEVPROC_IDC_NUMBER) + " " + d.text(DEVPROC_IDC_COUNT);
    }
    // Update in the editor with the values as they stand.
    void updateAs(const std::function<void(kwbtest::Dialog&)>& edit)
    {
        user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
            edit(d);
            d.ok();
        });
    }
    // DEVICE_PROCESSOR with the rows selected and one button pressed.
    void pressOn(const std::vector<int>& rows, int button)
    {
        // Rows and button are captured by copy because the answer runs later, inside show(), when
        // the parameters of this method no longer exist. The closing cancel ends the dialog but
        // does not take back an edit already applied: show() still returns 1 after one.
        user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [=](kwbtest::Dialog& d) {
            selectRows(d, rows);
            d.click(button);
            d.cancel();
        });
    }
};

// The function must report on the numbers in sorted order while leaving the list it was given as
// it was, since the dialogs rely on the first device of the set and not on the lowest one.
TEST_F(DevProcDialogs, TheLowestNumberAndAGapAreFoundOnACopy)
{
    struct Case {
        std::vector<uint32_t> numbers;
        uint32_t lowest;
        int32_t gap;
    };
    // Sorted, the first set is 0100, 0101, 0103; 0102 is absent, so the result is 1. The second
    // set has no hole once sorted, and a single device cannot have one, so both give 0.
    const Case cases[] = {
        {{0x0103, 0x0100, 0x0101}, 0x0100, 1}, {{0x0100, 0x0101, 0x0102}, 0x0100, 0}, {{0x0A00}, 0x0A00, 0}};
    uow_startNull(__FILE_NAME__, __LINE__);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowest);
        OclTemplate<tagHDEV> list(4);
        // The device number sits in the upper 16 bits of the ID: 0x0103 becomes 0x01030800, and
        // the checks below shift right by 16 to get it back.
        for (uint32_t n : c.numbers)
            list.add(HDev_saveNew((n << 16) | 0x0800));
        tagHDEV* lowest = nullptr;
        EXPECT_EQ(devcre5_sortAndCheckConsecutive(list.getOcl(), &lowest), c.gap);
        EXPECT_EQ(lowest->ulDevId >> 16, c.lowest);
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(list.at(static_cast<int32_t>(i))->ulDevId >> 16, c.numbers[i]) << "the caller's order stays";
        // The devices go last, because lowest points at one of them and is read by the checks
        // above.
        for (tagHDEV* d : list.toVector())
            HDev_destroy(d);
    }
    uow_end("");
}

// Each processor gets one row, filled from the first device of the set that is attached to it, so
// the order of the set decides what is shown.
TEST_F(DevProcDialogs, RowsShowTheFirstAttachmentMetOfEachProcessorInView)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHDEV* first = devices.at(0);
    // The values are, in order, unit address, time-out flag, status flag, preferred CHPID given,
    // that CHPID, list mode and subchannel set; those left out keep a default. Both flags are
    // shown inverted: a stored N, Y appears in the row as Y, N.
    putRecord(first, p1, 0, {0x05, 'N', 'Y'});
    putRecord(devices.at(1), p1, 0, {0x07, 'Y', 'N', 'Y', 0x20, 3});
    // The last value puts this device in subchannel set 1, which is what fills the second field of
    // its expected row.
    tagHDEV* alternate = device(0x0200, "6639A");
    attach(alternate, p1, 0, {0x11, 'Y', 'N', 'Y', 0x2A, 3, 1});
    tagHDEV* ctc = device(0x0300, "SCTC");
    // The address is set on the attachment itself after the record has given 0x22. The expected
    // row for this device shows 44, so the later value is the one displayed.
    attach(ctc, p2, 2, {0x22})->ulUnitAddr = 0x44;
    uow_end("");
    struct Case {
        std::vector<tagHDEV*> set;
        Strings rows;
    };
    // The first two cases hold the same devices in opposite order. With 0103 in front P1 shows 05
    // and the P2 rows show 03; with 0100 in front they show 07 and 00. The last two cases have
    // attachments to one processor each and so give one row.
    const Case cases[] = {
        {{first, devices.at(1)}, {"P1\t \t05\tY\tN\tNA\tN", "P2.0\t \t03\tN\tN\tNA\tN", "P2.2\t \t03\tN\tN\tNA\tN"}},
        {{devices.at(1), first}, {"P1\t \t07\tN\tY\t20\tY", "P2.0\t \t00\tN\tN\tNA\tN", "P2.2\t \t00\tN\tN\tNA\tN"}},
        {{alternate}, {"P1\t1\t11\tN\tY\t2A\tY"}},
        {{ctc}, {"P2.2\t \t44\tN\tN\tNA\tN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        OclTemplate<tagHDEV> set(4);
        for (tagHDEV* d : c.set)
            set.add(d);
        Strings rows;
        for (const DevProcRow& row : devcre5_processorRows(set.getOcl()))
            rows.push_back(devcre5_rowText(row));
        EXPECT_EQ(rows, c.rows) << "P3 is in no view";
    }
}

// The summary has two forms, for several devices and for one, and both are opened here without
// editing. The return value is then just the change flag handed in by the caller.
TEST_F(DevProcDialogs, TheDialogSummarisesTheSetAndOpensAllSelected)
{
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "I/O Device <=> Processor Definitions");
        // The summary names the lowest number, 0100, although 0103 is first in the set. The dots
        // stand for the further devices; a single device shows its bare number.
        EXPECT_EQ(d.text(DEVPROC_IDC_NUMBER), "0100, ...");
        EXPECT_EQ(d.text(DEVPROC_IDC_COUNT), "3");
        // Three devices that include both 0100 and 0103 cannot fill the four numbers of that span,
        // so the hint must appear.
        EXPECT_EQ(d.text(DEVPROC_IDC_GAP), "(Device IDs are not consecutive.)");
        EXPECT_EQ(d.items(DEVPROC_IDC_LIST), kAllRows);
        EXPECT_EQ(selected(d, DEVPROC_IDC_LIST), (std::vector<int>{0, 1, 2}));
        // The button reads Cancel as long as nothing has been applied; after an applied edit the
        // same button reads Close.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(show(), 0);
    OclTemplate<tagHDEV> one(1);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHDEV* single = device(0x0A00);
    attach(single, p1, 0, {0});
    uow_end("");
    one.add(single);
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVPROC_IDC_NUMBER), "0A00");
        EXPECT_EQ(d.text(DEVPROC_IDC_COUNT), "1");
        // Without a gap the field holds one blank, not an empty string, and the comparison is
        // exact.
        EXPECT_EQ(d.text(DEVPROC_IDC_GAP), " ");
        d.cancel();
    });
    // The second argument says that the caller has already changed something. It comes back as 1
    // although this dialog sent no update, which the last check confirms.
    EXPECT_EQ(show(one.getOcl(), 1), 1) << "the caller's change counts";
    EXPECT_EQ(helpTopics(), Strings{"5405"});
    EXPECT_EQ(attachmentUpdates(), 0u);
}

TEST_F(DevProcDialogs, StandaloneOnAWorkFileRefusesTheDialog)
{
    setKWBMode(KWBMODE_STANDALONE);
    setConfigIsProd(0);
    user.answerBox(IDOK, box(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE)));
    // The caller's change flag of 1 is passed in, yet the refusal returns 0, unlike a dialog that
    // opens and is cancelled.
    expectStoreUnchanged([&] { EXPECT_EQ(show(nullptr, 1), 0); });
    // The mode is put back so that nothing run after this test is left in stand-alone mode.
    setKWBMode(KWBMODE_NORMAL);
}

TEST_F(DevProcDialogs, TheButtonsFollowTheSelection)
{
    struct Case {
        std::vector<int> rows;
        bool group, edit;
        int focus;
    };
    // Edit needs at least one row and group edit at least two. The focus goes to the strongest
    // button still usable: group edit, then Edit, then Cancel when both are disabled.
    const Case cases[] = {
        {{}, false, false, IDCANCEL},
        {{1}, false, true, DEVPROC_IDC_EDIT},
        {{0, 2}, true, true, DEVPROC_IDC_GROUP_EDIT},
    };
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(focused(d), DEVPROC_IDC_GROUP_EDIT) << "all rows are selected at the start";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.rows.size());
            selectRows(d, c.rows);
            EXPECT_EQ(d.enabled(DEVPROC_IDC_GROUP_EDIT), c.group);
            EXPECT_EQ(d.enabled(DEVPROC_IDC_EDIT), c.edit);
            EXPECT_EQ(focused(d), c.focus);
        }
        d.cancel();
    });
    show();
    // A device on other processors: no group edit whatever is selected.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHDEV* other = device(0x0200);
    attach(other, p1, 0, {0});
    uow_end("");
    OclTemplate<tagHDEV> mixed(4);
    // The first device is attached to P1 and both P2 subsystems, the other one to P1 alone, so the
    // set has no common list of processors.
    mixed.add(devices.at(0));
    mixed.add(other);
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_GROUP_EDIT));
        // With group edit ruled out by the differing attachments, the starting focus falls to
        // Edit.
        EXPECT_EQ(focused(d), DEVPROC_IDC_EDIT);
        selectRows(d, {0});
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_GROUP_EDIT));
        d.cancel();
    });
    EXPECT_EQ(show(mixed.getOcl()), 0);
}

TEST_F(DevProcDialogs, EnterGroupEditsAndNothingSelectedIsRefused)
{
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {0, 1});
        // With two rows selected Enter acts as group edit, so a single editor opens for both
        // processors and not one for each row.
        d.key(VK_RETURN);
        selectRows(d, {});
        // Both are disabled; their commands still come by their keys.
        for (int id : {DEVPROC_IDC_EDIT, DEVPROC_IDC_GROUP_EDIT})
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        d.cancel();
    });
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // The rows belong to P1 and P2.0, two machines, for which the editor shows an asterisk.
        // The number is that of the first device in the set, not the lowest.
        EXPECT_EQ(runOf(d), "* 0103 3") << "both processors, every device";
        d.cancel();
    });
    // One box is queued for each of the two commands sent without a selection; each command must
    // be refused on its own.
    user.answerBox(IDOK, box(kNoItem));
    user.answerBox(IDOK, box(kNoItem));
    EXPECT_EQ(show(), 0);
}

// Edit opens the editor row by row, and each run holds just the devices attached to that row's
// processor. Cancelling one run neither stops the later ones nor undoes the earlier ones.
TEST_F(DevProcDialogs, EditRunsOnceForEachRowWithTheDevicesAttachedThere)
{
    // Device 0100 is not attached to P2.2.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Removing one link makes the devices differ in their processors, which disables group edit
    // and shortens the P2.2 run to two devices.
    tagHDEVPROC* gone = HDevProc_find(devices.at(1), p2css2);
    HObjs_unlink(gone, devices.at(1));
    uow_end("");
    Strings runs;
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_GROUP_EDIT)) << "not all on the same processors";
        selectRows(d, {0, 1, 2});
        // The click returns after all three editor runs are over, so the checks below see the
        // dialog after its list was filled again.
        d.click(DEVPROC_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(selected(d, DEVPROC_IDC_LIST), (std::vector<int>{0, 1, 2})) << "selected again after the refill";
        d.cancel();
    });
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        runs.push_back(runOf(d));
        d.cancel();
    });
    updateAs([&](kwbtest::Dialog& d) {
        runs.push_back(runOf(d));
        d.setText(DEVPROC_IDC_UNIT_ADDRESS, "10");
    });
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        runs.push_back(runOf(d));
        d.cancel();
    });
    // One applied run out of three is enough for the dialog to report a change.
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(runs, (Strings{"P1 0103 3", "P2.0 0103 3", "P2.2 0103 2"}));
    const std::vector<HomRecord> sent = sentAttachments();
    ASSERT_EQ(sent.size(), 1u) << "only the second applied";
    // The text "10" is read as hexadecimal and sent as 0x10, that is 16, in little-endian order.
    EXPECT_EQ(le_get32(sent[0].data() + DAI_UNIT_ADDR), 0x10u);
    EXPECT_EQ(undoText(), "Undo definition change for Devices\tAlt+Backspace");
}

// The double click must open the same editor as the Edit button, for the row hit: index 2 is P2.2.
TEST_F(DevProcDialogs, ADoubleClickEditsTheRow)
{
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        selectRows(d, {2});
        d.doubleClick(DEVPROC_IDC_LIST, 2);
        d.cancel();
    });
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(runOf(d), "P2.2 0103 3");
        d.cancel();
    });
    EXPECT_EQ(show(), 0);
}

TEST_F(DevProcDialogs, TheEditorShowsTheFirstDevicesAttachmentForItsProcessors)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // Just the first device gets these records. Its neighbours keep the fixture's values, so a
    // field taken from another device would show up as a difference.
    putRecord(devices.at(0), p2, 0, {0x0A, 'N', 'Y', 'Y', 0x31, 0, 2});
    putRecord(devices.at(0), p2, 2, {0x0B, 'Y', 'N', 'N', 0, 3});
    uow_end("");
    struct Case {
        std::vector<int> rows;
        int button;
        const char* processor;
        const char* unitAddr;
        const char* prefChpid;
        bool timeout, status, explicitList;
        const char* schs;
    };
    // The group takes its fields from P2.0, the first of its processors: 0A, 31 and set 2. The
    // explicit box is ticked all the same, because P2.2 has mode 3 while P2.0 has mode 0. P1 was
    // not touched and still shows the defaults.
    const Case cases[] = {
        {{1, 2}, DEVPROC_IDC_GROUP_EDIT, "P2.[0/&2]", "0A", "31", true, false, true, "2"},
        {{2}, DEVPROC_IDC_EDIT, "P2.2", "0B", "", false, true, true, "0"},
        {{0}, DEVPROC_IDC_EDIT, "P1", "03", "", false, false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processor);
        pressOn(c.rows, c.button);
        user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit I/O Device <=> Processor Definitions");
            EXPECT_EQ(d.text(DEVPROC_IDC_PROCESSOR), c.processor);
            EXPECT_EQ(d.text(DEVPROC_IDC_NUMBER), "0103");
            EXPECT_EQ(d.text(DEVPROC_IDC_UNIT_ADDRESS), c.unitAddr);
            EXPECT_EQ(d.text(DEVPROC_IDC_PREF_CHPID), c.prefChpid);
            EXPECT_EQ(d.checked(DEVPROC_IDC_TIMEOUT), c.timeout);
            EXPECT_EQ(d.checked(DEVPROC_IDC_STATUS), c.status);
            EXPECT_EQ(d.checked(DEVPROC_IDC_EXPLICIT), c.explicitList);
            EXPECT_EQ(d.text(DEVPROC_IDC_SCHS), c.schs);
            d.click(IDC_DIALOG_HELP);
            d.cancel();
        });
        EXPECT_EQ(show(), 0) << "No Change changes nothing";
    }
    EXPECT_EQ(helpTopics(), (Strings{"5403", "5403", "5403"}));
    EXPECT_EQ(attachmentUpdates(), 0u);
    // Processors of two machines.
    pressOn({0, 1}, DEVPROC_IDC_GROUP_EDIT);
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // Subsystems of one machine are merged into one name, as in "P2.[0/&2]"; rows from
        // different machines have no such name and give the asterisk.
        EXPECT_EQ(d.text(DEVPROC_IDC_PROCESSOR), "*");
        d.cancel();
    });
    show();
}

TEST_F(DevProcDialogs, PromptsLoadOnceAndAFailureIsToldAndRetried)
{
    pressOn({0}, DEVPROC_IDC_EDIT);
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // The failure and the answer to its message must both be in place before the list is
        // dropped down, since that is what sends the request.
        failNext(HRB_PROMPT);
        answerHostMessage();
        dropDown(d, DEVPROC_IDC_UNIT_ADDRESS);
        // Waiting messages are handled before the error log and the list are looked at.
        user.pump();
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "shown on the dialog";
        EXPECT_TRUE(d.items(DEVPROC_IDC_UNIT_ADDRESS).empty());
        host().canPrompt({"0A", "03"});
        // The failed attempt must not count as loaded: the second drop-down asks the host again
        // and fills the list.
        dropDown(d, DEVPROC_IDC_UNIT_ADDRESS);
        EXPECT_EQ(d.items(DEVPROC_IDC_UNIT_ADDRESS), (Strings{"0A", "03"}));
        // The field holds 03, the address of device 0103, which is entry 1 of the list "0A", "03".
        EXPECT_EQ(d.selection(DEVPROC_IDC_UNIT_ADDRESS), 1) << "the entry of the edit text";
        dropDown(d, DEVPROC_IDC_UNIT_ADDRESS);
        EXPECT_EQ(d.items(DEVPROC_IDC_UNIT_ADDRESS).size(), 2u) << "loaded once";
        host().canPrompt({"21", "22"});
        dropDown(d, DEVPROC_IDC_PREF_CHPID);
        EXPECT_EQ(d.items(DEVPROC_IDC_PREF_CHPID), (Strings{"21", "22"}));
        d.cancel();
    });
    show();
    // The three requests are the failed one, its repetition and the one for the CHPID list. The
    // third drop-down of the unit address adds none.
    EXPECT_EQ(sent(HRB_PROMPT), 3u);
}

TEST_F(DevProcDialogs, ExplicitListsOfferTheReachablePartitionsAndMoveThem)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // The link to LP2 is what puts that partition in the Defined list; LP1 has no link and is
    // offered as available.
    ASSERT_EQ(HObjs_link(devices.at(0), lp2), 0);
    putRecord(devices.at(0), p1, 0, {0x03, 'Y', 'Y', 'N', 0, 3});
    // LP3 reaches none of the control unit's CHPIDs.
    model.part(p1, "LP3", 0, 3);
    uow_end("");
    pressOn({0}, DEVPROC_IDC_EDIT);
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(DEVPROC_IDC_EXPLICIT));
        EXPECT_EQ(d.items(DEVPROC_IDC_DEFINED), Strings{"P1.LP2"});
        EXPECT_EQ(d.items(DEVPROC_IDC_AVAILABLE), Strings{"P1.LP1"}) << "neither the reserved nor an unreachable one";
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_ADD));
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_REMOVE));
        // Add depends on a selection in the Available list and Remove on one in the Defined list,
        // so selecting here enables just one of them.
        d.select(DEVPROC_IDC_AVAILABLE, 0);
        EXPECT_TRUE(d.enabled(DEVPROC_IDC_ADD));
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_REMOVE));
        // A moved partition is appended, selected and given the focus in its new list. LP1
        // therefore lands at index 1 behind LP2, and Remove becomes usable at once.
        d.click(DEVPROC_IDC_ADD);
        EXPECT_EQ(d.items(DEVPROC_IDC_DEFINED), (Strings{"P1.LP2", "P1.LP1"}));
        EXPECT_TRUE(d.items(DEVPROC_IDC_AVAILABLE).empty());
        EXPECT_EQ(selected(d, DEVPROC_IDC_DEFINED), std::vector<int>{1}) << "the moved item";
        EXPECT_EQ(focused(d), DEVPROC_IDC_DEFINED);
        EXPECT_TRUE(d.enabled(DEVPROC_IDC_REMOVE));
        // A double click on index 0 moves LP2 back, leaving the two lists exchanged compared with
        // the start.
        d.doubleClick(DEVPROC_IDC_DEFINED, 0);
        EXPECT_EQ(d.items(DEVPROC_IDC_DEFINED), Strings{"P1.LP1"});
        EXPECT_EQ(d.items(DEVPROC_IDC_AVAILABLE), Strings{"P1.LP2"});
        EXPECT_EQ(selected(d, DEVPROC_IDC_AVAILABLE), std::vector<int>{0});
        // Clearing the box empties both lists and drops the moves made so far. Ticking it again
        // reads the device's own links, so LP2 is defined once more although LP1 was there a
        // moment ago.
        d.check(DEVPROC_IDC_EXPLICIT, false);
        EXPECT_TRUE(d.items(DEVPROC_IDC_DEFINED).empty());
        EXPECT_TRUE(d.items(DEVPROC_IDC_AVAILABLE).empty());
        EXPECT_FALSE(d.enabled(DEVPROC_IDC_ADD));
        d.check(DEVPROC_IDC_EXPLICIT, true);
        EXPECT_EQ(d.items(DEVPROC_IDC_DEFINED), Strings{"P1.LP2"}) << "filled again from the device";
        d.cancel();
    });
    show();
}

TEST_F(DevProcDialogs, UpdateChecksItsFieldsInOrderAndSendsNothingOnAnError)
{
    const std::string invalidHex = RingString(MSGID_SPECIFY_ONLY_HEXADECIMAL_DATA);
    const std::string invalid = RingString(MSGID_INVALID_VALUE);
    struct Case {
        const char* schs;
        const char* unitAddr;
        const char* prefChpid;
        std::string message;
        int focus;
    };
    // Each case has a wrong value in the field expected to be reported, and the first two also
    // have one in a later field. Subchannel set comes first, then unit address, then preferred
    // CHPID. In the third case the empty subchannel set passes and 05 is valid, so ZZ is reached.
    const Case cases[] = {
        {"G", "XY", "", invalidHex, DEVPROC_IDC_SCHS},
        {"1", "XY", "ZZ", invalid, DEVPROC_IDC_UNIT_ADDRESS},
        {"", "05", "ZZ", invalid, DEVPROC_IDC_PREF_CHPID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        pressOn({0}, DEVPROC_IDC_EDIT);
        user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(DEVPROC_IDC_SCHS, c.schs);
            d.setText(DEVPROC_IDC_UNIT_ADDRESS, c.unitAddr);
            d.setText(DEVPROC_IDC_PREF_CHPID, c.prefChpid);
            d.ok();
            // A refused Update leaves the editor open with the focus on the field at fault, so the
            // answer still has to cancel it.
            EXPECT_EQ(focused(d), c.focus);
            d.cancel();
        });
        user.answerBox(IDOK, box(c.message));
        show();
    }
    EXPECT_EQ(attachmentUpdates(), 0u);
}

TEST_F(DevProcDialogs, ExplicitListsMustSuitEveryProcessor)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // The partition A0 belongs to P2.0. The link gives that processor a real candidate list, while
    // P2.2 has none.
    ASSERT_EQ(HObjs_link(devices.at(0), a0), 0);
    for (tagHDEV* d : devices.toVector())
        putRecord(d, p2, 0, {0x03, 'Y', 'Y', 'N', 0, 3});
    uow_end("");
    // P1 allows no null list.
    pressOn({0}, DEVPROC_IDC_EDIT);
    updateAs([](kwbtest::Dialog& d) { d.check(DEVPROC_IDC_EXPLICIT, true); });
    user.answerBox(IDOK, box("Processor P1 does not support a null device candidate list."));
    // The answer before this one ends with Update; as that is refused, the editor needs a further
    // answer to be closed.
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    // The group of P2.0 (with A0) and P2.2 (without).
    allowNullLists(p2);
    pressOn({1, 2}, DEVPROC_IDC_GROUP_EDIT);
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [](kwbtest::Dialog& d) {
        // The group offers A0 from P2.0 alone. Applied to both, this would be an explicit list for
        // P2.0 and a null list for P2.2, which is refused even though P2 now allows null lists.
        EXPECT_EQ(d.items(DEVPROC_IDC_DEFINED), Strings{"P2.0.A0"});
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, box("Mixing explicit device candidate lists (e.g. considering P2.0) and null device candidate "
                             "lists (e.g. considering P2.2) for the device(s) is not allowed in this dialog. Please "
                             "handle them separately."));
    // Each show() uses up one of the two queued scripts, in the order queued. The store is
    // compared around both of them.
    expectStoreUnchanged([&] {
        EXPECT_EQ(show(), 0);
        EXPECT_EQ(show(), 0);
    });
    EXPECT_EQ(attachmentUpdates(), 0u);
}

// A group edit writes the same values to each selected processor, one request per channel
// subsystem, and counts as one change that can be undone.
TEST_F(DevProcDialogs, UpdateSendsOneRecordPerProcessorInTheFieldOrder)
{
    pressOn({1, 2}, DEVPROC_IDC_GROUP_EDIT);
    updateAs([](kwbtest::Dialog& d) {
        d.setText(DEVPROC_IDC_SCHS, "1");
        d.setText(DEVPROC_IDC_UNIT_ADDRESS, "2A");
        d.setText(DEVPROC_IDC_PREF_CHPID, "31");
        d.check(DEVPROC_IDC_TIMEOUT, true);
        d.check(DEVPROC_IDC_STATUS, false);
    });
    EXPECT_EQ(show(), 1);
    const std::vector<HomRecord> sent = sentAttachments();
    ASSERT_EQ(sent.size(), 2u) << "one for each channel subsystem";
    // The offsets are those of the host's record, where numbers are little-endian. Subsystem 0
    // must be sent before 2, which is the order of the rows.
    for (size_t i = 0; i < sent.size(); ++i) {
        const uint8_t* r = sent[i].data();
        EXPECT_EQ(le_get32(r + DAI_DEVICE), devices.at(0)->ulDevId);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 12), 2), "P2");
        EXPECT_EQ(le_get32(r + DAI_CSS), i == 0 ? 0u : 2u);
        EXPECT_EQ(le_get32(r + DAI_UNIT_ADDR), 0x2Au);
        EXPECT_EQ(r[DAI_PREF_GIVEN], 'Y');
        EXPECT_EQ(r[DAI_UA_GIVEN], 'Y');
        EXPECT_EQ(le_get32(r + DAI_PREF_CHPID), 0x31u);
        EXPECT_EQ(r[DAI_TIMEOUT], 'N') << "a checked time-out is written as N";
        // The flag is stored the other way round from the box: an unchecked status is sent as Y,
        // just as the checked time-out above is sent as N.
        EXPECT_EQ(r[DAI_STATUS], 'Y');
        EXPECT_EQ(le_get32(r + DAI_SCHS), 1u);
        EXPECT_EQ(le_get32(r + DAI_MODE), 0u);
    }
    EXPECT_EQ(undoText(), "Undo definition change for Devices\tAlt+Backspace");
}

TEST_F(DevProcDialogs, AnEmptyExplicitListIsMarkedByASecondRequest)
{
    // Without this permission Update is refused with a message and nothing is sent.
    allowNullLists(p1);
    pressOn({0}, DEVPROC_IDC_EDIT);
    updateAs([](kwbtest::Dialog& d) { d.check(DEVPROC_IDC_EXPLICIT, true); });
    EXPECT_EQ(show(), 1);
    const std::vector<HomRecord> sent = sentAttachments();
    // The first request writes the attachment with mode 0, and the second sets mode 3. Both are
    // needed, since there is no partition whose link could show that the list is explicit.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(le_get32(sent[0].data() + DAI_MODE), 0u);
    EXPECT_EQ(le_get32(sent[1].data() + DAI_MODE), 3u) << "an explicit list without partitions";
}

TEST_F(DevProcDialogs, AHostRefusalFocusesItsFieldAndBacksTheUnitOut)
{
    pressOn({0}, DEVPROC_IDC_EDIT);
    user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // The refusal is set up from inside the editor, just before Update sends its request. The
        // field name in the host's answer, DAISCHS, is what leads the dialog to the subchannel set
        // field.
        refuseNaming(HRB_PUTLINK, "DAISCHS");
        d.ok();
        EXPECT_EQ(focused(d), DEVPROC_IDC_SCHS);
        d.cancel();
    });
    answerHostMessage();
    // The undo text is taken before the run and compared after it: a unit that was backed out must
    // not leave an entry to undo.
    const std::string before = undoText();
    expectStoreUnchanged([&] { EXPECT_EQ(show(), 0); });
    EXPECT_EQ(undoText(), before);
}

TEST_F(DevProcDialogs, EitherRequestOfANullListFailingBacksEverythingOut)
{
    allowNullLists(p1);
    // The body runs once with the first request failing and once with the second. The second run
    // matters most, because the attachment was then already written with mode 0 and has to be
    // taken back too.
    failEachOf({HRB_PUTLINK, HRB_PUTLINK}, [&](size_t) {
        pressOn({0}, DEVPROC_IDC_EDIT);
        user.answerDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
            d.check(DEVPROC_IDC_EXPLICIT, true);
            d.ok();
            d.cancel();
        });
        answerHostMessage();
        expectStoreUnchanged([&] { EXPECT_EQ(show(), 0); });
    });
}

} // namespace devproctest
} // namespace maintest

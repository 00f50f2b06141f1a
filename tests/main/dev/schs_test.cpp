// The subchannel set change: the command's refusals and its one unit, the
// two lists by mode (devices, rows, selection), the id's check and shown
// value, what each mode sends (one request per range of OS definitions,
// one per channel subsystem), and a host refusal part-way backing the
// whole unit out.
#include "main/dev/schs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devlist_fixture.h"
#include "devos_fixture.h"
#include "devproc_fixture.h"
#include "hi/hifind.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/undo.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

constexpr char kInvalid[] = "Subchannel Set ID is invalid, respecify.";
constexpr char kBackedOut[] =
    "The host refused part of the subchannel set change after the rest had been sent. The whole change is backed out.";
// Byte offset in an attachment record at which the tests read the set ID as a 32-bit little-endian
// number.
constexpr uint32_t kDaiSchs = 44;
// Both bits are set together, 0x1 | 0x4 = 0x5, and with them a device passes the command's
// eligibility check.
constexpr uint16_t kAlternateBits = 0x1 | 0x4;

// The bits are ORed in, so whatever other host indicators the devices carry keep their values.
void makeEligible(const std::vector<tagHDEV*>& devices)
{
    for (tagHDEV* d : devices)
        d->wHostIndicators |= kAlternateBits;
}

// Appends to the caller's set without clearing it, so a second call on the same set would add to
// the first. The returned pointer is that same set, which lets a test fill it and pass its OCL in
// one expression; the set must outlive the call it is passed to.
template <class Devices> OclTemplate<tagHDEV>* listOf(const Devices& devices, OclTemplate<tagHDEV>& set)
{
    for (tagHDEV* d : devices)
        set.add(d);
    return &set;
}

// The command from the device list.
class SchsCommandTest : public DevRangeListTest {};

TEST_F(SchsCommandTest, NoSelectionAndAnIneligibleDeviceAreRefusedBeforeAnyDialog)
{
    EXPECT_FALSE(run({0}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        // Each answer is queued before the click that needs it, because the box is modal and the
        // click does not return until it has been answered.
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.click(DEVLIST_IDC_CHANGE_SCHS);
        // 0A00-0A0F eligible, the sample's 1000 range not.
        makeEligible(range);
        // Ctrl adds to the selection, so one eligible and one ineligible row are selected
        // together: a single ineligible device is enough to refuse them all.
        d.ctrlSelect(OBJLIST_IDC_LIST, rowOf(dialog, "0A00"));
        d.ctrlSelect(OBJLIST_IDC_LIST, rowOf(dialog, "1000"));
        user.answerBox(IDOK, box(RingString(MSGID_SOME_OF_SELECTED_DEVICES_ARE)));
        expectStoreUnchanged([&] { d.click(DEVLIST_IDC_CHANGE_SCHS); });
        // Neither refusal may relabel the button, since nothing has been changed.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    }));
}

TEST_F(SchsCommandTest, TheSelectionHoldsEachDeviceOnce)
{
    EXPECT_FALSE(run({0}, [&](kwbtest::Dialog& d, DeviceListDialog& dialog) {
        const int row = rowOf(dialog, "0A00");
        expand(dialog, row);
        // The range row already stands for all of 0A00-0A0F, and the two rows below it are devices
        // of that range. Adding up the rows would give 16 + 2 = 18 entries; the result has to be
        // the 16 of the range, in its order.
        for (int r : {row, row + 1, row + 4})
            d.ctrlSelect(OBJLIST_IDC_LIST, r);
        OclTemplate<tagHDEV> devices(32);
        dialog.selectedDevices(devices);
        EXPECT_EQ(devices.toVector(), range);
        d.cancel();
    }));
}

class SchsStandaloneTest : public DevFilterTest {};

TEST_F(SchsStandaloneTest, WithAWorkFileTheDeviceListEndsWithCancel)
{
    // The window class has to be registered before setUp creates the dialog, or its list control
    // could not be created.
    ExpandableListView::registerClass();
    DeviceListDialog dialog;
    user.answerDialog(DEVLIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.ctrlSelect(OBJLIST_IDC_LIST, 0);
        user.answerBox(IDOK, box(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE)));
        // There is no cancel after this click: the refusal itself ends the dialog, and setUp then
        // returns false.
        d.click(DEVLIST_IDC_CHANGE_SCHS);
    });
    EXPECT_FALSE(dialog.setUp(
        window(), RecordType::find("Device"), "Edit a Device", [](HWND, OCL, int32_t*) { return false; }, nullptr));
}

// Mode 1 on sixteen of the sample's volumes defined to OS1 online.
class SchsOsTest : public DeviceOsTest {
protected:
    void SetUp() override
    {
        // The base fills volumes, so it has to run before they are made eligible.
        DeviceOsTest::SetUp();
        makeEligible(volumes);
    }
    // The OS list confirmed with every row, the id typed and confirmed.
    void confirmOsList(const std::string& id, const std::function<void(kwbtest::Dialog&)>& atEdit = {})
    {
        // The handlers run only after this method has returned, so id and atEdit are captured by
        // value. By reference, the temporary string made from a literal such as "5" would be gone
        // by then.
        user.answerDialog(SCHS_LIST_DIALOG, [=, this](kwbtest::Dialog& list) {
            // OK in the list opens the edit dialog, so its answer is queued first, from inside the
            // list's handler.
            user.answerDialog(SCHS_EDIT_DIALOG, [=](kwbtest::Dialog& edit) {
                // Runs before the text is replaced, so the caller can still check the value the
                // dialog came up with.
                if (atEdit)
                    atEdit(edit);
                edit.setText(SCHS_IDC_ID, id);
                edit.ok();
            });
            list.ok();
        });
    }
    // The device number is the upper half of ulDevId: 0x10000000 >> 16 is 0x1000, printed as
    // "1000". An empty set would give "FFFF".
    static std::string lowest(const std::vector<tagHDEV*>& set)
    {
        uint32_t low = 0xFFFF;
        for (const tagHDEV* d : set)
            low = std::min(low, d->ulDevId >> 16);
        char text[8] = {};
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(low));
        return text;
    }
    // Looks at OS1 only. 99 stands for a device with no definition or no template there; a set ID
    // of one hex digit ends at 15, so the two cannot be confused.
    static uint32_t schsOf(const tagHDEV* d)
    {
        const tagHDEVOS* link = hiHDevOS_find("OS1", d->ulDevId);
        return link != nullptr && link->lpHDevOSTemp != nullptr ? link->lpHDevOSTemp->ulSCHS : 99;
    }
};

TEST_F(SchsOsTest, TheOsListShowsTheDevicesAndEveryConfigurationInEbcdicOrderAllSelected)
{
    tagHOPSYS* second = addOpsys("OSA", DEVFLTR_KIND_HOLLO, "Second");
    define(first(4), {}, 0);
    // OSA has just one of the five devices, and this is enough for it to be listed.
    define({volumes[0]}, {}, 0, second);
    std::vector<tagHDEV*> set = first(4);
    // Skipping from the fourth volume to volumes[8] makes five devices with a hole in their
    // numbers, which brings up the text about the gap.
    set.push_back(volumes[8]);
    OclTemplate<tagHDEV> devices(8);
    user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Object List for Subchannel Set ID Change");
        EXPECT_EQ(d.text(SCHS_IDC_PROMPT),
                  "Select that operating system(s) for which the subchannel set ID needs to be modified.");
        EXPECT_EQ(d.text(SCHS_IDC_HEAD_NAME), "OS");
        EXPECT_EQ(d.text(SCHS_IDC_FIRST), lowest(set));
        EXPECT_EQ(d.text(SCHS_IDC_COUNT), "5");
        EXPECT_EQ(d.text(SCHS_IDC_GAP), "(Device IDs are not consecutive.)");
        // Letters before digits in EBCDIC.
        EXPECT_EQ(d.items(SCHS_IDC_LIST), (Strings{"OSA\tHollo\t\tSecond", "OS1\tKRQ\t\tFirst system"}));
        // Both rows come up selected, so a plain OK applies the change to every configuration;
        // confirmOsList relies on this.
        EXPECT_EQ(SendMessage(d.item(SCHS_IDC_LIST), LB_GETSELCOUNT, 0, 0), 2);
        // Index -1 addresses every row, so this clears the whole selection. OK is then refused and
        // the dialog stays open for the help and cancel that follow.
        SendMessage(d.item(SCHS_IDC_LIST), LB_SETSEL, FALSE, -1);
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.ok();
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(devlist_chooseSchsObjects(window(), listOf(set, devices)->getOcl(), SCHS_MODE_OS), 0);
    EXPECT_EQ(helpTopics(), Strings{"5970"});
}

TEST_F(SchsOsTest, TheIdIsOneHexDigitShownAsItIsReadAndEachRangeIsSentOnce)
{
    // Numbers with gaps, one type, model and configuration: one range.
    const std::vector<tagHDEV*> set = {volumes[0], volumes[2], volumes[5]};
    define(set, {{"OFFLINE", "NO"}}, 11);
    OclTemplate<tagHDEV> devices(4);
    OclTemplate<tagHOPSYS> chosen(1);
    chosen.add(opsys);
    user.answerDialog(SCHS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Subchannel Set ID");
        EXPECT_EQ(d.text(SCHS_IDC_EDIT_PROMPT), "Specify a subchannel set ID for the selected operating system(s):");
        EXPECT_EQ(d.text(SCHS_IDC_ID), "B") << "set 11 in hexadecimal";
        // A letter past F, an empty field and a blank are each refused. The dialog stays open with
        // the focus back on the field, so the loop can try the next one.
        for (const char* wrong : {"G", "", " "}) {
            SCOPED_TRACE(wrong);
            d.setText(SCHS_IDC_ID, wrong);
            user.answerBox(IDOK, box(kInvalid));
            d.ok();
            EXPECT_EQ(focused(d), SCHS_IDC_ID);
        }
        // Refused input must not have reached the host.
        EXPECT_EQ(sent(HRB_PUTLINK), 0u);
        d.click(IDC_DIALOG_HELP);
        d.setText(SCHS_IDC_ID, "A");
        d.ok();
    });
    // Called directly, devlist_editSchs runs in a unit that its caller opens and ends;
    // devlist_changeSchs needs no such frame in the tests below.
    uow_start(__FILE_NAME__, __LINE__);
    EXPECT_EQ(devlist_editSchs(window(), SCHS_MODE_OS, listOf(set, devices)->getOcl(), chosen.getOcl()), IDOK);
    uow_end("test");
    EXPECT_EQ(sent(HRB_PUTLINK), 1u) << "one range for the three";
    for (const tagHDEV* d : set)
        EXPECT_EQ(schsOf(d), 10u);
    EXPECT_EQ(helpTopics(), Strings{"5971"});
    // devices still holds the three that listOf added above, so it is the null list of
    // configurations alone that gives 0. No dialog is queued, because none may open.
    EXPECT_EQ(devlist_editSchs(window(), SCHS_MODE_OS, devices.getOcl(), nullptr), 0) << "nothing chosen";
}

TEST_F(SchsOsTest, TheCommandIsOneUnitAndBothListsCancelledChangeNothing)
{
    define(first(3), {}, 0);
    OclTemplate<tagHDEV> devices(4);
    listOf(first(3), devices);
    // Starts as the opposite of the expected result, so the check below proves that the call wrote
    // it.
    bool noDeepData = true;
    // The command shows the channel subsystem list first and the OS list second, and cancelling
    // the first does not skip the second.
    for (int i = 0; i < 2; ++i)
        user.answerDialog(SCHS_LIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    expectStoreUnchanged([&] { EXPECT_FALSE(devlist_changeSchs(window(), devices.getOcl(), &noDeepData)); });
    EXPECT_FALSE(noDeepData);

    user.answerDialog(SCHS_LIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    confirmOsList("5");
    EXPECT_TRUE(devlist_changeSchs(window(), devices.getOcl(), &noDeepData));
    EXPECT_EQ(undoText(), "Undo Edit Subchannel Set ID\tAlt+Backspace");
    for (const tagHDEV* d : first(3))
        EXPECT_EQ(schsOf(d), 5u);
}

TEST_F(SchsOsTest, AHostRefusalAfterARangeWasSentBacksTheWholeUnitOut)
{
    tagHOPSYS* second = addOpsys("OSA", DEVFLTR_KIND_KRQ, "Second");
    // Two ranges: 1000-1002 in both configurations, 1003-1005 in OS1 only.
    define(first(6), {}, 0);
    define(first(3), {}, 0, second);
    OclTemplate<tagHDEV> devices(8);
    listOf(first(6), devices);
    // Run k refuses request k. With k = 0 the first range is refused and nothing has been sent
    // before it; with k = 1 the first range is already with the host and has to be taken back.
    failEachOf({HRB_PUTLINK, HRB_PUTLINK}, [&](size_t k) {
        user.answerDialog(SCHS_LIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& list) {
            user.answerDialog(SCHS_EDIT_DIALOG, [&](kwbtest::Dialog& edit) {
                edit.setText(SCHS_IDC_ID, "3");
                edit.ok();
                // A refusal leaves the edit dialog open, and the list under it as well, so both
                // are cancelled by hand.
                edit.cancel();
            });
            answerHostMessage();
            list.ok();
            list.cancel();
            // Only the run in which a request had already gone through expects this box, and it
            // comes after the last list has closed.
            if (k == 1)
                user.answerBox(IDOK, box(kBackedOut));
        });
        bool noDeepData = false;
        expectStoreUnchanged([&] { EXPECT_FALSE(devlist_changeSchs(window(), devices.getOcl(), &noDeepData)); });
        EXPECT_EQ(undo_inProgressIsEmpty(), 1) << "no unit is left open";
    });
}

// Mode 0 on the attachments of 0100, 0101 and 0103 to P1, P2.0, P2.2 and P3.
class SchsCssTest : public DevProcTest {
protected:
    void SetUp() override
    {
        DevProcTest::SetUp();
        makeEligible(devices.toVector());
        // These three texts make up the P2 rows expected below: type and model joined by a hyphen,
        // then the location.
        std::strcpy(p2->szProcUnit, "2964");
        std::strcpy(p2->szProcModel, "N30");
        std::strcpy(p2->szLocation, "Second floor");
    }
    // Copies the first record of each link request that starts with the four characters "DAI ", so
    // link requests of other kinds are not counted.
    std::vector<HomRecord> sentAttachments()
    {
        std::vector<HomRecord> out;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_PUTLINK && !r.records.empty() &&
                std::string(r.records[0].begin(), r.records[0].begin() + 4) == "DAI ")
                out.push_back(r.records[0]);
        return out;
    }
};

TEST_F(SchsCssTest, OnlyChannelSubsystemsOfMultiSubsystemProcessorsOfOtherTypesAreListed)
{
    // The same processor is tried with three types: with 2964 its subsystems are listed, with 6436
    // or 6438 the list is empty. P1 and P3 have attachments too but appear in no case.
    for (const char* type : {"2964", "6436", "6438"}) {
        SCOPED_TRACE(type);
        std::strcpy(p2->szProcUnit, type);
        user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(SCHS_IDC_PROMPT),
                      "Select that processor(s) for which the subchannel set ID needs to be modified.");
            EXPECT_EQ(d.text(SCHS_IDC_HEAD_TYPE), "Type/Model");
            if (std::string(type) == "2964")
                EXPECT_EQ(d.items(SCHS_IDC_LIST),
                          (Strings{"P2.0\t2964-N30\tSecond floor", "P2.2\t2964-N30\tSecond floor"}));
            else
                EXPECT_TRUE(d.items(SCHS_IDC_LIST).empty());
            d.cancel();
        });
        EXPECT_EQ(devlist_chooseSchsObjects(window(), devices.getOcl(), SCHS_MODE_CSS), 0);
    }
}

TEST_F(SchsCssTest, EachChosenSubsystemGetsOneRequestFromTheFirstDevicesAttachment)
{
    // The last value, 2, is the set ID the edit dialog has to come up with.
    putRecord(devices.at(0), p2, 0, DaiValues{0x03, 'Y', 'Y', 'N', 0, 0, 2});
    OclTemplate<tagHCP> chosen(2);
    chosen.add(p2css0);
    chosen.add(p2css2);
    user.answerDialog(SCHS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SCHS_IDC_EDIT_PROMPT), "Specify a subchannel set ID for the selected processor(s):");
        EXPECT_EQ(d.text(SCHS_IDC_ID), "2");
        // A lower-case digit is accepted as well: "a" is sent as 10.
        d.setText(SCHS_IDC_ID, "a");
        d.ok();
    });
    uow_start(__FILE_NAME__, __LINE__);
    EXPECT_EQ(devlist_editSchs(window(), SCHS_MODE_CSS, devices.getOcl(), chosen.getOcl()), IDOK);
    uow_end("test");
    const std::vector<HomRecord> records = sentAttachments();
    // Three devices in two subsystems still make two requests. The assertion also keeps the loop
    // below from passing on an empty list.
    ASSERT_EQ(records.size(), 2u);
    for (const HomRecord& r : records) {
        EXPECT_EQ(le_get32(r.data() + kDaiSchs), 10u);
        EXPECT_EQ(r[27], 'Y') << "the unit address given as the host record has it";
    }
}

TEST_F(SchsCssTest, AHostRefusalAfterOneSubsystemWasSentBacksTheWholeUnitOut)
{
    // One request goes out for each of P2.0 and P2.2, so k = 1 is the run in which P2.0 was
    // accepted and P2.2 refused.
    failEachOf({HRB_PUTLINK, HRB_PUTLINK}, [&](size_t k) {
        user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& list) {
            user.answerDialog(SCHS_EDIT_DIALOG, [&](kwbtest::Dialog& edit) {
                edit.setText(SCHS_IDC_ID, "1");
                edit.ok();
                edit.cancel();
            });
            answerHostMessage();
            list.ok();
            list.cancel();
            // No OS configuration: the second list has no rows.
            user.answerDialog(SCHS_LIST_DIALOG, [&](kwbtest::Dialog& d) {
                EXPECT_TRUE(d.items(SCHS_IDC_LIST).empty());
                d.cancel();
                // The refusal happens under the first list, but the box comes only when the second
                // list has closed: the unit spans both.
                if (k == 1)
                    user.answerBox(IDOK, box(kBackedOut));
            });
        });
        bool noDeepData = false;
        expectStoreUnchanged([&] { EXPECT_FALSE(devlist_changeSchs(window(), devices.getOcl(), &noDeepData)); });
        EXPECT_EQ(undo_inProgressIsEmpty(), 1) << "no unit is left open";
    });
}

} // namespace
} // namespace maintest

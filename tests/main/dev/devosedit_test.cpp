// DEVICE_OSCONFIG on 16 of the bundled sample's volumes online, defined (or
// not) to an OS configuration "OS1" that the test adds here and on the HOM
// server stand-in: the grid of the host's parameters and its scrolling, the
// notes on devices that differ, the Update boxes that follow the edits, the
// checks and questions of OK, the one unit of work it sends, and the host's
// refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/screen.h>

#include "devos_fixture.h"
#include "hi/hopsyshost.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhtrans.h"
#include "main/dev/devoscheck.h"
#include "main/devos.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "support/fake_host.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

using DeviceOsDialogTest = DeviceOsTest;

TEST_F(DeviceOsDialogTest, FortyParametersScrollInAWindowOfTwelveRows)
{
    // Row 0 gets the required mark and row 1 becomes a feature, whose "Yes" must show as a checked
    // box; the rest stay plain rows for the scrolling.
    Parms parms = plainParms(40);
    parms[0].required = 'Y';
    parms[1].feature = 'Y';
    parms[1].value = "Yes";
    define(volumes, parms);
    // The log is cleared after the setup, so the counts at the end cover the dialog's own
    // requests.
    host().server().clearLog();
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Define Device <==> OS Configuration Parameters");
        char number[8] = {};
        // The dialog shows the device number, which is the upper half of the identifier.
        std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(volumes[0]->ulDevId >> 16));
        EXPECT_EQ(d.text(DEVOS_IDC_NUMBER), number);
        EXPECT_EQ(d.text(DEVOS_IDC_COUNT), "16");
        EXPECT_EQ(d.text(DEVOS_IDC_OPSYS), "OS1");
        EXPECT_EQ(d.text(DEVOS_IDC_OS_TYPE), "KRQ");
        EXPECT_EQ(d.text(DEVOS_IDC_DESCRIPTION), "First system");
        EXPECT_EQ(d.text(DEVOS_IDC_SCHS), "0");
        EXPECT_EQ(d.text(DEVOS_IDC_SCHS_LABEL), "Subchannel Set ID");
        for (int id : {DEVOS_IDC_FIRST_LABEL, DEVOS_IDC_SECOND_LABEL, DEVOS_IDC_CHECK_PROTOTYPE,
                       DEVOS_IDC_EDIT_PROTOTYPE, DEVOS_IDC_HELP_PROTOTYPE})
            EXPECT_EQ(GetDlgItem(d.hwnd(), id), nullptr) << "prototype " << id << " destroyed";
        SCROLLINFO range{};
        range.cbSize = sizeof range;
        range.fMask = SIF_RANGE;
        GetScrollInfo(d.item(DEVOS_IDC_SCROLL), SB_CTL, &range);
        EXPECT_EQ(range.nMin, 0);
        // The highest scroll position is 40 parameters less the 12 rows of the window.
        EXPECT_EQ(range.nMax, 28);
        EXPECT_TRUE(rowShown(d, 11));
        EXPECT_FALSE(rowShown(d, 12));
        EXPECT_EQ(d.text(gridId(0, 0)), "P00");
        EXPECT_EQ(d.text(gridId(0, 3)), "a parameter");
        EXPECT_EQ(d.text(gridId(1, 1)), "P01") << "a feature is a check box named after it";
        EXPECT_TRUE(d.checked(gridId(1, 1)));
        EXPECT_EQ(GetDlgItem(d.hwnd(), gridId(1, 0)), nullptr) << "no label beside it";
        char className[32] = {};
        GetClassName(d.item(gridId(0, 2)), className, sizeof className);
        EXPECT_STREQ(className, DEVOS_REQCHECK_CLASS);
        // Forces the control to paint now; without it there might be no draw records yet for the
        // loop below to search.
        UpdateWindow(d.item(gridId(0, 2)));
        bool mark = false;
        for (const PlatDrawRecord& r : plat_paintRecords(d.item(gridId(0, 2))))
            mark = mark || r.op == PLAT_DRAW_BLIT;
        EXPECT_TRUE(mark) << "the required mark paints a check mark";
        EXPECT_EQ(GetDlgItem(d.hwnd(), gridId(2, 2)), nullptr) << "a mark only where a value is required";
        EXPECT_EQ(focused(d), gridId(0, 1));
        // A page moves the top from row 0 to row 11, so rows 11 to 22 show and the former last row
        // stays in sight as the first.
        scroll(d, SB_PAGEDOWN);
        EXPECT_FALSE(rowShown(d, 10));
        EXPECT_TRUE(rowShown(d, 11)) << "a page is the window less one row";
        EXPECT_TRUE(rowShown(d, 22));
        EXPECT_FALSE(rowShown(d, 23));
        // Both rectangles are in screen coordinates, so they compare directly: the row now on top
        // must have been moved down no further up than the frame begins.
        RECT top{}, frame{};
        GetWindowRect(d.item(gridId(11, 1)), &top);
        GetWindowRect(d.item(DEVOS_IDC_FRAME), &frame);
        EXPECT_GE(top.top, frame.top);
        // At the bottom the top row is 28 and the last one 39, twelve rows in all.
        scroll(d, SB_BOTTOM);
        EXPECT_TRUE(rowShown(d, 39));
        EXPECT_TRUE(rowShown(d, 28));
        EXPECT_FALSE(rowShown(d, 27));
        scroll(d, SB_LINEDOWN);
        EXPECT_TRUE(rowShown(d, 28)) << "clamped at the bottom";
        scroll(d, SB_TOP);
        EXPECT_TRUE(rowShown(d, 0));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(run(volumes), 0);
    EXPECT_EQ(helpTopics(), Strings{"5522"});
    EXPECT_EQ(sent(HRB_PUTLINK), 0u);
}

// What a planner sees on the screen: each shown row's value box white down
// its right-hand column and its name in dark strokes, and the note below the
// grid, none of them covered by the frame round the grid or cut by the
// dialog's edge.
TEST_F(DeviceOsDialogTest, EveryShownRowAndTheNoteAreSeenOnTheScreen)
{
    struct Case {
        const char* what;
        int parameters;
        bool note; // a second device, not yet defined, beside the first
        int shown;
    };
    const Case cases[] = {
        {"one parameter", 1, false, 1},
        {"three parameters", 3, false, 3},
        {"more than a window", 40, false, 12},
        {"one parameter and the note", 1, true, 1},
    };
    // Counts up through the volumes, so each case works on devices that no earlier case defined.
    // The four cases use five volumes, the last one taking a second, undefined device.
    size_t device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<tagHDEV*> devices{volumes.at(device++)};
        define(devices, plainParms(c.parameters));
        if (c.note)
            devices.push_back(volumes.at(device++));
        user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
            // Draws the windows into the screen image that the pixel checks below read.
            plat_composeScreen();
            RECT client{};
            GetClientRect(d.hwnd(), &client);
            // Treats the rectangle as two points and moves them from client to screen coordinates,
            // the system that GetWindowRect and the pixel reader use.
            MapWindowPoints(d.hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
            // Tells whether a control shows text: it stops at the first pixel with a green value
            // under 0x40. It also expects the control to lie between the client area's top and
            // bottom, so a row cut off by the dialog's edge fails.
            const auto inked = [&](int id) {
                RECT r{};
                GetWindowRect(d.item(id), &r);
                EXPECT_GE(r.top, client.top);
                EXPECT_LE(r.bottom, client.bottom);
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        if (GetGValue(plat_screenPixel(x, y)) < 0x40) // a smoothed stroke of the text
                            return true;
                return false;
            };
            int seen = 0;
            // Stops at the first hidden row or after the last parameter, so seen becomes 12 for
            // forty parameters and 3 for three.
            for (int row = 0; row < c.parameters && rowShown(d, row); ++row, ++seen) {
                SCOPED_TRACE(row);
                RECT value{};
                GetWindowRect(d.item(gridId(row, 1)), &value);
                // Reads one column 4 pixels in from the right edge, leaving out 2 pixels at top
                // and bottom for the border. A frame painted over the box would change the colour
                // here.
                for (int y = value.top + 2; y < value.bottom - 2; ++y)
                    EXPECT_EQ(plat_screenPixel(value.right - 4, y), GetSysColor(COLOR_WINDOW)) << "y " << y;
                EXPECT_TRUE(inked(gridId(row, 0))) << "the name shows";
            }
            EXPECT_EQ(seen, c.shown);
            EXPECT_EQ(d.visible(DEVOS_IDC_UNDEFINED_NOTE), c.note);
            if (c.note) {
                EXPECT_TRUE(inked(DEVOS_IDC_UNDEFINED_NOTE)) << "the note shows";
            }
            d.cancel();
        });
        EXPECT_EQ(run(devices), 0);
    }
}

// One way for five devices to differ. shownNote is the control expected to be visible, or 0 for
// none; note is the message it carries, read just for the note on differing devices, since the
// other text is written out in the test.
struct NoteCase {
    const char* what;
    bool twoUndefined;
    bool valueDiffers;
    bool setDiffers;
    int shownNote;
    int32_t note;
};

class DeviceOsNoteTest : public DeviceOsDialogTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(DeviceOsNoteTest, TheNotesSayHowTheDevicesDiffer)
{
    const NoteCase& c = GetParam();
    const Parms parms = {{"OFFLINE", "NO"}, {"DYNAMIC", "YES"}};
    // The run covers five devices. Either three are defined and two are not, or four are defined
    // here and the fifth below, with its own value or subchannel set where the case asks for it.
    define(first(c.twoUndefined ? 3 : 4), parms);
    if (!c.twoUndefined) {
        Parms other = parms;
        if (c.valueDiffers)
            other[1].value = "NO";
        // With setDiffers the fifth device gets set 1 against 0 for the others; with valueDiffers
        // its DYNAMIC is NO against YES. With neither, all five agree.
        define({volumes[4]}, other, c.setDiffers ? 1 : 0);
    }
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.visible(DEVOS_IDC_UNDEFINED_NOTE), c.shownNote == DEVOS_IDC_UNDEFINED_NOTE);
        EXPECT_EQ(d.visible(DEVOS_IDC_DIFFER_NOTE), c.shownNote == DEVOS_IDC_DIFFER_NOTE);
        if (c.shownNote == DEVOS_IDC_UNDEFINED_NOTE) {
            EXPECT_EQ(d.text(c.shownNote), "2 of the 5 devices are not yet defined to this operating system");
        } else if (c.shownNote != 0) {
            EXPECT_EQ(d.text(c.shownNote), RingString(c.note));
        }
        // The star marks the parameter that differs and no other: OFFLINE is the same on the
        // devices in every case.
        EXPECT_EQ(d.text(gridId(1, 0)), c.valueDiffers ? "*DYNAMIC" : "DYNAMIC");
        EXPECT_EQ(d.text(gridId(0, 0)), "OFFLINE");
        EXPECT_EQ(d.text(DEVOS_IDC_SCHS_LABEL), c.setDiffers ? "*Subchannel Set ID" : "Subchannel Set ID");
        // The Update controls are hidden while some devices are undefined, since then there is no
        // choice of single parameters to update.
        for (int id : {DEVOS_IDC_UPDATE_HEADER, DEVOS_IDC_UPDATE_SCHS, DEVOS_IDC_UPDATE_SCHS_LABEL, gridId(0, 5)})
            EXPECT_EQ(d.visible(id), !c.twoUndefined) << id;
        d.cancel();
    });
    EXPECT_EQ(run(first(5)), 0);
}

// The what text also becomes part of the test's name, so it must consist of letters, digits and
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceOsNoteTest,
    testing::Values(NoteCase{"TwoOfFiveUndefined", true, false, false, DEVOS_IDC_UNDEFINED_NOTE, 0},
                    NoteCase{"ValuesAndSets", false, true, true, DEVOS_IDC_DIFFER_NOTE, MSGID_NOT_ALL_OF_DEVICES_USE},
                    NoteCase{"ValuesOnly", false, true, false, DEVOS_IDC_DIFFER_NOTE,
                             MSGID_NOT_ALL_OF_DEVICES_USE_5809},
                    NoteCase{"SetsOnly", false, false, true, DEVOS_IDC_DIFFER_NOTE, MSGID_NOT_ALL_OF_DEVICES_USE_5810},
                    NoteCase{"AllAgree", false, false, false, 0, 0}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.what); });

TEST_F(DeviceOsDialogTest, TheUpdateBoxesFollowTheEditsOfDevicesThatAgree)
{
    // The three rows cover the three kinds of control: a plain value, a promptable combo box and a
    // feature check box.
    Parms parms = {{"OFFLINE", "NO"}, {"UNITNAME", "DISK", 'Y'}, {"SHARED", "No", 'N', 'N', 'Y'}};
    define(first(4), parms);
    // Two answers for two drop-downs, used in order; the longer second list shows that the first
    // one was not kept.
    answerPrompt({"DISK", "TAPE"});
    answerPrompt({"DISK", "TAPE", "CART"});
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        typeValue(d, 0, "YES");
        EXPECT_TRUE(update(d, 0)) << "a new value is marked for the update";
        typeValue(d, 0, "NO");
        EXPECT_FALSE(update(d, 0)) << "the old value again clears the mark";
        // Marking a row whose value is unchanged raises the first of the two boxes queued below,
        // and the mark does not stay.
        d.click(gridId(0, 5));
        EXPECT_FALSE(update(d, 0)) << "refused by hand: the value is what the devices have";
        typeValue(d, 0, "MAYBE");
        ASSERT_TRUE(update(d, 0));
        // Clearing a mark is also a way back: the typed MAYBE gives way to NO, the value the
        // devices share.
        d.check(gridId(0, 5), false);
        EXPECT_EQ(d.text(gridId(0, 1)), "NO") << "clearing the mark restores the value";

        d.check(gridId(2, 1));
        EXPECT_TRUE(update(d, 2)) << "a feature turned on";
        d.check(gridId(2, 1), false);
        EXPECT_FALSE(update(d, 2));

        dropDown(d, gridId(1, 1));
        EXPECT_EQ(d.items(gridId(1, 1)), (Strings{"DISK", "TAPE"}));
        dropDown(d, gridId(1, 1));
        EXPECT_EQ(d.items(gridId(1, 1)), (Strings{"DISK", "TAPE", "CART"})) << "each drop-down asks again";

        d.setText(DEVOS_IDC_SCHS, "1");
        EXPECT_TRUE(d.checked(DEVOS_IDC_UPDATE_SCHS)) << "another set than the host proposes";
        d.check(DEVOS_IDC_UPDATE_SCHS, false);
        EXPECT_EQ(d.text(DEVOS_IDC_SCHS), "0") << "back to the proposal";
        // The set was just put back to 0, so there is nothing to update; this click raises the
        // second box.
        d.click(DEVOS_IDC_UPDATE_SCHS);
        EXPECT_FALSE(d.checked(DEVOS_IDC_UPDATE_SCHS)) << "refused: the sets agree";
        d.cancel();
    });
    // Queued after the dialog's script but still in time, as the script does not run until run
    // opens the dialog.
    user.answerBox(IDOK, box(RingString(MSGID_YOU_CAN_FLAG_SUBCHANNEL_SET)));
    user.answerBox(IDOK, box(RingString(MSGID_YOU_CAN_FLAG_SUBCHANNEL_SET)));
    EXPECT_EQ(run(first(4)), 0);
}

TEST_F(DeviceOsDialogTest, AFailingPromptShowsTheHostErrorAndLeavesTheListEmpty)
{
    define(first(2), {{"UNITNAME", "DISK", 'Y'}});
    // The failure hits the request for the list of values, not the opening of the dialog, so the
    // dialog is there to show the error and then to be cancelled.
    failNext(HRB_PROMPT);
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        dropDown(d, gridId(0, 1));
        EXPECT_EQ(d.items(gridId(0, 1)), Strings{});
        user.pump();
        d.cancel();
    });
    answerHostMessage();
    EXPECT_EQ(run(first(2)), 0);
}

TEST_F(DeviceOsDialogTest, UndefinedDevicesNeedTheirSubchannelSetFlagged)
{
    // One of the two devices is defined, which leaves the other in need of a subchannel set.
    define(first(1), {{"OFFLINE", "NO"}});
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        ASSERT_TRUE(d.checked(DEVOS_IDC_UPDATE_SCHS));
        // BM_SETCHECK changes the box without telling the dialog, so the click notification is
        // sent by hand. The handler then finds the box cleared, shows its message and checks it
        // again.
        SendMessage(d.item(DEVOS_IDC_UPDATE_SCHS), BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVOS_IDC_UPDATE_SCHS, BN_CLICKED),
                    reinterpret_cast<LPARAM>(d.item(DEVOS_IDC_UPDATE_SCHS)));
        EXPECT_TRUE(d.checked(DEVOS_IDC_UPDATE_SCHS)) << "checked again";
        d.cancel();
    });
    user.answerBox(IDOK, box(RingString(MSGID_DEVICE_S_IS_ARE_NOT)));
    EXPECT_EQ(run(first(2)), 0);
}

TEST_F(DeviceOsDialogTest, OkRefusesAnInvalidSetAndAMissingRequiredValue)
{
    Parms parms = plainParms(30);
    parms[20].required = 'Y';
    define(first(3), parms);
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        // The set is a single hex digit, so G is refused. OK stops there with the focus on the
        // field and does not reach the parameters.
        d.setText(DEVOS_IDC_SCHS, "G");
        d.ok();
        EXPECT_EQ(focused(d), DEVOS_IDC_SCHS);
        d.setText(DEVOS_IDC_SCHS, "0");
        // Row 20 lies below the twelve rows first shown, so OK has to scroll before it can give
        // the focus to the empty value.
        ASSERT_FALSE(rowShown(d, 20));
        SetWindowText(d.item(gridId(20, 1)), "");
        d.ok();
        EXPECT_TRUE(rowShown(d, 20)) << "scrolled into view";
        EXPECT_EQ(focused(d), gridId(20, 1));
        d.cancel();
    });
    // The order of the boxes follows the two presses of OK: first the set, then the missing value.
    user.answerBox(IDOK, box(RingString(MSGID_SUBCHANNEL_SET_ID_IS_INVALID)));
    user.answerBox(IDOK, box(RingString(MSGID_INPUT_REQUIRED)));
    EXPECT_EQ(run(first(3)), 0);
    EXPECT_EQ(sent(HRB_PUTLINK), 0u);
}

TEST_F(DeviceOsDialogTest, NothingChangedOnDevicesThatAgreeSendsNothing)
{
    define(first(3), {{"OFFLINE", "NO"}, {"DYNAMIC", "YES"}}, 0xA);
    host().server().clearLog();
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVOS_IDC_SCHS), "A") << "the set in the one hex digit OK reads back";
        d.ok();
    });
    int32_t changed = 7;
    // The result is 1 because OK closed the dialog, although nothing was sent. A caller learns of
    // a change from the flag, which stays untouched here and therefore needs a starting value of
    // its own.
    EXPECT_EQ(run(first(3), &changed), 1);
    EXPECT_EQ(changed, 7) << "the caller's flag is only ever set";
    EXPECT_EQ(sent(HRB_PUTLINK), 0u);
}

TEST_F(DeviceOsDialogTest, OkAsksAboutValuesChangedButNotMarkedAndMarkedButNotChanged)
{
    // A combo box's typing marks nothing; DYNAMIC stays flagged from
    // before.
    define(first(2), {{"OFFLINE", "NO", 'Y'}, {"DYNAMIC", "YES"}, {"UIRATE", "10", 'Y'}, {"SHARED", "NO"}});
    // The question is put together from three messages: the parameters changed but not marked,
    // those marked but not changed, and the closing question.
    const std::string both = RingStringFilled(MSGID_YOU_MODIFIED_AT_LEAST_ONE_3533, "OFFLINE") +
                             RingStringFilled(MSGID_AND_YOU_ALSO_MARKED_AT, "DYNAMIC") +
                             RingString(MSGID_IS_THIS_WHAT_YOU_WANT);
    // OFFLINE is named again because its typed YES is still in place from the first try; the names
    // are joined with a comma.
    const std::string modifiedOnly =
        RingStringFilled(MSGID_YOU_MODIFIED_AT_LEAST_ONE, "default value set for: OFFLINE, UIRATE") +
        RingString(MSGID_IS_THIS_WHAT_YOU_WANT);
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        typeInto(d, gridId(0, 1), "YES");
        EXPECT_FALSE(update(d, 0));
        // Sets the mark behind the dialog's back, as a click on an unchanged value would be
        // refused. This gives OK a row that is marked but not changed.
        SendMessage(d.item(gridId(1, 5)), BM_SETCHECK, BST_CHECKED, 0);
        d.ok();
        SendMessage(d.item(gridId(1, 5)), BM_SETCHECK, BST_UNCHECKED, 0);
        typeInto(d, gridId(2, 1), "20");
        d.ok();
        d.cancel();
    });
    // No returns to the open dialog, so the script can go on to the second OK and then to Cancel.
    user.answerBox(IDNO, box(both));
    user.answerBox(IDNO, box(modifiedOnly));
    EXPECT_EQ(run(first(2)), 0);
    EXPECT_EQ(sent(HRB_PUTLINK), 0u);
}

TEST_F(DeviceOsDialogTest, DefiningTheRestAsksOnceAndSendsEveryParameterInOneUnit)
{
    const Parms parms = {{"OFFLINE", "NO"}, {"DYNAMIC", "YES"}};
    // Three of the five devices are defined, so OK would define the other two as well and has to
    // ask first.
    define(first(3), parms);
    host().server().clearLog();
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        typeValue(d, 0, "YES");
        d.ok();
    });
    user.answerBox(IDYES, box("This operation will define all of the devices to the operating system using the "
                              "parameters shown.  Is this what you want?"));
    int32_t changed = 0;
    EXPECT_EQ(run(first(5), &changed), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(sent(HRB_PUTLINK), 1u) << "one ranged request";
    EXPECT_EQ(undoText(), "Undo update device-OS connection\tAlt+Backspace");
    // One template for the whole group: the link of each of the five devices must exist and point
    // to the same record as that of the first volume.
    for (tagHDEV* d : first(5)) {
        const tagHDEVOS* link = hiHDevOS_find("OS1", d->ulDevId);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(link->lpHDevOSTemp, nullptr);
        EXPECT_EQ(link->lpHDevOSTemp, hiHDevOS_find("OS1", volumes[0]->ulDevId)->lpHDevOSTemp)
            << "every device shares the new template";
    }
}

TEST_F(DeviceOsDialogTest, ARefusedDefinitionFocusesTheParameterInErrorAndBacksOut)
{
    define(first(2), plainParms(30));
    // The refusal made here names no parameter, so the dialog has no row to scroll to and row 0
    // stays in view.
    failNext(HRB_PUTLINK);
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        typeValue(d, 5, "W");
        d.ok();
        EXPECT_TRUE(rowShown(d, 0)) << "the host named no parameter: the window stays";
        d.cancel();
    });
    answerHostMessage();
    // Wraps the whole run, so the model must be the same after the refused request and the Cancel
    // as it was before the dialog.
    expectStoreUnchanged([&] { EXPECT_EQ(run(first(2)), 0); });
}

TEST_F(DeviceOsDialogTest, AnOkAfterARefusalSendsTheDefinitionOnce)
{
    define(first(2), plainParms(3));
    host().server().clearLog();
    failNext(HRB_PUTLINK);
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        typeValue(d, 1, "W");
        d.ok();
        // A stop here, since pressing OK again needs a dialog that is still open.
        ASSERT_TRUE(IsWindow(d.hwnd())) << "open after the refusal";
        d.ok();
    });
    answerHostMessage();
    int32_t changed = 0;
    EXPECT_EQ(run(first(2), &changed), 1);
    EXPECT_EQ(changed, 1);
    // One request for the refused try and one for the second, which sends the edit kept in the
    // grid without typing it anew.
    EXPECT_EQ(sent(HRB_PUTLINK), 2u);
    EXPECT_EQ(sent(HRB_GETLINK), 1u) << "one start for both tries";
    // Looks at the second volume to show that the definition reached more than the first device:
    // three parameters, with the typed W at index 1.
    const tagHDEVOSTEMP* temp = devos_definitionOf(volumes[1], opsys)->lpHDevOSTemp;
    ASSERT_EQ(vla_size(temp->vlaHDevOSParms), 3);
    EXPECT_STREQ(reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, 1))->szParmValue, "W");
}

TEST_F(DeviceOsDialogTest, AParameterBlockOfMoreEntriesThanItHoldsIsRefused)
{
    // The host layer cuts what it reads to the record; a block that says
    // more than it holds comes only from a broken layer under it.
    define(first(1), plainParms(2));
    kwbtest::FakeHost fake;
    // One more than the block can hold, the smallest count that must be turned down.
    fake.connectionAttrs.ulNumParm = HDEVOSATTRS_MAX_PARMS + 1;
    const std::unique_ptr<RHHostCalls, RHHostCalls* (*)(RHHostCalls*)> installed(rh_installHostCalls(&fake),
                                                                                 rh_installHostCalls);
    // No dialog answer is queued, only this box: the error comes before the dialog would open, and
    // the result is 0.
    user.answerBox(IDOK, box("\nLocal error 10014."));
    EXPECT_EQ(run(first(1)), 0);
}

} // namespace
} // namespace maintest

// ARRANGE_CONTROLLER and the count dialogs on the bundled sample with the
// fake host at the call seam: the structure lines of DASD01's two segments,
// the buttons by the line's object, a double click, the refusal of Arrange
// Control Units on a one-segment controller, the rebuild after a change,
// and the adapter and interface counts with their refusals in order.
#include "main/pcuphys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "ctrlstruct_fixture.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "graf/select.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace maintest {
namespace {

// Looks up DASD01 with its first segment and first channel adapter for each test. Tests of the
// structure list go through arrange(), while those of the counts call the pcuphys functions on
// segment0 or an adapter directly.
class ArrangeControllerTest : public CtrlStructTest {
protected:
    void SetUp() override
    {
        CtrlStructTest::SetUp();
        dasd01 = controllerNamed("DASD01");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null controller.
        ASSERT_NE(dasd01, nullptr);
        segment0 = at<tagSEGMENT>(dasd01->vlaSegments, 0);
        ca0 = at<tagCA>(segment0->vlaCAs, 0);
    }

    // Queues the script before the modal call, which returns only after the script has closed the
    // dialog. The result is 1 once a change was committed and 0 otherwise, even though the scripts
    // here all leave by Cancel.
    int64_t arrange(tagCONTROLLER* controller, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(PCUPHYS_ARRANGE_CONTROLLER_DIALOG, std::move(act));
        return DialogBoxParam(main_getModule(), PCUPHYS_ARRANGE_CONTROLLER_DIALOG, window(),
                              pcuphys_arrangeControllerProc, reinterpret_cast<LPARAM>(controller));
    }
    // Finds a line by the object pointer kept as its item data, so a test needs no knowledge of
    // the line's text or place.
    static int row(kwbtest::Dialog& d, const void* object)
    {
        const int count = static_cast<int>(d.items(PCUPHYS_IDC_STRUCTURE).size());
        for (int i = 0; i < count; ++i)
            if (d.itemData(PCUPHYS_IDC_STRUCTURE, i) == reinterpret_cast<LPARAM>(object))
                return i;
        // The failure is recorded without stopping, and 0 gives the caller an index it can still
        // use.
        ADD_FAILURE() << "no line of the object";
        return 0;
    }
    // The refusal of the count dialog's OK, read and closed.
    void refused(kwbtest::Dialog& d, const std::string& text)
    {
        // The box opens inside OK, so its answer has to be queued first. The count dialog stays
        // open after a refusal, which lets a script try the next value.
        user.answerBox(IDOK, box(text));
        expectStoreUnchanged([&] { d.ok(); });
    }

    // These point into the sample and aren't owned here. The tests go on reading through them
    // after a committed change, as with the new size of segment0->vlaCAs.
    tagCONTROLLER* dasd01 = nullptr;
    tagSEGMENT* segment0 = nullptr;
    tagCA* ca0 = nullptr;
};

TEST_F(ArrangeControllerTest, TheStructureListsSegmentsAdaptersAndInterfacesIndented)
{
    Texts expected{"DASD01"};
    // The list runs depth first with one tab for each level. Each segment adds six lines, itself,
    // CA0 with two interfaces and DA0 with one, so with the controller's own line there are 13.
    for (int32_t s = 0; s < 2; ++s) {
        tagSEGMENT* segment = at<tagSEGMENT>(dasd01->vlaSegments, s);
        tagCA* ca = at<tagCA>(segment->vlaCAs, 0);
        tagDA* da = at<tagDA>(segment->vlaDAs, 0);
        expected.push_back("\t" + std::to_string(s));
        expected.push_back("\t\t" + std::to_string(s) + ".CA0");
        expected.push_back("\t\t\t" + bar(at<tagCUINT>(ca->vlaCuInts, 0)));
        expected.push_back("\t\t\t" + bar(at<tagCUINT>(ca->vlaCuInts, 1)));
        expected.push_back("\t\t" + std::to_string(s) + ".DA0");
        expected.push_back("\t\t\t" + bar(at<tagDEVINT>(da->vlaDevInts, 0)));
    }
    EXPECT_EQ(arrange(dasd01,
                      [&](kwbtest::Dialog& d) {
                          EXPECT_EQ(d.caption(), "Arrange Controller");
                          EXPECT_EQ(d.items(PCUPHYS_IDC_STRUCTURE), expected);
                          EXPECT_EQ(d.selection(PCUPHYS_IDC_STRUCTURE), 0);
                          d.cancel();
                      }),
              0);
}

// The five buttons by the line's object; a one-segment controller's line
// stands for its segment, but never for Arrange Control Units.
TEST_F(ArrangeControllerTest, TheButtonsFollowTheObjectOfTheLine)
{
    tagCUINT* cuInt = at<tagCUINT>(ca0->vlaCuInts, 1);
    tagDA* da0 = at<tagDA>(segment0->vlaDAs, 0);
    tagDEVINT* devInt = at<tagDEVINT>(da0->vlaDevInts, 0);
    // The order matters: position k here belongs to position k of each case's enabled list below.
    const int buttons[] = {PCUPHYS_IDC_ADAPTER_COUNT, PCUPHYS_IDC_INTERFACE_COUNT, PCUPHYS_IDC_ORDER,
                           PCUPHYS_IDC_ARRANGE_CUS, PCUPHYS_IDC_EDIT_LABEL};
    const struct {
        const char* what;
        tagCONTROLLER* controller;
        const void* line;
        std::vector<bool> enabled;
    } cases[] = {
        {"controller of two segments", dasd01, dasd01, {false, false, false, true, false}},
        {"segment", dasd01, segment0, {true, false, true, false, false}},
        {"channel adapter", dasd01, ca0, {false, true, false, false, true}},
        {"CU interface", dasd01, cuInt, {false, false, false, false, true}},
        {"device adapter", dasd01, da0, {false, true, false, false, true}},
        {"device interface", dasd01, devInt, {false, false, false, false, true}},
        {"controller of one segment",
         controllerNamed("TAPE01"),
         controllerNamed("TAPE01"),
         {true, false, true, false, false}},
    };
    // Each case opens a dialog of its own, since the controller is fixed when the dialog starts
    // and the last case needs TAPE01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        arrange(c.controller, [&](kwbtest::Dialog& d) {
            d.select(PCUPHYS_IDC_STRUCTURE, row(d, c.line));
            for (size_t k = 0; k < std::size(buttons); ++k)
                EXPECT_EQ(d.enabled(buttons[k]), c.enabled[k]) << buttons[k];
            d.cancel();
        });
    }
}

// A double click presses the first enabled button: Edit Label for a CU
// interface; a committed label rebuilds the list with the same line
// selected and the new label shown, and Cancel reads Close.
TEST_F(ArrangeControllerTest, ADoubleClickPressesTheFirstEnabledButtonAndAChangeRebuildsTheList)
{
    // For a CU interface Edit Label is the only enabled button, so the double click can lead
    // nowhere else.
    tagCUINT* cuInt = at<tagCUINT>(ca0->vlaCuInts, 1);
    EXPECT_EQ(arrange(dasd01,
                      [&](kwbtest::Dialog& d) {
                          // Taken before the change, to compare the place afterwards. For the
                          // second interface of 0.CA0 it is 4, after the controller, the segment,
                          // the adapter and the first interface.
                          const int line = row(d, cuInt);
                          Texts expected = d.items(PCUPHYS_IDC_STRUCTURE);
                          // Queued from within the running script, because the label dialog opens
                          // during the double click.
                          user.answerDialog(PCUPHYS_RELABEL_CUINT_DIALOG, [&](kwbtest::Dialog& l) {
                              l.setText(PCUPHYS_IDC_RL_NEW, "Z1");
                              l.ok();
                          });
                          d.doubleClick(PCUPHYS_IDC_STRUCTURE, line);
                          ASSERT_STREQ(cuInt->szName, "Z1");
                          // The line's text is computed after the commit, so it holds Z1. The
                          // other entries keep their old text, which shows that the rebuild
                          // changed this line alone.
                          expected[static_cast<size_t>(line)] = "\t\t\t" + bar(cuInt);
                          EXPECT_EQ(d.items(PCUPHYS_IDC_STRUCTURE), expected);
                          EXPECT_EQ(d.selection(PCUPHYS_IDC_STRUCTURE), line);
                          // The label is already committed and closing can't take it back, hence
                          // Close, and a result of 1 although the script cancels.
                          EXPECT_EQ(d.text(IDCANCEL), "Close");
                          d.cancel();
                      }),
              1);
}

TEST_F(ArrangeControllerTest, ArrangeControlUnitsWantsTwoSegments)
{
    arrange(controllerNamed("TAPE01"), [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, kwbtest::BoxMatch{"Controller must have 2 segments to be rearranged", std::nullopt,
                                               MB_OK | MB_ICONHAND});
        // The button is disabled for a one-segment controller, so the command is sent to the
        // dialog itself. This reaches the handler's own check of the segment count, which the
        // disabled button would hide.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(PCUPHYS_IDC_ARRANGE_CUS, BN_CLICKED), 0);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    // With two segments the same button opens the next dialog. Cancelling that one commits
    // nothing, so the result stays 0.
    EXPECT_EQ(arrange(dasd01,
                      [&](kwbtest::Dialog& d) {
                          user.answerDialog(PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, [&](kwbtest::Dialog& u) {
                              EXPECT_EQ(u.text(PCUPHYS_IDC_AU_CONTROLLER), "DASD01");
                              u.cancel();
                          });
                          d.click(PCUPHYS_IDC_ARRANGE_CUS);
                          d.cancel();
                      }),
              0);
}

// The adapter counts of DASD01's first segment: its labels, the checks in
// their order with the texts of adapters, and a change in one unit.
TEST_F(ArrangeControllerTest, TheAdapterCountsAreCheckedInOrderAndChangedInOneUnit)
{
    // In the first case both fields are bad and the channel text wins, which fixes the order of
    // the checks. The 33s lie just above the limit of 32.
    const struct {
        const char* channels;
        const char* devices;
        std::string refusal;
    } cases[] = {
        {"abc", "x", "Number of channel adapters must be a valid integer greater than zero"},
        {"0", "1", "Number of channel adapters must be a valid integer greater than zero"},
        {"1", "0", "Number of device adapters must be a valid integer greater than zero"},
        {"33", "1", "Number of channel adapters may not be more than 32"},
        {"1", "33", "Number of device adapters may not be more than 32"},
    };
    user.answerDialog(PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Number of Adapters");
        EXPECT_EQ(d.text(PCUPHYS_IDC_AC_CHANNEL_LABEL), "Cha&nnel Adapters:");
        EXPECT_EQ(d.text(PCUPHYS_IDC_AC_CHANNEL), "1");
        EXPECT_EQ(d.text(PCUPHYS_IDC_AC_DEVICE), "1");
        EXPECT_TRUE(d.enabled(PCUPHYS_IDC_AC_CHANNEL));
        EXPECT_TRUE(d.enabled(PCUPHYS_IDC_AC_DEVICE));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.channels) + "/" + c.devices);
            d.setText(PCUPHYS_IDC_AC_CHANNEL, c.channels);
            d.setText(PCUPHYS_IDC_AC_DEVICE, c.devices);
            refused(d, c.refusal);
        }
        // Both fields are set again, because the last refused case left 33 in the device field and
        // OK would be refused once more.
        d.setText(PCUPHYS_IDC_AC_CHANNEL, "3");
        d.setText(PCUPHYS_IDC_AC_DEVICE, "1");
        d.ok();
    });
    EXPECT_TRUE(pcuphys_changeAdapterCount(window(), segment0));
    EXPECT_EQ(vla_size(segment0->vlaCAs), 3);
    EXPECT_EQ(undoText(), "Undo Change number of adapters\tAlt+Backspace");
}

// Fewer channel adapters while one above the new count has a connected
// interface: the highest such one is named, with itself as the minimum.
TEST_F(ArrangeControllerTest, FewerAdaptersAreRefusedWhileOneAboveHasAConnectedInterface)
{
    // Raises the count from 1 to 4 first, so that the adapters at index 2 and 3 exist and can be
    // given a connection.
    user.answerDialog(PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(PCUPHYS_IDC_AC_CHANNEL, "4");
        d.ok();
    });
    ASSERT_TRUE(pcuphys_changeAdapterCount(window(), segment0));
    ASSERT_EQ(vla_size(segment0->vlaCAs), 4);
    tagCUINT* cabled = at<tagCUINT>(ca0->vlaCuInts, 0);
    // Makes an adapter's first interface count as connected, or as free with null, by setting its
    // lpSuper. No cable is drawn; the parent is borrowed from an interface of CA0 that has one.
    auto hangBelow = [&](int32_t adapter, void* super) {
        tagCUINT* first = at<tagCUINT>(at<tagCA>(segment0->vlaCAs, adapter)->vlaCuInts, 0);
        uow_start(__FILE_NAME__, __LINE__);
        // The record is saved before the write, inside a unit, so that the unit holds its earlier
        // state. Dropping the units afterwards keeps this setup out of the undo list.
        undo_save(&first->cm.hdr);
        first->lpSuper = static_cast<decltype(first->lpSuper)>(super);
        ASSERT_TRUE(uow_end("setup"));
        dropUnits();
    };
    // Both adapters that a count of 2 would remove are now connected, so the refusal has to choose
    // between them.
    hangBelow(3, cabled->lpSuper);
    hangBelow(2, cabled->lpSuper);
    auto reduceTo2 = [&](const std::string& refusal) {
        user.answerDialog(PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(PCUPHYS_IDC_AC_CHANNEL, "2");
            refused(d, refusal);
            d.cancel();
        });
        EXPECT_FALSE(pcuphys_changeAdapterCount(window(), segment0));
    };
    // Adapters are numbered from 1 in the text: index 3 is number 4, and keeping it takes at least
    // 4 adapters.
    reduceTo2("Channel adapter number 4 has connected channel interface(s). The number of channel adapters must be "
              "at least 4 to ensure that no connected interface is deleted");
    // With index 3 free again the highest connected one is index 2, so both the number and the
    // minimum drop to 3.
    hangBelow(3, nullptr);
    reduceTo2("Channel adapter number 3 has connected channel interface(s). The number of channel adapters must be "
              "at least 3 to ensure that no connected interface is deleted");
    hangBelow(2, nullptr);
}

// One adapter's interfaces: the checks with the limit 16, a connected
// interface kept (DASD01's B hangs below director 62), and a change in one
// unit.
TEST_F(ArrangeControllerTest, AnAdaptersInterfacesKeepTheConnectedOnes)
{
    tagDA* da0 = at<tagDA>(segment0->vlaDAs, 0);
    user.answerDialog(PCUPHYS_NUMBER_OF_INTERFACES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Number of Interfaces");
        EXPECT_EQ(d.text(PCUPHYS_IDC_IC_COUNT), "2");
        d.setText(PCUPHYS_IDC_IC_COUNT, "abc");
        refused(d, "Number of interfaces must be a valid integer greater than zero");
        d.setText(PCUPHYS_IDC_IC_COUNT, "17");
        refused(d, "Number of channel interfaces may not be more than 16");
        // A count of 1 would remove index 1, the connected B, which the text calls number 2.
        d.setText(PCUPHYS_IDC_IC_COUNT, "1");
        refused(d, "Channel interface number 2 is connected. The number of channel interfaces must be at least 2 to "
                   "ensure that no connected interface is deleted");
        d.setText(PCUPHYS_IDC_IC_COUNT, "3");
        d.ok();
    });
    // The function takes the adapter's header, so one entry point serves both kinds. The limit is
    // 16 for each, and only the wording tells channel from device interfaces, as the second dialog
    // shows.
    EXPECT_TRUE(pcuphys_changeInterfaceCount(window(), &ca0->hdr));
    EXPECT_EQ(vla_size(ca0->vlaCuInts), 3);
    EXPECT_EQ(undoText(), "Undo Change number of interfaces\tAlt+Backspace");
    user.answerDialog(PCUPHYS_NUMBER_OF_INTERFACES_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(PCUPHYS_IDC_IC_COUNT, "17");
        refused(d, "Number of device interfaces may not be more than 16");
        d.cancel();
    });
    EXPECT_FALSE(pcuphys_changeInterfaceCount(window(), &da0->hdr));
}

} // namespace
} // namespace maintest

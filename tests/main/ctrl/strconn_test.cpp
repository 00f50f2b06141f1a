// The connection of a string interface against the HOM server stand-in
// in-process: the pending connection, the definition step's requests in
// their order and its backout, the making again of a creation's devices
// after a failed removal, REACHABLE_CONTROL_UNITS and
// SELECT_DEVICE_INTERFACE, and the new devices of a director's internal
// string given to its control units.
#include "main/ctrl/devcre4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "cudlg_fixture.h"
#include "devdlg_fixture.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/stringtp.h"
#include "hi/rhcallpath.h"
#include "main/ctrl/devcre6.h"
#include "main/ctrl/stringcus.h"
#include "main/devcre1.h"
#include "main/devcre5.h"
#include "main/listbox.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "strconn_fixture.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The pending connection is state kept between calls: two interfaces and a flag. Setting stores
// the interfaces in either case but raises the flag only for a new target, clearing lowers just
// the flag, and resetting forgets the interfaces too.
TEST_F(StrConnTest, APendingConnectionIsOnlyForAnotherTargetAndAMissingInterfaceIsAnInternalFailure)
{
    // SetUp has already cabled interface A to devB, so this asks for the connection that exists.
    devcre4_setPendingConnection(hosIntA, devB);
    EXPECT_FALSE(devcre4_isConnectionPending()) << "already cabled there";
    EXPECT_EQ(devcre4_pendingStringInterface(), hosIntA);
    EXPECT_EQ(devcre4_pendingDeviceInterface(), devB);
    devcre4_setPendingConnection(hosIntA, devA);
    EXPECT_TRUE(devcre4_isConnectionPending());
    devcre4_clearConnectionPending();
    EXPECT_FALSE(devcre4_isConnectionPending());
    EXPECT_EQ(devcre4_pendingDeviceInterface(), devA) << "kept";
    devcre4_resetPendingConnection();
    // This has to be in place before the getters are called, since after the reset each of them
    // ends fatally.
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_NE(kwbtest::fatalEndOf([] { devcre4_pendingStringInterface(); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([] { devcre4_pendingDeviceInterface(); }), 0);
}

TEST_F(StrConnTest, TheDefinitionStepRecablesThenRemovesThenAddsAndBacksOutOnAnyFailure)
{
    uow_start(__FILE_NAME__, __LINE__);
    // The devices are put on 0100 as well as 0200, so that the step has one removal that follows
    // from the recabling and one that is asked for.
    ASSERT_TRUE(HCu_addHDevs(cuA, devices.getOcl(), window()));
    ASSERT_TRUE(uow_end("setup"));
    ready();
    auto define = [&] {
        // The connection is set anew for each run, because the step takes the new cabling from the
        // pending connection and not from an argument.
        devcre4_setPendingConnection(hosIntA, devA);
        // 0110 is to gain the devices and 0100 to lose them. 0200 is in neither list: it loses its
        // devices because the string is no longer cabled to CTLB.
        return devcre4_defineDevicesToCUs(window(), devices, {cuA2}, {cuA}, "connect of A", nullptr);
    };
    const auto before = undoText();
    std::vector<std::pair<uint32_t, uint32_t>> sentInOrder;
    std::vector<uint32_t> functions;
    {
        // A first run to learn the requests, then undone.
        ASSERT_EQ(define(), 1);
        // The requests are read before the backout, so that they are those of the step itself.
        sentInOrder = requests();
        functions = requestedFunctions();
        EXPECT_EQ(hosIntA->lpDevInt, devA);
        EXPECT_EQ(devicesOf(cuB), Strings{}) << "CTLB is no longer reached";
        EXPECT_EQ(devicesOf(cuA), Strings{});
        EXPECT_EQ(devicesOf(cuA2), (Strings{"0A00", "0A01", "0A02", "0A03"}));
        EXPECT_EQ(undoText(), "Undo connect of A\tAlt+Backspace");
        // The backout restores cabling and definitions, so the failing runs below start from the
        // same state as this one.
        uow_backoutMenuUOW();
        EXPECT_EQ(hosIntA->lpDevInt, devB);
        ready();
    }
    // The disconnection's removal from 0200, the removal from 0100, the
    // add to 0110.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {HRB_DISCONNECT, HRB_DEV}, {HRB_DISCONNECT, HRB_DEV}, {HRB_CONNECT, HRB_DEV}};
    EXPECT_EQ(sentInOrder, expected);
    // The step is repeated with the learned requests made to fail in turn. Wherever it breaks off,
    // the recabling done at its start has to be taken back as well.
    failEachOf(functions, [&](size_t) {
        answerHostMessage();
        expectStoreUnchanged([&] { EXPECT_EQ(define(), 0); });
        EXPECT_EQ(hosIntA->lpDevInt, devB);
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    });
}

// The definition step with a re-population record, as the new devices of a
// switch's internal string take it: the caller's unit made 0B00 and 0B01
// and defined them to 0200, and the removal from 0200 fails. That unit is
// backed out and the devices are made again from the record in a new unit,
// which the caller backs out in turn; when the making fails too, the user
// is told that the configuration and the host may no longer agree on them.
class RepopulationTest : public StrConnTest {
protected:
    // result starts at -1, so a run that stops at an assertion before the step cannot pass for the
    // expected 0.
    struct Outcome {
        int32_t result = -1;
        bool unitOpen = false;
        // The device numbers left in the caller's list after the step, taken from the upper 16
        // bits of ulDevId.
        std::vector<uint32_t> made;
        size_t adds = 0;
        size_t makings = 0;
    };
    Outcome defineFailingTheRemoval(bool makingFails)
    {
        Outcome o;
        // The check spans the creation, the failed step and the caller's backout, which together
        // must leave nothing behind. The outcome is therefore collected inside, before that
        // backout.
        expectStoreUnchanged([&] {
            ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
            OclTemplate<tagHDEV> fresh(8);
            ASSERT_TRUE(hos_populate(hos, 0x0B00, 2, "3390", "", "new", "", "", fresh.getOclRef(), window()));
            ASSERT_TRUE(HCu_addHDevs(cuB, fresh.getOcl(), window()));
            // The record repeats the arguments given to hos_populate above, so that the second
            // making yields the same two devices.
            DevcreRepopulation record{hos, 0x0B00, 2, "3390", "", "new", ""};
            // The log is cleared after the first creation, so the HRB_ADD requests counted below
            // are those of the making again only.
            host().server().clearLog();
            failNext(HRB_DISCONNECT);
            answerHostMessage();
            if (makingFails) {
                // The devices have been created once by now, so the next HRB_ADD is the one that
                // makes them again. This second failure brings a host message of its own, which
                // needs its own answer, and then the box.
                failNext(HRB_ADD);
                answerHostMessage();
                user.answerBox(IDOK, box("The devices 0B00 to 0B01 of string STR1 could not be created again after "
                                         "the backout. The configuration and the host may no longer agree on them."));
            }
            o.result = devcre4_defineDevicesToCUs(window(), fresh, {cuA2}, {cuB}, "creation", &record);
            // This must be read before uow_backout below, which closes the unit whose presence is
            // being checked.
            o.unitOpen = !undo_inProgressIsNull();
            for (int32_t i = 0; i < fresh.size(); ++i)
                o.made.push_back(fresh.at(i)->ulDevId >> 16);
            o.adds = sent(HRB_CONNECT);
            o.makings = sent(HRB_ADD);
            // The caller's part: the step leaves a unit open in both cases, and it is backed out
            // here.
            uow_backout();
        });
        return o;
    }
};

TEST_F(RepopulationTest, AFailedRemovalMakesTheDevicesAgainForTheCallerToBackOut)
{
    const Outcome o = defineFailingTheRemoval(false);
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(o.unitOpen) << "the new unit is the caller's to back out";
    EXPECT_EQ(o.adds, 0u) << "nothing is added after the failed removal";
    // One request makes both devices.
    EXPECT_EQ(o.makings, 1u);
    EXPECT_EQ(o.made, (std::vector<uint32_t>{0x0B00, 0x0B01})) << "the list refilled from the record";
}

TEST_F(RepopulationTest, AFailedMakingIsToldAsADisagreementAndLeavesTheUnitToTheCaller)
{
    const Outcome o = defineFailingTheRemoval(true);
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(o.unitOpen);
    EXPECT_EQ(o.makings, 1u);
    // The first devices went with the backed-out unit and no new ones were made, so the list must
    // be empty and not hold records that are gone.
    EXPECT_EQ(o.made, std::vector<uint32_t>{});
}

} // namespace
} // namespace maintest

namespace maintest {
namespace {

class ReachableTest : public StrConnTest {
protected:
    // Picks the rows drawn grey, or those not drawn grey, in list order.
    static Strings texts(const std::vector<kwbtest::DrawnRow>& rows, bool grey)
    {
        Strings out;
        for (const kwbtest::DrawnRow& r : rows)
            if (r.grey == grey)
                out.push_back(r.text);
        return out;
    }
    int32_t connect(tagDEVINT* devInt, const char* text = "definition")
    {
        return devcre4_connectDevicesToCUs(hos, devices, devInt, text, nullptr, window());
    }
};

TEST_F(ReachableTest, OneReachableControlUnitTakesTheDevicesWithoutAsking)
{
    uow_start(__FILE_NAME__, __LINE__);
    // With its devices taken off, 0200 is the one control unit behind devB and has something to
    // receive. No dialog answer is prepared, because none should open.
    ASSERT_TRUE(HCu_removeHDevs(cuB, devices.getOcl(), window()));
    ASSERT_TRUE(uow_end("setup"));
    ready();
    EXPECT_EQ(connect(devB, "to B"), 1);
    EXPECT_EQ(devicesOf(cuB), (Strings{"0A00", "0A01", "0A02", "0A03"}));
    EXPECT_EQ(undoText(), "Undo to B\tAlt+Backspace");
}

TEST_F(ReachableTest, TheRowsStartWhereTheFirstDeviceIsAndMoveBetweenTheLists)
{
    // The first device alone on 0110: 0110 starts in Include.
    OclTemplate<tagHDEV> first(1);
    // The other three devices are on 0200 only. 0110 starts in Include on the strength of the
    // first device alone.
    first.add(devices.at(0));
    uow_start(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(HCu_addHDevs(cuA2, first.getOcl(), window()));
    ASSERT_TRUE(uow_end("setup"));
    ready();
    // The dialog names the interface in its text, and connect is not given one, so it has to be
    // set as pending beforehand.
    devcre4_setPendingConnection(hosIntA, devA);
    char bar[RINGSTRING_SIZE] = {};
    objectBarText(hosIntA, bar, sizeof bar, 0);
    user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Reachable Control Units");
        EXPECT_EQ(d.text(DEVCRE4_IDC_STRING), "STR1");
        // rfind from position 0 can match only at the start, so this checks how the text begins
        // and leaves the rest open.
        EXPECT_EQ(d.text(DEVCRE4_IDC_TEXT)
                      .rfind("One or more control units can be reached by interface " + std::string(bar) +
                                 ".\r\nEdit the Include list",
                             0),
                  0u)
            << d.text(DEVCRE4_IDC_TEXT);
        EXPECT_EQ(d.items(DEVCRE4_IDC_EXCLUDE), Strings{"0100 in SEGA"});
        EXPECT_EQ(d.items(DEVCRE4_IDC_INCLUDE), Strings{"0110 in SEGA"});
        EXPECT_EQ(d.selection(DEVCRE4_IDC_EXCLUDE), 0);
        EXPECT_TRUE(d.enabled(DEVCRE4_IDC_ADD));
        EXPECT_FALSE(d.enabled(DEVCRE4_IDC_REMOVE));
        EXPECT_EQ(focused(d), DEVCRE4_IDC_EXCLUDE);
        // Only 0110 leads to the string's defined control units.
        EXPECT_EQ(texts(d.drawnRows(DEVCRE4_IDC_EXCLUDE), true), Strings{"0100 in SEGA"});
        EXPECT_EQ(texts(d.drawnRows(DEVCRE4_IDC_INCLUDE), false), Strings{"0110 in SEGA"});
        d.click(DEVCRE4_IDC_ADD);
        EXPECT_EQ(d.items(DEVCRE4_IDC_EXCLUDE), Strings{});
        EXPECT_EQ(d.items(DEVCRE4_IDC_INCLUDE), (Strings{"0100 in SEGA", "0110 in SEGA"})) << "in number order";
        EXPECT_EQ(d.selection(DEVCRE4_IDC_INCLUDE), 0);
        EXPECT_FALSE(d.enabled(DEVCRE4_IDC_ADD));
        EXPECT_TRUE(d.enabled(DEVCRE4_IDC_REMOVE));
        // The double click sends 0100 back, so the lists are again as they were at the opening.
        d.doubleClick(DEVCRE4_IDC_INCLUDE, 0);
        EXPECT_EQ(d.items(DEVCRE4_IDC_EXCLUDE), Strings{"0100 in SEGA"});
        // A selection in one list removes the one in the other, so of Add and Remove only the
        // button that fits is enabled.
        d.select(DEVCRE4_IDC_INCLUDE, 0);
        EXPECT_EQ(d.selection(DEVCRE4_IDC_EXCLUDE), -1);
        EXPECT_TRUE(d.enabled(DEVCRE4_IDC_REMOVE));
        EXPECT_FALSE(d.enabled(DEVCRE4_IDC_ADD));
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    {
        // The scope has to stay open across connect, since the dialog draws its grey rows from the
        // control units collected here. The prompt's answer comes before the collecting that asks
        // for it.
        const StringCUsScope defined(hos);
        answerPrompt({"0110"});
        devcre_collectStringCUs(hos);
        EXPECT_EQ(connect(devA), 1);
    }
    // Nothing moved: off 0100, all on 0110.
    EXPECT_EQ(devicesOf(cuA), Strings{});
    // 0A00 was here already, and the step adds 0A01 to 0A03.
    EXPECT_EQ(devicesOf(cuA2), (Strings{"0A00", "0A01", "0A02", "0A03"}));
    EXPECT_EQ(devicesOf(cuB), Strings{});
    EXPECT_EQ(hosIntA->lpDevInt, devA);
    EXPECT_EQ(helpTopics(), Strings{"5413"});
}

TEST_F(ReachableTest, WithoutDefinedControlUnitsEveryRowIsGreyAndCancelChangesNothing)
{
    devcre4_setPendingConnection(hosIntA, devA);
    user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVCRE4_IDC_EXCLUDE), (Strings{"0100 in SEGA", "0110 in SEGA"}));
        EXPECT_EQ(texts(d.drawnRows(DEVCRE4_IDC_EXCLUDE), true), (Strings{"0100 in SEGA", "0110 in SEGA"}));
        // Grey is only a hint: a grey row can still be moved.
        d.doubleClick(DEVCRE4_IDC_EXCLUDE, 1);
        EXPECT_EQ(d.items(DEVCRE4_IDC_INCLUDE), Strings{"0110 in SEGA"});
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(connect(devA), 0); });
}

} // namespace
} // namespace maintest

namespace maintest {
namespace {

class SelectTargetTest : public StrConnTest {
protected:
    // Builds the expected row with the list's own function, so the tests compare which rows appear
    // and how they are opened, not how a row is spelled.
    static std::string rowText(const void* object, int32_t level, bool expandable, bool expanded)
    {
        char text[RINGSTRING_SIZE] = {};
        listbox_buildListBoxString(text, sizeof text, object, level, expandable, expanded);
        return text;
    }
    static std::string name(const void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        nameObjectBarText(object, text, sizeof text);
        return text;
    }
    // Opens CTLA's row and selects its device interface.
    void chooseDevA(kwbtest::Dialog& d)
    {
        const Strings items = d.items(DEVCRE4_IDC_TARGETS);
        // The row is looked for in its closed form. It must be opened before devA can be selected,
        // because the interfaces are listed only under an open controller.
        const auto row = std::find(items.begin(), items.end(), rowText(ctlA, 0, true, false));
        ASSERT_NE(row, items.end());
        d.doubleClick(DEVCRE4_IDC_TARGETS, static_cast<int>(row - items.begin()));
        d.select(DEVCRE4_IDC_TARGETS, rowText(devA, 1, false, false));
    }
    int32_t run(tagHOSINT* hosInt, tagCONTROLLER* controller = nullptr)
    {
        return devcre4_runSelectDeviceInterface(window(), hosInt, controller);
    }
};

TEST_F(SelectTargetTest, TheControllersLeadingToTheStringComeFirstAndTheConnectedTargetIsSelected)
{
    // CTLB is already open because it holds the connected target, which puts devB at row 1. CTLA
    // starts closed.
    const Strings rows = {rowText(ctlB, 0, true, true), rowText(devB, 1, false, false), rowText(ctlA, 0, true, false)};
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select Controller Device Interface for " + name(hos));
        EXPECT_EQ(d.text(DEVCRE4_IDC_TEXT), "Choose a connection target for " + name(hosIntA));
        EXPECT_EQ(d.items(DEVCRE4_IDC_TARGETS), rows) << "CTLB leads to 0200, CTLA to nothing";
        EXPECT_EQ(d.selection(DEVCRE4_IDC_TARGETS), 1);
        for (int id : {DEVCRE4_IDC_STANDARD, DEVCRE4_IDC_CUSTOM, DEVCRE4_IDC_PHYSICAL})
            EXPECT_TRUE(d.enabled(id)) << id;
        const auto drawn = d.drawnRows(DEVCRE4_IDC_TARGETS);
        ASSERT_EQ(drawn.size(), 3u);
        // 0200 is the control unit collected for the string before the run below, so CTLB is drawn
        // normally and CTLA grey.
        EXPECT_FALSE(drawn[0].grey);
        EXPECT_TRUE(drawn[2].grey);
        // A controller's row connects nothing; its double click opens it.
        d.select(DEVCRE4_IDC_TARGETS, 2);
        for (int id : {DEVCRE4_IDC_STANDARD, DEVCRE4_IDC_CUSTOM, DEVCRE4_IDC_PHYSICAL})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.doubleClick(DEVCRE4_IDC_TARGETS, 2);
        EXPECT_EQ(d.items(DEVCRE4_IDC_TARGETS),
                  (Strings{rows[0], rows[1], rowText(ctlA, 0, true, true), rowText(devA, 1, false, false)}));
        // Closing CTLB takes its interface row away, from four rows to three, and leaves CTLA
        // open.
        d.doubleClick(DEVCRE4_IDC_TARGETS, 0);
        EXPECT_EQ(d.items(DEVCRE4_IDC_TARGETS), (Strings{rowText(ctlB, 0, true, false), rowText(ctlA, 0, true, true),
                                                         rowText(devA, 1, false, false)}));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    {
        const StringCUsScope defined(hos);
        answerPrompt({"0200"});
        devcre_collectStringCUs(hos);
        EXPECT_EQ(run(hosIntA), 0);
    }
    EXPECT_EQ(helpTopics(), Strings{"5409"});
}

TEST_F(SelectTargetTest, PhysicalOnlyOnTheConnectedTargetEndsAtOnceAndOnAnotherCablesInAUnit)
{
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG,
                      [&](kwbtest::Dialog& d) { d.click(DEVCRE4_IDC_PHYSICAL); });
    // The target is already cabled, so there is nothing to change: the result is IDOK and the last
    // unit is still the one from SetUp.
    EXPECT_EQ(run(hosIntA), IDOK);
    EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace") << "no unit";
    // Not connected: the given controller's device interface is proposed.
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVCRE4_IDC_TARGETS)[static_cast<size_t>(d.selection(DEVCRE4_IDC_TARGETS))],
                  rowText(devA, 1, false, false));
        d.click(DEVCRE4_IDC_PHYSICAL);
    });
    EXPECT_EQ(run(hosIntB, ctlA), IDOK);
    EXPECT_EQ(hosIntB->lpDevInt, devA);
    // The cable alone is made. 0100 is now reachable but is given no devices.
    EXPECT_EQ(devicesOf(cuA), Strings{}) << "no definition";
    EXPECT_EQ(undoText(), "Undo physical connect of " + name(hosIntB) + "\tAlt+Backspace");
}

TEST_F(SelectTargetTest, ATargetIsNeededAndStandardOrCustomNeedsControlUnits)
{
    // A controller whose second segment has no control unit yet.
    tagCONTROLLER* ctlC = controllerOf(controller(0x0300, "Pair 8000", "8000", "CTLC"));
    const auto* da = reinterpret_cast<const tagDA*>(vla_get(segmentOf(ctlC, 1)->vlaDAs, 0));
    auto* devC = reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 0));
    ASSERT_EQ(vla_size(segmentOf(ctlC, 1)->vlaCtrlunits), 0);
    const std::string noTarget = "No connection target is selected.\r\nSelect a target or Cancel.";
    const std::string noUnits =
        "Standard or Custom connect is not possible when there are no control units. Use Physical Only connect.";
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        // LB_SETCURSEL with -1 removes the selection without notifying the dialog, so the buttons
        // keep their state and the click on Standard gets as far as the check for a target.
        SendMessage(d.item(DEVCRE4_IDC_TARGETS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.answerBox(IDOK, box(noTarget));
        d.click(DEVCRE4_IDC_STANDARD);
        d.select(DEVCRE4_IDC_TARGETS, rowText(devC, 1, false, false));
        EXPECT_FALSE(d.enabled(DEVCRE4_IDC_STANDARD));
        EXPECT_TRUE(d.enabled(DEVCRE4_IDC_PHYSICAL));
        for (int id : {DEVCRE4_IDC_STANDARD, DEVCRE4_IDC_CUSTOM}) {
            user.answerBox(IDOK, box(noUnits));
            // Standard is disabled for this target, so the command is sent straight to the dialog
            // to reach the check behind the button.
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(run(hosIntB, ctlC), 0); });
}

TEST_F(SelectTargetTest, StandardShowsEveryHostMessageWhileItConnectsAndRestoresTheSwitches)
{
    const std::string text = "connect of " + name(hosIntA);
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        chooseDevA(d);
        d.click(DEVCRE4_IDC_STANDARD);
    });
    // This dialog opens while Standard is still at work, which is when the changed switches can be
    // seen.
    user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(switches(), (std::vector<int32_t>{1, 0, 1}));
        // 0100 is the selected row in Exclude, so it alone is moved and 0110 gets no devices.
        d.click(DEVCRE4_IDC_ADD);
        d.ok();
    });
    const std::vector<int32_t> before = switches();
    // Each switch is set to the opposite of what the connect uses, so one that is not put back
    // shows up.
    setSwitches({0, 1, 0});
    EXPECT_EQ(run(hosIntA), IDOK);
    EXPECT_EQ(switches(), (std::vector<int32_t>{0, 1, 0})) << "restored";
    // The switches are not part of the fixture, so the values from before the test are put back by
    // hand.
    setSwitches(before);
    EXPECT_EQ(hosIntA->lpDevInt, devA);
    EXPECT_EQ(devicesOf(cuA), (Strings{"0A00", "0A01", "0A02", "0A03"}));
    EXPECT_EQ(devicesOf(cuB), Strings{});
    EXPECT_EQ(undoText(), "Undo " + text + "\tAlt+Backspace");
}

TEST_F(SelectTargetTest, AFailingHostUpdateOfAStandardConnectBacksEverythingOut)
{
    // A first run to learn the requests, then undone.
    auto script = [&](bool failing) {
        // failing is captured by value, because the scripts run after this lambda has returned and
        // its parameter is gone.
        user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&, failing](kwbtest::Dialog& d) {
            chooseDevA(d);
            d.click(DEVCRE4_IDC_STANDARD);
            if (failing)
                d.cancel();
        });
        user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&, failing](kwbtest::Dialog& d) {
            d.click(DEVCRE4_IDC_ADD);
            if (failing)
                answerHostMessage();
            d.ok();
            // The failed OK leaves this dialog open too, so it is cancelled before control returns
            // to the selection dialog.
            if (failing)
                d.cancel();
        });
    };
    script(false);
    ASSERT_EQ(run(hosIntA), IDOK);
    const std::vector<uint32_t> functions = requestedFunctions();
    uow_backoutMenuUOW();
    ready();
    const std::vector<int32_t> before = switches();
    failEachOf(functions, [&](size_t) {
        script(true);
        // The result is 0 because the selection ends in Cancel, after the failed attempt has been
        // backed out.
        expectStoreUnchanged([&] { EXPECT_EQ(run(hosIntA), 0); });
        EXPECT_EQ(switches(), before);
        EXPECT_EQ(hosIntA->lpDevInt, devB);
    });
}

} // namespace
} // namespace maintest

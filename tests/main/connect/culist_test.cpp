// The Control Unit List on the bundled sample with the fake host at the
// call seam: DASD01's control units 1000 and 1100 (one in each segment),
// the heading and the preselection, the buttons for the selection and a
// vanished controller, Delete in one unit and backed out after a failure,
// Connect alike through the group rules and the sheet, and the dialogs it
// opens.
#include "main/connect/culist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <plat/msgbox.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/deleters.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "graf/select.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/ctrl/cudialogs.h"
#include "main/devcre1.h"
#include "main/devos.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/host_model.h"
#include "unit_log.h"

namespace maintest {
namespace culist {
namespace {

using Cus = std::vector<tagHCU*>;
using Texts = std::vector<std::string>;

// Both Connect Alike tests expect this text, one answering No and the other Yes.
constexpr char kStaticQuestion[] =
    "The selected control units do not\nhave the same static CHPID connectivity.\nDo you wish to continue?";

// Walks the controller records and returns the first whose name matches exactly. A miss is
// recorded as a non-fatal failure and yields null, so the test goes on running after it.
tagCONTROLLER* controllerNamed(const char* name)
{
    for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
        if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
            return reinterpret_cast<tagCONTROLLER*>(r);
    ADD_FAILURE() << "no controller " << name;
    return nullptr;
}

// The index counts from 0: in DASD01, segment 0 holds control unit 1000, and the dispatcher test
// opens the list of segment 1.
tagSEGMENT* segmentOf(const tagCONTROLLER* controller, int32_t s)
{
    return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
}

// Leaves the other two criteria of the match unset, so a test that uses it pins the message text
// alone, not the button or icon flags.
kwbtest::BoxMatch box(std::string text)
{
    return kwbtest::BoxMatch{std::move(text), std::nullopt, std::nullopt};
}

class CuListTest : public ProcConnTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lookup of DASD01 below needs the model in
        // place.
        ProcConnTest::SetUp();
        // The option outlives the test, so its value is kept for TearDown. Setting it to 0 makes
        // the preselection a single control unit, which many tests here rely on when they click a
        // button without choosing anything first.
        multiCus_ = getMultiCus();
        setMultiCus(0);
        dasd01_ = controllerNamed("DASD01");
    }
    void TearDown() override
    {
        setMultiCus(multiCus_);
        ProcConnTest::TearDown();
    }

    // Gets from the window handle back to the C++ list object, so tests can compare control unit
    // pointers instead of displayed text. The check is an EXPECT because gtest's ASSERT macros
    // only work in functions returning void.
    static ObjectListView<tagHCU*>* view(kwbtest::Dialog& d)
    {
        auto* v = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(d.item(CULIST_IDC_LIST)));
        EXPECT_NE(v, nullptr);
        return v;
    }
    // Selects through the list object and then sends the selection notification by hand, so the
    // update of the buttons does not depend on selectObjects sending one. An empty vector clears
    // the selection, including the initial preselection.
    static void choose(kwbtest::Dialog& d, const Cus& cus)
    {
        view(d)->selectObjects(cus);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(CULIST_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(CULIST_IDC_LIST)));
    }
    // The answer is queued before the call because the list runs its dialog inside it: act is
    // executed while pcuhcu_listControlUnits is still on the stack. The result is the list's own:
    // the tests expect true once something was changed, even if the dialog is then left through
    // Cancel, and false otherwise.
    bool runList(tagCONTROLLER* controller, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(CULIST_DIALOG, std::move(act));
        return pcuhcu_listControlUnits(window(), controller);
    }

    tagCONTROLLER* dasd01_ = nullptr;
    UnitLog units;

private:
    int32_t multiCus_ = 0;
};

TEST_F(CuListTest, AControllersListShowsItsControlUnitsWithTheFirstPreselected)
{
    EXPECT_FALSE(runList(dasd01_, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Control Unit List");
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for " + conntexts_name(dasd01_));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments; a list with one element does not need them.
        EXPECT_EQ(view(d)->getAllObjects(), (Cus{cu(0x1000), cu(0x1100)}));
        EXPECT_EQ(view(d)->getSelectedObjects(), Cus{cu(0x1000)});
        EXPECT_FALSE(d.visible(CULIST_IDC_ADD_EXISTING)) << "no switch's internal controller";
        EXPECT_FALSE(d.visible(CULIST_IDC_NO_ROUTE)) << "every link has its route";
        d.cancel();
    }));
}

TEST_F(CuListTest, ASegmentsListShowsOnlyItsControlUnit)
{
    tagSEGMENT* first = segmentOf(dasd01_, 0);
    // Queued directly rather than through runList, which opens the list by controller and not by
    // segment.
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for " + conntexts_name(first));
        EXPECT_EQ(view(d)->getAllObjects(), Cus{cu(0x1000)});
        d.ok();
    });
    pcuhcu_listSegmentControlUnits(window(), first);
}

TEST_F(CuListTest, TheButtonsFollowTheSelection)
{
    struct Case {
        Cus selected;
        const char* connections;
        bool single;
        bool any;
    };
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        // Edit, Devices and Status need exactly one unit, Connections and Delete at least one,
        // Create none. With 1000 and 1100 both selected, single is false and any is true, and the
        // Connections button changes its text to Connect Alike.
        const Case cases[] = {
            {{}, CULIST_CONNECTIONS, false, false},
            {{cu(0x1000)}, CULIST_CONNECTIONS, true, true},
            {{cu(0x1000), cu(0x1100)}, CULIST_CONNECT_ALIKE, false, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.selected.size());
            choose(d, c.selected);
            EXPECT_EQ(d.text(CULIST_IDC_CONNECTIONS), c.connections);
            EXPECT_TRUE(d.enabled(CULIST_IDC_CREATE));
            for (int id : {CULIST_IDC_EDIT, CULIST_IDC_DEVICES, CULIST_IDC_STATUS})
                EXPECT_EQ(d.enabled(id), c.single) << id;
            EXPECT_EQ(d.enabled(CULIST_IDC_CONNECTIONS), c.any);
            EXPECT_EQ(d.enabled(CULIST_IDC_DELETE), c.any) << "Delete takes every selected unit";
            EXPECT_FALSE(d.enabled(CULIST_IDC_PERFORMANCE)) << "no performance data";
        }
        d.cancel();
    });
}

TEST_F(CuListTest, WithoutSelectionTheCommandsSayNoItemIsSelected)
{
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        choose(d, {});
        // Create is left out because it needs no selection.
        for (int id : {CULIST_IDC_EDIT, CULIST_IDC_DELETE, CULIST_IDC_DEVICES, CULIST_IDC_CONNECTIONS,
                       CULIST_IDC_STATUS, CULIST_IDC_PERFORMANCE}) {
            user.answerBox(IDOK, box("No Item is selected. Select an item from the list box first."));
            // Sent straight to the dialog because these buttons are disabled without a selection.
            // It shows that each handler checks the selection itself and does not rely on the
            // button's state.
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
        d.cancel();
    });
    // None of the refused commands got as far as a logged call.
    EXPECT_EQ(calllog_entries(), Texts{});
}

TEST_F(CuListTest, OnceTheControllerIsGoneEveryCommandButtonIsDisabled)
{
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        // The controller is deleted in a unit of its own while the list is still open, as if
        // changed from elsewhere.
        uow_start(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(controller_delete(window(), dasd01_));
        uow_end("delete");
        // Makes the dialog work out its buttons again. With an empty selection Create stays
        // enabled as long as the controller exists, so finding it disabled below is due to the
        // missing controller and not to the selection.
        choose(d, {});
        for (int id : {CULIST_IDC_CREATE, CULIST_IDC_EDIT, CULIST_IDC_CONNECTIONS, CULIST_IDC_DELETE,
                       CULIST_IDC_DEVICES, CULIST_IDC_STATUS, CULIST_IDC_PERFORMANCE, CULIST_IDC_ADD_EXISTING})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.cancel();
    });
}

TEST_F(CuListTest, DeleteRemovesTheControlUnitInOneUnitAndCancelThenReadsClose)
{
    // Marked just before the list runs, so that the comparison at the end covers only the units
    // the list itself starts.
    units.mark();
    EXPECT_TRUE(runList(dasd01_, [&](kwbtest::Dialog& d) {
        // Nothing is chosen first: Delete works on the preselected unit 1000.
        user.answerBox(IDYES, box("Delete 1000?"));
        d.click(CULIST_IDC_DELETE);
        EXPECT_EQ(view(d)->getAllObjects(), Cus{cu(0x1100)});
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    }));
    EXPECT_EQ(units.units(), (Texts{"start", "end 'delete of CU 1000'"}));
    EXPECT_EQ(HCu_findController(cu(0x1100)), dasd01_);
}

TEST_F(CuListTest, AFailedDeleteAtTheSecondControlUnitBacksTheFirstOutToo)
{
    // Lets the delete of 1000 go through and fails the one of 1100, so there is already something
    // to back out when the failure comes.
    fake.script("hiDel", 2, 1);
    units.mark();
    EXPECT_FALSE(runList(dasd01_, [&](kwbtest::Dialog& d) {
        choose(d, {cu(0x1000), cu(0x1100)});
        // One question, naming the first unit, covers the whole selection. The box after it is the
        // failure message, accepted whatever its text.
        user.answerBox(IDYES, box("Delete 1000?"));
        user.answerBox(IDOK);
        d.click(CULIST_IDC_DELETE);
        // Both units are listed again and the button still reads Cancel: a delete that was backed
        // out does not count as a change, which is also why the list returns false.
        EXPECT_EQ(view(d)->getAllObjects(), (Cus{cu(0x1000), cu(0x1100)}));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    }));
    EXPECT_EQ(units.units(), (Texts{"start", "backout"}));
    EXPECT_EQ(HCu_findController(cu(0x1000)), dasd01_);
}

TEST_F(CuListTest, NoToTheDeleteQuestionDeletesNothing)
{
    units.mark();
    EXPECT_FALSE(runList(dasd01_, [&](kwbtest::Dialog& d) {
        user.answerBox(IDNO, box("Delete 1000?"));
        d.click(CULIST_IDC_DELETE);
        d.cancel();
    }));
    // The question comes before the unit is started; otherwise a start and a backout would be
    // logged here, as in the failed delete.
    EXPECT_EQ(units.units(), Texts{});
}

TEST_F(CuListTest, ConnectAlikeAsksTheGroupRulesAndNoBeginsNothing)
{
    units.mark();
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        choose(d, {cu(0x1000), cu(0x1100)});
        // The two units differ in their static connectivity, so the group rules ask before any
        // operation begins. After No the log therefore has not even a start.
        user.answerBox(IDNO, box(kStaticQuestion));
        d.click(CULIST_IDC_CONNECTIONS);
        d.cancel();
    });
    EXPECT_EQ(units.units(), Texts{}) << "no connection operation begun";
}

TEST_F(CuListTest, ConnectAlikeOpensTheSheetForBothInAnOperationEndedAfterwards)
{
    units.mark();
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        choose(d, {cu(0x1000), cu(0x1100)});
        user.answerBox(IDYES, box(kStaticQuestion));
        // Queued inside the list's own handler, because the sheet opens on top of the list during
        // the click below.
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& sheet) {
            EXPECT_EQ(sheet.caption(), RCHPIDS_SHEET_CAPTION);
            sheet.cancel();
        });
        d.click(CULIST_IDC_CONNECTIONS);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing applied";
        d.cancel();
    });
    EXPECT_EQ(units.units(), (Texts{"start", "backout"})) << "begun, and ended with nothing in it";
}

TEST_F(CuListTest, ADoubleClickOpensTheConnectionsOfTheControlUnit)
{
    runList(dasd01_, [&](kwbtest::Dialog& d) {
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& sheet) { sheet.cancel(); });
        // Imitates the list control's double-click notification. No selection is made first, so it
        // acts on the preselected unit 1000.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(CULIST_IDC_LIST, HLVN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(CULIST_IDC_LIST)));
        d.cancel();
    });
}

TEST_F(CuListTest, TheDialogsOfTheSelectedControlUnitAreOpenedAndAChangeReloads)
{
    // A change in the device list: the devices' OS definitions removed.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Gives the devices an OS definition, so that the OS list opened further down has an entry to
    // remove.
    kwbtest::HostModel().opsysOfAllDevices("OSX");
    uow_end("");
    // Drops the preparation's unit, leaving the list to start with no earlier units.
    dropUnits();
    // Carries the title out of the nested handlers. It stays empty if the device list never opens,
    // so the last check covers that too.
    std::string listed;
    EXPECT_TRUE(runList(dasd01_, [&](kwbtest::Dialog& d) {
        // The fake host knows no Skelda hosts: the registry's refresh fails
        // and no sheet opens.
        user.answerBox(IDOK, box("\nLocal error 10005."));
        d.click(CULIST_IDC_STATUS);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "a status reload is no change";
        // Each handler queues the answers for the next dialog before the click that opens it. The
        // removal happens two dialogs below the control unit list, yet has to come back up as a
        // change: Cancel turns into Close and the list returns true.
        user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& list) {
            listed = list.text(DEVLIST_IDC_TITLE);
            user.answerDialog(DEVOS_LIST_DIALOG, [&](kwbtest::Dialog& os) {
                os.select(DEVOS_IDC_LIST, 0);
                os.click(DEVOS_IDC_REMOVE);
                os.cancel();
            });
            user.answerBox(IDYES, box(RingString(MSGID_ARE_YOU_SURE_YOU_WANT_3521)));
            list.click(DEVLIST_IDC_OS_CONFIGS);
            list.cancel();
        });
        d.click(CULIST_IDC_DEVICES);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    }));
    EXPECT_EQ(listed, "Devices connected to control unit 1000");
}

TEST_F(CuListTest, TheDispatcherOpensTheListsOfAControllerAndASegment)
{
    // A controller and a segment have different pointer types, so both travel as void* and are
    // cast to the common record header when selected.
    for (auto [command, object, heading] :
         {std::tuple{IDM_POPUP_PCU_CUS, static_cast<void*>(dasd01_), conntexts_name(dasd01_)},
          {IDM_POPUP_SEG_CUS, static_cast<void*>(segmentOf(dasd01_, 1)), conntexts_name(segmentOf(dasd01_, 1))}}) {
        user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for " + heading);
            d.cancel();
        });
        // The command carries no object, so the dispatcher has to take it from the selection.
        // Clearing first keeps the controller of the first round from still being selected in the
        // second.
        sel_clearSelections();
        sel_selectObj(static_cast<tagHEADER*>(object));
        main_command(command);
    }
    // The selection is shared state outside the fixture and must not be left pointing at this
    // test's segment.
    sel_clearSelections();
}

// A controller of its own whose control units share their (empty)
// connectivity: 3100 and 3200 with default CUADD 1, 3300 with 2.
class CuListGroupTest : public CuListTest {
protected:
    void SetUp() override
    {
        CuListTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        kwbtest::HostModel host;
        // The sample's first subsystem serves as the parent; the tests do not depend on which one
        // it is.
        own_ = controller_createInSubsystem(reinterpret_cast<tagSUBSYSTEM*>(op_recordsOf(TYPE_SUBSYSTEM).front()),
                                            "GROUP", "SN1");
        tagSEGMENT* segment = segment_createInController(own_, "0");
        cuInt_addToCA(CA_addToSegment(segment, "CA0"), "A", -1, INTTYPE_SERIAL);
        // Each number gets a control unit of its own in the one segment, and the binding is what
        // places it under the new controller and thus in its list.
        for (auto [number, cuadd] : {std::pair{0x3100u, 1u}, {0x3200u, 1u}, {0x3300u, 2u}}) {
            tagHCU* made = host.cu(number);
            made->ulDefaultCuAddr = cuadd;
            HCu_bindToCtrlUnit(made, ctrlunit_createInSegment(segment));
        }
        uow_end("");
        // Keeps the building of the group out of what the tests later see as units.
        dropUnits();
    }
    tagCONTROLLER* own_ = nullptr;
};

TEST_F(CuListGroupTest, WithSeveralControlUnitsOnTheGroupWithDistinctCuaddsIsPreselected)
{
    // With 0, only the first unit, 3100, is preselected. With 1, 3100 brings CUADD 1, 3200 repeats
    // it and is passed over, and 3300 adds CUADD 2, giving 3100 and 3300. The base TearDown puts
    // the option back.
    for (int32_t option : {0, 1}) {
        SCOPED_TRACE(option);
        setMultiCus(option);
        runList(own_, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(view(d)->getSelectedObjects(), option != 0 ? (Cus{cu(0x3100), cu(0x3300)}) : Cus{cu(0x3100)});
            d.cancel();
        });
    }
}

} // namespace
} // namespace culist
} // namespace maintest

// GROUP_CONTROLLERS on the bundled sample: the independent controllers of
// the same type and the subsystem's, the moves with their relabelling and
// the limits of the type, and the one unit of the dialog's life: OK ends it
// as one undo entry, nothing changed or Cancel backs it out, and a unit
// that cannot end starts the grouping again.
#include "main/pcuphys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>

#include "ctrlstruct_fixture.h"
#include "di/subsystp.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/records_phys.h"
#include "objs/undo.h"

namespace maintest {
namespace {

class GroupControllersTest : public CtrlStructTest {
protected:
    void SetUp() override
    {
        CtrlStructTest::SetUp();
        dasd01 = controllerNamed("DASD01");
        ASSERT_NE(dasd01, nullptr);
        type = dasd01->lpSubsystem->lpSubsysType;
    }
    int64_t group(tagCONTROLLER* controller, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(PCUPHYS_GROUP_CONTROLLERS_DIALOG, std::move(act));
        return DialogBoxParam(main_getModule(), PCUPHYS_GROUP_CONTROLLERS_DIALOG, window(),
                              pcuphys2_groupControllersProc, reinterpret_cast<LPARAM>(controller));
    }
    static void add(kwbtest::Dialog& d, const std::string& name)
    {
        d.select(PCUPHYS_IDC_GC_INDEPENDENT, name);
        d.click(PCUPHYS_IDC_GC_ADD);
    }
    static void remove(kwbtest::Dialog& d, const std::string& name)
    {
        d.select(PCUPHYS_IDC_GC_MEMBERS, name);
        d.click(PCUPHYS_IDC_GC_REMOVE);
    }
    // The type's limits for one test, in a unit of their own (the sample's
    // description gives no count of controllers: 0).
    void limit(int32_t controllers, int32_t comGroup)
    {
        uow_start(__FILE_NAME__, __LINE__);
        undo_save(&type->hdr);
        type->lCtrlCount = controllers;
        type->lComGroup = comGroup;
        ASSERT_TRUE(uow_end("setup"));
        dropUnits();
    }
    static std::string segmentLabel(const tagCONTROLLER* controller, int32_t s)
    {
        return segmentOf(controller, s)->szName;
    }

    tagCONTROLLER* dasd01 = nullptr;
    tagSUBSYSTYPE* type = nullptr;
    const Texts sharing{"DASD01", "DASD02", "DASD03", "DASD04", "DASD05", "DASD06"};
};

// On the sample DASD01 to DASD06 share one subsystem: no independent
// controller of its type is left; DASD07's subsystem is of another type.
TEST_F(GroupControllersTest, TheListsHoldTheIndependentControllersOfTheTypeAndTheSubsystems)
{
    EXPECT_EQ(group(controllerNamed("DASD03"),
                    [&](kwbtest::Dialog& d) {
                        EXPECT_EQ(d.caption(), "Group Controllers");
                        EXPECT_EQ(d.text(PCUPHYS_IDC_GC_CONTROLLER), "DASD03");
                        EXPECT_EQ(d.text(PCUPHYS_IDC_GC_TYPE), type->szName);
                        EXPECT_TRUE(d.items(PCUPHYS_IDC_GC_INDEPENDENT).empty());
                        EXPECT_FALSE(d.enabled(PCUPHYS_IDC_GC_ADD));
                        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS), sharing);
                        EXPECT_EQ(d.selection(PCUPHYS_IDC_GC_MEMBERS), 2);
                        EXPECT_TRUE(d.enabled(PCUPHYS_IDC_GC_REMOVE));
                        d.cancel();
                    }),
              0);
    tagCONTROLLER* dasd07 = controllerNamed("DASD07");
    ASSERT_NE(dasd07->lpSubsystem->lpSubsysType, type);
    group(dasd07, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS), Texts{"DASD07"});
        for (const std::string& name : d.items(PCUPHYS_IDC_GC_INDEPENDENT))
            EXPECT_EQ(std::count(sharing.begin(), sharing.end(), name), 0) << name;
        d.cancel();
    });
}

// A controller taken out stands alone in a new subsystem of the type and is
// offered on the left; both subsystems are relabelled; taken in again it
// goes to the end. Cancel backs every move out, OK is one undo entry.
TEST_F(GroupControllersTest, MovesRelabelAndEndAsOneUnitOrBackOut)
{
    limit(8, 0);
    tagCONTROLLER* dasd02 = controllerNamed("DASD02");
    tagCONTROLLER* dasd03 = controllerNamed("DASD03");
    const std::string label3 = segmentLabel(dasd03, 0);
    expectStoreUnchanged([&] {
        EXPECT_EQ(group(dasd01,
                        [&](kwbtest::Dialog& d) {
                            remove(d, "DASD02");
                            EXPECT_NE(dasd02->lpSubsystem, dasd01->lpSubsystem);
                            EXPECT_EQ(dasd02->lpSubsystem->lpSubsysType, type);
                            EXPECT_EQ(segmentLabel(dasd02, 0), subsystp_getSegmentLabel(type, 0, 0));
                            EXPECT_EQ(segmentLabel(dasd03, 0), subsystp_getSegmentLabel(type, 1, 0));
                            EXPECT_EQ(d.items(PCUPHYS_IDC_GC_INDEPENDENT), Texts{"DASD02"});
                            EXPECT_EQ(d.selection(PCUPHYS_IDC_GC_INDEPENDENT), 0);
                            EXPECT_TRUE(d.enabled(PCUPHYS_IDC_GC_ADD));
                            EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS),
                                      (Texts{"DASD01", "DASD03", "DASD04", "DASD05", "DASD06"}));
                            EXPECT_EQ(d.selection(PCUPHYS_IDC_GC_MEMBERS), -1);
                            EXPECT_FALSE(d.enabled(PCUPHYS_IDC_GC_REMOVE));

                            add(d, "DASD02");
                            EXPECT_EQ(dasd02->lpSubsystem, dasd01->lpSubsystem);
                            EXPECT_EQ(segmentLabel(dasd02, 0), subsystp_getSegmentLabel(type, 5, 0));
                            EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS),
                                      (Texts{"DASD01", "DASD03", "DASD04", "DASD05", "DASD06", "DASD02"}));
                            EXPECT_EQ(d.selection(PCUPHYS_IDC_GC_MEMBERS), 5);
                            EXPECT_TRUE(d.items(PCUPHYS_IDC_GC_INDEPENDENT).empty());
                            EXPECT_FALSE(d.enabled(PCUPHYS_IDC_GC_ADD));
                            d.cancel();
                        }),
                  0);
    });

    EXPECT_EQ(group(dasd01,
                    [&](kwbtest::Dialog& d) {
                        d.doubleClick(PCUPHYS_IDC_GC_MEMBERS, 1);
                        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_INDEPENDENT), Texts{"DASD02"});
                        d.ok();
                    }),
              1);
    EXPECT_NE(dasd02->lpSubsystem, dasd01->lpSubsystem);
    EXPECT_EQ(undoText(), "Undo changes to Controller grouping\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_EQ(dasd02->lpSubsystem, dasd01->lpSubsystem);
    EXPECT_EQ(segmentLabel(dasd03, 0), label3);
}

// In a communicator group every move sorts the subsystem's controllers:
// DASD02 taken out and in again goes back to its place, not to the end.
TEST_F(GroupControllersTest, ACommunicatorGroupStaysSortedAfterEachMove)
{
    limit(8, 1);
    group(dasd01, [&](kwbtest::Dialog& d) {
        for (const char* name : {"DASD06", "DASD05", "DASD04", "DASD02"})
            remove(d, name);
        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS), (Texts{"DASD01", "DASD03"}));
        add(d, "DASD02");
        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS), (Texts{"DASD01", "DASD02", "DASD03"}));
        EXPECT_EQ(d.selection(PCUPHYS_IDC_GC_MEMBERS), 1);
        d.cancel();
    });
}

// OK without a move backs the unit out and leaves no entry.
TEST_F(GroupControllersTest, NothingChangedLeavesNoEntry)
{
    const std::string before = undoText();
    expectStoreUnchanged([&] { EXPECT_EQ(group(dasd01, [&](kwbtest::Dialog& d) { d.ok(); }), 0); });
    EXPECT_EQ(undoText(), before);
}

// The limits: the last controller of the subsystem, the type's count, and
// four in a communicator group even when the type allows more.
TEST_F(GroupControllersTest, TheLimitsRefuseBeforeAnythingChanges)
{
    group(dasd01, [&](kwbtest::Dialog& d) {
        for (const char* name : {"DASD02", "DASD03", "DASD04", "DASD05", "DASD06"})
            remove(d, name);
        user.answerBox(IDOK, box("Last controller cannot be removed from subsystem."));
        expectStoreUnchanged([&] { remove(d, "DASD01"); });
        d.cancel();
    });

    limit(1, 0);
    group(dasd01, [&](kwbtest::Dialog& d) {
        remove(d, "DASD02");
        user.answerBox(IDOK, box("Controller cannot be added to subsystem.\r\n\r\nThe physical description limits "
                                 "this subsystem to 1 controllers."));
        expectStoreUnchanged([&] { add(d, "DASD02"); });
        d.cancel();
    });

    limit(8, 1);
    group(dasd01, [&](kwbtest::Dialog& d) {
        remove(d, "DASD02");
        remove(d, "DASD03");
        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS).size(), 4u);
        user.answerBox(IDOK, box("Controller cannot be added to subsystem.\r\n\r\nA maxmimum of four controllers are "
                                 "allowed in a communicator cable subsystem."));
        expectStoreUnchanged([&] { add(d, "DASD02"); });
        d.cancel();
    });
}

// A unit that cannot end is backed out, and the grouping starts again from
// the model as it was.
TEST_F(GroupControllersTest, AUnitThatCannotEndStartsTheGroupingAgain)
{
    limit(8, 0);
    tagCONTROLLER* dasd02 = controllerNamed("DASD02");
    expectStoreUnchanged([&] {
        EXPECT_EQ(group(dasd01,
                        [&](kwbtest::Dialog& d) {
                            remove(d, "DASD02");
                            setTreatPWSAsReadOnly(1);
                            user.answerBox(IDOK);
                            d.ok();
                            setTreatPWSAsReadOnly(0);
                            EXPECT_EQ(dasd02->lpSubsystem, dasd01->lpSubsystem);
                            EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS), sharing);
                            EXPECT_TRUE(d.items(PCUPHYS_IDC_GC_INDEPENDENT).empty());
                            remove(d, "DASD02");
                            d.cancel();
                        }),
                  0);
    });
}

} // namespace
} // namespace maintest

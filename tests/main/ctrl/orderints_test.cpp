// ORDER_INTERFACES on the bundled sample: the lines of each side, the moves
// and renumbering, the refusal of a partial side, and the new order applied
// in one unit (DASD07's four channel interfaces reversed) with the labels
// and SAIDs kept by the positions.
#include "main/pcuphys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>

#include "ctrlstruct_fixture.h"
#include "di/cmint.h"
#include "di/ctrlchange.h"
#include "di/phystext.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/records_phys.h"

namespace maintest {
namespace {

class OrderInterfacesTest : public CtrlStructTest {
protected:
    int64_t order(tagSEGMENT* segment, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(PCUPHYS_ORDER_INTERFACES_DIALOG, std::move(act));
        return DialogBoxParam(main_getModule(), PCUPHYS_ORDER_INTERFACES_DIALOG, window(), pcuphys_orderInterfacesProc,
                              reinterpret_cast<LPARAM>(segment));
    }
    static std::string text(const tagCUINT* cuInt, uint32_t flags)
    {
        char buffer[RINGSTRING_SIZE] = {};
        cuInt_listboxText(cuInt, buffer, sizeof buffer, flags);
        return buffer;
    }
    static std::string name(const tagCUINT* cuInt) { return text(cuInt, LISTBOX_TEXT_NAME); }
    static std::string connection(const tagCUINT* cuInt) { return text(cuInt, LISTBOX_TEXT_CONNECTION); }
    static std::string line(const tagCUINT* cuInt) { return text(cuInt, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION); }
    // The left channel list's line of the interface, selected and moved.
    static void moveRight(kwbtest::Dialog& d, const tagCUINT* cuInt)
    {
        const Texts left = d.items(PCUPHYS_IDC_OI_CU_LEFT);
        const auto found = std::find(left.begin(), left.end(), line(cuInt));
        ASSERT_NE(found, left.end()) << line(cuInt);
        d.select(PCUPHYS_IDC_OI_CU_LEFT, static_cast<int>(found - left.begin()));
        d.click(PCUPHYS_IDC_OI_CU_ADD);
    }
};

// The left lists in adapter order, the first line selected; ">>" appends at
// the next position with that position's name and the moved connection;
// "<<" renumbers the lines below and appends the interface on the left.
TEST_F(OrderInterfacesTest, TheRightListShowsEachPositionWithTheConnectionMovedThere)
{
    tagSEGMENT* segment = segmentOf(controllerNamed("DASD07"), 0);
    const std::vector<tagCUINT*> c = cuIntsOf(segment);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(
        order(segment,
              [&](kwbtest::Dialog& d) {
                  EXPECT_EQ(d.caption(), "Order Controller Interfaces");
                  EXPECT_EQ(d.items(PCUPHYS_IDC_OI_CU_LEFT), (Texts{line(c[0]), line(c[1]), line(c[2]), line(c[3])}));
                  EXPECT_EQ(d.selection(PCUPHYS_IDC_OI_CU_LEFT), 0);
                  EXPECT_TRUE(d.enabled(PCUPHYS_IDC_OI_CU_ADD));
                  EXPECT_FALSE(d.enabled(PCUPHYS_IDC_OI_CU_REMOVE));
                  EXPECT_FALSE(d.enabled(PCUPHYS_IDC_OI_DEV_REMOVE));
                  EXPECT_TRUE(d.items(PCUPHYS_IDC_OI_CU_RIGHT).empty());

                  moveRight(d, c[2]);
                  moveRight(d, c[0]);
                  moveRight(d, c[3]);
                  EXPECT_EQ(d.items(PCUPHYS_IDC_OI_CU_RIGHT),
                            (Texts{name(c[0]) + " " + connection(c[2]), name(c[1]) + " " + connection(c[0]),
                                   name(c[2]) + " " + connection(c[3])}));
                  EXPECT_EQ(d.selection(PCUPHYS_IDC_OI_CU_RIGHT), 2);
                  EXPECT_TRUE(d.enabled(PCUPHYS_IDC_OI_CU_REMOVE));
                  EXPECT_FALSE(d.enabled(PCUPHYS_IDC_OI_CU_ADD));

                  d.select(PCUPHYS_IDC_OI_CU_RIGHT, 0);
                  d.click(PCUPHYS_IDC_OI_CU_REMOVE);
                  EXPECT_EQ(d.items(PCUPHYS_IDC_OI_CU_RIGHT),
                            (Texts{name(c[0]) + " " + connection(c[0]), name(c[1]) + " " + connection(c[3])}));
                  EXPECT_EQ(d.items(PCUPHYS_IDC_OI_CU_LEFT), (Texts{line(c[1]), line(c[2])}));
                  EXPECT_EQ(d.selection(PCUPHYS_IDC_OI_CU_LEFT), 1);
                  EXPECT_TRUE(d.enabled(PCUPHYS_IDC_OI_CU_ADD));
                  EXPECT_FALSE(d.enabled(PCUPHYS_IDC_OI_CU_REMOVE));

                  // A double click moves the line it selects.
                  d.doubleClick(PCUPHYS_IDC_OI_CU_LEFT, 0);
                  EXPECT_EQ(d.items(PCUPHYS_IDC_OI_CU_RIGHT).back(), name(c[2]) + " " + connection(c[1]));

                  user.answerBox(IDOK, box("Some channel interfaces have not been processed. Move all "
                                           "channel interfaces to the right column, or Cancel."));
                  expectStoreUnchanged([&] { d.ok(); });
                  d.cancel();
              }),
        0);
}

// A partial device side is refused as well (DASD07's first device adapter
// given a second interface); the channel side untouched.
TEST_F(OrderInterfacesTest, APartialDeviceSideIsRefused)
{
    tagSEGMENT* segment = segmentOf(controllerNamed("DASD07"), 0);
    uow_start(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(DA_changeInterfaceNumber(at<tagDA>(segment->vlaDAs, 0), 2, window()));
    ASSERT_TRUE(uow_end("setup"));
    dropUnits();
    order(segment, [&](kwbtest::Dialog& d) {
        ASSERT_EQ(d.items(PCUPHYS_IDC_OI_DEV_LEFT).size(), 2u);
        d.select(PCUPHYS_IDC_OI_DEV_LEFT, 0);
        d.click(PCUPHYS_IDC_OI_DEV_ADD);
        user.answerBox(IDOK, box("Some device interfaces have not been processed. Move all device interfaces "
                                 "to the right column, or Cancel."));
        expectStoreUnchanged([&] { d.ok(); });
        d.cancel();
    });
}

// All four channel interfaces moved in reverse order: the connections
// reverse while each position keeps its label and SAID, in one unit that
// Undo takes back; none moved leaves the order.
TEST_F(OrderInterfacesTest, AllMovedInReverseReverseTheConnectionsAndNoneMovedKeepsThem)
{
    tagSEGMENT* segment = segmentOf(controllerNamed("DASD07"), 0);
    const std::vector<tagCUINT*> c = cuIntsOf(segment);
    ASSERT_EQ(c.size(), 4u);
    Texts names, connections;
    std::vector<int32_t> saids;
    for (const tagCUINT* each : c) {
        names.push_back(each->szName);
        connections.push_back(connection(each));
        saids.push_back(each->lSAID);
    }
    ASSERT_NE(connections[0], connections[3]);
    auto current = [&](const std::vector<tagCUINT*>& now) {
        Texts n, k;
        std::vector<int32_t> s;
        for (const tagCUINT* each : now) {
            n.push_back(each->szName);
            k.push_back(connection(each));
            s.push_back(each->lSAID);
        }
        EXPECT_EQ(n, names);
        EXPECT_EQ(s, saids);
        return k;
    };

    expectStoreUnchanged([&] { EXPECT_EQ(order(segment, [&](kwbtest::Dialog& d) { d.ok(); }), 1); });

    EXPECT_EQ(order(segment,
                    [&](kwbtest::Dialog& d) {
                        for (int k = 3; k >= 0; --k)
                            moveRight(d, c[static_cast<size_t>(k)]);
                        d.ok();
                    }),
              1);
    EXPECT_EQ(current(cuIntsOf(segment)), (Texts{connections[3], connections[2], connections[1], connections[0]}));
    EXPECT_EQ(undoText(), "Undo changes to Interface order\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_EQ(current(cuIntsOf(segment)), connections);
}

} // namespace
} // namespace maintest

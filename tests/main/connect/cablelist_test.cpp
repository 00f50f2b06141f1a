// The cable assignments list on the bundled sample: the filter word from
// the view and the type boxes, what the boxes and the order keep between
// openings, the row texts and orders, the multi-edit loop with a Cancel in
// its middle and a row whose object went, and the kept cables' view with
// Delete and To Inventory.
#include "main/connect/cablelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "hostdlg_fixture.h"
#include "main/connect/cabledlg.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;
using Objects = std::vector<const void*>;

// Each test begins with the sample read inside a finished unit of work and the units dropped. The
// helpers then read the same data twice, once straight from the cable functions and once from the
// open dialog, so a test can compare the two.
class CableListTest : public HostDialogTest {
protected:
    CableListTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
    }
    // What cable_getFilteredSet gives for the filter word, in its order.
    static Objects filtered(uint32_t filter)
    {
        // The set only lends its entries. They are copied out as plain addresses before ocl_del,
        // so the returned vector outlives the set and still points at the records themselves.
        OCL set = ocl_new(300);
        const int32_t count = cable_getFilteredSet(filter, &set);
        Objects objects;
        for (int32_t i = 0; i < count; ++i)
            objects.push_back(reinterpret_cast<const void*>(ocl_at(set, i)));
        ocl_del(set);
        return objects;
    }
    // Rows are compared by the address in their item data, not by text. That address is a tagCMINT
    // in the connection views but a tagCABLE in the kept cables' view, so the caller must cast to
    // suit the view.
    static Objects rowObjects(kwbtest::Dialog& d)
    {
        Objects objects;
        const size_t rows = d.items(CABLELIST_IDC_LIST).size();
        for (size_t i = 0; i < rows; ++i)
            objects.push_back(reinterpret_cast<const void*>(d.itemData(CABLELIST_IDC_LIST, static_cast<int>(i))));
        return objects;
    }
    static std::string shown(const void* object, uint32_t flags)
    {
        char text[RINGSTRING_SIZE] = {};
        cable_show(object, text, sizeof text, flags);
        return text;
    }
    // The answer is registered first because the list call returns only once the dialog has
    // closed. The passed function therefore has to close it itself, with cancel or ok.
    int32_t run(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(CABLELIST_DIALOG, std::move(act));
        return cabledlg_runCableList(window());
    }
    // A labelled cable of the sample taken off its end and kept.
    tagCABLE* keptCable()
    {
        tagCUINT* end = kwbtest::sampleCuInterface("DASD07", 1);
        // The pointer is read before the disconnect, which takes the cable off this end. The
        // record itself lives on and is what the kept cables' view lists.
        tagCABLE* cable = end->cm.lpCable;
        EXPECT_NE(cable, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        cable_disconnect(end);
        uow_end("");
        dropUnits();
        return cable;
    }
    static kwbtest::BoxMatch info(const char* text)
    {
        return kwbtest::BoxMatch{std::string(text), std::nullopt, MB_OK | MB_ICONINFORMATION};
    }
};

TEST_F(CableListTest, TheFilterWordIsTheViewWithTheCheckedTypes)
{
    // The view sits in the low bits and the types above them. With no box checked the word is the
    // bare view 0x03; jumpers and trunks add 0x60, which gives 0x63. Bus and tag adds 0x10, so
    // that box alone over view 0x02 gives 0x12.
    struct Case {
        uint32_t view;
        bool bus, jumpers, trunks;
        uint32_t word;
    };
    const Case cases[] = {
        {CABLELIST_ALL_CONNECTIONS, false, true, true, 0x63},
        {CABLELIST_KEPT_CABLES, true, true, true, 0x74},
        {CABLELIST_WITHOUT_CABLES, true, false, false, 0x12},
        {CABLELIST_ALL_CONNECTIONS, false, false, false, 0x03},
    };
    // A failure prints the expected word in decimal, so the first case shows up as 99.
    for (const Case& c : cases)
        EXPECT_EQ(c.view | cabledlg_typeFilterBits(c.bus, c.jumpers, c.trunks), c.word) << c.word;
}

TEST_F(CableListTest, OpensOnAllConnectionsKeepingTheTypeBoxesAndTheOrderForTheProcess)
{
    // 0x73 is the all connections view 0x03 with the three type bits 0x70, which is how the dialog
    // must open here.
    const Objects all = filtered(0x73);
    ASSERT_FALSE(all.empty());
    run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Cable Assignments");
        EXPECT_TRUE(d.checked(CABLELIST_IDC_ALL));
        EXPECT_TRUE(d.checked(CABLELIST_IDC_BY_USE));
        EXPECT_EQ(rowObjects(d), all) << "every cable end, by use";
        EXPECT_EQ(d.items(CABLELIST_IDC_LIST)[0], shown(all[0], CABLELIST_CONNECTION_TEXT));
        EXPECT_TRUE(d.enabled(CABLELIST_IDC_EDIT));
        EXPECT_FALSE(d.enabled(CABLELIST_IDC_DELETE));
        EXPECT_FALSE(d.enabled(CABLELIST_IDC_INVENTORY));
        d.click(CABLELIST_IDC_UNUSED);
        EXPECT_EQ(d.text(CABLELIST_IDC_LAST_COLUMN), "Last used to connect:");
        // The trunks box and the order are changed just before a Cancel, to show that cancelling
        // does not put them back. The second opening finds both changed, while the view has
        // returned to all connections.
        d.click(CABLELIST_IDC_TRUNKS);
        d.click(CABLELIST_IDC_BY_ID);
        d.cancel();
    });
    run([&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(CABLELIST_IDC_ALL)) << "the view starts afresh";
        EXPECT_FALSE(d.checked(CABLELIST_IDC_TRUNKS)) << "the boxes are kept";
        EXPECT_TRUE(d.checked(CABLELIST_IDC_BY_ID)) << "so is the order";
        EXPECT_FALSE(d.checked(CABLELIST_IDC_BY_USE));
        d.click(CABLELIST_IDC_WITHOUT_CABLES);
        EXPECT_EQ(d.text(CABLELIST_IDC_LAST_COLUMN), "Connecting:");
        d.cancel();
    });
}

TEST_F(CableListTest, WithNoTypeCheckedOnlyConnectionsWithoutACableRemain)
{
    // The sample has no kept cables of its own. Without this one the kept view would be empty
    // whatever the boxes said, and the last check below would prove nothing.
    keptCable();
    const Objects without = filtered(CABLELIST_WITHOUT_CABLES);
    ASSERT_FALSE(without.empty());
    run([&](kwbtest::Dialog& d) {
        // A click toggles, so this clears the boxes only because all three start out checked.
        for (int id : {CABLELIST_IDC_BUS_AND_TAG, CABLELIST_IDC_JUMPERS, CABLELIST_IDC_TRUNKS})
            d.click(id);
        // A connection without a cable has no type to filter on, so it survives in the all
        // connections view when every cabled end drops out.
        EXPECT_EQ(rowObjects(d), without);
        for (const std::string& row : d.items(CABLELIST_IDC_LIST))
            EXPECT_EQ(row.rfind("????\t???\t", 0), 0u) << row;
        d.click(CABLELIST_IDC_WITHOUT_CABLES);
        EXPECT_EQ(rowObjects(d), without);
        // A kept cable does have a type, so with no type checked none is left.
        d.click(CABLELIST_IDC_UNUSED);
        EXPECT_TRUE(d.items(CABLELIST_IDC_LIST).empty());
        d.cancel();
    });
}

TEST_F(CableListTest, TheOrdersAreByUseByLabelAndByComment)
{
    const Objects all = filtered(0x73);
    std::vector<tagCABLE*> labelled;
    // An end may have no cable, and a cable may have an empty label. Both are passed over, so the
    // count below shows there are real labels to sort.
    for (const void* end : all)
        if (tagCABLE* cable = static_cast<const tagCMINT*>(end)->lpCable; cable != nullptr && cable->szName[0] != 0)
            labelled.push_back(cable);
    ASSERT_GE(labelled.size(), 2u);
    run([&](kwbtest::Dialog& d) {
        // The rows are read afresh at each call. Ends without a cable are left out, so their place
        // is not checked. The comparison ignores case, as in a1 before B2, and equal neighbours
        // count as sorted.
        auto sortedBy = [&](bool byComment) {
            std::vector<std::string> keys;
            for (const void* end : rowObjects(d))
                if (const tagCABLE* cable = static_cast<const tagCMINT*>(end)->lpCable)
                    keys.push_back(byComment ? cable->szComment : cable->szName);
            return std::is_sorted(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
                return lstrcmpi(a.c_str(), b.c_str()) < 0;
            });
        };
        d.click(CABLELIST_IDC_BY_ID);
        EXPECT_TRUE(sortedBy(false));
        d.click(CABLELIST_IDC_BY_COMMENT);
        EXPECT_TRUE(sortedBy(true));
        d.click(CABLELIST_IDC_BY_USE);
        EXPECT_EQ(rowObjects(d), all);
        d.cancel();
    });
}

TEST_F(CableListTest, TheMultiEditKeepsEachChangeAsItsOwnUnitAndStopsAtACancel)
{
    run([&](kwbtest::Dialog& d) {
        // Nothing is selected yet, so Edit must answer with a box instead of opening the edit
        // dialog.
        user.answerBox(IDOK, info("Select cables first."));
        d.click(CABLELIST_IDC_EDIT);
        const Objects rows = rowObjects(d);
        ASSERT_GE(rows.size(), 3u);
        for (int row = 0; row < 3; ++row)
            d.ctrlSelect(CABLELIST_IDC_LIST, row);
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& edit) {
            edit.setText(CABLEEDIT_IDC_COMMENT, "first kept");
            edit.ok();
        });
        // Three rows are selected but only two dialogs are answered. The Cancel in the second has
        // to end the loop, since a third dialog would find no answer waiting.
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& edit) {
            edit.setText(CABLEEDIT_IDC_COMMENT, "second dropped");
            edit.cancel();
        });
        d.click(CABLELIST_IDC_EDIT);
        // The first change stays undoable although the loop was cancelled after it, and the button
        // reads Close because cancelling the list no longer takes everything back.
        EXPECT_EQ(undoText(), "Undo changes to cable assignments\tAlt+Backspace");
        const auto* first = static_cast<const tagCMINT*>(rows[0]);
        ASSERT_NE(first->lpCable, nullptr);
        EXPECT_STREQ(first->lpCable->szComment, "first kept");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), CABLELIST_IDC_LIST, LB_GETSELCOUNT, 0, 0), 3) << "selected again";
        d.cancel();
    });
    // The cancelled edit must not leave a unit open behind it.
    EXPECT_EQ(undo_inProgressIsEmpty(), 1);
}

TEST_F(CableListTest, ARowWhoseObjectAnEarlierEditDeletedIsSkipped)
{
    run([&](kwbtest::Dialog& d) {
        const Objects rows = rowObjects(d);
        ASSERT_GE(rows.size(), 2u);
        d.ctrlSelect(CABLELIST_IDC_LIST, 0);
        d.ctrlSelect(CABLELIST_IDC_LIST, 1);
        // The first row's record as a delete leaves it: its slot free.
        auto* first = const_cast<tagHEADER*>(static_cast<const tagHEADER*>(rows[0]));
        // The type is saved so the record can be made whole again before the list closes.
        const OBJTYPEID type = first->type;
        first->type = static_cast<OBJTYPEID>(0);
        char connection[RINGSTRING_SIZE] = {};
        cable_connection(rows[1], connection, sizeof connection);
        // Only one edit dialog is answered, and it must show the second row's connection. Had the
        // first row not been skipped, its dialog would come up here instead.
        user.answerDialog(CABLEEDIT_DIALOG, [&](kwbtest::Dialog& edit) {
            EXPECT_EQ(edit.text(CABLEEDIT_IDC_CONNECTION), connection) << "the second row's";
            edit.cancel();
        });
        d.click(CABLELIST_IDC_EDIT);
        first->type = type;
        d.cancel();
    });
}

TEST_F(CableListTest, KeptCablesAreDeletedOrMarkedAsInventory)
{
    tagCABLE* kept = keptCable();
    const std::string label = kept->szName;
    // A kept cable without a kept text, as a trunk disconnected by an import.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCABLE* bare = cable_saveNew("T-BARE", CABLE_SM_TRUNK, "20");
    bare->lTimeStamp = 1;
    uow_end("");
    dropUnits();
    // Counted after both kept cables exist, so a delete must lower it by exactly one.
    const size_t cables = op_recordsOf(TYPE_CABLE).size();
    run([&](kwbtest::Dialog& d) {
        d.click(CABLELIST_IDC_UNUSED);
        EXPECT_FALSE(d.enabled(CABLELIST_IDC_EDIT));
        EXPECT_TRUE(d.enabled(CABLELIST_IDC_DELETE));
        EXPECT_TRUE(d.enabled(CABLELIST_IDC_INVENTORY));
        const Objects rows = rowObjects(d);
        ASSERT_EQ(rows.size(), 2u);
        // The order of the two rows is not assumed. The kept cable is found by address and the
        // other row is one minus its index.
        const int keptRow = rows[0] == kept ? 0 : 1;
        const Strings texts = d.items(CABLELIST_IDC_LIST);
        EXPECT_EQ(texts[1 - keptRow].substr(texts[1 - keptRow].size() - 1), "\t") << "an empty last column";
        // No dialog answer is set up, so a double click must open nothing in this view, in line
        // with the disabled Edit button.
        d.doubleClick(CABLELIST_IDC_LIST, keptRow);
        d.select(CABLELIST_IDC_LIST, keptRow);
        d.click(CABLELIST_IDC_INVENTORY);
        const Strings after = d.items(CABLELIST_IDC_LIST);
        // The row is looked up again because the list may have been refilled in another order once
        // the last column changed.
        const int row = rowObjects(d)[0] == kept ? 0 : 1;
        EXPECT_EQ(after[static_cast<size_t>(row)].substr(after[static_cast<size_t>(row)].rfind('\t') + 1), "Inventory");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // Delete asks, then the other one goes.
        SendDlgItemMessage(d.hwnd(), CABLELIST_IDC_LIST, LB_SETSEL, FALSE, -1);
        d.ctrlSelect(CABLELIST_IDC_LIST, 1 - row);
        user.answerBox(IDNO);
        d.click(CABLELIST_IDC_DELETE);
        EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables);
        // The row is not selected again after the No, so the refusal must leave both the record
        // and the selection as they were.
        user.answerBox(IDYES);
        d.click(CABLELIST_IDC_DELETE);
        EXPECT_EQ(op_recordsOf(TYPE_CABLE).size(), cables - 1);
        EXPECT_EQ(d.items(CABLELIST_IDC_LIST).size(), 1u);
        d.ok();
    });
    // Marking a cable as inventory keeps the same record under the same label, so the lookup still
    // returns the original pointer.
    EXPECT_EQ(cable_findCableLIFO(label.c_str()), kept) << "still reusable by its label";
    EXPECT_EQ(undoText(), "Undo changes to cable assignments\tAlt+Backspace");
}

} // namespace
} // namespace maintest

// The converter list: every connector but patchports, connected or not;
// Delete refuses without a selection and for converters in use, and
// destroys unused ones in one unit after its question; Create appends the
// new converter's row.
#include "objlist_fixture.h"

#include <algorithm>

#include "main/connect/convertr.h"
#include "objs/msgcat.h"

namespace maintest {
namespace {

// setUp takes an edit function, but no test here presses Edit, so this one only has to exist.
bool convlistEdit(HWND, OCL, int32_t*)
{
    return false;
}

// Sets up the cases Delete has to tell apart. The labels fix the rows, A at 0, B at 1 and C at 2,
// and the tests select by these numbers.
class ConverterListTest : public ObjectListTest {
protected:
    void SetUp() override
    {
        ObjectListTest::SetUp();
        // The converters' labels sort them: A and B unused, C in use.
        unusedA = converter("A", CONNECTOR_SERIAL_TO_PARALLEL);
        unusedB = converter("B", CONNECTOR_PARALLEL_TO_SERIAL);
        used = converter("C", CONNECTOR_SERIAL_TO_PARALLEL);
        // Hanging C below a path gives it an upper neighbour, which is what puts it in use.
        hang(path_saveNew(1, 1), used);
        // A patchport is a connector record too, so the list must leave it out by its kind.
        patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        std::strcpy(patchport->szName, "P");
        // Drops the units that the setup itself produced, so that an Undo in a test concerns only
        // what the dialog did.
        dropUnits();
    }
    static tagCONNECTOR* converter(const char* label, uint16_t kind)
    {
        tagCONNECTOR* made = connector_saveNew(kind);
        std::strcpy(made->szName, label);
        return made;
    }
    // Runs the list with `act` on it while it is open.
    bool run(std::function<void(kwbtest::Dialog&, ConverterListDialog&)> act)
    {
        ConverterListDialog dialog;
        user.answerDialog(CONVLIST_DIALOG, [&](kwbtest::Dialog& d) { act(d, dialog); });
        return dialog.setUp(window(), RecordType::find("Converter"), convlistEdit);
    }
    static std::string warning(int32_t id) { return RingString(id); }

    tagCONNECTOR* unusedA = nullptr;
    tagCONNECTOR* unusedB = nullptr;
    tagCONNECTOR* used = nullptr;
    tagCONNECTOR* patchport = nullptr;
};

TEST_F(ConverterListTest, ListsEveryConverterButNoPatchport)
{
    EXPECT_FALSE(run([&](kwbtest::Dialog& d, ConverterListDialog& dialog) {
        EXPECT_EQ(d.caption(), "Converters");
        EXPECT_EQ(d.text(IDOK), "&Edit...");
        EXPECT_EQ(column(dialog, 0), (Names{"A", "B", "C"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 3");
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_REFRESH));
        d.cancel();
    }));
}

TEST_F(ConverterListTest, DeleteRefusesWithoutASelectionAndForConvertersInUse)
{
    const UINT warningStyle = MB_OK | MB_ICONWARNING;
    EXPECT_FALSE(run([&](kwbtest::Dialog& d, ConverterListDialog&) {
        // The boxes are answered in the order they are queued: nothing selected, one converter
        // that is in use, then a selection that mixes used and unused ones.
        user.answerBox(IDOK, {RingString(2011), std::nullopt, MB_OK | MB_ICONSTOP})
            .answerBox(IDOK, {warning(4812), std::string(oglobals_getAppName()), warningStyle})
            .answerBox(IDOK, {warning(4811), std::string(oglobals_getAppName()), warningStyle});
        d.click(CONVLIST_IDC_DELETE);
        click(d, {2});
        d.click(CONVLIST_IDC_DELETE);
        // C stays selected from the step before, so this Delete covers all three rows and is
        // refused. A and B alone would bring up the question instead.
        click(d, {0, 1});
        d.click(CONVLIST_IDC_DELETE);
        // The button still reads Cancel because nothing was changed; after a real delete it reads
        // Close.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    }));
    EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 3u);
    // A destroyed record's type turns to TYPE_FREE, so TYPE_CONNECTOR shows that all three
    // survived.
    for (tagCONNECTOR* c : {unusedA, unusedB, used})
        EXPECT_EQ(c->cm.hdr.type, TYPE_CONNECTOR);
}

TEST_F(ConverterListTest, AConverterOnACableWithoutConnectionIsInUseToo)
{
    // Below a cable end but with nothing above: destroying it would leave
    // the cable on a freed record.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* cabled = converter("D", CONNECTOR_SERIAL_TO_PARALLEL);
    hang(cabled, cuIntOf(controller()));
    dropUnits();
    // Confirms the case under test: D is tied from below only, so a check that looked at lpUpper
    // alone would take it for unused.
    ASSERT_EQ(cabled->lpUpper, nullptr);
    EXPECT_FALSE(run([&](kwbtest::Dialog& d, ConverterListDialog&) {
        user.answerBox(IDOK, {warning(4812), std::nullopt, std::nullopt});
        // D sorts after C and is therefore row 3.
        click(d, {3});
        d.click(CONVLIST_IDC_DELETE);
        d.cancel();
    }));
    EXPECT_EQ(cabled->cm.hdr.type, TYPE_CONNECTOR);
}

TEST_F(ConverterListTest, UnusedConvertersGoInOneUnitAfterTheQuestion)
{
    EXPECT_TRUE(run([&](kwbtest::Dialog& d, ConverterListDialog& dialog) {
        user.answerBox(IDNO).answerBox(IDYES);
        click(d, {0, 1});
        d.click(CONVLIST_IDC_DELETE);
        EXPECT_EQ(column(dialog, 0).size(), 3u) << "No keeps them";
        // The rows are not selected again: the selection outlives the No, and this second Delete
        // gets the queued Yes.
        d.click(CONVLIST_IDC_DELETE);
        EXPECT_EQ(column(dialog, 0), (Names{"C"}));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 1");
        d.cancel();
    }));
    EXPECT_EQ(unusedA->cm.hdr.type, TYPE_FREE);
    EXPECT_EQ(unusedB->cm.hdr.type, TYPE_FREE);
    EXPECT_NE(text(IDM_EDIT_UNDO).find(RingString(3018)), std::string::npos) << text(IDM_EDIT_UNDO);
    // One Undo brings both back.
    uow_backoutMenuUOW();
    // The same pointers are checked before and after, as the Undo brings the records back in their
    // old places.
    EXPECT_EQ(unusedA->cm.hdr.type, TYPE_CONNECTOR);
    EXPECT_EQ(unusedB->cm.hdr.type, TYPE_CONNECTOR);
}

TEST_F(ConverterListTest, CreateAppendsTheNewConvertersRow)
{
    EXPECT_TRUE(run([&](kwbtest::Dialog& d, ConverterListDialog& dialog) {
        user.answerDialog(CVTR_CREATE_DIALOG, [](kwbtest::Dialog& create) {
            create.setText(CVTR_IDC_LABEL, "0");
            create.ok();
        });
        d.click(CONVLIST_IDC_CREATE);
        // "0" would sort ahead of "A", so its place at the end shows that the row is appended and
        // the list is not sorted again.
        EXPECT_EQ(column(dialog, 0), (Names{"A", "B", "C", "0"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 4");
        // Refresh was disabled when the list opened and becomes available once a row has been
        // appended.
        EXPECT_TRUE(d.enabled(OBJLIST_IDC_REFRESH));
        // Nothing created: nothing changes.
        user.answerDialog(CVTR_CREATE_DIALOG, [](kwbtest::Dialog& create) { create.cancel(); });
        d.click(CONVLIST_IDC_CREATE);
        EXPECT_EQ(column(dialog, 0).size(), 4u);
        d.cancel();
    }));
}

} // namespace
} // namespace maintest

// The reconciliation dialogs over a recording discrepancy list: the six
// templates' texts, every row starting selected, the choices that only
// Reset changes, the refusals, batches when the list box runs out of room
// (each applied in a unit of its own and counted), a failing batch kept,
// Cancel by template, the processed count that cannot take the list, and
// the column scrollers with the widths measured once per dialog; and the
// VOLSER reconciliation of an open on the bundled sample.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/gdi.h>

#include <plat/fault.h>

#include "di/connect.h"
#include "di/disclst.h"
#include "discrepancylist.h"
#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/host/reconcile.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"
#include "uow_fixture.h"

namespace {

// The rows a resolve applied, batch by batch; it fails while told to.
class RecordingList : public DiscrepancyList {
public:
    // Stands in for the real application of a batch. It takes the rows from the resolved count up
    // to the first one without a choice. With 250 rows and the first 100 chosen, the first call
    // records 0 to 99 and the next starts at 100.
    bool resolve(HWND) override
    {
        // Counted before the failure check, so calls includes failed attempts while batches holds
        // only the applied ones.
        ++calls;
        if (failing)
            return false;
        std::vector<int32_t> batch;
        for (int32_t row = static_cast<int32_t>(getResolvedCount());
             row < countObjects() && getAcceptedColumn(row) != -1; ++row)
            batch.push_back(row);
        // Must follow the loop, which starts at the resolved count; advancing first would skip the
        // batch.
        advanceResolved();
        batches.push_back(batch);
        return true;
    }
    int calls = 0;
    // While set, resolve reports failure and neither records rows nor advances.
    bool failing = false;
    std::vector<std::vector<int32_t>> batches;
};

// One row's texts: left goes to column 0, the imported or file value, and upko to column 1.
struct Row {
    std::string object;
    std::string left;
    std::string upko;
};

// Fixture for the dialog over lists without real objects. It owns the lists that make() returns,
// and they live until TearDown, so a test can look at choices and batches after the dialog has
// closed.
class ReconcileTest : public maintest::UowTest {
protected:
    void TearDown() override
    {
        // The item limit and the in-house mode are global, so they are put back here for the tests
        // that follow.
        plat_setListBoxItemLimit(0);
        setInHouse(0);
        for (DiscrepancyList* list : lists_)
            delete list;
        UowTest::TearDown();
    }
    RecordingList* make(const std::vector<Row>& rows)
    {
        auto* list = new RecordingList;
        lists_.push_back(list);
        for (const Row& r : rows) {
            // No object stands behind the row; these tests need only its texts and its choice.
            const int32_t row = list->addObject(nullptr);
            list->setObjectText(row, r.object.c_str());
            list->setColumnText(row, 0, r.left.c_str());
            list->setColumnText(row, 1, r.upko.c_str());
        }
        return list;
    }
    // Row k reads PROCk, NEWk, OLDk, so each row can be told apart.
    RecordingList* make(int count)
    {
        std::vector<Row> rows;
        for (int k = 0; k < count; ++k)
            rows.push_back({"PROC" + std::to_string(k), "NEW" + std::to_string(k), "OLD" + std::to_string(k)});
        return make(rows);
    }
    // Scripts the user's actions first and then runs the dialog, which returns only when it has
    // ended: 1 after OK on the last batch.
    INT_PTR runDescriptions(RecordingList* list, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(RECONCILE_DESCRIPTIONS_DIALOG, std::move(act));
        return reconcile_descriptions(window(), list);
    }
    // processed is both input and output: the dialog adds the rows of each applied batch to the
    // count it finds there.
    INT_PTR runVOLSERs(RecordingList* list, int32_t* processed, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(RECONCILE_VOLSERS_DIALOG, std::move(act));
        return reconcile_runDialog(window(), list, RECONCILE_VOLSERS_DIALOG, 5580, processed);
    }
    // The list box's window. The overload further down takes a message id instead and describes an
    // expected message box.
    static HWND box(kwbtest::Dialog& d) { return d.item(RECONCILE_IDC_LIST); }
    static int shown(kwbtest::Dialog& d) { return static_cast<int>(SendMessage(box(d), LB_GETCOUNT, 0, 0)); }
    static int selected(kwbtest::Dialog& d) { return static_cast<int>(SendMessage(box(d), LB_GETSELCOUNT, 0, 0)); }
    // Clears the selection before setting the range, because rows start selected and a range alone
    // would only add to them. Both ends are included: 1, 2 selects two rows.
    static void selectOnly(kwbtest::Dialog& d, int first, int last)
    {
        SendMessage(box(d), LB_SETSEL, FALSE, -1);
        SendMessage(box(d), LB_SELITEMRANGE, TRUE, MAKELPARAM(first, last));
    }
    // The choice of each row: -1 for none, 0 for the left column, 1 for the UPKO column.
    static std::vector<int32_t> choices(RecordingList* list)
    {
        std::vector<int32_t> out;
        for (int32_t row = 0; row < list->countObjects(); ++row)
            out.push_back(list->getAcceptedColumn(row));
        return out;
    }
    // Searches the dialog's children for an exact text, since the explanatory texts are looked up
    // without control ids. The buffer holds 399 characters; a longer text would be cut and not
    // match.
    static bool showsText(kwbtest::Dialog& d, const std::string& text)
    {
        for (HWND child = GetWindow(d.hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char shown[400] = {};
            GetWindowText(child, shown, sizeof shown);
            if (text == shown)
                return true;
        }
        return false;
    }
    // The column scroll bars under the list.
    static std::vector<HWND> scrollBars(kwbtest::Dialog& d)
    {
        std::vector<HWND> bars;
        for (HWND child = GetWindow(d.hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(child, name, sizeof name);
            // Hidden bars are left out, and a scroll bar belonging to the list box's own frame is
            // not a child window, so only visible column scrollers are counted.
            if (lstrcmpi(name, "scrollbar") == 0 && IsWindowVisible(child))
                bars.push_back(child);
        }
        return bars;
    }
    // Only the text is given; caption and style are left open.
    static kwbtest::BoxMatch box(int32_t message) { return {RingString(message), std::nullopt, std::nullopt}; }

    // Owned; deleted in TearDown.
    std::vector<DiscrepancyList*> lists_;
};

TEST_F(ReconcileTest, EveryTemplateShowsItsCaptionTextsAndHeaders)
{
    // Four of the templates end their second text with this note. The port connection template
    // words it differently, and the VOLSER reconciliation has no texts to check.
    const std::string note =
        "  Pressing >> will update the UPKO with the imported value, while << will retain the current UPKO value.";
    const struct {
        const char* name;
        const char* caption;
        std::vector<std::string> texts;
        std::vector<std::string> headers;
        bool cancel;
    } cases[] = {
        {RECONCILE_DESCRIPTIONS_DIALOG,
         "Proposed Description Updates",
         {"Some of the descriptions found in the import file(s) do not match the descriptions found in the UPKO.",
          "Please select the correct description for each object below." + note},
         {"Object", "Imported description", "UPKO description"},
         false},
        {RECONCILE_SERIAL_NUMBERS_DIALOG,
         "Proposed Serial Number Updates",
         {"Some of the serial numbers found in the import file(s) do not match those found in the UPKO.",
          "Please select the correct serial number for each object below." + note},
         {"Object", "Imported serial #", "UPKO serial #"},
         false},
        {RECONCILE_IMPORTED_VOLSERS_DIALOG,
         "Proposed VOLSER Updates",
         {"Some of the device VOLSERs found in the import file(s) do not match those in the UPKO.",
          "Please select the correct VOLSER for each device below." + note},
         {"Device", "Type-Model", "Serial Number", "Imported VOLSER", "UPKO VOLSER"},
         false},
        {RECONCILE_PORT_LABELS_DIALOG,
         "Proposed Port Name Updates",
         {"Some of the port names found in the import file(s) do not match those found in the UPKO.",
          "Please select the correct name for each port below." + note},
         {"Port", "Imported name", "UPKO name"},
         false},
        {RECONCILE_PORT_LINKS_DIALOG,
         "Proposed Port Connection Updates",
         {"The following ports must have their connections to CHPIDs, CUs, or other ports updated to reflect "
          "changes made during import.",
          "For each port listed below, confirm the change by selecting the port and pressing >>, or retain the "
          "current UPKO connections by pressing <<."},
         {"Port", "Imported connections", "UPKO connections"},
         false},
        {RECONCILE_VOLSERS_DIALOG,
         "VOLSER Reconciliation",
         {},
         {"Device", "Type-Model", "Serial Number", "KWB", "UPKO"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingList* list = make(1);
        int32_t processed = 0;
        user.answerDialog(c.name, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            std::vector<std::string> headers;
            // The leading headers have consecutive ids, so the loop runs until one does not exist:
            // one header for descriptions, three for the VOLSER templates. The two value headers
            // have ids of their own and are added after them.
            for (int id = RECONCILE_IDC_OBJECT_HEADER; GetDlgItem(d.hwnd(), id) != nullptr; ++id)
                headers.push_back(d.text(id));
            headers.push_back(d.text(RECONCILE_IDC_LEFT_HEADER));
            headers.push_back(d.text(RECONCILE_IDC_UPKO_HEADER));
            EXPECT_EQ(headers, c.headers);
            for (const std::string& text : c.texts)
                EXPECT_TRUE(showsText(d, text)) << text;
            EXPECT_EQ(GetDlgItem(d.hwnd(), IDCANCEL) != nullptr, c.cancel);
            // OK refuses rows without a choice, so the one row gets one first.
            d.click(RECONCILE_IDC_LEFT);
            d.ok();
        });
        // Only the VOLSER reconciliation gets a processed count; the other templates are run with
        // a null pointer.
        const bool volsers = std::string(c.name) == RECONCILE_VOLSERS_DIALOG;
        EXPECT_EQ(reconcile_runDialog(window(), list, c.name, volsers ? 5580 : 5581, volsers ? &processed : nullptr),
                  1);
        EXPECT_EQ(list->batches.size(), 1u);
    }
}

TEST_F(ReconcileTest, RowsStartSelectedAndOnlyResetChangesAChoice)
{
    RecordingList* list = make(4);
    EXPECT_EQ(runDescriptions(
                  list,
                  [&](kwbtest::Dialog& d) {
                      EXPECT_EQ(shown(d), 4);
                      EXPECT_EQ(selected(d), 4) << "every row starts selected";
                      // The trace for four rows: >> on rows 0 and 1 gives them 0. Then all four
                      // are selected and << is pressed, but only rows 2 and 3, which have no
                      // choice yet, take 1.
                      selectOnly(d, 0, 1);
                      d.click(RECONCILE_IDC_LEFT);
                      SendMessage(box(d), LB_SETSEL, TRUE, -1);
                      d.click(RECONCILE_IDC_RIGHT);
                      EXPECT_EQ(choices(list), (std::vector<int32_t>{0, 0, 1, 1})) << "<< leaves the rows that show >>";
                      selectOnly(d, 1, 2);
                      // Reset returns rows 1 and 2 to -1; it is the only way to free a row for a
                      // different choice.
                      d.click(RECONCILE_IDC_RESET);
                      EXPECT_EQ(choices(list), (std::vector<int32_t>{0, -1, -1, 1}));

                      // Unprocessed rows: nothing is applied.
                      user.answerBox(IDOK, box(MSGID_SOME_OF_ITEMS_IN_LIST));
                      d.ok();
                      EXPECT_EQ(list->calls, 0);

                      // With nothing selected, each of the three buttons must show the message and
                      // leave the choices alone.
                      SendMessage(box(d), LB_SETSEL, FALSE, -1);
                      for (int id : {RECONCILE_IDC_LEFT, RECONCILE_IDC_RIGHT, RECONCILE_IDC_RESET}) {
                          user.answerBox(IDOK, box(MSGID_NO_ITEM_IS_SELECTED));
                          d.click(id);
                      }
                      d.click(RECONCILE_IDC_SELECT_ALL);
                      EXPECT_EQ(selected(d), 4);
                      // All rows are selected, but only 1 and 2 are without a choice, so they take
                      // 0 and row 3 keeps its 1. Now no row is open and OK applies all four as one
                      // batch.
                      d.click(RECONCILE_IDC_LEFT);
                      d.ok();
                  }),
              1);
    EXPECT_EQ(choices(list), (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(list->batches, (std::vector<std::vector<int32_t>>{{0, 1, 2, 3}}));
    EXPECT_EQ(undoText(), "Undo \tAlt+Backspace") << "each batch a unit of its own, without a name";
}

TEST_F(ReconcileTest, AListTooLongForTheListBoxIsShownAndAppliedInBatches)
{
    for (bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse);
        setInHouse(inHouse ? 1 : 0);
        // With room for 100, the 250 rows come as batches of 100, 100 and 50.
        plat_setListBoxItemLimit(100);
        RecordingList* list = make(250);
        int32_t processed = 0;
        std::vector<int> sizes;
        std::vector<int32_t> counted;
        // The answers are used in the order they are scripted, and the in-house message about the
        // first fill comes before the general one about batches.
        if (inHouse)
            user.answerBox(IDOK, {"INHOUSE MESSAGE: Only 100 of 250 unprocessed items fit in list box.", std::nullopt,
                                  std::nullopt});
        // Shown once per dialog, when the first batch does not take the whole list; later batches
        // do not repeat it.
        user.answerBox(IDOK, {"The operating system imposes a limit on how many items may appear in a list box.  "
                              "Since the number of items to display exceeds that limit, the data will be displayed "
                              "to you in batches.  Use the OK button to accept each batch in turn.",
                              std::nullopt, std::nullopt});
        EXPECT_EQ(runVOLSERs(list, &processed,
                             [&](kwbtest::Dialog& d) {
                                 for (int k = 0; k < 3; ++k) {
                                     sizes.push_back(shown(d));
                                     d.click(RECONCILE_IDC_RIGHT);
                                     // After the first OK 150 rows are left, again more than fit,
                                     // so the in-house message returns. After the second the last
                                     // 50 fit, and no box may appear.
                                     if (inHouse && k == 0)
                                         user.answerBox(IDOK, {"INHOUSE MESSAGE: Only 100 of 150 unprocessed items "
                                                               "fit in list box.",
                                                               std::nullopt, std::nullopt});
                                     d.ok();
                                     // Read after each OK to show that the count grows batch by
                                     // batch, not only at the end.
                                     counted.push_back(processed);
                                 }
                             }),
                  1);
        EXPECT_EQ(sizes, (std::vector<int>{100, 100, 50}));
        EXPECT_EQ(counted, (std::vector<int32_t>{100, 200, 250}));
        ASSERT_EQ(list->batches.size(), 3u);
        // The second batch must begin right after the first: rows 100 to 199, then 200 to 249.
        EXPECT_EQ(list->batches[1].front(), 100);
        EXPECT_EQ(list->batches[1].size(), 100u);
        EXPECT_EQ(list->batches[2].back(), 249);
    }
}

TEST_F(ReconcileTest, AFailingBatchStaysUncountedWithItsUnitBackedOut)
{
    // Three rows with room for two give a batch of rows 0 and 1 and another of row 2.
    plat_setListBoxItemLimit(2);
    RecordingList* list = make(3);
    int32_t processed = 0;
    // Answers the message about batches, which comes before the dialog can be used.
    user.answerBox(IDOK);
    EXPECT_EQ(runVOLSERs(list, &processed,
                         [&](kwbtest::Dialog& d) {
                             d.click(RECONCILE_IDC_LEFT);
                             list->failing = true;
                             d.ok();
                             // A failed batch is neither counted nor replaced by the next one.
                             EXPECT_EQ(processed, 0);
                             EXPECT_EQ(shown(d), 2);
                             // The item data is the row's number in the whole list, so the first
                             // entry tells which batch is shown: 0 for the first, 2 for the
                             // second.
                             EXPECT_EQ(SendMessage(box(d), LB_GETITEMDATA, 0, 0), 0) << "the same batch";
                             EXPECT_FALSE(uow_hasEnded()) << "the batch's unit backed out";
                             list->failing = false;
                             // Works without a new choice: the failure left the rows' choices as
                             // they were.
                             d.ok();
                             EXPECT_EQ(processed, 2);
                             EXPECT_EQ(SendMessage(box(d), LB_GETITEMDATA, 0, 0), 2);
                             d.click(RECONCILE_IDC_LEFT);
                             d.ok();
                         }),
              1);
    // One failed call, its repetition, and the last batch.
    EXPECT_EQ(list->calls, 3);
    EXPECT_EQ(processed, 3);
}

TEST_F(ReconcileTest, OnlyTheVOLSERReconciliationCanBeCancelled)
{
    RecordingList* imported = make(2);
    EXPECT_EQ(runDescriptions(imported,
                              [&](kwbtest::Dialog& d) {
                                  // The template has no Cancel button, but the window can still be
                                  // told to close; that must bring the message and leave the
                                  // dialog open.
                                  user.answerBox(IDOK, box(MSGID_THIS_DIALOG_MAY_NOT_BE));
                                  d.close();
                                  EXPECT_TRUE(IsWindow(d.hwnd())) << "it stays";
                                  d.click(RECONCILE_IDC_RIGHT);
                                  d.ok();
                              }),
              1);

    // Before any batch: ended at once; after one: asked, No stays, Yes ends.
    RecordingList* fresh = make(2);
    int32_t processed = 0;
    // No box is scripted, so a question here would be unexpected. Nothing has been applied yet,
    // and the dialog ends with 0.
    EXPECT_EQ(runVOLSERs(fresh, &processed, [](kwbtest::Dialog& d) { d.cancel(); }), 0);
    EXPECT_EQ(fresh->calls, 0);

    // One row per batch, so that after the first OK one batch is applied and one still open.
    plat_setListBoxItemLimit(1);
    RecordingList* batched = make(2);
    user.answerBox(IDOK);
    EXPECT_EQ(runVOLSERs(batched, &processed,
                         [&](kwbtest::Dialog& d) {
                             d.click(RECONCILE_IDC_LEFT);
                             d.ok();
                             user.answerBox(IDNO, box(MSGID_VOLSER_RECONCILIATIONS_ALREADY_PERFORMED_CANNOT));
                             d.cancel();
                             EXPECT_TRUE(IsWindow(d.hwnd()));
                             user.answerBox(IDYES, box(MSGID_VOLSER_RECONCILIATIONS_ALREADY_PERFORMED_CANNOT));
                             // Ends with 0 although a batch was applied, so a caller learns of the
                             // applied rows only from the processed count.
                             d.cancel();
                         }),
              0);
    EXPECT_EQ(processed, 1) << "the applied batch stays applied";
}

TEST_F(ReconcileTest, AListTheProcessedCountCannotTakeIsRefusedBeforeTheDialog)
{
    RecordingList* list = make(2);
    // Two more rows would pass INT32_MAX. The call must return 0 with the count untouched and no
    // dialog opened.
    int32_t processed = INT32_MAX - 1;
    EXPECT_EQ(reconcile_runDialog(window(), list, RECONCILE_VOLSERS_DIALOG, 5580, &processed), 0);
    EXPECT_EQ(processed, INT32_MAX - 1);
    EXPECT_TRUE(user.log(PlatLogKind::Dialog).empty());
}

TEST_F(ReconcileTest, AColumnGetsAScrollerOnlyWhenItsTextOverflows)
{
    // Wide enough to overflow a value column in the list box's font.
    const std::string wide(120, 'W');
    RECT fitting{}, overflowing{};
    int bars = -1;
    // The comparison case: all texts fit, so its window gives the height without scrollers.
    RecordingList* narrow = make({{"PROCA", "ONE", "TWO"}, {"PROCB", "THREE", "FOUR"}});
    EXPECT_EQ(runDescriptions(narrow,
                              [&](kwbtest::Dialog& d) {
                                  GetWindowRect(d.hwnd(), &fitting);
                                  bars = static_cast<int>(scrollBars(d).size());
                                  d.click(RECONCILE_IDC_LEFT);
                                  d.ok();
                              }),
              1);
    EXPECT_EQ(bars, 0);

    // One wide text is enough for a scroller, and only in the column that holds it; the UPKO
    // column stays without.
    RecordingList* list = make({{"PROCA", wide, "OLD"}, {"PROCB", "NEW", "OLD"}});
    std::vector<PlatDrawRecord> before, after;
    EXPECT_EQ(runDescriptions(
                  list,
                  [&](kwbtest::Dialog& d) {
                      GetWindowRect(d.hwnd(), &overflowing);
                      const std::vector<HWND> bars = scrollBars(d);
                      ASSERT_EQ(bars.size(), 1u) << "the imported description's column only";
                      HWND bar = bars[0];
                      // The bar's range is the text's measure against the column.
                      SCROLLINFO info{};
                      info.cbSize = sizeof info;
                      info.fMask = SIF_RANGE;
                      GetScrollInfo(bar, SB_CTL, &info);
                      const int high = info.nMax;
                      HDC dc = GetDC(box(d));
                      // The text must be measured in the list box's own font; the default font of
                      // the device context would give another width and another range.
                      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box(d), WM_GETFONT, 0, 0)));
                      SIZE size{};
                      GetTextExtentPoint32(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                      ReleaseDC(box(d), dc);
                      RECT barRect;
                      GetWindowRect(bar, &barRect);
                      const int unit = GetSystemMetrics(SM_CXMENUCHECK);
                      // The range counts steps of one check mark's width: the text rounded up to
                      // whole steps, less the whole steps the column shows. With a step of 15, a
                      // text of 1000 pixels and a bar of 200 it is 67 - 13 = 54.
                      EXPECT_EQ(high, (size.cx + unit - 1) / unit - (barRect.right - barRect.left) / unit);

                      // The capture brackets an invalidation and UpdateWindow, which paints at
                      // once, so the records are exactly those of one full repaint.
                      plat_beginRecordCapture();
                      InvalidateRect(box(d), nullptr, TRUE);
                      UpdateWindow(box(d));
                      before = plat_endRecordCapture();
                      // The messages go to the dialog, which is the parent a scroll bar control
                      // notifies. Two steps right move the column by two units.
                      SendMessage(d.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar));
                      SendMessage(d.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar));
                      plat_beginRecordCapture();
                      InvalidateRect(box(d), nullptr, TRUE);
                      UpdateWindow(box(d));
                      after = plat_endRecordCapture();
                      d.click(RECONCILE_IDC_LEFT);
                      d.ok();
                  }),
              1);
    // The dialog grows by the height of one scroll bar to make room under the list.
    EXPECT_EQ(overflowing.bottom - overflowing.top, fitting.bottom - fitting.top + GetSystemMetrics(SM_CYHSCROLL));
    // Finds the drawing of the wide text. If it was not drawn, the empty record comes back, which
    // the text checks below catch before any rectangle is compared.
    const auto textAt = [&wide](const std::vector<PlatDrawRecord>& records) {
        for (const PlatDrawRecord& r : records)
            if (r.text == wide)
                return r;
        return PlatDrawRecord{};
    };
    const PlatDrawRecord first = textAt(before), shifted = textAt(after);
    ASSERT_EQ(first.text, wide);
    ASSERT_EQ(shifted.text, wide);
    EXPECT_EQ(first.rect.left - shifted.rect.left, 2 * GetSystemMetrics(SM_CXMENUCHECK)) << "shifted by the offset";
    // Scrolling moves the text but not its clip, so the text cannot run into the neighbouring
    // column.
    EXPECT_EQ(shifted.clip.right, first.clip.right) << "clipped to its column";
    // The clip is narrower than 240 pixels, two for each of the 120 characters, so it is the
    // column that limits the drawing and not the text's length.
    EXPECT_LT(shifted.clip.right - shifted.clip.left, static_cast<LONG>(wide.size()) * 2);
}

// The sample online with one device whose VOLSER in the file differs from
// the UPKO's, the configuration file recorded in the test's folder.
class VOLSERReconcileTest : public maintest::HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        ASSERT_TRUE(openSample());
        std::vector<tagHEADER*> devices;
        getAllObjectsOfType(TYPE_HDEV, devices);
        // Every device's VOLSER as the UPKO has it, but one.
        uow_startNull(__FILE_NAME__, __LINE__);
        for (tagHEADER* h : devices) {
            auto* d = reinterpret_cast<tagHDEV*>(h);
            // A device without a file record has no VOLSER to compare and is passed over.
            if (d->lpDevice == nullptr)
                continue;
            if (device_ == nullptr)
                device_ = d;
            // Objects are saved to the open unit before they are changed, here and at each change
            // below.
            undo_save(&d->lpDevice->hdr);
            lstrcpyn(d->lpDevice->szVOLSER, d->szVOLSER, sizeof d->lpDevice->szVOLSER);
        }
        ASSERT_NE(device_, nullptr);
        undo_save(&device_->lpDevice->hdr);
        // The two VOLSERs are set last, after the loop has made every pair equal, so device_ is
        // the only row to reconcile.
        std::strcpy(device_->lpDevice->szVOLSER, "PWS001");
        undo_save(&device_->hdr);
        std::strcpy(device_->szVOLSER, "UPK001");
        uow_end("");
        path_ = root() + "/plan.kwb";
        writeFile(path_, "plan");
        // HFILE_ERROR stands for no open handle: only the path is recorded, and write access has
        // to be obtained when the reconciliation needs it.
        fMgmt_setCFGFileData(path_.c_str(), HFILE_ERROR, FALSE);
        objs_setVOLSERSafe(0);
    }
    void TearDown() override
    {
        // A reconciliation can leave the configuration file open; it is closed before the base
        // class tears down.
        if (fMgmt_CFGFileIsOpen())
            fMgmt_closeCFGFile();
        plat_failFileCall(PlatFileCall::Create, 0, 0);
        objs_setVOLSERSafe(0);
        setInHouse(0);
        HostDialogTest::TearDown();
    }
    static kwbtest::BoxMatch box(int32_t message) { return {RingString(message), std::nullopt, std::nullopt}; }

    tagHDEV* device_ = nullptr;
    // The configuration file in the test's folder.
    std::string path_;
};

TEST_F(VOLSERReconcileTest, AnOpenReconcilesOnlyWithWriteAccessToTheFile)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        // The expected result of the call, and also whether the VOLSERs count as safe afterwards.
        bool usable;
        bool dialog;
    } cases[] = {
        {"production", [] { setConfigIsProd(1); }, false, false},
        {"read-only, Cancel",
         [this] {
             setTreatPWSAsReadOnly(1);
             user.answerBox(IDCANCEL, box(MSGID_YOU_HAVE_REQUESTED_THAT_CONFIGURATION));
         },
         false, false},
        {"no write access",
         [this] {
             // Makes one Create call fail with access denied. Two boxes follow: one whose text is
             // not checked, then the message that the reconciliation is required but cannot be
             // done.
             plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
             user.answerBox(IDOK);
             user.answerBox(IDOK, box(MSGID_VOLSER_RECONCILIATION_IS_REQUIRED_BUT));
         },
         false, false},
        {"read-only, OK",
         [this] {
             setTreatPWSAsReadOnly(1);
             user.answerBox(IDOK, box(MSGID_YOU_HAVE_REQUESTED_THAT_CONFIGURATION));
         },
         true, true},
    };
    // A dialog where none is scripted fails the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        int32_t rows = 0;
        if (c.dialog)
            user.answerDialog(RECONCILE_VOLSERS_DIALOG, [&](kwbtest::Dialog& d) {
                rows = static_cast<int32_t>(SendMessage(d.item(RECONCILE_IDC_LIST), LB_GETCOUNT, 0, 0));
                // Keeps the UPKO's value, so it is the file's PWS001 that is replaced.
                d.click(RECONCILE_IDC_RIGHT);
                d.ok();
            });
        int32_t processed = 0;
        EXPECT_EQ(reconcile_VOLSERs(window(), &processed), c.usable);
        EXPECT_EQ(objs_getVOLSERSafe() != 0, c.usable);
        // Both are 0 where no dialog ran, and both 1 where it did.
        EXPECT_EQ(processed, rows);
        if (c.dialog) {
            EXPECT_EQ(rows, 1);
            EXPECT_FALSE(getTreatPWSAsReadOnly()) << "the treatment cleared";
            EXPECT_STREQ(device_->lpDevice->szVOLSER, "UPK001") << "the UPKO's value kept in the file";
        }
        // The flags and the failing call are global and would carry over into the next case.
        setConfigIsProd(0);
        setTreatPWSAsReadOnly(0);
        plat_failFileCall(PlatFileCall::Create, 0, 0);
    }

    // Nothing to reconcile: usable at once, and marked VOLSER-safe, so that
    // an import takes the file.
    objs_setVOLSERSafe(0);
    savehdr_setVOLSERSafe(FALSE);
    int32_t processed = 0;
    EXPECT_TRUE(reconcile_VOLSERs(window(), &processed));
    EXPECT_EQ(processed, 0);
    EXPECT_NE(objs_getVOLSERSafe(), 0);
    EXPECT_NE(le_get16(savehdr_get() + SAVEHDR_OFF_FLAGS) & SAVEHDR_VOLSER_SAFE, 0);

    // A production file that needs it is an internal failure in in-house mode.
    uow_startNull(__FILE_NAME__, __LINE__);
    undo_save(&device_->hdr);
    // Makes a new difference, since the last one was settled above; without it a production file
    // would be accepted.
    std::strcpy(device_->szVOLSER, "UPK002");
    uow_end("");
    setInHouse(1);
    setConfigIsProd(1);
    EXPECT_INTERNAL_FAILURE(reconcile_VOLSERs(window(), &processed));
}

// 250 devices whose VOLSERs in the file differ from the UPKO's, with room
// for 100 rows: each OK sends its batch to the host as one update of
// exactly the batch's devices, with the values taken from the file.
TEST_F(VOLSERReconcileTest, EachBatchIsOneHostUpdateOfItsDevices)
{
    std::vector<tagHEADER*> all;
    getAllObjectsOfType(TYPE_HDEV, all);
    std::vector<tagHDEV*> devices;
    // The host's own store must hold the devices too, or the updates sent by OK would have nothing
    // to change.
    kwbtest::UpkoBuilder upko(host().server().store(), kUpko);
    uow_startNull(__FILE_NAME__, __LINE__);
    for (tagHEADER* h : all) {
        auto* d = reinterpret_cast<tagHDEV*>(h);
        // Takes the first 250 devices that have a file record; device_ may be among them and then
        // loses its earlier VOLSER.
        if (d->lpDevice == nullptr || devices.size() == 250)
            continue;
        undo_save(&d->lpDevice->hdr);
        // Gives P00000 to P00249: each one different, so a record sent can be traced to its
        // device, and six characters long.
        std::snprintf(d->lpDevice->szVOLSER, sizeof d->lpDevice->szVOLSER, "P%05zu", devices.size());
        upko.devices(d->ulDevId >> 16, 1, d->szDevUnit);
        devices.push_back(d);
    }
    uow_end("");
    // The batch sizes below rest on this number, so the test stops if the sample holds fewer
    // devices.
    ASSERT_EQ(devices.size(), 250u);
    plat_setListBoxItemLimit(100);
    user.answerBox(IDOK);
    std::vector<size_t> updates;
    std::vector<std::vector<std::string>> sentVolsers;
    user.answerDialog(RECONCILE_VOLSERS_DIALOG, [&](kwbtest::Dialog& d) {
        for (int k = 0; k < 3; ++k) {
            // Cleared for each batch, so that the count taken after OK covers that batch alone.
            host().server().clearLog();
            // Takes the file's values, which are then sent to the host as the UPKO's new ones.
            d.click(RECONCILE_IDC_LEFT);
            d.ok();
            updates.push_back(sent(HRB_UPDATE));
            // Decodes each record of the update back into its local form and collects the VOLSERs
            // in the order sent.
            for (const HomLoggedRequest& r : host().server().requests())
                if (r.function == HRB_UPDATE) {
                    std::vector<std::string> volsers;
                    for (const HomRecord& record : r.records) {
                        LHDVI dvi{};
                        rh2lh_DVI(record.data(), &dvi);
                        volsers.emplace_back(dvi.szVOLSER);
                    }
                    sentVolsers.push_back(volsers);
                }
        }
    });
    int32_t processed = 0;
    EXPECT_TRUE(reconcile_VOLSERs(window(), &processed));
    // The limit is global and this fixture's TearDown does not reset it, so the test does so
    // before its checks.
    plat_setListBoxItemLimit(0);
    EXPECT_EQ(processed, 250);
    // One update for each OK, not one per device.
    EXPECT_EQ(updates, (std::vector<size_t>{1, 1, 1}));
    ASSERT_EQ(sentVolsers.size(), 3u);
    std::vector<std::string> expected;
    for (size_t k = 0; k < devices.size(); ++k)
        expected.push_back(devices[k]->lpDevice->szVOLSER);
    // Compared in order as well as content: devices 0 to 99, 100 to 199 and 200 to 249, with none
    // repeated or left out between batches.
    EXPECT_EQ(sentVolsers[0], std::vector<std::string>(expected.begin(), expected.begin() + 100));
    EXPECT_EQ(sentVolsers[1], std::vector<std::string>(expected.begin() + 100, expected.begin() + 200));
    EXPECT_EQ(sentVolsers[2], std::vector<std::string>(expected.begin() + 200, expected.end()));
}

} // namespace

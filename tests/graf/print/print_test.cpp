/*
 * Drives Print Diagram from the dialog to the spooled job and checks what was printed and what
 * state is left behind. The PrintTest cases go one way: grid() lays out pages with directors on
 * some of them, print() scripts the user and runs the command, and the test then reads the job's
 * manifest and page operations. Answers must be scripted before the command starts, because it
 * returns only when the dialog and the job are over. Failures are armed by naming a print call and
 * which occurrence of it fails. Two plain tests cover the document title and the optimal scale
 * without a printer.
 */
#include "graf/print.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <plat/fault.h>
#include <plat/printdlg.h>

#include "di/distart.h"
#include "graf/zoom.h"
#include "objs/oglobals.h"
#include "print_fixture.h"

namespace {

using kwbtest::Dialog;

// Failures and the hidden-connections setting are global, so they are reset here even when a
// failed assertion ends a test early. This comes before the base teardown, which still works with
// the printer.
class PrintTest : public kwbtest::PrintFixture {
protected:
    void TearDown() override
    {
        for (PlatPrintCall call : {PlatPrintCall::StartDoc, PlatPrintCall::StartPage, PlatPrintCall::EndPage,
                                   PlatPrintCall::EndDoc, PlatPrintCall::CreateDC})
            plat_failPrintCall(call, 0, 0);
        setShowHide(0);
        PrintFixture::TearDown();
    }

    static std::string app() { return graf_getAppName(); }
    // The top left corner of a page in diagram units, with row and column from 0. On the test
    // printer at full scale, row 1, column 2 is at 2 + 2 * 211 = 424 across and 2 + 275 = 277
    // down.
    static POINT origin(int32_t row, int32_t column)
    {
        const PageParams& page = PageParams::getInstance();
        return POINT{page.getLeftMargin() + column * page.getPageWidth(),
                     page.getTopMargin() + row * page.getPageHeight()};
    }
    // A grid of pages across x down at the current scale, with a director in
    // each cell given (row, column from 0). The placed diagram is kept as it
    // is: no rebuild runs while hidden connections are shown.
    void grid(int32_t across, int32_t down, std::vector<std::pair<int32_t, int32_t>> used)
    {
        // The model is made exactly as large as the pages it should fill, so the scale must be set
        // before this call: a later change of scale changes the page size but not the model.
        const PageParams& page = PageParams::getInstance();
        kwbtest::PlacedModel model(page.getLeftMargin() + across * page.getPageWidth(),
                                   page.getTopMargin() + down * page.getPageHeight());
        for (auto [row, column] : used) {
            const POINT o = origin(row, column);
            // The box starts 40 units inside the page and is 60 by 40, so it lies on one page only
            // and the other cells stay empty.
            model.director(RECT{o.x + 40, o.y + 40, o.x + 100, o.y + 80});
        }
        ready();
        setShowHide(1);
        // The page counts are set by hand, since no rebuild works them out from the model.
        setGPagesX(across);
        setGPagesY(down);
    }
    // Runs Print Diagram with the user acting in the print dialog; boxes
    // expected while it runs are scripted after it.
    void print(std::function<void(Dialog&)> act, std::vector<kwbtest::BoxMatch> boxes = {})
    {
        // The dialog's answer is queued first and the boxes after it, all before the command runs.
        // A box scripted but never shown stays in user_.pending().
        user_.answerDialog(PRINT_DLG_TEMPLATE, std::move(act));
        for (kwbtest::BoxMatch& box : boxes)
            user_.answerBox(IDOK, std::move(box));
        cm_printScale();
    }
    // The range counts pages from 1 in the order they are printed, so the same numbers mean other
    // cells when columns go first.
    static void pages(Dialog& d, int from, int to)
    {
        d.check(PLAT_PD_PAGES);
        d.setText(PLAT_PD_FROM, std::to_string(from));
        d.setText(PLAT_PD_TO, std::to_string(to));
    }

    kwbtest::ScriptedUser user_;
};

TEST(PrintDocumentTitle, FileNameAfterTheLastSeparatorCutTo31)
{
    struct Case {
        const char* config;
        const char* title;
    } cases[] = {
        {"", "KWB - (untitled)"},
        {"plant.kwb", "KWB - plant.kwb"},
        {"/tmp/root/Documents/..\\..\\sample.kwb", "KWB - sample.kwb"},
        {"C:\\Users\\me/plant.kwb", "KWB - plant.kwb"},
        {"D:\\plants\\o'brien.kwb", "KWB - o'brien.kwb"},
        {"ends with/", "KWB - "},
        {"a-configuration-name-that-is-far-too-long.kwb", "KWB - a-configuration-name-that"},
    };
    for (const Case& c : cases) {
        // Room for 31 characters and the terminator. "KWB - " takes 6, which leaves 25 for the
        // name, so the long name ends at "that". Both slash and backslash separate, whichever
        // comes last.
        char title[32];
        print_documentTitle("KWB", c.config, title);
        EXPECT_STREQ(title, c.title) << c.config;
    }
}

TEST(PrintOptimalScale, TwoHundredOverTheSmallestHeightWithinTheRange)
{
    // 200 / 3 = 66.7 gives 67 and 200 / 7 = 28.6 gives 29. A height of 1 would give 200 and is
    // held at 100, 20 would give 10 and is raised to 20, and 0 must not be divided by: it gives
    // 100.
    const std::pair<int32_t, int32_t> cases[] = {{3, 67}, {1, 100}, {20, 20}, {40, 20}, {7, 29}, {0, 100}};
    for (auto [height, scale] : cases)
        EXPECT_EQ(print_optimalScale(height), scale) << height;
}

TEST_F(PrintTest, ColumnsFirstNumbersDownEachColumnAndCountsTheRange)
{
    grid(3, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}});
    std::vector<std::string> shown;
    for (int n = 1; n <= 3; ++n)
        user_.onPageStart(n, [&] {
            shown.push_back(kwbtest::ScriptedUser::text(GetDlgItem(cm_getAbortDialog(), PRINT_IDC_ABORT_PAGE)));
        });
    print([](Dialog& d) {
        d.check(PRINT_IDC_COLUMNS_FIRST);
        // Down each column the order is [1/1], [2/1], [1/2], [2/2], [1/3], [2/3], so pages 2 to 4
        // are the three labels expected below. The abort dialog counts within the range, from 1 of
        // 3, and not in the whole grid.
        pages(d, 2, 4);
        d.ok();
    });
    EXPECT_NE(manifest().find("title=" + std::string(graf_getAppName()) + " - (untitled)\n"), std::string::npos)
        << manifest();
    EXPECT_NE(manifest().find("pages=3\nstatus=done"), std::string::npos) << manifest();
    EXPECT_EQ(pageLabels(3), (std::vector<std::string>{"[2/1]", "[1/2]", "[2/2]"}));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Printing page 1 of 3", "Printing page 2 of 3", "Printing page 3 of 3"}));
    EXPECT_EQ(cm_getAbortDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(PrintTest, RowsFirstPrintsTheWholeGridRowByRow)
{
    // Only one cell is in use, yet six pages are expected: empty pages are printed unless the user
    // asks to leave them out.
    grid(3, 2, {{0, 0}});
    print([](Dialog& d) { d.ok(); });
    EXPECT_NE(manifest().find("pages=6\nstatus=done"), std::string::npos) << manifest();
    EXPECT_EQ(pageLabels(6), (std::vector<std::string>{"[1/1]", "[1/2]", "[1/3]", "[2/1]", "[2/2]", "[2/3]"}));
}

// The empty-page pass and the print pass once numbered the pages in two
// orders: printing columns first lost a page that was not empty, and an
// empty page was started and never ended.
TEST_F(PrintTest, EmptyPagesLeftOutColumnsFirstKeepEveryPageInUse)
{
    // The two cells in use are pages 2 and 5 counted down the columns but 3 and 4 counted along
    // the rows, so a mix of the two orders picks the wrong pages.
    grid(3, 2, {{0, 2}, {1, 0}});
    print([](Dialog& d) {
        d.check(PRINT_IDC_COLUMNS_FIRST);
        d.check(PRINT_IDC_NO_EMPTY_PAGES);
        d.ok();
    });
    EXPECT_NE(manifest().find("pages=2\nstatus=done"), std::string::npos) << manifest();
    EXPECT_EQ(pageLabels(2), (std::vector<std::string>{"[2/1]", "[1/3]"}));
    EXPECT_EQ(cm_getTotalPages(), 2);
    EXPECT_EQ(cm_getPagesPrinted(), 2);
}

TEST_F(PrintTest, ScaleOutsideTheRangeIsRefused)
{
    grid(1, 1, {{0, 0}});
    const std::string warning = "Printing scale must be in the range 20-100%";
    // The values next to each end of the range are refused, and the ends themselves are accepted
    // further down.
    for (const char* scale : {"19", "101"}) {
        print(
            [&](Dialog& d) {
                d.setText(PRINT_IDC_SCALE, scale);
                d.ok();
                // Still open after the warning.
                EXPECT_TRUE(d.visible(PRINT_IDC_SCALE));
                d.cancel();
            },
            {{warning, app(), UINT(MB_OK | MB_ICONWARNING)}});
        EXPECT_TRUE(jobs().empty()) << scale;
    }
    for (int scale : {20, 100}) {
        print([&](Dialog& d) {
            d.setText(PRINT_IDC_SCALE, std::to_string(scale));
            d.cancel();
        });
        print([&](Dialog& d) {
            d.setText(PRINT_IDC_SCALE, std::to_string(scale));
            d.ok();
        });
        // The scale chosen stays after the job.
        EXPECT_EQ(PageParams::getInstance().getScale(), scale);
    }
    // Four runs, two of them cancelled: a valid scale alone starts no job.
    EXPECT_EQ(jobs().size(), 2u);
}

TEST_F(PrintTest, CancelDuringThirdPageEndsTheJobAfterItQuietly)
{
    grid(3, 2, {{0, 0}});
    // The click comes when page 3 has started. That page is still finished, so the manifest counts
    // three pages, and no box is scripted because a cancel by the user is not reported as an
    // error.
    user_.onPageStart(3, [] { plat_userClick(GetDlgItem(cm_getAbortDialog(), IDCANCEL)); });
    print([](Dialog& d) { d.ok(); });
    EXPECT_NE(manifest().find("pages=3\nstatus=aborted"), std::string::npos) << manifest();
    EXPECT_EQ(cm_isAborted(), 1);
    EXPECT_TRUE(IsWindowEnabled(main_));

    // The cancel belonged to that job: the next one's failure is shown.
    plat_failPrintCall(PlatPrintCall::StartDoc, 1, ERROR_NOT_ENOUGH_MEMORY);
    print([](Dialog& d) { d.ok(); }, {{std::nullopt, app(), UINT(MB_OK | MB_ICONINFORMATION)}});
    EXPECT_EQ(user_.pending(), 0u);
}

struct FailureCase {
    const char* name;
    PlatPrintCall call;
    uint32_t n;
    // Pages ended before the failure: a second page that fails to start or to end leaves 1, while
    // EndDoc fails after all 6.
    int pagesSpooled; // -1: no job started
};

TEST_F(PrintTest, FailedPrintCallsAbortTheJobAndRestoreTheView)
{
    const FailureCase cases[] = {
        {"StartDoc", PlatPrintCall::StartDoc, 1, -1},
        {"second StartPage", PlatPrintCall::StartPage, 2, 1},
        {"second EndPage", PlatPrintCall::EndPage, 2, 1},
        {"EndDoc", PlatPrintCall::EndDoc, 1, 6},
    };
    grid(3, 2, {{0, 0}});
    // The flag and the scale are set apart from the fixture's 1 and 100, so a job that fell back
    // to those values instead of restoring the user's would be noticed.
    setGlobalFlag(PAGE_BREAKS_FLAG, 0);
    PageParams::getInstance().setScale(80);
    const PageParams before = PageParams::getInstance();
    const int32_t zoom = getZoomFactor();
    for (const FailureCase& c : cases) {
        // Earlier cases leave their spool folders behind, so a job that never started shows only
        // as an unchanged count.
        const size_t jobsBefore = jobs().size();
        plat_failPrintCall(c.call, c.n, ERROR_NOT_ENOUGH_MEMORY);
        print([](Dialog& d) { d.ok(); }, {{std::nullopt, app(), UINT(MB_OK | MB_ICONINFORMATION)}});
        // Disarmed at once, so that the failure cannot reach the next case.
        plat_failPrintCall(c.call, 0, 0);
        EXPECT_EQ(user_.pending(), 0u) << c.name << ": the error was shown";
        if (c.pagesSpooled < 0) {
            EXPECT_EQ(jobs().size(), jobsBefore) << c.name;
        } else {
            EXPECT_NE(manifest().find("pages=" + std::to_string(c.pagesSpooled) + "\nstatus=aborted"),
                      std::string::npos)
                << c.name << "\n"
                << manifest();
        }
        EXPECT_TRUE(IsWindowEnabled(main_)) << c.name;
        EXPECT_EQ(cm_getAbortDialog(), nullptr) << c.name;
        EXPECT_EQ(getGbPrinting(), 0) << c.name;
        EXPECT_EQ(getGlobalFlag(PAGE_BREAKS_FLAG), 0) << c.name;
        EXPECT_EQ(getZoomFactor(), zoom) << c.name;
        const PageParams& page = PageParams::getInstance();
        EXPECT_EQ(page.getScale(), 80.0) << c.name;
        EXPECT_EQ(page.getPageWidth(), before.getPageWidth()) << c.name;
        EXPECT_EQ(page.getLeftMargin(), before.getLeftMargin()) << c.name;
    }
}

TEST_F(PrintTest, NoDeviceContextFromTheDialogPrintsNothing)
{
    grid(1, 1, {{0, 0}});
    // A snapshot takes no printer geometry in the dialog: the dialog's DC is
    // the first one made.
    plat_failPrintCall(PlatPrintCall::CreateDC, 1, 0);
    print(
        [](Dialog& d) {
            d.check(PRINT_IDC_SNAPSHOT);
            d.ok();
        },
        {{std::string("An invalid printer device context was returned. Printing is not possible and has been "
                      "cancelled."),
          app(), UINT(MB_OK | MB_ICONINFORMATION)}});
    plat_failPrintCall(PlatPrintCall::CreateDC, 0, 0);
    EXPECT_EQ(user_.log(PlatLogKind::Beep).size(), 1u);
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(getGlobalFlag(PAGE_BREAKS_FLAG), 1);
}

// The test printer's page is taller than the window: the snapshot grows in
// height to the page's aspect, centred on the window, and fills the width.
TEST_F(PrintTest, SnapshotKeepsThePageAspectOnOnePage)
{
    grid(3, 2, {{0, 0}, {1, 2}});
    kwbtest::RecordCapture capture;
    print([](Dialog& d) {
        d.check(PRINT_IDC_SNAPSHOT);
        EXPECT_FALSE(d.enabled(PRINT_IDC_PREVIEW));
        EXPECT_FALSE(d.enabled(PRINT_IDC_SCALE));
        d.ok();
    });
    const std::vector<PlatDrawRecord> records = capture.finish();
    EXPECT_NE(manifest().find("pages=1\nstatus=done"), std::string::npos) << manifest();
    // The page's clip is the window at the page's scale: its aspect kept,
    // the printable width filled (the window is wider than the page), and
    // the area grown in height around it, so that it sits centred.
    const double aspect = double(kClientWidth) / kClientHeight;
    bool found = false;
    // Only the first record drawn on the printer is looked at; those of other device contexts are
    // passed over. The ratio has a tolerance because a clip has whole-number edges.
    for (const PlatDrawRecord& r : records) {
        if (r.dcKind != PLAT_DC_PRINTER)
            continue;
        found = true;
        const double width = r.clip.right - r.clip.left;
        const double height = r.clip.bottom - r.clip.top;
        EXPECT_NEAR(width / height, aspect, 0.03);
        EXPECT_GT(width, 200);
        EXPECT_GT(r.clip.top, 40);
        break;
    }
    EXPECT_TRUE(found);
}

// A window without height once divided by zero: it counts as one unit.
TEST_F(PrintTest, SnapshotOfAWindowWithoutHeightPrintsOnePage)
{
    grid(1, 1, {{0, 0}});
    SetWindowPos(display_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    print([](Dialog& d) {
        d.check(PRINT_IDC_SNAPSHOT);
        d.ok();
    });
    EXPECT_NE(manifest().find("pages=1\nstatus=done"), std::string::npos) << manifest();
}

TEST_F(PrintTest, OptimalScaleComesFromTheSmallestTextOnThePage)
{
    grid(1, 1, {{0, 0}});
    print([](Dialog& d) {
        // Starts from the snapshot format, to show that asking for the optimal scale switches to
        // the full diagram, where a scale applies.
        d.check(PRINT_IDC_SNAPSHOT);
        d.click(PRINT_IDC_OPTIMAL_SCALE);
        EXPECT_TRUE(d.checked(PRINT_IDC_FULL));
        EXPECT_FALSE(d.checked(PRINT_IDC_SNAPSHOT));
        EXPECT_EQ(d.text(PRINT_IDC_SCALE), std::to_string(print_optimalScale(getGnSmallestFontHeight())));
        d.cancel();
    });
    EXPECT_EQ(getGbOptimalScaling(), 0);
    EXPECT_LT(getGnSmallestFontHeight(), 20);
}

TEST_F(PrintTest, PreviewTellsTheGridAndBringsTheViewBack)
{
    const std::string back = "Click OK to return to the Print dialog.";
    struct Case {
        int32_t across;
        int32_t down;
        std::string text;
    } cases[] = {
        {3, 2,
         "Please examine the main window to see how the diagram will be arranged onto printed pages\r\n\r\n2 "
         "row(s)\r\n3 column(s)\r\n6 pages\r\n\r\n" +
             back},
        {1, 1,
         "Please examine the main window to see how the diagram will be arranged on the printed page.\r\n\r\n" + back},
    };
    for (const Case& c : cases) {
        grid(c.across, c.down, {{0, 0}});
        const int32_t zoom = getZoomFactor();
        print(
            [&](Dialog& d) {
                // The box opens inside this click, while the dialog is still running. The dialog
                // must then be back with the last page set to the grid's size, 3 * 2 = 6 or 1.
                d.click(PRINT_IDC_PREVIEW);
                EXPECT_EQ(d.text(PLAT_PD_TO), std::to_string(c.across * c.down));
                EXPECT_TRUE(d.visible(PRINT_IDC_PREVIEW));
                d.cancel();
            },
            {{c.text, app(), UINT(MB_OK)}});
        EXPECT_EQ(getZoomFactor(), zoom);
        EXPECT_TRUE(jobs().empty());
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

TEST_F(PrintTest, FormatsEnableTheirControls)
{
    grid(1, 1, {{0, 0}});
    print([](Dialog& d) {
        EXPECT_TRUE(d.checked(PRINT_IDC_FULL));
        EXPECT_TRUE(d.checked(PRINT_IDC_ROWS_FIRST));
        EXPECT_TRUE(d.checked(PRINT_IDC_ALL_PAGES));
        EXPECT_EQ(d.text(PRINT_IDC_SCALE), "100");
        // The spin control returns its upper limit in the low word and its lower limit in the high
        // word, hence 100 before 20.
        EXPECT_EQ(SendMessage(d.item(PRINT_IDC_SCALE_SPIN), UDM_GETRANGE, 0, 0), MAKELONG(100, 20));
        d.check(PLAT_PD_PAGES);
        // One page leaves no range to choose, so the choice of pages falls back to all and the
        // controls for range, order, empty pages and scale are disabled. Preview stays enabled,
        // unlike for a snapshot.
        d.check(PRINT_IDC_ONE_PAGE);
        EXPECT_FALSE(d.checked(PLAT_PD_PAGES));
        EXPECT_TRUE(d.checked(PLAT_PD_ALL));
        for (int id : {PLAT_PD_PAGES, PRINT_IDC_COLUMNS_FIRST, PRINT_IDC_NO_EMPTY_PAGES, PRINT_IDC_SCALE})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(PRINT_IDC_PREVIEW));
        d.check(PRINT_IDC_FULL);
        EXPECT_TRUE(d.enabled(PRINT_IDC_SCALE));
        d.click(PRINT_IDC_HELP);
        d.cancel();
    });
    EXPECT_EQ(user_.log(PlatLogKind::Help).size(), 1u);
    EXPECT_EQ(getGbHelpCalled(), 1);
}

} // namespace

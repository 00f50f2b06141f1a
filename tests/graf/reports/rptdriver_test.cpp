// The report driver under a scripted user: GENERATECD's opening, commands
// and confirmation steps, and the print job of cm_printcd with printed
// reports registered in the driver's table that print one line each.
#include "graf/rptdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/fault.h>
#include <plat/ini.h>

#include "graf/generatecd.h"
#include "graf/graf.h"
#include "graf/printer.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/obufile.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "report_fixture.h"
#include "runner_fixture.h"

namespace {

using kwbtest::BoxMatch;
using kwbtest::Dialog;
using kwbtest::FileAnswer;
using kwbtest::SpoolJob;

// Indexed by RptPrinted value. The order carries meaning: the fixed-order test compares the whole
// array with the pages of a job, so the names must stand in the order in which the driver prints.
constexpr const char* PRINTED_NAMES[RPT_PRINT_COUNT] = {
    "title page", "processor summary", "channel paths", "ctc",  "controllers", "strings", "crossbars",
    "switches",   "cabinets",          "fiber links",   "used", "unused",      "index",   "contents"};

// How many objects every stand-in collector finds.
int32_t g_count = 1;
// The stand-in that answers false; RPT_PRINT_COUNT for none.
int32_t g_failing = RPT_PRINT_COUNT;

// The kind is a template argument because the driver's table takes a plain function pointer. Each
// kind thus gets a function of its own that knows which name to print.
template <int Kind> bool printStandIn(HDC dc)
{
    // Without a page there is nowhere to put the line, so the failure goes back to the driver
    // before any text is output.
    if (!rpt_newPage(dc))
        return false;
    rpt_textOut(dc, rpt_page().leftMargin, rpt_page().topMargin, PRINTED_NAMES[Kind], RPT_FONT_BODY);
    return Kind != g_failing;
}
// Ignores its argument, so one function serves as the collector of every kind; a test changes the
// answer for all of them at once through g_count.
int32_t countStandIn(int32_t)
{
    return g_count;
}

// The fold over the comma operator makes one registration call per value, so a sequence running
// from 0 to RPT_PRINT_COUNT - 1 fills every entry of the table, each with its own instance of
// printStandIn.
template <int... Kinds> void registerStandIns(std::integer_sequence<int, Kinds...>)
{
    (rpt_setPrintedReport(static_cast<RptPrinted>(Kinds), printStandIn<Kinds>, countStandIn), ...);
}

BoxMatch textBox(std::string text)
{
    // Only the text is asked for. The last member takes the MB_ flags, which tests that care about
    // buttons and icon fill in by building a BoxMatch themselves.
    return BoxMatch{std::move(text), std::nullopt, std::nullopt};
}

// Builds the expected text of a box that the driver puts together from several string resources.
// An id of 0 stands for a line break: {7536, 7538, 7542, 0, 7537} gives three strings, then
// "\r\n", then the last string.
std::string messages(std::initializer_list<int32_t> ids)
{
    std::string text;
    for (int32_t id : ids)
        text += id ? RingString(id) : "\r\n";
    return text;
}

// The boxes that go disabled when the scope is Limited and come back when it is All.
constexpr int DIAGRAM_BOXES[] = {RPT_IDC_SWITCH_DIAGRAM, RPT_IDC_CONTROLLER_DIAGRAM, RPT_IDC_STRING_DIAGRAM,
                                 RPT_IDC_CROSSBAR_DIAGRAM};
// choose() clears exactly these boxes before it checks its own. A report box left out of the list
// would keep its earlier state and could add a report to a test that did not ask for it.
constexpr int REPORT_BOXES[] = {RPT_IDC_PROCESSOR,
                                RPT_IDC_CHPID,
                                RPT_IDC_CTC,
                                RPT_IDC_FIBER,
                                RPT_IDC_USED_CABLES,
                                RPT_IDC_UNUSED_CABLES,
                                RPT_IDC_SWITCH_REPORT,
                                RPT_IDC_CONTROLLER_REPORT,
                                RPT_IDC_STRING_REPORT,
                                RPT_IDC_CROSSBAR_REPORT,
                                RPT_IDC_CABINET_FRONT,
                                RPT_IDC_CABINET_BACK,
                                RPT_IDC_TITLE_PAGE,
                                RPT_IDC_INDEX,
                                RPT_IDC_SWITCH_DIAGRAM,
                                RPT_IDC_CONTROLLER_DIAGRAM,
                                RPT_IDC_STRING_DIAGRAM,
                                RPT_IDC_CROSSBAR_DIAGRAM};

class ReportDriverTest : public kwbtest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        reportOptions_resetForTest();
        setGnReportSet(0);
        // The settings belong to the process, so values from an earlier test would otherwise show
        // up as the dialog's starting state.
        rpt_settings() = RptSettings{};
        registerStandIns(std::make_integer_sequence<int, RPT_PRINT_COUNT>{});
        g_count = 1;
        g_failing = RPT_PRINT_COUNT;
        graf_forgetPrinter();
        // Loading an option file makes its folder the current one.
        char current[4096] = "";
        GetCurrentDirectory(sizeof current, current);
        current_ = current;
    }
    void TearDown() override
    {
        // Tests that run the dialog procedure directly and close it with OK leave report trees
        // queued, since no cm_printcd follows to work them off. They are dropped here so the next
        // test starts with nothing pending.
        freeReportBatch();
        rpt_resetPrintedReports();
        reportOptions_resetForTest();
        graf_forgetPrinter();
        // The diagram's title and notes are the process's; later prints lay
        // out their pages without them.
        setChartTitle("");
        setChartFoot1("");
        setChartFoot2("");
        // Goes back before the base class's tear-down, which still runs with the folder that was
        // current when the test began.
        SetCurrentDirectory(current_.c_str());
        ReportTest::TearDown();
    }

    // Only these report boxes checked.
    static void choose(Dialog& d, std::initializer_list<int> ids)
    {
        // Clearing first makes the result independent of what the dialog opened with or what was
        // chosen before. An empty list therefore leaves no report chosen, which one of the refusal
        // steps relies on.
        for (int id : REPORT_BOXES)
            d.check(id, false);
        for (int id : ids)
            d.check(id, true);
    }
    void generate(std::function<void(Dialog&)> act)
    {
        // The answer has to be queued before cm_printcd, because the dialog opens and closes
        // inside that call. Boxes that follow the dialog need their answers queued beforehand too.
        user_.answerDialog(GENERATECD_TEMPLATE, std::move(act));
        cm_printcd(0);
    }
    // Makes one of the three test printers the default by rewriting the flag that ends each line
    // of the printer list. The name must be "A4", "narrow" or "short"; with another name all three
    // flags become 0.
    void usePrinter(const char* name)
    {
        std::string list = kwbtest::kReportPrinters;
        for (std::string line : {"A4|", "narrow|", "short|"}) {
            const size_t at = list.find(line);
            const size_t end = list.find('\n', at);
            // The flag is the last character before the line break. For "narrow", the line
            // starting "narrow|" gets '1' while "A4|" and "short|" get '0', so exactly one default
            // remains.
            list[end - 1] = line == std::string(name) + "|" ? '1' : '0';
        }
        writeFile(root() + "/printers.txt", list);
        // The list has changed on disk, so the printer remembered from before must be dropped or
        // the next job would go on using it.
        graf_forgetPrinter();
    }
    std::string current_;

    // Gives the first text of each page. A page without text yields an empty string instead of
    // being skipped, so positions in the result still match page numbers.
    static std::vector<std::string> pageTexts(const SpoolJob& job)
    {
        std::vector<std::string> texts;
        for (const kwbtest::SpoolPage& page : job.pageViews)
            texts.push_back(page.texts.empty() ? "" : page.texts.front().text);
        return texts;
    }
};

TEST_F(ReportDriverTest, AConfigurationNeedingAnUpgradeClosesTheDialogAsCancelled)
{
    objs_setCAIsNeedRefreshing(1);
    // No answer for the Generate Reports dialog itself is scripted, only this warning; the job
    // count shows that nothing was printed afterwards.
    user_.answerBox(IDOK, BoxMatch{messages({3410, 3411}), std::nullopt, MB_OK | MB_ICONWARNING});
    const size_t jobs = kwbtest::spoolJobFolders(root()).size();
    cm_printcd(0);
    // Put back right after the call because the flag is global and would make later tests run into
    // the same warning.
    objs_setCAIsNeedRefreshing(0);
    EXPECT_EQ(kwbtest::spoolJobFolders(root()).size(), jobs);
}

TEST_F(ReportDriverTest, OpeningFillsTitleAndNotesFromTheDiagram)
{
    setChartTitle("Plant A");
    // Longer than the note field accepts: of the 80 characters set here the dialog shows the first
    // 64.
    setChartFoot1(std::string(80, 'n').c_str());
    setChartFoot2("second");
    generate([](Dialog& d) {
        EXPECT_EQ(d.text(RPT_IDC_TITLE), "Plant A");
        EXPECT_EQ(d.text(RPT_IDC_NOTE1), std::string(64, 'n'));
        EXPECT_EQ(d.text(RPT_IDC_NOTE2), "second");
        d.cancel();
    });
}

TEST_F(ReportDriverTest, TheOutputAndScopeButtonsSetWhatCanBeChosen)
{
    generate([](Dialog& d) {
        d.click(RPT_IDC_PRINTER);
        d.click(RPT_IDC_SCOPE_LIMITED);
        for (int id : DIAGRAM_BOXES)
            EXPECT_FALSE(d.enabled(id)) << id;
        // The empty model gives every limitation list nothing to choose.
        EXPECT_FALSE(d.enabled(RPT_IDC_PROC_LIMITED));
        EXPECT_TRUE(d.checked(RPT_IDC_PROC_NOT_LIMITED));
        EXPECT_FALSE(d.enabled(RPT_IDC_PROC_LIST));
        // XML output has no title page or index, so those boxes and the index options button must
        // go disabled whatever the scope is.
        d.click(RPT_IDC_XML);
        for (int id : {RPT_IDC_TITLE_PAGE, RPT_IDC_INDEX, RPT_IDC_INDEX_OPTIONS})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(RPT_IDC_PRINTER);
        // Still Limited: the diagram boxes stay off.
        for (int id : DIAGRAM_BOXES)
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(RPT_IDC_TITLE_PAGE));
        // Choosing Printer again must not by itself enable the index options button, which is why
        // the output button is clicked once more after the index box.
        d.check(RPT_IDC_INDEX, true);
        d.click(RPT_IDC_INDEX);
        d.click(RPT_IDC_PRINTER);
        EXPECT_FALSE(d.enabled(RPT_IDC_INDEX_OPTIONS));
        d.click(RPT_IDC_SCOPE_ALL);
        for (int id : DIAGRAM_BOXES)
            EXPECT_TRUE(d.enabled(id)) << id;
        // Under scope All the limitation buttons are off as a group, even the Not Limited one that
        // was checked while the scope was Limited.
        EXPECT_FALSE(d.enabled(RPT_IDC_PROC_NOT_LIMITED));
        // A notification other than a click changes nothing.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(RPT_IDC_XML, BN_DOUBLECLICKED),
                    reinterpret_cast<LPARAM>(d.item(RPT_IDC_XML)));
        // Had the double-click notification been taken for a choice of XML, the title page box
        // would now be disabled.
        EXPECT_TRUE(d.enabled(RPT_IDC_TITLE_PAGE));
        d.cancel();
    });
}

TEST_F(ReportDriverTest, TheReportBitsFollowOutputAndScope)
{
    // The same five boxes are checked in each case. Printer with All keeps all five, Limited drops
    // the switch diagram, and XML drops the title page, the index and the switch diagram.
    const struct {
        const char* what;
        int output;
        int scope;
        uint32_t reports;
    } cases[] = {
        {"printer, all", RPT_IDC_PRINTER, RPT_IDC_SCOPE_ALL,
         RPT_BIT_PROCESSOR | RPT_BIT_TITLE_PAGE | RPT_BIT_INDEX | RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_STRING_REPORT},
        {"printer, limited", RPT_IDC_PRINTER, RPT_IDC_SCOPE_LIMITED,
         RPT_BIT_PROCESSOR | RPT_BIT_TITLE_PAGE | RPT_BIT_INDEX | RPT_BIT_STRING_REPORT},
        {"xml", RPT_IDC_XML, RPT_IDC_SCOPE_ALL, RPT_BIT_PROCESSOR | RPT_BIT_STRING_REPORT},
    };
    const std::string folder = root() + "/out";
    CreateDirectory(folder.c_str(), nullptr);
    for (const auto& c : cases) {
        rpt_settings() = RptSettings{};
        // The boxes are checked first, then the output and scope chosen.
        user_.answerDialog(GENERATECD_TEMPLATE, [&](Dialog& d) {
            // Printer and All come first because boxes for the diagrams, title page and index can
            // only be chosen while these two are set.
            d.click(RPT_IDC_PRINTER);
            d.click(RPT_IDC_SCOPE_ALL);
            choose(d, {RPT_IDC_PROCESSOR, RPT_IDC_TITLE_PAGE, RPT_IDC_INDEX, RPT_IDC_SWITCH_DIAGRAM,
                       RPT_IDC_STRING_REPORT});
            d.click(c.output);
            d.click(c.scope);
            d.ok();
        });
        // The answers are queued in the order in which the driver asks: the printer question
        // first, then either the empty-limitation message or the folder chooser.
        if (c.output == RPT_IDC_PRINTER)
            user_.answerBox(IDOK, textBox(RingString(7540)));
        // The stand-in runners find nothing the limitations keep.
        if (c.scope == RPT_IDC_SCOPE_LIMITED)
            user_.answerBox(IDOK, textBox(messages({7536, 7538, 7542, 0, 7537})));
        else if (c.output != RPT_IDC_PRINTER)
            user_.answerFolderDialog(FileAnswer::path(folder));
        EXPECT_EQ(DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, rpt_generateDlgProc, 0), IDOK)
            << c.what;
        EXPECT_EQ(rpt_settings().reports, c.reports) << c.what;
        // The collector scope is expected to be REPORT_SCOPE_ALL in the Limited case as well; the
        // limitation shows in the report bits and messages, not here.
        EXPECT_EQ(rpt_settings().collectorScope, REPORT_SCOPE_ALL) << c.what;
        if (c.output == RPT_IDC_XML) {
            EXPECT_EQ(rpt_settings().folder, util_getPrivateProfileString("REPORTDIR", "?"));
        }
        // The dialog leaves its batch queued when it closes with OK, so it is freed before the
        // next case opens another dialog.
        freeReportBatch();
    }
}

TEST_F(ReportDriverTest, EachRefusingStepKeepsTheDialogOpen)
{
    // With no objects found, the chosen category counts as empty and the driver has to ask before
    // it goes on.
    g_count = 0;
    const std::string controllers =
        std::string(RingString(7539)) + "Press 'Cancel' to return to the Generate Reports dialog.";
    // The mode is global, so it is kept here and restored at the end of the test.
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    setConfigIsProd(0);
    // This function runs only when DialogBoxParam opens the dialog, by which time the answers
    // below are queued. Its four OK clicks use them up in order, the last click taking both a box
    // and the folder chooser.
    user_.answerDialog(GENERATECD_TEMPLATE, [](Dialog& d) {
        d.click(RPT_IDC_PRINTER);
        d.click(RPT_IDC_SCOPE_ALL);
        choose(d, {RPT_IDC_CONTROLLER_REPORT});
        d.ok(); // 7539: Cancel
        choose(d, {});
        d.ok(); // nothing chosen
        choose(d, {RPT_IDC_PROCESSOR});
        d.ok(); // the empty category: Cancel
        // A refused step must not leave a half-built batch behind, or the next OK would add to it.
        // The checks that follow show that the user's choices survive the refusal.
        EXPECT_EQ(reports_pending(), nullptr);
        EXPECT_TRUE(d.checked(RPT_IDC_PROCESSOR));
        EXPECT_TRUE(d.checked(RPT_IDC_SCOPE_ALL));
        d.click(RPT_IDC_XML);
        d.ok(); // the empty category, file output: OK; the folder chooser: Cancel
        EXPECT_EQ(reports_pending(), nullptr);
        d.cancel();
    });
    // MB_DEFBUTTON2 makes Cancel the default button of this question, so the test asks for the
    // exact flags and not just the text.
    user_.answerBox(IDCANCEL, BoxMatch{controllers, std::nullopt, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2})
        .answerBox(IDOK, textBox("You have not set parameters for the report you are creating."))
        .answerBox(IDCANCEL,
                   BoxMatch{messages({7535, 7538, 7542, 7543, 7537}), std::nullopt, MB_OKCANCEL | MB_ICONERROR})
        .answerBox(IDOK, textBox(messages({7544, 7538, 7542, 0, 7546})))
        .answerFolderDialog(FileAnswer::cancel());
    // None of the OK clicks closed the dialog, so the result comes from the final Cancel.
    EXPECT_EQ(DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, rpt_generateDlgProc, 0), IDCANCEL);
    setKWBMode(mode);
}

TEST_F(ReportDriverTest, AnExistingReportFileInTheFolderIsReplacedOnlyWhenConfirmed)
{
    const std::string folder = root() + "/out";
    CreateDirectory(folder.c_str(), nullptr);
    writeFile(folder + "/switch-report.xml", "<old/>");
    // A marker value: finding anything else at the end proves that the confirmed choice was
    // written to the profile.
    util_setPrivateProfileString("REPORTDIR", "unchanged");
    user_.answerDialog(GENERATECD_TEMPLATE, [](Dialog& d) {
        choose(d, {RPT_IDC_SWITCH_REPORT});
        d.click(RPT_IDC_XML);
        d.click(RPT_IDC_SCOPE_ALL);
        d.ok(); // Cancel the question
        EXPECT_EQ(reports_pending(), nullptr);
        d.ok(); // OK this time
    });
    const std::string question =
        "This directory already contains some files.\n\nIf the files in the directory have the same name as files of "
        "the chosen reports, they will be replaced.\nDo you still want to replace these files?";
    // Cancelling the question returns to the dialog, not to the folder chooser, so the second OK
    // asks for the folder again and then repeats the question.
    user_.answerFolderDialog(FileAnswer::path(folder))
        .answerBox(IDCANCEL, textBox(question))
        .answerFolderDialog(FileAnswer::path(folder))
        .answerBox(IDOK, textBox(question));
    EXPECT_EQ(DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, rpt_generateDlgProc, 0), IDOK);
    // The dialog only queues the batch. Writing the reports is left to the caller, here nobody, so
    // the tree is still pending and TearDown frees it.
    EXPECT_NE(reports_pending(), nullptr);
    EXPECT_NE(std::string(util_getPrivateProfileString("REPORTDIR", "?")), "unchanged");
    EXPECT_EQ(rpt_settings().folder, util_getPrivateProfileString("REPORTDIR", "?"));
}

TEST_F(ReportDriverTest, TooSmallPaperPrintsNothing)
{
    const struct {
        const char* printer;
        // Each printer falls short in one direction and has its own message: "narrow" gives 7531
        // and "short" gives 7532.
        int32_t message;
    } cases[] = {{"narrow", 7531}, {"short", 7532}};
    for (const auto& c : cases) {
        usePrinter(c.printer);
        const size_t jobs = kwbtest::spoolJobFolders(root()).size();
        user_
            .answerDialog(GENERATECD_TEMPLATE,
                          [](Dialog& d) {
                              d.click(RPT_IDC_PRINTER);
                              choose(d, {RPT_IDC_PROCESSOR});
                              d.ok();
                          })
            .answerBox(IDOK, BoxMatch{RingString(c.message), std::nullopt, MB_OK | MB_ICONERROR});
        cm_printcd(0);
        EXPECT_EQ(kwbtest::spoolJobFolders(root()).size(), jobs) << c.printer;
        // The main window must take input again on this early way out too, although no job was
        // ever started.
        EXPECT_TRUE(IsWindowEnabled(main_));
    }
}

TEST_F(ReportDriverTest, NoPrinterDeviceContextCannotPrint)
{
    usePrinter("A4");
    // Makes the first CreateDC call fail, with 0 as its error code, so the driver has a valid
    // printer but gets no device context for it.
    plat_failPrintCall(PlatPrintCall::CreateDC, 1, 0);
    user_
        .answerDialog(GENERATECD_TEMPLATE,
                      [](Dialog& d) {
                          d.click(RPT_IDC_PRINTER);
                          choose(d, {RPT_IDC_PROCESSOR});
                          d.ok();
                      })
        .answerBox(IDOK, BoxMatch{RingString(7533), std::nullopt, MB_OK | MB_ICONERROR});
    cm_printcd(0);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(ReportDriverTest, ThePrinterRunsTheReportsInTheirFixedOrder)
{
    usePrinter("A4");
    user_
        .answerDialog(GENERATECD_TEMPLATE,
                      [](Dialog& d) {
                          d.click(RPT_IDC_PRINTER);
                          d.click(RPT_IDC_SCOPE_ALL);
                          // The boxes are checked in the order of REPORT_BOXES, where title page
                          // and index come late, yet the title page must print first. The eighteen
                          // boxes give fourteen pages: diagrams share a page with their reports,
                          // front and back cabinets share one, and the contents page has no box.
                          for (int id : REPORT_BOXES)
                              d.check(id, true);
                          d.ok();
                      })
        .answerBox(IDOK, textBox(RingString(7540)))
        // The fibre links' stand-in runner finds no link.
        .answerBox(IDOK, textBox(messages({7535, 7538, 7542, 7543, 7537})));
    cm_printcd(0);
    const SpoolJob job = lastJob();
    ASSERT_TRUE(job.complete());
    EXPECT_EQ(job.documentName, std::string(graf_getAppName()) + " - (untitled)");
    EXPECT_EQ(pageTexts(job), std::vector<std::string>(std::begin(PRINTED_NAMES), std::end(PRINTED_NAMES)));
    EXPECT_EQ(cm_getPagesPrinted(), RPT_PRINT_COUNT);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(reports_pending(), nullptr);
}

TEST_F(ReportDriverTest, AFailingReportSkipsTheRestAndAbortsTheDocument)
{
    usePrinter("A4");
    // The processor summary prints first and succeeds, the channel-to-channel report then fails,
    // and the used cables, still to come, stand for the rest of the batch.
    g_failing = RPT_PRINT_CTC;
    generate([](Dialog& d) {
        d.click(RPT_IDC_PRINTER);
        d.click(RPT_IDC_SCOPE_ALL);
        choose(d, {RPT_IDC_PROCESSOR, RPT_IDC_CTC, RPT_IDC_USED_CABLES});
        d.ok();
    });
    EXPECT_TRUE(lastJob().aborted());
    // Both flags are global and have to be cleared on the failing way out as well, or later
    // drawing would still take itself for printing.
    EXPECT_EQ(getGbPrinting(), 0);
    EXPECT_EQ(getGbReportDrawing(), 0);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(ReportDriverTest, CancelInTheProgressDialogAbortsTheJob)
{
    usePrinter("A4");
    // The click comes when page two starts, while the third report is still to be printed, so the
    // cancel reaches a job that is really running.
    user_.onPageStart(2, [] { plat_userClick(GetDlgItem(cm_getAbortDialog(), IDCANCEL)); });
    generate([](Dialog& d) {
        d.click(RPT_IDC_PRINTER);
        d.click(RPT_IDC_SCOPE_ALL);
        choose(d, {RPT_IDC_PROCESSOR, RPT_IDC_CHPID, RPT_IDC_CTC});
        d.ok();
    });
    const SpoolJob job = lastJob();
    EXPECT_TRUE(job.aborted());
    EXPECT_TRUE(IsWindowEnabled(main_));
}

// A page that cannot be started in the middle of the job ends it: the
// document aborted, the fonts and the printer's device context gone, and no
// report tree left queued.
TEST_F(ReportDriverTest, APageThatCannotBeStartedAtPageThreeLeavesNothingBehind)
{
    usePrinter("A4");
    // Live counts are taken before and compared afterwards, since other fonts and device contexts
    // may exist already; only a difference points to something not released.
    const int fonts = plat_gdiLiveCount(OBJ_FONT);
    const int dcs = plat_gdiLiveCount(OBJ_DC);
    // The expected text is made by the same function from the same error code, so the test doesn't
    // depend on the wording of the system message.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    const std::string text = getLastErrorMessage();
    // The first two pages start normally and the third StartPage fails, which is why the job must
    // end with exactly two pages.
    plat_failPrintCall(PlatPrintCall::StartPage, 3, ERROR_NOT_ENOUGH_MEMORY);
    user_
        .answerDialog(GENERATECD_TEMPLATE,
                      [](Dialog& d) {
                          d.click(RPT_IDC_PRINTER);
                          d.click(RPT_IDC_SCOPE_ALL);
                          choose(d, {RPT_IDC_PROCESSOR, RPT_IDC_CHPID, RPT_IDC_CTC, RPT_IDC_USED_CABLES});
                          d.ok();
                      })
        .answerBox(IDOK, {text, std::nullopt, UINT(MB_OK | MB_ICONINFORMATION)});
    cm_printcd(0);
    // Nothing left in the script proves that the error box was really shown.
    EXPECT_EQ(user_.pending(), 0u);
    const SpoolJob job = lastJob();
    EXPECT_TRUE(job.aborted());
    EXPECT_EQ(job.pages, 2);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_DC), dcs);
    EXPECT_EQ(reports_pending(), nullptr);
    EXPECT_EQ(getGbPrinting(), 0);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

// A report the layouter cannot write is said once, after the batch, and the
// main window takes input again.
TEST_F(ReportDriverTest, ALayouterFailureShowsItsMessageAndEnablesTheMainWindow)
{
    kwbtest::useRecordingLayouter();
    // The recorder's failCall takes one int and returns nothing, as "(I)V" says in JNI notation.
    // It is armed with 1, before the dialog runs, so that the switch report's layout call throws.
    kwbtest::recorderDo(kwbtest::recordingLayouter(), "failCall", "(I)V", 1);
    const std::string folder = root() + "/out";
    CreateDirectory(folder.c_str(), nullptr);
    user_
        .answerDialog(GENERATECD_TEMPLATE,
                      [](Dialog& d) {
                          choose(d, {RPT_IDC_SWITCH_REPORT});
                          d.click(RPT_IDC_XML);
                          d.click(RPT_IDC_SCOPE_ALL);
                          d.ok();
                      })
        .answerFolderDialog(FileAnswer::path(folder))
        .answerBox(IDOK, BoxMatch{"Error writing to file(s) during generation of the report(s).", std::nullopt,
                                  MB_OK | MB_ICONERROR});
    kwbtest::traceOf([] { cm_printcd(0); });
    EXPECT_EQ(user_.pending(), 0u);
    EXPECT_NE(kwbtest::layouterCalls().find("threw in switch"), std::string::npos) << kwbtest::layouterCalls();
    EXPECT_EQ(reports_pending(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(ReportDriverTest, OptionFileErrorsShowThePathAsItIs)
{
    // A folder where the file would be cannot be created as a file.
    const std::string path = root() + "/%n%s.ini";
    CreateDirectory(path.c_str(), nullptr);
    user_.answerDialog(GENERATECD_TEMPLATE, [](Dialog& d) {
        d.click(RPT_IDC_LOAD_OPTIONS);
        d.click(RPT_IDC_SAVE_OPTIONS);
        d.click(RPT_IDC_LOAD_OPTIONS);
        d.cancel();
    });
    // Answers in the order of the three clicks: loading a file that does not exist, saving over a
    // folder, and a file dialog that itself fails and reports its code in hexadecimal.
    user_.answerFileDialog(FileAnswer::path(root() + "/none.ini"))
        .answerBox(IDOK, BoxMatch{"can't open file " + root() + "/none.ini", std::nullopt, MB_OK | MB_ICONERROR})
        .answerFileDialog(FileAnswer::path(path))
        .answerBox(IDOK, textBox("can't save file " + path))
        .answerFileDialog(FileAnswer::failure(0x3002))
        .answerBox(IDOK, textBox("Common Dialog error selecting file (0x3002)"));
    DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, rpt_generateDlgProc, 0);
}

TEST_F(ReportDriverTest, TheOptionFileDialogStartsInTheRememberedFolder)
{
    const std::string folder = root() + "/options";
    CreateDirectory(folder.c_str(), nullptr);
    util_setPrivateProfileString("REPORTOPTIONDIR", folder.c_str());
    // The check runs while the file dialog is open and sees what the driver passed in. The answer
    // lies in another folder so that the remembered one has to change.
    user_.answerFileDialog(FileAnswer::path(root() + "/elsewhere/ReportOptions.ini"), [&](const PlatWait& wait) {
        EXPECT_EQ(wait.caption, "Save Report Option File");
        EXPECT_EQ(wait.initialDir, folder);
        EXPECT_EQ(wait.initialFile, "ReportOptions.ini");
    });
    CreateDirectory((root() + "/elsewhere").c_str(), nullptr);
    std::string chosen;
    EXPECT_TRUE(rpt_chooseOptionFile(main_, chosen, true));
    EXPECT_EQ(chosen, root() + "/elsewhere/ReportOptions.ini");
    // Only the folder of the chosen file is remembered, without the file name.
    EXPECT_EQ(std::string(util_getPrivateProfileString("REPORTOPTIONDIR", "?")), root() + "/elsewhere");
}

TEST_F(ReportDriverTest, IndexOptionsShowAndSaveTheUserFieldMask)
{
    reportOptions_createForTest();
    // 0x5 has bits 0 and 2 set, so the first and third boxes open checked and the second does not.
    setGnReportSet(0x5);
    strcpy(getSZUserFieldTitle(0), "Owner");
    user_.answerDialog(INDEXCD_TEMPLATE, [](Dialog& d) {
        EXPECT_EQ(d.text(RPT_IDC_INDEX_FIELD_FIRST), "Owner");
        EXPECT_TRUE(d.checked(RPT_IDC_INDEX_FIELD_FIRST));
        EXPECT_FALSE(d.checked(RPT_IDC_INDEX_FIELD_FIRST + 1));
        EXPECT_TRUE(d.checked(RPT_IDC_INDEX_FIELD_FIRST + 2));
        d.check(RPT_IDC_INDEX_FIELD_FIRST, false);
        d.check(RPT_IDC_INDEX_FIELD_FIRST + 19, true);
        d.ok();
    });
    DialogBoxParam(graf_resourceModule(), INDEXCD_TEMPLATE, main_, rpt_indexOptionsDlgProc, 0);
    // Clearing bit 0 of 0x5 leaves 0x4, and box 19 adds 0x80000, which makes 0x80004. The profile
    // lists the same fields counted from one: bits 2 and 19 become "3, 20".
    EXPECT_EQ(static_cast<uint32_t>(getGnReportSet()), 0x80004u);
    char value[256];
    GetPrivateProfileString("Report", "UserFields", "", value, sizeof value, getProfileName());
    EXPECT_EQ(std::string(value), "3, 20");
}

} // namespace

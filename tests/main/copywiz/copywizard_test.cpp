// The copy-wizard framework on a test wizard of four pages with two paths
// (A to B or C, both to D) and on a summary page whose copy makes a cable:
// titles, Back along the recorded path, the copy on each activation in a
// unit that Finish ends and Back or Cancel back out, the report's growth,
// its save and the status line.
#include "main/copywiz/copywizard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "main/mainlib.h"
#include "support/pools_fixture.h"
#include "unit_log.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

constexpr int kPageA = 9911, kPageB = 9912, kPageC = 9913, kPageD = 9914;

void registerPathTemplates()
{
    static const bool once = [] {
        for (int id : {kPageA, kPageB, kPageC, kPageD})
            plat_registerDialog(main_getModule(), PlatDialog{nullptr,
                                                             static_cast<UINT>(id),
                                                             "Step",
                                                             WS_CHILD,
                                                             0,
                                                             0,
                                                             180,
                                                             90,
                                                             {DlgEditText(100, 5, 5, 100, 12, WS_TABSTOP)}});
        return true;
    }();
    (void)once;
}

// A page whose Next goes where the test says: a template id, 0 for the
// sheet's next page, -1 to refuse.
int g_shownPage = 0;

class PathPage : public CopyWizardPage {
public:
    using CopyWizardPage::CopyWizardPage;
    LRESULT onSetActive(PSHNOTIFY* n) override
    {
        g_shownPage = getPageId();
        return CopyWizardPage::onSetActive(n);
    }
    LRESULT onWizNext(PSHNOTIFY* n) override
    {
        if (next == 0)
            return CopyWizardPage::onWizNext(n);
        if (next < 0)
            stayOnPage();
        else
            goToPage(next);
        return 1;
    }
    int next = 0;
};

// The summary page of the tests: its copy makes a cable in the unit and
// reports as the test asks.
class CableSummary : public CopySummaryPage {
public:
    CableSummary() : CopySummaryPage("Summary", 0) {}
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COPYPAGE_ACTIVE)
            return CopySummaryPage::handleMessage(message, wParam, lParam);
        ++activations;
        if (copies)
            copyInUnit(
                [this] {
                    auto* cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
                    lstrcpyn(cable->szName, "COPY", sizeof cable->szName);
                    appendSummary(copywiz_format("Copy %d\r\n", activations));
                    return succeeds;
                },
                [] { return std::string("The cable was not copied.\r\n"); });
        return 0;
    }
    bool copies = true;
    bool succeeds = true;
    int activations = 0;
};

class CopyWizardTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        registerPathTemplates();
        unitLog.mark();
    }
    static int current(kwbtest::Dialog&) { return g_shownPage; }
    static std::string caption(kwbtest::Dialog& d)
    {
        char text[200] = {};
        GetWindowText(d.hwnd(), text, sizeof text);
        return text;
    }
    static size_t cables() { return op_recordsOf(TYPE_CABLE).size(); }

    UnitLog unitLog;
};

// Where each press leads, page by page.
struct Step {
    int button;
    int expectedPage;
};

TEST_F(CopyWizardTest, BackFollowsTheRecordedPathAndARefusedNextStillGoesBack)
{
    struct Case {
        const char* name;
        int nextOfA; // where A's Next goes: C, or the next in sheet order
        int nextOfBC;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"A to C to D and back again",
         kPageC,
         kPageD,
         {{ID_WIZNEXT, kPageC}, {ID_WIZNEXT, kPageD}, {ID_WIZBACK, kPageC}, {ID_WIZBACK, kPageA}}},
        {"A to B by sheet order: B's Back is the page before it",
         0,
         kPageD,
         {{ID_WIZNEXT, kPageB}, {ID_WIZNEXT, kPageD}, {ID_WIZBACK, kPageB}, {ID_WIZBACK, kPageA}}},
        {"a refused Next on C, then Back to the recorded A",
         kPageC,
         -1,
         {{ID_WIZNEXT, kPageC}, {ID_WIZNEXT, kPageC}, {ID_WIZBACK, kPageA}}},
        {"a refused Next on B, then Back by sheet order",
         0,
         -1,
         {{ID_WIZNEXT, kPageB}, {ID_WIZNEXT, kPageB}, {ID_WIZBACK, kPageA}}},
        {"C's recorded A survives a round trip to D",
         kPageC,
         kPageD,
         {{ID_WIZNEXT, kPageC},
          {ID_WIZNEXT, kPageD},
          {ID_WIZBACK, kPageC},
          {ID_WIZNEXT, kPageD},
          {ID_WIZBACK, kPageC},
          {ID_WIZBACK, kPageA},
          {ID_WIZNEXT, kPageC}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyWizard wizard("Copy Test", 4);
        PathPage a("First", 0), b("Second", 0), cc("Third", 0), d("Last", 0);
        a.next = c.nextOfA;
        b.next = c.nextOfBC;
        cc.next = c.nextOfBC;
        wizard.addPage(kPageA, &a, false);
        wizard.addPage(kPageB, &b, false);
        wizard.addPage(kPageC, &cc, false);
        wizard.addPage(kPageD, &d, false);
        EXPECT_EQ(wizard.lastPageId, -1);
        user.answerDialog(kPageA, [&](kwbtest::Dialog& sheet) {
            for (size_t i = 0; i < c.steps.size(); ++i) {
                sheet.click(c.steps[i].button);
                EXPECT_EQ(current(sheet), c.steps[i].expectedPage) << "step " << i + 1;
            }
            sheet.cancel();
        });
        EXPECT_EQ(wizard.run(window(), false), 0);
    }
}

TEST_F(CopyWizardTest, ATitleIsTheCaptionCutTo79TheSeparatorAndThePageName)
{
    const std::string longCaption(100, 'C');
    CopyWizard wizard(longCaption.c_str(), 2);
    PathPage first("Specify Target Processor", 0);
    PathPage second(std::string(60, 'N').c_str(), 0);
    wizard.addPage(kPageA, &first, false);
    wizard.addPage(kPageB, &second, false);
    EXPECT_EQ(first.getPageId(), kPageA);
    EXPECT_EQ(first.getPageTitle(), std::string(79, 'C') + " - Specify Target Processor");
    EXPECT_EQ(second.getPageName(), std::string(49, 'N')) << "a name keeps 49 characters";
    CopyWizard later(nullptr, 1);
    later.setCaption("Copy Partition");
    PathPage overview("Overview", 0);
    later.addPage(kPageA, &overview, false);
    user.answerDialog(kPageA, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(caption(sheet), "Copy Partition - Overview") << "the sheet shows the page's title";
        sheet.cancel();
    });
    later.run(window(), false);
}

class CopySummaryTest : public CopyWizardTest {
protected:
    // The sheet: a first page and the summary; `act` runs on the summary
    // once it copied.
    INT_PTR runToSummary(CableSummary& summary, std::function<void(kwbtest::Dialog&)> act)
    {
        CopyWizard wizard("Copy Cable", 2);
        PathPage first("Overview", 0);
        wizard.addPage(kPageA, &first, false);
        wizard.addPage(COPYWIZ_SUMMARY_PAGE, &summary, false);
        user.answerDialog(kPageA, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            user.pump();
            act(sheet);
        });
        return wizard.run(window(), false);
    }
    static bool finishEnabled(kwbtest::Dialog& d) { return d.visible(ID_WIZFINISH) && d.enabled(ID_WIZFINISH); }
};

TEST_F(CopySummaryTest, EachActivationBacksOutTheEarlierCopyAndFinishEndsTheLastAsCopy)
{
    CableSummary summary;
    EXPECT_EQ(runToSummary(summary,
                           [&](kwbtest::Dialog& sheet) {
                               EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT), "Copy 1\r\n");
                               EXPECT_EQ(cables(), 1u);
                               sheet.click(ID_WIZBACK);
                               EXPECT_EQ(cables(), 0u) << "Back backed the copy out";
                               EXPECT_FALSE(summary.isCopyUnitOpen());
                               sheet.click(ID_WIZNEXT);
                               user.pump();
                               EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT), "Copy 2\r\n")
                                   << "a new report from the start";
                               EXPECT_EQ(cables(), 1u);
                               EXPECT_EQ(sheet.text(COPYWIZ_IDC_STATUS),
                                         "Operation is complete. Click Finish to keep the changes, or Cancel to "
                                         "undo the changes.");
                               EXPECT_TRUE(finishEnabled(sheet));
                               sheet.click(ID_WIZFINISH);
                           }),
              1);
    EXPECT_EQ(cables(), 1u);
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout", "start", "end 'Copy'"}));
    EXPECT_EQ(undoText(), "Undo Copy\tAlt+Backspace");
}

TEST_F(CopySummaryTest, CancelUndoesTheCopyAndAFailedCopyLeavesFinishOff)
{
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "copied" : "not copied");
        unitLog.mark();
        CableSummary summary;
        summary.succeeds = succeeds;
        kwbtest::expectStoreUnchanged([&] {
            EXPECT_EQ(runToSummary(summary,
                                   [&](kwbtest::Dialog& sheet) {
                                       EXPECT_EQ(finishEnabled(sheet), succeeds);
                                       if (!succeeds) {
                                           EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT),
                                                     "Copy 1\r\nThe cable was not copied.\r\n");
                                           EXPECT_EQ(sheet.text(COPYWIZ_IDC_STATUS), "Click  Back or Cancel.");
                                       }
                                       sheet.cancel();
                                   }),
                      0);
        });
        EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout"}));
    }
}

TEST_F(CopySummaryTest, FinishWithoutACopyClosesAndARefusedEndKeepsTheSheetOpen)
{
    CableSummary idle;
    idle.copies = false;
    kwbtest::expectStoreUnchanged(
        [&] { EXPECT_EQ(runToSummary(idle, [](kwbtest::Dialog& sheet) { sheet.click(ID_WIZFINISH); }), 1); });
    EXPECT_TRUE(unitLog.units().empty());

    unitLog.mark();
    CableSummary refused;
    kwbtest::expectStoreUnchanged([&] {
        EXPECT_EQ(runToSummary(refused,
                               [&](kwbtest::Dialog& sheet) {
                                   setTreatPWSAsReadOnly(1);
                                   user.answerBox(IDOK);
                                   sheet.click(ID_WIZFINISH);
                                   EXPECT_TRUE(IsWindow(sheet.hwnd())) << "the sheet stays open";
                                   EXPECT_FALSE(refused.isCopyUnitOpen());
                                   setTreatPWSAsReadOnly(0);
                                   sheet.cancel();
                               }),
                  0);
    });
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'Copy'", "backout"}));
}

TEST_F(CopySummaryTest, ALongReportGrowsInStepsAndIsSavedAsItStands)
{
    CableSummary summary;
    const std::string path = root() + "/summary.txt";
    // A piece of 1000 characters for each of 200 lines, and one line of a
    // 300-character description between labels.
    const std::string piece(998, 'x');
    const std::string description(300, 'd');
    std::string expected;
    runToSummary(summary, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(summary.getSummaryCapacity(), CopySummaryPage::kSummaryStep);
        expected = summary.getSummaryText();
        for (int i = 0; i < 200; ++i) {
            summary.appendSummary(piece + "\r\n");
            expected += piece + "\r\n";
        }
        const std::string line =
            copywiz_format("%-400s %s %-400s\r\n", "Description of the partition:", description.c_str(), "%s%n");
        EXPECT_GT(line.size(), 1024u);
        summary.appendSummary(line);
        expected += line;
        EXPECT_EQ(summary.getSummaryText(), expected);
        EXPECT_EQ(summary.getSummaryCapacity(), 4 * CopySummaryPage::kSummaryStep);
        SetDlgItemText(summary.getHwnd(), COPYWIZ_IDC_SUMMARY_TEXT, expected.c_str());
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        sheet.click(COPYWIZ_IDC_SAVE_SUMMARY);
        sheet.cancel();
    });
    std::ifstream in(path, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str().size(), expected.size());
    EXPECT_TRUE(saved.str() == expected) << "the file holds the report as it stands";
    EXPECT_NE(saved.str().find("%s%n"), std::string::npos) << "a name is printed, never interpreted";
}

} // namespace
} // namespace maintest

// The wizard framework on the platform's property sheet: the buttons each
// page shows, the Help button's text, a titled start page, the focus moved
// after the current message, a page's help topic, a page's DialogException
// reaching the caller of run when the sheet closes, and the capacity.
#include "main/wizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/distart.h"
#include "framedlg_fixture.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

class ProbePage : public WizDialog {
public:
    explicit ProbePage(int32_t helpId = 0) : WizDialog(helpId) {}
    LRESULT onSetActive(PSHNOTIFY* n) override
    {
        const LRESULT r = WizDialog::onSetActive(n);
        if (focusField)
            postSetFocus(kField);
        if (failOnActive)
            throw DialogException("Lost the host");
        return r;
    }
    bool focusField = false;
    bool failOnActive = false;
};

// What the user sees of the sheet's wizard buttons.
struct Buttons {
    bool back, next, finishShown, finishEnabled;
    bool operator==(const Buttons&) const = default;
};

Buttons buttonsOf(kwbtest::Dialog& d)
{
    return Buttons{d.enabled(ID_WIZBACK), d.visible(ID_WIZNEXT) && d.enabled(ID_WIZNEXT), d.visible(ID_WIZFINISH),
                   d.visible(ID_WIZFINISH) && d.enabled(ID_WIZFINISH)};
}

class WizardTest : public FrameDialogTest {
protected:
    void TearDown() override
    {
        setGbHelpCalled(0);
        FrameDialogTest::TearDown();
    }
};

TEST_F(WizardTest, EachPageShowsItsButtonsAndTheHelpButtonReadsHelp)
{
    struct Case {
        const char* name;
        int pages;
        bool finishAlways;
        std::vector<Buttons> expected;
    };
    const Case cases[] = {
        {"three pages", 3, false, {{false, true, false, false}, {true, true, false, false}, {true, false, true, true}}},
        {"finish always", 3, true, {{false, true, true, false}, {true, true, true, false}, {true, false, true, true}}},
        {"one page", 1, false, {{false, false, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard wizard("Copy Wizard", 3);
        std::vector<std::unique_ptr<ProbePage>> pages;
        for (int i = 0; i < c.pages; ++i) {
            pages.push_back(std::make_unique<ProbePage>());
            wizard.addPage(kPage1 + i, pages.back().get(), true);
        }
        for (int i = 0; i < c.pages; ++i)
            user.answerDialog(kPage1 + i, [&, i](kwbtest::Dialog& d) {
                EXPECT_EQ(buttonsOf(d), c.expected[static_cast<size_t>(i)]) << "page " << i + 1;
                EXPECT_EQ(d.text(IDC_SHEET_HELP), "&Help");
                // The next page that becomes active names it again.
                SetDlgItemText(d.hwnd(), IDC_SHEET_HELP, "Other");
                d.click(i + 1 < c.pages ? ID_WIZNEXT : ID_WIZFINISH);
            });
        EXPECT_EQ(wizard.run(window(), c.finishAlways), 1);
        EXPECT_EQ(wizard.alwaysHasFinish(), c.finishAlways);
    }
}

TEST_F(WizardTest, ATitledPageOpensFirstAndTheFocusMovesAfterTheCurrentMessage)
{
    Wizard sheet("Channel Path Status", 3);
    ProbePage first, summary;
    summary.focusField = true;
    sheet.addPage(kPage1, &first, false);
    sheet.addTitledPage(kPage2, &summary, "Summary", false);
    EXPECT_EQ(sheet.indexOfPage(&summary), 1);
    EXPECT_EQ(sheet.getPage(1), &summary);
    user.answerDialog(kPage2, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(summary.getHwnd(), kField));
        d.cancel();
    });
    EXPECT_EQ(sheet.runFromPage(window(), "Summary"), 0);
}

TEST_F(WizardTest, HelpOnAPageOpensItsTopic)
{
    Wizard wizard("Copy Wizard", 1);
    ProbePage page(5123);
    wizard.addPage(kPage1, &page, true);
    user.answerDialog(kPage1, [&](kwbtest::Dialog& d) {
        plat_clearUserLog();
        d.click(IDHELP);
        EXPECT_EQ(getGbHelpCalled(), 1);
        bool topic = false;
        for (const PlatLogEntry& e : plat_userLog())
            topic |= e.kind == PlatLogKind::Help && e.text.find("command 15 data 5123") != std::string::npos;
        EXPECT_TRUE(topic);
        d.cancel();
    });
    wizard.run(window(), false);
}

TEST_F(WizardTest, AnExceptionInAPageReachesTheCallerOfRunWhenTheSheetCloses)
{
    Wizard wizard("Copy Wizard", 2);
    ProbePage first, failing;
    failing.failOnActive = true;
    wizard.addPage(kPage1, &first, false);
    wizard.addPage(kPage2, &failing, false);
    user.answerDialog(kPage1, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
    user.answerDialog(kPage2, [](kwbtest::Dialog& d) { d.cancel(); });
    try {
        wizard.run(window(), false);
        ADD_FAILURE() << "no exception";
    } catch (const DialogException& e) {
        EXPECT_EQ(e.getReason(), "Lost the host");
    }
    EXPECT_EQ(failing.getHwnd(), nullptr);
}

TEST_F(WizardTest, APageBeyondTheCapacityAndAnIndexAtTheCountAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd throwing;
    Wizard wizard("Copy Wizard", 1);
    ProbePage first, second;
    wizard.addPage(kPage1, &first, false);
    EXPECT_INTERNAL_FAILURE(wizard.addPage(kPage2, &second, false));
    EXPECT_EQ(wizard.getPageCount(), 1);
    EXPECT_INTERNAL_FAILURE(wizard.getPage(1));
    EXPECT_EQ(wizard.indexOfPage(&second), -1);
}

} // namespace
} // namespace maintest

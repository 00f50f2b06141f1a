/*
 * Checks the page setup dialog against a printer list written for each test: default paper and
 * margins, the paint hook, the name of the paper and the raising of margins that are too small. A
 * test fills the shared psd structure, queues the user's answers where a dialog will open, and
 * then calls PageSetupDlg. The answers have to be queued first, because the call does not return
 * while the dialog is open.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_printer.h"

namespace {

HINSTANCE pageSetupModule()
{
    // A static initialiser runs once, so the template is registered on the first call and shared
    // by later tests.
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("pagesetuptest");
        plat_registerDialog(
            m, PlatDialog{"KWBPAGESETUP",
                          0,
                          "Page Setup",
                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                          0,
                          0,
                          200,
                          140,
                          {DlgLText("", PLAT_PSD_PAPER, 5, 5, 150, 10), DlgLText("", PLAT_PSD_SAMPLE, 5, 20, 80, 100),
                           DlgEditText(PLAT_PSD_LEFT, 100, 20, 40, 12), DlgEditText(PLAT_PSD_TOP, 100, 35, 40, 12),
                           DlgEditText(PLAT_PSD_RIGHT, 100, 50, 40, 12), DlgEditText(PLAT_PSD_BOTTOM, 100, 65, 40, 12),
                           DlgDefPushButton("OK", IDOK, 40, 120, 50, 14),
                           DlgPushButton("Cancel", IDCANCEL, 100, 120, 50, 14)}});
        return m;
    }();
    return module;
}

class PageSetup : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        writeFile(root() + "/printers.txt", kwbtest::kTestPrinter);
        psd.lStructSize = sizeof psd;
        psd.hInstance = pageSetupModule();
        psd.lpPageSetupTemplateName = "KWBPAGESETUP";
    }
    void TearDown() override
    {
        // The dialog leaves both handles to the caller. Where a test got none they are still null,
        // which GlobalFree accepts.
        GlobalFree(psd.hDevMode);
        GlobalFree(psd.hDevNames);
    }
    PAGESETUPDLG psd{};
};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PageSetup, ReturnDefaultGivesThePaperAndRaisesMargins)
{
    psd.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_NOWARNING;
    // In hundredths of a millimetre. Left 100 is raised to the minimum of 200 and right 100 to
    // 300, while 2500 stays on the other two sides.
    psd.rtMargin = RECT{100, 2500, 100, 2500};
    ASSERT_TRUE(PageSetupDlg(&psd));
    EXPECT_EQ(psd.ptPaperSize.x, 21600);
    EXPECT_EQ(psd.ptPaperSize.y, 28000);
    EXPECT_TRUE(sameRect(psd.rtMinMargin, RECT{200, 200, 300, 300}));
    EXPECT_TRUE(sameRect(psd.rtMargin, RECT{200, 2500, 300, 2500}));
    ASSERT_NE(psd.hDevNames, nullptr);
    auto* mode = static_cast<const DEVMODE*>(GlobalLock(psd.hDevMode));
    // DEVMODE counts in tenths of a millimetre: 2160 is the same 216 mm as the 21600 above.
    EXPECT_EQ(mode->dmPaperWidth, 2160);
    GlobalUnlock(psd.hDevMode);

    // An empty list means no printer, so even the request for defaults fails and leaves an
    // extended error.
    writeFile(root() + "/printers.txt", "");
    PAGESETUPDLG none{};
    none.lStructSize = sizeof none;
    none.Flags = PSD_RETURNDEFAULT;
    EXPECT_FALSE(PageSetupDlg(&none));
    EXPECT_NE(CommDlgExtendedError(), 0u);
}

std::vector<UINT> g_paintMessages;
UINT g_drawn = 0; // the part the hook says it drew
// Notes each message and claims the one part in g_drawn; a nonzero result tells the dialog that
// the hook drew that part itself.
UINT_PTR CALLBACK paintHook(HWND, UINT message, WPARAM, LPARAM)
{
    g_paintMessages.push_back(message);
    return message == g_drawn;
}

TEST_F(PageSetup, ThePaintHookIsAskedAboutEveryPartInOrder)
{
    struct Case {
        UINT drawn;
        bool ownFrame;
    };
    // In the first round the hook claims the margin frame, so the dialog must not draw its dotted
    // one. In the second, 0 matches no message and the dialog draws it.
    for (Case c : {Case{WM_PSD_MARGINRECT, false}, Case{0, true}}) {
        kwbtest::ScriptedUser user;
        g_paintMessages.clear();
        g_drawn = c.drawn;
        psd.Flags = PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGEPAINTHOOK | PSD_INHUNDREDTHSOFMILLIMETERS;
        psd.lpfnPagePaintHook = paintHook;
        user.answerDialog("KWBPAGESETUP", [](kwbtest::Dialog& d) {
            // 2540 is 25.4 mm, the one-inch margin used when PSD_MARGINS is not set.
            EXPECT_EQ(d.text(PLAT_PSD_LEFT), "2540");
            d.ok();
        });
        plat_beginRecordCapture();
        EXPECT_EQ(PageSetupDlg(&psd), 1);
        std::vector<PlatDrawRecord> records = plat_endRecordCapture();
        const std::vector<UINT> order = {WM_PSD_PAGESETUPDLG,  WM_PSD_FULLPAGERECT,  WM_PSD_MINMARGINRECT,
                                         WM_PSD_MARGINRECT,    WM_PSD_GREEKTEXTRECT, WM_PSD_ENVSTAMPRECT,
                                         WM_PSD_YAFULLPAGERECT};
        EXPECT_EQ(g_paintMessages, order);
        bool dotted = std::any_of(records.begin(), records.end(), [](const PlatDrawRecord& r) {
            return r.op == PLAT_DRAW_RECTANGLE && r.pen.style == PS_DOT;
        });
        EXPECT_EQ(dotted, c.ownFrame) << c.drawn;
    }
}

TEST_F(PageSetup, ThePaperFieldNamesThePaperNotThePrinter)
{
    // At 25.4 pixels per inch a pixel is a millimetre. 297 x 210 is A4 lying on its side and still
    // gets the name; 100 x 150 matches no named paper and shows its size.
    const std::pair<const char*, const char*> cases[] = {
        {kwbtest::kTestPrinter, "Letter"},
        {"Wide|kwbspool|out.prn|25.4|25.4|297|210|2|2|290|205|2|2|1\n", "A4"},
        {"Odd|kwbspool|out.prn|25.4|25.4|100|150|2|2|95|145|2|2|1\n", "100 x 150 mm"},
    };
    for (const auto& [printers, paper] : cases) {
        writeFile(root() + "/printers.txt", printers);
        kwbtest::ScriptedUser user;
        psd.Flags = PSD_ENABLEPAGESETUPTEMPLATE | PSD_INHUNDREDTHSOFMILLIMETERS;
        user.answerDialog("KWBPAGESETUP", [paper](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PLAT_PSD_PAPER), paper);
            d.cancel();
        });
        EXPECT_FALSE(PageSetupDlg(&psd));
    }
}

TEST_F(PageSetup, MarginsBelowTheMinimumAreRaisedWithAWarning)
{
    kwbtest::ScriptedUser user;
    psd.Flags = PSD_ENABLEPAGESETUPTEMPLATE | PSD_INHUNDREDTHSOFMILLIMETERS;
    // The three answers are used in this order: OK with 0.50 mm, below the 2.00 mm minimum, then
    // the warning box, then the dialog once more with the field raised to 200.
    user.answerDialog("KWBPAGESETUP",
                      [](kwbtest::Dialog& d) {
                          d.setText(PLAT_PSD_LEFT, "50");
                          d.ok();
                      })
        .answerBox(IDOK, {{}, "Page Setup", MB_OK | MB_ICONWARNING})
        .answerDialog("KWBPAGESETUP", [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PLAT_PSD_LEFT), "200");
            d.ok();
        });
    EXPECT_EQ(PageSetupDlg(&psd), 1);
    // Zero shows that the warning and the second round did take place.
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(psd.rtMargin.left, 200);
    EXPECT_EQ(psd.rtMargin.top, 2540);
}

} // namespace

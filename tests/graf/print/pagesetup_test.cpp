/*
 * Runs the page setup dialog with scripted input and checks its margin fields, its miniature
 * preview, and what OK and Cancel leave behind in the page parameters and the menu. Expected
 * preview boxes are worked out separately here: the sample's paint records give the drawing area,
 * a private set of page parameters gives the scaling factors, and the box sizes follow from those.
 * They are then compared as text with the rectangles actually drawn. Each script must close the
 * dialog by OK or Cancel, since the checks on the lasting state come after it returns.
 */
#include "graf/pagesetup.h"

#include <gtest/gtest.h>

#include <plat/globalmem.h>
#include <plat/menu.h>
#include <plat/printdlg.h>

#include "graf/compress.h"
#include "graf/print.h"
#include "print_fixture.h"

namespace {

using kwbtest::Dialog;

// The miniature's two boxes as the steps give them for a sample area and
// the factors: the processor box and the controller box below it.
struct Miniature {
    RECT processor;
    RECT controller;
};

std::string text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::vector<std::string> texts(const std::vector<RECT>& boxes)
{
    std::vector<std::string> out;
    for (const RECT& r : boxes)
        out.push_back(text(r));
    return out;
}

// With both factors 1 and no compression, the processor box is 96 by 30 and the controller box 48
// by 71. In an area of 200 by 300 from 0,0 that gives 52,84-148,114 and 52,144-100,215.
Miniature expectedMiniature(const RECT& area, double fx, double fy)
{
    // Compressed mode halves the unit of width, and so both box widths; the heights do not depend
    // on it.
    const int32_t w = snk_compressed() ? 6 : 12;
    const auto pw = int32_t(8 * w * fx);
    const auto ph = int32_t((5 + 25) * fy);
    const auto cw = int32_t(4 * w * fx);
    // Each size is cut to whole pixels on its own: at a vertical factor of 0.5 the height 71
    // becomes 35, not 35.5. The boxes are compared exactly, so the place of the rounding matters.
    const auto chh = int32_t((5 + 10 + 4 * 14) * fy);
    const int32_t left = area.left + (area.right - area.left - pw) / 2;
    // The stack is one processor height, a gap of the same height, and the controller, hence the 2
    // * ph.
    const int32_t top = area.top + (area.bottom - area.top - chh - 2 * ph) / 2;
    return Miniature{RECT{left, top, left + pw, top + ph}, RECT{left, top + 2 * ph, left + cw, top + 2 * ph + chh}};
}

class PageSetupTest : public kwbtest::PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        HMENU menu = CreateMenu();
        // The tests look for these two texts again after the dialog has removed the note about a
        // missing printer.
        AppendMenu(menu, MF_STRING, 1402, "Print Dia&gram...");
        AppendMenu(menu, MF_STRING, 1403, "Generate KWB &Reports...");
        SetMenu(main_, menu);
    }
    std::string menuText(UINT item)
    {
        char text[128] = "";
        GetMenuString(GetMenu(main_), item, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    BOOL run(std::function<void(Dialog&)> act, std::vector<kwbtest::BoxMatch> boxes = {})
    {
        // The answers are queued before the dialog opens, because the script runs while
        // graf_runPageSetupDlg is still working.
        user_.answerDialog(PAGESETUP_DLG_TEMPLATE, std::move(act));
        for (kwbtest::BoxMatch& box : boxes)
            user_.answerBox(IDOK, std::move(box));
        return graf_runPageSetupDlg(main_);
    }
    // What the sample page shows now: its margin frame (the area of the
    // miniature) and the miniature's boxes drawn after it.
    struct Sample {
        RECT area{};
        std::vector<RECT> boxes;
    };
    Sample sample(Dialog& d)
    {
        // Pending paint messages are handled first; otherwise the records could still show the
        // sample before the last edit.
        user_.pump();
        Sample s;
        for (const PlatDrawRecord& r : plat_paintRecords(d.item(PLAT_PSD_SAMPLE))) {
            if (r.op != PLAT_DRAW_RECTANGLE)
                continue;
            if (r.pen.style == PS_DASHDOT) {
                s.area = r.rect;
                // A margin frame begins a new drawing of the miniature, so boxes collected earlier
                // are dropped. This leaves the boxes of the latest drawing and leaves out black
                // rectangles drawn ahead of the frame.
                s.boxes.clear();
            } else if (r.pen.color == RGB(0, 0, 0)) {
                s.boxes.push_back(r.rect);
            }
        }
        return s;
    }
    // The factors of the steps for the area, at the dialog's margins.
    static void factors(const RECT& area, const RECT& margins, double scale, double& fx, double& fy)
    {
        // A local object keeps the shared page parameters untouched while the dialog is open. The
        // printer's geometry is loaded first, then the margins and scale are put on top.
        PageParams page;
        HDC dc = graf_createPrinterDC();
        page.setFromPrinter(dc);
        DeleteDC(dc);
        page.setMargins(margins);
        page.setScale(scale);
        // Sample pixels per unit of page: an area 200 wide for a page width of 800 would give
        // 0.25.
        fx = double(area.right - area.left) / page.getPageWidth();
        fy = double(area.bottom - area.top) / page.getPageHeight();
    }
    static void expectBoxes(const Miniature& m, const std::vector<RECT>& boxes)
    {
        EXPECT_EQ(texts(boxes), (std::vector<std::string>{text(m.processor), text(m.controller)}));
    }

    kwbtest::ScriptedUser user_;
};

TEST_F(PageSetupTest, MarginBelowThePrintersMinimumIsShownRaised)
{
    PageParams& page = PageParams::getInstance();
    // Left, right and bottom start at 0 so that they must be raised. Top starts at 1000 and
    // changes only if the printer's minimum is larger.
    page.setMargins(RECT{0, 1000, 0, 0});
    const RECT minimum = page.getMinMargins();
    // With a minimum of 0 nothing would have to be raised and the check would prove nothing.
    ASSERT_GT(minimum.left, 0);
    EXPECT_FALSE(run([&](Dialog& d) {
        EXPECT_EQ(d.text(PLAT_PSD_LEFT), std::to_string(minimum.left));
        EXPECT_EQ(d.text(PLAT_PSD_TOP), std::to_string(std::max<LONG>(1000, minimum.top)));
        EXPECT_EQ(d.text(PLAT_PSD_RIGHT), std::to_string(minimum.right));
        EXPECT_EQ(d.text(PLAT_PSD_BOTTOM), std::to_string(minimum.bottom));
        EXPECT_EQ(d.text(PAGESETUP_IDC_SCALE), "100");
        d.cancel();
    }));
}

TEST_F(PageSetupTest, MiniatureFollowsTheStepsCentredInTheSample)
{
    run([&](Dialog& d) {
        const Sample s = sample(d);
        double fx = 0;
        double fy = 0;
        factors(s.area, PageParams::getInstance().getMargins(), 100, fx, fy);
        const Miniature m = expectedMiniature(s.area, fx, fy);
        expectBoxes(m, s.boxes);
        // Centred across; down, the two boxes and the gap between them.
        EXPECT_NEAR((m.processor.left + m.processor.right) / 2.0, (s.area.left + s.area.right) / 2.0, 1.0);
        // The tolerance of one pixel covers the integer halving: in the 200 by 300 example the
        // stack's middle is 149.5 against 150.
        EXPECT_NEAR((m.processor.top + m.controller.bottom) / 2.0, (s.area.top + s.area.bottom) / 2.0, 1.0);
        d.cancel();
    });
}

TEST_F(PageSetupTest, ScaleOutOfRangeLeavesTheMiniatureAndIsRefused)
{
    const std::string warning = "Printing scale must be in the range 20-100%";
    run(
        [&](Dialog& d) {
            const Sample at100 = sample(d);
            d.setText(PAGESETUP_IDC_SCALE, "50");
            const Sample at50 = sample(d);
            EXPECT_EQ(pagesetup_previewScale(), 50.0);
            // The sample was drawn again as the scale was typed.
            EXPECT_NE(texts(at50.boxes), texts(at100.boxes));
            // 150 lies outside 20 to 100, so the preview must stay at the last valid value, 50,
            // and the boxes must not move.
            d.setText(PAGESETUP_IDC_SCALE, "150");
            const Sample after = sample(d);
            EXPECT_EQ(pagesetup_previewScale(), 50.0);
            EXPECT_EQ(texts(after.boxes), texts(at50.boxes));
            double fx = 0;
            double fy = 0;
            // The factors are taken at 50, the scale still previewed, not at the 150 standing in
            // the field.
            factors(after.area, PageParams::getInstance().getMargins(), 50, fx, fy);
            expectBoxes(expectedMiniature(after.area, fx, fy), after.boxes);
            // OK raises the warning and the dialog stays open, which the visible scale field
            // shows, so the script has to cancel to end it.
            d.ok();
            EXPECT_TRUE(d.visible(PAGESETUP_IDC_SCALE));
            d.cancel();
        },
        {{warning, std::string(graf_getAppName()), UINT(MB_OK | MB_ICONWARNING)}});
    // The 50 was only previewed; after the cancel the shared parameters still hold 100.
    EXPECT_EQ(PageParams::getInstance().getScale(), 100.0);
}

TEST_F(PageSetupTest, OkKeepsScaleAndMarginsCancelChangesNothingButTheMenu)
{
    PageParams& page = PageParams::getInstance();
    // A known starting margin, so that the 2000 read back later can only come from the dialog.
    page.setMargins(RECT{1000, 1000, 1000, 1000});
    EXPECT_TRUE(run([](Dialog& d) {
        d.setText(PAGESETUP_IDC_SCALE, "70");
        d.setText(PLAT_PSD_LEFT, "2000");
        d.ok();
    }));
    EXPECT_EQ(page.getScale(), 70.0);
    EXPECT_EQ(page.getMargins().left, 2000);

    // Puts the note on the menu item so that the next run can show it being taken off, even though
    // that run is cancelled.
    graf_setNoPrinter();
    ASSERT_EQ(menuText(1402), "Print Dia&gram... (No Active Printer)");
    EXPECT_FALSE(run([](Dialog& d) {
        d.setText(PAGESETUP_IDC_SCALE, "40");
        d.setText(PLAT_PSD_LEFT, "3000");
        // Help leaves the dialog open; the log must hold exactly one request at the end.
        d.click(PAGESETUP_IDC_HELP);
        d.cancel();
    }));
    EXPECT_EQ(page.getScale(), 70.0);
    EXPECT_EQ(page.getMargins().left, 2000);
    EXPECT_EQ(menuText(1402), "Print Dia&gram...");
    EXPECT_EQ(menuText(1403), "Generate KWB &Reports...");
    EXPECT_EQ(user_.log(PlatLogKind::Help).size(), 1u);
}

TEST_F(PageSetupTest, LandscapePageGivesALargerHorizontalFactor)
{
    double portrait = 0;
    double landscape = 0;
    // The first turn measures the page as it is and the second measures it in landscape; each
    // stores its horizontal factor through the pointer.
    for (double* factor : {&portrait, &landscape}) {
        run([&](Dialog& d) {
            const Sample s = sample(d);
            double fy = 0;
            factors(s.area, PageParams::getInstance().getMargins(), 100, *factor, fy);
            expectBoxes(expectedMiniature(s.area, *factor, fy), s.boxes);
            d.cancel();
        });
        auto* mode = static_cast<DEVMODE*>(GlobalLock(graf_getPrinterDevMode()));
        // The handle's memory is edited in place, so the next turn's dialog and factors both work
        // with the landscape page. It has to be unlocked again after the change.
        mode->dmOrientation = DMORIENT_LANDSCAPE;
        GlobalUnlock(graf_getPrinterDevMode());
    }
    EXPECT_GT(landscape, portrait);
}

} // namespace

/*
 * Checks the page layer that the printed reports draw through: the page's measurements, fonts,
 * text and line output, footer and page changes. Most tests start a job on a named test printer,
 * draw through its device context, finish it and then read the spooled pages back to compare
 * positions and fonts. The page state from rpt_page() is shared, and starting a job fills it for
 * the chosen printer, so expectations that use it come after the start. The later tests cover
 * cancelling, failing print calls and the finished PDF. Positions are in twips, 1440 to the inch,
 * with y counted downwards.
 */
#include "graf/rptmain.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include <plat/fault.h>

#include "graf/graf.h"
#include "graf/print.h"
#include "objs/obufile.h"
#include "report_fixture.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolJob;
using kwbtest::SpoolText;

using kwbtest::ReportFontMeasure;

class ReportPageTest : public kwbtest::ReportTest {};

TEST_F(ReportPageTest, GeometryComesFromThePrintableMillimetres)
{
    // The narrow and the short printer each differ from A4 in one dimension, so a mix-up of width
    // and height would show.
    const struct {
        const char* printer;
        int32_t width, height;
    } cases[] = {{"A4", 11691, 15608}, {"narrow", 5701, 15608}, {"short", 11691, 9733}};
    for (const auto& c : cases) {
        ReportJob job(c.printer);
        ASSERT_TRUE(job.start()) << c.printer;
        const ReportPage& page = rpt_page();
        EXPECT_EQ(page.pageWidth, c.width) << c.printer;
        EXPECT_EQ(page.pageHeight, c.height) << c.printer;
        // The footer's corner lies one margin inside the page. For A4 that is 11691 - 288 = 11403
        // and 15608 - 288 = 15320, the numbers that the footer tests below expect.
        EXPECT_EQ(page.footerX, c.width - 288) << c.printer;
        EXPECT_EQ(page.footerY, c.height - 288) << c.printer;
        EXPECT_EQ(page.leftMargin, 288);
        EXPECT_EQ(page.topMargin, 288);
        EXPECT_EQ(GetMapMode(job.dc()), MM_TWIPS);
        EXPECT_TRUE(job.finish());
    }
}

TEST_F(ReportPageTest, TheFiveFontsAndTheirLineHeights)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const struct {
        const char* face;
        LONG height;
        LONG weight;
    } expected[RPT_FONT_COUNT] = {{"Times New Roman", -200, FW_NORMAL},
                                  {"Times New Roman", -200, FW_BOLD},
                                  {"Arial", -280, FW_BOLD},
                                  {"Times New Roman", -160, FW_NORMAL},
                                  {"Times New Roman", -160, FW_BOLD}};
    const ReportPage& page = rpt_page();
    for (int32_t i = 0; i < RPT_FONT_COUNT; ++i) {
        LOGFONT font{};
        // GetObject returns the number of bytes it filled in, so another value means that the
        // handle is no font and the fields below would say nothing.
        ASSERT_EQ(GetObject(page.fonts[i], sizeof font, &font), int(sizeof font)) << i;
        EXPECT_STREQ(font.lfFaceName, expected[i].face) << i;
        EXPECT_EQ(font.lfHeight, expected[i].height) << i;
        EXPECT_EQ(font.lfWeight, expected[i].weight) << i;
        EXPECT_EQ(font.lfCharSet, ANSI_CHARSET) << i;
        // The same face, size and weight are measured apart from the page, with the sign turned
        // because the measure takes a positive size.
        const TEXTMETRIC tm =
            ReportFontMeasure{expected[i].face, int(-expected[i].height), int(expected[i].weight)}.metrics();
        // rpt_lineHeight includes the external leading, while the page's stored lineHeight,
        // checked below, is compared with tmHeight alone.
        EXPECT_EQ(rpt_lineHeight(job.dc(), i), tm.tmHeight + tm.tmExternalLeading) << i;
    }
    const TEXTMETRIC body = ReportFontMeasure{}.metrics();
    const TEXTMETRIC bold = ReportFontMeasure{"Times New Roman", 200, FW_BOLD}.metrics();
    EXPECT_EQ(page.lineHeight[0], body.tmHeight);
    EXPECT_EQ(page.lineHeight[3], (ReportFontMeasure{"Times New Roman", 160}.metrics().tmHeight));
    // 15320 is the footer's y on A4. Body text ends two body lines above it, which keeps the
    // footer clear.
    EXPECT_EQ(page.textBottom, 15320 - 2 * page.lineHeight[0]);
    EXPECT_EQ(page.descent[0], body.tmDescent);
    // The bold face can have a different ascent from the regular one, and the difference is what a
    // bold word must be moved by to share a line with regular text.
    EXPECT_EQ(page.boldRaise, bold.tmAscent - body.tmAscent);
    EXPECT_EQ(page.avgCharWidth, body.tmAveCharWidth);
    EXPECT_TRUE(job.finish());
}

TEST_F(ReportPageTest, TextsAreSpooledInReportCoordinatesInTheirFonts)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    SetTextAlign(job.dc(), TA_LEFT | TA_BASELINE);
    // The returned width is where the next word starts, so a line is put together by adding up
    // widths.
    const int32_t width = rpt_textOut(job.dc(), 1000, 2000, "plain", RPT_FONT_BODY);
    rpt_textOut(job.dc(), 1000 + width, 2000, "bold", RPT_FONT_BOLD);
    rpt_textOut(job.dc(), 1000, 3000, "Index", RPT_FONT_TITLE);
    rpt_textOut(job.dc(), 1000, 4000, "small", RPT_FONT_SMALL);
    EXPECT_EQ(width, ReportFontMeasure{}.width("plain"));
    ASSERT_TRUE(job.finish());

    // The spool is read after finish().
    const SpoolJob spooled = lastJob();
    ASSERT_EQ(spooled.pageViews.size(), 1u);
    const auto& page = spooled.pageViews[0];
    const SpoolText* plain = page.find("plain");
    const SpoolText* bold = page.find("bold");
    const SpoolText* title = page.find("Index");
    const SpoolText* small = page.find("small");
    ASSERT_TRUE(plain && bold && title && small) << page.textLine();
    EXPECT_EQ(plain->x, 1000);
    EXPECT_EQ(plain->y, 2000);
    EXPECT_EQ(bold->x, 1000 + width);
    // Both words were given y 2000, and the bold one is spooled higher by boldRaise.
    EXPECT_EQ(bold->y, plain->y - rpt_page().boldRaise) << "on the baseline of the regular word";
    EXPECT_EQ(bold->align, unsigned(TA_LEFT | TA_BASELINE));
    EXPECT_EQ(plain->face, "Times New Roman");
    EXPECT_EQ(plain->weight, FW_NORMAL);
    EXPECT_EQ(bold->weight, FW_BOLD);
    EXPECT_EQ(title->face, "Arial");
    EXPECT_GT(title->height, plain->height);
    EXPECT_GT(plain->height, small->height);
}

TEST_F(ReportPageTest, LinesAndRectanglesAreInReportCoordinates)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    // A pen of width 0 draws one device pixel wide whatever the mapping mode, which is why the
    // spool shows a width of 1.
    HPEN pen = CreatePen(PS_DOT, 0, 0);
    HGDIOBJ old = SelectObject(job.dc(), pen);
    rpt_moveTo(job.dc(), 300, 400);
    rpt_lineTo(job.dc(), 900, 400);
    rpt_rectangle(job.dc(), 1000, 1100, 2000, 1500);
    // The old pen goes back in first, because a pen must not be deleted while it is selected into
    // a device context.
    SelectObject(job.dc(), old);
    DeleteObject(pen);
    ASSERT_TRUE(job.finish());

    const SpoolJob spooled = lastJob();
    const auto& lines = spooled.pageViews.at(0).lines;
    // One line from the move and draw pair, and four for the rectangle's sides.
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> seen;
    for (const auto& l : lines) {
        seen.push_back(std::to_string(l.x1) + "," + std::to_string(l.y1) + "-" + std::to_string(l.x2) + "," +
                       std::to_string(l.y2));
        EXPECT_EQ(l.penStyle, PS_DOT);
        EXPECT_EQ(l.penWidth, 1);
    }
    // The rectangle is spooled clockwise from its top left corner, each side starting where the
    // one before it ended.
    EXPECT_EQ(seen, (std::vector<std::string>{"300,400-900,400", "1000,1100-2000,1100", "2000,1100-2000,1500",
                                              "2000,1500-1000,1500", "1000,1500-1000,1100"}));
}

TEST_F(ReportPageTest, ClippedAndTabbedTextsKeepTheirPlace)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const INT stops[] = {1152};
    // Tab stops count from the origin in the last argument. With the origin at 500 and the stop at
    // 1152, "b" stands at 1652, and the returned width runs from the start of the text to the end
    // of "b".
    const int32_t width = rpt_tabbedTextOut(job.dc(), 500, 700, "a\tb", RPT_FONT_BODY, 1, stops, 500);
    // The rectangle limits what is shown and does not move the text, which stays at 500, 900.
    rpt_clippedTextOut(job.dc(), 500, 900, "clipped", RPT_FONT_BODY, RECT{400, 800, 900, 1200});
    ASSERT_TRUE(job.finish());
    EXPECT_EQ(width, 1152 + ReportFontMeasure{}.width("b"));
    const SpoolJob spooled = lastJob();
    const auto& page = spooled.pageViews.at(0);
    const SpoolText* b = page.find("b");
    const SpoolText* clipped = page.find("clipped");
    ASSERT_TRUE(b && clipped) << page.textLine();
    EXPECT_EQ(b->x, 500 + 1152);
    EXPECT_EQ(b->y, 700);
    EXPECT_EQ(clipped->x, 500);
    EXPECT_EQ(clipped->y, 900);
}

TEST_F(ReportPageTest, RomanNumerals)
{
    // Numbers from 0 to 999 can be written, 0 as an empty text. 388 is ccc + lxxx + viii. The last
    // case is too large for a signed 32-bit number and must be refused too, not taken as negative.
    const struct {
        uint32_t n;
        bool ok;
        const char* text;
    } cases[] = {{0, true, ""},         {1, true, "i"},    {4, true, "iv"},         {9, true, "ix"},
                 {14, true, "xiv"},     {40, true, "xl"},  {49, true, "xlix"},      {388, true, "ccclxxxviii"},
                 {999, true, "cmxcix"}, {1000, false, ""}, {4000000000u, false, ""}};
    for (const auto& c : cases) {
        // Starts with old contents, to show that the text is replaced for 0 and emptied when the
        // number is refused.
        std::string text = "left over";
        EXPECT_EQ(rpt_romanNumeral(c.n, text), c.ok) << c.n;
        EXPECT_EQ(text, c.text) << c.n;
    }
}

// One page per case: the footer's right text as the flags make it, and the
// application's name on the left unless the flags say nothing at all.
TEST_F(ReportPageTest, TheFooterByItsFlags)
{
    const std::string date = kwbtest::kReportDateTime;
    const struct {
        int32_t flags;
        const char* right; // null: nothing printed at all
    } cases[] = {{0, "  4"}, {1, "  iv"}, {2, ""}, {4, "4"}, {1 | 4, "iv"}, {2 | 4, nullptr}};
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    rpt_page().pageNumber = 4;
    for (const auto& c : cases) {
        // An alignment that the footer does not use itself, so that a missing restore would be
        // noticed.
        SetTextAlign(job.dc(), TA_CENTER | TA_TOP);
        rpt_pageFooter(job.dc(), c.flags);
        EXPECT_EQ(GetTextAlign(job.dc()), unsigned(TA_CENTER | TA_TOP)) << "the caller's alignment is back";
        // rpt_newPage adds one, so setting 3 gives every case the page number 4.
        rpt_page().pageNumber = 3;
        ASSERT_TRUE(rpt_newPage(job.dc()));
    }
    ASSERT_TRUE(job.finish());

    const SpoolJob spooled = lastJob();
    // The new page after the last case leaves one more page than there are cases.
    ASSERT_EQ(spooled.pageViews.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& texts = spooled.pageViews[i].texts;
        if (!cases[i].right) {
            EXPECT_TRUE(texts.empty()) << cases[i].flags << ": " << spooled.pageViews[i].textLine();
            continue;
        }
        ASSERT_EQ(texts.size(), 2u) << cases[i].flags;
        std::string right = cases[i].right;
        // Puts together the expected text: flags 0 give the date followed by "  4", and flag 2
        // gives the date alone.
        if (!(cases[i].flags & 4))
            right = date + right;
        EXPECT_EQ(texts[0].text, right) << cases[i].flags;
        EXPECT_EQ(texts[0].x, 11403);
        EXPECT_EQ(texts[0].y, 15320);
        EXPECT_EQ(texts[0].align, unsigned(TA_RIGHT | TA_BOTTOM));
        EXPECT_EQ(texts[0].face, "Times New Roman");
        EXPECT_EQ(texts[0].weight, FW_NORMAL);
        EXPECT_EQ(texts[1].text, graf_getAppName());
        EXPECT_EQ(texts[1].x, 288);
        EXPECT_EQ(texts[1].y, 15320);
        EXPECT_EQ(texts[1].align, unsigned(TA_LEFT | TA_BOTTOM));
    }
}

TEST_F(ReportPageTest, TheTwipsFooterPrintsInTwipsWhateverTheMapping)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    // The mapping mode has to be set before the extents, which are ignored in a fixed mode such as
    // MM_TWIPS. Ten logical units now make one device unit, so a footer drawn in this mapping
    // would land far from its corner.
    SetMapMode(job.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(job.dc(), 10, 10, nullptr);
    SetViewportExtEx(job.dc(), 1, 1, nullptr);
    // Flag 2 leaves out the page number, so the date is a whole text that find() can look up.
    rpt_twipsFooter(job.dc(), 2);
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    const SpoolText* date = spooled.pageViews.at(0).find(kwbtest::kReportDateTime);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->x, 11403);
    EXPECT_EQ(date->y, 15320);
}

TEST_F(ReportPageTest, TheFirstNewPageEndsNoPageALaterOneEndsItAndCounts)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    // Starting the job has already begun page 1 and used up the pending first page, so the next
    // rpt_newPage ends a real page.
    EXPECT_EQ(rpt_page().pageNumber, 1u);
    EXPECT_EQ(cm_getPagesPrinted(), 1);
    EXPECT_FALSE(rpt_page().firstPagePending);

    HDC dc = job.dc();
    // Origins, alignment, clipping and mapping mode are all changed first, so the checks below
    // show that a new page resets each of them.
    SetWindowOrgEx(dc, 70, 70, nullptr);
    SetViewportOrgEx(dc, 30, 30, nullptr);
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    HRGN clip = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(dc, clip);
    // SelectClipRgn works with a copy of the region, so the region can be deleted while the clip
    // is still in force.
    DeleteObject(clip);
    SetMapMode(dc, MM_ANISOTROPIC);
    ASSERT_TRUE(rpt_newPage(dc));
    POINT origin{-1, -1};
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    // TA_LEFT is 0 and so is TA_TOP, so the comparison covers the vertical alignment as well.
    EXPECT_EQ(GetTextAlign(dc), unsigned(TA_LEFT));
    EXPECT_EQ(GetMapMode(dc), MM_TWIPS);
    EXPECT_EQ(rpt_page().pageNumber, 2u);
    EXPECT_EQ(cm_getPagesPrinted(), 2);
    EXPECT_EQ(kwbtest::ScriptedUser::text(GetDlgItem(cm_getAbortDialog(), PRINT_IDC_ABORT_PAGE)), "Printing page 2");
    // The clip went with the page: a text far outside the old one is kept
    // whole on the new page.
    rpt_textOut(dc, 5000, 5000, "unclipped", RPT_FONT_BODY);
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    EXPECT_TRUE(spooled.complete());
    EXPECT_EQ(spooled.pages, 2);
    ASSERT_NE(spooled.pageViews.at(1).find("unclipped"), nullptr);
}

TEST_F(ReportPageTest, ACancelInTheProgressDialogStopsAtTheNextPageQuietly)
{
    // Cancel is clicked as page 2 starts, but it takes effect at the next rpt_newPage. The text on
    // page 2 is still drawn, and the refused page is not counted.
    user_.onPageStart(2, [] { plat_userClick(GetDlgItem(cm_getAbortDialog(), IDCANCEL)); });
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_newPage(job.dc()));
    rpt_textOut(job.dc(), 288, 288, "second", RPT_FONT_BODY);
    // No message box is scripted: one would fail the test.
    EXPECT_FALSE(rpt_newPage(job.dc()));
    EXPECT_EQ(cm_isAborted(), 1);
    EXPECT_EQ(rpt_page().pageNumber, 2u);
    // A cancelled job does not finish as a success, and the spool marks it as aborted with its two
    // pages.
    EXPECT_FALSE(job.finish());
    const SpoolJob spooled = lastJob();
    EXPECT_TRUE(spooled.aborted());
    EXPECT_EQ(spooled.pages, 2);
}

// A page that cannot be ended or started shows the system's text of the
// failure and stops the report.
TEST_F(ReportPageTest, APageThatCannotBeEndedOrStartedShowsTheSystemsError)
{
    for (PlatPrintCall call : {PlatPrintCall::EndPage, PlatPrintCall::StartPage}) {
        {
            // The job lives in the inner block, so it is gone before the spool is asked whether
            // the document was aborted.
            ReportJob job("A4");
            ASSERT_TRUE(job.start());
            // Sets the error that the print call will report, to get the system's text for it and
            // expect exactly that in the box.
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            const std::string text = getLastErrorMessage();
            // Armed after the job has started, so that the failure meets rpt_newPage and not the
            // start of the first page.
            plat_failPrintCall(call, 1, ERROR_NOT_ENOUGH_MEMORY);
            user_.answerBox(IDOK, {text, std::nullopt, UINT(MB_OK | MB_ICONINFORMATION)});
            EXPECT_FALSE(rpt_newPage(job.dc()));
            EXPECT_EQ(user_.pending(), 0u);
            // Disarmed before the job ends, so that neither its clean-up nor the next round meets
            // the failure.
            plat_failPrintCall(call, 0, 0);
        }
        // The driver then aborts the document.
        EXPECT_TRUE(lastJob().aborted());
    }
}

// The whole way to paper: three pages of A4 in the PDF, titled with the
// document's name, the footer inked on the second page.
TEST_F(ReportPageTest, AThreePageReportIsAThreePageA4Pdf)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start("KWB - plant.kwb"));
    for (int n = 1; n <= 3; ++n) {
        rpt_textOut(job.dc(), 288, 288, "Cables, page " + std::to_string(n), RPT_FONT_TITLE);
        rpt_pageFooter(job.dc(), 0);
        // A new page is started between pages and not after the last, which would add a fourth.
        if (n < 3) {
            ASSERT_TRUE(rpt_newPage(job.dc()));
        }
    }
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    EXPECT_EQ(spooled.documentName, "KWB - plant.kwb");
    // textLine joins the page's texts with bars in the order they were drawn: the title, the
    // footer's right text, then the application's name.
    EXPECT_EQ(spooled.pageViews.at(1).textLine(),
              "Cables, page 2|" + std::string(kwbtest::kReportDateTime) + "  2|" + graf_getAppName());

    const std::string pdf = spooled.folder + "/job.pdf";
    const kwbtest::PdfInfo info = kwbtest::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 3);
    // PDF sizes are in points, 72 to the inch: 210 mm gives about 595.3 and 297 mm about 841.9.
    EXPECT_NEAR(info.width, 210 * 72 / 25.4, 0.5);
    EXPECT_NEAR(info.height, 297 * 72 / 25.4, 0.5);
    EXPECT_EQ(info.title, "KWB - plant.kwb");

    constexpr int dpi = 72;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<unsigned char> pixels = kwbtest::renderPdfPage(pdf, 2, dpi, width, height);
    ASSERT_FALSE(pixels.empty());
    // The footer's box: from the left margin to footerX, one line above
    // footerY, on the printable area at 3.5 mm and 13 mm of the paper.
    auto px = [&](double mm, int twips) { return int(mm * dpi / 25.4 + twips * dpi / 1440.0); };
    const int left = px(3.5, 288);
    const int right = px(3.5, 11403);
    const int top = px(13, 15320 - rpt_page().lineHeight[0]);
    const int bottom = px(13, 15320);
    int dark = 0;
    // The limits on height and width keep the index inside the picture if it is smaller than the
    // box.
    for (int y = top; y <= bottom && y < int(height); ++y)
        for (int x = left; x <= right && x < int(width); ++x) {
            // Pixels are stored row by row in four bytes each, and the first three are compared.
            const unsigned char* p = &pixels[(size_t(y) * width + size_t(x)) * 4];
            // The condition adds 1 when all three values are below half, so dark counts the inked
            // pixels.
            dark += p[0] < 128 && p[1] < 128 && p[2] < 128;
        }
    // Asks for more than a few specks and leaves the exact shapes open, since the rendering of the
    // letters can vary.
    EXPECT_GT(dark, 20);
}

} // namespace

/*
 * Wraps texts through rpt_wrapText and rpt_wrapTextMeasured, prints user fields, and compares the
 * spooled texts and places with the expected ones. Each test starts a job, puts its text into the
 * shared page's scratch or its values into the fields, calls the printing function, and in most
 * cases finishes the job before it reads the result back with lastJob. The page's margins and line
 * heights are read after the start of the job. A wrap answers the top of the last line it printed,
 * or zero when it could not go on, while the user fields move y below their block. The last test
 * follows a wrapped text into the PDF and looks for dark pixels on its second page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graf/rptmain.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "report_fixture.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolJob;
using kwbtest::SpoolText;

class ReportWrapTest : public kwbtest::ReportTest {
protected:
    // The width in twips of a text in the body font at 600 dpi.
    static int32_t widthOf(const std::string& text) { return kwbtest::ReportFontMeasure{}.width(text); }
    // The texts of every page of the last job, in order, with their page.
    struct Placed {
        // Counted from 1, as the PDF pages are, while pageViews is indexed from 0.
        int page;
        SpoolText text;
    };
    std::vector<Placed> allTexts() const
    {
        // Texts are copied out, so the result outlives the job object read here. The job must be
        // finished before the call.
        std::vector<Placed> out;
        const SpoolJob job = lastJob();
        for (size_t p = 0; p < job.pageViews.size(); ++p)
            for (const SpoolText& t : job.pageViews[p].texts)
                out.push_back(Placed{int(p + 1), t});
        return out;
    }
};

TEST_F(ReportWrapTest, AWordLongerThanTheLineStandsOnALineOfItsOwn)
{
    ReportJob job("narrow");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    const std::string longWord(200, 'w');
    // The two blanks after the long word test that a run of blanks separates words just once: each
    // word is printed with a single blank behind it, and "next " starts at the left edge.
    rpt_page().scratch = "first " + longWord + "  next";
    // Starts below any real width, so the value checked at the end must have been set by the wrap.
    int32_t widest = -1;
    const int32_t y = rpt_wrapTextMeasured(job.dc(), 576, 1000, RPT_FONT_BODY, RPT_INDENT, page.pageWidth, widest);
    ASSERT_TRUE(job.finish());
    const int32_t line = page.lineHeight[0];
    // Three lines are printed but y moves by only two line heights: the answer is the top of the
    // last line, not the place below it.
    EXPECT_EQ(y, 1000 + 2 * line);
    const auto texts = allTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text.text, "first ");
    EXPECT_EQ(texts[1].text.text, longWord + " ");
    EXPECT_EQ(texts[1].text.x, 576);
    EXPECT_EQ(texts[1].text.y, 1000 + line);
    EXPECT_GT(576 + widthOf(longWord), page.pageWidth - page.rightMargin) << "it overruns the margin";
    EXPECT_EQ(texts[2].text.text, "next ");
    EXPECT_EQ(texts[2].text.x, 576);
    EXPECT_EQ(texts[2].text.y, 1000 + 2 * line);
    // The widest line is measured with the blank printed behind its last word.
    EXPECT_EQ(widest, widthOf(longWord + " "));
}

TEST_F(ReportWrapTest, BoldLinesAdvanceByTheBoldLineHeight)
{
    ReportJob job("narrow");
    ASSERT_TRUE(job.start());
    rpt_page().lineHeight[RPT_FONT_BOLD] += 7; // told apart from the body's
    rpt_page().scratch = std::string(60, 'a') + " " + std::string(60, 'b');
    // Two words of 60 letters do not fit side by side on the narrow page, so there is exactly one
    // advance, and it must be the bold height with the 7 added.
    EXPECT_EQ(rpt_wrapText(job.dc(), 288, 1000, RPT_FONT_BOLD, RPT_INDENT), 1000 + rpt_page().lineHeight[1]);
    ASSERT_TRUE(job.finish());
}

TEST_F(ReportWrapTest, ATextReachingTextBottomContinuesAtTheTopOfTheNextPage)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[0];
    // Two words a line; the second line would start where a line no longer
    // fits.
    const std::string word(50, 'x');
    const std::string last(50, 'z');
    rpt_page().scratch = word + " " + word + " " + word + " " + word + " " + last;
    // Leaves room for one line and a half. With a line of 100 and textBottom at 5000, y0 is 4850;
    // the first line ends at 4950, and a second would end at 5050, past the bottom.
    const int32_t y0 = page.textBottom - line - line / 2;
    const int32_t y = rpt_wrapText(job.dc(), 288, y0, RPT_FONT_BODY, RPT_INDENT);
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    ASSERT_EQ(spooled.pages, 2);
    const auto& first = spooled.pageViews[0];
    // The line's two words come first, followed by the footer that the wrap prints itself before
    // it leaves the page.
    ASSERT_EQ(first.texts.size(), 4u) << first.textLine();
    EXPECT_EQ(first.texts[0].y, y0);
    EXPECT_EQ(first.texts[1].y, y0);
    EXPECT_EQ(first.texts[2].text, std::string(kwbtest::kReportDateTime) + "  1") << "the footer";
    const auto& second = spooled.pageViews[1];
    // Three words and no footer: the wrap writes a footer only on a page it leaves, and this test
    // does not call rpt_pageFooter for the last one.
    ASSERT_EQ(second.texts.size(), 3u) << second.textLine();
    EXPECT_EQ(second.texts[0].y, page.topMargin);
    EXPECT_EQ(second.texts[2].text, last + " ");
    EXPECT_EQ(second.texts[2].y, page.topMargin + line);
    EXPECT_EQ(y, page.topMargin + line);
}

TEST_F(ReportWrapTest, AWrapThatCannotStartItsPageAnswersZero)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    rpt_page().scratch = std::string(80, 'x') + " " + std::string(80, 'y');
    // Armed after the job has started, so that it hits the page the wrap asks for and not the
    // job's first one.
    plat_failPrintCall(PlatPrintCall::StartPage, 1, ERROR_NOT_ENOUGH_MEMORY);
    user_.answerBox(IDOK, {std::nullopt, std::nullopt, UINT(MB_OK | MB_ICONINFORMATION)});
    // The first line just fits, with one twip to spare, and the second word needs a new page. Zero
    // is the sign of failure, so a caller must test for it before using the answer as a position.
    EXPECT_EQ(rpt_wrapText(job.dc(), 288, page.textBottom - page.lineHeight[0] - 1, RPT_FONT_BODY, RPT_INDENT), 0);
}

// A title of 5000 characters, words of nine: every line ends before the
// reserve, every word printed once and in order.
TEST_F(ReportWrapTest, AVeryLongTitleWrapsWithinTheLine)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    std::string title;
    for (int i = 0; i < 500; ++i) {
        char word[16];
        // Ten characters each, such as "w00000007 ", so 500 words make the 5000. The running
        // number makes a lost, repeated or misplaced word visible in the comparison with the
        // title.
        std::snprintf(word, sizeof word, "w%08d ", i);
        title += word;
    }
    ASSERT_EQ(title.size(), 5000u);
    rpt_page().scratch = title;
    int32_t widest = 0;
    rpt_wrapTextMeasured(job.dc(), 288, 1000, RPT_FONT_BODY, RPT_INDENT, page.pageWidth, widest);
    ASSERT_TRUE(job.finish());
    std::string printed;
    for (const auto& placed : allTexts()) {
        // True for a text that does not begin with 'w'.
        if (placed.text.text.rfind('w', 0) != 0)
            continue; // footers
        printed += placed.text.text;
        EXPECT_LT(placed.text.x + widthOf(std::string(9, 'w')), page.pageWidth - page.rightMargin - RPT_INDENT)
            << placed.text.text;
    }
    EXPECT_EQ(printed, title);
    // The measured width includes the blank behind the last word, which may reach into the
    // reserve; the width of one 'w' is allowed for it.
    EXPECT_LE(widest, page.pageWidth - page.rightMargin - RPT_INDENT - 288 + widthOf("w"));
    EXPECT_GE(lastJob().pages, 1);
}

// Gives every user field a title in the shared title buffers and empties them again afterwards.
// The values belong to the test: a field not set stays a null pointer.
class ReportUserFieldsTest : public ReportWrapTest {
protected:
    void SetUp() override
    {
        ReportWrapTest::SetUp();
        for (int32_t i = 0; i < RPT_USER_FIELDS; ++i)
            std::snprintf(getSZUserFieldTitle(i), OBJS_USER_FIELD_TITLE_SIZE, "Field %d", int(i + 1));
        // Replaces "Field 12", so that one title differs in width from the numbered ones and the
        // value column can be told from it.
        std::snprintf(getSZUserFieldTitle(11), OBJS_USER_FIELD_TITLE_SIZE, "Location");
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < RPT_USER_FIELDS; ++i)
            getSZUserFieldTitle(i)[0] = '\0';
        ReportWrapTest::TearDown();
    }
    void set(int32_t index, const std::string& value)
    {
        std::string text = value;
        fields[index] = string_saveAndAdd(text.data());
    }
    tagPSTR* fields[RPT_USER_FIELDS] = {};
};

TEST_F(ReportUserFieldsTest, WithoutValuesNothingIsPrinted)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    set(3, "");
    int32_t y = 1000;
    // One field holds an empty string and the rest are null. Both count as having no value, so no
    // title is printed and y stays where it was.
    EXPECT_FALSE(rpt_printUserFields(job.dc(), fields, 288, y));
    EXPECT_EQ(y, 1000);
    ASSERT_TRUE(job.finish());
    EXPECT_TRUE(lastJob().pageViews.at(0).texts.empty());
}

TEST_F(ReportUserFieldsTest, TitlesAndValuesInFieldOrderTheValuesInOneColumn)
{
    ReportJob job("narrow");
    ASSERT_TRUE(job.start());
    // The later field is set first, so the expected order can come only from the field index.
    const ReportPage& page = rpt_page();
    set(11, "Basement");
    set(2, std::string(30, 'a') + " " + std::string(30, 'b'));
    int32_t y = 1000;
    EXPECT_TRUE(rpt_printUserFields(job.dc(), fields, 576, y));
    ASSERT_TRUE(job.finish());
    const int32_t line = page.lineHeight[0];
    // Two lines for the wrapped value and one for "Basement". Unlike the answer of rpt_wrapText, y
    // ends below the last line.
    EXPECT_EQ(y, 1000 + 3 * line);
    // The wider of the two printed titles sets the column for both values, with a quarter of an
    // indent as the gap.
    const int32_t valueX = 576 + widthOf("Location: ") + RPT_INDENT / 4; // "Location: "
    const SpoolJob spooled = lastJob();
    const auto& texts = spooled.pageViews.at(0).texts;
    ASSERT_EQ(texts.size(), 5u) << spooled.pageViews[0].textLine();
    const struct {
        const char* text;
        int32_t x, y;
    } expected[] = {{"Field 3:", 576, 1000},
                    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa ", valueX, 1000},
                    {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb ", valueX, 1000 + line},
                    {"Location:", 576, 1000 + 2 * line},
                    {"Basement ", valueX, 1000 + 2 * line}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
        EXPECT_EQ(texts[i].x, expected[i].x) << i;
        EXPECT_EQ(texts[i].y, expected[i].y) << i;
    }
}

// The whole way to paper: a wrapped text over a page break, read back from
// the PDF.
TEST_F(ReportWrapTest, AWrappedTextOverTwoPagesIsATwoPagePdf)
{
    ReportJob job("short");
    ASSERT_TRUE(job.start("KWB - wrap"));
    std::string text;
    for (int i = 0; i < 900; ++i)
        text += "word" + std::to_string(i) + " ";
    rpt_page().scratch = text;
    const int32_t y = rpt_wrapText(job.dc(), 288, 288, RPT_FONT_BODY, RPT_INDENT);
    EXPECT_GT(y, 0);
    // The wrap has written footers only on the pages it left, so the last page gets its own here.
    rpt_pageFooter(job.dc(), 0);
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    ASSERT_GE(spooled.pages, 2);
    const kwbtest::PdfInfo info = kwbtest::pdfInfo(spooled.folder + "/job.pdf");
    EXPECT_EQ(info.pages, spooled.pages);
    // The short paper is 180 mm high, which is about 510.2 points at 72 to the inch.
    EXPECT_NEAR(info.height, 180 * 72 / 25.4, 0.5);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const auto pixels = kwbtest::renderPdfPage(spooled.folder + "/job.pdf", 2, 36, width, height);
    ASSERT_FALSE(pixels.empty());
    int dark = 0;
    // Four bytes make a pixel, and it counts as dark when its first three are all below 128.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        dark += pixels[i] < 128 && pixels[i + 1] < 128 && pixels[i + 2] < 128;
    EXPECT_GT(dark, 100) << "the second page carries words";
}

} // namespace

// The cable labels on the sample's plant: printed on the spool, written as
// the label file, and the run through both dialogs.
#include "graf/rptlab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/fault.h>

#include "di/cuint.h"
#include "di/pcuquery.h"
#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "sample_report_fixture.h"

namespace {

using kwbtest::BoxMatch;
using kwbtest::Dialog;
using kwbtest::FileAnswer;
using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Checks the cable labels on both output routes, the printed page and the CSV file, first by
// direct calls and then through the menu command with its dialogs. Cable ends are collected by
// scope into a global label list, and each end yields two labels or two file rows. Settings, label
// list, fonts and the label file handle are shared global state, so the fixture resets the
// settings before a test and clears the list and the file faults after it. For menu runs the
// answers to dialogs and boxes are queued before cm_printcd is called, and pending() being 0
// afterwards shows that they were all used.
std::string labReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts CR LF pairs, stepping over both characters after a match. "a\r\nb\r\n" gives 2; a last
// row without the ending would not be counted.
size_t labRowCount(const std::string& text)
{
    size_t rows = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++rows;
    return rows;
}

// Builds the text expected in a message box by using the catalog message as the format, with the
// name as its one argument. The message must therefore take exactly one string; a result over
// 1,023 characters is cut.
std::string labWithName(int32_t id, const std::string& name)
{
    char text[1024];
    std::snprintf(text, sizeof text, RingString(id), name.c_str());
    return text;
}

// Holds what the label tests share. Tests that measure text must call rpt_lab_createFonts before
// width(), which reads the global font table.
class CableLabelTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_lab_settings() = RptLabSettings{};
        // Remembered so that TearDown can leave the fixture's folder.
        started_ = std::filesystem::current_path();
    }
    void TearDown() override
    {
        // Disarms the write and create failures that a test may have set, so that they cannot hit
        // the file calls of a later test.
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        plat_failFileCall(PlatFileCall::Create, 0, 0);
        rpt_lab_freeCableList();
        // The save dialog makes the chosen file's folder the current one, and
        // that folder goes with the fixture.
        std::filesystem::current_path(started_);
        SampleReportTest::TearDown();
    }
    // The first n cable ends of scope All into the label list.
    void takeEnds(int32_t n)
    {
        OclTemplate<tagCMINT> all(64);
        rpt_lab_collectCableEnds(all.getOclRef(), REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT);
        // Stops this helper only, not the test that called it, because ASSERT returns from the
        // current function.
        ASSERT_GE(all.size(), n);
        // Emptying the list first makes it hold exactly n ends. ocl_add returns the list, which
        // has to be stored back for the next call.
        rpt_lab_freeCableList();
        for (int32_t i = 0; i < n; ++i)
            rpt_lab_cableList() = ocl_add(rpt_lab_cableList(), reinterpret_cast<intptr_t>(all.at(i)));
    }
    std::string labelFile() const { return root() + "/labels.csv"; }
    // Every cable end of scope All, as the label run collects them.
    static std::vector<tagCMINT*> allEnds()
    {
        OclTemplate<tagCMINT> all(64);
        rpt_lab_collectCableEnds(all.getOclRef(), REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT);
        return all.toVector();
    }
    // The first CU interface of the controller's segment.
    static tagCUINT* firstInterface(const tagCONTROLLER* controller, int32_t segment)
    {
        // Takes the first adapter of the segment and that adapter's first interface without
        // checking for null, so the segment must have both.
        const auto* seg = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, segment));
        const auto* adapter = reinterpret_cast<const tagCA*>(vla_get(seg->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(adapter->vlaCuInts, 0));
    }
    static int32_t width(HDC dc, int32_t slot, const std::string& text)
    {
        // The slot's font is selected just for the measurement and the former one put back, so
        // later drawing on the same DC is not affected.
        HGDIOBJ old = SelectObject(dc, rpt_lab_fonts()[slot].font);
        SIZE size{};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        return size.cx;
    }

private:
    std::filesystem::path started_;
};

TEST_F(CableLabelTest, TwentyFiveEndsMakeAFullPageOfFortyNineAndOneLabelOnTheNextColumnByColumn)
{
    // 25 ends give 50 labels, one more than the 49 of a full page.
    takeEnds(25);
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_lab_printLabels(job.dc()));
    ASSERT_TRUE(job.finish());
    EXPECT_EQ(ocl_size(rpt_lab_cableList()), 0) << "the list is freed";
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    ASSERT_EQ(pages.size(), 2u);
    // Each label's first line starts 115 inside the label's left edge.
    auto firstLines = [](const SpoolPage& page) {
        // Only a label's first line is bold, so the number of bold texts is the number of labels
        // on the page.
        std::vector<const SpoolText*> lines;
        for (const SpoolText& text : page.texts)
            if (text.weight >= FW_BOLD)
                lines.push_back(&text);
        return lines;
    };
    const std::vector<const SpoolText*> first = firstLines(pages[0]);
    ASSERT_EQ(first.size(), 49u);
    // Seven labels stand side by side, 1,575 apart, starting at 630. Label 0 has its text at 745,
    // label 6 at 10,195, and label 7 is back at 745 in the next row.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->x, 630 + 115 + 1575 * static_cast<int>(i % 7)) << i;
    EXPECT_EQ(first[7]->y - first[0]->y, first[14]->y - first[7]->y);
    // The absolute value accepts either direction of the y axis; only the row distance of 1,911
    // counts.
    EXPECT_EQ(std::abs(first[7]->y - first[0]->y), 1911);
    EXPECT_EQ(firstLines(pages[1]).size(), 1u);
}

// The name is made about 1,300 twips wide in 9-point bold Arial by the
// controller's label: wider than the 1,222 the normal set allows, so only
// the fit test sends its pair to the small set.
TEST_F(CableLabelTest, ANameTooWideForTheNormalSetPrintsBothLabelsOfItsPairInTheSmallSet)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    rpt_lab_createFonts(job.dc());
    tagCONTROLLER* controller = plant_.controllers[0];
    // The plant's controller is renamed for this test; the old name is kept until the labels have
    // been printed.
    const std::string old = controller->szName;
    // A string interface's upper end names its controller.
    tagCMINT* wide = nullptr;
    // Renames the controller and looks for an end whose upper name starts with the new label and a
    // period, while its own end name does not start with it. The end is left in wide and its upper
    // name returned; an empty string means that none was found.
    const auto upperOf = [&](const std::string& label) {
        std::snprintf(controller->szName, sizeof controller->szName, "%s", label.c_str());
        for (tagCMINT* end : allEnds()) {
            const RptLabNames names = rpt_lab_names(end);
            if (names.upper.rfind(label + ".", 0) == 0 && names.end.rfind(label, 0) != 0) {
                wide = end;
                return names.upper;
            }
        }
        return std::string();
    };
    std::string label = "D";
    std::string upper = upperOf(label);
    // Adds one W at a time until the whole upper name, not just the label, measures 1,300. The
    // size test keeps room for the terminating zero, so the loop also ends when the name field is
    // full.
    while (width(job.dc(), 0, upper) < 1300 && label.size() + 1 < sizeof controller->szName)
        upper = upperOf(label += 'W');
    ASSERT_NE(wide, nullptr);
    const int32_t measured = width(job.dc(), 0, upper);
    EXPECT_GE(measured, 1300);
    EXPECT_LT(measured, 1400);
    EXPECT_FALSE(rpt_lab_fitsOnLabel(job.dc(), wide));
    tagCMINT* plain = nullptr;
    // Takes the first end that fits the normal set while the long name is in force.
    for (tagCMINT* end : allEnds())
        if (plain == nullptr && rpt_lab_fitsOnLabel(job.dc(), end))
            plain = end;
    ASSERT_NE(plain, nullptr);
    rpt_lab_clearFonts();

    // The plain end goes first, so the change to the small set has to happen in the middle of the
    // page.
    for (tagCMINT* end : {plain, wide})
        rpt_lab_cableList() = ocl_add(rpt_lab_cableList(), reinterpret_cast<intptr_t>(end));
    ASSERT_TRUE(rpt_lab_printLabels(job.dc()));
    ASSERT_TRUE(job.finish());
    // Restored only after printing, since the labels take the upper name from the controller. The
    // check below uses the string kept in upper.
    std::snprintf(controller->szName, sizeof controller->szName, "%s", old.c_str());
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    ASSERT_EQ(pages.size(), 1u);
    // Labels 1 and 2 are the plain pair's, 3 and 4 the wide one's; each
    // label's first line is bold.
    std::vector<const SpoolText*> firsts;
    for (const SpoolText& text : pages[0].texts)
        if (text.weight >= FW_BOLD)
            firsts.push_back(&text);
    ASSERT_EQ(firsts.size(), 4u);
    EXPECT_EQ(firsts[0]->cell, firsts[1]->cell);
    EXPECT_EQ(firsts[2]->cell, firsts[3]->cell);
    // 6 points against 9: the ems are 2 to 3, the cells within the rounding
    // of the ascent and the descent.
    EXPECT_NEAR(firsts[2]->cell * 3, firsts[0]->cell * 2, 4) << "6 points against 9";
    EXPECT_EQ(firsts[2]->text, upper);
    EXPECT_EQ(firsts[3]->text, rpt_lab_names(wide).end);
}

// Text width 1,325; the second line 172 further right with 172 less room.
TEST_F(CableLabelTest, ALongTextBreaksOnWordsOntoTwoLinesAndAWordTooWideIsHyphenated)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    rpt_lab_createFonts(job.dc());
    HDC dc = job.dc();
    // The line distance includes the font's external leading, not just its height.
    const int32_t lineHeight = rpt_lab_fonts()[0].height + rpt_lab_fonts()[0].externalLeading;
    const std::string word = "PATCHPANELPORTWITHAVERYLONGNAME";
    const struct {
        std::string text;
        std::vector<std::string> lines; // empty: checked below by the rule
    } cases[] = {
        {"SWCH_61.18", {"SWCH_61.18"}},
        {"CAB01 P101 P102 P103 P104 P105 P106", {"CAB01 P101", "P102 P103"}},
        {word, {}},
    };
    std::vector<std::vector<std::string>> drawn;
    std::vector<int32_t> lasts;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets its own band of 1,000 units, starting at 1000, 2000 and 3000, so that a
        // spooled text can be traced back to its case by its y.
        const int32_t y = 1000 + 1000 * static_cast<int32_t>(i);
        lasts.push_back(rpt_lab_drawLabelText(dc, 700, y, cases[i].text, 0, 0));
        drawn.emplace_back();
    }
    ASSERT_TRUE(job.finish());
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    ASSERT_EQ(pages.size(), 1u);
    for (const SpoolText& text : pages[0].texts) {
        // Reverses the spacing above: a text at 2000 plus one line height still divides down to
        // case 1, as long as a line is lower than 1,000.
        const size_t i = static_cast<size_t>((text.y - 1000) / 1000);
        ASSERT_LT(i, drawn.size()) << text.text << " at " << text.y;
        const bool second = text.y != 1000 + 1000 * static_cast<int32_t>(i);
        EXPECT_EQ(text.x, second ? 700 + 172 : 700) << text.text;
        if (second) {
            EXPECT_EQ(text.y - (1000 + 1000 * static_cast<int32_t>(i)), lineHeight) << text.text;
        }
        drawn[i].push_back(text.text);
    }
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(drawn[i], cases[i].lines) << cases[i].text;
        // The function returns the width of the line it drew last, which is the second line when
        // the text was broken.
        EXPECT_EQ(lasts[i], width(dc, 0, drawn[i].back())) << "the last line's width";
    }
    // The word: a hyphen two characters before the first that would not
    // fit with "- " on the line, the rest on the second line, cut there.
    const std::vector<std::string>& hyphenated = drawn[2];
    ASSERT_EQ(hyphenated.size(), 2u);
    const std::string& head = hyphenated[0];
    ASSERT_EQ(head.back(), '-');
    // The number of characters of the word on the first line, without the hyphen.
    const size_t kept = head.size() - 1;
    const int32_t room = 1325 - width(dc, 0, "- ");
    // If 10 characters are kept, 12 still fit in the room left beside "- " and 13 do not. These
    // two checks together fix the break at one exact place.
    EXPECT_LE(width(dc, 0, word.substr(0, kept + 2)), room);
    EXPECT_GT(width(dc, 0, word.substr(0, kept + 3)), room);
    // A starts-with test: the second line must continue at the first character not kept. Its own
    // last character is left out of the comparison.
    EXPECT_EQ(word.substr(kept).rfind(hyphenated[1].substr(0, hyphenated[1].size() - 1), 0), 0u)
        << "the second line goes on with the word: " << hyphenated[1];
    // The indent takes 172 from the width, leaving 1,153 for the second line.
    EXPECT_LE(width(dc, 0, hyphenated[1]), 1325 - 172);
    rpt_lab_clearFonts();
}

TEST_F(CableLabelTest, ALinkageInterfacesRowsNameTheUpperEndsAtItAndAtTheOtherLinkageInterface)
{
    tagCONTROLLER* controller = plant_.controllers.back();
    tagCUINT* here = firstInterface(controller, 1);
    tagCUINT* other = firstInterface(controller, 0);
    // Splits on commas and line feeds and drops carriage returns. A field is stored when its
    // separator arrives, so the last row needs its line ending to be complete.
    const auto fields = [](const std::string& rows) {
        std::vector<std::string> out;
        std::string field;
        for (char c : rows) {
            if (c == ',' || c == '\n') {
                out.push_back(field);
                field.clear();
            } else if (c != '\r') {
                field += c;
            }
        }
        return out;
    };
    // Rows taken before the linkage flag is set serve as the reference for what must change and
    // what must stay.
    const std::vector<std::string> plainHere = fields(rpt_lab_rows(here, "2026-05-01"));
    const std::vector<std::string> plainOther = fields(rpt_lab_rows(other, "2026-05-01"));
    // Two rows of six fields: 0 to 5 belong to the first row and 6 to 11 to the second.
    ASSERT_EQ(plainHere.size(), 12u);
    // If both interfaces had the same upper end, the exchange checked below could not be seen.
    ASSERT_NE(plainHere[0], plainOther[0]);
    // The flag pairs the first interfaces of segments 0 and 1 with each other; it is taken off
    // again once the rows have been made.
    controller->wFlags |= CONTROLLER_LINKAGE;
    ASSERT_EQ(cuInt_getOtherLinkageCuInt(here), other);
    const std::vector<std::string> linked = fields(rpt_lab_rows(here, "2026-05-01"));
    controller->wFlags &= ~CONTROLLER_LINKAGE;
    ASSERT_EQ(linked.size(), 12u);
    // This interface's upper end, then the other's; the second row the
    // reverse; date and cable ID as for any end.
    EXPECT_EQ(linked[0], plainHere[0]);
    EXPECT_EQ(linked[1], plainOther[0]);
    EXPECT_EQ(linked[6], plainOther[0]);
    EXPECT_EQ(linked[7], plainHere[0]);
    // Fields 2 and 3 are compared in the first row, and the same columns, 8 and 9, in the second.
    for (size_t f : {2u, 3u, 8u, 9u})
        EXPECT_EQ(linked[f], plainHere[f]) << f;
}

TEST_F(CableLabelTest, TheMenuRunPrintsTheLabelsOfEveryEndOnAJobOfTheirOwn)
{
    const size_t ends = allEnds().size();
    user_
        .answerDialog(LB_SELPRINTLABELS_TEMPLATE,
                      [](Dialog& dialog) {
                          dialog.click(RPT_LAB_IDC_ALL);
                          dialog.ok();
                      })
        .answerDialog(LB_SELOUT_TEMPLATE, [](Dialog& dialog) {
            dialog.click(RPT_LAB_IDC_PRINT);
            dialog.ok();
        });
    cm_printcd(1);
    EXPECT_EQ(user_.pending(), 0u);
    const kwbtest::SpoolJob job = lastJob();
    EXPECT_EQ(job.status, "done");
    // Rounds up to whole pages of 49 labels: 24 ends give 96 / 49 = 1 page, 25 ends give 98 / 49 =
    // 2.
    EXPECT_EQ(job.pages, static_cast<int>((2 * ends + 48) / 49));
    size_t labels = 0;
    for (const SpoolPage& page : job.pageViews)
        for (const SpoolText& text : page.texts)
            labels += text.weight >= FW_BOLD ? 1 : 0;
    EXPECT_EQ(labels, 2 * ends);
    // Choosing the printer in the output dialog is kept in the settings.
    EXPECT_FALSE(rpt_lab_settings().fileOutput);
    EXPECT_EQ(ocl_size(rpt_lab_cableList()), 0) << "the list is freed";
}

TEST_F(CableLabelTest, TheLabelFileHasTwoRowsPerEndNoHeaderAndCrLfEndings)
{
    takeEnds(3);
    // writeLabelFile writes to this global handle, so the file has to be open before the call; it
    // is closed by the time the call returns.
    rpt_lab_file() = _lcreat(labelFile().c_str(), 0);
    ASSERT_NE(rpt_lab_file(), HFILE_ERROR);
    EXPECT_TRUE(writeLabelFile(graf_getHWndMain(), labelFile().c_str(), rpt_lab_writeRows));
    const std::string text = labReadFile(labelFile());
    EXPECT_EQ(labRowCount(text), 6u);
    // The last CR LF is also the end of the text, so nothing follows the last row.
    EXPECT_EQ(text.size() - text.rfind("\r\n"), 2u);
    // The first line feed must be the one that belongs to the first CR LF pair.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find(",2026-05-01,"), std::string::npos) << text;
    EXPECT_EQ(rpt_lab_file(), HFILE_ERROR) << "the file is closed";
}

TEST_F(CableLabelTest, AShortWriteIsShownWithTheNameAndTheMainWindowIsEnabledAgain)
{
    takeEnds(3);
    rpt_lab_file() = _lcreat(labelFile().c_str(), 0);
    ASSERT_NE(rpt_lab_file(), HFILE_ERROR);
    // Armed after the file was created, so the failure meets the writing of rows and not the
    // opening.
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL);
    user_.answerBox(IDOK, BoxMatch{labWithName(7672, labelFile()), std::nullopt, std::nullopt});
    EXPECT_FALSE(writeLabelFile(graf_getHWndMain(), labelFile().c_str(), rpt_lab_writeRows));
    EXPECT_EQ(user_.pending(), 0u);
    // The main window must be usable again after a failed write as well.
    EXPECT_TRUE(IsWindowEnabled(graf_getHWndMain()));
}

TEST_F(CableLabelTest, TheMenuRunWritesTheFileThroughBothDialogsAndTheSaveDialog)
{
    user_
        .answerDialog(LB_SELPRINTLABELS_TEMPLATE,
                      [](Dialog& dialog) {
                          // SetUp has reset the settings, so the dialog opens with the defaults
                          // checked here.
                          EXPECT_TRUE(dialog.checked(RPT_LAB_IDC_VISIBLE));
                          EXPECT_TRUE(dialog.checked(RPT_LAB_IDC_WITH_WITHOUT));
                          dialog.click(RPT_LAB_IDC_ALL);
                          dialog.ok();
                      })
        .answerDialog(LB_SELOUT_TEMPLATE,
                      [](Dialog& dialog) {
                          EXPECT_TRUE(dialog.checked(RPT_LAB_IDC_FILE));
                          dialog.ok();
                      })
        .answerFileDialog(FileAnswer::path(labelFile()), [](const PlatWait& wait) {
            EXPECT_EQ(wait.caption, "Save Report to File");
            EXPECT_EQ(wait.defaultExt, "csv");
            EXPECT_EQ(wait.filters.size(), 3u);
        });
    cm_printcd(1);
    EXPECT_EQ(user_.pending(), 0u);
    OclTemplate<tagCMINT> all(64);
    const int32_t ends = rpt_lab_collectCableEnds(all.getOclRef(), REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT);
    // Collects again after the run to learn how many ends there are, and expects two rows for
    // each.
    EXPECT_EQ(labRowCount(labReadFile(labelFile())), static_cast<size_t>(2 * ends));
    EXPECT_EQ(rpt_lab_settings().scope, REPORT_SCOPE_ALL);
}

// An empty scope is noticed only after both dialogs and the save dialog have been answered, so the
// box is the last answer in the queue.
TEST_F(CableLabelTest, NothingCollectedIsSaidAndTheCreatedFileStaysEmpty)
{
    user_
        .answerDialog(LB_SELPRINTLABELS_TEMPLATE,
                      [](Dialog& dialog) {
                          // Nothing is selected.
                          dialog.click(RPT_LAB_IDC_SELECTED);
                          dialog.ok();
                      })
        .answerDialog(LB_SELOUT_TEMPLATE, [](Dialog& dialog) { dialog.ok(); })
        .answerFileDialog(FileAnswer::path(labelFile()))
        .answerBox(IDOK, BoxMatch{"Cannot complete printing operation.\r\nNo physical cables exist for the print "
                                  "description selected.",
                                  std::nullopt, std::nullopt});
    cm_printcd(1);
    EXPECT_EQ(user_.pending(), 0u);
    EXPECT_EQ(labReadFile(labelFile()), "");
}

TEST_F(CableLabelTest, AFileThatCannotBeCreatedIsShownAndTheOutputDialogStaysOpen)
{
    const std::string missing = labelFile();
    // Armed before the run, because the file is created while the output dialog handles OK.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    user_.answerDialog(LB_SELPRINTLABELS_TEMPLATE, [](Dialog& dialog) { dialog.ok(); })
        .answerDialog(LB_SELOUT_TEMPLATE,
                      [](Dialog& dialog) {
                          // The save dialog and the error box both come up inside this call, so
                          // their answers, queued further down, are used before it returns. The
                          // dialog then has to be cancelled for the run to end.
                          dialog.ok();
                          EXPECT_TRUE(IsWindow(dialog.hwnd())) << "the output dialog stays open";
                          dialog.cancel();
                      })
        .answerFileDialog(FileAnswer::path(missing))
        .answerBox(IDOK, BoxMatch{labWithName(7673, missing), std::nullopt, std::nullopt});
    cm_printcd(1);
    EXPECT_EQ(user_.pending(), 0u);
}

} // namespace

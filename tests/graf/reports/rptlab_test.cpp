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

#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "sample_report_fixture.h"

namespace {

using kwbtest::BoxMatch;
using kwbtest::Dialog;
using kwbtest::FileAnswer;
using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

std::string labReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t labRowCount(const std::string& text)
{
    size_t rows = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++rows;
    return rows;
}

std::string labWithName(int32_t id, const std::string& name)
{
    char text[1024];
    std::snprintf(text, sizeof text, RingString(id), name.c_str());
    return text;
}

class CableLabelTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_lab_settings() = RptLabSettings{};
        started_ = std::filesystem::current_path();
    }
    void TearDown() override
    {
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
        ASSERT_GE(all.size(), n);
        rpt_lab_freeCableList();
        for (int32_t i = 0; i < n; ++i)
            rpt_lab_cableList() = ocl_add(rpt_lab_cableList(), reinterpret_cast<intptr_t>(all.at(i)));
    }
    std::string labelFile() const { return root() + "/labels.csv"; }

private:
    std::filesystem::path started_;
};

TEST_F(CableLabelTest, TwentyFiveEndsMakeAFullPageOfFortyNineAndOneLabelOnTheNextColumnByColumn)
{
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
        std::vector<const SpoolText*> lines;
        for (const SpoolText& text : page.texts)
            if (text.weight >= FW_BOLD)
                lines.push_back(&text);
        return lines;
    };
    const std::vector<const SpoolText*> first = firstLines(pages[0]);
    ASSERT_EQ(first.size(), 49u);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->x, 630 + 115 + 1575 * static_cast<int>(i % 7)) << i;
    EXPECT_EQ(first[7]->y - first[0]->y, first[14]->y - first[7]->y);
    EXPECT_EQ(std::abs(first[7]->y - first[0]->y), 1911);
    EXPECT_EQ(firstLines(pages[1]).size(), 1u);
}

TEST_F(CableLabelTest, TheLabelFileHasTwoRowsPerEndNoHeaderAndCrLfEndings)
{
    takeEnds(3);
    rpt_lab_file() = _lcreat(labelFile().c_str(), 0);
    ASSERT_NE(rpt_lab_file(), HFILE_ERROR);
    EXPECT_TRUE(writeLabelFile(graf_getHWndMain(), labelFile().c_str(), rpt_lab_writeRows));
    const std::string text = labReadFile(labelFile());
    EXPECT_EQ(labRowCount(text), 6u);
    EXPECT_EQ(text.size() - text.rfind("\r\n"), 2u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find(",2026-05-01,"), std::string::npos) << text;
    EXPECT_EQ(rpt_lab_file(), HFILE_ERROR) << "the file is closed";
}

TEST_F(CableLabelTest, AShortWriteIsShownWithTheNameAndTheMainWindowIsEnabledAgain)
{
    takeEnds(3);
    rpt_lab_file() = _lcreat(labelFile().c_str(), 0);
    ASSERT_NE(rpt_lab_file(), HFILE_ERROR);
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL);
    user_.answerBox(IDOK, BoxMatch{labWithName(7672, labelFile()), std::nullopt, std::nullopt});
    EXPECT_FALSE(writeLabelFile(graf_getHWndMain(), labelFile().c_str(), rpt_lab_writeRows));
    EXPECT_EQ(user_.pending(), 0u);
    EXPECT_TRUE(IsWindowEnabled(graf_getHWndMain()));
}

TEST_F(CableLabelTest, TheMenuRunWritesTheFileThroughBothDialogsAndTheSaveDialog)
{
    user_
        .answerDialog(LB_SELPRINTLABELS_TEMPLATE,
                      [](Dialog& dialog) {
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
    EXPECT_EQ(labRowCount(labReadFile(labelFile())), static_cast<size_t>(2 * ends));
    EXPECT_EQ(rpt_lab_settings().scope, REPORT_SCOPE_ALL);
}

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
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    user_.answerDialog(LB_SELPRINTLABELS_TEMPLATE, [](Dialog& dialog) { dialog.ok(); })
        .answerDialog(LB_SELOUT_TEMPLATE,
                      [](Dialog& dialog) {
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

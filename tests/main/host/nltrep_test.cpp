// The UPKO reports dialog over the HOM server stand-in: the request as the
// stand-in reads it and its listing in the output dialog, which Save As
// writes as shown; a host without structured reports; the existence check
// of a structured request that sends nothing when cancelled, and its index
// file that cannot be written reported after the request; complaints of
// a drop-down shown after it; an empty listing and a host failure keeping
// the dialog open.
#include <filesystem>
#include <string>
#include <vector>

#include "di/distart.h"
#include "hi/rhver.h"
#include "hostdlg_fixture.h"
#include "main/host/nltrep.h"
#include "objs/lebytes.h"

namespace {

using maintest::HostDialogTest;

constexpr uint32_t kStructuredFeature = 0x400;

class NltReportTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
    }
    void TearDown() override
    {
        di_Init(plat_moduleHandle(nullptr), nullptr);
        if (hsi_ != nullptr)
            rhSetSessionHSI(hsi_);
        HostDialogTest::TearDown();
    }
    void withoutFeatures(uint32_t bits)
    {
        hsi_ = rhGetSessionHSI();
        std::memcpy(changed_, hsi_, HSI_SIZE);
        le_put32(changed_ + HSI_FEATURES, le_get32(changed_ + HSI_FEATURES) & ~bits);
        rhSetSessionHSI(changed_);
    }
    // The report records that reached the host.
    std::vector<HomRecord> reportRequests()
    {
        std::vector<HomRecord> records;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_GETTEXT && r.object == HRB_REPORT && !r.records.empty())
                records.push_back(r.records[0]);
        return records;
    }
    // A listing of these lines (carriage control first), 20 wide.
    static HomRecord listing(const std::vector<std::string>& lines)
    {
        HomRecord r(32, 0);
        r.resize(32 + 20 * lines.size(), ' ');
        std::memcpy(r.data(), "TXTI", 4);
        le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
        r[8] = 'F';
        r[9] = 'Y';
        r[10] = 'N';
        le_put32(r.data() + 12, 20);
        le_put32(r.data() + 16, static_cast<uint32_t>(lines.size()));
        for (size_t k = 0; k < lines.size(); ++k)
            std::memcpy(r.data() + 32 + k * 20, lines[k].data(), lines[k].size());
        return r;
    }

private:
    const uint8_t* hsi_ = nullptr;
    uint8_t changed_[HSI_SIZE] = {};
};

TEST_F(NltReportTest, TheReferenceReportIsShownAsTheStandInListsItAndSavedAsShown)
{
    const std::string saved = root() + "/report.txt";
    std::string shown;
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(NLTREP_IDC_TEXT));
        EXPECT_TRUE(d.enabled(NLTREP_IDC_XML));
        EXPECT_FALSE(d.enabled(NLTREP_IDC_PROCESSOR)) << "no report that it limits";
        d.check(NLTREP_IDC_IODEF_REFERENCE);
        d.ok();
    });
    user.answerDialog(NLTREP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "UPKO Reports, Output");
        shown = d.text(NLTREP_IDC_OUTPUT);
        d.click(NLTREP_IDC_SAVE_AS);
        d.cancel();
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    EXPECT_TRUE(nltrep_runReportDialog(window()));
    const std::string upko = kUpko;
    EXPECT_EQ(shown, "NLT REPORTS OF UPKO " + upko + "\r\nI/O DEFINITION REFERENCE REPORT\r\n");
    EXPECT_EQ(readFile(saved), shown);
    const std::vector<HomRecord> sent = reportRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 876u);
    EXPECT_EQ(std::string(sent[0].begin(), sent[0].begin() + 4), "REI ");
    EXPECT_EQ(sent[0][542], 'Y');
    EXPECT_EQ(sent[0][758], 'N');
    EXPECT_EQ(std::string(sent[0].begin() + 8, sent[0].begin() + 20), "NNNNNNNNNNNN");
}

TEST_F(NltReportTest, WithoutStructuredReportsXmlAndCsvAreGreyAndTheReferenceCanBeAskedFor)
{
    withoutFeatures(kStructuredFeature);
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(NLTREP_IDC_XML));
        EXPECT_FALSE(d.enabled(NLTREP_IDC_CSV));
        d.check(NLTREP_IDC_IODEF_REFERENCE);
        d.ok();
    });
    user.answerDialog(NLTREP_OUTPUT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_TRUE(nltrep_runReportDialog(window()));
    ASSERT_EQ(reportRequests().size(), 1u);
    EXPECT_EQ(reportRequests()[0][542], 'Y');
}

TEST_F(NltReportTest, AStructuredRequestAsksBeforeReplacingAndACancelSendsNothing)
{
    const std::string folder = root() + "/reports";
    // The index file of an earlier run, and one of the reports' files.
    for (const char* existing : {"nlt-reports.xml", "nlt-plove-report.xml"}) {
        SCOPED_TRACE(existing);
        std::filesystem::remove_all(folder);
        writeFile(folder + "/" + existing, "kept");
        user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
            d.check(NLTREP_IDC_CSS_SUMMARY);
            EXPECT_TRUE(d.enabled(NLTREP_IDC_PROCESSOR));
            d.setText(NLTREP_IDC_PROCESSOR, "PROCA");
            d.setText(NLTREP_IDC_PARTITION, "LP1");
            d.click(NLTREP_IDC_XML);
            EXPECT_FALSE(d.enabled(NLTREP_IDC_IODEF_REFERENCE));
            d.ok();
            d.cancel();
        });
        user.answerFolderDialog(kwbtest::FileAnswer::path(folder));
        user.answerBox(IDCANCEL, box("This directory already contains some files.\n\nIf the files in the directory "
                                     "have the same name as files of the chosen reports, they will be replaced.\n"
                                     "Do you still want to replace these files?"));
        EXPECT_FALSE(nltrep_runReportDialog(window()));
        EXPECT_TRUE(reportRequests().empty());
        EXPECT_EQ(readFile(folder + "/" + existing), "kept");
    }
}

TEST_F(NltReportTest, AnIndexFileThatCannotBeWrittenIsReportedAndNothingIsLaidOut)
{
    const std::string folder = root() + "/reports";
    std::filesystem::remove_all(folder);
    // A folder stands where the index file goes.
    std::filesystem::create_directories(folder + "/nlt-reports.xml");
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
        d.check(NLTREP_IDC_SUPPORTED_HARDWARE);
        d.click(NLTREP_IDC_XML);
        d.ok();
    });
    user.answerFolderDialog(kwbtest::FileAnswer::path(folder));
    user.answerBox(IDOK, box("This directory already contains some files.\n\nIf the files in the directory "
                             "have the same name as files of the chosen reports, they will be replaced.\n"
                             "Do you still want to replace these files?"));
    user.answerBox(IDOK, box("Error writing to file(s) during generation the report(s)."));
    EXPECT_TRUE(nltrep_runReportDialog(window()));
    EXPECT_EQ(reportRequests().size(), 1u);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"nlt-reports.xml"}) << "no report laid out";
}

TEST_F(NltReportTest, NothingChosenIsRefusedAndTheDialogStays)
{
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, box("Select one or more report types."));
    EXPECT_FALSE(nltrep_runReportDialog(window()));
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(NltReportTest, ADropDownsComplaintIsShownAfterIt)
{
    bool boxDuringDropDown = true;
    user.answerDialog(NLTREP_DIALOG, [&](kwbtest::Dialog& d) {
        d.check(NLTREP_IDC_CSS_SUMMARY);
        const size_t before = user.log(PlatLogKind::MessageBox).size();
        dropDown(d, NLTREP_IDC_PARTITION);
        boxDuringDropDown = user.log(PlatLogKind::MessageBox).size() != before;
    });
    user.answerBox(IDOK, box("Please specify Processor ID"));
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) { dropDown(d, NLTREP_IDC_PROCESSOR); });
    user.answerBox(IDOK, box("No processors defined"));
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(nltrep_runReportDialog(window()));
    EXPECT_FALSE(boxDuringDropDown);
}

TEST_F(NltReportTest, AnEmptyListingAndAHostFailureKeepTheDialogOpen)
{
    host().can(HRB_GETTEXT, {listing({})});
    failNext(HRB_GETTEXT);
    user.answerDialog(NLTREP_DIALOG, [](kwbtest::Dialog& d) {
        d.check(NLTREP_IDC_SUPPORTED_HARDWARE);
        d.ok();
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, box("NLT returned an empty report"));
    answerHostMessage();
    EXPECT_FALSE(nltrep_runReportDialog(window()));
    EXPECT_EQ(reportRequests().size(), 2u);
}

} // namespace

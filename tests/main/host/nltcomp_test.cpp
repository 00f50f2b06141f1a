// The compare dialogs over the HOM server stand-in: the old UPKO missing or
// the same as the new refused after the message in hand, the options'
// defaults and their Cancel sending nothing, a channel subsystem ID that is
// not decimal refused on its field, the compare request as the stand-in
// reads it with its listing shown, and the CSS/OS compare with its print
// choice.
#include <string>
#include <vector>

#include "di/distart.h"
#include "hostdlg_fixture.h"
#include "main/host/nltrep.h"

namespace {

using maintest::HostDialogTest;

constexpr char kOld[] = "USER1.UPKO00.OLD";

class NltCompareTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        host().server().store().define(kOld);
    }
    void TearDown() override
    {
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    std::vector<HomRecord> reportRequests()
    {
        std::vector<HomRecord> records;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_GETTEXT && r.object == HRB_REPORT && !r.records.empty())
                records.push_back(r.records[0]);
        return records;
    }
};

TEST_F(NltCompareTest, AMissingOrTheSameOldUpkoIsRefusedAfterTheMessageInHand)
{
    const struct {
        const char* old;
        const char* complaint;
    } cases[] = {{"", "Please select an UPKO to be compared"},
                 {kUpko, "New UPKO name and old UPKO name are the same - nothing to compare"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        user.answerDialog(NLTCOMP_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(NLTCOMP_IDC_NEW_UPKO), kUpko);
            d.setText(NLTCOMP_IDC_OLD_UPKO, c.old);
            d.ok();
        });
        user.answerBox(IDOK, box(c.complaint));
        user.answerDialog(NLTCOMP_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_FALSE(nltcomp_runCompareDialog(window(), kUpko));
    }
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(NltCompareTest, TheOptionsStartWithInsertedAndDeletedAndTheirCancelSendsNothing)
{
    std::vector<bool> ticked;
    user.answerDialog(NLTCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(NLTCOMP_IDC_OLD_UPKO, kOld);
        d.ok();
        d.cancel();
    });
    user.answerDialog(NLTCOMP_OPTION_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : NLTCOMP_IDC_PRINT)
            ticked.push_back(d.checked(id));
        d.cancel();
    });
    EXPECT_FALSE(nltcomp_runCompareDialog(window(), kUpko));
    EXPECT_EQ(ticked, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(NltCompareTest, AChannelSubsystemIdThatIsNotDecimalIsRefusedOnItsField)
{
    user.answerDialog(NLTCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(NLTCOMP_IDC_OLD_UPKO, kOld);
        d.check(NLTCOMP_IDC_PROC_GROUP);
        d.setText(NLTCOMP_IDC_CSS[0], "A");
        d.ok();
        EXPECT_EQ(focused(d), NLTCOMP_IDC_CSS[0]);
        d.cancel();
    });
    user.answerDialog(NLTCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerBox(IDOK, box("Invalid value. Reenter."));
    EXPECT_FALSE(nltcomp_runCompareDialog(window(), kUpko));
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(NltCompareTest, TheCompareRequestNamesTheOldUpkoAndItsListingIsShown)
{
    std::string shown;
    user.answerDialog(NLTCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(NLTCOMP_IDC_OLD_UPKO, kOld);
        EXPECT_FALSE(d.enabled(NLTCOMP_IDC_PROCESSOR[0]));
        d.check(NLTCOMP_IDC_OS_GROUP);
        EXPECT_TRUE(d.enabled(NLTCOMP_IDC_OS[1]));
        EXPECT_FALSE(d.enabled(NLTCOMP_IDC_CSS[1]));
        d.check(NLTCOMP_IDC_PROC_GROUP);
        d.setText(NLTCOMP_IDC_CSS[1], "2");
        d.ok();
    });
    user.answerDialog(NLTCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) {
        d.check(NLTCOMP_IDC_PRINT[2]);
        d.ok();
    });
    user.answerDialog(NLTREP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
        shown = d.text(NLTREP_IDC_OUTPUT);
        d.cancel();
    });
    EXPECT_TRUE(nltcomp_runCompareDialog(window(), kUpko));
    EXPECT_EQ(shown.rfind(std::string("NLT COMPARE REPORT NEW UPKO ") + kUpko + " OLD UPKO " + kOld + "\r\n", 0), 0u)
        << shown;
    const std::vector<HomRecord> sent = reportRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 608u);
    EXPECT_EQ(std::string(sent[0].begin(), sent[0].begin() + 4), "CMI ");
    EXPECT_EQ(std::string(sent[0].begin() + 8, sent[0].begin() + 24), "USER1.UPKO00.OLD");
    EXPECT_EQ(std::string(sent[0].begin() + 52, sent[0].begin() + 56), "YNYY");
    EXPECT_EQ(sent[0][528], 2);
    EXPECT_EQ(std::string(sent[0].begin() + 572, sent[0].begin() + 576), "YYYN");
    EXPECT_EQ(std::string(sent[0].begin() + 588, sent[0].begin() + 595), "YYYYYYY");
}

TEST_F(NltCompareTest, TheCssOsCompareSendsItsLimitsAndThePrintChoice)
{
    const struct {
        int choice;
        char printAll;
    } cases[] = {{NLTCOMPCO_IDC_DIFFERENT, 'N'}, {NLTCOMPCO_IDC_ALL, 'Y'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printAll);
        host().server().clearLog();
        bool preselected = false;
        user.answerDialog(NLTCOMPCO_DIALOG, [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(NLTCOMPCO_IDC_UPKO), kUpko);
            d.setText(NLTCOMPCO_IDC_PROCESSOR, "PROCA");
            d.setText(NLTCOMPCO_IDC_OS, "OS1");
            d.ok();
        });
        user.answerDialog(NLTCOMPCO_OPTION_DIALOG, [&](kwbtest::Dialog& d) {
            preselected = d.checked(NLTCOMPCO_IDC_DIFFERENT);
            d.click(c.choice);
            d.ok();
        });
        user.answerDialog(NLTREP_OUTPUT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_TRUE(nltcompco_runDialog(window(), kUpko));
        EXPECT_TRUE(preselected);
        const std::vector<HomRecord> sent = reportRequests();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].size(), 488u);
        EXPECT_EQ(std::string(sent[0].begin(), sent[0].begin() + 4), "CSI ");
        EXPECT_EQ(std::string(sent[0].begin() + 8, sent[0].begin() + 32),
                  std::string("PROCA   \0\0\0\0\0\0\0\0OS1     ", 24));
        EXPECT_EQ(sent[0][32], c.printAll);
    }
}

} // namespace

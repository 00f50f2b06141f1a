// The priming wizard on the bundled sample over the HOM server stand-in: the
// introduction's refusals, the pages skipped when nothing differs, the
// candidates with their default marks, the summary with its empty values
// and its cap, Finish in one unit of work, and the priming sets empty after
// every run.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/connect.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hitext.h"
#include "di/msglist.h"
#include "di/prime.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/host/priming.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "support/upko_builder.h"

namespace {

using maintest::HostDialogTest;

// A valid node element of its tag: letters for the identifier.
void sense(uint8_t (&descriptor)[32], uint32_t tag)
{
    std::memset(descriptor, 0, sizeof descriptor);
    descriptor[0] = 0xC0;
    for (size_t k = 4; k < 30; ++k)
        descriptor[k] = static_cast<uint8_t>('A' + (tag + k) % 26);
    descriptor[31] = static_cast<uint8_t>(tag);
}

template <class T> T* first(OBJTYPEID type, std::function<bool(T*)> fits = {})
{
    std::vector<tagHEADER*> all;
    getAllObjectsOfType(type, all);
    for (tagHEADER* h : all)
        if (!fits || fits(reinterpret_cast<T*>(h)))
            return reinterpret_cast<T*>(h);
    return nullptr;
}

class PrimingTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
        proc_ = first<tagHPROC>(TYPE_HPROC);
        device_ = first<tagHDEV>(TYPE_HDEV, [](tagHDEV* d) { return d->lpDevice != nullptr && d->eCFFlag != 'Y'; });
        ASSERT_NE(proc_, nullptr);
        ASSERT_NE(device_, nullptr);
        // The host holds them too, so that their updates are taken.
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor(proc_->szProcId)
            .devices(device_->ulDevId >> 16, 1, device_->szDevUnit);
    }
    void TearDown() override
    {
        setKWBMode(KWBMODE_NORMAL);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    void change(std::function<void()> how)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        undo_save(&proc_->hdr);
        undo_save(&device_->hdr);
        undo_save(&device_->lpDevice->hdr);
        how();
        uow_end("");
    }
    // The processor sensed with a serial of its own; the device sensed with
    // its serial as the UPKO has it and, when `volser`, no sensed VOLSER
    // while its file holds one.
    void senseBoth(bool serialDiffers, bool volserDiffers)
    {
        change([&] {
            sense(proc_->abNodeDescriptor, 1);
            lstrcpyn(proc_->szSerial, serialDiffers ? "OLD001" : HObj_getFormattedTextSensedSN(proc_),
                     sizeof proc_->szSerial);
            sense(device_->abNodeDescriptor, 2);
            lstrcpyn(device_->szSerial, HObj_getFormattedTextSensedSN(device_), sizeof device_->szSerial);
            std::strcpy(device_->lpDevice->szVOLSER, "PWS001");
            std::strcpy(device_->szVOLSER, volserDiffers ? "" : "PWS001");
        });
    }
    void next(kwbtest::Dialog& d) { d.click(ID_WIZNEXT); }
    static bool setsEmpty()
    {
        std::vector<tagHOBJ*> sn, implied, volsers;
        return primingSN_fill(sn) == 0 && primingImplied_fill(implied) == 0 && primingVOLSER_fill(volsers) == 0;
    }
    static kwbtest::BoxMatch box(int32_t message) { return {RingString(message), std::nullopt, std::nullopt}; }

    tagHPROC* proc_ = nullptr;
    tagHDEV* device_ = nullptr;
};

TEST_F(PrimingTest, TheIntroductionRefusesWithoutSensedDataOrAHost)
{
    for (bool standalone : {false, true}) {
        SCOPED_TRACE(standalone);
        setKWBMode(standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
            user.answerBox(IDOK, box(MSGID_PRIMING_IS_NOT_POSSIBLE_WHEN));
            next(d);
            d.cancel();
        });
        prime_runWizard();
    }
    senseBoth(true, true);
    diClearHIErrorLog();
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK);
        next(d);
        d.cancel();
    });
    prime_runWizard();
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80002717u);
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, PagesWithNothingToChangeArePassedOverBothWays)
{
    const struct {
        const char* name;
        bool serial;
        bool volser;
        std::vector<int> pages; // after the introduction, forward then back
    } cases[] = {
        {"both", true, true, {PRIMING_SERIALS_PAGE, PRIMING_VOLSERS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"no serial", false, true, {PRIMING_VOLSERS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"no VOLSER", true, false, {PRIMING_SERIALS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"neither", false, false, {PRIMING_SUMMARY_PAGE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        senseBoth(c.serial, c.volser);
        std::vector<int> forward, backward;
        std::string summary;
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
        for (size_t k = 0; k + 1 < c.pages.size(); ++k)
            user.answerDialog(c.pages[k], [&, k](kwbtest::Dialog& d) {
                forward.push_back(c.pages[k]);
                next(d);
            });
        user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            forward.push_back(PRIMING_SUMMARY_PAGE);
            summary = d.text(PRIMING_IDC_SUMMARY);
            d.click(ID_WIZBACK);
        });
        for (size_t k = c.pages.size() - 1; k-- > 0;)
            user.answerDialog(c.pages[k], [&, k](kwbtest::Dialog& d) {
                backward.push_back(c.pages[k]);
                d.click(ID_WIZBACK);
            });
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
            backward.push_back(PRIMING_INTRO_PAGE);
            d.cancel();
        });
        prime_runWizard();
        EXPECT_EQ(forward, c.pages);
        EXPECT_EQ(backward.back(), PRIMING_INTRO_PAGE);
        EXPECT_EQ(backward.size(), c.pages.size()) << "every page with candidates again, then the introduction";
        if (!c.serial && !c.volser) {
            EXPECT_EQ(summary, "\r\nNo UPKO changes need to be made.");
        }
        EXPECT_TRUE(setsEmpty());
    }
}

TEST_F(PrimingTest, FinishWritesTheChosenValuesInOneUnitAndTheSummaryShowsThem)
{
    senseBoth(true, true);
    const std::string sensedSerial = HObj_getFormattedTextSensedSN(proc_);
    const std::string procText = HObj_getText(proc_);
    std::string summary;
    std::vector<std::string> checks;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) {
        checks.push_back(primingSN_find(proc_) ? "processor primed" : "processor not primed");
        d.click(PRIMING_IDC_USE_OLD_SN);
        checks.push_back(primingSN_find(proc_) ? "kept" : "old");
        d.click(PRIMING_IDC_SN_SELECT_ALL);
        d.click(PRIMING_IDC_USE_SENSED_SN);
        next(d);
    });
    user.answerDialog(PRIMING_VOLSERS_PAGE, [&](kwbtest::Dialog& d) {
        checks.push_back(primingVOLSER_find(device_) ? "device primed" : "device not primed");
        next(d);
    });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        summary = d.text(PRIMING_IDC_SUMMARY);
        EXPECT_EQ(d.text(PRIMING_IDC_STATUS), RingString(MSGID_CLICK_FINISH_TO_UPDATE_UPKO));
        host().server().clearLog();
        d.click(ID_WIZFINISH);
    });
    prime_runWizard();
    EXPECT_EQ(checks, (std::vector<std::string>{"processor primed", "old", "device primed"}));
    EXPECT_NE(summary.find("\r\nThe serial numbers in the UPKO will be updated as follows:\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(summary.find(sensedSerial), std::string::npos);
    EXPECT_NE(summary.find(procText), std::string::npos);
    char volserLine[80];
    std::snprintf(volserLine, sizeof volserLine, "%-16s  %-6s   %-6s\r\n", HObj_getText(device_), "PWS001", "-----");
    EXPECT_NE(summary.find(volserLine), std::string::npos) << summary;
    EXPECT_EQ(undoText(), std::string("Undo ") + RingString(MSGID_PRIME_UPKO_WITH_SENSED_DATA) + "\tAlt+Backspace");
    EXPECT_STREQ(proc_->szSerial, sensedSerial.c_str());
    EXPECT_GT(sent(HRB_UPDATE), 0u) << "the serials and VOLSERs went to the host";
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, AFailedFinishStaysWithTheUnitBackedOut)
{
    senseBoth(true, false);
    const std::string before = proc_->szSerial;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        failNext(HRB_UPDATE);
        d.click(ID_WIZFINISH);
        EXPECT_EQ(d.text(PRIMING_IDC_STATUS), RingString(MSGID_CLICK_FINISH_TO_UPDATE_UPKO));
        EXPECT_STREQ(proc_->szSerial, before.c_str());
        d.click(ID_WIZBACK);
    });
    // The host's refusal, shown once the page's message is done.
    std::string refusal;
    user.answerDialog("ONE_MESSAGE", [&](kwbtest::Dialog& m) {
        refusal = m.text(IDC_MSG_ONE_TEXT);
        m.ok();
    });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) { d.cancel(); });
    prime_runWizard();
    EXPECT_EQ(refusal, "the host says no");
    EXPECT_STREQ(proc_->szSerial, before.c_str());
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, ALongSummaryIsCutWithANoticeAndSavedWhole)
{
    std::vector<std::string> lines(2000, std::string(40, 'x') + "\r\n");
    const std::string text = prime_summaryText(lines);
    const std::string notice = "\r\n\r\n...no more objects can be viewed in this window. You can view the rest of the "
                               "report by using the Save this list... button to save the full report to a file.";
    ASSERT_GE(text.size(), notice.size());
    EXPECT_EQ(text.substr(text.size() - notice.size()), notice);
    EXPECT_LE(text.size() - notice.size(), PRIMING_SUMMARY_MAX);
    EXPECT_GT(text.size() - notice.size() + 42, PRIMING_SUMMARY_MAX) << "as many lines as fit";
    EXPECT_EQ(prime_summaryText({"a\r\n", "b"}), "a\r\nb");
}

} // namespace

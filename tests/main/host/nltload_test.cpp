// Large and broken report replies of the HOM server stand-in: a listing of
// 500,000 lines of 133 bytes over the data-get continuations fills the
// output dialog as one text; a listing that counts more lines than its
// record holds is refused by the host layer, which reads no line past the
// bytes received.
#include <string>

#include "di/distart.h"
#include "hi/hiupko.h"
#include "hi/rhomconv.h"
#include "hostdlg_fixture.h"
#include "main/host/nltrecords.h"
#include "main/host/nltrep.h"
#include "support/assert_hook.h"

namespace {

using maintest::HostDialogTest;

constexpr uint32_t kWidth = 133;

HomRecord listingOf(uint32_t lines)
{
    HomRecord r(32, 0);
    r.resize(32 + static_cast<size_t>(kWidth) * lines, ' ');
    std::memcpy(r.data(), "TXTI", 4);
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    r[8] = 'F';
    r[9] = 'Y';
    r[10] = 'N';
    le_put32(r.data() + 12, kWidth);
    le_put32(r.data() + 16, lines);
    for (uint32_t i = 0; i < lines; ++i)
        std::memcpy(r.data() + 32 + static_cast<size_t>(kWidth) * i, " LINE", 5);
    return r;
}

class NltLoadTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
    }
    void TearDown() override
    {
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The reports dialog asked for the supported hardware report.
    static void askForAReport(kwbtest::Dialog& d)
    {
        d.check(NLTREP_IDC_SUPPORTED_HARDWARE);
        d.ok();
    }
};

TEST_F(NltLoadTest, AListingOfHalfAMillionLinesFillsTheOutputDialogAsOneText)
{
    constexpr uint32_t lines = 500000;
    host().can(HRB_GETTEXT, {listingOf(lines)});
    size_t shown = 0;
    std::string last;
    user.answerDialog(NLTREP_DIALOG, askForAReport);
    user.answerDialog(NLTREP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
        const std::string text = d.text(NLTREP_IDC_OUTPUT);
        shown = text.size();
        last = text.substr(text.size() - 6);
        d.cancel();
    });
    EXPECT_TRUE(nltrep_runReportDialog(window()));
    EXPECT_EQ(shown, static_cast<size_t>(lines) * std::string("LINE\r\n").size());
    EXPECT_EQ(last, "LINE\r\n");
}

TEST_F(NltLoadTest, AListingCountingMoreLinesThanItHoldsIsRefusedByTheHostLayer)
{
    kwbtest::ThrowingFatalEnd fatal;
    // A good listing put into host form, then its count spoilt, as the
    // stand-in would not write it.
    HomRecord listing = listingOf(100);
    ASSERT_EQ(rhomServeRecords(listing.data(), static_cast<uint32_t>(listing.size()), RHOM_TO_HOST), 0u);
    be_put32(listing.data() + 16, 1000);
    HomCanned canned;
    canned.match.function = HRB_GETTEXT;
    canned.uses = 1;
    canned.wire = listing;
    canned.dataNr = 1;
    host().server().can(canned);
    NltReportRequest request;
    request.reports[NLT_SUPPORTED_HARDWARE] = true;
    const std::vector<uint8_t> record = nltrec_report(request);
    LHTXTI* text = nullptr;
    int32_t rc = 0;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { rc = hi_get_NLT_report(record.data(), &text); }), 0);
    EXPECT_NE(rc & 0xFFFF, 0);
    EXPECT_EQ(text, nullptr);
}

} // namespace

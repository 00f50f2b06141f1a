// The UPKO reports in the program over loopback, the host's first listing
// reply cut off at 60 % of its bytes (the HOM server stand-in's fault on
// report requests alone): the host layer's error is shown once, the
// reports dialog stays, and the request sent again shows its listing.
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/wm.h>

#include "main/cmdids.h"
#include "main/command.h"
#include "main/host/nltrep.h"
#include "resync_program.h"

namespace nltloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr int REPORT_OBJECT = 30;

using NltReportOverLoopback = marlocktest::ResyncProgramTest;

TEST_F(NltReportOverLoopback, AListingCutAt60PercentShowsTheHostErrorAndTheDialogStays)
{
    host_->config("store=" + storeFile() + "\ntypes=" + ROAD_UPKO + "\nfaultObject=" + std::to_string(REPORT_OBJECT) +
                  "\ndropPercent=60\nfaultCount=1\n");
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([] { main_command(IDM_FILE_UPKO_REPORTS); });
    bool stayed = false;
    size_t boxesAfterCut = 0;
    std::string shown;
    user.answerDialog(NLTREP_DIALOG, [&](kwbtest::Dialog& d) {
        d.check(NLTREP_IDC_IODEF_REFERENCE);
        d.ok();
        stayed = IsWindowVisible(d.hwnd()) != FALSE;
        boxesAfterCut = user.log(PlatLogKind::MessageBox).size();
        d.ok();
    });
    user.answerBox(IDOK);
    user.answerDialog(NLTREP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
        shown = d.text(NLTREP_IDC_OUTPUT);
        d.cancel();
    });
    finishOnline();
    EXPECT_TRUE(stayed) << "the dialog stays after the host's error";
    EXPECT_EQ(boxesAfterCut, 1u) << ::testing::PrintToString(user.log(PlatLogKind::MessageBox));
    EXPECT_NE(shown.find("I/O DEFINITION REFERENCE"), std::string::npos) << shown;
    int reports = 0;
    for (const std::string& request : host_->homRequests())
        reports += request.find("object " + std::to_string(REPORT_OBJECT)) != std::string::npos ? 1 : 0;
    EXPECT_GE(reports, 2) << "the request, then sent again";
}

} // namespace
} // namespace nltloop

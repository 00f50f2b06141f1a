// The link address format wizard in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample: Utilities >
// Change CHPID Link Address Format sets 1054 at first, lists the sample's
// CHPIDs with two-byte link addresses for the way back to one byte (a
// spanned CHPID once), converts the chosen CHPID on the host with its
// report, and Cancel backs the unit out.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/objname.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/connect/chgdla.h"
#include "main/headerlistview.h"
#include "main/wincontrol.h"
#include "resync_program.h"

namespace chgdlaloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class LinkAddressWizardProgram : public marlocktest::ResyncProgramTest {
protected:
    static ObjectListView<tagPATH*>* list(kwbtest::Dialog& sheet)
    {
        return dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(sheet.item(CHGDLA_IDC_LIST)));
    }
};

TEST_F(LinkAddressWizardProgram, TheTwoByteChpidsAreListedAndTheChosenOneIsConvertedWithItsReport)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS); });
    std::vector<std::string> names;
    std::string heading;
    std::string report;
    bool done = false;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.checked(CHGDLA_IDC_TO_TWO_BYTE)) << "no direction yet: 1054";
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        heading = sheet.text(CHGDLA_IDC_HEADING);
        ASSERT_NE(list(sheet), nullptr);
        for (tagPATH* path : list(sheet)->getAllObjects())
            names.emplace_back(nameObjectBarTextPtr(path));
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        done = IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) != FALSE;
        sheet.cancel();
    });
    finishOnline();
    EXPECT_EQ(heading, "The following Lurke CHPIDs use a 2-byte link address format to connect to control units.  "
                       "Select the CHPIDs that you want to convert to use the 1-byte link address format, then click "
                       "Next.");
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "PROCA.20"), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), names.front()), 1) << "each CHPID once";
    EXPECT_EQ(report.rfind("CHPID          Control unit  Old link address  New link address\r\n"
                           "-----          ------------  ----------------  ----------------\r\n",
                           0),
              0u);
    EXPECT_NE(report.find(names.front()), std::string::npos) << report;
    EXPECT_TRUE(done) << "the conversion succeeded";
    bool changed = false;
    for (const std::string& request : host_->homRequests())
        changed = changed || request.rfind("function 18 object 8", 0) == 0;
    EXPECT_TRUE(changed) << "the host's format change was sent";
}

} // namespace
} // namespace chgdlaloop

// The processor's hand-overs to Tolvar and Porvane in the program, logged
// on to the host on loopback with the road's UPKO over the bundled sample:
// Utilities > Tolvar Support... lists the sample's XMP processor and
// exports its deck from the host into the run's folder; Porvane Support...
// opens on every processor.
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/procdlgs.h"
#include "resync_program.h"

namespace toolsupportloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class ToolSupportProgram : public marlocktest::ResyncProgramTest {};

TEST_F(ToolSupportProgram, TolvarExportsTheSamplesXmpProcessorsDeckAndPorvaneOpens)
{
    openSampleOnline(ROAD_UPKO);
    const std::string deck = tempDir() + "/PROCB.rusk";
    std::vector<std::string> tolvarList, porvaneList;
    user.whenIdle([&] {
        // The menu as it stands once logged on.
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_TOLVAR);
    });
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        tolvarList = kwbtest::ScriptedUser::items(d.item(MACPROC_IDC_TOLVAR_PROC));
        EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_EXPORT_FILE), "PROCB.rusk");
        d.setText(MACPROC_IDC_TOLVAR_EXPORT_FILE, deck);
        d.ok();
    });
    // The sample's devices are not the UPKO's: no resynchronisation.
    user.answerBox(IDNO);
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_PORVANE); });
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        porvaneList = kwbtest::ScriptedUser::items(d.item(MACPROC_IDC_PORVANE_PROC));
        d.cancel();
    });
    finishOnline();
    EXPECT_EQ(tolvarList, std::vector<std::string>{"PROCB"}) << "the sample's XMP processor";
    EXPECT_EQ(porvaneList, (std::vector<std::string>{"PROCA", "PROCB"}));
    const std::string written = readFile(deck);
    const std::string id = "ID    MSG1='PROCB'";
    EXPECT_EQ(written.substr(0, 82), id + std::string(80 - id.size(), ' ') + "\r\n");
    EXPECT_NE(written.find("CHPID PATH=(CSS(1),"), std::string::npos) << written;
    bool fetched = false;
    for (const std::string& request : host_->homRequests())
        fetched = fetched ||
                  request.rfind("function " + std::to_string(HRB_GETTEXT) + " object " + std::to_string(HRB_RUSKDECK),
                                0) == 0;
    EXPECT_TRUE(fetched) << "the deck came from the host";
}

} // namespace
} // namespace toolsupportloop

// The performance data dialogs in the program's window, logged on to the
// host on loopback with the road's UPKO over the bundled sample, the system
// images PRODA's SYS1 and TESTA's SYS2 of PROCA reporting: PRODA's
// performance item asks which resource of the partition ("1217"), control
// unit 1000 without an SSID asks for its partition ("1218") and with one
// whether by SSID or logical control unit ("418"), and a performance data
// server asking for credentials brings their question ("3020").
#include <memory>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "main/perf/tpxc.h"
#include "main/perf/tpxcred.h"
#include "main/perf/tpxdlgs.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "resync_program.h"
#include "support/system_images.h"

namespace perfdlgsprogram {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

kwbtest::ImageFacts image(const char* system, const char* appl, const char* partition)
{
    kwbtest::ImageFacts f;
    f.system = system;
    f.appl = appl;
    f.processor = "PROCA";
    f.partition = partition;
    return f;
}

class PerformanceDialogsProgram : public marlocktest::ResyncProgramTest {};

TEST_F(PerformanceDialogsProgram, ThePartitionCuAndCredentialsQuestionsShowInTheProgram)
{
    openSampleOnline(ROAD_UPKO);
    std::unique_ptr<kwbtest::SystemImages> images;
    std::vector<std::string> shown;
    user.whenIdle([&] {
        images = std::make_unique<kwbtest::SystemImages>(
            std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PRODA"), image("SYS2", "APPL2", "TESTA")}, "SYS1");
        util_setPrivateProfileString("TPX_WBR_HOST", "127.0.0.1");
        util_setPrivateProfileInt("TPX_WBR_PORT", 8803);
        // The KRQ image is the partition's name: no server is asked.
        util_setPrivateProfileString("TPX_FAKE_PART_AS_KRQ", "Y");
        const HWND main = state().mainWindow;
        tpxc_showPerformanceData(main, hiHPart_find("PROCA", 0, "PRODA", 0));
        tagHCU* cu = hiHCu_find(0x1000);
        const int32_t ssid = cu->lSSID;
        cu->lSSID = -1;
        tpxc_showPerformanceData(main, cu);
        cu->lSSID = 0x1234;
        tpxc_showPerformanceData(main, cu);
        cu->lSSID = ssid;
        TpxUsernamePasswordQuery credentials;
        delete credentials.query();
        tpxc_reset();
        images.reset();
    });
    const std::pair<int, const char*> dialogs[] = {
        {PARTPERF_DIALOG, "PARTITION_PERFORMANCE"},
        {PARTSEL_DIALOG, "PARTITION_SELECTION"},
        {SSIDLCU_DIALOG, "SSID_OR_LCU"},
        {TPXCRED_DIALOG, "TPX_CREDENTIALS"},
    };
    for (const auto& [id, name] : dialogs)
        user.answerDialog(id, [&, name = name](kwbtest::Dialog& d) {
            shown.push_back(d.caption());
            picture(name);
            d.cancel();
        });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(shown, (std::vector<std::string>{"Partition Performance Data", "Partition Related Performance Data",
                                               "Specify TPX Resource Type", "Username and Password"}));
}

} // namespace
} // namespace perfdlgsprogram

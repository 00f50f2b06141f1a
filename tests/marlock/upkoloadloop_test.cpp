// Loading a UPKO into a new configuration over loopback: the whole program,
// started standalone and then logged on to the dispatcher and agent programs
// with the HOM server stand-in, runs the UPKOs command; the UPKO chosen in
// its list is built into the new file, with the host's processor, and saved
// at once.
#include <filesystem>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "main/command.h"
#include "main/upkoask.h"
#include "main/upkolist.h"
#include "objs/fmgmt.h"
#include "resync_program.h"

namespace {

using UpkoLoadOverLoopback = marlocktest::ResyncProgramTest;

TEST_F(UpkoLoadOverLoopback, TheUPKOsCommandBuildsTheHostsProcessorIntoANewFileSavedAtOnce)
{
    serveUpko([](kwbtest::UpkoBuilder& upko) { upko.processor("PROCA", "2964"); });
    // An ordinary host, whose UPKOs the list shows by their qualifier.
    host_->config("store=" + storeFile() + "\nhostKind=1\n");
    const std::string path = tempDir() + "/new.kwb";
    startStandalone();
    user.whenIdle([&] {
        plat_useRealClock();
        setKWBMode(KWBMODE_NORMAL);
        int32_t messages = -1;
        ASSERT_EQ(hiLogon_TCPIP("127.0.0.1", host_->port(), "ZAQ", "secret", "", &messages), 0u) << host_->log();
        main_command(IDM_FILE_UPKOS);
    });
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(UPKOASK_IDC_QUALIFIER, "USER1");
        d.ok();
    });
    user.answerDialog(UPKOLIST_NEW_DIALOG, [this](kwbtest::Dialog& d) {
        const std::vector<std::string> lines = d.items(UPKOLIST_IDC_LIST);
        ASSERT_EQ(lines.size(), 1u) << host_->homLog();
        EXPECT_EQ(lines.front().rfind(std::string(marlocktest::kLoopbackUpko) + "\t", 0), 0u) << lines.front();
        d.select(UPKOLIST_IDC_LIST, 0);
        d.click(UPKOLIST_IDC_LOAD);
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(path));
    user.whenIdle([&] {
        EXPECT_STREQ(fMgmt_getCFGName(), path.c_str());
        EXPECT_STREQ(fMgmt_getUPKOName(), marlocktest::kLoopbackUpko);
        EXPECT_EQ(op_countObjs(TYPE_HPROC), 1) << "the host's processor came with the resynchronisation";
        EXPECT_EQ(getChanged(), 0) << "saved at once";
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(std::filesystem::exists(path)) << "the saved file stays";
}

} // namespace

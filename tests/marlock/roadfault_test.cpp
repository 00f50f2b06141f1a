// The online road's run 1 with the host's connection dropped at one request
// of the open's refresh (the stand-in's fault injection), for every request
// in turn: the program logs on, opens the road's production configuration,
// confirms the resynchronisation and exits. Every run ends with the program
// still running to its exit and no internal failure: aborted, with the file
// unchanged, or complete, with the file saved and resynchronised. The
// saved copy of a whole run, reopened from its cache; and a read-only open,
// resynchronised without saving.
#include "loopback_program.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/objbar.h"
#include "hi/hifind.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/logon.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objhdr.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/recblocks.h"
#include "objs/records.h"
#include "support/assert_hook.h"
#include "support/platform_root.h"
#include "tool_process.h"

namespace {

// The requests of a session before the refresh: the setup, the two type
// queries of the logon and the open of the UPKO.
constexpr int kBeforeRefresh = 4;
// The refresh's requests and a few more: a fault beyond the last request
// never happens, and the run completes.
constexpr int kRefreshRequests = 40;

class RoadRun : public marlocktest::LoopbackProgramTest {
protected:
    void SetUp() override
    {
        LoopbackProgramTest::SetUp();
        kwbtest::ToolProcess upko(KWB_UPKO_TOOL, {storeFile()}, root() + "/kwbupko.log", {}, false);
        ASSERT_TRUE(upko.waitExit(30)) << "the UPKO store is written";
        road_ = root() + "/road.kwr";
        original_ = readFile(KWB_ROAD_FILE);
        writeFile(road_, original_);
    }

    // The user of the run: each wait answered as the road's script would,
    // any box with Yes or OK, and at each wait of the message loop the next
    // of the idle steps (by default: File > Open, then the program closed).
    PlatUser runUser()
    {
        return marlocktest::goingOnUser([this](const PlatWait& wait) { return dialog(wait); }, &boxes_,
                                        [this] { return opened_.empty() ? road_ : opened_; }, &idle_);
    }

    PlatReply dialog(const PlatWait& wait)
    {
        if (wait.templateName == "ABOUT") {
            plat_userAdvanceClock(15000);
        } else if (wait.templateName == "LOGIN") {
            // The peers answer in real time.
            plat_useRealClock();
            plat_userReplaceText(GetDlgItem(wait.hwnd, IDC_LOGIN_USER), "ZAQ");
            plat_userReplaceText(GetDlgItem(wait.hwnd, IDC_LOGIN_PASSWORD), "secret");
            plat_userReplaceText(GetDlgItem(wait.hwnd, IDC_LOGIN_HOST), "127.0.0.1");
            plat_userReplaceText(GetDlgItem(wait.hwnd, IDC_LOGIN_PORT), std::to_string(host_->port()).c_str());
            // Refused once, the logon is not tried again.
            plat_userClick(GetDlgItem(wait.hwnd, loggedOnce_++ < logons_ ? IDOK : IDC_LOGIN_STANDALONE));
        } else if (wait.templateName == FILESYNC_CONFIRM_RESYNC) {
            confirmed_ = true;
            if (killAfter_.count() > 0 && !killer_.joinable())
                killer_ = std::thread([this, confirmedAt = host_->homRequests().size()] {
                    // Killed inside the refresh: once the stand-in has logged
                    // two more of its slow requests, at the latest when the
                    // time is up.
                    const auto deadline = std::chrono::steady_clock::now() + killAfter_;
                    while (host_->homRequests().size() < confirmedAt + 2 && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    host_->killAgent();
                });
            plat_userClick(GetDlgItem(wait.hwnd, readOnly_ ? FILESYNC_IDC_READ_ONLY : FILESYNC_IDC_CONTINUE));
        } else {
            return PlatReply::Unscripted;
        }
        return PlatReply::Answered;
    }

    // The program under the run's user, to its exit code 0 without an
    // internal failure.
    void runToItsExit()
    {
        plat_setUser(runUser());
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        plat_setUser({});
        if (killer_.joinable())
            killer_.join();
        EXPECT_EQ(exitCode, 0);
    }

    void TearDown() override
    {
        if (killer_.joinable())
            killer_.join();
        LoopbackProgramTest::TearDown();
    }

    void open() const { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); }
    void close() const { plat_userClose(state().mainWindow); }

    std::string road_;
    std::string original_;
    // The file the open dialog is answered with when not the road's.
    std::string opened_;
    // The agent killed two requests after the resynchronisation was
    // confirmed, or this long after it, whichever comes first.
    std::chrono::milliseconds killAfter_{0};
    std::thread killer_;
    std::vector<std::string> boxes_;
    std::vector<std::function<void()>> idle_{[this] { open(); }, [this] { close(); }};
    bool confirmed_ = false;
    // The confirmation answered with Open as Read-Only.
    bool readOnly_ = false;
    int loggedOnce_ = 0;
    // Logons tried before the dialog is answered with Standalone.
    int logons_ = 1;
};

class RoadFaultLine : public RoadRun, public ::testing::WithParamInterface<int> {};

TEST_P(RoadFaultLine, EndsAbortedWithTheFileUnchangedOrComplete)
{
    const int request = kBeforeRefresh + GetParam();
    host_->config("store=" + storeFile() + "\ntypes=ROAD.UPKO01\ndropAfter=0\nfaultFrom=" + std::to_string(request) +
                  "\nfaultCount=1\n");
    runToItsExit();
    EXPECT_TRUE(confirmed_) << "the open asked to resynchronise: " << ::testing::PrintToString(boxes_) << "\n"
                            << host_->homLog();
    const std::string after = readFile(road_);
    const bool unchanged = after == original_;
    const bool saved = after.size() > original_.size();
    EXPECT_TRUE(unchanged || saved) << "request " << request << ": " << after.size() << " bytes after "
                                    << original_.size() << "\n"
                                    << host_->homLog();
    for (const std::string& box : boxes_)
        EXPECT_EQ(box.find("Controlled Exit"), std::string::npos) << box;
}

// The stand-in's time stamp of every UPKO: its readable half, 2026 day 100
// at noon.
constexpr uint8_t kHostStamp[8] = {0x00, 0x26, 0x10, 0x0F, 0x12, 0x00, 0x00, 0x00};

int32_t countUnsettled(tagHEADER* record, void* data)
{
    if (reinterpret_cast<tagHOBJ*>(record)->wStatus != HOBJS_INIT)
        ++*static_cast<int*>(data);
    return 1;
}

// The attachment's record in the cache, at the unit address the host
// gave: the device number's low byte.
int32_t checkUnitAddress(tagHEADER* record, void* data)
{
    const auto* attachment = reinterpret_cast<const tagHDEVPROC*>(record);
    auto* wrong = static_cast<std::vector<std::string>*>(data);
    const uint32_t device = attachment->lpHDev->ulDevId >> 16;
    void* cached = nullptr;
    if (lh_findCachedLHObj(attachment, &lhDAICache) == nullptr ||
        HObj_getLHObj(attachment, &cached, &lhDAICache) != 0) {
        wrong->push_back(std::to_string(device) + " not in the cache");
        return 1;
    }
    const auto unitAddress = static_cast<uint32_t>(static_cast<const LHDAI*>(cached)->alField16[0]);
    if (unitAddress != (device & 0xFF))
        wrong->push_back(std::to_string(device) + " at " + std::to_string(unitAddress));
    return 1;
}

// After the resynchronising open and its save, the file closed and opened
// again from its cache: every host object settled, the UPKO's time stamp
// the host's, and every device attachment at the unit address the host
// gave it.
TEST_F(RoadRun, TheSavedCopyReopensSettledWithTheHostsStampAndItsUnitAddressesFromTheCache)
{
    host_->config("store=" + storeFile() + "\ntypes=ROAD.UPKO01\n");
    int unsettled = -1;
    std::vector<std::string> wrong;
    int32_t attachments = 0;
    std::string stamp;
    idle_ = {[this] { open(); }, [] { plat_userMenuCommand(marlock_state().mainWindow, IDM_FILE_CLOSE); },
             [this] { open(); },
             [&] {
                 unsettled = 0;
                 for (OBJTYPEID type : {TYPE_HCHPID, TYPE_HCHPIDPART, TYPE_HCU, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEV,
                                        TYPE_HDEVOS, TYPE_HEDT, TYPE_HESOTERIC, TYPE_HOPSYS, TYPE_HDEVPROC, TYPE_HPART,
                                        TYPE_HPORT, TYPE_HPROC, TYPE_HSWITCH, TYPE_HSWITCHCONFIG, TYPE_HCS})
                     op_forAllObjects(type, countUnsettled, &unsettled);
                 attachments = op_countObjs(TYPE_HDEVPROC);
                 op_forAllObjects(TYPE_HDEVPROC, checkUnitAddress, &wrong);
                 stamp.assign(reinterpret_cast<const char*>(objs_getHUPKOPtr()->abUpkoToken) + 8, 8);
                 close();
             }};
    runToItsExit();
    EXPECT_TRUE(confirmed_) << "resynchronised once";
    EXPECT_EQ(unsettled, 0) << "every host object exactly HOBJS_INIT";
    EXPECT_EQ(stamp, std::string(reinterpret_cast<const char*>(kHostStamp), sizeof kHostStamp));
    EXPECT_GT(attachments, 0);
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// Opened read-only, the configuration is resynchronised in memory alone:
// nothing refuses the resynchronisation, the model binds what the host
// holds, and the file is not written.
TEST_F(RoadRun, AReadOnlyOpenIsResynchronisedWithoutSavingTheFile)
{
    host_->config("store=" + storeFile() + "\ntypes=ROAD.UPKO01\n");
    readOnly_ = true;
    int32_t readOnly = -1;
    int32_t changed = -1;
    int32_t hostCus = -1;
    int32_t controllers = -1;
    idle_ = {[this] { open(); },
             [&] {
                 readOnly = getTreatPWSAsReadOnly();
                 changed = getChanged();
                 hostCus = op_countObjs(TYPE_HCU);
                 controllers = op_countObjs(TYPE_CONTROLLER);
                 close();
             }};
    runToItsExit();
    EXPECT_TRUE(confirmed_);
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(changed, 0) << "nothing to save";
    EXPECT_GT(hostCus, 0);
    EXPECT_GT(controllers, 0) << "the host's control units have their controllers";
    EXPECT_TRUE(readFile(road_) == original_) << "the file is not written";
    for (const std::string& box : boxes_)
        EXPECT_EQ(box.find("QAV0214E"), std::string::npos) << box;
}

// The host names FE its switch type's control-unit port, which the
// directors have no socket of: the open's refresh leaves PROCA.20 and
// PROCA.21 cabled to socket 00 of directors 61 and 62, and marks no socket
// of theirs as the control-unit port.
TEST_F(RoadRun, AnOnlineOpenKeepsTheCablesOfTheDirectorsFirstSockets)
{
    host_->config("store=" + storeFile() + "\ntypes=ROAD.UPKO01\n");
    std::vector<std::string> cabled;
    std::vector<const tagDIRSOC*> cupSockets;
    idle_ = {[this] { open(); },
             [&] {
                 for (uint32_t chpid : {0x20u, 0x21u}) {
                     const tagHCHPID* found = hiHChpid_find("PROCA", 0, chpid);
                     ASSERT_TRUE(found != nullptr && found->lpPath != nullptr);
                     char connected[RINGSTRING_SIZE] = {};
                     connectionText(&found->lpPath->hdr, connected, sizeof connected);
                     cabled.push_back(connected);
                 }
                 for (uint32_t number : {0x61u, 0x62u}) {
                     const tagHSWITCH* sw = hiHSwitch_find(number);
                     ASSERT_NE(sw, nullptr);
                     cupSockets.push_back(dir_findCUPDirSoc(sw->lpDir));
                 }
                 close();
             }};
    runToItsExit();
    EXPECT_TRUE(confirmed_);
    EXPECT_EQ(cabled, (std::vector<std::string>{"SWCH_61.00", "SWCH_62.00"}));
    EXPECT_EQ(cupSockets, (std::vector<const tagDIRSOC*>{nullptr, nullptr}));
}

// The host lost inside the open's refresh: the agent killed while the
// stand-in answers slowly, or a reply later than the agent's receive
// time-out. What the user does next.
struct LostHost {
    const char* name;
    const char* config;
    int killAfterMs;
    // The program's receive time-out (seconds): a reply later than it is
    // lost, so where the test waits it out it is short.
    const char* receiveTimeout;
};
enum class Next { OpenAgain, CloseAndOpenAnother, LogOnAgain };

class LostHostRun : public RoadRun, public ::testing::WithParamInterface<std::tuple<LostHost, Next>> {};

TEST_P(LostHostRun, TellsOnceAndTheProgramServesOnWithTheFileWhole)
{
    const auto& [lost, next] = GetParam();
    host_->config("store=" + storeFile() + "\ntypes=ROAD.UPKO01\n" + lost.config);
    WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", lost.receiveTimeout, getProfileName());
    killAfter_ = std::chrono::milliseconds(lost.killAfterMs);
    int32_t standalone = -1;
    // The lost session left the program as a logoff would.
    int32_t standaloneAfterLoss = -1;
    switch (next) {
    case Next::OpenAgain:
        idle_ = {[this] { open(); }, [this] { open(); }, [this] { close(); }};
        break;
    case Next::CloseAndOpenAnother:
        // The failed open leaves no file to close: another file opened and
        // closed, then the road's again, from its cache.
        writeFile(root() + "/sample.kwb", readFile(KWB_SAMPLE_FILE));
        idle_ = {[this] { open(); },
                 [this] {
                     opened_ = root() + "/sample.kwb";
                     open();
                 },
                 [this] { plat_userMenuCommand(state().mainWindow, IDM_FILE_CLOSE); },
                 [this] {
                     opened_.clear();
                     open();
                 },
                 [this] { close(); }};
        break;
    case Next::LogOnAgain:
        logons_ = 2;
        idle_ = {[this] { open(); }, [this] { PostMessage(state().mainWindow, WM_COMMAND, IDM_LOGON, 0); },
                 [&] {
                     standalone = getRunningStandalone();
                     close();
                 }};
        break;
    }
    idle_.insert(idle_.begin() + 1, [&] { standaloneAfterLoss = getRunningStandalone(); });
    runToItsExit();
    host_->killAgent();
    EXPECT_TRUE(confirmed_);
    EXPECT_EQ(standaloneAfterLoss, 1);
    EXPECT_TRUE(readFile(road_) == original_) << "the road's file is whole";
    int told = 0;
    for (const std::string& box : boxes_) {
        EXPECT_EQ(box.find("Controlled Exit"), std::string::npos) << box;
        EXPECT_EQ(box.find("internal error"), std::string::npos) << box;
        if (box.find("QAVX50") != std::string::npos)
            ++told;
    }
    EXPECT_EQ(told, 1) << ::testing::PrintToString(boxes_);
    if (next == Next::LogOnAgain) {
        EXPECT_EQ(standalone, 0) << "logged on again";
    }
}

const LostHost kLostHosts[] = {
    {"AgentKilled", "delay=400\nfaultFrom=6\n", 4000, "5"},
    {"ReplyTooLate", "delay=100000\nfaultFrom=12\n", 0, "1"},
};

std::string lostHostName(const ::testing::TestParamInfo<std::tuple<LostHost, Next>>& info)
{
    static const char* const kNext[] = {"OpenAgain", "CloseAndOpenAnother", "LogOnAgain"};
    return std::string(std::get<0>(info.param).name) + kNext[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EachLoss, LostHostRun,
                         ::testing::Combine(::testing::ValuesIn(kLostHosts),
                                            ::testing::Values(Next::OpenAgain, Next::CloseAndOpenAnother,
                                                              Next::LogOnAgain)),
                         lostHostName);

INSTANTIATE_TEST_SUITE_P(EachRequestOfTheRefresh, RoadFaultLine, ::testing::Range(1, kRefreshRequests + 1));

} // namespace

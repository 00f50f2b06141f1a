// The physical mismatch resolution in the program against the host on
// loopback. The bundled sample, a configuration of the UPKO "SAMPLE", is
// opened online, switched to master-file sharing and closed: the close
// uploads its master file. Then the local copy holds the changed copy's
// changes, marked as not yet in the master, and another planner updated
// the master; the open downloads it and runs the resolution. Accepting the
// local variants opens the master holding them, the only file left; Disable
// MCF after the host's connection was lost logs on again for the master's
// delete.
#include "loopback_program.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/msglist.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "hi/rhsession.h"
#include "main/cmdids.h"
#include "main/compare/kwbcomp.h"
#include "main/filmain.h"
#include "main/filmcf.h"
#include "main/logon.h"
#include "main/mcfmode.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/resolution.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "support/assert_hook.h"
#include "support/platform_root.h"
#include "support/sample_file.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUpko[] = "SAMPLE";
constexpr size_t kTokenSize = sizeof(tagHUPKO::abMcfToken);

class McfOverLoopback : public marlocktest::LoopbackProgramTest {
protected:
    void SetUp() override
    {
        LoopbackProgramTest::SetUp();
        HomStore store;
        store.define(kUpko);
        std::string error;
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
        folder_ = tempDir() + "/cfg";
        fs::create_directories(folder_);
        plan_ = folder_ + "/plan.kwb";
        elsewhere_ = tempDir() + "/colleague.kwb";
    }

    // The user of the run: the logon answered with the loopback host, each
    // dialog by its handler, any box with Yes or OK (its text kept), the
    // open's file dialog with plan.kwb, and at each wait of the message
    // loop the next idle step.
    PlatUser runUser()
    {
        const auto dialog = [this](const PlatWait& wait) {
            const auto handler = dialogs_.find(wait.templateName);
            if (handler == dialogs_.end())
                return PlatReply::Unscripted;
            dialogsSeen_.push_back(wait.templateName);
            handler->second(wait.hwnd);
            return PlatReply::Answered;
        };
        return marlocktest::goingOnUser(
            dialog, &boxes_, [this] { return plan_; }, &idle_);
    }

    void logOn(HWND dialog)
    {
        // The peers answer in real time.
        plat_useRealClock();
        plat_userReplaceText(GetDlgItem(dialog, IDC_LOGIN_USER), "ZAQ");
        plat_userReplaceText(GetDlgItem(dialog, IDC_LOGIN_PASSWORD), "secret");
        plat_userReplaceText(GetDlgItem(dialog, IDC_LOGIN_HOST), "127.0.0.1");
        plat_userReplaceText(GetDlgItem(dialog, IDC_LOGIN_PORT), std::to_string(host_->port()).c_str());
        plat_userClick(GetDlgItem(dialog, IDOK));
    }

    // A configuration file of the UPKO made from `source`: the host's UPKO
    // time stamp (no resynchronisation), this master-file token and
    // local-changes flag, in step with the host's VOLSERs. Nothing is open
    // before or after.
    void writeLocal(const char* source, const std::vector<uint8_t>& mcfToken, char localChanges)
    {
        writeConfig(plan_, source, mcfToken, localChanges);
    }
    void writeConfig(const std::string& path, const char* source, const std::vector<uint8_t>& mcfToken,
                     char localChanges)
    {
        uint8_t raw[RH_IOI_SIZE] = {};
        LHIOI record = {};
        ASSERT_EQ(rhIOI_get(kUpko, &record, raw), 0u);
        main_initConfig();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readConfigFile(source, source)) << source;
        if (savehdr_get() == nullptr)
            savehdr_initNew();
        savehdr_setVOLSERSafe(TRUE);
        tagHUPKO* upko = op_countObjs(TYPE_HUPKO) == 1 ? objs_getHUPKOPtr() : objs_getHUPKOPtrWithCreate();
        undo_save(&upko->hdr);
        std::strcpy(upko->szUpkoName, kUpko);
        std::memcpy(upko->abUpkoToken, raw + 164, sizeof upko->abUpkoToken);
        std::memcpy(upko->abMcfToken, mcfToken.data(), kTokenSize);
        upko->chLCFlag = localChanges;
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
        uow_end("");
        main_initConfig();
    }
    // The master-file token that plan.kwb holds, and its chart title.
    std::vector<uint8_t> tokenOfPlan(std::string* title = nullptr)
    {
        main_initConfig();
        uow_startNull(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(kwbtest::readConfigFile(plan_.c_str(), plan_.c_str()));
        const uint8_t* token = objs_getHUPKOPtr()->abMcfToken;
        std::vector<uint8_t> out(token, token + kTokenSize);
        if (title != nullptr)
            *title = getChartTitle() != nullptr ? getChartTitle() : "";
        uow_end("");
        main_initConfig();
        return out;
    }

    // The steps up to the open that resolves: the sample opened online,
    // switched to sharing and closed (its master uploaded); another
    // planner's copy of it uploaded as the next update of the master; the
    // local file then the changed copy with the sample's token, marked as
    // holding changes; and File > Open.
    void shareThenChangeBothSides()
    {
        dialogs_["ABOUT"] = [](HWND) { plat_userAdvanceClock(15000); };
        dialogs_["LOGIN"] = [this](HWND d) { logOn(d); };
        dialogs_[MCFMODE_DIALOG] = [](HWND d) {
            plat_userClick(GetDlgItem(d, MCFMODE_IDC_MCF));
            plat_userClick(GetDlgItem(d, IDOK));
        };
        // A host message shown by itself: its ID and text kept as a box's.
        dialogs_[DI_DLG_ONE_MESSAGE] = [this](HWND d) {
            char id[64] = "", text[1024] = "";
            GetWindowText(GetDlgItem(d, IDC_MSG_ID_TEXT), id, sizeof id);
            GetWindowText(GetDlgItem(d, IDC_MSG_ONE_TEXT), text, sizeof text);
            boxes_.push_back(std::string(id) + " " + text);
            plat_userClick(GetDlgItem(d, IDOK));
        };
        // The changed copy's four devices without their unit are not exported.
        dialogs_["MESSAGE_LIST"] = [](HWND d) { plat_userClick(GetDlgItem(d, IDOK)); };
        idle_ = {
            [this] { writeLocal(KWB_SAMPLE_FILE, std::vector<uint8_t>(kTokenSize, 0), 'N'); },
            [this] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); },
            [this] {
                EXPECT_STREQ(fMgmt_getCFGName(), plan_.c_str()) << ::testing::PrintToString(boxes_);
                plat_userMenuCommand(state().mainWindow, IDM_FILE_ACCESS_MODE);
            },
            [this] { plat_userMenuCommand(state().mainWindow, IDM_FILE_CLOSE); },
            [this] {
                EXPECT_FALSE(fMgmt_CFGFileIsOpen());
                uploadedFirst_ = host_->homRequests();
                std::vector<uint8_t> token = tokenOfPlan();
                ASSERT_FALSE(rh_isNullToken(token.data())) << "the close made the master";
                // The other planner's close: the next update of the master,
                // the file holding the token it is uploaded with.
                std::vector<uint8_t> next = token;
                ++next[16];
                writeConfig(elsewhere_, plan_.c_str(), next, 'N');
                ASSERT_EQ(MCFUpload(kUpko, nullptr, elsewhere_.c_str(), next.data(), token.data(), 0), 0);
                writeLocal(KWB_SAMPLE_CHANGED_FILE, token, 'Y');
                boxesBeforeOpen_ = boxes_.size();
            },
            [this] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); },
        };
    }

    void exitProgram()
    {
        idle_.push_back([this] { plat_userClose(state().mainWindow); });
        plat_setUser(runUser());
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        plat_setUser({});
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(idle_.empty()) << idle_.size() << " steps not run";
    }

    // The files of the folder.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string boxesText() const { return ::testing::PrintToString(boxes_); }
    bool shown(const std::string& part) const
    {
        return std::any_of(boxes_.begin(), boxes_.end(),
                           [&](const std::string& b) { return b.find(part) != std::string::npos; });
    }

    std::string folder_, plan_, elsewhere_;
    std::map<std::string, std::function<void(HWND)>> dialogs_;
    std::vector<std::function<void()>> idle_;
    std::vector<std::string> boxes_, dialogsSeen_;
    std::vector<std::string> uploadedFirst_;
    size_t boxesBeforeOpen_ = 0;
};

std::string request(uint32_t function, uint32_t object)
{
    return "function " + std::to_string(function) + " object " + std::to_string(object);
}

TEST_F(McfOverLoopback, AcceptingTheLocalVariantsOpensTheMasterThatHoldsThem)
{
    shareThenChangeBothSides();
    std::string summary;
    dialogs_[MCFLIST_DIALOG] = [](HWND d) {
        plat_userClick(GetDlgItem(d, MCFLIST_IDC_LOCAL));
        plat_userClick(GetDlgItem(d, MCFLIST_IDC_OK));
    };
    dialogs_[MCF_SUMMARY_DIALOG] = [&summary](HWND d) {
        char text[65536] = "";
        GetWindowText(GetDlgItem(d, KWBCOMP_IDC_OUTPUT), text, sizeof text);
        summary = text;
        picture(MCF_SUMMARY_DIALOG);
        plat_userClick(GetDlgItem(d, IDOK));
    };
    std::string open, title;
    idle_.push_back([&] {
        open = fMgmt_CFGFileIsOpen() ? fMgmt_getCFGName() : "";
        title = getChartTitle() != nullptr ? getChartTitle() : "";
    });
    exitProgram();
    const std::string uploaded = "KWB master configuration file successfully updated for UPKO SAMPLE";
    EXPECT_EQ(boxes_,
              (std::vector<std::string>{
                  "KWB configuration enabled for MCF sharing. Master Configuration File will be uploaded on "
                  "close.",
                  uploaded,
                  // The other planner's.
                  uploaded,
                  "Your configuration is marked as containing local changes.\nThe Master Configuration File "
                  "contains changes done in connected mode.\nYou can resolve mismatches in the following "
                  "dialog.",
                  "Mismatch resolution was accepted.\nThe modified Master Configuration " + plan_ + " will be loaded.",
                  "Do you really want to exit KWB ?",
                  // The applied master goes back to the host at the close.
                  uploaded,
              }));
    EXPECT_EQ(dialogsSeen_, (std::vector<std::string>{"ABOUT", "LOGIN", MCFMODE_DIALOG, "MESSAGE_LIST", MCFLIST_DIALOG,
                                                      MCF_SUMMARY_DIALOG}));
    EXPECT_NE(std::find(uploadedFirst_.begin(), uploadedFirst_.end(), request(HRB_SETTEXT, HRB_MCF)),
              uploadedFirst_.end())
        << "the first close uploaded the master";
    EXPECT_EQ(summary.rfind("Resolution of the following mismatches was successful:\r\n", 0), 0u) << summary;
    for (const char* change : {"\"CB\" --> \"CX\"", "CABINET   : \"CAB02\"", "\"XBAR01.5\""})
        EXPECT_NE(summary.find(change), std::string::npos) << change << "\n" << summary;
    EXPECT_NE(summary.find("Resolution of the following mismatches failed:\r\n(none)\r\n"), std::string::npos)
        << summary;
    EXPECT_EQ(open, plan_);
    EXPECT_EQ(title, "Sample plant, changed") << "the master holds the local variants";
    EXPECT_EQ(files(), std::vector<std::string>{"plan.kwb"}) << "one file left";
}

// The host's connection lost while the user decides: Disable MCF saves the
// local file with sharing off, finds the session lost at the master's
// delete and logs on again through the logon dialog to send it in the new
// session. The stand-in keeps master files for its session only, so the
// new one refuses: the host's message, and nothing opened, the local file
// saved with sharing off and the master kept beside it.
TEST_F(McfOverLoopback, DisablingAfterTheConnectionWasLostLogsOnAgainToDeleteTheMaster)
{
    shareThenChangeBothSides();
    size_t requestsBefore = 0;
    dialogs_[MCFLIST_DIALOG] = [&](HWND d) {
        host_->killAgent();
        requestsBefore = host_->homRequests().size();
        plat_userClick(GetDlgItem(d, MCFLIST_IDC_DISABLE));
    };
    bool open = true, online = false;
    std::vector<uint8_t> token;
    std::string title;
    idle_.push_back([&] {
        open = fMgmt_CFGFileIsOpen() != FALSE;
        online = rhValidHOMSession() != 0 && getKWBMode() == KWBMODE_NORMAL;
        token = tokenOfPlan(&title);
    });
    exitProgram();
    EXPECT_EQ(dialogsSeen_, (std::vector<std::string>{"ABOUT", "LOGIN", MCFMODE_DIALOG, "MESSAGE_LIST", MCFLIST_DIALOG,
                                                      "LOGIN", DI_DLG_ONE_MESSAGE}));
    const std::vector<std::string> after(boxes_.begin() + static_cast<std::ptrdiff_t>(boxesBeforeOpen_), boxes_.end());
    ASSERT_EQ(after.size(), 5u) << boxesText();
    EXPECT_EQ(after[1].rfind("MCF sharing will be disabled for your configuration.", 0), 0u) << boxesText();
    EXPECT_EQ(after[2].rfind("QAVX501E", 0), 0u) << "the session found lost: " << boxesText();
    EXPECT_EQ(after[3], "KWBH001E UPKO SAMPLE has no master configuration file");
    const std::vector<std::string> requests = host_->homRequests();
    ASSERT_GE(requests.size(), requestsBefore);
    const std::vector<std::string> since(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore),
                                         requests.end());
    const auto logon = std::find(since.begin(), since.end(), request(0, 0));
    EXPECT_NE(logon, since.end()) << "a new session";
    EXPECT_EQ(std::count(logon, since.end(), request(HRB_IDELETE, HRB_MCF)), 1) << ::testing::PrintToString(since);
    EXPECT_TRUE(online) << "logged on again";
    EXPECT_FALSE(open);
    EXPECT_TRUE(rh_isNullToken(token.data())) << "saved with sharing off";
    EXPECT_EQ(title, "Sample plant, changed");
    EXPECT_EQ(files().size(), 2u) << "the local file and the master beside it";
}

} // namespace

// The whole program against the host on loopback: the dispatcher and agent
// programs with the HOM server stand-in, whose store holds one empty UPKO.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/driver.h>
#include <plat/msgbox.h>

#include "homstore.h"
#include "loopback_hom.h"
#include "main/cmdids.h"
#include "main/logon.h"
#include "main/upkocreate.h"
#include "program_fixture.h"

namespace marlocktest {

constexpr char kLoopbackUpko[] = "USER1.UPKO01.WORK";

// A user who goes on: each dialog to `dialog` (Unscripted for one it does
// not know), each box answered Yes where it asks Yes or No and else OK, its
// text kept in `boxes`, each file dialog with the path `file` gives, and
// each wait of the message loop with the next step of `idle` (Unscripted
// once none is left).
inline PlatUser goingOnUser(std::function<PlatReply(const PlatWait&)> dialog, std::vector<std::string>* boxes,
                            std::function<std::string()> file, std::vector<std::function<void()>>* idle)
{
    return [=](const PlatWait& wait, INT_PTR& answer) {
        switch (wait.kind) {
        case PlatWaitKind::Dialog:
            return dialog(wait);
        case PlatWaitKind::MessageBox: {
            boxes->push_back(wait.text);
            const UINT type = wait.style & MB_TYPEMASK;
            answer = type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : IDOK;
            return PlatReply::Answered;
        }
        case PlatWaitKind::FileDialog:
            *wait.filePath = file();
            answer = IDOK;
            return PlatReply::Answered;
        case PlatWaitKind::MessageLoop: {
            if (idle->empty())
                return PlatReply::Unscripted;
            // A step may add steps.
            const std::function<void()> step = idle->front();
            idle->erase(idle->begin());
            step();
            return PlatReply::Answered;
        }
        default:
            return PlatReply::Unscripted;
        }
    };
}

class LoopbackProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The host interface's own calls, not the fake's: the session is real.
        rh_installHostCalls(nullptr);
        host_ = std::make_unique<kwbtest::LoopbackHom>(root());
        HomStore store;
        store.define(kLoopbackUpko);
        std::string error;
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
        host_->config("store=" + storeFile() + "\n");
    }

    std::string storeFile() const { return root() + "/upko.store"; }

    // The splash, and the logon as the stand-in's user.
    void logOn()
    {
        user.answerDialog("ABOUT", [](kwbtest::Dialog&) { plat_userAdvanceClock(15000); });
        user.answerDialog("LOGIN", [this](kwbtest::Dialog& d) {
            // The peers answer in real time.
            plat_useRealClock();
            d.setText(IDC_LOGIN_USER, "ZAQ");
            d.setText(IDC_LOGIN_PASSWORD, "secret");
            d.setText(IDC_LOGIN_HOST, "127.0.0.1");
            d.setText(IDC_LOGIN_PORT, std::to_string(host_->port()));
            d.ok();
        });
    }

    // File > Make Work...: the work UPKO of the name, without multi-user
    // access, and its file saved as `file`.
    void makeWork(const char* upko, const std::string& file)
    {
        user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_MAKE_WORK); });
        user.answerDialog("CREATE_UPKO", [upko](kwbtest::Dialog& d) {
            d.setText(UPKOCREATE_IDC_NAME, upko);
            d.check(UPKOCREATE_IDC_MULTIUSER, false);
            d.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path(file));
    }

    std::unique_ptr<kwbtest::LoopbackHom> host_;
};

} // namespace marlocktest

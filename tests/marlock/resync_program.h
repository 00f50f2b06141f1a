// The sample resynchronised by the whole program against the host on
// loopback: opened standalone, then logged on with the UPKO open, the
// sequence run in its own unit as the open runs it. The UPKO the host
// serves is empty unless a test builds one.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/driver.h>
#include <plat/menu.h>
#include <plat/wm.h>

#include "di/upkosession.h"
#include "hi/hilogon.h"
#include "loopback_program.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "support/assert_hook.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace marlocktest {

class ResyncProgramTest : public LoopbackProgramTest {
protected:
    // What a run does besides the sequence: `answers` scripts the user's
    // answers during it (after the host's failures shown, answered OK);
    // `before` changes the opened sample before the model is noted, `after`
    // looks at it once the unit ended or was backed out.
    struct Hooks {
        std::function<void()> answers;
        std::function<void()> before;
        std::function<void()> after;
    };

    // The UPKO the host serves, made by `fill` instead of the empty one.
    void serveUpko(const std::function<void(kwbtest::UpkoBuilder&)>& fill)
    {
        HomStore store;
        kwbtest::UpkoBuilder upko(store, kLoopbackUpko);
        fill(upko);
        std::string error;
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
    }

    // The sample opened standalone, then logged on with the UPKO open, the
    // sequence run in its own unit as the open runs it: ended when it
    // succeeds, backed out when not, the host's failure shown in `boxes`
    // answered OK. The call log of the run in *during and, when asked, the
    // comparison with the model before in *compared.
    bool resyncTheSample(int boxes, std::vector<std::string>* during, int32_t* compared = nullptr,
                         const Hooks& hooks = {})
    {
        const std::string sample = tempDir() + "/plan.kwb";
        writeFile(sample, readFile(KWB_SAMPLE_FILE));
        startStandalone();
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
        user.answerFileDialog(kwbtest::FileAnswer::path(sample));
        bool ok = false;
        user.whenIdle([&] {
            if (hooks.before)
                hooks.before();
            StoreNote* note = compared != nullptr ? comp_noteStore() : nullptr;
            uow_start(__FILE_NAME__, __LINE__);
            logOnWithTheUpkoOpen();
            calllog_clear();
            ok = filesync_resync();
            if (ok)
                uow_end("");
            else
                uow_backout();
            *during = log();
            if (note != nullptr)
                *compared = comp_compareWithNote(note);
            if (hooks.after)
                hooks.after();
        });
        for (int i = 0; i < boxes; ++i)
            user.answerBox(IDOK);
        if (hooks.answers)
            hooks.answers();
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(getResyncInProgress(), 0);
        EXPECT_EQ(objs_getVOLSERPropagationSuppressed(), 0) << "copying is allowed again";
        EXPECT_EQ(user.pending(), 0u);
        return ok;
    }

    void logOnWithTheUpkoOpen(const char* upko = kLoopbackUpko)
    {
        // The peers answer in real time: on the scripted user's virtual
        // clock a wait for them would time out at its first idle slice.
        plat_useRealClock();
        setKWBMode(KWBMODE_NORMAL);
        int32_t messages = -1;
        ASSERT_EQ(hiLogon_TCPIP("127.0.0.1", host_->port(), "ZAQ", "secret", "", &messages), 0u) << host_->log();
        if (op_countObjs(TYPE_HUPKO) == 0)
            objs_getHUPKOPtrWithCreate();
        UPKOINFO info{};
        ASSERT_TRUE(di_hiUPKOOpenSession(upko, &info)) << host_->log();
    }

    // The bundled sample opened standalone, then logged on with the UPKO
    // that kwbupko writes (the road's) open; `edit` may change the store
    // before the host reads it.
    void openSampleOnline(const char* upko, const std::function<void()>& edit = {})
    {
        const std::string command = std::string(KWB_UPKO) + " " + storeFile();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        if (edit)
            edit();
        const std::string sample = tempDir() + "/plan.kwb";
        writeFile(sample, readFile(KWB_SAMPLE_FILE));
        startStandalone();
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
        user.answerFileDialog(kwbtest::FileAnswer::path(sample));
        user.whenIdle([&, upko] {
            uow_start(__FILE_NAME__, __LINE__);
            logOnWithTheUpkoOpen(upko);
            uow_end("");
        });
    }
    // After the commands: no resynchronisation (the sample's devices are
    // not the UPKO's; a command's end asks it, a dialog opened without one
    // does not), the program closed and its end clean.
    void finishOnline(bool afterCommand = true)
    {
        if (afterCommand)
            user.answerBox(IDNO);
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(user.pending(), 0u);
    }
};

} // namespace marlocktest

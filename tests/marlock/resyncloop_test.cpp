// Resynchronising the sample: the whole program against the host on
// loopback (the dispatcher and agent programs with the HOM server
// stand-in), logged on with its UPKO open. A sequence that succeeds runs
// to the refresh's end with no processor to place; one whose start the
// host refuses is backed out to the model before.
#include "loopback_program.h"

#include <algorithm>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/driver.h>
#include <plat/menu.h>
#include <plat/wm.h>

#include "di/upkosession.h"
#include "hi/hilogon.h"
#include "hi/rhsession.h"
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

namespace {

class ResyncOverLoopback : public marlocktest::LoopbackProgramTest {
protected:
    // The sample opened standalone, then logged on with the UPKO open, the
    // sequence run in its own unit as the open runs it: ended when it
    // succeeds, backed out when not, the host's failure shown in `boxes`
    // answered OK. The call log of the run in *during and, when asked, the
    // comparison with the model before in *compared.
    bool resyncTheSample(int boxes, std::vector<std::string>* during, int32_t* compared = nullptr)
    {
        const std::string sample = tempDir() + "/plan.kwb";
        writeFile(sample, readFile(KWB_SAMPLE_FILE));
        startStandalone();
        user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
        user.answerFileDialog(kwbtest::FileAnswer::path(sample));
        bool ok = false;
        user.whenIdle([&] {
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
        });
        for (int i = 0; i < boxes; ++i)
            user.answerBox(IDOK);
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(getResyncInProgress(), 0);
        EXPECT_EQ(objs_getVOLSERPropagationSuppressed(), 0) << "copying is allowed again";
        return ok;
    }

    void logOnWithTheUpkoOpen()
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
        ASSERT_TRUE(di_hiUPKOOpenSession(marlocktest::kLoopbackUpko, &info)) << host_->log();
    }
};

int indexOf(const std::vector<std::string>& log, const std::string& entry)
{
    return marlocktest::indexIn(log, entry);
}

TEST_F(ResyncOverLoopback, TheSequenceRunsStartToFinishWithoutTheMachinesDialog)
{
    // The UPKO is empty: the refresh deletes every host object of the
    // sample, so nothing is added and no machine keeps two processors.
    std::vector<std::string> during;
    EXPECT_TRUE(resyncTheSample(0, &during)) << host_->homLog();
    const int deletions = indexOf(during, "resync_processDeletions: TYPE_HPROC 2");
    const int end = indexOf(during, "hiUOWEnd");
    EXPECT_GE(deletions, 0);
    EXPECT_GT(end, deletions) << "the unit ended after the finish";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& line) { return line.rfind("resync_processAdditions: ", 0) == 0; }),
              0)
        << "no pass of the additions had anything to bind";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& line) { return line.rfind("assignHProcsLoadProc", 0) == 0; }),
              0);
    // The start's refresh read the UPKO from the host.
    const std::vector<std::string> sent = host_->homRequests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "function 16 object 5"), sent.end()) << host_->homLog();
}

// A host step that fails, its request refused with rc 8.
class ResyncStepFailing : public ResyncOverLoopback {
protected:
    void refuse(uint32_t function) const
    {
        host_->config("store=" + storeFile() + "\ncanFunction=" + std::to_string(function) + "\ncanReturnCode=8\n");
    }
};

TEST_F(ResyncStepFailing, AtTheStartAbortsAndTheUnitIsBackedOutToTheModelBefore)
{
    refuse(16); // the start's reads
    std::vector<std::string> during;
    int32_t compared = -1;
    EXPECT_FALSE(resyncTheSample(1, &during, &compared)) << host_->homLog();
    EXPECT_EQ(compared, COMP_OK) << "the model is as before";
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& line) { return line.rfind("resync_process", 0) == 0; }),
              0)
        << "the sequence ended at its start";
    EXPECT_EQ(indexOf(during, "hiUOWEnd"), -1);
    EXPECT_GE(indexOf(during, "hiUOWBackout"), 0);
}

} // namespace

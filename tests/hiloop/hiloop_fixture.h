// Host objects over loopback: the dispatcher and agent programs with the
// HOM server stand-in, its UPKO store in a file of the test. A test fills
// the store, logs on through the host interface, opens the UPKO for update,
// runs its operation inside a unit of work, then logs off and reads the
// stand-in's request log and the saved store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/msgbox.h>

#include "hi/hhobj.h"
#include "hi/hicheck.h"
#include "hi/hidump.h"
#include "hi/hihostcalls.h"
#include "hi/hilogon.h"
#include "hi/homcall.h"
#include "hi/lhcache.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "homstore.h"
#include "loopback_hom.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class HiLoopback : public PoolsTest {
protected:
    static constexpr char UPKO[] = "USER1.UPKO01.WORK";
    static constexpr char PASSWORD[] = "secret";

    void SetUp() override
    {
        startObjs();
        PoolsTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        host_ = std::make_unique<LoopbackHom>(root());
        storeFile_ = root() + "/upko.store";
        store_.define(UPKO);
    }
    void TearDown() override
    {
        // Every road ends with a model that passes the in-house check.
        if (checkAtEnd_) {
            EXPECT_EQ(checkModel(), "");
        }
        logoff();
        setShowAllMsgs(1);
        rhFreePendingMessages();
        objs_setCurrentHOMVersion(0);
        host_.reset();
        PoolsTest::TearDown();
    }

    // The in-house check of the host-object model, each box answered: what it
    // found, one line each, and the file the model was then dumped to; empty
    // when it found nothing.
    std::string checkModel()
    {
        std::string found;
        plat_setUser([&found](const PlatWait& wait, INT_PTR& answer) {
            found += wait.caption + ": " + wait.text + "\n";
            answer = IDOK;
            return PlatReply::Answered;
        });
        const int32_t inHouse = getInHouse();
        setInHouse(1);
        if (fatalEndOf([] { hiCheck(); }) != 0) {
            found += std::string("internal failure at ") + objs_lastInternalFailure() + "\n";
            msgstack_clearMessages();
        }
        if (!found.empty()) {
            const std::string dump = root() + "/hicheck-model.txt";
            HObjs_dump("Host objects at the end of the road.", 0, dump.c_str(), true);
            found += "model dumped to " + dump;
        }
        setInHouse(inHouse);
        plat_setUser({});
        return found;
    }

    // Logs on with the stand-in's settings, opens the UPKO for update with
    // the host interface's calls in place of the request library's, and
    // starts a unit of work of the test's.
    void startUpdate(const std::string& settings = "logRecords=1\n")
    {
        dropUnits();
        ASSERT_EQ(logon(settings), 0u) << host().log();
        openForUpdate();
        previousCalls_ = rh_installHostCalls(&hi_hostCalls());
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // Backs out what the test left open, puts the request library's calls
    // back and ends the host-record caches.
    void endUpdate()
    {
        hiAbortUpdates();
        rh_installHostCalls(previousCalls_);
        lh_termCaches();
    }
    // The records an array of the model holds, in its order.
    template <class T> static std::vector<T*> elements(const tagVLA* array)
    {
        std::vector<T*> out;
        for (int32_t i = 0; i < vla_size(array); ++i)
            out.push_back(reinterpret_cast<T*>(vla_get(array, i)));
        return out;
    }
    // The machine table outlives the pools.
    static void removeMachines()
    {
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
    }

    // For a road over a seed that is no whole configuration (devices without
    // the control units that reach their processors): the end check would
    // only report the seed.
    void skipEndCheck() { checkAtEnd_ = false; }

    HomStore& store() { return store_; }
    const std::string& storeFile() const { return storeFile_; }
    LoopbackHom& host() { return *host_; }

    // Saves the store for the stand-in and logs on; `settings` are more
    // lines of the stand-in's settings.
    uint32_t logon(const std::string& settings = "")
    {
        std::string error;
        EXPECT_TRUE(store_.save(storeFile_, error)) << error;
        host_->config("store=" + storeFile_ + "\n" + settings);
        int32_t messages = -1;
        const uint32_t rc = hiLogon_TCPIP("127.0.0.1", host_->port(), "ZAQ", PASSWORD, "", &messages);
        // The operations' callers show the host's errors themselves.
        rhRegisterDisplayHIError([](HWND, int32_t) {});
        return rc;
    }
    // Opens the UPKO with a change open on it.
    static void openForUpdate()
    {
        HOMCall open(HRB_OPEN, HRB_UPKO, "HRB_OPEN", 0);
        rhCopyBlankPadded(reinterpret_cast<char*>(open.getHRB() + HRB_USE_UPKO), UPKO, HRB_USE_UPKO_LEN);
        open.getHRB()[HRB_INITCHANGE_FLAG] = 'Y';
        open.issueCall(0);
    }
    static void logoff()
    {
        if (rhSessionHandle() == nullptr)
            return;
        rhTerminateHOM();
        rhInitHOM_cleanUp(1);
    }
    // The saved store as the stand-in left it.
    HomStore saved() const
    {
        HomStore kept;
        std::string error;
        EXPECT_TRUE(kept.load(storeFile_, error)) << error;
        return kept;
    }

private:
    RHHostCalls* previousCalls_ = nullptr;
    std::unique_ptr<LoopbackHom> host_;
    HomStore store_;
    std::string storeFile_;
    bool checkAtEnd_ = true;
};

} // namespace kwbtest

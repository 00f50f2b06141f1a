// Host objects over loopback: the dispatcher and agent programs with the
// HOM server stand-in, its UPKO store in a file of the test. A test fills
// the store, logs on through the host interface, opens the UPKO for update,
// runs its operation inside a unit of work, then logs off and reads the
// stand-in's request log and the saved store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hi/hilogon.h"
#include "hi/homcall.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "homstore.h"
#include "loopback_hom.h"
#include "objs/oglobals.h"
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
        logoff();
        setShowAllMsgs(1);
        rhFreePendingMessages();
        objs_setCurrentHOMVersion(0);
        host_.reset();
        PoolsTest::TearDown();
    }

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
    std::unique_ptr<LoopbackHom> host_;
    HomStore store_;
    std::string storeFile_;
};

} // namespace kwbtest

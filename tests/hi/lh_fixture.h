// The host-interface fixture with the LH layer's caches created at their
// configured sizes, a work file, enlargement off, and a fake host installed.
#pragma once

#include "hi/lhcache.h"
#include "hi_fixture.h"
#include "support/fake_host.h"
#include "support/objs_start.h"

namespace hitest {

class LHTest : public HiTest {
protected:
    void SetUp() override
    {
        // The cache lengths are settings of the program's settings file.
        kwbtest::startObjs();
        HiTest::SetUp();
        resetSwitches();
        lh_initCaches();
        previous_ = rh_installHostCalls(&host);
    }

    void TearDown() override
    {
        rh_installHostCalls(previous_);
        lh_termCaches();
        resetSwitches();
        HiTest::TearDown();
    }

    static void resetSwitches()
    {
        setConfigIsProd(0);
        setResyncInProgress(0);
        setInHouse(0);
        lh_setEnlargeAllowed(false);
        ll_resetEnlargeMessages();
    }

    kwbtest::FakeHost host;

private:
    RHHostCalls* previous_ = nullptr;
};

} // namespace hitest

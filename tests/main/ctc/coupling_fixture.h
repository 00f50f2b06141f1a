// The coupling dialogs' tests: the small connection model with its coupling
// pair, standalone, the fake host at the call seam making a connection in
// the model (the partners linked, a control unit with its devices on each
// side that names one) and taking one apart.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "di/cfconn.h"
#include "di/subsystp.h"
#include "hi/hicf.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hostdlg_fixture.h"
#include "support/connection_fixture.h"
#include "support/fake_host.h"

namespace maintest {

class CouplingTest : public HostDialogTest {
protected:
    // A host refusal.
    static constexpr uint32_t kHostSaysNo = 0x80001234u;

    CouplingTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        fake.cfConnectInModel = [this](const HiCFSide& source, const HiCFSide& destination) {
            return makeConnection(source, destination);
        };
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        uow_startNull(__FILE_NAME__, __LINE__);
        // The type that the linkage controllers of joined paths take.
        subsystp_createDefault();
        model.build();
        model.couplingPair();
    }
    void TearDown() override
    {
        dropUnits();
        scope_.reset();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    // The model is built, outside the undo: the user's turn.
    void ready()
    {
        uow_end("");
        dropUnits();
        fake.clearLog();
        calllog_clear();
    }

    int32_t makeConnection(const HiCFSide& source, const HiCFSide& destination)
    {
        if (const int32_t rc = HObjs_link(source.chpid, destination.chpid))
            return rc;
        for (const HiCFSide* side : {&source, &destination}) {
            if (side->cuNumber == HI_CF_NO_CU)
                continue;
            tagHCU* cu = model.host.cu(side->cuNumber, "CFP");
            model.host.cuChpid(cu, side->chpid);
            for (uint32_t i = 0; i < side->devCount; ++i) {
                tagHDEV* device = model.host.dev((side->firstDevNum + i) << 16, "CFP", true);
                EXPECT_EQ(HObjs_link(cu, device), 0);
                EXPECT_EQ(HObjs_link(side->chpid, device), 0);
            }
        }
        return 0;
    }

    // A connection as the host's connect leaves it, its control units
    // placed as the connect places them.
    void connection(const HiCFSide& source, const HiCFSide& destination)
    {
        ASSERT_EQ(makeConnection(source, destination), 0);
        assignHCusAndHDevs(source.chpid);
        assignHCusAndHDevs(destination.chpid);
    }

    kwbtest::FakeHost fake;
    kwbtest::ConnectionFixture model;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

} // namespace maintest

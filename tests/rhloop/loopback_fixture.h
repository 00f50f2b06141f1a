// The request library's session over loopback: the real session library and
// transport against the dispatcher and agent programs, the agent loading the
// HOM server stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "loopback_hom.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "support/objs_start_fixture.h"

namespace kwbtest {

class LoopbackSession : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        host_ = std::make_unique<LoopbackHom>(root());
    }
    void TearDown() override
    {
        if (rhValidHOMSession()) {
            EXPECT_EQ(rhTermHOM(), 0);
        }
        rhInitHOM_cleanUp(1);
        objs_setCurrentHOMVersion(0);
        host_.reset();
    }

    void config(const std::string& first) const { host_->config(first); }

    // A logon online, as the logon dialog tries it also after a lost
    // session left the program standalone.
    uint32_t start()
    {
        setKWBMode(KWBMODE_NORMAL);
        int32_t messages = -1;
        return rhInitHOM_TCPIP("127.0.0.1", host_->port(), "ZAQ", "secret", nullptr, &messages);
    }

    // A request for the processors.
    static uint32_t getProcessors()
    {
        std::vector<uint8_t> request(IOBUF_OVERHEAD, 0);
        std::vector<uint8_t> reply(4096 + IOBUF_OVERHEAD, 0);
        rhInitHRB(request.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PROC);
        return rhCallHOM(request.data(), 0, reply.data(), 4096, 0);
    }

    // The session that a death test's child ended (it shares the
    // conversation): logged off without a termination request.
    static void dropSession()
    {
        setCannotContinue(1);
        rhInitHOM_cleanUp(1);
        setCannotContinue(0);
    }

    std::unique_ptr<LoopbackHom> host_;
};

} // namespace kwbtest

// The whole program against the host on loopback: the dispatcher and agent
// programs with the HOM server stand-in, whose store holds one empty UPKO.
#pragma once

#include <memory>
#include <string>

#include "homstore.h"
#include "loopback_hom.h"
#include "program_fixture.h"

namespace marlocktest {

constexpr char kLoopbackUpko[] = "USER1.UPKO01.WORK";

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

    std::unique_ptr<kwbtest::LoopbackHom> host_;
};

} // namespace marlocktest

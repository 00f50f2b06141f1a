// Host-object tests against the HOM server stand-in in-process: a fresh
// host interface (hi_fixture.h) over the call layer logged on to the
// stand-in, whose log starts empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hi_fixture.h"
#include "standin_host.h"

namespace hitest {

class StandInTest : public HiTest {
protected:
    void SetUp() override
    {
        host_ = std::make_unique<kwbtest::StandInHost>();
        HiTest::SetUp();
        host_->server().clearLog();
    }
    void TearDown() override
    {
        HiTest::TearDown();
        host_.reset();
    }

    kwbtest::StandInHost& host() { return *host_; }
    HomServer& server() { return host_->server(); }

    // The next request of the function (and object, when given) answered
    // with these records (local form), host-form bytes behind them, the
    // return code and the messages that then wait for a message get.
    void answer(uint32_t function, std::optional<uint32_t> object, std::vector<HomRecord> records,
                uint32_t returnCode = HOM_OK, std::vector<std::string> messages = {})
    {
        HomCanned canned;
        canned.match.function = function;
        canned.match.object = object;
        canned.records = std::move(records);
        canned.returnCode = returnCode;
        canned.messages = std::move(messages);
        canned.uses = 1;
        server().can(std::move(canned));
    }

private:
    std::unique_ptr<kwbtest::StandInHost> host_;
};

} // namespace hitest

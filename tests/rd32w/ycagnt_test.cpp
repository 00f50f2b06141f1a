// The agent conversation against the scripted agent: identity blocks as the
// agent deciphers them, replies, output placement and the client's codes.
#include "ycagnt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scripted_peer.h"

namespace {

using kwbtest::ScriptedPeer;

using kwbtest::bodyWord;
using kwbtest::callOutput;
using kwbtest::callReply;
using kwbtest::errorNotification;
using kwbtest::scriptAgentKey;
using kwbtest::scriptHex;

const std::string keyLine = std::string("agentkey ") + kwbtest::scriptAgentKeyText + "\n";

// The identity block as the agent reads it: number, complement, user id.
std::string identity(uint32_t number)
{
    return scriptHex(bodyWord(number) + bodyWord(~number) + "ZAQ");
}

class Agent : public ::testing::Test {
protected:
    // The logon goes through, and the calls of the test follow.
    void start(const std::string& calls)
    {
        peer_ = std::make_unique<ScriptedPeer>(keyLine + "expect 300 " + identity(1) + "\n" +
                                               errorNotification(0, 0, "logon accepted") + calls);
        conv_ = std::make_unique<t_yc_agnt>("ZAQ", scriptAgentKey, &log_.log);
        conv_->setReceiveTimeout(10);
        conv_->setSendTimeout(10);
        ASSERT_EQ(conv_->call(ScriptedPeer::address, peer_->port()), 0);
        uint8_t names[t_ypkg_clogon::namesSize] = {};
        std::strcpy(reinterpret_cast<char*>(names), "TXWQRHRF");
        std::strcpy(reinterpret_cast<char*>(names) + 32, "TXWQRHOM");
        ASSERT_EQ(conv_->snd_clogon(names), 0) << log_.text();
    }
    void TearDown() override
    {
        conv_.reset();
        if (peer_)
            peer_->finish();
    }
    int32_t call(const std::string& input, char* out, uint32_t capacity)
    {
        rc_ = -1;
        size_ = 0;
        return conv_->snd_rfcall(input.data(), static_cast<uint32_t>(input.size()), out, capacity, &rc_, &size_);
    }

    kwbtest::MemoryLog log_;
    std::unique_ptr<ScriptedPeer> peer_;
    std::unique_ptr<t_yc_agnt> conv_;
    int32_t rc_ = -1;
    uint32_t size_ = 0;
};

TEST_F(Agent, RequestsCarryTheirNumberAndComplementAndTheOutputLandsInTheBuffer)
{
    start("expect 302 " + identity(2) + "\n" + callReply(1, 7, 4) + callOutput(2, "WXYZ") + "expect 301 " +
          identity(3) + "\n" + errorNotification(3, 0, "bye"));
    char out[4] = {};
    EXPECT_EQ(call("input", out, sizeof out), 0);
    EXPECT_EQ(rc_, 7);
    EXPECT_EQ(size_, 4u);
    EXPECT_EQ(std::string(out, 4), "WXYZ");
    EXPECT_EQ(log_.text().find("truncated"), std::string::npos);
    EXPECT_EQ(conv_->snd_clogoff(), 0);
    ASSERT_EQ(peer_->finish(), 0) << peer_->error();
    // The logon's complement has every bit set but the lowest.
    EXPECT_EQ(yget32(peer_->received()[0].body.data() + 4), 0xFFFFFFFEu);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(peer_->received()[0].body.data() + 40)), "TXWQRHRF");
    EXPECT_EQ(std::string(peer_->received()[1].body.begin() + 48, peer_->received()[1].body.end()), "input");
}

TEST_F(Agent, OutputBeyondTheCapacityIsCutAndLogged)
{
    start("expect 302\n" + callReply(1, 0, 10) + callOutput(2, "0123456789"));
    char out[8] = {};
    EXPECT_EQ(call("x", out, 4), 0);
    EXPECT_EQ(size_, 10u);
    EXPECT_EQ(std::string(out), "0123");
    EXPECT_NE(log_.text().find("remote function output truncated: 10 --> 4"), std::string::npos) << log_.text();
}

TEST_F(Agent, RepliesThatBreakTheCallGiveTheirCodes)
{
    const struct {
        const char* name;
        std::string reply;
        int32_t rc;
    } cases[] = {
        {"output where the reply was expected", callOutput(1, "abc"), ycagntUnexpectedReply},
        {"a negative output size", callReply(1, 0, -1), ycagntUnexpectedReply},
        {"output one byte short", callReply(1, 0, 4) + callOutput(2, "abc"), yc1BadLength},
        {"output one byte long", callReply(1, 0, 4) + callOutput(2, "abcde"), yc1BadLength},
        {"the agent's refusal", errorNotification(1, 1104, "no such function"), 1104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("expect 302\n" + c.reply);
        char out[16] = {};
        EXPECT_EQ(call("x", out, sizeof out), c.rc);
        TearDown();
    }
}

// The places of a package of `body` bytes where the peer cuts it: every
// byte of the header and eight points of the body.
std::vector<uint32_t> cutsOf(uint32_t body)
{
    std::vector<uint32_t> cuts;
    for (uint32_t k = 0; k < t_yhdr::size; ++k)
        cuts.push_back(k);
    for (uint32_t i = 0; i < 8; ++i)
        cuts.push_back(t_yhdr::size + body * i / 8);
    return cuts;
}

// Each package of the exchange cut anywhere ends the step with the
// connection base's code; nothing waits for the time-out.
TEST_F(Agent, APackageCutAnywhereEndsTheStepWithItsCode)
{
    for (uint32_t k : cutsOf(t_ypkg_err::bodySize)) {
        SCOPED_TRACE("logon answer cut after " + std::to_string(k));
        peer_ = std::make_unique<ScriptedPeer>("expect 300\ncloseafter " + std::to_string(k) + "\n" +
                                               errorNotification(0, 0, "logon accepted"));
        conv_ = std::make_unique<t_yc_agnt>("ZAQ", scriptAgentKey, &log_.log);
        conv_->setReceiveTimeout(10);
        ASSERT_EQ(conv_->call(ScriptedPeer::address, peer_->port()), 0);
        const uint8_t names[t_ypkg_clogon::namesSize] = {};
        EXPECT_EQ(conv_->snd_clogon(names), yc1RcvIo);
        TearDown();
    }
    const struct {
        const char* name;
        uint32_t body;
        std::string before;
        std::string cut;
    } packages[] = {
        {"reply", t_ypkg_rfreply::bodySize, "", callReply(1, 0, 6)},
        {"output", 6, callReply(1, 0, 6), callOutput(2, "OUTPUT")},
    };
    for (const auto& p : packages)
        for (uint32_t k : cutsOf(p.body)) {
            SCOPED_TRACE(std::string(p.name) + " cut after " + std::to_string(k));
            start("expect 302\n" + p.before + "closeafter " + std::to_string(k) + "\n" + p.cut);
            char out[8];
            EXPECT_EQ(call("x", out, sizeof out), yc1RcvIo);
            TearDown();
        }
}

TEST_F(Agent, ACallAfterTheResetSendsNothing)
{
    start("");
    conv_->reset();
    char out[4];
    EXPECT_EQ(call("x", out, sizeof out), ycagntNotConnected);
    EXPECT_EQ(conv_->snd_clogoff(), ycagntNotConnected);
    EXPECT_NE(log_.text().find("t_yc_agnt::snd_rfcall: not connected"), std::string::npos) << log_.text();
    // The error names the file of the call that failed, not the transport's.
    const t_yerr* first = conv_->getErrorStack()->first();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->sourceFile, "src/rd32w/ycagnt.cpp");
    ASSERT_EQ(peer_->finish(), 0) << peer_->error();
    EXPECT_EQ(peer_->received().size(), 1u);
}

} // namespace

// The dispatcher program starting the agent program on loopback, against
// the client halves of both conversations: the start, the logon through
// the agent's allow-list, echo calls of the echo library, the logoff.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <plat/ini.h>

#include "host_agent.h"
#include "socket.h"
#include "socketimpl.h"
#include "support/memory_log.h"
#include "ycagnt.h"
#include "ycdis.h"
#include "ycrypt.h"
#include "ypkgs.h"

namespace {

using kwbtest::PlatformRoot;

class HostAndAgent : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostd_ = kwbtest::startHostAndAgent(root_.path());
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
    }

    // The dispatcher's start, then the connection to the agent it started.
    std::unique_ptr<t_yc_agnt> connectAgent(const char* user)
    {
        t_ylog quiet(nullptr, false);
        t_yc_cdis dispatcher(&quiet);
        dispatcher.setReceiveTimeout(20);
        dispatcher.setSendTimeout(20);
        if (dispatcher.call("127.0.0.1", hostd_->port()) != 0)
            return nullptr;
        t_aparms parms;
        parms.fill(user, "secret", "host.example", (root_.path() + "/none.ini").c_str(), nullptr);
        t_agentreply reply;
        if (dispatcher.snd_start_agent(parms, reply) != 0)
            return nullptr;
        auto agent = std::make_unique<t_yc_agnt>(user, reply.key, &log_.log);
        agent->setReceiveTimeout(20);
        agent->setSendTimeout(20);
        if (agent->call("127.0.0.1", static_cast<int32_t>(reply.port)) != 0)
            return nullptr;
        return agent;
    }
    static void names(uint8_t (&to)[t_ypkg_clogon::namesSize], const char* library)
    {
        std::memset(to, 0, sizeof to);
        std::strcpy(reinterpret_cast<char*>(to), library);
        std::strcpy(reinterpret_cast<char*>(to) + 32, "TXWQRHOM");
    }

    PlatformRoot root_;
    kwbtest::MemoryLog log_;
    std::unique_ptr<kwbtest::ToolProcess> hostd_;
};

TEST_F(HostAndAgent, EchoesEverySizeByteExactAndLogsOff)
{
    std::unique_ptr<t_yc_agnt> agent = connectAgent("ZAQ");
    ASSERT_TRUE(agent) << hostd_->log();
    uint8_t logon[t_ypkg_clogon::namesSize];
    names(logon, "TXWQRHRF");
    ASSERT_EQ(agent->snd_clogon(logon), 0) << log_.text() << hostd_->log();
    int32_t calls = 0;
    for (const uint32_t size : {0u, 1u, 4095u, 16u << 20}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> input(size);
        for (uint32_t i = 0; i < size; ++i)
            input[i] = static_cast<uint8_t>(i * 7 + i / 251);
        std::vector<uint8_t> output(size + 1, 0xEE);
        int32_t rc = -1;
        uint32_t got = 0;
        ASSERT_EQ(agent->snd_rfcall(input.data(), size, output.data(), size, &rc, &got), 0) << log_.text();
        // The echo function's code: its calls so far.
        EXPECT_EQ(rc, ++calls);
        EXPECT_EQ(got, size);
        EXPECT_TRUE(std::equal(input.begin(), input.end(), output.begin()));
        EXPECT_EQ(output[size], 0xEE);
    }
    EXPECT_EQ(agent->snd_clogoff(), 0) << log_.text();
}

TEST_F(HostAndAgent, RefusesALibraryOffTheAllowList)
{
    std::unique_ptr<t_yc_agnt> agent = connectAgent("ZAQ");
    ASSERT_TRUE(agent) << hostd_->log();
    uint8_t logon[t_ypkg_clogon::namesSize];
    names(logon, "EVIL");
    EXPECT_EQ(agent->snd_clogon(logon), ycagntNoLibrary);
    EXPECT_NE(log_.text().find("rc=5 loading remote HOM DLL <EVIL>"), std::string::npos) << log_.text();
}

// The agent waits for the client that holds its key: a first connection
// that sends nothing is dropped at its first-package deadline, one whose
// logon another key enciphered is refused, and the user's logon behind
// them succeeds.
TEST_F(HostAndAgent, TheClientWithTheKeyLogsOnBehindASilentAndAForgedConnection)
{
    ASSERT_TRUE(WritePrivateProfileString("agent", "firstPackageTimeout", "1", (root_.path() + "/hostd.ini").c_str()));
    t_ylog quiet(nullptr, false);
    t_yc_cdis dispatcher(&quiet);
    dispatcher.setReceiveTimeout(20);
    dispatcher.setSendTimeout(20);
    ASSERT_EQ(dispatcher.call("127.0.0.1", hostd_->port()), 0);
    t_aparms parms;
    parms.fill("ZAQ", "secret", "host.example", (root_.path() + "/none.ini").c_str(), nullptr);
    t_agentreply reply;
    ASSERT_EQ(dispatcher.snd_start_agent(parms, reply), 0) << hostd_->log();
    const auto began = std::chrono::steady_clock::now();
    t_yc1 silent(&quiet);
    ASSERT_EQ(silent.call("127.0.0.1", static_cast<int32_t>(reply.port)), 0);
    uint8_t logon[t_ypkg_clogon::namesSize];
    names(logon, "TXWQRHRF");
    uint32_t otherKey[8];
    std::memcpy(otherKey, reply.key, sizeof otherKey);
    otherKey[0] ^= 1;
    t_yc_agnt forged("ZAQ", otherKey, &quiet);
    forged.setReceiveTimeout(20);
    forged.setSendTimeout(20);
    ASSERT_EQ(forged.call("127.0.0.1", static_cast<int32_t>(reply.port)), 0);
    EXPECT_NE(forged.snd_clogon(logon), 0);
    t_yc_agnt agent("ZAQ", reply.key, &log_.log);
    agent.setReceiveTimeout(20);
    agent.setSendTimeout(20);
    ASSERT_EQ(agent.call("127.0.0.1", static_cast<int32_t>(reply.port)), 0);
    EXPECT_EQ(agent.snd_clogon(logon), 0) << log_.text() << hostd_->log();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    EXPECT_EQ(agent.snd_clogoff(), 0) << log_.text();
}

// The agent program started as the dispatcher starts it, with the file of
// its key: a peer that connects first without the key is dropped, and the
// dispatcher that holds it still gets the agent.
TEST(AgentProgram, TakesItsInitialisationOnlyFromTheHolderOfItsKey)
{
    PlatformRoot root;
    const uint32_t key[8] = {0x12345678u, 0x9A000000u, 0, 0, 0, 0, 0, 0};
    char keyText[t_crypt::keyTextSize];
    t_crypt(key).keyText(keyText);
    const std::string keyFile = root.path() + "/agent.key";
    PlatformRoot::writeFile(keyFile, std::string(keyText) + "\n");
    // A port free a moment ago, as the dispatcher's probe finds one.
    int port = 0;
    {
        ServerSocket probe(0, 1);
        port = probe.getImpl()->localPort();
    }
    PlatformRoot::writeFile(root.path() + "/agent.ini", "[serving]\nbindAddress=127.0.0.1\n");
    kwbtest::ToolProcess agent(KWB_AGENT, {"p=" + std::to_string(port), "t=20", "k=" + keyFile},
                               root.path() + "/agent.log", {"KWB_AGENT_CONFIG=" + root.path() + "/agent.ini"}, false);
    // Up once it has taken its key file away.
    for (int i = 0; i < 500 && std::ifstream(keyFile).good(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(std::ifstream(keyFile).good());
    const auto initialise = [&](const uint32_t(&sent)[8]) {
        t_ylog quiet(nullptr, false);
        t_yc1 peer(&quiet);
        peer.setReceiveTimeout(20);
        peer.setSendTimeout(20);
        bool connected = false;
        for (int i = 0; i < 500 && !connected; ++i) {
            connected = peer.call("127.0.0.1", port) == 0;
            if (!connected)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(connected);
        t_ypkg_ap init(ypkgAgentInit);
        init.setKey(sent);
        std::strcpy(reinterpret_cast<char*>(init.params()), "ZAQ");
        init.exp();
        EXPECT_EQ(peer.sndp(init, false), 0);
        t_ypkg answer(0u);
        const int32_t rc = peer.rcvp(answer);
        return rc ? -rc : static_cast<int32_t>(answer.getType());
    };
    const uint32_t forged[8] = {0x12345678u, 0x9B000000u, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(initialise(forged), -yc1RcvIo) << agent.log();
    EXPECT_EQ(initialise(key), static_cast<int32_t>(ypkgAgentReady)) << agent.log();
    EXPECT_NE(agent.log().find("agent init from a peer without this agent's key dropped"), std::string::npos)
        << agent.log();
}

TEST(AgentProgram, DoesNotStartWithoutTheDispatchersKey)
{
    PlatformRoot root;
    kwbtest::ToolProcess agent(KWB_AGENT, {"p=1", "t=1", "k=" + root.path() + "/none.key"}, root.path() + "/agent.log",
                               {}, false);
    ASSERT_TRUE(agent.waitExit(10));
    EXPECT_EQ(agent.exitCode(), 2);
    EXPECT_NE(agent.log().find("no agent key from the dispatcher"), std::string::npos) << agent.log();
}

} // namespace

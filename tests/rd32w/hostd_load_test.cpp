// 200 clients at once against the dispatcher program and its agents on
// loopback: each starts its agent, logs on, sends 20 echo calls and logs
// off; two such waves leave the dispatcher with no more descriptors and no
// more memory than the first. Untimed; only with KWB_LOAD_TEST=1, since it
// starts 400 agent processes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host_agent.h"
#include "process_counts.h"
#include "support/platform_root.h"
#include "yaparms.h"
#include "ycagnt.h"
#include "ycdis.h"

namespace {

constexpr int clients = 200;
constexpr int callsEach = 20;

// VmRSS of /proc/<pid>/status in KiB; -1 when the process is gone.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The children of the process and the sum of their resident sets.
long childrenKiB(pid_t parent, int& count)
{
    const std::vector<pid_t> children = kwbtest::childPids(parent);
    count = static_cast<int>(children.size());
    long total = 0;
    for (pid_t child : children)
        total += std::max(residentKiB(child), 0L);
    return total;
}

class HostLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* opt = std::getenv("KWB_LOAD_TEST");
        if (!opt || std::strcmp(opt, "1") != 0)
            GTEST_SKIP() << "set KWB_LOAD_TEST=1 to run the load test";
        // Below the ports the system picks for outgoing connections, which
        // 600 connections here would otherwise take from under the agents
        // between the dispatcher's probe and the agent's bind; apart from
        // the other test processes' agents; ten such runs side by side.
        const uint32_t base = 20000 + static_cast<uint32_t>(::getpid() % 10) * (2 * clients + 1);
        host_ = kwbtest::startHostAndAgent(root_.path(), {{"portMin", std::to_string(base)},
                                                          {"portMax", std::to_string(base + 2 * clients)},
                                                          {"receiveTimeout", "30"},
                                                          {"maxAgentWait", "60"},
                                                          {"maxClients", std::to_string(clients)}});
        ASSERT_GT(host_->port(), 0) << host_->log();
    }

    // One client's whole conversation; an empty text when every step
    // succeeded, else the first failure.
    std::string converse(std::latch& loggedOn, std::latch& measured)
    {
        bool counted = false;
        auto arrive = [&] {
            if (!counted)
                loggedOn.count_down();
            counted = true;
        };
        std::string failure = logOnAndCall(arrive, measured);
        arrive();
        return failure;
    }

    template <typename Arrive> std::string logOnAndCall(Arrive& arrive, std::latch& measured)
    {
        t_ylog quiet(nullptr, false);
        t_agentreply reply;
        {
            t_yc_cdis dispatcher(&quiet);
            dispatcher.setReceiveTimeout(120);
            dispatcher.setSendTimeout(60);
            if (const int32_t rc = dispatcher.call("127.0.0.1", host_->port()))
                return "dispatcher connect " + std::to_string(rc);
            t_aparms parms;
            parms.fill("ZAQ", "secret", "127.0.0.1", (root_.path() + "/none.ini").c_str(), nullptr);
            if (const int32_t rc = dispatcher.snd_start_agent(parms, reply))
                return "start-agent " + std::to_string(rc);
        }
        t_yc_agnt agent("ZAQ", reply.key, &quiet);
        agent.setReceiveTimeout(60);
        agent.setSendTimeout(60);
        if (const int32_t rc = agent.call("127.0.0.1", static_cast<int32_t>(reply.port)))
            return "agent connect " + std::to_string(rc);
        uint8_t names[t_ypkg_clogon::namesSize] = {};
        std::memcpy(names, "TXWQRHRF", 8);
        std::memcpy(names + 32, "TXWQRHOM", 8);
        if (const int32_t rc = agent.snd_clogon(names))
            return "logon " + std::to_string(rc);
        // All sessions stand at once before any call.
        arrive();
        measured.wait();
        std::vector<uint8_t> input(1024), output(1024);
        for (int c = 0; c < callsEach; ++c) {
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = static_cast<uint8_t>(i * 7 + c + reply.port);
            int32_t remoteRc = 0;
            uint32_t outputSize = 0;
            if (const int32_t rc = agent.snd_rfcall(input.data(), static_cast<uint32_t>(input.size()), output.data(),
                                                    static_cast<uint32_t>(output.size()), &remoteRc, &outputSize))
                return "call " + std::to_string(c) + ": " + std::to_string(rc);
            if (outputSize != input.size() || output != input)
                return "call " + std::to_string(c) + ": the echo differs";
        }
        if (const int32_t rc = agent.snd_clogoff())
            return "logoff " + std::to_string(rc);
        return "";
    }

    struct Figures {
        int failed = 0;
        std::string firstFailure;
        int agentsAtOnce = 0;
        long agentsKiB = 0;
        long hostdKiB = 0;
        int hostdFds = 0;
        int ownFds = 0;
    };

    Figures wave()
    {
        Figures f;
        std::latch loggedOn(clients);
        std::latch measured(1);
        std::vector<std::string> failures(clients);
        std::vector<std::thread> threads;
        threads.reserve(clients);
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] { failures[i] = converse(loggedOn, measured); });
        loggedOn.wait();
        f.agentsKiB = childrenKiB(host_->pid(), f.agentsAtOnce);
        measured.count_down();
        for (std::thread& t : threads)
            t.join();
        for (const std::string& failure : failures)
            if (!failure.empty() && f.failed++ == 0)
                f.firstFailure = failure;
        // The agents end after their logoff and the dispatcher reaps them.
        EXPECT_TRUE(kwbtest::settles([&] { return kwbtest::childProcesses(host_->pid()) == 0; }));
        EXPECT_TRUE(kwbtest::settles([&] { return kwbtest::openDescriptors(host_->pid()) == hostdFds_; }));
        f.hostdKiB = residentKiB(host_->pid());
        f.hostdFds = kwbtest::openDescriptors(host_->pid());
        f.ownFds = kwbtest::openDescriptors(::getpid());
        std::printf("wave: %d of %d clients failed; %d agents at once, %ld KiB resident together; kwbhostd %ld KiB "
                    "resident, %d descriptors; the test %d descriptors\n",
                    f.failed, clients, f.agentsAtOnce, f.agentsKiB, f.hostdKiB, f.hostdFds, f.ownFds);
        return f;
    }

    kwbtest::PlatformRoot root_;
    std::unique_ptr<kwbtest::ToolProcess> host_;
    int hostdFds_ = 0;
};

TEST_F(HostLoad, TwoHundredClientsAtOnceTwiceAndNothingGrows)
{
    hostdFds_ = kwbtest::openDescriptors(host_->pid());
    const int ownFds = kwbtest::openDescriptors(::getpid());
    std::printf("before: kwbhostd %ld KiB resident, %d descriptors; the test %d descriptors\n",
                residentKiB(host_->pid()), hostdFds_, ownFds);
    // The first wave sets up what the dispatcher keeps for serving at
    // that load (thread stacks, the allocator's arenas); the two after it
    // must not add to it.
    const Figures warmUp = wave();
    const Figures first = wave();
    const Figures second = wave();
    for (const Figures* f : {&warmUp, &first, &second}) {
        EXPECT_EQ(f->failed, 0) << f->firstFailure << host_->log();
        EXPECT_EQ(f->agentsAtOnce, clients);
        EXPECT_EQ(f->hostdFds, hostdFds_);
        EXPECT_EQ(f->ownFds, ownFds);
    }
    // The resident set moves by about a MiB from wave to wave with the
    // allocator pages that 200 threads happen to touch; 2 MiB, 10 KiB a
    // client, would show anything kept per client.
    EXPECT_LE(second.hostdKiB, first.hostdKiB + 2048);
}

} // namespace

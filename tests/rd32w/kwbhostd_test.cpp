// The dispatcher program on loopback, with the package peer program as the
// agent it starts, against the client half of the dispatcher conversation.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host_agent.h"
#include "peerscript.h"
#include "support/platform_root.h"
#include "tool_process.h"
#include "ycdis.h"
#include "ypkgs.h"
#include "yuidpw.h"

namespace {

using kwbtest::PlatformRoot;

// kwbhostd under a configuration of the test, with kwbypeer as its agent.
class HostDispatcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string dir = root_.path();
        PlatformRoot::writeFile(dir + "/users", "ZAQ:" + yuidpw_hash("secret", "$6$") + "\n");
        PlatformRoot::writeFile(dir + "/agent.jcl", "//<JOBNAM> JOB ,'<PRGNAM>',USER=<USER><PASSWD>\n"
                                                    "//AGENT    EXEC PGM=<PROG>,PARM='<PORT>'\n");
        PlatformRoot::writeFile(dir + "/agent.script", "expect 203\nsend 202 0 0\n");
        // Ports of this test process's own: tests run side by side.
        PlatformRoot::writeFile(
            dir + "/hostd.ini",
            "[dispatcher]\nport=0\nreceiveTimeout=1\nportMin=" + std::to_string(kwbtest::agentPortBase()) +
                "\nportMax=" + std::to_string(kwbtest::agentPortBase() + 9) +
                "\nmaxAgentWait=10\nconnectRetry=10\nusersFile=" + dir + "/users\nskeleton=" + dir +
                "/agent.jcl\noutput=" + dir + "/job.jcl\nagentProgram=" KWB_YPEER "\n");
        start();
    }

    // The dispatcher under the configuration with the lines put first, where
    // they win over the same keys further down.
    void start(const std::string& first = "")
    {
        const std::string dir = root_.path();
        if (!first.empty()) {
            std::string ini = PlatformRoot::readFile(dir + "/hostd.ini");
            ini.insert(ini.find('\n') + 1, first);
            PlatformRoot::writeFile(dir + "/hostd.ini", ini);
        }
        hostd_.reset();
        hostd_ = std::make_unique<kwbtest::ToolProcess>(
            KWB_HOSTD, std::vector<std::string>{"--config", dir + "/hostd.ini"}, dir + "/hostd.log",
            std::vector<std::string>{"KWB_YPEER_SCRIPT=" + dir + "/agent.script"});
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
    }

    // A client that connects and then sends nothing.
    std::unique_ptr<t_yc1> idleClient()
    {
        auto client = std::make_unique<t_yc1>(&quiet_);
        client->setReceiveTimeout(20);
        client->setSendTimeout(20);
        EXPECT_EQ(client->call(loopback_, hostd_->port()), 0);
        return client;
    }

    int32_t startAgent(t_agentreply& reply, const char* password = "secret")
    {
        t_ylog quiet(nullptr, false);
        t_yc_cdis client(&quiet);
        client.setReceiveTimeout(20);
        client.setSendTimeout(20);
        if (client.call(loopback_, hostd_->port()) != 0)
            return -1;
        t_aparms parms;
        parms.fill("ZAQ", password, "host.example", (root_.path() + "/none.ini").c_str(), nullptr);
        return client.snd_start_agent(parms, reply);
    }

    PlatformRoot root_;
    t_ylog quiet_{nullptr, false};
    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    // The IPv4 loopback, which the hosts file names: the IPv6 one's name
    // would be looked up in the resolver.
    const char* loopback_ = "127.0.0.1";
};

// The listening entry of the port in the kernel's table: its local address.
std::string listeningAddress(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char portHex[8];
    std::snprintf(portHex, sizeof portHex, ":%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == portHex)
            return local.substr(0, local.size() - 5);
    }
    return "";
}

TEST_F(HostDispatcher, StartsTheAgentForAClientAndListensOnLoopbackOnly)
{
    EXPECT_EQ(listeningAddress(hostd_->port()), "0100007F");
    t_agentreply reply;
    ASSERT_EQ(startAgent(reply), 0) << hostd_->log();
    EXPECT_GE(reply.port, kwbtest::agentPortBase());
    EXPECT_LE(reply.port, kwbtest::agentPortBase() + 9);
    uint32_t any = 0;
    for (uint32_t w : reply.key)
        any |= w;
    EXPECT_NE(any, 0u);
    const std::string log = hostd_->log();
    EXPECT_NE(log.find("WTO: TXWG984I TXWQTDIS -- KWB agent started for user ZAQ, port " + std::to_string(reply.port)),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("secret"), std::string::npos);
    EXPECT_FALSE(std::ifstream(root_.path() + "/job.jcl").good());
}

// Malformed start-agent requests: each is answered with 416 or the
// connection is closed within the receive time-out, and the next good
// request is served. Each comes on a connection of its own, all sent
// before any answer is read: the dispatcher serves them side by side, so
// the cut ones wait out one receive time-out together, not one each.
TEST_F(HostDispatcher, MalformedRequestsEndCleanlyAndServingGoesOn)
{
    const std::vector<uint8_t> whole = peerPackageBytes(ypkgStartAgent, 0, 0, std::vector<uint8_t>(1800, 0x5A));
    std::vector<std::vector<uint8_t>> requests;
    for (size_t cut = 200; cut < whole.size(); cut += 200)
        requests.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    requests.emplace_back(whole.begin(), whole.end() - 1);
    std::vector<uint8_t> badChecksum = whole;
    badChecksum[t_yhdr::offChecksum] ^= 0xFF;
    requests.push_back(badChecksum);
    for (uint32_t total : {0x80000000u, 0xFFFFFFFFu, 100u}) {
        std::vector<uint8_t> header(whole.begin(), whole.begin() + t_yhdr::size);
        yput32(header.data() + t_yhdr::offTotalLength, total);
        requests.push_back(header);
    }
    for (uint32_t body : {1799u, 1801u, 0u})
        requests.push_back(peerPackageBytes(ypkgStartAgent, 0, 0, std::vector<uint8_t>(body, 0x5A)));
    std::vector<uint8_t> badMagic = whole;
    badMagic[0] = 'x';
    requests.push_back(badMagic);
    // The only one that imports as far as the user id.
    requests.push_back({});
    ASSERT_EQ(requests.size(), 20u);

    t_ylog quiet(nullptr, false);
    std::vector<std::unique_ptr<t_yc1>> clients;
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        t_yc1& client = *clients.emplace_back(std::make_unique<t_yc1>(&quiet));
        // Longer than the dispatcher's: its end must come first.
        client.setReceiveTimeout(5);
        client.setSendTimeout(5);
        ASSERT_EQ(client.call(loopback_, hostd_->port()), 0);
        if (requests[i].empty()) {
            t_ypkg_ap pkg(ypkgStartAgent);
            const uint32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            pkg.setKey(key);
            std::memcpy(pkg.params(), "ABCDEFGHI", 9);
            pkg.exp();
            ASSERT_EQ(client.sndp(pkg, false), 0);
        } else {
            client.snd(requests[i].data(), static_cast<int32_t>(requests[i].size()), 5);
        }
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        t_ypkg answer(0u);
        const int32_t rc = clients[i]->rcvp(answer);
        if (rc == 0) {
            ASSERT_EQ(answer.getType(), ypkgError);
            t_ypkg_err err(answer);
            ASSERT_EQ(err.imp(), 0);
            EXPECT_EQ(err.getCode(), 416) << err.getText();
        } else {
            EXPECT_EQ(rc, yc1RcvIo) << "not closed by the dispatcher" << hostd_->log();
        }
    }
    t_agentreply reply;
    EXPECT_EQ(startAgent(reply), 0) << hostd_->log();
    EXPECT_TRUE(hostd_->running());
}

// Each connection is served on its own: clients that hold theirs idle do
// not keep another from its agent.
TEST_F(HostDispatcher, IdleClientsDoNotHoldUpAnothersStart)
{
    // Longer than the time-out of a client waiting in turn.
    start("receiveTimeout=30\n");
    const auto first = idleClient();
    const auto second = idleClient();
    t_agentreply reply;
    EXPECT_EQ(startAgent(reply), 0) << hostd_->log();
}

// A client is there to start an agent: anything else first ends its
// connection.
TEST_F(HostDispatcher, AClientSendingAnythingButAStartFirstIsDropped)
{
    const auto client = idleClient();
    ASSERT_EQ(client->snd_msg("hello"), 0);
    t_ypkg answer(0u);
    EXPECT_EQ(client->rcvp(answer), yc1RcvIo);
    EXPECT_NE(hostd_->log().find("package type 103 instead of a start-agent request, connection dropped"),
              std::string::npos)
        << hostd_->log();
    t_agentreply reply;
    EXPECT_EQ(startAgent(reply), 0) << hostd_->log();
}

// Past the number served at once, a client gets the busy reply to its
// request, and is served again once a place is free.
TEST_F(HostDispatcher, OneClientTooManyGetsTheBusyReply)
{
    // The one served waits three seconds for an agent that never listens.
    start("maxClients=1\nagentProgram=/bin/true\nmaxAgentWait=3\n");
    int32_t held = -1;
    std::thread holder([&] {
        t_agentreply reply;
        held = startAgent(reply);
    });
    // The holder has its place once the dispatcher has its request: a fixed
    // pause lost that race on a loaded machine.
    for (int i = 0; i < 2000 && hostd_->log().find("start-agent request for user ZAQ received") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    t_agentreply reply;
    EXPECT_EQ(startAgent(reply), ycdisBusy) << hostd_->log();
    holder.join();
    EXPECT_EQ(held, ycdisNoAgent) << hostd_->log();
    // The place is free once the holder's thread has ended, a moment after
    // its reply.
    int32_t rc = ycdisBusy;
    for (int i = 0; i < 200 && rc == ycdisBusy; ++i) {
        rc = startAgent(reply);
        if (rc == ycdisBusy)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(rc, ycdisNoAgent) << "served again: " << hostd_->log();
}

// Connections that send nothing hold no serving place: a start behind 200
// of them is served at once, and each is dropped at its first-package
// deadline.
TEST_F(HostDispatcher, SilentConnectionsHoldNoPlaceAndAreDroppedAtTheirDeadline)
{
    start("maxClients=2\nfirstPackageTimeout=2\nreceiveTimeout=30\n");
    std::vector<std::unique_ptr<t_yc1>> silent;
    for (int i = 0; i < 200; ++i)
        silent.push_back(idleClient());
    t_agentreply reply;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(startAgent(reply), 0) << hostd_->log();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    // The dispatcher closes each at its deadline, long before the client's
    // own receive time-out.
    t_ypkg nothing(0u);
    EXPECT_EQ(silent.front()->rcvp(nothing), yc1RcvIo);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

// One peer address waits with as many new connections at once as allowed;
// one more is closed at once.
TEST_F(HostDispatcher, APeerPastItsWaitingConnectionsIsClosedAtOnce)
{
    start("maxWaitingPerPeer=3\nfirstPackageTimeout=30\nreceiveTimeout=30\n");
    std::vector<std::unique_ptr<t_yc1>> silent;
    for (int i = 0; i < 3; ++i)
        silent.push_back(idleClient());
    const auto extra = idleClient();
    const auto began = std::chrono::steady_clock::now();
    t_ypkg nothing(0u);
    EXPECT_EQ(extra->rcvp(nothing), yc1RcvIo);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    silent.pop_back();
    // The dispatcher sees the one gone when its receive fails.
    t_agentreply reply;
    int32_t rc = -1;
    for (int i = 0; i < 200 && rc != 0; ++i) {
        rc = startAgent(reply);
        if (rc != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(rc, 0) << hostd_->log();
}

// Wrong guesses sent at once on many connections take their turns for the
// id: the slowed answers follow one another, not each its own connection's
// wait; meanwhile the right password is answered at once.
TEST_F(HostDispatcher, GuessesOnManyConnectionsWaitTheirTurnsAndTheRightUserNone)
{
    start("maxClients=20\nreceiveTimeout=30\n");
    constexpr int guesses = 8;
    std::vector<std::thread> guessers;
    std::vector<int32_t> codes(guesses, -1);
    std::vector<double> seconds(guesses, 0);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < guesses; ++i)
        guessers.emplace_back([&, i] {
            t_agentreply reply;
            codes[static_cast<size_t>(i)] = startAgent(reply, "wrong");
            seconds[static_cast<size_t>(i)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        });
    // The free five answered, three wait their turns: 1, 1 + 2 and 1 + 2 + 4
    // seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    t_agentreply reply;
    const auto right = std::chrono::steady_clock::now();
    EXPECT_EQ(startAgent(reply), 0) << hostd_->log();
    // Behind the three waiting guesses it would wait 7 seconds; the bound
    // leaves a loaded machine room.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - right).count(), 3.0);
    for (std::thread& guesser : guessers)
        guesser.join();
    for (const int32_t code : codes)
        EXPECT_EQ(code, ycdisWrongPassword);
    EXPECT_GE(*std::max_element(seconds.begin(), seconds.end()), 6.5) << hostd_->log();
}

} // namespace

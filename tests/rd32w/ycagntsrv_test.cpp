// The agent conversation's serving half on a thread, against the client half
// and against a raw client that sends the requests a client never would:
// the checks of the identity block, the allow-list of the remote libraries,
// the calls of the echo library, the replies and the end of the loop.
#include "ycagnt.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "scripted_peer.h"
#include "support/memory_log.h"

namespace {

using kwbtest::scriptAgentKey;

// The echo library as the test sees it: the agent's loads share its state.
class EchoLibrary {
public:
    EchoLibrary() : handle_(dlopen(KWB_ECHORF, RTLD_NOW))
    {
        reset_ = reinterpret_cast<void (*)()>(dlsym(handle_, "kwbEchoReset"));
        calls_ = reinterpret_cast<int32_t (*)()>(dlsym(handle_, "kwbEchoCalls"));
        last_ = reinterpret_cast<int32_t (*)(uint8_t*, int32_t)>(dlsym(handle_, "kwbEchoLastInput"));
        reset_();
    }
    ~EchoLibrary() { dlclose(handle_); }
    EchoLibrary(const EchoLibrary&) = delete;
    EchoLibrary& operator=(const EchoLibrary&) = delete;

    int32_t calls() const { return calls_(); }
    std::string lastInput() const
    {
        uint8_t bytes[64];
        const int32_t n = last_(bytes, sizeof bytes);
        return std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(std::min<int32_t>(n, sizeof bytes)));
    }

private:
    void* handle_;
    void (*reset_)() = nullptr;
    int32_t (*calls_)() = nullptr;
    int32_t (*last_)(uint8_t*, int32_t) = nullptr;
};

// The agent: tells its port once bound.
class ServingAgent : public t_yc_agnt {
public:
    ServingAgent(t_ylog* log) : t_yc_agnt("ZAQ", scriptAgentKey, log) {}
    std::promise<int32_t> port;

protected:
    void listening(int32_t boundPort) override { port.set_value(boundPort); }
};

// One agent connection served on a thread: the loop's result, then the
// termination call, as the agent program makes them.
class AgentServing : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_yservecfg serving;
        serving.bindAddress = "127.0.0.1";
        agent_.setServing(serving);
        t_yagntcfg cfg;
        cfg.libraries = {{"TXWQRHRF", {KWB_ECHORF}}, {"TXWQRNOF", {KWB_ECHORF, {"NOSUCHFN"}}}};
        agent_.setAgent(cfg);
        agent_.setReceiveTimeout(10);
        agent_.setSendTimeout(10);
        std::future<int32_t> bound = agent_.port.get_future();
        thread_ = std::thread([this] {
            if (agent_.listen(0, 10) == 0)
                result_ = agent_.srvloop();
            agent_.agnt_termRF();
            agent_.close();
        });
        port_ = bound.get();
    }
    void TearDown() override { finish(); }
    // The loop's result once the agent ended.
    int32_t finish()
    {
        if (thread_.joinable())
            thread_.join();
        return result_;
    }

    EchoLibrary echo_;
    kwbtest::MemoryLog agentLog_;
    ServingAgent agent_{&agentLog_.log};
    int32_t port_ = 0;
    std::thread thread_;
    int32_t result_ = -1;
};

void names(uint8_t (&to)[t_ypkg_clogon::namesSize], const char* library, const char* function)
{
    std::memset(to, 0, sizeof to);
    std::strncpy(reinterpret_cast<char*>(to), library, 31);
    std::strncpy(reinterpret_cast<char*>(to) + 32, function, 31);
}

TEST_F(AgentServing, LogsOnCallsTheLibraryAndLogsOffForAUserIdInOtherCase)
{
    kwbtest::MemoryLog log;
    t_yc_agnt client("zaq", scriptAgentKey, &log.log);
    client.setReceiveTimeout(10);
    ASSERT_EQ(client.call("127.0.0.1", port_), 0);
    uint8_t logon[t_ypkg_clogon::namesSize];
    names(logon, "txwqrhrf", "TXWQRHOM");
    ASSERT_EQ(client.snd_clogon(logon), 0) << log.text();
    EXPECT_NE(log.text().find("agent reply: KWB client logon for user <ZAQ> successful"), std::string::npos);

    char out[16] = {};
    int32_t rc = -1;
    uint32_t size = 0;
    ASSERT_EQ(client.snd_rfcall("hello", 5, out, sizeof out, &rc, &size), 0) << log.text();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(std::string(out, size), "hello");
    // A negative output length: a reply with length 0 and no output behind
    // it, or the next exchange would read it as its reply.
    ASSERT_EQ(client.snd_rfcall("neg:", 4, out, sizeof out, &rc, &size), 0) << log.text();
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(size, 0u);
    ASSERT_EQ(client.snd_rfcall("", 0, out, sizeof out, &rc, &size), 0) << log.text();
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(size, 0u);

    ASSERT_EQ(client.snd_clogoff(), 0) << log.text();
    EXPECT_NE(log.text().find("agent reply: KWB client logoff for user <ZAQ> successful"), std::string::npos);
    EXPECT_EQ(finish(), 1);
    // Unloaded at logoff: the termination call has nothing to call.
    EXPECT_EQ(echo_.calls(), 3);
    EXPECT_FALSE(agent_.isFunctionLoaded());
}

TEST_F(AgentServing, TheTerminationCallPassesTheSingleLetterX)
{
    {
        kwbtest::MemoryLog log;
        t_yc_agnt client("ZAQ", scriptAgentKey, &log.log);
        ASSERT_EQ(client.call("127.0.0.1", port_), 0);
        uint8_t logon[t_ypkg_clogon::namesSize];
        names(logon, "TXWQRHRF", "TXWQRHOM");
        ASSERT_EQ(client.snd_clogon(logon), 0) << log.text();
    }
    // The client went without logoff: the receive ends the loop.
    EXPECT_EQ(finish(), yc1RcvIo);
    EXPECT_EQ(echo_.calls(), 1);
    EXPECT_EQ(echo_.lastInput(), "x");
    EXPECT_NE(agentLog_.text().find("calling remote function with termparms"), std::string::npos);
}

// A client that sends what it is told, enciphering the identity blocks
// with the agent key as the client does.
class RawClient {
public:
    explicit RawClient(int32_t port) : conv_(&log_.log), cipher_(scriptAgentKey)
    {
        conv_.setReceiveTimeout(10);
        connected = conv_.call("127.0.0.1", port) == 0;
        std::memset(identity_, 0, sizeof identity_);
        std::strcpy(reinterpret_cast<char*>(identity_ + 8), "ZAQ");
    }
    // The next request carries number n, its complement, and user.
    void number(uint32_t n, const char* user = "ZAQ")
    {
        yput32(identity_, n - 1);
        std::memset(identity_ + 8, 0, 32);
        std::strncpy(reinterpret_cast<char*>(identity_ + 8), user, 31);
    }
    uint8_t (&identity())[identitySize] { return identity_; }
    int32_t send(t_ypkg_ident& pkg)
    {
        pkg.exp();
        cipher_.encipher(pkg.body(), static_cast<int>(identitySize));
        return conv_.sndp(pkg, false);
    }
    int32_t sendRaw(t_ypkg& pkg)
    {
        pkg.exp();
        return conv_.sndp(pkg, false);
    }
    // The first 24 header bytes of each package received, in hexadecimal.
    std::vector<std::string> headers;

    // The code and text of the error notification that came, or -1.
    std::pair<int32_t, std::string> notification()
    {
        t_ypkg pkg(0u);
        if (receive(pkg) || pkg.getType() != ypkgError)
            return {-1, ""};
        t_ypkg_err err(pkg);
        if (err.imp())
            return {-1, ""};
        return {err.getCode(), err.getText()};
    }
    // The remote code of a call's reply, its output read behind it; -1 for
    // anything else.
    int32_t callReply()
    {
        t_ypkg pkg(0u);
        if (receive(pkg) || pkg.getType() != ypkgRfReply)
            return -1;
        t_ypkg_rfreply reply(pkg);
        if (reply.imp())
            return -1;
        if (reply.getOutputLength() > 0) {
            t_ypkg out(0u);
            if (receive(out) || out.getType() != ypkgRfOut)
                return -1;
        }
        return reply.getRc();
    }
    int32_t logon(const char* library = "TXWQRHRF", const char* function = "TXWQRHOM")
    {
        uint8_t n[t_ypkg_clogon::namesSize];
        names(n, library, function);
        t_ypkg_clogon pkg(identity_, n);
        return send(pkg);
    }
    int32_t call(const char* input)
    {
        t_ypkg_rfcall pkg(identity_, input, static_cast<uint32_t>(std::strlen(input)));
        return send(pkg);
    }

    bool connected = false;

private:
    int32_t receive(t_ypkg& pkg)
    {
        const int32_t rc = conv_.rcvp(pkg);
        if (rc == 0) {
            std::string hex;
            for (int i = 0; i < 24; ++i) {
                char two[4];
                std::snprintf(two, sizeof two, i ? " %02X" : "%02X", pkg.header()[i]);
                hex += two;
            }
            headers.push_back(hex);
        }
        return rc;
    }

    kwbtest::MemoryLog log_;
    t_yc1 conv_;
    t_crypt cipher_;
    uint8_t identity_[identitySize];
};

struct Refusal {
    const char* name;
    // Sends the request that is refused.
    void (*send)(RawClient& client);
    int32_t code;
    const char* text;
    int32_t loopResult;
};

const Refusal refusals[] = {
    {"WrongComplement",
     [](RawClient& c) {
         c.number(1);
         uint8_t n[t_ypkg_clogon::namesSize];
         names(n, "TXWQRHRF", "TXWQRHOM");
         t_ypkg_clogon pkg(c.identity(), n);
         yput32(pkg.body() + 4, 0x12345678);
         c.send(pkg);
     },
     1102, "received package is invalid (ctest failed)", 4},
    {"OtherUser",
     [](RawClient& c) {
         c.number(1, "zzz");
         c.logon();
     },
     1103, "received package is invalid (unexpected client used id <zzz>)", 4},
    {"CallBeforeLogon",
     [](RawClient& c) {
         c.number(1);
         c.call("hello");
     },
     1107, "remote function not available", 1107},
    {"LibraryNotAllowed",
     [](RawClient& c) {
         c.number(1);
         c.logon("EVIL");
     },
     1104, "rc=5 loading remote HOM DLL <EVIL>", 4},
    // A symbol the library reaches but does not list is never looked up.
    {"FunctionNotAllowed",
     [](RawClient& c) {
         c.number(1);
         c.logon("TXWQRHRF", "free");
     },
     1105, "rc=5 loading remote HOM function <free>", 4},
    {"FunctionNotInTheLibrary",
     [](RawClient& c) {
         c.number(1);
         c.logon("TXWQRNOF", "NOSUCHFN");
     },
     1105, "rc=127 loading remote HOM function <NOSUCHFN>", 4},
    {"LogonBodyTooShort",
     [](RawClient& c) {
         t_ypkg pkg(20);
         pkg.setType(ypkgLogon);
         c.sendRaw(pkg);
     },
     1101, "rc = c_imp_too_small importing received package", 4},
    {"CallInputBeyondItsBody",
     [](RawClient& c) {
         c.number(1);
         t_ypkg_rfcall pkg(c.identity(), "hello", 5);
         yput32(pkg.body() + 44, 1000);
         c.send(pkg);
     },
     1101, "rc = c_imp_too_small importing received package", 1101},
};

class AgentRefuses : public AgentServing, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AgentRefuses, WithItsCodeAndTextAndCallsNothing)
{
    const Refusal& r = GetParam();
    RawClient client(port_);
    ASSERT_TRUE(client.connected);
    r.send(client);
    const auto [code, text] = client.notification();
    EXPECT_EQ(code, r.code);
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(finish(), r.loopResult);
    EXPECT_EQ(echo_.calls(), 0);
    EXPECT_FALSE(agent_.isFunctionLoaded());
}

INSTANTIATE_TEST_SUITE_P(Requests, AgentRefuses, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentServing, ARequestNumberThatSkipsAheadIsTakenAndTheNextFollowsIt)
{
    RawClient client(port_);
    ASSERT_TRUE(client.connected);
    client.number(1);
    client.logon();
    EXPECT_EQ(client.notification().first, 0);
    client.call("a");
    EXPECT_EQ(client.callReply(), 1);
    client.number(5);
    client.call("b");
    EXPECT_EQ(client.callReply(), 2);
    EXPECT_EQ(agentLog_.text().find("received request number = 6"), std::string::npos);
    client.number(6);
    t_ypkg_clogoff logoff(client.identity());
    client.send(logoff);
    const auto [code, text] = client.notification();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "KWB client logoff for user <ZAQ> successful");
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(agent_.getExpectedRequestNo(), 6u);
    const std::string log = agentLog_.text();
    EXPECT_NE(log.find("received request number = 5"), std::string::npos);
    EXPECT_NE(log.find("expected request number = 3"), std::string::npos);
    EXPECT_EQ(log.find("received request number = 6"), std::string::npos);
    EXPECT_EQ(echo_.calls(), 2);
}

TEST_F(AgentServing, RepliesCarryTheirHeadersOnTheWire)
{
    RawClient client(port_);
    ASSERT_TRUE(client.connected);
    client.number(1);
    client.logon();
    EXPECT_EQ(client.notification(), std::make_pair(0, std::string("KWB client logon for user <ZAQ> successful")));
    client.call("12345");
    EXPECT_EQ(client.callReply(), 1);
    ASSERT_EQ(client.headers.size(), 3u);
    EXPECT_EQ(client.headers[0], "7A 76 74 71 04 02 00 00 BF 00 00 00 00 00 00 00 66 00 00 00 00 00 00 00");
    EXPECT_EQ(client.headers[1], "7A 76 74 71 08 01 00 00 F1 00 00 00 00 00 00 00 2F 01 00 00 01 00 00 00");
    EXPECT_EQ(client.headers[2], "7A 76 74 71 05 01 00 00 F2 00 00 00 00 00 00 00 30 01 00 00 02 00 00 00");
}

} // namespace

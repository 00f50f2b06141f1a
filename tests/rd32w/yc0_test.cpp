#include "yc0.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "iexception.h"
#include "short_second.h"
#include "ypkg.h"

namespace {

// A port that was free a moment ago: bound by the platform, then released.
int32_t freePort()
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    ServerSocket probe(0, 1, loopback.get());
    return probe.getImpl()->localPort();
}

// A conversation writing its log into memory, and a server of our own on an
// ephemeral loopback port for it to call.
class Conversation : public ::testing::Test {
protected:
    void SetUp() override
    {
        startConversation();
        loopback_.reset(InetAddress::getByName("127.0.0.1"));
        server_ = std::make_unique<ServerSocket>(0, 1, loopback_.get());
        port_ = server_->getImpl()->localPort();
    }

    void TearDown() override
    {
        peer_.reset();
        endConversation();
    }

    void startConversation()
    {
        file_ = open_memstream(&buffer_, &length_);
        log_ = std::make_unique<t_ylog>(file_, false, "$c: ");
        conv_ = std::make_unique<t_yc0>(log_.get());
    }

    void endConversation()
    {
        conv_.reset();
        log_.reset();
        fclose(file_);
        free(buffer_);
    }

    void connect()
    {
        ASSERT_EQ(conv_->call("127.0.0.1", port_), 0);
        peer_.reset(server_->accept());
    }

    std::string output()
    {
        fflush(file_);
        return std::string(buffer_, length_);
    }

    // The only record of the error stack.
    const t_yerr& onlyError()
    {
        const t_yerr* r = conv_->getErrorStack()->first();
        EXPECT_NE(r, nullptr);
        EXPECT_EQ(r ? r->next : nullptr, nullptr);
        static const t_yerr none{};
        return r ? *r : none;
    }

    std::unique_ptr<t_ylog> log_;
    std::unique_ptr<t_yc0> conv_;
    std::unique_ptr<InetAddress> loopback_;
    std::unique_ptr<ServerSocket> server_;
    std::unique_ptr<Socket> peer_;
    int32_t port_ = 0;
    FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    size_t length_ = 0;
};

TEST_F(Conversation, CallsAndMovesBytesBothWays)
{
    EXPECT_FALSE(conv_->isConnected());
    connect();
    EXPECT_TRUE(conv_->isConnected());
    conv_->snd("hello", 5, 5);
    char got[8] = {};
    peer_->receive(got, 5, true);
    EXPECT_STREQ(got, "hello");
    peer_->send("abcdef", 6);
    char back[7] = {};
    conv_->rcv(back, 6, 5);
    EXPECT_STREQ(back, "abcdef");
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);
    conv_->close();
    EXPECT_FALSE(conv_->isConnected());
    EXPECT_EQ(output(), "t_yc0::close: closing connection\n");
}

TEST_F(Conversation, TransfersWithoutAConnectionDoNothing)
{
    char buffer[4] = {'a', 'b', 'c', 'd'};
    conv_->rcv(buffer, 4, 1);
    conv_->snd(buffer, 4, 1);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);
    EXPECT_EQ(output(), "");
}

TEST_F(Conversation, ReceiveTimeoutIsError101AndThrows100)
{
    connect();
    const kwbtest::ShortSecond shortSecond;
    char buffer[4];
    try {
        conv_->rcv(buffer, sizeof buffer, 1);
        FAIL() << "no exception";
    } catch (const t_yx& x) {
        EXPECT_EQ(x.code, t_yx::timeout);
        EXPECT_STREQ(x.function, "t_yc0::rcv");
        EXPECT_STREQ(x.message, "timeout during receive");
    }
    const t_yerr& e = onlyError();
    EXPECT_EQ(e.layer, yc0Layer);
    EXPECT_EQ(e.code, yc0Timeout);
    EXPECT_STREQ(e.functionName, "t_yc0::rcv");
    EXPECT_STREQ(e.message, "timeout during receive");
    EXPECT_STREQ(e.module, "yc0.cpp 1.0");
    EXPECT_NE(output().find("t_yc0::rcv: timeout during receive\n"), std::string::npos);
    EXPECT_TRUE(conv_->isConnected());
}

TEST_F(Conversation, ReceiveFromAClosedPeerIsError100AndThrows101)
{
    connect();
    conv_->getErrorStack()->push(300, 305, "old", "f", 1, "m", "an earlier error");
    peer_.reset();
    char buffer[4];
    try {
        conv_->rcv(buffer, sizeof buffer, 5);
        FAIL() << "no exception";
    } catch (const t_yx& x) {
        EXPECT_EQ(x.code, t_yx::ioFailure);
        EXPECT_STREQ(x.message, "i/o exception during receive");
    }
    // A new error of this layer starts a fresh stack.
    const t_yerr& e = onlyError();
    EXPECT_EQ(e.code, yc0IoError);
    EXPECT_STREQ(e.message, "i/o exception during receive");
}

TEST_F(Conversation, SendToAClosedPeerIsError100AndThrows101)
{
    connect();
    peer_.reset();
    const std::string big(1 << 20, 'z');
    try {
        // The first sends may still be buffered before the reset arrives.
        for (int i = 0; i < 64; ++i)
            conv_->snd(big.data(), static_cast<int32_t>(big.size()), 5);
        FAIL() << "no exception";
    } catch (const t_yx& x) {
        EXPECT_EQ(x.code, t_yx::ioFailure);
        EXPECT_STREQ(x.function, "t_yc0::snd");
        EXPECT_STREQ(x.message, "i/o exception during send");
    }
    EXPECT_EQ(onlyError().code, yc0IoError);
}

struct CallFailure {
    const char* host;
    int32_t port; // -1: a port with nobody listening
    int32_t rc;
    const char* message;
    bool notCreated;
};

TEST_F(Conversation, CallFailuresAreReportedByCode)
{
    const int32_t closed = freePort();
    const CallFailure cases[] = {
        {"no-such-host.invalid", 80, yc0UnknownHost, "unknown host: no-such-host.invalid", false},
        {"127.0.0.1", -1, yc0IoError, "can't connect to port %d of host 127.0.0.1", true},
        {"127.0.0.1", 70000, yc0BadPort, "illegal argument exception: port number 70000 not allowed", true},
    };
    for (const CallFailure& c : cases) {
        const int32_t port = c.port == -1 ? closed : c.port;
        EXPECT_EQ(conv_->call(c.host, port), c.rc) << c.message;
        EXPECT_FALSE(conv_->isConnected());
        char expected[128];
        snprintf(expected, sizeof expected, c.message, port);
        const t_yerr& e = onlyError();
        EXPECT_EQ(e.code, c.rc);
        EXPECT_STREQ(e.functionName, "t_yc0::call");
        EXPECT_STREQ(e.message, expected);
        const std::string log = output();
        EXPECT_NE(log.find(std::string("t_yc0::call: ") + expected + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("t_yc0::call: socket was not created\n") != std::string::npos, c.notCreated) << log;
        endConversation();
        startConversation();
    }
}

TEST_F(Conversation, CallWithoutAHostReachesTheLocalHost)
{
    // Listening on every local address, whichever the local host's is.
    ServerSocket any(0, 1);
    ASSERT_EQ(conv_->call(nullptr, any.getImpl()->localPort()), 0);
    std::unique_ptr<Socket> accepted(any.accept());
    EXPECT_TRUE(conv_->isConnected());
}

TEST_F(Conversation, ListenKeepsItsServerSocketForTheNextListen)
{
    const int32_t port = freePort();
    {
        const kwbtest::ShortSecond shortSecond;
        EXPECT_EQ(conv_->listen(port, 1), yc0Timeout);
    }
    EXPECT_FALSE(conv_->isConnected());
    EXPECT_STREQ(onlyError().message, ("timeout on port " + std::to_string(port)).c_str());
    // The listener holds the port until close, and its socket stays bound
    // after it.
    EXPECT_EQ(conv_->probePort(port), yc0IoError);
    conv_->close();
    EXPECT_EQ(conv_->probePort(port), yc0IoError);

    // The kept socket queues the call before anyone accepts.
    Socket client("127.0.0.1", port);
    t_yc0 second(log_.get());
    ASSERT_EQ(second.listen(port, 5), 0);
    EXPECT_TRUE(second.isConnected());
    client.send("ping", 4);
    char got[5] = {};
    second.rcv(got, 4, 5);
    EXPECT_STREQ(got, "ping");
}

TEST_F(Conversation, ListenOnABadOrBusyPort)
{
    EXPECT_EQ(conv_->listen(-5, 1), yc0BadPort);
    EXPECT_STREQ(onlyError().message, "illegal argument exception: port number -5 not allowed");
    EXPECT_EQ(conv_->listen(port_, 1), yc0IoError);
    EXPECT_STREQ(onlyError().message, ("i/o exception: port " + std::to_string(port_) + " not available").c_str());
    EXPECT_STREQ(onlyError().functionName, "t_yc0::listen");
    // The socket exception's own lines reach the log through the hook.
    EXPECT_NE(output().find("KwbExceptionLogFn: (xl) IOException exception thrown.\n"), std::string::npos);
}

TEST_F(Conversation, ProbePortReportsNoError)
{
    log_->setMask(ylogError);
    EXPECT_EQ(conv_->probePort(freePort()), 0);
    EXPECT_EQ(conv_->probePort(port_), yc0IoError);
    EXPECT_EQ(conv_->probePort(65536), yc0BadPort);
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);
    EXPECT_EQ(output(), "");
}

TEST_F(Conversation, LoopbackTextFollowsTheIpSupport)
{
    char text[16];
    EXPECT_EQ(conv_->loopbackText(text), text);
    EXPECT_STREQ(text, InetAddress::getIpSupportState() == 3 ? "::1" : "127.0.0.1");
}

struct ExceptionLine {
    int kind;
    const char* format;
    uint32_t mask;
    const char* expected;
};

TEST_F(Conversation, ExceptionLinesGoToTheCurrentLog)
{
    const ExceptionLine cases[] = {
        {0, "lost %d\n", ylogException, "KwbExceptionLogFn: (xl) lost 7\n"},
        {1, "detail %d", ylogExceptionDebug, "KwbExceptionLogFn: (xd) detail 7\n"},
        {2, "other %d\n\n", ylogException, "KwbExceptionLogFn: other 7\n\n"},
        {1, "hidden %d", ylogException, ""},
    };
    EXPECT_EQ(exceptionLogHook.load(), KwbExceptionLogFn);
    for (const ExceptionLine& c : cases) {
        const size_t before = output().size();
        log_->setMask(c.mask);
        KwbExceptionLogFn(c.kind, c.format, 7);
        EXPECT_EQ(output().substr(before), c.expected) << c.format;
    }
}

TEST_F(Conversation, TheLastConversationToActOwnsTheCurrentLog)
{
    t_ylog other(nullptr, false);
    {
        t_yc0 second(&other);
        EXPECT_EQ(t_yc0CurrentLog(), &other);
        char none[1];
        conv_->rcv(none, 1, 1);
        EXPECT_EQ(t_yc0CurrentLog(), log_.get());
    }
    EXPECT_EQ(t_yc0CurrentLog(), nullptr);
    KwbExceptionLogFn(0, "nobody hears this");
    EXPECT_EQ(output(), "");
}

// A conversation that acts and ends on another thread, as a peer of the
// tests does, neither takes this thread's current log nor clears it.
TEST_F(Conversation, EachThreadHasItsOwnCurrentLog)
{
    char none[1];
    conv_->rcv(none, 1, 1);
    std::thread([] {
        t_ylog other(nullptr, false);
        {
            t_yc0 peer(&other);
            EXPECT_EQ(t_yc0CurrentLog(), &other);
        }
        EXPECT_EQ(t_yc0CurrentLog(), nullptr);
    }).join();
    EXPECT_EQ(t_yc0CurrentLog(), log_.get());
    log_->setMask(ylogException);
    const size_t before = output().size();
    KwbExceptionLogFn(0, "still heard");
    EXPECT_EQ(output().substr(before), "KwbExceptionLogFn: (xl) still heard\n");
}

} // namespace

/*
 * Runs the socket classes against real loopback connections and checks the bytes they move, the
 * time-outs they keep and the exceptions they throw. Most tests share a fixture that listens on a
 * port chosen by the platform, connects a client and accepts the other side, so a test can act as
 * both ends. The remaining tests build sockets that must fail and look at the error. Failures are
 * told apart by exception class, error number and text, and in some tests by the function recorded
 * as the place of the throw.
 */
#include "socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "iexception.h"
#include "plat/clock.h"
#include "plat/driver.h"
#include "plat/wm.h"

namespace {

// A server of our own on an ephemeral loopback port, one client connected
// to it and the server's side of that connection. The socket classes log
// as they do alone: without the hook that a conversation constructed
// earlier in the process installed.
class Loopback : public ::testing::Test {
protected:
    // The order matters: the port is known only once the server is bound, and the client needs it
    // to connect. Connecting before accept works on one thread because the listening socket queues
    // the finished connection until accept takes it.
    void SetUp() override
    {
        keptHook = exceptionLogHook;
        exceptionLogHook = nullptr;
        address.reset(InetAddress::getByName("127.0.0.1"));
        server = std::make_unique<ServerSocket>(0, 1, address.get());
        port = server->getImpl()->localPort();
        ASSERT_GT(port, 0);
        client = std::make_unique<Socket>("127.0.0.1", port);
        peer.reset(server->accept());
    }
    // Runs before the fixture's members are destroyed, so the sockets close with the earlier hook
    // back in place.
    void TearDown() override { exceptionLogHook = keptHook; }

    ExceptionLogFn keptHook = nullptr;
    std::unique_ptr<InetAddress> address;
    std::unique_ptr<ServerSocket> server;
    std::unique_ptr<Socket> client;
    std::unique_ptr<Socket> peer;
    int port = 0;
};

TEST_F(Loopback, SendsAllAndReceivesFully)
{
    // The values repeat only every 256 bytes, since 7 is odd, so a stretch that is out of place by
    // less than that shows up in the comparison. The send finishes before the receive starts, on
    // the same thread.
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    client->send(big.data(), static_cast<int>(big.size()));
    std::string got(big.size(), '\0');
    EXPECT_EQ(peer->receive(got.data(), static_cast<int>(got.size()), true), static_cast<int>(big.size()));
    EXPECT_EQ(got, big);
}

TEST_F(Loopback, PartialReceiveReturnsWhatArrived)
{
    client->send("abc", 3);
    char got[16] = {};
    // Loopback delivers the three bytes as one piece, and a partial receive
    // never waits for more than its first piece.
    const int n = peer->receive(got, sizeof got, false);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 3);
    EXPECT_EQ(std::string(got, static_cast<size_t>(n)), std::string("abc", static_cast<size_t>(n)));
}

TEST_F(Loopback, ExactReceiveWaitsForEveryPiece)
{
    // The exact receive has to go on through three pieces, 3 + 4 + 2 = 9 bytes, sent with pauses
    // of 30 ms. The time-out of 5 seconds only keeps a broken receive from hanging the test.
    client->setSoTimeout(5000);
    std::thread sender([this] {
        for (const char* piece : {"aaa", "bbbb", "cc"}) {
            peer->send(piece, static_cast<int>(std::strlen(piece)));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    char got[10] = {};
    const int n = client->receive(got, 9, true);
    sender.join();
    EXPECT_EQ(n, 9);
    EXPECT_STREQ(got, "aaabbbbcc");
}

TEST_F(Loopback, PartialReceiveEndsAfterTheFirstPiece)
{
    client->setSoTimeout(5000);
    char got[10] = {};
    peer->send("aaa", 3);
    // Asked for up to 9 bytes, the partial receive returns the 3 that are there. The exact one
    // then collects the other 6 from two sends, 4 + 2, behind them. The tenth byte of the buffer
    // stays zero and ends the string.
    EXPECT_EQ(client->receive(got, 9, false), 3);
    peer->send("bbbb", 4);
    peer->send("cc", 2);
    EXPECT_EQ(client->receive(got + 3, 6, true), 6);
    EXPECT_STREQ(got, "aaabbbbcc");
}

TEST_F(Loopback, DescriptionsNameBothEnds)
{
    EXPECT_EQ(client->getDescription(), "Socket<addr=" + std::string(address->getHostName()) +
                                            "/127.0.0.1,port=" + std::to_string(port) +
                                            ",localport=" + std::to_string(client->getImpl()->localPort()) + ">");
    EXPECT_EQ(peer->getImpl()->remotePort(), client->getImpl()->localPort());
    EXPECT_EQ(peer->getImpl()->localPort(), port);
    EXPECT_STREQ(peer->getImpl()->localAddress()->getNumericAddress(), "127.0.0.1");
    // The server describes itself by the port it was asked for, 0, while its implementation object
    // names the port it was really given. The comma in the search text keeps a port such as 4000
    // from matching 40001.
    EXPECT_EQ(std::string(server->getDescription()), "ServerSocket<INET-addr=127.0.0.1,localport=0>");
    EXPECT_NE(std::string(server->getImpl()->getDescription()).find("localport=" + std::to_string(port) + ","),
              std::string::npos);
}

TEST_F(Loopback, AvailableCountsWaitingBytes)
{
    client->send("12345", 5);
    char one;
    // Waiting for the first byte makes sure the data has arrived before available() is asked; 5
    // sent less 1 read leaves 4.
    peer->receive(&one, 1, true);
    EXPECT_EQ(peer->getImpl()->available(), 4);
}

TEST_F(Loopback, PeerClosingBeforeAnyByteIsSilent)
{
    // A close between messages is an ordinary end: the caller still gets the exception, number 20,
    // but nothing may reach standard error. With the hook removed in SetUp, standard error is
    // where a logged exception would appear.
    peer->close();
    char got[4];
    ::testing::internal::CaptureStderr();
    try {
        client->receive(got, sizeof got, true);
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 20);
        const std::string text = e.text();
        EXPECT_EQ(text, "Connection(" + std::string(client->getImpl()->getDescription()) + ") closed.");
        EXPECT_EQ(std::string(e.location(0).functionName), "SocketImpl::receive");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(Loopback, PeerClosingMidMessageIsLogged)
{
    // Two of the four wanted bytes arrive before the close, so the message is broken off and,
    // unlike a close before any byte, the exception is logged.
    peer->send("ab", 2);
    peer->close();
    char got[4];
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(client->receive(got, sizeof got, true), IOException);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("IOException exception thrown."), std::string::npos);
}

TEST_F(Loopback, ReceiveTimeOut)
{
    // Nothing is sent, so the wait runs its full 100 ms. The exception comes from the waiting
    // helper, which is why the location names waitSocket and not receive.
    client->setSoTimeout(100);
    char got[4];
    try {
        client->receive(got, sizeof got, true);
        FAIL() << "no time-out";
    } catch (const InterruptedException& e) {
        EXPECT_EQ(e.errorId(), 1);
        EXPECT_EQ(std::string(e.text()), "Timeout of 100 ms on socket(" +
                                             std::string(client->getImpl()->getDescription()) +
                                             ") exceeded during Socket:: receive()");
        EXPECT_STREQ(e.location(0).functionName, "SocketImpl::waitSocket");
    }
    // Data that arrives within the time-out is received.
    peer->send("xy", 2);
    EXPECT_EQ(client->receive(got, 2, true), 2);
}

// Timer callbacks are plain functions and cannot capture a test's locals, so they record their
// times here. The test clears both lists before it sets its timers.
std::vector<uint64_t> onceTicks;
std::vector<uint64_t> repeatingTicks;

void onceTick(HWND, UINT, UINT_PTR id, DWORD)
{
    onceTicks.push_back(plat_clockNow());
    // A timer repeats until it is killed, so this one removes itself in its first call.
    KillTimer(nullptr, id);
}

void repeatingTick(HWND, UINT, UINT_PTR, DWORD)
{
    repeatingTicks.push_back(plat_clockNow());
}

// The time-out is counted on the platform clock, and the timers (the host
// watchdog among them) run while the receive waits.
TEST_F(Loopback, ReceiveTimeOutRunsTimersOnThePlatformClock)
{
    // From 0, the clock has to reach exactly 1500. The 500 ms timer then fires at 500, 1000 and
    // 1500, the last one at the very moment the time-out ends, and the other timer fires once at
    // 1000.
    plat_useVirtualClock(0);
    onceTicks.clear();
    repeatingTicks.clear();
    SetTimer(nullptr, 0, 1000, onceTick);
    SetTimer(nullptr, 0, 500, repeatingTick);
    client->setSoTimeout(1500);
    char got[4];
    // The text is kept for later rather than checked in the handler, and the time is read before
    // the real clock returns, so the clean-up comes ahead of the checks.
    std::string text;
    try {
        client->receive(got, sizeof got, true);
    } catch (const InterruptedException& e) {
        text = e.text();
    }
    const uint64_t now = plat_clockNow();
    plat_resetWindows();
    plat_useRealClock();
    EXPECT_EQ(text, "Timeout of 1500 ms on socket(" + std::string(client->getImpl()->getDescription()) +
                        ") exceeded during Socket:: receive()");
    EXPECT_EQ(now, 1500u);
    EXPECT_EQ(onceTicks, (std::vector<uint64_t>{1000}));
    EXPECT_EQ(repeatingTicks, (std::vector<uint64_t>{500, 1000, 1500}));
}

TEST_F(Loopback, NegativeTimeOutKeepsTheOldOne)
{
    client->setSoTimeout(50);
    try {
        client->setSoTimeout(-1);
        FAIL();
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(e.errorId(), 8);
        EXPECT_STREQ(e.text(), "Invalid timeout specification < 0");
        EXPECT_STREQ(e.location(0).functionName, "Socket::setSoTimeout");
        // Where it was thrown, not where the throwing helper lies, and
        // within the tree rather than the build machine's folder.
        EXPECT_STREQ(e.location(0).fileName, "src/rd32w/socket/socket.cpp");
        EXPECT_GT(e.location(0).lineNumber, 0);
    }
    // The refused call must leave the 50 ms set before it in force.
    EXPECT_EQ(client->getImpl()->getOption(SocketImpl::optionTimeout), 50);
}

TEST_F(Loopback, AcceptTimeOut)
{
    // SetUp has already accepted the only client, so no connection is waiting and accept can end
    // only by its time-out.
    server->setSoTimeout(50);
    try {
        std::unique_ptr<Socket> none(server->accept());
        FAIL();
    } catch (const InterruptedException& e) {
        EXPECT_NE(std::string(e.text()).find("exceeded during accept()"), std::string::npos);
    }
}

TEST_F(Loopback, SendToClosedPeerFails)
{
    peer.reset();
    const std::string data(1 << 20, 'x');
    try {
        // The first sends after the peer has closed may still succeed, because the kernel takes
        // the data before it learns of the close. Up to 64 sends of 1 MiB give the failure time to
        // come back.
        for (int i = 0; i < 64; ++i)
            client->send(data.data(), static_cast<int>(data.size()));
        FAIL() << "the send never failed";
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 4);
        EXPECT_EQ(std::string(e.text()).rfind("A send(SocketImpl<", 0), 0u) << e.text();
    }
}

// One bad call and the error it must raise. The call is a plain function pointer, so the lambdas
// in the table cannot capture and get the socket as their argument.
struct ArgumentCase {
    const char* name;
    void (*call)(Socket&);
    int errorId;
    const char* text;
};

TEST_F(Loopback, InvalidArguments)
{
    // Ports are refused just outside their range: 65536 is one above the largest 16-bit number and
    // -1 one below zero. A null buffer is an error only with a length above zero, as the two calls
    // after the loop show.
    const ArgumentCase cases[] = {
        {"send null", [](Socket& s) { s.send(nullptr, 1); }, 7, "Send buffer == NULL"},
        {"receive null", [](Socket& s) { s.receive(nullptr, 1, true); }, 7, "Receive buffer == NULL"},
        {"connect port", [](Socket& s) { s.getImpl()->connect(s.getImpl()->remoteAddress(), 65536); }, 1,
         "Illegal port number specified"},
        {"connect null", [](Socket& s) { s.getImpl()->connect(nullptr, 1); }, 7, "InetAddress==NULL."},
        {"bind port", [](Socket& s) { s.getImpl()->bind(nullptr, -1); }, 1, "Illegal port number specified"},
        {"create kind", [](Socket& s) { s.getImpl()->create(2); }, 3, "Invalid socket family/type"},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call(*client);
            ADD_FAILURE() << "no exception";
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(e.errorId(), c.errorId);
            EXPECT_STREQ(e.text(), c.text);
            EXPECT_EQ(e.severity(), 0);
        }
    }
    // Nothing to send or receive is no error.
    client->send(nullptr, 0);
    EXPECT_EQ(client->receive(nullptr, 0, true), 0);
}

TEST(SocketConstruction, StreamFlagFalseIsRefused)
{
    try {
        // The error is an illegal argument, number 4, and not the failed connection, number 6,
        // that a port without a listener gives.
        Socket s("127.0.0.1", 1, false);
        FAIL();
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(e.errorId(), 4);
        EXPECT_STREQ(e.text(), "Deprecated CTOR: stream=0.");
        EXPECT_STREQ(e.location(0).functionName, "Socket::Socket");
    }
}

TEST(SocketConstruction, RefusedConnection)
{
    int port;
    {
        // A port that was just free and has no listener now.
        std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
        // Port 0 makes the platform pick a free port. The probe is destroyed at the end of the
        // block, which frees the number again before the connect.
        ServerSocket probe(0, 1, loopback.get());
        port = probe.getImpl()->localPort();
    }
    try {
        Socket s("127.0.0.1", port);
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 6);
        EXPECT_EQ(std::string(e.text()).rfind("INET connect(SocketImpl<Binding=", 0), 0u) << e.text();
        EXPECT_NE(std::string(e.text()).find(std::string(" : ") + std::strerror(ECONNREFUSED)), std::string::npos);
    }
}

// A socket bound to the port it connects to meets itself, as a connect
// in the range of local ports may by chance: refused like a port with no
// listener.
TEST(SocketConstruction, AConnectionThatMeetsItselfIsRefused)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    int port;
    {
        ServerSocket probe(0, 1, loopback.get());
        port = probe.getImpl()->localPort();
    }
    // The socket is put together by hand because the bind must come between create and connect:
    // only with its local port fixed to the target port can it reach itself.
    SocketImpl impl;
    impl.create(SocketImpl::ipv4Stream);
    impl.bind(loopback.get(), port);
    try {
        impl.connect(loopback.get(), port);
        FAIL() << "connected to itself";
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 6);
        EXPECT_NE(std::string(e.text()).find("met itself"), std::string::npos) << e.text();
    }
}

TEST(SocketConstruction, UnknownHost)
{
    try {
        // Names ending in .invalid are reserved and do not resolve, so the test needs no
        // particular name server.
        Socket s("no-such-host.invalid", 80);
        FAIL();
    } catch (const UnknownHostException& e) {
        EXPECT_EQ(e.errorId(), 1);
        EXPECT_STREQ(e.text(), "Nameserver could not resolve no-such-host.invalid");
        EXPECT_STREQ(e.location(0).functionName, "InetAddress::getByName");
    }
}

TEST(ServerSocketConstruction, PortInUseIsABindFailure)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    ServerSocket first(0, 1, loopback.get());
    try {
        // The first server still holds the port on the same address, so the second fails at its
        // bind, number 5. The availability check must agree and report the port as taken.
        ServerSocket second(first.getImpl()->localPort(), 1, loopback.get());
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 5);
        EXPECT_EQ(std::string(e.text()).rfind("An INET bind(SocketImpl<localport=", 0), 0u) << e.text();
    }
    EXPECT_FALSE(InetAddress::isLocalPortAvailable(first.getImpl()->localPort(), true, loopback.get()));
}

} // namespace

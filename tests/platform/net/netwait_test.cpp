// Blocking socket calls run the due timers while they wait, on the virtual
// clock, as the host watchdog needs.
#include "plat/winsock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/clock.h"
#include "plat/driver.h"
#include "plat/wm.h"
#include "winsock_fixture.h"

namespace {

// What the timer callbacks saw, and the socket a closing one closes.
struct Ticks {
    std::vector<uint64_t> once;
    std::vector<uint64_t> repeating;
    // Set by closeAfter together with the flag below, so the pair describes the closer armed last.
    SOCKET closing = INVALID_SOCKET;
    bool closed = false;
    SOCKET sending = INVALID_SOCKET;
};

// A timer callback gets no pointer of its own here, so the callbacks and the tests share this
// global; SetUp resets it before each test.
Ticks ticks;

// A timer set with SetTimer repeats until it is killed, so the callback kills its own id to run
// once.
void onceTick(HWND, UINT, UINT_PTR id, DWORD)
{
    ticks.once.push_back(plat_clockNow());
    KillTimer(nullptr, id);
}

void repeatingTick(HWND, UINT, UINT_PTR, DWORD)
{
    ticks.repeating.push_back(plat_clockNow());
}

// Kills itself first, because a second run would close a handle that is already gone. The flag
// tells TearDown to leave that socket alone.
void closingTick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    closesocket(ticks.closing);
    ticks.closed = true;
}

void sendingTick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    send(ticks.sending, "x", 1, 0);
}

class BlockingHook : public kwbtest::Winsock {
protected:
    void SetUp() override
    {
        // The layer must be started before a socket can be made, and the clock starts at 0 so that
        // the tests can name exact times.
        Winsock::SetUp();
        plat_useVirtualClock(0);
        ticks = Ticks{};
        server = listener();
        connectPair(client, peer);
    }
    void TearDown() override
    {
        plat_resetWindows();
        plat_useRealClock();
        // Runs before the base class stops the layer. A socket a timer has closed is skipped,
        // since its handle is no longer valid.
        for (SOCKET s : {server, client, peer})
            if (s != INVALID_SOCKET && !closedByTimer(s))
                closesocket(s);
        Winsock::TearDown();
    }

    // Two ends of a connection through the fixture's listener.
    void connectPair(SOCKET& near, SOCKET& far)
    {
        near = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to = loopback(boundPort(server));
        // The connect finishes before the accept because the listener's backlog holds the
        // connection, so one thread can make both ends.
        ASSERT_EQ(connect(near, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        far = accept(server, nullptr, nullptr);
        ASSERT_NE(far, INVALID_SOCKET);
    }

    // Ends a wait that nothing else ends, so that a fault fails the test
    // instead of hanging it.
    static UINT_PTR closeAfter(SOCKET s, UINT ms)
    {
        // One closer is tracked at a time; a second call changes which socket an earlier, still
        // pending timer would close.
        ticks.closing = s;
        ticks.closed = false;
        return SetTimer(nullptr, 0, ms, closingTick);
    }
    static bool closedByTimer(SOCKET s) { return ticks.closed && ticks.closing == s; }

    SOCKET server = INVALID_SOCKET;
    SOCKET client = INVALID_SOCKET;
    SOCKET peer = INVALID_SOCKET;
};

TEST_F(BlockingHook, PollRunsDueTimersAndTimesOutOnTheClock)
{
    SetTimer(nullptr, 0, 1000, onceTick);
    const UINT_PTR repeating = SetTimer(nullptr, 0, 500, repeatingTick);
    WSAPOLLFD wait{peer, static_cast<SHORT>(POLLRDNORM), 0};
    // The repeating timer's fourth tick falls on the timeout itself, 4 * 500 = 2000, and still
    // runs before the poll gives up.
    EXPECT_EQ(WSAPoll(&wait, 1, 2000), 0);
    EXPECT_EQ(plat_clockNow(), 2000u);
    EXPECT_EQ(ticks.once, (std::vector<uint64_t>{1000}));
    EXPECT_EQ(ticks.repeating, (std::vector<uint64_t>{500, 1000, 1500, 2000}));

    // A killed timer no longer runs.
    EXPECT_TRUE(KillTimer(nullptr, repeating));
    EXPECT_EQ(WSAPoll(&wait, 1, 1500), 0);
    EXPECT_EQ(plat_clockNow(), 3500u);
    EXPECT_EQ(ticks.repeating.size(), 4u);
    EXPECT_EQ(ticks.once.size(), 1u);
}

TEST_F(BlockingHook, ReceiveWaitsThroughTimers)
{
    SetTimer(nullptr, 0, 500, repeatingTick);
    ticks.sending = client;
    SetTimer(nullptr, 0, 1200, sendingTick);
    closeAfter(peer, 60000);
    char got = 0;
    // Ticks come at 500 and 1000, and the byte sent at 1200 ends the wait before the tick due at
    // 1500.
    ASSERT_EQ(recv(peer, &got, 1, 0), 1);
    EXPECT_EQ(got, 'x');
    EXPECT_EQ(plat_clockNow(), 1200u);
    EXPECT_EQ(ticks.repeating, (std::vector<uint64_t>{500, 1000}));
}

TEST_F(BlockingHook, TimerClosingTheSocketEndsTheWait)
{
    // accept gives a SOCKET and the others an int, so the lambda for accept maps its failure to
    // SOCKET_ERROR and one check serves all three.
    struct Case {
        const char* call;
        int (*wait)(SOCKET);
    } cases[] = {
        {"recv",
         [](SOCKET s) {
             char c;
             return recv(s, &c, 1, 0);
         }},
        {"WSAPoll",
         [](SOCKET s) {
             WSAPOLLFD wait{s, static_cast<SHORT>(POLLRDNORM), 0};
             return WSAPoll(&wait, 1, 5000);
         }},
        {"accept", [](SOCKET s) { return accept(s, nullptr, nullptr) == INVALID_SOCKET ? SOCKET_ERROR : 0; }},
    };
    for (const Case& c : cases) {
        SOCKET near = INVALID_SOCKET;
        SOCKET far = INVALID_SOCKET;
        if (std::string(c.call) == "accept") {
            far = listener();
        } else {
            connectPair(near, far);
        }
        const UINT_PTR repeating = SetTimer(nullptr, 0, 500, repeatingTick);
        closeAfter(far, 700);
        const uint64_t start = plat_clockNow();
        ticks.repeating.clear();
        EXPECT_EQ(c.wait(far), SOCKET_ERROR) << c.call;
        EXPECT_EQ(WSAGetLastError(), WSAEINTR) << c.call;
        EXPECT_EQ(plat_clockNow() - start, 700u) << c.call;
        // Counted from the start of the case, 500 falls within the 700 waited and 1000 does not.
        EXPECT_EQ(ticks.repeating.size(), 1u) << c.call;
        KillTimer(nullptr, repeating);
        EXPECT_TRUE(closedByTimer(far)) << c.call;
        if (near != INVALID_SOCKET)
            closesocket(near);
    }
}

// A full backlog leaves a connect waiting for an answer that does not come;
// the timers run meanwhile and one of them ends it.
TEST_F(BlockingHook, ConnectWaitsThroughTimers)
{
    sockaddr_in to = loopback(boundPort(server));
    std::vector<SOCKET> queued;
    bool interrupted = false;
    // How many connects the system takes beyond the backlog asked for varies, so sockets are added
    // until one has to wait.
    for (int i = 0; i < 8 && !interrupted; ++i) {
        const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        ticks.repeating.clear();
        const UINT_PTR repeating = SetTimer(nullptr, 0, 100, repeatingTick);
        const UINT_PTR closer = closeAfter(s, 1000);
        const uint64_t start = plat_clockNow();
        const int r = connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
        KillTimer(nullptr, repeating);
        if (r == 0) {
            // Left running, this timer would fire during a later wait and close whichever socket
            // closeAfter names by then.
            KillTimer(nullptr, closer);
            queued.push_back(s);
            continue;
        }
        interrupted = true;
        EXPECT_TRUE(closedByTimer(s));
        EXPECT_EQ(WSAGetLastError(), WSAEINTR);
        EXPECT_EQ(plat_clockNow() - start, 1000u);
        // Ticks from 100 to 1000 make ten; the last is due at the same moment as the closer.
        EXPECT_EQ(ticks.repeating.size(), 10u);
    }
    EXPECT_TRUE(interrupted) << "every connect was taken into the backlog";
    for (SOCKET s : queued)
        closesocket(s);
}

} // namespace

// A request's time limits: the receive time-out of a stalled reply and the
// overall deadline of a reply that trickles in.
#include "perf/dxrquery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "iexception.h"
#include "inetaddress.h"
#include "perfserver.h"
#include "plat/clock.h"
#include "socket.h"
#include "socketimpl.h"
#include "support/fixed_zone.h"
#include "support/virtual_clock.h"

namespace {

// The setting of the overall deadline for one test.
class DeadlineSetting {
public:
    explicit DeadlineSetting(const char* ms) { ::setenv("QAVKWB_PERF_DEADLINE_MS", ms, 1); }
    ~DeadlineSetting() { ::unsetenv("QAVKWB_PERF_DEADLINE_MS"); }
    DeadlineSetting(const DeadlineSetting&) = delete;
    DeadlineSetting& operator=(const DeadlineSetting&) = delete;
};

DxrConnect connectTo(int port)
{
    DxrConnect connect{};
    std::strcpy(connect.host, "127.0.0.1");
    connect.port = port;
    connect.user = "u";
    connect.password = "p";
    return connect;
}

void expectReceiveFailedTwice(int32_t code, const DxrConnect& connect)
{
    EXPECT_EQ(code, 20);
    EXPECT_STREQ(connect.errorName, "IOException");
    EXPECT_NE(std::strstr(connect.errorText, "Recv() call for 'SocketImpl<Binding=127.0.0.1"), nullptr)
        << connect.errorText;
    EXPECT_EQ(connect.errorId, 3);
    EXPECT_EQ(connect.socket, nullptr);
}

// One query against a stand-in that stalls its reply for stallMs of real
// time: it fails in both tries as a receive failure; returns how many
// requests reached the stand-in.
size_t queryAStalledServer(int stallMs)
{
    kwbperfd::Reply stalled;
    stalled.policy = kwbperfd::Reply::Policy::stall;
    stalled.stallMs = stallMs;
    kwbperfd::ReplyTable table;
    table.answer("/dxr/index.xml", kwbperfd::ReplyTable::anyQuery, stalled);
    kwbperfd::PerfServer server(table);
    DxrConnect connect = connectTo(server.port());
    DxrRequest request{};
    request.pathIndex = 1;
    char buffer[64];
    DxrResponse response{-1, sizeof buffer, buffer};
    expectReceiveFailedTwice(dxrQuery(&connect, &request, &response, 1), connect);
    return server.requests().size();
}

// A peer that takes each request and answers one byte at a time, moving
// the virtual clock 10 s before each byte, until the client goes or the
// bytes run out (then it closes, which also fails the client, but with all
// of them sent).
class TricklingPeer {
public:
    static constexpr int maxBytes = 200;

    TricklingPeer()
        : address_(InetAddress::getByName("127.0.0.1")), listener_(0, 2, address_.get()), thread_([this] { run(); })
    {
    }
    ~TricklingPeer()
    {
        if (thread_.joinable())
            thread_.join();
    }
    TricklingPeer(const TricklingPeer&) = delete;
    TricklingPeer& operator=(const TricklingPeer&) = delete;

    int port() const { return listener_.getImpl()->localPort(); }
    // The bytes sent on each of the two connections; read after the join.
    int sent[2] = {0, 0};

    void join() { thread_.join(); }

private:
    void run()
    {
        for (int& count : sent) {
            try {
                std::unique_ptr<Socket> connection(listener_.accept());
                char request[4096];
                connection->receive(request, sizeof request, false);
                while (count < maxBytes) {
                    plat_advanceClock(10000);
                    connection->send("H", 1);
                    ++count;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            } catch (const IException&) {
                // the client went
            }
        }
    }

    std::unique_ptr<InetAddress> address_;
    ServerSocket listener_;
    std::thread thread_;
};

TEST(DxrQueryDeadline, AReplyTricklingInFailsAtTheDeadlineAndIsRetriedOnce)
{
    kwbtest::FixedZone zone("UTC0");
    auto peer = std::make_unique<TricklingPeer>();
    DxrConnect connect = connectTo(peer->port());
    DxrRequest request{};
    char buffer[64];
    DxrResponse response{-1, sizeof buffer, buffer};
    int32_t code = dxrQuery(&connect, &request, &response, 1);
    peer->join();
    expectReceiveFailedTwice(code, connect);
    // 99 s of clock time in steps of 10 s: the tenth byte passes the
    // deadline; a few more go before the peer sees the client gone.
    EXPECT_LT(peer->sent[0], TricklingPeer::maxBytes);
    EXPECT_LT(peer->sent[1], TricklingPeer::maxBytes);
    EXPECT_GE(peer->sent[0], 10);
    EXPECT_EQ(response.status, -1);
}

TEST(DxrQueryDeadline, AStalledReplyFailsAtAShortDeadlineAndIsRetriedOnce)
{
    DeadlineSetting setting("300");
    const size_t requests = queryAStalledServer(5000);
    EXPECT_GE(requests, 1u);
}

// The socket waits count on the platform clock: under the virtual clock the
// default 99 s time-out passes while the stand-in is still stalling.
TEST(DxrQueryDeadline, AStallPastTheReceiveTimeOutOnTheVirtualClock)
{
    const kwbtest::VirtualClock clock;
    const size_t requests = queryAStalledServer(3000);
    EXPECT_GE(plat_clockNow(), 2u * 99000u);
    EXPECT_GE(requests, 1u);
}

} // namespace

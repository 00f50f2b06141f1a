#include "packagepeer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat/clock.h"
#include "scripted_peer.h"
#include "support/memory_log.h"
#include "support/virtual_clock.h"
#include "ypkgs.h"

namespace {

using kwbtest::MemoryLog;
using kwbtest::ScriptedPeer;

std::string zeros(size_t n)
{
    return std::string(2 * n, '0');
}

// What one receive of a client conversation ends with when the peer answers
// its message with the faults of the script.
struct FaultCase {
    std::string name;
    std::string faults;
    int32_t rc;
};

// The peer plays on its own thread; the client sends a message and takes
// the peer's answer, `receives` packages of it. Returns the last receive's
// code, and the import code of the first package received in *imported.
int32_t receiveFromPeer(const std::string& faults, uint32_t rcvTimeout, int32_t* imported, std::string* clientLog,
                        int receives = 1)
{
    ScriptedPeer peer("expect 103\n" + faults + "send 103 0 0 " + zeros(t_ypkg1::bodySize) + "\n");
    MemoryLog log;
    int32_t rc = -1;
    *imported = -1;
    {
        t_yc1 client(&log.log);
        client.setReceiveTimeout(rcvTimeout);
        client.setSendTimeout(10);
        if (client.call(ScriptedPeer::address, peer.port()) == 0) {
            t_ypkg1 msg(ypkgMessage);
            msg.setText("hello");
            msg.exp();
            EXPECT_EQ(client.sndp(msg, false), 0);
            t_ypkg got(0u);
            rc = client.rcvp(got);
            if (rc == 0) {
                t_ypkg1 reply(got);
                *imported = reply.imp();
                for (int i = 1; i < receives && rc == 0; ++i)
                    rc = client.rcvp(got);
            }
        }
    }
    peer.finish();
    if (clientLog)
        *clientLog = log.text();
    return rc;
}

// Every way the answer can break ends the receive with its own code.
TEST(PackagePeer, EveryFaultOfAnAnswerEndsTheReceiveWithItsCode)
{
    std::vector<FaultCase> cases;
    for (uint32_t k = 0; k < t_yhdr::size; ++k)
        cases.push_back(
            {"close after header byte " + std::to_string(k), "closeafter " + std::to_string(k) + "\n", yc1RcvIo});
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t k = t_yhdr::size + t_ypkg1::bodySize * i / 8;
        cases.push_back(
            {"close after body point " + std::to_string(i), "closeafter " + std::to_string(k) + "\n", yc1RcvIo});
    }
    for (int i = 0; i < 4; ++i)
        cases.push_back({"magic byte " + std::to_string(i), "flip " + std::to_string(i) + "\n", yc1BadHeader});
    cases.push_back({"length beyond the cap", "flip 7\n", yc1BadLength});
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t imported = 0;
        EXPECT_EQ(receiveFromPeer(c.faults, 10, &imported, nullptr), c.rc);
    }
}

TEST(PackagePeer, ABrokenChecksumIsFoundByTheImport)
{
    int32_t imported = 0;
    EXPECT_EQ(receiveFromPeer("flip 8\n", 10, &imported, nullptr), 0);
    EXPECT_EQ(imported, t_ypkg::impChecksum);
}

TEST(PackagePeer, ADuplicateIsTakenAndLogged)
{
    int32_t imported = -1;
    std::string log;
    EXPECT_EQ(receiveFromPeer("send 103 0 0 " + zeros(t_ypkg1::bodySize) + "\n", 10, &imported, &log, 2), 0);
    EXPECT_EQ(imported, 0);
    EXPECT_NE(log.find("received package sequence number = 0, expected was 1"), std::string::npos) << log;
}

// The client's time-out passes on the virtual clock while the peer stalls
// until the client has gone.
TEST(PackagePeer, AStallPastTheReceiveTimeoutEndsTheReceive)
{
    const kwbtest::VirtualClock clock;
    int32_t imported = 0;
    EXPECT_EQ(receiveFromPeer("stall 60000\n", 1, &imported, nullptr), yc1RcvTimeout);
    EXPECT_GE(plat_clockNow(), 1000u);
}

TEST(PackagePeer, ScriptsThatAreNoneAreRefusedWithTheLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"expect\n", "line 1: not a step: expect"},
        {"# fine\nsend 103 0\n", "line 2: not a step"},
        {"raw 0\n", "line 1: not a step"},
        {"raw 0G\n", "line 1: not a step"},
        {"stall 99999999999\n", "line 1: not a step"},
        {"stall -1\n", "line 1: not a step"},
        {"jump 3\n", "line 1: not a step"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<t_ypeerstep> steps;
        std::string error;
        EXPECT_FALSE(parsePeerScript(c.text, steps, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(steps.empty());
    }
    std::vector<t_ypeerstep> steps;
    std::string error;
    ASSERT_TRUE(parsePeerScript("send 105 1 7 0a0B ff\nraw 7a76\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].type, 105u);
    EXPECT_EQ(steps[0].flags, 1u);
    EXPECT_EQ(steps[0].seqNo, 7u);
    EXPECT_EQ(steps[0].bytes, (std::vector<uint8_t>{0x0A, 0x0B, 0xFF}));
    EXPECT_EQ(steps[1].line, 2);
}

} // namespace

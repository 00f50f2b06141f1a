// The transport's exports against the dispatcher and agent programs through
// the fault proxy: the packages of both exchanges as they travel, and each
// package spoiled on its way, which must end the open, the call or the close
// within its time-outs with its code and explanation while the programs go
// on serving.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "busc3_session.h"
#include "host_agent.h"
#include "objs/profile.h"
#include "peerscript.h"
#include "process_counts.h"
#include "support/fault_proxy.h"
#include "support/objs_start_fixture.h"
#include "ycagnt.h"
#include "ycalllog.h"
#include "ycdis.h"
#include "ypkgs.h"

namespace {

using kwbtest::ExportSession;
using kwbtest::FaultProxy;
using Action = FaultProxy::Action;
using Direction = FaultProxy::Direction;

class ThroughProxy : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        ycalllog_reset();
        timeouts();
        // The agent waits for its client and its client's packages long
        // enough for any load; one that a spoiled open left waiting is ended
        // by releaseAgents, not by its time-out.
        set("TXWQAGNT", "ATIMEOUT", "60");
        hostd_ = kwbtest::startHostAndAgent(root());
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
        std::vector<uint16_t> ports{static_cast<uint16_t>(hostd_->port())};
        for (uint32_t p = kwbtest::agentPortBase(); p < kwbtest::agentPortBase() + 10; ++p)
            ports.push_back(static_cast<uint16_t>(p));
        proxy_ = std::make_unique<FaultProxy>(ports);
        ASSERT_TRUE(proxy_->listening());
    }
    void TearDown() override
    {
        releaseAgents();
        ycalllog_reset();
    }
    // Agents still waiting for a client that will not come, which no
    // connection without their key ends: this dispatcher's agents, ended by
    // their pids.
    void releaseAgents() const
    {
        if (!hostd_)
            return;
        for (const pid_t child : kwbtest::childPids(hostd_->pid())) {
            std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "kwbagent")
                ::kill(child, SIGKILL);
        }
    }
    // Only the dispatcher's own children are left once every agent of the
    // last case has ended.
    bool agentsEnded()
    {
        return kwbtest::settles([&] {
            releaseAgents();
            return kwbtest::childProcesses(hostd_->pid()) <= 4;
        });
    }
    // Time-outs of a second on the connection where a stall is to be
    // waited out (0 the dispatcher's, 1 the agent's), else ones that a slow
    // build's agent start keeps to.
    static void timeouts(int stalled = -1)
    {
        set("TXWQTDIS", "rtimeout", stalled == 0 ? "1" : "10");
        set("TXWQAGNT", "RTIMEOUT", stalled == 1 ? "1" : "5");
    }
    static void set(const char* section, const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, getProfileName()));
    }
    int32_t open(ExportSession& session)
    {
        return session.open(FaultProxy::address, static_cast<uint16_t>(hostd_->port()));
    }

    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    std::unique_ptr<FaultProxy> proxy_;
};

// The first 24 header bytes: magic, total length, checksum, flags, type and
// number; the rest of a header is zero.
std::string header(uint32_t total, uint8_t checksum, uint32_t type, uint32_t number)
{
    uint8_t h[24] = {0x7A, 0x76, 0x74, 0x71};
    yput32(h + 4, total);
    h[8] = checksum;
    yput32(h + 16, type);
    yput32(h + 20, number);
    return std::string(reinterpret_cast<char*>(h), sizeof h) + std::string(t_yhdr::size - sizeof h, '\0');
}

TEST_F(ThroughProxy, BothExchangesCarryTheirHeadersOnTheWire)
{
    ExportSession session;
    ASSERT_EQ(open(session), 0) << ExportSession::message(&session.open_.error) << hostd_->log();
    char output[16];
    ASSERT_EQ(session.send("hello", 5, output, sizeof output), 0);
    ASSERT_EQ(session.close(), 0);
    const std::vector<FaultProxy::Record> records = proxy_->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].port, hostd_->port());
    const auto toDispatcher = FaultProxy::packages(records[0].toServer);
    const auto fromDispatcher = FaultProxy::packages(records[0].toClient);
    ASSERT_EQ(toDispatcher.size(), 1u);
    EXPECT_EQ(toDispatcher[0].size(), t_yhdr::size + t_ypkg_ap::bodySize);
    ASSERT_EQ(fromDispatcher.size(), 2u);
    EXPECT_EQ(fromDispatcher[0].substr(16, 4), std::string("\x64\x00\x00\x00", 4));
    EXPECT_EQ(fromDispatcher[1].substr(0, t_yhdr::size), header(0x124, 0x3C, ypkgAgentStarted, 1));
    const auto toAgent = FaultProxy::packages(records[1].toServer);
    const auto fromAgent = FaultProxy::packages(records[1].toClient);
    ASSERT_EQ(toAgent.size(), 3u);
    ASSERT_EQ(fromAgent.size(), 4u);
    EXPECT_EQ(toAgent[0].substr(0, t_yhdr::size), header(0x168, 0x95, ypkgLogon, 0));
    EXPECT_EQ(toAgent[1].substr(0, t_yhdr::size), header(0x135, 0xC5, ypkgRfCall, 1));
    EXPECT_EQ(toAgent[2].substr(0, t_yhdr::size).substr(16, 4), std::string("\x2D\x01\x00\x00", 4));
    EXPECT_EQ(fromAgent[0].substr(0, t_yhdr::size), header(0x204, 0xBF, ypkgError, 0));
    EXPECT_EQ(fromAgent[0].substr(t_yhdr::size, 4), std::string(4, '\0'));
    EXPECT_EQ(fromAgent[0].substr(t_yhdr::size + 4, 43), std::string("KWB client logon for user <ZAQ> successful", 43));
    EXPECT_EQ(fromAgent[1].substr(0, t_yhdr::size), header(0x108, 0xF1, ypkgRfReply, 1));
    EXPECT_EQ(fromAgent[2].substr(0, t_yhdr::size), header(0x105, 0xF2, ypkgRfOut, 2));
    EXPECT_EQ(fromAgent[2].substr(t_yhdr::size), "hello");
}

// A generic package of the kind, or an acknowledgement of the number.
std::string packageOf(uint32_t type, uint32_t number = 0)
{
    std::vector<uint8_t> body(t_ypkg1::bodySize);
    yput32(body.data() + 4, number);
    const std::vector<uint8_t> bytes = peerPackageBytes(type, 0, 0, body);
    return std::string(bytes.begin(), bytes.end());
}

// The spoils of a package; each ends the open (0), the call (1) or the close
// (2), or none (3), with one of the codes.
enum Spoil { cut, magic, checksum, twice, otherKind, badLength, spoilCount };

struct Expected {
    int step;
    std::vector<int32_t> codes;
};

// Where a package travels (the dispatcher's connection is the first, the
// agent's the second), and what each spoil of it ends with.
struct Place {
    const char* name;
    uint32_t connection;
    Direction direction;
    uint32_t package;
    uint32_t size;
    Expected expected[spoilCount];
};

// What the receiving end's end of the connection gives each step.
const Expected lostOpen{0, {500}}, lostLogon{0, {yc1RcvIo}}, lostCall{1, {501}}, lostClose{2, {yc1RcvIo}};
const Expected done{3, {0}};

const Place places[] = {
    {"start-agent request",
     0,
     Direction::toServer,
     0,
     t_yhdr::size + t_ypkg_ap::bodySize,
     {lostOpen, lostOpen, {0, {ycdisBadRequest}}, done, lostOpen, lostOpen}},
    {"acknowledgement",
     0,
     Direction::toClient,
     0,
     t_yhdr::size + t_ypkg1::bodySize,
     {lostOpen,
      {0, {yc1BadHeader}},
      {0, {t_ypkg::impChecksum}},
      {0, {ycdisUnexpectedReply}},
      {0, {yc1BadType}},
      {0, {yc1BadLength}}}},
    {"agent-started reply",
     0,
     Direction::toClient,
     1,
     0x124,
     {lostOpen,
      {0, {yc1BadHeader}},
      {0, {t_ypkg::impChecksum}},
      done,
      {0, {ycdisUnexpectedReply}},
      {0, {yc1BadLength}}}},
    // The agent refuses a second logon or call and ends: the next step
    // reads the refusal, finds the connection gone, or (as the refusal and
    // the close cross, or as the second logon's own reply comes first)
    // reads a package it did not expect.
    {"logon",
     1,
     Direction::toServer,
     0,
     0x168,
     {lostLogon,
      lostLogon,
      {0, {ycagntBadRequest}},
      {1, {501, ycagntBadCheck, ycagntUnexpectedReply}},
      lostLogon,
      lostLogon}},
    {"logon reply",
     1,
     Direction::toClient,
     0,
     0x204,
     {lostLogon,
      {0, {yc1BadHeader}},
      {0, {t_ypkg::impChecksum}},
      {1, {ycagntUnexpectedReply}},
      {0, {ycagntUnexpectedReply}},
      {0, {yc1BadLength}}}},
    {"call",
     1,
     Direction::toServer,
     1,
     0x135,
     {lostCall,
      lostCall,
      {1, {ycagntBadRequest}},
      {2, {yc1SndIo, yc1RcvIo, ycagntBadCheck, ycagntUnexpectedReply}},
      lostCall,
      lostCall}},
    {"call reply",
     1,
     Direction::toClient,
     1,
     0x108,
     {lostCall,
      {1, {yc1BadHeader}},
      {1, {t_ypkg::impChecksum}},
      {1, {yc1BadLength}},
      {1, {ycagntUnexpectedReply}},
      {1, {yc1BadLength}}}},
    {"call output",
     1,
     Direction::toClient,
     2,
     0x105,
     {lostCall,
      {1, {yc1BadHeader}},
      {1, {t_ypkg::impChecksum}},
      {2, {ycagntUnexpectedReply}},
      {1, {yc1BadLength}},
      {1, {yc1BadLength}}}},
    {"logoff",
     1,
     Direction::toServer,
     2,
     0x128,
     {lostClose, lostClose, {2, {ycagntBadRequest}}, done, lostClose, lostClose}},
    {"logoff reply",
     1,
     Direction::toClient,
     3,
     0x204,
     {lostClose,
      {2, {yc1BadHeader}},
      {2, {t_ypkg::impChecksum}},
      done,
      {2, {ycagntUnexpectedReply}},
      {2, {yc1BadLength}}}},
};

// The explanation that a code comes with; none for the others.
std::string explanationOf(int step, int32_t code)
{
    switch (code) {
    case 500:
        return "I/O exception waiting for KWB dispatcher reply:";
    case 501:
        return "exception receiving KWB agent reply,";
    case 502:
        return "timeout waiting for KWB agent's reply to client logon request,";
    case 503:
        return "timeout waiting for KWB agent reply,";
    case ycdisBadRequest:
        return "KWB dispatcher received an invalid request package:";
    case yc1RcvTimeout:
        return step == 0 ? "timeout waiting for KWB dispatcher reply," : "";
    default:
        return "";
    }
}

struct Outcome {
    // 0 open, 1 send, 2 close, 3 none failed.
    int step = 3;
    int32_t code = 0;
    std::string explanation;
    std::string message;
};

Outcome runSession(ExportSession& session, const char* host, uint16_t port)
{
    Outcome o;
    char output[16];
    BusC3Error* error = nullptr;
    if (session.open(host, port) != 0) {
        o.step = 0;
        error = &session.open_.error;
    } else if (session.send("hello", 5, output, sizeof output) != 0) {
        o.step = 1;
        error = &session.send_.error;
        session.close();
    } else if (session.close() != 0) {
        o.step = 2;
        error = &session.close_.error;
    }
    if (error) {
        o.code = error->code;
        o.explanation = error->explanation;
        o.message = ExportSession::message(error);
    }
    return o;
}

struct Case {
    std::string name;
    FaultProxy::Fault fault;
    Expected expected;
};

// Three of the six spoils of each package, in turn, so that each spoil meets
// every exchange and direction; all of them with KWB_LOAD_TEST=1.
std::vector<Case> spoilCases()
{
    const bool all = std::getenv("KWB_LOAD_TEST") && std::strcmp(std::getenv("KWB_LOAD_TEST"), "1") == 0;
    std::vector<Case> cases;
    for (size_t p = 0; p < std::size(places); ++p) {
        const Place& at = places[p];
        for (int spoil = 0; spoil < spoilCount; ++spoil) {
            if (!all && (spoil + p) % spoilCount >= 3)
                continue;
            FaultProxy::Fault f;
            f.connection = at.connection;
            f.direction = at.direction;
            f.package = at.package;
            std::string what;
            switch (spoil) {
            case cut: {
                // A cut in the header or in the body, sampled.
                const uint32_t headerCuts[] = {0, 1, 4, 23, 100, 255};
                f.count = p % 2 ? headerCuts[p % 6] : t_yhdr::size + (at.size - t_yhdr::size) * (p % 3) / 3;
                f.action = Action::closeAfter;
                what = "cut after " + std::to_string(f.count);
                break;
            }
            case magic:
                f.action = Action::flipByte;
                f.count = static_cast<uint32_t>(p % 4);
                f.mask = 0x20;
                what = "magic byte " + std::to_string(f.count);
                break;
            case checksum:
                f.action = Action::flipByte;
                f.count = t_yhdr::offChecksum;
                f.mask = 0x01;
                what = "checksum";
                break;
            case twice:
                f.action = Action::duplicate;
                what = "twice";
                break;
            case otherKind:
                // A message is the serving end's to take; an
                // acknowledgement that nobody asked for is not.
                f.action = Action::insertBefore;
                f.bytes = packageOf(at.direction == Direction::toServer ? ypkgAck : ypkgMessage);
                what = "another kind first";
                break;
            case badLength:
                f.action = Action::setTotalLength;
                f.count = p % 2 ? 255u : 0x80000000u;
                what = "total length " + std::to_string(f.count);
                break;
            }
            cases.push_back({std::string(at.name) + ": " + what, f, at.expected[spoil]});
        }
    }
    FaultProxy::Fault f;
    f.direction = Direction::toClient;
    f.action = Action::replace;
    f.bytes = packageOf(ypkgAck, 7);
    cases.push_back({"acknowledgement of another package", f, {0, {yc1WrongAck}}});
    f.bytes.clear();
    f.action = Action::stall;
    const struct {
        size_t place;
        Expected expected;
    } stalls[] = {{2, {0, {yc1RcvTimeout}}}, {4, {0, {502}}}, {6, {1, {503}}}};
    for (const auto& s : stalls) {
        f.connection = places[s.place].connection;
        f.package = places[s.place].package;
        cases.push_back({std::string(places[s.place].name) + ": stalled", f, s.expected});
    }
    return cases;
}

TEST_F(ThroughProxy, SpoiledPackagesEndTheirStepWithTheirCodeAndTheProgramsServeOn)
{
    for (const Case& c : spoilCases()) {
        SCOPED_TRACE(c.name);
        // Agents that a spoiled open left waiting for their client hold
        // ports of the range.
        EXPECT_TRUE(agentsEnded());
        timeouts(c.fault.action == Action::stall ? static_cast<int>(c.fault.connection) : -1);
        proxy_->setFault(c.fault);
        const auto start = std::chrono::steady_clock::now();
        Outcome o;
        {
            ExportSession session;
            o = runSession(session, FaultProxy::address, static_cast<uint16_t>(hostd_->port()));
        }
        // Within the time-outs, with room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        EXPECT_EQ(o.step, c.expected.step) << o.code << "\n" << o.message;
        EXPECT_NE(std::find(c.expected.codes.begin(), c.expected.codes.end(), o.code), c.expected.codes.end())
            << o.code << "\n"
            << o.message;
        const std::string explanation = explanationOf(o.step, o.code);
        if (explanation.empty()) {
            EXPECT_EQ(o.explanation, "");
        } else {
            EXPECT_EQ(o.explanation.rfind(explanation, 0), 0u) << o.explanation;
        }
        ASSERT_TRUE(hostd_->running());
    }
    proxy_->setFault({});
    ExportSession session;
    const Outcome o = runSession(session, FaultProxy::address, static_cast<uint16_t>(hostd_->port()));
    EXPECT_EQ(o.step, 3) << o.message;
}

} // namespace

#include "yc1.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "iexception.h"
#include "inetaddress.h"
#include "plat/clock.h"
#include "plat/kernel.h"
#include "short_second.h"
#include "support/memory_log.h"
#include "support/platform_root.h"
#include "support/virtual_clock.h"
#include "ycrypt.h"
#include "ypkgs.h"

namespace {

namespace fs = std::filesystem;

std::string word(uint32_t v)
{
    uint8_t b[4];
    yput32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

// A package as a peer puts it on the stream; the checksum is computed here,
// not by the code under test. A total of 0 stands for the true length.
std::string wire(uint32_t type, uint32_t seq, uint32_t flags, const std::string& body, uint32_t total = 0)
{
    std::string h(t_yhdr::size, '\0');
    auto* p = reinterpret_cast<uint8_t*>(h.data());
    std::memcpy(p, "zvtq", 4);
    yput32(p + t_yhdr::offTotalLength, total ? total : static_cast<uint32_t>(body.size() + t_yhdr::size));
    yput32(p + t_yhdr::offFlags, flags);
    yput32(p + t_yhdr::offType, type);
    yput32(p + t_yhdr::offSeqNo, seq);
    unsigned sum = 0;
    for (uint8_t c : h)
        sum += c;
    p[t_yhdr::offChecksum] = static_cast<uint8_t>(256 - sum % 256);
    return h + body;
}

// The body of types 100, 101, 103, 104.
std::string generic(int32_t code, uint32_t ackNo, const std::string& text)
{
    std::string body = word(static_cast<uint32_t>(code)) + word(ackNo) + text;
    body.resize(t_ypkg1::bodySize, '\0');
    return body;
}

struct Received {
    std::string header;
    std::string body;
    uint32_t at(uint32_t offset) const { return yget32(reinterpret_cast<const uint8_t*>(header.data()) + offset); }
    uint32_t bodyWord(uint32_t offset) const { return yget32(reinterpret_cast<const uint8_t*>(body.data()) + offset); }
};

Received readPackage(Socket& from)
{
    Received r;
    r.header.resize(t_yhdr::size);
    from.receive(r.header.data(), t_yhdr::size, true);
    r.body.resize(r.at(t_yhdr::offTotalLength) - t_yhdr::size);
    if (!r.body.empty())
        from.receive(r.body.data(), static_cast<int>(r.body.size()), true);
    return r;
}

unsigned headerSum(const std::string& header)
{
    unsigned sum = 0;
    for (char c : header)
        sum += static_cast<uint8_t>(c);
    return sum % 256;
}

// A conversation that serves over a connection accepted elsewhere.
class Adopting : public t_yc1 {
public:
    Adopting(t_ylog* log, Socket* accepted) : t_yc1(log) { socket_ = accepted; }
};

using kwbtest::MemoryLog;

// A conversation that has called a raw peer of ours on an ephemeral
// loopback port.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        loopback_.reset(InetAddress::getByName("127.0.0.1"));
        server_ = std::make_unique<ServerSocket>(0, 1, loopback_.get());
        connect();
    }

    void TearDown() override
    {
        conv_.reset();
        peer_.reset();
    }

    // A fresh conversation and peer; the old ones are dropped.
    void connect()
    {
        conv_.reset();
        peer_.reset();
        log_ = std::make_unique<MemoryLog>();
        conv_ = std::make_unique<t_yc1>(&log_->log);
        conv_->setReceiveTimeout(10);
        conv_->setSendTimeout(10);
        ASSERT_EQ(conv_->call("127.0.0.1", server_->getImpl()->localPort()), 0);
        peer_.reset(server_->accept());
    }

    void peerSends(const std::string& bytes) { peer_->send(bytes.data(), static_cast<int>(bytes.size())); }

    bool logged(const std::string& line) { return log_->text().find(line) != std::string::npos; }

    // The record that this layer pushed last.
    const t_yerr& topError()
    {
        const t_yerr* r = conv_->getErrorStack()->first();
        while (r && r->next)
            r = r->next;
        static const t_yerr none{};
        EXPECT_NE(r, nullptr);
        return r ? *r : none;
    }

    std::unique_ptr<InetAddress> loopback_;
    std::unique_ptr<ServerSocket> server_;
    std::unique_ptr<MemoryLog> log_;
    std::unique_ptr<t_yc1> conv_;
    std::unique_ptr<Socket> peer_;
};

TEST_F(Exchange, SentPackagesAreNumberedChecksummedAndFlagged)
{
    t_ypkg1 first(ypkgMessage);
    first.setText("one");
    first.exp();
    t_ypkg1 second(ypkgMessage);
    second.setFlags(t_yhdr::flagAck);
    second.exp();
    ASSERT_EQ(conv_->sndp(first, false), 0);
    ASSERT_EQ(conv_->sndp(second, false), 0);
    EXPECT_EQ(conv_->getNextSendNumber(), 2u);

    const Received a = readPackage(*peer_);
    const Received b = readPackage(*peer_);
    EXPECT_EQ(a.header.substr(0, 4), "zvtq");
    EXPECT_EQ(a.at(t_yhdr::offTotalLength), t_yhdr::size + t_ypkg1::bodySize);
    EXPECT_EQ(a.at(t_yhdr::offSeqNo), 0u);
    EXPECT_EQ(b.at(t_yhdr::offSeqNo), 1u);
    // Not wanting an acknowledgement clears a flag left on the package.
    EXPECT_EQ(b.at(t_yhdr::offFlags), 0u);
    EXPECT_EQ(headerSum(a.header), 0u);
    EXPECT_EQ(headerSum(b.header), 0u);
    EXPECT_STREQ(a.body.c_str() + 8, "one");
    EXPECT_TRUE(logged("t_yc1::sndp: sending pkg hdr: 7174767A 520 ..."));
}

TEST_F(Exchange, SendWaitsForTheAcknowledgementOfItsOwnNumber)
{
    // The ack is on the stream before it is awaited; the peer numbers on its own.
    peerSends(wire(ypkgAck, 7, 0, generic(0, 0, "")));
    EXPECT_EQ(conv_->snd_msg("hello"), 0);
    const Received sent = readPackage(*peer_);
    EXPECT_EQ(sent.at(t_yhdr::offFlags), t_yhdr::flagAck);
    EXPECT_EQ(sent.at(t_yhdr::offType), static_cast<uint32_t>(ypkgMessage));
    EXPECT_EQ(conv_->getExpectedReceiveNumber(), 8u);
    EXPECT_TRUE(logged("ack received for package 0"));
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);
}

TEST_F(Exchange, AWrongAcknowledgementFailsTheSend)
{
    std::string badChecksum = wire(ypkgAck, 0, 0, generic(0, 0, ""));
    badChecksum[t_yhdr::offChecksum] ^= 1;
    const struct {
        const char* name;
        std::string reply;
        int32_t rc;
        const char* message;
    } cases[] = {
        {"other number", wire(ypkgAck, 0, 0, generic(0, 5, "")), yc1WrongAck,
         "expected ack for package 0, got ack for package 5"},
        {"other type", wire(ypkgMessage, 0, 0, generic(0, 0, "")), yc1BadType,
         "expected ack for package 0, got package type 103"},
        {"too short", wire(ypkgAck, 0, 0, std::string(8, '\0')), ypkgImpTooSmall,
         "rc = c_imp_too_small importing ack for package 0"},
        {"bad checksum", badChecksum, t_ypkg::impChecksum, "rc = c_imp_chksum importing ack for package 0"},
        {"bad length", wire(ypkgAck, 0, 0, "", 255), yc1BadLength, "rc = 309 trying to rcv() ack for package 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        peerSends(c.reply);
        EXPECT_EQ(conv_->snd_msg("x"), c.rc);
        // The package went out even so.
        EXPECT_EQ(readPackage(*peer_).at(t_yhdr::offType), static_cast<uint32_t>(ypkgMessage));
        const t_yerr* ackError = conv_->getErrorStack()->first();
        while (ackError && ackError->next && ackError->next->next)
            ackError = ackError->next;
        ASSERT_NE(ackError, nullptr);
        EXPECT_STREQ(ackError->message, c.message);
        EXPECT_STREQ(ackError->functionName, "t_yc1::rcvack");
        const t_yerr& top = topError();
        EXPECT_EQ(top.layer, yc1Layer);
        EXPECT_EQ(top.code, c.rc);
        EXPECT_STREQ(top.functionName, "t_yc1::sndp");
        EXPECT_EQ(std::string(top.message), "rc = " + std::to_string(c.rc) + " receiving ack");
        EXPECT_STREQ(top.module, "yc1.cpp 1.0");
        EXPECT_TRUE(logged(std::string("t_yc1::rcvack: ") + c.message + "\n"));
    }
}

TEST_F(Exchange, NothingIsSentWithoutExportOrConnection)
{
    t_ypkg1 raw(ypkgMessage);
    EXPECT_EQ(conv_->sndp(raw, false), yc1NotExported);
    EXPECT_STREQ(topError().message, "package is not in exported format");
    EXPECT_EQ(conv_->getNextSendNumber(), 0u);
    raw.exp();
    ASSERT_EQ(conv_->sndp(raw, false), 0);
    // The first bytes on the stream are those of the exported package.
    EXPECT_EQ(readPackage(*peer_).at(t_yhdr::offSeqNo), 0u);

    conv_->close();
    EXPECT_EQ(conv_->getNextSendNumber(), 0u);
    EXPECT_EQ(conv_->sndp(raw, false), yc1SndNotConnected);
    t_ypkg into(0u);
    EXPECT_EQ(conv_->rcvp(into), yc1RcvNotConnected);
    EXPECT_STREQ(topError().message, "not connected");
    EXPECT_STREQ(topError().functionName, "t_yc1::rcvp");
}

TEST_F(Exchange, ReceiveTracesAGapAndAcknowledgesWhenAsked)
{
    peerSends(wire(ypkgMessage, 0, 0, generic(0, 0, "a")));
    peerSends(wire(ypkgMessage, 5, t_yhdr::flagAck, generic(0, 0, "b")));
    t_ypkg pkg(0u);
    ASSERT_EQ(conv_->rcvp(pkg), 0);
    EXPECT_FALSE(logged("received package sequence number"));
    ASSERT_EQ(conv_->rcvp(pkg), 0);
    EXPECT_TRUE(logged("received package sequence number = 5, expected was 1"));
    EXPECT_EQ(conv_->getExpectedReceiveNumber(), 6u);
    EXPECT_EQ(pkg.getSeqNo(), 5u);
    EXPECT_EQ(pkg.getTotalLength(), t_yhdr::size + t_ypkg1::bodySize);
    EXPECT_EQ(*pkg.byteAt(8), 'b');
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);

    const Received ack = readPackage(*peer_);
    EXPECT_EQ(ack.at(t_yhdr::offType), static_cast<uint32_t>(ypkgAck));
    EXPECT_EQ(ack.at(t_yhdr::offSeqNo), 0u);
    EXPECT_EQ(ack.at(t_yhdr::offFlags), 0u);
    EXPECT_EQ(ack.bodyWord(4), 5u);
    EXPECT_EQ(headerSum(ack.header), 0u);
}

TEST_F(Exchange, ABadMagicByteStopsTheReceiveThere)
{
    for (int bad = 0; bad < 4; ++bad) {
        SCOPED_TRACE(bad);
        connect();
        std::string bytes = "zvtq";
        bytes[bad] = 'X';
        peerSends(bytes.substr(0, bad + 1) + "tail");
        t_ypkg pkg(0u);
        EXPECT_EQ(conv_->rcvp(pkg), yc1BadHeader);
        EXPECT_STREQ(topError().message, ("bad package header (byte " + std::to_string(bad) + ")").c_str());
        char expected[32];
        std::snprintf(expected, sizeof expected, "expected <%02X>, got <58>", "zvtq"[bad]);
        EXPECT_TRUE(logged(expected));
        char rest[5] = {};
        conv_->rcv(rest, 4, 5);
        EXPECT_STREQ(rest, "tail");
    }
}

TEST_F(Exchange, TheAnnouncedLengthIsChecked)
{
    const struct {
        uint32_t total;
        uint32_t max;
        int32_t rc;
        const char* message;
    } cases[] = {
        {255, 0, yc1BadLength, "received package length 255 < sizeof(t_yhdr) = 256"},
        {300, 300, 0, nullptr},
        {301, 300, yc1BadLength, "received package length 301 > max package length = 300"},
        // Without a maximum the default cap holds, before anything is allocated.
        {0xFFFFFFFFu, 0, yc1BadLength, "received package length 4294967295 > max package length = 268435456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        connect();
        conv_->setMaxPackageLength(c.max);
        const uint32_t bodyLength = c.total > 256 && c.total < 1000 ? c.total - 256 : 0;
        peerSends(wire(999, 0, 0, std::string(bodyLength, 'b'), c.total));
        t_ypkg pkg(0u);
        EXPECT_EQ(conv_->rcvp(pkg), c.rc);
        if (c.message)
            EXPECT_STREQ(topError().message, c.message);
        else
            EXPECT_EQ(*pkg.byteAt(bodyLength - 1), 'b');
    }
}

TEST_F(Exchange, APeerThatClosesOrStaysSilentFailsTheReceive)
{
    peerSends(wire(ypkgMessage, 0, 0, generic(0, 0, "")).substr(0, 300));
    peer_.reset();
    t_ypkg pkg(0u);
    EXPECT_EQ(conv_->rcvp(pkg), yc1RcvIo);
    EXPECT_STREQ(topError().message, "i/o exception during receive");
    // The connection base's record lies below ours.
    EXPECT_EQ(conv_->getErrorStack()->first()->layer, yc0Layer);

    connect();
    conv_->setReceiveTimeout(1);
    const kwbtest::ShortSecond shortSecond;
    EXPECT_EQ(conv_->rcvp(pkg), yc1RcvTimeout);
    EXPECT_STREQ(topError().message, "timeout during receive");
    EXPECT_TRUE(conv_->isConnected());
}

TEST_F(Exchange, APeerThatTricklesAPackageFailsTheReceiveAtItsDeadline)
{
    // Each byte comes well within the time-out of a read; the package as a
    // whole does not come within its deadline.
    conv_->setReceiveTimeout(1);
    const std::string bytes = wire(ypkgMessage, 0, 0, generic(0, 0, ""));
    std::atomic<bool> stop{false};
    int32_t rc = 0;
    {
        const kwbtest::ShortSecond shortSecond;
        std::thread trickle([&] {
            for (size_t i = 0; i < bytes.size() && !stop; ++i) {
                peerSends(bytes.substr(i, 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(kwbtest::ShortSecond::ms / 5));
            }
        });
        t_ypkg pkg(0u);
        rc = conv_->rcvp(pkg);
        stop = true;
        trickle.join();
    }
    EXPECT_EQ(rc, yc1RcvTimeout);
    EXPECT_STREQ(topError().message, "timeout during receive");
    // The next package has a deadline of its own.
    connect();
    peerSends(bytes);
    t_ypkg pkg(0u);
    EXPECT_EQ(conv_->rcvp(pkg), 0);
}

TEST_F(Exchange, APeerThatStopsReadingFailsTheSendAtItsTimeOut)
{
    // More than the loopback's buffers hold, to a peer that reads nothing.
    conv_->setSendTimeout(1);
    std::vector<uint8_t> body(48u << 20, 0x5A);
    t_ypkg_rfout big(body.data(), static_cast<uint32_t>(body.size()));
    big.exp();
    const kwbtest::ShortSecond shortSecond;
    EXPECT_EQ(conv_->sndp(big, false), yc1SndTimeout);
    EXPECT_STREQ(topError().message, "timeout during send");
}

TEST_F(Exchange, ASendWhoseTimeOutRanOutBetweenItsPiecesFailsThoughThePeerReads)
{
    // More than the loopback's buffers hold. The peer reads all it gets;
    // the clock passes the time-out once the body's send has begun (a
    // mebibyte read: the header goes in a send of its own, which a first
    // read may end before the body's starts its clock), so a later piece
    // has no time left.
    conv_->setSendTimeout(1);
    std::vector<uint8_t> body(48u << 20, 0x5A);
    t_ypkg_rfout big(body.data(), static_cast<uint32_t>(body.size()));
    big.exp();
    const kwbtest::VirtualClock clock;
    peer_->setSoTimeout(100);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        std::vector<char> buffer(64u << 10);
        bool advanced = false;
        size_t received = 0;
        while (!stop) {
            try {
                const int n = peer_->receive(buffer.data(), static_cast<int>(buffer.size()), false);
                if (n <= 0)
                    return;
                received += static_cast<size_t>(n);
            } catch (const InterruptedException&) {
                continue;
            } catch (...) {
                return;
            }
            if (!advanced && received >= (1u << 20)) {
                plat_advanceClock(2000);
                advanced = true;
            }
        }
    });
    const int32_t rc = conv_->sndp(big, false);
    stop = true;
    reader.join();
    EXPECT_EQ(rc, yc1SndTimeout);
    EXPECT_STREQ(topError().message, "timeout during send");
}

TEST_F(Exchange, TimeOutsBeyondTheSignedRangeWaitTheLongest)
{
    // As a peer's debug request can set them.
    conv_->setReceiveTimeout(0x80000000u);
    conv_->setSendTimeout(0xFFFFFFFFu);
    peerSends(wire(ypkgMessage, 0, 0, generic(0, 0, "")));
    t_ypkg pkg(0u);
    EXPECT_EQ(conv_->rcvp(pkg), 0);
    t_ypkg1 msg(ypkgMessage);
    msg.exp();
    EXPECT_EQ(conv_->sndp(msg, false), 0);
    EXPECT_EQ(readPackage(*peer_).at(t_yhdr::offType), ypkgMessage);
}

TEST_F(Exchange, TheServerLoopEndsOnWhatItCannotDispatch)
{
    std::string badChecksum = wire(ypkgMessage, 0, 0, generic(0, 0, ""));
    badChecksum[20] ^= 1;
    const struct {
        const char* name;
        std::string package;
        int32_t rc;
        const char* message;
    } cases[] = {
        {"acknowledgement", wire(ypkgAck, 0, 0, generic(0, 0, "")), yc1BadType, "unrecognized package type: 100"},
        {"unknown type", wire(999, 0, 0, generic(0, 0, "")), yc1BadType, "unrecognized package type: 999"},
        {"short message", wire(ypkgMessage, 0, 0, "short"), ypkgImpTooSmall,
         "rc = c_imp_too_small importing received package"},
        {"short error", wire(ypkgError, 0, 0, "short"), ypkgImpTooSmall,
         "rc = c_imp_too_small importing received package"},
        {"wrong checksum", badChecksum, t_ypkg::impChecksum, "rc = c_imp_chksum importing received package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        peerSends(c.package);
        EXPECT_EQ(conv_->srvloop(), c.rc);
        EXPECT_STREQ(topError().functionName, "t_yc1::dispatch");
        EXPECT_STREQ(topError().message, c.message);
    }
}

TEST_F(Exchange, TheServerLoopShowsMessagesAndRemoteErrors)
{
    std::string error = word(7) + "disk %s%n full";
    error.resize(t_ypkg_err::bodySize, '\0');
    peerSends(wire(ypkgError, 0, 0, error));
    peerSends(wire(ypkgMessage, 1, t_yhdr::flagAck, generic(0, 0, "hello there")));
    peerSends(wire(ypkgAck, 2, 0, generic(0, 0, "")));
    testing::internal::CaptureStdout();
    EXPECT_EQ(conv_->srvloop(), yc1BadType);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello there\n");
    EXPECT_TRUE(logged("remote error notification with ecode=7 received:\nt_yc1::dispatch: disk %s%n full\n"));
    EXPECT_TRUE(logged("remote message received: hello there"));
    EXPECT_EQ(readPackage(*peer_).bodyWord(4), 1u);

    conv_->close();
    EXPECT_EQ(conv_->srvloop(), 0);
    EXPECT_TRUE(logged("t_yc1::srvloop: not connected"));
}

// What the defaults leave a peer: acknowledged, refused, logged, and the
// loop goes on with the next package.
// The programs that the platform starts while it lives.
class StartedPrograms {
public:
    StartedPrograms() : kept_(plat_setProcessHook(record)) { list().clear(); }
    ~StartedPrograms() { plat_setProcessHook(kept_); }
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    static std::vector<std::vector<std::string>>& list()
    {
        static std::vector<std::vector<std::string>> started;
        return started;
    }

private:
    static void record(const std::vector<std::string>& argv) { list().push_back(argv); }
    PlatProcessHook kept_;
};

TEST_F(Exchange, ExitRequestsAndSystemCommandsAreRefusedUnlessAllowed)
{
    const StartedPrograms programs;
    const fs::path dir = fs::temp_directory_path() / ("yc1-refused-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string touched = (dir / "touched").string();
    peerSends(wire(ypkgExit, 0, t_yhdr::flagAck, generic(7, 0, "")));
    peerSends(wire(ypkgSysCmd, 1, t_yhdr::flagAck, generic(0, 0, "touch " + touched)));
    peerSends(wire(ypkgMessage, 2, 0, generic(0, 0, "still serving")));
    peerSends(wire(ypkgAck, 3, 0, generic(0, 0, "")));
    testing::internal::CaptureStdout();
    EXPECT_EQ(conv_->srvloop(), yc1BadType);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "still serving\n");
    EXPECT_EQ(readPackage(*peer_).bodyWord(4), 0u);
    EXPECT_EQ(readPackage(*peer_).bodyWord(4), 1u);
    EXPECT_FALSE(fs::exists(touched));
    EXPECT_TRUE(StartedPrograms::list().empty());
    std::vector<std::string> refusals;
    for (const t_yerr* r = conv_->getErrorStack()->first(); r; r = r->next)
        if (r->code == yc1BadType && std::string(r->message).find("refused") != std::string::npos)
            refusals.push_back(r->message);
    EXPECT_EQ(refusals, (std::vector<std::string>{"exit request refused", "system command refused"}));
    EXPECT_TRUE(logged("exit request refused"));
    EXPECT_TRUE(logged("system command refused"));
    fs::remove_all(dir);
}

TEST_F(Exchange, ASystemCommandRunsWithoutAShell)
{
    const StartedPrograms programs;
    t_yservecfg cfg;
    cfg.allowSysCmd = true;
    conv_->setServing(cfg);
    const fs::path dir = fs::temp_directory_path() / ("yc1-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string a = (dir / "a").string();
    const std::string b = (dir / "b").string();
    peerSends(wire(ypkgSysCmd, 0, 0, generic(0, 0, "touch " + a + ";touch " + b)));
    peerSends(wire(ypkgAck, 1, 0, generic(0, 0, "")));
    EXPECT_EQ(conv_->srvloop(), yc1BadType);
    // One program with two arguments: the semicolon is no separator.
    EXPECT_EQ(StartedPrograms::list(), (std::vector<std::vector<std::string>>{{"touch", a + ";touch", b}}));
    EXPECT_TRUE(fs::exists(a + ";touch"));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_FALSE(fs::exists(a));
    fs::remove_all(dir);
}

TEST_F(Exchange, AnExitRequestEndsTheProcessWithItsCode)
{
    t_yservecfg cfg;
    cfg.allowExit = true;
    conv_->setServing(cfg);
    peerSends(wire(ypkgExit, 0, t_yhdr::flagAck, generic(7, 0, "")));
    EXPECT_EXIT(conv_->srvloop(), testing::ExitedWithCode(7), "");
}

// Puts a debug request on the stream from a conversation of ours.
void sendDebug(t_yc1& from, const uint32_t (&key)[8], uint32_t request, const std::string& arg)
{
    t_ypkg_dbg pkg(static_cast<uint32_t>(arg.size()));
    pkg.setKey(key);
    pkg.setRequest(request);
    std::memcpy(pkg.data(), arg.data(), arg.size());
    pkg.exp();
    ASSERT_EQ(from.sndp(pkg, false), 0);
}

// A serving end that answers debug requests under the key in the key file.
class DebugServing : public Exchange {
protected:
    void SetUp() override
    {
        Exchange::SetUp();
        char text[t_crypt::keyTextSize];
        std::ofstream(keyFile()) << t_crypt(fileKey).keyText(text) << "\n";
    }
    void TearDown() override
    {
        Exchange::TearDown();
        fs::remove(keyFile());
    }
    static std::string keyFile()
    {
        return (fs::temp_directory_path() / ("yc1-debug-" + std::to_string(getpid()) + ".key")).string();
    }
    void serveWithKeyFile(const std::string& file)
    {
        t_yservecfg cfg;
        cfg.debugKeyFile = file;
        conv_->setServing(cfg);
    }

    static constexpr uint32_t fileKey[8] = {0x9A3C5E71u, 0x1B2D3F40u, 0x55667788u, 0x0102A0B0u,
                                            0xC0D0E0F0u, 0x13579BDFu, 0x2468ACE0u, 0x0F1E2D3Cu};
};

// No key file, one that cannot be read, and the key that was built in
// before: nothing is answered.
TEST_F(DebugServing, WithoutTheFilesKeyNothingIsAnswered)
{
    const uint32_t formerBuiltIn[8] = {0x6D1B40C7u, 0x2E95F3A8u, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* name;
        std::string file;
        bool fileKeyAnswered;
    } cases[] = {
        {"no key file", "", false},
        {"unreadable key file", keyFile() + ".missing", false},
        {"key file", keyFile(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        serveWithKeyFile(c.file);
        MemoryLog peerLog;
        Adopting requester(&peerLog.log, peer_.release());
        requester.setReceiveTimeout(10);
        sendDebug(requester, formerBuiltIn, ydbgEcho, "built in");
        sendDebug(requester, fileKey, ydbgEcho, "file");
        t_ypkg1 end(ypkgAck);
        end.exp();
        ASSERT_EQ(requester.sndp(end, false), 0);
        EXPECT_EQ(conv_->srvloop(), yc1BadType);
        if (c.fileKeyAnswered) {
            t_ypkg pkg(0u);
            ASSERT_EQ(requester.rcvp(pkg), 0);
            t_ypkg_dbg answer(pkg);
            ASSERT_EQ(answer.imp(), 0);
            EXPECT_STREQ(reinterpret_cast<const char*>(answer.data()), "echo: file");
        }
        conv_->close();
        t_ypkg none(0u);
        EXPECT_EQ(requester.rcvp(none), yc1RcvIo);
    }
}

TEST_F(DebugServing, RequestsUnderTheKeyAreAnsweredOthersDropped)
{
    serveWithKeyFile(keyFile());
    MemoryLog peerLog;
    Adopting requester(&peerLog.log, peer_.release());
    requester.setReceiveTimeout(10);
    uint32_t key[8];
    std::memcpy(key, fileKey, sizeof key);
    uint32_t wrong[8];
    std::memcpy(wrong, key, sizeof wrong);
    wrong[7] ^= 1;
    sendDebug(requester, wrong, ydbgEcho, "dropped");
    sendDebug(requester, key, ydbgEcho, "abc");
    sendDebug(requester, key, ydbgClose, "");
    EXPECT_EQ(conv_->srvloop(), static_cast<int32_t>(ydbgClose));

    const struct {
        int32_t result;
        const char* text;
    } replies[] = {{0, "echo: abc"}, {static_cast<int32_t>(ydbgClose), "will close connection"}};
    for (const auto& r : replies) {
        t_ypkg pkg(0u);
        ASSERT_EQ(requester.rcvp(pkg), 0);
        t_ypkg_dbg reply(pkg);
        ASSERT_EQ(reply.imp(), 0);
        EXPECT_EQ(reply.getResult(), r.result);
        EXPECT_EQ(reply.getDataLength(), std::strlen(r.text) + 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(reply.data()), r.text);
        uint32_t carried[8];
        reply.getKey(carried);
        EXPECT_EQ(std::memcmp(carried, key, sizeof key), 0);
    }
    // Nothing answered the request under the wrong key.
    conv_->close();
    t_ypkg none(0u);
    EXPECT_EQ(requester.rcvp(none), yc1RcvIo);
}

std::string reply(t_yc1& conv, uint32_t request, const std::string& arg, int32_t* result = nullptr)
{
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    int32_t freeReply = 1;
    const int32_t rc = conv.dbgreq(request, reinterpret_cast<const uint8_t*>(arg.data()),
                                   static_cast<uint32_t>(arg.size()), &bytes, &length, &freeReply);
    if (result)
        *result = rc;
    EXPECT_EQ(freeReply, 0);
    if (!bytes)
        return length == 0 ? "(none)" : "(bad)";
    EXPECT_EQ(length, std::strlen(reinterpret_cast<const char*>(bytes)) + 1);
    return reinterpret_cast<const char*>(bytes);
}

TEST(DebugRequests, RepliesOfTheBaseRequests)
{
    const struct {
        uint32_t request;
        std::string arg;
        const char* text;
        int32_t result;
    } cases[] = {
        {ydbgSetRcvTimeout, "ab", "rt = 0", 0},
        {ydbgSetRcvTimeout, word(9), "rt = 9", 0},
        {ydbgSkipMessages, "", "nms = 1", 0},
        {ydbgClose, "", "will close connection", static_cast<int32_t>(ydbgClose)},
        {ydbgRcvTimeout, "", "rtimeout = 0", 0},
        {ydbgEcho, "", "expecting argument", 0},
        {ydbgEcho, std::string("\0x", 2), "expecting argument", 0},
        // Not NUL-terminated: the text ends with the argument.
        {ydbgEcho, "abc", "echo: abc", 0},
        {ydbgMessageMask, "", "expecting argument", 0},
        {ydbgMessageMask, "ie", "message mask set: ie", 0},
        {ydbgFopen, "x", "expecting (fn,fm) for fopen", 0},
        {ydbgFopen, "no-terminator", "expecting (fn,fm) for fopen", 0},
        {ydbgFopen, std::string("/nonexistent/file\0", 18), "fopen --> 00000000", 0},
        {ydbgFclose, "ab", "expecting (FILE *) for fclose", 0},
        {ydbgFclose, word(12345), "expecting (FILE *) for fclose", 0},
        {ydbgFgets, word(0), "expecting (FILE *) for fgets", 0},
        {4711, "x", "(none)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        MemoryLog log;
        t_yc1 conv(&log.log);
        int32_t result = -1;
        EXPECT_EQ(reply(conv, c.request, c.arg, &result), c.text);
        EXPECT_EQ(result, c.result);
    }
}

TEST(DebugRequests, SettingsChange)
{
    MemoryLog log;
    t_yc1 conv(&log.log);
    reply(conv, ydbgSetRcvTimeout, word(9));
    EXPECT_EQ(conv.getReceiveTimeout(), 9u);
    EXPECT_EQ(reply(conv, ydbgRcvTimeout, ""), "rtimeout = 9");
    reply(conv, ydbgMessageMask, "E");
    EXPECT_EQ(log.log.getMask(), static_cast<uint32_t>(ylogError));
    reply(conv, ydbgSkipMessages, "");
    EXPECT_EQ(log.log.getSkipCount(), 1);
    reply(conv, ydbgSkipMessages, word(4));
    EXPECT_EQ(log.log.getSkipCount(), 4);
}

// A debug folder with a file in it and one in a folder below.
class DebugFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "sub");
        std::ofstream(folder / "lines") << "line one\nline two";
        std::ofstream(folder / "sub" / "below") << "below";
        std::ofstream(outside) << "outside";
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        fs::remove(outside);
    }
    void serveFrom(t_yc1& conv, const std::string& debugFolder)
    {
        t_yservecfg cfg;
        cfg.debugFolder = debugFolder;
        conv.setServing(cfg);
    }

    const fs::path folder = fs::temp_directory_path() / ("yc1-dbgfolder-" + std::to_string(getpid()));
    const fs::path outside = fs::temp_directory_path() / ("yc1-outside-" + std::to_string(getpid()));
};

TEST_F(DebugFolder, OnlyNamesInsideTheFolderOpenAndOnlyForReading)
{
    const std::string relativeOutside = "../" + outside.filename().string();
    const struct {
        std::string name;
        std::string mode;
        bool withFolder;
        bool opens;
    } cases[] = {
        {"lines", "", true, true},
        {"lines", "r", true, true},
        {"lines", "rb", true, true},
        {"sub/below", "r", true, true},
        {"sub\\below", "r", true, true},
        {"lines", "", false, false},
        {outside.string(), "r", true, false},
        {relativeOutside, "r", true, false},
        {"sub/../" + relativeOutside, "r", true, false},
        {"..\\" + outside.filename().string(), "r", true, false},
        {"C:" + outside.filename().string(), "r", true, false},
        {"lines", "w", true, false},
        {"lines", "r+", true, false},
        {"lines", "a", true, false},
        {"lines", "wb", true, false},
        {"new", "w", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.mode + (c.withFolder ? "" : " without a folder"));
        MemoryLog log;
        t_yc1 conv(&log.log);
        if (c.withFolder)
            serveFrom(conv, folder.string());
        const std::string opened = reply(conv, ydbgFopen, c.name + '\0' + c.mode + '\0');
        if (!c.opens) {
            EXPECT_EQ(opened, "fopen --> 00000000");
            continue;
        }
        ASSERT_EQ(opened.rfind("fopen --> ", 0), 0u);
        const uint32_t handle = static_cast<uint32_t>(std::stoul(opened.substr(10), nullptr, 16));
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(reply(conv, ydbgFclose, word(handle)), "fclose --> 0");
    }
    // Nothing was written, truncated or made.
    EXPECT_EQ(kwbtest::PlatformRoot::readFile((folder / "lines").string()), "line one\nline two");
    EXPECT_FALSE(fs::exists(folder / "new"));
}

TEST_F(DebugFolder, AFileIsOpenedReadAndClosedByItsHandle)
{
    MemoryLog log;
    t_yc1 conv(&log.log);
    serveFrom(conv, folder.string());
    const std::string opened = reply(conv, ydbgFopen, std::string("lines") + '\0' + '\0');
    ASSERT_EQ(opened.rfind("fopen --> ", 0), 0u);
    const uint32_t handle = static_cast<uint32_t>(std::stoul(opened.substr(10), nullptr, 16));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(reply(conv, ydbgFgets, word(handle)), "fgets --> 0,line one\n");
    EXPECT_EQ(reply(conv, ydbgFgets, word(handle)), "fgets --> 0,line two");
    EXPECT_EQ(reply(conv, ydbgFgets, word(handle)), "fgets --> 1,");
    EXPECT_EQ(reply(conv, ydbgFclose, word(handle)), "fclose --> 0");
    // A closed handle names no file any more.
    EXPECT_EQ(reply(conv, ydbgFgets, word(handle)), "expecting (FILE *) for fgets");
    EXPECT_EQ(reply(conv, ydbgFclose, word(handle)), "expecting (FILE *) for fclose");
}

// Both ends are ours: a requester and a serving end on its own thread.
TEST_F(Exchange, RequesterAndServingEndTalk)
{
    // The requester's debug key comes from dbg.key in the user's
    // application-data folder, the serving end's from its key file.
    kwbtest::PlatformRoot root;
    const uint32_t key[8] = {0x7A6B5C4Du, 0x3E2F1001u, 0, 0, 0, 0, 0, 0};
    char keyText[t_crypt::keyTextSize];
    t_crypt(key).keyText(keyText);
    kwbtest::PlatformRoot::writeFile(root.appDataDir() + "/dbg.key", std::string(keyText) + "\n");
    const std::string servedKey = root.path() + "/served.key";
    kwbtest::PlatformRoot::writeFile(servedKey, std::string(keyText) + "\n");

    MemoryLog serverLog;
    Adopting server(&serverLog.log, peer_.release());
    t_yservecfg cfg;
    cfg.debugKeyFile = servedKey;
    server.setServing(cfg);
    server.setReceiveTimeout(30);
    int32_t loopRc = -1;
    testing::internal::CaptureStdout();
    std::thread serving([&] { loopRc = server.srvloop(); });

    EXPECT_EQ(conv_->snd_msg("from the requester"), 0);
    EXPECT_EQ(conv_->snd_err(42, "disk %s", "full"), 0);
    int32_t result = -1;
    uint32_t length = 0, reserved = 1;
    uint8_t* bytes = nullptr;
    EXPECT_EQ(conv_->snd_dbg(ydbgEcho, "abc", 4, &result, &length, &bytes, &reserved), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reserved, 0u);
    // No ASSERT before the join: the serving thread must be joined.
    EXPECT_EQ(length, 10u);
    EXPECT_STREQ(bytes ? reinterpret_cast<char*>(bytes) : "", "echo: abc");
    free(bytes);
    EXPECT_EQ(conv_->snd_dbg(ydbgClose, nullptr, 0, &result, &length, &bytes, &reserved), 0);
    EXPECT_EQ(result, static_cast<int32_t>(ydbgClose));
    free(bytes);
    serving.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "from the requester\n");

    EXPECT_EQ(loopRc, static_cast<int32_t>(ydbgClose));
    EXPECT_TRUE(
        serverLog.text().find("remote error notification with ecode=42 received:\nt_yc1::dispatch: disk full\n") !=
        std::string::npos);
    // Each direction counts on its own, acknowledgements included.
    EXPECT_EQ(conv_->getNextSendNumber(), 4u);
    EXPECT_EQ(server.getNextSendNumber(), 3u);
    EXPECT_EQ(conv_->getExpectedReceiveNumber(), 3u);
    EXPECT_EQ(server.getExpectedReceiveNumber(), 4u);
    EXPECT_EQ(conv_->getErrorStack()->first(), nullptr);
    EXPECT_EQ(server.getErrorStack()->first(), nullptr);
}

// A conversation that shows its listener's server socket.
class Listening : public t_yc1 {
public:
    using t_yc1::t_yc1;
    SocketImpl* serverImpl() const { return listener_ ? listener_->serverSocket()->getImpl() : nullptr; }
};

// The second listen also shows that the server socket kept from the first
// is not taken for another address.
TEST(Serving, ListensOnTheLoopbackAddressUnlessConfigured)
{
    // Nobody connects: on the virtual clock the accepts time out at once.
    const kwbtest::VirtualClock clock;
    MemoryLog log;
    char loopback[16];
    const std::string defaultAddress = Listening(&log.log).loopbackText(loopback);
    const struct {
        const char* name;
        std::string configured;
        std::string bound;
    } cases[] = {
        {"default", "", defaultAddress},
        {"configured", "127.0.0.2", "127.0.0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listening conv(&log.log);
        t_yservecfg cfg;
        cfg.bindAddress = c.configured;
        conv.setServing(cfg);
        EXPECT_EQ(conv.listen(0, 1), yc0Timeout);
        SocketImpl* impl = conv.serverImpl();
        if (!impl) {
            ADD_FAILURE() << "no listener";
            continue;
        }
        EXPECT_STREQ(impl->localAddress()->getNumericAddress(), c.bound.c_str());
        EXPECT_EQ(std::string(impl->getDescription()).find("INADDR_ANY"), std::string::npos) << impl->getDescription();
    }
}

} // namespace

// The transport's exports against the scripted dispatcher and agent: the
// open, send and close blocks, the handles, the error blocks and their
// messages, the call log.
#include "rd32w/busc3.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <plat/ini.h>
#include <plat/root.h>

#include "objs/profile.h"
#include "scripted_peer.h"
#include "short_second.h"
#include "support/objs_start_fixture.h"
#include "support/transport_contract.h"
#include "ycagnt.h"
#include "ycalllog.h"
#include "ycdis.h"

namespace {

using kwbtest::callOutput;
using kwbtest::callReply;
using kwbtest::errorNotification;
using kwbtest::ScriptedPeer;

constexpr char password[] = "secret77";

class Transport : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        ycalllog_reset();
        logDir_ = root() + "/logs";
        std::filesystem::create_directories(logDir_);
        plat_setDriveRoot('E', logDir_);
        set("TXWQTDIS", "rtimeout", "10");
        set("TXWQAGNT", "RTIMEOUT", "10");
    }
    void TearDown() override
    {
        // A conversation that the test left open goes, after its peers: its
        // logoff then finds no agent.
        dispatcher_.reset();
        agent_.reset();
        if (open_.conversation.handle)
            close();
        ycalllog_reset();
    }

    static void set(const char* section, const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, getProfileName()));
    }
    // The call log in E:\calls.log.
    void logToFile()
    {
        set("comrdts", "AGENTLOG", "calls.log");
        set("KWB", "ERRLOGDIR", "E:\\");
    }
    std::string callLog() const
    {
        const std::string path = logDir_ + "/calls.log";
        return std::filesystem::exists(path) ? readFile(path) : std::string();
    }

    // A dispatcher that starts the agent, and an agent that takes the logon
    // and then plays `calls`.
    void startHost(const std::string& calls)
    {
        agent_ = std::make_unique<ScriptedPeer>(std::string("agentkey ") + kwbtest::scriptAgentKeyText +
                                                "\nexpect 300\n" + errorNotification(0, 0, "logon accepted") + calls);
        startDispatcher("started 1 " + std::to_string(agent_->port()) + " " + kwbtest::scriptAgentKeyText + "\n");
    }
    void startDispatcher(const std::string& answer)
    {
        dispatcher_ = std::make_unique<ScriptedPeer>("expect 200\n" + answer);
    }

    BusC3Parms& openBlock(uint16_t port)
    {
        std::memset(&open_, 0, sizeof open_);
        std::strcpy(open_.hostName, ScriptedPeer::address);
        open_.port = port;
        std::strcpy(open_.userId, "ZAQ");
        std::strcpy(open_.password, password);
        return open_;
    }
    int32_t open() { return BusC3Opn(&openBlock(static_cast<uint16_t>(dispatcher_->port()))); }

    int32_t send(const std::string& input, uint32_t capacity)
    {
        std::memset(&send_, 0, sizeof send_);
        send_.conversation = open_.conversation;
        std::strcpy(send_.achXmitLib, "TXWQRHRF");
        input_ = input;
        send_.hpInputBuf = input_.data();
        send_.ulInputBufLen = static_cast<uint32_t>(input_.size());
        send_.hpOutputBuf = output_;
        send_.ulOutputBufLen = capacity;
        return BusC3Snd(&send_);
    }
    int32_t close()
    {
        std::memset(&close_, 0, sizeof close_);
        close_.conversation = open_.conversation;
        return BusC3Cls(&close_);
    }

    static std::string message(BusC3Error* error, int32_t code = 0)
    {
        char text[4096];
        BusC3Message(code, text, sizeof text, error);
        return text;
    }

    std::string logDir_;
    std::unique_ptr<ScriptedPeer> agent_;
    std::unique_ptr<ScriptedPeer> dispatcher_;
    BusC3Parms open_{};
    STUIF3SNDT send_{};
    BusC3ClsParms close_{};
    std::string input_;
    char output_[64] = {};
};

// The same checks run against the tests' scripted transport in the session
// library's tests.
TEST_F(Transport, KeepsTheContractTheSessionLibraryReliesOn)
{
    kwbtest::checkTransportContract();
}

TEST_F(Transport, OpenSendAndCloseOneConversation)
{
    logToFile();
    startHost("expect 302\n" + callReply(1, 7, 4) + callOutput(2, "WXYZ") + "expect 302\n" + callReply(3, 0, 10) +
              callOutput(4, "0123456789") + "expect 301\n" + errorNotification(5, 0, "bye"));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    EXPECT_EQ(open_.conversation.kind, 2);
    EXPECT_NE(open_.conversation.handle, 0u);
    // Output exactly at the capacity goes straight into the buffer.
    ASSERT_EQ(send("input", 4), 0) << message(&send_.error);
    EXPECT_EQ(send_.lXmitServRC, 7);
    EXPECT_EQ(send_.ulOutputBufLen, 4u);
    EXPECT_EQ(std::string(output_, 4), "WXYZ");
    // More than fits: the first bytes, and the capacity stays.
    ASSERT_EQ(send("more", 4), 0) << message(&send_.error);
    EXPECT_EQ(send_.ulOutputBufLen, 4u);
    EXPECT_EQ(std::string(output_, 4), "0123");
    EXPECT_NE(callLog().find("remote function output truncated: 10 --> 4"), std::string::npos) << callLog();
    EXPECT_EQ(callLog().find("truncated: 4"), std::string::npos);
    EXPECT_EQ(close(), 0) << message(&close_.error);
    ASSERT_EQ(agent_->finish(), 0) << agent_->error();
    ASSERT_EQ(dispatcher_->finish(), 0) << dispatcher_->error();
    EXPECT_EQ(std::string(agent_->received()[1].body.begin() + 48, agent_->received()[1].body.end()), "input");
}

TEST_F(Transport, HandlesThatNameNoOpenConversationAreNotConnected)
{
    startHost("expect 301\n" + errorNotification(3, 0, "bye"));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    const uint32_t handle = open_.conversation.handle;
    ASSERT_EQ(close(), 0);
    for (uint32_t h : {0u, handle, handle + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(h);
        open_.conversation.handle = h;
        EXPECT_EQ(send("x", 4), BUSC3_FAILED);
        EXPECT_EQ(send_.error.code, ycagntNotConnected);
        EXPECT_STREQ(send_.error.location, "DisC3Snd");
        EXPECT_EQ(close(), BUSC3_FAILED);
        EXPECT_EQ(close_.error.code, ycagntNotConnected);
        EXPECT_STREQ(close_.error.location, "DisC3Cls");
    }
    // Nothing more reached the agent.
    ASSERT_EQ(agent_->finish(), 0) << agent_->error();
    EXPECT_EQ(agent_->received().size(), 2u);
}

TEST_F(Transport, AnAppcRequestIsRefusedAtOnce)
{
    logToFile();
    BusC3Parms& block = openBlock(1);
    std::strcpy(block.destination, "APPCDEST");
    std::memset(&block.error, 0xAB, sizeof block.error);
    EXPECT_EQ(BusC3Opn(&block), BUSC3_FAILED);
    EXPECT_EQ(block.conversation.kind, 1);
    EXPECT_EQ(block.error.code, static_cast<int32_t>(0xABABABAB));
    open_.conversation.kind = 1;
    open_.conversation.handle = 1;
    EXPECT_EQ(send("x", 4), BUSC3_FAILED);
    EXPECT_EQ(close(), BUSC3_FAILED);
    const std::string log = callLog();
    for (const char* line : {"BusC3Opn -- logon via APPC no longer supported",
                             "BusC3Snd -- logon via APPC no longer "
                             "supported",
                             "BusC3Cls -- logon via APPC no longer supported"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("connecting"), std::string::npos) << log;
}

TEST_F(Transport, TheDispatcherPortComesFromDportOrTheBlock)
{
    logToFile();
    const struct {
        const char* dport; // null: missing
        uint16_t blockPort;
        int32_t port;
    } cases[] = {
        {nullptr, 0, 51107},
        {"0", 1234, 51107},
        {"4000", 1234, 4000},
        {nullptr, 1234, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        ycalllog_reset();
        WritePrivateProfileString("TXWQTDIS", "dport", c.dport, getProfileName());
        // Towards an address where nothing listens: the port is only logged.
        BusC3Parms& block = openBlock(c.blockPort);
        std::strcpy(block.hostName, "127.0.0.9");
        EXPECT_EQ(BusC3Opn(&block), BUSC3_FAILED);
        const std::string expected = "connecting to dispatcher 127.0.0.9, port " + std::to_string(c.port) + "\r\n";
        EXPECT_NE(callLog().find(expected), std::string::npos) << callLog();
    }
}

// An open under the built-in transport key says so once in the call log,
// with the setting that names a key of one's own; a key set by the
// installation is not remarked on.
TEST_F(Transport, AnOpenUnderTheBuiltInKeySaysSoOnce)
{
    logToFile();
    const std::string notice =
        "the built-in transport key is in use; set QAVKWB_TRANSPORT_KEYFILE to a key file of your own";
    const struct {
        const char* keySetting; // null: unset
        size_t notices;
    } cases[] = {{nullptr, 1}, {"0123ABCD 4567EF01", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keySetting ? c.keySetting : "no key setting");
        ycalllog_reset();
        if (c.keySetting)
            ::setenv("QAVKWB_TRANSPORT_KEY", c.keySetting, 1);
        BusC3Parms& block = openBlock(0);
        std::strcpy(block.hostName, "127.0.0.9");
        EXPECT_EQ(BusC3Opn(&block), BUSC3_FAILED);
        EXPECT_EQ(BusC3KeyNotice() != nullptr, c.notices == 1);
        ::unsetenv("QAVKWB_TRANSPORT_KEY");
        const std::string log = callLog();
        size_t found = 0;
        for (size_t at = log.find(notice); at != std::string::npos; at = log.find(notice, at + 1))
            ++found;
        EXPECT_EQ(found, c.notices) << log;
    }
}

TEST_F(Transport, AnUnknownHostIsExplained)
{
    BusC3Parms& block = openBlock(1);
    std::strcpy(block.hostName, "h.invalid");
    ASSERT_EQ(BusC3Opn(&block), BUSC3_FAILED);
    EXPECT_EQ(block.error.code, 102);
    const std::string text = message(&block.error);
    EXPECT_EQ(text.rfind("QAVX102E: host communication error --\nThe hostname h.invalid is unknown:\nplease verify "
                         "that the hostname is spelled correctly;\nif the spelling is correct, please try to 'ping' "
                         "the host\n\nInternal Description:\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("message          = t_yc_cdis::call failed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("location            = DisC3Opn\n"), std::string::npos) << text;
    EXPECT_NE(text.find("return code      = 102\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nerror stack:\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" t_yc0::call, rc=102: unknown host: h.invalid\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" BusC3Opn, rc=5111: can't connect to KWB dispatcher\n"), std::string::npos) << text;
}

// The name lookup refuses these texts with an exception; the open must
// still end with its code.
TEST_F(Transport, AHostTextTheLookupRefusesEndsTheOpen)
{
    for (const std::string& host : {std::string(), std::string(256, 'a')}) {
        SCOPED_TRACE(host.size());
        BusC3Parms& block = openBlock(1);
        std::memset(block.hostName, 0, sizeof block.hostName);
        std::memcpy(block.hostName, host.data(), host.size());
        EXPECT_EQ(BusC3Opn(&block), BUSC3_FAILED);
        EXPECT_EQ(block.error.code, 102);
        EXPECT_STREQ(block.error.operation, "t_yc_cdis::call");
    }
}

TEST_F(Transport, DispatcherRefusalsAndStallsAreExplained)
{
    set("TXWQTDIS", "rtimeout", "1");
    const struct {
        const char* name;
        std::string answer;
        int32_t code;
        std::string explanation;
    } cases[] = {
        {"password refused", errorNotification(1, 402, "client password for user <ZAQ> appears invalid (rc=8)"), 402,
         "security validation failed:\nit appears that the password is invalid (or expired) for user id <ZAQ>"},
        {"a stall", "stall 5000\n", yc1RcvTimeout,
         "timeout waiting for KWB dispatcher reply,\nincreasing <qavkwb.ini[TXWQTDIS]rtimeout>\n(currently 1 "
         "seconds) might help"},
        {"another kind", "send 103 0 1 " + std::string(2 * 264, '0') + "\n", ycdisUnexpectedReply, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startDispatcher(c.answer);
        {
            // Only the stall waits its time-out out.
            std::optional<kwbtest::ShortSecond> shortSecond;
            if (c.code == yc1RcvTimeout)
                shortSecond.emplace();
            EXPECT_EQ(open(), BUSC3_FAILED);
        }
        EXPECT_EQ(open_.error.code, c.code);
        EXPECT_STREQ(open_.error.operation, "t_yc_cdis::snd_start_agent");
        EXPECT_EQ(std::string(open_.error.explanation), c.explanation);
        EXPECT_NE(message(&open_.error).find(c.explanation + "\n\n"), std::string::npos);
        dispatcher_.reset();
    }
}

TEST_F(Transport, AStalledCallIsExplained)
{
    set("TXWQAGNT", "RTIMEOUT", "1");
    startHost("expect 302\nstall 2000\n");
    ASSERT_EQ(open(), 0) << message(&open_.error);
    {
        const kwbtest::ShortSecond shortSecond;
        EXPECT_EQ(send("x", 4), BUSC3_FAILED);
    }
    EXPECT_EQ(send_.error.code, 503);
    EXPECT_STREQ(send_.error.explanation,
                 "timeout waiting for KWB agent reply,\nplease verify that the KWB agent is still running.\n"
                 "Increasing <qavkwb.ini[TXWQAGNT]rtimeout>\n(currently 1 seconds) might help");
    EXPECT_NE(message(&send_.error).find("QAVX503E: host communication error --\ntimeout waiting for KWB agent"),
              std::string::npos);
}

// Each failed send's error stack holds its own entries only.
TEST_F(Transport, AFailedSendsStackIsItsOwn)
{
    startHost("expect 302\n" + errorNotification(1, 1104, "no such function") + "expect 302\n" + callOutput(2, "abc"));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    EXPECT_EQ(send("x", 4), BUSC3_FAILED);
    EXPECT_EQ(send_.error.code, 1104);
    EXPECT_NE(message(&send_.error).find("no such function"), std::string::npos);
    EXPECT_EQ(send("x", 4), BUSC3_FAILED);
    EXPECT_EQ(send_.error.code, ycagntUnexpectedReply);
    const std::string text = message(&send_.error);
    EXPECT_NE(text.find("unexpected reply package type 304 received"), std::string::npos) << text;
    EXPECT_EQ(text.find("no such function"), std::string::npos) << text;
}

// A dispatcher that takes the connection, reads nothing and answers one
// byte every 200 ms: each well within the time-out of a read, the package
// never within its deadline.
class TricklingDispatcher {
public:
    TricklingDispatcher()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
            ADD_FAILURE() << "no listening socket";
            return;
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { trickle(); });
    }
    ~TricklingDispatcher()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    TricklingDispatcher(const TricklingDispatcher&) = delete;
    TricklingDispatcher& operator=(const TricklingDispatcher&) = delete;

    uint16_t port() const { return port_; }
    int bytesSent() const { return sent_; }

private:
    void trickle()
    {
        pollfd p{fd_, POLLIN, 0};
        while (!stop_ && ::poll(&p, 1, 100) == 0) {
        }
        const int client = stop_ ? -1 : ::accept(fd_, nullptr, nullptr);
        if (client < 0)
            return;
        // A package's mark, then zeros, until the client gives up and
        // closes.
        auto next = [this] { return sent_ < 4 ? t_yhdr::magic[sent_] : '\0'; };
        for (char c = next(); !stop_ && ::send(client, &c, 1, MSG_NOSIGNAL) == 1; c = next()) {
            ++sent_;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ::close(client);
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

TEST_F(Transport, ADispatcherTricklingItsReplyEndsTheOpenAtTheReceiveDeadline)
{
    set("TXWQTDIS", "rtimeout", "1");
    TricklingDispatcher slow;
    EXPECT_EQ(BusC3Opn(&openBlock(slow.port())), BUSC3_FAILED);
    EXPECT_EQ(open_.error.code, yc1RcvTimeout);
    EXPECT_STREQ(open_.error.operation, "t_yc_cdis::snd_start_agent");
    EXPECT_EQ(std::string(open_.error.explanation),
              "timeout waiting for KWB dispatcher reply,\nincreasing <qavkwb.ini[TXWQTDIS]rtimeout>\n(currently 1 "
              "seconds) might help");
    // Not a byte short of the header came in: the deadline ended it.
    EXPECT_LT(slow.bytesSent(), static_cast<int>(t_yhdr::size));
}

// A send to an agent that reads nothing ends at the send time-out, closes
// the conversation, and the close then only frees the handle.
TEST_F(Transport, ASendToAnAgentThatStopsReadingEndsAtItsTimeOutAndClosesTheConversation)
{
    set("TXWQAGNT", "STIMEOUT", "1");
    // Reading nothing for ten times the send's time-out.
    startHost("stall 1000\n");
    ASSERT_EQ(open(), 0) << message(&open_.error);
    std::memset(&send_, 0, sizeof send_);
    send_.conversation = open_.conversation;
    std::strcpy(send_.achXmitLib, "TXWQRHRF");
    // More than the loopback's buffers hold.
    const std::vector<char> input(48u << 20, 'x');
    send_.hpInputBuf = input.data();
    send_.ulInputBufLen = static_cast<uint32_t>(input.size());
    send_.hpOutputBuf = output_;
    send_.ulOutputBufLen = sizeof output_;
    {
        const kwbtest::ShortSecond shortSecond;
        EXPECT_EQ(BusC3Snd(&send_), BUSC3_FAILED);
    }
    EXPECT_EQ(send_.error.code, 101) << message(&send_.error);
    EXPECT_STREQ(send_.error.explanation,
                 "timeout during send: the KWB agent took no data,\nplease verify that the KWB agent is still "
                 "running.\nIncreasing <qavkwb.ini[TXWQAGNT]stimeout>\n(currently 1 seconds) might help");
    EXPECT_EQ(close(), 0) << message(&close_.error);
    open_.conversation = {};
    ASSERT_EQ(agent_->finish(), 0) << agent_->error();
    dispatcher_.reset();

    // The next conversation starts clean.
    startHost("expect 302\n" + callReply(1, 0, 3) + callOutput(2, "abc"));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    EXPECT_EQ(send("x", 4), 0) << message(&send_.error);
    EXPECT_EQ(std::string(output_, 3), "abc");
}

TEST_F(Transport, TheMessageOfABlock)
{
    BusC3Parms& block = openBlock(1);
    std::strcpy(block.hostName, "h.invalid");
    ASSERT_EQ(BusC3Opn(&block), BUSC3_FAILED);
    // The caller copies the block byte for byte: both copies print safely,
    // the stack only once.
    BusC3Error copy = block.error;
    char one[1] = {'x'};
    EXPECT_EQ(BusC3Message(0, one, 1, &block.error), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(message(&block.error).find("error stack:"), std::string::npos);
    EXPECT_EQ(message(&copy).find("error stack:"), std::string::npos);
    EXPECT_NE(message(&copy).find("location            = DisC3Opn"), std::string::npos);
    // Cut to the buffer.
    char small[11];
    EXPECT_EQ(BusC3Message(0, small, sizeof small, &copy), 10);
    EXPECT_STREQ(small, "QAVX102E: ");
    EXPECT_EQ(message(nullptr, 7), "QAVX007E: host communication error --");
}

TEST_F(Transport, AMessageFormatIsUsedOnlyWithUpToThreeTexts)
{
    const struct {
        const char* format;
        const char* line;
    } cases[] = {
        {"%s went %s at %s%%", "A went B at C%"},
        {"only %s", "only A"},
        {"%s%s%s%s", "op failed"},
        {"%d went", "op failed"},
        {"%n", "op failed"},
        {"%s%", "op failed"},
        {"", "op failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        BusC3Error error{};
        error.code = 5;
        std::strcpy(error.operation, "op");
        std::strcpy(error.messageFormat, c.format);
        std::strcpy(error.arguments[0], "A");
        std::strcpy(error.arguments[1], "B");
        std::strcpy(error.arguments[2], "C");
        EXPECT_NE(message(&error).find(std::string("message          = ") + c.line + "\n"), std::string::npos)
            << message(&error);
    }
    // Fields without their terminator are read within the block.
    BusC3Error full;
    std::memset(&full, 'z', sizeof full);
    full.errorStack = 0;
    EXPECT_GT(message(&full).size(), 0u);
}

TEST_F(Transport, NoCallLogWithoutAnAgentLogSetting)
{
    set("KWB", "ERRLOGDIR", "E:\\");
    for (const char* value :
         {static_cast<const char*>(nullptr), "0", "/calls.log", "..", "sub\\calls.log", "c:calls.log"}) {
        SCOPED_TRACE(value ? value : "missing");
        ycalllog_reset();
        WritePrivateProfileString("comrdts", "AGENTLOG", value, getProfileName());
        BusC3Parms& block = openBlock(1);
        std::strcpy(block.hostName, "h.invalid");
        BusC3Opn(&block);
        EXPECT_TRUE(std::filesystem::is_empty(logDir_));
    }
    // Without the folder neither.
    ycalllog_reset();
    set("comrdts", "AGENTLOG", "calls.log");
    WritePrivateProfileString("KWB", "ERRLOGDIR", nullptr, getProfileName());
    BusC3Opn(&openBlock(1));
    EXPECT_TRUE(std::filesystem::is_empty(logDir_));
}

TEST_F(Transport, TheCallLogIsStartedAfreshByTheProcessAndThenAppended)
{
    logToFile();
    writeFile(logDir_ + "/calls.log", "from an earlier run\n");
    BusC3Parms& block = openBlock(1);
    std::strcpy(block.hostName, "h.invalid");
    BusC3Opn(&block);
    BusC3Opn(&block);
    const std::string log = callLog();
    EXPECT_EQ(log.find("earlier run"), std::string::npos);
    EXPECT_EQ(log.rfind("BusC3Opn, version 1.0 -- entry\r\n", 0), 0u) << log;
    const size_t second = log.find("BusC3Opn, version 1.0 -- entry", 1);
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_NE(log.find("BusC3Opn -- exit, rc=5111\r\n\r\n"), std::string::npos) << log;
}

TEST_F(Transport, ASendIsDumpedInTheCallLog)
{
    logToFile();
    std::string bytes(17, '\x40');
    bytes[0] = '\xC1';
    startHost("expect 302\n" + callReply(1, -3, 17) + callOutput(2, bytes));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    ASSERT_EQ(send("x", sizeof output_), 0) << message(&send_.error);
    const std::string log = callLog();
    const std::string dump = "\r\n\r\nBusC3Snd request #1\r\nulOutputBufLen = 17\r\nlXmitServRC    = -3\r\n\r\n"
                             "hpOutputBuf    =\r\n"
                             "       00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n"
                             "       -----------------------------------------------\r\n"
                             "00000  C1 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40   A               \r\n"
                             "00010  40                                                 \r\n\r\n";
    EXPECT_NE(log.find(dump), std::string::npos) << log;
    EXPECT_NE(log.find("chk_BusC3Snd -- all tests passed"), std::string::npos) << log;
}

TEST_F(Transport, ASendBlockThatFailsItsChecksIsWarnedAboutAndSent)
{
    logToFile();
    startHost("expect 302\n" + callReply(1, 0, 0) + "expect 302\n" + callReply(3, 0, 0));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    const struct {
        std::string library;
        const char* line;
    } cases[] = {
        {"TXWQRHRF9", "chk_BusC3Snd -- psend->achXmitLib is 9 characters long\r\n"
                      "chk_BusC3Snd -- psend->achXmitLib = TXWQRHRF9...\r\n"},
        {std::string(256, 'L'), "chk_BusC3Snd -- psend->achXmitLib is not a valid string\r\n"},
    };
    for (const auto& c : cases) {
        std::memset(&send_, 0, sizeof send_);
        send_.conversation = open_.conversation;
        std::memcpy(send_.achXmitLib, c.library.data(), std::min(c.library.size(), sizeof send_.achXmitLib));
        send_.hpOutputBuf = output_;
        send_.ulOutputBufLen = 4;
        EXPECT_EQ(BusC3Snd(&send_), 0) << message(&send_.error);
        EXPECT_NE(callLog().find(std::string(c.line) + "chk_BusC3Snd -- warning: parameter validation failed!"),
                  std::string::npos)
            << callLog();
    }
}

// Neither the password nor the keys reach the logs or stay in the block.
TEST_F(Transport, NoSecretIsLoggedOrKept)
{
    logToFile();
    set("TXWQAGNT", "CLOGMASK", "XIEFCDM");
    startHost("expect 301\n" + errorNotification(3, 0, "bye"));
    ASSERT_EQ(open(), 0) << message(&open_.error);
    const std::string block(reinterpret_cast<const char*>(&open_), sizeof open_);
    EXPECT_EQ(block.find(password), std::string::npos);
    EXPECT_EQ(close(), 0);
    const std::string log = callLog();
    EXPECT_NE(log.find("agent key fingerprint "), std::string::npos) << log;
    EXPECT_NE(log.find("sending pkg hdr"), std::string::npos) << log;
    for (const char* secret : {password, "0BADF00D", "0badf00d", "12345678", "9ABCDEF0"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(Transport, AFailedLogonIsReportedAndLeavesNoConversation)
{
    agent_ = std::make_unique<ScriptedPeer>("expect 300\n" + errorNotification(0, 1104, "no such function"));
    startDispatcher("started 1 " + std::to_string(agent_->port()) + " " + kwbtest::scriptAgentKeyText + "\n");
    EXPECT_EQ(open(), BUSC3_FAILED);
    EXPECT_EQ(open_.error.code, 1104);
    EXPECT_STREQ(open_.error.operation, "t_yc_agnt::snd_clogon");
    EXPECT_EQ(open_.conversation.handle, 0u);
}

// The places of a package of `body` bytes where the peer cuts it: every
// byte of the header and eight points of the body.
std::vector<uint32_t> cutsOf(uint32_t body)
{
    std::vector<uint32_t> cuts;
    for (uint32_t k = 0; k < t_yhdr::size; ++k)
        cuts.push_back(k);
    for (uint32_t i = 0; i < 8; ++i)
        cuts.push_back(t_yhdr::size + body * i / 8);
    return cuts;
}

const char ioDispatcher[] = "I/O exception waiting for KWB dispatcher reply:\nthe connection to the KWB dispatcher "
                            "was interrupted,\nplease verify that the dispatcher is still running";
const char ioAgent[] = "exception receiving KWB agent reply,\nKWB client-agent connection may be lost";

// Every package that the dispatcher and the agent send, cut anywhere, ends
// the open or the send with its code and explanation, not a hang.
TEST_F(Transport, PackagesCutAnywhereEndTheCallWithItsExplanation)
{
    const std::string ack = "send 100 0 0 " + std::string(2 * t_ypkg1::bodySize, '0') + "\n";
    const std::string started = std::string("started 1 1 ") + kwbtest::scriptAgentKeyText + "\n";
    for (uint32_t k : cutsOf(t_ypkg1::bodySize)) {
        SCOPED_TRACE("dispatcher's acknowledgement cut after " + std::to_string(k));
        // The request is taken unread, so that the script sends the
        // acknowledgement.
        dispatcher_ = std::make_unique<ScriptedPeer>("skip 2056\ncloseafter " + std::to_string(k) + "\n" + ack);
        ASSERT_EQ(open(), BUSC3_FAILED);
        EXPECT_EQ(open_.error.code, 500);
        EXPECT_STREQ(open_.error.explanation, ioDispatcher);
        dispatcher_.reset();
    }
    for (uint32_t k : cutsOf(t_ypkg_agent_started::bodySize)) {
        SCOPED_TRACE("agent-started reply cut after " + std::to_string(k));
        startDispatcher("closeafter " + std::to_string(k) + "\n" + started);
        ASSERT_EQ(open(), BUSC3_FAILED);
        EXPECT_EQ(open_.error.code, 500);
        EXPECT_STREQ(open_.error.explanation, ioDispatcher);
        dispatcher_.reset();
    }
    for (uint32_t k : cutsOf(t_ypkg_err::bodySize)) {
        SCOPED_TRACE("logon answer cut after " + std::to_string(k));
        agent_ = std::make_unique<ScriptedPeer>("expect 300\ncloseafter " + std::to_string(k) + "\n" +
                                                errorNotification(0, 0, "logon accepted"));
        startDispatcher("started 1 " + std::to_string(agent_->port()) + " " + kwbtest::scriptAgentKeyText + "\n");
        ASSERT_EQ(open(), BUSC3_FAILED);
        EXPECT_EQ(open_.error.code, yc1RcvIo);
        EXPECT_STREQ(open_.error.operation, "t_yc_agnt::snd_clogon");
        EXPECT_STREQ(open_.error.explanation, "");
        TearDown();
    }
    const struct {
        const char* name;
        uint32_t body;
        std::string before;
        std::string cut;
    } calls[] = {
        {"call reply", t_ypkg_rfreply::bodySize, "", callReply(1, 0, 6)},
        {"call output", 6, callReply(1, 0, 6), callOutput(2, "OUTPUT")},
    };
    for (const auto& c : calls)
        for (uint32_t k : cutsOf(c.body)) {
            SCOPED_TRACE(std::string(c.name) + " cut after " + std::to_string(k));
            startHost("expect 302\n" + c.before + "closeafter " + std::to_string(k) + "\n" + c.cut);
            ASSERT_EQ(open(), 0) << message(&open_.error);
            EXPECT_EQ(send("x", 8), BUSC3_FAILED);
            EXPECT_EQ(send_.error.code, 501);
            EXPECT_STREQ(send_.error.explanation, ioAgent);
            TearDown();
        }
}

TEST_F(Transport, BrokenRepliesEndTheCallWithTheirCodes)
{
    startDispatcher(errorNotification(1, 403, std::string(256, 'x')));
    EXPECT_EQ(open(), BUSC3_FAILED);
    EXPECT_EQ(open_.error.code, 403);
    EXPECT_EQ(std::string(open_.error.explanation)
                  .rfind("security validation failed:\nit appears that your "
                         "password has expired",
                         0),
              0u);
    EXPECT_NE(message(&open_.error).find("dispatcher error: " + std::string(200, 'x')), std::string::npos);
    dispatcher_.reset();
    const struct {
        const char* name;
        std::string reply;
        int32_t code;
    } cases[] = {
        {"a negative output size", callReply(1, 0, -1), ycagntUnexpectedReply},
        {"output one byte short", callReply(1, 0, 4) + callOutput(2, "abc"), yc1BadLength},
        {"output one byte long", callReply(1, 0, 4) + callOutput(2, "abcde"), yc1BadLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startHost("expect 302\n" + c.reply);
        ASSERT_EQ(open(), 0) << message(&open_.error);
        EXPECT_EQ(send("x", 8), BUSC3_FAILED);
        EXPECT_EQ(send_.error.code, c.code);
        EXPECT_STREQ(send_.error.explanation, "");
        TearDown();
    }
}

} // namespace

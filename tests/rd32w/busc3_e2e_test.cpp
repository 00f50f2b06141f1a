// The transport's exports against the dispatcher and agent programs on
// loopback: echo calls byte-exact through the open conversation, the
// explanation of every refusal that the open reports, the agent's receive
// cap, and the agent ports, processes and descriptors over many sessions.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <plat/ini.h>

#include "busc3_session.h"
#include "host_agent.h"
#include "objs/profile.h"
#include "process_counts.h"
#include "support/objs_start_fixture.h"
#include "ycagnt.h"
#include "ycalllog.h"
#include "ycdis.h"

namespace {

using kwbtest::childProcesses;
using kwbtest::ExportSession;
using kwbtest::openDescriptors;
using kwbtest::settles;

// Holds one host process and one client session. startHost has to run before open, which takes the
// port from the host. The session is declared after the host and so is destroyed before it.
class EndToEnd : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        ycalllog_reset();
        set("TXWQTDIS", "rtimeout", "20");
        set("TXWQAGNT", "RTIMEOUT", "20");
    }
    void TearDown() override
    {
        // A test that stopped halfway leaves its session open; it is closed here while the host, a
        // member destroyed later, still exists.
        if (session_.isOpen())
            session_.close();
        ycalllog_reset();
    }
    // The changes replace entries of the dispatcher's configuration, and the settings are
    // "NAME=VALUE" strings handed to the host. The port is checked because open connects to it.
    void startHost(const std::map<std::string, std::string>& changes = {}, std::vector<std::string> settings = {})
    {
        hostd_ = kwbtest::startHostAndAgent(root(), changes, std::move(settings));
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
    }
    static void set(const char* section, const char* key, const char* value)
    {
        // Writes to the client's INI file, so a key has to be set before the open that is meant to
        // use it.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, getProfileName()));
    }
    int32_t open() { return session_.open("127.0.0.1", static_cast<uint16_t>(hostd_->port())); }
    std::string message(BusC3Error& error) { return ExportSession::message(&error); }

    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    ExportSession session_;
};

TEST_F(EndToEnd, EchoesAroundTheCapacityAndSixteenMebibytesByteExact)
{
    startHost();
    ASSERT_EQ(open(), 0) << message(session_.open_.error) << hostd_->log();
    constexpr uint32_t capacity = 1000;
    int32_t calls = 0;
    for (const uint32_t size : {0u, 1u, capacity - 1, capacity, capacity + 1, 16u << 20}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> input(size);
        // The shifted part changes the pattern every 512 bytes, so that a block put in the wrong
        // place shows: byte 0 is 0 while byte 512 is (512 ^ 1) cut to 8 bits, which is 1. A plain
        // count would repeat every 256 bytes.
        for (uint32_t i = 0; i < size; ++i)
            input[i] = static_cast<uint8_t>(i ^ (i >> 9));
        // Only the size 1001 gets a buffer smaller than its input: 1000 bytes, so its echo must
        // come back cut to the buffer. The other sizes, 16 MiB included, get room for all of it.
        std::vector<uint8_t> output(size > capacity && size < (16u << 20) ? capacity : size);
        ASSERT_EQ(session_.send(input, output), 0) << message(session_.send_.error);
        // The service's return code counts the calls of this conversation, the empty one included.
        EXPECT_EQ(session_.send_.lXmitServRC, ++calls);
        EXPECT_EQ(session_.send_.ulOutputBufLen, output.size());
        EXPECT_TRUE(std::equal(output.begin(), output.end(), input.begin()));
    }
    EXPECT_EQ(session_.close(), 0) << message(session_.close_.error);
}

// How much the agent's memory grew at most while it served, as its log line
// tells it at the end, KiB.
long agentPeakKiB(const std::string& log)
{
    std::smatch m;
    // The first group is the code the loop ended with, the second the growth in KiB. Until the
    // line is in the log the result is -1, which the caller's waiting loop relies on.
    static const std::regex line("server loop ended with (-?[0-9]+), memory grown by (-?[0-9]+) KiB at most");
    return std::regex_search(log, m, line) ? std::atol(m[2].str().c_str()) : -1;
}

// The agent's own log: the one file of the folder named after it.
std::string agentLog(const std::string& folder)
{
    // rfind from position 0 tests for a prefix, so a name with something added after "agent.log"
    // matches too. Before the agent has made its log the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("agent.log", 0) == 0)
            return kwbtest::PlatformRoot::readFile(entry.path().string());
    return "";
}

TEST_F(EndToEnd, AnInputPastTheAgentsReceiveCapEndsTheAgentWithNothingOfItsSizeTaken)
{
    std::filesystem::create_directories(root() + "/logs");
    startHost({{"allowOverrides", "1"}, {"logFolder", root() + "/logs"}});
    set("TXWQAGNT", "ALOGDSN", "agent.log");
    ASSERT_EQ(open(), 0) << message(session_.open_.error) << hostd_->log();
    // The call's package is a header and the identity block more than the
    // cap: the agent refuses it by its header and ends.
    std::vector<uint8_t> input(256u << 20, 0x33);
    std::vector<uint8_t> output(16);
    EXPECT_EQ(session_.send(input, output), BUSC3_FAILED);
    EXPECT_FALSE(message(session_.send_.error).empty());
    // The agent ends itself on the refused package, so the result of closing is not checked.
    session_.close();
    std::string log;
    // The agent is another process and writes its last line in its own time. The log is read
    // afresh in each turn, up to 500 times 10 ms, and the last text read is kept for the checks
    // below.
    for (int i = 0; i < 500 && agentPeakKiB(log = agentLog(root() + "/logs")) < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(log.find("server loop ended with " + std::to_string(yc1BadLength) + ","), std::string::npos) << log;
    // 268435456 is 256 << 20, the input alone; the other 304 bytes are the header and the identity
    // block, which is what takes the package over the cap.
    EXPECT_NE(log.find("received package length 268435760 > max package length = 268435456"), std::string::npos) << log;
    // Far below the 256 MiB it was announced.
    const long grown = agentPeakKiB(log);
    // Rules out the -1 of a missing line, which would pass the upper limit of 16 MiB below.
    EXPECT_GE(grown, 0) << log;
    EXPECT_LT(grown, 16L << 10) << log;
}

// A port on the IPv4 loopback that is bound but takes no connection: a
// connect there is refused, and nobody else gets the port meanwhile.
class RefusingPort {
public:
    // The address is zeroed, so bind is asked for port 0 and the system picks a free one;
    // getsockname then tells which. If either call fails, port() stays 0.
    RefusingPort()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        socklen_t length = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    uint16_t port() const { return port_; }
    // Now it listens: a port that a probe finds in use.
    void listen() { ::listen(fd_, 1); }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

struct OpenRefusal {
    const char* name;
    // The dispatcher's configuration changed, a key of the client's INI
    // file set ("SECTION KEY VALUE"), the host and the user.
    std::map<std::string, std::string> dispatcher;
    // The value "<held>" stands for the number of the test's RefusingPort, which is known only
    // when the test runs.
    std::vector<std::string> ini;
    const char* host;
    const char* user;
    const char* password;
    int32_t code;
    // The start of the explanation.
    const char* explanation;
};

class EndToEndOpen : public EndToEnd, public ::testing::WithParamInterface<OpenRefusal> {};

TEST_P(EndToEndOpen, FailsWithTheCodeAndExplanationOfTheRefusal)
{
    const OpenRefusal& r = GetParam();
    std::map<std::string, std::string> dispatcher;
    // A value that starts with a slash is used as it is, such as "/bin/true"; another becomes a
    // path below the test's root, so "none.jcl" names a file there that does not exist.
    for (const auto& [key, value] : r.dispatcher)
        dispatcher[key] = value[0] == '/' ? value : root() + "/" + value;
    startHost(dispatcher);
    // Lives until the end of the test, so that the port stays taken through the whole open.
    RefusingPort held;
    for (const std::string& line : r.ini) {
        // The widths in the format are one less than the arrays, for the terminator. The fields
        // are split at white space, so a value cannot contain a blank.
        char section[16], key[16], value[64];
        ASSERT_EQ(std::sscanf(line.c_str(), "%15s %15s %63s", section, key, value), 3);
        set(section, key, std::strcmp(value, "<held>") == 0 ? std::to_string(held.port()).c_str() : value);
    }
    // The row sets portmin and portmax both to the held port. Once it listens, the one port the
    // dispatcher may choose is in use.
    if (std::strcmp(r.name, "NoAgentPort") == 0)
        held.listen();
    const uint16_t port = std::strcmp(r.host, "refused") == 0 ? held.port() : static_cast<uint16_t>(hostd_->port());
    const char* host = std::strcmp(r.host, "refused") == 0 ? "127.0.0.1" : r.host;
    EXPECT_EQ(session_.open(host, port, r.user, r.password), BUSC3_FAILED);
    EXPECT_FALSE(session_.isOpen());
    BusC3Error& error = session_.open_.error;
    EXPECT_EQ(error.code, r.code) << message(error) << hostd_->log();
    // Compares the beginning alone, since what follows can vary, as the port number does after
    // "not listening on port ".
    EXPECT_EQ(std::string(error.explanation).rfind(r.explanation, 0), 0u) << error.explanation;
    EXPECT_NE(message(error).find(std::string(error.explanation) + "\n\n"), std::string::npos);
    // The dispatcher goes on serving.
    EXPECT_TRUE(hostd_->running());
}

// The row's name becomes the end of the test's name, so names must differ and hold letters, digits
// or underscores. Some explanations repeat a value of their own row: ATIMEOUT 1 comes back as
// "(currently 1 seconds)".
INSTANTIATE_TEST_SUITE_P(
    Rows, EndToEndOpen,
    ::testing::Values(
        // A name with an empty label, which the resolver library refuses
        // without asking a name server.
        OpenRefusal{"UnknownHost",
                    {},
                    {},
                    "unknown..invalid",
                    "ZAQ",
                    "secret",
                    102,
                    "The hostname unknown..invalid is unknown:\nplease verify"},
        OpenRefusal{"RefusedPort",
                    {},
                    {},
                    "refused",
                    "ZAQ",
                    "secret",
                    100,
                    "The KWB dispatcher on host 127.0.0.1 may be busy or\nnot listening on port "},
        OpenRefusal{"UnknownUser",
                    {},
                    {},
                    "127.0.0.1",
                    "NOBODY",
                    "secret",
                    ycdisWrongPassword,
                    "security validation failed:\nit appears that the password is invalid (or expired) for user id "
                    "<NOBODY>"},
        OpenRefusal{"WrongPassword",
                    {},
                    {},
                    "127.0.0.1",
                    "ZAQ",
                    "wrong",
                    ycdisWrongPassword,
                    "security validation failed:\nit appears that the password is invalid (or expired) for user id "
                    "<ZAQ>"},
        OpenRefusal{"NoAgentPort",
                    {},
                    {"TXWQAGNT portmin <held>", "TXWQAGNT portmax <held>"},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisNoPort,
                    "no available server port found for new KWB agent,\nwidening"},
        OpenRefusal{"NoSkeleton",
                    {{"skeleton", "none.jcl"}},
                    {},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisNoSkeleton,
                    "KWB dispatcher can't open the JCL skeleton for the KWB agent job:"},
        OpenRefusal{"NoJobFile",
                    {{"output", "no/such/folder/job.jcl"}},
                    {},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisNoJobFile,
                    "the host KWB dispatcher could not write the KWB agent JCL file,"},
        OpenRefusal{"AgentNotStarted",
                    {{"agentProgram", "no-such-agent"}},
                    {},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisAgentStart,
                    "KWB dispatcher error during system() library call,"},
        OpenRefusal{"AgentNeverListens",
                    // An agent program that starts and never listens.
                    {{"agentProgram", "/bin/true"}},
                    {"TXWQTDIS ATIMEOUT 1"},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisNoAgent,
                    "KWB dispatcher timed out waiting for new KWB agent,\nincreasing "
                    "<qavkwb.ini[TXWQTDIS]atimeout>\n(currently 1 seconds)"},
        OpenRefusal{"NoUsersFile",
                    {{"usersFile", "none.users"}},
                    {},
                    "127.0.0.1",
                    "ZAQ",
                    "secret",
                    ycdisNotAuthorised,
                    "KWB dispatcher can't do security validations:"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dispatcher serving as many clients as it may: the busy reply is
// explained, and the error stack names each source file without a folder.
TEST_F(EndToEnd, ABusyDispatcherIsExplainedAndTheStackNamesFilesAlone)
{
    // The one client served waits for an agent that never listens.
    startHost({{"maxClients", "1"}, {"agentProgram", "/bin/true"}, {"maxAgentWait", "2"}});
    // Declared before the thread that uses it, and joined before it goes out of scope.
    ExportSession holder;
    std::thread held([&] { holder.open("127.0.0.1", static_cast<uint16_t>(hostd_->port())); });
    // Gives the holder time to take the only place. The pause has to end before the dispatcher
    // gives up waiting for the holder's agent, or the place would be free again.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(open(), BUSC3_FAILED);
    held.join();
    BusC3Error& error = session_.open_.error;
    EXPECT_EQ(error.code, ycdisBusy) << message(error) << hostd_->log();
    const std::string text = message(error);
    EXPECT_EQ(std::string(error.explanation),
              "the KWB dispatcher is busy serving other KWB clients,\nplease try again later");
    // The search for a slash starts at the stack, so that one in the text before it would not
    // count.
    const size_t stack = text.find("\nerror stack:\n");
    ASSERT_NE(stack, std::string::npos) << text;
    EXPECT_EQ(text.find('/', stack), std::string::npos) << text;
    EXPECT_NE(text.find("\nycdis.cpp(", stack), std::string::npos) << text;
}

TEST_F(EndToEnd, ALibraryOffTheAgentsAllowListFailsTheOpen)
{
    startHost();
    set("TXWQAGNT", "RFDLL", "EVIL");
    // The dispatcher is reached and the user accepted; the open still fails, with the code for a
    // library the agent does not allow.
    EXPECT_EQ(open(), BUSC3_FAILED);
    EXPECT_EQ(session_.open_.error.code, ycagntNoLibrary) << message(session_.open_.error);
    EXPECT_FALSE(session_.isOpen());
}

// The agent ports the dispatcher reported, in order.
std::vector<int> agentPorts(const std::string& log)
{
    std::vector<int> ports;
    static const std::regex started("WTO: TXWG984I TXWQTDIS -- KWB agent started for user ZAQ, port ([0-9]+)");
    // The iterator refers to the pattern and to the log text, so both must outlive the loop; the
    // pattern is static and the text belongs to the caller.
    for (auto it = std::sregex_iterator(log.begin(), log.end(), started); it != std::sregex_iterator(); ++it)
        ports.push_back(std::atoi((*it)[1].str().c_str()));
    return ports;
}

TEST_F(EndToEnd, AgentPortsRiseAndWrapInTheirRangeAndNothingIsLeftAfterEachClose)
{
    startHost();
    const pid_t hostd = hostd_->pid();
    // Counted when the host is up but before the first open, so the numbers are those of an idle
    // dispatcher and an idle client.
    const int children = childProcesses(hostd);
    const int hostdFds = openDescriptors(hostd);
    const int ownFds = openDescriptors(::getpid());
    std::vector<uint8_t> input{1, 2, 3}, output(3);
    for (int s = 0; s < 25; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(open(), 0) << message(session_.open_.error) << hostd_->log();
        ASSERT_EQ(session_.send(input, output), 0) << message(session_.send_.error);
        ASSERT_EQ(session_.close(), 0) << message(session_.close_.error);
        // The dispatcher may clear up after close() has returned here, so its counts are given to
        // settles as conditions to be met. The descriptors of this process are compared at once,
        // because its own close is complete.
        EXPECT_TRUE(settles([&] { return childProcesses(hostd) == children; }));
        EXPECT_TRUE(settles([&] { return openDescriptors(hostd) == hostdFds; }));
        EXPECT_EQ(openDescriptors(::getpid()), ownFds);
    }
    const std::vector<int> ports = agentPorts(hostd_->log());
    ASSERT_EQ(ports.size(), 25u);
    // Each the next free one after the last, in turn: a port that an
    // earlier test's ended connection still holds is skipped.
    const int base = static_cast<int>(kwbtest::agentPortBase());
    int wraps = 0;
    for (size_t i = 0; i < ports.size(); ++i) {
        EXPECT_GE(ports[i], base) << i;
        // A test process has ten ports, from the base to the base plus 9.
        EXPECT_LE(ports[i], base + 9) << i;
        if (i > 0) {
            EXPECT_NE(ports[i], ports[i - 1]) << i;
            // Adds one whenever a port is lower than the one before it, which is where the range
            // began again.
            wraps += ports[i] < ports[i - 1];
        }
    }
    // 25 sessions are 24 steps forward through ten ports, so the range is passed at least twice
    // wherever it starts; skipped ports can only add to that.
    EXPECT_GE(wraps, 2);
}

// Untimed; only with KWB_LOAD_TEST=1.
TEST_F(EndToEnd, LoadManySessionsOfRandomEchoesAndOneLargeCallEach)
{
    if (!std::getenv("KWB_LOAD_TEST") || std::strcmp(std::getenv("KWB_LOAD_TEST"), "1") != 0)
        GTEST_SKIP() << "set KWB_LOAD_TEST=1 to run the load test";
    // The client reads it once per process: the test is to run on its own.
    setenv("QAVKWB_MAX_SEND_MB", "1", 1);
    // The host gets the same limit as this process, whose own environment was set just above.
    startHost({}, {"QAVKWB_MAX_SEND_MB=1"});
    const pid_t hostd = hostd_->pid();
    const int children = childProcesses(hostd);
    const int hostdFds = openDescriptors(hostd);
    const int ownFds = openDescriptors(::getpid());
    // The fixed seed gives the same bytes, sizes and offsets in each run, so a failure can be
    // repeated.
    std::mt19937 random(47);
    std::vector<uint8_t> input(60u << 20), output(60u << 20);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(random());
    for (int s = 0; s < 50; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(open(), 0) << message(session_.open_.error) << hostd_->log();
        for (int c = 0; c <= 200; ++c) {
            // The last of the 201 calls sends the whole 60 MiB; the others send from 0 bytes to 1
            // MiB, both included, which is why the divisor has one added.
            const uint32_t size = c == 200 ? 60u << 20 : random() % ((1u << 20) + 1);
            // The offset depends on the size so that the slice ends inside the input: a slice of 1
            // MiB starts at 59 MiB at the latest.
            const uint32_t from = c == 200 ? 0 : random() % (input.size() - size + 1);
            ASSERT_EQ(session_.send(input.data() + from, size, output.data(), size), 0)
                << c << message(session_.send_.error);
            ASSERT_EQ(session_.send_.ulOutputBufLen, size);
            ASSERT_EQ(std::memcmp(output.data(), input.data() + from, size), 0) << c;
        }
        ASSERT_EQ(session_.close(), 0) << message(session_.close_.error);
        EXPECT_TRUE(settles([&] { return childProcesses(hostd) == children; }));
        EXPECT_TRUE(settles([&] { return openDescriptors(hostd) == hostdFds; }));
        EXPECT_EQ(openDescriptors(::getpid()), ownFds);
    }
    unsetenv("QAVKWB_MAX_SEND_MB");
}

} // namespace

// The dispatcher's handling of start-agent requests, driven by the client
// half of the dispatcher conversation: import, user validation, agent port,
// agent start and wait, reply, history; and that no path leaves the
// password behind.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dispatcher_fixture.h"
#include "iexception.h"
#include "peerscript.h"
#include "plat/clock.h"
#include "socket.h"
#include "support/virtual_clock.h"
#include "tool_process.h"
#include "ypkgs.h"

namespace {

using kwbtest::AgentStarts;
using kwbtest::holds;
using kwbtest::PlatformRoot;

class Requests : public kwbtest::DispatcherFixture {
protected:
    // Neither the parameters of the last request nor the substitution
    // table hold a byte of the password afterwards.
    void expectNoPassword(const std::string& secret)
    {
        const t_aparms& parms = server_.parameters();
        EXPECT_FALSE(holds(parms.bytes(), t_aparms::size, secret));
        const auto* table = reinterpret_cast<const uint8_t*>(server_.substitutions());
        const size_t tableSize = sizeof(t_jclentry) * jclMaxEntries;
        EXPECT_FALSE(holds(table, tableSize, secret));
        std::string upper = secret;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_FALSE(holds(table, tableSize, upper));
        EXPECT_FALSE(holds(parms.bytes(), t_aparms::size, upper));
    }
};

TEST_F(Requests, AValidRequestStartsTheAgentAndRepliesWithItsPortAndKey)
{
    t_aparms parms;
    fill(parms);
    t_agentreply reply;
    std::string text;
    ASSERT_EQ(startAgent(parms, reply, text), 0) << text << log_.text();
    EXPECT_GE(reply.port, kwbtest::agentPortBase());
    EXPECT_LE(reply.port, kwbtest::agentPortBase() + 9);
    uint32_t any = 0;
    for (uint32_t w : reply.key)
        any |= w;
    EXPECT_NE(any, 0u);
    // The agent program, started from arguments: shown as the host's, the
    // values as the agent reads them, and the file of the agent's key.
    ASSERT_EQ(AgentStarts::argvs().size(), 1u);
    const std::string keyFile = cfg_.output + "." + std::to_string(reply.port) + ".key";
    const std::vector<std::string> expected = {
        "txwqagnw.exe", "p=" + std::to_string(reply.port), "t=60", "k=" + keyFile, "l=NOLOG", "mp=\"\"", "m=",
    };
    EXPECT_EQ(AgentStarts::argvs()[0], expected);
    ASSERT_EQ(AgentStarts::agents().size(), 1u);
    EXPECT_EQ(AgentStarts::agents()[0]->finish(), 0) << AgentStarts::agents()[0]->error();
    const std::string lines = operatorLines();
    EXPECT_NE(lines.find("TXWG983I TXWQTDIS -- start-agent request for user ZAQ received"), std::string::npos) << lines;
    EXPECT_NE(lines.find("TXWG984I TXWQTDIS -- KWB agent started for user ZAQ, port " + std::to_string(reply.port)),
              std::string::npos)
        << lines;
    // The job held the password: it is gone once the agent is ready, and so
    // is the key file.
    EXPECT_FALSE(std::ifstream(cfg_.output).good());
    EXPECT_FALSE(std::ifstream(keyFile).good());
    expectNoPassword(password);
    EXPECT_EQ(log_.text().find(password), std::string::npos);
}

// Each failing step answers with its code and text and clears the password,
// whichever it was: password or pass phrase.
TEST_F(Requests, EveryFailingStepAnswersWithItsCodeAndLeavesNoPassword)
{
    // No step gets as far as an agent.
    AgentStarts::script().clear();
    const std::string none = root_.path() + "/none";
    struct Case {
        const char* name;
        const char* user;
        const char* pw;
        std::function<void(t_ydiscfg&, t_aparms&)> change;
        int32_t rc;
        std::string text;
        bool validationFails;
    };
    const std::vector<Case> cases = {
        // The same refusal as a wrong password: it does not tell which ids
        // exist.
        {"unknown user", "ZZZ", password, nullptr, 402, "client password for user <ZZZ> appears invalid (rc=8)", true},
        {"wrong password", "ZAQ", "wrong1", nullptr, 402, "client password for user <ZAQ> appears invalid (rc=8)",
         true},
        {"wrong pass phrase", "ZAQ", "a long pass phrase", nullptr, 402,
         "client password for user <ZAQ> appears invalid (rc=8)", true},
        {"locked user", "LOCKED", password, nullptr, 404, "uid/pw validation for user <LOCKED> failed with rc = 12",
         true},
        {"no users file", "ZAQ", password, [&](t_ydiscfg& c, t_aparms&) { c.usersFile = none; }, 415,
         "VOSKA call caused SIGABND, probably running non-authorized", true},
        {"no port range", "ZAQ", password,
         [](t_ydiscfg&, t_aparms& p) {
             p.setWord(t_aparms::portMin, 70000);
             p.setWord(t_aparms::portMax, 70001);
         },
         405, "no KWB agent port available in the range 70000..70001", false},
        {"no skeleton", "ZAQ", password, [&](t_ydiscfg& c, t_aparms&) { c.skeleton = none; }, 406,
         "can't open JCL skeleton for KWB agent: " + none, false},
        {"no job file", "ZAQ", password, [&](t_ydiscfg& c, t_aparms&) { c.output = none + "/job.jcl"; }, 407,
         "can't write-open JCL file for KWB agent: " + none + "/job.jcl", false},
        {"bad skeleton", "ZAQ", password,
         [&](t_ydiscfg& c, t_aparms&) {
             PlatformRoot::writeFile(none + ".jcl", "//S1 EXEC PGM=X,PARM='<PASSWD>'\n");
             c.skeleton = none + ".jcl";
         },
         408,
         "JCL validation error on KWB agent skeleton " + none + ".jcl: line 1: <PASSWD> pattern outside of JOB card",
         false},
        {"no agent program", "ZAQ", password, [&](t_ydiscfg& c, t_aparms&) { c.agentProgram = none; }, 411,
         "rc = 2 from system(txwqagnw.exe p=", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t linesBefore = operatorLines().size();
        const t_ydiscfg kept = cfg_;
        t_aparms parms;
        fill(parms, c.user, c.pw);
        if (c.change)
            c.change(cfg_, parms);
        apply();
        t_agentreply reply;
        std::string text;
        EXPECT_EQ(startAgent(parms, reply, text), c.rc) << log_.text();
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        const std::string lines = operatorLines().substr(linesBefore);
        const std::string refused =
            std::string("TXWG985I TXWQTDIS -- KWB validation for client user id <") + c.user + "> failed";
        EXPECT_EQ(lines.find(refused) != std::string::npos, c.validationFails) << lines;
        expectNoPassword(c.pw);
        EXPECT_FALSE(std::ifstream(cfg_.output).good());
        cfg_ = kept;
        apply();
    }
    EXPECT_EQ(log_.text().find("wrong1"), std::string::npos);
    EXPECT_EQ(log_.text().find("pass phrase"), std::string::npos);
}

// No agent answers: as many connect attempts as the wait has seconds, one
// second of the platform's clock apart, and at least one.
TEST_F(Requests, WithoutAnAgentTheWaitEndsAfterItsSeconds)
{
    const kwbtest::VirtualClock clock;
    const struct {
        uint32_t wait;
        int attempts;
    } cases[] = {{0, 1}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        const std::string before = log_.text();
        t_aparms parms;
        fill(parms);
        parms.setWord(t_aparms::dispatcherWait, c.wait);
        // A port that nobody listens on, as the port search leaves it.
        ASSERT_EQ(server_.find_agent_port(parms), 0);
        const uint64_t start = plat_clockNow();
        uint32_t key[8];
        EXPECT_EQ(server_.wait_agent(parms, key), 414);
        const t_yerr* first = server_.getErrorStack()->first();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::string(first->message), "no connection to new KWB agent on port " +
                                                   std::to_string(parms.word(t_aparms::agentPort)) + " after " +
                                                   std::to_string(c.attempts) + " seconds");
        const std::string added = log_.text().substr(before.size());
        size_t attempts = 0;
        for (size_t at = added.find("connect attempt #"); at != std::string::npos;
             at = added.find("connect attempt #", at + 1))
            ++attempts;
        EXPECT_EQ(attempts, static_cast<size_t>(c.attempts));
        EXPECT_EQ(plat_clockNow() - start, 1000u * c.attempts);
        server_.getErrorStack()->clear();
    }
}

TEST_F(Requests, AnAgentThatAnswersOtherwiseGives410)
{
    AgentStarts::script() = "expect 203\nsend 103 0 0 " + std::string(2 * 264, '0') + "\n";
    t_aparms parms;
    fill(parms);
    t_agentreply reply;
    std::string text;
    EXPECT_EQ(startAgent(parms, reply, text), 410);
    EXPECT_EQ(text, "unexpected package type 103 received from new KWB agent");
    expectNoPassword(password);
    EXPECT_FALSE(std::ifstream(cfg_.output).good());
}

// Requests that do not import are answered with 416 and leave no history
// entry.
TEST_F(Requests, RequestsThatDoNotImportAre416WithoutHistory)
{
    const struct {
        const char* name;
        bool shortBody;
        const char* user;
        const char* text;
    } cases[] = {
        {"total length 2055", true, "ZAQ", "rc = c_imp_bad_pkg_size importing received package"},
        {"9-character user id", false, "ABCDEFGHI", "rc = c_imp_uid_too_long importing received package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t code = 0;
        std::string text;
        serve([&](t_yc_cdis& client) {
            if (c.shortBody) {
                const std::vector<uint8_t> bytes =
                    peerPackageBytes(ypkgStartAgent, 0, 0, std::vector<uint8_t>(1799, 0x41));
                client.snd(bytes.data(), static_cast<int32_t>(bytes.size()), 10);
            } else {
                t_ypkg_ap pkg(ypkgStartAgent);
                const uint32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
                pkg.setKey(key);
                std::memcpy(pkg.params(), c.user, std::strlen(c.user));
                pkg.exp();
                ASSERT_EQ(client.sndp(pkg, true), 0);
            }
            t_ypkg answer(0u);
            ASSERT_EQ(client.rcvp(answer), 0);
            ASSERT_EQ(answer.getType(), ypkgError);
            t_ypkg_err err(answer);
            ASSERT_EQ(err.imp(), 0);
            code = err.getCode();
            text = err.getText();
        });
        EXPECT_EQ(code, 416);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(state_.history.empty());
    }
}

// Ports are probed from the last agent port on and wrap round within the
// range; a range whose every port is held gives 405.
TEST_F(Requests, AgentPortsAdvanceFromTheLastAndAllHeldGive405)
{
    const uint32_t low = kwbtest::agentPortBase();
    t_aparms parms;
    fill(parms);
    parms.setWord(t_aparms::portMin, low);
    parms.setWord(t_aparms::portMax, low + 9);
    if (server_.probePort(static_cast<int32_t>(low)) != 0 || server_.probePort(static_cast<int32_t>(low + 1)) != 0)
        GTEST_SKIP() << "ports " << low << " and " << low + 1 << " are not both free on this machine";
    ASSERT_LT(state_.lastAgentPort, low);
    ASSERT_EQ(server_.find_agent_port(parms), 0);
    EXPECT_EQ(parms.word(t_aparms::agentPort), low);
    // As the job generation records it.
    state_.lastAgentPort = parms.word(t_aparms::agentPort);
    ASSERT_EQ(server_.find_agent_port(parms), 0);
    EXPECT_EQ(parms.word(t_aparms::agentPort), low + 1);
    // From the top of the range back to the lowest.
    state_.lastAgentPort = low + 9;
    ASSERT_EQ(server_.find_agent_port(parms), 0);
    EXPECT_EQ(parms.word(t_aparms::agentPort), low);

    std::vector<std::unique_ptr<ServerSocket>> held;
    for (uint32_t port = low; port <= low + 2; ++port) {
        const std::unique_ptr<InetAddress> loopback(InetAddress::getByName(kwbtest::ScriptedPeer::address));
        try {
            held.push_back(std::make_unique<ServerSocket>(static_cast<int>(port), 1, loopback.get()));
        } catch (const IOException&) {
            // Held by someone else: held all the same.
        }
    }
    parms.setWord(t_aparms::portMax, low + 2);
    EXPECT_EQ(server_.find_agent_port(parms), 405);
    const t_yerr* first = server_.getErrorStack()->first();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->message),
              "no KWB agent port available in the range " + std::to_string(low) + ".." + std::to_string(low + 2));
}

// The history keeps the 16 latest requests, without their passwords or
// pass phrases; debug request 711 returns it under the configured key.
TEST_F(Requests, TheHistoryKeepsTheLatestSixteenWithoutPasswords)
{
    // The requester reads its key once per process: the same key as the
    // other tests that send debug requests.
    const uint32_t key[8] = {0x7A6B5C4Du, 0x3E2F1001u, 0, 0, 0, 0, 0, 0};
    char keyText[t_crypt::keyTextSize];
    t_crypt(key).keyText(keyText);
    PlatformRoot::writeFile(root_.appDataDir() + "/dbg.key", std::string(keyText) + "\n");
    PlatformRoot::writeFile(root_.path() + "/served.key", std::string(keyText) + "\n");
    serving_.debugKeyFile = root_.path() + "/served.key";
    cfg_.usersFile.clear();
    apply();
    std::string replyText;
    serve([&](t_yc_cdis& client) { replyText = kwbtest::debugReply(client, ydbgHistory, ""); });
    EXPECT_EQ(replyText, "% no agent history available");

    std::vector<std::string> secrets;
    for (int i = 1; i <= 17; ++i) {
        t_aparms parms;
        // Every other one a pass phrase.
        secrets.push_back(i % 2 ? "pw" + std::to_string(i) + "x" : "phrase number " + std::to_string(i));
        fill(parms, ("U" + std::to_string(i)).c_str(), secrets.back().c_str());
        t_agentreply reply;
        std::string text;
        EXPECT_EQ(startAgent(parms, reply, text), 415);
    }
    std::vector<uint8_t> history;
    serve([&](t_yc_cdis& client) {
        int32_t result = -1;
        uint32_t length = 0, reserved = 0;
        uint8_t* bytes = nullptr;
        ASSERT_EQ(client.snd_dbg(ydbgHistory, nullptr, 0, &result, &length, &bytes, &reserved), 0);
        if (bytes)
            history.assign(bytes, bytes + length);
        std::free(bytes);
    });
    ASSERT_EQ(history.size(), 16u * t_aparms::size);
    // Request 17 took the place of request 1.
    for (uint32_t slot = 0; slot < 16; ++slot) {
        const int request = slot == 0 ? 17 : static_cast<int>(slot) + 1;
        EXPECT_STREQ(reinterpret_cast<const char*>(history.data() + slot * t_aparms::size),
                     ("U" + std::to_string(request)).c_str());
    }
    for (const std::string& secret : secrets)
        EXPECT_FALSE(holds(history.data(), history.size(), secret)) << secret;
}

// The dispatcher's own debug requests, answered from its state.
TEST_F(Requests, TheDispatchersDebugRequests)
{
    const uint8_t* reply = nullptr;
    uint32_t length = 0;
    int32_t freeReply = 0;
    const auto ask = [&](uint32_t request) {
        EXPECT_EQ(server_.dbgreq(request, nullptr, 0, &reply, &length, &freeReply), 0);
        EXPECT_EQ(freeReply, 0);
        return reply && length ? std::string(reinterpret_cast<const char*>(reply)) : std::string();
    };
    EXPECT_EQ(ask(ydbgNothing), "");
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(ask(ydbgStartTime), std::string(state_.startTime));
    EXPECT_EQ(length, 80u);
    EXPECT_EQ(ask(ydbgHere), "");
    EXPECT_NE(operatorLines().find("TXWQTDIS -- Yes, I'm here\n"), std::string::npos);
    EXPECT_EQ(ask(ydbgLogToConsole), "dispatcher log directed to console");
    log_.log.information("test", __FILE__, __LINE__, "a line for the console");
    EXPECT_NE(operatorLines().find("TDIS -- a line for the console\n"), std::string::npos);
    EXPECT_EQ(ask(ydbgLogNotToConsole), "dispatcher log un-directed");
    log_.log.information("test", __FILE__, __LINE__, "a line for the log only");
    EXPECT_EQ(operatorLines().find("a line for the log only"), std::string::npos);
    EXPECT_EQ(ask(ydbgLoadCopy), "rc = 1 loading the copy utility");
    EXPECT_EQ(ask(ydbgSampleJob), "fopen(DD:JCLOUT,w, recfm=FB, lrecl=80) succeeded");
    EXPECT_EQ(PlatformRoot::readFile(cfg_.output), "//TXWQ0004 JOB ,'ZAQ',CLASS=A,REGION=128M,\n"
                                                   "//         MSGCLASS=H,TIME=NOLIMIT,\n"
                                                   "//         USER=ZAQ,PASSWORD=**\n");
    // The others are the base's.
    EXPECT_EQ(ask(ydbgRcvTimeout), "rtimeout = 10");
}

// Five wrong passwords in a row for one id make every later wrong answer to
// that id wait, longer each time, until a good logon, which is answered at
// once; other ids are answered at once.
TEST_F(Requests, WrongPasswordsInARowSlowTheAnswersForThatIdUntilAGoodLogon)
{
    const kwbtest::VirtualClock clock;
    // The client waits on a thread of its own. A wait on the test's thread,
    // which owns the virtual clock, that sees no byte for a slice moves the
    // clock to the wait's end: a busy machine's slow password check then
    // timed the receive out (305) and spoilt the wait measured.
    const auto startOffThread = [&](const t_aparms& parms, t_agentreply& reply, std::string& text) {
        int32_t rc = -1;
        std::thread client([&] { rc = startAgent(parms, reply, text); });
        client.join();
        return rc;
    };
    const auto refusalWait = [&](const char* user, const char* pw) {
        t_aparms parms;
        fill(parms, user, pw);
        t_agentreply reply;
        std::string text;
        const uint64_t start = plat_clockNow();
        EXPECT_EQ(startOffThread(parms, reply, text), ycdisWrongPassword);
        return plat_clockNow() - start;
    };
    const uint64_t expected[] = {0, 0, 0, 0, 0, 1000, 2000, 4000};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(refusalWait("ZAQ", "wrong"), expected[i]);
    }
    EXPECT_EQ(refusalWait("ZAQ1", "wrong"), 0u);
    // An unknown id counts alike: the wait does not tell it either.
    for (int i = 0; i < 5; ++i)
        refusalWait("NOBODY", "x");
    EXPECT_EQ(refusalWait("nobody", "x"), 1000u);

    t_aparms parms;
    fill(parms);
    t_agentreply reply;
    std::string text;
    const uint64_t start = plat_clockNow();
    ASSERT_EQ(startOffThread(parms, reply, text), 0) << text;
    EXPECT_EQ(plat_clockNow() - start, 0u) << "the right password waits for no one";
    EXPECT_NE(log_.text().find("user <ZAQ> failed validation repeatedly, answering in 4000 ms"), std::string::npos);
    EXPECT_EQ(refusalWait("ZAQ", "wrong"), 0u);
}

} // namespace

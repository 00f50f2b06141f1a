// The serving half of the dispatcher conversation in the test's process: a
// dispatcher serving connections on a thread of its own under a
// configuration in a platform root, a users file, a job skeleton, and agents
// that the platform's process hook plays as scripted peers on the port that
// the dispatcher started them with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "agent_ports.h"
#include "plat/kernel.h"
#include "scripted_peer.h"
#include "support/memory_log.h"
#include "support/platform_root.h"
#include "ycdis.h"
#include "yuidpw.h"

namespace kwbtest {

// A skeleton with every tag of the table, the password in the job card.
constexpr char agentSkeleton[] = "//<JOBNAM> JOB (<ACCT>),'<PRGNAM>',CLASS=<JCLASS>,MSGCLASS=<MCLASS>,\n"
                                 "//         REGION=<REGION>,USER=<USER><PASSWD><NOTIFY>\n"
                                 "//* <LOCALSYS> <TSYS> <TSTAMP> <ALOGDSN> <ENV>\n"
                                 "//AGENT    EXEC PGM=<PROG>,PARM='<PORT> <TIMEOUT> <AV>'\n"
                                 "<STEPLIB>\n"
                                 "//SYSOUT   DD <SYSOUT>\n"
                                 "//SYSPRINT DD <SYSPRINT>\n"
                                 "//CEEDUMP  DD <CEEDUMP>\n"
                                 "<NLTPROF>\n"
                                 "<NLTTRACE>\n"
                                 "//* <JLINE1> <JLINE2> <JLINE3>\n";

// The agent the process hook plays: it answers the initialisation with
// the ready notification.
constexpr char readyAgent[] = "expect 203\nsend 202 0 0\n";

// What the platform's process hook saw, and the agents it played.
struct AgentStarts {
    static void hook(const std::vector<std::string>& argv)
    {
        const std::lock_guard<std::mutex> hold(lock());
        argvs().push_back(argv);
        if (script().empty() || argv.size() < 2 || argv[1].rfind("p=", 0) != 0)
            return;
        agents().push_back(std::make_unique<ScriptedPeer>(script(), std::atoi(argv[1].c_str() + 2)));
    }
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::vector<std::string>>& argvs()
    {
        static std::vector<std::vector<std::string>> v;
        return v;
    }
    static std::string& script()
    {
        static std::string s;
        return s;
    }
    static std::vector<std::unique_ptr<ScriptedPeer>>& agents()
    {
        static std::vector<std::unique_ptr<ScriptedPeer>> v;
        return v;
    }
};

// Whether the bytes hold the text anywhere.
inline bool holds(const uint8_t* bytes, size_t n, const std::string& text)
{
    return std::search(bytes, bytes + n, text.begin(), text.end()) != bytes + n;
}

// The dispatcher that tells the port it listens on.
class TestDispatcher : public t_yc_cdis {
public:
    using t_yc_cdis::t_yc_cdis;
    std::function<void(int32_t)> onListen;

protected:
    void listening(int32_t port) override
    {
        if (onListen)
            onListen(port);
    }
};

class DispatcherFixture : public ::testing::Test {
protected:
    static constexpr char password[] = "secret";

    void SetUp() override
    {
        const std::string dir = root_.path();
        // A fast method: the system's preferred one takes a good part of a
        // second a hash.
        const std::string hash = yuidpw_hash(password, "$6$");
        PlatformRoot::writeFile(dir + "/users",
                                "# test users\nZAQ:" + hash + "\nZAQ1:" + hash + "\nLOCKED:!" + hash + "\n");
        PlatformRoot::writeFile(dir + "/agent.jcl", agentSkeleton);
        cfg_.usersFile = dir + "/users";
        cfg_.skeleton = dir + "/agent.jcl";
        cfg_.output = dir + "/job.jcl";
        cfg_.agentProgram = "true";
        cfg_.portMin = agentPortBase();
        cfg_.portMax = agentPortBase() + 9;
        cfg_.operatorSink = [this](const std::string& line) {
            const std::lock_guard<std::mutex> hold(operatorLock_);
            operatorLines_ += line + "\n";
        };
        serving_.bindAddress = ScriptedPeer::address;
        apply();
        previousHook_ = plat_setProcessHook(AgentStarts::hook);
        AgentStarts::script() = readyAgent;
    }
    void TearDown() override
    {
        plat_setProcessHook(previousHook_);
        const std::lock_guard<std::mutex> hold(AgentStarts::lock());
        for (auto& agent : AgentStarts::agents())
            agent->finish();
        AgentStarts::agents().clear();
        AgentStarts::argvs().clear();
        AgentStarts::script().clear();
    }

    // The configuration into the dispatcher, after a test changed it.
    void apply()
    {
        server_.setServing(serving_);
        server_.setDispatcher(cfg_, &state_);
        server_.setReceiveTimeout(10);
        server_.setSendTimeout(10);
    }

    // The agent parameters as the workstation fills them, without an INI
    // file.
    void fill(t_aparms& parms, const char* user = "ZAQ", const char* pw = password)
    {
        parms.fill(user, pw, "host.example", (root_.path() + "/none.ini").c_str(), nullptr);
    }

    // The dispatcher serves one connection while the client side runs on
    // it.
    void serve(const std::function<void(t_yc_cdis& client)>& clientSide)
    {
        std::promise<int32_t> bound;
        bool told = false;
        server_.onListen = [&](int32_t port) {
            told = true;
            bound.set_value(port);
        };
        std::thread serving([&] {
            if (server_.listen(0, 10) == 0)
                server_.srvloop();
            if (!told)
                bound.set_value(-1);
        });
        const int32_t port = bound.get_future().get();
        {
            t_yc_cdis client(&clientLog_.log);
            client.setReceiveTimeout(20);
            client.setSendTimeout(20);
            if (port > 0 && client.call(ScriptedPeer::address, port) == 0)
                clientSide(client);
            else
                ADD_FAILURE() << "no dispatcher to call";
        }
        serving.join();
        server_.onListen = nullptr;
    }

    // One start-agent request: the dispatcher's code (0 with the reply) and
    // its text.
    int32_t startAgent(const t_aparms& parms, t_agentreply& reply, std::string& text)
    {
        int32_t rc = -1;
        serve([&](t_yc_cdis& client) {
            rc = client.snd_start_agent(parms, reply);
            for (const t_yerr* e = client.getErrorStack()->first(); e; e = e->next)
                if (e->code == rc && std::strncmp(e->message, "dispatcher error: ", 18) == 0 && text.empty())
                    text = e->message + 18;
        });
        return rc;
    }

    std::string operatorLines()
    {
        const std::lock_guard<std::mutex> hold(operatorLock_);
        return operatorLines_;
    }

    PlatformRoot root_;
    MemoryLog log_;
    MemoryLog clientLog_;
    t_ydiscfg cfg_;
    t_yservecfg serving_;
    t_ydisstate state_;
    TestDispatcher server_{&log_.log};

private:
    PlatProcessHook previousHook_ = nullptr;
    std::mutex operatorLock_;
    std::string operatorLines_;
};

} // namespace kwbtest

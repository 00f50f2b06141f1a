// The session start and the failures that end a session, over loopback:
// the request library with the real session library and transport against
// the dispatcher and agent programs, the agent loading the HOM server
// stand-in. Time-outs are short so that the faults cost little.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <plat/ini.h>

#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "host_agent.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "support/objs_start.h"

namespace kwbtest {
namespace {

class LoopbackSession : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "5", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "5", getProfileName());
        config("");
        ::setenv("KWB_HOM_CONFIG", (root() + "/hom.ini").c_str(), 1);
        hostd_ = startHostAndAgent(root());
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
        ASSERT_TRUE(WritePrivateProfileString("agent", "libraries", "TXWQRHRF=" KWB_HOM ";TXWQRHOM=" KWB_HOM,
                                              (root() + "/hostd.ini").c_str()));
    }
    void TearDown() override
    {
        if (rhValidHOMSession()) {
            EXPECT_EQ(rhTermHOM(), 0);
        }
        rhInitHOM_cleanUp(1);
        objs_setCurrentHOMVersion(0);
        ::unsetenv("KWB_HOM_CONFIG");
    }

    // The stand-in's settings: these, and of the rest a host of version 2.7
    // of kind 2 (the first of a key holds).
    void config(const std::string& first) const
    {
        PlatformRoot::writeFile(root() + "/hom.ini",
                                "[hom]\n" + first + "hostKind=2\nminor=7\nlog=" + root() + "/hom.log\n");
    }

    uint32_t start()
    {
        int32_t messages = -1;
        return rhInitHOM_TCPIP("127.0.0.1", static_cast<uint16_t>(hostd_->port()), "ZAQ", "secret", nullptr, &messages);
    }

    // A request for the processors.
    static uint32_t getProcessors()
    {
        std::vector<uint8_t> request(IOBUF_OVERHEAD, 0);
        std::vector<uint8_t> reply(4096 + IOBUF_OVERHEAD, 0);
        rhInitHRB(request.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PROC);
        return rhCallHOM(request.data(), 0, reply.data(), 4096, 0);
    }

    // The session that a death test's child ended (it shares the
    // conversation): logged off without a termination request.
    static void dropSession()
    {
        setCannotContinue(1);
        rhInitHOM_cleanUp(1);
        setCannotContinue(0);
    }

    // Kills the agent of this test's dispatcher, found by its settings.
    void killAgent() const
    {
        const std::string mine = "KWB_AGENT_CONFIG=" + root() + "/hostd.ini";
        DIR* proc = ::opendir("/proc");
        while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
            const int pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream in("/proc/" + std::string(entry->d_name) + "/environ", std::ios::binary);
            const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ifstream comm("/proc/" + std::string(entry->d_name) + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "kwbagent" && environment.find(mine + '\0') != std::string::npos)
                ::kill(pid, SIGKILL);
        }
        if (proc)
            ::closedir(proc);
    }

    std::unique_ptr<ToolProcess> hostd_;
};

TEST_F(LoopbackSession, TheSetupKeepsTheHostsRecordAndTheEndTerminates)
{
    ASSERT_EQ(start(), 0u) << hostd_->log();
    EXPECT_EQ(rhValidHOMSession(), 1);
    EXPECT_EQ(objs_getCurrentHOMVersion(), 2 << 16 | 7);
    EXPECT_EQ(rh_HostIsHollo(), 1);
    EXPECT_EQ(rhTermHOM(), 0);
    EXPECT_EQ(rhValidHOMSession(), 0);
    const std::string log = readFile(root() + "/hom.log");
    EXPECT_NE(log.find("function 1 object 1 application \"HRB_SETUP\" records 1: remote rc 0, rc 0"), std::string::npos)
        << log;
    EXPECT_NE(log.find("function 2 object 1 application \"HRB_TERMINATE [rhTerminateHOM()]\""), std::string::npos)
        << log;
}

TEST_F(LoopbackSession, HostsThatTheSetupRefuses)
{
    struct Case {
        const char* settings;
        uint32_t rc;
    } cases[] = {
        {"environment=X\n", RH_WRONG_ENVIRONMENT},
        {"hostKind=3\n", RH_WRONG_HOST_KIND},
        {"minor=6\n", RH_HOST_TOO_OLD},
        {"features=0xFFFFF7FF\n", RH_HOST_NOT_MUA_AWARE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        config(c.settings);
        EXPECT_EQ(start(), c.rc) << hostd_->log();
        EXPECT_EQ(rhInitHOM_cleanUp(1), 0);
    }
}

TEST_F(LoopbackSession, ASecondSetupIsRejectedWithItsText)
{
    ASSERT_EQ(start(), 0u) << hostd_->log();
    int32_t messages = 0;
    EXPECT_EXIT(rhSetupHOM(0, &messages), ::testing::ExitedWithCode(0), "RFHOM_E_REJECTED");
    dropSession();
}

TEST_F(LoopbackSession, AnAgentKilledMidReplyEndsTheProgramWithTheTransportsText)
{
    config("delay=300\n");
    ASSERT_EQ(start(), 0u) << hostd_->log();
    EXPECT_EXIT(
        {
            std::thread killer([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                killAgent();
            });
            killer.detach();
            getProcessors();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "BusC3Snd, rc=5111");
    dropSession();
}

TEST_F(LoopbackSession, AStaleSessionKeyEndsTheProgramWithTheHostsText)
{
    config("wrongKey=1\n");
    ASSERT_EQ(start(), 0u) << hostd_->log();
    EXPECT_EXIT(
        {
            getProcessors();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "RFHOM_E_BAD_REQUEST_CODE");
    dropSession();
}

} // namespace
} // namespace kwbtest

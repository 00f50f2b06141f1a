// The host over loopback for the session's tests: the dispatcher and agent
// programs in a folder of the test, the agent loading the HOM server
// stand-in whose settings the test writes, time-outs short so that faults
// cost little.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "host_agent.h"
#include "objs/profile.h"

namespace kwbtest {

class LoopbackHom {
public:
    // Starts the dispatcher for the user ZAQ ("secret") with the stand-in
    // of these settings; the program's own settings get the time-outs.
    explicit LoopbackHom(const std::string& dir) : dir_(dir)
    {
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "5", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "5", getProfileName());
        config("");
        ::setenv("KWB_HOM_CONFIG", (dir_ + "/hom.ini").c_str(), 1);
        hostd_ = startHostAndAgent(dir_);
        EXPECT_GT(hostd_->port(), 0) << hostd_->log();
        EXPECT_TRUE(WritePrivateProfileString("agent", "libraries", "TXWQRHRF=" KWB_HOM ";TXWQRHOM=" KWB_HOM,
                                              (dir_ + "/hostd.ini").c_str()));
    }
    ~LoopbackHom() { ::unsetenv("KWB_HOM_CONFIG"); }
    LoopbackHom(const LoopbackHom&) = delete;
    LoopbackHom& operator=(const LoopbackHom&) = delete;

    uint16_t port() const { return static_cast<uint16_t>(hostd_->port()); }
    std::string log() const { return hostd_->log(); }
    std::string homLog() const { return PlatformRoot::readFile(dir_ + "/hom.log"); }
    // The requests of the stand-in's log, "function F object O", in order.
    std::vector<std::string> homRequests() const
    {
        const std::string log = homLog();
        std::vector<std::string> out;
        size_t at = 0;
        while ((at = log.find("function ", at)) != std::string::npos) {
            const size_t end = log.find(" application", at);
            out.push_back(log.substr(at, end - at));
            at = end;
        }
        return out;
    }

    // The stand-in's settings for the next session: these lines, and of
    // the rest a host of version 2.7 of kind 2 (the first of a key holds)
    // whose CHPID types are those of the road's UPKO, as the road's host
    // has them, when the store holds it.
    void config(const std::string& first) const
    {
        PlatformRoot::writeFile(dir_ + "/hom.ini", "[hom]\n" + first + "hostKind=2\nminor=7\ntypes=ROAD.UPKO01\nlog=" +
                                                       dir_ + "/hom.log\n");
    }

    // Kills the agents of this dispatcher, found by their settings.
    void killAgent() const
    {
        const std::string mine = "KWB_AGENT_CONFIG=" + dir_ + "/hostd.ini";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string id = entry.path().filename().string();
            const int pid = std::atoi(id.c_str());
            if (pid <= 0)
                continue;
            std::ifstream in("/proc/" + id + "/environ", std::ios::binary);
            const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ifstream comm("/proc/" + id + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "kwbagent" && environment.find(mine + '\0') != std::string::npos)
                ::kill(pid, SIGKILL);
        }
    }

private:
    std::string dir_;
    std::unique_ptr<ToolProcess> hostd_;
};

} // namespace kwbtest

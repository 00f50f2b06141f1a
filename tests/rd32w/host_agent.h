// The dispatcher program on loopback with the agent program as the agent it
// starts, under one configuration in a folder of the test: the user ZAQ
// with the password "secret", the echo library on the agent's allow-list as
// TXWQRHRF and TXWQRHOM.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agent_ports.h"
#include "support/platform_root.h"
#include "tool_process.h"
#include "yuidpw.h"

namespace kwbtest {

// The dispatcher's settings, each as "key=value" line; `changes` replace
// or add keys. `settings` ("NAME=value") go to the environment of the
// dispatcher and so of its agents.
inline std::unique_ptr<ToolProcess> startHostAndAgent(const std::string& dir,
                                                      const std::map<std::string, std::string>& changes = {},
                                                      std::vector<std::string> settings = {})
{
    const uint32_t base = agentPortBase();
    PlatformRoot::writeFile(dir + "/users", "ZAQ:" + yuidpw_hash("secret", "$6$") + "\n");
    PlatformRoot::writeFile(dir + "/agent.jcl", "//<JOBNAM> JOB ,'<PRGNAM>',USER=<USER><PASSWD>\n");
    std::map<std::string, std::string> dispatcher = {
        {"port", "0"},
        {"receiveTimeout", "5"},
        {"portMin", std::to_string(base)},
        {"portMax", std::to_string(base + 9)},
        {"maxAgentWait", "10"},
        // The agent is a local process, up in moments.
        {"connectRetry", "10"},
        {"usersFile", dir + "/users"},
        {"skeleton", dir + "/agent.jcl"},
        {"output", dir + "/job.jcl"},
        {"agentProgram", KWB_AGENT},
    };
    for (const auto& [key, value] : changes)
        dispatcher[key] = value;
    std::string ini = "[dispatcher]\n";
    for (const auto& [key, value] : dispatcher)
        ini += key + "=" + value + "\n";
    ini += "[serving]\nbindAddress=127.0.0.1\n"
           "[agent]\nlibraries=TXWQRHRF=" KWB_ECHORF ";TXWQRHOM=" KWB_ECHORF "\n";
    PlatformRoot::writeFile(dir + "/hostd.ini", ini);
    settings.push_back("KWB_AGENT_CONFIG=" + dir + "/hostd.ini");
    return std::make_unique<ToolProcess>(KWB_HOSTD, std::vector<std::string>{"--config", dir + "/hostd.ini"},
                                         dir + "/hostd.log", settings);
}

} // namespace kwbtest

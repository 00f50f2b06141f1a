// What a dispatcher program decides for the start-agent requests it serves,
// and what it keeps from one connection to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ylogongate.h"

// The dispatcher's configuration. Whatever would otherwise act with the
// dispatcher's rights on a name that the client sent is decided here.
struct t_ydiscfg {
    // Used in job names.
    int32_t firstNumber = 0;
    // The agent ports when the request names none.
    uint32_t portMin = 10000;
    uint32_t portMax = 10010;
    // The job skeleton and the generated job, host paths.
    std::string skeleton;
    std::string output;
    // "+U" stands for the user id, see the job generation.
    std::string jobNameTemplate;
    // The users and their salted password hashes (see yuidpw.h); empty: no
    // user can be validated.
    std::string usersFile;
    // Whether the client's job skeleton, job output and agent log names
    // are used; then only as plain names inside these folders.
    bool allowOverrides = false;
    std::string skeletonFolder;
    std::string outputFolder;
    std::string logFolder;
    // Whether the client's debug flag is honoured: it is logged, nothing
    // else (no debugger is started).
    bool allowDebugFlag = false;
    // Keeps the generated job (it holds the password) instead of deleting
    // it once the agent is ready; for tests.
    bool keepJob = false;
    // The agent program's file; its arguments show it as "txwqagnw.exe".
    std::string agentProgram = "kwbagent";
    // The longest wait for a new agent, whatever the request asks, seconds.
    uint32_t maxAgentWait = 120;
    // Milliseconds between the connect attempts of that wait; an agent that
    // is a job on the host takes seconds to come up, a local one moments.
    uint32_t connectRetryMs = 1000;
    // Operator lines; none: "WTO: <text>" on the standard error stream.
    std::function<void(const std::string& line)> operatorSink;
};

// The dispatcher's state across connections: the agent history, the last
// agent port, the job counter, the start time and the wrong passwords in a
// row. A dispatcher serving several connections at once shares it: the
// history, the port and the counter only under the lock.
struct t_ydisstate {
    static constexpr uint32_t historyCapacity = 16;

    t_ydisstate();

    char startTime[80];
    uint32_t nextHistory = 0;
    // historyCapacity times the parameter block, empty until the first
    // request.
    std::vector<uint8_t> history;
    uint32_t lastAgentPort = 9999;
    // One more for every job generated.
    uint32_t jobCounter = 0;
    std::mutex lock;
    t_ylogongate logons;
};

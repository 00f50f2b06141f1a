// The user-oriented explanation that a failed step of the exports adds to
// the error block: chosen by the step and by the code of the oldest entry of
// the error stack, which for some codes also replaces the block's code.
#pragma once

#include <cstdint>

#include "rd32w/busc3.h"

// remoteSend: a remote call whose request the agent did not take in time.
enum class t_ystep { connectDispatcher, startAgent, clientLogon, remoteCall, remoteSend };

// The values that the explanations name.
struct t_yexplainArgs {
    const char* hostName = "";
    int32_t dispatcherPort = 0;
    int32_t dispatcherTimeout = 0;
    const char* userId = "";
    const char* jobOutput = "";
    int32_t dispatcherWait = 0;
    int32_t agentTimeout = 0;
    int32_t agentSendTimeout = 0;
};

// Nothing when the block keeps no stack or no explanation fits the code.
void yexplain_add(BusC3Error& error, t_ystep step, const t_yexplainArgs& args);

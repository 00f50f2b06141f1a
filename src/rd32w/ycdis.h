// The dispatcher conversation, client half: the start-agent request with the
// agent parameters, and the dispatcher's answer, the port and key of the
// agent that it started, or its refusal.
#pragma once

#include <cstdint>
#include <memory>

#include "yaparms.h"
#include "yc1.h"
#include "ycrypt.h"

// The error-stack layer of this conversation, and the client's code for a
// reply of an unexpected kind. The dispatcher's own codes are 401 to 416.
enum : int32_t {
    ycdisLayer = 400,
    ycdisUnexpectedReply = 412,
};

// What the dispatcher answers a start: the new agent's port and key.
struct t_agentreply {
    uint32_t port = 0;
    uint32_t key[8] = {};
};

// The dispatcher program's configuration of its conversations; the client
// never has one.
struct t_ydiscfg;

class t_yc_cdis : public t_yc1 {
public:
    static constexpr uint32_t historyCapacity = 16;
    static constexpr int32_t initialAgentPort = 9999;

    explicit t_yc_cdis(t_ylog* log);

    // 0 with the reply, or a code of the package exchange, the dispatcher's
    // code of its refusal, or 412.
    int32_t snd_start_agent(const t_aparms& parms, t_agentreply& reply);

    // The dispatcher's side. The construction's local time,
    // "YYYY-MM-DD hh:mm:ss".
    const char* startTime() const { return startTime_; }
    // A copy of a request's parameters enters the history at the next
    // index, so that the latest 16 stay; the copy holds neither the password
    // nor a pass phrase.
    void rememberRequest(const t_aparms& parms);
    // Capacity times the parameter block, oldest overwritten first; null
    // before the first request.
    const uint8_t* history() const { return history_.get(); }
    uint32_t historyNext() const { return historyNext_; }
    int32_t getLastAgentPort() const { return lastAgentPort_; }
    void setLastAgentPort(int32_t port) { lastAgentPort_ = port; }
    void setConfiguration(const t_ydiscfg* cfg) { configuration_ = cfg; }
    const t_ydiscfg* getConfiguration() const { return configuration_; }

private:
    // The reply to the request whose client key the cipher holds.
    int32_t rcv_tdis_reply(t_crypt& cipher, t_agentreply& reply);

    char startTime_[80] = {};
    std::unique_ptr<uint8_t[]> history_;
    uint32_t historyNext_ = 0;
    int32_t lastAgentPort_ = initialAgentPort;
    const t_ydiscfg* configuration_ = nullptr;
};

// The dispatcher conversation, client half: the start-agent request with the
// agent parameters, and the dispatcher's answer, the port and key of the
// agent that it started, or its refusal.
#pragma once

#include <cstdint>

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

class t_yc_cdis : public t_yc1 {
public:
    explicit t_yc_cdis(t_ylog* log);

    // 0 with the reply, or a code of the package exchange, the dispatcher's
    // code of its refusal, or 412.
    int32_t snd_start_agent(const t_aparms& parms, t_agentreply& reply);

private:
    // The reply to the request whose client key the cipher holds.
    int32_t rcv_tdis_reply(t_crypt& cipher, t_agentreply& reply);
};

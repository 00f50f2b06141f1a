// The agent conversation, client half: logon naming the remote function,
// remote function calls with their output, logoff. Every request carries
// the identity block, enciphered under the agent key with one cipher whose
// state runs on from request to request; replies travel in the clear.
#pragma once

#include <cstdint>

#include "yc1.h"
#include "ycrypt.h"
#include "ypkgs.h"

// The error-stack layer of this conversation and the client's codes.
enum : int32_t {
    ycagntLayer = 300,
    ycagntNotConnected = 1108,
    ycagntUnexpectedReply = 1109,
};

class t_yc_agnt : public t_yc1 {
public:
    static constexpr uint32_t userIdSize = 32;

    t_yc_agnt(const char* userId, const uint32_t (&agentKey)[8], t_ylog* log);

    // names: the remote library's name, then the function's, 32 bytes each.
    // 0 when the agent took the logon, else its code or one of ours.
    int32_t snd_clogon(const uint8_t (&names)[t_ypkg_clogon::namesSize]);
    int32_t snd_clogoff();
    // 0 with the remote return code and the full output size; at most
    // capacity bytes of the output are placed in the output buffer.
    int32_t snd_rfcall(const void* input, uint32_t inputLength, void* output, uint32_t capacity, int32_t* remoteRc,
                       uint32_t* outputSize);

private:
    // Enciphers the identity block and sends the request, unacknowledged.
    int32_t sendRequest(t_ypkg_ident& pkg);
    // Logon and logoff, on a connection: the agent answers both with an
    // error notification.
    int32_t exchange(t_ypkg_ident& pkg, const char* functionName, const char* what);
    int32_t rcv_agent_reply(int32_t* code, char (&text)[t_ypkg_err::textSize]);
    int32_t rcv_rfc_reply(void* output, uint32_t capacity, int32_t* remoteRc, uint32_t* outputSize);

    // Request number, its complement and the user id.
    uint8_t identity_[identitySize];
    t_crypt cipher_;
};

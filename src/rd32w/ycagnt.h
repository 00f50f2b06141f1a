// The agent conversation, client half: logon naming the remote function,
// remote function calls with their output, logoff. Every request carries
// the identity block, enciphered under the agent key with one cipher whose
// state runs on from request to request; replies travel in the clear.
// Serving half, run by the agent program on the client's connection: the
// requests checked and answered, the remote function library loaded at
// logon from the agent's allow-list, called, and unloaded at logoff.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <plat/core.h>

#include "yc1.h"
#include "ycrypt.h"
#include "ypkgs.h"

// The error-stack layer of this conversation and the client's codes.
enum : int32_t {
    ycagntLayer = 300,
    ycagntNotConnected = 1108,
    ycagntUnexpectedReply = 1109,
};

// The agent's codes, sent to the client in an error notification.
enum : int32_t {
    ycagntBadRequest = 1101,
    ycagntBadCheck = 1102,
    ycagntWrongUser = 1103,
    ycagntNoLibrary = 1104,
    ycagntNoFunction = 1105,
    ycagntNoUnload = 1106,
    ycagntNotAvailable = 1107,
};

// The remote function: input, input length, output pointer and length that
// it sets (its output stays its own), the conversation's work area.
using t_yrfunc = int32_t (*)(const uint8_t* input, int32_t* inputLength, const uint8_t** output, int32_t* outputLength,
                             int32_t* workArea);

// One remote library a client may name: the module that the platform loads
// for it (a bare module name is looked for in the agent's module folders),
// and the exported functions that may be called in it, by exact name.
struct t_yagntlib {
    std::string module;
    std::set<std::string> functions = {"TXWQRHOM"};
};

// Which remote libraries a client may name at logon: the names, in upper
// case, compared without case. Any other library, and any function not on
// its list, is refused before anything is looked up.
struct t_yagntcfg {
    std::map<std::string, t_yagntlib> libraries = {{"TXWQRHRF", {"TXWQRHRF"}}};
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

    // Serving.
    ~t_yc_agnt() override;
    void setAgent(const t_yagntcfg& cfg) { agentCfg_ = cfg; }
    int32_t dispatch(t_ypkg& received) override;
    int32_t agnt_validate(const t_ypkg_ident& request);
    int32_t agnt_clogon(t_ypkg& received);
    int32_t agnt_clogoff(t_ypkg& received);
    int32_t agnt_rfcall(t_ypkg& received);
    // For the agent program before it ends: the loaded function called with
    // the single byte 'x'; nothing is sent.
    int32_t agnt_termRF();
    uint32_t getExpectedRequestNo() const { return yget32(identity_); }
    bool isFunctionLoaded() const { return library_ && function_; }
    // Whether a request's identity block has passed the check: the client
    // holds this agent's key.
    bool clientValidated() const { return validated_; }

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
    bool validated_ = false;
    t_crypt cipher_;

    // Serving: the common reception of the requests (decipher, import,
    // validation); a failure is notified and its code returned.
    int32_t receiveRequest(t_ypkg_ident& request, const char* functionName, const char* what);
    int32_t refuse(int32_t code, const char* functionName, const char* sourceFile, int32_t line, const char* format,
                   ...) __attribute__((format(printf, 6, 7)));
    int32_t callFunction(const uint8_t* input, int32_t inputLength, const uint8_t** output, int32_t* outputLength,
                         const char* functionName);
    void unloadLibrary();

    t_yagntcfg agentCfg_;
    char libraryName_[32] = {};
    HMODULE library_ = nullptr;
    t_yrfunc function_ = nullptr;
    int32_t workArea_ = 0;
};

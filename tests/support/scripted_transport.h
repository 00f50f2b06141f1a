// An in-process transport for the host session library's tests: the four
// BusC3 exports over a remote function that the test registers, with the
// blocks, codes and output truncation of the real transport. The test binary
// that links this defines the exports itself, so they take the place of the
// transport library's for the session library loaded with it.
//
// One instance at a time is the process's transport; without one every call
// fails with 5111.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "rd32w/busc3.h"

namespace kwbtest {

// The host's remote function: it reads the request bytes, writes its output
// and returns its return code.
using RemoteFunction = std::function<int32_t(const std::string& input, std::string& output)>;

class ScriptedTransport {
public:
    ScriptedTransport();
    ~ScriptedTransport();
    ScriptedTransport(const ScriptedTransport&) = delete;
    ScriptedTransport& operator=(const ScriptedTransport&) = delete;

    static ScriptedTransport* current();

    void setRemoteFunction(RemoteFunction function) { remote_ = std::move(function); }

    // The results of the next opens, sends and closes, in turn; a call with
    // none scripted succeeds. A 5111 fills the block's error block with the
    // step code and the explanation given; any other code leaves it alone.
    struct Failure {
        int32_t result = 0;
        int32_t stepCode = 0;
        std::string explanation;
    };
    void scriptOpen(Failure failure) { opens_.push_back(std::move(failure)); }
    void scriptSend(Failure failure) { sends_.push_back(std::move(failure)); }
    void scriptClose(Failure failure) { closes_.push_back(std::move(failure)); }

    // What the calls received.
    struct OpenCall {
        std::string destination, host, tpName, userId, password, jobSkeleton;
        uint16_t port;
        uint32_t logonTimeout;
    };
    struct SendCall {
        std::string input;
        uint32_t capacity;
        std::string achXmitLib;
        std::string remoteFunction; // as sent (EBCDIC)
    };
    const std::vector<OpenCall>& openCalls() const { return openCalls_; }
    const std::vector<SendCall>& sendCalls() const { return sendCalls_; }
    int closeCalls() const { return closeCalls_; }
    // Conversations opened and not yet closed.
    int openConversations() const;

    int32_t open(BusC3Parms& block);
    int32_t send(STUIF3SNDT& block);
    int32_t close(BusC3ClsParms& block);

private:
    static void fail(BusC3Error& error, const Failure& failure, const char* location, const char* operation);
    static bool take(std::deque<Failure>& script, Failure& failure);
    bool known(const BusC3ConvRef& conversation) const;

    RemoteFunction remote_;
    std::deque<Failure> opens_, sends_, closes_;
    std::vector<OpenCall> openCalls_;
    std::vector<SendCall> sendCalls_;
    int closeCalls_ = 0;
    std::vector<bool> conversations_; // by handle - 1: open
};

} // namespace kwbtest

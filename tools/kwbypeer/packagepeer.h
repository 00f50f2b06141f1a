// The scripted package peer: waits for one connection on a local port and
// plays a script on it. It is a conversation of the package exchange, so
// what it receives and serves is handled as the client's conversations do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peerscript.h"
#include "yc1.h"
#include "ycrypt.h"

class t_ypackagepeer : public t_yc1 {
public:
    // Told the port once it is bound, before the connection is awaited.
    using PortFn = std::function<void(int32_t port)>;

    // A package that an expect step took: its header and its body, the
    // parts that arrived enciphered deciphered.
    struct Received {
        std::vector<uint8_t> header;
        std::vector<uint8_t> body;
    };

    t_ypackagepeer(t_ylog* log, PortFn onPort) : t_yc1(log), onPort_(std::move(onPort)) {}

    const std::vector<Received>& received() const { return received_; }

    // Listens on the port (address as for setListenAddress) for at most
    // acceptSeconds, then plays the steps in order. 0 when every step went
    // as the script says, else 1 with the step's message in error.
    int32_t play(const std::vector<t_ypeerstep>& steps, int32_t port, int32_t acceptSeconds, std::string& error);

protected:
    void listening(int32_t boundPort) override;

private:
    bool expect(const t_ypeerstep& step, std::string& error);
    bool sendBytes(std::vector<uint8_t> bytes, std::string& error);
    bool serve(const t_ypeerstep& step, std::string& error);
    // Waits ms milliseconds, and no longer than the other end stays.
    void stall(uint32_t ms);
    bool skip(uint32_t n, std::string& error);
    bool answerStart(const t_ypeerstep& step, std::string& error);
    static void keyOf(const t_ypeerstep& step, uint32_t (&key)[8]);

    PortFn onPort_;
    // What the next send is to do: stop after closeAfter_ bytes (-1: send
    // all), invert the byte at flipAt_ (-1: none).
    int64_t closeAfter_ = -1;
    int64_t flipAt_ = -1;
    // The client key of the last start-agent request received.
    uint32_t clientKey_[8] = {};
    // Deciphers the identity blocks once the script named the agent key.
    std::unique_ptr<t_crypt> agentCipher_;
    std::vector<Received> received_;
};

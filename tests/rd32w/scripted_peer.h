// The package peer playing a script on a thread of its own, listening on
// the IPv4 loopback (which the hosts file names: the IPv6 one's name would
// be looked up in the resolver for every address record).
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "packagepeer.h"
#include "support/memory_log.h"
#include "ypkg.h"
#include "ypkgs.h"

namespace kwbtest {

// Bytes as the script writes them: two hexadecimal digits each.
inline std::string scriptHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A 32-bit word of a package body, least significant byte first.
inline std::string bodyWord(uint32_t v)
{
    uint8_t b[4];
    yput32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

// The script line of an error notification: code and a 256-byte text field.
inline std::string errorNotification(uint32_t seq, int32_t code, const std::string& text)
{
    std::string body = bodyWord(static_cast<uint32_t>(code)) + text;
    body.resize(t_ypkg_err::bodySize, '\0');
    return "send 102 0 " + std::to_string(seq) + " " + scriptHex(body) + "\n";
}

// A remote function call's reply with the output size, as a signed word.
inline std::string callReply(uint32_t seq, int32_t rc, int32_t size)
{
    return "send 303 0 " + std::to_string(seq) + " " +
           scriptHex(bodyWord(static_cast<uint32_t>(rc)) + bodyWord(static_cast<uint32_t>(size))) + "\n";
}

// The output package that follows the reply.
inline std::string callOutput(uint32_t seq, const std::string& bytes)
{
    return "send 304 0 " + std::to_string(seq) + " " + scriptHex(bytes) + "\n";
}

// The agent key that the scripted dispatcher hands out and the scripted
// agent reads the identity blocks under.
constexpr uint32_t scriptAgentKey[8] = {0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F0E0D0C, 5, 6, 7, 8};
constexpr char scriptAgentKeyText[] = "0BADF00D 12345678 9ABCDEF0 0F0E0D0C 00000005 00000006 00000007 00000008";

class ScriptedPeer {
public:
    static constexpr const char* address = "127.0.0.1";

    // On the port, or on one the system picks.
    explicit ScriptedPeer(const std::string& script, int32_t port = 0)
        : peer_(&log.log, [this](int32_t port) {
              told_ = true;
              bound_.set_value(port);
          })
    {
        std::string error;
        EXPECT_TRUE(parsePeerScript(script, steps_, error)) << error;
        peer_.setSendTimeout(10);
        peer_.setReceiveTimeout(10);
        peer_.setListenAddress(address);
        thread_ = std::thread([this, port] {
            result_ = peer_.play(steps_, port, 10, error_);
            // Never bound: the client must not wait for a port.
            if (!told_)
                bound_.set_value(-1);
        });
        port_ = bound_.get_future().get();
    }
    ~ScriptedPeer() { finish(); }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int32_t port() const { return port_; }
    // Waits for the end of the script: 0 when every step went as written,
    // else 1 with the step's message in error().
    int32_t finish()
    {
        if (thread_.joinable())
            thread_.join();
        return result_;
    }
    const std::string& error() const { return error_; }

    // What the peer received, once the script has ended.
    const std::vector<t_ypackagepeer::Received>& received() const { return peer_.received(); }

    MemoryLog log;

private:
    std::promise<int32_t> bound_;
    bool told_ = false;
    t_ypackagepeer peer_;
    std::vector<t_ypeerstep> steps_;
    std::thread thread_;
    int32_t port_ = -1;
    int32_t result_ = -1;
    std::string error_;
};

} // namespace kwbtest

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

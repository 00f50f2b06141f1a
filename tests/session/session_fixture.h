// A host session library under test: the base library started in a
// hermetic root that is also the current folder (where the session logs
// go), the scripted transport, and a host whose remote function answers
// transfer tests and HOM requests as the host's HOM server frames them.
// Built with KWB_OVER_LOOPBACK the session talks instead through the real
// transport to the dispatcher and agent programs with the HOM server
// stand-in; the tests that script the transport or read its records are
// left out there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hi/rh0.h"
#include "objs/bebytes.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "rd32w/ebcdic.h"
#include "support/objs_start_fixture.h"
#ifdef KWB_OVER_LOOPBACK
#include "loopback_hom.h"
#else
#include "support/scripted_transport.h"
#endif

namespace kwbtest {

// The request codes the tests send.
constexpr uint32_t HRB_SETUP = 1;
constexpr uint32_t HRB_GET = 16;

inline std::string toEbcdic(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(ebcdic(static_cast<uint8_t>(c)));
    return out;
}

// The host side: records every request, answers a transfer test with its
// frame and a HOM request with its request block, the session key and the
// remote message; the return codes come from the queues (0 when empty).
struct ScriptedHost {
    uint32_t key = 0x00A1B2C3;
    std::string remoteMessage; // ASCII; put into the reply frame in EBCDIC
    std::deque<int32_t> transferResults;
    std::deque<int32_t> homResults;
    std::vector<std::string> requests;

    static int32_t next(std::deque<int32_t>& results)
    {
        if (results.empty())
            return 0;
        const int32_t rc = results.front();
        results.pop_front();
        return rc;
    }

    int32_t answer(const std::string& input, std::string& output)
    {
        requests.push_back(input);
        output.assign(RH0_RECORDS_OFFSET, '\0');
        if (static_cast<uint8_t>(input[0]) == 7)
            return next(transferResults);
        be_put32(reinterpret_cast<uint8_t*>(output.data()) + 4, key);
        const std::string message = toEbcdic(remoteMessage);
        std::memcpy(output.data() + 8, message.data(), std::min<size_t>(message.size(), 248));
        output.replace(256, RH0_RECORDS_OFFSET - 256, input, 256, RH0_RECORDS_OFFSET - 256);
        return next(homResults);
    }
};

class SessionTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        previousFolder_ = std::filesystem::current_path().string();
        ASSERT_EQ(::chdir(root().c_str()), 0);
#ifdef KWB_OVER_LOOPBACK
        loopback_ = std::make_unique<LoopbackHom>(root());
        setting("TcpIpHostname", "127.0.0.1");
        setting("tcpipport", std::to_string(loopback_->port()).c_str());
#else
        setting("TcpIpHostname", "host.example");
        transport_.setRemoteFunction(
            [this](const std::string& input, std::string& output) { return host_.answer(input, output); });
#endif
    }

    void TearDown() override
    {
        if (session_)
            rh0_logoff(&session_);
        EXPECT_EQ(::chdir(previousFolder_.c_str()), 0);
    }

    static void setting(const char* key, const char* value)
    {
        WritePrivateProfileString("comrhom", key, value, getProfileName());
    }

#ifdef KWB_OVER_LOOPBACK
    static constexpr const char* kPassword = "secret";
#else
    static constexpr const char* kPassword = "pw";
#endif
    int32_t logon(const char* password = kPassword)
    {
        return rh0_tlogon(nullptr, 0, "ZAQ", password, nullptr, &session_);
    }

    // A HOM request buffer for `records` parameter bytes, the function code
    // in host form.
    static std::vector<uint8_t> request(uint32_t function, uint32_t records = 0)
    {
        std::vector<uint8_t> buffer(records + RH0_RECORDS_OFFSET + 4, 0);
        be_put32(buffer.data() + 256 + 56, function);
        return buffer;
    }

    static std::vector<uint8_t> replyBuffer(uint32_t records = 64)
    {
        return std::vector<uint8_t>(records + RH0_RECORDS_OFFSET + 4, 0xEE);
    }

    int32_t hom(std::vector<uint8_t>& in, uint32_t records, std::vector<uint8_t>& out, uint8_t flags = 0)
    {
        message_[0] = 'x';
        return rh0_hom(session_, in.data(), records, out.data(), static_cast<uint32_t>(out.size() - 1008), flags,
                       message_);
    }

    // The session logs in the current folder, by name.
    static std::vector<std::string> sessionLogs()
    {
        std::vector<std::string> logs;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind("_rhom", 0) == 0)
                logs.push_back(entry.path().filename().string());
        std::sort(logs.begin(), logs.end());
        return logs;
    }

    static std::string onlyLog()
    {
        const std::vector<std::string> logs = sessionLogs();
        return logs.size() == 1 ? readFile(logs[0]) : std::string();
    }

#ifdef KWB_OVER_LOOPBACK
    std::unique_ptr<LoopbackHom> loopback_;
#else
    ScriptedTransport transport_;
    ScriptedHost host_;
#endif
    void* session_ = nullptr;
    char message_[256] = {};

private:
    std::string previousFolder_;
};

} // namespace kwbtest

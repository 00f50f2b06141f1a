// The call layer logged on to the HOM server stand-in in-process, through the
// session library and the scripted transport: the backend behind which the
// call classes reach a host as the product's do.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/homcall.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "homserver.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "rh_session_fixture.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_transport.h"

namespace kwbtest {

class StandInHost {
public:
    StandInHost()
    {
        startObjs();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        server_.settings().minorVersion = 7;
        transport_.setRemoteFunction(
            [this](const std::string& input, std::string& output) { return serveRequest(server_, input, output); });
        int32_t messages = -1;
        EXPECT_EQ(rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages), 0u);
        // The callers of the call classes show the host's errors themselves.
        rhRegisterDisplayHIError([](HWND, int32_t) {});
        server_.clearLog();
    }
    ~StandInHost()
    {
        rhInitHOM_cleanUp(1);
        setShowAllMsgs(1);
        rhFreePendingMessages();
        objs_setCurrentHOMVersion(0);
    }
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    HomServer& server() { return server_; }
    // The transport, whose remote function a test may wrap (a late answer).
    ScriptedTransport& transport() { return transport_; }

    // The next request of the function answered with these records, the
    // return code and messages that then wait for a message get.
    // A record into the open UPKO's store.
    void put(const HomRecord& record)
    {
        std::string error;
        ASSERT_TRUE(HomStore::put(*server_.openUpko(), record.data(), static_cast<uint32_t>(record.size()), error))
            << error;
    }
    void can(uint32_t function, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK,
             std::vector<std::string> messages = {})
    {
        HomCanned canned;
        canned.match.function = function;
        canned.records = std::move(records);
        canned.returnCode = returnCode;
        canned.messages = std::move(messages);
        canned.uses = 1;
        server_.can(std::move(canned));
    }
    // The next prompt list the host is asked for answers these values.
    void canPrompt(const std::vector<std::string>& texts)
    {
        std::vector<HomRecord> records;
        for (const std::string& t : texts) {
            HomRecord r = homRecord("RWP ", static_cast<uint32_t>(16 + t.size()));
            le_put32(r.data() + 12, static_cast<uint32_t>(t.size()));
            std::memcpy(r.data() + 16, t.data(), t.size());
            records.push_back(r);
        }
        can(HRB_PROMPT, records);
    }

    // Defines a UPKO in the store and opens it with a change open on it.
    void openForUpdate(const std::string& upko)
    {
        server_.store().define(upko);
        HOMCall open(HRB_OPEN, HRB_UPKO, "HRB_OPEN", 0);
        rhCopyBlankPadded(reinterpret_cast<char*>(open.getHRB() + HRB_USE_UPKO), upko.c_str(), HRB_USE_UPKO_LEN);
        open.getHRB()[HRB_INITCHANGE_FLAG] = 'Y';
        open.issueCall(0);
    }

private:
    PlatformRoot root_;
    ScriptedTransport transport_;
    HomServer server_;
};

} // namespace kwbtest

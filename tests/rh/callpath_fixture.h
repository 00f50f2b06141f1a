// The call path against the HOM server stand-in in-process, through the
// session library and the scripted transport, with the error display
// recorded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "homserver.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "rh_session_fixture.h"
#include "support/imt_text.h"

namespace kwbtest {

// The codes shown through the error display, and what it does besides.
inline std::vector<int32_t> g_displayed;
// Runs inside the error display, so a test can act or look while a failure is being reported.
// SetUp() empties it for each test.
inline std::function<void()> g_onDisplay;

// The code is recorded before the hook runs, so a hook already finds its own display in the list.
inline void recordDisplay(HWND, int32_t code)
{
    g_displayed.push_back(code);
    if (g_onDisplay)
        g_onDisplay();
}

// Logs on once per test. A call then goes through the session library and transport_ into
// serveRequest(), and its answer comes back the same way.
class CallPathTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        server_ = std::make_unique<HomServer>();
        server_->settings().minorVersion = 7;
        // The handler looks server_ up at each request, so a test may put a new server in its
        // place without registering anything again.
        transport_.setRemoteFunction(
            [this](const std::string& input, std::string& output) { return serveRequest(*server_, input, output); });
        int32_t messages = -1;
        ASSERT_EQ(rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages), 0u);
        rhRegisterDisplayHIError(recordDisplay);
        g_displayed.clear();
        g_onDisplay = nullptr;
        // Drops what the logon logged, so that tests count their own requests alone.
        server_->clearLog();
    }
    void TearDown() override
    {
        // The modes, flags and messages below belong to the process, not to the fixture, so what
        // one test leaves set would reach the next.
        rhInitHOM_cleanUp(1);
        setCannotContinue(0);
        setKWBMode(KWBMODE_NORMAL);
        setConfigIsProd(0);
        setShowAllMsgs(1);
        setShowOneMsgPromptOnly(0);
        // Takes a mark that no request carried away, which would otherwise travel with the first
        // request of a later test.
        rhTakePendingChangeMark();
        rhFreePendingMessages();
        objs_setCurrentHOMVersion(0);
    }

    // An input buffer with its request block filled in and no records behind it.
    static std::vector<uint8_t> request(uint32_t function, uint32_t object = HRB_PROC)
    {
        std::vector<uint8_t> in(IOBUF_OVERHEAD, 0);
        rhInitHRB(in.data() + IOBUF_HRB_OFFSET, function, object);
        rhCopyBlankPadded(reinterpret_cast<char*>(in.data() + IOBUF_HRB_OFFSET + HRB_APPLICATION), "CALL PATH TEST",
                          HRB_APPLICATION_LEN);
        return in;
    }

    uint32_t call(uint32_t function, int32_t update, uint32_t object = HRB_PROC)
    {
        std::vector<uint8_t> in = request(function, object);
        // The 4096 bytes are for the records alone; the block in front of them needs the overhead
        // on top.
        std::vector<uint8_t> out(4096 + IOBUF_OVERHEAD, 0);
        return rhCallHOM(in.data(), 0, out.data(), 4096, update);
    }

public:
    // Scripts the answer to one request of the function. With uses at 1, a test has to script
    // again for each further call.
    void can(uint32_t function, uint32_t returnCode, uint32_t reason = 0, std::vector<std::string> messages = {})
    {
        HomCanned canned;
        canned.match.function = function;
        canned.returnCode = returnCode;
        canned.reasonCode = reason;
        canned.messages = std::move(messages);
        canned.uses = 1;
        server_->can(std::move(canned));
    }

    // The next request of `function` answered with these bytes in host
    // form as its one record.
    void canWire(std::vector<uint8_t> wire, uint32_t function = HRB_GET)
    {
        HomCanned canned;
        canned.match.function = function;
        canned.wire = std::move(wire);
        canned.dataNr = 1;
        canned.uses = 1;
        server_->can(std::move(canned));
    }
    HomServer& server() { return *server_; }

    static std::string trace() { return imtText(); }

protected:
    ScriptedTransport transport_;
    std::unique_ptr<HomServer> server_;
};

} // namespace kwbtest

// The faults that end a session or fail a request over loopback, as a
// table: the HOM server stand-in's reply faults and canned replies, and the
// agent killed at different points of the conversation.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "hi/rhcalls.h"
#include "loopback_fixture.h"
#include "rd32w/ebcdic.h"

namespace kwbtest {
namespace {

// A record header in host form as the canned reply's bytes, zeros after it
// up to `sent` bytes.
std::string wire(const char* type, uint32_t length, uint32_t sent)
{
    std::string hex;
    char byte[3];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(byte, sizeof byte, "%02X", ebcdic(static_cast<uint8_t>(type[i])));
        hex += byte;
    }
    char word[9];
    std::snprintf(word, sizeof word, "%08X", length);
    hex += word;
    hex.append(2 * (sent - 8), '0');
    return hex;
}

// Where the fault meets the session.
enum class During {
    Get,       // the first request after the setup
    SecondGet, // the request after one that went well
    Setup,     // the session start
    End,       // the termination request
};

struct Scenario {
    const char* what;
    std::string settings; // of the stand-in
    During during;
    // The agent killed this long after the request left, -1: not killed; the
    // replies it kills wait two seconds, so that on a loaded machine the
    // kill still lands inside them.
    int killAfterMs;
    uint32_t rc;            // what the call returns
    int receiveTimeout = 5; // seconds
    // A session failure: its text, shown once, whether the session serves
    // on afterwards, and what the next request gets from it (or from a new
    // session).
    const char* shown = nullptr;
    bool kept = false;
    uint32_t next = 0xA0000008;
};

// The message boxes echoed in `text`: one line each, under the caption.
size_t boxesIn(const std::string& text)
{
    const std::string caption = std::string("[") + oglobals_getAppName() + "] ";
    size_t n = 0;
    for (size_t at = text.find(caption); at != std::string::npos; at = text.find(caption, at + 1))
        ++n;
    return n;
}

class LoopbackFaults : public LoopbackSession {
protected:
    // The calls of the scenario; the last one's result.
    uint32_t run(const Scenario& s)
    {
        if (s.during == During::SecondGet)
            getProcessors();
        std::thread killer;
        if (s.killAfterMs == 0) {
            host_->killAgent();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else if (s.killAfterMs > 0) {
            // A session start is timed from its transfer test, the first
            // line that the stand-in logs.
            const size_t logged = s.during == During::Setup ? host_->homLog().size() : 0;
            killer = std::thread([this, &s, logged] {
                for (int i = 0; i < 500 && host_->homLog().size() <= logged; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::this_thread::sleep_for(std::chrono::milliseconds(s.killAfterMs));
                host_->killAgent();
            });
        }
        uint32_t rc = 0;
        switch (s.during) {
        case During::Get:
        case During::SecondGet:
            rc = getProcessors();
            break;
        case During::Setup:
            rc = start();
            break;
        case During::End:
            rc = rhTermHOM();
            break;
        }
        if (killer.joinable())
            killer.join();
        return rc;
    }
};

constexpr uint32_t GET_FAILED = 0xA0000008; // HRB_RETURN_CODE 8 of a get
constexpr bool KEPT = true;
constexpr bool ENDED = false;
// The texts of the session failures.
constexpr const char* KILLED = "QAVX501E: host communication error --\nexception receiving KWB agent reply,.*"
                               "location            = DisC3Snd.*BusC3Snd, rc=5111";
constexpr const char* KILLED_BEFORE = "QAVX501E: host communication error --.*"
                                      "i/o exception during send.*BusC3Snd, rc=5111";
constexpr const char* BAD_REQUEST = "QAV1100E: RFHOM_E_BAD_REQUEST_CODE -\nInternal error";
// A reply the record conversion refuses.
constexpr uint32_t BAD_DATA = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);

TEST_F(LoopbackFaults, TheScenarios)
{
#if defined(__SANITIZE_ADDRESS__)
    // The kills land at points in time: a sanitized agent starts and answers
    // several times slower, and on a loaded machine a kill then misses its
    // point. The plain pass runs the table.
    GTEST_SKIP() << "timed kills; the plain pass runs the table";
#endif
    const Scenario scenarios[] = {
        {"no fault", "", During::Get, -1, GET_FAILED},
        {"a slow reply in time", "delay=100\nfaultFrom=2\n", During::Get, -1, GET_FAILED},
        {"the second request failing", "remoteRc=1100\nfaultCount=1\nfaultFrom=3\n", During::SecondGet, -1,
         RH_SESSION_FAILED, 5, BAD_REQUEST, KEPT},
        // The agent killed.
        {"the agent killed mid-reply", "delay=2000\nfaultFrom=2\n", During::Get, 100, RH_SESSION_FAILED, 5, KILLED,
         ENDED},
        {"the agent killed before the request", "", During::Get, 0, RH_SESSION_FAILED, 5, KILLED_BEFORE, ENDED},
        {"the agent killed mid-reply of a second request", "delay=2000\nfaultFrom=3\n", During::SecondGet, 100,
         RH_SESSION_FAILED, 5, KILLED, ENDED},
        {"the agent killed mid-setup", "delay=2000\n", During::Setup, 100, RH_SESSION_FAILED, 5, KILLED, ENDED},
        {"the agent killed mid-termination", "delay=2000\nfaultFrom=2\n", During::End, 100, RH_SESSION_FAILED, 5,
         KILLED, ENDED},
        // The stand-in's reply faults.
        // The host refuses the key it gave as long as the session lasts.
        {"a stale session key", "wrongKey=1\n", During::Get, -1, RH_SESSION_FAILED, 5, BAD_REQUEST, KEPT,
         RH_SESSION_FAILED},
        // The key of the setup stays; a reply naming another is not taken.
        {"another session key after the setup", "wrongKey=1\nfaultFrom=2\n", During::SecondGet, -1, GET_FAILED},
        {"a bad request code", "remoteRc=1100\nfaultCount=1\nfaultFrom=2\n", During::Get, -1, RH_SESSION_FAILED, 5,
         BAD_REQUEST, KEPT},
        {"a rejection", "remoteRc=1107\nfaultFrom=2\n", During::Get, -1, RH_SESSION_FAILED, 5,
         "QAV1107E: RFHOM_E_REJECTED -\nHRB_SETUP request rejected", ENDED},
        {"a remote code of no text", "remoteRc=4711\nfaultCount=1\nfaultFrom=2\n", During::Get, -1, RH_SESSION_FAILED,
         5, "QAV4711E: \\(no message\\)", KEPT},
        {"an empty reply", "dropAfter=0\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a reply ending in the frame", "dropAfter=100\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"the request block's identifier spoilt", "flip=256\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a record count spoilt", "canFunction=16\nflip=943\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a record count spoilt beside the host's failure", "flip=943\nfaultFrom=2\n", During::Get, -1, GET_FAILED},
        {"a data size spoilt", "canFunction=16\nflip=944\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a reply later than the time-out", "delay=1500\nfaultFrom=2\n", During::Get, -1, RH_SESSION_FAILED, 1,
         "QAVX503E: host communication error --\ntimeout waiting for KWB agent reply.*BusC3Snd, rc=5111", ENDED},
        // Canned replies.
        {"more records counted than present", "canFunction=16\ncanDataNr=3\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a type of no table", "canFunction=16\ncanDataNr=1\ncanWire=" + wire("ZZZZ", 16, 16) + "\nfaultFrom=2\n",
         During::Get, -1, BAD_DATA},
        {"a type of no table beside the host's failure",
         "canFunction=16\ncanReturnCode=8\ncanDataNr=1\ncanWire=" + wire("ZZZZ", 16, 16) + "\nfaultFrom=2\n",
         During::Get, -1, GET_FAILED},
        {"a type that only goes to the host",
         "canFunction=16\ncanDataNr=1\ncanWire=" + wire("EXI ", 52, 52) + "\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a record of length 0", "canFunction=16\ncanDataNr=1\ncanWire=" + wire("HSI ", 0, 8) + "\nfaultFrom=2\n",
         During::Get, -1, BAD_DATA},
        {"a record shorter than its header",
         "canFunction=16\ncanDataNr=1\ncanWire=" + wire("HSI ", 4, 8) + "\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a record ending beyond the data",
         "canFunction=16\ncanDataNr=1\ncanWire=" + wire("HSI ", 128, 8) + "\nfaultFrom=2\n", During::Get, -1, BAD_DATA},
        {"a warning", "canFunction=16\ncanReturnCode=4\nfaultFrom=2\n", During::Get, -1, 0},
        {"a failure for bad input", "canFunction=16\ncanReturnCode=12\nfaultFrom=2\n", During::Get, -1, 0xA000000C},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        config(s.settings);
        const std::string timeout = std::to_string(s.receiveTimeout);
        WritePrivateProfileString("TXWQTDIS", "rtimeout", timeout.c_str(), getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", timeout.c_str(), getProfileName());
        if (s.during != During::Setup) {
            ASSERT_EQ(start(), 0u) << host_->log();
        }
        if (s.shown) {
            ::testing::internal::CaptureStderr();
            const uint32_t rc = run(s);
            const std::string boxes = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(rc & ~0x80000000u, s.rc & ~0x80000000u);
            // The death tests' own regular expressions, which span lines.
            EXPECT_TRUE(::testing::internal::RE::PartialMatch(boxes, ::testing::internal::RE(s.shown))) << boxes;
            EXPECT_EQ(boxesIn(boxes), 1u) << boxes;
            EXPECT_EQ(rhValidHOMSession(), s.kept ? 1 : 0);
            // The session serves on, or a new one does.
            if (!s.kept) {
                host_->config("");
                ASSERT_EQ(start(), 0u) << host_->log();
            }
            EXPECT_EQ(getProcessors(), s.next);
            rhInitHOM_cleanUp(1);
        } else {
            EXPECT_EQ(run(s), s.rc);
            if (s.during != During::End) {
                EXPECT_EQ(rhValidHOMSession(), 1) << "the session serves on";
            }
            rhInitHOM_cleanUp(1);
        }
    }
}

} // namespace
} // namespace kwbtest

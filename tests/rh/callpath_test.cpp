// The call path against the HOM server stand-in in-process: the categories
// of host failures, the guards that send nothing, the fatal ends, the host
// messages of successful calls, the last-call state, the reply of unknown
// size, the pending-change marks and the watchdog.
#include <memory>

#include "callpath_fixture.h"
#include "hi/rh0.h"
#include "hi/rhcallpath.h"
#include "hi/rhdaicount.h"
#include "hi/rhdiag.h"
#include "hi/rhgroup.h"
#include "hi/rhmcf.h"
#include "hi/rhomconv.h"
#include "hi/rhwatchdog.h"
#include "homwire.h"
#include "objs/bebytes.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objsres.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "plat/driver.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace kwbtest {
namespace {

// The code joins a category in its top digit with the host's return code below: C for an update, 9
// for a commit and A for a read. An update answered with 20, which is 0x14, gives 0xC0000014.
TEST_F(CallPathTest, HostFailuresCarryTheCategoryOfTheirFunction)
{
    struct Case {
        uint32_t function;
        uint32_t returnCode;
        int32_t update;
        uint32_t code;
    } cases[] = {
        {HRB_UPDATE, 8, 1, 0xC0000008},
        {HRB_COMMIT, 12, 0, 0x9000000C},
        {HRB_GET, 8, 0, 0xA0000008},
        {HRB_QUERY, 8, 0, 0xA0000008},
        // Codes the host does not give are failures, not successes.
        {HRB_GET, 2, 0, 0xA0000002},
        {HRB_UPDATE, 20, 1, 0xC0000014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // The reason code of 3 is kept apart from the combined code and is read back through its
        // own function.
        can(c.function, c.returnCode, 3);
        EXPECT_EQ(call(c.function, c.update), c.code);
        EXPECT_EQ(rhLastReturnCode(), c.code);
        EXPECT_EQ(rhLastReasonCode(), 3u);
    }
    // A success resets the state of the failure before it.
    can(HRB_QUERY, HOM_OK);
    EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    EXPECT_EQ(rhLastReasonCode(), 0u);
}

TEST_F(CallPathTest, GuardedStatesSendNothing)
{
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_EQ(call(HRB_GET, 0), 0x80002717u);
    setKWBMode(KWBMODE_NORMAL);
    setConfigIsProd(1);
    // The refusal depends on both the production setting and the update flag; the same setting
    // lets the query below through.
    EXPECT_EQ(call(HRB_UPDATE, 1), 0x80002718u);
    EXPECT_TRUE(server_->requests().empty());
    // A read of a production configuration goes out.
    can(HRB_QUERY, HOM_OK);
    EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    EXPECT_EQ(server_->requests().size(), 1u);
}

using CallPathDeathTest = CallPathTest;

// A record header in host form, `sent` bytes of it.
std::vector<uint8_t> hostRecord(const char* type, uint32_t length, uint32_t sent)
{
    // Five bytes, so that the four-character type stays a terminated string for the conversion.
    char code[5] = {};
    std::memcpy(code, type, 4);
    rhCvtASCIItoEBCDIC(code);
    // `length` is what the header claims and `sent` is what really travels, so the two may
    // disagree on purpose. `sent` must be at least 8, to hold the type and the length word.
    std::vector<uint8_t> wire(sent, 0);
    std::memcpy(wire.data(), code, 4);
    be_put32(wire.data() + 4, length);
    return wire;
}

// The host's own word that its state is unknown ends the program.
TEST_F(CallPathDeathTest, ReturnCode16EndsTheProgramAfterItsMessage)
{
    // The statement runs in a child process. The exit with 3 is reached only if the call returns,
    // and it then fails the check for code 0.
    EXPECT_EXIT(
        {
            can(HRB_GET, HOM_NOT_ACTIVE);
            call(HRB_GET, 0);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "message #3344");
}

// A reply the record conversion refuses is the host's bad data: the call
// fails without a box of its own, hands out no buffer, and the session
// serves on; in the cannot-continue state it is only reported.
TEST_F(CallPathTest, AReplyTheConversionRefusesIsTheHostsBadDataAndTheSessionServesOn)
{
    // The last entry claims 128 bytes and sends just its 8-byte header.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> replies = {
        {"a record of an unknown type", hostRecord("ZZZZ", 16, 16)},
        {"a record that only travels to the host", hostRecord("EXI ", 52, 52)},
        {"a record of a bad length", hostRecord("HSI ", 128, 8)},
    };
    for (const auto& [what, wire] : replies) {
        SCOPED_TRACE(what);
        canWire(wire);
        EXPECT_EQ(call(HRB_GET, 0), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // The answer is scripted a second time because the first was used up by call(); now the
        // entry that hands out a buffer gets it.
        canWire(wire);
        std::vector<uint8_t> in = request(HRB_GET);
        uint8_t* out = nullptr;
        // Asks for the buffer even on failure, to show that a reply the conversion refused is
        // withheld all the same.
        rhKeepOutputOnError();
        EXPECT_EQ(rhCallHOMWithOutput(in.data(), 0, &out, 0), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(rhValidHOMSession(), 1);
        can(HRB_QUERY, HOM_OK);
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    }
    EXPECT_TRUE(g_displayed.empty());
    setCannotContinue(1);
    canWire(hostRecord("ZZZZ", 16, 16));
    EXPECT_EQ(call(HRB_GET, 0), 0x80004E1Eu);
    setCannotContinue(0);
}

// The session library's text of a code, as the call path shows it.
std::string sessionText(int32_t code)
{
    char text[1024];
    rh0_message(code, text, sizeof text);
    return text;
}

// A session failure fails the call: its text once, nothing more from the
// caller's display, and the program goes on. A code of the host's server
// leaves the session serving; a rejection or a broken conversation ends it
// as a logoff would, the program standalone: the rest of the command's
// calls fail alike, untold, and a new logon serves again.
TEST_F(CallPathTest, ASessionFailureFailsTheCallWithItsTextOnceAndTheProgramGoesOn)
{
    // `kept` says whether the session outlives the failure, and decides which half of the loop
    // body applies.
    struct Case {
        const char* what;
        int32_t remoteRc; // 0: the transport fails the send instead
        bool kept;
    } cases[] = {
        {"a request the server does not know", HOM_RC_BAD_REQUEST, true},
        {"a code of no text", 4711, true},
        {"a rejection", 1107, false},
        {"a broken conversation", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        // A code from the server is scripted as a fault of one request. The broken conversation
        // needs the transport itself to fail, because then no answer comes at all.
        if (c.remoteRc != 0) {
            HomFaults faults;
            faults.count = 1;
            faults.remoteRc = c.remoteRc;
            server_->setFaults(faults);
            user.answerBox(IDOK, {sessionText(c.remoteRc), {}, MB_ICONEXCLAMATION});
        } else {
            transport_.scriptSend({5111, 402, "the connection was reset"});
            // The text is left open here; only the icon is required.
            user.answerBox(IDOK, {{}, {}, MB_ICONEXCLAMATION});
        }
        const int closes = transport_.closeCalls();
        EXPECT_EQ(call(HRB_GET, 1), RH_SESSION_FAILED);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_TRUE(g_displayed.empty());
        EXPECT_EQ(rhValidHOMSession(), c.kept ? 1 : 0);
        if (c.kept) {
            can(HRB_QUERY, HOM_OK);
            EXPECT_EQ(call(HRB_QUERY, 0), 0u);
            continue;
        }
        EXPECT_EQ(rhSessionHandle(), nullptr);
        EXPECT_EQ(getConvHandle(), nullptr);
        // A rejected conversation is not closed; a broken one is.
        EXPECT_EQ(transport_.closeCalls(), closes + (c.remoteRc == 0 ? 1 : 0));
        EXPECT_EQ(getRunningStandalone(), 1);
        // No further box is scripted for the next call, and the unchanged number of sends shows
        // that it fails before reaching the transport.
        const size_t sends = transport_.sendCalls().size();
        EXPECT_EQ(call(HRB_QUERY, 0), RH_SESSION_FAILED);
        EXPECT_EQ(transport_.sendCalls().size(), sends);
        // The next command runs standalone.
        rhClearSessionLoss();
        EXPECT_EQ(call(HRB_QUERY, 0), static_cast<uint32_t>(RH_RC_STANDALONE));
        // A new conversation is served by a new agent, the logon tried
        // online as the logon dialog tries it.
        setKWBMode(KWBMODE_NORMAL);
        // The transport's handler reads server_ at each request, so the new logon reaches this
        // server.
        server_ = std::make_unique<HomServer>();
        server_->settings().minorVersion = 7;
        int32_t messages = -1;
        ASSERT_EQ(rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages), 0u);
        can(HRB_QUERY, HOM_OK);
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(CallPathDeathTest, AnAbnormalEndOfTheHostComponentShowsItsMessagesThenBothNotes)
{
    EXPECT_EXIT(
        {
            g_onDisplay = [] { std::fprintf(stderr, "shown %u\n", rhLastReasonCode()); };
            rh_forceNLTAbend();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "shown 7(.|\n)*message #3086(.|\n)*message #3087");
    ASSERT_EQ(server_->requests().size(), 0u) << "the request went out in the child";
}

TEST_F(CallPathTest, WarningsShowTheirMessagesOncePerCallOrOnceInAllWithPromptOnly)
{
    for (int i = 0; i < 2; ++i) {
        can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
        // A warning still counts as success: the call returns 0, and its message is shown on the
        // side.
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    }
    EXPECT_EQ(g_displayed.size(), 2u);
    setShowAllMsgs(1);
    // Under prompt-only the two calls below add one display together, taking the count from 2 to
    // 3.
    setShowOneMsgPromptOnly(1);
    for (int i = 0; i < 2; ++i) {
        can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
        call(HRB_QUERY, 0);
    }
    EXPECT_EQ(g_displayed.size(), 3u);
    // Setting show-all again allows one more display while prompt-only stays on, so the count goes
    // from 3 to 4.
    setShowAllMsgs(1);
    can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
    call(HRB_QUERY, 0);
    EXPECT_EQ(g_displayed.size(), 4u);
    // With show-all off nothing is shown.
    setShowAllMsgs(0);
    can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
    call(HRB_QUERY, 0);
    EXPECT_EQ(g_displayed.size(), 4u);
}

TEST_F(CallPathTest, TheDisplayMayCallTheHostWithoutLosingTheStateItReports)
{
    can(HRB_GET, HOM_FAILED, 5, {"one", "two"});
    ASSERT_EQ(call(HRB_GET, 0), 0xA0000008u);
    can(HRB_QUERY, HOM_OK);
    // The hook makes a successful call in the middle of the display. Its zero codes would replace
    // the failure's if the display did not preserve the state it reports.
    g_onDisplay = [this] {
        g_onDisplay = nullptr;
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    };
    // With show-all off the display below still comes: the setting governs the messages of
    // successful calls, not a failure shown on request.
    setShowAllMsgs(0);
    rhDisplayLastError();
    ASSERT_EQ(g_displayed.size(), 1u);
    EXPECT_EQ(g_displayed[0], static_cast<int32_t>(0xA0000008u));
    EXPECT_EQ(rhLastReturnCode(), 0xA0000008u);
    EXPECT_EQ(rhLastReasonCode(), 5u);
    EXPECT_EQ(rhLastMessageCount(), 2u);
}

TEST_F(CallPathTest, EachDisplayFetchesTheMessagesAgainAndTheLastCallsStateStays)
{
    can(HRB_GET, HOM_FAILED, 5, {"one", "two"});
    ASSERT_EQ(call(HRB_GET, 0), 0xA0000008u);
    // Kept for comparison after both displays, since a message get is itself a host call and might
    // have changed it.
    const uint32_t size = rhLastMessageSize();
    std::vector<std::vector<std::string>> fetched;
    // The display reads the messages as the host update engine does for it.
    g_onDisplay = [&] {
        uint32_t count = 0;
        uint32_t reason = 0;
        ASSERT_EQ(rhErrMsgCount(&count, &reason), 0);
        EXPECT_EQ(reason, 5u);
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < count; ++i) {
            char text[RH_MESSAGE_TEXT_SIZE];
            char severity = 0;
            char field1[RH_MESSAGE_FIELD_SIZE];
            char field2[RH_MESSAGE_FIELD_SIZE];
            ASSERT_EQ(rhNextErrMsg(text, &severity, field1, field2), 0u);
            texts.push_back(text);
        }
        fetched.push_back(texts);
    };
    // The failed call's request is dropped, so the log holds only what the displays send.
    server_->clearLog();
    setShowAllMsgs(0);
    rhDisplayLastError();
    rhDisplayLastError();
    const std::vector<std::string> both{"KWBH001E one", "KWBH002E two"};
    EXPECT_EQ(fetched, (std::vector<std::vector<std::string>>{both, both}));
    // Two displays make two message gets, one each, although every display reads two messages.
    ASSERT_EQ(server_->requests().size(), 2u);
    for (const HomLoggedRequest& r : server_->requests())
        EXPECT_EQ(r.function, static_cast<uint32_t>(HRB_MGET));
    EXPECT_EQ(rhLastReturnCode(), 0xA0000008u);
    EXPECT_EQ(rhLastReasonCode(), 5u);
    EXPECT_EQ(rhLastMessageCount(), 2u);
    EXPECT_EQ(rhLastMessageSize(), size);
}

TEST_F(CallPathTest, AMessageGetOfFewerRecordsThanTheCallCountedIsTheHostsBadDataAndDropsTheRest)
{
    can(HRB_GET, HOM_FAILED, 0, {"one", "two"});
    ASSERT_EQ(call(HRB_GET, 0), 0xA0000008u);
    // The message get brings one record, and counts it rightly.
    HomCanned get;
    get.match.function = HRB_MGET;
    get.records = {homwire::messageRecord("one", 1, HOM_FAILED)};
    get.uses = 1;
    server_->can(std::move(get));
    char text[RH_MESSAGE_TEXT_SIZE];
    char severity = 0;
    char field1[RH_MESSAGE_FIELD_SIZE];
    char field2[RH_MESSAGE_FIELD_SIZE];
    ASSERT_EQ(rhNextErrMsg(text, &severity, field1, field2), 0u);
    // The missing second message is a bad reply, not the end of the list. The count and the buffer
    // are dropped with it, so a later call does not read on from a half-used get.
    EXPECT_EQ(rhNextErrMsg(text, &severity, field1, field2), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(rhLastMessageCount(), 0u);
    EXPECT_EQ(rhPendingMessages(), nullptr);
}

TEST_F(CallPathTest, TheHostsDeviceAttachmentCountIsRecordedInLocalOrder)
{
    // A `defined` of 0 leaves the recorded count alone, so 77 does not replace 300; 1 and 2 both
    // count as defined. 0x01020304 would come out as 0x04030201 if the bytes were not turned.
    struct Case {
        uint32_t defined;
        uint32_t count;
        uint32_t recorded;
    } cases[] = {{1, 300, 300}, {0, 77, 300}, {2, 0x01020304, 0x01020304}};
    // Starts from "not defined", so the 1 expected after the first case comes from that reply.
    rhSetDAICountDefined(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The stand-in answers with the request's block, the DAI fields
        // as they travelled.
        std::vector<uint8_t> in = request(HRB_GET, HRB_DEV);
        be_put32(in.data() + IOBUF_HRB_OFFSET + HRB_DAI_DEFINED, c.defined);
        be_put32(in.data() + IOBUF_HRB_OFFSET + HRB_DAI_COUNT, c.count);
        std::vector<uint8_t> out(4096 + IOBUF_OVERHEAD, 0);
        can(HRB_GET, HOM_OK);
        ASSERT_EQ(rhCallHOM(in.data(), 0, out.data(), 4096, 0), 0u);
        EXPECT_EQ(le_get32(out.data() + IOBUF_HRB_OFFSET + HRB_DAI_COUNT), c.count);
        EXPECT_EQ(rhGetDAICount(), c.recorded);
        EXPECT_EQ(rhGetDAICountDefined(), 1);
    }
    EXPECT_NE(trace().find("rhomCall: DAI count received: 300"), std::string::npos);
    EXPECT_EQ(trace().find("rhomCall: DAI count received: 77"), std::string::npos);
    // The flag belongs to the process, so it is put back for later tests.
    rhSetDAICountDefined(0);
}

TEST_F(CallPathTest, TheCallRunsBehindTheWaitCursorAndInHouseShowsTheRequestOnRHTRACE)
{
    ScriptedUser user;
    can(HRB_QUERY, HOM_OK);
    call(HRB_QUERY, 0);
    const std::vector<std::string> cursors = user.log(PlatLogKind::Cursor);
    // Two cursor changes: the wait cursor going up and its removal when the call ends.
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0], "cursor " + std::to_string(reinterpret_cast<ULONG_PTR>(IDC_WAIT)));
    EXPECT_EQ(cursors[1], "cursor none");

    SetEnvironmentVariable("RHTRACE", "1");
    setInHouse(1);
    user.answerBox(IDOK, {"RHTRACE...\nRH call = 'CALL PATH TEST'\n", std::nullopt, std::nullopt});
    can(HRB_QUERY, HOM_OK);
    call(HRB_QUERY, 0);
    setInHouse(0);
    // RHTRACE is still set but in-house is off again. No box is scripted for this call, which
    // shows that both conditions are needed.
    can(HRB_QUERY, HOM_OK);
    call(HRB_QUERY, 0);
    SetEnvironmentVariable("RHTRACE", nullptr);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(CallPathTest, WaitingMessagesComeOnePerCallFromOneMessageGet)
{
    // Needed for the last line, where the fatal end has to be observed without ending the test
    // program.
    ThrowingFatalEnd fatal;
    can(HRB_GET, HOM_FAILED, 0, {"first", "second", "third"});
    ASSERT_EQ(call(HRB_GET, 0), 0xA0000008u);
    server_->clearLog();
    char text[RH_MESSAGE_TEXT_SIZE];
    char severity = 0;
    char field1[RH_MESSAGE_FIELD_SIZE];
    char field2[RH_MESSAGE_FIELD_SIZE];
    for (const char* expected : {"first", "second", "third"}) {
        ASSERT_EQ(rhNextErrMsg(text, &severity, field1, field2), 0u);
        EXPECT_NE(std::strstr(text, expected), nullptr) << text;
        EXPECT_EQ(severity, 'W');
        // The message id takes eight characters, and a blank separates it from the text.
        EXPECT_EQ(text[8], ' ');
        EXPECT_STREQ(field1, "KWBHOM");
        EXPECT_STREQ(field2, "");
    }
    // The first fetch brings all three messages; the other two are served from the buffer it left.
    ASSERT_EQ(server_->requests().size(), 1u);
    EXPECT_EQ(server_->requests()[0].function, static_cast<uint32_t>(HRB_MGET));
    EXPECT_EQ(server_->requests()[0].application, "HRB_MGET");
    // The state of the reported call is untouched by the message get.
    EXPECT_EQ(rhLastReturnCode(), 0xA0000008u);
    // Asking for a fourth of three messages is an internal failure, so callers must stop at the
    // count the call gave.
    EXPECT_INTERNAL_FAILURE(rhNextErrMsg(text, &severity, field1, field2));
}

TEST_F(CallPathTest, AMessageTextLongerThanTheCallersBufferIsCut)
{
    // A message record of severity 10 whose text length claims more than
    // the caller's 1024 bytes.
    const std::string longText(2000, 'x');
    can(HRB_GET, HOM_FAILED, 0, {longText});
    ASSERT_EQ(call(HRB_GET, 0), 0xA0000008u);
    HomCanned get;
    get.match.function = HRB_MGET;
    // The record has the size the failed call announced, so that size is no reason to refuse it
    // and the test reaches the cutting of the text.
    HomRecord record = homRecord("MSI ", rhLastMessageSize());
    rhCopyBlankPadded(reinterpret_cast<char*>(record.data() + 8), "KWB0001S", 8);
    le_put32(record.data() + 16, 10);
    // The text starts at offset 72, so its length is the rest of the record.
    le_put32(record.data() + 68, rhLastMessageSize() - 72);
    std::memset(record.data() + 72, 'y', rhLastMessageSize() - 72);
    get.records = {record};
    get.uses = 1;
    server_->can(std::move(get));
    // The 64 extra bytes are a guard: the first of them must still be '#' after the fetch.
    std::vector<char> text(RH_MESSAGE_TEXT_SIZE + 64, '#');
    char severity = 0;
    char field1[RH_MESSAGE_FIELD_SIZE];
    char field2[RH_MESSAGE_FIELD_SIZE];
    ASSERT_EQ(rhNextErrMsg(text.data(), &severity, field1, field2), 0u);
    EXPECT_EQ(severity, 'S');
    // The id and the blank count towards the 1023 characters; the last byte of the buffer is the
    // terminator.
    EXPECT_EQ(std::strlen(text.data()), RH_MESSAGE_TEXT_SIZE - 1);
    EXPECT_EQ(std::string(text.data(), 9), "KWB0001S ");
    EXPECT_EQ(text[RH_MESSAGE_TEXT_SIZE], '#');
}

TEST_F(CallPathTest, PendingChangeMarksGoWithTheNextRequestOnly)
{
    // Three queries follow two marks. The first carries the commit mark, the second carries
    // neither, and the third carries the other mark, so sending a request uses its mark up.
    rhSetCommitInitchange();
    call(HRB_QUERY, 0);
    call(HRB_QUERY, 0);
    rhSetInitchange();
    call(HRB_QUERY, 0);
    const auto& sent = server_->requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].hrb[HRB_COMMIT_INITCHANGE], 'Y');
    EXPECT_NE(sent[1].hrb[HRB_COMMIT_INITCHANGE], 'Y');
    EXPECT_NE(sent[1].hrb[HRB_INITCHANGE_FLAG], 'Y');
    EXPECT_EQ(sent[2].hrb[HRB_INITCHANGE_FLAG], 'Y');
}

// The host answers only after the watchdog's clock has moved through
// these steps, timer messages dispatched all along as the transport does
// while it waits.
class WatchdogTest : public CallPathTest {
protected:
    void SetUp() override
    {
        // The logon in the base comes first, through the plain handler. Installing the stepping
        // handler afterwards keeps the logon out of the clock steps.
        CallPathTest::SetUp();
        transport_.setRemoteFunction([this](const std::string& input, std::string& output) {
            if (before_)
                before_();
            for (uint64_t step : steps_) {
                // Moving the clock lets due timers fire while the host has not answered yet, so
                // during_ sees the state in the middle of the call.
                user_.advanceClock(step);
                if (during_)
                    during_();
            }
            return serveRequest(*server_, input, output);
        });
    }

    ScriptedUser user_;
    std::vector<uint64_t> steps_;
    std::function<void()> before_;
    std::function<void()> during_;
};

// The intervals of the window-less timers set now.
std::vector<UINT> windowlessTimers()
{
    // Timers that belong to a window, such as the closing timer of a note, are left out, so the
    // list shows the watchdog's own waiting.
    std::vector<UINT> intervals;
    for (const PlatTimerInfo& t : plat_userTimers())
        if (t.hwnd == nullptr)
            intervals.push_back(t.interval);
    return intervals;
}

TEST_F(WatchdogTest, TheDialogOpensWhenTheTimeoutHasRunOutAndTheAnswerClosesItWithANote)
{
    util_setPrivateProfileInt("TIMEOUTSECS", 100);
    HWND frame = makeTestWindow("Frame");
    SetActiveWindow(frame);
    // The timer armed before the request left, then the one after each
    // step; the dialog disables the window that was active.
    std::vector<std::vector<UINT>> armed;
    std::vector<bool> open;
    // 100 seconds are waited in ticks of at most 32: three of them make 96,000 ms, which leaves
    // 4,000. The split into 3999 and 1 shows that the dialog opens at exactly 100,000 ms and not a
    // millisecond sooner.
    steps_ = {32000, 32000, 32000, 3999, 1};
    before_ = [&] { armed.push_back(windowlessTimers()); };
    during_ = [&] {
        armed.push_back(windowlessTimers());
        open.push_back(rhWatchdogDialog() != nullptr);
        // The frame must be disabled exactly while the dialog is open, at each step.
        EXPECT_EQ(IsWindowEnabled(frame) == FALSE, open.back());
    };
    user_.answerDialog("BLURB", [&](Dialog& note) {
        EXPECT_EQ(note.text(OBJSRES_TEXT), RingString(5149));
        bool fiveSeconds = false;
        for (const PlatTimerInfo& t : plat_userTimers())
            fiveSeconds |= t.hwnd == note.hwnd() && t.interval == 5000;
        EXPECT_TRUE(fiveSeconds);
        note.ok();
    });
    can(HRB_QUERY, HOM_OK);
    EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    // The first entry is from before any step. The 4000 stays set after the dialog has opened and
    // goes when the call ends, as the check for an empty list shows.
    EXPECT_EQ(armed, (std::vector<std::vector<UINT>>{{32000}, {32000}, {32000}, {4000}, {4000}, {4000}}));
    EXPECT_EQ(open, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
    EXPECT_TRUE(windowlessTimers().empty());
    EXPECT_TRUE(IsWindowEnabled(frame));
    DestroyWindow(frame);
}

TEST_F(WatchdogTest, ATimeoutOfZeroOpensTheDialogAtTheFirstTick)
{
    util_setPrivateProfileInt("TIMEOUTSECS", 0);
    bool open = false;
    // The platform's shortest timer.
    steps_ = {USER_TIMER_MINIMUM};
    during_ = [&] { open = rhWatchdogDialog() != nullptr; };
    user_.answerDialog("BLURB", [](Dialog& note) { note.ok(); });
    can(HRB_QUERY, HOM_OK);
    call(HRB_QUERY, 0);
    EXPECT_TRUE(open);
}

using WatchdogDeathTest = WatchdogTest;

TEST_F(WatchdogDeathTest, ShutdownEndsTheProgram)
{
    util_setPrivateProfileInt("TIMEOUTSECS", 1);
    steps_ = {1000};
    // Clicks while the call is still waiting for its answer, one second in, when the timeout of 1
    // has just run out.
    during_ = [] {
        Dialog dialog(static_cast<HWND>(rhWatchdogDialog()));
        EXPECT_EQ(dialog.caption(), oglobals_getAppName());
        dialog.click(RH_WATCHDOG_SHUTDOWN);
    };
    can(HRB_QUERY, HOM_OK);
    EXPECT_EXIT(
        {
            call(HRB_QUERY, 0);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Device records in local form and records of 48 and 36 bytes after them,
// `bytes` in all.
std::vector<HomRecord> recordsOf(uint32_t bytes)
{
    // Tries the largest number of devices first and gives one back until 48s and 36s fill the
    // rest. 300,000 gives 2142 devices, one record of 48 and two of 36; 0x40000 gives 1871, two
    // and three. The loop ends only when a mix fits, so `bytes` must be such a sum, which is a
    // multiple of 4.
    for (uint32_t devices = bytes / 140;; --devices) {
        const uint32_t left = bytes - devices * 140;
        for (uint32_t wide = 0; wide * 48 <= left; ++wide) {
            if ((left - wide * 48) % 36 != 0)
                continue;
            std::vector<HomRecord> records(devices, homRecord("DVI ", 140));
            records.insert(records.end(), wide, homRecord("CHI ", 48));
            records.insert(records.end(), (left - wide * 48) / 36, homRecord("LCI ", 36));
            return records;
        }
    }
}

TEST_F(CallPathTest, AReplyBeyondTheStandardBufferIsFetchedWithADataGet)
{
    // 0x40000 bytes just fill the standard buffer and need one exchange; 300,000 exceed it, so a
    // second request fetches them.
    struct Case {
        uint32_t bytes;
        size_t exchanges;
    } cases[] = {{300000, 2}, {0x40000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        server_->clearLog();
        HomCanned canned;
        canned.match.function = HRB_QUERY;
        canned.records = recordsOf(c.bytes);
        canned.uses = 1;
        server_->can(std::move(canned));
        std::vector<uint8_t> in = request(HRB_QUERY, HRB_DEV);
        uint8_t* out = nullptr;
        ASSERT_EQ(rhCallHOMWithOutput(in.data(), 0, &out, 0), 0u);
        ASSERT_NE(out, nullptr);
        const auto& sent = server_->requests();
        ASSERT_EQ(sent.size(), c.exchanges);
        if (c.exchanges == 2) {
            EXPECT_EQ(sent[1].function, static_cast<uint32_t>(HRB_DGET));
            EXPECT_EQ(sent[1].object, static_cast<uint32_t>(HRB_DATA));
            EXPECT_EQ(sent[1].application, "HRB_DGET");
            // The second request asks for exactly the size the first reply stated.
            EXPECT_EQ(sent[1].outputLength, c.bytes);
        }
        EXPECT_EQ(le_get32(out + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), c.bytes);
        // The last record came whole into the buffer handed back.
        const HomRecord last = recordsOf(c.bytes).back();
        // Compares the type code at the start of the last record. For 300,000 bytes that record is
        // 36 long and starts at 299,964.
        EXPECT_EQ(std::memcmp(out + IOBUF_RECORDS_OFFSET + c.bytes - last.size(), last.data(), 4), 0);
        // The buffer handed out belongs to the caller, who frees it with op_freeMem().
        op_freeMem(out);
    }
}

TEST_F(CallPathTest, ADataSizeBeyondTheLargestReplyIsABadReplyAndTheSessionServesOn)
{
    // The last value is the smallest size past the limit; the others are near the top of 32 bits.
    for (uint32_t size : {0xFFFFFFFFu, 0xFF000010u, RH0_MAX_REPLY + 1}) {
        SCOPED_TRACE(size);
        server_->clearLog();
        HomCanned canned;
        canned.match.function = HRB_QUERY;
        canned.dataSize = size;
        canned.uses = 1;
        server_->can(std::move(canned));
        std::vector<uint8_t> in = request(HRB_QUERY, HRB_DEV);
        uint8_t* out = nullptr;
        // Starts at 1 so that the 0 expected below proves it was written.
        uint32_t capacity = 1;
        EXPECT_EQ(rhCallHOMWithOutput(in.data(), 0, &out, 0, &capacity), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(capacity, 0u);
        EXPECT_EQ(rhLastReturnCode(), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // No data get was sent for it.
        EXPECT_EQ(server_->requests().size(), 1u);
        can(HRB_QUERY, HOM_OK);
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    }
}

TEST_F(CallPathTest, AFailedCallWithOutputHandsBackNothingUnlessAskedTo)
{
    // The pass without the request comes first, so the setting cannot have been left over from the
    // other pass.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        can(HRB_QUERY, HOM_FAILED);
        std::vector<uint8_t> in = request(HRB_QUERY, HRB_DEV);
        uint8_t* out = nullptr;
        if (keep)
            rhKeepOutputOnError();
        EXPECT_EQ(rhCallHOMWithOutput(in.data(), 0, &out, 0), 0xA0000008u);
        EXPECT_EQ(out != nullptr, keep);
        op_freeMem(out);
    }
}

TEST_F(CallPathTest, AKeptFailedReplyStatesNoMoreDataThanItsBufferHolds)
{
    // The host counts 300,000 bytes; a failed call fetches no more than the
    // first 256 KiB.
    HomCanned canned;
    canned.match.function = HRB_QUERY;
    canned.records = recordsOf(300000);
    canned.returnCode = HOM_FAILED;
    canned.uses = 1;
    server_->can(std::move(canned));
    std::vector<uint8_t> in = request(HRB_QUERY, HRB_DEV);
    uint8_t* out = nullptr;
    uint32_t capacity = 0;
    rhKeepOutputOnError();
    EXPECT_EQ(rhCallHOMWithOutput(in.data(), 0, &out, 0, &capacity), 0xA0000008u);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(capacity, 0x40000u);
    // The size in the block is lowered from 300,000 to 262,144. A reader that walks the records by
    // this field would otherwise run past the end of the buffer.
    EXPECT_EQ(le_get32(out + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), 0x40000u);
    op_freeMem(out);
}

} // namespace
} // namespace kwbtest

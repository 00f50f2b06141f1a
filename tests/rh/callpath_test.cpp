// The call path against the HOM server stand-in in-process: the categories
// of host failures, the guards that send nothing, the fatal ends, the host
// messages of successful calls, the last-call state, the reply of unknown
// size, the pending-change marks and the watchdog.
#include <memory>

#include "callpath_fixture.h"
#include "hi/rhcallpath.h"
#include "hi/rhgroup.h"
#include "hi/rhmcf.h"
#include "hi/rhwatchdog.h"
#include "homwire.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objsres.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace kwbtest {
namespace {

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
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
    EXPECT_EQ(call(HRB_UPDATE, 1), 0x80002718u);
    EXPECT_TRUE(server_->requests().empty());
    // A read of a production configuration goes out.
    can(HRB_QUERY, HOM_OK);
    EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    EXPECT_EQ(server_->requests().size(), 1u);
}

using CallPathDeathTest = CallPathTest;

TEST_F(CallPathDeathTest, FailuresAfterWhichTheHostStateIsUnknownEndTheProgram)
{
    EXPECT_EXIT(
        {
            can(HRB_GET, HOM_NOT_ACTIVE);
            call(HRB_GET, 0);
        },
        ::testing::ExitedWithCode(0), "message #3344");
    // Reason 7 shows the messages first, then both notes.
    EXPECT_EXIT(
        {
            can(HRB_GET, HOM_FAILED, HOM_REASON_ABEND);
            g_onDisplay = [] { std::fprintf(stderr, "shown\n"); };
            call(HRB_GET, 0);
        },
        ::testing::ExitedWithCode(0), "shown(.|\n)*message #3086(.|\n)*message #3087");
}

TEST_F(CallPathTest, WarningsShowTheirMessagesOncePerCallOrOnceInAllWithPromptOnly)
{
    for (int i = 0; i < 2; ++i) {
        can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    }
    EXPECT_EQ(g_displayed.size(), 2u);
    setShowAllMsgs(1);
    setShowOneMsgPromptOnly(1);
    for (int i = 0; i < 2; ++i) {
        can(HRB_QUERY, HOM_WARNING, 0, {"warned"});
        call(HRB_QUERY, 0);
    }
    EXPECT_EQ(g_displayed.size(), 3u);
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
    g_onDisplay = [this] {
        g_onDisplay = nullptr;
        EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    };
    setShowAllMsgs(0);
    rhDisplayLastError();
    ASSERT_EQ(g_displayed.size(), 1u);
    EXPECT_EQ(g_displayed[0], static_cast<int32_t>(0xA0000008u));
    EXPECT_EQ(rhLastReturnCode(), 0xA0000008u);
    EXPECT_EQ(rhLastReasonCode(), 5u);
    EXPECT_EQ(rhLastMessageCount(), 2u);
}

TEST_F(CallPathTest, WaitingMessagesComeOnePerCallFromOneMessageGet)
{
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
        EXPECT_EQ(text[8], ' ');
        EXPECT_STREQ(field1, "KWBHOM");
        EXPECT_STREQ(field2, "");
    }
    ASSERT_EQ(server_->requests().size(), 1u);
    EXPECT_EQ(server_->requests()[0].function, static_cast<uint32_t>(HRB_MGET));
    EXPECT_EQ(server_->requests()[0].application, "HRB_MGET");
    // The state of the reported call is untouched by the message get.
    EXPECT_EQ(rhLastReturnCode(), 0xA0000008u);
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
    HomRecord record = homRecord("MSI ", rhLastMessageSize());
    rhCopyBlankPadded(reinterpret_cast<char*>(record.data() + 8), "KWB0001S", 8);
    le_put32(record.data() + 16, 10);
    le_put32(record.data() + 68, rhLastMessageSize() - 72);
    std::memset(record.data() + 72, 'y', rhLastMessageSize() - 72);
    get.records = {record};
    get.uses = 1;
    server_->can(std::move(get));
    std::vector<char> text(RH_MESSAGE_TEXT_SIZE + 64, '#');
    char severity = 0;
    char field1[RH_MESSAGE_FIELD_SIZE];
    char field2[RH_MESSAGE_FIELD_SIZE];
    ASSERT_EQ(rhNextErrMsg(text.data(), &severity, field1, field2), 0u);
    EXPECT_EQ(severity, 'S');
    EXPECT_EQ(std::strlen(text.data()), RH_MESSAGE_TEXT_SIZE - 1);
    EXPECT_EQ(std::string(text.data(), 9), "KWB0001S ");
    EXPECT_EQ(text[RH_MESSAGE_TEXT_SIZE], '#');
}

TEST_F(CallPathTest, PendingChangeMarksGoWithTheNextRequestOnly)
{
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
        CallPathTest::SetUp();
        transport_.setRemoteFunction([this](const std::string& input, std::string& output) {
            for (uint64_t step : steps_) {
                user_.advanceClock(step);
                if (during_)
                    during_();
            }
            const uint8_t* out = nullptr;
            int32_t outLength = 0;
            const int32_t rc = server_->call(reinterpret_cast<const uint8_t*>(input.data()),
                                             static_cast<uint32_t>(input.size()), &out, &outLength);
            output.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(outLength));
            return rc;
        });
    }

    ScriptedUser user_;
    std::vector<uint64_t> steps_;
    std::function<void()> during_;
};

TEST_F(WatchdogTest, TheDialogOpensWhenTheTimeoutHasRunOutAndTheAnswerClosesItWithANote)
{
    util_setPrivateProfileInt("TIMEOUTSECS", 100);
    std::vector<bool> open;
    steps_ = {32000, 32000, 32000, 3999, 1};
    during_ = [&] { open.push_back(rhWatchdogDialog() != nullptr); };
    user_.answerDialog("BLURB", [](Dialog& note) {
        EXPECT_EQ(note.text(OBJSRES_TEXT), RingString(5149));
        note.ok();
    });
    can(HRB_QUERY, HOM_OK);
    EXPECT_EQ(call(HRB_QUERY, 0), 0u);
    EXPECT_EQ(open, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(rhWatchdogDialog(), nullptr);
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
    during_ = [this] {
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

// Records of `count` devices in local form.
std::vector<HomRecord> devices(uint32_t count)
{
    return std::vector<HomRecord>(count, homRecord("DVI ", 140));
}

TEST_F(CallPathTest, AReplyBeyondTheStandardBufferIsFetchedWithADataGet)
{
    struct Case {
        uint32_t devices;
        size_t exchanges;
    } cases[] = {{2143, 2}, {1872, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices);
        server_->clearLog();
        HomCanned canned;
        canned.match.function = HRB_QUERY;
        canned.records = devices(c.devices);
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
            EXPECT_EQ(sent[1].outputLength, c.devices * 140);
        }
        EXPECT_EQ(le_get32(out + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), c.devices * 140);
        EXPECT_EQ(std::memcmp(out + IOBUF_RECORDS_OFFSET + (c.devices - 1) * 140, "DVI ", 4), 0);
        op_freeMem(out);
    }
}

TEST_F(CallPathTest, AFailedCallWithOutputHandsBackNothingUnlessAskedTo)
{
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

} // namespace
} // namespace kwbtest

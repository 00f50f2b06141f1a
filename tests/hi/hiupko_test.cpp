// The UPKO operations: the time-stamp order, the session's UPKO standalone
// and against the HOM server stand-in, the configuration's time stamp after
// a commit, the listing, and host failures and short replies that leave the
// session's record as it was.
#include "hi/hiupko.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "hi/hiframe.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "rh_fixture.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"

namespace upkotest {

using Timestamp = std::array<uint8_t, HI_TIMESTAMP_SIZE>;
constexpr char UPKO[] = "USER1.UPKO01.WORK";

// Host-form offsets of the IOI fields these tests set.
constexpr uint32_t IOI_NAME = 88, IOI_ACTLOG = 156, IOI_TIMESTAMP = 164, IOI_MUA = 448, IOI_DESCRIPTION = 464;

Timestamp stamp(std::initializer_list<uint8_t> high, std::initializer_list<uint8_t> low = {})
{
    Timestamp t{};
    std::copy(low.begin(), low.end(), t.begin());
    std::copy(high.begin(), high.end(), t.begin() + 8);
    return t;
}

std::string readable(const Timestamp& t)
{
    char text[HI_TIMESTAMP_TEXT_SIZE];
    hi_timestampText(t.data(), text);
    return text;
}

TEST(TimestampCompare, OrdersByTheReadableFormAndIdenticalBytesFirst)
{
    const Timestamp base = stamp({0x00, 0x21, 0x03, 0x2F, 0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(readable(base), "0021032-12345678");
    struct Case {
        const char* name;
        Timestamp a, b;
        int32_t expected;
    };
    const Case cases[] = {
        {"identical", base, base, HI_TS_IDENTICAL},
        {"bytes 0-7 only", stamp({0x00, 0x21, 0x03, 0x2F, 0x12, 0x34, 0x56, 0x78}, {1, 2, 3}), base,
         HI_TS_SAME_READING},
        {"low digit of byte 11", stamp({0x00, 0x21, 0x03, 0x2E, 0x12, 0x34, 0x56, 0x78}), base, HI_TS_SAME_READING},
        {"earlier day", stamp({0x00, 0x21, 0x02, 0x9F, 0x12, 0x34, 0x56, 0x78}), base, HI_TS_EARLIER},
        {"later hundredths", stamp({0x00, 0x21, 0x03, 0x2F, 0x12, 0x34, 0x56, 0x79}), base, HI_TS_LATER},
        {"later year", stamp({0x00, 0x22, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00}), base, HI_TS_LATER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timestamp_compare(c.a.data(), c.b.data()), c.expected) << c.name;
    EXPECT_EQ(readable(stamp({0x00, 0x21, 0x03, 0x2E})), "0021032-00000000");
}

// A configuration with its UPKO record, over the stand-in.
class UpkoTest : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        hiUPKO_reset();
        hiuow_clear();
        upko_ = reinterpret_cast<tagHUPKO*>(objs_getHUPKOPtrWithCreate());
        std::strcpy(upko_->szUpkoName, UPKO);
        // The stand-in's own UPKO stays open with a change, whatever the
        // canned replies to the session's requests say.
        host().openForUpdate(UPKO);
        dropUnits();
        server().clearLog();
    }
    void TearDown() override
    {
        hiUPKO_reset();
        setKWBMode(KWBMODE_NORMAL);
        StandInTest::TearDown();
    }

    // An IOI record of the UPKO with the time stamp, activity logging and
    // multi-user access.
    static HomRecord ioi(const Timestamp& t, bool logging = false, bool multiUser = false, const char* name = UPKO)
    {
        HomRecord r = kwbtest::builderRecord("IOI ", RH_IOI_SIZE);
        kwbtest::builderText(r, IOI_NAME, name, 44);
        r[IOI_ACTLOG] = logging ? 'Y' : 'N';
        std::copy(t.begin(), t.end(), r.begin() + IOI_TIMESTAMP);
        r[IOI_MUA] = multiUser ? 'Y' : 'N';
        kwbtest::builderText(r, IOI_DESCRIPTION, "the plan", 128);
        return r;
    }
    void openSession(const Timestamp& t, bool logging = false, bool multiUser = false)
    {
        answer(HRB_OPEN, HRB_UPKO, {ioi(t, logging, multiUser)});
        ASSERT_EQ(hiUPKOOpenSession(UPKO, nullptr), 0);
        server().clearLog();
    }
    static Timestamp configStamp()
    {
        Timestamp t{};
        std::memcpy(t.data(), objs_getHUPKOPtr()->abUpkoToken, t.size());
        return t;
    }
    std::vector<uint32_t> functionsSent()
    {
        std::vector<uint32_t> out;
        for (const HomLoggedRequest& r : server().requests())
            out.push_back(r.function);
        return out;
    }

    tagHUPKO* upko_ = nullptr;
    const Timestamp t1_ = stamp({0x00, 0x21, 0x03, 0x2F, 0x12, 0x00, 0x00, 0x00});
    const Timestamp t2_ = stamp({0x00, 0x21, 0x03, 0x2F, 0x13, 0x00, 0x00, 0x00});
};

TEST_F(UpkoTest, StandaloneNothingIsSentAndTheAnswersAreFixed)
{
    setKWBMode(KWBMODE_STANDALONE);
    std::memcpy(upko_->abUpkoToken, t1_.data(), t1_.size());
    EXPECT_EQ(hiUPKOOpenSession(UPKO, nullptr), 0);
    EXPECT_STREQ(hiUPKO_sessionName(), "");
    int32_t result = 0;
    EXPECT_EQ(hiUPKOCompareTimestamps(&result), 0);
    EXPECT_EQ(result, HI_TS_IDENTICAL);
    int32_t exists = 0;
    EXPECT_EQ(hiUPKOExists("USER1.NONE", &exists), 0);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(hiUPKOUpdateTimestampInLocalUPKO(), 0);
    EXPECT_EQ(configStamp(), t1_);
    EXPECT_EQ(hiUPKOCloseSession(nullptr), 0);
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(UpkoTest, TheNameIsTheOneTheConfigurationRecords)
{
    char name[HI_UPKO_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(hiUPKOGetName(name), 0);
    EXPECT_STREQ(name, UPKO);
    std::memset(upko_->szUpkoName, 0, sizeof upko_->szUpkoName);
    EXPECT_EQ(hiUPKOGetName(name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(UpkoTest, OpenFillsTheSessionRecordAndTakesLoggingAndTheOpenTimeStampFromIt)
{
    answer(HRB_OPEN, HRB_UPKO, {ioi(t2_, true)});
    uint8_t raw[RH_IOI_SIZE];
    ASSERT_EQ(hiUPKOOpenSession(UPKO, raw), 0);
    EXPECT_STREQ(hiUPKO_sessionName(), UPKO);
    EXPECT_EQ(std::memcmp(raw, "IOI ", 4), 0);
    EXPECT_EQ(hiIsActLoggingEnabled(), 1);
    // The host's time stamp is later than the one the file last agreed on.
    std::memcpy(upko_->abUpkoToken, t1_.data(), t1_.size());
    int32_t result = 0;
    EXPECT_EQ(hiUPKOCompareTimestamps(&result), 0);
    EXPECT_EQ(result, HI_TS_LATER);
    EXPECT_EQ(functionsSent(), std::vector<uint32_t>{HRB_OPEN});
    // A second open while one stands is the caller's bug.
    EXPECT_INTERNAL_FAILURE(hiUPKOOpenSession(UPKO, nullptr));
}

TEST_F(UpkoTest, AFailedOpenLeavesNoSessionUPKOAndReturnsTheCode)
{
    answer(HRB_OPEN, HRB_UPKO, {}, HOM_FAILED, {"CBDA001I one", "CBDA002I two"});
    const int32_t rc = hiUPKOOpenSession(UPKO, nullptr);
    EXPECT_TRUE(rh_failed(rc));
    EXPECT_STREQ(hiUPKO_sessionName(), "");
    EXPECT_EQ(hiIsActLoggingEnabled(), 0);
}

TEST_F(UpkoTest, CloseWritesTheNameAndTheNewTimeStampIntoTheConfiguration)
{
    openSession(t1_);
    std::memset(upko_->szUpkoName, 0, sizeof upko_->szUpkoName);
    answer(HRB_CLOSE, HRB_UPKO, {ioi(t2_)});
    EXPECT_EQ(hiUPKOCloseSession(nullptr), 0);
    EXPECT_STREQ(upko_->szUpkoName, UPKO);
    EXPECT_EQ(configStamp(), t2_);
    EXPECT_STREQ(hiUPKO_sessionName(), "");
}

TEST_F(UpkoTest, AfterACommitTheTimeStampIsTheTokenWithMultiUserAccessElseTheRecordRead)
{
    const Timestamp token = stamp({0x00, 0x21, 0x04, 0x0F, 0x01, 0x02, 0x03, 0x04}, {9, 9});
    {
        openSession(t1_, false, true);
        HomCanned view;
        view.match.function = HRB_IVIEW;
        view.records = {ioi(t2_, false, true)};
        view.ptok.assign(token.begin(), token.end());
        view.uses = 1;
        server().can(view);
        EXPECT_EQ(hiUPKOUpdateTimestampInLocalUPKO(), 0);
        EXPECT_EQ(configStamp(), token);
        hiUPKO_reset();
    }
    openSession(t1_);
    std::memset(upko_->szUpkoName, 0, sizeof upko_->szUpkoName);
    answer(HRB_IVIEW, HRB_UPKO, {ioi(t2_)});
    EXPECT_EQ(hiUPKOUpdateTimestampInLocalUPKO(), 0);
    EXPECT_EQ(configStamp(), t2_);
    EXPECT_STREQ(upko_->szUpkoName, UPKO);
}

// A refresh's end stamps the open-time time stamp, undone with the unit.
TEST_F(UpkoTest, TheEndOfARefreshStampsTheOpenTimeStampForTheUnit)
{
    openSession(t1_);
    std::memcpy(upko_->abUpkoToken, t2_.data(), t2_.size());
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    hi_setHostState(HISTATE_REFRESH);
    ASSERT_EQ(hiRefreshEnd(), 0);
    EXPECT_EQ(configStamp(), t1_);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    undo_redoInProgressPrivate();
    EXPECT_EQ(configStamp(), t2_);
    dropUnits();
}

TEST_F(UpkoTest, ADescriptionIsCutToTheRecordAndTakenBySessionOnSuccess)
{
    openSession(t1_);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    static_assert(HI_UPKO_DESCRIPTION_MAX == 128, "the host's description field");
    const std::string longText(200, 'd');
    ASSERT_EQ(hiUPKOUpdateDescription(longText.c_str()), 0);
    const HomLoggedRequest& update = server().requests().back();
    ASSERT_EQ(update.records.size(), 1u);
    const std::string sent(update.records[0].begin() + IOI_DESCRIPTION,
                           update.records[0].begin() + IOI_DESCRIPTION + HI_UPKO_DESCRIPTION_MAX);
    EXPECT_EQ(sent, longText.substr(0, HI_UPKO_DESCRIPTION_MAX));
    HIUPKOINFO info{};
    ASSERT_EQ(hiUPKOGetInfo(UPKO, &info), 0);
    EXPECT_EQ(std::string(info.szDescription), longText.substr(0, HI_UPKO_DESCRIPTION_MAX));
    EXPECT_EQ(hiWasUPKOUpdated(), 1);
    hiUOWBackout();
    dropUnits();
}

TEST_F(UpkoTest, TheLastRecordOfAListingReleasesIt)
{
    server().store().define("USER1.UPKO02.WORK");
    int32_t count = 0;
    ASSERT_EQ(hiUPKODescripCount("USER1", &count), 0);
    ASSERT_EQ(count, 2);
    // A second listing while one is in progress is the caller's bug.
    int32_t again = 0;
    EXPECT_INTERNAL_FAILURE(hiUPKODescripCount("USER1", &again));
    LHIOI record{};
    hiNextUPKODescrip(&record);
    hiNextUPKODescrip(&record);
    EXPECT_STREQ(record.szUpkoName, "USER1.UPKO02.WORK");
    EXPECT_EQ(hiUPKODescripCount("USER1", &count), 0);
    EXPECT_EQ(count, 2);
}

// A record that cannot be fetched ends the walk with the error, not as the
// end of the list, and the next listing may start.
TEST_F(UpkoTest, ARecordThatCannotBeFetchedEndsTheListingWithTheError)
{
    server().store().define("USER1.UPKO02.WORK");
    server().store().define("USER1.UPKO03.WORK");
    int32_t count = 0;
    ASSERT_EQ(hiUPKODescripCount("USER1", &count), 0);
    ASSERT_EQ(count, 3);
    LHIOI record{};
    ASSERT_EQ(hiNextUPKODescrip(&record), 0);
    rhIOI_failNextFetch(RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(hiNextUPKODescrip(&record), RH_RC_BAD_HOST_DATA);
    EXPECT_INTERNAL_FAILURE(hiNextUPKODescrip(&record)) << "the listing is over";
    ASSERT_EQ(hiUPKODescripCount("USER1", &count), 0);
    EXPECT_EQ(count, 3);
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(hiNextUPKODescrip(&record), 0);
    EXPECT_STREQ(record.szUpkoName, "USER1.UPKO03.WORK");
}

TEST_F(UpkoTest, ACopyToANewUPKOTakesTheSourcesRecordUnderTheTargetsName)
{
    Timestamp made{};
    made.fill(0x5A);
    ASSERT_EQ(hiUPKOCopy("USER1.UPKO05.WORK", UPKO, 1, made.data()), 0);
    EXPECT_NE(server().store().find("USER1.UPKO05.WORK"), nullptr);
    // The stand-in's stamp of every UPKO: 2026 day 100 at noon.
    const Timestamp hosts{0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x26, 0x10, 0x0F, 0x12, 0x00, 0x00, 0x00};
    EXPECT_EQ(made, hosts) << "the new UPKO's time stamp as the host reports it";
    // The target was viewed first, then the source, then copied.
    EXPECT_EQ(functionsSent(), (std::vector<uint32_t>{HRB_IVIEW, HRB_IVIEW, HRB_COPY}));
    const HomLoggedRequest& copy = server().requests().back();
    ASSERT_EQ(copy.records.size(), 1u);
    EXPECT_EQ(std::string(copy.records[0].begin() + IOI_NAME, copy.records[0].begin() + IOI_NAME + 17),
              "USER1.UPKO05.WORK");

    char volume[9] = "VOL001";
    ASSERT_EQ(hiUPKODefine(volume, "USER1.UPKO06.WORK", "", "", 100, 1, 0), 0);
    EXPECT_NE(server().store().find("USER1.UPKO06.WORK"), nullptr);
    EXPECT_STREQ(volume, "VOL001") << "a host that names no volume leaves the caller's";
    EXPECT_EQ(server().requests().back().records[0][IOI_ACTLOG], 'Y');
}

TEST_F(UpkoTest, ARecalculationWhoseHostChangeCannotOpenShowsTheCodeAndSendsNothing)
{
    static std::vector<int32_t> shown;
    shown.clear();
    rhRegisterDisplayHIError([](HWND, int32_t code) { shown.push_back(code); });
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0x80000008u);
    uint8_t buffer[IOBUF_OVERHEAD] = {};
    uint8_t* result = reinterpret_cast<uint8_t*>(&shown);
    EXPECT_EQ(static_cast<uint32_t>(hi_recalc_propose(buffer, 0, 0, 0, 1, &result)), 0x80000008u);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(hi_addGroup("GRP1", "a group", HRB_OSGROUP)), 0x80000008u);
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0);
    rhRegisterDisplayHIError([](HWND, int32_t) {});
    EXPECT_EQ(shown, std::vector<int32_t>{static_cast<int32_t>(0x80000008u)});
    EXPECT_TRUE(server().requests().empty());
}

// Each UPKO-level request failing with two host messages: the code comes
// back and the session's record stays as it was.
TEST_F(UpkoTest, AFailingRequestReturnsItsCodeAndLeavesTheSessionRecord)
{
    openSession(t1_, true);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    HIUPKOINFO before{};
    answer(HRB_IVIEW, HRB_UPKO, {ioi(t1_, true)});
    ASSERT_EQ(hiUPKOGetInfo(UPKO, &before), 0);
    struct Case {
        const char* name;
        uint32_t function;
        int32_t (*call)();
    };
    const Case cases[] = {
        {"description", HRB_UPDATE_UPKO, [] { return hiUPKOUpdateDescription("new"); }},
        {"timestamp", HRB_IVIEW, [] { return hiUPKOUpdateTimestampInLocalUPKO(); }},
        {"copy", HRB_COPY, [] { return hiUPKOCopy("USER1.UPKO09.WORK", UPKO, 0, nullptr); }},
        {"delete", HRB_IDELETE, [] { return hiUPKODel("USER1.UPKO09.WORK"); }},
        {"prepare", HRB_SET, [] { return hiUPKOPrepare(UPKO); }},
        {"exists", HRB_IVIEW,
         [] {
             int32_t exists = 1;
             const int32_t rc = hiUPKOExists(UPKO, &exists);
             return exists == 0 ? rc : 0;
         }},
        {"define", HRB_DEFINE,
         [] {
             char volume[9] = "VOL001";
             return hiUPKODefine(volume, "USER1.UPKO09.WORK", "", "", 10, 1, 0);
         }},
        {"listing", HRB_IGET,
         [] {
             int32_t count = 1;
             const int32_t rc = hiUPKODescripCount("USER1", &count);
             return count == 0 ? rc : 0;
         }},
    };
    for (const Case& c : cases) {
        const Timestamp kept = configStamp();
        answer(c.function, std::nullopt, {}, HOM_FAILED, {"CBDA001I first", "CBDA002I second"});
        EXPECT_TRUE(rh_failed(c.call())) << c.name;
        EXPECT_STREQ(hiUPKO_sessionName(), UPKO) << c.name;
        EXPECT_EQ(configStamp(), kept) << c.name;
        HIUPKOINFO after{};
        answer(HRB_IVIEW, HRB_UPKO, {ioi(t1_, true)});
        ASSERT_EQ(hiUPKOGetInfo(UPKO, &after), 0) << c.name;
        EXPECT_EQ(std::string(after.szDescription), std::string(before.szDescription)) << c.name;
        EXPECT_EQ(hiIsActLoggingEnabled(), 1) << c.name;
    }
    hiUOWBackout();
    dropUnits();
}

// An IOI record that ends 120 bytes short of the host's: type and length in
// host form and every field the conversion knows (a shorter one ends the
// program in the call layer, before this library sees it).
constexpr uint32_t SHORT_IOI = 600;
HomCanned shortIOI(uint32_t function)
{
    HomCanned c;
    c.match.function = function;
    const std::string type = kwbtest::ebcdicOf("IOI ");
    c.wire.assign(SHORT_IOI, 0);
    std::memcpy(c.wire.data(), type.data(), 4);
    c.wire[6] = SHORT_IOI >> 8;
    c.wire[7] = SHORT_IOI & 0xFF;
    c.dataNr = 1;
    c.uses = 1;
    return c;
}

TEST_F(UpkoTest, AShortInformationRecordIsRefusedAndNeverRead)
{
    server().can(shortIOI(HRB_OPEN));
    EXPECT_EQ(static_cast<uint32_t>(hiUPKOOpenSession(UPKO, nullptr)), HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_STREQ(hiUPKO_sessionName(), "");
    HIUPKOINFO info{};
    info.lBlocksUsed = 7;
    server().can(shortIOI(HRB_IVIEW));
    EXPECT_EQ(static_cast<uint32_t>(hiUPKOGetInfo(UPKO, &info)), HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_EQ(info.lBlocksUsed, 0);
    EXPECT_EQ(info.szName[0], '\0');
}

} // namespace upkotest

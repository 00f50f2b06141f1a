/*
 * Runs HCu_getStatusInfo against scripted host replies. The query makes two host calls, the first
 * answered by ICUQ status records and the second by a single IDRQ relation record, and merges them
 * into one HCuStatusInfo for each answering system with a usable image. Replies are therefore
 * queued in pairs, status first. Each call runs under its own status text on the message stack,
 * and the stack must be empty again whether the query succeeds or fails.
 */
#include "di/hcustatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/osystem.h"
#include "di_fixture.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/status.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/scripted_user.h"
#include "support/system_images.h"

namespace {

using kwbtest::FakeHost;

// The host's answer of one system about the control unit.
std::vector<uint8_t> icuq(const char* system, uint32_t status = 1, uint32_t cuNumber = 0x120)
{
    // Lays out the fields that the query takes over: status at 8, system name at 16, control unit
    // number at 32, logical address at 44, physical data at 96, group code at 160, then type,
    // model and description from 164. Texts are padded with blanks to a fixed width and have no
    // ending zero, so the reader has to trim them: "2105    " must come out as "2105".
    std::vector<uint8_t> r = FakeHost::homRecord("ICUQ", 208);
    le_put32(r.data() + 8, status);
    std::memset(r.data() + 16, ' ', 8);
    std::memcpy(r.data() + 16, system, std::strlen(system));
    le_put32(r.data() + 32, cuNumber);
    le_put32(r.data() + 44, 0x0F);
    r[96 + 1] = 'P';
    le_put32(r.data() + 160, 3);
    std::memcpy(r.data() + 164, "2105    ", 8);
    std::memcpy(r.data() + 172, "800 ", 4);
    std::memset(r.data() + 176, ' ', 32);
    std::memcpy(r.data() + 176, "FIRST FLOOR", 11);
    return r;
}

// One relation entry. It counts as a logical path of a system only if both names are that system's
// and the flags have bit 30 set.
struct Lpe {
    const char* system;
    const char* other;
    uint32_t chpid;
    uint32_t flags;
};

// A header of 80 bytes with the entry count at 12, then 152 bytes for each entry, so two entries
// make 384 bytes. A count other than UINT32_MAX is written as given, which lets a record announce
// more entries than it holds.
std::vector<uint8_t> idrq(const std::vector<Lpe>& entries, uint32_t count = UINT32_MAX)
{
    std::vector<uint8_t> r = FakeHost::homRecord("IDRQ", static_cast<uint32_t>(80 + 152 * entries.size()));
    le_put32(r.data() + 12, count == UINT32_MAX ? static_cast<uint32_t>(entries.size()) : count);
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = r.data() + 80 + 152 * i;
        std::memset(e, ' ', 8);
        std::memcpy(e, entries[i].system, std::strlen(entries[i].system));
        le_put32(e + 8, entries[i].chpid);
        std::memset(e + 40, ' ', 8);
        std::memcpy(e + 40, entries[i].other, std::strlen(entries[i].other));
        le_put32(e + 56, entries[i].flags);
    }
    return r;
}

constexpr uint32_t LPE = 0xC0000000u;

class CuStatus : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        session.start(2, 7, 0x801);
        cu = model.cu(0x120);
        proc = model.proc("PROC1");
        // The status texts on the stack at each host call.
        host.onCall = [this](const std::string&) { stackTops.push_back(msgstack_top() ? msgstack_top() : ""); };
    }
    void TearDown() override
    {
        images_.reset();
        kwbtest::HostSession::end();
        EXPECT_EQ(user.pending(), 0u);
        DiTest::TearDown();
    }
    // An image on PROC1 (or on a processor the model lacks); the registry
    // is built again with every image added.
    void image(const char* name, const char* appl, bool withHpp = true)
    {
        kwbtest::ImageFacts facts;
        facts.system = name;
        facts.appl = appl;
        facts.processor = withHpp ? "PROC1" : "NOPROC";
        facts_.push_back(facts);
        // The old registry goes first. Assigning alone would build the new one while the old one
        // still existed.
        images_.reset();
        images_ = std::make_unique<kwbtest::SystemImages>(facts_);
    }
    // The next two host calls answer these records.
    void answer(std::vector<std::vector<uint8_t>> status, std::vector<std::vector<uint8_t>> relations)
    {
        host.homReplies.push_back({std::move(status), 0});
        host.homReplies.push_back({std::move(relations), 0});
    }
    bool query()
    {
        const bool ok = HCu_getStatusInfo(cu, list, mainWindow());
        // Checked here so that it holds for failed queries as well as for good ones.
        EXPECT_EQ(msgstack_top(), nullptr) << "every status text popped";
        return ok;
    }
    // The box of a local host-interface error.
    void expectBadReply() { user.answerBox(IDOK, {"\nLocal error 10012.", {}, {}}); }
    std::vector<uint32_t> shownCodes() const
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code);
        return codes;
    }

    kwbtest::HostSession session;
    kwbtest::HostModel model;
    kwbtest::ScriptedUser user;
    tagHCU* cu = nullptr;
    tagHPROC* proc = nullptr;
    std::vector<HCuStatusInfo> list;
    std::vector<std::string> stackTops;
    std::vector<kwbtest::ImageFacts> facts_;
    std::unique_ptr<kwbtest::SystemImages> images_;
};

TEST_F(CuStatus, WithoutSkeldaSystemsTheUserIsToldAndNothingIsAsked)
{
    // The image's processor is not in the model, so no system is left to ask and the query ends
    // before its first host call.
    image("SYSA", "APPLA", false);
    user.answerBox(IDOK, {RingString(7325), {}, {}});
    EXPECT_FALSE(query());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 0);
}

TEST_F(CuStatus, ImagesWithoutANameToAddressAreNoSkeldaSystems)
{
    image("SYSA", "");
    user.answerBox(IDOK, {RingString(7325), {}, {}});
    EXPECT_FALSE(query());
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 0);
}

TEST_F(CuStatus, NoAnswerRecordIsTheFixedText)
{
    image("SYSA", "APPLA");
    // A record of another kind is passed over and is no bad reply. With no ICUQ record left there
    // is nothing to relate, so the second host call is not made.
    host.homReplies.push_back({{FakeHost::homRecord("IDDQ", 16)}, 0});
    user.answerBox(IDOK, {"None of the Skelda hosts gave a response concerning this control unit.", {}, {}});
    EXPECT_FALSE(query());
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 1);
}

TEST_F(CuStatus, AnswersMergeWithTheirLogicalPathsSortedByImageName)
{
    image("SYSB", "APPLB");
    // The application names sort the other way round than the image names, APPLB before APPLZ but
    // SYSA before SYSB, so the result shows which of the two decides the order.
    image("SYSA", "APPLZ");
    image("SYSC", "APPLC", false);
    answer({icuq("APPLB"), icuq("APPLX"), icuq("APPLZ"), icuq("APPLC")}, {idrq({{"APPLB", "APPLB", 0x4A, LPE},
                                                                                {"APPLB", "APPLB", 0x4B, 0x80000000u},
                                                                                {"APPLZ", "APPLB", 0x4C, LPE},
                                                                                {"APPLZ", "APPLZ", 0x21, LPE | 0x1},
                                                                                {"APPLB", "APPLB", 0x4D, LPE}})});
    ASSERT_TRUE(query());
    ASSERT_EQ(list.size(), 2u) << "no image for APPLX, no processor for APPLC";
    EXPECT_EQ(list[0].systemName, "APPLZ") << "its image SYSA sorts first";
    EXPECT_EQ(list[1].systemName, "APPLB");
    EXPECT_EQ(list[0].logicalPaths, std::vector<uint32_t>{0x21});
    EXPECT_EQ(list[1].logicalPaths, (std::vector<uint32_t>{0x4A, 0x4D})) << "names differ or bit 30 missing: none";
    EXPECT_EQ(list[1].cuNumber, 0x120u);
    EXPECT_EQ(list[1].logicalAddress, 0x0Fu);
    EXPECT_EQ(list[1].groupCode, 3u);
    EXPECT_EQ(list[1].type, "2105");
    EXPECT_EQ(list[1].model, "800");
    EXPECT_EQ(list[1].description, "FIRST FLOOR");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&list[1].physicalData)[1], 'P');
    EXPECT_EQ(stackTops, (std::vector<std::string>{RingString(7353), RingString(7355)}));

    // The scope of both queries: the application names of the Skelda images
    // (not SYSC's: its processor is unknown).
    ASSERT_EQ(host.homRequests.size(), 2u);
    // The parameters start at byte 1004 of the request. The control unit number is at 24 within
    // them, the number of application names at 40, and the names follow from 44, each padded to
    // eight characters.
    const uint8_t* params = host.homRequests[0].data() + 1004;
    EXPECT_EQ(le_get32(params + 8), 13u);
    EXPECT_EQ(le_get32(params + 16 + 8), 0x120u);
    EXPECT_EQ(le_get32(params + 28 + 12), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(params) + 28 + 16, 8), "APPLB   ");
}

TEST_F(CuStatus, AStatusOtherThanOneIsABadReplyAndEarlierEntriesStay)
{
    image("SYSA", "APPLA");
    image("SYSB", "APPLB");
    // APPLA's record is good and is appended before the status 2 of APPLB ends the query, so one
    // entry remains and the relation call is never made.
    host.homReplies.push_back({{icuq("APPLA"), icuq("APPLB", 2)}, 0});
    expectBadReply();
    EXPECT_FALSE(query());
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 1);
}

TEST_F(CuStatus, ARelationReplyOfOtherThanOneRecordIsABadReply)
{
    image("SYSA", "APPLA");
    // The relation record itself is well formed and has no entries; only the number of records is
    // wrong, since exactly one is expected.
    for (size_t records : {0, 2}) {
        diClearHIErrorLog();
        stackTops.clear();
        // A failed query leaves its entries in the list, so each run has to begin with an empty
        // one.
        list.clear();
        answer({icuq("APPLA")}, std::vector<std::vector<uint8_t>>(records, idrq({})));
        expectBadReply();
        EXPECT_FALSE(query()) << records;
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012}) << records;
    }
}

TEST_F(CuStatus, RecordsTooShortForTheirFieldsAreBadRepliesAndNothingIsReadPastThem)
{
    image("SYSA", "APPLA");
    std::vector<uint8_t> shortStatus = icuq("APPLA");
    // The length field is shortened together with the data, so the record agrees with itself but
    // ends at 200, within the description that runs from 176 to 208.
    le_put32(shortStatus.data() + 4, 200);
    shortStatus.resize(200);
    // Two entries announced, one there.
    const std::vector<uint8_t> shortCount = idrq({{"APPLA", "APPLA", 0x4A, LPE}}, 2);
    // A count so large that its size overflows 32 bits.
    const std::vector<uint8_t> hugeCount = idrq({{"APPLA", "APPLA", 0x4A, LPE}}, 0x1AF286BDu);
    // The huge count is 452101821. Times 152 it leaves 56 modulo 2^32, so a size computed in 32
    // bits would be 80 + 56 = 136 and seem to fit the 232 bytes present. The first run fails on
    // its status record and uses up one reply; the other two take a pair each.
    host.homReplies.push_back({{shortStatus}, 0});
    answer({icuq("APPLA")}, {shortCount});
    answer({icuq("APPLA")}, {hugeCount});
    for (int run = 0; run < 3; ++run) {
        diClearHIErrorLog();
        list.clear();
        expectBadReply();
        EXPECT_FALSE(query()) << run;
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012}) << run;
    }
}

TEST_F(CuStatus, AThrownHostCodeIsShownAndTheStatusTextsArePopped)
{
    image("SYSA", "APPLA");
    host.homReplies.push_back({{icuq("APPLA")}, 0});
    // The status call succeeds and the relation call fails with a host code. That code is shown as
    // it is, unlike a bad reply, which is shown as 10012.
    host.homReplies.push_back({{}, static_cast<int32_t>(0x80000020u)});
    user.answerBox(IDOK);
    EXPECT_FALSE(query());
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000020u});
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, mainWindow());
    EXPECT_EQ(list.size(), 1u) << "appended before the failure";
    ASSERT_GE(stackTops.size(), 2u);
    EXPECT_EQ(stackTops[1], RingString(7355)) << "the relation query ran under its own text";
}

} // namespace

// The discovery requests over the HOM stand-in: what they send, the
// return-code overrides of the in-house settings, the box of a failing
// reply without messages, and the traces of the replies.
#include "hi/rhdiscover.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "plat/dlg.h"
#include "plat/msgbox.h"
#include "standin_host.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::homRecord;

// Copies the characters without a terminator or padding; the caller keeps offset plus length
// within the record.
void putChars(HomRecord& r, size_t offset, const std::string& text)
{
    std::memcpy(r.data() + offset, text.data(), text.size());
}

// The text fields adjoin: six characters of type at 16, eight at 22, twelve of sequence number at
// 30. The type should therefore have six characters; further ones are overwritten by the next
// field.
HomRecord discovered(const std::string& type)
{
    HomRecord r = homRecord("DNLI", RH_DNLI_SIZE);
    putChars(r, 16, type);
    putChars(r, 22, "961IBM02");
    putChars(r, 30, "0000000ABCDE");
    r[52] = 'Y';
    return r;
}

HomRecord subsystemHead(uint32_t subsystems)
{
    HomRecord r = homRecord("LSHI", 100);
    // The number of subsystems tells the proposal trace how many LSRI and LSCI pairs to expect
    // behind this record.
    le_put32(r.data() + 12, subsystems);
    putChars(r, 32, "002107");
    return r;
}

// Takes 120 bytes and another 100 for each device range. The count stands at offset 80, and range
// k starts at 120 + 100 * k with device number 0x9000 + 0x100 * k.
HomRecord subsystem(uint32_t ranges)
{
    HomRecord r = homRecord("LSRI", 120 + 100 * ranges);
    le_put16(r.data() + 16, 0x2000);
    putChars(r, 20, "2107         ");
    le_put16(r.data() + 80, static_cast<uint16_t>(ranges));
    r[100] = 0x80 | 0x08;
    for (uint32_t k = 0; k < ranges; ++k)
        le_put16(r.data() + 120 + 100 * k, static_cast<uint16_t>(0x9000 + 0x100 * k));
    return r;
}

// An LSCI of one channel-subsystem area with a connection, two device
// descriptors and the partition names "LP00" to "LP15".
HomRecord connections(uint16_t partitionMask)
{
    // The area starts at 44, the device descriptors at 176, the names at 192, and the record ends
    // at 320, or 0x140. The offsets that the traces are checked for follow from these numbers.
    constexpr uint32_t area = 44, devices = area + 132, names = devices + 16;
    HomRecord r = homRecord("LSCI", names + 128);
    le_put16(r.data() + 8, 1);
    putChars(r, area, "CSSA");
    putChars(r, area + 8, "PROC1   ");
    r[area + 16] = 2;
    r[area + 17] = 1;
    // Masks count partitions from the highest bit: 0x8001 selects 0 and 15, and the connection's
    // own mask 0x4000 below selects 1.
    le_put16(r.data() + area + 21, partitionMask);
    // Both offsets count from the start of the LSCI and not from the area that holds them.
    le_put32(r.data() + area + 28, devices);
    le_put32(r.data() + area + 32, names);
    r[area + 36] = 0x40;
    le_put16(r.data() + area + 36 + 5, 0x4000);
    // The descriptor block begins with its length of 16 bytes; the trace is expected to find the
    // second descriptor at 0xBA, 10 bytes into the block.
    le_put32(r.data() + devices, 16);
    // Each name takes eight bytes, four characters and four blanks, so partition i is found at 8 *
    // i.
    for (uint32_t i = 0; i < 16; ++i)
        putChars(r, names + 8 * i, "LP" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "    ");
    return r;
}

// Ports are numbered from 1, each 8 bytes into its 12-byte entry. Twelve entries make a record of
// 28 + 144 = 172 bytes.
HomRecord portList(uint32_t entries)
{
    HomRecord r = homRecord("CXI ", 28 + 12 * entries);
    le_put32(r.data() + 8, HRB_PORT);
    le_put32(r.data() + 20, 0x05);
    le_put32(r.data() + 24, entries);
    for (uint32_t e = 0; e < entries; ++e)
        le_put32(r.data() + 36 + 12 * e, e + 1);
    return r;
}

// Reads a four-byte field of the request block within a reply; reply must not be null.
uint32_t replyField(const uint8_t* reply, uint32_t field)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

// Fixture that keeps the latest reply in holder_, the profile overrides and the trace mark. The
// overrides and the trace lie outside the object, so the first are deleted after a test and the
// second is marked before it.
class DiscoveryRequests : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A null value deletes the key. An override left in the profile would change the return
        // codes in later tests.
        for (const char* key : {"NuboDiscoverRc", "NuboProposeRc", "NuboTerminateRc", "NuboRecalcCRc"})
            WritePrivateProfileString("qavtrace", key, nullptr, getProfileName());
        // Frees the reply of the last request. A test that sends several frees the earlier ones
        // itself, since the next request overwrites the pointer.
        op_freeMem(holder_);
    }
    void can(uint32_t function, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK)
    {
        host_.can(function, std::move(records), returnCode);
    }
    // The value holds return code and reason code separated by blanks, such as "8 12".
    static void override(const char* key, const char* value)
    {
        WritePrivateProfileString("qavtrace", key, value, getProfileName());
    }
    static std::string box(const char* service, uint32_t rc, uint32_t rs)
    {
        return std::string("HOM service ") + service + " returned with (rc,rs) = (" + std::to_string(rc) + "," +
               std::to_string(rs) +
               "),\nbut no NLT message is available.\nThis is unexpected.\nPlease contact your Corvell "
               "representative.";
    }
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    // Marks the in-memory trace; traced() gives what was written after
    // the last mark, whatever the trace has dropped at its front.
    static void markTrace() { imt_trace("---- discovery test mark ----"); }
    static std::string traced()
    {
        const std::string text = kwbtest::imtText();
        const size_t at = text.rfind("---- discovery test mark ----");
        // Without a mark, when the trace has dropped it, all the text that is left counts as
        // written by the test.
        return at != std::string::npos ? text.substr(at) : text;
    }

    kwbtest::StandInHost host_;
    // Members are initialised in the order they are declared, so the mark is set after host_ has
    // been built and whatever that traced lies before it.
    const bool marked_ = (markTrace(), true);
    uint8_t* holder_ = nullptr;
};

TEST_F(DiscoveryRequests, AnInvalidScopeReturns12AndSendsNothing)
{
    // Starts with an address that is no buffer. The call must set it to null even when it refuses
    // the scope, or TearDown would free that address.
    holder_ = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(rhIOI_discover(3, 0x1000, &holder_), 12u);
    EXPECT_EQ(holder_, nullptr);
    EXPECT_TRUE(host_.server().requests().empty());
    EXPECT_NE(traced().find("rhIOI_discover: invalid discovery scope 3"), std::string::npos);
}

TEST_F(DiscoveryRequests, EachScopeSetsItsOwnFlag)
{
    const struct {
        uint32_t scope;
        const char* flags;
        uint32_t cu;
    } cases[] = {{RH_DISCOVER_NEW, "YNN", 0}, {RH_DISCOVER_ALL, "NYN", 0}, {RH_DISCOVER_CU, "NNY", 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        can(HRB_DISCOVER, {discovered("002107"), discovered("002105")});
        ASSERT_EQ(rhIOI_discover(c.scope, 0x1000, &holder_), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.function, HRB_DISCOVER);
        EXPECT_EQ(r.object, HRB_NOO);
        EXPECT_EQ(r.application, "HRB_DISCOVER");
        ASSERT_EQ(r.records.size(), 1u);
        ASSERT_EQ(r.records[0].size(), RH_NDRI_SIZE);
        // The three flags are neighbouring characters at offset 12, one for each scope, and
        // exactly one is Y.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.records[0].data()) + 12, 3), c.flags);
        EXPECT_EQ(le_get32(r.records[0].data() + 16), c.cu);
        ASSERT_NE(holder_, nullptr);
        EXPECT_EQ(replyField(holder_, HRB_DATA_NR), 2u);
        // The reply belongs to the caller, so it is freed before the next round requests another.
        op_freeMem(holder_);
        holder_ = nullptr;
    }
    const std::string trace = traced();
    EXPECT_NE(trace.find("DNLI # 2 of 2"), std::string::npos);
    EXPECT_NE(trace.find("DNLILGTH   = 128"), std::string::npos);
    EXPECT_NE(trace.find("DNLI_ND_TYPE  = 002105"), std::string::npos);
    EXPECT_NE(trace.find("DNLI_ND_SEQ   = 0000000ABCDE"), std::string::npos);
}

TEST_F(DiscoveryRequests, AnOverriddenFailureEmptiesTheReplyAndShowsTheBox)
{
    // The host itself answers with success and one record; the failure comes from the override
    // alone.
    override("NuboDiscoverRc", "8 12");
    can(HRB_DISCOVER, {discovered("002107")});
    kwbtest::ScriptedUser user;
    kwbtest::BoxMatch match;
    match.text = box("HRB_DISCOVER", 8, 12);
    match.style = MB_ICONSTOP;
    // The answer has to be in place before the call, since the box comes up while the call is
    // running.
    user.answerBox(IDOK, match);
    // The return code 8 comes back with the top bit set, while a failure of the host itself
    // appears as 0xC0000008 in the control-unit tests.
    EXPECT_EQ(rhIOI_discover(RH_DISCOVER_ALL, 0, &holder_), 0x80000008u);
    ASSERT_NE(holder_, nullptr);
    EXPECT_EQ(replyField(holder_, HRB_RETURN_CODE), 8u);
    EXPECT_EQ(replyField(holder_, HRB_REASON_CODE), 12u);
    // The reply is still handed over, with the overriding codes and with size and count set to 0,
    // so a caller that walks it finds no records.
    EXPECT_EQ(replyField(holder_, HRB_DATA_SIZE), 0u);
    EXPECT_EQ(replyField(holder_, HRB_DATA_NR), 0u);
    EXPECT_EQ(traced().find("DNLI # 1"), std::string::npos) << "nothing left to trace";
}

TEST_F(DiscoveryRequests, AProposalOverriddenWith4And3SucceedsWithoutData)
{
    // Several blanks may separate the two numbers.
    override("NuboProposeRc", "4   3");
    can(HRB_PROPOSE, {subsystemHead(0)});
    kwbtest::ScriptedUser user;
    kwbtest::BoxMatch match;
    match.text = box("HRB_PROPOSE", 4, 3);
    user.answerBox(IDOK, match);
    // Return code 4 with reason 3 counts as success for a proposal: the box is shown, yet the
    // caller gets 0 and an empty reply.
    EXPECT_EQ(rhIOI_propose(3, 1, &holder_), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_PROPOSE");
    ASSERT_EQ(r.records.size(), 1u);
    // The first argument is sent as a number at offset 12, the second as a Y at offset 16.
    EXPECT_EQ(le_get32(r.records[0].data() + 12), 3u);
    EXPECT_EQ(r.records[0][16], 'Y');
    ASSERT_NE(holder_, nullptr);
    EXPECT_EQ(replyField(holder_, HRB_DATA_SIZE), 0u);
    EXPECT_EQ(replyField(holder_, HRB_DATA_NR), 0u);
}

TEST_F(DiscoveryRequests, RecalculationSendsOnlyTheLeadingSubsystemRecordsWithItsSwitches)
{
    // The CUI at the end does not belong to the proposal. The subsystem records in front of it
    // take 100 + 120 + 320 = 540 bytes of the 664.
    const std::vector<HomRecord> proposal = {subsystemHead(1), subsystem(0), connections(0), homRecord("CUI ", 124)};
    uint32_t size = 0;
    for (const HomRecord& r : proposal)
        size += static_cast<uint32_t>(r.size());
    const struct {
        int32_t c, d, n;
        const char* text;
        // The qualifiers of the switches that are on move up without gaps: c and n give 130, 132,
        // 0. The letters in the text follow the same order.
        std::vector<uint32_t> qualifiers;
    } cases[] = {
        {1, 0, 1, "HRB_RECALC_PROPOSE(cn)", {130, 132, 0}},
        {0, 1, 0, "HRB_RECALC_PROPOSE(d)", {131, 0, 0}},
        {0, 0, 0, "HRB_RECALC_PROPOSE()", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* buffer = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
        // Clears the part before the records; the rest is filled completely by the copies below.
        std::memset(buffer, 0, IOBUF_RECORDS_OFFSET);
        uint32_t at = IOBUF_RECORDS_OFFSET;
        for (const HomRecord& r : proposal) {
            std::memcpy(buffer + at, r.data(), r.size());
            at += static_cast<uint32_t>(r.size());
        }
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR, 4);
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
        // The length counts records without IOBUF_OVERHEAD and ends before the first foreign
        // record: 664 - 124 = 540.
        EXPECT_EQ(rhIOI_proposalLength(buffer), size - 124);
        can(HRB_RECALC_PROPOSE, {subsystemHead(0)});
        ASSERT_EQ(rhIOI_recalc_propose(buffer, c.c, c.d, c.n, &holder_), 0u);
        // The proposal stays the caller's and may be freed as soon as the call returns.
        op_freeMem(buffer);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, c.text);
        ASSERT_EQ(r.records.size(), 3u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.records[2].data()), 4), "LSCI");
        for (uint32_t q = 0; q < c.qualifiers.size(); ++q)
            EXPECT_EQ(le_get32(r.hrb.data() + HRB_QUAL + q * HRB_ENTRY_SIZE), c.qualifiers[q]) << q;
        ASSERT_NE(holder_, nullptr);
        op_freeMem(holder_);
        holder_ = nullptr;
    }
    // A null proposal has length 0 and is no failure.
    EXPECT_EQ(rhIOI_proposalLength(nullptr), 0u);
}

TEST_F(DiscoveryRequests, TheProposalTraceFollowsTheSubsystemsAndTheirPartitions)
{
    // Two port lists follow the subsystem: the one with twelve entries shows the list cut after
    // ten, the one with a single entry is written without braces. Records are numbered from 0, so
    // the first list is number 3.
    can(HRB_PROPOSE, {subsystemHead(1), subsystem(1), connections(0x8001), portList(12), portList(1)});
    ASSERT_EQ(rhIOI_propose(1, 0, &holder_), 0u);
    const std::string trace = traced();
    for (const char* expected : {
             "number of output records: 5",
             " 3: record CXI , length   172 at offset 0x",
             " [otyp=11, 12] --> 05.{01,02,03,04,05,06,07,08,09,0A,...}",
             " [otyp=11, 1] --> 05.01",
             "LSHI_ND_TYPE              = 002107",
             "LSRI(0) ------------",
             "    LSRI_CU_PROPOSE       = yes",
             "    LSRI_CU_INITIAL       = no",
             "LSRI_DEV_RANGE(0) at LSRI-offset 0x00000078 ------",
             "LSRI_START_DEVN           = 9000",
             "LSCI_CSS_AREA(0) at LSCI-offset 0x0000002c ------",
             "partitions from LPGROUP in PROC1.2:",
             "    partition  0: LP00",
             "    partition 15: LP15",
             "reachable partitions of CHPID PROC1.2.40:",
             "    partition  1: LP01",
             "LSCI_CSS_DV_RANGE(1) at LSCI-offset 0x000000BA ---",
             "LSCI_CSS_PARTID[15]       = LP15",
         })
        EXPECT_NE(trace.find(expected), std::string::npos) << expected;
    // The area's mask 0x8001 selects partitions 0 and 15 only.
    for (const char* unexpected : {"    partition  2:", "    partition 14:", "expecting", "outside"})
        EXPECT_EQ(trace.find(unexpected), std::string::npos) << unexpected;
}

// A proposal reply in local form, as the trace reads it.
std::vector<uint8_t> proposalReply(const std::vector<HomRecord>& records)
{
    std::vector<uint8_t> reply(IOBUF_RECORDS_OFFSET, 0);
    for (const HomRecord& r : records)
        reply.insert(reply.end(), r.begin(), r.end());
    // The request block is filled after the records are in, because inserting may move the buffer.
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE,
             static_cast<uint32_t>(reply.size() - IOBUF_RECORDS_OFFSET));
    return reply;
}

TEST_F(DiscoveryRequests, TheTraceEndsAtAPartItCannotReadWithoutFailing)
{
    HomRecord names = connections(0x8001);
    // Puts the names at 320 - 127 = 193, or 0xC1. Their 128 bytes would end at 321, one byte
    // beyond the record.
    le_put32(names.data() + 44 + 32, static_cast<uint32_t>(names.size()) - 127);
    HomRecord devices = connections(0);
    // Puts the descriptors at 316, or 0x13C, where the four bytes of their length still fit. The
    // 64 written there then reach beyond the record.
    le_put32(devices.data() + 44 + 28, static_cast<uint32_t>(devices.size()) - 4);
    le_put32(devices.data() + devices.size() - 4, 64);
    HomRecord eyeCatcher = connections(0);
    putChars(eyeCatcher, 44, "CSSX");
    HomRecord ranges = subsystem(2);
    // The record has room for two ranges but claims three: the third would start at 120 + 200 =
    // 320, or 0x140, exactly at the end of the record.
    le_put16(ranges.data() + 80, 3);
    const struct {
        const char* what;
        std::vector<HomRecord> records;
        const char* last;
    } cases[] = {
        {"no LSHI first",
         {homRecord("CUI ", 124)},
         "output area does not start with LSHI, found storage descriptor: CUI "},
        {"LSCI where an LSRI belongs",
         {subsystemHead(1), connections(0)},
         "expecting LSRI at offset 0x00000064, found storage descriptor: LSCI"},
        {"no LSCI after the LSRI", {subsystemHead(1), subsystem(0)}, "expecting LSCI at offset 0x000000dc"},
        {"partition names beyond the record",
         {subsystemHead(1), subsystem(0), names},
         "LSCI_CSS_PARTOFS = 0x000000C1 lies outside the LSCI of 0x00000140 bytes"},
        {"device descriptors beyond the record",
         {subsystemHead(1), subsystem(0), devices},
         "LSCI_CSS_DEVOFS = 0x0000013C lies outside the LSCI of 0x00000140 bytes"},
        {"wrong eye-catcher",
         {subsystemHead(1), subsystem(0), eyeCatcher},
         "expected storage descriptor CSSA not found at offset 0x0000002c"},
        {"device ranges beyond the record",
         {subsystemHead(1), ranges, connections(0)},
         "LSRI_DEV_RANGE(2) at LSRI-offset 0x00000140 lies outside the record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mark for each case keeps the messages of the earlier ones out of the search.
        markTrace();
        std::vector<uint8_t> reply = proposalReply(c.records);
        rhIOI_traceProposal(reply.data());
        const std::string trace = traced();
        // Searching from the last match on shows that the trace stopped there: no partition name
        // or device range may follow the message.
        const size_t at = trace.rfind(c.last);
        ASSERT_NE(at, std::string::npos) << trace;
        EXPECT_EQ(trace.find("LSCI_CSS_PARTID", at), std::string::npos) << "nothing read after it";
        EXPECT_EQ(trace.find("LSCI_CSS_DV_RANGE(", at), std::string::npos) << "nothing read after it";
    }
}

TEST_F(DiscoveryRequests, EndingTheDiscoveryIsOverriddenLikeTheOthers)
{
    EXPECT_EQ(rhIOI_termnubo(), 0u);
    EXPECT_EQ(last().function, HRB_TERMNUBO);
    EXPECT_EQ(last().application, "HRB_TERMNUBO");
    override("NuboTerminateRc", "12 4");
    kwbtest::ScriptedUser user;
    kwbtest::BoxMatch match;
    match.text = box("HRB_TERMNUBO", 12, 4);
    user.answerBox(IDOK, match);
    // 12 is 0xC, again with the top bit set. This request has no reply to hand over, so the
    // override shows in the return code and the box.
    EXPECT_EQ(rhIOI_termnubo(), 0x8000000Cu);
}

} // namespace

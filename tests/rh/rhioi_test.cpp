// The requests on a UPKO as a whole over the HOM server stand-in: what
// they send, what they take from the reply, and what the stand-in's store
// makes of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hi/lhrec.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhioi.h"
#include "objs/objhdr.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "support/assert_hook.h"
#include "upko_fixture.h"

namespace {

using kwbtest::homRecord;

class UpkoManagement : public kwbtest::UpkoRequestTest {
protected:
    // The list behind rhIOI_all outlives the call, and a second rhIOI_all while it is held is an
    // internal failure. Releasing it here keeps a test that stopped early at an ASSERT from
    // spoiling the next one.
    void TearDown() override { rhIOI_release(); }
};

TEST_F(UpkoManagement, TheUpkosOfAQualifierAreWalkedAndNoneHoldsNothing)
{
    kwbtest::ThrowingFatalEnd fatal;
    // USER1.UPKO01.WORK is not among these names and yet turns up in the walk below, so it is in
    // the store before the loop. The USER2 name must not turn up.
    for (const char* name : {"USER1.UPKO02.WORK", "USER2.UPKO01.WORK", "USER1.A"})
        host_.server().store().define(name);
    // Starts at a value that is not the answer, so the 3 below must come from the call.
    uint32_t count = 9;
    ASSERT_EQ(rhIOI_all("USER1", &count), 0u);
    EXPECT_EQ(last().application, "HRB_GET(all IOIs)");
    EXPECT_EQ(hrbWord(last(), HRB_SCOPE), 4u);
    EXPECT_EQ(qualifier(last(), 0), 70u);
    // The qualifier travels padded to 8 characters: USER1 and three blanks.
    EXPECT_EQ(hrbText(last(), HRB_QUAL + HRB_QUAL_NAME, 8), "USER1   ");
    ASSERT_EQ(count, 3u);
    // The walk goes in name order, not in the order of definition: USER1.A is defined last and
    // comes out first.
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        LHIOI ioi{};
        rhIOI_next(&ioi);
        names.push_back(ioi.szUpkoName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"USER1.A", "USER1.UPKO01.WORK", "USER1.UPKO02.WORK"}));
    LHIOI past{};
    // The walk has no end code to test for: a fourth step over three entries is an internal
    // failure, so a caller has to stop at the count.
    EXPECT_INTERNAL_FAILURE(rhIOI_next(&past));
    // A list still held is a misuse.
    EXPECT_INTERNAL_FAILURE(rhIOI_all("USER1", &count));
    rhIOI_release();

    // A qualifier without UPKOs is a success with count 0, not an error, and already the first
    // step is one too many.
    ASSERT_EQ(rhIOI_all("NOBODY", &count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_INTERNAL_FAILURE(rhIOI_next(&past));
    rhIOI_release();
}

TEST_F(UpkoManagement, ViewOpenAndCloseFillTheRecordAndItsRawCopyAndCloseWithoutANameSendsZeros)
{
    LHIOI ioi{};
    uint8_t raw[RH_IOI_SIZE];
    // The pattern shows which bytes the call writes: without it, zeros found later could be
    // leftovers.
    std::memset(raw, 0xEE, sizeof raw);
    ASSERT_EQ(rhIOI_get(UPKO, &ioi, raw), 0u);
    EXPECT_STREQ(ioi.szUpkoName, UPKO);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 4), "IOI ");
    // In the host's record the name starts at byte 88; 17 is the length of the fixture's UPKO
    // name, without the padding behind it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw) + 88, 17), UPKO);

    // A failing view leaves the raw copy zeroed.
    std::memset(raw, 0xEE, sizeof raw);
    EXPECT_NE(rhIOI_get("USER9.NONE", &ioi, raw), 0u);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[RH_IOI_SIZE - 1], 0);

    // The close without a name gets a prepared reply; the second one below runs against a UPKO
    // that was really opened.
    can(canned(HRB_CLOSE));
    ASSERT_EQ(rhIOI_close(nullptr, &ioi, nullptr), 0u);
    EXPECT_EQ(last().function, HRB_CLOSE);
    // A null name leaves the whole field as zero bytes, while a given name is padded to the full
    // length of the field, as the second close shows.
    EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, HRB_USE_UPKO_LEN), std::string(HRB_USE_UPKO_LEN, '\0'));
    ASSERT_EQ(openUPKO(UPKO), 0u);
    ASSERT_EQ(rhIOI_close(UPKO, &ioi, nullptr), 0u);
    EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, HRB_USE_UPKO_LEN), padded(UPKO, HRB_USE_UPKO_LEN));
}

TEST_F(UpkoManagement, TheTokensComeFromTheViewsRecord)
{
    HomRecord ioi = homRecord("IOI ", RH_IOI_SIZE);
    // Each token byte is its index plus one, so a copy from a shifted offset would show: byte 17
    // has to hold 18.
    for (uint32_t i = 0; i < RH_IOI_TOKENS_SIZE; ++i)
        ioi[RH_IOI_TOKENS + i] = static_cast<uint8_t>(i + 1);
    can(canned(HRB_IVIEW, {ioi}));
    uint8_t tokens[RH_IOI_TOKENS_SIZE] = {};
    uint8_t token[RH_UPKO_TOKEN_SIZE];
    // Preset to non-zero, so the 0 expected in the first byte below is one the call has written.
    std::memset(token, 0xEE, sizeof token);
    ASSERT_EQ(rhIOI_getTokens(UPKO, tokens, token), 0u);
    EXPECT_EQ(tokens[0], 1);
    EXPECT_EQ(tokens[17], 18);
    // The stand-in's view carries no token of its own.
    EXPECT_EQ(token[0], 0);
    EXPECT_EQ(last().application, "HRB_IVIEW(named UPKO)");
}

TEST_F(UpkoManagement, CopyCarriesQualifier77OnlyInMode1)
{
    const struct {
        uint32_t mode;
        uint32_t qualifier;
    } cases[] = {{1, 77}, {0, 0}, {2, 0}};
    for (const auto& c : cases) {
        LHIOI target{};
        // Each round copies to a name of its own, such as USER1.COPY1, so no round meets a target
        // that an earlier one left in the store.
        const std::string name = "USER1.COPY" + std::to_string(c.mode);
        std::strcpy(target.szUpkoName, name.c_str());
        std::strcpy(target.szDescription, "a copy");
        ASSERT_EQ(rhIOI_copy(UPKO, &target, c.mode), 0u) << c.mode;
        EXPECT_EQ(last().application, "HRB_COPY");
        EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, 17), UPKO);
        EXPECT_EQ(qualifier(last(), 0), c.qualifier) << c.mode;
        // The target goes out as one whole IOI record; the UPKO copied from is named in the HRB
        // alone.
        ASSERT_EQ(last().records.size(), 1u);
        EXPECT_EQ(last().records[0].size(), RH_IOI_SIZE);
        // The stand-in made the copy and answered with its record.
        EXPECT_NE(host_.server().store().find(name), nullptr);
        EXPECT_STREQ(target.szUpkoName, name.c_str());
    }
}

TEST_F(UpkoManagement, DefineUpdateAndDeleteChangeTheStore)
{
    kwbtest::ThrowingFatalEnd fatal;
    LHIOI ioi{};
    std::strcpy(ioi.szUpkoName, "USER1.NEW");
    std::strcpy(ioi.szDescription, "planned");
    // The same structure is input and output: the request is built from it, and the description
    // must still be right in it after the reply.
    ASSERT_EQ(rhIOI_define(&ioi), 0u);
    ASSERT_NE(host_.server().store().find("USER1.NEW"), nullptr);
    EXPECT_STREQ(ioi.szDescription, "planned");
    // Defined twice is the host's refusal, returned as it is.
    EXPECT_EQ(rhIOI_define(&ioi) & 0xFFFF, 8u);

    // The update goes to the open UPKO, named by its first 8 characters.
    openForUpdate();
    LHIOI update{};
    std::strcpy(update.szUpkoName, UPKO);
    std::strcpy(update.szDescription, "described");
    ASSERT_EQ(rhIOI_update(&update), 0u);
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "USER1.UP");
    LHIOI viewed{};
    // Read back by a separate view, since the updated structure would show the text even if the
    // store had not taken it.
    ASSERT_EQ(rhIOI_get(UPKO, &viewed, nullptr), 0u);
    EXPECT_STREQ(viewed.szDescription, "described");

    ASSERT_EQ(rhIOI_del("USER1.NEW"), 0u);
    EXPECT_EQ(host_.server().store().find("USER1.NEW"), nullptr);
    // With the name gone from the store, preparing it is refused with return code 8, the same code
    // a second define gets.
    EXPECT_EQ(rhIOI_prepare("USER1.NEW") & 0xFFFF, 8u);
}

TEST_F(UpkoManagement, AnUpdateInAGroupIsQueuedAndNothingIsSent)
{
    kwbtest::ThrowingFatalEnd fatal;
    ASSERT_EQ(rhGroupActionStart(1), 0);
    // Empties the log after the group has started, so that whatever sent() finds must come from
    // the update.
    host_.server().clearLog();
    LHIOI ioi{};
    std::strcpy(ioi.szUpkoName, UPKO);
    std::strcpy(ioi.szDescription, "kept");
    // The queued status tells the caller that there is no reply yet, so the structure must still
    // hold what the caller put in, as checked below.
    EXPECT_EQ(rhIOI_update(&ioi), RH_STATUS_QUEUED);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(rhGroupActionQueued(), 1u);
    EXPECT_STREQ(ioi.szDescription, "kept");
    uint32_t queued = 0;
    // Ending the group while its one update is queued is an internal failure in this setting, so
    // `queued` is not looked at afterwards.
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&queued));
}

TEST_F(UpkoManagement, TheCheckHandsBackTheReplysCodesAlsoWhenItFails)
{
    // The prepared reply has no records, return code 8 and two messages; the reason code is set on
    // its own below.
    HomCanned failing = canned(HRB_ICHECK, {}, 8, {"CBDA001I first", "CBDA002I second"});
    failing.reasonCode = 3;
    can(failing);
    uint32_t rc = 0, rs = 0, messages = 0;
    const uint32_t code = rhIOI_check_upko(1, &rc, &rs, &messages);
    // A failing result has the return code in its low half and the top bit set, so comparing the
    // whole value with 8 would not match.
    EXPECT_EQ(code & 0xFFFF, 8u);
    EXPECT_NE(code & 0x80000000u, 0u);
    EXPECT_EQ(rc, 8u);
    EXPECT_EQ(rs, 3u);
    EXPECT_EQ(messages, 2u);
    EXPECT_EQ(last().application, "HRB_ICHECK (repair=yes)");
    // Qualifier 115 goes with the repair: the call without it, further down, sends 0 in the same
    // place.
    EXPECT_EQ(qualifier(last(), 0), 115u);
    EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, 4), std::string(4, '\0'));
    // The check leaves the showing of its messages to the caller.
    EXPECT_TRUE(shown_.empty());
    // The setting has to read 1 after a failing check too. If the failure path left it changed,
    // later requests would be affected.
    EXPECT_EQ(getShowAllMsgs(), 1);

    // Return code 4 counts as success: the function returns 0, and the caller learns of the
    // warning only from rc and the message count.
    can(canned(HRB_ICHECK, {}, 4, {"CBDA003W warned"}));
    ASSERT_EQ(rhIOI_check_upko(0, &rc, &rs, &messages), 0u);
    EXPECT_EQ(last().application, "HRB_ICHECK (repair=no)");
    EXPECT_EQ(qualifier(last(), 0), 0u);
    EXPECT_EQ(rc, 4u);
    EXPECT_EQ(messages, 1u);
}

TEST_F(UpkoManagement, TheDataSetIsUsableUnlessInUseOrBothOtherFlagsSayTaken)
{
    // A Y at byte 77 is enough to make the data set unusable, as NYN shows. Without it, bytes 76
    // and 78 must both be Y: YNY gives 0, while YNN and NNY give 1.
    const struct {
        const char* flags; // 76, 77, 78
        int32_t usable;
    } cases[] = {{"NYN", 0}, {"YYY", 0}, {"NYY", 0}, {"YNN", 1}, {"YNY", 0}, {"NNY", 1}, {"NNN", 1}};
    for (const auto& c : cases) {
        HomRecord dsi = homRecord("DSI ", RH_DSI_SIZE);
        std::memcpy(dsi.data() + 76, c.flags, 3);
        can(canned(HRB_CHECK, {dsi}));
        uint8_t out[RH_DSI_SIZE];
        // Neither 0 nor 1, so a call that left the value alone could not pass for an answer.
        int32_t usable = -1;
        ASSERT_EQ(rhDSI_check("USER1.SOME.DATA", out, &usable), 0u) << c.flags;
        EXPECT_EQ(usable, c.usable) << c.flags;
        // The caller also gets the host's record, with the flags as they came.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 76, 3), c.flags);
    }
    EXPECT_EQ(last().application, "HRB_CHECK(dsi)");
    EXPECT_EQ(last().object, HRB_NOO);
    ASSERT_EQ(last().records.size(), 1u);
    // The data set name sits at byte 8 of the record sent, padded to 54 characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(last().records[0].data()) + 8, 54),
              padded("USER1.SOME.DATA", 54));

    // A failure leaves `usable` alone.
    can(canned(HRB_CHECK, {}, 8));
    uint8_t out[RH_DSI_SIZE];
    int32_t usable = -1;
    EXPECT_NE(rhDSI_check("USER1.SOME.DATA", out, &usable), 0u);
    EXPECT_EQ(usable, -1);
    // The stand-in itself: the open UPKO's data set is in use.
    openForUpdate();
    // No prepared reply this time: the answer depends on the UPKO opened just before.
    ASSERT_EQ(rhDSI_check(UPKO, out, &usable), 0u);
    EXPECT_EQ(usable, 0);
}

TEST_F(UpkoManagement, AProfileReplyLargerThanOneRecordStaysInTheHolder)
{
    // The two lengths stand on either side of the limit: a reply of exactly one record is copied
    // to `out`, and one byte more keeps it in the holder.
    const struct {
        uint32_t length;
        bool kept;
    } cases[] = {{RH_PRFI_SIZE, false}, {RH_PRFI_SIZE + 1, true}};
    for (const auto& c : cases) {
        HomRecord prfi = homRecord("PRFI", c.length);
        std::memcpy(prfi.data() + 8, "KEYWORD1", 8);
        can(canned(HRB_QUERY, {prfi}));
        uint8_t out[RH_PRFI_SIZE];
        // Preset to a pointer that is not null, so the null expected after a one-record reply must
        // have been stored by the call. It points to no allocated buffer and must not be freed.
        uint8_t* holder = reinterpret_cast<uint8_t*>(&out);
        ASSERT_EQ(rhIOI_getnltprf("KEYWORD1", out, &holder), 0u);
        if (c.kept) {
            ASSERT_NE(holder, nullptr);
            // A kept holder is the whole I/O buffer: the HRB lies at IOBUF_HRB_OFFSET in it and
            // gives the length of the data.
            EXPECT_EQ(le_get32(holder + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), c.length);
            // When the reply stays in the holder, `out` comes back with zeros in the bytes
            // checked, not with the start of a record that was cut.
            EXPECT_EQ(out[0], 0);
            EXPECT_EQ(out[8], 0);
            // A holder handed out belongs to the caller, who has to free it.
            op_freeMem(holder);
        } else {
            EXPECT_EQ(holder, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "PRFI");
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 8, 8), "KEYWORD1");
        }
    }
    EXPECT_EQ(last().application, "HRB_QUERY, HRB_NLTPROF(KEYWORD1)");
    EXPECT_EQ(last().object, HRB_NLTPROF);
    EXPECT_EQ(hrbWord(last(), HRB_SCOPE), 1u);

    // A failure with messages shows them and leaves nothing in the holder.
    can(canned(HRB_QUERY, {}, 8, {"CBDA010E no such keyword"}));
    uint8_t out[RH_PRFI_SIZE];
    uint8_t* holder = nullptr;
    EXPECT_NE(rhIOI_getnltprf("NOKEY", out, &holder), 0u);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(UpkoManagement, SettingAProfileKeywordFillsItsRecordAndNamesItInTheText)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(canned(HRB_UPDATE));
    ASSERT_EQ(rhIOI_setnltprf("DEFAULT_SPACE", "Q1", "VALUE", nullptr), 0u);
    // The text is cut at 32 characters. The two leading parts take 12 each, which leaves 8 for the
    // keyword, so it ends in "DEFAULT_" and neither qualifier nor value is seen.
    EXPECT_EQ(last().application, padded("HRB_UPDATE, HRB_NLTPROF(DEFAULT_SPACE(Q1) --> (VALUE,))", 32).substr(0, 32));
    ASSERT_EQ(last().records.size(), 1u);
    const HomRecord& prfi = last().records[0];
    EXPECT_EQ(prfi.size(), RH_PRFI_SIZE);
    const std::string bytes(prfi.begin(), prfi.end());
    EXPECT_EQ(bytes.substr(8, 24), padded("DEFAULT_SPACE", 24));
    EXPECT_EQ(bytes.substr(32, 32), padded("Q1", 32));
    EXPECT_EQ(bytes.substr(136, 64), padded("VALUE", 64));
    // The null fourth argument arrives as blanks, not as zero bytes.
    EXPECT_EQ(bytes.substr(264, 32), std::string(32, ' '));
    // The keyword's field has 24 characters; one of 25 is a caller's mistake and is not cut to
    // fit.
    EXPECT_INTERNAL_FAILURE(rhIOI_setnltprf("A_KEYWORD_OF_25_CHARACTER", nullptr, "V", nullptr));

    can(canned(HRB_QUERY, {homRecord("PRFI", RH_PRFI_SIZE), homRecord("PRFI", RH_PRFI_SIZE)}));
    uint8_t* holder = nullptr;
    // Unlike the query for one keyword, this one hands its reply over in the holder, which the
    // caller walks by the record count in the HRB and then frees.
    ASSERT_EQ(rhIOI_allnltprf(7, &holder), 0u);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(le_get32(holder + IOBUF_HRB_OFFSET + HRB_DATA_NR), 2u);
    op_freeMem(holder);
    EXPECT_EQ(last().application, "HRB_QUERY, HRB_NLTPROF(keygroup");
    EXPECT_EQ(hrbWord(last(), HRB_SCOPE), 4u);
    // The key group asked for travels as a byte in the record sent, at offset 124.
    EXPECT_EQ(last().records[0][124], 7);
}

TEST_F(UpkoManagement, TheProfileNameIsTakenWithoutTrailingBlanks)
{
    HomRecord dsi = homRecord("DSI ", RH_DSI_SIZE);
    std::memset(dsi.data() + 8, ' ', 54);
    std::memcpy(dsi.data() + 8, "SYS1.NLT.PROFILE", 16);
    can(canned(HRB_QUERY, {dsi}, 4, {"CBDA020W defaulted"}));
    // Room for the 54 characters of the host's field and the terminator.
    char name[55];
    // No zero byte is in the buffer beforehand, so the string comparison holds only if the call
    // writes the terminator right behind the 16 characters of the name.
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(rhIOI_NLTProfileName(name), 0u);
    EXPECT_STREQ(name, "SYS1.NLT.PROFILE");
    EXPECT_EQ(last().object, HRB_DATA);
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "NLTPROF ");
    EXPECT_EQ(qualifier(last(), 0), 137u);
    // Its messages are shown once.
    EXPECT_EQ(shown_.size(), 1u);
}

class AccessGroups : public kwbtest::UpkoRequestTest {
protected:
    // Builds a partition together with the processor it belongs to, because the requests below
    // carry both names and the number given as `css`.
    tagHPART* partition(const char* name, const char* proc, uint32_t css)
    {
        auto* p = hostObject<tagHPART>(TYPE_HPART);
        std::strcpy(p->szName, name);
        p->ulCssId = css;
        auto* processor = hostObject<tagHPROC>(TYPE_HPROC);
        std::strcpy(processor->szProcId, proc);
        p->lpHProc = processor;
        return p;
    }
    template <typename T> static T* hostObject(OBJTYPEID type) { return kwbtest::RecordsInNullUnit::make<T>(type); }

    kwbtest::RecordsInNullUnit records_;
};

TEST_F(AccessGroups, OneMemberTravelsInTheHrbAndEachFurtherOneAsACx2Record)
{
    kwbtest::ThrowingFatalEnd fatal;
    OCL members = ocl_new(5);
    // ocl_add hands back the list to go on with, so its result replaces the old handle.
    members = ocl_add(members, reinterpret_cast<intptr_t>(partition("LP01", "PROC1", 2)));
    can(canned(HRB_CONNECT));
    ASSERT_EQ(rhIOI_connectGroup("GRP1", members, HRB_LPGROUP, 0), 0u);
    // One member needs no record: its name goes into the HRB's sub-object, with the processor as
    // the first path entry and the subsystem number as the second, one HRB_ENTRY_SIZE further.
    EXPECT_TRUE(last().records.empty());
    EXPECT_EQ(last().application, "HRB_CONNECT HRB_LPGROUP(GRP1)");
    EXPECT_EQ(last().object, HRB_LPGROUP);
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "GRP1    ");
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_CODE), HRB_PART);
    EXPECT_EQ(hrbText(last(), HRB_SOBJ_NAME, 8), "LP01    ");
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_PATH + HRB_PATH_CODE), HRB_PROC);
    EXPECT_EQ(hrbText(last(), HRB_SOBJ_PATH + HRB_PATH_NAME, 8), "PROC1   ");
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE), HRB_CSS);
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 2u);

    // With three members the first still travels in the HRB, so two records are expected: LP02 and
    // then LP03, in list order.
    members = ocl_add(members, reinterpret_cast<intptr_t>(partition("LP02", "PROC2", 1)));
    members = ocl_add(members, reinterpret_cast<intptr_t>(partition("LP03", "PROC1", 3)));
    can(canned(HRB_DISCONNECT));
    // The last argument chooses the function: 0 connects, 1 disconnects.
    ASSERT_EQ(rhIOI_connectGroup("GRP1", members, HRB_LPGROUP, 1), 0u);
    EXPECT_EQ(last().function, HRB_DISCONNECT);
    ASSERT_EQ(last().records.size(), 2u);
    uint32_t bytes = 0;
    for (const HomRecord& r : last().records)
        bytes += static_cast<uint32_t>(r.size());
    EXPECT_EQ(bytes, 288u);
    const HomRecord& second = last().records[0];
    EXPECT_EQ(std::string(second.begin(), second.begin() + 4), "CX2 ");
    // Byte 8 has the member's kind, byte 12 the name of its processor; the subsystem's code at 24
    // has its number at 36. For LP02 that is PROC2 and 1, and its own name comes at 132, behind a
    // 1 at 128.
    EXPECT_EQ(le_get32(second.data() + 8), HRB_PART);
    EXPECT_EQ(std::string(second.begin() + 12, second.begin() + 20), "PROC2   ");
    EXPECT_EQ(le_get32(second.data() + 24), HRB_CSS);
    EXPECT_EQ(le_get32(second.data() + 36), 1u);
    EXPECT_EQ(le_get32(second.data() + 128), 1u);
    EXPECT_EQ(std::string(second.begin() + 132, second.begin() + 140), "LP02    ");
    EXPECT_EQ(std::string(last().records[1].begin() + 132, last().records[1].begin() + 140), "LP03    ");

    // An OS configuration in a partition group, a wrong kind, no member.
    auto* opsys = hostObject<tagHOPSYS>(TYPE_HOPSYS);
    std::strcpy(opsys->szId, "OS1");
    OCL wrong = ocl_add(ocl_new(5), reinterpret_cast<intptr_t>(opsys));
    EXPECT_INTERNAL_FAILURE(rhIOI_connectGroup("GRP1", wrong, HRB_LPGROUP, 0));
    // 43 is neither of the two group kinds, and is refused whatever the list holds.
    EXPECT_INTERNAL_FAILURE(rhIOI_connectGroup("GRP1", wrong, 43, 0));
    can(canned(HRB_CONNECT));
    // The same list is accepted for an OS group, so it was the kind that did not match and not the
    // list itself.
    ASSERT_EQ(rhIOI_connectGroup("GRP2", wrong, HRB_OSGROUP, 0), 0u);
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_CODE), HRB_OPSYS);
    EXPECT_EQ(hrbText(last(), HRB_SOBJ_NAME, 8), "OS1     ");
    OCL none = ocl_new(5);
    EXPECT_INTERNAL_FAILURE(rhIOI_connectGroup("GRP1", none, HRB_LPGROUP, 0));
    // The lists stay with the caller: they were used again after the calls above and are deleted
    // here.
    ocl_del(none);
    ocl_del(wrong);
    ocl_del(members);
}

TEST_F(AccessGroups, GroupRecordsAndQualifiersFollowTheKind)
{
    can(canned(HRB_ADD));
    ASSERT_EQ(rhIOI_addGroup("GRP1", "the first group", HRB_OSGROUP), 0u);
    EXPECT_EQ(last().application, "HRB_ADD HRB_OSGROUP(GRP1)");
    ASSERT_EQ(last().records.size(), 1u);
    const HomRecord& dagi = last().records[0];
    EXPECT_EQ(dagi.size(), RH_DAGI_SIZE);
    EXPECT_EQ(std::string(dagi.begin() + 16, dagi.begin() + 48), padded("the first group", 32));
    EXPECT_EQ(le_get32(dagi.data() + 48), HRB_OSGROUP);
    // Byte 52 is 0 in an added group; the update below puts its third argument, 5, there.
    EXPECT_EQ(le_get32(dagi.data() + 52), 0u);

    can(canned(HRB_UPDATE));
    ASSERT_EQ(rhIOI_updateGroup("GRP1", "renamed", 5, HRB_LPGROUP), 0u);
    EXPECT_EQ(le_get32(last().records[0].data() + 52), 5u);

    const struct {
        uint32_t kind;
        uint32_t qualifier;
        const char* text;
    } kinds[] = {{HRB_LPGROUP, 128, "get all LP groups"}, {HRB_OSGROUP, 95, "get all OS groups"}};
    for (const auto& k : kinds) {
        can(canned(HRB_GET, {homRecord("DAGI", RH_DAGI_SIZE)}));
        uint8_t* holder = nullptr;
        ASSERT_EQ(rhIOI_allGroups(&holder, k.kind), 0u);
        ASSERT_NE(holder, nullptr);
        op_freeMem(holder);
        EXPECT_EQ(last().application, k.text);
        EXPECT_EQ(qualifier(last(), 0), k.qualifier);
        EXPECT_EQ(hrbWord(last(), HRB_SCOPE), 4u);
    }
    can(canned(HRB_GET, {}, 8, {"CBDA030E no groups"}));
    uint8_t* holder = nullptr;
    EXPECT_NE(rhIOI_allGroups(&holder, HRB_LPGROUP), 0u);
    // A failure leaves null in the holder, so there is nothing to free, and its one message has
    // been shown.
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(shown_.size(), 1u);
}

} // namespace

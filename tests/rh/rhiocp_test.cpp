// The text requests of the I/O configuration program over the HOM stand-in:
// what each sends, and which text comes back.
#include "hi/rhiocp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "standin_host.h"
#include "support/assert_hook.h"

namespace {

// A text record of lines of `width` characters, each line's text as given.
HomRecord textOf(uint32_t width, const std::vector<std::string>& lines)
{
    // The head comes first and the lines follow at a fixed width, without separators. Reserving
    // RH_TXTI_HEAD zeroed bytes lets the fields be written in place.
    HomRecord r(RH_TXTI_HEAD, 0);
    std::memcpy(r.data(), "TXTI", 4);
    // The bytes at 8 to 10 are flags; a 'Y' in the last one marks a binary text, which a later
    // test relies on.
    r[8] = r[9] = r[10] = 'N';
    le_put32(r.data() + RH_TXTI_WIDTH, width);
    le_put32(r.data() + RH_TXTI_LINES, static_cast<uint32_t>(lines.size()));
    for (const std::string& line : lines) {
        std::string padded = line;
        // Pads short lines with blanks and would cut longer ones at the width, so every line takes
        // exactly its share.
        padded.resize(width, ' ');
        r.insert(r.end(), padded.begin(), padded.end());
    }
    // The length is written last because it covers head and lines: two lines of 80 give 32 + 160 =
    // 192.
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    return r;
}

// The lines of a text record handed out.
std::vector<std::string> linesOf(const uint8_t* text)
{
    // Finds each line at head + k * width from the record's own fields, so it fits only a text
    // whose lines are all present.
    std::vector<std::string> lines;
    const uint32_t width = le_get32(text + RH_TXTI_WIDTH);
    for (uint32_t k = 0; k < le_get32(text + RH_TXTI_LINES); ++k) {
        std::string line(reinterpret_cast<const char*>(text) + RH_TXTI_HEAD + k * width, width);
        // For a line of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased and comes out empty.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

std::string chars(const HomRecord& r, size_t offset, size_t n)
{
    // Copies by count and does not stop at a zero byte, so fields left unset can be compared too.
    return std::string(reinterpret_cast<const char*>(r.data()) + offset, n);
}

class ProgramTexts : public ::testing::Test {
protected:
    void TearDown() override
    {
        rhCPI_release();
        // The pointer is null after tests that got no text, so op_freeMem has to accept null here.
        op_freeMem(text_);
    }
    // A failure comes with a message, as the host's do.
    void can(uint32_t function, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK)
    {
        // Only codes from HOM_FAILED upwards get a message; lower nonzero codes pass without one.
        host_.can(function, std::move(records), returnCode,
                  returnCode >= HOM_FAILED ? std::vector<std::string>{"REQUEST FAILED"} : std::vector<std::string>{});
    }
    const std::vector<HomLoggedRequest>& requests() { return host_.server().requests(); }
    const HomLoggedRequest& last() { return requests().back(); }
    std::string processorOf(const HomLoggedRequest& r)
    {
        // The name means a processor only if the path code is HRB_PROC, so that is checked before
        // the name is read.
        EXPECT_EQ(le_get32(r.hrb.data() + HRB_OBJ_PATH + HRB_PATH_CODE), HRB_PROC);
        // The name field is eight characters, padded with blanks and without a terminator, hence
        // the fixed count and expected values such as "PROC1   ".
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + HRB_OBJ_PATH + HRB_PATH_NAME, 8);
    }

    kwbtest::StandInHost host_;
    uint8_t* text_ = nullptr;
};

TEST_F(ProgramTexts, ADeckSentComesBackAsItsListing)
{
    const HomRecord deck = textOf(80, {"ID MSG1='TEST DECK'", "RESOURCE PART=(LP01,1)"});
    ASSERT_EQ(rhCPI_putRUSK("PROC1", deck.data(), &text_), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.function, HRB_SETTEXT);
    EXPECT_EQ(r.object, HRB_RUSKDECK);
    EXPECT_EQ(r.application, "HRB_SETTEXT(rusk deck)");
    EXPECT_EQ(processorOf(r), "PROC1   ");
    EXPECT_EQ(r.hrb[HRB_OUTPUT_FLAG], 'Y');
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0], deck);
    ASSERT_NE(text_, nullptr);
    // The head of 32 bytes and two lines of 80 make 192.
    EXPECT_EQ(rhHOMRecLength(text_), 32u + 2 * 80);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"ID MSG1='TEST DECK'", "RESOURCE PART=(LP01,1)"}));
}

TEST_F(ProgramTexts, TextsGoOutAtOnceInsideAnOpenGroup)
{
    ASSERT_EQ(rhGroupActionStart(2), 0);
    const HomRecord deck = textOf(80, {"ID"});
    // The text must be in the caller's hands on return, so this request cannot wait in the queue
    // as single-record requests do.
    ASSERT_EQ(rhCPI_putRUSK("PROC1", deck.data(), &text_), 0u);
    EXPECT_NE(text_, nullptr);
    EXPECT_EQ(rhGroupActionQueued(), 0u);
    uint32_t queued = 9;
    EXPECT_EQ(rhGroupActionEnd(&queued), 0);
}

TEST_F(ProgramTexts, ADeckWhoseReplyHasNoDataGivesNoListing)
{
    const HomRecord deck = textOf(80, {"ID"});
    // Without data the listing is null in both cases, and only the return code tells success from
    // failure.
    for (const uint32_t returnCode : {HOM_OK, HOM_FAILED}) {
        SCOPED_TRACE(returnCode);
        can(HRB_SETTEXT, {}, returnCode);
        const uint32_t rc = rhCPI_putRUSK("PROC1", deck.data(), &text_);
        EXPECT_EQ(rh_failed(static_cast<int32_t>(rc)), returnCode != HOM_OK);
        EXPECT_EQ(text_, nullptr);
    }
    // A failing deck still hands back its listing.
    can(HRB_SETTEXT, {textOf(80, {"ERROR IN LINE 1"})}, HOM_FAILED);
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhCPI_putRUSK("PROC1", deck.data(), &text_))));
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"ERROR IN LINE 1"}));
}

TEST_F(ProgramTexts, AListingOver256KBIsFetchedByOneDataGetAndReturnedWhole)
{
    std::vector<std::string> lines;
    // Enough lines to pass the limit: 32 + 3000 * 100 is 300032 bytes, against 262144 for 256 KB.
    for (uint32_t k = 0; k < 3000; ++k)
        lines.push_back("LINE " + std::to_string(k));
    const HomRecord listing = textOf(100, lines);
    ASSERT_GT(listing.size(), 256u * 1024);
    can(HRB_SETTEXT, {listing});
    host_.server().clearLog();
    // The temporary deck lives until the end of the full expression, so its data stays valid
    // throughout the call.
    ASSERT_EQ(rhCPI_putRUSK("PROC1", textOf(80, {"ID"}).data(), &text_), 0u);
    // The text request and one data get: the rest of the listing is not fetched piece by piece.
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].function, HRB_DGET);
    EXPECT_EQ(requests()[1].object, HRB_DATA);
    // The application field takes 32 characters, so the expected text is cut in the same way.
    EXPECT_EQ(requests()[1].application, std::string("HRB_DGET for HRB_SETTEXT(rusk deck) output").substr(0, 32));
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(text_, text_ + listing.size()), listing);
}

TEST_F(ProgramTexts, TheDeckOfAProcessorStaysWithTheChannelPathFamilyUntilItsRelease)
{
    can(HRB_GETTEXT, {textOf(80, {"ID MSG1='READ'"})});
    ASSERT_EQ(rhCPI_getRUSK("PROC2", &text_), 0u);
    EXPECT_EQ(last().application, "HRB_GETTEXT(rusk deck)");
    EXPECT_EQ(last().object, HRB_RUSKDECK);
    EXPECT_EQ(processorOf(last()), "PROC2   ");
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"ID MSG1='READ'"}));
    // Unlike a deck's listing, a deck that was read leaves its reply held by the channel path
    // family.
    EXPECT_EQ(rhCPI_holdsReply(), 1);
    {
        // The block ends the guard's life right after the one expected failure: reading again
        // while the reply is still held.
        kwbtest::ThrowingFatalEnd fatal;
        uint8_t* again = nullptr;
        EXPECT_INTERNAL_FAILURE(rhCPI_getRUSK("PROC2", &again));
    }
    EXPECT_EQ(rhCPI_release(), 0);
    // The text is the caller's own copy: it is freed separately, after the release of the reply.
    op_freeMem(text_);
    // A marker that is no real address, so the null below proves that the call wrote the pointer.
    // It must not be dereferenced or freed.
    text_ = reinterpret_cast<uint8_t*>(1);
    can(HRB_GETTEXT, {});
    ASSERT_EQ(rhCPI_getRUSK("PROC2", &text_), 0u);
    EXPECT_EQ(text_, nullptr);
    EXPECT_EQ(rhCPI_holdsReply(), 0);
}

TEST_F(ProgramTexts, ADataSetWrittenReturnsItsListingOnlyWhenAsked)
{
    // The same request with and without the listing: byte 134 of the record follows returnText,
    // and the caller's pointer stays null for 0.
    for (const int32_t returnText : {1, 0}) {
        SCOPED_TRACE(returnText);
        ASSERT_EQ(rhOCI_createRUSK("PROC1", "SYS1.RUSK", "MY TITLE", 1, 0, returnText, &text_), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, "HRB_GETTEXT(rusk dataset)");
        EXPECT_EQ(processorOf(r), "PROC1   ");
        ASSERT_EQ(r.records.size(), 1u);
        const HomRecord& oci = r.records[0];
        ASSERT_EQ(oci.size(), RH_OCI_SIZE);
        EXPECT_EQ(chars(oci, 8, 8), "PROC1   ");
        EXPECT_EQ(chars(oci, 16, 8), "MY TITLE");
        EXPECT_EQ(chars(oci, 80, 10), "SYS1.RUSK ");
        EXPECT_EQ(chars(oci, 134, 2), std::string(returnText ? "Y" : "N") + "N");
        EXPECT_EQ(chars(oci, 142, 2), "YN");
        if (returnText) {
            ASSERT_NE(text_, nullptr);
            EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"DATA SET SYS1.RUSK WRITTEN"}));
            // Freed inside the loop because the next round passes the same pointer and expects it
            // to be null.
            op_freeMem(text_);
            text_ = nullptr;
        } else {
            EXPECT_EQ(text_, nullptr);
        }
    }
    // The reply holds only the first record and no text behind it, so the failing call must leave
    // the pointer null.
    can(HRB_GETTEXT, {kwbtest::homRecord("OCI ", RH_OCI_SIZE)}, HOM_FAILED);
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhOCI_createRUSK("PROC1", "X", "", 0, 0, 1, &text_))));
    EXPECT_EQ(text_, nullptr);
}

TEST_F(ProgramTexts, StatementsBuiltPlaceTheirKindAndReturnNoTextUnlessAsked)
{
    // Each kind sets its own flag in byte 71 and puts the name at its own offset. For the last
    // kind only the first two characters of the name are compared.
    const struct {
        uint32_t kind;
        uint8_t flag;
        uint32_t at;
        std::string name;
    } cases[] = {{RH_IOSTMT_KIND_0, 0x40, 82, "OSCONF1 "},
                 {RH_IOSTMT_KIND_1, 0x80, 8, "OSCONF1 "},
                 {RH_IOSTMT_KIND_2, 0x20, 72, "OS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The host produces a listing whatever the request asked.
        HomRecord vbi = kwbtest::homRecord("VBI ", RH_VBI_SIZE);
        can(HRB_GETTEXT, {vbi, textOf(80, {"IODEVICE ADDRESS=100"})});
        // returnText is 0 here, so the listing must not be handed out even though the reply
        // contains one.
        ASSERT_EQ(rhVBI_createIO_statements("OSCONF1", "USER.IOSTMT", 1, 0, 0, c.kind, &text_), 0u);
        EXPECT_EQ(text_, nullptr) << "returnText off";
        const HomRecord& sent = last().records.at(0);
        EXPECT_EQ(last().application, "HRB_GETTEXT(build io statements)");
        EXPECT_EQ(sent[71], c.flag);
        EXPECT_EQ(chars(sent, c.at, c.name.size()), c.name);
        EXPECT_EQ(chars(sent, 16, 12), "USER.IOSTMT ");
        EXPECT_EQ(chars(sent, 70, 1) + chars(sent, 74, 1) + chars(sent, 81, 1), "YNN");
    }
    // An empty name is not placed; with returnText the listing comes back.
    ASSERT_EQ(rhVBI_createIO_statements("", "USER.IOSTMT", 0, 1, 1, RH_IOSTMT_KIND_0, &text_), 0u);
    // The field holds zero bytes and not blanks, which shows that an empty name leaves it
    // untouched.
    EXPECT_EQ(chars(last().records.at(0), 82, 8), std::string(8, '\0'));
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"DATA SET USER.IOSTMT WRITTEN"}));
}

TEST_F(ProgramTexts, TheMigrationRequestCarriesItsRecordAndTheInputText)
{
    const HomRecord input = textOf(80, {"IODEVICE ADDRESS=100", "IODEVICE ADDRESS=200"});
    const struct {
        uint32_t kind;
        const uint8_t* input;
        // The bytes of all records together: 240 for the MGI record alone, and 240 + 192 = 432
        // with the input text of 32 + 2 * 80 bytes.
        uint32_t bytes;
        std::vector<std::pair<uint32_t, std::string>> fields;
    } cases[] = {
        {RH_IOSTMT_KIND_0, nullptr, 240, {{8, "OSCONF1 "}, {24, "USER.STMT "}, {208, "YXN"}, {134, "N"}}},
        {RH_IOSTMT_KIND_1, input.data(), 240 + 192, {{16, "OSCONF1 "}, {78, "USER.STMT "}, {190, "SECOND  THIRD   "}}},
        {RH_IOSTMT_KIND_2, nullptr, 240, {{206, "OS"}, {24, "USER.STMT "}, {210, "NY"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        uint8_t* buffer = nullptr;
        // Returns the size of the records without the buffer overhead and allocates the buffer,
        // which the caller must free.
        EXPECT_EQ(rhMGI_fill_inputArea(&buffer, "USER.STMT", "OSCONF1", "X", "SECOND", "THIRD", 1, 0, c.kind, c.input),
                  c.bytes);
        ASSERT_NE(buffer, nullptr);
        const HomRecord mgi(buffer + IOBUF_RECORDS_OFFSET, buffer + IOBUF_RECORDS_OFFSET + c.bytes);
        EXPECT_EQ(chars(mgi, 0, 4), "MGI ");
        // The MGI record keeps its own length of 240 even when text follows, so the text counts as
        // a second record starting there.
        EXPECT_EQ(le_get32(mgi.data() + 4), 240u);
        EXPECT_EQ(le_get32(mgi.data() + 136), 2u) << "optionA";
        for (const auto& [offset, text] : c.fields)
            EXPECT_EQ(chars(mgi, offset, text.size()), text) << offset;
        // This flag tells the host whether an input text follows the record.
        EXPECT_EQ(mgi[210], c.input != nullptr ? 'Y' : 'N');
        if (c.input != nullptr) {
            EXPECT_EQ(HomRecord(mgi.begin() + 240, mgi.end()), input);
        }
        op_freeMem(buffer);
    }
}

TEST_F(ProgramTexts, TheMigrationReturnsTheLastListingThatHoldsLines)
{
    const HomRecord input = textOf(80, {"IODEVICE ADDRESS=100"});
    ASSERT_EQ(
        rhMGI_migrateIO_statements("USER.STMT", "OSCONF1", "", "", "", 0, 0, RH_IOSTMT_KIND_0, input.data(), &text_),
        0u);
    // The application field holds 32 characters of the text.
    EXPECT_EQ(last().application, std::string("HRB_SETTEXT(import io statements)").substr(0, 32));
    ASSERT_EQ(last().records.size(), 2u);
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"IODEVICE ADDRESS=100"}));
    op_freeMem(text_);
    text_ = nullptr;

    // Later listings replace earlier ones, but those without lines are passed over: LAST wins over
    // FIRST, and the empty one behind it does not displace it.
    can(HRB_SETTEXT, {textOf(80, {"FIRST"}), textOf(80, {}), textOf(80, {"LAST"}), textOf(80, {})});
    ASSERT_EQ(rhMGI_migrateIO_statements("USER.STMT", "", "", "", "", 0, 0, RH_IOSTMT_KIND_2, nullptr, &text_), 0u);
    ASSERT_NE(text_, nullptr);
    EXPECT_EQ(linesOf(text_), (std::vector<std::string>{"LAST"}));
}

TEST_F(ProgramTexts, AHostTextThatIsNotWholeIsBadHostDataAndNothingIsKept)
{
    kwbtest::ThrowingFatalEnd fatal;
    // A binary text, which the record conversion passes as it is, claiming
    // a line more than it holds.
    HomRecord shortOfLines = textOf(80, {"ONE", "TWO"});
    shortOfLines[10] = 'Y';
    // Three lines of 80 would need 32 + 240 = 272 bytes, while the record holds 192.
    le_put32(shortOfLines.data() + RH_TXTI_LINES, 3);
    const HomRecord notText = kwbtest::homRecord("HSI ", 64);
    const HomRecord input = textOf(80, {"ID"});
    const struct {
        const char* what;
        uint32_t function;
        // Each request is wrapped to take only the text pointer, so one loop can put broken
        // replies to all three.
        std::function<uint32_t(uint8_t**)> send;
        std::vector<std::vector<HomRecord>> replies;
    } cases[] = {
        {"a deck read",
         HRB_GETTEXT,
         [](uint8_t** text) { return rhCPI_getRUSK("PROC1", text); },
         {{shortOfLines}, {notText}}},
        {"a deck's listing",
         HRB_SETTEXT,
         [&](uint8_t** text) { return rhCPI_putRUSK("PROC1", input.data(), text); },
         {{shortOfLines}, {notText}}},
        {"a migration's listings",
         HRB_SETTEXT,
         [](uint8_t** text) {
             return rhMGI_migrateIO_statements("USER.STMT", "", "", "", "", 0, 0, RH_IOSTMT_KIND_2, nullptr, text);
         },
         {{textOf(80, {"FIRST"}), shortOfLines}}},
    };
    for (const auto& c : cases) {
        for (const std::vector<HomRecord>& reply : c.replies) {
            SCOPED_TRACE(std::string(c.what) + " beginning " +
                         std::string(reinterpret_cast<const char*>(reply[0].data()), 4));
            can(c.function, reply);
            // The host reports success for these replies, so the failure comes from checking the
            // text itself.
            EXPECT_EQ(c.send(&text_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
            EXPECT_EQ(text_, nullptr);
            EXPECT_EQ(rhCPI_holdsReply(), 0);
        }
    }
    // A failed deck keeps its own code, whatever its listing.
    can(HRB_SETTEXT, {shortOfLines}, HOM_FAILED);
    // The host's failure takes precedence over the broken listing, so the code is not
    // RH_RC_BAD_HOST_DATA, but the listing is still withheld.
    EXPECT_EQ(rhCPI_putRUSK("PROC1", input.data(), &text_), 0xA0000008u);
    EXPECT_EQ(text_, nullptr);
}

// A reply buffer in local form of these records.
std::vector<uint8_t> replyOf(const std::vector<HomRecord>& records, uint32_t returnCode)
{
    // Starts with a zeroed header area, so fields not set below read as zero.
    std::vector<uint8_t> reply(IOBUF_RECORDS_OFFSET, 0);
    for (const HomRecord& r : records)
        reply.insert(reply.end(), r.begin(), r.end());
    uint8_t* hrb = reply.data() + IOBUF_HRB_OFFSET;
    le_put32(hrb + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    // The size covers the records only, without the header area in front of them.
    le_put32(hrb + HRB_DATA_SIZE, static_cast<uint32_t>(reply.size() - IOBUF_RECORDS_OFFSET));
    le_put32(hrb + HRB_RETURN_CODE, returnCode);
    return reply;
}

class TakingAText : public kwbtest::RhTest {};

TEST_F(TakingAText, OnlyTheTextBehindTheFirstRecordOfAGoodReply)
{
    const HomRecord first = kwbtest::homRecord("OCI ", 64);
    // Two lines of eight characters: 32 + 16 = 48 bytes.
    const HomRecord text = textOf(8, {"ONE", "TWO"});
    const struct {
        const char* what;
        std::vector<uint8_t> reply;
        bool taken;
    } cases[] = {
        {"return code 8", replyOf({first, text}, 8), false},
        {"return code 4", replyOf({first, text}, 4), true},
        {"no data", replyOf({}, 0), false},
        {"the text first", replyOf({text, first}, 0), false},
        {"only the first record", replyOf({first}, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t* out = reinterpret_cast<uint8_t*>(1);
        // The result is 0 whether or not a text was taken. A caller can tell only by the pointer
        // and has to set it to null beforehand.
        EXPECT_EQ(rh_takeTXTI(c.reply.data(), &out), 0);
        if (!c.taken) {
            EXPECT_EQ(out, reinterpret_cast<uint8_t*>(1)) << "left alone";
            continue;
        }
        // The text handed out is a separate allocation, which is why it is freed here while the
        // reply stays with its vector.
        ASSERT_NE(out, reinterpret_cast<uint8_t*>(1));
        EXPECT_EQ(linesOf(out), (std::vector<std::string>{"ONE", "TWO"}));
        op_freeMem(out);
    }

    // A text whose lines run past it is the host's bad data.
    HomRecord longer = text;
    // Three lines would need 32 + 24 = 56 bytes, eight more than the record has.
    le_put32(longer.data() + RH_TXTI_LINES, 3);
    const std::vector<uint8_t> bad = replyOf({first, longer}, 0);
    kwbtest::ThrowingFatalEnd fatal;
    uint8_t* out = nullptr;
    EXPECT_EQ(rh_takeTXTI(bad.data(), &out), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(out, nullptr);
}

} // namespace

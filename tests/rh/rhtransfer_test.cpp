// The export and import of a UPKO as text and the master configuration
// file's download, upload and deletion, over the HOM server stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "hi/rhtxti.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "upko_fixture.h"

namespace {

using kwbtest::homRecord;
using kwbtest::txtiRecord;

// A request buffer holding these records from 1004.
std::vector<uint8_t> bufferOf(const std::vector<HomRecord>& records)
{
    // Everything before the records, the HRB included, stays zero; a test that needs a name there
    // passes it to the call.
    std::vector<uint8_t> buffer(IOBUF_RECORDS_OFFSET, 0);
    for (const HomRecord& r : records)
        buffer.insert(buffer.end(), r.begin(), r.end());
    // Adds the part of the overhead that lies behind the records, so the total is IOBUF_OVERHEAD
    // plus the record bytes.
    buffer.resize(buffer.size() + IOBUF_OVERHEAD - IOBUF_RECORDS_OFFSET, 0);
    return buffer;
}

class Transfer : public kwbtest::UpkoRequestTest {};

TEST_F(Transfer, AnExportWithAWarningShowsItsMessagesAndHandsBackTheReply)
{
    // Return code 4 is a warning: the export still returns 0 and keeps the reply. The same kind of
    // record with return code 8 below is a failure and leaves no reply.
    can(canned(HRB_GETTEXT, {txtiRecord(2, 80)}, 4, {"CBDE001W exported with defaults"}));
    ASSERT_EQ(rhIOI_ExportUPKO(UPKO, &reply_), 0u);
    ASSERT_NE(reply_, nullptr);
    // The caller gets the whole reply buffer, so the records start at their usual offset in it,
    // and the caller has to free it with op_freeMem.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply_) + IOBUF_RECORDS_OFFSET, 4), "TXTI");
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(last().application, "HRB_GETTEXT(HRB_UPKO)");
    EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, 17), UPKO);
    EXPECT_NE(kwbtest::imtText().find("pTXTI->TXTIBIN    = N"), std::string::npos);

    // A failure drops the reply whatever it holds.
    op_freeMem(reply_);
    // Without this the freed address would remain in reply_, and the null check below could not
    // tell whether the export had handed out a buffer.
    reply_ = nullptr;
    can(canned(HRB_GETTEXT, {txtiRecord(1, 80)}, 8));
    EXPECT_NE(rhIOI_ExportUPKO(UPKO, &reply_), 0u);
    EXPECT_EQ(reply_, nullptr);

    // So does a reply that holds no text: the host's bad data.
    can(canned(HRB_GETTEXT, {homRecord("PRI ", 220)}));
    EXPECT_EQ(rhIOI_ExportUPKO(UPKO, &reply_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(reply_, nullptr);
    EXPECT_NE(kwbtest::imtText().find("rhIOI_ExportUPKO: unsafe - refused"), std::string::npos);
}

TEST_F(Transfer, ADownloadWithoutDataOrWithoutItsTextGivesANullBuffer)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(canned(HRB_GETTEXT));
    // A return of 0 does not promise a buffer: a host without data gives 0 and null, so a caller
    // has to test the pointer too.
    ASSERT_EQ(rhIOI_MCFDownload(UPKO, &reply_), 0u);
    EXPECT_EQ(reply_, nullptr);
    EXPECT_EQ(last().object, HRB_MCF);
    EXPECT_EQ(last().application, "HRB_GETTEXT(HRB_MCF)");

    can(canned(HRB_GETTEXT, {homRecord("MCFI", 256), txtiRecord(3, 16)}));
    ASSERT_EQ(rhIOI_MCFDownload(UPKO, &reply_), 0u);
    ASSERT_NE(reply_, nullptr);
    // The text is looked for directly behind the MCFI record, whose 256 bytes are the offset added
    // here.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply_) + IOBUF_RECORDS_OFFSET + 256, 4), "TXTI");
    op_freeMem(reply_);
    reply_ = nullptr;

    // The first record must be an MCFI and the second a TXTI. The cases break this with the text
    // in first place, with nothing in second place, and with another MCFI there.
    const struct {
        std::vector<HomRecord> records;
        const char* line;
    } cases[] = {
        {{txtiRecord(1, 16)}, "rhIOI_MCFDownload: received output is not an MCFI!"},
        {{homRecord("MCFI", 256)}, "rhIOI_MCFDownload: received output contains no TXTI!"},
        {{homRecord("MCFI", 256), homRecord("MCFI", 256)}, "rhIOI_MCFDownload: received output contains no TXTI!"},
    };
    // A block framed wrongly is dropped, not handed on to be written.
    for (const auto& c : cases) {
        can(canned(HRB_GETTEXT, c.records));
        uint8_t* reply = nullptr;
        EXPECT_EQ(rhIOI_MCFDownload(UPKO, &reply), 0u);
        EXPECT_EQ(reply, nullptr) << c.line;
        EXPECT_NE(kwbtest::imtText().find(c.line), std::string::npos) << c.line;
    }
}

TEST_F(Transfer, AnUploadReturnsItsOwnFailureOrElseTheClosesCode)
{
    // A good close does not hide the upload's 8, and after a good upload the close's 12 is what
    // the caller sees.
    const struct {
        uint32_t upload;
        uint32_t close;
        uint32_t expected;
    } cases[] = {{8, 0, 8}, {0, 12, 12}, {0, 0, 0}};
    for (const auto& c : cases) {
        std::vector<uint8_t> buffer = bufferOf({homRecord("MCFI", 256), txtiRecord(2, 16)});
        can(canned(HRB_SETTEXT, {}, c.upload));
        if (c.close != 0)
            can(canned(HRB_CLOSE, {}, c.close));
        // Clears earlier requests, so that sent() holds just this upload's sequence and index 1 is
        // the HRB_SETTEXT.
        host_.server().clearLog();
        const uint32_t rc = rhIOI_MCFUpload(buffer.data(), UPKO, 0);
        // Only the low 16 bits are compared with the host's return code; the upper half may carry
        // more.
        EXPECT_EQ(rc & 0xFFFF, c.expected) << c.upload << " " << c.close;
        std::vector<uint32_t> functions;
        for (const HomLoggedRequest& r : sent())
            functions.push_back(r.function);
        // Opened for the upload and closed after it, whatever its outcome.
        EXPECT_EQ(functions, (std::vector<uint32_t>{HRB_OPEN, HRB_SETTEXT, HRB_CLOSE}));
        const HomLoggedRequest& upload = sent()[1];
        EXPECT_EQ(upload.object, HRB_MCF);
        EXPECT_EQ(upload.records.size(), 2u);
        EXPECT_EQ(hrbText(upload, HRB_USE_UPKO, 17), UPKO);
    }
    // Already open: the upload alone.
    std::vector<uint8_t> buffer = bufferOf({homRecord("MCFI", 256), txtiRecord(2, 16)});
    can(canned(HRB_SETTEXT));
    host_.server().clearLog();
    // The last argument says that the file is already open; the call then sends neither HRB_OPEN
    // nor HRB_CLOSE.
    EXPECT_EQ(rhIOI_MCFUpload(buffer.data(), UPKO, 1), 0u);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(Transfer, AnUploadsMessagesAreShownOnceWhetherItFailsOrWarns)
{
    for (uint32_t returnCode : {8u, 4u}) {
        // Emptied for each pass, or the second would count the first one's message as well.
        shown_.clear();
        std::vector<uint8_t> buffer = bufferOf({homRecord("MCFI", 256), txtiRecord(1, 16)});
        can(canned(HRB_SETTEXT, {}, returnCode, {"CBDM001W about the upload"}));
        rhIOI_MCFUpload(buffer.data(), UPKO, 1);
        EXPECT_EQ(shown_.size(), 1u) << returnCode;
    }
}

TEST_F(Transfer, AnImportSendsExactlyItsDescriptionAndText)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The PRI record at the end is a decoy: the import must stop after the description and its
    // text and send two records, not three.
    std::vector<uint8_t> buffer = bufferOf({homRecord("ITI ", 972), txtiRecord(2, 80), homRecord("PRI ", 220)});
    can(canned(HRB_SETTEXT));
    ASSERT_EQ(rhIOI_ImportUPKO(buffer.data()), 0u);
    EXPECT_EQ(last().application, "HRB_SETTEXT(UPKO)");
    EXPECT_EQ(last().object, HRB_UPKO);
    ASSERT_EQ(last().records.size(), 2u);
    EXPECT_EQ(last().records[0].size(), 972u);
    // A head of 32 bytes and two lines of 80.
    EXPECT_EQ(last().records[1].size(), 32u + 160);
    // The import is given no name, and the name field goes out as binary zeros, not blanks.
    EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, HRB_USE_UPKO_LEN), std::string(HRB_USE_UPKO_LEN, '\0'));

    // The same two kinds of record in the wrong order. This buffer comes from the program itself,
    // so it is an internal failure, whereas a badly framed reply is treated as the host's bad
    // data.
    std::vector<uint8_t> wrong = bufferOf({txtiRecord(2, 80), homRecord("ITI ", 972)});
    EXPECT_INTERNAL_FAILURE(rhIOI_ImportUPKO(wrong.data()));
}

TEST_F(Transfer, ADeleteSendsTheNameWithoutRecords)
{
    can(canned(HRB_IDELETE));
    EXPECT_EQ(rhIOI_MCFDelete(UPKO), 0u);
    EXPECT_EQ(last().object, HRB_MCF);
    EXPECT_EQ(last().application, "HRB_IDELETE(HRB_MCF)");
    EXPECT_TRUE(last().records.empty());
}

} // namespace

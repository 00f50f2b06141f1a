// The replies read record by record: the discovery area after its leading
// list records, the copy result kept from its request, and the end of
// either.
#include "callpath_fixture.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/rhresult.h"
#include "support/assert_hook.h"

namespace kwbtest {
namespace {

// An output buffer of these records in local form, as a reply leaves it.
uint8_t* replyOf(const std::vector<HomRecord>& records)
{
    // The records lie back to back without padding, so the data size is the plain sum of their
    // lengths.
    uint32_t size = 0;
    for (const HomRecord& r : records)
        size += static_cast<uint32_t>(r.size());
    // The caller owns the buffer and releases it with op_freeMem.
    auto* buffer = static_cast<uint8_t*>(op_allocMem(size + IOBUF_OVERHEAD));
    rhInitHRB(buffer + IOBUF_HRB_OFFSET, HRB_QUERY, HRB_PROC);
    // The size counts the records alone, not the overhead. The reader finds the end of the data by
    // it.
    le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    uint32_t at = IOBUF_RECORDS_OFFSET;
    for (const HomRecord& r : records) {
        std::memcpy(buffer + at, r.data(), r.size());
        at += static_cast<uint32_t>(r.size());
    }
    return buffer;
}

// What each read gives until the end.
std::vector<int32_t> readAll(const std::function<int32_t(int32_t*, void*, uint32_t)>& next)
{
    std::vector<int32_t> answers;
    // The bound keeps a reader that never reports the end from hanging the test; the answers then
    // differ from the expected list.
    for (int i = 0; i < 10; ++i) {
        // The 7 here and the 5s below are values no read is expected to leave, so an output that
        // was not written is noticed.
        int32_t result = 7;
        int32_t record[4] = {5, 5, 5, 5};
        const int32_t answer = next(&result, record, sizeof record);
        answers.push_back(answer);
        // At the end the answer is -1, the result 0 and the first word of the record -1. Before
        // that each answer is expected to come with result -1, so this helper suits only areas
        // without recognised records.
        if (answer == -1) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(record[0], -1);
            break;
        }
        EXPECT_EQ(result, -1);
    }
    return answers;
}

class ResultAreas : public CallPathTest {};

TEST_F(ResultAreas, TheDiscoveryAreaSkipsItsLeadingListRecordsAtEachReset)
{
    // "HSI " is not recognised and answers -2, which makes it a marker for where reading starts.
    // The list records before it take 16 + 8 + 24 = 48 = 0x30 bytes in the first case and 3 x 16
    // in the second. In the third, "LSHI" comes after the marker, so it is read like other
    // records, at 0x40.
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
        std::vector<int32_t> answers;
        const char* traced;
    } cases[] = {
        {"the three list records lead",
         {homRecord("LSHI", 16), homRecord("LSRI", 8), homRecord("LSCI", 24), homRecord("HSI ", 64)},
         {-2, -1},
         "unrecognized HOM record at offset 0030"},
        {"in another order and repeated",
         {homRecord("LSCI", 16), homRecord("LSHI", 16), homRecord("LSCI", 16), homRecord("HSI ", 64)},
         {-2, -1},
         "unrecognized HOM record at offset 0030"},
        {"a list record after another one is read",
         {homRecord("HSI ", 64), homRecord("LSHI", 16)},
         {-2, -2, -1},
         "unrecognized HOM record at offset 0040"},
        {"nothing but list records", {homRecord("LSHI", 16), homRecord("LSRI", 16)}, {-1}, nullptr},
        {"an empty area", {}, {-1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t* area = replyOf(c.records);
        rhNubo_SetHOMArea(&area);
        EXPECT_EQ(readAll(rhNubo_NextHOMRecord), c.answers);
        // The reset returns to the first record after the leading lists, not to the start of the
        // area, so both passes give the same answers.
        rhNubo_ResetHOMArea();
        EXPECT_EQ(readAll(rhNubo_NextHOMRecord), c.answers);
        if (c.traced) {
            EXPECT_NE(trace().find(c.traced), std::string::npos);
        }
        // The area still belongs to the test after it was set, and the next round sets a new one.
        op_freeMem(area);
    }
}

TEST_F(ResultAreas, ARecordNotWholeWithinTheDataIsTheHostsBadDataAndEndsTheReading)
{
    ThrowingFatalEnd fatal;
    // Changes only the length the record states; the bytes in the buffer stay as many as before.
    auto withLength = [](HomRecord r, uint32_t length) {
        le_put32(r.data() + HOMREC_LENGTH, length);
        return r;
    };
    // In the first case the second record starts at 64 and claims 65 bytes, ending at 129 where
    // the data ends at 128. A length of 4 does not even cover type and length. A length of 0 would
    // keep the skipping of list records on the same spot for ever.
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
        std::vector<int32_t> answers;
    } cases[] = {
        {"reaching beyond the data", {homRecord("HSI ", 64), withLength(homRecord("HSI ", 64), 65)}, {-2}},
        {"shorter than a record's envelope", {withLength(homRecord("HSI ", 64), 4)}, {}},
        {"among the leading list records", {homRecord("LSHI", 16), withLength(homRecord("LSRI", 16), 0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t* area = replyOf(c.records);
        rhNubo_SetHOMArea(&area);
        // The second pass shows that a reset brings back the same answers, the bad-data one
        // included.
        for (int pass = 0; pass < 2; ++pass) {
            int32_t result = 0;
            int32_t record = 0;
            for (const int32_t answer : c.answers)
                EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), answer);
            EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), RH_RC_BAD_HOST_DATA);
            // Nothing after it is read: the area is at its end.
            EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), -1);
            rhNubo_ResetHOMArea();
        }
        EXPECT_NE(trace().find("is not whole within the data"), std::string::npos);
        op_freeMem(area);
    }
}

TEST_F(ResultAreas, TheCopyResultStaysFromItsRequestUntilReleased)
{
    ThrowingFatalEnd fatal;
    // An empty copy result ends at once.
    EXPECT_EQ(readAll(rhCpy_next), (std::vector<int32_t>{-1}));
    HomCanned copy;
    copy.match.function = HRB_COPY;
    copy.records = {homRecord("HSI ", 64), homRecord("HSI ", 64)};
    copy.returnCode = HOM_WARNING;
    copy.messages = {"copied"};
    // Good for one request, so it is spent by the first copy and cannot answer the failing one at
    // the end.
    copy.uses = 1;
    server_->can(std::move(copy));
    std::vector<uint8_t> in = request(HRB_COPY, HRB_DEV);
    // The warning comes back as 0, and its records are kept for rhCpy_next.
    EXPECT_EQ(rhCpy_call(in.data(), 0), 0u);
    // Its message is shown once, by the copy itself; show-all is as it was.
    EXPECT_EQ(g_displayed, std::vector<int32_t>{0});
    EXPECT_EQ(getShowAllMsgs(), 1);
    EXPECT_EQ(server_->requests().back().function, static_cast<uint32_t>(HRB_COPY));
    EXPECT_EQ(readAll(rhCpy_next), (std::vector<int32_t>{-2, -2, -1}));
    // Goes back to the first record of the reply already held; nothing is sent again.
    rhCpy_resetHOBOffset();
    EXPECT_EQ(readAll(rhCpy_next), (std::vector<int32_t>{-2, -2, -1}));
    // A second copy before the release is misuse.
    in = request(HRB_COPY, HRB_DEV);
    // The first result is still held, so taking another would lose it. The release below makes the
    // next copy possible.
    EXPECT_INTERNAL_FAILURE(rhCpy_call(in.data(), 0));
    EXPECT_EQ(rhCpy_release(), 0);
    // A failed copy keeps its reply for the caller to release, unread.
    can(HRB_COPY, HOM_FAILED);
    in = request(HRB_COPY, HRB_DEV);
    // The low half is the host's code 8; the high bits make the value negative when taken as
    // signed. The reply is still held, so a release is due after a failure as well.
    EXPECT_EQ(rhCpy_call(in.data(), 0), 0xC0000008u);
    EXPECT_EQ(readAll(rhCpy_next), (std::vector<int32_t>{-1}));
    EXPECT_EQ(rhCpy_release(), 0);
}

TEST_F(ResultAreas, ARecognisedRecordComesAsItsLHRecordUnlessItIsLargerThanTheCallers)
{
    HomRecord osi = homRecord("OSI ", 76);
    std::memcpy(osi.data() + 8, "DRSITE1 ", 8);
    // The three records give the three outcomes in turn: translated, too large for the caller, and
    // not recognised.
    uint8_t* area = replyOf({osi, homRecord("DVI ", 140), homRecord("HSI ", 64)});
    rhNubo_SetHOMArea(&area);
    int32_t result = 0;
    LHOSI record{};
    // Answer 0 means that the record was translated, and the result then tells its LH type. The
    // blank after the name in the host's field is gone from szId.
    EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), 0);
    EXPECT_EQ(result, LHT_OSI);
    EXPECT_STREQ(record.szId, "DRSITE1");
    // The size passed is that of an LHOSI. The larger record is given up with -2, and the next
    // call goes on behind it.
    EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), -2) << "an LHDVI is larger than an LHOSI";
    EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), -2);
    EXPECT_EQ(rhNubo_NextHOMRecord(&result, &record, sizeof record), -1);
    op_freeMem(area);
}

} // namespace
} // namespace kwbtest

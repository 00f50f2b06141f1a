/*
 * Builds host replies in memory and walks them through a result context: create it over a reply,
 * seek to the first record, step record by record, free it. The walk must stop at the reply's
 * record count or at the end of the buffer, whichever comes first. Implied-change records can be
 * handed over to the separate rhIDI walk, which lives outside the context and needs its own
 * release. Stepping or looking ahead before the seek is an internal failure.
 */
#include "hi/rhctxt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::localRecord;

class ResultContext : public kwbtest::RhTest {
protected:
    // A reply buffer of the records (op_allocMem, as the call path gives
    // it) whose request block counts `count` of them; its size in *size.
    static uint8_t* reply(const std::vector<std::vector<uint8_t>>& records, uint32_t count, size_t* size)
    {
        size_t bytes = 0;
        for (const auto& r : records)
            bytes += r.size();
        *size = IOBUF_OVERHEAD + bytes;
        // No test frees this buffer itself: once it is given to rhCtxt_create, the tests free the
        // context alone.
        auto* buffer = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(*size)));
        uint8_t* at = buffer + IOBUF_RECORDS_OFFSET;
        for (const auto& r : records) {
            std::memcpy(at, r.data(), r.size());
            at += r.size();
        }
        rhInitHRB(buffer + IOBUF_HRB_OFFSET, HRB_GET, HRB_DEV);
        // The count is taken from the caller and not from the records, so a test can claim 0 with
        // one record present, or 1000000 with two. The data size below stays the true sum of the
        // record bytes, without IOBUF_OVERHEAD.
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR, count);
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(bytes));
        return buffer;
    }
};

TEST_F(ResultContext, HandsOutEachRecordAsItsLHRecordThenEnds)
{
    std::vector<uint8_t> dvi = localRecord("DVI ", 128);
    // Offset 8 is the first field behind the four type characters and the four-byte length.
    le_put32(&dvi[8], 0x0B000000);
    std::vector<uint8_t> cpi = localRecord("CPI ", 240);
    le_put32(&cpi[8], 0x4A);
    size_t size = 0;
    uint8_t* ctxtReply = reply({dvi, localRecord("HSI ", 64), cpi}, 3, &size);
    rhCtxt* ctxt = rhCtxt_create(ctxtReply, size);
    rhCtxt_seekToFirst(ctxt);
    EXPECT_EQ(rhCtxt_count(ctxt), 3u);

    struct Step {
        int32_t type;
        // A record without an LH form, here HSI, still takes one step: its type is -1, its size 0
        // and its pointer null. The end of the walk is 0 instead, so a caller must not stop at -1.
        uint32_t size;
    } steps[] = {{LHT_DVI, sizeof(LHDVI)}, {-1, 0}, {LHT_CPI, sizeof(LHCPI)}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.type);
        // Looking ahead does not move the walk: the step that follows yields the same type.
        EXPECT_EQ(rhCtxt_lookahead(ctxt), s.type);
        int32_t type = 0;
        ASSERT_EQ(rhCtxt_nextLHObj(ctxt, &type), 1);
        EXPECT_EQ(type, s.type);
        uint32_t lhSize = 99;
        const void* lh = rhCtxt_LHObj(ctxt, &lhSize);
        EXPECT_EQ(lhSize, s.size);
        EXPECT_EQ(lh != nullptr, s.type != -1);
    }
    uint32_t lhSize = 0;
    // The last record stays current after the loop, so it can still be read although nothing
    // follows it.
    EXPECT_EQ(static_cast<const LHCPI*>(rhCtxt_LHObj(ctxt, &lhSize))->ulChpid, 0x4A);
    EXPECT_EQ(rhCtxt_lookahead(ctxt), 0) << "after the last";
    int32_t type = 7;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
    EXPECT_EQ(ctxt, nullptr);
}

TEST_F(ResultContext, AReplyWithoutRecordsOrWithRecordsBeyondItEndsAtOnce)
{
    size_t size = 0;
    // One whole record of 128 bytes lies in the buffer, but the count of 0 governs and nothing is
    // handed out.
    uint8_t* noneReply = reply({localRecord("DVI ", 128)}, 0, &size);
    rhCtxt* none = rhCtxt_create(noneReply, size);
    rhCtxt_seekToFirst(none);
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(none, &type), 0);
    rhCtxt_free(&none);

    // A null reply of size 0 is a valid input and behaves as a reply without records.
    rhCtxt* empty = rhCtxt_create(nullptr, 0);
    rhCtxt_seekToFirst(empty);
    EXPECT_EQ(rhCtxt_count(empty), 0u);
    EXPECT_EQ(rhCtxt_nextLHObj(empty, &type), 0);
    rhCtxt_free(&empty);

    // The count claims a million records, the second record's length runs
    // past the buffer: only the first is handed out.
    std::vector<uint8_t> longer = localRecord("DVI ", 128);
    le_put32(&longer[4], 0x7FFFFFF0);
    uint8_t* brokenReply = reply({localRecord("DVI ", 128), longer}, 1000000, &size);
    rhCtxt* broken = rhCtxt_create(brokenReply, size);
    rhCtxt_seekToFirst(broken);
    EXPECT_EQ(rhCtxt_nextLHObj(broken, &type), 1);
    EXPECT_EQ(rhCtxt_nextLHObj(broken, &type), 0);
    rhCtxt_free(&broken);
}

TEST_F(ResultContext, ImpliedChangesAmongTheRecordsGoOverToTheImpliedChangeWalk)
{
    auto idi = [](uint32_t number) {
        std::vector<uint8_t> r = localRecord("IDI ", 124);
        // These host offsets do not map one to one: the object type at 12 is read back as
        // alField0[2], the number at 24 as lField24.
        le_put32(&r[8], HRB_DELETE);
        le_put32(&r[12], HRB_DEV);
        le_put32(&r[24], number);
        return r;
    };
    // A third one runs past the buffer: the walk, and so the count, ends
    // before it.
    std::vector<uint8_t> past = idi(3);
    le_put32(&past[4], 0x7FFFFFF0);
    size_t size = 0;
    uint8_t* held =
        reply({localRecord("CUI ", 124), idi(0x0B000000), localRecord("DVI ", 128), idi(0x0C000000), past}, 5, &size);
    rhCtxt* ctxt = rhCtxt_create(held, size);
    rhCtxt_seekToFirst(ctxt);
    // The two whole IDI records are picked out from between the CUI and the DVI, which are not
    // counted.
    ASSERT_EQ(rhCtxt_handOverImplied(ctxt), 2u);
    EXPECT_TRUE(rhFamily_impliedHeld());
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0) << "the context holds no records now";
    rhCtxt_free(&ctxt);
    // The implied changes come back in reply order with their object type kept.
    for (uint32_t number : {0x0B000000u, 0x0C000000u}) {
        LHIDI record{};
        ASSERT_EQ(rhIDI_next(&record), 0);
        EXPECT_EQ(static_cast<uint32_t>(record.lField24), number);
        EXPECT_EQ(record.alField0[2], static_cast<int32_t>(HRB_DEV));
    }
    EXPECT_EQ(rhIDI_release(), 0);

    // Without one the context keeps its reply and nothing is held.
    uint8_t* kept = reply({localRecord("CUI ", 124)}, 1, &size);
    ctxt = rhCtxt_create(kept, size);
    rhCtxt_seekToFirst(ctxt);
    EXPECT_EQ(rhCtxt_handOverImplied(ctxt), 0u);
    EXPECT_FALSE(rhFamily_impliedHeld());
    // A hand-over that finds nothing leaves the walk where it was, at the first record.
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 1);
    EXPECT_EQ(type, LHT_CUI);
    rhCtxt_free(&ctxt);
}

TEST_F(ResultContext, StepsBeforeSeekingAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd hook;
    size_t size = 0;
    uint8_t* ctxtReply = reply({}, 0, &size);
    rhCtxt* ctxt = rhCtxt_create(ctxtReply, size);
    int32_t type = 0;
    // No rhCtxt_seekToFirst has run yet, so even an empty reply may not be stepped through.
    EXPECT_INTERNAL_FAILURE(rhCtxt_nextLHObj(ctxt, &type));
    EXPECT_INTERNAL_FAILURE(rhCtxt_lookahead(ctxt));
    rhCtxt_free(&ctxt);
    // The first free has set ctxt to null, and freeing a null context is an internal failure.
    EXPECT_INTERNAL_FAILURE(rhCtxt_free(&ctxt));
}

} // namespace

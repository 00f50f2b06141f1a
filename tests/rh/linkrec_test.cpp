/*
 * Checks how host link records of the types CII, CXI and CX2 are expanded into the LH structures,
 * whose texts are terminated and whose entries are wider. listRecord builds the input,
 * rhLinkRecordLHSize tells the size of the result and rhExpandLinkRecord returns it in memory that
 * the test frees with op_freeMem. Counts that do not fit the record, wrong types and records cut
 * short are tried as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::localRecord;
using kwbtest::putText;

// The host offset of the count of each list record type.
uint32_t countOffset(const char* type)
{
    return std::strcmp(type, "CII ") == 0 ? 12 : std::strcmp(type, "CXI ") == 0 ? 24 : 128;
}

// A list record of `entries` entries, names "N<k>" and numbers 100 + k.
std::vector<uint8_t> listRecord(const char* type, uint32_t entries)
{
    const uint32_t count = countOffset(type);
    // Room for at least four entries is kept, so a CX2 record of one entry is 128 + 4 + 4 * 12 =
    // 180 bytes long.
    std::vector<uint8_t> r = localRecord(type, count + 4 + 12 * std::max(entries, 4u));
    le_put32(&r[count], entries);
    for (uint32_t k = 0; k < entries; ++k) {
        // Names fill eight characters: N0 takes six blanks, N10 takes five.
        putText(r, count + 4 + 12 * k, "N" + std::to_string(k) + std::string(k < 10 ? 6 : 5, ' '));
        le_put32(&r[count + 4 + 12 * k + 8], 100 + k);
    }
    return r;
}

class LinkRecord : public kwbtest::RhTest {};

TEST_F(LinkRecord, SizedForFourEntriesThenSixteenBytesEach)
{
    struct Case {
        const char* type;
        uint32_t entries;
        uint32_t size;
    } cases[] = {{"CII ", 0, 80},  {"CII ", 4, 80},  {"CII ", 5, 96},  {"CII ", 10, 176},
                 {"CXI ", 0, 96},  {"CXI ", 4, 96},  {"CXI ", 6, 128}, {"CX2 ", 1, 196},
                 {"CX2 ", 4, 196}, {"CX2 ", 7, 244}, {"CX2 ", 12, 324}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> r = listRecord(c.type, c.entries);
        EXPECT_EQ(rhLinkRecordLHSize(r.data()), c.size) << c.type << c.entries;
        auto* lh = static_cast<uint8_t*>(rhExpandLinkRecord(r.data()));
        // Works the offset of the count back from the size: for a CII of 10 entries, 176 - 4 - 16
        // * 10 = 12.
        const uint32_t lhCount = c.size - 4 - 16 * std::max(c.entries, 4u);
        EXPECT_EQ(le_get32(lh + lhCount), c.entries) << c.type;
        if (c.entries > 0) {
            // Entries of all three types are read as LHCX2ENTRY, which holds only while they share
            // its layout.
            const auto* last = reinterpret_cast<const LHCX2ENTRY*>(lh + lhCount + 4) + (c.entries - 1);
            EXPECT_STREQ(last->szName, ("N" + std::to_string(c.entries - 1)).c_str()) << c.type;
            EXPECT_EQ(last->ulNr, 100 + c.entries - 1) << c.type;
        }
        op_freeMem(lh);
    }
}

TEST_F(LinkRecord, HeaderKeyAndPathGroupsGoToTheirFields)
{
    std::vector<uint8_t> r = listRecord("CX2 ", 2);
    le_put32(&r[8], HRB_CHPID);
    putText(r, 12, "PROC1   ");
    le_put32(&r[20], 3);
    for (uint32_t k = 0; k < 5; ++k) {
        // Every group gets its own code, name and number, so that a mix-up shows. The 16 bytes of
        // a group grow to 20, as its name goes from 8 to 12 bytes: the first group has its code at
        // 28, its name at 32 and its number at 44.
        le_put32(&r[24 + 16 * k], 28 + k);
        putText(r, 28 + 16 * k, "P" + std::to_string(k) + "      ");
        le_put32(&r[36 + 16 * k], 40 + k);
    }
    auto* cx2 = static_cast<LHCX2*>(rhExpandLinkRecord(r.data()));
    const auto* bytes = reinterpret_cast<const uint8_t*>(cx2);
    EXPECT_STREQ(cx2->szType, "CX2");
    EXPECT_EQ(cx2->lObjCode, static_cast<int32_t>(HRB_CHPID));
    EXPECT_STREQ(cx2->szKey, "PROC1");
    // Read by offset, because in a CX2 ulKeyNr holds the first group's 40 and not this 3 from the
    // record's head; in a CXI it is the head's number.
    EXPECT_EQ(le_get32(bytes + 24), 3u);
    for (uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(le_get32(bytes + 28 + 20 * k), 28 + k) << k;
        EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 32 + 20 * k), ("P" + std::to_string(k)).c_str()) << k;
        EXPECT_EQ(le_get32(bytes + 44 + 20 * k), 40 + k) << k;
    }
    // The first group's code and number are the channel subsystem's.
    EXPECT_EQ(cx2->ulKeyNr, 40u);
    EXPECT_EQ(cx2->ulCount, 2u);
    EXPECT_STREQ(cx2->aEntries[1].szName, "N1");
    op_freeMem(cx2);

    std::vector<uint8_t> x = listRecord("CXI ", 1);
    le_put32(&x[8], HRB_PART);
    putText(x, 12, "PROC2   ");
    le_put32(&x[20], 1);
    auto* cxi = static_cast<LHCXI*>(rhExpandLinkRecord(x.data()));
    EXPECT_STREQ(cxi->szType, "CXI");
    EXPECT_EQ(cxi->lObjCode, static_cast<int32_t>(HRB_PART));
    EXPECT_STREQ(cxi->szKey, "PROC2");
    EXPECT_EQ(cxi->ulKeyNr, 1u);
    EXPECT_EQ(cxi->aEntries[0].ulNr, 100u);
    op_freeMem(cxi);
}

// The host's count is outside input: a count beyond the record takes the
// entries that lie inside it and sizes nothing more.
TEST_F(LinkRecord, CountBeyondTheRecordTakesTheEntriesThere)
{
    for (uint32_t count : {7u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::vector<uint8_t> r = listRecord("CII ", 6);
        le_put32(&r[12], count);
        // The six entries present give 16 + 16 * 6 = 112 bytes; a believed count of 7 would give
        // 128.
        EXPECT_EQ(rhLinkRecordLHSize(r.data()), 112u) << count;
        auto* cii = static_cast<LHCII*>(rhExpandLinkRecord(r.data()));
        EXPECT_EQ(cii->ulCount, 6u) << count;
        op_freeMem(cii);
    }
    // A part of an entry at the end is not an entry.
    std::vector<uint8_t> r = listRecord("CII ", 5);
    // One byte less than five entries: 75 - 16 = 59 bytes hold four whole entries of 12.
    le_put32(&r[4], 16 + 12 * 5 - 1);
    auto* cii = static_cast<LHCII*>(rhExpandLinkRecord(r.data()));
    EXPECT_EQ(cii->ulCount, 4u);
    op_freeMem(cii);
}

TEST_F(LinkRecord, OtherTypesAndShortRecordsAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd hook;
    std::vector<uint8_t> other = localRecord("PLI ", 52);
    EXPECT_INTERNAL_FAILURE(rhExpandLinkRecord(other.data()));
    // The count of a CX2 ends at byte 132, so a length of 131 cuts it off; sizing and expanding
    // both refuse that.
    std::vector<uint8_t> shorter = localRecord("CX2 ", 131);
    EXPECT_INTERNAL_FAILURE(rhExpandLinkRecord(shorter.data()));
    EXPECT_INTERNAL_FAILURE(rhLinkRecordLHSize(shorter.data()));
}

} // namespace

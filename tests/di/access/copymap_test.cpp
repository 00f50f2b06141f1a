// The copy mapping record's bytes: header, UPKO name (rewritten for a Hollo
// host), partition entries and the entries of the copied CHPIDs.
#include "di/copymap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhver.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/pools_fixture.h"

namespace {

// Fixture that owns at most one mapping record at a time. build() frees the last record before it
// makes the next, so a pointer it returned is dead after the following build() or after TearDown,
// and a test has to finish its checks on one record before it asks for another.
class CopyMap : public kwbtest::PoolsTest {
protected:
    void TearDown() override
    {
        op_freeMem(record_);
        // The session's HSI and the UPKO name are set through free functions and not held by the
        // fixture, so they are reset here before hsi_ goes away with the test object.
        rhSetSessionHSI(nullptr);
        fMgmt_setUPKOName("");
        PoolsTest::TearDown();
    }
    // The count is a parameter of its own because it is the number of entries with a target, not
    // the length of the list: three CHPIDs, one of them with target -1, go with a count of 2.
    const uint8_t* build(const std::vector<ChpidMapEntry>& chpids, int32_t count,
                         const std::vector<PartitionMapEntry>& parts)
    {
        op_freeMem(record_);
        record_ = copymap_new(static_cast<int32_t>(chpids.size()), count, chpids.data(),
                              static_cast<int32_t>(parts.size()), parts.data());
        return record_;
    }
    static std::string text(const uint8_t* at, size_t n) { return std::string(reinterpret_cast<const char*>(at), n); }
    void hollo(bool on)
    {
        // The block is rebuilt from zero, so nothing from an earlier call stays in it, and the
        // host kind is written for both answers.
        std::memset(hsi_, 0, sizeof hsi_);
        std::memcpy(hsi_, "HSI ", 4);
        le_put32(hsi_ + HSI_HOST_KIND, on ? HSI_HOST_HOLLO : 1);
        rhSetSessionHSI(hsi_);
    }

private:
    uint8_t* record_ = nullptr;
    uint8_t hsi_[HSI_SIZE] = {};
};

// A target of -1 marks a CHPID that is listed but not copied. The attribute values are fixed and
// differ from each other, so a swapped pair of bytes in the record shows up in a comparison.
ChpidMapEntry chpid(int32_t css, int32_t number, int32_t target)
{
    return {css, number, target, 0x1A, 0x1B, 0x04, 0xFF, 'Y', 0xC0};
}

PartitionMapEntry part(const char* source, const char* target)
{
    PartitionMapEntry e{};
    // The name and its terminating null have to fit the field. The rest of the entry is zero from
    // the value initialisation.
    std::strcpy(e.sourcePartName, source);
    std::strcpy(e.targetPartName, target);
    return e;
}

TEST_F(CopyMap, TheHeaderCountsTheEntriesAndSaysWhenNoChpidIsCopied)
{
    struct Case {
        std::vector<ChpidMapEntry> chpids;
        int32_t copied;
        size_t parts;
        char none;
    };
    const Case cases[] = {
        {{}, 0, 0, 'Y'},
        {{chpid(0, 0x10, -1)}, 0, 2, 'Y'},
        {{chpid(0, 0x10, 0x20), chpid(1, 0x11, -1), chpid(1, 0x12, 0x22)}, 2, 1, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copied);
        const std::vector<PartitionMapEntry> parts(c.parts, part("LP1", "LP2"));
        const uint8_t* r = build(c.chpids, c.copied, parts);
        EXPECT_EQ(text(r, 4), "SMI ");
        // 104 bytes of header, 16 for each partition and 9 for each copied CHPID: the last case
        // gives 104 + 16 + 18 = 138, the middle one 104 + 32 = 136 because its CHPID has no
        // target.
        EXPECT_EQ(le_get32(r + 4), 104 + 16 * c.parts + 9 * static_cast<uint32_t>(c.copied));
        EXPECT_EQ(text(r + 8, 44), std::string(44, '\0')) << "no UPKO name: left zero";
        EXPECT_EQ(text(r + 52, 16), std::string(16, '\0'));
        // The third flag follows the copied count and not the list: the middle case lists a CHPID
        // and still gets Y.
        EXPECT_EQ(text(r + 68, 3), std::string("NN") + c.none);
        EXPECT_EQ(text(r + 71, 21), std::string(21, '\0'));
        EXPECT_EQ(le_get32(r + 92), static_cast<uint32_t>(c.copied));
        EXPECT_EQ(le_get32(r + 96), c.parts);
        EXPECT_EQ(le_get32(r + 100), 0u);
    }
}

TEST_F(CopyMap, EachCopiedChpidBecomesNineBytesInOrderBehindThePartitions)
{
    const uint8_t* r = build({chpid(0, 0x10, 0x20), chpid(1, 0x11, -1), chpid(2, 0x12, 0x32)}, 2, {part("A", "B")});
    // One partition entry lies between the header and the first CHPID entry, which therefore
    // starts at byte 120.
    const uint8_t* first = r + 104 + 16;
    // Source number, target number, four attribute bytes, the source's channel subsystem in the
    // seventh byte, then the last two attributes. The CHPID without a target leaves no gap, so the
    // entry of subsystem 2 follows at once.
    EXPECT_EQ(std::vector<uint8_t>(first, first + 18),
              (std::vector<uint8_t>{0x10, 0x20, 0x1A, 0x1B, 0x04, 0xFF, 0x00, 'Y', 0xC0, //
                                    0x12, 0x32, 0x1A, 0x1B, 0x04, 0xFF, 0x02, 'Y', 0xC0}));
}

TEST_F(CopyMap, APartitionNameFillsItsHalfOrIsFollowedByBlanks)
{
    const uint8_t* r = build({}, 0, {part("PARTNAME", "LP2"), part("X", "TARGET01")});
    // Each entry is two halves of eight characters. PARTNAME fills its half with no terminator, so
    // a reader must go by width and not look for a null.
    EXPECT_EQ(text(r + 104, 32), "PARTNAMELP2     X       TARGET01");
}

TEST_F(CopyMap, TheUpkoNameIsBlankPaddedAndOnAHolloHostRewrittenFromItsWords)
{
    struct Case {
        const char* name;
        bool hollo;
        std::string sent;
    };
    // On a Hollo host the first two words are cut or padded to eight characters and the third is
    // cut to one: WORKFILE01 SECOND CONFIG becomes WORKFILE, SECOND with two blanks, and C. The
    // last case repeats a name without Hollo to show that the host kind alone causes the
    // rewriting.
    const Case cases[] = {
        {"SYS1.IODF00", false, "SYS1.IODF00"},
        {"A B C", true, "A       B       C"},
        {"WORKFILE01 SECOND CONFIG", true, "WORKFILESECOND  C"},
        {"ONLY", true, "ONLY            "},
        {"A B C", false, "A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fMgmt_setUPKOName(c.name);
        hollo(c.hollo);
        const uint8_t* r = build({}, 0, {});
        EXPECT_EQ(text(r + 8, 44), c.sent + std::string(44 - c.sent.size(), ' '));
    }
}

TEST_F(CopyMap, ACountThatIsNotTheNumberOfCopiedChpidsFailsBeforeAnythingIsWritten)
{
    const std::vector<ChpidMapEntry> chpids = {chpid(0, 0x10, 0x20), chpid(0, 0x11, 0x21)};
    // One count too low and one too high, so the check is for equality and not just an upper
    // limit.
    EXPECT_INTERNAL_FAILURE(copymap_new(2, 1, chpids.data(), 0, nullptr));
    EXPECT_INTERNAL_FAILURE(copymap_new(2, 3, chpids.data(), 0, nullptr));
}

} // namespace

/*
 * Checks the functions that take a processor or a channel subsystem as one kind of argument, and
 * those that read or change which channel subsystems a CHPID spans. The fixture builds linked
 * records: the CHPIDs point to PROC1 and are also listed in its array, which is how one instance
 * of a CHPID can be reached from another. Tests then alter single fields of these records and
 * compare results, or expect an internal failure where the argument breaks a precondition.
 */
#include "objs/obuhcp.h"

#include <gtest/gtest.h>

#include <cstring>

#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

// The cast is unchecked, so T has to be the record type that belongs to the type code.
template <typename T> T* make(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

tagHCP* hcp(void* record)
{
    return static_cast<tagHCP*>(record);
}

// PROC1 with channel subsystems 0 and 1 and CHPID 1A in both; PROC2 with one.
class Hcp : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        proc1 = make<tagHPROC>(TYPE_HPROC);
        proc1->eMultiCSS = 'Y';
        proc1->vlaHChpids = make<tagVLA>(TYPE_VLA);
        proc1->vlaHChpids->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
        proc2 = make<tagHPROC>(TYPE_HPROC);
        css1 = make<tagHCS>(TYPE_HCS);
        css1->lpHProc = proc1;
        css1->ulCssId = 1;
        in0 = chpid(0x1A, 0);
        in1 = chpid(0x1A, 1);
        chpid(0x1B, 1);
    }

    tagHCHPID* chpid(uint32_t id, uint32_t css)
    {
        auto* c = make<tagHCHPID>(TYPE_HCHPID);
        c->lpChpidProc = proc1;
        c->ulChpid = id;
        c->ulCssId = css;
        c->ulAccessMode = CHPID_ACCESS_SPAN;
        // The highest bit stands for channel subsystem 0, so 0xC0 (1100 0000) means 0 and 1, in
        // step with the count of 2 below.
        c->bCssMask = 0xC0;
        c->ulSpannedCount = 2;
        psc_append(&proc1->vlaHChpids->lpPsc, &c);
        return c;
    }

    tagHPROC* proc1 = nullptr;
    tagHPROC* proc2 = nullptr;
    tagHCS* css1 = nullptr;
    tagHCHPID* in0 = nullptr;
    tagHCHPID* in1 = nullptr;
};

TEST_F(Hcp, AProcessorOrAChannelSubsystemStandsForItsChannelPaths)
{
    EXPECT_TRUE(HCP_isHProc(hcp(proc2)));
    EXPECT_EQ(HCP_getHProc(hcp(proc2)), proc2);
    EXPECT_EQ(HCP_getCSId(hcp(proc2)), 0u);

    EXPECT_FALSE(HCP_isHProc(hcp(css1)));
    EXPECT_EQ(HCP_getHProc(hcp(css1)), proc1);
    EXPECT_EQ(HCP_getHCS(hcp(css1)), css1);
    EXPECT_EQ(HCP_getCSId(hcp(css1)), 1u);
}

TEST_F(Hcp, AnythingElseIsAnInternalFailure)
{
    // A processor with several channel subsystems is addressed through them.
    EXPECT_INTERNAL_FAILURE(ISHCP(hcp(proc1)));
    EXPECT_INTERNAL_FAILURE(HCP_getCSId(hcp(in0)));
    // A processor is a valid argument elsewhere, but it has no channel subsystem record to return.
    EXPECT_INTERNAL_FAILURE(HCP_getHCS(hcp(proc2)));
    tagHCS* orphan = make<tagHCS>(TYPE_HCS);
    EXPECT_INTERNAL_FAILURE(HCP_getHProc(hcp(orphan)));
    EXPECT_INTERNAL_FAILURE(obuNumCssSpanned(reinterpret_cast<tagHCHPID*>(proc2)));
    // The mask has eight bits, so 7 is the last channel subsystem that can be asked about.
    EXPECT_INTERNAL_FAILURE(obuChpidIsSpannedInCSS(in0, 8));
}

TEST_F(Hcp, SpanningFollowsTheMask)
{
    EXPECT_TRUE(obuChpidIsSpannedInCSS(in0, 0));
    EXPECT_TRUE(obuChpidIsSpannedInCSS(in0, 1));
    EXPECT_FALSE(obuChpidIsSpannedInCSS(in0, 2));
    EXPECT_EQ(obuNumCssSpanned(in0), 2u);
    EXPECT_EQ(obuGetChpidInstance(in0, 1), in1);
    EXPECT_EQ(obuGetChpidInstance(in1, 0), in0);
    // Bit 0x20 is clear in 0xC0, so the answer is null and not a failure.
    EXPECT_EQ(obuGetChpidInstance(in0, 2), nullptr);

    in0->ulAccessMode = CHPID_ACCESS_SHR; // the mask counts only for SPAN
    EXPECT_FALSE(obuChpidIsSpannedInCSS(in0, 0));
    EXPECT_EQ(obuNumCssSpanned(in0), 1u);
    EXPECT_EQ(obuGetChpidInstance(in0, 1), nullptr);
}

TEST_F(Hcp, AMissingInstanceIsAnInternalFailure)
{
    // The array holds no 1A record for subsystem 2, and a mask bit without its record counts as
    // broken data.
    in0->bCssMask = 0xE0; // claims channel subsystem 2 as well
    EXPECT_INTERNAL_FAILURE(obuGetChpidInstance(in0, 2));
}

TEST_F(Hcp, SpanningInAndOutSetsModeAndCount)
{
    struct Case {
        uint32_t mode;
        uint8_t mask;
        uint32_t css;
        bool on;
        uint32_t modeAfter;
        uint8_t maskAfter;
        uint32_t countAfter;
    };
    const Case cases[] = {
        {CHPID_ACCESS_SPAN, 0xC0, 1, false, CHPID_ACCESS_SHR, 0x80, 0}, // the second of two turned off
        {CHPID_ACCESS_SHR, 0x80, 1, true, CHPID_ACCESS_SPAN, 0xC0, 2},
        {CHPID_ACCESS_SPAN, 0xC0, 7, true, CHPID_ACCESS_SPAN, 0xC1, 3},
        {CHPID_ACCESS_SHR, 0x00, 3, true, CHPID_ACCESS_SHR, 0x10, 0},
        {1, 0x80, 1, true, 1, 0x80, 0}, // dedicated: left alone
    };
    for (const Case& c : cases) {
        in0->ulAccessMode = c.mode;
        in0->bCssMask = c.mask;
        // Starting from zero, a 2 or 3 afterwards can only have been written by the call.
        in0->ulSpannedCount = 0;
        // Turning on subsystem 7 sets 0x80 >> 7 = 0x01, so 0xC0 becomes 0xC1 with three bits and a
        // count of 3. Mode SPAN needs at least two bits: 0x00 with subsystem 3 on gives 0x10 and
        // stays SHR, and 0xC0 with subsystem 1 off falls back to SHR.
        obuSetChpidSpannedIn(in0, c.css, c.on);
        EXPECT_EQ(in0->ulAccessMode, c.modeAfter) << int(c.mask) << " " << c.css;
        EXPECT_EQ(in0->bCssMask, c.maskAfter) << int(c.mask) << " " << c.css;
        EXPECT_EQ(in0->ulSpannedCount, c.countAfter) << int(c.mask) << " " << c.css;
    }
}

} // namespace

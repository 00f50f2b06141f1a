// Processor, channel-subsystem and partition records: loading from LH
// records and back, destroying, name rules, free partition numbers and the
// partition lists of CHPIDs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hhobj.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi_fixture.h"
#include "objs/oglobals.h"

namespace {

using hitest::HiTest;
using hitest::membersOf;
using hitest::v;

// Fixture for the record tests. The list is made with the fixture object and released before the
// base class tears down. The set functions append to the list they are given, so a test that needs
// a second result takes a list of its own.
class ProcRecords : public HiTest {
protected:
    void TearDown() override
    {
        ocl_del(list_);
        HiTest::TearDown();
    }
    // Builds a complete processor record from which single tests vary the type or level. The
    // record starts zeroed, so a field not set here, such as the EC level, reads back as an empty
    // string.
    static LHPRI pri(const char* id, const char* type = "2964", const char* level = "L1")
    {
        LHPRI r{};
        std::strcpy(r.szProcId, id);
        r.ulConfigMode = 2;
        std::strcpy(r.szProcUnit, type);
        std::strcpy(r.szProcModel, "N30");
        std::strcpy(r.szSupportLevel, level);
        std::strcpy(r.szDescription, "main site");
        std::strcpy(r.szSerial, "0123456789");
        std::strcpy(r.szNetwork, "NET1");
        std::strcpy(r.szSystem, "CPC1");
        std::strcpy(r.szLocalSystem, "LOC1");
        r.lXMP188 = 'Y';
        return r;
    }
    // Ties a CHPID to a partition by a link object held in the CHPID's own list; the partition
    // gets no entry. Type 2 is counted as access and type 1 as candidate by the functions tested
    // below.
    static tagHCHPIDPART* link(tagHCHPID* chpid, tagHPART* part, uint32_t type)
    {
        auto* l = make<tagHCHPIDPART>(TYPE_HCHPIDPART);
        l->lpHChpid = chpid;
        l->lpHPart = part;
        l->ulLinkType = type;
        append(chpid->vlaHChpidParts, l);
        return l;
    }
    OCL list_ = ocl_new(8);
};

TEST_F(ProcRecords, AProcessorLoadedTwiceIsFoundByItsKeyAndItsRecordComesBackWhole)
{
    const LHPRI record = pri("PROC1");
    tagHPROC* first = nullptr;
    ASSERT_EQ(HProc_updateFromLHPRI(&first, &record), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->wStatus, HOBJS_INIT);
    EXPECT_STREQ(first->szLocation, "main site");
    EXPECT_TRUE(HProc_isXMP(first));
    // A null pointer makes the update look for the processor by the key in the record. It returns
    // the object of the first load, and the count of 1 shows that no second one was made.
    tagHPROC* again = nullptr;
    ASSERT_EQ(HProc_updateFromLHPRI(&again, &record), 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(HProc_allSet(&list_), 1);

    // The mode is program-wide state, so standalone is set for this one conversion and put back
    // before the results are compared.
    setKWBMode(KWBMODE_STANDALONE);
    LHPRI back{};
    HProc_toLHPRI(&back, first);
    setKWBMode(KWBMODE_NORMAL);
    for (auto [got, want] : std::vector<std::pair<const char*, const char*>>{{back.szProcId, "PROC1"},
                                                                             {back.szNewProcId, "PROC1"},
                                                                             {back.szProcUnit, "2964"},
                                                                             {back.szProcModel, "N30"},
                                                                             {back.szDescription, "main site"},
                                                                             {back.szSerial, "0123456789"},
                                                                             {back.szNetwork, "NET1"},
                                                                             {back.szSystem, "CPC1"},
                                                                             {back.szLocalSystem, "LOC1"},
                                                                             {back.szECLevel, ""}})
        EXPECT_STREQ(got, want);
    EXPECT_EQ(back.ulConfigMode, 2);
}

TEST_F(ProcRecords, ANamedProcessorForgetsItsSharedChannelAnswerOnlyWhenItsLevelChanges)
{
    const LHPRI record = pri("PROC1");
    tagHPROC* proc = nullptr;
    HProc_updateFromLHPRI(&proc, &record);
    // The flag is set by hand to stand for an answer already obtained. Loading the same record
    // again leaves it at 1, while going from L1 to L2 clears it, because the answer belongs to the
    // support level.
    proc->ulOXIMKnown = 1;
    HProc_updateFromLHPRI(&proc, &record);
    EXPECT_EQ(proc->ulOXIMKnown, 1u);
    const LHPRI changed = pri("PROC1", "2964", "L2");
    HProc_updateFromLHPRI(&proc, &changed);
    EXPECT_EQ(proc->ulOXIMKnown, 0u);
    EXPECT_STREQ(proc->szSupportLevel, "L2");
}

TEST_F(ProcRecords, AChannelSubsystemKeepsItsEightDeviceLimits)
{
    tagHPROC* p = proc("PROC1", true);
    LHCSSI record{};
    record.ulCssId = 3;
    std::strcpy(record.szProcId, "PROC1");
    std::strcpy(record.szDescription, "third");
    // The eight limits lie in three places of the record: 4 in the first array, 3 in the second
    // and 1 in a single field. The distinct values 1000, 2000 and 3000 upwards show a limit that
    // lands in the wrong slot.
    for (int32_t i = 0; i < 4; ++i)
        record.aulMaxDevs[i] = 1000 + i;
    for (int32_t i = 0; i < 3; ++i)
        record.alField64[i] = 2000 + i;
    record.lField76 = 3000;
    tagHCS* css = nullptr;
    ASSERT_EQ(HCS_updateFromLHCSS(&css, &record), 0);
    EXPECT_EQ(css->ulCssId, 3u);
    EXPECT_EQ(css->aulDevLimits[0], 1000u);
    EXPECT_EQ(css->aulDevLimits[7], 3000u);
    // The link is made in both directions, pointer and list entry, before the subsystem is
    // converted back and looked up again.
    css->lpHProc = p;
    append(p->vlaHCSs, css);
    LHCSSI back{};
    HCS_toLHCSS(&back, css);
    // The comparison covers the whole structure, so a field that the conversion drops, or fills
    // when the input had it zero, fails the test. Both records therefore start zeroed.
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
    tagHCS* again = nullptr;
    HCS_updateFromLHCSS(&again, &record);
    EXPECT_EQ(again, css);
}

// Each call returns a handle that owns a local record with just the key filled in. The caller must
// destroy the handle before the variable is used for the next one.
TEST_F(ProcRecords, NewObjectsAreAskedForThroughHandlesAndNothingIsCreated)
{
    HHObj* handle = nullptr;
    ASSERT_EQ(HProc_accessAsNew("PROC9", &handle), 0);
    EXPECT_EQ(handle->ulLHSize, sizeof(LHPRI));
    EXPECT_STREQ(static_cast<LHPRI*>(handle->lpLHObj)->szProcId, "PROC9");
    HHObj_destroy(handle);
    ASSERT_EQ(HCS_accessAsNew(2, "PROC9", &handle), 0);
    EXPECT_EQ(static_cast<LHCSSI*>(handle->lpLHObj)->ulCssId, 2);
    EXPECT_STREQ(static_cast<LHCSSI*>(handle->lpLHObj)->szProcId, "PROC9");
    HHObj_destroy(handle);
    ASSERT_EQ(HPart_accessAsNew("LP1", "PROC9", 1, &handle), 0);
    EXPECT_EQ(handle->ulLHSize, 84u);
    EXPECT_STREQ(static_cast<LHPAI*>(handle->lpLHObj)->szName, "LP1");
    EXPECT_EQ(static_cast<LHPAI*>(handle->lpLHObj)->ulCssId, 1);
    HHObj_destroy(handle);
    // The counts cannot cancel out, so a sum of 0 means that no processor, channel subsystem or
    // partition came into being.
    EXPECT_EQ(HProc_allSet(&list_) + HCS_allSet(&list_) + HPart_allSet(&list_), 0);
}

TEST_F(ProcRecords, ObjectsWithLinksLeftAreNotDestroyed)
{
    // It has to live through the three refusals below, since destroying a linked object ends in
    // the program's fatal path and not in a return code.
    kwbtest::ThrowingFatalEnd fatal;
    tagHPROC* p = proc("PROC1", true);
    tagHCS* css = cs(p, 0);
    tagHPART* lp = part(p, "LP1", 0, 1);
    EXPECT_INTERNAL_FAILURE(HProc_destroy(p));
    EXPECT_INTERNAL_FAILURE(HCS_destroy(css));
    EXPECT_INTERNAL_FAILURE(HPart_destroy(lp));
    // Both sides of each link must go. Emptying the lists frees the processor, and clearing the
    // back pointers frees the subsystem and the partition. The objects themselves survive the
    // emptying and are destroyed one by one.
    for (tagVLA* list : {p->vlaHCSs, p->vlaHParts})
        vla_removeAll(list);
    css->lpHProc = nullptr;
    lp->lpHProc = nullptr;
    EXPECT_EQ(HCS_destroy(css), 0);
    EXPECT_EQ(HPart_destroy(lp), 0);
    EXPECT_EQ(HProc_destroy(p), 0);
    // Destroying a null processor is accepted and reports success.
    EXPECT_EQ(HProc_destroy(nullptr), 0);
    EXPECT_EQ(HProc_allSet(&list_) + HCS_allSet(&list_) + HPart_allSet(&list_), 0);
}

TEST_F(ProcRecords, ChannelSubsystemCountsAndTheLowestId)
{
    tagHPROC* single = proc("P0");
    EXPECT_EQ(HProc_getNumberOfCSs(single), 0);
    // Without channel subsystems the lowest id is 0 as well, so a caller must look at the count to
    // tell this from a real subsystem 0.
    EXPECT_EQ(HProc_getLowestCSId(single), 0u);
    tagHPROC* p = proc("P1", true);
    // The ids 1 and 3 leave gaps on purpose: the lowest id is 1, not 0, and the count of 2 is not
    // derived from the highest id.
    tagHCS* c1 = cs(p, 1);
    tagHCS* c3 = cs(p, 3);
    part(p, "A", 1, 1);
    part(p, "B", 3, 1);
    part(p, "C", 3, 2);
    EXPECT_EQ(HProc_getNumberOfCSs(p), 2);
    EXPECT_EQ(HProc_getLowestCSId(p), 1u);
    EXPECT_EQ(HCS_HPartCount(c1), 1);
    EXPECT_EQ(HCS_HPartCount(c3), 2);
    EXPECT_EQ(HProc_HPartSet(p, &list_), 3);
    tagHCHPID* a = chpid(p, 0x10, 1);
    tagHCHPID* b = chpid(p, 0x11, 3);
    OCL chpids = ocl_new(4);
    EXPECT_EQ(HProc_HChpidSet(p, &chpids), 2);
    EXPECT_EQ(membersOf(chpids), (std::vector<intptr_t>{v(a), v(b)}));
    ocl_del(chpids);
}

// One text with the expected answers of the three checks. Valid and invalid are not opposites for
// partitions: "P#1" and the empty text are neither. The last member is the text after a successful
// check, which may rewrite it, as from "lp1" to "LP1".
struct NameCase {
    const char* text;
    bool procValid;
    bool partValid;
    bool partInvalid;
    const char* after;
};

TEST_F(ProcRecords, NameRules)
{
    const NameCase cases[] = {
        {"PROC1", true, true, false, "PROC1"},  {"*", true, true, false, "*"},      {"", false, false, false, ""},
        {"1PROC", false, false, true, "1PROC"}, {"P#1", true, false, false, "P#1"}, {"P@$", true, false, false, "P@$"},
        {"P-1", false, false, true, "P-1"},     {"P 1", false, false, true, "P 1"}, {"lp1", true, true, false, "LP1"},
    };
    for (const NameCase& c : cases) {
        // The two validity checks get separate writable copies, because each may change its
        // argument in place and would otherwise hand the changed text to the other.
        char proc[16], part[16];
        std::strcpy(proc, c.text);
        std::strcpy(part, c.text);
        EXPECT_EQ(HProc_IdIsValid(proc), c.procValid) << c.text;
        EXPECT_EQ(HPart_IdIsValid(part), c.partValid) << c.text;
        EXPECT_EQ(HPart_IdIsInvalid(c.text), c.partInvalid) << c.text;
        if (c.procValid) {
            EXPECT_STREQ(proc, c.after);
        }
        if (c.partValid) {
            EXPECT_STREQ(part, c.after);
        }
    }
    // The negative test leaves the text alone.
    char lower[] = "lp#1";
    EXPECT_FALSE(HPart_IdIsInvalid(lower));
    EXPECT_STREQ(lower, "lp#1");
}

// In the mask, bit n stands for partition number n and is set while the number is free. An empty
// container gives 0x7FFFFFFF, which is bits 0 to 30.
TEST_F(ProcRecords, FreePartitionNumbers)
{
    tagHPROC* empty = proc("P0");
    EXPECT_EQ(HCP_getFreePartNumsMask(reinterpret_cast<tagHCP*>(empty), nullptr), 0x7FFFFFFFu);

    tagHPROC* p = proc("P1");
    tagHPART* one = part(p, "LP1", 0, 1);
    tagHPART* three = part(p, "LP3", 0, 3);
    auto* hcp = reinterpret_cast<tagHCP*>(p);
    // The numbers 1 and 3 are taken, so bits 1 and 3 are cleared: 0x2 + 0x8 = 0xA.
    EXPECT_EQ(HCP_getFreePartNumsMask(hcp, nullptr), 0x7FFFFFFFu & ~0xAu);
    // The name "*" marks a reserved partition, whose number may be given to another one. When LP1
    // asks, number 3 is free again and just bit 1 stays cleared.
    std::strcpy(three->szName, "*");
    EXPECT_EQ(HCP_getFreePartNumsMask(hcp, one), 0x7FFFFFFFu & ~0x2u);
    // The reserved one that is itself to be replaced keeps its number.
    EXPECT_EQ(HCP_getFreePartNumsMask(hcp, three), 0x7FFFFFFFu & ~0xAu);
    EXPECT_TRUE(HPart_isAllowedForReplacement(three, one));
    EXPECT_FALSE(HPart_isAllowedForReplacement(one, three));
    // A number the host gave outside 1..15 takes none of the choosable ones.
    tagHPART* odd = part(p, "LPX", 0, 2);
    // The expected mask lacks bit 1 alone, for LP1. The reserved partition does not hold number 3
    // here either, as no partition to replace is named.
    for (uint32_t number : {0u, 16u, 31u, 0xFFFFFFFFu}) {
        odd->ulImageNum = number;
        EXPECT_EQ(HCP_getFreePartNumsMask(hcp, nullptr), 0x7FFFFFFFu & ~0x2u) << number;
    }

    tagHPROC* x = proc("P2", true);
    tagHCS* c0 = cs(x, 0);
    cs(x, 1);
    part(x, "A", 0, 2);
    tagHCS* c1 = reinterpret_cast<tagHCS*>(vla_get(x->vlaHCSs, 1));
    tagHPART* unnumbered = part(x, "B", 1, 0);
    // A partition without a number in the container leaves nothing but bit 0 in the mask, whatever
    // other numbers are unused. That is why the second subsystem answers 1.
    unnumbered->eImageNumPresent = 'N';
    // Only the container's own channel subsystem counts.
    EXPECT_EQ(HCP_getFreePartNumsMask(reinterpret_cast<tagHCP*>(c0), nullptr), 0x7FFFFFFFu & ~0x4u);
    EXPECT_EQ(HCP_getFreePartNumsMask(reinterpret_cast<tagHCP*>(c1), nullptr), 1u);
}

// Both CHPIDs have id 0x40 and are spanned, in subsystems 0 and 2, which makes them instances of
// one channel. The access lists hold 2 and 1 partitions, together 3; the one candidate is in the
// first instance.
TEST_F(ProcRecords, TheAccessAndCandidateListsOfASpannedChpidCoverItsInstances)
{
    tagHPROC* p = proc("P1", true);
    cs(p, 0);
    cs(p, 2);
    tagHPART* a = part(p, "A", 0, 1);
    tagHPART* b = part(p, "B", 0, 2);
    tagHPART* c = part(p, "C", 2, 1);
    tagHCHPID* own = chpid(p, 0x40, 0, CHPID_ACCESS_SPAN, 0xA0);
    tagHCHPID* other = chpid(p, 0x40, 2, CHPID_ACCESS_SPAN, 0xA0);
    link(own, a, 2);
    // B is linked twice, as candidate and as access partition, and so appears once in each of the
    // two lists.
    link(own, b, 1);
    link(own, b, 2);
    link(other, c, 2);
    EXPECT_EQ(HChpid_accessHPartCount(own), 2);
    EXPECT_EQ(HChpid_candidateHPartCount(own), 1);
    EXPECT_EQ(HChpid_accessHPartCountAllInstances(own), 3);
    EXPECT_EQ(HChpid_candidateHPartCountAllInstances(own), 1);
    EXPECT_EQ(HChpid_accessHPartSetAllInstances(own, &list_), 3);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(a), v(b), v(c)}));
    OCL candidates = ocl_new(4);
    EXPECT_EQ(HChpid_candidateHPartSet(own, &candidates), 1);
    EXPECT_EQ(membersOf(candidates), std::vector<intptr_t>{v(b)});
    ocl_del(candidates);
    // Seen from the other instance, its own come first.
    OCL fromOther = ocl_new(4);
    EXPECT_EQ(HChpid_accessHPartSetAllInstances(other, &fromOther), 3);
    EXPECT_EQ(membersOf(fromOther), (std::vector<intptr_t>{v(c), v(a), v(b)}));
    // The set function appends without clearing the list or dropping duplicates, and returns the
    // new size. The list already holds 3 entries and C is added again, which gives 4.
    EXPECT_EQ(HChpid_accessHPartSet(other, &fromOther), 4);
    ocl_del(fromOther);
}

} // namespace

// The relations of processors, channel subsystems, partitions, CHPIDs and
// their attachments that the host-object core reads.
#include <gtest/gtest.h>

#include <vector>

#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdevproc.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi_fixture.h"

namespace {

using hitest::HiTest;

using hitest::membersOf;
using hitest::v;

class Families : public HiTest {
protected:
    void TearDown() override
    {
        ocl_del(list_);
        HiTest::TearDown();
    }
    // The set functions take the address of the list, add to what it holds and answer its total
    // size, so counts within one test build up.
    OCL list_ = ocl_new(8);
};

TEST_F(Families, AProcessorWithOneCssIsItsOwnContainerForAnyCssId)
{
    tagHPROC* p = proc("P1");
    EXPECT_FALSE(HProc_isXMP(p));
    EXPECT_EQ(HProc_getHCP(p, 0), reinterpret_cast<tagHCP*>(p));
    // With a single CSS the id is not looked at: 5 gives the processor just as 0 does.
    EXPECT_EQ(HProc_getHCP(p, 5), reinterpret_cast<tagHCP*>(p));
    EXPECT_EQ(HCP_allSet(&list_), 1);
    EXPECT_EQ(membersOf(list_), std::vector<intptr_t>{v(p)});
}

TEST_F(Families, AnXmpProcessorIsListedThroughItsChannelSubsystems)
{
    tagHPROC* single = proc("P0");
    tagHPROC* p = proc("P1", true);
    tagHCS* c0 = cs(p, 0);
    tagHCS* c1 = cs(p, 1);
    tagHPROC* last = proc("P2");
    EXPECT_TRUE(HProc_isXMP(p));
    EXPECT_EQ(HProc_getHCP(p, 1), reinterpret_cast<tagHCP*>(c1));
    // An XMP processor is strict about the id. CSS 2 was never made, and that is an internal
    // failure rather than null.
    EXPECT_INTERNAL_FAILURE(HProc_getHCP(p, 2));
    EXPECT_EQ(HCP_allSet(&list_), 4);
    // P1 itself is missing from the list: its two channel subsystems stand in its place, between
    // P0 and P2 in pool order.
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(single), v(c0), v(c1), v(last)}));
    OCL css = ocl_new(4);
    EXPECT_EQ(HProc_HCSSet(p, &css), 2);
    EXPECT_EQ(membersOf(css), (std::vector<intptr_t>{v(c0), v(c1)}));
    ocl_del(css);
    // The list already holds 4 entries; three processors make 7, and the two channel subsystems
    // then make 9.
    EXPECT_EQ(HProc_allSet(&list_), 7);
    EXPECT_EQ(HCS_allSet(&list_), 9);
}

TEST_F(Families, ObjectsOfAProcessorFindTheirContainerByTheirCssId)
{
    tagHPROC* p = proc("P1", true);
    cs(p, 0);
    tagHCS* c1 = cs(p, 1);
    tagHPART* lp = part(p, "LP1", 1, 1);
    tagHCHPID* ch = chpid(p, 0x20, 1);
    // No builder exists for this type, so the owner and CSS id are set by hand. The container
    // lookup needs no more than these two.
    auto* cuProc = make<tagHCUPROC>(TYPE_HCUPROC);
    cuProc->lpHProc = p;
    cuProc->ulCssId = 1;
    tagHDEVPROC* dp = devProc(dev(0x00010000), p, 1);
    auto* expected = reinterpret_cast<tagHCP*>(c1);
    EXPECT_EQ(HPart_getHCP(lp), expected);
    EXPECT_EQ(HChpid_getHCP(ch), expected);
    EXPECT_EQ(HCuProc_getHCP(cuProc), expected);
    EXPECT_EQ(HDevProc_getHCP(dp), expected);
    // The cast hands over a CHPID as a partition; its type must be noticed before any partition
    // field is read.
    EXPECT_INTERNAL_FAILURE(HPart_getHCP(reinterpret_cast<tagHPART*>(ch)));
}

TEST_F(Families, AContainersPartitionsAndChpidsAreThoseOfItsCss)
{
    tagHPROC* single = proc("P0");
    tagHCHPID* s1 = chpid(single, 1, 0);
    tagHCHPID* s2 = chpid(single, 2, 0);
    EXPECT_EQ(HCP_HChpidSet(reinterpret_cast<tagHCP*>(single), &list_), 2);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(s1), v(s2)}));

    tagHPROC* p = proc("P1", true);
    tagHCS* c0 = cs(p, 0);
    tagHCS* c1 = cs(p, 1);
    tagHPART* a = part(p, "A", 0, 1);
    tagHPART* b = part(p, "B", 1, 1);
    tagHPART* c = part(p, "C", 0, 2);
    chpid(p, 1, 1);
    OCL parts = ocl_new(4);
    EXPECT_EQ(HCP_HPartSet(reinterpret_cast<tagHCP*>(c0), &parts), 2);
    EXPECT_EQ(membersOf(parts), (std::vector<intptr_t>{v(a), v(c)}));
    // The same list is used again, so B comes third, after A and C from CSS 0.
    EXPECT_EQ(HCP_HPartSet(reinterpret_cast<tagHCP*>(c1), &parts), 3);
    EXPECT_EQ(ocl_at(parts, 2), v(b));
    ocl_del(parts);
    OCL chpids = ocl_new(4);
    // The only CHPID of P1 is in CSS 1, so CSS 0 has none.
    EXPECT_EQ(HCP_HChpidSet(reinterpret_cast<tagHCP*>(c0), &chpids), 0);
    ocl_del(chpids);
}

TEST_F(Families, AllSetsOnEmptyPoolsLeaveTheListAsItWas)
{
    // The 3 is no object, just an entry that must survive. Each call answers 1, the size of the
    // list and not the number of objects found.
    list_ = ocl_add(list_, 3);
    EXPECT_EQ(HProc_allSet(&list_), 1);
    EXPECT_EQ(HCP_allSet(&list_), 1);
    EXPECT_EQ(HPart_allSet(&list_), 1);
    EXPECT_EQ(HChpid_allSet(&list_), 1);
    EXPECT_EQ(HCS_allSet(&list_), 1);
}

TEST_F(Families, SpannedChpidInstancesAreFoundByKey)
{
    tagHPROC* p = proc("P1", true);
    for (uint32_t id = 0; id < 3; ++id)
        cs(p, id);
    tagHCHPID* shared = chpid(p, 0x30, 0, CHPID_ACCESS_SHR);
    // A CHPID that is not spanned answers for any CSS, here CSS 2 although it lives in CSS 0.
    EXPECT_EQ(HChpid_instanceInCSS(shared, 2), shared);
    EXPECT_EQ(HChpid_firstSpannedInstance(shared), shared);

    // Spanned over CSS 1 and 2 (mask 0x60), the CHPID itself lives in CSS 2.
    tagHCHPID* in2 = chpid(p, 0x40, 2, CHPID_ACCESS_SPAN, 0x60);
    EXPECT_EQ(HChpid_instanceInCSS(in2, 2), in2);
    EXPECT_EQ(HChpid_instanceInCSS(in2, 0), nullptr); // not spanned into CSS 0
    EXPECT_EQ(HChpid_instanceInCSS(in2, 1), nullptr); // spanned, but no instance yet
    EXPECT_EQ(HChpid_firstSpannedInstance(in2), in2);
    tagHCHPID* in1 = chpid(p, 0x40, 1, CHPID_ACCESS_SPAN, 0x60);
    EXPECT_EQ(HChpid_instanceInCSS(in2, 1), in1);
    // CSS 1 is tried before CSS 2.
    EXPECT_EQ(HChpid_firstSpannedInstance(in2), in1);
    EXPECT_EQ(HChpid_firstSpannedInstance(in1), in1);
}

TEST_F(Families, CtcTypesAreComparedWholeAndCaseSensitively)
{
    EXPECT_TRUE(HCuType_isCTC("SCTC"));
    EXPECT_TRUE(HCuType_isCTC("FCTC"));
    // BCTC counts as a device type only, not as a control unit type.
    EXPECT_FALSE(HCuType_isCTC("BCTC"));
    EXPECT_TRUE(HDevType_isSCTC("BCTC"));
    EXPECT_TRUE(HDevType_isSCTC("SCTC"));
    EXPECT_TRUE(HDevType_isSCTC("FCTC"));
    EXPECT_FALSE(HDevType_isSCTC("sctc"));
    EXPECT_FALSE(HDevType_isSCTC("SCTC1"));
    EXPECT_TRUE(HCu_isCTC(cu(1, "FCTC")));
    EXPECT_FALSE(HCu_isCTC(cu(2, "3990")));
    EXPECT_TRUE(HDev_isSCTC(dev(0x00010000, "BCTC")));
    // The device has a unit type that would pass as CTC, so it is the object's type and not its
    // text that causes the failure.
    EXPECT_INTERNAL_FAILURE(HCu_isCTC(reinterpret_cast<tagHCU*>(dev(0x00020000, "SCTC"))));
    EXPECT_INTERNAL_FAILURE(HDev_isSCTC(reinterpret_cast<tagHDEV*>(cu(3, "SCTC"))));
}

} // namespace

/*
 * Checks the functions that work on whole machines: changing the style, finding the current
 * processor, and reading partition numbers and texts. The fixture supplies host processors,
 * partitions and devices, and builds machines bound to them. Most answers depend on the machine's
 * style, so cases are run for both CORVELL and MDF or before and after a change between them.
 */
#include "di/machine.h"

#include <gtest/gtest.h>

#include "di/iocluster.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class MachineTest : public PhysModelTest {
protected:
    // HCP_usesImageNums takes a tagHCP, so the host processor record is handed over under that
    // type.
    static tagHCP* hcp(tagHPROC* p) { return reinterpret_cast<tagHCP*>(p); }
};

// In CORVELL style the views of PA and PB carry no partition of their own. Changing to MDF gives
// each processor its own domain with one view and one partition. The user field and the channel
// path map have to be carried over to the new views.
TEST_F(MachineTest, StyleChangeRebuildsTheViewsAndKeepsTheirData)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    char text[] = "FIELD 7";
    b->lpView->lpUserFields[6] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(text));
    b->lpView->alChpidMap[0x10] = 0x55;
    // Cleared first, so that the 1 found later must come from the style change.
    setSCTCChanged(0);
    machine_changeStyle(m);

    EXPECT_TRUE(machine_MDFActive(m));
    EXPECT_FALSE(machine_CorvellActive(m));
    EXPECT_EQ(m->wStyle & MACHINE_STYLE_CHANGING, 0);
    EXPECT_EQ(getSCTCChanged(), 1);
    ASSERT_EQ(vla_size(m->vlaDomains), 2);
    for (tagDOMAIN* d : elements<tagDOMAIN>(m->vlaDomains)) {
        ASSERT_EQ(vla_size(d->vlaViews), 1);
        EXPECT_EQ(vla_size(first<tagVIEW>(d->vlaViews)->vlaLpars), 1);
    }
    // The view is fetched again through the processor, because the one written to above has been
    // replaced.
    auto* field = reinterpret_cast<tagPSTR*>(b->lpView->lpUserFields[6]);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(string_text(field), "FIELD 7");
    EXPECT_EQ(b->lpView->alChpidMap[0x10], 0x55);
    // An entry that was never changed still maps to its own number.
    EXPECT_EQ(a->lpView->alChpidMap[0x10], 0x10);
}

// The host records are made before the note is taken and so belong to the state that must come
// back. All that follows, binding and style change included, is logged in the open unit, and
// backing out must leave the store equal to the note.
TEST_F(MachineTest, BindingsAndAStyleChangeBackOutToTheNotedStore)
{
    tagHPROC* a = host.proc("PA");
    tagHCHPID* c = host.chpid(a, 0x10, 0);
    tagHDEV* d = host.dev(0x01000000);
    tagHPART* part = host.part(a, "LP01", 0, 1);
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a});
    path(c);
    string({d});
    HPart_bindToNewLpar(part, a->lpView);
    machine_changeStyle(m);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

// The current processor is found through the domain's lCurrentView. At -1 there is no view to
// follow, so the lookup gives null and machine_isXMP answers false instead of failing.
TEST_F(MachineTest, WithoutACurrentViewThereIsNoCurrentProcessor)
{
    tagHPROC* x = host.proc("PX", true);
    tagMACHINE* m = machine(MACHINE_STYLE_MDF, {x});
    EXPECT_EQ(machine_firstCurrentHProc(m), x);
    EXPECT_TRUE(machine_isXMP(m));
    HProc_domain(x)->lCurrentView = -1;
    EXPECT_EQ(machine_firstCurrentHProc(m), nullptr);
    EXPECT_FALSE(machine_isXMP(m));
}

// The answers for nothing differ: an empty list of partitions has no image numbers, while a
// processor without partitions counts as using them.
TEST_F(MachineTest, ImageNumbers)
{
    OCL none = ocl_new(4);
    EXPECT_FALSE(lpar_setHasImageNumbers(none));
    ocl_del(none);

    tagHPROC* empty = host.proc("P0");
    EXPECT_TRUE(HCP_usesImageNums(hcp(empty)));
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHPART* numbered = host.part(p, "LP01", 0, 1);
    EXPECT_TRUE(HCP_usesImageNums(hcp(p)));
    tagHPART* zero = host.part(p, "LP02", 0, 0);
    zero->eImageNumPresent = 'Y';
    // One partition with number 0 marked as present is enough to turn the answer, although LP01
    // still has number 1.
    EXPECT_FALSE(HCP_usesImageNums(hcp(p)));

    OCL lpars = ocl_new(4);
    lpars = ocl_add(lpars, reinterpret_cast<intptr_t>(HPart_bindToNewLpar(numbered, p->lpView)));
    EXPECT_TRUE(lpar_setHasImageNumbers(lpars));
    ocl_del(lpars);
}

// A bound partition takes its label and description from the host partition. In an MDF machine the
// partition has none behind it, so the processor's name and location stand in and the number is 0.
TEST_F(MachineTest, PartitionTextsFollowTheStyle)
{
    tagHPROC* maker = host.proc("PM");
    tagHPROC* mdf = host.proc("PD");
    std::strcpy(mdf->szLocation, "Room 4");
    machine(MACHINE_STYLE_CORVELL, {maker});
    tagMACHINE* other = machine(MACHINE_STYLE_MDF, {mdf});
    tagHPART* part = host.part(maker, "LP01", 0, 1);
    std::strcpy(part->szDescription, "Production");
    tagLPAR* bound = HPart_bindToNewLpar(part, maker->lpView);
    tagLPAR* own = first<tagLPAR>(mdf->lpView->vlaLpars);
    EXPECT_STREQ(lpar_szPartitionLabel(bound), "LP01");
    EXPECT_STREQ(lpar_szPartitionDescription(bound), "Production");
    EXPECT_STREQ(lpar_szPartitionLabel(own), "PD");
    EXPECT_STREQ(lpar_szPartitionDescription(own), "Room 4");
    EXPECT_EQ(lpar_machine(own), other);
    EXPECT_EQ(lpar_partNumber(bound), 1u);
    EXPECT_EQ(lpar_partNumber(own), 0u);

    // A cluster name takes precedence in both styles: the description is the fixed text, whatever
    // the view's processor says.
    for (tagHPROC* p : {maker, mdf}) {
        tagLPAR* cluster = lpar_saveNew();
        std::strcpy(cluster->szClusterName, "IOCLUSTR");
        lpar_joinToView(cluster, p->lpView);
        EXPECT_TRUE(lpar_isIOCluster(cluster));
        EXPECT_STREQ(lpar_szPartitionDescription(cluster), "I/O Cluster");
    }

    // Style 0 is neither of the two, and the text functions treat it as an internal failure. The
    // hook has to exist before the calls, so that the fatal end arrives as an exception the test
    // can catch.
    other->wStyle = 0;
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(lpar_szPartitionLabel(own), kwbtest::FatalEnd);
    EXPECT_THROW(lpar_szPartitionDescription(own), kwbtest::FatalEnd);
}

} // namespace

/*
 * Checks how a domain's lCurrentView decides which processor view of a machine is shown, and how
 * setCurrentView changes it. The value is an index into the domain's vlaViews, with -1 for no view
 * at all. The lookups rely on links in both directions: the view names its domain and the domain
 * lists the view. The last tests break these links one at a time and expect either an internal
 * failure or a negative answer from view_domainLinksAgree.
 */
#include "di/view.h"

#include <gtest/gtest.h>

#include "objs/oglobals.h"
#include "objs/set.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class ViewTest : public PhysModelTest {};

TEST_F(ViewTest, DomainWithoutCurrentViewShowsNothing)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_MDF, {p});
    tagDOMAIN* d = HProc_domain(p);
    ASSERT_EQ(d->lCurrentView, 0);
    EXPECT_EQ(view_filterCurrentView(p->lpView), p->lpView);
    d->lCurrentView = -1;
    EXPECT_EQ(view_filterCurrentView(p->lpView), nullptr);
    EXPECT_EQ(view_filterCurrentView(nullptr), nullptr);
    OCL views = set_new(4);
    // machine_viewSet leaves out views that are not current and adds nothing here, so the same set
    // can be passed on to machine_viewAllSet, which takes the hidden view as well.
    EXPECT_EQ(machine_viewSet(m, &views), 0);
    EXPECT_EQ(machine_viewAllSet(m, &views), 1);
    ocl_del(views);
}

TEST_F(ViewTest, MdfStyleTogglesTheFirstView)
{
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_MDF, {p});
    // Cleared first, so that the 1 read below can only come from the call to setCurrentView.
    setSCTCChanged(0);
    setCurrentView(p);
    EXPECT_EQ(HProc_domain(p)->lCurrentView, -1);
    EXPECT_FALSE(HProc_inCurrentView(p));
    EXPECT_EQ(getSCTCChanged(), 1);
    // In this style repeated calls for the same processor switch between index 0 and -1, so the
    // second call shows the view again.
    setCurrentView(p);
    EXPECT_EQ(HProc_domain(p)->lCurrentView, 0);
    EXPECT_TRUE(HProc_isPrimary(p));
}

TEST_F(ViewTest, MakersStyleSelectsTheView)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    tagDOMAIN* d = HProc_domain(a);
    // Both processors of the machine share one domain, a at index 0 and b at index 1, so at most
    // one of them is current.
    ASSERT_EQ(d, HProc_domain(b));
    EXPECT_TRUE(HProc_inCurrentView(a));
    EXPECT_FALSE(HProc_inCurrentView(b));

    // A call for the current view keeps the index but still logs the domain.
    kwbtest::PoolsTest::dropUnits();
    // Opens a new unit of work after the earlier ones were dropped. Anything found in progress
    // below was therefore logged by setCurrentView(a).
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    setSCTCChanged(0);
    setCurrentView(a);
    EXPECT_EQ(d->lCurrentView, 0);
    EXPECT_EQ(getSCTCChanged(), 1);
    EXPECT_FALSE(undo_inProgressIsEmpty());

    setCurrentView(b);
    EXPECT_EQ(d->lCurrentView, 1);
    EXPECT_TRUE(HProc_inCurrentView(b));
    EXPECT_EQ(HProc_machine(b), m);
}

TEST_F(ViewTest, ProcessorSetsListEveryView)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    OCL all = set_new(4);
    OCL current = set_new(4);
    EXPECT_EQ(machine_HProcSet(m, &all), 2);
    // The count is 2 although only the first processor's view is current, so in this style the
    // current set is not narrowed to one view.
    EXPECT_EQ(machine_HProcCurrentSet(m, &current), 2);
    // The exact flag value matters: any further bit would mean that one set holds something the
    // other lacks.
    EXPECT_EQ(set_compare(all, current), SET_SHARED | SET_EQUAL);
    ocl_del(all);
    ocl_del(current);
}

TEST_F(ViewTest, AlternateProcessorsAreTheOthersOfTheMachine)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagHPROC* c = host.proc("PC");
    machine(MACHINE_STYLE_CORVELL, {a, b});
    machine(MACHINE_STYLE_CORVELL, {c});
    OCL others = HProc_findAlternateProcessors(a);
    ASSERT_EQ(ocl_size(others), 1);
    EXPECT_EQ(ocl_at(others, 0), reinterpret_cast<intptr_t>(b));
    ocl_del(others);
    OCL none = HProc_findAlternateProcessors(c);
    // A machine with a single processor gives an empty list and not a null one. The caller deletes
    // the list in both cases.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(ocl_size(none), 0);
    ocl_del(none);
}

TEST_F(ViewTest, ViewMissingFromItsDomainIsAnInternalFailure)
{
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_MDF, {p});
    // Only the domain's side of the link is removed. The view still names its domain, so the query
    // gets that far and then fails to find the view in the list.
    vla_removeObj(HProc_domain(p)->vlaViews, reinterpret_cast<intptr_t>(p->lpView));
    // Turns the fatal end into an exception, which lets the test observe it and go on.
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(view_filterCurrentView(p->lpView), kwbtest::FatalEnd);
}

// What a file read can leave behind; each breaks a link the queries rely on.
struct BrokenLinks {
    // Also used as the suffix of the test name, so it must be unique and consist of letters and
    // digits only.
    const char* what;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*breakLinks)(tagHPROC* a, tagHPROC* b);
    bool agree;
};

class ViewLinksTest : public PhysModelTest, public ::testing::WithParamInterface<BrokenLinks> {};

TEST_P(ViewLinksTest, ReadConfigurationsWithBrokenDomainLinksAreFound)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    machine(MACHINE_STYLE_MDF, {a});
    machine(MACHINE_STYLE_MDF, {b});
    // Two separate domains are needed for the case that lists a's view under b's domain.
    ASSERT_NE(HProc_domain(a), HProc_domain(b));
    GetParam().breakLinks(a, b);
    EXPECT_EQ(view_domainLinksAgree(), GetParam().agree);
}

// Each domain lists one view, so 0 and -1 are the only valid current indexes. The cases with 1 and
// -2 lie just outside on either side, and "noCurrent" shows that -1 is no broken link.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewLinksTest,
    ::testing::Values(
        BrokenLinks{"nothing", [](tagHPROC*, tagHPROC*) {}, true},
        BrokenLinks{"listing",
                    [](tagHPROC* a, tagHPROC*) {
                        vla_removeObj(HProc_domain(a)->vlaViews, reinterpret_cast<intptr_t>(a->lpView));
                    },
                    false},
        BrokenLinks{"noDomain", [](tagHPROC* a, tagHPROC*) { a->lpView->lpDomain = nullptr; }, false},
        BrokenLinks{"listedElsewhere",
                    [](tagHPROC* a, tagHPROC* b) {
                        vla_append(HProc_domain(b)->vlaViews, reinterpret_cast<intptr_t>(a->lpView));
                    },
                    false},
        BrokenLinks{"currentBeyond", [](tagHPROC* a, tagHPROC*) { HProc_domain(a)->lCurrentView = 1; }, false},
        BrokenLinks{"currentBelowNone", [](tagHPROC* a, tagHPROC*) { HProc_domain(a)->lCurrentView = -2; }, false},
        BrokenLinks{"noCurrent", [](tagHPROC* a, tagHPROC*) { HProc_domain(a)->lCurrentView = -1; }, true}),
    [](const ::testing::TestParamInfo<BrokenLinks>& info) { return std::string(info.param.what); });

} // namespace

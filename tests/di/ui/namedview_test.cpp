/*
 * Checks how named views are found, sorted, saved and restored, first on bare records and then
 * over a small physical model. A view stores a copy of the current settings: flags, controller
 * classes, zoom, pages, visibility and controller exceptions. A typical test saves a view, changes
 * the settings with setEverything and restores, so that the old values must come from the view.
 * The settings live outside the test objects and are therefore zeroed before and after each model
 * test. Saving is logged for undo, which one test uses to back a save out.
 */
#include "di/namedview.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "di/diview.h"
#include "di/osystem.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "di/subsystem.h"
#include "di/viewcmds.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "plat/msgbox.h"
#include "plat/text.h"
#include "support/assert_hook.h"
#include "support/pools_fixture.h"
#include "support/scripted_user.h"
#include "support/system_images.h"
#include "type_list.h"

namespace {

// Makes bare view records without saving any settings into them; the marks lInitial and lPrevious,
// not the name, decide what kind of view a record is.
class NamedViews : public kwbtest::PoolsTest {
protected:
    static tagNAMEDVIEW* view(const char* name, int32_t initial = 0, int32_t previous = 0)
    {
        auto* made = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
        lstrcpyn(made->szName, name, sizeof made->szName);
        made->lInitial = initial;
        made->lPrevious = previous;
        return made;
    }
};

TEST_F(NamedViews, TheUserViewsLeaveOutTheInitialAndThePreviousView)
{
    tagNAMEDVIEW* first = view("first");
    view("*InitialView*", 1);
    view("*PreviousView*", 0, 1);
    tagNAMEDVIEW* second = view("second");
    kwbtest::TypeList list;
    EXPECT_EQ(namedView_allUserViews(list.handle()), 2);
    EXPECT_EQ(list.records<tagNAMEDVIEW>(), (std::vector<tagNAMEDVIEW*>{first, second}));
}

TEST_F(NamedViews, ASpecialViewIsFoundByItsMarkAndOnlyUnderItsSpecialName)
{
    EXPECT_EQ(findSpecialView(getPreviousViewName()), nullptr);
    view(getPreviousViewName()); // a user view of that name is no previous view
    tagNAMEDVIEW* initial = view("start", 1);
    tagNAMEDVIEW* previous = view("back", 0, 1);
    // With two records marked as previous, the one made first is found.
    view("back again", 0, 1);
    EXPECT_STREQ(getInitialViewName(), "*InitialView*");
    EXPECT_STREQ(getPreviousViewName(), "*PreviousView*");
    EXPECT_EQ(findSpecialView(getInitialViewName()), initial);
    EXPECT_EQ(findSpecialView(getPreviousViewName()), previous);
    // The lookup goes by the special names; a marked view's own name finds nothing.
    EXPECT_EQ(findSpecialView("back"), nullptr);
}

TEST_F(NamedViews, ViewsAndMatrixSetsSortMostRecentlyUsedFirstBySignedStamps)
{
    // The -7 tells signed from unsigned: read as unsigned it would be 4294967289 and come first,
    // but it must come last.
    const int32_t stamps[] = {5, -7, 30, 12};
    kwbtest::TypeList views;
    kwbtest::TypeList sets;
    for (int32_t stamp : stamps) {
        tagNAMEDVIEW* made = view("v");
        made->lLastUse = stamp;
        *views.handle() = ocl_add(*views.handle(), reinterpret_cast<intptr_t>(made));
        auto* set = reinterpret_cast<tagMATRIXSET*>(undo_saveNew(TYPE_MATRIXSET));
        set->lTimeStamp = stamp;
        *sets.handle() = ocl_add(*sets.handle(), reinterpret_cast<intptr_t>(set));
    }
    sort_namedViewsMRU(*views.handle());
    sort_matrixSetsMRU(*sets.handle());
    std::vector<int32_t> viewOrder;
    for (tagNAMEDVIEW* v : views.records<tagNAMEDVIEW>())
        viewOrder.push_back(v->lLastUse);
    std::vector<int32_t> setOrder;
    for (tagMATRIXSET* s : sets.records<tagMATRIXSET>())
        setOrder.push_back(s->lTimeStamp);
    EXPECT_EQ(viewOrder, (std::vector<int32_t>{30, 12, 5, -7}));
    EXPECT_EQ(setOrder, viewOrder);
}

// The view settings over a model of one machine with two partitions and two
// controllers in subsystems of their own; the settings start from zero.
class ViewSettings : public kwbtest::PhysModelTest {
protected:
    // The partitions are bound through the processor's view after the machine has been made for
    // it. Tests count on lpars_[0] being LP1 and lpars_[1] being LP2: the clowder test names LP2
    // and expects the second one to be visible.
    void SetUp() override
    {
        PhysModelTest::SetUp();
        resetSettings();
        proc_ = host.proc("P1");
        tagHPART* parts[] = {host.part(proc_, "LP1", 0, 1), host.part(proc_, "LP2", 0, 2)};
        machine_ = machine(1, {proc_});
        for (tagHPART* part : parts)
            HPart_bindToNewLpar(part, HProc_view(proc_));
        kwbtest::TypeList lpars;
        machine_lparAllSet(machine_, lpars.handle());
        lpars_ = lpars.records<tagLPAR>();
        // The include and exclude marks sit in the subsystem, so each controller needs one of its
        // own for the marks to differ.
        first_ = controller(subsystem());
        second_ = controller(subsystem());
    }
    // Mode, status flags and settings are global and would leak into the next test, so they are
    // put back before the base class takes down its part.
    void TearDown() override
    {
        resetSettings();
        images_.reset();
        OSystem::setStatusFlags(false, false, false);
        setKWBMode(0);
        PhysModelTest::TearDown();
    }
    // Covers the settings only; the visibility of machines and partitions and the controller
    // exceptions belong to the model, which is built anew for each test.
    static void resetSettings()
    {
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, 0);
        setWControllerClasses(0);
        namedView_setFitZoom(0);
        namedView_setPage(0, 0);
    }
    // Every setting, image and exception away from zero.
    void setEverything()
    {
        setWControllerClasses(0x3FF);
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, 1);
        showProcessors();
        includeControllers(1);
        namedView_setFitZoom(75);
        namedView_setPage(2, 3);
    }
    static std::vector<int32_t> flags()
    {
        std::vector<int32_t> values;
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            values.push_back(getViewFlag(id));
        return values;
    }
    // A view of its own unit of work, saved from the current settings.
    static tagNAMEDVIEW* saved(const char* name)
    {
        // namedView_saveNew alone gives a view without settings, whose restore zeroes everything;
        // the second call copies the current settings in.
        tagNAMEDVIEW* view = namedView_saveNew(name);
        namedView_saveView(view);
        return view;
    }

    tagHPROC* proc_ = nullptr;
    std::unique_ptr<kwbtest::SystemImages> images_;
    tagMACHINE* machine_ = nullptr;
    std::vector<tagLPAR*> lpars_;
    tagCONTROLLER* first_ = nullptr;
    tagCONTROLLER* second_ = nullptr;
};

TEST_F(ViewSettings, AViewNeverSavedRestoresEverySettingToZero)
{
    ASSERT_EQ(lpars_.size(), 2u);
    setEverything();
    tagNAMEDVIEW* view = namedView_saveNew("fresh");
    EXPECT_EQ(namedView_restoreView(view), 1);
    EXPECT_EQ(getWControllerClasses(), 0);
    EXPECT_EQ(flags(), std::vector<int32_t>(8, 0));
    for (tagCONTROLLER* c : {first_, second_}) {
        EXPECT_EQ(c->lpSubsystem->lInclude, 0);
        EXPECT_EQ(c->lpSubsystem->lExclude, 0);
    }
    EXPECT_EQ(machine_->lVisible, 0);
    for (tagLPAR* lpar : lpars_)
        EXPECT_EQ(lpar->lVisible, 0);
    EXPECT_EQ(namedView_getFitZoom(), 0);
    EXPECT_EQ(namedView_getScxPage(), 0);
    EXPECT_EQ(namedView_getScyPage(), 0);
}

TEST_F(ViewSettings, ASavedViewGivesBackItsSettingsWithTheManagedChpidsFlag)
{
    diagramView_initializeViewWithDefaults();
    setViewFlag(VIEWFLAG_MANAGED_CHPIDS, 1);
    // One controller is included and the other excluded, and one partition hidden and the other
    // shown, so that mixed-up fields or objects would be noticed.
    pcu_setbIncl(first_->lpSubsystem, 1);
    pcu_setbExcl(second_->lpSubsystem, 1);
    machine_->lVisible = 1;
    lpars_[0]->lVisible = 0;
    lpars_[1]->lVisible = 1;
    namedView_setFitZoom(40);
    namedView_setPage(1, 2);
    const std::vector<int32_t> savedFlags = flags();
    tagNAMEDVIEW* view = saved("mine");
    EXPECT_EQ(view->lViewFlag1007, 1);
    EXPECT_EQ(view->lExplicitLists, 1);
    EXPECT_EQ(view->lExplicit2, 0);

    setEverything();
    EXPECT_EQ(namedView_restoreView(view), 1);
    EXPECT_EQ(flags(), savedFlags) << "1007 too";
    EXPECT_EQ(getWControllerClasses(), CTRLCLASS_DASD);
    EXPECT_EQ(first_->lpSubsystem->lInclude, 1);
    EXPECT_EQ(first_->lpSubsystem->lExclude, 0);
    EXPECT_EQ(second_->lpSubsystem->lInclude, 0);
    EXPECT_EQ(second_->lpSubsystem->lExclude, 1);
    EXPECT_EQ(machine_->lVisible, 1);
    EXPECT_EQ(lpars_[0]->lVisible, 0);
    EXPECT_EQ(lpars_[1]->lVisible, 1);
    EXPECT_EQ(namedView_getFitZoom(), 40);
    EXPECT_EQ(namedView_getScxPage(), 1);
    EXPECT_EQ(namedView_getScyPage(), 2);
}

TEST_F(ViewSettings, SavingAUserViewUnderTheInitialNameMakesItTheInitialView)
{
    tagNAMEDVIEW* user = saved("plain");
    // Giving the special name is enough to set the mark, and the marked view then drops out of the
    // user views and of namedView_find.
    tagNAMEDVIEW* initial = saved(getInitialViewName());
    EXPECT_EQ(initial->lInitial, 1);
    EXPECT_EQ(initial->lPrevious, 0);
    EXPECT_EQ(findSpecialView(getInitialViewName()), initial);
    kwbtest::TypeList users;
    EXPECT_EQ(namedView_allUserViews(users.handle()), 1);
    EXPECT_EQ(users.records<tagNAMEDVIEW>(), std::vector<tagNAMEDVIEW*>{user});
    EXPECT_EQ(namedView_find(getInitialViewName()), nullptr);
    EXPECT_EQ(namedView_saveInitialView(), initial) << "the one there is saved again";
}

TEST_F(ViewSettings, RestoringTheInitialViewKeepsZoomPagesAndSelection)
{
    diagramView_initializeViewWithDefaults();
    // Zoom is saved as 10 and then changed to 75. Restoring the initial view brings the classes
    // back but leaves 75 and the pages 2 and 3, whereas namedView_restoreView would also set zoom
    // and pages.
    namedView_setFitZoom(10);
    tagNAMEDVIEW* initial = namedView_saveInitialView();
    setEverything();
    setOCLSelected(nullptr);
    addOCLSelected(&machine_->hdr);
    setCurSelection(&machine_->hdr);
    EXPECT_EQ(namedView_restoreInitialView(), 1);
    EXPECT_EQ(getWControllerClasses(), CTRLCLASS_DASD);
    EXPECT_EQ(namedView_getFitZoom(), 75);
    EXPECT_EQ(namedView_getScxPage(), 2);
    EXPECT_EQ(namedView_getScyPage(), 3);
    EXPECT_EQ(getCurSelection(), &machine_->hdr);
    EXPECT_EQ(ocl_size(getOCLSelected()), 1);
    namedView_destroy(initial);
    setOCLSelected(nullptr);
    // Without an initial view the defaults come back.
    setEverything();
    // 0 tells the caller that there was no initial view; the defaults are applied all the same.
    EXPECT_EQ(namedView_restoreInitialView(), 0);
    EXPECT_EQ(getWControllerClasses(), CTRLCLASS_DASD);
    EXPECT_EQ(flags(), (std::vector<int32_t>{0, 0, 1, 1, 1, 0, 0, 0}));
}

TEST_F(ViewSettings, AClowderLimitWithoutStatusDataIsDroppedAndToldOnlyOnline)
{
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 1);
    tagNAMEDVIEW* view = saved("clowder");
    ASSERT_EQ(view->lViewFlag1006, 1);
    for (int32_t mode : {KWBMODE_STANDALONE, KWBMODE_NORMAL}) {
        SCOPED_TRACE(mode);
        setKWBMode(mode);
        kwbtest::ScriptedUser user;
        if (mode == KWBMODE_NORMAL)
            user.answerBox(IDOK, {std::string("The host was unable to provide information about the contents of the "
                                              "active clowder. The 'Active Clowder' setting of this view was ignored."),
                                  {},
                                  {}});
        setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 1);
        namedView_restoreView(view);
        EXPECT_EQ(getViewFlag(VIEWFLAG_ACTIVE_CLOWDER), 0);
        EXPECT_EQ(user.pending(), 0u) << "the warning shown once";
    }
}

TEST_F(ViewSettings, AClowderLimitWithStatusDataShowsExactlyTheClowdersImages)
{
    // One image runs in LP2 of P1, so LP2 belongs to the clowder and LP1 does not.
    images_ = std::make_unique<kwbtest::SystemImages>(
        std::vector<kwbtest::ImageFacts>{{.system = "SYS1", .processor = "P1", .partition = "LP2"}});
    OSystem::setStatusFlags(true, false, false);
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 1);
    tagNAMEDVIEW* view = saved("clowder");
    // Everything is shown and the limit turned off first, so the restore itself has to hide LP1
    // and turn the limit on again.
    showProcessors();
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
    EXPECT_EQ(namedView_restoreView(view), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_ACTIVE_CLOWDER), 1);
    EXPECT_EQ(machine_->lVisible, 1);
    EXPECT_EQ(lpars_[0]->lVisible, 0);
    EXPECT_EQ(lpars_[1]->lVisible, 1);
    // A partition shown by hand leaves the clowder: the limit goes.
    lpars_[0]->lVisible = 1;
    diagramView_adjustActiveClowderFlags();
    EXPECT_EQ(getViewFlag(VIEWFLAG_ACTIVE_CLOWDER), 0);
}

TEST_F(ViewSettings, ASaveIsBackedOutWithItsUnitButARestoreLeavesNoUndoEntry)
{
    tagNAMEDVIEW* view = saved("v");
    view->lLastUse = 5;
    // The making of the view and the stamp 5 are moved out of the unit in progress and their undo
    // entries freed. The next unit then holds the save alone, and backing it out cannot remove the
    // view itself.
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    setWControllerClasses(0x40);
    namedView_saveView(view);
    EXPECT_EQ(view->wCtrlClasses, 0x40);
    // Takes back what the unit in progress logged: the classes go from 0x40 to 0 again and the
    // stamp is 5.
    undo_redoInProgressPrivate();
    EXPECT_EQ(view->wCtrlClasses, 0);
    EXPECT_EQ(view->lLastUse, 5);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    namedView_restoreView(view);
    const int32_t stamp = view->lLastUse;
    EXPECT_NE(stamp, 5) << "restamped";
    // The same back-out after a restore leaves the new stamp standing, since it was written
    // without an undo entry.
    undo_redoInProgressPrivate();
    EXPECT_EQ(view->lLastUse, stamp) << "the restamp was not logged";
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(ViewSettings, TheIncludeFlagsLeaveOnlyTheChpidFlagWhenTurnedOff)
{
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 1);
    setIncludeFlagsToNo();
    EXPECT_EQ(flags(), (std::vector<int32_t>{0, 0, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(getWControllerClasses(), 0);
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
    setIncludeFlagsToYes();
    EXPECT_EQ(flags(), (std::vector<int32_t>{1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(getWControllerClasses(), 0x300);
}

TEST_F(ViewSettings, ControllersTakeExceptionsButNoCTCOrCouplingContainerOrLink)
{
    // The three are left out for different reasons: the link by its own flag and class, the others
    // by the control unit bound inside them, an SCTC in one and a coupling unit marked by eCFFlag
    // in the other.
    tagCONTROLLER* link = controller(subsystem(), 2);
    link->wFlags |= CONTROLLER_LINKAGE;
    link->wClass = CONTROLLER_CLASS_SCTC;
    tagCONTROLLER* ctcContainer = controller(subsystem());
    HCu_bindToCtrlUnit(host.cu(0x100, "SCTC"), ctrlunit_createInSegment(segment(ctcContainer, 0)));
    tagCONTROLLER* cfContainer = controller(subsystem());
    tagHCU* cf = host.cu(0x200, "CFP");
    cf->eCFFlag = 'Y';
    HCu_bindToCtrlUnit(cf, ctrlunit_createInSegment(segment(cfContainer, 0)));
    for (int32_t on : {1, 0}) {
        SCOPED_TRACE(on);
        // The count takes in all five controllers, the two of the fixture and the three made here,
        // though just two get an exception.
        EXPECT_EQ(includeControllers(on), 5);
        EXPECT_EQ(first_->lpSubsystem->lInclude, on);
        // Turning off sets an exclude instead of merely dropping the include: for 0 the marks are
        // include 0 and exclude 1.
        EXPECT_EQ(first_->lpSubsystem->lExclude, 1 - on);
        for (tagCONTROLLER* c : {link, ctcContainer, cfContainer}) {
            EXPECT_EQ(c->lpSubsystem->lInclude, 0);
            EXPECT_EQ(c->lpSubsystem->lExclude, 0);
        }
    }
}

TEST_F(ViewSettings, SelectedObjectsComeBackLastSelectedFirstWithoutClearingTheSelection)
{
    setOCLSelected(nullptr);
    kwbtest::TypeList none;
    diagramView_setSelectedObjects(*none.handle());
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_EQ(getOCLSelected() == nullptr || ocl_size(getOCLSelected()) == 0, true);
    addOCLSelected(&first_->hdr);
    kwbtest::TypeList list;
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(machine_));
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(second_));
    // The result is the same as selecting second_ and then machine_ on top of first_: machine_
    // becomes the current selection and heads the list, and first_ stays at its end.
    diagramView_setSelectedObjects(*list.handle());
    EXPECT_EQ(getCurSelection(), &machine_->hdr);
    kwbtest::TypeList back;
    diagramView_getSelectedObjects(back.handle());
    EXPECT_EQ(back.records<tagHEADER>(), (std::vector<tagHEADER*>{&machine_->hdr, &second_->hdr, &first_->hdr}));
    EXPECT_EQ(checkSelectionType(TYPE_MACHINE), 1);
    EXPECT_EQ(checkSelectionType(TYPE_PATH), 0);
    // The selection is global and points to records of this test's model, so it must not stay
    // behind.
    setOCLSelected(nullptr);
    setCurSelection(nullptr);
}

} // namespace

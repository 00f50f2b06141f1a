// Cropping: the subsystems a selection keeps, the cropped build's view
// flags, strings and zoom, and the saved view of the report pages.
#include "graf/crop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/diview.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "objs/calllog.h"
#include "select_fixture.h"

namespace {

// Runs each crop with painting off and puts the global flags back afterwards. The tests set marks,
// flags and a selection, call crop, crop2 or the saved-view pair, then read the same globals and
// the call log to see what was kept, hidden or rebuilt.
class Crop : public kwbtest::SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        // The builds are seen in the call log, not run.
        okToPaint_ = getOKToPaint();
        setOKToPaint(0);
        calllog_clear();
    }
    void TearDown() override
    {
        setOKToPaint(okToPaint_);
        // Both flags are globals that the tests or the crops switch on; left set, they would carry
        // over into the next test.
        setDiagramIsCropped(0);
        setGbPaintSelectedCablesOnly(0);
        SelectTest::TearDown();
    }
    template <class T> static void select(T* record) { sel_selectObj(h(record)); }
    // The pair has the order of Marks, include first, so {1, 0} is a subsystem the crop keeps and
    // {0, 1} one it leaves out.
    static std::pair<int32_t, int32_t> marksOf(const tagCONTROLLER* c)
    {
        return {c->lpSubsystem->lInclude, c->lpSubsystem->lExclude};
    }
    static std::vector<std::string> builds()
    {
        // rfind from position 0 matches only at the start of an entry, so a line that merely
        // contains the name is not counted. The arguments stay in the text, which lets a test
        // compare them too.
        std::vector<std::string> calls;
        for (const std::string& line : calllog_entries())
            if (line.rfind("collectDiagramObjects", 0) == 0)
                calls.push_back(line);
        return calls;
    }

    int32_t okToPaint_ = 1;
};

using Marks = std::pair<int32_t, int32_t>; // include, exclude

TEST_F(Crop, ToACuInterfaceKeepsItsSubsystemAndNeverExcludesContainers)
{
    tagCONTROLLER* other = controller(subsystem(), 1);
    tagCONTROLLER* cf = cfContainer();
    tagCONTROLLER* ctc = sctcContainer();
    tagCONTROLLER* physicalCtc = linkage(chpid(CHPID_CNC)->lpPath, chpid(4)->lpPath);
    physicalCtc->wClass = CONTROLLER_CLASS_SCTC;
    // Both marks start at 1 on each subsystem, so an expected 0 shows a mark that crop cleared,
    // not one that was never set.
    for (tagCONTROLLER* c : {target, other, cf, ctc, physicalCtc}) {
        c->lpSubsystem->lInclude = 1;
        c->lpSubsystem->lExclude = 1;
    }
    setGbPaintSelectedCablesOnly(1);
    select(targetInt());
    EXPECT_EQ(crop(0), nullptr);
    EXPECT_EQ(marksOf(target), (Marks{1, 0}));
    EXPECT_EQ(marksOf(other), (Marks{0, 1}));
    // Containers lose the include mark like the other controller, but get no exclude mark in its
    // place: neither kept by name nor left out.
    for (tagCONTROLLER* kept : {cf, ctc, physicalCtc})
        EXPECT_EQ(marksOf(kept), (Marks{0, 0}));
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 0);
    EXPECT_TRUE(builds().empty()) << "the dispatcher rebuilds";
}

TEST_F(Crop, WithNothingSelectedChangesNothing)
{
    target->lpSubsystem->lInclude = 1;
    // A crop with a selection turns this flag off, so finding it still 1 shows that the empty
    // selection left it alone.
    setGbPaintSelectedCablesOnly(1);
    EXPECT_EQ(crop(0), nullptr);
    EXPECT_EQ(marksOf(target), (Marks{1, 0}));
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1);
}

// The kinds the selection holds: cabinets stay shown only with cabinets,
// general boxes or connectors, and the strings are placed only with a
// member of the controller side.
TEST_F(Crop, TheCroppedBuildFollowsTheKindsSelected)
{
    tagHOS* hos = string({});
    tagHEADER* unit = h(first<tagUNIT>(hos->vlaUnits));
    tagHEADER* converter = h(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL));
    tagCABINET* cabinet = cabinet_create("CAB", "", "", "", 2);
    tagPANEL* panel = cabinet_addPanel(cabinet, "P1", 1, 3, CABINET_BUILTIN_FORMATS[0], "", true);
    // The last row mixes two kinds: the converter keeps the cabinets shown and the unit asks for
    // the strings, so each question is put to the whole selection and not just to its first
    // member.
    const struct {
        const char* what;
        std::vector<tagHEADER*> selection;
        int32_t cabinetsShown;
        const char* build;
    } cases[] = {
        {"a controller", {h(target)}, 0, "collectDiagramObjects(1, 1)"},
        {"a crossbar switch", {h(switch_saveNew(2, 2))}, 0, "collectDiagramObjects(1, 0)"},
        {"a cabinet", {h(cabinet)}, 1, "collectDiagramObjects(1, 0)"},
        {"a patchport", {h(panel_getPatchportByIndex(panel, 1))}, 1, "collectDiagramObjects(1, 0)"},
        {"a converter", {converter}, 1, "collectDiagramObjects(1, 0)"},
        {"a converter and a unit", {converter, unit}, 1, "collectDiagramObjects(1, 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh start the selections would add up: the controller of the first row would
        // still ask for strings in the second.
        select_unMarkSelections();
        sel_clearSelections();
        for (tagHEADER* record : c.selection)
            sel_selectObj(record);
        // Starts at the opposite of the value expected after the crop, so that the 0 below is the
        // work of crop2.
        setShowHide(1);
        calllog_clear();
        crop2();
        EXPECT_EQ(builds(), std::vector<std::string>{c.build});
        EXPECT_EQ(getViewFlag(VIEWFLAG_BOXES), c.cabinetsShown);
        EXPECT_EQ(getDiagramIsCropped(), 1);
        EXPECT_EQ(getShowHide(), 0);
        EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1);
    }
}

TEST_F(Crop, TheCroppedBuildZoomsToTheFirstStringSideMemberThenFits)
{
    tagHOS* hos = string({});
    tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
    // The controller comes first and the string last, so a zoom that simply took either end of the
    // selection would miss the unit.
    select(target);
    select(unit);
    select(hos);
    crop2();
    EXPECT_EQ(getCurSelection(), h(unit)) << "zoomed to, and so made visible and selected";
    EXPECT_EQ(calllog_entries().back(), "paint_ZoomFitWind");

    sel_clearSelections();
    // With the controller alone there is no string-side member, and the current selection stays
    // where it was.
    select(target);
    crop2();
    EXPECT_EQ(getCurSelection(), h(target)) << "nothing to zoom to";
}

TEST_F(Crop, RestoringTheSavedViewPutsEveryMarkBack)
{
    tagMACHINE* shown = chpid(CHPID_CNC)->lpPath->lpMachine;
    tagLPAR* lparShown = clusterLpar(proc, "ONE");
    tagLPAR* lparHidden = clusterLpar(proc, "TWO");
    ASSERT_GT(getNMachines(), 0);
    ASSERT_EQ(getLPMachine(0), shown);
    tagCONTROLLER* other = controller(subsystem(), 1);
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 1);
    setViewFlag(VIEWFLAG_UNCONNECTED, 1);
    setWControllerClasses(CTRLCLASS_DASD | CTRLCLASS_CTC);
    target->lpSubsystem->lInclude = 1;
    target->lpSubsystem->lExclude = 0;
    other->lpSubsystem->lInclude = 0;
    other->lpSubsystem->lExclude = 1;
    shown->lVisible = 1;
    lparShown->lVisible = 1;
    lparHidden->lVisible = 0;

    SavedView view;
    crop_saveView(&view);
    // Saving also switches these two flags off, so a save needs its restore even if nothing else
    // changes in between.
    EXPECT_EQ(getViewFlag(VIEWFLAG_PHYSICAL_ONLY), 0);
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 0);
    // A report page changes everything.
    setWControllerClasses(0);
    // The swap turns each mark into its opposite: target becomes {0, 1} and other {1, 0}. The
    // restore must therefore both set and clear marks to pass.
    std::swap(target->lpSubsystem->lInclude, other->lpSubsystem->lInclude);
    std::swap(target->lpSubsystem->lExclude, other->lpSubsystem->lExclude);
    shown->lVisible = 0;
    lparShown->lVisible = 0;
    lparHidden->lVisible = 1;
    crop_restoreView(&view);

    EXPECT_EQ(getViewFlag(VIEWFLAG_PHYSICAL_ONLY), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 1);
    EXPECT_EQ(getWControllerClasses(), CTRLCLASS_DASD | CTRLCLASS_CTC);
    EXPECT_EQ(marksOf(target), (Marks{1, 0}));
    EXPECT_EQ(marksOf(other), (Marks{0, 1}));
    EXPECT_EQ(shown->lVisible, 1);
    EXPECT_EQ(lparShown->lVisible, 1);
    EXPECT_EQ(lparHidden->lVisible, 0);
    // After the restore all eight lists are null, so the view keeps no pointer to a list that has
    // been used up.
    for (OCL list :
         {view.includedSubsystems, view.notIncludedSubsystems, view.excludedSubsystems, view.notExcludedSubsystems,
          view.shownProcessors, view.hiddenProcessors, view.shownPartitions, view.hiddenPartitions})
        EXPECT_EQ(list, nullptr);
}

} // namespace

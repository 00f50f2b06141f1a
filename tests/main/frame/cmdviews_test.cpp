// Restoring from the menu: the previous view, the named views and the
// matrix sets most recently used first.
#include <gtest/gtest.h>

#include <tuple>

#include "command_fixture.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/switch.h"
#include "main/cmdids.h"
#include "objs/undo.h"

namespace {

using maintest::CommandTest;
using Lines = std::vector<std::string>;

class RestoreTest : public CommandTest {
protected:
    // A record made outside any unit the test looks at.
    template <typename Record> static Record* record(OBJTYPEID type)
    {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        auto* made = reinterpret_cast<Record*>(undo_saveNew(type));
        undo_moveInProgressToMenu();
        undo_freeMenu();
        return made;
    }
    static tagNAMEDVIEW* view(const char* name, int32_t lastUse)
    {
        auto* made = record<tagNAMEDVIEW>(TYPE_NAMEDVIEW);
        lstrcpyn(made->szName, name, sizeof made->szName);
        made->lLastUse = lastUse;
        return made;
    }
    static void matrixSet(const char* name, int32_t lastUse)
    {
        auto* made = record<tagMATRIXSET>(TYPE_MATRIXSET);
        lstrcpyn(made->szName, name, sizeof made->szName);
        made->lTimeStamp = lastUse;
    }

    // The log of the command's own steps, the log cleared before the
    // command: up to the attachment check.
    static Lines commandSteps()
    {
        const Lines& log = calllog_entries();
        auto to =
            std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("CheckDAIMatch", 0) == 0; });
        return Lines(log.begin(), to);
    }
};

TEST_F(RestoreTest, ANamedViewOfTheMenuIsTakenByMostRecentUse)
{
    view("old", 10);
    view("newest", 30);
    view("middle", 20)->wCtrlClasses = CTRLCLASS_DASD; // differs from the current settings
    calllog_clear();
    main_command(34013);
    EXPECT_EQ(commandSteps(), (Lines{"hiUOWEnd", "snake_clearCmInts", "main_setMenuItems", "op_memWarnIfNecessary",
                                     "diagram_build", "paint_ZoomFitWind", "main_setMenuItems"}))
        << "the click at the origin refreshes the menu states";
    EXPECT_EQ(getPreviousView(), 1);
    EXPECT_EQ(command_crop().cropActive, 0);
    EXPECT_EQ(getDiagramIsCropped(), 0);
}

TEST_F(RestoreTest, ANamedViewBeyondTheViewsThereAreDoesNothing)
{
    view("one", 1);
    view("two", 2);
    command_crop().cropActive = 1;
    calllog_clear();
    main_command(34014);
    EXPECT_EQ(commandSteps(), Lines{});
    EXPECT_EQ(getPreviousView(), 0);
    EXPECT_EQ(command_crop().cropActive, 0);
}

TEST_F(RestoreTest, AViewSavedCroppedCropsAgainToItsSelectionAndTakesItsZoom)
{
    struct Case {
        const char* name;
        int32_t cropped;
        int32_t keepsZoom;
        int32_t changed;
        Lines steps; // after the restore
        int32_t cropActive;
    };
    const Case cases[] = {
        {"cropped with its zoom", 1, 1, 1,
         Lines{"diagram_build", "paint_ZoomFitWind", "collectDiagramObjects(1, 0)", "paint_ZoomFitWind",
               "main_setMenuItems", "op_memWarnIfNecessary"},
         1},
        {"uncropped without zoom", 0, 0, 1, Lines{"diagram_build", "paint_ZoomFitWind"}, 0},
        {"nothing changed", 0, 0, 0, Lines{}, 0},
    };
    tagNAMEDVIEW* v = view("v", 1);
    v->wCtrlClasses = CTRLCLASS_DASD;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v->lExplicit2 = c.cropped;
        v->lExplicitLists = c.keepsZoom;
        // The diagram changes when the view's settings differ from the current ones.
        setWControllerClasses(c.changed ? 0 : CTRLCLASS_DASD);
        setGbPaintSelectedCablesOnly(1);
        calllog_clear();
        main_command(IDM_VIEW_NAMED_VIEW_FIRST);
        Lines steps = commandSteps();
        // The view is restored right after the click at the origin, which
        // ends with the low-memory check.
        auto restored = std::find(steps.begin(), steps.end(), "op_memWarnIfNecessary");
        ASSERT_NE(restored, steps.end());
        EXPECT_EQ(Lines(restored + 1, steps.end()), c.steps);
        EXPECT_EQ(command_crop().cropActive, c.cropActive);
        EXPECT_EQ(getDiagramIsCropped(), c.cropActive);
        // The click at the origin meets no object and clears it; a cropped
        // view's selection brings it back.
        EXPECT_EQ(getGbPaintSelectedCablesOnly(), c.cropped);
    }
}

TEST_F(RestoreTest, PreviousViewRestoresTheSavedViewAndReturnsToTheOuterCrop)
{
    // No previous view saved: nothing to restore, and the crop goes.
    setPreviousView(1);
    setDiagramIsCropped(1);
    command_crop().cropActive = 1;
    calllog_clear();
    main_command(IDM_VIEW_PREVIOUS);
    EXPECT_EQ(commandSteps(), Lines{});
    EXPECT_EQ(getPreviousView(), 0);
    EXPECT_EQ(command_crop().cropActive, 0);
    EXPECT_EQ(getDiagramIsCropped(), 0);

    auto* previous = view(getPreviousViewName(), 0);
    previous->lPrevious = 1;
    previous->wCtrlClasses = CTRLCLASS_DASD; // differs from the current settings
    command_crop() = CommandCrop{1, 1, 1, 0};
    calllog_clear();
    main_command(IDM_VIEW_PREVIOUS);
    // Then the cropped build, fitted to the window.
    EXPECT_EQ(commandSteps(), (Lines{"collectDiagramObjects(0, 1)", "paint_ZoomFitWind", "collectDiagramObjects(1, 0)",
                                     "paint_ZoomFitWind"}));
    EXPECT_EQ(command_crop().cropActive, 1);
    EXPECT_EQ(command_crop().cropFromConnection, 0);
    EXPECT_EQ(getDiagramIsCropped(), 1);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1);
}

TEST_F(RestoreTest, AMatrixSetOfTheMenuIsTakenByMostRecentUse)
{
    main_command(IDM_VIEW_MATRIX_SET_FIRST); // none saved
    EXPECT_EQ(commandSteps(), Lines{});
    // Two sets of one crossbar's two configurations, "night" the newer.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    switch_addConfig(crossbar, "Second");
    crossbar->lShownConfig = 0;
    tagMATRIXSET* day = matrixSet_saveNew("day");
    matrixSet_save(day);
    crossbar->lShownConfig = 1;
    tagMATRIXSET* night = matrixSet_saveNew("night");
    matrixSet_save(night);
    day->lTimeStamp = 5;
    night->lTimeStamp = 9;
    undo_moveInProgressToMenu();
    undo_freeMenu();
    for (auto [id, shown, steps] :
         {std::tuple{IDM_VIEW_MATRIX_SET_FIRST, 1, Lines{}},
          std::tuple{IDM_VIEW_MATRIX_SET_LAST, 0, Lines{"diagram_build", "paint_ZoomFitWind", "main_setMenuItems"}}}) {
        calllog_clear();
        main_command(id);
        EXPECT_EQ(crossbar->lShownConfig, shown) << id;
        Lines rebuilt;
        for (const std::string& step : commandSteps())
            if (step == "diagram_build" || step == "paint_ZoomFitWind" || step == "main_setMenuItems")
                rebuilt.push_back(step);
        EXPECT_EQ(rebuilt, steps) << id << ": the newest is current already, the other is restored";
    }
}

} // namespace

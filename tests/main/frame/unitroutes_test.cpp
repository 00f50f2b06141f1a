// Which ends of units keep the diagram's route searches, on the bundled
// sample's plant as built and laid out: a change that no route reads (a
// title, a saved view, a save, the templates' upgrade after an open, a unit
// backed out) keeps every one, and the rebuild after it searches nothing and
// shows what a build searching again shows; a null unit that may have
// changed anything, ended or backed out, drops them all.
#include <functional>
#include <string>

#include "di/connect.h"
#include "diagram_fixture.h"
#include "graf/cmarks.h"
#include "graf/laydump.h"
#include "hi/hdevostemp.h"
#include "main/dgmopts.h"
#include "main/filmain_files.h"
#include "main/filsave.h"
#include "main/nmv.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/savehdr.h"
#include "support/layout_dump.h"
#include "support/sample_interfaces.h"

namespace {

class UnitRoutesTest : public maintest::DiagramTest {
protected:
    void TearDown() override
    {
        setCannotContinue(0);
        setChartTitle(nullptr);
        fMgmt_closeCFGFile();
        fMgmt_reset();
        DiagramTest::TearDown();
    }

    // The plant saved as a configuration file, as the Save command saves it.
    void save()
    {
        const std::string path = root() + "/plan.kwb";
        writeFile(path, "old plan");
        ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
        ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
        if (savehdr_get() == nullptr)
            savehdr_initNew();
        EXPECT_EQ(SaveCFGFile(path.c_str(), 0), 1);
        EXPECT_NE(readFile(path), "old plan");
    }

    void changeTitle(const char* title)
    {
        user.answerDialog(DGMOPTS_TITLES_DIALOG, [=](kwbtest::Dialog& d) {
            d.setText(DGMOPTS_IDC_TITLE, title);
            d.click(IDOK);
        });
        int32_t validate = 0;
        int32_t mayValidate = 1;
        EXPECT_EQ(dgmopts_titles(IDM_EDIT_TITLES, &validate, &mayValidate), 1);
        EXPECT_EQ(user.pending(), 0u);
    }
};

TEST_F(UnitRoutesTest, AChangeNoRouteReadsKeepsEverySearchAndANullUnitDropsThem)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool keeps;
    };
    const Case cases[] = {
        {"a new title", [&] { changeTitle("Road test"); }, true},
        {"the title undone", [] { uow_backoutMenuUOW(); }, true},
        {"the previous view saved", [] { nmv_saveSpecialView(main_getMainHwnd(), getPreviousViewName()); }, true},
        {"the configuration saved", [&] { save(); }, true},
        {"the templates upgraded",
         [] {
             uow_startNullKeepingRoutes(__FILE_NAME__, __LINE__);
             hiUpgradeHDevOSTemplates();
             uow_end("");
         },
         true},
        {"a null unit",
         [] {
             uow_startNull(__FILE_NAME__, __LINE__);
             uow_end("");
         },
         false},
        // It logged nothing, so its backout leaves what it changed.
        {"a null unit backed out",
         [] {
             uow_startNull(__FILE_NAME__, __LINE__);
             uow_backout();
         },
         false},
        {"a unit backed out",
         [] {
             uow_start(__FILE_NAME__, __LINE__);
             uow_backout();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        diagram_build();
        const int64_t cached = snk_cachedSearchCount();
        ASSERT_GT(cached, 0);
        const int64_t searches = snk_routeSearchCount();
        c.change();
        EXPECT_EQ(snk_cachedSearchCount(), c.keeps ? cached : 0);
        diagram_build();
        // A view left by an earlier test may add a few searches of its own.
        const int64_t searched = snk_routeSearchCount() - searches;
        if (c.keeps)
            EXPECT_LT(searched, cached / 4) << "the rebuild searched again";
        else
            EXPECT_GE(searched, cached);
        EXPECT_GE(snk_cachedSearchCount(), cached);
        const std::string shown = laydump_text();
        snake_clearCmInts();
        diagram_build();
        EXPECT_TRUE(kwbtest::layoutDumpEquals(shown)) << "the kept searches showed another diagram";
    }
    EXPECT_STREQ(getChartTitle(), "");
}

// On the way out after a fatal failure both units are undone in the model
// alone; the diagram built then must be the restored model's, not one of
// the routes searched while DASD07's cable was off.
TEST_F(UnitRoutesTest, AnEmergencyBackoutShowsTheDiagramOfTheModelItLeaves)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the menu unit", [] { uow_start(__FILE_NAME__, __LINE__); }, [] { uow_end("Disconnect"); }},
        // A null unit logs nothing: the cable stays off (so it comes last).
        {"a null unit in progress", [] { uow_startNull(__FILE_NAME__, __LINE__); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagCUINT* cable = kwbtest::sampleCuInterface("DASD07", 0);
        ASSERT_NE(cable, nullptr);
        ASSERT_NE(cmInt_superObj(cable), nullptr);
        diagram_build();
        c.start();
        disconnectPhysically(ConnectionInterface(cable));
        c.end();
        diagram_build();
        setCannotContinue(1);
        uow_emergencyBackoutInProgressAndMenu();
        setCannotContinue(0);
        diagram_build();
        const std::string shown = laydump_text();
        snake_clearCmInts();
        diagram_build();
        EXPECT_TRUE(kwbtest::layoutDumpEquals(shown)) << "the diagram showed routes of the model before the backout";
    }
}

} // namespace

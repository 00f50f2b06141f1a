// Which ends of units keep the diagram's route searches, on the bundled
// sample's plant as built and laid out: a change that no route reads (a
// title, a saved view, the templates' upgrade after an open, a unit backed
// out) keeps every one, and the rebuild after it searches nothing; a null
// unit that may have changed anything, ended or backed out, drops them all.
#include <functional>
#include <string>

#include "diagram_fixture.h"
#include "graf/cmarks.h"
#include "hi/hdevostemp.h"
#include "main/dgmopts.h"
#include "main/nmv.h"
#include "main/uow.h"

namespace {

class UnitRoutesTest : public maintest::DiagramTest {
protected:
    void TearDown() override
    {
        setChartTitle(nullptr);
        DiagramTest::TearDown();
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
    }
    EXPECT_STREQ(getChartTitle(), "");
}

} // namespace

#include "graf/cdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plat/fault.h>
#include <plat/print.h>

#include "di/diview.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "graf/graf.h"
#include "graf/pgparams.h"
#include "graf/select.h"
#include "objs/calllog.h"
#include "objs/obufile.h"
#include "objs/vla.h"
#include "paint_fixture.h"
#include "report_job.h"
#include "support/scripted_user.h"
#include "support/spool_view.h"

namespace {

using kwbtest::PlacedModel;

template <class T> tagHEADER* h(T* record)
{
    return reinterpret_cast<tagHEADER*>(record);
}

// What each build of a page saw, and the pages it gives: across as set,
// down by the scale and whether the processors are hidden.
struct Build {
    double scale;
    int32_t processorsHidden;
    tagHEADER* current;
    bool marked;
};
std::vector<Build> g_builds;
int32_t g_pagesAcross = 1;
// Two pages down above this scale with the processors shown, or with them
// hidden above the second; one page at or below it.
double g_oneDownShown = 1000;
double g_oneDownHidden = 1000;

void fakeBuild()
{
    const double scale = PageParams::getInstance().getScale();
    const int32_t hidden = getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN);
    g_builds.push_back(Build{scale, hidden, getCurSelection(), select_marksAreValid()});
    setGPagesX(g_pagesAcross);
    setGPagesY(scale > (hidden ? g_oneDownHidden : g_oneDownShown) ? 2 : 1);
    setGlDiagramHt(500);
}

// The report driver's side: a report job on the default printer whose
// geometry the pages take, the printing flags on, two controllers on the
// placed diagram, and the builds of the pages answered by fakeBuild.
class OneObjectPagesTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        pages_.emplace(PageParams::getInstance());
        model.emplace(600, 400);
        controller = model->controller(RECT{40, controllerTop, 88, deviceInterfaceRowY});
        other = model->controller(RECT{140, controllerTop, 188, deviceInterfaceRowY});
        PlacedModel::closeUnit();
        setGbPrinting(1);
        setGbReportDrawing(1);
        g_builds.clear();
        g_pagesAcross = 1;
        g_oneDownShown = 1000;
        g_oneDownHidden = 1000;
        cd_setBuildForTest(fakeBuild);
        // The controller and string layers say that they ran; the placed
        // records are no whole controllers.
        PaintPainters& painters = paint_painters();
        painters.pcuGraphics = [](HDC) { calllog_record("controller graphics"); };
        painters.pcuText = [](HDC) { calllog_record("controller texts"); };
        painters.hosGraphics = [](HDC) {};
        painters.hosText = [](HDC) {};
        calllog_clear();
    }
    void TearDown() override
    {
        cd_setBuildForTest(nullptr);
        plat_failPrintCall(PlatPrintCall::StartPage, 0, 0);
        sel_clearSelections();
        sel_selectObj(nullptr);
        setGbPrinting(0);
        setGbReportDrawing(0);
        PageParams::getInstance() = *pages_;
        PageParams::getInstance().recalculate();
        PaintTest::TearDown();
    }
    // Runs the pages in a report job of their own, whose first page the
    // driver started; the job is aborted, as the driver does, when they
    // fail. The titles drawn, in order.
    bool draw(std::vector<std::string>& titles, const std::function<bool(HDC)>& pages)
    {
        bool drawn = false;
        {
            kwbtest::ReportJob job(PLAT_DEFAULT_PRINTER_NAME);
            EXPECT_TRUE(job.start());
            PageParams::getInstance().setFromPrinter(job.dc());
            kwbtest::RecordCapture capture;
            drawn = pages(job.dc());
            const std::string name = nameObjectBarTextPtr(controller);
            for (const PlatDrawRecord& r : capture.finish())
                if (r.op == PLAT_DRAW_TEXT && r.dc == job.dc() && r.text.rfind(name, 0) == 0 &&
                    (r.textAlign & TA_CENTER) == TA_CENTER)
                    titles.push_back(r.text);
            if (drawn) {
                EXPECT_TRUE(job.finish());
            }
        }
        spooled = kwbtest::spoolLastJob(root());
        return drawn;
    }
    bool draw(std::vector<std::string>& titles)
    {
        return draw(titles, [this](HDC dc) { return cd_drawPCu(dc, controller); });
    }
    // The pages of the last job whose footer was printed: the date and the
    // page number on the right, the application's name on the left.
    int32_t footers() const
    {
        int32_t n = 0;
        for (size_t i = 0; i < spooled.pageViews.size(); ++i) {
            const std::string number = "  " + std::to_string(i + 1);
            bool right = false;
            bool left = false;
            for (const kwbtest::SpoolText& t : spooled.pageViews[i].texts) {
                right = right || (t.text.size() > number.size() &&
                                  t.text.compare(t.text.size() - number.size(), number.size(), number) == 0 &&
                                  (t.align & TA_RIGHT) == TA_RIGHT);
                left = left || t.text == graf_getAppName();
            }
            n += right && left;
        }
        return n;
    }

    // Made once the pools are.
    std::optional<PlacedModel> model;
    tagCONTROLLER* controller = nullptr;
    tagCONTROLLER* other = nullptr;
    std::optional<PageParams> pages_;
    kwbtest::SpoolJob spooled;
    kwbtest::ScriptedUser user_;
};

TEST_F(OneObjectPagesTest, OnePageWhoseTitleHasNoPageCount)
{
    std::vector<std::string> titles;
    EXPECT_TRUE(draw(titles));
    EXPECT_EQ(titles, std::vector<std::string>{nameObjectBarTextPtr(controller)});
    EXPECT_EQ(spooled.pages, 1) << "the driver started the first page";
    EXPECT_EQ(footers(), 1);
    ASSERT_FALSE(g_builds.empty());
    EXPECT_TRUE(g_builds.front().marked) << "the crop marked the selection";
    for (const Build& b : g_builds) {
        EXPECT_EQ(b.current, h(controller)) << "the one object is selected for every build";
        EXPECT_EQ(b.scale, 68);
    }
}

TEST_F(OneObjectPagesTest, ThreePagesAcrossAreThreeReportPagesWithTheirCounts)
{
    g_pagesAcross = 3;
    std::vector<std::string> titles;
    EXPECT_TRUE(draw(titles));
    const std::string name = nameObjectBarTextPtr(controller);
    EXPECT_EQ(titles, (std::vector<std::string>{name + "  (1 of 3)", name + "  (2 of 3)", name + "  (3 of 3)"}));
    EXPECT_EQ(spooled.pages, 3);
    EXPECT_EQ(footers(), 3);
    const auto& calls = calllog_entries();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "controller graphics"), 3);
}

TEST_F(OneObjectPagesTest, TwoPagesDownAt68ButOneWithTheProcessorsHiddenIsDrawnSoAt68)
{
    g_oneDownShown = 50;
    g_oneDownHidden = 70;
    std::vector<std::string> titles;
    EXPECT_TRUE(draw(titles));
    ASSERT_FALSE(g_builds.empty());
    EXPECT_EQ(g_builds.back().scale, 68);
    EXPECT_EQ(g_builds.back().processorsHidden, 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN), 0) << "as before the call";
    EXPECT_EQ(titles.size(), 1u);
}

// Still two pages down with the processors hidden: the scale from the
// usable height, then lowered by half a percent until one page down, not
// below 0.1.
TEST_F(OneObjectPagesTest, TooHighEvenWithoutProcessorsLowersTheScale)
{
    const struct {
        double oneDown;
        double lowest, highest;
    } cases[] = {{40, 39.5, 40}, {0, 0.1, 0.1}};
    for (const auto& c : cases) {
        g_builds.clear();
        g_oneDownShown = g_oneDownHidden = c.oneDown;
        std::vector<std::string> titles;
        EXPECT_TRUE(draw(titles));
        ASSERT_GE(g_builds.size(), 5u);
        EXPECT_EQ(g_builds[3].scale, 100) << "measured at full scale with the margins off";
        const double last = g_builds.back().scale;
        EXPECT_GE(last, c.lowest) << c.oneDown;
        EXPECT_LE(last, c.highest) << c.oneDown;
        for (size_t i = 5; i < g_builds.size(); ++i)
            EXPECT_NEAR(g_builds[i - 1].scale - g_builds[i].scale, 0.5, 0.5 + 1e-9) << i;
        EXPECT_EQ(PageParams::getInstance().getScale(), 100) << "as before the call";
    }
}

// Everything the pages change is as before, whether every page was drawn
// or the second could not be started (the system's error shown).
TEST_F(OneObjectPagesTest, TheViewTheScaleAndTheSelectionAreAsBefore)
{
    for (const bool fail : {false, true}) {
        g_pagesAcross = 3;
        if (fail) {
            // The first start is the driver's page.
            plat_failPrintCall(PlatPrintCall::StartPage, 2, ERROR_NOT_ENOUGH_MEMORY);
            user_.answerBox(IDOK, {std::nullopt, std::nullopt, UINT(MB_OK | MB_ICONINFORMATION)});
        }
        calllog_clear();
        sel_clearSelections();
        sel_selectObj(h(other));
        sel_selectObj(h(controller));
        sel_selectObj(h(other));
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
        setViewFlag(VIEWFLAG_BOXES, 1);
        setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 0);
        setWControllerClasses(0x1ff);
        PageParams::getInstance().setScale(90);
        setGnFooterBlockHt(13);
        std::vector<std::string> titles;
        EXPECT_EQ(draw(titles), !fail);
        EXPECT_EQ(titles.size(), fail ? 1u : 3u);
        EXPECT_EQ(footers(), fail ? 1 : 3);
        EXPECT_EQ(spooled.aborted(), fail);
        EXPECT_EQ(getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS), 0);
        EXPECT_EQ(getViewFlag(VIEWFLAG_BOXES), 1);
        EXPECT_EQ(getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN), 0);
        EXPECT_EQ(getWControllerClasses(), 0x1ff);
        EXPECT_EQ(PageParams::getInstance().getScale(), 90);
        EXPECT_EQ(getGnFooterBlockHt(), 13);
        OCL selected = getOCLSelected();
        ASSERT_EQ(ocl_size(selected), 2);
        EXPECT_EQ(ocl_at(selected, 0), reinterpret_cast<intptr_t>(other));
        EXPECT_EQ(ocl_at(selected, 1), reinterpret_cast<intptr_t>(controller));
        EXPECT_EQ(getCurSelection(), h(other));
        EXPECT_FALSE(select_marksAreValid());
    }
    // While drawing, the flags were as the pages need them.
    setViewFlag(VIEWFLAG_BOXES, 0);
}

TEST_F(OneObjectPagesTest, NoSelectionBeforeLeavesNoneAfter)
{
    sel_clearSelections();
    sel_selectObj(nullptr);
    std::vector<std::string> titles;
    EXPECT_TRUE(draw(titles));
    EXPECT_TRUE(getOCLSelected() == nullptr || ocl_size(getOCLSelected()) == 0);
    EXPECT_EQ(getCurSelection(), nullptr);
}

TEST_F(OneObjectPagesTest, AnIntegratedStringIsDrawnAsItsController)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagCUINT* cuInt = model->cuInterface(controller, RECT{40, cuInterfaceRowY, 64, controllerTop}, 2);
    ASSERT_NE(cuInt, nullptr);
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    auto* da = reinterpret_cast<tagDA*>(undo_saveNew(TYPE_DA));
    da->lpDASegment = segment;
    segment->vlaDAs = vla_saveNew(1);
    vla_append(segment->vlaDAs, reinterpret_cast<intptr_t>(da));
    auto* devInt = reinterpret_cast<tagDEVINT*>(undo_saveNew(TYPE_DEVINT));
    devInt->lpDevIntDA = da;
    da->vlaDevInts = vla_saveNew(1);
    vla_append(da->vlaDevInts, reinterpret_cast<intptr_t>(devInt));
    tagHOS* hos = model->string(RECT{40, stringInterfaceRowY, 88, footerTop - 10});
    auto* hosInt = reinterpret_cast<tagHOSINT*>(undo_saveNew(TYPE_HOSINT));
    hosInt->lpHos = hos;
    hosInt->lpDevInt = devInt;
    hos->vlaHosInts = vla_saveNew(1);
    vla_append(hos->vlaHosInts, reinterpret_cast<intptr_t>(hosInt));
    devInt->vlaHosInts = vla_saveNew(1);
    vla_append(devInt->vlaHosInts, reinterpret_cast<intptr_t>(hosInt));
    PlacedModel::closeUnit();

    controller->wFlags |= CONTROLLER_INTEGRATED;
    std::vector<std::string> titles;
    EXPECT_TRUE(draw(titles, [hos](HDC dc) { return cd_drawHos(dc, hos); }));
    EXPECT_EQ(titles, std::vector<std::string>{nameObjectBarTextPtr(controller)});
    ASSERT_FALSE(g_builds.empty());
    EXPECT_EQ(g_builds.front().current, h(controller));
}

} // namespace

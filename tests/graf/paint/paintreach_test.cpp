// A window painted through the painters' reach index shows exactly what the
// walk over every object shows: the same pixels and the same drawing calls
// into the window, on the bundled sample and on a larger installation, at
// several zooms and positions and for the whole diagram.
#include "sampleplant.h"

#include <plat/print.h>
#include <plat/printdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/diview.h"
#include "graf/dgmsort.h"
#include "graf/diagram.h"
#include "graf/paintreach.h"
#include "graf/print.h"
#include "graf/select.h"
#include "graf/visibility.h"
#include "hi/chpidtype.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "paint_fixture.h"
#include "print_fixture.h"
#include "support/memory_dc.h"
#include "support/record_capture.h"

namespace {

constexpr int32_t CABLE_DESCRIPTIONS = 17;

// One painted window: its pixels and the drawing calls that reach into it.
struct Picture {
    std::vector<COLORREF> pixels;
    std::vector<std::string> calls;
};

bool meetsWindow(const RECT& r, int width, int height)
{
    const LONG left = std::min(r.left, r.right);
    const LONG right = std::max(r.left, r.right);
    const LONG top = std::min(r.top, r.bottom);
    const LONG bottom = std::max(r.top, r.bottom);
    return left < width && right >= 0 && top < height && bottom >= 0;
}

std::string callText(const PlatDrawRecord& r)
{
    return std::to_string(int(r.op)) + " " + std::to_string(r.deviceRect.left) + "," +
           std::to_string(r.deviceRect.top) + "-" + std::to_string(r.deviceRect.right) + "," +
           std::to_string(r.deviceRect.bottom) + " " + r.text;
}

// Placed by hand: two processors of 128 paths, four directors of 32 ports,
// 48 controllers with 384 units, every third CU interface cabled through a
// patchport; the diagram as large as the installation.
void placeLargerInstallation()
{
    kwbtest::PlacedModel model(getGPaperWidth(), getGPaperLength());
    model.placeLargeInstallation(2, 128, 4, 32, 48, 384);
    model.patchEveryCuInterface(3);
    setGlDiagramWidth(model.width());
    setGlDiagramHt(model.height());
}

class PaintReachTest : public kwbtest::PaintTest {
protected:
    static constexpr int kWidth = kClientWidth;
    static constexpr int kHeight = kClientHeight;

    void TearDown() override
    {
        setGlobalFlag(CABLE_DESCRIPTIONS, 0);
        setViewFlag(VIEWFLAG_PATCHPORTS, 0);
        // The selection names records of these pools.
        sel_clearSelections();
        paintreach_clear();
        PaintTest::TearDown();
    }

    // The display window's view at the zoom centred on (x, y), or the whole
    // diagram fitted when zoom is 0.
    static void showView(int32_t zoom, int32_t x, int32_t y)
    {
        if (zoom == 0)
            paint_ZoomFitWind();
        else
            graf_setCenter(zoom, x, y);
    }
    // The view drawn into a bitmap of the client size.
    static Picture paintWindow()
    {
        kwbtest::MemoryDc memory(kWidth, kHeight);
        Picture picture;
        {
            kwbtest::RecordCapture capture;
            paint_drawView(memory.dc(), RECT{0, 0, kWidth, kHeight});
            for (const PlatDrawRecord& r : capture.finish())
                if (r.dc == memory.dc() && r.deviceRect.right != 0 && meetsWindow(r.deviceRect, kWidth, kHeight))
                    picture.calls.push_back(callText(r));
        }
        picture.pixels.reserve(size_t(kWidth) * kHeight);
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px)
                picture.pixels.push_back(GetPixel(memory.dc(), px, py));
        return picture;
    }

    // Windows over a grid of the diagram at the zooms, and the whole diagram;
    // each painted through the index and again by the whole walk.
    void expectIdenticalWindows(const std::vector<int32_t>& zooms, int32_t steps)
    {
        const int32_t w = getGlDiagramWidth();
        const int32_t h = getGlDiagramHt();
        std::vector<std::vector<int32_t>> views{{0, 0, 0}};
        for (int32_t zoom : zooms)
            for (int32_t i = 0; i < steps; ++i)
                for (int32_t j = 0; j < steps; ++j)
                    views.push_back({zoom, w * (2 * i + 1) / (2 * steps), h * (2 * j + 1) / (2 * steps)});
        int32_t painted = 0;
        for (const std::vector<int32_t>& view : views) {
            showView(view[0], view[1], view[2]);
            dgmsort_build();
            const Picture indexed = paintWindow();
            paintreach_clear();
            const Picture whole = paintWindow();
            SCOPED_TRACE("zoom " + std::to_string(view[0]) + " at " + std::to_string(view[1]) + "," +
                         std::to_string(view[2]));
            EXPECT_EQ(indexed.calls, whole.calls);
            EXPECT_TRUE(indexed.pixels == whole.pixels);
            painted += whole.calls.empty() ? 0 : 1;
        }
        // Most windows show something: the comparison is not of empty pictures.
        EXPECT_GT(painted, int32_t(views.size()) / 2);
    }
};

TEST_F(PaintReachTest, TheSampleLooksTheSameThroughTheIndex)
{
    diagramView_initializeViewWithDefaults();
    chpidTypeSet_createBuiltIn();
    const kwbplant::SamplePlant plant = kwbplant::buildSamplePlant();
    kwbtest::PlacedModel::closeUnit();
    setGlobalFlag(CABLE_DESCRIPTIONS, 1);
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    diagram_build();
    expectIdenticalWindows({1000, 2000}, 3);
    // Narrow windows side by side, where the lanes' lines pass far from
    // the objects they belong to.
    expectIdenticalWindows({8000}, 6);
    // With a controller selected: its marks and the highlighted lines.
    sel_selectObj(reinterpret_cast<tagHEADER*>(plant.controllers.at(plant.controllers.size() / 2)));
    expectIdenticalWindows({2000}, 3);
}

TEST_F(PaintReachTest, ALargerInstallationLooksTheSameThroughTheIndex)
{
    placeLargerInstallation();
    // The placed sockets listed at their directors and shown, so that the
    // ports' and links' lines are painted.
    for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC)) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(record);
        if (!socket->lpDir->vlaDirSocs)
            socket->lpDir->vlaDirSocs = vla_saveNew(64);
        vla_append(socket->lpDir->vlaDirSocs, reinterpret_cast<intptr_t>(socket));
        socket->place.wMarks |= VIS_SOCKET_SHOWN;
    }
    kwbtest::PlacedModel::closeUnit();
    gnCableDescHeight = 8;
    expectIdenticalWindows({1000, 2000}, 4);
}

TEST_F(PaintReachTest, AWindowWalksOnlyWhatReachesIntoIt)
{
    placeLargerInstallation();
    kwbtest::PlacedModel::closeUnit();
    dgmsort_build();
    std::vector<tagHEADER*> all;
    paint_setTrivClipRect(0, 0, getGlDiagramWidth(), getGlDiagramHt());
    ASSERT_TRUE(paintreach_find(PAINTREACH_CONTROLLERS, all));
    ASSERT_EQ(all.size(), 48u);
    const RECT& middle = reinterpret_cast<tagCONTROLLER*>(all[all.size() / 2])->place.rc;
    paint_setTrivClipRect(middle.left, 0, middle.right, getGlDiagramHt());
    std::vector<tagHEADER*> found;
    ASSERT_TRUE(paintreach_find(PAINTREACH_CONTROLLERS, found));
    EXPECT_LT(found.size(), all.size() / 4);
    EXPECT_NE(std::find(found.begin(), found.end(), all[all.size() / 2]), found.end());
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [&](tagHEADER* a, tagHEADER* b) {
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    }));
    // Once the index is forgotten the painters walk everything.
    paintreach_clear();
    EXPECT_FALSE(paintreach_find(PAINTREACH_CONTROLLERS, found));
}

// The diagram printed with empty pages left out: the empty-page pass
// finds the same pages through the index, and each prints the same.
class PrintReachTest : public kwbtest::PrintFixture {
protected:
    void TearDown() override
    {
        setShowHide(0);
        paintreach_clear();
        PrintFixture::TearDown();
    }
    struct Job {
        std::string pages;
        std::vector<std::string> pictures;
    };
    Job print()
    {
        user_.answerDialog(PRINT_DLG_TEMPLATE, [](kwbtest::Dialog& d) {
            d.setText(PRINT_IDC_SCALE, "100");
            d.check(PRINT_IDC_NO_EMPTY_PAGES);
            d.ok();
        });
        cm_printScale();
        Job job;
        const std::string manifest = this->manifest();
        job.pages = manifest.substr(manifest.find("pages="));
        for (int n = 1; n <= cm_getPagesPrinted(); ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "/page-%03d.png", n);
            job.pictures.push_back(readFile(lastJob() + name));
        }
        return job;
    }
    kwbtest::ScriptedUser user_;
};

TEST_F(PrintReachTest, TheEmptyPagesAndThePrintedOnesAreThoseOfTheWholeWalk)
{
    placeLargerInstallation();
    ready();
    // The placed diagram stands: no rebuild while hidden connections are shown.
    setShowHide(1);
    PageParams::getInstance().setScale(100);
    setGPagesX((getGlDiagramWidth() - 1) / PageParams::getInstance().getPageWidth() + 1);
    setGPagesY((getGlDiagramHt() - 1) / PageParams::getInstance().getPageHeight() + 1);
    plat_setSpoolPng(true);
    dgmsort_build();
    const Job indexed = print();
    paintreach_clear();
    const Job whole = print();
    EXPECT_EQ(indexed.pages, whole.pages);
    ASSERT_EQ(indexed.pictures.size(), whole.pictures.size());
    for (size_t i = 0; i < whole.pictures.size(); ++i)
        EXPECT_TRUE(indexed.pictures[i] == whole.pictures[i]) << "page " << i + 1;
    // Some pages were left out, and several printed.
    EXPECT_GT(whole.pictures.size(), 1u);
    EXPECT_LT(int32_t(whole.pictures.size()), getGPagesX() * getGPagesY());
}

} // namespace

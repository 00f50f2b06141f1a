/*
 * Checks where zooming to one instance of a spanned channel path lands, and which instance becomes
 * the current selection. The fixture creates a display window of fixed size as a child of the main
 * window and hands it to the graphics layer. The test then places both instances at known
 * rectangles and zooms to the second one in each view mode. Page position and selection are read
 * back from global state, so teardown resets the view mode and the display handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/wm.h>

#include "graf/bands.h"
#include "graf/zoom.h"
#include "objs/calllog.h"
#include "select_fixture.h"
#include "support/placed_model.h"
#include "support/test_window.h"

namespace {

// Zooming to channel paths of a processor of two channel subsystems, in a
// display window of the view's size.
class ZoomToPath : public kwbtest::SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        // A window class may be registered only once per process under a name, so the static
        // initializer does it on the first test and later set-ups skip it.
        [[maybe_unused]] static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "KWBTEST:ZOOMPATH";
            return RegisterClass(&wc) != 0;
        }();
        main_ = kwbtest::makeTestWindow();
        graf_Init(nullptr, main_);
        display_ = CreateWindow("KWBTEST:ZOOMPATH", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, main_, nullptr, nullptr,
                                nullptr);
        graf_setHWndDisplay(display_);
        paint_setMaxZoomFactor(2000);
    }
    void TearDown() override
    {
        // The view mode outlives the fixture. Destroying main_ also destroys its child display_,
        // so the graphics layer lets go of the handle first.
        setVerticalViewMode(FALSE);
        graf_setHWndDisplay(nullptr);
        DestroyWindow(main_);
        bands_reset();
        SelectTest::TearDown();
    }
    HWND main_ = nullptr;
    HWND display_ = nullptr;
};

TEST_F(ZoomToPath, ASpannedPathInTheVerticalViewZoomsToItsFirstInstance)
{
    kwbtest::PlacedModel bands(400, 600);
    auto [first, second] = spannedChpid();
    tagPATH* zero = first->lpPath;
    tagPATH* one = second->lpPath;
    kwbtest::PlacedModel::place(zero->lpMachine, RECT{50, processorTop, 350, processorBottom});
    kwbtest::PlacedModel::place(zero, RECT{100, processorBottom - 10, 110, processorBottom});
    kwbtest::PlacedModel::place(one, RECT{300, processorBottom - 10, 310, processorBottom});
    const struct {
        BOOL vertical;
        // The middles of the two path boxes: 100 to 110 gives 105 for the first instance, 300 to
        // 310 gives 305 for the second.
        int32_t x;
    } cases[] = {{TRUE, 105}, {FALSE, 305}};
    for (const auto& c : cases) {
        setVerticalViewMode(c.vertical);
        calllog_clear();
        // The second instance is asked for in both cases, so landing on 105 shows that the
        // vertical view redirected the zoom.
        paint_zoomToObj(reinterpret_cast<tagHEADER*>(one));
        EXPECT_NEAR(graf_getScxPage(), c.x, 8) << "vertical " << c.vertical;
        EXPECT_NEAR(graf_getScyPage(), (processorTop + 12 + processorBottom) / 2, 8)
            << "the middle of the channel-path row";
        EXPECT_EQ(getCurSelection(), reinterpret_cast<tagHEADER*>(c.vertical ? zero : one))
            << "the path drawn is made visible and selected";
    }
}

} // namespace

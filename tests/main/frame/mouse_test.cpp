// The mouse on the diagram: the rubber band, zooming in and out of it, and
// selection by clicks, on the bundled sample's plant.
#include "diagram_fixture.h"

#include <cstdlib>

#include <plat/wm.h>

#include "graf/graf.h"
#include "graf/hittest.h"
#include "graf/select.h"
#include "objs/globalflags.h"
#include "support/record_capture.h"

namespace maintest {
namespace {

// A window procedure cannot carry a test's local state, so the recorder reaches it through this
// pointer. While it is null nothing is recorded; a test that sets it must reset it before its
// vector goes out of scope.
std::vector<UINT>* g_commands = nullptr;

// The main window of the test, recording the commands sent to it.
LRESULT CALLBACK recordCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam holds the command id. The command is only noted and then goes to the
    // default procedure, so no dialog or edit is started by it.
    if (message == WM_COMMAND && g_commands)
        g_commands->push_back(LOWORD(wParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// RECT has no comparison operator, and a string shows all four edges when an expectation fails.
std::string text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The tests call the mouse handlers directly with window positions and then look at what was
// drawn, selected, zoomed or logged.
class MouseTest : public DiagramTest {
protected:
    // The band's rectangles drawn on the display while the mouse moves
    // from `from` to `to` with the left button held.
    std::vector<PlatDrawRecord> bandWhileDragging(POINT from, POINT to)
    {
        // Capturing starts before the button goes down, so the empty band drawn at that moment is
        // included. The button is still held on return; the caller must send the button-up.
        kwbtest::RecordCapture capture;
        mouse_LBUTTONDOWN(MK_LBUTTON, at(from));
        mouse_MOUSEMOVE(MK_LBUTTON, at(to));
        std::vector<PlatDrawRecord> bands;
        for (const PlatDrawRecord& r : capture.finish())
            if (r.op == PLAT_DRAW_RECTANGLE)
                bands.push_back(r);
        return bands;
    }
    // The diagram point under the window's centre.
    POINT viewCentre() const { return toDiagram(POINT{kWidth / 2, kHeight / 2}); }
};

TEST_F(MouseTest, TheBandKeepsTheWindowsProportionsAndStaysInsideIt)
{
    // The window is twice as wide as high. In the first case a drag of 200 by 20 gives a band 200
    // wide and so 100 high, ending at y 200. In the second, 20 by 200 asks for a width of 400,
    // which would reach x 800 and stops at 799. In the last, x stops at 0 while the height still
    // grows downwards to 399.
    struct Case {
        const char* what;
        POINT from, to, corner;
    } cases[] = {
        {"the vertical extent follows the wider one", {100, 100}, {300, 120}, {300, 200}},
        {"the horizontal extent follows the higher one", {400, 100}, {420, 300}, {800 - 1, 300}},
        {"beyond the right edge", {100, 100}, {5000, 110}, {800 - 1, 400 - 1}},
        {"a far-off point as a signed 16-bit value", {100, 100}, {-30000, 110}, {0, 400 - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlatDrawRecord> bands = bandWhileDragging(c.from, c.to);
        // The empty band, then the move erases it and draws the new one.
        ASSERT_EQ(bands.size(), 3u);
        for (const PlatDrawRecord& r : bands) {
            // R2_NOT inverts the pixels, so the same rectangle drawn a second time restores them.
            // The null brush keeps the inside of the band untouched.
            EXPECT_EQ(r.rop2, R2_NOT);
            EXPECT_TRUE(r.brush.null);
        }
        EXPECT_EQ(text(bands[0].rect), text(RECT{c.from.x, c.from.y, c.from.x, c.from.y}));
        EXPECT_EQ(text(bands[1].rect), text(bands[0].rect)) << "drawn again, it is erased";
        EXPECT_EQ(text(bands[2].rect), text(RECT{c.from.x, c.from.y, c.corner.x, c.corner.y}));
        kwbtest::RecordCapture capture;
        mouse_LBUTTONUP(0, at(c.to));
        const std::vector<PlatDrawRecord> up = capture.finish();
        // Only the first rectangle matters: the erasing comes before anything that a repaint after
        // the zoom may draw.
        auto erase =
            std::find_if(up.begin(), up.end(), [](const PlatDrawRecord& r) { return r.op == PLAT_DRAW_RECTANGLE; });
        ASSERT_NE(erase, up.end());
        EXPECT_EQ(text(erase->rect), text(bands[2].rect)) << "the button-up erases the band as drawn";
        // The release has zoomed in on the band, so the view is fitted again to give the next case
        // the same start.
        paint_ZoomFitWind();
    }
}

TEST_F(MouseTest, ADragNarrowerOrLowerThan16PixelsIsAClickAndOthersZoomInToTheBand)
{
    const POINT header = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    // Each case returns to the fitted view, so this factor serves both as the unchanged value and
    // as the lower limit.
    const int32_t fit = getZoomFactor();
    // The limit applies to the drag, not to the widened band: 10 by 100 would make a band 200 by
    // 100 and is still a click. Exactly 16 by 16 already zooms. The two clicks end on the header,
    // not start there, which shows that the release point is the one that selects.
    struct Case {
        const char* what;
        POINT from, to;
        bool zooms;
    } cases[] = {
        {"10 by 100", {header.x + 10, header.y + 100}, header, false},
        {"100 by 10", {header.x + 100, header.y + 10}, header, false},
        {"16 by 16", {100, 100}, {116, 116}, true},
        {"640 by 320", {80, 40}, {720, 360}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paint_ZoomFitWind();
        sel_clearSelections();
        calllog_clear();
        // The band with the window's proportions, in the diagram.
        const int dx = std::abs(c.to.x - c.from.x);
        const int dy = std::abs(c.to.y - c.from.y);
        // Picks the side that takes the larger share of the window, scaled by 1000 to compare in
        // integers. In an 800 by 400 window 16 by 16 gives shares 20 and 40, so the height decides
        // and the band becomes 32 by 16; 640 by 320 gives 800 for both and keeps its size.
        const int w = dx * 1000 / kWidth >= dy * 1000 / kHeight ? dx : dy * kWidth / kHeight;
        // Both corners are converted before the drag, because the release changes the zoom and
        // with it the mapping.
        const POINT topLeft = toDiagram(c.from);
        const POINT bottomRight = toDiagram(POINT{c.from.x + w, c.from.y + w * kHeight / kWidth});
        mouse_LBUTTONDOWN(MK_LBUTTON, at(c.from));
        mouse_MOUSEMOVE(MK_LBUTTON, at(c.to));
        mouse_LBUTTONUP(0, at(c.to));
        EXPECT_EQ(calls("main_setMenuItems"), 1u) << "every button-up refreshes the menu states";
        if (!c.zooms) {
            EXPECT_EQ(getZoomFactor(), fit);
            EXPECT_TRUE(selected(procA())) << "clicked at the release point";
            continue;
        }
        EXPECT_EQ(selectedCount(), 0);
        // The band fills the window: the smaller of the factors at which
        // its width or its height fills the window's, as far as the view
        // goes; the band is in sight afterwards.
        const int64_t zoomX = int64_t{kWidth} * 254000 / ((bottomRight.x - topLeft.x) * int64_t{getGlcxInchX10()});
        const int64_t zoomY = int64_t{kHeight} * 254000 / ((bottomRight.y - topLeft.y) * int64_t{getGlcyInchX10()});
        // The band of 640 by 320 asks for about 800 / 640 = 1.25 times the fitted factor, the one
        // of 32 by 16 for about 25 times, where the maximum may take over.
        const int64_t expected = std::clamp<int64_t>(std::min(zoomX, zoomY), fit, paint_getMaxZoomFactor());
        // Without this, a result clamped to the fitted factor would let the test pass with no zoom
        // at all.
        EXPECT_GT(expected, fit);
        EXPECT_EQ(getZoomFactor(), expected);
        // Converted with the mapping after the zoom, unlike the corners above.
        const POINT shown = toDevice(POINT{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2});
        EXPECT_TRUE(shown.x >= 0 && shown.x < kWidth && shown.y >= 0 && shown.y < kHeight);
    }
}

TEST_F(MouseTest, ARightDragZoomsOutByTheBandsShareOfTheWindowAndAShortOneIsAClick)
{
    // Zooming in first leaves room to zoom out: half of three times the starting factor is still
    // above it, so no lower limit interferes.
    paint_ZoomTo(getZoomFactor() * 3, viewCentre());
    const int32_t before = getZoomFactor();
    RECT client;
    GetClientRect(display_, &client); // less the scroll bars the zoom brought
    // A band of half the window's width and height.
    const POINT from{100, 50};
    const POINT to{from.x + client.right / 2, from.y + client.bottom / 2};
    // Band and window are both measured in diagram units while the old zoom still holds.
    const int32_t bandWidth = toDiagram(to).x - toDiagram(from).x;
    const int32_t clientWidth = toDiagram(POINT{client.right, 0}).x - toDiagram(POINT{0, 0}).x;
    calllog_clear();
    mouse_RBUTTONDOWN(MK_RBUTTON, at(from));
    mouse_MOUSEMOVE(MK_RBUTTON, at(to));
    mouse_RBUTTONUP(0, at(to));
    EXPECT_EQ(getZoomFactor(), int64_t{before} * bandWidth / clientWidth);
    // Checks the result without the conversions above: about half the old factor, with two percent
    // and one unit allowed for rounding.
    EXPECT_NEAR(getZoomFactor(), before / 2, before / 50 + 1);
    EXPECT_EQ(calls("main_setMenuItems"), 2u);
    EXPECT_EQ(user.pending(), 0u) << "no context menu after a zoom";
}

TEST_F(MouseTest, ClicksSelectReplaceToggleAndBeepOnEmptySpace)
{
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    const POINT b = centreOf(procB()->place, PROCESSOR_HEADER_HEIGHT);
    // The steps below build on each other: the selection goes from A to B, then to both, then to B
    // alone, and must be read in that order.
    const POINT empty = emptyPoint();

    click(a);
    EXPECT_TRUE(selected(procA()));
    EXPECT_EQ(getCurSelection(), &procA()->hdr);
    click(b);
    EXPECT_FALSE(selected(procA())) << "a plain click replaces the selection";
    click(a, MK_CONTROL);
    EXPECT_TRUE(selected(procA()) && selected(procB())) << "Ctrl adds";
    click(a, MK_CONTROL);
    EXPECT_FALSE(selected(procA())) << "Ctrl+left click on a selected object unselects it";
    EXPECT_TRUE(selected(procB()));

    // The count runs on through the test, so each click on empty space must add exactly one.
    EXPECT_EQ(beeps(), 0u);
    click(empty, MK_CONTROL);
    EXPECT_TRUE(selected(procB())) << "with Ctrl the selection stays";
    EXPECT_EQ(beeps(), 1u);
    click(empty);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(beeps(), 2u);

    click(a, MK_SHIFT);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1) << "Shift paints only the selected cables";
    // A plain click on empty space has to undo the Shift mode as well as the selection.
    click(empty);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 0);
}

TEST_F(MouseTest, TheClickAtTheOriginThatCommandsUseClearsTheSelection)
{
    // The test needs nothing to lie under the window's origin; an object there would be selected
    // by the click instead.
    ASSERT_EQ(mouse_objectAt(toDiagram(POINT{0, 0}).x, toDiagram(POINT{0, 0}).y), nullptr);
    click(centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT));
    // Set beforehand so that its clearing can be seen.
    setGbPaintSelectedCablesOnly(1);
    // A show-or-hide command ends with the click at the origin.
    command_setTestHandler(4242, [](UINT, int32_t*, int32_t*) { return int32_t{1}; });
    setShowHide(1);
    calllog_clear();
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(4242, &validate, &mayValidate);
    // The handler is global and is removed at once, so that later tests do not run into it.
    command_setTestHandler(0, nullptr);
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 0);
    EXPECT_EQ(calls("main_setMenuItems"), 1u);
}

TEST_F(MouseTest, ARightClickSelectsWithoutUnselectingAndOpensTheMenuOfTheSelection)
{
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    const POINT b = centreOf(procB()->place, PROCESSOR_HEADER_HEIGHT);
    std::vector<UINT> firstItems;
    // Runs in place of the user while the menu is open, which is the moment its items can be read.
    // Returning 0 chooses no command.
    auto firstItem = [&](const PlatWait& w) {
        EXPECT_EQ(w.hwnd, window()) << "owned by the main window";
        EXPECT_EQ(w.style & TPM_RIGHTBUTTON, static_cast<UINT>(TPM_RIGHTBUTTON));
        firstItems.push_back(GetMenuItemID(w.menu, 0));
        return 0u;
    };
    click(a);
    click(b, MK_CONTROL);
    // The answer must be queued before the click, because the popup opens inside the handler. Each
    // right click here uses up one answer.
    user.answerPopup(firstItem);
    rightClick(a, MK_CONTROL);
    EXPECT_TRUE(selected(procA()) && selected(procB())) << "Ctrl+right click keeps a selected object selected";
    // B was clicked last, so this shows that a right click makes the object under it current even
    // if it was already selected.
    EXPECT_EQ(getCurSelection(), &procA()->hdr);
    user.answerPopup(firstItem);
    rightClick(emptyPoint(), MK_CONTROL);
    EXPECT_EQ(selectedCount(), 2) << "Ctrl+right click on empty space keeps the selection";
    EXPECT_EQ(firstItems, (std::vector<UINT>{IDM_POPUP_PROC, IDM_POPUP_PROC})) << "the current selection's menu";
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(MouseTest, ASecondButtonWhileOneIsHeldAndItsButtonUpAreIgnored)
{
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    mouse_LBUTTONDOWN(MK_LBUTTON, at(a));
    mouse_RBUTTONDOWN(MK_LBUTTON | MK_RBUTTON, at(a));
    // The press of the right button was ignored, so its release must neither open a menu nor end
    // the drag of the left button.
    mouse_RBUTTONUP(MK_LBUTTON, at(a));
    EXPECT_EQ(calls("main_setMenuItems"), 0u);
    EXPECT_EQ(selectedCount(), 0);
    // The left button's own click is still complete and selects as usual.
    mouse_LBUTTONUP(0, at(a));
    EXPECT_TRUE(selected(procA()));
    EXPECT_EQ(user.pending(), 0u) << "no menu was opened";
}

TEST_F(MouseTest, ADoubleClickEditsTheSelectionOrItsCableAndItsButtonUpIsIgnored)
{
    std::vector<UINT> commands;
    g_commands = &commands;
    HWND main = window();
    // The procedure is stored in the window's extra memory at offset 0, not under GWLP_WNDPROC.
    // The previous value is kept to be put back at the end.
    const LONG_PTR proc = SetWindowLongPtr(main, 0, reinterpret_cast<LONG_PTR>(&recordCommands));
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    // With a selection the preference decides between cable and object. The last case keeps the
    // preference at 1, so the missing selection alone accounts for no command being sent.
    struct Case {
        bool withSelection;
        int32_t preference;
        std::vector<UINT> sent;
    } cases[] = {{true, 1, {IDM_EDIT_SELECTED_CABLE}}, {true, 0, {IDM_EDIT_SELECTED}}, {false, 1, {}}};
    const int32_t kept = getGlobalFlag(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        sel_clearSelections();
        if (c.withSelection)
            click(a);
        setGlobalFlag(30, c.preference);
        // Emptied after the selecting click, so only commands of the double click are compared.
        commands.clear();
        mouse_LBUTTONDBLCLK(0, at(a));
        // Cleared between the double click and its release, so the count below belongs to the
        // release alone.
        calllog_clear();
        mouse_LBUTTONUP(0, at(a));
        EXPECT_EQ(commands, c.sent);
        EXPECT_EQ(calls("main_setMenuItems"), 0u) << "the button-up after a double click is ignored";
    }
    setGlobalFlag(30, kept);
    SetWindowLongPtr(main, 0, proc);
    // Must happen before the local vector is destroyed, or a later command would be written
    // through a dangling pointer.
    g_commands = nullptr;
}

} // namespace
} // namespace maintest

// The object bar: the text of the object under the mouse, painted when it
// changes, and the bar's own paint.
#include "diagram_fixture.h"

#include <functional>

#include "di/objbar.h"
#include "graf/hittest.h"
#include "main/objbar.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/record_capture.h"

namespace maintest {
namespace {

// Sends mouse moves and paints to the bar's handlers and judges them by the drawing they record.
// The bar remembers the object it shows and paints only when that changes, so most tests first
// hover over processor A and then look at what the next move draws. Each paint starts with one
// fill, which makes the number of fills the number of paints.
class ObjBarTest : public DiagramTest {
protected:
    void TearDown() override
    {
        // Printing and the hovered object outlive a test. The move over the frame makes the bar
        // forget its object before the fixture takes the diagram down; otherwise the next test
        // could meet it as already shown.
        setGbPrinting(0);
        mouse_NCMOUSEMOVE(0, 0);
        DiagramTest::TearDown();
    }
    // The drawing records while `act` runs: only the bar draws at once,
    // the display window only asks to be painted.
    template <class Act> std::vector<PlatDrawRecord> barRecords(Act act)
    {
        kwbtest::RecordCapture capture;
        act();
        return capture.finish();
    }
    static size_t paints(const std::vector<PlatDrawRecord>& records)
    {
        // One paint of the bar records a fill, two lines and a text, so counting every record
        // would give four for each paint.
        return static_cast<size_t>(std::count_if(records.begin(), records.end(),
                                                 [](const PlatDrawRecord& r) { return r.op == PLAT_DRAW_FILL; }));
    }
    // Gives the first text drawn, or an empty string if none was. The two cases look alike, so a
    // test for an emptied bar also checks that exactly one paint took place.
    static std::string textOf(const std::vector<PlatDrawRecord>& records)
    {
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT)
                return r.text;
        return "";
    }
    static std::string fullText(const void* object)
    {
        char text[OBJBAR_TEXT_SIZE];
        fullObjectBarText(object, text, sizeof text);
        return text;
    }
};

TEST_F(ObjBarTest, MovingOverAnObjectPaintsItsTextOnceAndEmptySpaceOrTheFrameEmptiesIt)
{
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    auto over = barRecords([&] {
        mouse_MOUSEMOVE(0, at(a));
        // One pixel to the right is a new position but the same object, so this move must draw
        // nothing.
        mouse_MOUSEMOVE(0, at(POINT{a.x + 1, a.y}));
    });
    EXPECT_EQ(paints(over), 1u) << "the same object twice is painted once";
    EXPECT_EQ(textOf(over), fullText(procA()));

    auto empty = barRecords([&] { mouse_MOUSEMOVE(0, at(emptyPoint())); });
    EXPECT_EQ(paints(empty), 1u);
    EXPECT_EQ(textOf(empty), "");

    struct Case {
        const char* what;
        LRESULT (*leave)(WPARAM, LPARAM);
    } cases[] = {{"the frame or the bar", &mouse_NCMOUSEMOVE}, {"the status bar", &mouse_STATUSMOUSEMOVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer goes back onto the processor for each case. Leaving an already empty bar
        // would change nothing and so paint nothing.
        mouse_MOUSEMOVE(0, at(a));
        auto left = barRecords([&] { c.leave(0, 0); });
        EXPECT_EQ(paints(left), 1u);
        EXPECT_EQ(textOf(left), "");
    }
}

TEST_F(ObjBarTest, AChannelPathShowsItsSpanningConnectionText)
{
    tagPATH* path = nullptr;
    // Takes the first path that the layout gave a place. A right edge of 0 marks one that is not
    // drawn, and its centre would hit something else.
    for (int32_t i = 0; i < vla_size(procA()->vlaPaths) && !path; ++i) {
        auto* p = reinterpret_cast<tagPATH*>(vla_get(procA()->vlaPaths, i));
        if (p->place.rc.right != 0)
            path = p;
    }
    ASSERT_NE(path, nullptr);
    char buffer[OBJBAR_TEXT_SIZE];
    EXPECT_EQ(objbar_identifyAt(buffer, at(centreOf(path->place)), nullptr), &path->hdr);
    char expected[OBJBAR_TEXT_SIZE];
    spanConnectionObjectBarText(path, expected, sizeof expected);
    EXPECT_STREQ(buffer, expected);
    // A miss returns null and also empties the buffer, so the text of the object found before
    // cannot stay in it.
    EXPECT_EQ(objbar_identifyAt(buffer, at(emptyPoint()), nullptr), nullptr);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ObjBarTest, WhileAUnitOfWorkHasLoggedChangesTheBarStaysAsItIs)
{
    const POINT a = centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    undo_save(&procA()->hdr);
    // It takes a logged change to hold the bar back, and not merely an open unit, so the test
    // first makes sure that the save was logged.
    ASSERT_FALSE(undo_inProgressIsEmpty());
    EXPECT_EQ(paints(barRecords([&] { mouse_MOUSEMOVE(0, at(a)); })), 0u);
    dropUnits();
    // The same point paints once the unit is gone. The move held back before must therefore not
    // have been remembered as shown.
    EXPECT_EQ(paints(barRecords([&] { mouse_MOUSEMOVE(0, at(a)); })), 1u);
}

TEST_F(ObjBarTest, TheBarIsGreyBetweenAWhiteAndADarkLineWithItsTextHalfItsHeightIn)
{
    mouse_MOUSEMOVE(0, at(centreOf(procA()->place, PROCESSOR_HEADER_HEIGHT)));
    struct Case {
        const char* what;
        std::function<void()> paint;
        int textX;
    } cases[] = {
        {"WM_PAINT",
         [this] {
             // A window without an invalid area has nothing to paint and its drawing would be
             // clipped away, so the bar is invalidated before its paint handler is called
             // directly.
             InvalidateRect(objectBar_, nullptr, FALSE);
             objbar_WM_PAINT(objectBar_);
         },
         kBarHeight / 2},
        {"a hover", [this] { mouse_MOUSEMOVE(0, at(emptyPoint())); }, (kBarHeight - 2) / 2},
    };
    // The cases run in this order on purpose: the paint keeps the processor's text, and the hover
    // over empty space then has a text to remove. The two text positions differ by one pixel, as a
    // height of 24 would give 12 for the paint and 11 for the hover.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlatDrawRecord> records = barRecords(c.paint);
        // The records are read by index below, so a wrong number has to end the test here. An
        // empty text still counts as a record.
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0].op, PLAT_DRAW_FILL);
        EXPECT_EQ(records[0].color, RGB(192, 192, 192));
        EXPECT_EQ(records[0].rect.right, kWidth);
        EXPECT_EQ(records[0].rect.bottom, kBarHeight);
        EXPECT_EQ(records[1].op, PLAT_DRAW_LINE);
        EXPECT_EQ(records[1].color, RGB(255, 255, 255));
        EXPECT_EQ(records[1].rect.top, 0);
        EXPECT_EQ(records[1].rect.bottom, 0);
        EXPECT_EQ(records[2].op, PLAT_DRAW_LINE);
        EXPECT_EQ(records[2].color, RGB(128, 128, 128));
        EXPECT_EQ(records[2].rect.top, kBarHeight - 1);
        EXPECT_EQ(records[3].op, PLAT_DRAW_TEXT);
        EXPECT_EQ(records[3].rect.left, c.textX);
        EXPECT_EQ(records[3].rect.top, 0);
        EXPECT_EQ(records[3].bkMode, TRANSPARENT);
    }
}

TEST_F(ObjBarTest, WhileTheDiagramIsPrintedThePaintOnlyValidates)
{
    InvalidateRect(objectBar_, nullptr, FALSE);
    setGbPrinting(1);
    EXPECT_EQ(barRecords([this] { objbar_WM_PAINT(objectBar_); }).size(), 0u);
    // Drawing nothing is not enough: an area left invalid would make the system send WM_PAINT
    // again and again while printing goes on.
    EXPECT_FALSE(GetUpdateRect(objectBar_, nullptr, FALSE));
}

} // namespace
} // namespace maintest

// Tip windows on the virtual clock: the delay before a tip appears, where it
// stands and how large it is, the time it stays, a new text while one is
// shown, the lines of a text, and the number of live tips.
#include "main/tipwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

// Shows tips and moves a virtual clock to just before and just after each time limit, so the tests
// check delays to the millisecond without waiting. Size and lines can be read from the tip as soon
// as show returns, while its visibility and place are read from the window, which changes only
// when a timer message is handled. The constructor takes the delay and then the time to stay,
// where 0 means that the tip is not hidden.
class TipWindowTest : public MainLibTest {
protected:
    void advance(uint64_t ms)
    {
        // Moving the clock only makes timers due. The pump then delivers their messages, and
        // without it no tip would appear or hide.
        user.advanceClock(ms);
        plat_userPump();
    }
    static bool visible(const TipWindow& tip) { return IsWindowVisible(tip.getHwnd()) != FALSE; }
    static RECT placed(const TipWindow& tip)
    {
        RECT r{};
        GetWindowRect(tip.getHwnd(), &r);
        return r;
    }
};

TEST_F(TipWindowTest, ATipAppearsAfterItsDelayCentredOnTheAnchorTwoLinesHighAndStays)
{
    // A tip of one line gives the height of a line, which depends on the font. The later checks
    // are made in multiples of it.
    TipWindow one(150, 0);
    one.show("PORT 0A", 0, 0);
    const int lineHeight = one.getTotalHeight();
    ASSERT_GT(lineHeight, 0);

    TipWindow tip(150, 0);
    tip.show("PORT 0A\nCHPID 12 on PROCA", 300, 200);
    EXPECT_EQ(tip.getTotalHeight(), 2 * lineHeight);
    advance(149);
    EXPECT_FALSE(visible(tip));
    advance(1);
    ASSERT_TRUE(visible(tip));
    const RECT r = placed(tip);
    // The window is 4 larger than its text in both directions. With a text 101 wide the window is
    // 105 wide, and its left edge stands at 300 - 52 = 248; the anchor's y is the top edge as it
    // is.
    const int width = tip.getMaxWidth() + 4;
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, 2 * lineHeight + 4);
    EXPECT_EQ(r.left, 300 - width / 2);
    EXPECT_EQ(r.top, 200);
    advance(60000);
    EXPECT_TRUE(visible(tip)) << "no time to hide after";

    // Forces the paint now, so that there are records to read.
    UpdateWindow(tip.getHwnd());
    std::vector<std::string> texts;
    bool yellow = false;
    for (const PlatDrawRecord& d : plat_paintRecords(tip.getHwnd())) {
        if (d.op == PLAT_DRAW_TEXT)
            texts.push_back(d.text);
        yellow |= d.op == PLAT_DRAW_FILL && d.color == RGB(255, 255, 224);
    }
    EXPECT_TRUE(yellow);
    EXPECT_EQ(texts, (std::vector<std::string>{"PORT 0A", "CHPID 12 on PROCA"}));
}

TEST_F(TipWindowTest, ATipWithoutDelayAppearsAtOnceAndHidesAfterItsTime)
{
    TipWindow tip(0, 7000);
    tip.show("LINK 1A", 100, 100);
    // At once: on the shortest timer the system has.
    advance(USER_TIMER_MINIMUM);
    EXPECT_TRUE(visible(tip));
    // The time to stay runs from the moment the tip appears, not from the call of show: the tip is
    // still there after 6999 ms and gone at 7000.
    advance(6999);
    EXPECT_TRUE(visible(tip));
    advance(1);
    EXPECT_FALSE(visible(tip));
}

TEST_F(TipWindowTest, ANewTextWhileShownHidesTheOldTipAndStartsTheDelayAnew)
{
    TipWindow tip(100, 0);
    tip.show("first", 100, 100);
    advance(100);
    ASSERT_TRUE(visible(tip));
    tip.show("second\nthird", 400, 300);
    EXPECT_FALSE(visible(tip));
    // The full 100 ms run again from the second show. The tip stays hidden at 99 and appears at
    // 100, at the new place.
    advance(99);
    EXPECT_FALSE(visible(tip));
    advance(1);
    EXPECT_TRUE(visible(tip));
    EXPECT_EQ(placed(tip).top, 300);
    EXPECT_EQ(tip.lineCount(), 2);
}

TEST_F(TipWindowTest, LinesAreTheNonEmptyPiecesAndAnyLengthIsShownWhole)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string longLine(3000, 'x');
    const Case cases[] = {
        {"a\n\nb", {"a", "b"}},
        {"\nonly\n", {"only"}},
        {"", {}},
        {longLine + "\nend", {longLine, "end"}},
    };
    TipWindow tip(0, 0);
    // One tip is used for all cases, so each text must replace the lines of the one before, even
    // when it has none itself.
    for (const Case& c : cases) {
        tip.show(c.text, 500, 100);
        ASSERT_EQ(tip.lineCount(), static_cast<int>(c.lines.size())) << c.text.substr(0, 20);
        for (int i = 0; i < tip.lineCount(); ++i)
            EXPECT_EQ(tip.line(i), c.lines[static_cast<size_t>(i)]);
    }
    // Without lines only the border is left, so the window is 4 by 4.
    tip.show("", 500, 100);
    advance(USER_TIMER_MINIMUM);
    const RECT r = placed(tip);
    EXPECT_EQ(r.right - r.left, 4);
    EXPECT_EQ(r.bottom - r.top, 4);
}

TEST_F(TipWindowTest, AnEleventhLiveTipIsAnInternalFailure)
{
    // Makes a fatal end throw, so that the failure can be caught and the test goes on.
    kwbtest::ThrowingFatalEnd throwing;
    std::vector<std::unique_ptr<TipWindow>> tips;
    for (int i = 0; i < TIP_WINDOW_SLOTS; ++i)
        tips.push_back(std::make_unique<TipWindow>(0, 0));
    EXPECT_INTERNAL_FAILURE(std::make_unique<TipWindow>(0, 0));
    tips.pop_back();
    // The temporary tip lives until the end of this statement, so its handle is read while the
    // window exists.
    EXPECT_NE(std::make_unique<TipWindow>(0, 0)->getHwnd(), nullptr) << "a slot freed is taken again";
}

} // namespace
} // namespace maintest

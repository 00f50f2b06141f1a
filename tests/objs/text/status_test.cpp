/*
 * Drives the status bar through its three users: the message stack and the progress indicator,
 * which share field 0, and the fields 1 to 4 with their own texts. The fixture creates a real
 * status window and registers it, so a test calls the module and then reads the text, part edges
 * or pixels back from the window. The stack belongs to the module and not to the fixture, so it is
 * emptied before and after each test. Progress runs on top of the stack, and ending it brings back
 * the message below.
 */
#include "objs/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objs/objs.h"
#include "objs/profile.h"
#include "plat/screen.h"
#include "plat/windows.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class StatusBarTest : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        main_ = kwbtest::makeTestWindow();
        status_ = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", main_, 100);
        // The bar is registered before the stack is cleared, so that clearing already works on
        // this test's window.
        objs_setHwndStatus(status_);
        msgstack_clearMessages();
    }
    void TearDown() override
    {
        // Cleared while the window is still registered; the handle is dropped afterwards so that
        // no later test reaches this bar.
        msgstack_clearMessages();
        objs_setHwndStatus(nullptr);
    }

    std::string field0() const { return kwbtest::ScriptedUser::statusText(status_, 0); }
    std::vector<INT> parts() const
    {
        // Eight slots leave room beyond the five fields in use. SB_GETPARTS returns the number of
        // parts, and the vector is cut to it.
        std::vector<INT> edges(8);
        edges.resize(static_cast<size_t>(
            SendMessage(status_, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()))));
        return edges;
    }
    int clientWidth() const
    {
        RECT r;
        GetClientRect(status_, &r);
        return r.right;
    }
    // The bar as the screen shows it.
    std::vector<COLORREF> barOnScreen() const
    {
        // Composing comes first because it brings the screen up to date, including areas of the
        // bar still waiting to be painted.
        plat_composeScreen();
        RECT r;
        GetClientRect(status_, &r);
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p{x, y};
                ClientToScreen(status_, &p);
                pixels.push_back(plat_screenPixel(p.x, p.y));
            }
        return pixels;
    }

    kwbtest::ScriptedUser user_;
    kwbtest::ThrowingFatalEnd fatalEnd_;
    HWND main_ = nullptr;
    HWND status_ = nullptr;
};

TEST_F(StatusBarTest, PushAndPopShowTheTop)
{
    msgstack_pushMessage("A");
    msgstack_pushMessage("B");
    EXPECT_EQ(field0(), "B");
    msgstack_popMessage();
    EXPECT_EQ(field0(), "A");
    EXPECT_STREQ(msgstack_top(), "A");
    msgstack_popMessage();
    EXPECT_EQ(field0(), "");
    EXPECT_EQ(msgstack_top(), nullptr);
    // Popping an empty stack is allowed and changes nothing, whereas replacing the top of an empty
    // stack is an internal failure.
    msgstack_popMessage();
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(StatusBarTest, PushedTextsAreCopies)
{
    char text[] = "reading";
    msgstack_pushMessage(text);
    text[0] = 'R';
    EXPECT_STREQ(msgstack_top(), "reading");
}

TEST_F(StatusBarTest, ReplaceTheTop)
{
    msgstack_pushMessage("A");
    msgstack_pushMessage("B");
    msgstack_replaceTopMessage("C");
    EXPECT_EQ(field0(), "C");
    LPCSTR top = msgstack_top();
    msgstack_replaceTopMessage("C");
    // Compares addresses, not characters: replacing a text by an equal one must leave the stored
    // copy where it is.
    EXPECT_EQ(msgstack_top(), top) << "an equal text is kept as it is";
    msgstack_popMessage();
    EXPECT_EQ(field0(), "A");
    msgstack_clearMessages();
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_EQ(field0(), "");
    EXPECT_INTERNAL_FAILURE(msgstack_replaceTopMessage("D"));
}

// A reader replaces its count every ten lines: within a moment of the last
// painting a replacement is left for the screen to paint, which then shows
// what painting each one at once shows.
TEST_F(StatusBarTest, ReplacementsWithinAMomentArePaintedWhenTheScreenShowsThem)
{
    const auto count = [](int lines) { return "Reading (" + std::to_string(lines) + " lines)..."; };
    msgstack_pushMessage("Reading");
    const std::vector<COLORREF> before = barOnScreen();
    for (int lines = 10; lines <= 500; lines += 10) {
        // Moving the clock by 20 before each replacement puts it outside the moment, so the bar
        // paints immediately and no update area is left. The second run below leaves the clock
        // alone and gets the deferred painting.
        plat_advanceClock(20);
        msgstack_replaceTopMessage(count(lines).c_str());
        EXPECT_FALSE(GetUpdateRect(status_, nullptr, FALSE)) << "painted at once " << lines;
    }
    const std::vector<COLORREF> atOnce = barOnScreen();
    // Guards the later comparison: if the replacements had not changed the picture, equal pixels
    // would prove nothing.
    ASSERT_NE(atOnce, before);
    msgstack_popMessage();

    msgstack_pushMessage("Reading");
    for (int lines = 10; lines <= 500; lines += 10)
        msgstack_replaceTopMessage(count(lines).c_str());
    EXPECT_EQ(field0(), count(500));
    EXPECT_TRUE(GetUpdateRect(status_, nullptr, FALSE)) << "left for the screen";
    EXPECT_EQ(barOnScreen(), atOnce);
    // The composing above has painted the bar, so this replacement starts from a bar with nothing
    // pending; the pop must then leave nothing pending either.
    msgstack_replaceTopMessage(count(510).c_str());
    msgstack_popMessage();
    EXPECT_FALSE(GetUpdateRect(status_, nullptr, FALSE)) << "a pop paints at once";
}

// A notice waits below an operation's message and goes with the next one.
TEST_F(StatusBarTest, ANoticeShowsWhileNoOperationDoesUntilTheNextOne)
{
    msgstack_pushMessage("logging on");
    msgstack_showNotice("mind the key");
    EXPECT_EQ(field0(), "logging on");
    msgstack_popMessage();
    EXPECT_EQ(field0(), "mind the key");
    EXPECT_EQ(msgstack_top(), nullptr) << "the notice is not on the stack";
    // Pushing drops the waiting notice, so the pop after it uncovers an empty field and not the
    // old notice. Clearing the stack drops a notice as well.
    msgstack_pushMessage("reading");
    msgstack_popMessage();
    EXPECT_EQ(field0(), "");
    msgstack_showNotice("mind the key");
    msgstack_clearMessages();
    EXPECT_EQ(field0(), "");
}

TEST_F(StatusBarTest, FieldsAreSizedToTheirTexts)
{
    status_setFieldText(1, "AB"); // narrower than 40 pixels, laid out 40 wide
    status_setFieldText(3, "0123456789");
    EXPECT_STREQ(status_getFieldText(3), "0123456789");
    HDC measure = CreateCompatibleDC(nullptr);
    SIZE digits{};
    GetTextExtentPoint32(measure, "0123456789", 10, &digits);
    DeleteDC(measure);
    ASSERT_GT(digits.cx, 40);
    INT borders[3];
    SendMessage(status_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const int vertical = borders[1], gap = borders[2];
    // Field 0 takes what the other four fields, the four gaps and the two borders leave over. With
    // a client width of 500, no border, gaps of 2 and digits 80 wide it gets 500 - 200 - 8 = 292,
    // and the right edges are 292, 334, 376, 458 and 500.
    const int widths[5] = {clientWidth() - (40 + 40 + digits.cx + 40) - 4 * gap - 2 * vertical, 40, 40, digits.cx, 40};
    std::vector<INT> expected;
    int right = vertical;
    for (int w : widths) {
        right += w;
        expected.push_back(right);
        // The gap is added after the edge is stored, because a part's edge does not include the
        // gap that follows it.
        right += gap;
    }
    EXPECT_EQ(parts(), expected);
    EXPECT_EQ(parts().back(), clientWidth() - vertical);
}

TEST_F(StatusBarTest, NarrowWindowKeepsField0At200)
{
    MoveWindow(main_, 0, 0, 300, 200, TRUE);
    SendMessage(status_, WM_SIZE, 0, 0); // as the main window passes its size on
    ASSERT_LT(clientWidth(), 300);
    status_setFieldText(2, "state");
    ASSERT_EQ(parts().size(), 5u);
    INT borders[3];
    SendMessage(status_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // Field 0 does not shrink below its minimum. With 200 for it and at least 40 for each of the
    // other four, the parts need 360 plus gaps, more than this window has.
    EXPECT_EQ(parts()[0], borders[1] + STATUS_FIELD0_MIN);
    EXPECT_GT(parts().back(), clientWidth()) << "the bar overflows to the right";
}

TEST_F(StatusBarTest, OnlyFieldsOneToFour)
{
    // Field 0 is written through the message stack, so the field functions refuse it like any
    // number above 4.
    EXPECT_INTERNAL_FAILURE(status_setFieldText(0, "x"));
    EXPECT_INTERNAL_FAILURE(status_setFieldText(5, "x"));
    EXPECT_INTERNAL_FAILURE(status_getFieldText(0));
}

TEST_F(StatusBarTest, PercentageProgress)
{
    msgstack_pushMessage("outer");
    startProgressIndicator("Reading", 200, PROGRESS_PERCENT, 5);
    EXPECT_EQ(field0(), "Reading 0 (0% complete)");
    // The step is 5: a value of 3 is too close to the 0 on display and is not shown, while 10 is,
    // as 10 * 100 / 200 = 5%.
    updateProgressIndicator(3);
    EXPECT_EQ(field0(), "Reading 0 (0% complete)");
    updateProgressIndicator(10);
    EXPECT_EQ(field0(), "Reading 10 (5% complete)");
    updateProgressIndicator(9); // a decrease is a large unsigned change
    // The percentage is rounded down: 9 of 200 is 4.5%.
    EXPECT_EQ(field0(), "Reading 9 (4% complete)");
    endProgressIndicator();
    EXPECT_EQ(field0(), "outer");
}

TEST_F(StatusBarTest, PercentageOfLargeTotals)
{
    startProgressIndicator("Writing", 100000000, PROGRESS_PERCENT, 1);
    // 50000000 * 100 is 5000000000, which does not fit in 32 bits, so a plain 32-bit product would
    // give a wrong percentage.
    updateProgressIndicator(50000000);
    EXPECT_EQ(field0(), "Writing 50000000 (50% complete)");
    updateProgressIndicator(99999999);
    EXPECT_EQ(field0(), "Writing 99999999 (99% complete)");
    endProgressIndicator();
}

TEST_F(StatusBarTest, CountProgress)
{
    // A total of 0 means unknown for a count, and the "of" part is left out.
    startProgressIndicator("Records", 0, PROGRESS_COUNT, 1);
    EXPECT_EQ(field0(), "Records 1");
    updateProgressIndicator(7);
    EXPECT_EQ(field0(), "Records 7");
    endProgressIndicator();

    startProgressIndicator("Records", 40, PROGRESS_COUNT, 10);
    EXPECT_EQ(field0(), "Records 1 of 40");
    updateProgressIndicator(9);
    EXPECT_EQ(field0(), "Records 1 of 40");
    // The display starts at 1 but the step is not measured from there: 10 is only 9 above 1 and is
    // shown all the same.
    updateProgressIndicator(10);
    EXPECT_EQ(field0(), "Records 10 of 40");
    endProgressIndicator();
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(StatusBarTest, ProgressMisuse)
{
    EXPECT_INTERNAL_FAILURE(startProgressIndicator("x", 10, PROGRESS_COUNT, 0));
    EXPECT_INTERNAL_FAILURE(startProgressIndicator("x", 0, PROGRESS_PERCENT, 1));
    EXPECT_INTERNAL_FAILURE(startProgressIndicator("x", 10, 2, 1));
    // A step of 0, a percentage of a zero total and an unknown kind are each refused before a
    // message is pushed, so no stray entry remains.
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(StatusBarTest, LongTitlesAreCut)
{
    std::string title(400, 't');
    startProgressIndicator(title.c_str(), 0, PROGRESS_COUNT, 1);
    // Only the title is limited, to 255 characters; the count is still added in full after it.
    EXPECT_EQ(field0(), std::string(255, 't') + " 1");
    endProgressIndicator();
}

} // namespace

/*
 * Follows the progress text on the message stack, through msgstack_top, and on the status line,
 * through a test window whose procedure records each text it is sent. ieProgress_start pushes
 * "name...", the position calls replace the top text when the whole percentage changes, and
 * ieProgress_end pops it. The position, the stack and the record are global, so the fixture resets
 * them around each test.
 */
#include "di/ieprogress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di_fixture.h"
#include "objs/objs.h"
#include "objs/status.h"
#include "plat/controls.h"
#include "support/assert_hook.h"
#include "support/test_window.h"

namespace {

// Every text the status line was given, in order.
std::vector<std::string> g_shown;

LRESULT CALLBACK recordStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With SB_SETTEXT the text pointer comes in lParam. It is copied into a string, so the record
    // does not depend on the sender's buffer.
    if (message == SB_SETTEXT)
        g_shown.emplace_back(reinterpret_cast<LPCSTR>(lParam));
    return DefWindowProc(window, message, wParam, lParam);
}

class ProgressMessage : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        status_ = kwbtest::makeTestWindow("Status", &recordStatus);
        objs_setHwndStatus(status_);
        msgstack_clearMessages();
        // Cleared last, so that texts shown while the stack was being emptied don't count.
        g_shown.clear();
    }
    void TearDown() override
    {
        // Does no harm when the test has already ended its progress, as a second end pops nothing.
        ieProgress_end();
        msgstack_clearMessages();
        // The window is taken out of use before it is destroyed, so that no later text goes to a
        // dead handle.
        objs_setHwndStatus(nullptr);
        DestroyWindow(status_);
        kwbtest::DiTest::TearDown();
    }

    // msgstack_top gives null for an empty stack, which a std::string can't be built from.
    static std::string top() { return msgstack_top() ? msgstack_top() : "(empty)"; }

    HWND status_ = nullptr;
};

TEST_F(ProgressMessage, TheTextChangesOnlyWithTheWholePercentage)
{
    ieProgress_start("Reading", 200);
    EXPECT_EQ(top(), "Reading...");
    // 50 * 100 / 200 = 25.
    ieProgress_setPosition(50);
    EXPECT_EQ(top(), "Reading (25% complete)");
    g_shown.clear();
    ieProgress_step();
    EXPECT_TRUE(g_shown.empty()) << "51 of 200 is still 25 %";
    ieProgress_step();
    EXPECT_EQ(top(), "Reading (26% complete)");
    // Adds to the position: 52 + 148 = 200.
    ieProgress_advance(148);
    EXPECT_EQ(top(), "Reading (100% complete)");
    // 201 of 200 is 100.5 %, cut to 100, so a second step is needed to reach 101.
    ieProgress_step();
    ieProgress_step();
    EXPECT_EQ(top(), "Reading (101% complete)") << "past the total";
    ieProgress_end();
    EXPECT_EQ(top(), "(empty)");
}

TEST_F(ProgressMessage, TenThousandStepsReplaceTheTextOncePerPercentage)
{
    ieProgress_start("Applying CABLE", 10000);
    // Drops the starting text, so that the count below covers percentages alone.
    g_shown.clear();
    for (int i = 0; i < 10000; ++i)
        ieProgress_step();
    // One new text for each 100 steps. The first 99 steps are still 0 % and show nothing new.
    ASSERT_EQ(g_shown.size(), 100u);
    EXPECT_EQ(g_shown.front(), "Applying CABLE (1% complete)");
    EXPECT_EQ(g_shown.back(), "Applying CABLE (100% complete)");
}

TEST_F(ProgressMessage, EveryStepShowsItsWholePercentageForwardAndBack)
{
    for (int32_t total : {3, 7, 333, 1234}) {
        ieProgress_start("Reading", total);
        // At 0 % the text has no percentage and is the same as the one set by the start.
        const auto shown = [](int64_t percent) {
            return percent == 0 ? std::string("Reading...") : "Reading (" + std::to_string(percent) + "% complete)";
        };
        // Goes three steps past the total: with a total of 3, the sixth step shows 200 %.
        for (int64_t n = 1; n <= total + 3; ++n) {
            ieProgress_step();
            ASSERT_EQ(top(), shown(n * 100 / total)) << n << " of " << total;
        }
        // For a total of 7 these positions are 2, 6 and 3, that is 28, 85 and 42 %.
        for (int32_t back : {total / 3, total - 1, total / 2}) {
            ieProgress_setPosition(back);
            EXPECT_EQ(top(), shown(int64_t{back} * 100 / total)) << back << " of " << total;
        }
        ieProgress_end();
    }
}

TEST_F(ProgressMessage, ATotalBelowOneCountsAsOne)
{
    for (int32_t total : {0, -5}) {
        ieProgress_start("Reading", total);
        EXPECT_EQ(top(), "Reading...");
        // One step of a total taken as 1 is 100 %. A total of 0 must not lead to a division by
        // zero.
        ieProgress_step();
        EXPECT_EQ(top(), "Reading (100% complete)");
        ieProgress_end();
    }
}

TEST_F(ProgressMessage, PercentagesOfHugeCountsAreComputedWithoutOverflow)
{
    // A CONNECT table weighs 7 steps a record.
    const int32_t total = 7 * 4000000;
    ieProgress_start("Connecting", total);
    ieProgress_setPosition(total / 2);
    EXPECT_EQ(top(), "Connecting (50% complete)");
    ieProgress_setPosition(total);
    EXPECT_EQ(top(), "Connecting (100% complete)");
}

TEST_F(ProgressMessage, OneProgressTextAtATimeAndAnEndPopsOnce)
{
    msgstack_pushMessage("below");
    ieProgress_start("Exporting", 10);
    ieProgress_start("Reading", 10);
    EXPECT_EQ(top(), "Reading...");
    ieProgress_end();
    EXPECT_EQ(top(), "below") << "the first progress text went before the second came";
    // No progress text is left, so this end must not pop the message that somebody else pushed.
    ieProgress_end();
    EXPECT_EQ(top(), "below");
    msgstack_popMessage();
}

TEST_F(ProgressMessage, ATextPushedOnTopIsTheOneTheNextPercentageReplaces)
{
    ieProgress_start("Applying CONNECT", 10);
    msgstack_pushMessage("Connecting CHPID 1.10...");
    // The step replaces whatever text is on top, here the pushed one. The starting text beneath
    // stays as it was and comes back with the pop.
    ieProgress_step();
    EXPECT_EQ(top(), "Applying CONNECT (10% complete)");
    msgstack_popMessage();
    EXPECT_EQ(top(), "Applying CONNECT...");
    ieProgress_end();
    EXPECT_EQ(top(), "(empty)");
}

TEST_F(ProgressMessage, AStepWithoutAProgressMessageIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(ieProgress_step());
}

} // namespace

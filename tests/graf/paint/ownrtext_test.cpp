/*
 * Checks how owner-drawn items come out by capturing the records the platform makes of each
 * drawing operation and comparing operations, colours, texts and positions. The fixture builds the
 * item on a memory context; a test opens a RecordCapture, calls the function to be checked and
 * reads what finish returns. Fills, rectangles and blits sit among the records, so the text
 * records are filtered out before they are counted. The gray system colour and the screen reader
 * state are global, so tests that change them depend on the fixture to set them back.
 */
#include "graf/ownrtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/wm.h>

#include "support/assert_hook.h"
#include "support/memory_dc.h"
#include "support/objs_start_fixture.h"
#include "support/record_capture.h"

namespace {

class OwnerTextTest : public kwbtest::ObjsStartedTest {
protected:
    void TearDown() override
    {
        // The member gray_ was read when the fixture was constructed, before a test body could
        // change the colour, so this also restores it after a test that an ASSERT ended early.
        plat_userSetSysColor(COLOR_GRAYTEXT, gray_);
        plat_userSetScreenReader(false);
    }
    DRAWITEMSTRUCT item(bool selected)
    {
        DRAWITEMSTRUCT di{};
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = selected ? ODS_SELECTED : 0;
        di.hDC = memory_.dc();
        // The corner is away from the origin on purpose: a column offset of 40 must give x = 50,
        // and code that ignored the item's corner would give 40.
        di.rcItem = RECT{10, 20, 190, 36};
        return di;
    }
    static std::vector<PlatDrawRecord> texts(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<PlatDrawRecord> found;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT)
                found.push_back(r);
        return found;
    }
    // The texts drawn, as "x:text".
    static std::vector<std::string> placed(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        for (const PlatDrawRecord& r : texts(records))
            out.push_back(std::to_string(r.rect.left) + ":" + r.text);
        return out;
    }

    kwbtest::MemoryDc memory_{200, 60};
    const COLORREF gray_ = GetSysColor(COLOR_GRAYTEXT);
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(OwnerTextTest, ColoursOfSelectedGrayedAndPlainItems)
{
    // The background follows the selection alone, while gray beats the highlight's text colour: a
    // selected and grayed item is COLOR_GRAYTEXT on COLOR_HIGHLIGHT.
    const struct {
        bool selected;
        BOOL grayed;
        int background;
        int text;
    } cases[] = {
        {false, FALSE, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {true, FALSE, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {true, TRUE, COLOR_HIGHLIGHT, COLOR_GRAYTEXT},
        {false, TRUE, COLOR_WINDOW, COLOR_GRAYTEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " " + std::to_string(c.grayed));
        const DRAWITEMSTRUCT di = item(c.selected);
        kwbtest::RecordCapture capture;
        OwnerText(&di, "Item", c.grayed);
        const auto records = capture.finish();
        ASSERT_GE(records.size(), 2u);
        // The fill has to be the first record; coming after the text, it would cover it.
        EXPECT_EQ(records[0].op, PLAT_DRAW_FILL);
        EXPECT_EQ(records[0].color, GetSysColor(c.background));
        const auto drawn = texts(records);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, "Item");
        EXPECT_EQ(drawn[0].textColor, GetSysColor(c.text));
        EXPECT_EQ(drawn[0].bkColor, GetSysColor(c.background));
        // With a usable gray colour the text is drawn directly in that colour, not through the
        // system's graying, which would set this flag.
        EXPECT_FALSE(drawn[0].gray);
        EXPECT_EQ(drawn[0].rect.left, 10);
        EXPECT_EQ(drawn[0].rect.top, 20);
        // The context's colours are put back.
        EXPECT_EQ(GetBkColor(memory_.dc()), RGB(255, 255, 255));
    }
}

TEST_F(OwnerTextTest, WithoutAUsableGrayTheSystemGraysTheText)
{
    // Two grays count as unusable: 0, which is black, and the window's own background, on which
    // the text would vanish.
    for (COLORREF gray : {COLORREF(0), GetSysColor(COLOR_WINDOW)}) {
        plat_userSetSysColor(COLOR_GRAYTEXT, gray);
        const DRAWITEMSTRUCT di = item(false);
        kwbtest::RecordCapture capture;
        OwnerText(&di, "Item", TRUE);
        const auto drawn = texts(capture.finish());
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].gray);
        EXPECT_EQ(drawn[0].text, "Item");
    }
}

// Global because a text routine is a plain function without a context argument, so it has no other
// place to leave what it was given.
std::vector<std::string> g_routineCalls;
void recordingText(const DRAWITEMSTRUCT*, LPCSTR text, int32_t length)
{
    g_routineCalls.push_back(std::string(text, length));
}
// Its body does not matter; the test needs a non-null gray routine to pass.
void grayRoutine(HDC, int32_t, int32_t, LPARAM) {}

TEST_F(OwnerTextTest, ARegisteredTextRoutineDrawsUntilTheNextPlainCall)
{
    g_routineCalls.clear();
    const DRAWITEMSTRUCT di = item(true);
    // Runs before the capture starts, so the records below belong to the second call alone.
    OwnerTextExt(&di, "First", FALSE, recordingText, nullptr);
    kwbtest::RecordCapture capture;
    OwnerText(&di, "Second", FALSE);
    EXPECT_EQ(g_routineCalls, std::vector<std::string>{"First"});
    EXPECT_EQ(placed(capture.finish()), std::vector<std::string>{"10:Second"});
    // A text routine together with a gray routine is refused as an internal failure.
    EXPECT_INTERNAL_FAILURE(OwnerTextExt(&di, "Third", FALSE, recordingText, grayRoutine));
}

TEST_F(OwnerTextTest, ColumnsWithACheckMarkColumn)
{
    // Offsets count from the item's left edge at 10, so the three columns start at 10, 50 and 90.
    const int32_t offsets[] = {0, 40, 80};
    // Column 1 holds the check mark. "Yes" gives a blit and "N" nothing, but with a screen reader
    // they become the texts "In. " and "Ex. " and no blit is made. An empty field draws nothing
    // yet still uses up its column, so "C" stays at 90.
    const struct {
        const char* text;
        bool reader;
        std::vector<std::string> texts;
        size_t checkMarks;
    } cases[] = {
        {"A\tN\tC", false, {"10:A", "90:C"}, 0},   {"A\tN\tC", true, {"10:A", "50:Ex. ", "90:C"}, 0},
        {"A\tYes\tC", false, {"10:A", "90:C"}, 1}, {"A\tYes\tC", true, {"10:A", "50:In. ", "90:C"}, 0},
        {"A\t\tC", false, {"10:A", "90:C"}, 0},    {"A", false, {"10:A"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.reader ? " reader" : ""));
        plat_userSetScreenReader(c.reader);
        const DRAWITEMSTRUCT di = item(false);
        kwbtest::RecordCapture capture;
        ownrtext_drawTextInColumns(&di, c.text, offsets, 3, 1, FALSE);
        const auto records = capture.finish();
        EXPECT_EQ(placed(records), c.texts);
        size_t blits = 0;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_BLIT) {
                ++blits;
                EXPECT_EQ(r.rect.left, 50);
                EXPECT_EQ(r.rect.top, 20);
            }
        EXPECT_EQ(blits, c.checkMarks);
    }
}

TEST_F(OwnerTextTest, FewerFieldsThanColumnsStop)
{
    const int32_t offsets[] = {0, 30, 60, 90};
    // Two fields meet four offsets: "B" lands at 10 + 30 = 40 and the last two columns stay
    // undrawn. The column index -1 means that no column holds check marks.
    const DRAWITEMSTRUCT di = item(false);
    kwbtest::RecordCapture capture;
    ownrtext_drawTextInColumns(&di, "A\tB", offsets, 4, -1, FALSE);
    EXPECT_EQ(placed(capture.finish()), (std::vector<std::string>{"10:A", "40:B"}));
}

TEST_F(OwnerTextTest, GrayedColumnsDrawGrayOnTheHighlight)
{
    const int32_t offsets[] = {0, 40};
    const DRAWITEMSTRUCT di = item(true);
    kwbtest::RecordCapture capture;
    ownrtext_drawTextInColumns(&di, "A\tB", offsets, 2, -1, TRUE);
    const auto records = capture.finish();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].op, PLAT_DRAW_RECTANGLE);
    EXPECT_EQ(records[0].brush.color, GetSysColor(COLOR_HIGHLIGHT));
    // The pen has to match the brush, or the rectangle would show a border in another colour.
    EXPECT_EQ(records[0].pen.color, GetSysColor(COLOR_HIGHLIGHT));
    const auto drawn = texts(records);
    ASSERT_EQ(drawn.size(), 2u);
    for (const PlatDrawRecord& r : drawn) {
        EXPECT_EQ(r.textColor, GetSysColor(COLOR_GRAYTEXT));
        EXPECT_EQ(r.bkColor, GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_FALSE(r.gray);
    }

    // Without a usable gray the columns go through the system's graying,
    // drawn from the item's corner.
    plat_userSetSysColor(COLOR_GRAYTEXT, 0);
    kwbtest::RecordCapture grayed;
    ownrtext_drawTextInColumns(&di, "A\tB", offsets, 2, -1, TRUE);
    const auto grayTexts = texts(grayed.finish());
    ASSERT_EQ(grayTexts.size(), 2u);
    EXPECT_TRUE(grayTexts[0].gray);
    // Graying must not move the columns: the device positions are again 10 and 10 + 40 = 50.
    EXPECT_EQ(grayTexts[0].deviceRect.left, 10);
    EXPECT_EQ(grayTexts[1].deviceRect.left, 50);
}

TEST_F(OwnerTextTest, PlainItemsWithAndWithoutRoutine)
{
    const DRAWITEMSTRUCT di = item(false);
    kwbtest::RecordCapture capture;
    // Without a routine the LPARAM is read as a string pointer and drawn as the item's text.
    ownrtext_drawItem(&di, reinterpret_cast<LPARAM>("Data"), nullptr);
    const auto records = capture.finish();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].op, PLAT_DRAW_RECTANGLE);
    EXPECT_EQ(records[0].pen.color, GetSysColor(COLOR_WINDOW));
    const auto drawn = texts(records);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Data");
    EXPECT_EQ(drawn[0].textColor, GetSysColor(COLOR_WINDOWTEXT));
}

} // namespace

/*
 * Checks outline text by comparing the metrics reported for a font with the pixels it leaves on a
 * small white bitmap. Tests select a font through use(), which also hands it to the fixture for
 * deletion, then measure with the GetCharWidth and GetTextExtentPoint32 families and read the
 * drawing back through inked() or pixels(). Measurements depend on the font selected at that
 * moment, so values to be compared later are stored before the next font comes in.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/memory_dc.h"
#include "support/platform_root_fixture.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// A positive height asks for a cell and a negative one for the em. Escapement and orientation are
// zero, so the text runs level.
HFONT outlineFont(int height, LPCSTR face, int weight = FW_NORMAL, int pitch = DEFAULT_PITCH)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, pitch, face);
}

// Text drawn black on a white memory DC of its own, in MM_TEXT.
class OutlineText : public kwbtest::PlatformRootTest {
protected:
    // Width of the bitmap; its height is the 60 used below.
    static constexpr int kSide = 320;
    OutlineText() : memory(kSide, 60), dc(memory.dc()) {}
    // The stock font goes in first, because the font used last is still selected and could not be
    // deleted. The DC is still alive here, as members are destroyed after this body.
    ~OutlineText() override
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (HFONT f : fonts)
            DeleteObject(f);
    }
    // Takes over the font: it is kept until the fixture ends, so a test may call this repeatedly
    // without deleting anything.
    void use(HFONT f)
    {
        fonts.push_back(f);
        SelectObject(dc, f);
    }
    void clear()
    {
        RECT all{0, 0, kSide, 60};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The box of the pixels that are not white.
    RECT inked() const
    {
        // Starts inside out so that the first inked pixel sets all four edges. Right and bottom
        // are one past the last pixel. A blank bitmap leaves right at -1, which fails checks for
        // ink. Gray edge pixels count as ink.
        RECT box{kSide, 60, -1, -1};
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < kSide; ++x)
                if (GetPixel(dc, x, y) != kPaper)
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        return box;
    }
    // Row by row, so two results for rectangles of the same size are equal exactly when the images
    // are.
    std::vector<COLORREF> pixels(const RECT& r) const
    {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
    // Advance of one character in the selected font, from a range with equal ends; 0 if the call
    // leaves the value unwritten.
    int width(unsigned char ch) const
    {
        INT w = 0;
        GetCharWidth(dc, ch, ch, &w);
        return w;
    }

    // Declared before dc, which the constructor takes from it.
    kwbtest::MemoryDc memory;
    HDC dc;
    std::vector<HFONT> fonts;
};

TEST_F(OutlineText, FacesFollowTheNamesAndPitchTheSystemUses)
{
    struct Case {
        LPCSTR face;
        int pitch;
        bool fixed;
        BYTE family; // high nibble of tmPitchAndFamily
    };
    // The family values are roman 0x10, swiss 0x20 and modern 0x30. With an empty name the
    // requested pitch decides, so FIXED_PITCH alone leads to the fixed face.
    const Case cases[] = {
        {"Arial", DEFAULT_PITCH, false, 0x20},
        {"MS Sans Serif", DEFAULT_PITCH, false, 0x20},
        {"Times New Roman", DEFAULT_PITCH, false, 0x10},
        {"Courier New", DEFAULT_PITCH, true, 0x30},
        {"Fixedsys", DEFAULT_PITCH, true, 0x30},
        {"", FIXED_PITCH, true, 0x30},
        {"Helv", DEFAULT_PITCH, false, 0x20},
    };
    for (const Case& c : cases) {
        use(outlineFont(-20, c.face, FW_NORMAL, c.pitch));
        // A narrow and a wide letter have the same advance just in a fixed pitch face.
        EXPECT_EQ(width('i') == width('W'), c.fixed) << c.face;
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family) << c.face;
        // The low bit marks a variable pitch.
        EXPECT_EQ((tm.tmPitchAndFamily & 1) == 0, c.fixed) << c.face;
    }
    // The serif face is narrower than the sans one, as the faces they stand
    // for are; bold is wider than regular.
    use(outlineFont(-40, "Times New Roman"));
    int serif = width('n');
    use(outlineFont(-40, "Arial"));
    int sans = width('n');
    use(outlineFont(-40, "Arial", FW_BOLD));
    EXPECT_LT(serif, sans);
    EXPECT_GT(width('n'), sans);
}

TEST_F(OutlineText, HeightsAreCellsWhenPositiveAndCharactersWhenNegative)
{
    struct Case {
        int height;
        int cell;
        int leading;
    };
    // Liberation Sans: Windows ascent 1854 and descent 434 of 2048 units.
    const Case cases[] = {{-11, 13, 2}, {13, 13, 1}, {-100, 113, 13}, {100, 100, 10}};
    // For -11 the em is 11 and the cell 13, leaving a leading of 2. For 100 the em is 100 x 2048 /
    // 2288 = 89.5, so 90, and the leading 10. The cell of 113 for -100 fits an ascent of 90.5 and
    // a descent of 21.2 each taken up to a whole pixel, 91 + 22.
    for (const Case& c : cases) {
        use(outlineFont(c.height, "Arial"));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.cell) << c.height;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.height;
        EXPECT_EQ(tm.tmInternalLeading, c.leading) << c.height;
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
}

TEST_F(OutlineText, WhatIsMeasuredIsWhatIsDrawn)
{
    const std::string text = "3390 / 1400-1403 / F0 DASD01";
    for (LPCSTR face : {"Arial", "Times New Roman", "Courier New"})
        for (int height : {9, 12, -11, 16}) {
            use(outlineFont(height, face));
            SIZE extent{};
            ASSERT_TRUE(GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent));
            int sum = 0;
            // The extent must be the plain sum of the single advances, which leaves no room for
            // kerning or for rounding the line as a whole.
            for (unsigned char ch : text)
                sum += width(ch);
            EXPECT_EQ(extent.cx, sum) << face << " " << height;
            // Ink from the font before would widen the box found below.
            clear();
            SetBkMode(dc, TRANSPARENT);
            TextOut(dc, 2, 2, text.c_str(), static_cast<int>(text.size()));
            RECT ink = inked();
            // The ink stays within the measured box (a glyph may reach a
            // pixel past its advance) and fills most of it.
            EXPECT_GE(ink.left, 2) << face << " " << height;
            EXPECT_LE(ink.right, 2 + extent.cx + 1) << face << " " << height;
            EXPECT_GE(ink.right, 2 + extent.cx - 3) << face << " " << height;
            EXPECT_GE(ink.top, 2) << face << " " << height;
            EXPECT_LE(ink.bottom, 2 + extent.cy) << face << " " << height;
        }
}

TEST_F(OutlineText, DrawTextMeasuresWrappedLinesInTheWidthGivenOrInTheWordWiderThanIt)
{
    SIZE word{};
    GetTextExtentPoint32(dc, "Subsystems", 10, &word);
    SIZE line{};
    GetTextExtentPoint32(dc, "A", 1, &line);
    // The width comes back unchanged when the text fits, even if it is shorter, and grows to the
    // widest word when that does not fit: word.cx - 4 becomes word.cx. Breaks fall between words,
    // so three long words with an "A" between them need four lines.
    const struct {
        const char* text;
        int width;
        int right; // the width measured
        int lines;
    } cases[] = {
        {"A A A", 200, 200, 1},
        {"Subsystems A", word.cx + 2, word.cx + 2, 2},
        {"A Subsystems", word.cx - 4, word.cx, 2},
        {"Subsystems Subsystems A Subsystems", word.cx + 2, word.cx + 2, 4},
        {"Subsystems  Subsystems", word.cx + 2, word.cx + 2, 2},
        {" Subsystems A", word.cx + 2, word.cx + 2, 2},
        {"A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A A", word.cx, word.cx, 7},
    };
    for (const auto& c : cases) {
        // The height starts at zero, so the bottom edge must come from the call. DT_CALCRECT
        // measures without drawing, and -1 means the text ends at its terminator.
        RECT r{10, 10, 10 + c.width, 10};
        EXPECT_EQ(DrawText(dc, c.text, -1, &r, DT_CALCRECT | DT_WORDBREAK), c.lines * line.cy) << c.text;
        EXPECT_EQ(r.right - r.left, c.right) << c.text;
        EXPECT_EQ(r.bottom - r.top, c.lines * line.cy) << c.text;
    }
}

TEST_F(OutlineText, SmallTextKeepsEveryCharacterDistinct)
{
    // A font of one pixel an advance too few once drew "0" as "E" and "1"
    // as ":"; an outline glyph keeps each character's shape at any size.
    const std::string chars = "0123456789ABCDEFS:-/";
    for (int cell : {8, 9, 10, 12}) {
        use(outlineFont(cell, "Arial"));
        std::set<std::vector<COLORREF>> shapes;
        for (char ch : chars) {
            // Needed before each glyph, or leftovers of the one before would make equal shapes
            // look different.
            clear();
            TextOut(dc, 2, 2, &ch, 1);
            shapes.insert(pixels(RECT{0, 0, 2 + cell, 2 + cell}));
        }
        // A set drops duplicates, so the sizes agree only if no two characters gave the same
        // pixels.
        EXPECT_EQ(shapes.size(), chars.size()) << "cell " << cell;
    }
}

TEST_F(OutlineText, GlyphsAreAntiAliasedAndMixedWithWhatLiesBeneath)
{
    use(outlineFont(-15, "Arial"));
    RECT all{0, 0, kSide, 60};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 255));
    TextOut(dc, 2, 2, "Wavy 0", 6);
    int mixed = 0;
    int solid = 0;
    // Blue on red leaves green at zero in any blend. Pure blue is full coverage, and anything
    // between the two colours is a partly covered edge.
    for (COLORREF c : pixels(all)) {
        EXPECT_EQ(GetGValue(c), 0) << "only red and blue mix";
        solid += c == RGB(0, 0, 255);
        mixed += c != RGB(0, 0, 255) && c != RGB(255, 0, 0);
    }
    EXPECT_GT(solid, 0);
    EXPECT_GT(mixed, 0);
    // An opaque background fills the cell first.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kPaper);
    SetTextColor(dc, kInk);
    TextOut(dc, 2, 30, "Wavy 0", 6);
    SIZE extent{};
    GetTextExtentPoint32(dc, "Wavy 0", 6, &extent);
    // The first and last pixel of the cell are paper and the pixel just right of it is still red,
    // so the fill ends exactly at the measured width.
    EXPECT_EQ(GetPixel(dc, 2, 30), kPaper);
    EXPECT_EQ(GetPixel(dc, 2 + extent.cx - 1, 30 + extent.cy - 1), kPaper);
    EXPECT_EQ(GetPixel(dc, 2 + extent.cx, 30), RGB(255, 0, 0));
}

TEST_F(OutlineText, CodePageCharactersDrawTheirOwnGlyphs)
{
    use(outlineFont(-20, "Arial"));
    // "€", "ü", "é" and "ß" of Windows-1252, against the undefined 0x81,
    // which shows the face's box.
    std::set<std::vector<COLORREF>> shapes;
    // Five different images mean that the four characters differ from each other and that none of
    // them fell back to the box drawn for 0x81.
    for (unsigned char ch : {0x80, 0xFC, 0xE9, 0xDF, 0x81}) {
        EXPECT_GT(width(ch), 0) << int(ch);
        clear();
        char c = static_cast<char>(ch);
        TextOut(dc, 2, 2, &c, 1);
        EXPECT_GT(inked().right, 2) << int(ch);
        shapes.insert(pixels(RECT{0, 0, 30, 30}));
    }
    EXPECT_EQ(shapes.size(), 5u);
}

TEST_F(OutlineText, StockAndDialogFontsAreEightPointsInAnyMapping)
{
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, PLAT_FONT_CY);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, PLAT_FONT_EM);
    SIZE plain{};
    GetTextExtentPoint32(dc, "abc", 3, &plain);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    // Unlike a font made with CreateFont, a stock font keeps its pixel size under the mapping. At
    // two pixels per unit its extent therefore reads as half of the plain one.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE scaled{};
    GetTextExtentPoint32(dc, "abc", 3, &scaled);
    EXPECT_EQ(scaled.cx, plat_mulDivRound(plain.cx, 1, 2));
    EXPECT_EQ(scaled.cy, plat_mulDivRound(PLAT_FONT_CY, 1, 2));
    // The dialog base units: the letters' average advance and the cell, so
    // that a dialog unit is about 1.5 by 1.6 pixels.
    LONG units = GetDialogBaseUnits();
    EXPECT_EQ(HIWORD(units), PLAT_FONT_CY);
    EXPECT_GE(LOWORD(units), 5);
    EXPECT_LE(LOWORD(units), 7);
    // The fixed stock font is the mono face.
    SetMapMode(dc, MM_TEXT);
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(width('i'), width('W'));
}

TEST_F(OutlineText, GetCharWidthRefusesWhatIsNoRangeOfTheCodePage)
{
    INT widths[3] = {};
    // Refused in turn: a range that runs backwards, one that ends past 0xFF, a missing buffer and
    // a missing DC.
    EXPECT_FALSE(GetCharWidth(dc, 'c', 'a', widths));
    EXPECT_FALSE(GetCharWidth(dc, 0xFE, 0x100, widths));
    EXPECT_FALSE(GetCharWidth(dc, 'a', 'c', nullptr));
    EXPECT_FALSE(GetCharWidth(nullptr, 'a', 'c', widths));
    // Both ends are included, so 'a' to 'c' fills exactly the three slots.
    ASSERT_TRUE(GetCharWidth(dc, 'a', 'c', widths));
    SIZE extent{};
    GetTextExtentPoint32(dc, "abc", 3, &extent);
    EXPECT_EQ(widths[0] + widths[1] + widths[2], extent.cx);
}

} // namespace

/*
 * Checks coordinate mapping, text, object handles, saved states and window painting through the
 * records that drawing leaves behind. A typical test sets state on the fixture's memory DC, draws,
 * and reads the newest PlatDrawRecord, which holds device coordinates next to the pen, brush, font
 * and clip in force. Misuse of handles is looked for in the scripted user's log instead. The last
 * test drives a window procedure whose globals outlive a paint and captures what a single paint
 * records. Pens, brushes and fonts are swapped out of a DC before they are deleted, because a
 * selected object refuses deletion.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/memory_dc.h"
#include "support/platform_root_fixture.h"
#include "support/record_capture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// The metric mapping at 96 pixels per inch: 1000 units are 2000 x 960 / 254
// pixels across and down.
constexpr int kMetricPixels = 2000 * 960 / 254;

// A memory DC with a bitmap big enough for what the tests draw.
class GdiDc : public kwbtest::PlatformRootTest {
protected:
    // The mode comes first because extents have no effect in MM_TEXT, and the window extent comes
    // before the viewport extent because isotropic mode fits the viewport to it. Both axes have
    // the same scale, so nothing is reduced and the factor stays 7559 / 1000.
    void metricMapping()
    {
        SetMapMode(dc, MM_ISOTROPIC);
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        SetViewportExtEx(dc, kMetricPixels, kMetricPixels, nullptr);
    }
    // Returns a copy of the newest record. With nothing drawn it gives a default record, so a test
    // fails on its comparison instead of calling back() on an empty vector.
    PlatDrawRecord last() const
    {
        std::vector<PlatDrawRecord> records = plat_dcRecords(dc);
        return records.empty() ? PlatDrawRecord{} : records.back();
    }
    // The angle is in tenths of a degree, so 2700 is 270 degrees. It is passed as escapement and
    // as orientation, which turns the line and its characters together.
    static HFONT font(int height, int escapement = 0)
    {
        return CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    }

    kwbtest::ScriptedUser user;
    // Must stay above dc, bitmap and previousBitmap: members are initialised in declaration order
    // and those three read from it.
    kwbtest::MemoryDc memory{400, 300};
    HDC dc = memory.dc();
    HBITMAP bitmap = memory.bitmap();
    HGDIOBJ previousBitmap = memory.previous();
};

// The point is taken by value because LPtoDP converts in place; the caller's logical point stays
// as it was for later comparison.
POINT toDevice(HDC dc, POINT p)
{
    LPtoDP(dc, &p, 1);
    return p;
}

// Counts the Gdi entries and passes over other kinds, so unrelated log traffic does not disturb
// the totals. The comparison adds 0 or 1.
size_t gdiLogEntries(const kwbtest::ScriptedUser& user)
{
    size_t n = 0;
    for (const PlatLogEntry& e : user.log())
        n += e.kind == PlatLogKind::Gdi;
    return n;
}

TEST_F(GdiDc, MetricMappingMapsAThousandUnitsTo7559PixelsAndBackWithinAUnit)
{
    metricMapping();
    EXPECT_EQ(kMetricPixels, 7559);
    POINT p = toDevice(dc, POINT{1000, 1000});
    EXPECT_EQ(p.x, 7559);
    EXPECT_EQ(p.y, 7559);
    // The way back may miss by one unit because each direction rounds. For 1 the device value is
    // 7.559, so 8, and 8 x 1000 / 7559 is 1.06, so 1 again. The extremes reach about 247,686
    // pixels, which also shows that device coordinates are not held to 16 bits.
    for (POINT q : std::vector<POINT>{{0, 0}, {1, 1}, {-7, 3}, {123, -456}, {999, 1001}, {32767, -32768}}) {
        POINT back = toDevice(dc, q);
        DPtoLP(dc, &back, 1);
        EXPECT_LE(std::abs(back.x - q.x), 1) << q.x;
        EXPECT_LE(std::abs(back.y - q.y), 1) << q.y;
    }
}

TEST_F(GdiDc, EachMappingModeMapsByItsOwnRule)
{
    struct Case {
        int mode;
        SIZE window;
        SIZE viewport;
        POINT logical;
        POINT device;
    };
    const Case cases[] = {
        // Extents do not apply in MM_TEXT.
        {MM_TEXT, {3, 4}, {8, 9}, {10, 20}, {10, 20}},
        // The axes stay independent.
        {MM_ANISOTROPIC, {100, 200}, {300, -50}, {10, 40}, {30, -10}},
        // Half away from zero: 5 x 3 / 2 = 7.5 and -7.5.
        {MM_ANISOTROPIC, {2, 2}, {3, 3}, {5, -5}, {8, -8}},
        // 1440 units are one inch, y grows upwards.
        {MM_TWIPS, {1, 1}, {1, 1}, {1440, 1440}, {96, -96}},
    };
    // The extents are set in each mode, also where they must be ignored: MM_TEXT still maps 1:1
    // and MM_TWIPS keeps its fixed scale. In the second case x is 10 x 300 / 100 = 30 and y is 40
    // x -50 / 200 = -10.
    for (const Case& c : cases) {
        SetMapMode(dc, c.mode);
        SetWindowExtEx(dc, c.window.cx, c.window.cy, nullptr);
        SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr);
        POINT p = toDevice(dc, c.logical);
        EXPECT_EQ(p.x, c.device.x) << "mode " << c.mode;
        EXPECT_EQ(p.y, c.device.y) << "mode " << c.mode;
        // Setting extents must not change the mode.
        EXPECT_EQ(GetMapMode(dc), c.mode);
    }
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 100, 50, nullptr);
    SetViewportOrgEx(dc, 7, 9, nullptr);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    // The window origin is subtracted before scaling and the viewport origin added after it: (110
    // - 100) x 2 + 7 = 27 and (60 - 50) x 2 + 9 = 29.
    POINT p = toDevice(dc, POINT{110, 60});
    EXPECT_EQ(p.x, 27);
    EXPECT_EQ(p.y, 29);
    // An extent of zero on either axis is refused, as it would leave a scale that divides by zero
    // or maps everything to one point.
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));
    EXPECT_FALSE(SetViewportExtEx(dc, 5, 0, nullptr));
}

TEST_F(GdiDc, IsotropicMappingReducesTheViewportAxisWithTheLargerScale)
{
    struct Case {
        SIZE viewport;
        SIZE reduced;
    };
    // Scales are compared by size and the sign is kept. For {-500, 2000} over 1000 units they are
    // 0.5 and 2, so y shrinks to 500 and x stays -500.
    const Case cases[] = {
        {{2000, 1000}, {1000, 1000}},
        {{2000, -1000}, {1000, -1000}},
        {{-500, 2000}, {-500, 500}},
        {{kMetricPixels, kMetricPixels}, {kMetricPixels, kMetricPixels}},
    };
    SetMapMode(dc, MM_ISOTROPIC);
    for (const Case& c : cases) {
        // Both extents are set anew in each pass, because the viewport left by the pass before is
        // already reduced.
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr);
        // Reads back the stored extent, which is the reduced one and not the pair passed in.
        SIZE got{};
        GetViewportExtEx(dc, &got);
        EXPECT_EQ(got.cx, c.reduced.cx);
        EXPECT_EQ(got.cy, c.reduced.cy);
    }
}

TEST_F(GdiDc, PenWidthScalesWithTheMappingAndWidthZeroIsOnePixel)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 3, 3, nullptr);
    HPEN wide = CreatePen(PS_DASH, 2, RGB(255, 0, 0));
    HPEN thin = CreatePen(PS_DOT, 0, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, wide);
    LineTo(dc, 10, 0);
    // Two logical units at three pixels each.
    EXPECT_EQ(last().pen.width, 6);
    EXPECT_EQ(last().pen.style, PS_DASH);
    EXPECT_EQ(last().color, RGB(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, thin), wide);
    LineTo(dc, 20, 0);
    EXPECT_EQ(last().pen.width, 1);
    // A twip is a fifteenth of a pixel at 96 pixels per inch, so this shows that width zero does
    // not follow the scale in a mode that shrinks either.
    SetMapMode(dc, MM_TWIPS);
    LineTo(dc, 30, 0);
    EXPECT_EQ(last().pen.width, 1);
    EXPECT_EQ(last().pen.style, PS_DOT);
    // Takes the thin pen out of the DC so that it can be deleted; the wide one left it when the
    // thin one was selected.
    SelectObject(dc, old);
    DeleteObject(wide);
    DeleteObject(thin);
}

TEST_F(GdiDc, FontHeightFollowsTheMappingAndTheMetricsComeBackThroughIt)
{
    // The device font of a cell (or em) of `cell` pixels, measured in MM_TEXT.
    const int cell = plat_mulDivRound(5, kMetricPixels, 1000);
    // The cell is 5 x 7559 / 1000 = 37.8, so 38 pixels. Each pass measures a font of that size
    // directly in pixels, then expects a font of 5 logical units under the metric mapping to match
    // it. Both signs of height are tried, since a positive one is the cell and a negative one the
    // em.
    for (int escapement : {0, 2700}) {
        for (int height : {5, -5}) {
            HFONT device = font(height < 0 ? -cell : cell, escapement);
            HGDIOBJ old = SelectObject(dc, device);
            SIZE pixels{};
            GetTextExtentPoint32(dc, "Xy", 2, &pixels);
            TEXTMETRIC pm{};
            GetTextMetrics(dc, &pm);
            SelectObject(dc, old);
            DeleteObject(device);
            // Switched only after the pixel measurements are taken; they would come back in
            // logical units otherwise.
            metricMapping();
            HFONT f = font(height, escapement);
            old = SelectObject(dc, f);
            SIZE extent{};
            ASSERT_TRUE(GetTextExtentPoint32(dc, "Xy", 2, &extent));
            // Pixel sizes are divided by the scale and rounded, so 38 pixels would be reported as
            // 38 x 1000 / 7559 = 5 units.
            EXPECT_EQ(extent.cx, plat_mulDivRound(pixels.cx, 1000, kMetricPixels));
            EXPECT_EQ(extent.cy, plat_mulDivRound(pixels.cy, 1000, kMetricPixels));
            TEXTMETRIC tm{};
            ASSERT_TRUE(GetTextMetrics(dc, &tm));
            EXPECT_EQ(tm.tmAscent, plat_mulDivRound(pm.tmAscent, 1000, kMetricPixels));
            EXPECT_EQ(tm.tmDescent, plat_mulDivRound(pm.tmDescent, 1000, kMetricPixels));
            TextOut(dc, 0, 0, "Xy", 2);
            PlatDrawRecord r = last();
            // The record holds the full cell height in pixels, even when the font was asked for by
            // its em.
            EXPECT_EQ(r.font.height, pm.tmHeight);
            EXPECT_EQ(r.font.face, "Arial");
            EXPECT_EQ(r.font.escapement, escapement);
            // The extent is measured along the text, but the recorded box is that of the turned
            // text. At 270 degrees the text runs vertically, so width and height trade places.
            SIZE box{r.deviceRect.right - r.deviceRect.left, r.deviceRect.bottom - r.deviceRect.top};
            SIZE wanted = pixels;
            if (escapement == 2700)
                wanted = SIZE{wanted.cy, wanted.cx};
            EXPECT_EQ(box.cx, wanted.cx);
            EXPECT_EQ(box.cy, wanted.cy);
            SelectObject(dc, old);
            DeleteObject(f);
            // Back to pixels, as the next pass starts by measuring its device font.
            SetMapMode(dc, MM_TEXT);
        }
    }
}

TEST_F(GdiDc, TextAlignmentPlacesTheBoxAroundTheReferencePoint)
{
    SIZE e{};
    GetTextExtentPoint32(dc, "AB", 2, &e);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The baseline case needs the ascent: the top of the box lies that far above the reference
    // point.
    const int a = tm.tmAscent;
    struct Case {
        UINT align;
        RECT box;
    };
    // "AB" at (100, 50) in the stock font.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {100, 50, 100 + e.cx, 50 + e.cy}},
        {TA_RIGHT | TA_BOTTOM, {100 - e.cx, 50 - e.cy, 100, 50}},
        {TA_CENTER | TA_BASELINE, {100 - e.cx / 2, 50 - a, 100 - e.cx / 2 + e.cx, 50 - a + e.cy}},
    };
    // For the centred case the left edge uses the halved width and the right edge adds the full
    // width to it, so an odd width loses no pixel: 15 gives 93 to 108.
    for (const Case& c : cases) {
        EXPECT_NE(SetTextAlign(dc, c.align), GDI_ERROR);
        EXPECT_EQ(GetTextAlign(dc), c.align);
        TextOut(dc, 100, 50, "AB", 2);
        PlatDrawRecord r = last();
        EXPECT_EQ(r.rect.left, c.box.left) << c.align;
        EXPECT_EQ(r.rect.top, c.box.top) << c.align;
        EXPECT_EQ(r.rect.right, c.box.right) << c.align;
        EXPECT_EQ(r.rect.bottom, c.box.bottom) << c.align;
        EXPECT_EQ(r.textAlign, c.align);
    }
    // TA_CENTER is 6 and TA_RIGHT is 2, so 4 alone names no alignment.
    EXPECT_EQ(SetTextAlign(dc, 4), GDI_ERROR);
}

TEST_F(GdiDc, ExtTextOutFillsOpaqueAndClipsToItsRectangle)
{
    SetBkColor(dc, RGB(0, 0, 128));
    RECT item{10, 10, 30, 26};
    // The 20 pixel wide item is narrower than its text, so the clip matters. The background is
    // recorded as a fill before the text; in the other order it would cover the letters.
    ASSERT_TRUE(ExtTextOut(dc, 10, 10, ETO_OPAQUE | ETO_CLIPPED, &item, "Long text", 9, nullptr));
    std::vector<PlatDrawRecord> records = plat_dcRecords(dc);
    // Stops the test here on a wrong count, before the records are indexed.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].op, PLAT_DRAW_FILL);
    EXPECT_EQ(records[0].color, RGB(0, 0, 128));
    EXPECT_EQ(records[1].op, PLAT_DRAW_TEXT);
    EXPECT_EQ(records[1].text, "Long text");
    EXPECT_EQ(records[1].clip.left, 10);
    EXPECT_EQ(records[1].clip.right, 30);
    EXPECT_EQ(records[1].clip.bottom, 26);
    // One advance per character is well formed input, yet a call with a spacing array is expected
    // to return FALSE.
    INT spacing[2] = {8, 8};
    EXPECT_FALSE(ExtTextOut(dc, 0, 0, 0, nullptr, "ab", 2, spacing));
}

// Output routine for GrayString. The data value must be the address of a live int, which receives
// the length passed on. The box is drawn at (0, 0), so where it lands shows how GrayString moved
// the origin.
BOOL CALLBACK drawBoxAtOrigin(HDC hdc, LPARAM data, int length)
{
    *reinterpret_cast<int*>(data) = length;
    Rectangle(hdc, 0, 0, 4, 4);
    return TRUE;
}

TEST_F(GdiDc, GrayStringDrawsGrayAtItsPlaceWithOrWithoutARoutine)
{
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Without a routine the data is the string itself, and a count of 0 means up to its
    // terminator: the record has the whole of "Item".
    ASSERT_TRUE(GrayString(dc, black, nullptr, reinterpret_cast<LPARAM>("Item"), 0, 20, 30, 0, 0));
    PlatDrawRecord text = last();
    EXPECT_EQ(text.op, PLAT_DRAW_TEXT);
    EXPECT_EQ(text.text, "Item");
    EXPECT_TRUE(text.gray);
    EXPECT_EQ(text.deviceRect.left, 20);
    EXPECT_EQ(text.deviceRect.top, 30);

    int length = 0;
    // With a routine, the data and the count of 3 are handed over untouched. The 10 x 10 size
    // becomes the clip, hence its right edge at 50 + 10 = 60.
    ASSERT_TRUE(GrayString(dc, black, drawBoxAtOrigin, reinterpret_cast<LPARAM>(&length), 3, 50, 60, 10, 10));
    EXPECT_EQ(length, 3);
    PlatDrawRecord box = last();
    EXPECT_EQ(box.op, PLAT_DRAW_RECTANGLE);
    EXPECT_TRUE(box.gray);
    EXPECT_EQ(box.device[0].x, 50);
    EXPECT_EQ(box.device[0].y, 60);
    EXPECT_EQ(box.clip.right, 60);
    // The DC is as it was.
    POINT origin{1, 1};
    // The origin starts as (1, 1), so reading 0 proves that the call wrote to it.
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    // Another draw shows that neither the gray flag nor the small clip outlived GrayString; 400 is
    // the width of the bitmap.
    TextOut(dc, 0, 0, "x", 1);
    EXPECT_FALSE(last().gray);
    EXPECT_EQ(last().clip.right, 400);
}

TEST_F(GdiDc, SelectedPenCannotBeDeletedAndDeletedHandlesFailWithALogEntry)
{
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Refused while selected, with one log entry. The pen stays usable, as the red line after it
    // shows.
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_EQ(gdiLogEntries(user), 1u);
    LineTo(dc, 5, 5);
    EXPECT_EQ(last().color, RGB(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, old), red);
    EXPECT_TRUE(DeleteObject(red));

    // Each of the four calls on a dead handle, two on the pen and two on the DC, returns its own
    // failure value and adds one log entry, which brings the total from 1 to 5.
    EXPECT_EQ(SelectObject(dc, red), nullptr);
    EXPECT_EQ(GetObject(red, 0, nullptr), 0);
    HDC gone = CreateCompatibleDC(dc);
    DeleteDC(gone);
    EXPECT_FALSE(LineTo(gone, 1, 1));
    EXPECT_EQ(SetTextColor(gone, 0), CLR_INVALID);
    EXPECT_EQ(gdiLogEntries(user), 5u);
}

TEST_F(GdiDc, ObjectsDescribeThemselvesAndABitmapGoesIntoOneMemoryDc)
{
    BITMAP bm{};
    // The bitmap that a new memory DC starts with is one pixel wide; the fixture's own replaced
    // it.
    ASSERT_EQ(GetObject(previousBitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 400);
    EXPECT_EQ(bm.bmHeight, 300);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    HDC other = CreateCompatibleDC(dc);
    // The bitmap is already selected into the fixture's DC, and it can be in one DC at a time.
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    DeleteDC(other);
    HWND window = kwbtest::makeTestWindow();
    HDC windowDc = GetDC(window);
    // Window DCs take no bitmap at all, whether it is free or not.
    EXPECT_EQ(SelectObject(windowDc, bitmap), nullptr);
    ReleaseDC(window, windowDc);

    HPEN pen = CreatePen(PS_DASHDOT, 3, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASHDOT));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    HFONT f = CreateFont(-12, 0, 2700, 2700, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                         "A face name that is much longer than the field can hold");
    LOGFONT lf{};
    ASSERT_EQ(GetObject(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfEscapement, 2700);
    // A long face name is cut to leave room for the terminator within LF_FACESIZE.
    EXPECT_EQ(std::string(lf.lfFaceName).size(), static_cast<size_t>(LF_FACESIZE - 1));
    // A buffer one byte too short gives 0 rather than a partly filled structure.
    EXPECT_EQ(GetObject(f, sizeof lf - 1, &lf), 0);
    DeleteObject(pen);
    DeleteObject(f);
}

TEST_F(GdiDc, DeviceCapabilitiesOfTheDisplayAndOfACompatibleMemoryDc)
{
    struct Case {
        int index;
        int value;
    };
    // The sizes in millimetres follow from the pixels: 1024 x 25.4 / 96 = 270.9, so 271, and 768 x
    // 25.4 / 96 = 203.2, so 203. NUMCOLORS is -1 for devices above 8 bits per pixel, and the page
    // metrics, which belong to printers, are 0.
    const Case cases[] = {{LOGPIXELSX, 96},   {LOGPIXELSY, 96},    {HORZRES, 1024},
                          {VERTRES, 768},     {HORZSIZE, 271},     {VERTSIZE, 203},
                          {BITSPIXEL, 32},    {NUMCOLORS, -1},     {TECHNOLOGY, DT_RASDISPLAY},
                          {PHYSICALWIDTH, 0}, {PHYSICALOFFSETY, 0}};
    HWND window = kwbtest::makeTestWindow();
    HDC windowDc = GetDC(window);
    HDC compatible = CreateCompatibleDC(windowDc);
    for (const Case& c : cases) {
        EXPECT_EQ(GetDeviceCaps(windowDc, c.index), c.value) << c.index;
        EXPECT_EQ(GetDeviceCaps(compatible, c.index), c.value) << c.index;
    }
    DeleteDC(compatible);
    ReleaseDC(window, windowDc);
}

TEST_F(GdiDc, RestoreDcBringsBackMappingPenAndClip)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    // SaveDC returns the depth of the stack, which serves later as an absolute level for
    // RestoreDC.
    EXPECT_EQ(SaveDC(dc), 1);
    SetMapMode(dc, MM_TWIPS);
    SelectObject(dc, pen);
    // The bottom is negative because y grows upwards in MM_TWIPS. The clip is one inch square, 96
    // x 96 pixels.
    IntersectClipRect(dc, 0, 0, 1440, -1440);
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_FALSE(DeleteObject(pen)); // a saved state holds it
    // Changed after the second save, so restoring that level must bring back R2_COPYPEN while the
    // twips mapping stays.
    SetROP2(dc, R2_XORPEN);
    // A negative argument counts back from the newest saved state; the positive 1 below names the
    // first level.
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(dc), MM_TWIPS);
    ASSERT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    LineTo(dc, 1, 1);
    EXPECT_EQ(last().color, RGB(0, 0, 0));
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 400);
    EXPECT_EQ(clip.bottom, 300);
    // Both levels have been used up, so a relative and an absolute level now fail alike; 0 names
    // no level.
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 0));
    // Possible now because neither the DC nor a saved state holds the pen any more.
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(GdiDc, ShapesRecordTheirPointsMappedAndThePenAndBrush)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    SetROP2(dc, R2_NOTXORPEN);
    const POINT triangle[] = {{0, 0}, {10, 0}, {5, 8}};
    struct Case {
        PlatDrawOp op;
        std::vector<POINT> device;
    };
    // The six calls must keep the order of the table below, since records are compared by index.
    // Points are doubled by the mapping: (1, 2)-(3, 4) becomes (2, 4)-(6, 8).
    Rectangle(dc, 1, 2, 3, 4);
    Ellipse(dc, 1, 2, 3, 4);
    Polygon(dc, triangle, 3);
    Polyline(dc, triangle, 3);
    Arc(dc, 0, 0, 10, 10, 10, 5, 0, 5);
    SetPixel(dc, 3, 3, RGB(1, 1, 1));
    // The arc has four points: the two corners of its box, then the points that give its start and
    // end.
    const Case cases[] = {
        {PLAT_DRAW_RECTANGLE, {{2, 4}, {6, 8}}},
        {PLAT_DRAW_ELLIPSE, {{2, 4}, {6, 8}}},
        {PLAT_DRAW_POLYGON, {{0, 0}, {20, 0}, {10, 16}}},
        {PLAT_DRAW_POLYLINE, {{0, 0}, {20, 0}, {10, 16}}},
        {PLAT_DRAW_ARC, {{0, 0}, {20, 20}, {20, 10}, {0, 10}}},
        {PLAT_DRAW_PIXEL, {{6, 6}}},
    };
    std::vector<PlatDrawRecord> records = plat_dcRecords(dc);
    // Fatal on a mismatch because the loop indexes both sequences together; the same holds for the
    // point counts inside it.
    ASSERT_EQ(records.size(), std::size(cases));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].op, cases[i].op);
        ASSERT_EQ(records[i].device.size(), cases[i].device.size()) << i;
        for (size_t k = 0; k < cases[i].device.size(); ++k) {
            EXPECT_EQ(records[i].device[k].x, cases[i].device[k].x) << i << "/" << k;
            EXPECT_EQ(records[i].device[k].y, cases[i].device[k].y) << i << "/" << k;
        }
        // The selected brush and the raster mode are part of each record, even for the polyline
        // and the pixel, which fill nothing.
        EXPECT_EQ(records[i].brush.color, RGB(9, 8, 7));
        EXPECT_EQ(records[i].rop2, R2_NOTXORPEN);
        EXPECT_EQ(records[i].dc, dc);
        EXPECT_EQ(records[i].dcKind, PLAT_DC_MEMORY);
    }
    // One point makes no polygon, so the call is refused.
    EXPECT_FALSE(Polygon(dc, triangle, 1));
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

TEST_F(GdiDc, SystemColoursAndTheScreenReaderAreTestSettings)
{
    plat_userSetSysColor(COLOR_GRAYTEXT, 0);
    plat_userSetScreenReader(true);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), 0u);
    RECT pixel{0, 0, 1, 1};
    // Checks that the system brush follows the changed colour as well, not just GetSysColor.
    FillRect(dc, &pixel, GetSysColorBrush(COLOR_GRAYTEXT));
    EXPECT_EQ(last().color, 0u);
    BOOL reader = FALSE;
    SystemParametersInfo(SPI_GETSCREENREADER, 0, &reader, 0);
    EXPECT_TRUE(reader);
    // Puts the defaults back. The flag still holds TRUE from the query above, so reading FALSE
    // afterwards shows that the value was written again.
    plat_resetUserSettings();
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
    SystemParametersInfo(SPI_GETSCREENREADER, 0, &reader, 0);
    EXPECT_FALSE(reader);
}

// A window that paints into a memory DC it keeps and copies it over, as the
// diagram does; each paint makes and frees its own objects.
HDC g_keptDc = nullptr;
HBITMAP g_keptBitmap = nullptr;
// The bitmap the kept DC had at first. It has to be selected again before g_keptBitmap can be
// deleted.
HGDIOBJ g_keptOld = nullptr;

// Draws a line and a text into the kept DC, then copies the result to the window in one blit.
// Messages other than WM_PAINT get the default handling.
LRESULT CALLBACK keptDcPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // A null DC marks the first paint. The DC, its bitmap and the object it replaced are made
    // together here and used again by later paints.
    if (!g_keptDc) {
        g_keptDc = CreateCompatibleDC(hdc);
        g_keptBitmap = CreateCompatibleBitmap(hdc, 200, 100);
        g_keptOld = SelectObject(g_keptDc, g_keptBitmap);
    }
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 48));
    HFONT f = CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HRGN clip = CreateRectRgn(0, 0, 200, 100);
    // Not drawn anywhere: it makes each paint create and free a bitmap too, so that the live count
    // for bitmaps is put to work.
    HBITMAP probe = CreateCompatibleBitmap(hdc, 20, 20);
    SelectClipRgn(g_keptDc, clip);
    HGDIOBJ oldPen = SelectObject(g_keptDc, pen);
    HGDIOBJ oldBrush = SelectObject(g_keptDc, brush);
    HGDIOBJ oldFont = SelectObject(g_keptDc, f);
    MoveToEx(g_keptDc, 0, 0, nullptr);
    LineTo(g_keptDc, 50, 50);
    TextOut(g_keptDc, 5, 5, "CU", 2);
    // The old objects go back first; deleting the pen, brush or font while selected would fail,
    // leave it alive and add a log entry.
    SelectObject(g_keptDc, oldPen);
    SelectObject(g_keptDc, oldBrush);
    SelectObject(g_keptDc, oldFont);
    SelectClipRgn(g_keptDc, nullptr);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(f);
    DeleteObject(clip);
    DeleteObject(probe);
    // Has to come before EndPaint, which ends the use of the window's DC.
    BitBlt(hdc, 0, 0, 200, 100, g_keptDc, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(GdiDc, CaptureFollowsAPaintThroughItsKeptMemoryDcAndNothingLeaks)
{
    HWND window = kwbtest::makeTestWindow("Diagram", keptDcPaint);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window); // the first paint makes the kept DC and bitmap
    const DWORD kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_DC};
    std::vector<int> before;
    for (DWORD k : kinds)
        before.push_back(plat_gdiLiveCount(k));
    // Handles pending messages and then empties the log, so that the entries counted later come
    // from the three paints alone.
    user.pump();
    plat_clearUserLog();
    std::vector<PlatDrawRecord> records;
    // Several paints make a leak of one object per paint show as a difference of 3. Each pass
    // replaces the records, so those checked below are the third paint's.
    for (int paint = 0; paint < 3; ++paint) {
        kwbtest::RecordCapture capture;
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        records = capture.finish();
    }
    // Equal counts mean each paint freed what it made; the kept DC and bitmap are already part of
    // the first count.
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(plat_gdiLiveCount(kinds[i]), before[i]) << "kind " << kinds[i];
    EXPECT_EQ(gdiLogEntries(user), 0u);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].op, PLAT_DRAW_LINE);
    EXPECT_EQ(records[0].dc, g_keptDc);
    EXPECT_EQ(records[1].op, PLAT_DRAW_TEXT);
    EXPECT_EQ(records[1].font.height, 10);
    EXPECT_EQ(records[2].op, PLAT_DRAW_BLIT);
    EXPECT_EQ(records[2].source, g_keptDc);
    EXPECT_EQ(records[2].rop, static_cast<DWORD>(SRCCOPY));
    EXPECT_EQ(records[2].dcKind, PLAT_DC_WINDOW);
    // The line and the text went to the memory DC, so the window itself has just the blit.
    EXPECT_EQ(plat_paintRecords(window).size(), 1u);
    // Frees what the window procedure keeps: the bitmap leaves the DC, then both are deleted.
    // Clearing g_keptDc makes a later first paint build them again.
    SelectObject(g_keptDc, g_keptOld);
    DeleteObject(g_keptBitmap);
    DeleteDC(g_keptDc);
    g_keptDc = nullptr;
}

} // namespace

/*
 * Writes the chart title, the two footers, the print stamp and the page label into a device
 * context, guided by the current clip rectangle. A text pass starts by clearing the cached footer
 * height, then tries the title, whose result decides whether the footers follow. The printed
 * footers and the page label share that cached height, which whichever comes first works out by
 * shrinking the font until the lines fit. Fonts are held by a scoped object, so measuring and
 * writing leave the context's own font selected.
 */
#include <algorithm>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "graf/bands.h"
#include "graf/drawtext.h"
#include "graf/extents.h"
#include "graf/graf.h"
#include "graf/pagebreak.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/pgparams.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "paint_text.h"

namespace {

// The printed footers' font height of this text pass; 0 until chosen.
int32_t g_footerHeight = 0;

// A font of the height selected into the DC while it lives.
class SelectedFont {
public:
    SelectedFont(HDC dc, int32_t height) : dc_(dc), font_(drawtext_createFont(dc, height))
    {
        old_ = SelectObject(dc, font_);
    }
    ~SelectedFont()
    {
        // The old font goes back first, because GDI must not delete a font that is still selected.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    // A copy would restore and delete the same font a second time.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

int32_t widthIn(HDC dc, int32_t height, const std::string& text)
{
    SelectedFont font(dc, height);
    return util_getTextWidth(dc, text.c_str());
}

void write(HDC dc, int32_t x, int32_t y, const std::string& text)
{
    if (!text.empty())
        TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The largest height up to the printed footers' own at which both footer
// lines fit the paper's width.
int32_t printedFooterHeight(HDC dc)
{
    if (g_footerHeight)
        return g_footerHeight;
    int32_t height = snk_printedFooterHeight();
    for (;;) {
        const int32_t first = widthIn(dc, height, getChartFoot1());
        // The application name and footer 2 are printed on the same row, at its left and right
        // ends, so they are measured together with a gap. Footer 1 has its row to itself.
        const int32_t second =
            widthIn(dc, height, graf_getAppName()) + gnDoubleUnit + widthIn(dc, height, getChartFoot2());
        // The search ends at height 1 even if the text is still too wide.
        if (std::max(first, second) <= getGPaperWidth() || height <= 1)
            break;
        --height;
    }
    g_footerHeight = height;
    return height;
}

bool titleWritten(HDC dc)
{
    int32_t height = getGnTitleBlockHt() / 2;
    // False keeps the footers from being written as well; a title merely outside the clip returns
    // true below, so they still get their turn.
    if (!drawtext_heightLegible(height))
        return false;
    if (paint_getTrivClipRect().top > processorTop)
        return true;
    const std::string title = getChartTitle();
    int32_t width = widthIn(dc, height, title);
    while (width > getGPaperWidth() && height > 1)
        width = widthIn(dc, --height, title);
    const int32_t w = getGlDiagramWidth();
    // The title is centred on the diagram: with w 1000 and width 301, right is 500 + 150 = 650 and
    // left 349.
    int32_t right = w / 2 + width / 2;
    int32_t left = right - width;
    if (pgparams_marginsInEffect() && snk_pageBreakShiftX(left, right) != 0) {
        const int32_t border = getGBorderL();
        const int32_t paper = getGPaperWidth();
        // b is the first page break right of the title's left edge. With border 50, paper 400 and
        // the title at 349 to 650, b is 450: 101 units lie before it and 200 after, so the title
        // moves to start at 450. With the larger part before the break, or equal parts, it ends at
        // b instead.
        const int32_t b = border + ((left - border) / paper + 1) * paper;
        left = b - left < right - b ? b : b - width;
    }
    SelectedFont font(dc, height);
    write(dc, left, titleY, title);
    return true;
}

std::string timeOfDay()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[16];
    wsprintf(text, " %02d:%02d ", now.wHour, now.wMinute);
    return text;
}

void writeFooters(HDC dc)
{
    const RECT clip = paint_getTrivClipRect();
    if (clip.bottom < footerTop)
        return;
    const bool printing = getGbPrinting() != 0;
    const int32_t optimal = getGbOptimalScaling();
    int32_t height = getGnFooterBlockHt() / 3;
    // Optimal scaling is switched off while the footers are measured and written, and put back at
    // the end. A return added in between would leave it off.
    if (optimal)
        setGbOptimalScaling(0);
    else if (printing)
        height = printedFooterHeight(dc);
    if (drawtext_heightLegible(height)) {
        SelectedFont font(dc, height);
        // Measured with the footer font already selected, since the row spacing depends on it.
        const int32_t lineHeight = util_getTextHeight(dc, "Xy");
        std::string appName;
        std::string dateLine;
        // On the screen both strings stay empty and write skips them.
        if (printing) {
            char stamp[32] = "";
            util_getDateStamp(stamp);
            appName = graf_getAppName();
            dateLine = std::string("Printed ") + stamp + timeOfDay();
        }
        const int32_t w = getGlDiagramWidth();
        const UINT align = GetTextAlign(dc);
        // Only a clip that reaches the left border gets the stamp, so in print it appears on the
        // first page column.
        if (getGBorderL() >= clip.left) {
            setEmptyPage(0);
            SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
            write(dc, getGBorderL(), clip.bottom, dateLine);
            write(dc, getGBorderL(), clip.bottom - lineHeight, appName);
        }
        // In print the footers go only on pages reaching the right border; on the screen they are
        // always written.
        if (clip.right >= w - getGBorderR() || !printing) {
            const std::string foot1 = getChartFoot1();
            const std::string foot2 = getChartFoot2();
            if (!foot1.empty() || !foot2.empty())
                setEmptyPage(0);
            // On paper the lowest line holds the page label: the footers
            // stand one and two lines above it. On the screen footer 2
            // sits on the diagram's bottom border.
            const int32_t y = printing ? clip.bottom - lineHeight : getGlDiagramHt() - getGBorderB();
            SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
            write(dc, w - getGBorderR() - 1, y, foot2);
            write(dc, w - getGBorderR() - 1, y - lineHeight, foot1);
        }
        SetTextAlign(dc, align);
    }
    if (optimal)
        setGbOptimalScaling(optimal);
}

} // namespace

void painttext_titleAndFooters(HDC dc)
{
    // Cleared so that changed footers or paper width are measured afresh.
    g_footerHeight = 0;
    if (getGbReportDrawing())
        return;
    if (titleWritten(dc))
        writeFooters(dc);
}

void paint_pageRowColumn(HDC dc)
{
    const RECT clip = paint_getTrivClipRect();
    char label[32];
    // Two numbers of at most 11 characters, three signs and the terminator need 26 bytes, within
    // the 32.
    const int length = wsprintf(label, "[%d/%d]", getPageRow(), getPageColumn());
    // Uses the cached height, or works it out if no footer has yet, so the label matches the
    // footers.
    SelectedFont font(dc, printedFooterHeight(dc));
    const UINT align = SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, clip.right - 1, clip.bottom, label, length);
    SetTextAlign(dc, align);
}

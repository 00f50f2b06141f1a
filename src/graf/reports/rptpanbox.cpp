// The patchport boxes of the printed cabinet report: their geometry from
// the panel's texts and the drawing of one box.
#include <algorithm>
#include <array>
#include <vector>

#include "di/panel.h"
#include "graf/rptmain.h"
#include "graf/rptpan.h"
#include "objs/oglobals.h"
#include "rptfont.h"

namespace {

// Works out how large a patchport box must be and draws it. The sizing functions scan every
// patchport text of a panel and store the result in one shared record; the drawing function reads
// that record, so the latest sizing decides how the next box looks. A text has three lines, cut at
// tabs into pieces: the first chain is set from the top left down, the second from the bottom
// right up, and the label between them. The legend uses fixed sizes instead of measured ones.
constexpr int32_t BOX_LEGEND_COLUMNS = 6;
constexpr int32_t BOX_LEGEND_LINES = 9;
// The first chain, the label line and the second chain.
constexpr size_t BOX_TEXT_LINES = 3;

RptPanBoxes g_boxes;

// The text's lines at line feeds, three of them.
std::array<std::string, BOX_TEXT_LINES> box_lines(const std::string& text)
{
    std::array<std::string, BOX_TEXT_LINES> lines;
    size_t start = 0;
    // A text with fewer than three lines leaves the remaining entries empty. After the last line
    // start is one past the end of the text, which stops the loop.
    for (size_t i = 0; i < BOX_TEXT_LINES && start <= text.size(); ++i) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return lines;
}

// The pieces of a line between its tabs; empty pieces are no lines.
std::vector<std::string> box_pieces(const std::string& line)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = std::min(line.find('\t', start), line.size());
        if (end > start)
            pieces.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Each patchport's box text, in the panel's order.
template <typename Visit> void box_forEachText(const tagPANEL* panel, Visit visit)
{
    // One string serves all patchports, since rpt_pan_patchportText clears it before filling it.
    std::string text;
    for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i) {
        rpt_pan_patchportText(panel_getPatchportByIndex(panel, i), text);
        visit(text);
    }
}

void box_line(HDC dc, HPEN pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A null pen means drawing with whatever is selected. The old pen is put back after the line,
    // so the caller's pens are never still selected when they are deleted.
    HGDIOBJ old = pen != nullptr ? SelectObject(dc, pen) : nullptr;
    rpt_moveTo(dc, x1, y1);
    rpt_lineTo(dc, x2, y2);
    if (old != nullptr)
        SelectObject(dc, old);
}

} // namespace

RptPanBoxes& rpt_pan_boxes()
{
    return g_boxes;
}

void rpt_pan_setLegendBoxes()
{
    const ReportPage& page = rpt_page();
    const int32_t h3 = page.lineHeight[RPT_FONT_SMALL];
    g_boxes.margin = h3 / 4;
    g_boxes.boxWidth = (page.pageWidth - page.leftMargin - page.rightMargin) / BOX_LEGEND_COLUMNS;
    g_boxes.linesPerBox = BOX_LEGEND_LINES;
    // One line is the label in the bold font and the other eight are small. With line heights of
    // 160 and 170 the margin is 40 and the box 8 * 160 + 170 + 80 = 1530 high.
    g_boxes.boxHeight = (BOX_LEGEND_LINES - 1) * h3 + page.lineHeight[RPT_FONT_SMALL_BOLD] + 2 * g_boxes.margin;
}

int32_t rpt_pan_mostBoxLines(const tagPANEL* panel)
{
    int32_t most = 0;
    box_forEachText(panel, [&most](const std::string& text) {
        // Each chain piece ends in one tab, and the text has three more around the label. A
        // patchport without neighbours thus gives 3 - 2 = 1 line, the label, and one with a single
        // neighbour and its cable gives 5 - 2 = 3. A panel without patchports gives -2.
        most = std::max(most, static_cast<int32_t>(std::count(text.begin(), text.end(), '\t')));
    });
    return most - 2;
}

int32_t rpt_pan_widestBoxLine(const tagPANEL* panel, HDC dc)
{
    int32_t widest = 0;
    box_forEachText(panel, [&widest, dc](const std::string& text) {
        // Every piece is measured in the bold font, because either chain may be the bold one
        // depending on the view. Front and back can then share one width.
        for (const std::string& line : box_lines(text))
            for (const std::string& piece : box_pieces(line))
                widest = std::max(widest, rptFontWidth(dc, RPT_FONT_SMALL_BOLD, piece));
    });
    return widest;
}

int32_t rpt_pan_rowsPerPage(const tagPANEL* panel, HDC dc)
{
    const ReportPage& page = rpt_page();
    const int32_t h3 = page.lineHeight[RPT_FONT_SMALL];
    g_boxes.margin = h3 / 4;
    g_boxes.linesPerBox = rpt_pan_mostBoxLines(panel);
    g_boxes.boxHeight = (g_boxes.linesPerBox - 1) * h3 + page.lineHeight[RPT_FONT_SMALL_BOLD] + 2 * g_boxes.margin;
    // A panel without patchports can make the height negative, as its line count is -2; the test
    // also keeps the division below from a zero divisor.
    if (g_boxes.boxHeight <= 0)
        return 0;
    // Room left between the heading of a panel page and the footer. With 12000 of room and boxes
    // 1530 high, 7 rows fit; a box higher than the room gives 0.
    const int32_t room =
        page.footerY - page.topMargin - rpt_lineHeight(dc, RPT_FONT_TITLE) - h3 - 2 * page.lineHeight[RPT_FONT_BODY];
    return std::max(room, 0) / g_boxes.boxHeight;
}

int32_t rpt_pan_columnsPerPage(const tagPANEL* panel, HDC dc)
{
    const ReportPage& page = rpt_page();
    g_boxes.margin = page.lineHeight[RPT_FONT_SMALL] / 4;
    g_boxes.boxWidth = rpt_pan_widestBoxLine(panel, dc) + 2 * g_boxes.margin;
    if (g_boxes.boxWidth <= 0)
        return 0;
    // Whole boxes only: a box wider than the printable width gives 0, which the caller reports as
    // a panel too large.
    return std::max(page.pageWidth - page.leftMargin - page.rightMargin, 0) / g_boxes.boxWidth;
}

// Clips to the box only when getDebug() is on. Otherwise the text is kept inside by the measured
// sizes alone.
void rpt_pan_boxText(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, const RECT& box)
{
    if (getDebug())
        rpt_clippedTextOut(dc, x, y, text, font, box);
    else
        rpt_textOut(dc, x, y, text, font);
}

// The frame follows the rectangle passed in but the text is placed by the shared sizes, so the
// rectangle must be exactly boxWidth by boxHeight.
void rpt_pan_drawPatchportBox(HDC dc, const std::string& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              bool installed, bool front)
{
    const ReportPage& page = rpt_page();
    const int32_t h3 = page.lineHeight[RPT_FONT_SMALL];
    const int32_t h4 = page.lineHeight[RPT_FONT_SMALL_BOLD];
    const RptPanBoxes& b = g_boxes;
    rpt_rectangle(dc, left, top, right, bottom);
    const RECT box{left, top, right, bottom};
    const std::array<std::string, BOX_TEXT_LINES> lines = box_lines(text);
    const std::vector<std::string> first = box_pieces(lines[0]);
    const std::vector<std::string> label = box_pieces(lines[1]);
    const std::vector<std::string> second = box_pieces(lines[2]);
    // The side that faces the viewer is bold.
    const int32_t firstFont = front ? RPT_FONT_SMALL : RPT_FONT_SMALL_BOLD;
    const int32_t secondFont = front ? RPT_FONT_SMALL_BOLD : RPT_FONT_SMALL;
    const UINT alignment = GetTextAlign(dc);
    SetTextAlign(dc, TA_LEFT);
    for (size_t i = 0; i < first.size(); ++i)
        rpt_pan_boxText(dc, left + b.margin, top + b.margin + static_cast<int32_t>(i) * h3, first[i], firstFont, box);
    SetTextAlign(dc, TA_RIGHT);
    // Piece 0 lands on the bottom line and later ones above it. Since a chain's text starts at its
    // far end, the piece nearest the patchport comes next to the label.
    for (size_t i = 0; i < second.size(); ++i)
        rpt_pan_boxText(dc, left + b.boxWidth - b.margin,
                        top + b.boxHeight - b.margin - (static_cast<int32_t>(i) + 1) * h3, second[i], secondFont, box);
    const auto e = static_cast<int32_t>(first.size());
    const auto s = static_cast<int32_t>(second.size());
    // The label sits on the middle line unless a chain reaches over it. With 9 lines half is 4: a
    // first chain of 5 pieces pushes the label down to just below it, while a second chain of 8
    // pushes it up to the top line.
    const int32_t half = b.linesPerBox / 2;
    int32_t labelY = top + b.margin + half * h3;
    if (half < e)
        labelY = top + b.margin + e * h3;
    else if (half < s)
        labelY = top + b.boxHeight - b.margin - s * h3 - h4;
    SetTextAlign(dc, TA_CENTER);
    if (!label.empty())
        rpt_pan_boxText(dc, left + b.boxWidth / 2, labelY, label.front(), RPT_FONT_SMALL_BOLD, box);
    SetTextAlign(dc, alignment);

    const int32_t l = left + h3 / 2;
    const int32_t t = top + h3 / 2;
    const int32_t r = right - h3 / 2;
    const int32_t bt = bottom - h3 / 2;
    if (installed) {
        // The bar separates the label from the chain on the far side: above the label in a front
        // view, where the first chain is behind the panel, and below it in a back view.
        const int32_t y = front ? labelY - h3 / 5 : labelY + h4;
        box_line(dc, b.thickPen, l, y, r, y);
    } else {
        // Two dotted diagonals, kept half a small line inside the frame, cross out a patchport
        // that is not installed.
        box_line(dc, b.dottedPen, l, t, r, bt);
        box_line(dc, b.dottedPen, r, t, l, bt);
    }
}

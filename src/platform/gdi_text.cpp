// Text in the built-in font: measuring and drawing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dc.h"

using namespace plat;

namespace {

// Measures and draws text in a font whose characters all fill one cell of the same size, so a
// width is a character count times PLAT_FONT_CX. Drawing calls cut the text into runs or lines and
// pass each to recordText, which makes one record per piece. Tabbed drawing and tabbed measuring
// share one layout routine, and DrawText both measures and draws from the same list of lines. The
// public functions check the device context first, because recordText uses it unchecked.
int cellsWidth(size_t count)
{
    return static_cast<int>(count) * PLAT_FONT_CX;
}

// A negative length means the text ends at its NUL; otherwise exactly that many bytes are copied,
// so the caller's buffer must hold them. A null text counts as empty.
std::string slice(LPCSTR text, int length)
{
    if (!text)
        return {};
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return std::string(text, n);
}

// The context is used without a test, so callers must have checked the handle.
void recordText(HDC hdc, int x, int y, const std::string& text)
{
    DeviceContext* dc = dc_get(hdc);
    RECT box{x, y, x + cellsWidth(text.size()), y + PLAT_FONT_CY};
    dc_record(hdc, PlatDrawRecord{PLAT_DRAW_TEXT, box, text, dc->textColor, dc->bkColor, dc->bkMode, dc->font});
}

// The next tab stop after `x` (pixels from `origin`).
int nextStop(int x, int origin, int tabCount, const INT* tabStops)
{
    int rel = x - origin;
    if (tabCount <= 1 || !tabStops) {
        // A single stop repeats at its own interval, and without a usable one the interval is
        // eight cells. Standing on a stop moves to the next: with a stop of 50 and rel 50 the
        // result is origin + 100.
        int step = (tabCount == 1 && tabStops && tabStops[0] > 0) ? tabStops[0] : 8 * PLAT_FONT_CX;
        return origin + (rel / step + 1) * step;
    }
    // The first stop beyond the position wins, so the list should ascend. Past the last stop a tab
    // is one cell wide.
    for (int i = 0; i < tabCount; ++i)
        if (tabStops[i] > rel)
            return origin + tabStops[i];
    return x + PLAT_FONT_CX;
}

// Lays a tabbed text out: calls `segment` for each run between tabs at its
// position and returns the total width.
template <typename F>
int layoutTabbed(int x, const std::string& text, int tabCount, const INT* tabStops, int origin, F segment)
{
    int pos = x;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        std::string run = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Empty runs, as between two tabs, are not passed on, but the tabs around them still move
        // the position and count in the width.
        if (!run.empty())
            segment(pos, run);
        pos += cellsWidth(run.size());
        if (tab == std::string::npos)
            break;
        pos = nextStop(pos, origin, tabCount, tabStops);
        start = tab + 1;
    }
    return pos - x;
}

// Removes prefix marks: "&x" is "x", "&&" is "&".
std::string withoutPrefixes(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Skips the mark and takes the next character as it is, so "&&&x" gives "&x". A mark at
        // the very end has nothing to follow it and is dropped.
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        else if (s[i] == '&')
            continue;
        out += s[i];
    }
    return out;
}

std::string expandTabs(const std::string& s)
{
    std::string out;
    for (char c : s) {
        // Pads to the next multiple of eight columns: after "ab" a tab adds 6 blanks, after 8
        // characters it adds 8. The column is the length so far, so the text must be a single
        // line.
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

// Greedy word wrap at `columns` characters; a longer word keeps its line.
void wrap(const std::string& line, size_t columns, std::vector<std::string>& out)
{
    // No columns means a width below one cell; the line then stays whole.
    if (line.size() <= columns || columns == 0) {
        out.push_back(line);
        return;
    }
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        std::string word = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? line.size() : end + 1;
        std::string candidate = current.empty() ? word : current + " " + word;
        // At 6 columns "aaa bb cccc" first gathers "aaa bb", which just fits; adding "cccc" would
        // make 11, so the line is closed and "cccc" starts the next. The blank at the break is
        // lost. The test for an empty line lets an overlong word stand alone instead of pushing an
        // empty line before it.
        if (candidate.size() > columns && !current.empty()) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    out.push_back(current);
}

std::vector<std::string> textLines(const std::string& text, UINT format, int width)
{
    // Marks go first so that they take up no columns in tab expansion or wrapping.
    std::string t = (format & DT_NOPREFIX) ? text : withoutPrefixes(text);
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        std::replace(t.begin(), t.end(), '\n', ' ');
        lines.push_back(t);
    } else {
        size_t start = 0;
        // An empty text still gives one empty line, and a newline at the end adds another, so the
        // height is never below one line.
        for (;;) {
            size_t nl = t.find('\n', start);
            std::string line = t.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            if (nl == std::string::npos)
                break;
            start = nl + 1;
        }
    }
    std::vector<std::string> out;
    for (std::string& line : lines) {
        // Tabs are expanded before wrapping, which counts each character as one column.
        // DT_SINGLELINE overrules DT_WORDBREAK, and a negative width is raised to 0 before it
        // becomes unsigned.
        if (format & DT_EXPANDTABS)
            line = expandTabs(line);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            wrap(line, static_cast<size_t>(std::max(width, 0) / PLAT_FONT_CX), out);
        else
            out.push_back(line);
    }
    return out;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length)
{
    // A negative length is refused here, although slice would accept it.
    if (!dc_get(hdc) || length < 0)
        return FALSE;
    recordText(hdc, x, y, slice(text, length));
    return TRUE;
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabStops, int origin)
{
    if (!dc_get(hdc))
        return 0;
    int width = layoutTabbed(x, slice(text, length), tabCount, tabStops, origin,
                             [&](int pos, const std::string& run) { recordText(hdc, pos, y, run); });
    // The width keeps only its low 16 bits: 70000 would come back as 4464.
    return MAKELONG(static_cast<WORD>(width), PLAT_FONT_CY);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int length, int tabCount, const INT* tabStops)
{
    if (!dc_get(hdc))
        return 0;
    // Laid out from 0 with origin 0 and nothing drawn, which gives the width TabbedTextOut returns
    // when its x equals its origin.
    int width = layoutTabbed(0, slice(text, length), tabCount, tabStops, 0, [](int, const std::string&) {});
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), PLAT_FONT_CY));
}

// With equal cells the length alone decides the width, so the text itself is never read.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR, int length, LPSIZE size)
{
    if (!dc_get(hdc) || !size || length < 0)
        return FALSE;
    *size = SIZE{cellsWidth(static_cast<size_t>(length)), PLAT_FONT_CY};
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC m)
{
    if (!dc_get(hdc) || !m)
        return FALSE;
    *m = TEXTMETRIC{};
    m->tmHeight = PLAT_FONT_CY;
    m->tmAscent = PLAT_FONT_ASCENT;
    m->tmDescent = PLAT_FONT_CY - PLAT_FONT_ASCENT;
    m->tmAveCharWidth = PLAT_FONT_CX;
    m->tmMaxCharWidth = PLAT_FONT_CX;
    m->tmWeight = 400;
    m->tmDigitizedAspectX = 96;
    m->tmDigitizedAspectY = 96;
    m->tmFirstChar = 0x20;
    m->tmLastChar = 0xFF;
    m->tmDefaultChar = '?';
    m->tmBreakChar = ' ';
    m->tmPitchAndFamily = 0x30; // fixed pitch, modern family
    return TRUE;
}

int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format)
{
    if (!dc_get(hdc) || !rect)
        return 0;
    int width = rect->right - rect->left;
    std::vector<std::string> lines = textLines(slice(text, length), format, width);
    int height = static_cast<int>(lines.size()) * PLAT_FONT_CY;
    // Measuring draws nothing and changes only the rectangle. With DT_WORDBREAK the given width
    // stays, since the lines were wrapped to it, and only the bottom moves.
    if (format & DT_CALCRECT) {
        size_t widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, l.size());
        if (!(format & DT_WORDBREAK))
            rect->right = rect->left + cellsWidth(widest);
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    // Vertical placement applies to DT_SINGLELINE alone, and DT_VCENTER wins over DT_BOTTOM.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - PLAT_FONT_CY) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - PLAT_FONT_CY;
    for (const std::string& line : lines) {
        int lw = cellsWidth(line.size());
        int x = rect->left;
        // DT_CENTER wins over DT_RIGHT. A line wider than the rectangle starts left of it under
        // either flag.
        if (format & DT_CENTER)
            x = rect->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lw;
        // An empty line leaves no record but still takes up its row.
        if (!line.empty())
            recordText(hdc, x, y, line);
        y += PLAT_FONT_CY;
    }
    return height;
}

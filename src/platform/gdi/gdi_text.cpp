// Text in the selected font: measuring and drawing by the same advances.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plat/tabbedtext.h"

#include "dc.h"
#include "outline.h"

using namespace plat;

namespace {

// The selected font as the DC's logical units see it.
struct Measure {
    // Held by reference, so the conversions follow the mapping in force at each call, while `size`
    // stays the one looked up when the Measure was built. It must be declared before `size`, whose
    // initialiser reads it.
    const DcState& s;
    std::shared_ptr<OutlineSize> size = outline_size(s.fontState);
    // The pixel advances are added first and the sum is converted once, so rounding happens once
    // for a run and not once for each character.
    int width(const std::string& text) const { return dc_logicalLengthX(s, size->width(text)); }
    int aveWidth() const { return dc_logicalLengthX(s, size->aveWidth); }
    int height() const { return dc_logicalLengthY(s, s.fontState.height); }
};

// A negative length means the text ends at its NUL; otherwise exactly `length` bytes are copied,
// NULs among them. A null text gives an empty string whatever the length.
std::string slice(LPCSTR text, int length)
{
    if (!text)
        return {};
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return std::string(text, n);
}

RECT intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that only touch count as empty: {0, 0, 10, 10} and {10, 0, 20, 10} give left =
    // right = 10, and the result is all zeros.
    if (r.left >= r.right || r.top >= r.bottom)
        return RECT{0, 0, 0, 0};
    return r;
}

// Records a text whose reference point (x, y) is placed by `align`; a font
// with escapement 2700 turns the box a quarter clockwise about it.
void recordText(HDC hdc, const DeviceContext& dc, int x, int y, const std::string& text, UINT align,
                const RECT* clipTo = nullptr)
{
    const DcState& s = dc.state;
    PlatDrawRecord r = dc_newRecord(hdc, dc, PLAT_DRAW_TEXT);
    // The cell height, the width and the offsets below are device pixels, not logical units: they
    // are added to the reference point after it has been converted.
    int c = s.fontState.height;
    int w = outline_size(s.fontState)->width(text);
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the whole field
    // is masked and compared; testing the single bit would take centred text for right-aligned. A
    // centred text 40 pixels wide starts at -20.
    int ox = (align & TA_CENTER) == TA_CENTER ? -w / 2 : (align & TA_CENTER) == TA_RIGHT ? -w : 0;
    int oy = (align & TA_BASELINE) == TA_BASELINE ? -s.fontState.ascent : (align & TA_BASELINE) == TA_BOTTOM ? -c : 0;
    POINT a{ox, oy};
    POINT b{ox + w, oy + c};
    if (r.font.escapement == 2700) {
        // With y growing downward, a quarter turn clockwise takes (x, y) to (-y, x). A 40 by 16
        // box from (0, 0) to (40, 16) then ends at (-16, 40): it hangs below the reference point
        // and to its left, so its corners are no longer in left-to-right order.
        a = POINT{-a.y, a.x};
        b = POINT{-b.y, b.x};
    }
    POINT ref = dc_toDevice(s, POINT{x, y});
    r.deviceRect = dc_box(POINT{ref.x + a.x, ref.y + a.y}, POINT{ref.x + b.x, ref.y + b.y});
    // The logical rectangle is taken back from the device box, so it includes the turn and the
    // alignment. Where the y axis points up, as in MM_TWIPS, its top is the larger number.
    POINT topLeft = dc_toLogical(s, POINT{r.deviceRect.left, r.deviceRect.top});
    POINT bottomRight = dc_toLogical(s, POINT{r.deviceRect.right, r.deviceRect.bottom});
    r.rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    r.text = text;
    r.color = s.textColor;
    r.object = s.font;
    r.textAlign = align;
    r.points = {POINT{x, y}};
    r.device = {ref};
    // `clipTo` is in device pixels and can only narrow the clip the record already has.
    if (clipTo)
        r.clip = intersect(r.clip, *clipTo);
    dc_record(hdc, std::move(r));
}

// The next tab stop after `x` (logical units from `origin`).
int nextStop(const Measure& m, int x, int origin, int tabCount, const INT* tabStops)
{
    int rel = x - origin;
    if (tabCount <= 1 || !tabStops) {
        // A single positive stop is repeated at its own distance; with no usable stop the distance
        // is eight average characters. The step is at least 1, as the next line divides by it.
        int step = (tabCount == 1 && tabStops && tabStops[0] > 0) ? tabStops[0] : 8 * m.aveWidth();
        step = std::max(step, 1);
        // The result lies strictly after `x`: with a step of 56, rel 50 goes to 56, and rel 56
        // goes on to 112.
        return origin + (rel / step + 1) * step;
    }
    // The first stop beyond `rel` is taken, so the stops must be in ascending order. With {100,
    // 200}, a run ending exactly at 100 goes on to 200.
    for (int i = 0; i < tabCount; ++i)
        if (tabStops[i] > rel)
            return origin + tabStops[i];
    // Past the last stop a tab still moves on, by one average character.
    return x + m.aveWidth();
}

// Lays a tabbed text out: calls `segment` for each run between tabs at its
// position and returns the total width.
template <typename F>
int layoutTabbed(const Measure& m, int x, const std::string& text, int tabCount, const INT* tabStops, int origin,
                 F segment)
{
    // `pos` is in the same logical units as `x` and `origin`. With characters 7 wide and default
    // stops, "ab\tc" from 0 puts "ab" at 0, ends it at 14, moves to the stop at 56, puts "c" there
    // and returns 63.
    int pos = x;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        // The run is empty between two adjacent tabs or at either end of the text; `segment` is
        // then not called, but a tab still moves the position.
        std::string run = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!run.empty())
            segment(pos, run);
        pos += m.width(run);
        if (tab == std::string::npos)
            break;
        pos = nextStop(m, pos, origin, tabCount, tabStops);
        start = tab + 1;
    }
    return pos - x;
}

// Removes prefix marks: "&x" is "x", "&&" is "&".
std::string withoutPrefixes(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Stepping over the mark lets the character after it be copied unseen, even if it is
        // another '&': "a&&b" gives "a&b" and "Save &As" gives "Save As". A lone '&' at the end is
        // dropped.
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        else if (s[i] == '&')
            continue;
        out += s[i];
    }
    return out;
}

// A line's width: with `expandTabs` its tabs go to stops every eight
// average characters.
int lineWidth(const Measure& m, const std::string& line, bool expandTabs)
{
    // Unexpanded, a tab counts with the advance the font has for that byte.
    if (!expandTabs)
        return m.width(line);
    return layoutTabbed(m, 0, line, 0, nullptr, 0, [](int, const std::string&) {});
}

// Greedy word wrap at `width` logical units; a longer word keeps its line.
void wrap(const Measure& m, const std::string& line, int width, bool expandTabs, std::vector<std::string>& out)
{
    // A line that fits is kept as it is, with its runs of blanks and its tabs.
    if (lineWidth(m, line, expandTabs) <= width) {
        out.push_back(line);
        return;
    }
    // The line and its candidate are made in place: a message list measures
    // each of its thousands of wrapped texts.
    std::string current;
    std::string candidate;
    size_t i = 0;
    while (i < line.size()) {
        // Words end at a blank only; find returns npos for the last word, and min turns that into
        // the end of the line.
        const size_t end = std::min(line.find(' ', i), line.size());
        candidate.assign(current);
        if (!current.empty())
            candidate += ' ';
        candidate.append(line, i, end - i);
        // The test on `current` lets a word that is too wide by itself start a line and avoids an
        // empty line before it. With characters 7 wide and a width of 50, "one two three" keeps
        // "one two" (49) and breaks before "three" (91).
        if (lineWidth(m, candidate, expandTabs) > width && !current.empty()) {
            out.push_back(current);
            current.assign(line, i, end - i);
        } else {
            // Swapping keeps both buffers allocated; the old text left in `candidate` is
            // overwritten at the next pass.
            current.swap(candidate);
        }
        // The blank after the word is skipped here and put back only when another word joins the
        // line, so the blank at a break disappears.
        i = end == line.size() ? end : end + 1;
    }
    out.push_back(current);
}

// Prefix marks go before anything is measured, so that wrapping sees the same characters that are
// drawn.
std::vector<std::string> textLines(const Measure& m, const std::string& text, UINT format, int width)
{
    std::string t = (format & DT_NOPREFIX) ? text : withoutPrefixes(text);
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        // A line break becomes one blank: "a\r\nb" turns into "a b".
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        std::replace(t.begin(), t.end(), '\n', ' ');
        lines.push_back(t);
    } else {
        size_t start = 0;
        // Each '\n' starts a line, even at the end: "a\n" gives "a" and an empty line. An empty
        // text gives one empty line, so its height is one line and not zero.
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
    bool expand = (format & DT_EXPANDTABS) != 0;
    for (const std::string& line : lines) {
        // DT_SINGLELINE wins over DT_WORDBREAK.
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            wrap(m, line, width, expand, out);
        else
            out.push_back(line);
    }
    return out;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length)
{
    DeviceContext* dc = dc_require(hdc, "TextOut");
    // A negative length is refused here, because `slice` would take it to mean a text ending at
    // its NUL.
    if (!dc || length < 0)
        return FALSE;
    recordText(hdc, *dc, x, y, slice(text, length), dc->state.textAlign);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const INT* dx)
{
    DeviceContext* dc = dc_require(hdc, "ExtTextOut");
    // Character spacing in `dx` makes the call fail; the text is not drawn at the font's own
    // advances instead. The limit on `length` keeps the cast to int below from turning negative,
    // which `slice` would read as "up to the NUL".
    if (!dc || dx || length > 0x7FFFFFFF || (length > 0 && !text))
        return FALSE;
    const DcState& s = dc->state;
    RECT box{};
    if (rect)
        box = dc_box(dc_toDevice(s, POINT{rect->left, rect->top}), dc_toDevice(s, POINT{rect->right, rect->bottom}));
    // The background is recorded before the text so that the text lies over it, and it is recorded
    // even when there is no text.
    if ((options & ETO_OPAQUE) && rect) {
        PlatDrawRecord fill = dc_newRecord(hdc, *dc, PLAT_DRAW_FILL);
        fill.rect = *rect;
        fill.color = s.bkColor;
        fill.brush = PlatBrushState{s.bkColor, false};
        fill.points = {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}};
        fill.device = {POINT{box.left, box.top}, POINT{box.right, box.bottom}};
        fill.deviceRect = box;
        dc_record(hdc, std::move(fill));
    }
    std::string t = slice(text, static_cast<int>(length));
    if (!t.empty())
        recordText(hdc, *dc, x, y, t, s.textAlign, (options & ETO_CLIPPED) && rect ? &box : nullptr);
    return TRUE;
}

BOOL GrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int length, int x, int y, int width,
                int height)
{
    DeviceContext* dc = dc_require(hdc, "GrayString");
    const GdiObject* b = gdi_require(brush, OBJ_BRUSH, "GrayString");
    if (!dc || !b || length < 0 || (!output && !data))
        return FALSE;
    // Only the default output reads `data` as a text.
    std::string text = output ? std::string() : slice(reinterpret_cast<LPCSTR>(data), length == 0 ? -1 : length);
    Measure m{dc->state};
    // If either size is zero, both are replaced by measured ones.
    if (width == 0 || height == 0) {
        // A routine's drawing is taken as `length` average characters.
        width = output ? length * m.aveWidth() : m.width(text);
        height = m.height();
    }
    // The origin, clip, grey flag, colour and alignment are changed on the DC itself, because an
    // output routine draws through the same `hdc`. The level returned here is what RestoreDC needs
    // to undo them all.
    int level = SaveDC(hdc);
    DcState& s = dc->state;
    // The viewport origin moves by the device distance between (x, y) and (0, 0), so that logical
    // (0, 0) falls where (x, y) was, whatever the scale or direction of the axes. In MM_TEXT, (30,
    // 40) moves it by 30 and 40.
    POINT at = dc_toDevice(s, POINT{x, y});
    POINT zero = dc_toDevice(s, POINT{0, 0});
    s.viewportOrg.x += at.x - zero.x;
    s.viewportOrg.y += at.y - zero.y;
    // This has to follow the shift: the clip is given from the new logical origin.
    IntersectClipRect(hdc, 0, 0, width, height);
    s.gray = true;
    s.textColor = b->color;
    BOOL ok = TRUE;
    if (output) {
        ok = output(hdc, data, length);
    } else {
        // The DC's own alignment would move the text away from the shifted origin and out of the
        // clip.
        s.textAlign = TA_LEFT | TA_TOP;
        TextOut(hdc, 0, 0, text.data(), static_cast<int>(text.size()));
    }
    RestoreDC(hdc, level);
    return ok;
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabStops, int origin)
{
    DeviceContext* dc = dc_require(hdc, "TabbedTextOut");
    if (!dc)
        return 0;
    Measure m{dc->state};
    // The draw records hold only the runs between tabs, so the whole text is kept here for
    // plat_dcTabbedTexts. The layout reads it through back(), so the list must not grow until the
    // layout is done.
    dc->tabbedTexts.push_back(slice(text, length));
    int width =
        layoutTabbed(m, x, dc->tabbedTexts.back(), tabCount, tabStops, origin,
                     [&](int pos, const std::string& run) { recordText(hdc, *dc, pos, y, run, TA_LEFT | TA_TOP); });
    // Width in the low word, height in the high word, each cut to 16 bits.
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(m.height()));
}

std::vector<std::string> plat_dcTabbedTexts(HDC hdc)
{
    DeviceContext* dc = dc_get(hdc);
    return dc ? dc->tabbedTexts : std::vector<std::string>{};
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int length, int tabCount, const INT* tabStops)
{
    DeviceContext* dc = dc_require(hdc, "GetTabbedTextExtent");
    if (!dc)
        return 0;
    Measure m{dc->state};
    // Measured from 0 with the origin at 0, which agrees with what TabbedTextOut returns when its
    // `x` equals its `origin`.
    int width = layoutTabbed(m, 0, slice(text, length), tabCount, tabStops, 0, [](int, const std::string&) {});
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(m.height())));
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size)
{
    DeviceContext* dc = dc_require(hdc, "GetTextExtentPoint32");
    if (!dc || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    Measure m{dc->state};
    *size = SIZE{m.width(slice(text, length)), m.height()};
    return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, INT* widths)
{
    DeviceContext* dc = dc_require(hdc, "GetCharWidth");
    // The limit of 0xFF keeps `ch` within the 256 advances a size holds. `widths` needs room for
    // last - first + 1 values.
    if (!dc || !widths || first > last || last > 0xFF)
        return FALSE;
    Measure m{dc->state};
    // Each width is rounded to logical units alone, so in a scaled mapping their sum can differ
    // from GetTextExtentPoint32, which converts the summed pixels.
    for (UINT ch = first; ch <= last; ++ch)
        widths[ch - first] = dc_logicalLengthX(dc->state, m.size->advance(static_cast<unsigned char>(ch)));
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC m)
{
    DeviceContext* dc = dc_require(hdc, "GetTextMetrics");
    if (!dc || !m)
        return FALSE;
    const DcState& s = dc->state;
    const PlatFontState& f = s.fontState;
    std::shared_ptr<OutlineSize> size = outline_size(f);
    *m = TEXTMETRIC{};
    m->tmHeight = dc_logicalLengthY(s, f.height);
    m->tmAscent = dc_logicalLengthY(s, f.ascent);
    m->tmDescent = dc_logicalLengthY(s, f.height - f.ascent);
    // The part of the cell beyond the em, at least zero: a cell of 15 pixels with an em of 13
    // gives 2.
    m->tmInternalLeading = dc_logicalLengthY(s, std::max(0, f.height - f.em));
    m->tmAveCharWidth = dc_logicalLengthX(s, size->aveWidth);
    m->tmMaxCharWidth = dc_logicalLengthX(s, size->maxWidth);
    m->tmWeight = f.weight;
    m->tmItalic = f.italic;
    m->tmDigitizedAspectX = dc->device.logPixelsX;
    m->tmDigitizedAspectY = dc->device.logPixelsY;
    m->tmFirstChar = 0x20;
    m->tmLastChar = 0xFF;
    m->tmDefaultChar = '?';
    m->tmBreakChar = ' ';
    // The low bit marks a variable pitch; outline (2) and TrueType (4); the
    // family Swiss (0x20), Roman (0x10) or Modern (0x30).
    static const BYTE kFamilies[] = {0x27, 0x17, 0x36};
    // Indexed by the font family, so the table must keep the order sans, serif, mono.
    m->tmPitchAndFamily = kFamilies[f.family];
    return TRUE;
}

int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format)
{
    DeviceContext* dc = dc_require(hdc, "DrawText");
    if (!dc || !rect)
        return 0;
    Measure m{dc->state};
    int width = rect->right - rect->left;
    std::vector<std::string> lines = textLines(m, slice(text, length), format, width);
    int lineHeight = m.height();
    int height = static_cast<int>(lines.size()) * lineHeight;
    bool expand = (format & DT_EXPANDTABS) != 0;
    // With DT_CALCRECT nothing is drawn; only the right and bottom edges of `rect` change.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, lineWidth(m, l, expand));
        // Wrapped lines keep the width, unless a word alone is wider.
        if (!(format & DT_WORDBREAK) || widest > width)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    for (const std::string& line : lines) {
        int lw = lineWidth(m, line, expand);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lw;
        // The line's own `x` is the tab origin, which gives the same stops as `lineWidth`,
        // measured from 0; another origin would break centring and right alignment.
        if (expand)
            layoutTabbed(m, x, line, 0, nullptr, x,
                         [&](int pos, const std::string& run) { recordText(hdc, *dc, pos, y, run, TA_LEFT | TA_TOP); });
        else if (!line.empty())
            recordText(hdc, *dc, x, y, line, TA_LEFT | TA_TOP);
        // An empty line leaves no record but still takes its height.
        y += lineHeight;
    }
    return height;
}

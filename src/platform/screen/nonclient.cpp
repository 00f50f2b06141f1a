// The default non-client painting: frames, captions with their boxes,
// scroll bars and the size grip, drawn from the window's state.
#include <algorithm>

#include "ncdraw.h"
#include "outline.h"
#include "plat/controls.h"
#include "screen.h"

namespace plat {

namespace {

constexpr int kBoxW = 16;
constexpr int kBoxH = kCaption - 5;

RECT ncShrink(const RECT& r, int n)
{
    return RECT{r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// A raised button with a glyph of filled rectangles, relative to its
// top-left corner.
void ncButton(HDC dc, const RECT& r, std::initializer_list<RECT> glyph, bool enabled = true)
{
    nc_fill(dc, r, COLOR_BTNFACE);
    nc_raised(dc, r);
    for (RECT g : glyph) {
        OffsetRect(&g, r.left, r.top);
        nc_fill(dc, g, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
}

// The close box's cross, two pixels wide, in a 16 x 14 button.
void ncCloseButton(HDC dc, const RECT& r)
{
    ncButton(dc, r, {});
    // Two strokes cross as y grows: row 0 fills columns 4-5 and 10-11, row 3 has both on columns
    // 7-8, and row 6 is row 0 with the strokes exchanged.
    for (int i = 0; i < 7; ++i) {
        int y = r.top + 3 + i;
        nc_fill(dc, RECT{r.left + 4 + i, y, r.left + 6 + i, y + 1}, COLOR_BTNTEXT);
        nc_fill(dc, RECT{r.left + 10 - i, y, r.left + 12 - i, y + 1}, COLOR_BTNTEXT);
    }
}

// Paints from the right edge inwards: `right` moves left past each box drawn and `textLeft` moves
// right past the system-menu box, and the title gets what is left between them.
void ncCaption(HDC dc, const Window* w, const RECT& cap)
{
    bool active = GetActiveWindow() == w->handle;
    RECT bar{cap.left, cap.top, cap.right, cap.bottom - 1};
    nc_fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    bool sysMenu = (w->style & WS_SYSMENU) != 0;
    int right = bar.right - 2;
    if (sysMenu) {
        RECT box = nc_captionBox(w, HTCLOSE);
        ncCloseButton(dc, box);
        right = box.left - 2;
    }
    // nc_captionBox gives the maximise and minimise boxes together or not at all, so one test
    // serves both. A box whose own style is absent is still drawn, with a grey glyph.
    RECT maxBox = nc_captionBox(w, HTMAXBUTTON);
    if (!IsRectEmpty(&maxBox)) {
        bool zoomed = (w->style & WS_MAXIMIZE) != 0;
        if (zoomed)
            ncButton(dc, maxBox,
                     {{6, 2, 12, 4},
                      {6, 2, 7, 7},
                      {11, 2, 12, 7},
                      {4, 5, 10, 7},
                      {4, 5, 5, 11},
                      {9, 5, 10, 11},
                      {4, 10, 10, 11}},
                     (w->style & WS_MAXIMIZEBOX) != 0);
        else
            ncButton(dc, maxBox, {{3, 2, 12, 4}, {3, 2, 4, 11}, {11, 2, 12, 11}, {3, 10, 12, 11}},
                     (w->style & WS_MAXIMIZEBOX) != 0);
        RECT minBox = nc_captionBox(w, HTMINBUTTON);
        ncButton(dc, minBox, {{4, 9, 10, 11}}, (w->style & WS_MINIMIZEBOX) != 0);
        right = minBox.left - 2;
    }
    int textLeft = bar.left + 4;
    if (sysMenu && !tool) {
        // The system-menu box: a bar on a raised square, as the classic
        // frame draws it where an icon has no pixels of its own.
        RECT box{bar.left + 1, bar.top + 1, bar.left + 17, bar.top + 17};
        ncButton(dc, box, {{3, 7, 13, 9}});
        textLeft = box.right + 4;
    }
    COLORREF text = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    // In a narrow window `right - 2` can lie left of the text's start; the maximum then makes the
    // clip empty instead of inverted, and no text shows.
    RECT clip{textLeft, bar.top, std::max<LONG>(textLeft, right - 2), bar.bottom};
    nc_text(dc, textLeft, bar.top + (bar.bottom - bar.top - PLAT_FONT_CY) / 2, w->text, text, clip);
}

// A small filled triangle pointing `dir` (0 up, 1 down, 2 left, 3 right)
// centred in a 16 x 16 button.
void ncArrow(HDC dc, const RECT& r, int dir, bool enabled)
{
    ncButton(dc, r, {});
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    int color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    // Line i is 2i + 1 pixels long, so the tip is 1 and the base 7. For a 16 x 16 button at the
    // origin pointing up, cx and cy are 8: the tip is column 7 of row 6, the base columns 4 to 10
    // of row 9.
    for (int i = 0; i < 4; ++i) {
        int len = 2 * i + 1;
        switch (dir) {
        case 0:
            nc_fill(dc, RECT{cx - i - 1, cy - 2 + i, cx - i - 1 + len, cy - 1 + i}, color);
            break;
        case 1:
            nc_fill(dc, RECT{cx - i - 1, cy + 1 - i, cx - i - 1 + len, cy + 2 - i}, color);
            break;
        case 2:
            nc_fill(dc, RECT{cx - 2 + i, cy - i - 1, cx - 1 + i, cy - i - 1 + len}, color);
            break;
        default:
            nc_fill(dc, RECT{cx + 1 - i, cy - i - 1, cx + 2 - i, cy - i - 1 + len}, color);
            break;
        }
    }
}

// Three diagonal ridges in the bottom-right corner.
void ncSizeGrip(HDC dc, const RECT& r)
{
    // Ridge k runs up and to the right from the bottom row, 3, 7 and 11 pixels long, and starts 4
    // columns further left than the one before. In a row this gives one light pixel, two dark ones
    // and one of the background.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4 * k + 3 && i < r.right - r.left; ++i) {
            int x = r.right - 4 * k - 4 + i;
            int y = r.bottom - 1 - i;
            if (x < r.left || y < r.top)
                continue;
            nc_fill(dc, RECT{x, y, x + 1, y + 1}, COLOR_BTNHIGHLIGHT);
            if (x + 1 < r.right)
                nc_fill(dc, RECT{x + 1, y, x + 3 < r.right ? x + 3 : r.right, y + 1}, COLOR_BTNSHADOW);
        }
}

std::string ncScrollKey(const ScrollBar& sb)
{
    return std::to_string(sb.min) + "," + std::to_string(sb.max) + "," + std::to_string(sb.page) + "," +
           std::to_string(sb.pos) + ";";
}

} // namespace

void nc_fill(HDC dc, const RECT& r, int sysColor)
{
    // Empty and inverted rectangles are skipped here, so callers need not test what they compute.
    // The brush belongs to the system and is not deleted.
    if (r.right > r.left && r.bottom > r.top)
        FillRect(dc, &r, GetSysColorBrush(sysColor));
}

void nc_bevel(HDC dc, const RECT& r, int topLeft, int bottomRight)
{
    nc_fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    nc_fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    nc_fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    nc_fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void nc_raised(HDC dc, const RECT& r)
{
    nc_bevel(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    nc_bevel(dc, ncShrink(r, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void nc_sunken(HDC dc, const RECT& r)
{
    nc_bevel(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    nc_bevel(dc, ncShrink(r, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

// An "&" is dropped and the character after it kept, even when that is another "&": "Save &&
// E&xit" gives "Save & Exit". A lone "&" at the end vanishes.
std::string nc_shownText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

void nc_text(HDC dc, int x, int y, const std::string& text, COLORREF color, const RECT& clip)
{
    std::string shown = nc_shownText(text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
    char ch = 0;
    size_t at = 0;
    if (!nc_mnemonic(text, ch, at))
        return;
    // Under the mnemonic, a row below the baseline.
    int left = x + outline_stockWidth(shown.substr(0, at));
    int below = y + outline_stockFont().ascent + 1;
    RECT line{left, below, left + outline_stockWidth(shown.substr(at, 1)), below + 1};
    RECT shownLine;
    if (IntersectRect(&shownLine, &line, &clip)) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &shownLine, brush);
        DeleteObject(brush);
    }
}

// `at` counts characters as nc_shownText shows them, which lets nc_text measure up to the mnemonic
// in its shown text. In "A&&B&C" the answer is "C" at 3, its index in "A&BC". Without a mnemonic
// the outputs are left as they came.
bool nc_mnemonic(const std::string& text, char& ch, size_t& shownAt)
{
    // The character after the first single "&".
    size_t at = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i, ++at) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        ch = text[i + 1];
        shownAt = at;
        return true;
    }
    return false;
}

NcScrollParts nc_scrollParts(const RECT& r, const ScrollBar& sb, bool vertical, bool enabled)
{
    NcScrollParts parts;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // A bar shorter than two square arrows gives each half its length: 20 long and 16 thick makes
    // two arrows of 10 and an empty track.
    int arrow = std::min(thick, length / 2);
    parts.first =
        vertical ? RECT{r.left, r.top, r.right, r.top + arrow} : RECT{r.left, r.top, r.left + arrow, r.bottom};
    parts.last =
        vertical ? RECT{r.left, r.bottom - arrow, r.right, r.bottom} : RECT{r.right - arrow, r.top, r.right, r.bottom};
    parts.track = vertical ? RECT{r.left, parts.first.bottom, r.right, parts.last.top}
                           : RECT{parts.first.right, r.top, parts.last.left, r.bottom};
    parts.live = enabled && sb.max > sb.min;
    // 8 pixels is the shortest thumb. Returning here when the track is shorter also keeps the
    // clamp below valid, as its lower bound must not exceed its upper one.
    int room = length - 2 * arrow;
    if (!parts.live || room < 8)
        return parts;
    // In 64 bits, since max - min + 1 over the full int range does not fit an int. For 0 to 99
    // with page 25 in 100 pixels of room the range is 100 and the thumb 25 long; with page 0 it is
    // as long as the bar is thick, if there is room.
    int64_t range = static_cast<int64_t>(sb.max) - sb.min + 1;
    int thumb = sb.page ? static_cast<int>(std::clamp<int64_t>(room * static_cast<int64_t>(sb.page) / range, 8, room))
                        : std::min(thick, room);
    // The highest offset from min that still shows a full page: 100 - 25 = 75 in that example,
    // where the thumb touches the track's end. A page of 0 counts as 1, so that max itself can be
    // reached. A page that covers the range leaves no span, and the thumb stays at the start.
    int64_t span = range - std::max<int64_t>(sb.page, 1);
    int64_t at = std::clamp<int64_t>(static_cast<int64_t>(sb.pos) - sb.min, 0, std::max<int64_t>(span, 0));
    int offset = span > 0 ? static_cast<int>(at * (room - thumb) / span) : 0;
    parts.thumb = vertical ? RECT{r.left, parts.track.top + offset, r.right, parts.track.top + offset + thumb}
                           : RECT{parts.track.left + offset, r.top, parts.track.left + offset + thumb, r.bottom};
    return parts;
}

void nc_scrollBar(HDC dc, const RECT& r, const ScrollBar& sb, bool vertical, bool enabled)
{
    NcScrollParts parts = nc_scrollParts(r, sb, vertical, enabled);
    nc_fill(dc, parts.track, COLOR_SCROLLBAR);
    ncArrow(dc, parts.first, vertical ? 0 : 2, parts.live);
    ncArrow(dc, parts.last, vertical ? 1 : 3, parts.live);
    if (!IsRectEmpty(&parts.thumb))
        ncButton(dc, parts.thumb, {});
}

// PtInRect leaves out the right and bottom sides, so a point where two parts meet belongs to just
// one. What is on neither thumb nor arrow is track.
int nc_partsRequest(const RECT& r, const NcScrollParts& parts, bool vertical, POINT at)
{
    if (!parts.live || !PtInRect(&r, at))
        return -1;
    if (PtInRect(&parts.thumb, at))
        return SB_THUMBTRACK;
    if (PtInRect(&parts.first, at))
        return SB_LINEUP;
    if (PtInRect(&parts.last, at))
        return SB_LINEDOWN;
    bool before = vertical ? at.y < parts.thumb.top : at.x < parts.thumb.left;
    return before ? SB_PAGEUP : SB_PAGEDOWN;
}

// The reverse of the offset in nc_scrollParts. Both divisions round down, so a round trip may
// slip: with range 300, page 100 and 100 pixels of track the thumb is 33 long, a start 33 pixels
// in gives position 98 from min, and 98 is drawn at 32.
int nc_partsPos(const NcScrollParts& parts, const ScrollBar& sb, bool vertical, int thumbStart)
{
    int trackStart = vertical ? parts.track.top : parts.track.left;
    int free = vertical ? (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top)
                        : (parts.track.right - parts.track.left) - (parts.thumb.right - parts.thumb.left);
    int64_t span = static_cast<int64_t>(sb.max) - sb.min + 1 - std::max<int64_t>(sb.page, 1);
    if (free <= 0 || span <= 0)
        return sb.pos;
    int64_t moved = std::clamp<int64_t>(thumbStart - trackStart, 0, free);
    return static_cast<int>(sb.min + moved * span / free);
}

int nc_scrollRequest(const Window* w, int bar, POINT screen)
{
    NcParts p = wnd_ncParts(w);
    RECT r = bar == SB_VERT ? p.vscroll : p.hscroll;
    NcScrollParts parts = nc_scrollParts(r, w->scroll[bar], bar == SB_VERT, !(w->style & WS_DISABLED));
    RECT wr;
    GetWindowRect(w->handle, &wr);
    return nc_partsRequest(r, parts, bar == SB_VERT, POINT{screen.x - wr.left, screen.y - wr.top});
}

int nc_scrollPosAt(const Window* w, int bar, int thumbStart)
{
    NcParts p = wnd_ncParts(w);
    const ScrollBar& sb = w->scroll[bar];
    bool vertical = bar == SB_VERT;
    NcScrollParts parts = nc_scrollParts(vertical ? p.vscroll : p.hscroll, sb, vertical, true);
    RECT wr;
    GetWindowRect(w->handle, &wr);
    return nc_partsPos(parts, sb, vertical, thumbStart - (vertical ? wr.top : wr.left));
}

// Boxes are placed from the right. With the caption's right side at 200 and a system menu, close
// takes columns 182 to 197, maximise 164 to 179 and minimise 148 to 163: a gap of 2 beside close,
// none between the other two.
RECT nc_captionBox(const Window* w, UINT hit)
{
    NcParts p = wnd_ncParts(w);
    if (IsRectEmpty(&p.caption))
        return RECT{};
    int right = p.caption.right - 2;
    int top = p.caption.top + 2;
    if (w->style & WS_SYSMENU) {
        if (hit == HTCLOSE)
            return RECT{right - kBoxW, top, right, top + kBoxH};
        right -= kBoxW + 2;
    }
    bool boxes = !(w->exStyle & WS_EX_TOOLWINDOW) && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    if (!boxes || (hit != HTMAXBUTTON && hit != HTMINBUTTON))
        return RECT{};
    if (hit == HTMINBUTTON)
        right -= kBoxW;
    return RECT{right - kBoxW, top, right, top + kBoxH};
}

// Holds the window's size but not its position, as the painting is in window coordinates, and adds
// only the parts that are present. State newly used in nc_paint has to enter here too, or a change
// of it leaves the key the same.
std::string nc_frameKey(const Window* w)
{
    std::string key = std::to_string(w->style) + "," + std::to_string(w->exStyle) + "," +
                      std::to_string(w->rect.right - w->rect.left) + "," +
                      std::to_string(w->rect.bottom - w->rect.top) + ";";
    NcParts p = wnd_ncParts(w);
    if (!IsRectEmpty(&p.caption))
        key += (GetActiveWindow() == w->handle ? "A" : "I") + w->text + ";";
    if (!IsRectEmpty(&p.menuBar))
        key += nc_menuBarKey(w);
    if (!IsRectEmpty(&p.vscroll))
        key += ncScrollKey(w->scroll[SB_VERT]);
    if (!IsRectEmpty(&p.hscroll))
        key += ncScrollKey(w->scroll[SB_HORZ]);
    return key;
}

void nc_paint(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return;
    HDC dc = GetWindowDC(hwnd);
    NcParts p = wnd_ncParts(w);
    RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    // The fill covers the whole inside, so it comes before the caption, menu bar and scroll bars,
    // which it would otherwise wipe out.
    if (p.frame >= kDlgFrame) {
        nc_fill(dc, ncShrink(whole, 2), (w->style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
        nc_raised(dc, whole);
    } else if (p.frame == kBorder) {
        nc_bevel(dc, whole, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    }
    if (!IsRectEmpty(&p.caption)) {
        nc_fill(dc, p.caption, COLOR_BTNFACE);
        ncCaption(dc, w, p.caption);
    }
    if (!IsRectEmpty(&p.menuBar))
        nc_paintMenuBar(dc, w);
    if (p.edge) {
        LONG top = std::max(p.caption.bottom, p.menuBar.bottom);
        nc_sunken(dc, RECT{p.frame, std::max<LONG>(top, p.frame), whole.right - p.frame, whole.bottom - p.frame});
    }
    bool enabled = !(w->style & WS_DISABLED);
    if (!IsRectEmpty(&p.vscroll))
        nc_scrollBar(dc, p.vscroll, w->scroll[SB_VERT], true, enabled);
    if (!IsRectEmpty(&p.hscroll))
        nc_scrollBar(dc, p.hscroll, w->scroll[SB_HORZ], false, enabled);
    if (!IsRectEmpty(&p.corner)) {
        nc_fill(dc, p.corner, COLOR_BTNFACE);
        if (w->style & WS_THICKFRAME)
            ncSizeGrip(dc, p.corner);
    }
    ReleaseDC(hwnd, dc);
    // The window is looked up again instead of using the pointer from before the painting. Key and
    // flag are set together, which records this state as the one painted.
    if ((w = wnd_get(hwnd))) {
        w->frameKey = nc_frameKey(w);
        w->frameDirty = false;
    }
}

} // namespace plat

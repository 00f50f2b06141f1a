// The screen: every visible window's surfaces copied in z-order onto one
// surface, again only where something was drawn since the last time.
#include <algorithm>

#include "caret.h"
#include "dc.h"
#include "ncdraw.h"
#include "plat/screen.h"
#include "screen.h"

namespace plat {

namespace {

// Builds the picture of the whole screen out of the surfaces the windows draw into.
// plat_composeScreen first lets the windows paint what is pending, then lists the layers from
// bottom to top, compares that list with the one kept from the last compose, and recopies only the
// rectangles that differ. List order is paint order, so a later layer covers an earlier one. The
// pixels, the kept list and a change counter live in one static Screen, which the plain readers
// return as last composed.
struct Layer {
    HWND hwnd = nullptr; // null: the drop-down
    RECT window{};       // on the screen
    RECT clip{};         // what of it shows through its parents
    RECT client{};
    RECT hollow{}; // on the screen: not copied, what lies beneath shows
    // Stays 0 for a drop-down or the caret, so a change in a drop-down has to show in dropKey.
    uint64_t drawn = 0;
    // Good only for the compose that listed it: the kept list still holds it next time, when the
    // bitmap may have been replaced, so comparisons go by dropKey and don't follow it.
    const Surface* drop = nullptr;
    std::string dropKey;
    bool caret = false; // the caret: what lies beneath, inverted
};

struct Screen {
    Surface pixels;
    std::vector<Layer> layers;
    // Goes up by one on each compose that redrew something, so a reader can tell whether its copy
    // is stale.
    uint64_t generation = 0;
};

Screen& screenState()
{
    static Screen s;
    return s;
}

// Leaves out `drawn`: new content alone repaints one layer's clip, while a difference found here
// repaints the whole screen.
bool sameLayer(const Layer& a, const Layer& b)
{
    return a.hwnd == b.hwnd && EqualRect(&a.window, &b.window) && EqualRect(&a.clip, &b.clip) &&
           EqualRect(&a.client, &b.client) && EqualRect(&a.hollow, &b.hollow) && a.dropKey == b.dropKey &&
           a.caret == b.caret;
}

// The scene without its caret, and where the caret stands (empty: none).
std::vector<Layer> withoutCaret(const std::vector<Layer>& layers, RECT& caret)
{
    std::vector<Layer> rest;
    caret = RECT{};
    for (const Layer& l : layers) {
        if (l.caret)
            caret = l.clip;
        else
            rest.push_back(l);
    }
    return rest;
}

// WM_PAINT for a waiting update, WM_NCPAINT for a changed frame, parents
// before their children.
void screenFlush(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
        return;
    if (w->hasUpdate)
        UpdateWindow(hwnd);
    // The paint handler may have destroyed the window, so it is looked up again before each
    // further use.
    if (!(w = wnd_get(hwnd)))
        return;
    std::string key = nc_frameKey(w);
    if (w->frameDirty || key != w->frameKey) {
        NcParts p = wnd_ncParts(w);
        RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
        // A window that is all client has no frame to paint, so its key is settled here without a
        // message.
        if (EqualRect(&p.client, &whole)) {
            w->frameKey = key;
            w->frameDirty = false;
        } else {
            SendMessage(hwnd, WM_NCPAINT, 1, 0);
        }
    }
    if (!(w = wnd_get(hwnd)))
        return;
    // A copy, because the handlers run below may add, remove or reorder children during the walk.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids)
        screenFlush(k);
}

// Appends the window and then its children, so each child lies over its parent. `within` is what
// the parent lets through; a window wholly outside it ends its branch, since its children show
// only inside its client area.
void screenLayers(HWND hwnd, const RECT& within, std::vector<Layer>& out)
{
    Window* w = wnd_get(hwnd);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
        return;
    Layer l;
    l.hwnd = hwnd;
    GetWindowRect(hwnd, &l.window);
    if (!IntersectRect(&l.clip, &l.window, &within))
        return;
    NcParts p = wnd_ncParts(w);
    l.client = p.client;
    OffsetRect(&l.client, l.window.left, l.window.top);
    // The window keeps its hollow in client coordinates, so it is cut to the client area there and
    // only then moved to the screen. Without an overlap it stays empty.
    RECT inClient{0, 0, p.client.right - p.client.left, p.client.bottom - p.client.top};
    if (IntersectRect(&l.hollow, &w->hollow, &inClient))
        OffsetRect(&l.hollow, l.client.left, l.client.top);
    l.drawn = w->drawn;
    out.push_back(l);
    RECT inside;
    if (!IntersectRect(&inside, &l.clip, &l.client))
        return;
    // Children are kept top first.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        screenLayers(*it, inside, out);
}

std::vector<Layer> screenScene()
{
    std::vector<Layer> out;
    RECT all{0, 0, screen_width(), screen_height()};
    std::vector<HWND> z = wnd_zOrder();
    // Two passes put every topmost window above all others, and each pass walks the z-order from
    // its back.
    for (bool topmost : {false, true})
        for (auto it = z.rbegin(); it != z.rend(); ++it) {
            Window* w = wnd_get(*it);
            if (w && ((w->exStyle & WS_EX_TOPMOST) != 0) == topmost)
                screenLayers(*it, all, out);
        }
    // The caret inverts the pixels already there, so it must follow the windows; the drop-downs
    // come later and cover it.
    Layer caret;
    if (caret_onScreen(caret.window) && IntersectRect(&caret.clip, &caret.window, &all)) {
        caret.caret = true;
        out.push_back(caret);
    }
    for (size_t level = 0;; ++level) {
        Layer drop;
        if (!screen_dropDown(level, drop.window, drop.drop, drop.dropKey))
            break;
        if (IntersectRect(&drop.clip, &drop.window, &all)) {
            // Client and window are the same rectangle, so screenCopy takes every pixel from the
            // drop-down's surface and none from a frame.
            drop.client = drop.window;
            out.push_back(drop);
        }
    }
    return out;
}

// Copies a row of `source` (surface coordinates sx, sy) onto the screen at
// (x, y), `n` pixels; what lies outside the source shows `fill`.
void screenRow(Surface& screen, int x, int y, int n, const Surface* source, int sx, int sy, uint32_t fill)
{
    uint32_t* to = &screen.at(x, y);
    for (int i = 0; i < n; ++i)
        to[i] = source && source->contains(sx + i, sy) ? source->at(sx + i, sy) : fill;
}

void screenCopy(Surface& screen, const Layer& l, const RECT& area)
{
    if (l.caret) {
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                screen.at(x, y) = kOpaque | (~screen.at(x, y) & 0x00FFFFFFu);
        return;
    }
    Window* w = wnd_get(l.hwnd);
    const Surface* client = l.drop ? l.drop : (w ? &w->surface : nullptr);
    const Surface* frame = w ? &w->frame : nullptr;
    uint32_t face = kOpaque | GetSysColor(COLOR_BTNFACE);
    for (LONG y = area.top; y < area.bottom; ++y) {
        bool inClientRows = y >= l.client.top && y < l.client.bottom;
        // Splits the row at a and b into frame, client, frame. With an area from 10 to 50 and a
        // client from 14 to 46, a is 14 and b is 46. Above or below the client both equal
        // area.right, so the whole row comes from the frame.
        LONG a = inClientRows ? std::clamp(l.client.left, area.left, area.right) : area.right;
        LONG b = inClientRows ? std::clamp(l.client.right, a, area.right) : area.right;
        int fy = y - l.window.top;
        screenRow(screen, area.left, y, a - area.left, frame, area.left - l.window.left, fy, face);
        if (y >= l.hollow.top && y < l.hollow.bottom) {
            // Only the parts left and right of the hollow are written; between ha and hb the
            // pixels of the lower layers stay.
            LONG ha = std::clamp(l.hollow.left, a, b);
            LONG hb = std::clamp(l.hollow.right, ha, b);
            screenRow(screen, a, y, ha - a, client, a - l.client.left, y - l.client.top, kWhitePixel);
            screenRow(screen, hb, y, b - hb, client, hb - l.client.left, y - l.client.top, kWhitePixel);
        } else {
            screenRow(screen, a, y, b - a, client, a - l.client.left, y - l.client.top, kWhitePixel);
        }
        screenRow(screen, b, y, area.right - b, frame, b - l.window.left, fy, face);
    }
}

int screenDraw(Screen& s, const std::vector<Layer>& layers, const std::vector<RECT>& dirty)
{
    uint32_t desk = kOpaque | GetSysColor(COLOR_BACKGROUND);
    // Marks layers, not copies: one touched by three dirty rectangles still counts once in the
    // result.
    std::vector<bool> copied(layers.size(), false);
    for (const RECT& d : dirty) {
        // Each rectangle is rebuilt from the desktop colour up. Where two overlap, the caret is
        // therefore inverted on fresh pixels and not turned back by a second inversion.
        for (LONG y = d.top; y < d.bottom; ++y)
            std::fill_n(&s.pixels.at(d.left, y), d.right - d.left, desk);
        for (size_t i = 0; i < layers.size(); ++i) {
            RECT area;
            if (!IntersectRect(&area, &layers[i].clip, &d))
                continue;
            screenCopy(s.pixels, layers[i], area);
            copied[i] = true;
        }
    }
    return static_cast<int>(std::count(copied.begin(), copied.end(), true));
}

} // namespace

const Surface& screen_surface()
{
    return screenState().pixels;
}

uint64_t screen_generation()
{
    return screenState().generation;
}

} // namespace plat

using namespace plat;

// Returns how many layers were copied: 0 when nothing changed, and also when the surface can't be
// allocated.
int plat_composeScreen()
{
    Screen& s = screenState();
    // Must come before the scene is listed, because painting can change what was drawn and even
    // which windows exist.
    for (HWND t : wnd_zOrder())
        screenFlush(t);
    std::vector<Layer> layers = screenScene();
    std::vector<RECT> dirty;
    // The caret's blink and moves redraw only where it was and is.
    RECT caretNow;
    RECT caretBefore;
    // Taken out before comparing, or each blink would change the number of layers and redraw the
    // whole screen.
    std::vector<Layer> now = withoutCaret(layers, caretNow);
    std::vector<Layer> before = withoutCaret(s.layers, caretBefore);
    bool sized = s.pixels.width == screen_width() && s.pixels.height == screen_height();
    bool same = sized && now.size() == before.size();
    for (size_t i = 0; same && i < now.size(); ++i)
        same = sameLayer(now[i], before[i]);
    if (!same) {
        // Leaves before the kept list and the counter change, so the next compose finds the same
        // difference and tries again.
        if (!sized && !surface_allocate(s.pixels, screen_width(), screen_height()))
            return 0;
        dirty.push_back(RECT{0, 0, screen_width(), screen_height()});
    } else {
        // Both lists match entry by entry here, so the same index means the same window or
        // drop-down level.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].drawn != before[i].drawn)
                dirty.push_back(now[i].clip);
        if (!EqualRect(&caretNow, &caretBefore))
            for (const RECT& r : {caretBefore, caretNow})
                if (!IsRectEmpty(&r))
                    dirty.push_back(r);
    }
    int copied = screenDraw(s, layers, dirty);
    if (!dirty.empty())
        ++s.generation;
    s.layers = std::move(layers);
    return copied;
}

COLORREF plat_screenPixel(int x, int y)
{
    // Reads the last composed picture without composing, and strips the opaque byte to leave a
    // plain COLORREF.
    const Surface& s = screenState().pixels;
    return s.contains(x, y) ? s.at(x, y) & 0x00FFFFFFu : CLR_INVALID;
}

BOOL plat_writeScreenPng(const char* path)
{
    // Composes first, so the file shows the windows as they are now.
    plat_composeScreen();
    return png_writeSurface(&screenState().pixels, path);
}

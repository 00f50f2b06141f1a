// The menu bar of a frame and the drop-down that stands open from it.
#include <algorithm>

#include "dc.h"
#include "menus.h"
#include "ncdraw.h"
#include "plat/driver.h"
#include "plat/screen.h"
#include "plat/text.h"
#include "screen.h"

namespace plat {

namespace {

constexpr int kBarPad = 6; // left and right of a title
constexpr int kItemHeight = PLAT_FONT_CY + 2;
constexpr int kSeparatorHeight = 8;
constexpr int kDropBorder = 3; // a raised edge and a line of face
constexpr int kCheckRoom = 18; // the check mark's column
constexpr int kArrowRoom = 16; // the submenu arrow's column

struct OpenMenu {
    HWND owner = nullptr;
    int position = -1;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    std::string key;
    RECT screen{};
    int hot = -1;          // the item shown selected
    HMENU popup = nullptr; // a popup menu standing on its own, not from the bar
    POINT at{};            // where the popup stands
};

OpenMenu& openMenu()
{
    static OpenMenu m;
    return m;
}

void dropFree()
{
    OpenMenu& m = openMenu();
    if (m.dc) {
        if (m.oldBitmap)
            SelectObject(m.dc, m.oldBitmap);
        DeleteDC(m.dc);
    }
    if (m.bitmap)
        DeleteObject(m.bitmap);
    m = OpenMenu{};
}

int barTextWidth(const std::string& text)
{
    return static_cast<int>(nc_shownText(text).size()) * PLAT_FONT_CX + 2 * kBarPad;
}

// The text before and after the tab of an item.
std::pair<std::string, std::string> dropParts(const std::string& text)
{
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int rowHeight(const MenuEntry& e)
{
    return (e.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
}

SIZE dropSize(const Menu& menu)
{
    size_t label = 0;
    size_t accel = 0;
    int height = 2 * kDropBorder;
    for (const MenuEntry& e : menu.items) {
        if (e.flags & MF_SEPARATOR) {
            height += kSeparatorHeight;
            continue;
        }
        auto [l, a] = dropParts(e.text);
        label = std::max(label, nc_shownText(l).size());
        accel = std::max(accel, a.size());
        height += kItemHeight;
    }
    int width = 2 * kDropBorder + kCheckRoom + static_cast<int>(label) * PLAT_FONT_CX + kArrowRoom;
    if (accel)
        width += kArrowRoom + static_cast<int>(accel) * PLAT_FONT_CX;
    return SIZE{width, height};
}

// A tick: down two columns, then up four, each column three pixels tall.
void dropCheck(HDC dc, int x, int y, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    for (int i = 0; i < 7; ++i) {
        int dy = i < 3 ? i : 4 - i;
        RECT col{x + 4 + i, y + 6 + dy, x + 5 + i, y + 9 + dy};
        FillRect(dc, &col, brush);
    }
    DeleteObject(brush);
}

void dropPaint(HDC dc, const Menu& menu, SIZE size, int hot)
{
    RECT all{0, 0, size.cx, size.cy};
    nc_fill(dc, all, COLOR_MENU);
    nc_raised(dc, all);
    int y = kDropBorder;
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuEntry& e = menu.items[i];
        if (e.flags & MF_SEPARATOR) {
            int mid = y + kSeparatorHeight / 2 - 1;
            nc_fill(dc, RECT{kDropBorder + 1, mid, size.cx - kDropBorder - 1, mid + 1}, COLOR_BTNSHADOW);
            nc_fill(dc, RECT{kDropBorder + 1, mid + 1, size.cx - kDropBorder - 1, mid + 2}, COLOR_BTNHIGHLIGHT);
            y += kSeparatorHeight;
            continue;
        }
        bool grayed = (e.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        COLORREF color = GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        RECT row{kDropBorder, y, size.cx - kDropBorder, y + kItemHeight};
        if (static_cast<int>(i) == hot) {
            nc_fill(dc, row, COLOR_HIGHLIGHT);
            color = GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT);
        }
        auto [label, accel] = dropParts(e.text);
        int ty = y + (kItemHeight - PLAT_FONT_CY) / 2;
        if (e.flags & MF_CHECKED)
            dropCheck(dc, kDropBorder, y, color);
        nc_text(dc, kDropBorder + kCheckRoom, ty, label, color, row);
        if (!accel.empty()) {
            int ax = size.cx - kDropBorder - kArrowRoom - static_cast<int>(accel.size()) * PLAT_FONT_CX;
            nc_text(dc, ax, ty, accel, color, row);
        }
        if (e.popup) {
            int ax = size.cx - kDropBorder - 10;
            HBRUSH brush = CreateSolidBrush(color);
            for (int i = 0; i < 4; ++i) {
                RECT col{ax + i, y + 5 + i, ax + i + 1, y + 12 - i};
                FillRect(dc, &col, brush);
            }
            DeleteObject(brush);
        }
        y += kItemHeight;
    }
}

// The menu that stands open: a popup, or the drop-down of a bar title.
HMENU openHandle()
{
    OpenMenu& m = openMenu();
    Window* w = wnd_get(m.owner);
    if (m.popup)
        return w ? m.popup : nullptr;
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar || m.position < 0 || static_cast<size_t>(m.position) >= bar->items.size())
        return nullptr;
    return bar->items[static_cast<size_t>(m.position)].popup;
}

Menu* openPopup()
{
    return menu_get(openHandle());
}

std::string dropKey(const Menu& menu)
{
    std::string key;
    for (const MenuEntry& e : menu.items)
        key += std::to_string(e.flags) + (e.popup ? "P" : "") + e.text + "\n";
    return key;
}

} // namespace

RECT nc_menuBarItem(const Window* w, int position)
{
    NcParts p = wnd_ncParts(w);
    Menu* bar = menu_get(w->menu);
    if (!bar || IsRectEmpty(&p.menuBar) || position < 0 || static_cast<size_t>(position) >= bar->items.size())
        return RECT{};
    int x = p.menuBar.left;
    for (int i = 0; i < position; ++i)
        x += barTextWidth(bar->items[static_cast<size_t>(i)].text);
    return RECT{x, p.menuBar.top, x + barTextWidth(bar->items[static_cast<size_t>(position)].text), p.menuBar.bottom};
}

void nc_paintMenuBar(HDC dc, const Window* w)
{
    NcParts p = wnd_ncParts(w);
    nc_fill(dc, p.menuBar, COLOR_MENU);
    Menu* bar = menu_get(w->menu);
    if (!bar)
        return;
    int open = nc_openPosition(w->handle);
    for (size_t i = 0; i < bar->items.size(); ++i) {
        const MenuEntry& e = bar->items[i];
        RECT r = nc_menuBarItem(w, static_cast<int>(i));
        if (r.left >= p.menuBar.right)
            break;
        bool grayed = (e.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        int color = grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT;
        if (static_cast<int>(i) == open) {
            nc_fill(dc, r, COLOR_HIGHLIGHT);
            color = COLOR_HIGHLIGHTTEXT;
        }
        RECT clip;
        IntersectRect(&clip, &r, &p.menuBar);
        nc_text(dc, r.left + kBarPad, r.top + (r.bottom - r.top - PLAT_FONT_CY) / 2, e.text, GetSysColor(color), clip);
    }
}

std::string nc_menuBarKey(const Window* w)
{
    Menu* bar = menu_get(w->menu);
    return (bar ? dropKey(*bar) : std::string()) + "open " + std::to_string(nc_openPosition(w->handle)) + ";";
}

int nc_openPosition(HWND hwnd)
{
    const OpenMenu& m = openMenu();
    return m.owner && m.owner == hwnd && IsWindow(hwnd) ? m.position : -1;
}

bool screen_dropDown(RECT& onScreen, const Surface*& pixels, std::string& key)
{
    OpenMenu& m = openMenu();
    Window* w = wnd_get(m.owner);
    Menu* popup = openPopup();
    if (!popup || !IsWindowVisible(m.owner)) {
        if (m.owner)
            dropFree();
        return false;
    }
    std::string now = dropKey(*popup) + "hot " + std::to_string(m.hot);
    SIZE size = dropSize(*popup);
    RECT item = RECT{m.at.x, m.at.y, m.at.x, m.at.y};
    if (!m.popup) {
        item = nc_menuBarItem(w, m.position);
        OffsetRect(&item, w->rect.left, w->rect.top);
    }
    // Below its title (a popup below its point), kept on the screen.
    LONG x = std::clamp<LONG>(item.left, 0, std::max<LONG>(kScreenWidth - size.cx, 0));
    LONG y = item.bottom + size.cy <= kScreenHeight ? item.bottom : std::max<LONG>(item.top - size.cy, 0);
    RECT place{x, y, x + size.cx, y + size.cy};
    if (!m.dc || now != m.key || !EqualRect(&place, &m.screen)) {
        if (!m.dc)
            m.dc = CreateCompatibleDC(nullptr);
        HBITMAP fresh = CreateCompatibleBitmap(m.dc, size.cx, size.cy);
        if (!fresh)
            return false;
        HGDIOBJ old = SelectObject(m.dc, fresh);
        if (!m.oldBitmap)
            m.oldBitmap = old;
        if (m.bitmap)
            DeleteObject(m.bitmap);
        m.bitmap = fresh;
        dropPaint(m.dc, *popup, size, m.hot);
        m.key = now;
        m.screen = place;
    }
    const GdiObject* bitmap = gdi_object(m.bitmap);
    if (!bitmap)
        return false;
    onScreen = m.screen;
    pixels = &bitmap->surface;
    key = m.key + std::to_string(m.screen.left) + "," + std::to_string(m.screen.top);
    return true;
}

void screen_forgetDropDown()
{
    dropFree();
}

HWND screen_dropOwner()
{
    return openPopup() ? openMenu().owner : nullptr;
}

int screen_dropItemAt(POINT screen)
{
    const OpenMenu& m = openMenu();
    Menu* popup = openPopup();
    if (!popup || !m.dc || !PtInRect(&m.screen, screen))
        return kDropOutside;
    int y = m.screen.top + kDropBorder;
    for (size_t i = 0; i < popup->items.size(); ++i) {
        int h = rowHeight(popup->items[i]);
        if (screen.y >= y && screen.y < y + h)
            return (popup->items[i].flags & MF_SEPARATOR) ? kDropNoItem : static_cast<int>(i);
        y += h;
    }
    return kDropNoItem;
}

int screen_dropHot()
{
    return openPopup() ? openMenu().hot : -1;
}

void screen_setDropHot(int index)
{
    openMenu().hot = index;
}

HMENU screen_dropMenu()
{
    return openPopup() ? openHandle() : nullptr;
}

void screen_openPopup(HWND owner, HMENU menu, POINT at)
{
    dropFree();
    OpenMenu& m = openMenu();
    m.owner = owner;
    m.popup = menu;
    m.at = at;
}

bool screen_dropIsPopup()
{
    return openPopup() && openMenu().popup;
}

} // namespace plat

using namespace plat;

bool plat_userOpenMenu(HWND hwnd, int position)
{
    Window* w = wnd_get(hwnd);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar || position < 0 || static_cast<size_t>(position) >= bar->items.size() ||
        !bar->items[static_cast<size_t>(position)].popup) {
        plat_fail("the menu bar of " + wnd_describe(hwnd) + " has no drop-down at position " +
                  std::to_string(position));
        return false;
    }
    plat_userCloseMenu();
    const MenuEntry& e = bar->items[static_cast<size_t>(position)];
    HMENU popup = e.popup;
    auto pos = static_cast<WORD>(position);
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
    if (!IsWindow(hwnd))
        return false;
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(pos, e.flags | MF_POPUP), reinterpret_cast<LPARAM>(w->menu));
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(pos, FALSE));
    if (!IsWindow(hwnd) || !menu_get(popup))
        return false;
    openMenu().owner = hwnd;
    openMenu().position = position;
    return true;
}

int plat_menuTitlePosition(HWND hwnd, const char* title)
{
    Window* w = wnd_get(hwnd);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar || !title)
        return -1;
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (lstrcmpi(nc_shownText(bar->items[i].text).c_str(), nc_shownText(title).c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

void plat_userCloseMenu()
{
    HWND owner = openMenu().owner;
    dropFree();
    if (IsWindow(owner))
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

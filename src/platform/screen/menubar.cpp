// The menu bar of a frame and the drop-down that stands open from it.
#include <algorithm>
#include <vector>

#include "dc.h"
#include "menus.h"
#include "ncdraw.h"
#include "outline.h"
#include "plat/driver.h"
#include "plat/screen.h"
#include "plat/text.h"
#include "screen.h"

namespace plat {

namespace {

// Lays out, paints and hit-tests a window's menu bar and the chain of drop-downs open from it or
// from a popup menu. Everything open hangs on one static OpenMenu: opening gives it a single
// unpainted level, submenus append further ones, and dropFree ends them all. Painting waits until
// screen_dropDown is asked for a level, which then redraws its bitmap only if its content or place
// changed. Hit tests use the rectangles stored by that painting, so a level not yet painted can't
// be hit. Menus are looked up again by handle on each use, since a window may change or destroy
// them while they stand open.
constexpr int kBarPad = 6; // left and right of a title
constexpr int kItemHeight = PLAT_FONT_CY + 2;
constexpr int kSeparatorHeight = 8;
constexpr int kDropBorder = 3; // a raised edge and a line of face
constexpr int kCheckRoom = 18; // the check mark's column
constexpr int kArrowRoom = 16; // the submenu arrow's column

// One drop-down on the screen: the bar's or the popup's, or a submenu
// opened from an item of the one before it.
struct DropLevel {
    HMENU menu = nullptr; // of a submenu; the first level's is found afresh
    int from = -1;        // the item of the level before that opened it
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC was created with; it has to be selected back before the DC goes, to
    // release the level's own.
    HGDIOBJ oldBitmap = nullptr;
    // The content last painted, compared with the current one to decide on a repaint.
    std::string key;
    RECT screen{};
    int hot = -1; // the item shown selected
};

// A null owner means nothing is open. `position` counts only for a drop-down of the bar and stays
// -1 for a popup.
struct OpenMenu {
    HWND owner = nullptr;
    int position = -1;
    HMENU popup = nullptr; // a popup menu standing on its own, not from the bar
    POINT at{};            // where the popup stands
    std::vector<DropLevel> levels;
};

OpenMenu& openMenu()
{
    static OpenMenu m;
    return m;
}

void levelFree(DropLevel& l)
{
    if (l.dc) {
        // GDI doesn't delete a bitmap that is selected into a DC, so it is taken out first.
        if (l.oldBitmap)
            SelectObject(l.dc, l.oldBitmap);
        DeleteDC(l.dc);
    }
    if (l.bitmap)
        DeleteObject(l.bitmap);
    l = DropLevel{};
}

// Sends no message; plat_userCloseMenu is the one that tells the owner.
void dropFree()
{
    OpenMenu& m = openMenu();
    for (DropLevel& l : m.levels)
        levelFree(l);
    m = OpenMenu{};
}

// Closes the submenus deeper than `depth`.
void levelsCut(size_t depth)
{
    std::vector<DropLevel>& levels = openMenu().levels;
    // The first level always survives: depth 0 leaves one level. With four levels open, depth 1
    // frees the fourth and then the third.
    while (levels.size() > depth + 1) {
        levelFree(levels.back());
        levels.pop_back();
    }
}

int barTextWidth(const std::string& text)
{
    return outline_stockWidth(nc_shownText(text)) + 2 * kBarPad;
}

// The text before and after the tab of an item.
std::pair<std::string, std::string> dropParts(const std::string& text)
{
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, ""};
    // "Open\tCtrl+O" gives "Open" and "Ctrl+O"; only the first tab splits.
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int rowHeight(const MenuEntry& e)
{
    return (e.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
}

// The row heights added here must agree with rowHeight and with the steps in dropPaint, or items
// would be hit beside where they are drawn.
SIZE dropSize(const Menu& menu)
{
    int label = 0;
    int accel = 0;
    int height = 2 * kDropBorder;
    for (const MenuEntry& e : menu.items) {
        if (e.flags & MF_SEPARATOR) {
            height += kSeparatorHeight;
            continue;
        }
        auto [l, a] = dropParts(e.text);
        label = std::max(label, outline_stockWidth(nc_shownText(l)));
        accel = std::max(accel, outline_stockWidth(a));
        height += kItemHeight;
    }
    // The widest label and the widest shortcut may come from different items, so each gets a full
    // column. Widths of 60 and 40 give 6 + 18 + 60 + 16 = 100, and 156 with the shortcut column.
    int width = 2 * kDropBorder + kCheckRoom + label + kArrowRoom;
    if (accel)
        width += kArrowRoom + accel;
    return SIZE{width, height};
}

// A tick: down two columns, then up four, each column three pixels tall.
void dropCheck(HDC dc, int x, int y, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    for (int i = 0; i < 7; ++i) {
        // dy runs 0, 1, 2, 1, 0, -1, -2 over the seven columns.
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
            // The groove takes the fourth and fifth of the eight rows, dark above light.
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
            // A grayed item keeps its gray text even on the selection bar.
            color = GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT);
        }
        auto [label, accel] = dropParts(e.text);
        int ty = y + (kItemHeight - PLAT_FONT_CY) / 2;
        if (e.flags & MF_CHECKED)
            dropCheck(dc, kDropBorder, y, color);
        nc_text(dc, kDropBorder + kCheckRoom, ty, label, color, row);
        if (!accel.empty()) {
            // Shortcuts end on a common right edge, which leaves the arrow's column free.
            int ax = size.cx - kDropBorder - kArrowRoom - outline_stockWidth(accel);
            nc_text(dc, ax, ty, accel, color, row);
        }
        if (e.popup) {
            int ax = size.cx - kDropBorder - 10;
            HBRUSH brush = CreateSolidBrush(color);
            // Four columns 7, 5, 3 and 1 pixels tall make a triangle pointing right.
            for (int i = 0; i < 4; ++i) {
                RECT col{ax + i, y + 5 + i, ax + i + 1, y + 12 - i};
                FillRect(dc, &col, brush);
            }
            DeleteObject(brush);
        }
        y += kItemHeight;
    }
}

// The first level's menu: a popup, or the drop-down of a bar title.
HMENU rootHandle()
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

// The menu of a level that still stands: a submenu whose item of the level
// before no longer opens it has gone, with the levels after it.
HMENU levelHandle(size_t level)
{
    OpenMenu& m = openMenu();
    if (level >= m.levels.size())
        return nullptr;
    if (level == 0)
        return rootHandle();
    // Recurses down to the first level, so a level counts as open only while all those before it
    // do.
    Menu* parent = menu_get(levelHandle(level - 1));
    const DropLevel& l = m.levels[level];
    if (!parent || l.from < 0 || static_cast<size_t>(l.from) >= parent->items.size() ||
        parent->items[static_cast<size_t>(l.from)].popup != l.menu || !menu_get(l.menu)) {
        // Keeps the levels up to the one before: a stale level 2 leaves 0 and 1. Merely asking for
        // a level can thus shorten the chain.
        levelsCut(level - 1);
        return nullptr;
    }
    return l.menu;
}

// The test for whether anything stands open; null too when the owner or the menu has gone since.
Menu* openPopup()
{
    return openMenu().levels.empty() ? nullptr : menu_get(rootHandle());
}

// The top of item `index` within its drop-down.
int itemTop(const Menu& menu, int index)
{
    int y = kDropBorder;
    for (int i = 0; i < index && static_cast<size_t>(i) < menu.items.size(); ++i)
        y += rowHeight(menu.items[static_cast<size_t>(i)]);
    return y;
}

// Where a level stands: the first below its title (a popup below its point),
// a submenu beside its item, to the right where the screen has room, else
// to the left; kept on the screen.
RECT levelPlace(size_t level, SIZE size)
{
    OpenMenu& m = openMenu();
    if (level == 0) {
        // A popup's point becomes a rectangle without size, so the below-or-above rule further
        // down serves both cases.
        RECT item{m.at.x, m.at.y, m.at.x, m.at.y};
        if (!m.popup) {
            Window* w = wnd_get(m.owner);
            item = nc_menuBarItem(w, m.position);
            OffsetRect(&item, w->rect.left, w->rect.top);
        }
        // The inner max keeps the upper bound from falling below 0, which clamp requires; a menu
        // wider than the screen starts at its left edge.
        LONG x = std::clamp<LONG>(item.left, 0, std::max<LONG>(screen_width() - size.cx, 0));
        // On a screen 600 high, a title from 570 to 590 has no room below for a menu of 100, so it
        // opens above, at 470.
        LONG y = item.bottom + size.cy <= screen_height() ? item.bottom : std::max<LONG>(item.top - size.cy, 0);
        return RECT{x, y, x + size.cx, y + size.cy};
    }
    const DropLevel& l = m.levels[level];
    // Relies on the parent having been placed already, which holds when the levels are asked for
    // from 0 upwards.
    const RECT& parent = m.levels[level - 1].screen;
    LONG x = parent.right - kDropBorder;
    // On a screen 800 wide, a submenu of 120 beside a parent from 600 to 750 would end at 867, so
    // it goes to 483 and overlaps the parent's left border by 3.
    if (x + size.cx > screen_width())
        x = std::max<LONG>(parent.left + kDropBorder - size.cx, 0);
    // Taking off the border puts the submenu's first row level with the item that opened it.
    LONG y = parent.top + itemTop(*menu_get(levelHandle(level - 1)), l.from) - kDropBorder;
    y = std::clamp<LONG>(y, 0, std::max<LONG>(screen_height() - size.cy, 0));
    return RECT{x, y, x + size.cx, y + size.cy};
}

// Holds what dropPaint shows of the items. A changed command id alone leaves the key as it was and
// needs no repaint.
std::string dropKey(const Menu& menu)
{
    std::string key;
    for (const MenuEntry& e : menu.items)
        key += std::to_string(e.flags) + (e.popup ? "P" : "") + e.text + "\n";
    return key;
}

} // namespace

// In window coordinates, found by adding up the widths of the titles before it. An invalid
// position gives an empty rectangle, which contains no point.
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
        // Titles run from left to right, so once one starts past the bar's edge the rest do too.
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

// Takes in the open position, so that opening or closing a drop-down changes the key and not only
// an edited title.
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

bool screen_dropDown(size_t level, RECT& onScreen, const Surface*& pixels, std::string& key)
{
    OpenMenu& m = openMenu();
    // A menu whose owner was hidden or destroyed is noticed and freed here, when the screen next
    // asks for it.
    if (!openPopup() || !IsWindowVisible(m.owner)) {
        if (m.owner)
            dropFree();
        return false;
    }
    Menu* menu = menu_get(levelHandle(level));
    if (!menu)
        return false;
    DropLevel& l = m.levels[level];
    std::string now = dropKey(*menu) + "hot " + std::to_string(l.hot);
    SIZE size = dropSize(*menu);
    RECT place = levelPlace(level, size);
    if (!l.dc || now != l.key || !EqualRect(&place, &l.screen)) {
        if (!l.dc)
            l.dc = CreateCompatibleDC(nullptr);
        // A new bitmap each time, since the size may have changed. If it can't be made, the old
        // key stays and the next call tries again.
        HBITMAP fresh = CreateCompatibleBitmap(l.dc, size.cx, size.cy);
        if (!fresh)
            return false;
        HGDIOBJ old = SelectObject(l.dc, fresh);
        // Only the first swap returns the DC's own bitmap; later ones return the level's previous
        // one.
        if (!l.oldBitmap)
            l.oldBitmap = old;
        // The previous bitmap can go only now that the new one has taken its place in the DC.
        if (l.bitmap)
            DeleteObject(l.bitmap);
        l.bitmap = fresh;
        dropPaint(l.dc, *menu, size, l.hot);
        l.key = now;
        l.screen = place;
    }
    const GdiObject* bitmap = gdi_object(l.bitmap);
    if (!bitmap)
        return false;
    onScreen = l.screen;
    // The surface still belongs to the level; the pointer holds until the level is repainted or
    // closed.
    pixels = &bitmap->surface;
    key = l.key + std::to_string(l.screen.left) + "," + std::to_string(l.screen.top);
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

int screen_dropDepth()
{
    if (!openPopup())
        return -1;
    int deepest = 0;
    // Ends at the first level that no longer stands; levelHandle has by then cut it and those
    // after it.
    while (levelHandle(static_cast<size_t>(deepest) + 1))
        ++deepest;
    return deepest;
}

int screen_dropItemAt(POINT screen, int& level)
{
    const OpenMenu& m = openMenu();
    // Deepest first, because a submenu overlaps the border of its parent and lies on top.
    for (int i = screen_dropDepth(); i >= 0; --i) {
        const DropLevel& l = m.levels[static_cast<size_t>(i)];
        Menu* menu = menu_get(levelHandle(static_cast<size_t>(i)));
        if (!menu || !l.dc || !PtInRect(&l.screen, screen))
            continue;
        level = i;
        for (size_t k = 0; k < menu->items.size(); ++k) {
            int top = l.screen.top + itemTop(*menu, static_cast<int>(k));
            if (screen.y >= top && screen.y < top + rowHeight(menu->items[k]))
                return (menu->items[k].flags & MF_SEPARATOR) ? kDropNoItem : static_cast<int>(k);
        }
        // Inside the drop-down but on its border, which is neither an item nor outside.
        return kDropNoItem;
    }
    level = -1;
    return kDropOutside;
}

int screen_dropHot(int level)
{
    return level >= 0 && levelHandle(static_cast<size_t>(level)) ? openMenu().levels[static_cast<size_t>(level)].hot
                                                                 : -1;
}

void screen_setDropHot(int level, int index)
{
    // A level of -1 turns into a huge size_t, which levelHandle refuses as out of range. The index
    // itself is not checked.
    if (levelHandle(static_cast<size_t>(level)))
        openMenu().levels[static_cast<size_t>(level)].hot = index;
}

HMENU screen_dropMenu(int level)
{
    return level >= 0 && openPopup() ? levelHandle(static_cast<size_t>(level)) : nullptr;
}

// The first level has no parent item, so it answers -1 just as a level that isn't open does.
int screen_dropFrom(int level)
{
    return level > 0 && levelHandle(static_cast<size_t>(level)) ? openMenu().levels[static_cast<size_t>(level)].from
                                                                : -1;
}

HMENU screen_openSubmenu(int level, int item)
{
    Menu* menu = menu_get(screen_dropMenu(level));
    if (!menu || item < 0 || static_cast<size_t>(item) >= menu->items.size())
        return nullptr;
    HMENU sub = menu->items[static_cast<size_t>(item)].popup;
    if (!menu_get(sub))
        return nullptr;
    // Closes whatever was open beyond this level, so the new submenu always becomes level + 1.
    levelsCut(static_cast<size_t>(level));
    DropLevel l;
    l.menu = sub;
    l.from = item;
    openMenu().levels.push_back(std::move(l));
    return sub;
}

void screen_closeSubmenus(int level)
{
    if (level >= 0)
        levelsCut(static_cast<size_t>(level));
}

void screen_openPopup(HWND owner, HMENU menu, POINT at)
{
    // The menu that was open before goes without a message to its owner.
    dropFree();
    OpenMenu& m = openMenu();
    m.owner = owner;
    m.popup = menu;
    m.at = at;
    // One empty level is what makes the popup count as open; its bitmap comes with the next
    // screen_dropDown.
    m.levels.resize(1);
}

bool screen_dropIsPopup()
{
    return openPopup() && openMenu().popup;
}

} // namespace plat

using namespace plat;

// Does not look at whether the title is grayed; a caller that cares has to check first.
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
    // Closes the old menu before the new one announces itself, so its owner hears of the end
    // first.
    plat_userCloseMenu();
    const MenuEntry& e = bar->items[static_cast<size_t>(position)];
    HMENU popup = e.popup;
    auto pos = static_cast<WORD>(position);
    // These messages go out before the menu is recorded as open, so the window can fill or check
    // its items before they are first measured and painted.
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
    if (!IsWindow(hwnd))
        return false;
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(pos, e.flags | MF_POPUP), reinterpret_cast<LPARAM>(w->menu));
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(pos, FALSE));
    // The handlers may have destroyed the window or the menu; nothing is recorded as open then.
    if (!IsWindow(hwnd) || !menu_get(popup))
        return false;
    openMenu().owner = hwnd;
    openMenu().position = position;
    openMenu().levels.resize(1);
    return true;
}

int plat_menuTitlePosition(HWND hwnd, const char* title)
{
    Window* w = wnd_get(hwnd);
    Menu* bar = w ? menu_get(w->menu) : nullptr;
    if (!bar || !title)
        return -1;
    // Compares the shown texts without regard to case; of several equal titles the first one wins.
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (lstrcmpi(nc_shownText(bar->items[i].text).c_str(), nc_shownText(title).c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

void plat_userCloseMenu()
{
    // Read before dropFree clears it. With nothing open it is null, and no message is sent.
    HWND owner = openMenu().owner;
    dropFree();
    // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu has closed.
    if (IsWindow(owner))
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

// What the scripted user reads back: texts, list items, status parts and menus.
#include "plat/driver.h"

#include <algorithm>

#include "plat/controls.h"
#include "plat/text.h"

namespace {

// Reads live windows and menus back as plain strings and rows by sending them the ordinary control
// messages and menu queries. The list and status readers ask for a length first, size a buffer
// with room for the terminator, then trim it off. A menu is walked depth first into flat rows,
// each with its path of positions, and a row can then be turned into one line of text. No state is
// kept between calls.
void addRows(HMENU menu, std::vector<int>& path, std::vector<PlatMenuRow>& rows)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        path.push_back(i);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        char text[256];
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        HMENU sub = GetSubMenu(menu, i);
        // The row copies the path as it stands here, so the pop below does not disturb it. A popup
        // has no command of its own and gets id -1.
        rows.push_back(PlatMenuRow{path, sub ? -1 : static_cast<int>(GetMenuItemID(menu, i)), text,
                                   (state & (MF_GRAYED | MF_DISABLED)) != 0, (state & MF_CHECKED) != 0,
                                   sub != nullptr});
        if (sub)
            addRows(sub, path, rows);
        path.pop_back();
    }
}

// The comparison ignores case, as window class names do.
bool windowOfClass(HWND hwnd, const char* name)
{
    char cls[64];
    GetClassName(hwnd, cls, sizeof cls);
    return lstrcmpi(cls, name) == 0;
}

} // namespace

std::string plat_windowText(HWND hwnd)
{
    int n = GetWindowTextLength(hwnd);
    // One byte more than the text, because GetWindowText also writes a terminating null; the
    // resize below drops it again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Finds the list a caller means when it names a control that merely contains one. Only direct
// children are searched, and the answer must be unique: with no list box child, or with two, the
// control itself comes back.
HWND plat_listOf(HWND control)
{
    if (windowOfClass(control, WC_LISTBOX) || windowOfClass(control, WC_COMBOBOX))
        return control;
    HWND only = nullptr;
    for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!windowOfClass(child, WC_LISTBOX))
            continue;
        if (only)
            return control;
        only = child;
    }
    return only ? only : control;
}

std::vector<std::string> plat_listItems(HWND control)
{
    HWND listOrCombo = plat_listOf(control);
    bool combo = windowOfClass(listOrCombo, WC_COMBOBOX);
    auto count = SendMessage(listOrCombo, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    std::vector<std::string> out;
    // An error count of -1 is raised to 0 before the cast; as a WPARAM it would be a huge number
    // and the loop would hardly end.
    for (WPARAM i = 0; i < static_cast<WPARAM>(std::max<LRESULT>(count, 0)); ++i) {
        auto n = std::max<LRESULT>(SendMessage(listOrCombo, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0), 0);
        std::string s(static_cast<size_t>(n) + 1, '\0');
        SendMessage(listOrCombo, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<size_t>(n));
        out.push_back(s);
    }
    return out;
}

std::string plat_statusText(HWND statusBar, int part)
{
    // The low word is the length; the high word tells how the part is drawn and must not be
    // counted.
    auto n = LOWORD(SendMessage(statusBar, SB_GETTEXTLENGTH, static_cast<WPARAM>(part), 0));
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessage(statusBar, SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(s.data()));
    s.resize(n);
    return s;
}

std::vector<PlatMenuRow> plat_menuSnapshot(HMENU menu)
{
    std::vector<PlatMenuRow> rows;
    std::vector<int> path;
    if (IsMenu(menu))
        addRows(menu, path, rows);
    return rows;
}

std::string plat_quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        // The backslash is escaped too, so a tab and a typed backslash followed by t stay
        // different in the output.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// A greyed command with path {1, 0}, id 7 and text Open gives: 1.0 7 "Open" grey.
std::string plat_describeMenuRow(const PlatMenuRow& row)
{
    std::string s;
    for (size_t i = 0; i < row.path.size(); ++i)
        s += (i ? "." : "") + std::to_string(row.path[i]);
    s += " " + std::to_string(row.id) + " " + plat_quote(row.text);
    if (row.popup)
        s += " popup";
    if (row.grey)
        s += " grey";
    if (row.checked)
        s += " checked";
    return s;
}

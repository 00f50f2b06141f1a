// Menus as the scripted user reads them back.
#include "plat/driver.h"

namespace {

// Flattens a menu tree into rows in the order a reader sees it, a popup's row ahead of the rows
// inside it, and formats a row as a line of text. One path vector is shared by the whole
// recursion: a position is pushed before an item is read and popped after its submenu is done.
void addRows(HMENU menu, std::vector<int>& path, std::vector<PlatMenuRow>& rows)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        path.push_back(i);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        char text[256];
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        HMENU sub = GetSubMenu(menu, i);
        rows.push_back(PlatMenuRow{path, sub ? -1 : static_cast<int>(GetMenuItemID(menu, i)), text,
                                   (state & (MF_GRAYED | MF_DISABLED)) != 0, (state & MF_CHECKED) != 0, sub != nullptr});
        if (sub)
            addRows(sub, path, rows);
        path.pop_back();
    }
}

} // namespace

std::vector<PlatMenuRow> plat_menuSnapshot(HMENU menu)
{
    std::vector<PlatMenuRow> rows;
    std::vector<int> path;
    // A handle that is not a menu gives an empty snapshot.
    if (IsMenu(menu))
        addRows(menu, path, rows);
    return rows;
}

// Control characters other than tab, line feed and carriage return pass through unchanged.
std::string plat_quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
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

std::string plat_describeMenuRow(const PlatMenuRow& row)
{
    std::string s;
    // The dot goes before every position but the first, so the path {2, 0, 1} reads 2.0.1.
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

// Accelerator tables.
#include <algorithm>
#include <map>
#include <vector>

#include "input.h"
#include "menus.h"
#include "plat/wm.h"
#include "wnd.h"

using namespace plat;

namespace {

// Keeps accelerator tables by handle and turns a matching key message into a WM_COMMAND. Tables
// are private copies of the caller's entries. Translation takes the first entry that fits the key
// and the modifiers held, and lets the window's menu veto a greyed command.
std::map<HACCEL, std::vector<ACCEL>>& tables()
{
    static std::map<HACCEL, std::vector<ACCEL>> t;
    return t;
}

bool matches(const ACCEL& a, bool virtualKey, UINT key, UINT modifiers)
{
    if (((a.fVirt & FVIRTKEY) != 0) != virtualKey || a.key != key)
        return false;
    // A virtual key needs exactly its modifiers: an entry for Ctrl+S does not fire on
    // Ctrl+Shift+S. A character already reflects Shift and Ctrl, so only Alt is compared.
    UINT wanted = a.fVirt & (FSHIFT | FCONTROL | FALT);
    if (virtualKey)
        return wanted == modifiers;
    return (wanted & FALT) == (modifiers & FALT);
}

} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HACCEL h = newHandle<HACCEL>();
    tables().emplace(h, std::vector<ACCEL>(entries, entries + count));
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return tables().erase(table) > 0;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count)
{
    auto it = tables().find(table);
    if (it == tables().end())
        return 0;
    int n = static_cast<int>(it->second.size());
    // Without a buffer the answer is the number of entries, so a caller can size one.
    if (!entries)
        return n;
    int copied = std::min(n, count);
    std::copy_n(it->second.begin(), copied, entries);
    return copied;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg)
{
    auto it = tables().find(table);
    if (!msg || it == tables().end() || !wnd_require(hwnd))
        return 0;
    bool virtualKey = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (!virtualKey && msg->message != WM_CHAR && msg->message != WM_SYSCHAR)
        return 0;
    UINT key = static_cast<UINT>(msg->wParam);
    for (const ACCEL& a : it->second) {
        if (!matches(a, virtualKey, key, input_keys()))
            continue;
        HMENU menu = GetMenu(hwnd);
        MenuPlace place;
        if (menu) {
            // Lets the program update its menu before the item's state is read.
            SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            if (menu_find(menu, a.cmd, MF_BYCOMMAND, place) && (menu_entry(place).flags & (MF_GRAYED | MF_DISABLED)))
                return 1;
        }
        // The 1 in the high word marks an accelerator; a menu choice has 0.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// The rich edit control over the edit control: what it adds is kept beside
// the edit's state, per window.
#include "plat/richedit.h"

#include <algorithm>
#include <map>
#include <vector>

#include "plat/text.h"
#include "richedit_lib.h"
#include "wnd.h"

namespace plat {

namespace {

// Keeps bold marks for the characters, a bold setting for inserted text and a background colour
// beside the edit control. RichEditWndProc finds the window's record in a map, answers the rich
// messages and passes the rest to EditWndProc, which holds the text itself. A message that changes
// the text goes to the edit control first, and the marks are then brought to the length it ended
// with. The record is made at WM_NCCREATE and erased at WM_NCDESTROY. richedit_load registers the
// class, and plat_setRichEditLoadable can take it away again.
struct RichText {
    std::vector<bool> bold; // one mark per character of the text
    bool insertBold = false;
    COLORREF background = 0;
};

std::map<HWND, RichText>& texts()
{
    static std::map<HWND, RichText> m;
    return m;
}

bool& loadable()
{
    static bool on = true;
    return on;
}

// A lone line feed ends a line as CR LF does.
std::string lineEnds(const char* text)
{
    // The test looks at what has already been written, so "a\nb" becomes "a\r\nb" while "a\r\nb"
    // stays as it is. A null text gives an empty string.
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += *p;
    }
    return out;
}

std::pair<size_t, size_t> selection(HWND hwnd)
{
    DWORD start = 0, end = 0;
    // The bounds are taken through the pointers because the packed result has just 16 bits for
    // each.
    SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {std::min(start, end), std::max(start, end)};
}

LRESULT charFormat(HWND hwnd, RichText& r, CHARFORMAT* f)
{
    auto [start, end] = selection(hwnd);
    f->dwMask = CFM_BOLD;
    f->dwEffects = r.insertBold ? CFE_BOLD : 0;
    // With nothing selected the struct describes text about to be inserted, and the result is 0.
    if (start == end)
        return 0;
    // The marks may be fewer than the text's characters, so both ends are clamped before they
    // become iterators; start then stays at or below end.
    end = std::min(end, r.bold.size());
    start = std::min(start, end);
    auto bold = std::count(r.bold.begin() + static_cast<long>(start), r.bold.begin() + static_cast<long>(end), true);
    // For a selection of four characters a count of 0 or 4 is uniform, and 1 to 3 is mixed.
    if (bold != 0 && static_cast<size_t>(bold) != end - start)
        f->dwMask = 0; // mixed
    f->dwEffects = bold ? CFE_BOLD : 0;
    return static_cast<LRESULT>(f->dwMask);
}

void setCharFormat(HWND hwnd, RichText& r, WPARAM scope, const CHARFORMAT* f)
{
    if (!(f->dwMask & CFM_BOLD))
        return;
    bool bold = f->dwEffects & CFE_BOLD;
    // SCF_ALL is tested first and wins over SCF_SELECTION; it changes the existing marks and
    // leaves insertBold as it was.
    if (scope & SCF_ALL) {
        std::fill(r.bold.begin(), r.bold.end(), bold);
        return;
    }
    if (!(scope & SCF_SELECTION))
        return;
    auto [start, end] = selection(hwnd);
    end = std::min(end, r.bold.size());
    std::fill(r.bold.begin() + static_cast<long>(std::min(start, end)), r.bold.begin() + static_cast<long>(end), bold);
    // This happens for an empty selection too, where no mark changes: a program can so turn bold
    // on before it inserts text.
    r.insertBold = bold;
}

LRESULT RichEditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The record has to exist before the lookup below. Messages that come before it is made, or
    // after it is erased, go straight to the edit control.
    if (message == WM_NCCREATE)
        texts()[hwnd].background = GetSysColor(COLOR_WINDOW);
    auto it = texts().find(hwnd);
    if (it == texts().end())
        return EditWndProc(hwnd, message, wParam, lParam);
    RichText& r = it->second;
    switch (message) {
    case EM_EXLIMITTEXT:
        // The limit travels in lParam here, but EM_LIMITTEXT expects it in wParam.
        return EditWndProc(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(lParam), 0);
    case EM_SETBKGNDCOLOR: {
        COLORREF old = r.background;
        // A nonzero wParam asks for the system's window colour and lParam is then ignored.
        r.background = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(old);
    }
    case EM_GETCHARFORMAT:
        return lParam ? charFormat(hwnd, r, reinterpret_cast<CHARFORMAT*>(lParam)) : 0;
    case EM_SETCHARFORMAT:
        if (lParam)
            setCharFormat(hwnd, r, wParam, reinterpret_cast<const CHARFORMAT*>(lParam));
        return lParam != 0;
    case WM_SETTEXT: {
        std::string text = lineEnds(reinterpret_cast<LPCSTR>(lParam));
        LRESULT done = EditWndProc(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        // The length is asked of the control afterwards, since it may have kept less than it was
        // given. New text starts with no bold.
        r.bold.assign(static_cast<size_t>(GetWindowTextLength(hwnd)), false);
        return done;
    }
    case EM_REPLACESEL: {
        std::string text = lineEnds(reinterpret_cast<LPCSTR>(lParam));
        // The selection and the old length must be read before the edit control replaces the text,
        // which changes both.
        auto [start, end] = selection(hwnd);
        size_t before = static_cast<size_t>(GetWindowTextLength(hwnd));
        LRESULT done = EditWndProc(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        size_t after = static_cast<size_t>(GetWindowTextLength(hwnd));
        // What was selected went and what fitted of the text came in its place.
        end = std::min(end, r.bold.size());
        start = std::min(start, end);
        r.bold.erase(r.bold.begin() + static_cast<long>(start), r.bold.begin() + static_cast<long>(end));
        // With length 10, characters 2 to 5 selected and four put in, the new length is 11 and
        // added is 11 + 3 - 10 = 4. The comparison keeps the unsigned subtraction from wrapping.
        size_t added = after + (end - start) >= before ? after + (end - start) - before : 0;
        r.bold.insert(r.bold.begin() + static_cast<long>(start), added, r.insertBold);
        return done;
    }
    case WM_NCDESTROY:
        // This ends the life of r and of the iterator, so neither may be used after it.
        texts().erase(it);
        return EditWndProc(hwnd, message, wParam, lParam);
    default: {
        LRESULT result = EditWndProc(hwnd, message, wParam, lParam);
        // Typing: the marks follow the text's length.
        if (Window* w = wnd_get(hwnd); w && w->text.size() != r.bold.size())
            r.bold.resize(w->text.size(), r.insertBold);
        return result;
    }
    }
}

} // namespace

bool richedit_isLibrary(LPCSTR name)
{
    return name && (lstrcmpi(name, "RICHED32.DLL") == 0 || lstrcmpi(name, "RICHED20.DLL") == 0);
}

bool richedit_load()
{
    if (!loadable())
        return false;
    // The lookup lets the library be loaded repeatedly while the class is registered just once.
    if (!cls_find(RICHEDIT_CLASS)) {
        // Not a system class: it goes again when loading is turned off.
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC;
        wc.lpfnWndProc = RichEditWndProc;
        wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
        wc.lpszClassName = RICHEDIT_CLASS;
        RegisterClassEx(&wc);
    }
    return true;
}

} // namespace plat

void plat_setRichEditLoadable(bool loadable)
{
    plat::loadable() = loadable;
    // Clearing the flag alone would leave an already registered class in use for new windows.
    if (!loadable)
        UnregisterClass(RICHEDIT_CLASS, nullptr);
}

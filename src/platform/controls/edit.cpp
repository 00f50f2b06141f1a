// Edit controls: single and multi-line, upper and lower case, password,
// read-only, text limit and selection.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ctl.h"
#include "plat/msgbox.h"
#include "textfield.h"

namespace plat {

namespace {

constexpr size_t kDefaultLimit = 30000;

struct EditState : WindowState {
    TextField field;
    bool modified = false;
    char passwordChar = 0;
    bool hasFormat = false; // EM_SETRECT was given a rectangle
    RECT format{};
};

bool multiline(const Window* w)
{
    return w->style & ES_MULTILINE;
}

// Line starts of a multi-line text ("\r\n" ends a line).
std::vector<size_t> lineStarts(const std::string& text)
{
    std::vector<size_t> starts{0};
    for (size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2))
        starts.push_back(i + 2);
    return starts;
}

size_t lineEnd(const std::string& text, size_t start)
{
    size_t e = text.find("\r\n", start);
    return e == std::string::npos ? text.size() : e;
}

size_t lineOf(const std::string& text, size_t pos)
{
    std::vector<size_t> starts = lineStarts(text);
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

void changed(HWND hwnd, EditState* s)
{
    s->modified = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    ctl_notify(hwnd, EN_UPDATE);
    ctl_notify(hwnd, EN_CHANGE);
}

// Typing and pasting share the limit: what does not fit is cut with a beep.
void insert(HWND hwnd, Window* w, EditState* s, const std::string& what)
{
    switch (s->field.insert(w->text, what)) {
    case TextField::Changed:
        changed(hwnd, s);
        break;
    case TextField::Full:
        changed(hwnd, s);
        ctl_notify(hwnd, EN_MAXTEXT);
        break;
    case TextField::Refused:
        MessageBeep(0);
        break;
    case TextField::Unchanged:
        break;
    }
}

void typed(HWND hwnd, Window* w, EditState* s, char ch)
{
    if (w->style & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if (ch == '\b') {
        if (s->field.erase(w->text, false) == TextField::Changed)
            changed(hwnd, s);
        return;
    }
    if (ch == '\r') {
        if (multiline(w))
            insert(hwnd, w, s, "\r\n");
        return;
    }
    if (static_cast<unsigned char>(ch) < 0x20 && !(ch == '\t' && multiline(w)))
        return;
    insert(hwnd, w, s, std::string(1, ch));
}

void keyDown(HWND hwnd, Window* w, EditState* s, WPARAM vk)
{
    TextField& f = s->field;
    switch (vk) {
    case VK_DELETE:
        if (w->style & ES_READONLY)
            MessageBeep(0);
        else if (f.erase(w->text, true) == TextField::Changed)
            changed(hwnd, s);
        break;
    case VK_LEFT:
        f.selStart = f.selEnd = f.selStart > 0 ? f.selStart - 1 : 0;
        break;
    case VK_RIGHT:
        f.selStart = f.selEnd = std::min(f.selEnd + 1, w->text.size());
        break;
    case VK_HOME:
        f.selStart = f.selEnd = 0;
        break;
    case VK_END:
        f.selStart = f.selEnd = w->text.size();
        break;
    default:
        break;
    }
}

// One line as painted in a formatting rectangle of that width: broken after
// the last blank that fits, or inside a word longer than the width.
std::vector<std::string> wrapped(HDC dc, const std::string& line, int width)
{
    std::vector<std::string> rows;
    size_t start = 0;
    auto fits = [&](size_t n) {
        SIZE size{};
        GetTextExtentPoint32(dc, line.c_str() + start, static_cast<int>(n), &size);
        return size.cx <= width;
    };
    while (width > 0 && line.size() - start > 1 && !fits(line.size() - start)) {
        size_t n = 1;
        while (start + n < line.size() && fits(n + 1))
            ++n;
        size_t blank = line.rfind(' ', start + n);
        size_t end = blank != std::string::npos && blank > start ? blank : start + n;
        rows.push_back(line.substr(start, end - start));
        start = end < line.size() && line[end] == ' ' ? end + 1 : end;
    }
    rows.push_back(line.substr(start));
    return rows;
}

void paint(HWND hwnd, Window* w, EditState* s)
{
    bool plain = IsWindowEnabled(hwnd) && !(w->style & ES_READONLY);
    ControlPaint p(hwnd, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    // A password is painted as its mask characters only.
    std::string shown = s->passwordChar ? std::string(w->text.size(), s->passwordChar) : w->text;
    RECT r = p.client();
    if (!multiline(w)) {
        UINT align = (w->style & ES_CENTER) ? DT_CENTER : (w->style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
        DrawText(p.dc(), shown.c_str(), -1, &r, align | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    if (s->hasFormat)
        r = s->format;
    int y = r.top;
    for (size_t start : lineStarts(shown)) {
        std::string line = shown.substr(start, lineEnd(shown, start) - start);
        for (const std::string& row : wrapped(p.dc(), line, s->hasFormat ? r.right - r.left : 0)) {
            if (!row.empty())
                TabbedTextOut(p.dc(), r.left, y, row.c_str(), static_cast<int>(row.size()), 0, nullptr, r.left);
            y += PLAT_FONT_CY;
        }
    }
}

LRESULT dialogCode(const Window* w, LPARAM lParam)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!multiline(w))
        return code;
    code |= DLGC_WANTALLKEYS;
    // In a dialog Tab and Escape still move on, and Enter presses the
    // default button unless the control wants Enter.
    if (const MSG* m = reinterpret_cast<const MSG*>(lParam); m && m->message == WM_KEYDOWN) {
        bool wantEnter = m->wParam == VK_RETURN && (w->style & ES_WANTRETURN);
        if ((m->wParam == VK_RETURN && !wantEnter) || m->wParam == VK_TAB || m->wParam == VK_ESCAPE)
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    }
    return code;
}

LRESULT lineMessage(Window* w, EditState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::string& t = w->text;
    std::vector<size_t> starts = lineStarts(t);
    auto caretLine = [&] { return lineOf(t, s->field.selStart); };
    switch (message) {
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(starts.size());
    case EM_LINEINDEX: {
        size_t line = static_cast<int>(wParam) == -1 ? caretLine() : wParam;
        return line < starts.size() ? static_cast<LRESULT>(starts[line]) : -1;
    }
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(
            lineOf(t, static_cast<int>(wParam) == -1 ? s->field.selStart : std::min<size_t>(wParam, t.size())));
    case EM_LINELENGTH: {
        size_t pos = static_cast<int>(wParam) == -1 ? s->field.selStart : std::min<size_t>(wParam, t.size());
        size_t start = starts[lineOf(t, pos)];
        return static_cast<LRESULT>(lineEnd(t, start) - start);
    }
    case EM_GETLINE: {
        if (wParam >= starts.size() || !lParam)
            return 0;
        auto* buf = reinterpret_cast<char*>(lParam);
        WORD room;
        std::memcpy(&room, buf, sizeof room);
        size_t start = starts[wParam];
        size_t n = std::min<size_t>(lineEnd(t, start) - start, room);
        std::memcpy(buf, t.data() + start, n);
        return static_cast<LRESULT>(n);
    }
    default:
        return 0;
    }
}

} // namespace

LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<EditState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    Window* w = wnd_get(hwnd);
    switch (message) {
    case WM_NCCREATE:
        s->field.limit = kDefaultLimit;
        s->field.letterCase = (w->style & ES_UPPERCASE)   ? TextField::Upper
                              : (w->style & ES_LOWERCASE) ? TextField::Lower
                                                          : TextField::AsTyped;
        s->field.digitsOnly = (w->style & ES_NUMBER) != 0;
        s->passwordChar = (w->style & ES_PASSWORD) ? '*' : 0;
        result = DefWindowProc(hwnd, message, wParam, lParam);
        w->text = s->field.converted(w->text);
        return result;
    case WM_GETDLGCODE:
        return dialogCode(w, lParam);
    case WM_SETTEXT:
        // Not cut to the limit, which applies to typing only.
        w->text = s->field.converted(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        s->field.selStart = s->field.selEnd = 0;
        s->modified = false;
        if (!multiline(w)) {
            ctl_notify(hwnd, EN_UPDATE);
            ctl_notify(hwnd, EN_CHANGE);
        }
        return TRUE;
    case EM_GETSEL:
        return s->field.selection(wParam, lParam);
    case EM_SETSEL:
        s->field.select(w->text, static_cast<LPARAM>(static_cast<int>(wParam)), lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_REPLACESEL:
        insert(hwnd, w, s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        return 0;
    case EM_LIMITTEXT:
        s->field.limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s->field.limit);
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~static_cast<DWORD>(ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        s->passwordChar = static_cast<char>(wParam);
        w->style = wParam ? (w->style | ES_PASSWORD) : (w->style & ~static_cast<DWORD>(ES_PASSWORD));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(s->passwordChar);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
        return lineMessage(w, s, message, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return 0;
    case EM_SCROLLCARET:
        return TRUE;
    case EM_GETRECT:
        if (lParam) {
            if (s->hasFormat)
                *reinterpret_cast<LPRECT>(lParam) = s->format;
            else
                GetClientRect(hwnd, reinterpret_cast<LPRECT>(lParam));
        }
        return 0;
    case EM_SETRECT:
        s->hasFormat = lParam != 0;
        if (lParam)
            s->format = *reinterpret_cast<const RECT*>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_CHAR:
        typed(hwnd, w, s, static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1)
            break;
        keyDown(hwnd, w, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(hwnd, w, s);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat

// The status window: parts with texts along the bottom of its parent.
#include <algorithm>
#include <cstring>

#include "ctl.h"
#include "ncdraw.h"
#include "plat/driver.h"
#include "screen.h"
#include "transcript.h"

namespace plat {

namespace {

// Holds a status bar's texts, lays them out as parts side by side and paints them. The edges and
// parts vectors run in parallel: SB_SETPARTS gives both the same length, and partRect and paint
// use one index for the two. Both SB_SETTEXT and WM_SETTEXT end in textMessage, which also writes
// changed texts to the transcript. Simple mode shows one separate part over the whole client area
// and keeps the others for later. align places the bar in its parent at creation, on WM_SIZE and
// when the minimum height changes.
constexpr int kHorizontalBorder = 0;
constexpr int kVerticalBorder = 2;
constexpr int kGap = 2;
constexpr size_t kMaxParts = 256;
constexpr int kTextInset = 1;

struct Part {
    std::string text;
    // The drawing flags from the high byte of SB_SETTEXT's low word, kept unshifted so that they
    // compare directly with the SBT_ values.
    UINT type = 0;
};

struct StatusState : WindowState {
    // The right edge of each part in client coordinates; a negative one reaches to the bar's right
    // border.
    std::vector<int> edges{-1};
    // There is at least one part, as SB_SETPARTS refuses a count of zero, so parts[0] may be used
    // without a test.
    std::vector<Part> parts{Part{}};
    bool simple = false;
    Part simplePart;
    int height = kFieldHeight;
    // Set while align moves the window: the move can send WM_SIZE, which would call align again.
    bool aligning = false;
};

StatusState* stateOf(HWND hwnd)
{
    return wnd_state<StatusState>(hwnd);
}

// Unless told otherwise the bar keeps itself at the bottom of its parent,
// across its whole width.
void align(HWND hwnd, StatusState* s)
{
    Window* w = wnd_get(hwnd);
    if ((w->style & (CCS_NORESIZE | CCS_NOPARENTALIGN)) || !w->parent || s->aligning)
        return;
    RECT pc;
    GetClientRect(w->parent, &pc);
    // CCS_BOTTOM contains the bit of CCS_TOP, so it serves as the mask; testing CCS_TOP alone
    // would also match a bottom bar.
    bool top = (w->style & CCS_BOTTOM) == CCS_TOP;
    s->aligning = true;
    MoveWindow(hwnd, 0, top ? 0 : pc.bottom - s->height, pc.right, s->height, TRUE);
    // The state is fetched anew because messages sent during the move may have destroyed the
    // window.
    if ((s = stateOf(hwnd)))
        s->aligning = false;
}

RECT partRect(HWND hwnd, const StatusState* s, size_t part)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (s->simple)
        return client;
    // With edges 100 and -1 in a client area 300 wide, the first part runs from 2 to 100 and the
    // second from 102 to 298.
    int left = part == 0 ? kVerticalBorder : s->edges[part - 1] + kGap;
    int right = s->edges[part] < 0 ? client.right - kVerticalBorder : s->edges[part];
    return RECT{left, kHorizontalBorder + kVerticalBorder, right, client.bottom - kVerticalBorder};
}

void paintText(HDC hdc, RECT r, const std::string& text)
{
    // A tab before the text centres it, two tabs align it right.
    std::string t = text;
    UINT align = DT_LEFT;
    // Two tabs are tested first, since a text that starts with two also starts with one. Just
    // these leading tabs are removed.
    if (t.rfind("\t\t", 0) == 0) {
        align = DT_RIGHT;
        t.erase(0, 2);
    } else if (t.rfind('\t', 0) == 0) {
        align = DT_CENTER;
        t.erase(0, 1);
    }
    DrawText(hdc, t.c_str(), -1, &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A part within its rectangle: a thin sunken border (raised with
// SBT_POPOUT, none with SBT_NOBORDERS) and the text a little inside it.
void paintPart(HDC hdc, RECT r, const Part& part)
{
    if (!(part.type & SBT_NOBORDERS)) {
        bool out = (part.type & SBT_POPOUT) != 0;
        nc_bevel(hdc, r, out ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW, out ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    }
    InflateRect(&r, -kTextInset, 0);
    paintText(hdc, r, part.text);
}

void paint(HWND hwnd, StatusState* s)
{
    ControlPaint p(hwnd, WM_CTLCOLORSTATIC);
    SetBkMode(p.dc(), TRANSPARENT);
    if (s->simple) {
        paintPart(p.dc(), partRect(hwnd, s, 0), s->simplePart);
        return;
    }
    for (size_t i = 0; i < s->parts.size(); ++i)
        paintPart(p.dc(), partRect(hwnd, s, i), s->parts[i]);
}

Part* partOf(StatusState* s, WPARAM wParam)
{
    size_t index = LOBYTE(wParam);
    // SB_SIMPLEID is checked before the range and does not depend on the mode, so the simple text
    // can be set while the parts are showing.
    if (index == SB_SIMPLEID)
        return &s->simplePart;
    return index < s->parts.size() ? &s->parts[index] : nullptr;
}

LRESULT textMessage(HWND hwnd, StatusState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    Part* part = partOf(s, wParam);
    if (!part)
        return message == SB_SETTEXT ? FALSE : 0;
    if (message == SB_SETTEXT) {
        std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        // Setting the same text again adds no transcript line, though the type is still stored and
        // the bar redrawn.
        if (text != part->text)
            transcript_line("status " + std::to_string(LOBYTE(wParam)) + " " + plat_quote(text));
        part->text = text;
        // The low byte was the part's index: a wParam of 0x0201 gives part 1 the type 0x0200.
        part->type = static_cast<UINT>(wParam) & 0xFF00;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    // The message carries no buffer size, so the caller's buffer must hold the whole text and its
    // closing zero. SB_GETTEXTLENGTH gives the length beforehand.
    if (message == SB_GETTEXT && lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), part->text.c_str(), part->text.size() + 1);
    // The low word is the length and the high word the type.
    return MAKELRESULT(part->text.size(), part->type);
}

} // namespace

LRESULT StatusWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<StatusState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    Window* w = wnd_get(hwnd);
    switch (message) {
    case WM_CREATE:
        // The title given at creation becomes the first part's text.
        if (w->text.size())
            s->parts[0].text = w->text;
        align(hwnd, s);
        return 0;
    case WM_SIZE:
        align(hwnd, s);
        return 0;
    case WM_SETTEXT:
        // The zero names part 0 and also resets its type to the plain sunken border.
        return textMessage(hwnd, s, SB_SETTEXT, 0, lParam);
    case WM_GETTEXT: {
        // Without this the subtraction of one below would wrap round to a huge size.
        if (wParam == 0)
            return 0;
        // One place is kept for the closing zero: a buffer of 5 takes at most 4 characters.
        size_t n = std::min(s->parts[0].text.size(), static_cast<size_t>(wParam - 1));
        std::memcpy(reinterpret_cast<char*>(lParam), s->parts[0].text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(s->parts[0].text.size());
    case SB_SETTEXT:
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH:
        return textMessage(hwnd, s, message, wParam, lParam);
    case SB_SETPARTS: {
        if (wParam == 0 || wParam > kMaxParts || !lParam)
            return FALSE;
        const INT* edges = reinterpret_cast<const INT*>(lParam);
        s->edges.assign(edges, edges + wParam);
        // Parts that remain keep their texts, added ones start empty and those beyond the new
        // count are dropped.
        s->parts.resize(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETPARTS: {
        // The copy stops at the smaller of the two counts, while the result is the full count, so
        // a null pointer can be used to ask for it.
        if (auto* out = reinterpret_cast<INT*>(lParam))
            std::copy_n(s->edges.begin(), std::min<size_t>(wParam, s->edges.size()), out);
        return static_cast<LRESULT>(s->edges.size());
    }
    case SB_GETBORDERS: {
        auto* out = reinterpret_cast<INT*>(lParam);
        if (!out)
            return FALSE;
        out[0] = kHorizontalBorder;
        out[1] = kVerticalBorder;
        out[2] = kGap;
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // A request for 20 gives 24 with the two borders, unless kFieldHeight is larger.
        s->height = std::max<int>(static_cast<int>(wParam) + 2 * kVerticalBorder, kFieldHeight);
        align(hwnd, s);
        return 0;
    case SB_SIMPLE:
        s->simple = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case SB_ISSIMPLE:
        return s->simple;
    case SB_GETRECT: {
        // Simple mode has a single rectangle, so the index is not checked there.
        if (!lParam || (!s->simple && wParam >= s->parts.size()))
            return FALSE;
        *reinterpret_cast<LPRECT>(lParam) = partRect(hwnd, s, s->simple ? 0 : wParam);
        return TRUE;
    }
    case WM_PAINT:
        paint(hwnd, s);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat

// The common control classes exist from the start; nothing is left to do.
void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc)
{
    return icc != nullptr;
}

HWND CreateStatusWindow(LONG style, LPCSTR text, HWND parent, UINT id)
{
    // Position and size are left at zero because align sets them during WM_CREATE, unless the
    // style keeps the bar from being aligned.
    return CreateWindowEx(0, STATUSCLASSNAME, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// Edit controls: single and multi-line, upper and lower case, password,
// read-only, text limit, the caret and the selection by mouse and keys,
// the clipboard, and scrolling to the caret.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "caret.h"
#include "clipboard.h"
#include "ctl.h"
#include "plat/msgbox.h"
#include "textfield.h"

namespace plat {

namespace {

constexpr size_t kDefaultLimit = 30000;

// A row of the text as painted: where it starts in the text, how long it
// is, and where it stands in the client area.
struct Row {
    size_t start = 0;
    size_t length = 0;
    int y = 0;
};

// The rows of a multi-line text as last laid out, kept between calls: a
// typed character changes one line, and only the lines a change touched are
// laid out again. Each row's y is its index here.
struct LaidOut {
    std::string text;
    int width = -1; // of the formatting rectangle; 0 for no wrapping
    int height = 0;
    HGDIOBJ font = nullptr;
    std::vector<size_t> lineStarts;
    std::vector<size_t> lineRows; // each line's first row
    std::vector<Row> rows;
    int widest = -1; // pixels of the widest row; -1 until measured
};

struct EditState : WindowState {
    LaidOut laidOut;
    TextField field;
    bool modified = false;
    char passwordChar = 0;
    bool hasFormat = false; // EM_SETRECT was given a rectangle
    RECT format{};
    bool focused = false;
    int scrollX = 0;  // pixels of a one-line text scrolled off to the left
    int firstRow = 0; // rows of a multi-line text scrolled off the top
    bool dragging = false;
};

bool multiline(const Window* w)
{
    return w->style & ES_MULTILINE;
}

// A multi-line text that scrolls across instead of standing cut at the
// right edge.
bool scrollsAcross(const Window* w)
{
    return multiline(w) && (w->style & (ES_AUTOHSCROLL | WS_HSCROLL));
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

// One line as painted in a formatting rectangle of that width: broken after
// the last blank that fits, or inside a word longer than the width. Each
// row's start and length within the line.
std::vector<std::pair<size_t, size_t>> wrapped(HDC dc, const std::string& line, int width)
{
    std::vector<std::pair<size_t, size_t>> rows;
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
        rows.emplace_back(start, end - start);
        start = end < line.size() && line[end] == ' ' ? end + 1 : end;
    }
    rows.emplace_back(start, line.size() - start);
    return rows;
}

std::string shownText(const Window* w, const EditState* s)
{
    // A password is painted as its mask characters only.
    return s->passwordChar ? std::string(w->text.size(), s->passwordChar) : w->text;
}

// A one-line field keeps its text two pixels off its left and right edges,
// as the border's light line would otherwise touch the first letter.
constexpr int kFieldMargin = 2;

RECT textRect(HWND hwnd, const EditState* s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    if (s->hasFormat)
        return s->format;
    if (!(GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE) && r.right - r.left > 2 * kFieldMargin)
        InflateRect(&r, -kFieldMargin, 0);
    return r;
}

int lineHeight(HDC dc)
{
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return std::max<int>(tm.tmHeight, 1);
}

// Lays out the lines of `shown` from `from` to `to` (a line's end) after
// the rows already in `out`.
void layLines(HDC dc, const std::string& shown, size_t from, size_t to, int width, LaidOut& out)
{
    const std::string_view text(shown.data(), to);
    for (size_t start = from;;) {
        size_t end = std::min(text.find("\r\n", start), to);
        out.lineStarts.push_back(start);
        out.lineRows.push_back(out.rows.size());
        for (auto [at, n] : wrapped(dc, shown.substr(start, end - start), width))
            out.rows.push_back(Row{start + at, n, static_cast<int>(out.rows.size())});
        if (end >= to)
            return;
        start = end + 2;
    }
}

// Brings the kept rows to `shown`: the lines before the first changed
// character and after the last one keep their rows (those after moved by
// the change's length); the lines between are laid out again.
void relayout(HDC dc, LaidOut& kept, const std::string& shown, int width, int height, HGDIOBJ font)
{
    bool same = kept.width == width && kept.height == height && kept.font == font && !kept.lineStarts.empty();
    if (same && kept.text == shown)
        return;
    LaidOut fresh;
    fresh.width = width;
    fresh.height = height;
    fresh.font = font;
    size_t firstLine = 0;
    size_t keptFrom = kept.lineStarts.size(); // the first old line kept after the change
    size_t to = shown.size();
    if (same) {
        const std::string& old = kept.text;
        size_t common = std::min(old.size(), shown.size());
        size_t prefix =
            static_cast<size_t>(std::mismatch(old.begin(), old.begin() + common, shown.begin()).first - old.begin());
        size_t suffix = 0;
        while (suffix < common - prefix && old[old.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
            ++suffix;
        // The line holding the first change, and the first line whose line
        // break before it lies in the unchanged end.
        const auto& starts = kept.lineStarts;
        firstLine = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), prefix) - starts.begin()) - 1;
        keptFrom = static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), old.size() - suffix + 2) -
                                       starts.begin());
        if (keptFrom < starts.size())
            to = starts[keptFrom] + shown.size() - old.size() - 2;
        fresh.lineStarts.assign(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(firstLine));
        fresh.lineRows.assign(kept.lineRows.begin(), kept.lineRows.begin() + static_cast<std::ptrdiff_t>(firstLine));
        size_t keptRows = firstLine < kept.lineRows.size() ? kept.lineRows[firstLine] : kept.rows.size();
        fresh.rows.assign(kept.rows.begin(), kept.rows.begin() + static_cast<std::ptrdiff_t>(keptRows));
    }
    size_t from = firstLine < kept.lineStarts.size() && same ? kept.lineStarts[firstLine] : 0;
    layLines(dc, shown, from, to, width, fresh);
    if (keptFrom < kept.lineStarts.size()) {
        size_t moved = shown.size() - kept.text.size(); // modulo 2^n: adding moves back as well
        size_t rowShift = fresh.rows.size() - kept.lineRows[keptFrom];
        for (size_t i = keptFrom; i < kept.lineStarts.size(); ++i) {
            fresh.lineStarts.push_back(kept.lineStarts[i] + moved);
            fresh.lineRows.push_back(kept.lineRows[i] + rowShift);
        }
        for (size_t i = kept.lineRows[keptFrom]; i < kept.rows.size(); ++i)
            fresh.rows.push_back(
                Row{kept.rows[i].start + moved, kept.rows[i].length, static_cast<int>(fresh.rows.size())});
    }
    fresh.text = shown;
    kept = std::move(fresh);
}

// The rows of the text in client coordinates, with `firstRow` rows
// scrolled off the top: one for a one-line field, each line and its wrapped
// rows for a multi-line one.
std::vector<Row> layout(HDC dc, const Window* w, EditState* s, const std::string& shown, const RECT& r, int firstRow)
{
    // A one-line field stands its text in the middle of its height.
    if (!multiline(w))
        return {Row{0, shown.size(), r.top + std::max(0, int(r.bottom - r.top) - lineHeight(dc)) / 2}};
    int height = lineHeight(dc);
    relayout(dc, s->laidOut, shown, s->hasFormat ? r.right - r.left : 0, height, w->font);
    std::vector<Row> rows = s->laidOut.rows;
    for (Row& row : rows)
        row.y = r.top + (row.y - firstRow) * height;
    return rows;
}

// The row that holds text position `pos` (the last row of its line when it
// ends one).
size_t rowOf(const std::vector<Row>& rows, size_t pos)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (pos < rows[i].start + rows[i].length || i + 1 == rows.size() || rows[i + 1].start > pos)
            return i;
    return rows.size() - 1;
}

// Where the text of a row starts across: the left of the rectangle less
// what is scrolled off, or as the alignment of a one-line field puts it.
int rowLeft(HDC dc, const Window* w, const EditState* s, const std::string& shown, const Row& row, const RECT& r)
{
    if (multiline(w))
        return r.left - (scrollsAcross(w) ? s->scrollX : 0);
    int width = textfield_width(dc, shown, row.start, row.length);
    if (w->style & ES_CENTER)
        return r.left + std::max(0, (int(r.right - r.left) - width) / 2);
    if (w->style & ES_RIGHT)
        return std::max<int>(r.left, r.right - width);
    return r.left - s->scrollX;
}

// The text position nearest to client point `p`.
size_t positionAt(HDC dc, const Window* w, EditState* s, POINT p)
{
    std::string shown = shownText(w, s);
    RECT r = textRect(w->handle, s);
    std::vector<Row> rows = layout(dc, w, s, shown, r, s->firstRow);
    size_t i = 0;
    while (i + 1 < rows.size() && p.y >= rows[i + 1].y)
        ++i;
    const Row& row = rows[i];
    return textfield_positionAt(dc, shown, row.start, row.length, rowLeft(dc, w, s, shown, row, r), p.x);
}

// A DC of the control with its font, for measuring outside WM_PAINT.
class MeasureDc {
public:
    explicit MeasureDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd))
    {
        old_ = SelectObject(dc_, reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    }
    ~MeasureDc()
    {
        if (old_)
            SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

// The pixels of the widest row of a multi-line text, measured once per
// layout.
int widestRow(HDC dc, const Window* w, EditState* s, const std::string& shown, const RECT& r)
{
    layout(dc, w, s, shown, r, 0);
    LaidOut& laid = s->laidOut;
    if (laid.widest < 0) {
        laid.widest = 0;
        for (const Row& row : laid.rows)
            laid.widest = std::max(laid.widest, textfield_width(dc, shown, row.start, row.length));
    }
    return laid.widest;
}

// Scrolls so that the caret stands inside the rectangle: across for a
// one-line field and a multi-line one that scrolls across, by rows for a
// multi-line one.
void scrollToCaret(HDC dc, const Window* w, EditState* s)
{
    std::string shown = shownText(w, s);
    RECT r = textRect(w->handle, s);
    if (!multiline(w)) {
        if (w->style & (ES_CENTER | ES_RIGHT))
            return;
        int x = textfield_width(dc, shown, 0, s->field.caret());
        int width = std::max<int>(r.right - r.left - 1, 1);
        if (x < s->scrollX)
            s->scrollX = std::max(0, x - width / 4);
        else if (x - s->scrollX > width)
            s->scrollX = x - width + width / 4;
        s->scrollX = std::min(s->scrollX, std::max(0, textfield_width(dc, shown, 0, shown.size()) - width));
        s->scrollX = std::max(s->scrollX, 0);
        return;
    }
    int height = lineHeight(dc);
    int visible = std::max(1, int(r.bottom - r.top) / height);
    std::vector<Row> rows = layout(dc, w, s, shown, r, 0);
    int row = static_cast<int>(rowOf(rows, s->field.caret()));
    if (row < s->firstRow)
        s->firstRow = row;
    else if (row >= s->firstRow + visible)
        s->firstRow = row - visible + 1;
    if (!scrollsAcross(w))
        return;
    const Row& at = rows[static_cast<size_t>(row)];
    int x = textfield_width(dc, shown, at.start, s->field.caret() - at.start);
    int width = std::max<int>(r.right - r.left - 1, 1);
    if (x < s->scrollX)
        s->scrollX = std::max(0, x - width / 4);
    else if (x - s->scrollX > width)
        s->scrollX = x - width + width / 4;
    s->scrollX = std::clamp(s->scrollX, 0, std::max(0, widestRow(dc, w, s, shown, r) - width));
}

// A scroll bar of the field set to the range, page and position, unless it
// shows them already.
void setBar(HWND hwnd, int bar, int last, int page, int position)
{
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &now);
    if (now.nMax == last && now.nPage == static_cast<UINT>(page) && now.nPos == position)
        return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, last, static_cast<UINT>(page), position, 0};
    SetScrollInfo(hwnd, bar, &info, TRUE);
}

// The bars of a multi-line field: down, its rows, the page it shows and
// the first row shown; across, the widest row's pixels, the width shown
// and the pixels scrolled off to the left.
void syncBar(HWND hwnd, HDC dc, const Window* w, EditState* s)
{
    if (!multiline(w) || !(w->style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    RECT r = textRect(hwnd, s);
    std::string shown = shownText(w, s);
    if (w->style & WS_VSCROLL) {
        auto rows = static_cast<int>(layout(dc, w, s, shown, r, 0).size());
        setBar(hwnd, SB_VERT, rows - 1, std::max(1, int(r.bottom - r.top) / lineHeight(dc)), s->firstRow);
    }
    if (w->style & WS_HSCROLL)
        setBar(hwnd, SB_HORZ, widestRow(dc, w, s, shown, r) - 1, std::max<int>(r.right - r.left, 1), s->scrollX);
}

// After the caret moved or the text changed: scrolled to the caret and
// painted again.
void caretMoved(HWND hwnd, EditState* s)
{
    Window* w = wnd_get(hwnd);
    MeasureDc m(hwnd);
    scrollToCaret(m.dc(), w, s);
    syncBar(hwnd, m.dc(), w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// WM_VSCROLL of a multi-line field: by rows, by what it shows, or to the
// thumb; the caret stays where it is.
void scrollRows(HWND hwnd, EditState* s, WPARAM wParam)
{
    Window* w = wnd_get(hwnd);
    MeasureDc m(hwnd);
    RECT r = textRect(hwnd, s);
    auto rows = static_cast<int>(layout(m.dc(), w, s, shownText(w, s), r, 0).size());
    int page = std::max(1, int(r.bottom - r.top) / lineHeight(m.dc()));
    int at = ctl_scrollTarget(hwnd, SB_VERT, wParam, s->firstRow, 1, page, std::max(rows - page, 0));
    if (at < 0)
        return;
    s->firstRow = at;
    syncBar(hwnd, m.dc(), w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// WM_HSCROLL of a multi-line field that scrolls across: by a few pixels,
// by the width shown, or to the thumb; the caret stays where it is.
void scrollAcross(HWND hwnd, EditState* s, WPARAM wParam)
{
    Window* w = wnd_get(hwnd);
    MeasureDc m(hwnd);
    RECT r = textRect(hwnd, s);
    int width = std::max<int>(r.right - r.left, 1);
    int last = std::max(widestRow(m.dc(), w, s, shownText(w, s), r) - width, 0);
    int at = ctl_scrollTarget(hwnd, SB_HORZ, wParam, s->scrollX, std::max(1, lineHeight(m.dc()) / 2), width, last);
    if (at < 0)
        return;
    s->scrollX = at;
    syncBar(hwnd, m.dc(), w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void paint(HWND hwnd, Window* w, EditState* s)
{
    bool plain = IsWindowEnabled(hwnd) && !(w->style & ES_READONLY);
    ControlPaint p(hwnd, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    std::string shown = shownText(w, s);
    RECT r = textRect(hwnd, s);
    bool showSelection = s->focused || (w->style & ES_NOHIDESEL);
    HRGN clip = CreateRectRgnIndirect(&r);
    SelectClipRgn(p.dc(), clip);
    std::vector<Row> rows = layout(p.dc(), w, s, shown, r, s->firstRow);
    for (const Row& row : rows)
        if (row.y + lineHeight(p.dc()) > r.top && row.y < r.bottom)
            textfield_drawRow(p.dc(), rowLeft(p.dc(), w, s, shown, row, r), row.y, shown, row.start, row.length,
                              s->field, showSelection, multiline(w));
    SelectClipRgn(p.dc(), nullptr);
    DeleteObject(clip);
    if (!s->focused)
        return;
    const Row& at = rows[rowOf(rows, s->field.caret())];
    int x = rowLeft(p.dc(), w, s, shown, at, r) + textfield_width(p.dc(), shown, at.start, s->field.caret() - at.start);
    caret_show(hwnd, RECT{x, at.y, x + 1, at.y + lineHeight(p.dc())});
}

void cut(HWND hwnd, Window* w, EditState* s, bool keep)
{
    if (s->field.selStart == s->field.selEnd || s->passwordChar)
        return;
    clip_setText(s->field.selected(w->text));
    if (keep)
        return;
    if (w->style & ES_READONLY)
        MessageBeep(0);
    else if (s->field.erase(w->text, true) == TextField::Changed)
        changed(hwnd, s);
}

void paste(HWND hwnd, Window* w, EditState* s)
{
    if (w->style & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    std::string text = clip_text();
    if (!multiline(w))
        text = text.substr(0, text.find_first_of("\r\n"));
    insert(hwnd, w, s, text);
}

// Ctrl with A, C, X and V come as their control characters.
bool controlChar(HWND hwnd, Window* w, EditState* s, char ch)
{
    switch (ch) {
    case 1:
        s->field.select(w->text, 0, -1);
        return true;
    case 3:
        cut(hwnd, w, s, true);
        return true;
    case 0x18:
        cut(hwnd, w, s, false);
        return true;
    case 0x16:
        paste(hwnd, w, s);
        return true;
    default:
        return false;
    }
}

void typed(HWND hwnd, Window* w, EditState* s, char ch)
{
    if (controlChar(hwnd, w, s, ch))
        return;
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

// Up and Down, Home and End on a row of a multi-line text, PageUp and
// PageDown by what the field shows.
bool rowKey(HWND hwnd, Window* w, EditState* s, WPARAM vk, bool shift)
{
    if (!multiline(w) ||
        (vk != VK_UP && vk != VK_DOWN && vk != VK_HOME && vk != VK_END && vk != VK_PRIOR && vk != VK_NEXT))
        return false;
    if ((vk == VK_HOME || vk == VK_END) && GetKeyState(VK_CONTROL) < 0)
        return false;
    MeasureDc m(hwnd);
    std::string shown = shownText(w, s);
    RECT r = textRect(hwnd, s);
    std::vector<Row> rows = layout(m.dc(), w, s, shown, r, s->firstRow);
    size_t at = rowOf(rows, s->field.caret());
    const Row& row = rows[at];
    if (vk == VK_HOME || vk == VK_END) {
        s->field.place(vk == VK_HOME ? row.start : row.start + row.length, shift);
        return true;
    }
    int page = std::max(1, int(r.bottom - r.top) / lineHeight(m.dc()));
    int step = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -page : page;
    auto to = static_cast<size_t>(std::clamp(static_cast<int>(at) + step, 0, static_cast<int>(rows.size()) - 1));
    int x =
        rowLeft(m.dc(), w, s, shown, row, r) + textfield_width(m.dc(), shown, row.start, s->field.caret() - row.start);
    s->field.place(positionAt(m.dc(), w, s, POINT{x, rows[to].y}), shift);
    return true;
}

void keyDown(HWND hwnd, Window* w, EditState* s, WPARAM vk)
{
    TextField& f = s->field;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (vk) {
    case VK_DELETE:
        if (shift) {
            cut(hwnd, w, s, false);
        } else if (w->style & ES_READONLY) {
            MessageBeep(0);
        } else if (f.erase(w->text, true) == TextField::Changed) {
            changed(hwnd, s);
        }
        break;
    case VK_INSERT:
        if (ctrl)
            cut(hwnd, w, s, true);
        else if (shift)
            paste(hwnd, w, s);
        break;
    default:
        if (!rowKey(hwnd, w, s, vk, shift) && !f.move(w->text, vk, shift, ctrl))
            return;
        break;
    }
    caretMoved(hwnd, s);
}

// A press places the caret (Shift: extends the selection to it), a drag
// selects, a double click selects a word.
void mouse(HWND hwnd, Window* w, EditState* s, UINT message, WPARAM keys, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSEMOVE && (!s->dragging || !(keys & MK_LBUTTON)))
        return;
    size_t at = 0;
    {
        MeasureDc m(hwnd);
        at = positionAt(m.dc(), w, s, p);
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        s->field.place(at, (keys & MK_SHIFT) != 0);
        s->dragging = true;
        SetCapture(hwnd);
        break;
    case WM_LBUTTONDBLCLK:
        s->field.selectWord(w->text, at);
        break;
    case WM_MOUSEMOVE:
        s->field.place(at, true);
        break;
    default:
        break;
    }
    caretMoved(hwnd, s);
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
        s->field.caretAtStart = false;
        s->modified = false;
        s->scrollX = s->firstRow = 0;
        caretMoved(hwnd, s);
        if (!multiline(w)) {
            ctl_notify(hwnd, EN_UPDATE);
            ctl_notify(hwnd, EN_CHANGE);
        }
        return TRUE;
    case EM_GETSEL:
        return s->field.selection(wParam, lParam);
    case EM_SETSEL:
        s->field.select(w->text, static_cast<LPARAM>(static_cast<int>(wParam)), lParam);
        caretMoved(hwnd, s);
        return 0;
    case EM_REPLACESEL:
        insert(hwnd, w, s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        if (IsWindow(hwnd))
            caretMoved(hwnd, s);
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
        return multiline(w) ? s->firstRow : 0;
    case EM_SCROLLCARET:
        caretMoved(hwnd, s);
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
        if (IsWindow(hwnd))
            caretMoved(hwnd, s);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1)
            break;
        keyDown(hwnd, w, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        if (wnd_get(hwnd))
            mouse(hwnd, w, s, message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        mouse(hwnd, w, s, message, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        s->dragging = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_VSCROLL:
        if (multiline(w))
            scrollRows(hwnd, s, wParam);
        return 0;
    case WM_HSCROLL:
        if (scrollsAcross(w))
            scrollAcross(hwnd, s, wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = message == WM_SETFOCUS;
        if (!s->focused)
            caret_hide(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        caret_hide(hwnd);
        break;
    case WM_PAINT:
        paint(hwnd, w, s);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat

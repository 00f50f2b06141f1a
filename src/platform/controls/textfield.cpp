// Editing a text: selection, limit, case and typing.
#include "textfield.h"

#include <algorithm>
#include <cctype>

namespace plat {

// Edits a string that the caller owns and passes to each call; TextField itself keeps the
// selection, the caret's side and the typing rules. insert and erase change the string and leave
// an empty selection where they worked, while select, place, move and selectWord change just the
// selection. Editing relies on selStart <= selEnd <= the text's length, so a caller that changes
// the string by itself must bring the selection back within it. The free functions measure,
// hit-test and draw one row, all by textfield_width.
std::string TextField::converted(std::string s) const
{
    for (char& c : s) {
        // The character functions are undefined for negative values, which a plain char may have.
        auto u = static_cast<unsigned char>(c);
        if (letterCase == Upper)
            c = static_cast<char>(std::toupper(u));
        else if (letterCase == Lower)
            c = static_cast<char>(std::tolower(u));
    }
    return s;
}

TextField::Outcome TextField::insert(std::string& text, const std::string& what)
{
    // One other character refuses the whole insertion: "12a" adds nothing and the selection stays.
    if (digitsOnly &&
        std::any_of(what.begin(), what.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }))
        return Refused;
    // The selected characters make room for the new ones. With a limit of 10, a text of 9 and 4
    // selected, 5 are kept and 5 may come in.
    size_t kept = text.size() - (selEnd - selStart);
    // The text may already be longer than the limit; the test keeps the subtraction from wrapping.
    size_t room = kept < limit ? limit - kept : 0;
    std::string piece = converted(what.substr(0, room));
    // When something is selected the work goes on even with an empty piece, and so deletes the
    // selection.
    if (piece.empty() && selStart == selEnd)
        return what.empty() ? Unchanged : Full;
    text.replace(selStart, selEnd - selStart, piece);
    selStart = selEnd = selStart + piece.size();
    caretAtStart = false;
    // Full can also mean that part of the text went in, so a caller must not take it for an
    // unchanged text.
    return piece.size() < what.size() ? Full : Changed;
}

TextField::Outcome TextField::erase(std::string& text, bool forward)
{
    if (selStart == selEnd) {
        // Without a selection the character to remove is selected first, and one erase below
        // serves both cases. The bounds tests come before the compares, which would otherwise
        // start outside the text.
        if (forward && selEnd < text.size())
            selEnd += (text.compare(selEnd, 2, "\r\n") == 0) ? 2 : 1;
        else if (!forward && selStart > 0)
            selStart -= (selStart >= 2 && text.compare(selStart - 2, 2, "\r\n") == 0) ? 2 : 1;
        else
            return Unchanged;
    }
    text.erase(selStart, selEnd - selStart);
    selEnd = selStart;
    caretAtStart = false;
    return Changed;
}

void TextField::select(const std::string& text, LPARAM start, LPARAM end)
{
    if (start == -1) {
        selStart = selEnd;
        return;
    }
    size_t n = text.size();
    size_t s = std::min(static_cast<size_t>(std::max<LPARAM>(start, 0)), n);
    size_t e = end < 0 ? n : std::min(static_cast<size_t>(end), n);
    // In a text of 10, start 8 and end 3 give a selection from 3 to 8 with the caret at 3; start 0
    // and end -1 select it all.
    selStart = std::min(s, e);
    selEnd = std::max(s, e);
    caretAtStart = e < s;
}

LRESULT TextField::selection(WPARAM startOut, LPARAM endOut) const
{
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(selStart);
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(selEnd);
    // Positions above 65535 do not fit the packed result, but the pointers have been filled by
    // now.
    if (selStart > 0xFFFF || selEnd > 0xFFFF)
        return -1;
    return MAKELRESULT(selStart, selEnd);
}

void TextField::place(size_t pos, bool extend)
{
    // The anchor is read before the ends change. With 3 to 7 selected and the caret at 7,
    // extending to 1 gives 1 to 3 with the caret at 1.
    size_t from = extend ? anchor() : pos;
    selStart = std::min(from, pos);
    selEnd = std::max(from, pos);
    caretAtStart = pos < from;
}

namespace {

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The start of the word before `pos`, or the end of the one after it.
size_t wordStep(const std::string& text, size_t pos, bool forward)
{
    // Forward passes the rest of the word and then the gap: in "ab, cd" it goes from 0 to 4.
    // Backward passes the gap first and then the word, from 4 to 0.
    if (forward) {
        while (pos < text.size() && isWordChar(text[pos]))
            ++pos;
        while (pos < text.size() && !isWordChar(text[pos]))
            ++pos;
        return pos;
    }
    while (pos > 0 && !isWordChar(text[pos - 1]))
        --pos;
    while (pos > 0 && isWordChar(text[pos - 1]))
        --pos;
    return pos;
}

} // namespace

bool TextField::move(const std::string& text, WPARAM vk, bool shift, bool ctrl)
{
    size_t at = caret();
    switch (vk) {
    case VK_LEFT:
        // Without Shift a selection collapses to its left end first.
        if (!shift && selStart != selEnd)
            at = selStart;
        else
            at = ctrl ? wordStep(text, at, false) : at > 0 ? at - 1 : 0;
        break;
    case VK_RIGHT:
        if (!shift && selStart != selEnd)
            at = selEnd;
        else
            at = ctrl ? wordStep(text, at, true) : std::min(at + 1, text.size());
        break;
    case VK_HOME:
        at = 0;
        break;
    case VK_END:
        at = text.size();
        break;
    default:
        return false;
    }
    place(std::min(at, text.size()), shift);
    return true;
}

void TextField::selectWord(const std::string& text, size_t pos)
{
    pos = std::min(pos, text.size());
    size_t start = pos;
    size_t end = pos;
    // On a word character the selection grows both ways; on another one it takes just that
    // character, and at the text's end none.
    if (pos < text.size() && isWordChar(text[pos])) {
        while (start > 0 && isWordChar(text[start - 1]))
            --start;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
    } else if (pos < text.size()) {
        ++end;
    }
    // In "ab  cd" a click on the b selects from 0 to 4, both blanks included.
    while (end < text.size() && text[end] == ' ')
        ++end;
    selStart = start;
    selEnd = end;
    caretAtStart = false;
}

std::string TextField::selected(const std::string& text) const
{
    // Both ends are clamped because substr throws when it starts beyond the text.
    size_t from = std::min(selStart, text.size());
    return text.substr(from, std::min(selEnd, text.size()) - from);
}

int textfield_width(HDC dc, const std::string& text, size_t from, size_t n)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str() + from, static_cast<int>(n), &size);
    return size.cx;
}

size_t textfield_positionAt(HDC dc, const std::string& text, size_t from, size_t n, int x0, int x)
{
    for (size_t i = 0; i < n; ++i) {
        // Each character is split at its middle. With characters 10 wide drawn from 0, x = 4 gives
        // the first position and x = 5 the one after it.
        int mid = x0 + (textfield_width(dc, text, from, i) + textfield_width(dc, text, from, i + 1)) / 2;
        if (x < mid)
            return from + i;
    }
    return from + n;
}

void textfield_drawRow(HDC dc, int x, int y, const std::string& text, size_t from, size_t n, const TextField& f,
                       bool showSelection, bool tabs)
{
    size_t end = from + n;
    // The selection is cut to this row: for a row from 10 to 15 and a selection from 12 to 40, the
    // highlight is 12 to 15. When it is not shown both ends lie at the row's end, so the first
    // piece is the whole row.
    size_t a = showSelection ? std::clamp(f.selStart, from, end) : end;
    size_t b = showSelection ? std::clamp(f.selEnd, from, end) : end;
    if (a == b && tabs) {
        if (n)
            TabbedTextOut(dc, x, y, text.c_str() + from, static_cast<int>(n), 0, nullptr, x);
        return;
    }
    // Each piece is placed by the width of all that stands before it in the row, and an empty
    // piece draws nothing.
    auto piece = [&](size_t p, size_t q) {
        if (q > p)
            TextOut(dc, x + textfield_width(dc, text, from, p - from), y, text.c_str() + p, static_cast<int>(q - p));
    };
    piece(from, a);
    COLORREF color = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    COLORREF back = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    int mode = SetBkMode(dc, OPAQUE);
    piece(a, b);
    // The caller's mode and colours are back before the last piece, which is drawn with them like
    // the first.
    SetBkMode(dc, mode);
    SetTextColor(dc, color);
    SetBkColor(dc, back);
    piece(b, end);
}

} // namespace plat

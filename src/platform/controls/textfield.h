// The editing that edit controls and the edit part of combo boxes share:
// selection, text limit, case conversion and typing.
#pragma once

#include <string>

#include "plat/gdi.h"
#include "plat/wm.h"

namespace plat {

struct TextField {
    enum Case { AsTyped, Upper, Lower };
    size_t selStart = 0;
    size_t selEnd = 0;
    // The caret stands at the start of the selection (it was made leftwards)
    // rather than at its end; the other end is the anchor.
    bool caretAtStart = false;
    size_t limit = 30000;
    Case letterCase = AsTyped;
    bool digitsOnly = false;

    enum Outcome { Changed, Unchanged, Full, Refused };

    std::string converted(std::string s) const;
    // Replaces the selection with `what`, as much of it as the limit lets in.
    Outcome insert(std::string& text, const std::string& what);
    // Backspace (the character before the caret) or Delete (after it), or
    // the selection when there is one. "\r\n" goes as one.
    Outcome erase(std::string& text, bool forward);
    // EM_SETSEL: start -1 removes the selection, end -1 is the end of the text.
    void select(const std::string& text, LPARAM start, LPARAM end);
    // EM_GETSEL: the positions to the two pointers when given, and packed.
    LRESULT selection(WPARAM startOut, LPARAM endOut) const;

    size_t caret() const { return caretAtStart ? selStart : selEnd; }
    size_t anchor() const { return caretAtStart ? selEnd : selStart; }
    // The caret goes to `pos`; with `extend` the selection runs from the
    // anchor to it, else it is empty there.
    void place(size_t pos, bool extend);
    // Left and Right (a word with Ctrl), Home and End on one line of text,
    // Shift extending the selection; false for any other key.
    bool move(const std::string& text, WPARAM vk, bool shift, bool ctrl);
    // The word at `pos` selected (a double click), the blanks after it too.
    void selectWord(const std::string& text, size_t pos);
    // The selected text.
    std::string selected(const std::string& text) const;
};

// How wide text[from, from + n) is drawn in the DC's font.
int textfield_width(HDC dc, const std::string& text, size_t from, size_t n);
// The position in text[from, from + n), drawn from x0, nearest to x.
size_t textfield_positionAt(HDC dc, const std::string& text, size_t from, size_t n, int x0, int x);
// Draws text[from, from + n) at (x, y), the part of the field's selection
// in it highlighted when `showSelection`; `tabs` expands tabs where
// nothing is highlighted.
void textfield_drawRow(HDC dc, int x, int y, const std::string& text, size_t from, size_t n, const TextField& f,
                       bool showSelection, bool tabs);

} // namespace plat

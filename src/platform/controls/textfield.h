// The editing that edit controls and the edit part of combo boxes share:
// selection, text limit, case conversion and typing.
#pragma once

#include <string>

#include "plat/wm.h"

namespace plat {

struct TextField {
    enum Case { AsTyped, Upper, Lower };
    size_t selStart = 0;
    size_t selEnd = 0;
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
};

} // namespace plat

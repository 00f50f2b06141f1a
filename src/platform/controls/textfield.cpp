// Editing a text: selection, limit, case and typing.
#include "textfield.h"

#include <algorithm>
#include <cctype>

namespace plat {

std::string TextField::converted(std::string s) const
{
    for (char& c : s) {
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
    if (digitsOnly &&
        std::any_of(what.begin(), what.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }))
        return Refused;
    size_t kept = text.size() - (selEnd - selStart);
    size_t room = kept < limit ? limit - kept : 0;
    std::string piece = converted(what.substr(0, room));
    if (piece.empty() && selStart == selEnd)
        return what.empty() ? Unchanged : Full;
    text.replace(selStart, selEnd - selStart, piece);
    selStart = selEnd = selStart + piece.size();
    return piece.size() < what.size() ? Full : Changed;
}

TextField::Outcome TextField::erase(std::string& text, bool forward)
{
    if (selStart == selEnd) {
        if (forward && selEnd < text.size())
            selEnd += (text.compare(selEnd, 2, "\r\n") == 0) ? 2 : 1;
        else if (!forward && selStart > 0)
            selStart -= (selStart >= 2 && text.compare(selStart - 2, 2, "\r\n") == 0) ? 2 : 1;
        else
            return Unchanged;
    }
    text.erase(selStart, selEnd - selStart);
    selEnd = selStart;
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
    selStart = std::min(s, e);
    selEnd = std::max(s, e);
}

LRESULT TextField::selection(WPARAM startOut, LPARAM endOut) const
{
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(selStart);
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(selEnd);
    if (selStart > 0xFFFF || selEnd > 0xFFFF)
        return -1;
    return MAKELRESULT(selStart, selEnd);
}

} // namespace plat

// What the package dialogs share: the fixed-width texts of the host's
// package records and the edit fields they are shown in.
#pragma once

#include <cstddef>
#include <string>

#include <plat/windows.h>

// A record's text field: up to its width or a zero, trailing blanks dropped.
std::string package_text(const char* field, size_t width);
template <size_t N> std::string package_text(const char (&field)[N])
{
    return package_text(field, N);
}
// The text into a field of `width`, cut there, the rest filled.
void package_putText(char* field, size_t width, const std::string& text, char fill);
template <size_t N> void package_putText(char (&field)[N], const std::string& text, char fill)
{
    package_putText(field, N, text, fill);
}
std::string package_trimmed(const std::string& text);
// A field's text as typed (at most 73 characters).
std::string package_field(HWND dialog, int id);
void package_selectField(HWND dialog, int id);
// Checks the target UPKO name field when it loses the focus, unless to OK
// (which checks it itself) or Cancel.
void package_checkUpkoNameOnLeave(HWND dialog, int id);

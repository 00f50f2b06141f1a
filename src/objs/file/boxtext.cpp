/*
 * Appends text to a fixed buffer, keeping it terminated and dropping whatever does not fit.
 */
#include "boxtext.h"

#include <cstdarg>
#include <cstring>

#include <plat/text.h>

void BoxText::add(LPCSTR piece)
{
    // One byte is kept for the terminator: at length 2047 nothing more is copied.
    size_t n = strnlen(piece, SIZE - 1 - length_);
    memcpy(text_ + length_, piece, n);
    length_ += n;
    text_[length_] = '\0';
}

void BoxText::addf(LPCSTR format, ...)
{
    char piece[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(piece, format, args);
    va_end(args);
    add(piece);
}

// A text built into a caller's buffer of known size: every part is appended
// as it is (never as a format), and what does not fit is cut.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objhdr.h"

class TextBuf {
public:
    TextBuf(char* buffer, size_t size) : buffer_(buffer), size_(size)
    {
        LOCALASSERT(buffer != nullptr && size > 0);
        buffer_[0] = '\0';
    }

    TextBuf& append(const char* text)
    {
        const size_t room = size_ - 1 - length_;
        const size_t n = std::strlen(text);
        const size_t copied = n < room ? n : room;
        std::memcpy(buffer_ + length_, text, copied);
        length_ += copied;
        buffer_[length_] = '\0';
        cut_ = cut_ || copied < n;
        return *this;
    }
    // A record's text field, which need not be terminated within its size.
    template <size_t N> TextBuf& field(const char (&text)[N])
    {
        char copy[N + 1];
        const size_t n = strnlen(text, N);
        std::memcpy(copy, text, n);
        copy[n] = '\0';
        return append(copy);
    }
    // A formatted part; names and labels enter only as arguments.
    __attribute__((format(printf, 2, 3))) TextBuf& format(const char* pattern, ...)
    {
        char part[RINGSTRING_SIZE];
        va_list args;
        va_start(args, pattern);
        std::vsnprintf(part, sizeof part, pattern, args);
        va_end(args);
        return append(part);
    }
    TextBuf& append(char c)
    {
        const char text[2] = {c, '\0'};
        return append(text);
    }
    // Drops the last n characters.
    void drop(size_t n)
    {
        length_ = n < length_ ? length_ - n : 0;
        buffer_[length_] = '\0';
    }
    int32_t length() const { return static_cast<int32_t>(length_); }
    bool empty() const { return length_ == 0; }
    // True once a part did not fit.
    bool cut() const { return cut_; }
    const char* text() const { return buffer_; }

private:
    char* buffer_;
    size_t size_;
    size_t length_ = 0;
    bool cut_ = false;
};

// An object-bar name (which writes into a buffer of scratch-string size) as
// a text of its own.
struct NameText {
    char text[RINGSTRING_SIZE];
    template <class Namer> NameText(Namer namer, const void* object) { namer(object, text, sizeof text); }
};

// A record's text field, which need not be terminated within its size.
template <size_t N> std::string fieldText(const char (&text)[N])
{
    return std::string(text, text[0] == '\0' ? 0 : strnlen(text, N));
}
// The same, read in place: valid while the record stands. Most fields of
// most records are empty: those are answered without the call.
template <size_t N> std::string_view fieldView(const char (&text)[N])
{
    return std::string_view(text, text[0] == '\0' ? 0 : strnlen(text, N));
}

// A format filled with the arguments, as long as it comes out; names and
// other texts enter only as arguments.
inline std::string formatString(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    // Most texts fit the stack buffer and are formatted once.
    char shortText[256];
    const int length = std::vsnprintf(shortText, sizeof shortText, pattern, args);
    va_end(args);
    std::string text;
    if (length > 0 && static_cast<size_t>(length) < sizeof shortText) {
        text.assign(shortText, static_cast<size_t>(length));
    } else if (length > 0) {
        text.assign(static_cast<size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    }
    va_end(again);
    return text;
}

// The text in a new scratch string, cut to its size.
inline LPSTR scratchText(const std::string& text)
{
    LPSTR out = RingString(0);
    TextBuf(out, RINGSTRING_SIZE).append(text.c_str());
    return out;
}

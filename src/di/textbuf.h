// A text built into a caller's buffer of known size: every part is appended
// as it is (never as a format), and what does not fit is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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
    template <class Namer> NameText(Namer namer, const void* object) { namer(object, text); }
};

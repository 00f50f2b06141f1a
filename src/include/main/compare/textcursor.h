// The one reader of the compare's outside texts (table lines, child lists):
// every byte is taken through it, and nothing is read past the text's end.
#pragma once

#include <cstddef>
#include <string_view>

class KComp_TextCursor {
public:
    explicit KComp_TextCursor(std::string_view text = {}) : text_(text) {}
    void reset(std::string_view text)
    {
        text_ = text;
        at_ = 0;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    // The byte under the cursor; -1 at the end.
    int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(text_[at_]); }
    // The byte before the cursor; -1 at the start.
    int previous() const { return at_ == 0 ? -1 : static_cast<unsigned char>(text_[at_ - 1]); }
    // The byte under the cursor, then moves on; -1 at the end.
    int take()
    {
        const int c = peek();
        if (c >= 0)
            ++at_;
        return c;
    }
    // The bytes from the cursor up to, not including, the first of `stops`
    // or the end; the cursor is left on that byte.
    std::string_view takeUntil(std::string_view stops)
    {
        const size_t from = at_;
        const size_t end = text_.find_first_of(stops, at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
        return text_.substr(from, at_ - from);
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

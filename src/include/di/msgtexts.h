// The texts of a message list or a details window, in order of addition:
// copies in the holder's own space when the copy flag is set, else the
// caller's pointers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <plat/core.h>

#include "objs/ocl.h"

class MessageTexts {
public:
    MessageTexts(int32_t copy, int32_t capacity);
    ~MessageTexts();
    MessageTexts(const MessageTexts&) = delete;
    MessageTexts& operator=(const MessageTexts&) = delete;

    void add(LPCSTR text);
    int32_t count() const { return ocl_size(texts_); }
    LPCSTR at(int32_t index) const { return reinterpret_cast<LPCSTR>(ocl_at(texts_, index)); }

private:
    int32_t copy_;
    OCL texts_;
    std::deque<std::string> space_;
};

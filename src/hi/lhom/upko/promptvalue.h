// What every prompt list of the host interface shares: the question asked
// with the count written as the lists give it, the cells of a free-form
// question, and the next value cut to its width without trailing blanks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "hi/rhprompt.h"
#include "objs/fatal.h"
#include "objs/util.h"

namespace hiprompt {

inline std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(value));
    return text;
}

// The count of a prompt question; 0 unless it succeeded.
inline int32_t counted(uint32_t rc, uint32_t n, int32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = rh_failed(static_cast<int32_t>(rc)) ? 0 : static_cast<int32_t>(n);
    return static_cast<int32_t>(rc);
}

inline int32_t ask(uint32_t prompt, int32_t* count, const char* first = nullptr, const char* second = nullptr)
{
    uint32_t n = 0;
    const uint32_t rc = rhPrompt_query(prompt, &n, first, second);
    return counted(rc, n, count);
}

// The cells of a free-form question: the prompt id and qualifier name, then
// a name and a value per element, RH_PROMPT_FIELD characters each.
class Cells {
public:
    Cells(const char* promptId, const char* qualifier = "") { pair(promptId, qualifier); }
    void pair(const std::string& name, const std::string& value)
    {
        cells_.resize(cells_.size() + 2 * RH_PROMPT_FIELD, '\0');
        char* at = cells_.data() + cells_.size() - 2 * RH_PROMPT_FIELD;
        // Each cell keeps a terminating zero.
        std::memcpy(at, name.data(), std::min<size_t>(name.size(), RH_PROMPT_FIELD - 1));
        std::memcpy(at + RH_PROMPT_FIELD, value.data(), std::min<size_t>(value.size(), RH_PROMPT_FIELD - 1));
    }
    int32_t ask(int32_t* count) const
    {
        uint32_t n = 0;
        const auto elements = static_cast<uint32_t>(cells_.size() / (2 * RH_PROMPT_FIELD) - 1);
        const uint32_t rc = rhPrompt_queryX(elements, cells_.data(), &n);
        return counted(rc, n, count);
    }

private:
    std::vector<char> cells_;
};

// The next value, from its character `from` on, at most `width` characters
// of it, trailing blanks removed.
inline int32_t next(char* text, size_t width, size_t from = 0)
{
    LOCALASSERT(text != nullptr);
    char value[RH_PROMPT_TEXT_SIZE];
    const int32_t rc = rhPrompt_next(value);
    text[0] = '\0';
    if (rc != 0)
        return rc;
    const size_t length = std::strlen(value);
    if (from < length) {
        const size_t n = length - from < width ? length - from : width;
        std::memcpy(text, value + from, n);
        text[n] = '\0';
    }
    util_trimTrailWS(text);
    return 0;
}

// The next value with blanks removed on both sides.
inline std::string nextTrimmed(int32_t* rc)
{
    char value[RH_PROMPT_TEXT_SIZE];
    *rc = rhPrompt_next(value);
    if (*rc != 0)
        return std::string();
    std::string text(value);
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A value the list cannot read: the rest of the reply is dropped.
inline int32_t badValue()
{
    rhPrompt_release();
    return HI_RC_BAD_PROMPT;
}

} // namespace hiprompt

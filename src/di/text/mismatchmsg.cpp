// The message of a mismatch, which the apply and the connect engine leave
// in its record.
#include <algorithm>
#include <cstring>
#include <string>

#include "di/mismatch.h"

namespace {

// A message holds at most this many characters.
constexpr size_t kMismatchMessageMax = 1023;

} // namespace

void mismatch_setMessage(s_mismatch* m, const std::string& text)
{
    const size_t size = std::min(text.size(), kMismatchMessageMax);
    // The list writer that owns the record frees its message.
    char* copy = new char[size + 1];
    std::memcpy(copy, text.data(), size);
    copy[size] = '\0';
    delete[] m->message;
    m->message = copy;
}

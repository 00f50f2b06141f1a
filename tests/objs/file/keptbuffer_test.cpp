#include "keptbuffer.h"

#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <cstdint>

namespace {

// Whether the sanitizer would report an access to the byte; always false
// without it.
bool closed(const uint8_t* byte)
{
#if defined(__SANITIZE_ADDRESS__)
    return __asan_address_is_poisoned(byte) != 0;
#else
    (void)byte;
    return false;
#endif
}

// A buffer keeps its bytes from one taker to the next, and is open to
// access exactly as far as each taker asked, and not at all between takers.
TEST(KeptBuffer, KeepsItsBytesAndIsOpenOnlyAsFarAsItsTakerAsked)
{
    constexpr uint32_t kSize = 4096;
    // Kept for the process, as the reader's are.
    static KeptBuffer buffer(kSize);
    const struct {
        uint32_t reach;
        uint32_t open;
    } takes[] = {{100, 100}, {kSize, kSize}, {0, 0}, {kSize + 1, kSize}, {8, 8}, {UINT32_MAX, kSize}};
    uint8_t* first = nullptr;
    uint8_t last = 0;
    for (const auto& t : takes) {
        SCOPED_TRACE(t.reach);
        uint8_t* bytes = buffer.take(t.reach);
        if (first == nullptr)
            first = bytes;
        EXPECT_EQ(bytes, first);
        if (t.open > 0) {
            EXPECT_FALSE(closed(bytes));
            EXPECT_FALSE(closed(bytes + t.open - 1));
        }
#if defined(__SANITIZE_ADDRESS__)
        if (t.open < kSize) {
            EXPECT_TRUE(closed(bytes + t.open));
            EXPECT_TRUE(closed(bytes + kSize - 1));
        }
#endif
        if (t.open > 0) {
            if (last != 0) {
                EXPECT_EQ(bytes[0], last) << "as the last taker left it";
            }
            last = static_cast<uint8_t>(t.reach % 251 + 1);
            bytes[0] = last;
        }
        buffer.giveBack();
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_TRUE(closed(bytes));
        EXPECT_TRUE(closed(bytes + kSize - 1));
#endif
    }
}

} // namespace

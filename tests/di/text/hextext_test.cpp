#include "hextext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The digits are written two at a time from the end: odd and even counts,
// a minimum below, at and above what the value needs, and the widest value.
TEST(HexText, AValueTakesTheDigitsItNeedsAndAtLeastTheMinimum)
{
    struct Case {
        uint32_t value;
        int32_t minimum;
        const char* text;
    };
    const Case cases[] = {
        {0x0, 1, "0"},           {0x0, 4, "0000"},          {0xF, 1, "F"},
        {0x10, 1, "10"},         {0xABC, 2, "ABC"},         {0xABC, 4, "0ABC"},
        {0x1A0, 2, "1A0"},       {0x7, 3, "007"},           {0x12345, 4, "12345"},
        {0x123456, 1, "123456"}, {0xFEDCBA9, 1, "FEDCBA9"}, {0xFFFFFFFF, 2, "FFFFFFFF"},
        {0x5, 9, "00000005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexText(c.value, c.minimum), c.text) << c.value << " " << c.minimum;
        char out[9] = "xxxxxxxx";
        const char* end = hexDigits(out, c.value, c.minimum);
        EXPECT_EQ(std::string(static_cast<const char*>(out), end), c.text) << c.value << " " << c.minimum;
    }
}

} // namespace

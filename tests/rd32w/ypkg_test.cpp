#include "ypkg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

unsigned headerSum(const t_ypkg& p)
{
    unsigned sum = 0;
    for (uint32_t i = 0; i < t_yhdr::size; ++i)
        sum += p.header()[i];
    return sum % 256;
}

// The header's words land at their offsets, little-endian, and the checksum
// byte makes the 256 bytes sum to 0.
struct HeaderCase {
    uint32_t body, type, flags, seq;
    uint8_t checksum; // worked out by hand from the bytes below
};

class HeaderLayout : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLayout, WordsAndChecksum)
{
    const HeaderCase c = GetParam();
    t_ypkg p(c.body);
    p.exp();
    p.setType(c.type);
    p.setFlags(c.flags);
    p.setSeqNo(c.seq);
    p.setChecksum();
    const uint8_t* h = p.header();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h), 4), "zvtq");
    EXPECT_EQ(yget32(h + 4), c.body + 256);
    EXPECT_EQ(h[4], static_cast<uint8_t>(c.body + 256));
    EXPECT_EQ(yget32(h + 16), c.type);
    EXPECT_EQ(h[16], static_cast<uint8_t>(c.type));
    EXPECT_EQ(yget32(h + 12), c.flags);
    EXPECT_EQ(yget32(h + 20), c.seq);
    EXPECT_EQ(h[8], c.checksum);
    EXPECT_EQ(h[9] | h[10] | h[11], 0);
    EXPECT_EQ(headerSum(p), 0u);
    EXPECT_EQ(p.imp(), 0);
    EXPECT_EQ(p.getState(), t_ypkg::imported);
}

// "zvtq" = 7A 76 74 71, summing to 0x1D5 (low byte D5).
INSTANTIATE_TEST_SUITE_P(Cases, HeaderLayout,
                         ::testing::Values(
                             // D5 + (256 = 00 01) + 64 (100) = 0x13A; 0x100 - 0x3A = 0xC6
                             HeaderCase{0, 100, 0, 0, 0xC6},
                             // D5 + (264 = 08 01) + 01 + 65 (101) + 07 = 0x14B; 0x100 - 0x4B = 0xB5
                             HeaderCase{8, 101, 1, 7, 0xB5},
                             // D5 + (0x10200 = 00 02 01) + (300 = 2C 01) + FF FF FF FF = 0x501;
                             // 0x100 - 0x01 = 0xFF
                             HeaderCase{0x10100, 300, 0, 0xFFFFFFFF, 0xFF}));

TEST(HeaderImport, MagicIsTestedBeforeChecksum)
{
    t_ypkg p(4);
    p.exp();
    p.setChecksum();
    uint8_t raw[256];
    std::memcpy(raw, p.header(), sizeof raw);

    // Wrong magic but a sum of 0: 'z' down one, a reserved byte up one.
    raw[0] -= 1;
    raw[100] += 1;
    t_ypkg bad(0);
    bad.setHeader(raw);
    EXPECT_EQ(bad.imp(), t_ypkg::impMagic);
    EXPECT_EQ(bad.getState(), t_ypkg::exported);

    raw[0] += 1;
    bad.setHeader(raw);
    EXPECT_EQ(bad.imp(), t_ypkg::impChecksum);
    EXPECT_EQ(bad.getState(), t_ypkg::exported);

    raw[100] -= 1;
    bad.setHeader(raw);
    EXPECT_EQ(bad.imp(), 0);
}

TEST(HeaderImport, ExportWritesTheMagicOnlyOnce)
{
    t_ypkg p(0);
    p.exp();
    uint8_t raw[256] = {};
    std::memcpy(raw, p.header(), sizeof raw);
    raw[0] = 'Z';
    p.setHeader(raw); // exported again, with a damaged magic
    p.exp();
    EXPECT_EQ(p.header()[0], 'Z');
}

TEST(ImportTexts, KnownCodesAndNumbers)
{
    EXPECT_STREQ(t_ypkg::impText(0), "OK");
    EXPECT_STREQ(t_ypkg::impText(200), "c_imp_no_data");
    EXPECT_STREQ(t_ypkg::impText(201), "c_imp_magic");
    EXPECT_STREQ(t_ypkg::impText(202), "c_imp_chksum");
    EXPECT_STREQ(t_ypkg::impText(-10), "-10");
}

TEST(Body, ByteAtStopsAtTheEnd)
{
    t_ypkg empty(0);
    EXPECT_EQ(empty.getTotalLength(), 256u);
    EXPECT_EQ(empty.byteAt(0), nullptr);

    t_ypkg p(3);
    char extra[2] = {'x', 'y'};
    p.append(extra, 2);
    EXPECT_EQ(p.getLength(), 5u);
    EXPECT_EQ(p.getTotalLength(), 261u);
    ASSERT_NE(p.byteAt(2), nullptr);
    EXPECT_EQ(*p.byteAt(2), 0);
    EXPECT_EQ(p.byteAt(3), reinterpret_cast<uint8_t*>(extra));
    EXPECT_EQ(p.byteAt(4), reinterpret_cast<uint8_t*>(extra + 1));
    EXPECT_EQ(p.byteAt(5), nullptr);
}

int collect(void* context, uint8_t* bytes, uint32_t count)
{
    static_cast<std::vector<std::string>*>(context)->emplace_back(reinterpret_cast<char*>(bytes), count);
    return 0;
}

int stopAtSecond(void* context, uint8_t*, uint32_t)
{
    return ++*static_cast<int*>(context) == 2 ? 42 : 0;
}

TEST(Body, ForEachSegmentCutsSkipsAndStops)
{
    t_ypkg p(0); // an owned segment of no bytes first: skipped
    char a[] = "abcd", b[] = "efg";
    p.append(a, 4);
    p.append(b, 3);

    std::vector<std::string> seen;
    EXPECT_EQ(p.forEachSegment(collect, &seen, 2), 0);
    EXPECT_EQ(seen, std::vector<std::string>({"ab"}));

    seen.clear();
    EXPECT_EQ(p.forEachSegment(collect, &seen, 6), 0);
    EXPECT_EQ(seen, std::vector<std::string>({"abcd", "ef"}));

    int calls = 0;
    EXPECT_EQ(p.forEachSegment(stopAtSecond, &calls, 100), 42);
    EXPECT_EQ(calls, 2);
}

TEST(Body, ReserveKeepsARoomyFirstSegment)
{
    t_ypkg p(100);
    uint8_t* first = p.byteAt(0);
    p.reserve(10);
    EXPECT_EQ(p.byteAt(0), first);
    EXPECT_EQ(p.getLength(), 100u);
}

TEST(Body, ReserveReplacesOwnedAndKeepsBorrowedSegments)
{
    t_ypkg p(100);
    char borrowed[5] = "1234";
    p.append(borrowed, 4);
    t_ypkg view(p);
    p.reserve(200);
    EXPECT_EQ(p.getLength(), 204u);
    EXPECT_EQ(view.getLength(), 204u);
    EXPECT_EQ(p.getTotalLength(), 460u);
    EXPECT_EQ(view.byteAt(0), p.byteAt(0));
    EXPECT_EQ(p.byteAt(200), reinterpret_cast<uint8_t*>(borrowed));
    EXPECT_EQ(p.contiguous(200), p.byteAt(0));
    EXPECT_EQ(p.contiguous(201), nullptr);
}

TEST(Views, ShareStateAndHeader)
{
    t_ypkg p(8);
    t_ypkg v1(p);
    t_ypkg v2(v1);
    v2.exp();
    EXPECT_EQ(p.getState(), t_ypkg::exported);
    EXPECT_EQ(v1.getState(), t_ypkg::exported);
    p.setType(77);
    EXPECT_EQ(v2.getType(), 77u);
    v1.setChecksum();
    EXPECT_EQ(v2.imp(), 0);
    EXPECT_EQ(p.getState(), t_ypkg::imported);
}

TEST(Views, HeadGoesFirstAndTheLastFrees)
{
    // Under the address sanitizer a leak or a double free of the header or
    // of a segment fails this test; the borrowed bytes live on the stack.
    char borrowed[3] = {1, 2, 3};
    auto* head = new t_ypkg(16);
    head->append(borrowed, 3);
    auto* second = new t_ypkg(*head);
    auto* third = new t_ypkg(*second);
    delete head;
    second->setType(5);
    EXPECT_EQ(third->getType(), 5u);
    auto* fourth = new t_ypkg(*third); // links in behind the new head's list
    delete second;
    delete fourth;
    EXPECT_EQ(*third->byteAt(16), 1);
    delete third;
    EXPECT_EQ(borrowed[2], 3);
}

} // namespace

#include "ycrypt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "plat/clock.h"

namespace {

// The Magma key ffeeddcc...fcfdfeff as eight words, most significant first.
constexpr uint32_t magmaKey[8] = {0xffeeddcc, 0xbbaa9988, 0x77665544, 0x33221100,
                                  0xf0f1f2f3, 0xf4f5f6f7, 0xf8f9fafb, 0xfcfdfeff};

// Our S-boxes are those of GOST R 34.12-2015, whose published example
// enciphers the block fedcba98 76543210 under this key to 4ee901e5 c2d8ca3d.
// N1 takes the first key word, so it is the low half; E returns the high
// half in O1.
TEST(Cipher, BlockFunctionMatchesTheKnownExample)
{
    t_crypt c(magmaKey);
    uint32_t o0 = 0, o1 = 0;
    c.block(0x76543210, 0xfedcba98, o0, o1);
    EXPECT_EQ(o1, 0x4ee901e5u);
    EXPECT_EQ(o0, 0xc2d8ca3du);
}

// Each byte is xored with the low byte of O1 of the block of the register,
// and the cipher byte then replaces the register's low byte of R1.
TEST(Cipher, FeedbackThroughTheRegister)
{
    uint8_t text[3] = {0x00, 0x5A, 0xFF};
    t_crypt c(magmaKey);
    c.encipher(text, 3);

    t_crypt e(magmaKey);
    uint32_t r1 = t_crypt::initialR1, o0, o1;
    const uint8_t plain[3] = {0x00, 0x5A, 0xFF};
    for (int i = 0; i < 3; ++i) {
        e.block(t_crypt::initialR0, r1, o0, o1);
        EXPECT_EQ(text[i], static_cast<uint8_t>(plain[i] ^ (o1 & 0xFF))) << i;
        r1 = (r1 & 0xFFFFFF00u) | text[i];
    }
}

TEST(Cipher, RegisterCarriesOverCalls)
{
    const std::string plain = "the agent key protects this";
    std::string once = plain, twice = plain, fresh = plain;
    auto b = [](std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); };

    t_crypt one(magmaKey), two(magmaKey);
    EXPECT_EQ(one.encipher(b(once), static_cast<int>(once.size())), static_cast<int>(once.size()));
    two.encipher(b(twice), 10);
    two.encipher(b(twice) + 10, static_cast<int>(twice.size()) - 10);
    EXPECT_EQ(once, twice);

    t_crypt first(magmaKey), second(magmaKey);
    first.encipher(b(fresh), 10);
    second.encipher(b(fresh) + 10, static_cast<int>(fresh.size()) - 10);
    EXPECT_EQ(fresh.substr(0, 10), once.substr(0, 10));
    EXPECT_NE(fresh.substr(10), once.substr(10));

    t_crypt back(magmaKey);
    back.decipher(b(once), static_cast<int>(once.size()));
    EXPECT_EQ(once, plain);
}

// The bytes of the byte-wise feedback, one block per byte, as the cipher
// ran before it kept the blocks of a run.
std::vector<uint8_t> byteWise(std::vector<uint8_t> data, bool encipher)
{
    t_crypt reference(magmaKey);
    uint32_t r1 = t_crypt::initialR1, o0 = 0, o1 = 0;
    for (uint8_t& byte : data) {
        reference.block(t_crypt::initialR0, r1, o0, o1);
        const uint8_t in = byte;
        byte = static_cast<uint8_t>(in ^ (o1 & 0xFF));
        r1 = (r1 & 0xFFFFFF00u) | (encipher ? byte : in);
    }
    return data;
}

// Random data of many lengths, in random pieces: the bytes both ways are
// those of the byte-wise feedback, and deciphering gives the data back.
TEST(Cipher, WholeRunsGiveTheBytesOfTheByteWiseFeedback)
{
    std::mt19937 random(20261228);
    for (const size_t length : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{257}, size_t{100000}}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> plain(length);
        for (uint8_t& byte : plain)
            byte = static_cast<uint8_t>(random());
        for (const bool encipher : {true, false}) {
            std::vector<uint8_t> run = plain;
            t_crypt cipher(magmaKey);
            for (size_t at = 0; at < length;) {
                const size_t piece = std::min<size_t>(length - at, 1 + random() % 5000);
                if (encipher)
                    cipher.encipher(run.data() + at, static_cast<int>(piece));
                else
                    cipher.decipher(run.data() + at, static_cast<int>(piece));
                at += piece;
            }
            EXPECT_EQ(run, byteWise(plain, encipher));
            if (encipher) {
                t_crypt back(magmaKey);
                back.decipher(run.data(), static_cast<int>(run.size()));
                EXPECT_EQ(run, plain);
            }
        }
    }
}

TEST(Keys, TextFormsReadBack)
{
    t_crypt c;
    c.keyFromText("1234");
    uint32_t k[8];
    c.getKey(k);
    EXPECT_EQ(k[0], 0x12340000u);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(k[i], 0u) << i;

    // Separators and case do not matter.
    c.keyFromText("ab-CD ef:01 23456789 x");
    c.getKey(k);
    EXPECT_EQ(k[0], 0xABCDEF01u);
    EXPECT_EQ(k[1], 0x23456789u);

    char text[t_crypt::keyTextSize];
    t_crypt full(magmaKey);
    EXPECT_STREQ(full.keyText(text), "FFEEDDCC BBAA9988 77665544 33221100 F0F1F2F3 F4F5F6F7 F8F9FAFB FCFDFEFF");
    full.truncateKey();
    EXPECT_STREQ(full.keyText(text), "FFEEDDCC BB000000");
    t_crypt back;
    back.keyFromText(text);
    back.getKey(k);
    EXPECT_EQ(k[0], 0xFFEEDDCCu);
    EXPECT_EQ(k[1], 0xBB000000u);
    EXPECT_EQ(k[2], 0u);
}

TEST(Keys, BytesCountFromTheTopOfEachWord)
{
    t_crypt c(magmaKey);
    EXPECT_EQ(c.keyByte(0), 0xff);
    EXPECT_EQ(c.keyByte(3), 0xcc);
    EXPECT_EQ(c.keyByte(4), 0xbb);
    EXPECT_EQ(c.keyByte(31), 0xff);
    EXPECT_EQ(c.keyByte(30), 0xfe);
    EXPECT_EQ(c.keyByte(40), c.keyByte(31));
}

TEST(Keys, FromFileReadsTheFirstLine)
{
    const auto path = std::filesystem::temp_directory_path() / ("ycrypt_key_" + std::to_string(getpid()));
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("00000001 00000002\nFFFFFFFF\n", f);
        std::fclose(f);
    }
    t_crypt c;
    c.keyFromFile(path.c_str());
    uint32_t k[8];
    c.getKey(k);
    EXPECT_EQ(k[0], 1u);
    EXPECT_EQ(k[1], 2u);
    EXPECT_EQ(k[2], 0u);
    std::filesystem::remove(path);

    c.keyFromFile(path.c_str());
    c.getKey(k);
    EXPECT_EQ(k[0], 0u);
}

// Keys made in the same second from the same seed must not be the same key.
TEST(Keys, GeneratedKeysCannotBeFoundFromTheSeedAndTheSecond)
{
    plat_useVirtualClock(0);
    plat_setVirtualWallClock(1700000000000);
    t_crypt a, b;
    a.generateKey(7);
    b.generateKey(7);
    plat_useRealClock();
    uint32_t ka[8], kb[8];
    a.getKey(ka);
    b.getKey(kb);
    EXPECT_NE(std::memcmp(ka, kb, sizeof ka), 0);
}

// Whether the key's words lie anywhere in the bytes, as the object keeps them.
bool holdsKey(const unsigned char* bytes, size_t size, const uint32_t (&key)[8])
{
    for (uint32_t word : key)
        for (size_t at = 0; at + sizeof word <= size; ++at)
            if (std::memcmp(bytes + at, &word, sizeof word) == 0)
                return true;
    return false;
}

// A dying cipher leaves nothing of its key in the memory it used.
TEST(Keys, TheDestructorWipesTheKey)
{
    alignas(t_crypt) unsigned char storage[sizeof(t_crypt)];
    auto* c = new (storage) t_crypt(magmaKey);
    ASSERT_TRUE(holdsKey(storage, sizeof storage, magmaKey));
    c->~t_crypt();
    EXPECT_FALSE(holdsKey(storage, sizeof storage, magmaKey));
}

} // namespace

#include "io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <plat/fileview.h>

#include "objs/file.h"
#include "support/objs_start_fixture.h"

namespace {

class Io : public kwbtest::ObjsStartedTest {
protected:
    // A file of size bytes, byte i holding i * 7 + 1, opened for reading.
    HFILE openPattern(uint32_t size)
    {
        std::string bytes(size, '\0');
        for (uint32_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + 1);
        path_ = root() + "/pattern.kwb";
        writeFile(path_, bytes);
        OFSTRUCT info;
        return file_OpenFile(path_.c_str(), &info, OF_READ);
    }

    static bool holdsPattern(const uint8_t* bytes, uint32_t at, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (bytes[i] != static_cast<uint8_t>((at + i) * 7 + 1))
                return false;
        return true;
    }

    std::string path_;
};

// Takes that the buffer holds, takes that straddle a refill, and the answer
// at the end: every byte comes in order, a take longer than what is left
// fails, and the file counts as read only once its last byte is taken. A
// file larger than the buffer is read through a view of it, stretch by
// stretch of four buffers; while another view is open it is read through
// the buffer, refill by refill.
TEST_F(Io, TakesComeInOrderAcrossRefillsAndTheEndIsKnown)
{
    const uint32_t size = 9 * IO_BUFFER_SIZE + IO_BUFFER_SIZE / 2 + 3;
    struct Case {
        const char* name;
        uint32_t step;
        uint32_t stopShortBy; // bytes left untaken at the end
    } cases[] = {
        {"records of 12 bytes", 12, 0},
        {"odd takes straddling each refill", 4093, 0},
        {"a take of the whole buffer", IO_BUFFER_SIZE, 0},
        {"the last byte left untaken", 12, 1},
    };
    for (bool viewed : {true, false}) {
        SCOPED_TRACE(viewed ? "through a view" : "through the buffer");
        const std::string other = root() + "/other.kwb";
        writeFile(other, "another view");
        OFSTRUCT info;
        HFILE otherFile = file_OpenFile(other.c_str(), &info, OF_READ);
        const uint8_t* otherView = viewed ? nullptr : plat_openFileView(otherFile, 12);
        ASSERT_EQ(otherView == nullptr, viewed);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HFILE file = openPattern(size);
            ASSERT_NE(file, HFILE_ERROR);
            ASSERT_TRUE(io_openRead(file));
            const uint32_t want = size - c.stopShortBy;
            uint32_t at = 0;
            while (at < want) {
                uint32_t n = std::min(c.step, want - at);
                const uint8_t* bytes = io_take(n);
                ASSERT_NE(bytes, nullptr) << "at " << at;
                ASSERT_TRUE(holdsPattern(bytes, at, n)) << "at " << at;
                at += n;
            }
            if (c.stopShortBy > 0) {
                EXPECT_EQ(io_take(c.stopShortBy + 1), nullptr) << "longer than what is left";
            }
            bool cut = true;
            EXPECT_EQ(io_closeRead(&cut), c.stopShortBy == 0);
            EXPECT_FALSE(cut);
            EXPECT_EQ(file_lclose(file), 0);
        }
        if (otherView != nullptr) {
            EXPECT_TRUE(plat_closeFileView(otherView));
        }
        EXPECT_EQ(file_lclose(otherFile), 0);
    }
}

// Another program cuts the file short while it is read through its view:
// the takes go on over zeros, and the close tells the file was cut.
TEST_F(Io, AFileCutShortWhileItIsReadIsTold)
{
    const uint32_t size = 2 * IO_BUFFER_SIZE;
    HFILE file = openPattern(size);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_TRUE(io_openRead(file));
    const uint8_t* first = io_take(100);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(holdsPattern(first, 0, 100));
    ASSERT_EQ(::truncate(path_.c_str(), IO_BUFFER_SIZE), 0);
    const uint8_t* kept = io_take(IO_BUFFER_SIZE - 100);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(holdsPattern(kept, 100, IO_BUFFER_SIZE - 100));
    const uint8_t* lost = io_take(IO_BUFFER_SIZE);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(std::count(lost, lost + IO_BUFFER_SIZE, 0), IO_BUFFER_SIZE);
    bool cut = false;
    EXPECT_TRUE(io_closeRead(&cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(file_lclose(file), 0);
}

TEST_F(Io, NothingIsTakenPastTheEndOfTheFile)
{
    HFILE file = openPattern(20);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_TRUE(io_openRead(file));
    const uint8_t* bytes = io_take(20);
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(holdsPattern(bytes, 0, 20));
    EXPECT_EQ(io_take(1), nullptr);
    uint8_t copy[4];
    EXPECT_EQ(io_read(copy, 4), -1);
    EXPECT_NE(io_take(0), nullptr) << "an empty take still succeeds at the end";
    EXPECT_TRUE(io_closeRead());
    EXPECT_EQ(file_lclose(file), 0);

    file = openPattern(0);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_TRUE(io_openRead(file));
    EXPECT_EQ(io_take(1), nullptr);
    EXPECT_TRUE(io_closeRead()) << "an empty file is read whole";
    EXPECT_EQ(file_lclose(file), 0);
}

} // namespace

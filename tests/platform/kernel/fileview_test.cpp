#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "host_files.h"
#include "plat/fileview.h"
#include "plat/kernel.h"
#include "support/one_processor.h"
#include "support/platform_root_fixture.h"

namespace {

class FileView : public kwbtest::PlatformRootTest {
protected:
    static constexpr size_t kPage = 4096;

    // `size` bytes, byte i holding i % 251 + 1 (never zero).
    static std::string pattern(size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i % 251 + 1);
        return bytes;
    }

    // A file of the bytes, opened for reading.
    HFILE openBytes(const std::string& name, const std::string& bytes)
    {
        path_ = root() + "/" + name;
        kwbtest::writeHostFile(path_, bytes);
        OFSTRUCT info;
        return OpenFile(path_.c_str(), &info, OF_READ);
    }

    HFILE openPattern(const std::string& name, size_t size) { return openBytes(name, pattern(size)); }

    static uint8_t expected(size_t i) { return static_cast<uint8_t>(i % 251 + 1); }

    std::string path_;
};

// Another program truncates the file while its view is open: the bytes
// that stay read as before, those lost read as zeros instead of ending the
// process, and the close tells the view was cut.
TEST_F(FileView, AFileCutShortUnderItsViewReadsZerosAndTheCloseSaysSo)
{
    const size_t size = 5 * kPage + 123;
    HFILE f = openPattern("cut.kwb", size);
    ASSERT_NE(f, HFILE_ERROR);
    const uint8_t* view = plat_openFileView(f, size);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], expected(0));
    EXPECT_EQ(view[size - 1], expected(size - 1));
    EXPECT_EQ(plat_openFileView(f, size), nullptr) << "one view at a time";

    ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(2 * kPage + 10)), 0);
    EXPECT_EQ(view[2 * kPage + 9], expected(2 * kPage + 9)) << "a byte that stays";
    EXPECT_EQ(view[4 * kPage + 1], 0) << "a lost page";
    EXPECT_EQ(view[size - 1], 0) << "the pages after it";
    EXPECT_EQ(view[3 * kPage - 1], 0) << "a lost page before the one first touched";
    EXPECT_FALSE(plat_closeFileView(view));
    EXPECT_EQ(_lclose(f), 0);

    // The next view starts whole.
    f = openPattern("whole.kwb", 3 * kPage);
    ASSERT_NE(f, HFILE_ERROR);
    view = plat_openFileView(f, 3 * kPage);
    ASSERT_NE(view, nullptr);
    uint64_t sum = 0;
    for (size_t i = 0; i < 3 * kPage; ++i)
        sum += view[i] == expected(i) ? 0 : 1;
    EXPECT_EQ(sum, 0u);
    EXPECT_TRUE(plat_closeFileView(view));
    EXPECT_FALSE(plat_closeFileView(view)) << "closed already";
    EXPECT_EQ(_lclose(f), 0);
}

// A large view is mapped ahead of its reader where the process may run on
// more than one processor. Read in order, the pages passed given back, it
// holds the file's bytes; cut short while it is mapped ahead, it reads
// zeros from the cut on and the close says so; on one processor alike.
TEST_F(FileView, ALargeViewReadsAsTheFileAlsoWhenCutShortWhileMappedAhead)
{
    const size_t size = (size_t{24} << 20) + 123;
    const size_t cutAt = (size_t{13} << 20) + 5;
    const std::string bytes = pattern(size);
    for (bool one : {false, true}) {
        SCOPED_TRACE(one ? "one processor" : "more");
        std::optional<kwbtest::OneProcessor> processor;
        if (one) {
            ASSERT_TRUE(processor.emplace().bound());
        }
        for (bool cut : {false, true}) {
            SCOPED_TRACE(cut ? "cut short" : "whole");
            HFILE f = openBytes("large.kwb", bytes);
            ASSERT_NE(f, HFILE_ERROR);
            const uint8_t* view = plat_openFileView(f, size);
            ASSERT_NE(view, nullptr);
            if (cut) {
                ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(cutAt)), 0);
            }
            std::string want = bytes;
            if (cut)
                std::fill(want.begin() + cutAt, want.end(), '\0');
            // A mebibyte at a time, as the reader takes its stretches.
            size_t wrong = 0;
            for (size_t at = 0; at < size; at += size_t{1} << 20) {
                const size_t n = std::min(size - at, size_t{1} << 20);
                wrong += std::memcmp(view + at, want.data() + at, n) == 0 ? 0 : 1;
                plat_doneWithFileView(view, at + n);
            }
            EXPECT_EQ(wrong, 0u);
            EXPECT_EQ(plat_closeFileView(view), cut ? FALSE : TRUE);
            EXPECT_EQ(_lclose(f), 0);
        }
    }
}

TEST_F(FileView, NoViewOfAnEmptyFileOrAHandleThatIsNoFile)
{
    HFILE f = openPattern("empty.kwb", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(plat_openFileView(f, 0), nullptr);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(plat_openFileView(f, 10), nullptr) << "closed";
    EXPECT_EQ(plat_openFileView(HFILE_ERROR, 10), nullptr);
}

// A page lost under another mapping of the same process.
void touchALostPageElsewhere(const std::string& path)
{
    auto* bytes = static_cast<volatile uint8_t*>(
        ::mmap(nullptr, 2 * 4096, PROT_READ, MAP_PRIVATE, ::open(path.c_str(), O_RDONLY), 0));
    if (::truncate(path.c_str(), 0) == 0)
        (void)bytes[4096];
}

// The guard takes the faults of its view alone: a lost page of another
// mapping goes to the handler that stood before the view opened, or, with
// none, ends the process, as does the signal sent.
TEST_F(FileView, AFaultOutsideTheViewGoesWhereItWentBefore)
{
    const std::string other = root() + "/other.kwb";
    for (bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "a handler stood before" : "none stood before");
        kwbtest::writeHostFile(other, std::string(2 * kPage, 'x'));
        EXPECT_DEATH(
            {
                if (handled) {
                    struct sigaction before {};
                    before.sa_flags = SA_SIGINFO;
                    before.sa_sigaction = [](int, siginfo_t*, void*) {
                        static const char said[] = "the handler before\n";
                        (void)!::write(2, said, sizeof said - 1);
                        ::_exit(3);
                    };
                    ::sigaction(SIGBUS, &before, nullptr);
                }
                HFILE f = openPattern("viewed.kwb", 2 * kPage);
                if (plat_openFileView(f, 2 * kPage) != nullptr)
                    touchALostPageElsewhere(other);
            },
            handled ? "the handler before" : "");
    }
    HFILE f = openPattern("viewed.kwb", 2 * kPage);
    ASSERT_NE(f, HFILE_ERROR);
    const uint8_t* view = plat_openFileView(f, 2 * kPage);
    ASSERT_NE(view, nullptr);
    EXPECT_DEATH(::raise(SIGBUS), "");
    EXPECT_TRUE(plat_closeFileView(view));
    EXPECT_EQ(_lclose(f), 0);
}

} // namespace

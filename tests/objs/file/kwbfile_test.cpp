/*
 * Writes, reads, seeks and probes compressed configuration containers, both through the kwbfile
 * calls and through the general file calls that serve plain files too. Most tests first save a
 * container, which goes to disk under a Windows-style name, and then look at it through folder_,
 * the same place as a host path. The compression switch and the name set for saving are state
 * shared between calls: the helper that saves sets both and leaves them set, so a test that needs
 * other values sets them afterwards. The last tests cover the switch itself and how it is kept in
 * the profile.
 */
#include "objs/kwbfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "jvm_fixture.h"
#include "objs/file.h"
#include "objs/fmgmt.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/kernel.h"
#include "plat/root.h"

namespace {

using kwbtest::openDescriptorsIn;
using kwbtest::stderrOf;

// Like record images: in each 64 bytes, 8 bytes of any value and zeros.
std::string payloadOf(size_t size)
{
    // One byte in eight is drawn from a generator with a fixed start, so a given size gives the
    // same bytes on each call, and a shorter payload is the beginning of a longer one.
    std::string bytes(size, '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        if (i % 64 >= 8)
            continue;
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period.
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

class CompressedFile : public kwbtest::JvmTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the drive root is asked for, and folder_ is then the
        // host side of C:\plans.
        JvmTest::SetUp();
        folder_ = plat_getDriveRoot('c') + "/plans/";
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        fMgmt_setCFGNameForSave("");
        JvmTest::TearDown();
    }

    // Writes the container as a save of "C:\plans\<name>" does, in pieces.
    void save(const char* name, const std::string& payload)
    {
        // Compression is still on and the save name still set when this returns. A failed ASSERT
        // in here ends just this helper, not the test that called it.
        const std::string path = std::string("C:\\plans\\") + name;
        fMgmt_setCFGNameForSave(path.c_str());
        file_setCompression(TRUE);
        HFILE file = HFILE_ERROR;
        stderrOf([&] { file = kwbfile_open(path.c_str(), OF_CREATE); });
        ASSERT_NE(file, HFILE_ERROR);
        // The last piece may be short: 3 MiB + 17 bytes go out as 48 pieces of 65536 and one of
        // 17. An empty payload writes nothing and still closes properly.
        for (size_t at = 0; at < payload.size(); at += 65536) {
            UINT n = static_cast<UINT>(std::min<size_t>(65536, payload.size() - at));
            ASSERT_EQ(kwbfile_write(file, payload.data() + at, n), n);
        }
        // While writing, the size is the count of uncompressed bytes taken so far, not the size of
        // the container on disk.
        EXPECT_EQ(kwbfile_getSize(file), static_cast<LONG>(payload.size()));
        EXPECT_EQ(kwbfile_close(file), 0);
    }

    // Opens the file for reading; HFILE_ERROR when it is no container.
    static HFILE openRead(const std::string& name)
    {
        HFILE file = HFILE_ERROR;
        stderrOf([&] { file = kwbfile_open(name.c_str(), OF_READ); });
        return file;
    }

    // Everything the handle gives, read as the configuration reader does.
    static std::string readAll(HFILE file)
    {
        std::string data;
        std::string chunk(0x102000, '\0');
        for (;;) {
            UINT n = kwbfile_read(file, chunk.data(), static_cast<UINT>(chunk.size()));
            EXPECT_NE(n, static_cast<UINT>(HFILE_ERROR));
            // The error value cast to UINT is the largest UINT, so it must be caught before the
            // append. There it would be cut down to the whole chunk, and the loop would go on with
            // stale bytes. Zero is the normal end, and a short read just adds what came.
            if (n == 0 || n == static_cast<UINT>(HFILE_ERROR))
                return data;
            data.append(chunk, 0, n);
        }
    }

    std::string folder_;
};

TEST_F(CompressedFile, ASavedContainerHoldsTheConfigurationUnderThePlainNameAndReadsBackWithCompressionOff)
{
    const std::string payload = payloadOf(3 * 1024 * 1024 + 17);
    save("plan.kwrz", payload);

    const std::string container = readFile(folder_ + "plan.kwrz");
    // A zip entry starts with a fixed header of 30 bytes, then its name; the size check keeps the
    // indexing below within bounds.
    ASSERT_GT(container.size(), 30u);
    EXPECT_EQ(container.substr(0, 4), std::string("PK\x03\x04", 4));
    // The name length is little-endian in bytes 26 and 27. The casts stop a byte of 0x80 or more
    // from being sign-extended; for "plan.kwr" the result is 8.
    size_t nameLength = static_cast<uint8_t>(container[26]) | static_cast<uint8_t>(container[27]) << 8;
    EXPECT_EQ(container.substr(30, nameLength), "plan.kwr");
    EXPECT_LT(container.size(), payload.size() / 2);

    // The save left compression on; turning it off shows that reading does not depend on the
    // switch. The open below also spells the name in other letter case.
    file_setCompression(FALSE);
    HFILE file = openRead("C:\\PLANS\\Plan.KWRZ");
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_TRUE(kwbfile_isHandle(file));
    EXPECT_EQ(kwbfile_getSize(file), static_cast<LONG>(payload.size()));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 3 MB.
    EXPECT_TRUE(readAll(file) == payload);
    EXPECT_EQ(kwbfile_getPosition(file), static_cast<LONG>(payload.size()));
    EXPECT_EQ(kwbfile_close(file), 0);
    EXPECT_FALSE(kwbfile_isHandle(file));
}

TEST_F(CompressedFile, TheInnerNameIsTheFilesOwnWhenNoSaveNameIsSet)
{
    file_setCompression(TRUE);
    HFILE file = HFILE_ERROR;
    stderrOf([&] { file = kwbfile_open("C:\\plans\\work.kwbz", OF_CREATE); });
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(kwbfile_close(file), 0);
    const std::string container = readFile(folder_ + "work.kwbz");
    ASSERT_GT(container.size(), 30u);
    // One length byte is enough here, as the name has 8 characters. Nothing was written, yet the
    // container still has its named entry.
    EXPECT_EQ(container.substr(30, container[26]), "work.kwb");
}

TEST_F(CompressedFile, OnlyReadingAndCreatingWithCompressionOnUseTheCompressedForm)
{
    save("plan.kwrz", "data");
    const std::string name = "C:\\plans\\plan.kwrz";
    // The writing modes are tried with compression on, so it is the mode that refuses them, while
    // create is tried with it off, so there it is the switch. The second row shows that sharing
    // bits do not turn a read away.
    const struct {
        UINT style;
        BOOL compression;
        bool opens;
    } cases[] = {
        {OF_READ, FALSE, true},    {OF_READ | OF_SHARE_EXCLUSIVE, FALSE, true},
        {OF_WRITE, TRUE, false},   {OF_READWRITE, TRUE, false},
        {OF_CREATE, FALSE, false}, {OF_EXIST, FALSE, false},
        {OF_DELETE, FALSE, false}, {OF_PARSE, FALSE, false},
    };
    for (const auto& c : cases) {
        file_setCompression(c.compression);
        HFILE file = HFILE_ERROR;
        stderrOf([&] { file = kwbfile_open(name.c_str(), c.style); });
        EXPECT_EQ(file != HFILE_ERROR, c.opens) << c.style;
        if (file != HFILE_ERROR) {
            EXPECT_EQ(kwbfile_close(file), 0);
        }
    }
    // The refused create left the container as it was.
    HFILE file = openRead(name);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(readAll(file), "data");
    kwbfile_close(file);
}

// The modes that answer no open handle act on a compressed file as on any
// file, through the plain open.
TEST_F(CompressedFile, ExistDeleteAndParseOfACompressedFileLeaveNoHandleOpen)
{
    save("plan.kwrz", "data");
    const std::string name = folder_ + "plan.kwrz";
    OFSTRUCT info;
    HFILE file = HFILE_ERROR;
    stderrOf([&] { file = file_OpenFile(name.c_str(), &info, OF_PARSE); });
    // Parsing opens nothing and answers 0, which is not an error; its result is the full name in
    // info.
    EXPECT_EQ(file, 0);
    EXPECT_FALSE(kwbfile_isHandle(file));
    EXPECT_NE(std::string(info.szPathName).find("plan.kwrz"), std::string::npos);

    stderrOf([&] { file = file_OpenFile(name.c_str(), &info, OF_EXIST); });
    // The answer tells that the file exists, but it is no handle to close: no descriptor in the
    // folder remains open.
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_FALSE(kwbfile_isHandle(file));
    EXPECT_EQ(openDescriptorsIn(folder_), 0u);

    stderrOf([&] { file = file_OpenFile(name.c_str(), &info, OF_DELETE); });
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_FALSE(kwbfile_isHandle(file));
    EXPECT_FALSE(std::filesystem::exists(name));
    stderrOf([&] { file = file_OpenFile(name.c_str(), &info, OF_EXIST); });
    EXPECT_EQ(file, HFILE_ERROR);
}

TEST_F(CompressedFile, ReadingSeeksForwardAndBackInTheUncompressedData)
{
    const std::string payload = payloadOf(200000);
    save("plan.kwrz", payload);
    HFILE file = openRead(folder_ + "plan.kwrz");
    ASSERT_NE(file, HFILE_ERROR);
    std::string got(10, '\0');
    // The order matters: reading 10 bytes at 150000 leaves the position at 150010, so 5 lies
    // behind it, and 0 lies behind the 15 reached next. A goal past the end stops at the end, so
    // 300000 gives 200000.
    const struct {
        LONG to;
        LONG reached;
    } seeks[] = {{150000, 150000}, {5, 5}, {0, 0}, {199995, 199995}, {300000, 200000}};
    for (const auto& s : seeks) {
        EXPECT_EQ(kwbfile_setPosition(file, s.to), s.reached);
        EXPECT_EQ(kwbfile_getPosition(file), s.reached);
        UINT n = kwbfile_read(file, got.data(), 10);
        // Near the end the read is short: at 199995 it gives 5 bytes, and at 200000 it gives 0,
        // which is no error.
        ASSERT_EQ(n, std::min<UINT>(10, static_cast<UINT>(payload.size() - s.reached))) << s.to;
        EXPECT_EQ(got.substr(0, n), payload.substr(s.reached, n)) << s.to;
    }
    kwbfile_close(file);
}

TEST_F(CompressedFile, WritingPastTheEndFillsZerosAndCannotGoBack)
{
    fMgmt_setCFGNameForSave("C:\\plans\\plan.kwrz");
    file_setCompression(TRUE);
    HFILE file = HFILE_ERROR;
    stderrOf([&] { file = kwbfile_open("C:\\plans\\plan.kwrz", OF_CREATE); });
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(kwbfile_write(file, "abc", 3), 3u);
    // The gap from 3 to 512 becomes 509 zeros, so the next three bytes end at 515.
    EXPECT_EQ(kwbfile_setPosition(file, 512), 512);
    ASSERT_EQ(kwbfile_write(file, "xyz", 3), 3u);
    // Going back is refused by staying put: the answer is the unchanged position 515, not an
    // error.
    EXPECT_EQ(kwbfile_setPosition(file, 10), 515);
    EXPECT_EQ(kwbfile_getSize(file), 515);
    // A handle open for writing refuses even a read of no bytes, so the error comes from its
    // direction and not from the count.
    EXPECT_EQ(kwbfile_read(file, nullptr, 0), static_cast<UINT>(HFILE_ERROR));
    ASSERT_EQ(kwbfile_close(file), 0);

    file = openRead(folder_ + "plan.kwrz");
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(readAll(file), "abc" + std::string(509, '\0') + "xyz");
    EXPECT_EQ(kwbfile_write(file, "abc", 3), static_cast<UINT>(HFILE_ERROR));
    kwbfile_close(file);
}

TEST_F(CompressedFile, OnlyAContainerIsCompressedAndTheTestLeavesNothingOpen)
{
    save("plan.kwrz", payloadOf(1000));
    writeFile(folder_ + "plain.kwr", "a plain configuration file");
    writeFile(folder_ + "empty.kwr", "");
    // This file has the right first four bytes but no valid container behind them, so the
    // signature alone must not be enough.
    writeFile(folder_ + "damaged.kwrz", std::string("PK\x03\x04", 4) + payloadOf(100));
    const struct {
        const char* name;
        BOOL compressed;
    } cases[] = {
        {"plan.kwrz", TRUE},     {"plain.kwr", FALSE},    {"empty.kwr", FALSE},
        {"damaged.kwrz", FALSE}, {"missing.kwrz", FALSE},
    };
    // The machine opens files of its own on first use.
    stderrOf([&] { file_isCompressed((folder_ + "plan.kwrz").c_str()); });
    for (const auto& c : cases) {
        // Counted anew for each file and compared with that count rather than with zero, so only
        // what the test call itself leaves open shows.
        size_t before = openDescriptorsIn(folder_);
        BOOL compressed = FALSE;
        stderrOf([&] { compressed = file_isCompressed((folder_ + c.name).c_str()); });
        EXPECT_EQ(compressed, c.compressed) << c.name;
        EXPECT_EQ(openDescriptorsIn(folder_), before) << c.name;
        EXPECT_EQ(openRead(folder_ + c.name) != HFILE_ERROR, c.compressed == TRUE) << c.name;
    }
}

// The file operations serve both kinds alike, told by the handle alone.
TEST_F(CompressedFile, TheFileOperationsReadAndSeekBothKindsAlike)
{
    const std::string payload = payloadOf(200000);
    save("plan.kwrz", payload);
    writeFile(folder_ + "plan.kwr", payload);
    const struct {
        const char* name;
        bool compressed;
    } kinds[] = {{"plan.kwr", false}, {"plan.kwrz", true}};
    for (const auto& k : kinds) {
        OFSTRUCT info;
        HFILE file = HFILE_ERROR;
        stderrOf([&] { file = file_OpenFile((folder_ + k.name).c_str(), &info, OF_READ); });
        ASSERT_NE(file, HFILE_ERROR) << k.name;
        // This is the one answer that differs between the kinds; the checks after it are the same
        // for both.
        EXPECT_EQ(kwbfile_isHandle(file) == TRUE, k.compressed) << k.name;
        EXPECT_EQ(file_getFileSize(file), static_cast<LONG>(payload.size())) << k.name;
        for (LONG to : {150000, 5, 0, 199995}) {
            EXPECT_EQ(file_setPosition(file, to), to) << k.name;
            EXPECT_EQ(file_getPosition(file), to) << k.name;
            std::string got(10, '\0');
            UINT n = file_lread(file, got.data(), 10);
            ASSERT_EQ(n, std::min<UINT>(10, static_cast<UINT>(payload.size() - to))) << k.name << " at " << to;
            EXPECT_EQ(got.substr(0, n), payload.substr(to, n)) << k.name << " at " << to;
            EXPECT_EQ(file_getPosition(file), static_cast<LONG>(to + n)) << k.name;
        }
        EXPECT_EQ(file_lclose(file), 0) << k.name;
        EXPECT_FALSE(kwbfile_isHandle(file)) << k.name;
    }
}

TEST_F(CompressedFile, CompressedHandlesLieInTheirOwnRangeAndArePlainOnlyWhenOpen)
{
    save("plan.kwrz", "data");
    HFILE plain = _lcreat((folder_ + "plain.kwr").c_str(), 0);
    ASSERT_NE(plain, HFILE_ERROR);
    EXPECT_FALSE(kwbfile_isHandle(plain));
    EXPECT_EQ(kwbfile_write(plain, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(kwbfile_close(plain), HFILE_ERROR);
    // The plain close succeeds, which shows that the refused kwbfile_close above left the handle
    // open.
    EXPECT_EQ(_lclose(plain), 0);

    HFILE first = openRead(folder_ + "plan.kwrz");
    HFILE second = openRead(folder_ + "plan.kwrz");
    for (HFILE h : {first, second}) {
        EXPECT_GE(h, KWBFILE_FIRST_HANDLE);
        EXPECT_LE(h, KWBFILE_LAST_HANDLE);
        EXPECT_TRUE(kwbfile_isHandle(h));
    }
    EXPECT_NE(first, second);
    // A number within the range is not enough, it must also be open. This counts on the two opens
    // above not having been given the last number.
    EXPECT_FALSE(kwbfile_isHandle(KWBFILE_LAST_HANDLE));
    EXPECT_EQ(kwbfile_getSize(KWBFILE_LAST_HANDLE), HFILE_ERROR);
    EXPECT_EQ(kwbfile_close(first), 0);
    EXPECT_FALSE(kwbfile_isHandle(first));
    EXPECT_EQ(kwbfile_getPosition(first), HFILE_ERROR);
    // Closing one of two handles on the same file leaves the other usable.
    EXPECT_TRUE(kwbfile_isHandle(second));
    kwbfile_close(second);
}

TEST_F(CompressedFile, ANameJavaWouldSpellDifferentlyIsNotOpenedCompressed)
{
    file_setCompression(TRUE);
    // The hex escape ends at the n because that is no hex digit; a letter from a to f or a digit
    // there would become part of it.
    const std::string latin1 = "C:\\plans\\pl\xE4n.kwrz";
    fMgmt_setCFGNameForSave(latin1.c_str());
    HFILE file = HFILE_ERROR;
    stderrOf([&] { file = kwbfile_open(latin1.c_str(), OF_CREATE); });
    EXPECT_EQ(file, HFILE_ERROR);
    // The refusal comes before anything is created, so not even an empty file is left in the
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(CompressedFile, ACallFromAnotherThreadIsAnInternalFailure)
{
    save("plan.kwrz", "data");
    int fatal = 0;
    // The join comes before fatal is read, so the thread has finished writing it, and the captured
    // reference stays valid throughout.
    std::thread([&] { fatal = kwbtest::fatalEndOf([&] { kwbfile_open("C:\\plans\\plan.kwrz", OF_READ); }); }).join();
    EXPECT_EQ(fatal, FATALEND_ASSERT);
}

class CompressionSetting : public kwbtest::JvmTest {};

TEST_F(CompressionSetting, IsOffByDefaultAndReadOnce)
{
    // This first question also fixes the remembered value, so the change made straight in the
    // profile goes unseen until file_forgetCompression.
    EXPECT_FALSE(file_isCompressionOn());
    util_setPrivateProfileString("FILE_COMPRESSION", "Y");
    EXPECT_FALSE(file_isCompressionOn());
    file_forgetCompression();
    EXPECT_TRUE(file_isCompressionOn());
}

TEST_F(CompressionSetting, SettingTheSameValueAgainWritesNothing)
{
    file_setCompression(TRUE);
    char value[8];
    GetPrivateProfileString("KWB", "FILE_COMPRESSION", "", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "Y");

    // With the profile gone, a write would bring the file back, so its absence after the second
    // call proves that nothing was written. The change to FALSE below does write.
    ASSERT_TRUE(DeleteFile(getProfileName()));
    file_setCompression(TRUE);
    EXPECT_EQ(GetFileAttributes(getProfileName()), INVALID_FILE_ATTRIBUTES);

    file_setCompression(FALSE);
    EXPECT_FALSE(file_isCompressionOn());
    GetPrivateProfileString("KWB", "FILE_COMPRESSION", "", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "N");
}

} // namespace

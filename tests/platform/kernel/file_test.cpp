/*
 * Runs the Windows file calls on a root folder from the fixture and checks the results on the
 * host's side with the readHostFile and hostExists helpers. The first group works with CreateFile
 * handles, the second with the older HFILE calls and with files held in memory. Most tests prepare
 * a file on the host, act through the platform and compare content, return value and last error.
 * The last error is read straight after the call it belongs to, since a later call may change it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "host_files.h"
#include "plat/kernel.h"
#include "plat/root.h"
#include "support/platform_root_fixture.h"

namespace {

using kwbtest::hostExists;
using kwbtest::readHostFile;
using kwbtest::writeHostFile;

class FileCalls : public kwbtest::PlatformRootTest {
protected:
    std::string path(const std::string& name) const { return root() + "/" + name; }

    HANDLE open(const std::string& p, DWORD access, DWORD disposition) const
    {
        return CreateFile(p.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    // Reads from the current position and moves it on. One call takes at most 256 bytes, enough
    // for the short contents used here.
    std::string readAll(HANDLE h) const
    {
        char buf[256];
        DWORD n = 0;
        EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
        return std::string(buf, n);
    }
};

TEST_F(FileCalls, WriteReadSeekAndSizeRoundTrip)
{
    HANDLE h = open(path("data.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, "hello\r\nworld", 12, &written, nullptr));
    EXPECT_EQ(written, 12u);
    // Starts nonzero to show that the call writes the high half, which is 0 for a small file.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 12u);
    EXPECT_EQ(high, 0u);
    // Five back from the end of 12 bytes is offset 7, where "world" begins.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 7u);
    EXPECT_EQ(readAll(h), "world");
    EXPECT_EQ(readAll(h), ""); // at the end: success with 0 bytes
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // With a high half given, 0xFFFFFFFF could be a valid low half, so the last error has to tell
    // success from failure. It must therefore be reset here, after the failed seek above.
    LONG seekHigh = 0;
    EXPECT_EQ(SetFilePointer(h, 2, &seekHigh, FILE_BEGIN), 2u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readAll(h), "llo\r\nworld");
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(readHostFile(path("data.bin")), "hello\r\nworld");

    // The handle is closed by now, so both the read and a second close must fail.
    EXPECT_FALSE(ReadFile(h, nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(h));
}

TEST_F(FileCalls, CreationDispositions)
{
    // Set before each open; finding it unchanged proves that the call did not touch the last
    // error.
    const DWORD none = 0xFFFFFFFFu; // the call leaves the last error alone
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD error;
        std::string contentAfter;
    } cases[] = {
        {CREATE_NEW, false, true, none, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
        {OPEN_EXISTING, true, true, none, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
        {TRUNCATE_EXISTING, true, true, none, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each row gets a file name of its own, so no row sees what an earlier one left behind.
        std::string p = path("f" + std::to_string(i++));
        if (c.exists)
            writeHostFile(p, "old");
        SetLastError(none);
        HANDLE h = open(p, GENERIC_READ | GENERIC_WRITE, c.disposition);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.disposition << " " << c.exists;
        EXPECT_EQ(GetLastError(), c.error) << c.disposition << " " << c.exists;
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        // The file is there afterwards if it was opened or existed before. CREATE_NEW on an
        // existing file fails and leaves "old" in place.
        EXPECT_EQ(hostExists(p), c.opens || c.exists) << c.disposition;
        if (hostExists(p)) {
            EXPECT_EQ(readHostFile(p), c.contentAfter) << c.disposition << " " << c.exists;
        }
    }
}

// A missing file and a missing folder on the way to it are told apart; a server path and a folder
// opened as a file have their own errors too.
TEST_F(FileCalls, MissingFileAndFolderGiveTheirErrors)
{
    struct Case {
        std::string path;
        DWORD error;
    } cases[] = {
        {path("missing.kwb"), ERROR_FILE_NOT_FOUND},
        {path("nofolder\\missing.kwb"), ERROR_PATH_NOT_FOUND},
        {"\\\\server\\share\\plan.kwb", ERROR_BAD_NETPATH},
        {root(), ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(open(c.path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
}

TEST_F(FileCalls, PathsAreMappedAndFoundIgnoringCase)
{
    writeHostFile(path("plan.kwb"), "plan");
    ::mkdir(path("Data").c_str(), 0777);
    // From here on drive C: stands for the test's root, so the same file can be reached by host
    // path and by drive path.
    plat_setDriveRoot('C', root());

    for (const std::string& name : {path("plan.KWB"), std::string("C:\\PLAN.kwb"), std::string("c:plan.kwb")}) {
        HANDLE h = open(name, GENERIC_READ, OPEN_EXISTING);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
        EXPECT_EQ(readAll(h), "plan") << name;
        CloseHandle(h);
    }

    // Writing an existing file under another spelling writes that file, and
    // a new file lands in the existing folder of another spelling.
    HANDLE h = open("C:\\PLAN.KWB", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    // CREATE_ALWAYS emptied the file under its first spelling, and the next check shows that no
    // second file was made.
    EXPECT_EQ(readHostFile(path("plan.kwb")), "");
    EXPECT_FALSE(hostExists(path("PLAN.KWB")));
    h = open("C:\\DATA\\new.kwb", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(hostExists(path("Data/new.kwb")));
}

TEST_F(FileCalls, AccessIsEnforced)
{
    writeHostFile(path("ro.txt"), "abc");
    HANDLE h = open(path("ro.txt"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The count starts at 9 to show that a refused write sets it to 0.
    DWORD written = 9;
    EXPECT_FALSE(WriteFile(h, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(written, 0u);
    // Seeking needs no write access; cutting the file at that position does.
    EXPECT_EQ(SetFilePointer(h, 1, nullptr, FILE_BEGIN), 1u);
    EXPECT_FALSE(SetEndOfFile(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(h);
    EXPECT_EQ(readHostFile(path("ro.txt")), "abc");
}

TEST_F(FileCalls, TheEndOfAFileIsSetAtThePosition)
{
    writeHostFile(path("end.bin"), "abcdef");
    HANDLE h = open(path("end.bin"), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 2u);
    // The position stays; writing there goes on from the new end.
    DWORD written = 0;
    // The file was cut to "ab" with the position at 2, so the X lands right behind.
    ASSERT_TRUE(WriteFile(h, "X", 1, &written, nullptr));
    // Seeking past the end is allowed and does not lengthen the file; setting the end there does,
    // filling offsets 3 and 4 with zeros.
    EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
    // The length is given because the text contains NULs, at which a plain literal would stop.
    EXPECT_EQ(readHostFile(path("end.bin")), std::string("abX\0\0", 5));
    EXPECT_FALSE(SetEndOfFile(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileCalls, LastWriteTimeReadsAsSystemTime)
{
    writeHostFile(path("t.kwb"), "x");
    // 2021-03-04 05:06:07.890 UTC
    struct timespec times[2] = {{1614834367, 890000000}, {1614834367, 890000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("t.kwb").c_str(), times, 0), 0);
    HANDLE h = open(path("t.kwb"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME written;
    ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &written));
    CloseHandle(h);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&written, &st));
    EXPECT_EQ(st.wYear, 2021);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 4);
    // Days count from Sunday as 0.
    EXPECT_EQ(st.wDayOfWeek, 4); // a Thursday
    EXPECT_EQ(st.wHour, 5);
    EXPECT_EQ(st.wMinute, 6);
    EXPECT_EQ(st.wSecond, 7);
    EXPECT_EQ(st.wMilliseconds, 890);
}

// Adds nothing to FileCalls; it puts the tests of the older calls in a suite of their own.
class OldFileCalls : public FileCalls {};

TEST_F(OldFileCalls, OpenFileCreateWriteSeekRead)
{
    OFSTRUCT info;
    HFILE f = OpenFile(path("cfg.kwb").c_str(), &info, OF_CREATE);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_EQ(std::string(info.szPathName), path("cfg.kwb"));
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 10u);
    // The size as the configuration file reader takes it.
    EXPECT_EQ(_llseek(f, 0, FILE_END), 10);
    EXPECT_EQ(_llseek(f, 0, FILE_BEGIN), 0);
    EXPECT_EQ(_llseek(f, 4, FILE_CURRENT), 4);
    char buf[16] = {};
    // From offset 4 six of the ten bytes are left; the zeroed buffer ends the text for the
    // comparison below.
    EXPECT_EQ(_lread(f, buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "456789");
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);

    // Read and write with exclusive sharing, as the system opens for update.
    f = OpenFile(path("CFG.KWB").c_str(), &info, OF_READWRITE | OF_SHARE_EXCLUSIVE);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "ab", 2), 2u);
    _lclose(f);
    EXPECT_EQ(readHostFile(path("cfg.kwb")), "ab23456789");
}

// The modes that leave no file open.
TEST_F(OldFileCalls, ParseExistAndDeleteLeaveNoFileOpen)
{
    writeHostFile(path("cfg.kwb"), "abc");
    OFSTRUCT info;
    // OF_PARSE fills in the path and opens nothing, so the 0 is no handle to close.
    EXPECT_EQ(OpenFile(path("cfg.kwb").c_str(), &info, OF_PARSE), 0);
    EXPECT_EQ(std::string(info.szPathName), path("cfg.kwb"));

    // OF_EXIST opens the file and closes it again: the value says that it exists but can no longer
    // be used.
    HFILE f = OpenFile(path("CFG.KWB").c_str(), &info, OF_EXIST);
    EXPECT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), HFILE_ERROR) << "closed again";

    EXPECT_EQ(OpenFile(path("cfg.kwb").c_str(), &info, OF_DELETE), 1);
    EXPECT_FALSE(hostExists(path("cfg.kwb")));
    EXPECT_EQ(OpenFile(path("cfg.kwb").c_str(), &info, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenFile(path("cfg.kwb").c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
}

// An image held in memory, taken through the file calls as a file on disk
// would be; nothing of it reaches the root.
TEST_F(OldFileCalls, AMemoryFileReadsItsImageAndTakesWrites)
{
    // Counts the entries of the root folder, before and after, to show that memory files leave
    // nothing there.
    const auto entries = [this] { return std::distance(std::filesystem::directory_iterator(root()), {}); };
    const auto before = entries();
    // The length is passed because the image has a NUL after "KWB".
    const std::string image("KWB\0image\r\n", 11);
    HFILE f = plat_openMemoryFile(image.data(), image.size());
    ASSERT_NE(f, HFILE_ERROR);
    char buf[16] = {};
    EXPECT_EQ(_lread(f, buf, sizeof buf), 11u);
    EXPECT_EQ(std::string(buf, 11), image);
    EXPECT_EQ(_llseek(f, 0, FILE_END), 11);
    EXPECT_EQ(_lwrite(f, "+", 1), 1u);
    // The added "+" makes 12 bytes, so three are left from offset 9.
    EXPECT_EQ(_llseek(f, 9, FILE_BEGIN), 9);
    EXPECT_EQ(_lread(f, buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "\r\n+");
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(_lread(f, buf, sizeof buf), static_cast<UINT>(HFILE_ERROR));

    // An empty image may come as a null pointer; the file opens with size 0 and reads give 0
    // bytes, not an error.
    f = plat_openMemoryFile(nullptr, 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_llseek(f, 0, FILE_END), 0);
    EXPECT_EQ(_lread(f, buf, sizeof buf), 0u);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(entries(), before);
}

// Each image in place of the one before, whatever their lengths and
// wherever the last one was left: nothing of an earlier one shows.
TEST_F(OldFileCalls, AMemoryFileRefilledHoldsOnlyItsNewImage)
{
    HFILE f = plat_openMemoryFile("first image", 11);
    ASSERT_NE(f, HFILE_ERROR);
    char buf[32] = {};
    // Leaves the position in the middle, so the first refill has to go back to the start.
    _lread(f, buf, 4);
    // The lengths go down, to zero, up and down again, so leftovers of a longer image would show.
    for (const std::string image : {"short", "", "a longer image than any", "xy"}) {
        ASSERT_TRUE(plat_refillMemoryFile(f, image.data(), image.size())) << image;
        EXPECT_EQ(_lread(f, buf, sizeof buf), image.size()) << image;
        EXPECT_EQ(std::string(buf, image.size()), image);
        EXPECT_EQ(_llseek(f, 0, FILE_END), static_cast<LONG>(image.size())) << image;
        // Leaves the file a byte longer than its image and the position at its end, for the next
        // refill to undo.
        EXPECT_EQ(_lwrite(f, "+", 1), 1u);
    }
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_FALSE(plat_refillMemoryFile(f, "z", 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(OldFileCalls, FailuresGiveTheErrorHandle)
{
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(path("missing.kwb").c_str(), &info, OF_READ | OF_SHARE_COMPAT), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_lopen(path("missing.kwb").c_str(), OF_READ), HFILE_ERROR);

    writeHostFile(path("x.kwb"), "abc");
    HFILE f = _lopen(path("x.kwb").c_str(), OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    // The file was opened for reading, so the write fails. These calls return UINT, hence the cast
    // of the error value.
    EXPECT_EQ(_lwrite(f, "z", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(f, -1, FILE_BEGIN), HFILE_ERROR);
    _lclose(f);
    char buf[4];
    EXPECT_EQ(_lread(f, buf, sizeof buf), static_cast<UINT>(HFILE_ERROR));

    // Creating over an existing file empties it: "abc" is gone although nothing was written.
    f = _lcreat(path("x.kwb").c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_EQ(readHostFile(path("x.kwb")), "");
}

} // namespace

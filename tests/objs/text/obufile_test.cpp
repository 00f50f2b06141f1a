/*
 * Tests the file helpers: splitting and joining paths, temporary names, writing memory to a file,
 * error texts and time stamps. The path tests are pure text work and need no set-up. The others
 * run in a started program with private folders, and those that show a box or read the clock put a
 * scripted user in place first. Several helpers return the caller's buffer on success and null on
 * failure, with the buffer emptied.
 */
#include "objs/obufile.h"

#include <gtest/gtest.h>

#include "support/objs_start_fixture.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "objs/imt.h"
#include "objs/util.h"
#include "plat/windows.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

TEST(PathParts, ChosenPartsJoinedInOrder)
{
    // The folder part loses its last separator unless it is the root: "C:\\dir\\file.kwb" gives
    // "C:\\dir", but "C:\\file.kwb" gives "C:\\". The extension begins at the last dot of the file
    // name, so "file.tar.gz" splits into "file.tar" and ".gz", and the dot in "/dir.d/noext" does
    // not count.
    struct Case {
        const char* path;
        int32_t parts;
        const char* result;
    } cases[] = {
        {"C:\\dir\\file.kwb", EPP_DRIVE | EPP_DIR, "C:\\dir"},
        {"C:\\file.kwb", EPP_DRIVE | EPP_DIR, "C:\\"},
        {"C:\\file.kwb", EPP_FNAME | EPP_EXT, "file.kwb"},
        {"C:\\dir\\file.kwb", EPP_DRIVE, "C:"},
        {"C:\\dir\\file.kwb", EPP_DIR | EPP_FNAME, "\\dir\\file"},
        {"/dir/file.kwb", EPP_DRIVE | EPP_DIR, "/dir"},
        {"/dir/sub/file.tar.gz", EPP_EXT, ".gz"},
        {"/dir/sub/file.tar.gz", EPP_FNAME, "file.tar"},
        {"/file.kwb", EPP_DRIVE | EPP_DIR, "/"},
        {"file.kwb", EPP_DRIVE | EPP_DIR, ""},
        {"dir\\noext", EPP_FNAME | EPP_EXT, "noext"},
        {"/dir.d/noext", EPP_EXT, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(extractPathParts(c.path, c.parts), c.result) << c.path << " parts " << c.parts;
}

TEST(PathParts, AnOverlongPathIsCutToTheBuffer)
{
    // The folder part would be 2001 characters long. One place of the buffer goes to the
    // terminator, hence the limit less one.
    std::string path = "/" + std::string(2000, 'd') + "/f.kwb";
    EXPECT_EQ(std::strlen(extractPathParts(path.c_str(), EPP_DIR)), static_cast<size_t>(UTIL_PATH_BUFFER - 1));
}

TEST(PathParts, FileJoinedToFolder)
{
    // Blanks and tabs are dropped after the folder and before the file. One separator is added if
    // the folder lacks it, in the folder's own style, and none after an empty folder, which would
    // otherwise turn the name into a root path.
    struct Case {
        const char* folder;
        const char* file;
        const char* result;
    } cases[] = {
        {"C:\\dir", "x.kwb", "C:\\dir\\x.kwb"}, {"C:\\dir\\ \t", " \tx.kwb", "C:\\dir\\x.kwb"},
        {"/home/u/", "x.kwb", "/home/u/x.kwb"}, {"", "x.kwb", "x.kwb"},
        {"/home/u", "x.kwb", "/home/u/x.kwb"},  {"C:/a\\b", "x.kwb", "C:/a\\b\\x.kwb"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(util_addFileToDir(c.folder, c.file), c.result) << c.folder;
}

class ObuFileTest : public kwbtest::ObjsStartedTest {};

TEST_F(ObuFileTest, TempNamesAreCreatedExclusivelyBesideTheName)
{
    std::string near = tempDir() + "/x.kwb";
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        char out[MAX_PATH];
        ASSERT_EQ(obuTempFileNameNear(out, near.c_str()), out);
        std::string name = out;
        // Nine characters follow the folder: the separator, the "x", three hexadecimal digits and
        // ".kwb".
        EXPECT_EQ(name.size(), tempDir().size() + 9) << name;
        EXPECT_EQ(name.rfind(tempDir() + "/x", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".kwb") << name;
        // Skips the separator and the "x" to look at the three digits.
        EXPECT_EQ(name.substr(tempDir().size() + 2, 3).find_first_not_of("0123456789abcdef"), std::string::npos)
            << name;
        // The file is already there when the name is returned. This reserves it, so the next call
        // has to choose another.
        EXPECT_TRUE(std::filesystem::exists(out)) << out;
        EXPECT_TRUE(names.insert(out).second) << out << " handed out twice";
    }
}

TEST_F(ObuFileTest, TempNameInAMissingFolderFails)
{
    // Starts with old content, to show that a failure empties the buffer.
    char out[MAX_PATH] = "old";
    std::string near = tempDir() + "/missing/x.kwb";
    EXPECT_EQ(obuTempFileNameNear(out, near.c_str()), nullptr);
    EXPECT_STREQ(out, "");
}

TEST_F(ObuFileTest, FilesExistWhenTheyCanBeRead)
{
    std::string file = tempDir() + "/Present.TXT";
    writeFile(file, "x");
    EXPECT_TRUE(obuFileExists(file.c_str()));
    // Upper and lower case do not matter, even where the host's file system tells them apart.
    EXPECT_TRUE(obuFileExists((tempDir() + "/present.txt").c_str()));
    EXPECT_FALSE(obuFileExists((tempDir() + "/absent.txt").c_str()));
}

TEST_F(ObuFileTest, WriteMemGoesToThePerUserFolder)
{
    EXPECT_TRUE(obuFwriteMem("dump.bin", "wb", "a\nb", 3));
    EXPECT_EQ(readFile(appDataDir() + "/Corvell/Lattimer/dump.bin"), "a\nb");
    // The text mode turns a line feed into CR LF on disk; the binary mode above keeps the bytes as
    // given.
    EXPECT_TRUE(obuFwriteMem("dump.txt", "w", "a\nb", 3));
    EXPECT_EQ(readFile(appDataDir() + "/Corvell/Lattimer/dump.txt"), "a\r\nb");
}

TEST_F(ObuFileTest, WriteMemFailureIsTraced)
{
    imt_set_options();
    // The per-user folder is provided, but a folder named within the file name is not created, so
    // opening fails.
    EXPECT_FALSE(obuFwriteMem("missing\\dump.bin", "wb", "x", 1));
    std::string trace = tempDir() + "/trace.txt";
    ASSERT_EQ(imt_write(trace.c_str(), "w"), 0);
    std::string expected =
        ": obuFwriteMem: can't open file " + appDataDir() + "/Corvell/Lattimer/missing\\dump.bin\r\n";
    EXPECT_NE(readFile(trace).find(expected), std::string::npos) << expected;
}

TEST_F(ObuFileTest, ExeDirIsTheProgramsFolder)
{
    char out[MAX_PATH];
    // The link leads to the running program. Its parent path has no separator at the end, and
    // neither may the helper's result.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(std::string(obuGetKWBExeDir(out)), std::filesystem::path(program).parent_path().string());
}

TEST_F(ObuFileTest, LastErrorMessages)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(getLastErrorMessage(), "The system cannot find the file specified.\r\n");
    kwbtest::ScriptedUser user;
    // The expected box is registered before the call that shows it. Its text keeps the line end
    // that belongs to the system message.
    user.answerBox(IDOK, {"Access is denied.\r\n", "Lattimer", MB_OK | MB_ICONINFORMATION});
    // Set directly before the call, because other calls in between could replace the last error.
    SetLastError(ERROR_ACCESS_DENIED);
    showLastErrorMessage();
}

// The Unix time of a local date and time.
time_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t {};
    // The C structure counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Lets mktime() decide whether summer time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST_F(ObuFileTest, TimeStampsInLocalTime)
{
    kwbtest::ScriptedUser user; // the virtual clock
    // The clock counts milliseconds. With 999 added, a stamp that rounded would show second 10, so
    // 09 proves that the fraction is cut off.
    plat_setVirtualWallClock(static_cast<int64_t>(localTime(2024, 3, 5, 14, 7, 9)) * 1000 + 999);
    char out[64];
    EXPECT_EQ(util_getDateStamp(out), 10);
    EXPECT_STREQ(out, "2024-03-05");
    // Zero stands for the current time, not for the start of the Unix epoch.
    EXPECT_EQ(util_getTimeStamp(0), "2024-03-05 14:07:09");
    EXPECT_EQ(util_getTimeStamp(localTime(1999, 12, 31, 23, 59, 58)), "1999-12-31 23:59:58");
    // Days are counted from 1: 31 in January, 29 in the leap year's February and 5 in March make
    // 65, padded to three digits.
    EXPECT_STREQ(obuGetCurrentTimestamp(out), "Tue 2024-03-05 14:07:09 (day-of-year=065)");
    plat_setVirtualWallClock(static_cast<int64_t>(localTime(2023, 12, 31, 0, 0, 0)) * 1000);
    EXPECT_STREQ(obuGetCurrentTimestamp(out), "Sun 2023-12-31 00:00:00 (day-of-year=365)");
    // The stamp fits the room its callers give it (41 characters and the
    // terminator overran a room of 40).
    char room[OBU_TIMESTAMP_SIZE];
    // Strictly less, which leaves a place for the terminator.
    EXPECT_LT(std::strlen(obuGetCurrentTimestamp(room)), sizeof room);
}

TEST_F(ObuFileTest, ModificationTimeStamp)
{
    std::string file = tempDir() + "/f.txt";
    writeFile(file, "x");
    // The pair holds the access time and the modification time. Both come from a local date, so
    // the test does not depend on the time zone.
    struct timeval times[2] = {{localTime(2024, 12, 31, 8, 30, 0), 0}, {localTime(2024, 12, 31, 8, 30, 0), 0}};
    ASSERT_EQ(::utimes(file.c_str(), times), 0);
    char out[64];
    EXPECT_STREQ(obuGetModTimestamp(out, file.c_str()), "Tue 2024-12-31 08:30:00 (day-of-year=366)");
    // A missing file gives null and an emptied buffer, not the stamp left from the call before.
    EXPECT_EQ(obuGetModTimestamp(out, (tempDir() + "/absent").c_str()), nullptr);
    EXPECT_STREQ(out, "");
}

} // namespace

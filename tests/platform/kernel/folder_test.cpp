/*
 * Runs the platform's file and folder calls on real host files, then checks the result,
 * GetLastError and, through the helpers of host_files.h, what is left on disk. Tests prepare names
 * below a work folder that the fixture makes, and make many calls with another case or with
 * backslashes, which the host's own file calls would not match. The last error is shared state, so
 * it is read straight after the call it belongs to. Refused calls are often followed by a look at
 * the content, to show that nothing was lost.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host_files.h"
#include "plat/kernel.h"
#include "plat/root.h"
#include "support/platform_root_fixture.h"

namespace {

using kwbtest::hostExists;
using kwbtest::readHostFile;
using kwbtest::writeHostFile;

class FolderCalls : public kwbtest::PlatformRootTest {
protected:
    // A folder of its own, so that listings see only what the test made.
    void SetUp() override { ::mkdir(dir().c_str(), 0777); }
    std::string dir() const { return root() + "/work"; }
    std::string path(const std::string& name) const { return dir() + "/" + name; }
    // The pointer aims into held_, so the next at() call makes it stale. A call that takes two
    // paths may use at() for one only; the other is passed as path(...).c_str(), whose temporary
    // lives until the whole statement ends.
    const char* at(const std::string& name)
    {
        held_ = path(name);
        return held_.c_str();
    }

private:
    std::string held_;
};

TEST_F(FolderCalls, Attributes)
{
    writeHostFile(path("file.kwb"), "x");
    writeHostFile(path("ro.kwb"), "x");
    ::chmod(path("ro.kwb").c_str(), 0444);
    // A name that differs only in case still finds the file. The last two rows tell a missing file
    // from a missing folder on the way to it: same attributes, different error.
    struct Case {
        std::string path;
        DWORD attributes;
        DWORD error;
    } cases[] = {
        {root(), FILE_ATTRIBUTE_DIRECTORY, 0},
        {path("FILE.kwb"), FILE_ATTRIBUTE_NORMAL, 0},
        {path("ro.kwb"), FILE_ATTRIBUTE_READONLY, 0},
        {path("missing.kwb"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {path("nofolder/missing.kwb"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Clears what an earlier row left behind, so the rows expecting 0 show that a successful
        // call sets no error.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributes(c.path.c_str()), c.attributes) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
}

TEST_F(FolderCalls, CopyKeepsContentAndTimeAndNeverDestroysTheSource)
{
    writeHostFile(path("a.kwb"), "source");
    // A time far in the past: a copy that merely got the current time would fail the comparison
    // below.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, path("a.kwb").c_str(), times, 0);
    ASSERT_TRUE(CopyFile(at("a.kwb"), path("b.kwb").c_str(), TRUE));
    EXPECT_EQ(readHostFile(path("b.kwb")), "source");
    struct stat st;
    ::stat(path("b.kwb").c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);

    writeHostFile(path("c.kwb"), "other");
    // With TRUE as third argument an existing target makes the copy fail and keeps its content;
    // with FALSE the same target is overwritten.
    EXPECT_FALSE(CopyFile(at("a.kwb"), path("c.kwb").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(readHostFile(path("c.kwb")), "other");
    EXPECT_TRUE(CopyFile(at("a.kwb"), path("c.kwb").c_str(), FALSE));
    EXPECT_EQ(readHostFile(path("c.kwb")), "source");

    // The same file under another spelling.
    EXPECT_FALSE(CopyFile(at("a.kwb"), path("A.KWB").c_str(), FALSE));
    // Opening the target for writing before noticing that it is the source would have emptied it,
    // so the content is checked and not just the result.
    EXPECT_EQ(readHostFile(path("a.kwb")), "source");

    EXPECT_FALSE(CopyFile(at("missing.kwb"), path("d.kwb").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FolderCalls, DeleteFile)
{
    writeHostFile(path("a.kwb"), "x");
    EXPECT_TRUE(DeleteFile(at("A.kwb")));
    EXPECT_FALSE(hostExists(path("a.kwb")));
    EXPECT_FALSE(DeleteFile(at("a.kwb")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A folder is refused with an error of its own, not reported as missing.
    EXPECT_FALSE(DeleteFile(root().c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FolderCalls, MoveNeverReplacesUnlessAsked)
{
    writeHostFile(path("a.kwb"), "a");
    writeHostFile(path("b.kwb"), "b");
    // The host could hold b.kwb and B.KWB side by side, so a plain rename would succeed here. The
    // move has to find the existing file by its other spelling, and both files must come out
    // unchanged.
    EXPECT_FALSE(MoveFile(at("a.kwb"), path("B.KWB").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(readHostFile(path("a.kwb")), "a");
    EXPECT_EQ(readHostFile(path("b.kwb")), "b");

    EXPECT_TRUE(MoveFileEx(at("a.kwb"), path("b.kwb").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(hostExists(path("a.kwb")));
    EXPECT_EQ(readHostFile(path("b.kwb")), "a");

    EXPECT_TRUE(MoveFile(at("b.kwb"), path("c.kwb").c_str()));
    EXPECT_EQ(readHostFile(path("c.kwb")), "a");

    // Only the spelling changes.
    EXPECT_TRUE(MoveFile(at("c.kwb"), path("Plan.KWB").c_str()));
    EXPECT_EQ(readHostFile(path("Plan.KWB")), "a");
    EXPECT_FALSE(hostExists(path("c.kwb")));

    EXPECT_FALSE(MoveFile(at("missing.kwb"), path("d.kwb").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A replacing move, as a save puts its temporary file in place: the file
// keeps the replaced file's permissions, and a read-only file stays.
TEST_F(FolderCalls, AReplacingMoveKeepsPermissionsAndRefusesAReadOnlyFile)
{
    // Keeps the permission bits and drops the file type. If stat fails, the zeroed struct gives 0,
    // which does not match the mode expected below.
    auto mode = [](const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    writeHostFile(path("new.kwb"), "new");
    writeHostFile(path("plan.kwb"), "old");
    ::chmod(path("new.kwb").c_str(), 0644);
    ::chmod(path("plan.kwb").c_str(), 0600);
    // The modes differ on purpose: the moved file has 0644 and the replaced one 0600, so finding
    // 0600 afterwards shows whose permissions won.
    EXPECT_TRUE(MoveFileEx(at("new.kwb"), path("plan.kwb").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(plat_syncFolderOf(path("plan.kwb").c_str()));
    EXPECT_EQ(readHostFile(path("plan.kwb")), "new");
    EXPECT_EQ(mode(path("plan.kwb")), 0600u);

    writeHostFile(path("new.kwb"), "newer");
    ::chmod(path("plan.kwb").c_str(), 0444);
    // A host rename asks for write permission on the folder, not on the replaced file, so it would
    // go through. The refusal has to come from a check of the target's own mode.
    EXPECT_FALSE(MoveFileEx(at("new.kwb"), path("plan.kwb").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(readHostFile(path("plan.kwb")), "new");
    EXPECT_EQ(readHostFile(path("new.kwb")), "newer");
    ::chmod(path("plan.kwb").c_str(), 0644);
}

TEST_F(FolderCalls, CreateAndRemoveFolders)
{
    EXPECT_TRUE(CreateDirectory(at("Sub"), nullptr));
    EXPECT_FALSE(CreateDirectory(at("SUB"), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last part of a path is created; a missing parent is an error.
    EXPECT_FALSE(CreateDirectory(at("no\\such"), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The parent is found although it is spelled Sub on disk, while the new folder keeps the case
    // it was given.
    EXPECT_TRUE(CreateDirectory(at("sub\\Inner"), nullptr));
    EXPECT_TRUE(hostExists(path("Sub/Inner")));

    // Only an empty folder can be removed, so Inner has to go before Sub.
    EXPECT_FALSE(RemoveDirectory(at("sub")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(RemoveDirectory(at("sub\\inner")));
    EXPECT_TRUE(RemoveDirectory(at("sub")));
    EXPECT_FALSE(hostExists(path("Sub")));
}

// Returns the names in the order the find calls deliver them, so comparing the vector checks the
// order too. A pattern without a match gives an empty vector.
std::vector<std::string> listed(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    // Read before FindClose, which might change the last error. It tells a finished listing from
    // one that broke off.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
}

TEST_F(FolderCalls, FindWithWildcardsIgnoringCase)
{
    for (const char* name : {"b.pdf", "a.PDF", "c.txt", "README", "x1.txt", "x22.txt", "x1.txtx"})
        writeHostFile(path(name), "12345");
    ::mkdir(path("Sub").c_str(), 0777);
    using Names = std::vector<std::string>;
    // The order ignores case: README stands between c.txt and Sub, where plain byte order would
    // put it ahead of a.PDF.
    Names all = {".", "..", "a.PDF", "b.pdf", "c.txt", "README", "Sub", "x1.txt", "x1.txtx", "x22.txt"};
    // "*.*" also takes names without a dot, such as README. "?" stands for one character, so
    // "x?.txt" takes x1.txt but not x22.txt, and a pattern must cover the whole name, which leaves
    // out x1.txtx.
    struct Case {
        std::string pattern;
        Names names;
    } cases[] = {
        {dir() + "\\*.pdf", {"a.PDF", "b.pdf"}},
        {dir() + "/*.*", all},
        {dir() + "/*", all},
        {dir() + "/x?.txt", {"x1.txt"}},
        {dir() + "/X*.TXT", {"x1.txt", "x22.txt"}},
        {dir() + "/*t*x*", {"c.txt", "x1.txt", "x1.txtx", "x22.txt"}},
        {dir() + "/readme", {"README"}},
        {dir() + "/SUB", {"Sub"}},
        {dir() + "/*.doc", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.pattern), c.names) << c.pattern;
}

TEST_F(FolderCalls, FindReportsEntriesAndErrors)
{
    writeHostFile(path("a.kwb"), "12345");
    ::mkdir(path("Sub").c_str(), 0777);
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(at("*.kwb"), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_FALSE(CloseHandle(h)); // a find handle has its own close
    EXPECT_TRUE(FindClose(h));
    // The closed handle is used again on purpose: it must be recognised as invalid.
    EXPECT_FALSE(FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // A pattern without wildcards finds the entry itself, here the folder and not its contents.
    h = FindFirstFile(at("sub"), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);

    EXPECT_EQ(FindFirstFile(at("*.doc"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile(at("nofolder\\*.kwb"), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FolderCalls, TempNamesAreCreatedExclusively)
{
    plat_setDriveRoot('C', root());
    char name[MAX_PATH];
    // Number 0 asks the call to pick a number and create the file. Only three characters of the
    // prefix are used: if n were 0x1A, the name would be C:\QAV001A.TMP.
    UINT n = GetTempFileName("C:\\", "QAVKWB", 0, name);
    ASSERT_NE(n, 0u);
    char expected[MAX_PATH];
    std::snprintf(expected, sizeof expected, "C:\\QAV%04X.TMP", n);
    EXPECT_STREQ(name, expected);
    std::string host;
    // The name is a drive path, which the host helpers can't open, so it is mapped first.
    // readHostFile also returns an empty text for a missing file, hence the separate check that it
    // exists.
    ASSERT_TRUE(plat_mapPath(name, host));
    EXPECT_EQ(readHostFile(host), "");
    EXPECT_TRUE(hostExists(host));

    // With a number of its own the name is only formed.
    EXPECT_EQ(GetTempFileName(root().c_str(), "ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), root() + "/ab1A2B.TMP");
    EXPECT_FALSE(hostExists(name));

    // Callers at the same time never share a name.
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can append to its own
    // vector without a lock.
    std::vector<std::vector<std::string>> names(8);
    for (auto& mine : names)
        threads.emplace_back([&mine, this] {
            for (int i = 0; i < 50; ++i) {
                char out[MAX_PATH];
                if (GetTempFileName(root().c_str(), "T", 0, out))
                    mine.push_back(out);
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::set<std::string> distinct;
    for (const auto& mine : names)
        distinct.insert(mine.begin(), mine.end());
    // 8 threads with 50 names each. A failed call adds no name and a shared name collapses in the
    // set, so either brings the count below 400.
    EXPECT_EQ(distinct.size(), 400u);

    EXPECT_EQ(GetTempFileName(at("nofolder"), "T", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FolderCalls, FullPathAndCurrentFolder)
{
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    char out[4096];
    EXPECT_EQ(GetCurrentDirectory(sizeof out, out), std::string(cwd).size());
    EXPECT_STREQ(out, cwd);
    // A buffer too small returns the size needed with the terminator, one more than the length
    // returned on success: for /tmp, 5 against 4.
    EXPECT_EQ(GetCurrentDirectory(3, out), std::string(cwd).size() + 1);

    plat_setDriveRoot('C', root());
    LPSTR part = nullptr;
    // The drive is replaced by its host folder, "y\.." cancels out, "." drops away and the
    // separators become slashes.
    std::string expected = root() + "/x/plan.kwb";
    EXPECT_EQ(GetFullPathName("C:\\x\\y\\..\\.\\plan.kwb", sizeof out, out, &part), expected.size());
    EXPECT_EQ(out, expected);
    EXPECT_STREQ(part, "plan.kwb");
    expected = std::string(cwd) + "/b/c.kwb";
    EXPECT_EQ(GetFullPathName("a\\..\\b\\c.kwb", sizeof out, out, &part), expected.size());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(GetFullPathName("a\\..\\b\\c.kwb", 4, out, &part), expected.size() + 1);
    // The result is the root followed by "/x/", three characters more. After a closing separator
    // there is no file name, so part is reset to null.
    EXPECT_EQ(GetFullPathName("C:\\x\\", sizeof out, out, &part), root().size() + 3);
    EXPECT_EQ(part, nullptr);
}

} // namespace

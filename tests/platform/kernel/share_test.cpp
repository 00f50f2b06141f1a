/*
 * Checks file sharing, hard links and replacing moves, the current folder, and file errors raised
 * on demand, all with real files below the test's root. Where two programs must meet, a test
 * forks: the child makes its own calls and hands back its result as an exit code. The fault tests
 * arm a failure for the nth call of one kind, make ordinary file calls, and then check the result,
 * the error code and what is left on disk. An armed fault outlasts the call that set it, so the
 * fixture clears those kinds after each test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_files.h"
#include "plat/fault.h"
#include "plat/kernel.h"
#include "plat/tempfile.h"
#include "support/platform_root_fixture.h"

namespace {

using kwbtest::hostExists;
using kwbtest::readHostFile;
using kwbtest::writeHostFile;

// OF_READ by itself sets no share bits. The table below fixes what that means here: other plain
// readers may open the file, an exclusive writer may not.
constexpr UINT kReadShared = OF_READ;
constexpr UINT kReadWriteExclusive = OF_READWRITE | OF_SHARE_EXCLUSIVE;

// Runs `body` in a child process; its result is the child's exit code.
int inChild(const std::function<int()>& body)
{
    // An exit status has eight bits, so the body may only return 0 to 255. The child leaves
    // through _exit, which skips the exit handlers and stream buffers it copied from the test
    // program.
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// OpenFile's error code, 0 when it opened (the file is closed again).
int openError(const std::string& path, UINT style)
{
    // OpenFile puts its error into this structure, so the code is read from here and not from
    // GetLastError.
    OFSTRUCT info;
    HFILE f = OpenFile(path.c_str(), &info, style);
    if (f == HFILE_ERROR)
        return info.nErrCode;
    _lclose(f);
    return 0;
}

class Sharing : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        // The base must run first, because it provides the root that the file is placed in.
        kwbtest::PlatformRootTest::SetUp();
        file_ = root() + "/plan.kwb";
        writeHostFile(file_, "plan");
    }
    // The file stays open on return and the caller must close it with _lclose. A failed open is
    // recorded, but the test goes on.
    HFILE hold(UINT style)
    {
        OFSTRUCT info;
        HFILE f = OpenFile(file_.c_str(), &info, style);
        EXPECT_NE(f, HFILE_ERROR) << info.nErrCode;
        return f;
    }
    std::string file_;
};

TEST_F(Sharing, OpenFileTableWithinOneProcessAndAcrossTwo)
{
    struct Case {
        UINT first, second;
        int error;
    };
    // Two plain readers may share the file; as soon as either side is exclusive, the second open
    // is denied. Each pair is tried from this process and from a child, since a hold must work in
    // both cases.
    const Case cases[] = {
        {kReadShared, kReadShared, 0},
        {kReadShared, kReadWriteExclusive, ERROR_ACCESS_DENIED},
        {kReadWriteExclusive, kReadShared, ERROR_ACCESS_DENIED},
        {kReadWriteExclusive, kReadWriteExclusive, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        HFILE held = hold(c.first);
        EXPECT_EQ(openError(file_, c.second), c.error);
        EXPECT_EQ(inChild([&] { return openError(file_, c.second); }), c.error);
        // inChild has waited for its child, so no copy of the descriptor inherited through fork is
        // left to keep the file held after this.
        _lclose(held);
        // Closing releases the file.
        EXPECT_EQ(inChild([&] { return openError(file_, kReadWriteExclusive); }), 0);
    }
}

TEST_F(Sharing, MissingFileAndCreate)
{
    EXPECT_EQ(openError(root() + "/none.kwb", kReadShared), ERROR_FILE_NOT_FOUND);
    // Opening for writing must not create a missing file; only OF_CREATE does that below.
    EXPECT_EQ(openError(root() + "/none.kwb", kReadWriteExclusive), ERROR_FILE_NOT_FOUND);
    OFSTRUCT info;
    HFILE f = OpenFile((root() + "/new.kwb").c_str(), &info, OF_CREATE);
    ASSERT_NE(f, HFILE_ERROR);
    // HFILE is an integer and HANDLE a pointer, so the value is widened first. This also shows
    // that a file from OpenFile works in calls that take a HANDLE.
    EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(f)), nullptr), 0u);
    _lclose(f);
}

TEST_F(Sharing, ASecondDescriptorClosedElsewhereKeepsTheHold)
{
    // Closing any descriptor of a file drops all the POSIX record locks its process has on that
    // file. A hold built on those would be lost by the open and close below.
    HFILE held = hold(kReadWriteExclusive);
    // As the compressed-file check does: its own open and close of the file.
    int other = ::open(file_.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ::close(other);
    EXPECT_EQ(inChild([&] { return openError(file_, kReadShared); }), ERROR_ACCESS_DENIED);
    _lclose(held);
}

TEST_F(Sharing, CreateFileConflictChangesNothing)
{
    // A share mode of 0 lets nobody else open the file, not even to read.
    HANDLE held = CreateFile(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS empties an existing file, so the conflict has to be found before anything is
    // cut.
    HANDLE h = CreateFile(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    // CreateFile reports a sharing violation where OpenFile, in the table above, reports access
    // denied.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(readHostFile(file_), "plan"); // not truncated
    CloseHandle(held);
}

class SafeSwap : public kwbtest::PlatformRootTest {};

TEST_F(SafeSwap, LinkThenReplacingMoveNeverLeavesTheNameMissing)
{
    std::string name = root() + "/plan.kwb", backup = root() + "/plan.bak", fresh = root() + "/plan.new";
    std::string done = root() + "/done";
    writeHostFile(name, "old");
    // A second process watches the name until told to stop.
    pid_t watcher = ::fork();
    if (watcher == 0) {
        // Misses are counted but reported only as 0 or 1: the exit status keeps eight bits, so a
        // count of 256 would look like none.
        int missing = 0;
        while (!hostExists(done))
            missing += hostExists(name) ? 0 : 1;
        ::_exit(missing ? 1 : 0);
    }
    for (int round = 0; round < 200; ++round) {
        writeHostFile(fresh, "new");
        // The link gives the old contents a second name first. The move then replaces the original
        // name in one step, so there is no moment at which that name is absent.
        ASSERT_TRUE(CreateHardLink(backup.c_str(), name.c_str(), nullptr)) << GetLastError();
        ASSERT_TRUE(MoveFileEx(fresh.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(readHostFile(name), "new");
        // In the first round the backup holds the original text. Later rounds link what the round
        // before moved into place.
        EXPECT_EQ(readHostFile(backup), round == 0 ? "old" : "new");
        // Must go before the next round, because CreateHardLink refuses a name that exists.
        ASSERT_TRUE(DeleteFile(backup.c_str()));
    }
    // Ends the watcher's loop, so it has to come before the wait or that wait would not return.
    writeHostFile(done, "");
    int status = 0;
    ::waitpid(watcher, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the name was missing at some point";
}

TEST_F(SafeSwap, HardLinkErrors)
{
    std::string name = root() + "/a";
    writeHostFile(name, "a");
    // The new name is already taken, so the call must fail and not replace the file.
    EXPECT_FALSE(CreateHardLink(name.c_str(), name.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(CreateHardLink((root() + "/b").c_str(), (root() + "/missing").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// The current folder belongs to the whole process, so a change left behind would reach the tests
// that run after this one.
class CurrentDirectory : public kwbtest::PlatformRootTest {
protected:
    void TearDown() override
    {
        // Goes back before the base class takes down the root, so that the process is not left
        // standing in a folder about to be removed.
        EXPECT_EQ(::chdir(saved_.c_str()), 0);
        kwbtest::PlatformRootTest::TearDown();
    }
    // Runs when the fixture is constructed, so it records the folder before the test can change
    // it.
    std::string saved_ = [] {
        char buf[4096];
        return std::string(::getcwd(buf, sizeof buf));
    }();
};

TEST_F(CurrentDirectory, SetIsFollowedByGetAndRelativePaths)
{
    ASSERT_TRUE(CreateDirectory((root() + "/work").c_str(), nullptr));
    writeHostFile(root() + "/work/x.kwb", "x");
    ASSERT_TRUE(SetCurrentDirectory((root() + "/work").c_str()));
    char buf[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(sizeof buf, buf), 0u);
    char real[4096];
    // The system reports the folder with links resolved, so the expected path is resolved as well.
    EXPECT_STREQ(buf, ::realpath((root() + "/work").c_str(), real));
    EXPECT_NE(GetFileAttributes("x.kwb"), INVALID_FILE_ATTRIBUTES);

    // An existing file that is no folder gives a different error from a name that does not exist.
    EXPECT_FALSE(SetCurrentDirectory("x.kwb"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(SetCurrentDirectory((root() + "/none").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

class FaultInjection : public kwbtest::PlatformRootTest {
protected:
    void TearDown() override
    {
        // A count of 0 arms nothing and so removes a fault that the test left unused.
        for (PlatFileCall k : {PlatFileCall::Create, PlatFileCall::Write, PlatFileCall::Flush, PlatFileCall::Close,
                               PlatFileCall::Rename, PlatFileCall::Link, PlatFileCall::Delete, PlatFileCall::SyncFolder,
                               PlatFileCall::Read, PlatFileCall::Open})
            plat_failFileCall(k, 0, 0);
        kwbtest::PlatformRootTest::TearDown();
    }
};

TEST_F(FaultInjection, FailedRenameLeavesBothFiles)
{
    std::string a = root() + "/a", b = root() + "/b";
    writeHostFile(a, "A");
    writeHostFile(b, "B");
    // The number says which coming call of this kind fails, counted from this injection: 1 is the
    // next one.
    plat_failFileCall(PlatFileCall::Rename, 1, ERROR_DISK_FULL);
    EXPECT_FALSE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(readHostFile(a), "A");
    EXPECT_EQ(readHostFile(b), "B");
    // Only the chosen call fails.
    EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    // The failed move counts as well as the one that succeeded.
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Rename), 2u);
}

TEST_F(FaultInjection, SecondWriteFailsAndLeavesTheFirst)
{
    std::string p = root() + "/w";
    HANDLE h = CreateFile(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The first write must pass and the second fail.
    plat_failFileCall(PlatFileCall::Write, 2, ERROR_DISK_FULL);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "first", 5, &n, nullptr));
    EXPECT_FALSE(WriteFile(h, "second", 6, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // The first write left 5 here, so a failed call has to set the count back to 0.
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(readHostFile(p), "first");
}

TEST_F(FaultInjection, EachKindFailsAsItsCallWould)
{
    std::string p = root() + "/f", q = root() + "/g";
    writeHostFile(p, "p");

    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreateFile(q.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // An injected failure must leave the disk as a real one would: here no new file, below no link
    // and no deletion.
    EXPECT_FALSE(hostExists(q));

    plat_failFileCall(PlatFileCall::Link, 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(CreateHardLink(q.c_str(), p.c_str(), nullptr));
    EXPECT_FALSE(hostExists(q));

    plat_failFileCall(PlatFileCall::Delete, 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFile(p.c_str()));
    EXPECT_TRUE(hostExists(p));

    // The handle is opened before the next two faults are armed, as both concern a file already
    // open.
    HANDLE h = CreateFile(p.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    plat_failFileCall(PlatFileCall::Flush, 1, ERROR_DISK_FULL);
    EXPECT_FALSE(FlushFileBuffers(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    plat_failFileCall(PlatFileCall::Close, 1, ERROR_DISK_FULL);
    // The close reports failure yet still gives up the handle, so a caller must not close it a
    // second time.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // Closed all the same: the file is free again.
    EXPECT_EQ(openError(p, kReadWriteExclusive), 0);
}

TEST_F(FaultInjection, ReadsAndOpensForReadingFailOnDemand)
{
    std::string p = root() + "/r";
    writeHostFile(p, "contents");

    plat_failFileCall(PlatFileCall::Open, 1, ERROR_ACCESS_DENIED);
    // Only opens for reading count as Open, so the armed fault passes over this one and strikes
    // the next.
    HANDLE written = CreateFile(p.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(written, INVALID_HANDLE_VALUE) << "an open for writing is no open for reading";
    EXPECT_TRUE(CloseHandle(written));
    EXPECT_EQ(CreateFile(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Counted since the injection: the open for writing and the refused open for reading.
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Create), 2u) << "every open counts as a Create too";

    HANDLE h = CreateFile(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Of three reads only the middle one fails. The first takes "cont", and the third goes on at
    // "ents", so the failure must not move the file position.
    plat_failFileCall(PlatFileCall::Read, 2, ERROR_ACCESS_DENIED);
    char buffer[4] = {};
    DWORD read = 9;
    EXPECT_TRUE(ReadFile(h, buffer, 4, &read, nullptr));
    EXPECT_FALSE(ReadFile(h, buffer, 4, &read, nullptr));
    // The read before left 4 here, so the failed one must reset the count itself.
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(ReadFile(h, buffer, 4, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "ents") << "the failed read took nothing";
    EXPECT_TRUE(CloseHandle(h));

    // Text streams alike.
    plat_failFileCall(PlatFileCall::Open, 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(plat_fopen(p.c_str(), "r"), nullptr);
    // Armed before the stream is opened: the open must succeed, and the fault strikes when fgets
    // first fetches data.
    plat_failFileCall(PlatFileCall::Read, 1, ERROR_ACCESS_DENIED);
    FILE* f = plat_fopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[16];
    EXPECT_EQ(std::fgets(line, sizeof line, f), nullptr);
    // fgets also returns null at the end of a file; only ferror shows that this was a failure.
    EXPECT_TRUE(std::ferror(f));
    std::fclose(f);
}

TEST_F(FaultInjection, AWorkFileIsNewUnguessableAndTheOwnersAlone)
{
    std::string first, second;
    HANDLE a = plat_createTempFile(root().c_str(), "kwb", first);
    HANDLE b = plat_createTempFile(root().c_str(), "kwb", second);
    ASSERT_NE(a, INVALID_HANDLE_VALUE);
    ASSERT_NE(b, INVALID_HANDLE_VALUE);
    // Folder and prefix are the same for both calls, so the rest of the name must differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(root() + "/kwb", 0), 0u) << first;
    // The ten extra characters are the slash, the three of the prefix and six more.
    EXPECT_EQ(first.size(), root().size() + 10);
    struct stat st;
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    // The owner may read and write, and nobody else has access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(a, "page", 4, &n, nullptr));
    EXPECT_TRUE(CloseHandle(a));
    EXPECT_TRUE(CloseHandle(b));
    EXPECT_EQ(readHostFile(first), "page");

    plat_failFileCall(PlatFileCall::Create, 1, ERROR_DISK_FULL);
    std::string none;
    EXPECT_EQ(plat_createTempFile(root().c_str(), "kwb", none), INVALID_HANDLE_VALUE);
    // On failure the name stays empty, so a caller has no path to a file that was not made.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(plat_createTempFile((root() + "/missing").c_str(), "kwb", none), INVALID_HANDLE_VALUE);
}

TEST_F(FaultInjection, AFailedFolderSyncIsToldApartFromTheMoveItFollows)
{
    std::string a = root() + "/a", b = root() + "/b";
    writeHostFile(a, "A");
    writeHostFile(b, "B");
    plat_failFileCall(PlatFileCall::SyncFolder, 1, ERROR_WRITE_FAULT);
    EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    // The armed fault is still waiting here, so the move made no folder sync of its own. A caller
    // that needs the move to last must make this call and check its result separately.
    EXPECT_FALSE(plat_syncFolderOf(b.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    EXPECT_EQ(readHostFile(b), "A") << "moved all the same";
    // Only the first sync was armed, so trying again succeeds.
    EXPECT_TRUE(plat_syncFolderOf(b.c_str()));
}

TEST_F(FaultInjection, TheCrashPointKillsTheProcessBeforeItsCall)
{
    std::string p = root() + "/k";
    writeHostFile(p, "kept");
    const pid_t child = ::fork();
    if (child == 0) {
        // Armed after the fork, so that only the child is killed and the test program lives on.
        plat_killAtFileCall(PlatFileCall::Delete, 2);
        // Deleting a missing file fails but still counts as the first call, which makes the next
        // one the crash point.
        DeleteFile((root() + "/none").c_str());
        DeleteFile(p.c_str());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the crash point been missed, the child would have exited normally with 0 and this check
    // would fail.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readHostFile(p), "kept");
}

TEST_F(FaultInjection, CountsStartAgainAtEachInjection)
{
    std::string p = root() + "/c";
    // The file does not exist; failed calls are counted too, so there is something to reset.
    for (int i = 0; i < 3; ++i)
        DeleteFile(p.c_str());
    // Arms nothing and names another kind, yet the count for Delete goes back to 0 as well. A
    // count must therefore be read before the next injection.
    plat_failFileCall(PlatFileCall::Link, 0, 0);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Delete), 0u);
    DeleteFile(p.c_str());
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Delete), 1u);
}

} // namespace

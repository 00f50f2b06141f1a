/*
 * Checks that child processes can be started, waited for and queried through the Windows calls,
 * and that their arguments arrive unchanged. A helper program writes its working folder and
 * arguments to a file below the test's root, each ended by a NUL, and exits with the code it was
 * given; a test waits for it before reading that file. With --wait-for the helper runs on until a
 * flag file appears, so the test decides when it ends. Splitting a command line is also tested
 * alone, without a process.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "host_files.h"
#include "plat/kernel.h"
#include "support/platform_root_fixture.h"

namespace {

using Args = std::vector<std::string>;

// Backslashes are special only before a quote: an even number gives half as many and leaves the
// quote as syntax, an odd number also makes the quote literal. So three backslashes and a quote
// give one backslash and a quote, while the two in a\\b stay two. A doubled quote inside quotes
// gives one quote.
TEST(CommandLine, SplitByTheWindowsRules)
{
    struct Case {
        const char* line;
        Args args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"  prog  a   b  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\Tolvar\\tolvar.exe\" \"C:\\My Data\\in put.txt\"",
         {"C:\\Program Files\\Tolvar\\tolvar.exe", "C:\\My Data\\in put.txt"}},
        {"p \"a b\"c d\te", {"p", "a bc", "d", "e"}},
        {"p \"\"", {"p", ""}},
        {"p a\\\\b \\\\\\\"", {"p", "a\\\\b", "\\\""}},
        {"p \"say \\\"hi\\\"\"", {"p", "say \"hi\""}},
        {"p \"a\"\"b\"", {"p", "a\"b"}},
        {"p \"c:\\dir\\\\\" x", {"p", "c:\\dir\\", "x"}},
        {"p $HOME `id` ; exit 9 | x", {"p", "$HOME", "`id`", ";", "exit", "9", "|", "x"}},
        {"\"unterminated prog", {"unterminated prog"}},
    };
    // The row with $HOME and the semicolon must come through as plain words, since no shell takes
    // part. An unclosed quote runs to the end of the line.
    for (const Case& c : cases)
        EXPECT_EQ(plat_splitCommandLine(c.line), c.args) << c.line;
}

class Processes : public kwbtest::PlatformRootTest {
protected:
    std::string out() const { return root() + "/args.out"; }

    // The working folder and the arguments the helper received.
    Args received() const
    {
        std::string bytes = kwbtest::readHostFile(out());
        Args args;
        size_t pos = 0;
        // Two NULs in a row give an empty argument, which must be kept. Text after the last NUL is
        // dropped.
        for (size_t end; (end = bytes.find('\0', pos)) != std::string::npos; pos = end + 1)
            args.push_back(bytes.substr(pos, end - pos));
        return args;
    }

    // Resolves symbolic links, so that two spellings of one folder compare equal. A path that
    // cannot be resolved is returned as given.
    static std::string canonical(const std::string& path)
    {
        char buf[PATH_MAX];
        return ::realpath(path.c_str(), buf) ? buf : path;
    }
};

// Each entry would be changed or lost by a shell or by careless quoting. Shared by the test that
// passes a list and the one that passes a single command line.
const Args awkward = {"with blanks", "say \"hi\"",      "'single'", "$HOME", "`id`",
                      "; exit 9",    "back\\slash\\\"", "",         "*",     "tab\there"};

TEST_F(Processes, ArgumentsArriveUnchanged)
{
    Args argv = {KWB_ECHOARGS, out(), "7"};
    argv.insert(argv.end(), awkward.begin(), awkward.end());
    DWORD code = 0;
    ASSERT_TRUE(plat_runProcess(argv, root().c_str(), &code));
    EXPECT_EQ(code, 7u);
    Args got = received();
    // The first entry is the working folder, so the list must not be empty before begin() + 1 is
    // taken below.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(canonical(got[0]), canonical(root()));
    EXPECT_EQ(Args(got.begin() + 1, got.end()), awkward);
}

// Quotes an argument so that the Windows rules give it back.
std::string quoted(const std::string& arg)
{
    std::string q = "\"";
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote
        // they are doubled, with one more to escape it: one backslash and a quote are written as
        // three and a quote. Before other characters they go out as they came.
        q.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled or the last one
    // would escape it.
    q.append(2 * slashes, '\\');
    return q + "\"";
}

TEST_F(Processes, CreateProcessSplitsTheCommandLine)
{
    std::string line = quoted(KWB_ECHOARGS) + " " + quoted(out()) + " 3";
    for (const std::string& a : awkward)
        line += " " + quoted(a);
    STARTUPINFO startup = {sizeof(STARTUPINFO)};
    PROCESS_INFORMATION info;
    // No program name is given, so the first word of the line names it. CreateProcess takes the
    // line as writable text, hence data().
    ASSERT_TRUE(
        CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, root().c_str(), &startup, &info));
    EXPECT_GT(info.dwProcessId, 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    // The thread handle must become signalled as well once the process has ended.
    EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    Args got = received();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(Args(got.begin() + 1, got.end()), awkward);
}

TEST_F(Processes, ExitCodes)
{
    for (DWORD expected : {0u, 1u, 42u, 255u}) {
        // A host exit status has eight bits, so 999 cannot be a real one and shows a code that was
        // not filled in.
        DWORD code = 999;
        ASSERT_TRUE(plat_runProcess({KWB_ECHOARGS, out(), std::to_string(expected)}, nullptr, &code));
        EXPECT_EQ(code, expected);
    }
    // "x.exe" names the program x.
    DWORD code = 999;
    ASSERT_TRUE(plat_runProcess({std::string(KWB_ECHOARGS) + ".exe", out(), "5"}, nullptr, &code));
    EXPECT_EQ(code, 5u);
}

TEST_F(Processes, WaitWithTimeout)
{
    std::string flag = root() + "/go";
    PROCESS_INFORMATION info;
    ASSERT_TRUE(plat_startProcess({KWB_ECHOARGS, "--wait-for", flag}, nullptr, &info));
    // The flag file does not exist yet, so the helper cannot have finished: both timeouts are
    // certain, not a matter of speed.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    kwbtest::writeHostFile(flag, "");
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    // An ended process stays signalled, so waiting again succeeds at once and the exit code can
    // still be read until the handle is closed.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Processes, ChildGetsOnlyTheStandardHandles)
{
    // A descriptor opened this way would normally live on in a started program, so the child lacks
    // it only if the platform closes it.
    int inheritable = ::open(out().c_str(), O_WRONLY | O_CREAT, 0666); // no O_CLOEXEC
    ASSERT_GE(inheritable, 3);
    std::string flag = root() + "/go";
    PROCESS_INFORMATION info;
    ASSERT_TRUE(plat_startProcess({KWB_ECHOARGS, "--wait-for", flag}, nullptr, &info));
    std::string fds = "/proc/" + std::to_string(info.dwProcessId) + "/fd/";
    // Finding descriptor 2 proves that the path is right and the child is alive; otherwise the
    // next check could pass for the wrong reason.
    EXPECT_TRUE(kwbtest::hostExists(fds + "2"));
    EXPECT_FALSE(kwbtest::hostExists(fds + std::to_string(inheritable)));
    kwbtest::writeHostFile(flag, "");
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    ::close(inheritable);
}

TEST_F(Processes, NoZombieIsLeftWhenNobodyWaits)
{
    PROCESS_INFORMATION info;
    ASSERT_TRUE(plat_startProcess({KWB_ECHOARGS, out(), "0"}, nullptr, &info));
    pid_t pid = static_cast<pid_t>(info.dwProcessId);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // An unreaped child still answers kill(pid, 0).
    bool gone = false;
    // Waits at most 500 times 10 ms, about five seconds, for the helper to end and be reaped. Only
    // ESRCH counts as gone.
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = ::kill(pid, 0) != 0 && errno == ESRCH;
        if (!gone)
            ::usleep(10000);
    }
    EXPECT_TRUE(gone);
}

TEST_F(Processes, StartFailures)
{
    PROCESS_INFORMATION info;
    struct Case {
        std::string program;
        const char* folder;
        DWORD error;
    } cases[] = {
        {root() + "/no-such-program", nullptr, ERROR_FILE_NOT_FOUND},
        {"kwb-no-such-program-in-path", nullptr, ERROR_FILE_NOT_FOUND},
        {KWB_ECHOARGS, "/no/such/folder", ERROR_DIRECTORY},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(plat_startProcess({c.program, out(), "0"}, c.folder, &info)) << c.program;
        EXPECT_EQ(GetLastError(), c.error) << c.program;
    }
    char line[] = "prog";
    char environment[] = "A=1\0";
    // This call, with an environment block of its own and no startup structure, must be refused.
    EXPECT_FALSE(CreateProcess(KWB_ECHOARGS, line, nullptr, nullptr, FALSE, 0, environment, nullptr, nullptr, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(ProcessIds, AreThoseOfTheHost)
{
    // Host ids are also what lets the tests above use dwProcessId with /proc and kill.
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(::gettid()));
}

} // namespace

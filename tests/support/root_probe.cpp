// A test program that ends where no destructor runs, through terminate and
// through an exit during a test, with a platform root alive: each run as a
// child process of its own temporary folder, which must be empty after it.
// A forked child that ends through terminate leaves its parent's root.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/platform_root.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(RootProbe, DISABLED_TerminatesWithARoot)
{
    const kwbtest::PlatformRoot root;
    kwbtest::PlatformRoot::writeFile(root.path() + "/kept.txt", "x");
    std::terminate();
}

TEST(RootProbe, DISABLED_ExitsWithARoot)
{
    const kwbtest::PlatformRoot root;
    std::exit(0);
}

// A fresh temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        std::string tmpl = (fs::temp_directory_path() / "kwbprobe-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = tmpl;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs this program on the one test, its temporary folder `tmp`; the wait
// status.
int runProbe(const std::string& test, const std::string& tmp)
{
    std::vector<std::string> strings = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                        "--gtest_filter=RootProbe.DISABLED_" + test};
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = {"TMPDIR=" + tmp};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0 && std::string(*e).rfind("KWB_TEST_OUTER_ROOT=", 0) != 0)
            envStrings.push_back(*e);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("posix_spawn");
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> leftIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

TEST(RootCleanup, AProgramEndingThroughTerminateLeavesNoRoot)
{
    const TempFolder tmp;
    const int status = runProbe("TerminatesWithARoot", tmp.path());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
    EXPECT_EQ(leftIn(tmp.path()), std::vector<std::string>{});
}

TEST(RootCleanup, AnExitDuringATestLeavesNoRoot)
{
    const TempFolder tmp;
    const int status = runProbe("ExitsWithARoot", tmp.path());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(leftIn(tmp.path()), std::vector<std::string>{});
}

TEST(RootCleanup, AForkedChildEndingThroughTerminateLeavesItsParentsRoot)
{
    const kwbtest::PlatformRoot root;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Quiet: the child's abort message is no failure of the parent.
        std::freopen("/dev/null", "w", stderr);
        std::terminate();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
    EXPECT_TRUE(fs::is_directory(root.path()));
}

} // namespace

/*
 * Runs a test a second time in a fresh copy of the same executable, so that two results from
 * separate processes can be compared. Both sides go through the same function: an environment
 * variable tells the child that it is the child and names the file that carries its dump back. The
 * parent spawns itself with that variable and a test filter, waits for the exit, then reads and
 * removes the file.
 */
#include "support/second_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace kwbtest {

bool dumpOrRunAgain(const char* setting, const char* filter, const std::string& here, std::string* there)
{
    // This check has to come first: a child that went past it would spawn a child of its own, and
    // so on without end.
    if (const char* file = std::getenv(setting)) {
        std::ofstream(file) << here;
        return true;
    }
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::string file = folder + "/kwbsecond" + std::to_string(getpid()) + ".txt";
    const std::string assignment = std::string(setting) + "=" + file;
    std::vector<std::string> args = {"/proc/self/exe", std::string("--gtest_filter=") + filter, "--gtest_brief=1"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.push_back(*e);
    // The pointer arrays only borrow from `args` and `assignment`, so neither may change before
    // the spawn.
    env.push_back(const_cast<char*>(assignment.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // An earlier test may have left this process in a folder since removed,
    // where the child could not start.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    // The order matters: the wait needs a valid child id, and the exit code counts only after a
    // normal exit, so a child killed by a signal fails too.
    EXPECT_TRUE(spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the second process";
    std::ifstream in(file);
    there->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return false;
}

} // namespace kwbtest

/*
 * Runs the server program as a child process. The constructor writes the reply table into a fresh
 * folder, spawns the program with its output on a pipe and its errors in a log file, and takes the
 * port from the first line printed. The destructor ends the child and then removes both files and
 * the folder. pid_ and folder_ show how far the start came, so that the destructor acts only on
 * what exists.
 */
#include "perfd_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace perftest {

namespace {

// Reads the first line of `fd`, waiting at most ten seconds in all.
std::string firstLine(int fd)
{
    std::string line;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        // Waits in slices of 100 ms, so that the deadline is looked at again even when nothing
        // arrives.
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char bytes[64];
        ssize_t got = ::read(fd, bytes, sizeof bytes);
        // The end of the output, as when the child exits early, ends the wait at once with what
        // has come so far.
        if (got <= 0)
            break;
        line.append(bytes, static_cast<size_t>(got));
    }
    return line;
}

} // namespace

PerfdProcess::PerfdProcess(const std::string& table, int logLevel)
{
    std::string pattern = ::testing::TempDir() + "kwbperfd-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    folder_ = pattern;
    std::string tableFile = folder_ + "/replies.txt";
    std::ofstream(tableFile, std::ios::binary) << table;
    std::string logFile = folder_ + "/log.txt";

    int output[2];
    if (::pipe(output) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string level = std::to_string(logLevel);
    const char* argv[] = {KWB_PERFD,         "--port",      "0",           "--replies",
                          tableFile.c_str(), "--log-level", level.c_str(), nullptr};
    int failed = ::posix_spawn(&pid_, KWB_PERFD, &actions, nullptr, const_cast<char**>(argv), environ);
    // The parent closes its own write end as well: while that stayed open, firstLine would not see
    // the end of the output when the child dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (failed != 0) {
        pid_ = -1;
        ::close(output[0]);
        ADD_FAILURE() << "kwbperfd did not start";
        return;
    }
    std::string line = firstLine(output[0]);
    ::close(output[0]);
    port_ = std::atoi(line.c_str());
    EXPECT_GT(port_, 0) << "kwbperfd printed no port; its log: " << log();
}

PerfdProcess::~PerfdProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // waitpid gives 0 while the child runs, for at most 500 turns of 10 ms. Once this loop has
        // reaped the child, the call below gives -1 and no SIGKILL goes to a process id that is no
        // longer the child's.
        for (int i = 0; i < 500 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    if (!folder_.empty()) {
        ::unlink((folder_ + "/replies.txt").c_str());
        ::unlink((folder_ + "/log.txt").c_str());
        ::rmdir(folder_.c_str());
    }
}

std::string PerfdProcess::log() const
{
    std::ifstream in(folder_ + "/log.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace perftest

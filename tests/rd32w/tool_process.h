// A tool of ours started as a process with its arguments, and a debug
// request's reply as text.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "yc1.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace kwbtest {

// The program started with its arguments and our environment with the
// settings added ("NAME=value"); standard output stays open to the end (the
// tools print their port first, unless tellsPort is off), standard error
// goes to a log file.
class ToolProcess {
public:
    // Nothing is thrown on failure: the test is marked failed and pid_ stays or becomes -1, so the
    // other methods see no process. Unless tellsPort is off, this waits for the first output line.
    ToolProcess(const char* program, const std::vector<std::string>& args, const std::string& logFile,
                const std::vector<std::string>& settings = {}, bool tellsPort = true)
        : logFile_(logFile)
    {
        int output[2];
        if (::pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these out in the order they were added, so standard output takes over
        // the write end before the original descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The lists hold pointers into the caller's strings, not copies, and each must end with a
        // null pointer. They are needed only until posix_spawn returns.
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        for (const std::string& s : settings)
            env.push_back(const_cast<char*>(s.c_str()));
        env.push_back(nullptr);
        const int failed = ::posix_spawn(&pid_, program, &actions, nullptr, argv.data(), env.data());
        // Our copy of the write end is closed next; while it stayed open, line() would never see
        // the end of the output after the tool exits.
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        output_ = output[0];
        if (failed) {
            // A failed spawn leaves pid_ undefined, and the destructor would otherwise signal
            // whatever number it held.
            pid_ = -1;
            ADD_FAILURE() << program << " did not start";
            return;
        }
        if (tellsPort)
            port_ = std::atoi(line().c_str());
    }
    ~ToolProcess()
    {
        // waitExit(0) looks once without sleeping and collects a tool that has ended. One still
        // running is killed and then waited for, so that no zombie stays behind.
        if (pid_ > 0 && !waitExit(0)) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ >= 0)
            ::close(output_);
    }

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // The next line of its output, waiting at most ten seconds.
    std::string line()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pending_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            // Short waits of 100 ms let the loop look at its deadline even when the tool prints
            // nothing.
            pollfd wait{output_, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            char bytes[256];
            const ssize_t got = ::read(output_, bytes, sizeof bytes);
            if (got <= 0)
                break;
            pending_.append(bytes, static_cast<size_t>(got));
        }
        // With "80\nab" pending this returns "80" and keeps "ab" for the next call. Without a line
        // end, after the deadline or the end of output, all that is pending is returned, perhaps
        // nothing.
        const size_t end = pending_.find('\n');
        std::string first = pending_.substr(0, end);
        pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
        return first;
    }
    bool running()
    {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    // Waits at most `seconds` for the end; false while it still runs.
    bool waitExit(int seconds)
    {
        // For 2 seconds this makes 201 checks with 200 sleeps of 10 ms between them, so the last
        // check comes after the full time.
        for (int i = 0; pid_ > 0 && i <= seconds * 100; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // Once collected, the process number may be given to another process, so it is
                // forgotten here.
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            if (i < seconds * 100)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pid_ <= 0;
    }
    int exitCode() const { return exitCode_; }
    std::string log() const
    {
        std::ifstream in(logFile_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    // -2 means no end was collected by waitExit, -1 that the tool ended by a signal.
    int exitCode_ = -2;
    std::string pending_;
    std::string logFile_;
};

// A call that fails with 5 gives "rc 5", and one without reply bytes an empty string. The bytes
// are read up to their terminating zero and copied before they are freed here.
inline std::string debugReply(t_yc1& conv, uint32_t request, const std::string& args)
{
    int32_t result = -1;
    uint32_t length = 0, reserved = 0;
    uint8_t* bytes = nullptr;
    const int32_t rc =
        conv.snd_dbg(request, args.data(), static_cast<uint32_t>(args.size()), &result, &length, &bytes, &reserved);
    std::string text = rc ? "rc " + std::to_string(rc) : bytes ? std::string(reinterpret_cast<char*>(bytes)) : "";
    std::free(bytes);
    return text;
}

} // namespace kwbtest

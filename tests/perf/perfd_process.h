// The performance server stand-in as a process of its own on loopback: the
// program started on a reply table file, its port read from its first line
// of output, its log (standard error) kept in a file.
#pragma once

#include <sys/types.h>

#include <string>

namespace perftest {

class PerfdProcess {
public:
    // Writes `table` into a file of a fresh temporary folder and starts the
    // program on it; the test fails (port 0) when it does not come up.
    PerfdProcess(const std::string& table, int logLevel);
    // Ends the program (SIGTERM, then SIGKILL after five seconds).
    ~PerfdProcess();
    PerfdProcess(const PerfdProcess&) = delete;
    PerfdProcess& operator=(const PerfdProcess&) = delete;

    int port() const { return port_; }
    // The log so far.
    std::string log() const;

private:
    std::string folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace perftest

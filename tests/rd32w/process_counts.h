// What a test's processes hold: the children of a process and its open
// descriptors, read from /proc.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kwbtest {

// The processes whose parent is `parent`, ended ones not yet reaped
// included.
inline std::vector<pid_t> childPids(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    while (const dirent* e = proc ? ::readdir(proc) : nullptr) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        // After the name in parentheses: the state, then the parent.
        const size_t close = text.rfind(')');
        char state = 0;
        int ppid = 0;
        if (close != std::string::npos && std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
            ppid == parent)
            children.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
    }
    if (proc)
        ::closedir(proc);
    return children;
}

inline int childProcesses(pid_t parent)
{
    return static_cast<int>(childPids(parent).size());
}

inline int openDescriptors(pid_t pid)
{
    int count = 0;
    DIR* fds = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    while (const dirent* e = fds ? ::readdir(fds) : nullptr)
        count += e->d_name[0] != '.';
    if (fds)
        ::closedir(fds);
    // Less the one that reads the folder.
    return pid == ::getpid() ? count - 1 : count;
}

// Whether the condition comes true within five seconds (an agent makes its
// termination call and ends after the close; its dispatcher reaps it).
template <typename Condition> bool settles(Condition condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace kwbtest

/*
 * Starts child processes with posix_spawn and lets callers wait for them and read their exit codes
 * through kernel handles. The public start calls all end in startProcess, which finds the program
 * file, spawns it and registers one shared ProcessObject under two handles. Waits and exit code
 * queries reach that object through a handle and collect the child's status in reapIfEnded. The
 * system hands out that status once, so the object keeps it for later calls.
 */
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/root.h"

extern char** environ;

namespace {

// A started child. Both handles of PROCESS_INFORMATION share it; the child
// is reaped by a wait, or once no handle is left.
class ProcessObject : public plat::KernelObject {
public:
    explicit ProcessObject(pid_t pid) : pid(pid) {}
    ~ProcessObject() override;
    DWORD wait(DWORD ms);
    DWORD exitCode();
    const pid_t pid;

private:
    bool reapIfEnded();
    // Guards ended_ and exitCode_ and also covers the waitpid call: of two threads reaping at
    // once, the second would get ECHILD and overwrite the real code with the lost one.
    std::mutex lock_;
    bool ended_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
};

ProcessObject::~ProcessObject()
{
    // A child that has already ended is reaped right here. Otherwise the thread below takes a copy
    // of the pid, because this object does not outlive the destructor.
    if (reapIfEnded())
        return;
    // Still running and nobody waits: reap it when it ends, so that no
    // zombie is left behind.
    std::thread([child = pid] {
        int status;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool ProcessObject::reapIfEnded()
{
    std::lock_guard<std::mutex> guard(lock_);
    // Once reaped, the pid may be given to another process, so it must not be passed to waitpid
    // again.
    if (ended_)
        return true;
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR))
        return false;
    ended_ = true;
    // A child that calls exit(3) gives 3; one killed by signal 9 gives 128 + 9 = 137.
    if (r < 0)
        exitCode_ = 0xFFFFFFFFu; // reaped elsewhere: the code is lost
    else if (WIFEXITED(status))
        exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    else
        exitCode_ = 128u + static_cast<DWORD>(WTERMSIG(status));
    return true;
}

DWORD ProcessObject::wait(DWORD ms)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Checked before the deadline, so a wait of 0 ms polls once and a child that ended just in
        // time is still reported as ended.
        if (reapIfEnded())
            return WAIT_OBJECT_0;
        if (ms == INFINITE) {
            // Block until it ends without reaping, so that the reaping stays
            // with reapIfEnded under its lock.
            siginfo_t info;
            // EINTR and ECHILD go round the loop again; for ECHILD, reapIfEnded then finds the end
            // already recorded or records the code as lost.
            if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno != EINTR &&
                errno != ECHILD)
                return WAIT_FAILED;
            continue;
        }
        Clock::time_point now = Clock::now();
        if (now >= deadline)
            return WAIT_TIMEOUT;
        // Sleeps 2 ms or whatever is left, if less, so a timed wait notices the end of the child
        // soon after it happens.
        std::this_thread::sleep_for(std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(2)));
    }
}

DWORD ProcessObject::exitCode()
{
    // Reaping first lets a caller that only polls the exit code see the child end. reapIfEnded
    // must have released lock_ before it is taken below, as std::mutex is not recursive.
    reapIfEnded();
    std::lock_guard<std::mutex> guard(lock_);
    return exitCode_;
}

bool isFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWithExe(const std::string& name)
{
    return name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0;
}

// The file of a program as the system names it, absolute so that the child's
// working folder does not change it: a path is mapped, a bare name looked up
// in PATH; "x.exe" also finds "x".
bool programPath(const std::string& name, std::string& path)
{
    std::vector<std::string> tries;
    // The colon makes "C:tool" a path as well, not a name to look up.
    if (name.find_first_of("/\\:") != std::string::npos) {
        std::string host;
        if (!plat_resolvePath(name.c_str(), host))
            return false;
        tries.push_back(host);
    } else {
        const char* searchPath = std::getenv("PATH");
        std::string dirs = searchPath ? searchPath : "/usr/bin:/bin";
        size_t pos = 0;
        while (pos <= dirs.size()) {
            size_t end = dirs.find(':', pos);
            if (end == std::string::npos)
                end = dirs.size();
            // An empty element of PATH stands for the current folder: "/bin::/opt" tries "/bin",
            // "." and "/opt".
            std::string dir = dirs.substr(pos, end - pos);
            tries.push_back((dir.empty() ? "." : dir) + "/" + name);
            pos = end + 1;
        }
    }
    // The count is fixed first because the loop appends to the list. Shortened names thus come
    // after all the full ones: "x.exe" in the last folder wins over "x" in the first.
    size_t count = tries.size();
    for (size_t i = 0; i < count; ++i)
        if (endsWithExe(tries[i]))
            tries.push_back(tries[i].substr(0, tries[i].size() - 4));
    for (const std::string& t : tries) {
        if (!isFile(t))
            continue;
        char full[4096];
        DWORD n = GetFullPathName(t.c_str(), sizeof full, full, nullptr);
        // A result as large as the buffer or larger is the size needed, not a path that was
        // written.
        if (n == 0 || n >= sizeof full)
            return false;
        path = full;
        return true;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

// Atomic, so that the hook can be exchanged while another thread starts a process.
std::atomic<PlatProcessHook> processHook{nullptr};

BOOL startProcess(const std::string& program, const std::vector<std::string>& argv, const char* folder,
                  LPPROCESS_INFORMATION info)
{
    if (argv.empty() || !info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Loaded once, so the pointer tested is the one called. The hook runs before the program is
    // looked up and so also sees starts that fail later.
    if (const PlatProcessHook hook = processHook.load())
        hook(argv);
    std::string path, hostFolder;
    if (!programPath(program, path))
        return FALSE;
    if (folder) {
        struct stat st;
        if (!plat_resolvePath(folder, hostFolder))
            return FALSE;
        if (::stat(hostFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    // The pointers lead into the strings of `argv`, which must stay unchanged until the spawn
    // returns. argv[0] is passed as given, even where `path` names a different file.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets standard input, output and error, no other descriptor.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (folder)
        posix_spawn_file_actions_addchdir_np(&actions, hostFolder.c_str());
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, hence `rc` goes to the error
    // mapping.
    int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        plat::setErrorFromErrno(rc, path);
        return FALSE;
    }
    // The object lives until both handles are closed and no call is using it. A process's first
    // thread has the pid as its thread id on Linux, so both ids are equal.
    auto process = std::make_shared<ProcessObject>(pid);
    info->hProcess = plat::addHandle(process);
    info->hThread = plat::addHandle(process);
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> plat_splitCommandLine(const char* commandLine)
{
    std::vector<std::string> args;
    const char* p = commandLine ? commandLine : "";
    while (isBlank(*p))
        ++p;
    if (!*p)
        return args;
    // The program name has simpler rules than the arguments: quotes only enclose it and
    // backslashes are plain characters, so "C:\My Dir\x.exe" in quotes comes out whole.
    std::string program;
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p)
            program += *p;
        if (*p)
            ++p;
    } else {
        for (; *p && !isBlank(*p); ++p)
            program += *p;
    }
    args.push_back(program);
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (!*p)
            return args;
        std::string arg;
        bool quoted = false;
        while (*p && (quoted || !isBlank(*p))) {
            if (*p == '\\') {
                size_t n = 0;
                for (; *p == '\\'; ++p)
                    ++n;
                // Backslashes are special only before a quote, where each pair gives one. An odd
                // one left over makes the quote literal: a\"b gives a"b, while a\\b keeps both.
                arg.append(*p == '"' ? n / 2 : n, '\\');
                if (*p == '"' && n % 2) {
                    arg += '"';
                    ++p;
                }
            } else if (*p == '"') {
                // Inside quotes a doubled quote stands for one and the quoting goes on: "a""b"
                // gives a"b.
                if (quoted && p[1] == '"') {
                    arg += '"';
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
            } else {
                arg += *p++;
            }
        }
        // Added even when empty, so a pair of quotes alone passes an empty argument.
        args.push_back(arg);
    }
}

PlatProcessHook plat_setProcessHook(PlatProcessHook hook)
{
    // Returns the former hook, so that a caller can put it back.
    return processHook.exchange(hook);
}

BOOL plat_startProcess(const std::vector<std::string>& argv, const char* folder, LPPROCESS_INFORMATION info)
{
    // The empty name given for an empty `argv` is not looked up, since startProcess rejects such
    // an `argv` first.
    return startProcess(argv.empty() ? std::string() : argv[0], argv, folder, info);
}

BOOL plat_startProgram(const std::string& program, const std::vector<std::string>& argv, const char* folder,
                       LPPROCESS_INFORMATION info)
{
    return startProcess(program, argv, folder, info);
}

BOOL plat_runProcess(const std::vector<std::string>& argv, const char* folder, LPDWORD exitCode)
{
    PROCESS_INFORMATION info;
    if (!plat_startProcess(argv, folder, &info))
        return FALSE;
    DWORD code = 0;
    // If the wait or the query fails, `ok` is false and the caller's exitCode is left untouched;
    // both handles are closed either way.
    BOOL ok = WaitForSingleObject(info.hProcess, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(info.hProcess, &code);
    if (ok && exitCode)
        *exitCode = code;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return ok;
}

BOOL CreateProcess(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                   LPVOID environment, LPCSTR folder, LPSTARTUPINFO, LPPROCESS_INFORMATION info)
{
    std::vector<std::string> argv = plat_splitCommandLine(commandLine);
    // Without a command line, the application name serves as argv[0].
    if (application && argv.empty())
        argv.push_back(application);
    // The child inherits this process's environment; a caller's own block is refused rather than
    // ignored.
    if (environment || argv.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return startProcess(application ? application : argv[0], argv, folder, info);
}

DWORD WaitForSingleObject(HANDLE object, DWORD ms)
{
    // The shared pointer keeps the object alive through the wait even if another thread closes the
    // handle. For a handle of another kind, handleAs has set the last error.
    auto process = plat::handleAs<ProcessObject>(object);
    return process ? process->wait(ms) : WAIT_FAILED;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    // A child still running is no failure: the call succeeds and gives STILL_ACTIVE.
    auto p = plat::handleAs<ProcessObject>(process);
    if (!p)
        return FALSE;
    *exitCode = p->exitCode();
    return TRUE;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::gettid());
}

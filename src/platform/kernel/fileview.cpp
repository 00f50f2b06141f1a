// Read-only views of files. A mapped file that another program truncates
// makes every later touch of the lost pages a SIGBUS, which would end the
// process: while a view is open a handler of that signal puts zero pages in
// the place of the lost ones and notes the loss, so the reader sees bytes
// that fail its checks, and the close tells it the file changed under it.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>
#include <thread>

#include "kernel_internal.h"
#include "plat/fileview.h"
#include "plat/workers.h"

namespace {

// A large view is mapped ahead of its reader on a thread of its own, where
// the process may run on more than one processor: the system then maps the
// file's pages (and reads those not cached) beside the reading instead of
// at the reader's faults, and gives back the pages the reader has passed
// meanwhile, which cost the reader a twentieth of a large read. It keeps a
// few stretches ahead of what the reader has passed, so that the view, like
// the reader's, never holds the whole file mapped; stretches the reader has
// passed are skipped.
class ViewAhead {
public:
    static constexpr size_t STRETCH = size_t{4} << 20;
    static constexpr size_t AHEAD = 2 * STRETCH;

    ViewAhead(const uint8_t* view, size_t size) : thread_([this, view, size] { run(view, size); }) {}

    ~ViewAhead()
    {
        stop_.store(true);
        passed(SIZE_MAX);
        thread_.join();
    }

    ViewAhead(const ViewAhead&) = delete;
    ViewAhead& operator=(const ViewAhead&) = delete;

    // The reader has passed the view's bytes before upTo, a whole number of
    // pages: the thread gives them back while it maps.
    void passed(size_t upTo)
    {
        passed_.store(upTo);
        passed_.notify_one();
    }

    // False once the thread has mapped the whole view and ended: the reader
    // then gives back the pages it passes itself.
    bool mapping() const { return mapping_.load(); }

private:
    void run(const uint8_t* view, size_t size)
    {
        auto* bytes = const_cast<uint8_t*>(view);
        size_t given = 0;
        auto giveBack = [&](size_t passed) {
            ::madvise(bytes + given, passed - given, MADV_DONTNEED);
            given = passed;
        };
        for (size_t at = 0; at < size && !stop_.load();) {
            const size_t passed = passed_.load();
            if (passed > given) {
                giveBack(passed);
                continue;
            }
            if (at > passed && at - passed > AHEAD) {
                passed_.wait(passed);
                continue;
            }
            const size_t length = std::min(STRETCH, size - at);
            // A file cut short (a fault would be a SIGBUS) or a system
            // without the call: the reader's own touches take the rest.
            if (at + length > passed && ::madvise(bytes + at, length, MADV_POPULATE_READ) != 0)
                break;
            at += STRETCH;
        }
        // Ended rather than waiting for the close, which would have to wake
        // it and wait for a processor to run it. What the reader passed
        // meanwhile either is seen here or the reader gives it back.
        mapping_.store(false);
        if (const size_t passed = passed_.load(); !stop_.load() && passed > given)
            giveBack(passed);
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> mapping_{true};
    std::atomic<size_t> passed_{0};
    std::thread thread_;
};

std::optional<ViewAhead> g_ahead;

// The open view, as the handler reads it: it may run on any thread.
std::atomic<uintptr_t> g_viewStart{0};
std::atomic<uintptr_t> g_viewEnd{0};
std::atomic<bool> g_viewCut{false};
size_t g_viewSize = 0;
// The pages before this offset went back.
size_t g_viewDone = 0;
uintptr_t g_pageSize = 4096;
struct sigaction g_previousBus {};

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    const uintptr_t start = g_viewStart.load();
    const uintptr_t end = g_viewEnd.load();
    // A signal sent by a process carries no fault address.
    if (info->si_code > 0 && start != 0 && address >= start && address < end) {
        const uintptr_t from = address & ~(g_pageSize - 1);
        // Zeros from the lost page to the view's end: the touch that faulted
        // is made again and reads them.
        if (::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                   0) != MAP_FAILED) {
            g_viewCut.store(true);
            return;
        }
    }
    // Not a view's fault: the handler that stood before takes it. Without
    // one the fault comes again, and a signal sent is sent again, under the
    // default, which ends the process.
    if ((g_previousBus.sa_flags & SA_SIGINFO) != 0 && g_previousBus.sa_sigaction != nullptr) {
        g_previousBus.sa_sigaction(signal, info, context);
        return;
    }
    if ((g_previousBus.sa_flags & SA_SIGINFO) == 0 && g_previousBus.sa_handler != SIG_DFL &&
        g_previousBus.sa_handler != SIG_IGN) {
        g_previousBus.sa_handler(signal);
        return;
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &standard, nullptr);
    if (info->si_code <= 0)
        ::raise(SIGBUS);
}

} // namespace

const uint8_t* plat_openFileView(HFILE file, size_t size)
{
    auto f = plat::handleAs<plat::FileObject>(plat::handleOfHfile(file));
    if (!f || size == 0 || g_viewStart.load() != 0)
        return nullptr;
    struct sigaction guard {};
    guard.sa_sigaction = onBusError;
    guard.sa_flags = SA_SIGINFO;
    sigemptyset(&guard.sa_mask);
    if (::sigaction(SIGBUS, &guard, &g_previousBus) != 0) {
        plat::setErrorFromErrno(errno);
        return nullptr;
    }
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, f->fd, 0);
    if (view == MAP_FAILED) {
        plat::setErrorFromErrno(errno);
        ::sigaction(SIGBUS, &g_previousBus, nullptr);
        return nullptr;
    }
    // Read in order: the system then reads further ahead of the view.
    ::madvise(view, size, MADV_SEQUENTIAL);
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    g_pageSize = page;
    g_viewSize = size;
    g_viewDone = 0;
    g_viewCut.store(false);
    g_viewEnd.store(reinterpret_cast<uintptr_t>(view) + (size + page - 1) / page * page);
    g_viewStart.store(reinterpret_cast<uintptr_t>(view));
    // A thread the system refuses leaves the mapping to the reader's touches.
    try {
        if (size > 4 * ViewAhead::STRETCH && plat_workerCount(2) > 1)
            g_ahead.emplace(static_cast<const uint8_t*>(view), size);
    } catch (const std::system_error&) {
    }
    return static_cast<const uint8_t*>(view);
}

void plat_doneWithFileView(const uint8_t* view, size_t upTo)
{
    if (view == nullptr || reinterpret_cast<uintptr_t>(view) != g_viewStart.load())
        return;
    const size_t done = std::min(upTo, g_viewSize) / g_pageSize * g_pageSize;
    if (done <= g_viewDone)
        return;
    if (g_ahead)
        g_ahead->passed(done);
    if (!g_ahead || !g_ahead->mapping())
        ::madvise(const_cast<uint8_t*>(view) + g_viewDone, done - g_viewDone, MADV_DONTNEED);
    g_viewDone = done;
}

BOOL plat_closeFileView(const uint8_t* view)
{
    if (view == nullptr || reinterpret_cast<uintptr_t>(view) != g_viewStart.load())
        return FALSE;
    g_ahead.reset();
    ::munmap(const_cast<uint8_t*>(view), g_viewSize);
    g_viewStart.store(0);
    g_viewEnd.store(0);
    ::sigaction(SIGBUS, &g_previousBus, nullptr);
    return g_viewCut.load() ? FALSE : TRUE;
}

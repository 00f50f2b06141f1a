// The export's tables made on worker threads ahead of their turns: each
// table that reads the model alone goes into a held table of its own,
// which the calling thread writes out at the table's turn, in table order,
// with its messages and progress as if made then (export_writeHeld). The
// workers touch no state another table changes: each keeps its own keys,
// record, scratch texts and notes; the pools' lists, the user interface,
// the files and the messages stay with the calling thread, which makes the
// other tables itself. A table that would make a made-up name (its order
// counts) is made again at its turn, once no worker runs any more.
#include <array>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "exportint.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "plat/workers.h"

// An internal failure or out of memory met while a table was made ahead:
// thrown by the thread's hook, out of the table's making.
struct ExportFailure {
    FATALEND kind;
    const char* file;
    int line;
};

[[noreturn]] static void exportHandOver(FATALEND kind, const char* file, int line)
{
    throw ExportFailure{kind, file, line};
}

enum class ExportJobState { Waiting, Making, Made, Taken };

struct ExportJob {
    ExportTableRoutine make = nullptr;
    // Made on a worker too.
    bool shared = false;
    // The table whose making must have ended before this one's begins (the
    // connection chains), or -1.
    int32_t after = -1;
    // What the calling thread makes first (ExportTableRun::kChains, kDevices).
    uint32_t needs = 0;
    ExportJobState state = ExportJobState::Waiting;
    bool ended = false;
    std::unique_ptr<ExportHeldLines> held;
    // What ended its making early, given out at its turn.
    std::optional<ExportFailure> failure;
    std::exception_ptr thrown;
};

namespace {

// The tables whose making reads the model, the keys and the index alone:
// no list of the pools, no trace (a patchport's lane the rules do not
// expect is traced, a CHPID's unknown function), no message told after a
// write failed (CHPID's paths). The others are made on the calling thread.
constexpr std::array kExportWorkerTables = {
    IETABLE_CUINT, IETABLE_TWILLINK, IETABLE_CDI,    IETABLE_CONNECT, IETABLE_CONTROLLER,
    IETABLE_CU,    IETABLE_CUCHPID,  IETABLE_DEVCU,  IETABLE_DEVICE,  IETABLE_LOGLINK,
    IETABLE_PORT,  IETABLE_SI,       IETABLE_STRING, IETABLE_UNIT,
};

constexpr int32_t kExportMostThreads = 4;

int32_t g_exportTableThreads = 0;

// The threads that make tables: the machine's cores this process may run
// on, at most kExportMostThreads.
int32_t exportThreads()
{
    return g_exportTableThreads > 0 ? g_exportTableThreads : plat_workerCount(kExportMostThreads);
}

} // namespace

struct ExportTableRun::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::array<ExportJob, IETABLE_COUNT> jobs;
    char delimiter = ',';
    // What the calling thread made that tables wait for (kChains, kDevices).
    uint32_t made = 0;
    // Workers take no table any more; how many still make one.
    bool stopping = false;
    int32_t making = 0;
    std::vector<std::thread> workers;
};

ExportTableRun* ExportTableRun::current_ = nullptr;

ExportTableRun::ExportTableRun(OCL selection, const ExportTableRoutine* routines, char delimiter)
{
    LOCALASSERT(current_ == nullptr);
    const int32_t threads = exportThreads();
    if (threads < 2)
        return;
    shared_ = std::make_unique<Shared>();
    shared_->delimiter = delimiter;
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId)
        if (ocl_at(selection, tableId) != 0)
            shared_->jobs[static_cast<size_t>(tableId)].make = routines[tableId];
    for (const int32_t tableId : kExportWorkerTables)
        shared_->jobs[static_cast<size_t>(tableId)].shared = true;
    if (ocl_at(selection, IETABLE_CONNECT) != 0)
        shared_->jobs[IETABLE_LOGLINK].after = IETABLE_CONNECT;
    for (const int32_t tableId : {IETABLE_CONNECT, IETABLE_LOGLINK})
        shared_->jobs[static_cast<size_t>(tableId)].needs = kChains;
    for (const int32_t tableId : {IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE})
        shared_->jobs[static_cast<size_t>(tableId)].needs = kDevices;
    current_ = this;
}

void ExportTableRun::start()
{
    if (shared_ == nullptr)
        return;
    // A thread the system refuses leaves its tables to the others: the
    // calling thread makes any table still waiting at its turn.
    try {
        for (int32_t i = 1, threads = exportThreads(); i < threads; ++i)
            shared_->workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
}

void ExportTableRun::sharedMade(uint32_t what)
{
    if (shared_ == nullptr)
        return;
    std::lock_guard lock(shared_->mutex);
    shared_->made |= what;
    shared_->changed.notify_all();
}

ExportTableRun::~ExportTableRun()
{
    stopWorkers();
    if (current_ == this)
        current_ = nullptr;
}

bool ExportTableRun::parallel() const
{
    return shared_ != nullptr;
}

void ExportTableRun::stopWorkers()
{
    if (shared_ == nullptr)
        return;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
        shared_->changed.wait(lock, [this] { return shared_->making == 0; });
    }
    for (std::thread& worker : shared_->workers)
        worker.join();
    shared_->workers.clear();
}

bool ExportTableRun::ready(int32_t tableId) const
{
    const ExportJob& job = shared_->jobs[static_cast<size_t>(tableId)];
    return job.make != nullptr && job.state == ExportJobState::Waiting && (shared_->made & job.needs) == job.needs &&
           (job.after < 0 || shared_->jobs[static_cast<size_t>(job.after)].ended);
}

void ExportTableRun::makeAhead(int32_t tableId, std::unique_lock<std::mutex>& lock)
{
    ExportJob& job = shared_->jobs[static_cast<size_t>(tableId)];
    job.state = ExportJobState::Making;
    ++shared_->making;
    lock.unlock();
    auto held = std::make_unique<ExportHeldLines>();
    held->file.delimiter = shared_->delimiter;
    held->file.held = held.get();
    held->ahead = true;
    std::optional<ExportFailure> failure;
    std::exception_ptr thrown;
    ExportHeldLines* const outer = t_export.held;
    export_holdInto(held.get());
    const FatalEndHook before = objs_setThreadFatalEndHook(&exportHandOver);
    try {
        held->result = job.make(&held->file);
    } catch (const ExportFailure& failed) {
        failure = failed;
    } catch (...) {
        thrown = std::current_exception();
    }
    objs_setThreadFatalEndHook(before);
    export_holdInto(outer);
    lock.lock();
    job.held = std::move(held);
    job.failure = failure;
    job.thrown = thrown;
    job.state = ExportJobState::Made;
    job.ended = true;
    --shared_->making;
    shared_->changed.notify_all();
}

void ExportTableRun::work()
{
    objs_ownRingStrings(true);
    export_beginKnownKeys();
    std::unique_lock lock(shared_->mutex);
    for (;;) {
        int32_t next = -1;
        for (int32_t tableId = 0; tableId < IETABLE_COUNT && next < 0; ++tableId)
            if (shared_->jobs[static_cast<size_t>(tableId)].shared && ready(tableId))
                next = tableId;
        if (shared_->stopping || next < 0) {
            // A table that waits for another may become ready.
            bool waiting = false;
            for (const ExportJob& job : shared_->jobs)
                waiting = waiting || (job.shared && job.make != nullptr && job.state == ExportJobState::Waiting);
            if (shared_->stopping || !waiting)
                break;
            shared_->changed.wait(lock);
            continue;
        }
        makeAhead(next, lock);
    }
    lock.unlock();
    export_endKnownKeys();
    objs_ownRingStrings(false);
}

int32_t ExportTableRun::turn(int32_t tableId, ieExportFile* file, ExportTableRoutine make)
{
    if (shared_ == nullptr)
        return make(file);
    ExportJob& job = shared_->jobs[static_cast<size_t>(tableId)];
    std::unique_lock lock(shared_->mutex);
    while (job.state != ExportJobState::Made) {
        if (job.state == ExportJobState::Waiting) {
            job.state = ExportJobState::Taken;
            lock.unlock();
            const int32_t result = make(file);
            lock.lock();
            job.ended = true;
            shared_->changed.notify_all();
            return result;
        }
        // While a worker makes it, the calling thread makes a later table.
        int32_t ahead = -1;
        for (int32_t later = tableId + 1; later < IETABLE_COUNT && ahead < 0; ++later)
            if (ready(later))
                ahead = later;
        if (ahead >= 0)
            makeAhead(ahead, lock);
        else
            shared_->changed.wait(lock);
    }
    const std::unique_ptr<ExportHeldLines> held = std::move(job.held);
    const std::optional<ExportFailure> failure = job.failure;
    const std::exception_ptr thrown = job.thrown;
    lock.unlock();
    if (held->again) {
        stopWorkers();
        return make(file);
    }
    const int32_t result = export_writeHeld(file, *held);
    // What the table gave before it failed, then the failure itself, here.
    if (failure && failure->kind == FATALEND_OUTOFMEMORY)
        fatalErrOutOfMemory();
    if (failure)
        LocalAssertFail(failure->file, failure->line);
    if (thrown)
        std::rethrow_exception(thrown);
    return result;
}

bool export_mayMakeNames()
{
    ExportTableRun* const run = ExportTableRun::current_;
    if (run == nullptr || !run->parallel())
        return true;
    if (ExportHeldLines* held = t_export.held; held != nullptr && held->ahead) {
        held->again = true;
        return false;
    }
    run->stopWorkers();
    return true;
}

void export_setTableThreads(int32_t threads)
{
    g_exportTableThreads = threads;
}

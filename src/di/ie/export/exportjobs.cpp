// The export's tables made on worker threads ahead of their turns: each
// table that reads the model alone goes into a held table of its own,
// which the calling thread writes out at the table's turn, in table order,
// with its messages and progress as if made then (export_writeHeld). The
// workers touch no state another table changes: each keeps its own keys,
// record, scratch texts and notes; the pools' lists, the user interface,
// the files, the trace and the messages stay with the calling thread, which
// makes the other tables itself. A table made ahead that would trace, make
// a list (on a worker) or a made-up name (its order counts; then once no
// worker runs any more) is made again at its turn.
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
#include "objs/imthook.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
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

// What ended a making early, met now on the calling thread: the same
// failure as there.
static void exportRaise(const std::optional<ExportFailure>& failure, const std::exception_ptr& thrown)
{
    if (failure && failure->kind == FATALEND_OUTOFMEMORY)
        fatalErrOutOfMemory();
    if (failure)
        LocalAssertFail(failure->file, failure->line);
    if (thrown)
        std::rethrow_exception(thrown);
}

// A trace met while a table was made ahead: the trace keeps the order of
// the tables, so the table is made again at its turn, on the calling thread.
static void exportTraceMet()
{
    t_export.held->again = true;
}

enum class ExportJobState { Waiting, Making, Made, Taken };

// A table's making, or one part of it (a table of many lines is made in as
// many parts as there are threads, each into its own held table).
struct ExportJob {
    int32_t tableId = -1;
    ExportTableRoutine make = nullptr;
    ExportPartRoutine makePart = nullptr;
    size_t part = 0;
    size_t parts = 1;
    // Made on a worker too.
    bool shared = false;
    // The table whose making (of the same part) must have ended before this
    // one's begins (the connection chains), or -1; whether another table
    // waits for this one.
    int32_t after = -1;
    bool awaited = false;
    // What must be made first (ExportTableRun::kIndex, kChains, kDevices).
    uint32_t needs = 0;
    ExportJobState state = ExportJobState::Waiting;
    bool ended = false;
    std::unique_ptr<ExportHeldLines> held;
    // What ended its making early, given out at its turn.
    std::optional<ExportFailure> failure;
    std::exception_ptr thrown;
};

namespace {

// The tables whose making reads the model, the keys and the index alone,
// and lists of the pools or traces only where the data is unusual (a
// device with images, a patchport's lane the rules do not expect): such a
// table is made again at its turn. CHPID asks the host what its processors
// support when online, and is then made on the calling thread. The others
// build lists of the pools and are made on the calling thread.
constexpr std::array kExportWorkerTables = {
    IETABLE_CUINT,   IETABLE_TWILLINK, IETABLE_CDI,    IETABLE_CONNECT,  IETABLE_CONTROLLER, IETABLE_CU,
    IETABLE_CUCHPID, IETABLE_DEVCU,    IETABLE_DEVICE, IETABLE_DEVIMAGE, IETABLE_LOGLINK,    IETABLE_PATCHPORT,
    IETABLE_PORT,    IETABLE_SI,       IETABLE_STRING, IETABLE_UNIT,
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
    // In table order, a table's parts in order: those of table t from
    // first[t] to first[t + 1]. Made before the workers begin.
    std::vector<ExportJob> jobs;
    std::array<size_t, IETABLE_COUNT + 1> first{};
    size_t parts = 1;
    char delimiter = ',';
    // What the calling thread made that tables wait for (kChains, kDevices).
    uint32_t made = 0;
    // Workers take no table any more; how many still make one.
    bool stopping = false;
    int32_t making = 0;
    std::vector<std::thread> workers;
    // The work before the tables (the devices' keys), and what ended it
    // early, given out before the first table's turn.
    void (*before)() = nullptr;
    ExportJobState beforeState = ExportJobState::Made;
    std::optional<ExportFailure> beforeFailure;
    std::exception_ptr beforeThrown;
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
    shared_->parts = static_cast<size_t>(threads);
    shared_->jobs.resize(IETABLE_COUNT);
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
        ExportJob& job = shared_->jobs[static_cast<size_t>(tableId)];
        job.tableId = tableId;
        if (ocl_at(selection, tableId) != 0)
            job.make = routines[tableId];
        job.needs = kIndex;
        shared_->first[static_cast<size_t>(tableId) + 1] = static_cast<size_t>(tableId) + 1;
    }
    for (const int32_t tableId : kExportWorkerTables)
        shared_->jobs[static_cast<size_t>(tableId)].shared = true;
    shared_->jobs[IETABLE_CHPID].shared = getRunningStandalone() == 1;
    if (ocl_at(selection, IETABLE_CONNECT) != 0) {
        shared_->jobs[IETABLE_LOGLINK].after = IETABLE_CONNECT;
        shared_->jobs[IETABLE_CONNECT].awaited = true;
    }
    for (const int32_t tableId : {IETABLE_CONNECT, IETABLE_LOGLINK})
        shared_->jobs[static_cast<size_t>(tableId)].needs |= kChains;
    for (const int32_t tableId : {IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE})
        shared_->jobs[static_cast<size_t>(tableId)].needs |= kDevices;
    current_ = this;
}

size_t ExportTableRun::parts() const
{
    return shared_ != nullptr ? shared_->parts : 1;
}

void ExportTableRun::split(int32_t tableId, ExportPartRoutine makePart)
{
    if (shared_ == nullptr || shared_->parts < 2)
        return;
    std::vector<ExportJob>& jobs = shared_->jobs;
    const size_t at = shared_->first[static_cast<size_t>(tableId)];
    LOCALASSERT(shared_->first[static_cast<size_t>(tableId) + 1] == at + 1 && shared_->workers.empty());
    ExportJob& whole = jobs[at];
    if (whole.make == nullptr)
        return;
    whole.makePart = makePart;
    whole.parts = shared_->parts;
    std::vector<ExportJob> parts(shared_->parts - 1);
    for (size_t part = 1; part < shared_->parts; ++part) {
        ExportJob& job = parts[part - 1];
        job.tableId = tableId;
        job.make = whole.make;
        job.makePart = makePart;
        job.part = part;
        job.parts = shared_->parts;
        job.shared = whole.shared;
        job.after = whole.after;
        job.awaited = whole.awaited;
        job.needs = whole.needs;
    }
    jobs.insert(jobs.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::make_move_iterator(parts.begin()),
                std::make_move_iterator(parts.end()));
    for (size_t later = static_cast<size_t>(tableId) + 1; later <= IETABLE_COUNT; ++later)
        shared_->first[later] += shared_->parts - 1;
}

void ExportTableRun::start(void (*before)())
{
    before_ = before;
    if (shared_ == nullptr)
        return;
    shared_->before = before;
    if (before != nullptr)
        shared_->beforeState = ExportJobState::Waiting;
    // A thread the system refuses leaves its tables to the others: the
    // calling thread makes any table still waiting at its turn.
    try {
        for (int32_t i = 1, threads = exportThreads(); i < threads; ++i)
            shared_->workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
}

void ExportTableRun::makeBefore(std::unique_lock<std::mutex>& lock)
{
    shared_->beforeState = ExportJobState::Making;
    ++shared_->making;
    lock.unlock();
    const FatalEndHook hookBefore = objs_setThreadFatalEndHook(&exportHandOver);
    try {
        shared_->before();
    } catch (const ExportFailure& failed) {
        shared_->beforeFailure = failed;
    } catch (...) {
        shared_->beforeThrown = std::current_exception();
    }
    objs_setThreadFatalEndHook(hookBefore);
    lock.lock();
    shared_->beforeState = ExportJobState::Made;
    shared_->made |= kDevices;
    --shared_->making;
    shared_->changed.notify_all();
}

void ExportTableRun::awaitBefore()
{
    if (shared_ == nullptr) {
        if (before_ != nullptr)
            before_();
        return;
    }
    std::unique_lock lock(shared_->mutex);
    while (shared_->beforeState != ExportJobState::Made) {
        if (shared_->beforeState == ExportJobState::Waiting)
            makeBefore(lock);
        else if (const std::optional<size_t> ahead = nextAhead(std::nullopt))
            makeAhead(*ahead, lock);
        else
            shared_->changed.wait(lock);
    }
    const std::optional<ExportFailure> failure = shared_->beforeFailure;
    const std::exception_ptr thrown = shared_->beforeThrown;
    lock.unlock();
    exportRaise(failure, thrown);
}

void ExportTableRun::sharedMade(uint32_t what)
{
    if (shared_ == nullptr)
        return;
    std::lock_guard lock(shared_->mutex);
    shared_->made |= what;
    shared_->changed.notify_all();
}

void ExportTableRun::makeAtTurn(int32_t tableId)
{
    if (shared_ != nullptr)
        shared_->jobs[shared_->first[static_cast<size_t>(tableId)]].make = nullptr;
}

ExportTableRun::~ExportTableRun()
{
    stopWorkers();
    if (current_ == this)
        current_ = nullptr;
}

bool ExportTableRun::tablesBegun() const
{
    if (shared_ == nullptr)
        return false;
    std::lock_guard lock(shared_->mutex);
    return (shared_->made & kIndex) != 0;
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

bool ExportTableRun::ready(size_t at) const
{
    const ExportJob& job = shared_->jobs[at];
    if (job.make == nullptr || job.state != ExportJobState::Waiting || (shared_->made & job.needs) != job.needs)
        return false;
    if (job.after < 0)
        return true;
    // The same part of the table before, or its whole.
    const size_t first = shared_->first[static_cast<size_t>(job.after)];
    const size_t parts = shared_->first[static_cast<size_t>(job.after) + 1] - first;
    return shared_->jobs[first + std::min(job.part, parts - 1)].ended;
}

// The table or its part, made into the file.
static int32_t exportMakeJob(const ExportJob& job, ieExportFile* file, ExportTableRoutine make)
{
    return job.makePart != nullptr ? job.makePart(file, job.part, job.parts) : make(file);
}

void ExportTableRun::makeAhead(size_t at, std::unique_lock<std::mutex>& lock)
{
    ExportJob& job = shared_->jobs[at];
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
    const TraceHook traceBefore = imt_setThreadTraceHook(&exportTraceMet);
    try {
        held->result = exportMakeJob(job, &held->file, job.make);
    } catch (const ExportFailure& failed) {
        failure = failed;
    } catch (...) {
        thrown = std::current_exception();
    }
    imt_setThreadTraceHook(traceBefore);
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
    t_export.worker = true;
    objs_ownRingStrings(true);
    export_beginKnownKeys();
    std::unique_lock lock(shared_->mutex);
    for (;;) {
        if (shared_->beforeState == ExportJobState::Waiting && !shared_->stopping) {
            makeBefore(lock);
            continue;
        }
        const std::optional<size_t> next = nextForWorker();
        if (shared_->stopping || !next) {
            // A table that waits for another may become ready.
            bool waiting = false;
            for (const ExportJob& job : shared_->jobs)
                waiting = waiting || (job.shared && job.make != nullptr && job.state == ExportJobState::Waiting);
            if (shared_->stopping || !waiting)
                break;
            shared_->changed.wait(lock);
            continue;
        }
        makeAhead(*next, lock);
    }
    lock.unlock();
    export_endKnownKeys();
    objs_ownRingStrings(false);
    t_export.worker = false;
}

int32_t ExportTableRun::turn(int32_t tableId, ieExportFile* file, ExportTableRoutine make)
{
    if (shared_ == nullptr)
        return make(file);
    int32_t result = 1;
    std::unique_lock lock(shared_->mutex);
    const size_t end = shared_->first[static_cast<size_t>(tableId) + 1];
    // Each part in order, as one walk would make them.
    for (size_t at = shared_->first[static_cast<size_t>(tableId)]; at < end && result != 0; ++at) {
        ExportJob& job = shared_->jobs[at];
        // While a worker makes it, the calling thread makes a later part or
        // table.
        while (job.state == ExportJobState::Making) {
            if (const std::optional<size_t> ahead = nextAhead(at))
                makeAhead(*ahead, lock);
            else
                shared_->changed.wait(lock);
        }
        if (job.state == ExportJobState::Waiting) {
            job.state = ExportJobState::Taken;
            lock.unlock();
            result = exportMakeJob(job, file, make);
            lock.lock();
            job.ended = true;
            shared_->changed.notify_all();
            continue;
        }
        const std::unique_ptr<ExportHeldLines> held = std::move(job.held);
        const std::optional<ExportFailure> failure = job.failure;
        const std::exception_ptr thrown = job.thrown;
        lock.unlock();
        if (held->again) {
            if (held->alone)
                stopWorkers();
            result = exportMakeJob(job, file, make);
        } else {
            result = export_writeHeld(file, *held);
            // What the table gave before it failed, then the failure itself,
            // here.
            exportRaise(failure, thrown);
        }
        lock.lock();
    }
    return result;
}

std::optional<size_t> ExportTableRun::nextForWorker() const
{
    // A table another waits for first (the connections, the longest with
    // LOGLINK after them), then in table order; of a table's parts the last
    // first, so that the calling thread finds the first at its turn and
    // makes it straight into the file.
    const std::vector<ExportJob>& jobs = shared_->jobs;
    for (const bool awaited : {true, false})
        for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId)
            for (size_t at = shared_->first[static_cast<size_t>(tableId) + 1];
                 at-- > shared_->first[static_cast<size_t>(tableId)];)
                if (jobs[at].shared && (!awaited || jobs[at].awaited) && ready(at))
                    return at;
    return std::nullopt;
}

std::optional<size_t> ExportTableRun::nextAhead(std::optional<size_t> after) const
{
    // First one that only the calling thread makes: the workers keep theirs.
    for (const bool shared : {false, true})
        for (size_t later = after ? *after + 1 : 0; later < shared_->jobs.size(); ++later)
            if (ready(later) && shared_->jobs[later].shared == shared)
                return later;
    return std::nullopt;
}

bool export_mayMakeNames()
{
    ExportTableRun* const run = ExportTableRun::current_;
    if (run == nullptr || !run->tablesBegun())
        return true;
    if (ExportHeldLines* held = t_export.held; held != nullptr && held->ahead) {
        held->again = true;
        held->alone = true;
        return false;
    }
    run->stopWorkers();
    return true;
}

bool export_mayMakeLists()
{
    if (!t_export.worker)
        return true;
    t_export.held->again = true;
    return false;
}

void export_setTableThreads(int32_t threads)
{
    g_exportTableThreads = threads;
}

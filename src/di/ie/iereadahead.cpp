// The input files read on several threads: the calling thread reads every
// file's bytes (the file calls stay on it), each file's lines become a
// batch of its own, records, messages and headers, on whichever thread
// takes it first, and the calling thread takes the batches over in the
// files' order with the status line, as if each file were read in its
// turn. A batch that the file's turn would not have made as it is (a table
// it names already has a header or records, its pages pass the budget, a
// record that needs the host's model, a trace) is dropped, and the file
// read again in its turn from its bytes. Nothing of the files after a
// terminated one is taken.
#include "iereadahead.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/iefiles.h"
#include "di/tmgr.h"
#include "iereadlines.h"
#include "objs/fatal.h"
#include "objs/imthook.h"
#include "objs/msgcat.h"

namespace {

// An internal failure or out of memory met while a file was read ahead:
// thrown by the thread's hook, out of the reading.
struct AheadFailure {
    FATALEND kind;
    const char* file;
    int line;
};

[[noreturn]] void handOver(FATALEND kind, const char* file, int line)
{
    throw AheadFailure{kind, file, line};
}

struct AheadFile {
    ieFileChunks chunks;
    tmgrBatchPtr records;
    std::vector<ieHeldMessage> messages;
    ieFileHeaders headers;
    ieLinesRead read;
    bool traced = false;
    std::optional<AheadFailure> failure;
    std::exception_ptr thrown;
    bool taken = false;
    bool done = false;
};

thread_local AheadFile* t_reading = nullptr;

void traceMet()
{
    t_reading->traced = true;
}

// The file's lines into its batch, on any thread.
void readAhead(AheadFile& file, int32_t fileIndex)
{
    t_reading = &file;
    const FatalEndHook fatalBefore = objs_setThreadFatalEndHook(&handOver);
    const TraceHook traceBefore = imt_setThreadTraceHook(&traceMet);
    tmgr_addInto(file.records.get());
    ieErrMgr_holdInto(&file.messages);
    ieReadHeadersInto(&file.headers);
    try {
        ieStartReading();
        file.read = ieReadLinesOf(file.chunks, fileIndex);
    } catch (const AheadFailure& failed) {
        file.failure = failed;
    } catch (...) {
        file.thrown = std::current_exception();
    }
    // The thread's last table is the batch's copy.
    ieStartReading();
    ieReadHeadersInto(nullptr);
    ieErrMgr_holdInto(nullptr);
    tmgr_addInto(nullptr);
    imt_setThreadTraceHook(traceBefore);
    objs_setThreadFatalEndHook(fatalBefore);
    t_reading = nullptr;
}

// The file's batch taken over in its turn, or the file read again then.
ieLinesRead takeInTurn(AheadFile& file, int32_t fileIndex, long& counted)
{
    if (file.failure && file.failure->kind == FATALEND_OUTOFMEMORY)
        fatalErrOutOfMemory();
    if (file.failure)
        LocalAssertFail(file.failure->file, file.failure->line);
    if (file.thrown)
        std::rethrow_exception(file.thrown);
    if (!file.chunks.opened || !file.chunks.whole || file.traced || !ieHeadersFit(file.headers) ||
        !tmgr_fitsBatch(*file.records))
        return ieReadChunksInTurn(file.chunks, fileIndex, counted);
    ieErrMgr_tellHeld(file.messages);
    ieTakeHeaders(file.headers);
    tmgr_takeBatch(*file.records);
    ieShowCounted(counted, file.read.counted);
    return ieClosedAfter(file.read, file.chunks.closed, fileIndex);
}

class AheadRun {
public:
    explicit AheadRun(size_t files) : files_(files) {}

    ~AheadRun()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    // A thread the system refuses leaves its files to the others.
    void start(int32_t threads)
    {
        try {
            for (int32_t i = 1; i < threads; ++i)
                workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
        }
    }

    // The file's bytes read, and its batch begun, on the calling thread.
    void publish(size_t at, ieFileChunks chunks)
    {
        auto file = std::make_unique<AheadFile>();
        file->chunks = std::move(chunks);
        file->records = tmgr_newBatch();
        ieStartHeaders(file->headers);
        const std::lock_guard lock(mutex_);
        files_[at] = std::move(file);
        published_ = at + 1;
        ++waiting_;
        changed_.notify_all();
    }

    // The published file at `at` once it is read ahead; meanwhile this
    // thread reads the files no other took.
    AheadFile& awaitRead(size_t at)
    {
        std::unique_lock lock(mutex_);
        while (!files_[at]->done) {
            if (waiting_ > 0)
                readNext(lock);
            else
                changed_.wait(lock);
        }
        return *files_[at];
    }

    // Its batch is no longer needed.
    void release(size_t at)
    {
        std::unique_ptr<AheadFile> file;
        const std::lock_guard lock(mutex_);
        file = std::move(files_[at]);
    }

private:
    void work()
    {
        objs_ownRingStrings(true);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (waiting_ > 0)
                readNext(lock);
            else
                changed_.wait(lock);
        }
        lock.unlock();
        objs_ownRingStrings(false);
    }

    void readNext(std::unique_lock<std::mutex>& lock)
    {
        // The longest file first: the reading ends no sooner than the longest
        // file's, whose thread takes nothing else meanwhile.
        size_t at = published_;
        for (size_t i = 0; i < published_; ++i)
            if (files_[i] != nullptr && !files_[i]->taken &&
                (at == published_ || files_[i]->chunks.bytes > files_[at]->chunks.bytes))
                at = i;
        AheadFile& file = *files_[at];
        file.taken = true;
        --waiting_;
        lock.unlock();
        if (file.chunks.opened && file.chunks.whole)
            readAhead(file, static_cast<int32_t>(at));
        lock.lock();
        file.done = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<AheadFile>> files_;
    size_t published_ = 0;
    size_t waiting_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace

int32_t ieReadFilesAhead(int32_t threads, size_t room, int32_t& result)
{
    const auto files = static_cast<size_t>(ieCountFileNames());
    // Declared first: it outlives every file's chunks.
    ieChunkSpace space;
    AheadRun run(files);
    run.start(threads);
    // Every file read first: the other threads take the longest meanwhile.
    for (size_t at = 0; at < files; ++at) {
        ieFileChunks chunks = ieReadChunks(static_cast<int32_t>(at), room, space);
        room -= std::min(room, chunks.bytes);
        run.publish(at, std::move(chunks));
    }
    long counted = 0;
    for (size_t at = 0; at < files; ++at) {
        const ieLinesRead read = takeInTurn(run.awaitRead(at), static_cast<int32_t>(at), counted);
        run.release(at);
        if (read.result >= 0)
            result = read.result;
        if (read.state == IE_IMPORT_TERMINATED)
            return IE_IMPORT_TERMINATED;
    }
    return IE_RECORD_READ;
}

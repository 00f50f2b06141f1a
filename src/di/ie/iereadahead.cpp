// The input files read on several threads: the calling thread reads every
// file's bytes (the file calls stay on it), a file's lines become batches
// of records, messages and headers, a long file's in parts of their own, on
// whichever thread takes each first, and the calling thread takes the
// batches over in the files' order with the status line, as if each file
// were read in its turn. A part after a file's first is read from the
// header of the file's first line, its records of that table behind those
// of the lines before it. A batch that the file's turn would not have made
// as it is (a table it names already has a header or records, or the
// records before a part are not one a line, its pages pass the budget, a
// record that needs the host's model, a trace) is dropped, and the file
// read again in its turn from that batch's lines on. Nothing of the files
// after a terminated one is taken.
#include "iereadahead.h"

#include <algorithm>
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
#include "di/ieoptions.h"
#include "di/tmgr.h"
#include "iereadlines.h"
#include "iereadparts.h"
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

// A run of a file's lines read ahead of its turn.
struct AheadPart {
    ieFilePart lines;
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

struct AheadFile {
    ieFileChunks chunks;
    ieFilePart firstLine;
    std::vector<AheadPart> parts;
};

thread_local AheadPart* t_reading = nullptr;

void traceMet()
{
    t_reading->traced = true;
}

// A part after the first reads its lines from the header of the file's
// first line, whose messages the first part tells; false when that line
// ends the reading.
bool headFromFirstLine(const AheadFile& file, AheadPart& part, int32_t fileIndex)
{
    std::vector<ieHeldMessage> told;
    ieErrMgr_holdInto(&told);
    const ieLinesRead first = ieReadLinesOf(file.chunks, file.firstLine, fileIndex);
    ieErrMgr_holdInto(&part.messages);
    // Every line before the part but the first is a record of that table
    // when the part stands.
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId)
        if (part.headers.read[static_cast<size_t>(tableId)])
            tmgr_continueBatch(*part.records, tableId, part.lines.before - 1);
    part.headers.read = {};
    return first.state != IE_IMPORT_TERMINATED;
}

// The part's lines into its batch, on any thread.
void readAhead(const AheadFile& file, AheadPart& part, int32_t fileIndex)
{
    t_reading = &part;
    const FatalEndHook fatalBefore = objs_setThreadFatalEndHook(&handOver);
    const TraceHook traceBefore = imt_setThreadTraceHook(&traceMet);
    tmgr_addInto(part.records.get());
    ieErrMgr_holdInto(&part.messages);
    ieReadHeadersInto(&part.headers);
    try {
        ieStartReading();
        if (&part == &file.parts.front() || headFromFirstLine(file, part, fileIndex))
            part.read = ieReadLinesOf(file.chunks, part.lines, fileIndex);
    } catch (const AheadFailure& failed) {
        part.failure = failed;
    } catch (...) {
        part.thrown = std::current_exception();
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

// A failure met on a thread, raised in the part's turn.
void raiseFailure(const AheadPart& part)
{
    if (part.failure && part.failure->kind == FATALEND_OUTOFMEMORY)
        fatalErrOutOfMemory();
    if (part.failure)
        LocalAssertFail(part.failure->file, part.failure->line);
    if (part.thrown)
        std::rethrow_exception(part.thrown);
}

// The reading after `next`: a part without records keeps the last result.
ieLinesRead readOn(const ieLinesRead& before, ieLinesRead next)
{
    if (next.result < 0)
        next.result = before.result;
    return next;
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

    // The file's bytes read, and its parts' batches begun, on the calling
    // thread.
    void publish(size_t at, ieFileChunks chunks, const ieFileParts& cut)
    {
        auto file = std::make_unique<AheadFile>();
        file->chunks = std::move(chunks);
        file->firstLine = cut.firstLine;
        file->parts.resize(cut.parts.size());
        for (size_t p = 0; p < cut.parts.size(); ++p) {
            AheadPart& part = file->parts[p];
            part.lines = cut.parts[p];
            part.records = tmgr_newBatch();
            ieStartHeaders(part.headers);
        }
        const std::lock_guard lock(mutex_);
        waiting_ += file->parts.size();
        files_[at] = std::move(file);
        published_ = at + 1;
        changed_.notify_all();
    }

    // A published file, its parts read ahead or being read.
    AheadFile& file(size_t at)
    {
        const std::lock_guard lock(mutex_);
        return *files_[at];
    }

    // The part once it is read ahead; meanwhile this thread reads the
    // parts no other took.
    AheadPart& awaitRead(size_t at, size_t p)
    {
        std::unique_lock lock(mutex_);
        AheadPart& part = files_[at]->parts[p];
        while (!part.done) {
            if (waiting_ > 0)
                readNext(lock, true);
            else
                changed_.wait(lock);
        }
        return part;
    }

    // Its batches are no longer needed: the parts no thread took are not
    // read, and those being read are waited for.
    void release(size_t at)
    {
        std::unique_ptr<AheadFile> file;
        std::unique_lock lock(mutex_);
        std::vector<AheadPart>& parts = files_[at]->parts;
        for (AheadPart& part : parts) {
            if (!part.taken) {
                part.taken = true;
                part.done = true;
                --waiting_;
            }
        }
        changed_.wait(lock, [&parts] {
            return std::all_of(parts.begin(), parts.end(), [](const AheadPart& part) { return part.done; });
        });
        file = std::move(files_[at]);
    }

private:
    void work()
    {
        objs_ownRingStrings(true);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (waiting_ > 0)
                readNext(lock, false);
            else
                changed_.wait(lock);
        }
        lock.unlock();
        objs_ownRingStrings(false);
    }

    // The other threads take the longest part first: the reading ends no
    // sooner than the longest part's, whose thread takes nothing else
    // meanwhile. The calling thread takes the first in the files' order,
    // the one it takes over next, so that it takes the batches over while
    // the others still read.
    void readNext(std::unique_lock<std::mutex>& lock, bool inOrder)
    {
        size_t at = 0;
        AheadPart* next = nullptr;
        for (size_t i = 0; i < published_ && !(inOrder && next != nullptr); ++i) {
            if (files_[i] == nullptr)
                continue;
            for (AheadPart& part : files_[i]->parts) {
                if (!part.taken && (next == nullptr || (!inOrder && part.lines.bytes > next->lines.bytes))) {
                    next = &part;
                    at = i;
                }
            }
        }
        AheadFile& file = *files_[at];
        next->taken = true;
        --waiting_;
        lock.unlock();
        if (file.chunks.opened && file.chunks.whole)
            readAhead(file, *next, static_cast<int32_t>(at));
        lock.lock();
        next->done = true;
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

// The file's parts taken over in its turn; from the first that does not
// stand the file is read again in its turn.
ieLinesRead takeInTurn(AheadRun& run, size_t at, long& counted)
{
    const auto fileIndex = static_cast<int32_t>(at);
    AheadFile& file = run.file(at);
    ieLinesRead read;
    for (size_t p = 0; p < file.parts.size(); ++p) {
        AheadPart& part = run.awaitRead(at, p);
        raiseFailure(part);
        // A table headed before the part, by an earlier file or a line past
        // the first, is headed anew in the part where its lines name it:
        // that header does not fit.
        if (!file.chunks.opened || !file.chunks.whole || part.traced || !ieHeadersFit(part.headers) ||
            !tmgr_fitsBatch(*part.records))
            return readOn(read, ieReadChunksInTurn(file.chunks, fileIndex, counted, part.lines));
        ieErrMgr_tellHeld(part.messages);
        ieTakeHeaders(part.headers);
        tmgr_takeBatch(*part.records);
        ieShowCounted(counted, part.read.counted);
        read = readOn(read, part.read);
        if (read.state == IE_IMPORT_TERMINATED)
            break;
    }
    return ieClosedAfter(read, file.chunks.closed, fileIndex);
}

} // namespace

int32_t ieReadFilesAhead(int32_t threads, size_t room, size_t partBytes, int32_t& result)
{
    const auto files = static_cast<size_t>(ieCountFileNames());
    // Declared first: it outlives every file's chunks.
    ieChunkSpace space;
    AheadRun run(files);
    run.start(threads);
    const char delimiter = ieGetDelimiter();
    // Every file read first: the other threads take the longest parts meanwhile.
    for (size_t at = 0; at < files; ++at) {
        ieFileChunks chunks = ieReadChunks(static_cast<int32_t>(at), room, space);
        room -= std::min(room, chunks.bytes);
        const ieFileParts cut = ieCutIntoParts(chunks, partBytes, delimiter);
        run.publish(at, std::move(chunks), cut);
    }
    long counted = 0;
    for (size_t at = 0; at < files; ++at) {
        const ieLinesRead read = takeInTurn(run, at, counted);
        run.release(at);
        if (read.result >= 0)
            result = read.result;
        if (read.state == IE_IMPORT_TERMINATED)
            return IE_IMPORT_TERMINATED;
    }
    return IE_RECORD_READ;
}

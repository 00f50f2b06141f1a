#include "iereadlines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#include <plat/kernel.h>

#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/iefiles.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/status.h"

namespace {

constexpr DWORD CHUNK_BYTES = 65536;
constexpr size_t CHUNK_BLOCK_BYTES = size_t{2} << 20;

// Reads one file's lines as bytes: LF ends a line (a CR before it is left
// for ieSetLine), 0x1A and a lone CR are data, a last line without line end
// is a line too (which a cut file leaves: no data record is taken from it).
// A line that lies whole in the chunk read is handed out where it lies; one
// that runs over the chunk's end is joined in a buffer of its own. The
// chunks come from the file, or as the calling thread read them of it.
class LineFile {
public:
    explicit LineFile(HANDLE file) : file_(file), own_(std::make_unique<char[]>(CHUNK_BYTES)) {}
    LineFile(const ieFileChunks& chunks, const ieFilePart& part)
        : chunks_(&chunks), next_(part.from.chunk), from_(part.from), to_(part.to)
    {
    }
    // Next line with its end into `line`, which lasts until the next call:
    // 1, 0 at the end, -1 on a read error, 2 when the line reaches
    // IE_LINE_LIMIT.
    int32_t next(std::string_view& line)
    {
        joined_.clear();
        for (;;) {
            if (at_ == used_) {
                DWORD got = 0;
                if (!read(got))
                    return -1;
                if (got == 0) {
                    line = joined_;
                    return line.empty() ? 0 : (tooLong(line) ? 2 : 1);
                }
                at_ = 0;
                used_ = got;
            }
            const char* start = data_ + at_;
            const char* lf = static_cast<const char*>(std::memchr(start, '\n', used_ - at_));
            const size_t take = lf != nullptr ? static_cast<size_t>(lf - start) + 1 : used_ - at_;
            at_ += take;
            if (lf != nullptr && joined_.empty()) {
                line = std::string_view(start, take);
                return tooLong(line) ? 2 : 1;
            }
            joined_.append(start, take);
            if (joined_.size() > static_cast<size_t>(IE_LINE_BUFFER))
                return 2;
            if (lf != nullptr) {
                line = joined_;
                return tooLong(line) ? 2 : 1;
            }
        }
    }

private:
    // Counted with its LF (a last line as if it had one), without a CR.
    static bool tooLong(std::string_view line)
    {
        size_t length = line.size();
        if (line.back() != '\n')
            ++length;
        else if (line.size() >= 2 && line[line.size() - 2] == '\r')
            --length;
        return length >= static_cast<size_t>(IE_LINE_LIMIT);
    }

    bool read(DWORD& got)
    {
        if (chunks_ == nullptr) {
            data_ = own_.get();
            return ReadFile(file_, own_.get(), CHUNK_BYTES, &got, nullptr) != 0;
        }
        const std::vector<ieFileChunks::Chunk>& list = chunks_->chunks;
        while (next_ < list.size() && next_ <= to_.chunk) {
            const ieFileChunks::Chunk& chunk = list[next_];
            const size_t begin = next_ == from_.chunk ? from_.at : 0;
            const size_t end = next_ == to_.chunk ? to_.at : chunk.size;
            ++next_;
            // The file's end is a read of no bytes.
            if (end > begin || chunk.size == 0) {
                data_ = chunk.bytes + begin;
                got = static_cast<DWORD>(end - begin);
                return true;
            }
        }
        got = 0;
        return to_.chunk < list.size() || !chunks_->failed;
    }

    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::unique_ptr<char[]> own_;
    const ieFileChunks* chunks_ = nullptr;
    size_t next_ = 0;
    ieChunkAt from_;
    ieChunkAt to_ = IE_CHUNKS_END;
    const char* data_ = nullptr;
    size_t at_ = 0;
    size_t used_ = 0;
    std::string joined_;
};

// "Reading (N lines)..." made without the heap: it is shown every ten lines.
void showCount(long counted)
{
    constexpr std::string_view kBefore = "Reading (";
    constexpr std::string_view kAfter = " lines)...";
    char text[kBefore.size() + 20 + kAfter.size() + 1];
    char* at = std::copy(kBefore.begin(), kBefore.end(), text);
    at = std::to_chars(at, text + sizeof text, counted).ptr;
    at = std::copy(kAfter.begin(), kAfter.end(), at);
    *at = '\0';
    msgstack_replaceTopMessage(text);
}

// The lines into the stores, numbered on from `before`; with `shown` the
// status line every ten.
ieLinesRead readLines(LineFile& reader, int32_t fileIndex, long* shown, int32_t before = 0)
{
    ieLinesRead read;
    read.state = IE_RECORD_READ;
    read.lines = before;
    std::string_view line;
    for (;;) {
        const int32_t got = reader.next(line);
        if (got == 0)
            break;
        ++read.lines;
        if (got < 0) {
            read.state = ieTerminateRead("Error reading ", fileIndex, read.lines);
            break;
        }
        if (got == 2) {
            const std::string text = "Record length exceeds " + std::to_string(IE_LINE_BUFFER) + " characters.";
            ieErrMgr_lineSevere(text.c_str(), fileIndex, read.lines);
            read.state = IE_IMPORT_TERMINATED;
            break;
        }
        // Most spreadsheets begin a "CSV UTF-8" file with a byte-order mark.
        if (read.lines == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        read.result = ieProcessLine(line, !line.empty() && line.back() == '\n', fileIndex, read.lines);
        if (read.result == IE_IMPORT_TERMINATED) {
            read.state = read.result;
            break;
        }
        ++read.counted;
        if (shown != nullptr && ++*shown % 10 == 0)
            showCount(*shown);
    }
    return read;
}

ieLinesRead notOpened(int32_t fileIndex)
{
    ieLinesRead read;
    read.state = ieTerminateRead("Error opening ", fileIndex, 0);
    return read;
}

HANDLE openInput(int32_t fileIndex)
{
    return CreateFile(ieGetFileName(fileIndex), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

int32_t ieTerminateRead(const char* format, int32_t fileIndex, int32_t line)
{
    const std::string text = std::string(format) + ieGetFileName(fileIndex) + ".";
    ieErrMgr_lineSevere(text.c_str(), fileIndex, line);
    return IE_IMPORT_TERMINATED;
}

ieLinesRead ieClosedAfter(ieLinesRead read, bool closed, int32_t fileIndex)
{
    if (!closed && read.state != IE_IMPORT_TERMINATED)
        read.state = ieTerminateRead("Error reading ", fileIndex, read.lines);
    return read;
}

ieChunkSpace::~ieChunkSpace()
{
    for (char* block : blocks_)
        op_freePages(block, CHUNK_BLOCK_BYTES);
}

char* ieChunkSpace::room(size_t bytes)
{
    LOCALASSERT(bytes <= CHUNK_BLOCK_BYTES);
    if (blocks_.empty() || used_ + bytes > CHUNK_BLOCK_BYTES) {
        blocks_.push_back(static_cast<char*>(op_allocPages(CHUNK_BLOCK_BYTES)));
        used_ = 0;
    }
    return blocks_.back() + used_;
}

ieFileChunks ieReadChunks(int32_t fileIndex, size_t room, ieChunkSpace& space)
{
    ieFileChunks read;
    HANDLE file = openInput(fileIndex);
    read.opened = file != INVALID_HANDLE_VALUE;
    if (!read.opened)
        return read;
    while (read.bytes + CHUNK_BYTES <= room) {
        ieFileChunks::Chunk chunk{space.room(CHUNK_BYTES)};
        if (!ReadFile(file, const_cast<char*>(chunk.bytes), CHUNK_BYTES, &chunk.size, nullptr)) {
            read.failed = true;
            read.whole = true;
            break;
        }
        const DWORD got = chunk.size;
        space.keep(got);
        read.bytes += got;
        read.chunks.push_back(chunk);
        if (got == 0) {
            read.whole = true;
            break;
        }
    }
    read.closed = CloseHandle(file) != 0;
    if (!read.whole)
        read.chunks.clear();
    return read;
}

ieLinesRead ieReadLinesOf(const ieFileChunks& chunks, const ieFilePart& part, int32_t fileIndex)
{
    LineFile reader(chunks, part);
    return readLines(reader, fileIndex, nullptr, part.before);
}

ieLinesRead ieReadFileInTurn(int32_t fileIndex, long& counted)
{
    HANDLE file = openInput(fileIndex);
    if (file == INVALID_HANDLE_VALUE)
        return notOpened(fileIndex);
    LineFile reader(file);
    const ieLinesRead read = readLines(reader, fileIndex, &counted);
    return ieClosedAfter(read, CloseHandle(file) != 0, fileIndex);
}

ieLinesRead ieReadChunksInTurn(const ieFileChunks& chunks, int32_t fileIndex, long& counted, const ieFilePart& rest)
{
    if (!chunks.opened)
        return notOpened(fileIndex);
    if (!chunks.whole)
        return ieReadFileInTurn(fileIndex, counted);
    LineFile reader(chunks, {rest.from, IE_CHUNKS_END, rest.before});
    const ieLinesRead read = readLines(reader, fileIndex, &counted, rest.before);
    return ieClosedAfter(read, chunks.closed, fileIndex);
}

void ieShowCounted(long& counted, long more)
{
    for (long line = 0; line < more; ++line)
        if (++counted % 10 == 0)
            showCount(counted);
}

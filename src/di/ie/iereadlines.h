// The lines of one input file read into the stores: from the file itself,
// or from the chunks the calling thread read of it for a thread that reads
// it ahead of its turn, split the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <plat/core.h>

// Where the calling thread reads the files' bytes for the threads that
// read them ahead: blocks of huge pages, each read's bytes right after the
// last one's, given back at once when the space goes. A buffer of its own
// per read had the calling thread fault on every 4 KiB page it read into.
class ieChunkSpace {
public:
    ieChunkSpace() = default;
    ieChunkSpace(const ieChunkSpace&) = delete;
    ieChunkSpace& operator=(const ieChunkSpace&) = delete;
    ~ieChunkSpace();
    // Room for a read of `bytes` (at most a block's), which `keep` then keeps.
    char* room(size_t bytes);
    void keep(size_t bytes) { used_ += bytes; }

private:
    std::vector<char*> blocks_;
    size_t used_ = 0;
};

// What the calling thread read of a file, chunk by chunk as a reading of
// its lines reads it: each read's bytes, the last one empty at its end.
struct ieFileChunks {
    bool opened = false;
    // All of it is here; else it was longer than the room it was given.
    bool whole = false;
    // A read failed after the chunks.
    bool failed = false;
    bool closed = true;
    struct Chunk {
        const char* bytes = nullptr;
        DWORD size = 0;
    };
    std::vector<Chunk> chunks;
    size_t bytes = 0;
};

// The file's chunks, at most `room` bytes of them, read into `space`.
ieFileChunks ieReadChunks(int32_t fileIndex, size_t room, ieChunkSpace& space);

// A place in a file's chunks: byte `at` of chunk `chunk`.
struct ieChunkAt {
    size_t chunk = 0;
    size_t at = 0;
};
constexpr ieChunkAt IE_CHUNKS_END{SIZE_MAX, 0};

// A run of a file's lines in its chunks, `bytes` long, from a line's start
// up to another one's, or to the file's end; `before` lines come before it.
struct ieFilePart {
    ieChunkAt from;
    ieChunkAt to = IE_CHUNKS_END;
    int32_t before = 0;
    size_t bytes = 0;
};

// How a reading of lines ended, line numbers from 1.
struct ieLinesRead {
    int32_t state = 0;
    int32_t lines = 0;
    // Lines taken for the status line.
    long counted = 0;
    // The last record's result; -1 when no record was read.
    int32_t result = -1;
};

// The part's lines from the file's chunks into the stores, numbered on
// from its lines before; the status line is left to the caller.
ieLinesRead ieReadLinesOf(const ieFileChunks& chunks, const ieFilePart& part, int32_t fileIndex);
// The file itself in its turn, the status line shown every ten lines of
// `counted`, which goes on.
ieLinesRead ieReadFileInTurn(int32_t fileIndex, long& counted);
// The chunks in their turn from the part's start to the file's end, as
// ieReadFileInTurn would have read the file.
ieLinesRead ieReadChunksInTurn(const ieFileChunks& chunks, int32_t fileIndex, long& counted,
                               const ieFilePart& rest = {});
// "Reading (N lines)..." for every tenth line from `counted` on.
void ieShowCounted(long& counted, long more);
// The severe message of a file that could not be opened or read.
int32_t ieTerminateRead(const char* format, int32_t fileIndex, int32_t line);
// The reading as it ended, terminated when the file's close failed.
ieLinesRead ieClosedAfter(ieLinesRead read, bool closed, int32_t fileIndex);

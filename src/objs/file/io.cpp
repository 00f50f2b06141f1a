#include "io.h"

#include <algorithm>
#include <cstring>

#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/op.h"

namespace {

struct Transfer {
    HFILE file = HFILE_ERROR;
    uint8_t* buffer = nullptr;
    uint32_t filled = 0;
    uint32_t cursor = 0;
    // Reading only.
    uint32_t fileSize = 0;
    uint32_t taken = 0;
    bool atEnd = false;
    bool writeFailed = false;
};

Transfer g_io;

bool flushBuffer()
{
    if (g_io.filled == 0)
        return true;
    UINT written = file_lwrite(g_io.file, reinterpret_cast<LPCSTR>(g_io.buffer), g_io.filled);
    bool ok = written == g_io.filled;
    g_io.filled = 0;
    g_io.writeFailed |= !ok;
    return ok;
}

void release()
{
    op_freeMem(g_io.buffer);
    g_io = Transfer{};
}

} // namespace

bool io_openWrite(HFILE file)
{
    LOCALASSERT(g_io.buffer == nullptr);
    g_io.file = file;
    g_io.buffer = static_cast<uint8_t*>(op_allocMemNZ(IO_BUFFER_SIZE));
    return true;
}

bool io_writeRecord(const uint8_t* record, uint32_t length, uint32_t* byteCount)
{
    uint8_t* room = io_reserveRecord(length);
    if (room == nullptr)
        return false;
    memcpy(room, record, length);
    io_commitRecord(length, byteCount);
    return true;
}

uint8_t* io_reserveRecord(uint32_t length)
{
    LOCALASSERT(g_io.buffer != nullptr && length <= IO_BUFFER_SIZE);
    if (g_io.filled + length > IO_BUFFER_SIZE && !flushBuffer())
        return nullptr;
    return g_io.buffer + g_io.filled;
}

void io_commitRecord(uint32_t length, uint32_t* byteCount)
{
    LOCALASSERT(g_io.filled + length <= IO_BUFFER_SIZE);
    g_io.filled += length;
    *byteCount += length;
}

bool io_closeWrite()
{
    bool ok = flushBuffer() && !g_io.writeFailed;
    release();
    return ok;
}

bool io_openRead(HFILE file)
{
    LOCALASSERT(g_io.buffer == nullptr);
    LONG size = file_getFileSize(file);
    if (size < 0)
        return false;
    g_io.file = file;
    g_io.buffer = static_cast<uint8_t*>(op_allocMemNZ(IO_BUFFER_SIZE));
    g_io.fileSize = static_cast<uint32_t>(size);
    g_io.atEnd = size < 1;
    return true;
}

int32_t io_read(void* destination, uint32_t n)
{
    const uint8_t* bytes = io_take(n);
    if (bytes == nullptr)
        return -1;
    memcpy(destination, bytes, n);
    return static_cast<int32_t>(n);
}

uint8_t* io_take(uint32_t n)
{
    LOCALASSERT(g_io.buffer != nullptr && n <= IO_BUFFER_SIZE);
    if (n > 0 && g_io.atEnd)
        return nullptr;
    uint32_t buffered = g_io.filled - g_io.cursor;
    if (buffered < n) {
        memmove(g_io.buffer, g_io.buffer + g_io.cursor, buffered);
        g_io.cursor = 0;
        g_io.filled = buffered;
        uint32_t want = std::min(g_io.fileSize - g_io.taken, IO_BUFFER_SIZE - buffered);
        if (want > 0) {
            UINT got = file_lread(g_io.file, g_io.buffer + buffered, want);
            if (got != want)
                return nullptr;
            g_io.taken += want;
            g_io.filled += want;
        }
        if (g_io.filled < n)
            return nullptr;
    }
    uint8_t* bytes = g_io.buffer + g_io.cursor;
    g_io.cursor += n;
    if (g_io.cursor == g_io.filled && g_io.taken == g_io.fileSize)
        g_io.atEnd = true;
    return bytes;
}

bool io_closeRead()
{
    bool atEnd = g_io.atEnd;
    release();
    return atEnd;
}

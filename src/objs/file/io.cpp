#include "io.h"

#include <algorithm>
#include <cstring>

#include <plat/fileview.h>

#include "keptbuffer.h"
#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/kwbfile.h"

IoWindow g_ioWindow;

namespace {

constexpr uint32_t IO_VIEW_STRETCH = 4 * IO_BUFFER_SIZE;

struct Transfer {
    HFILE file = HFILE_ERROR;
    // Reading only.
    uint32_t fileSize = 0;
    uint32_t taken = 0;
    bool writeFailed = false;
    // A plain file larger than the buffer is read through a view of it:
    // the window is then a stretch of the view, and nothing is copied.
    const uint8_t* view = nullptr;
};

Transfer g_io;
// The buffer and its fill are the window's, for writing too.
IoWindow& g_win = g_ioWindow;
KeptBuffer g_transfer(IO_BUFFER_SIZE);

// Every byte of the file is taken: the file is read to its end and the
// buffer holds nothing more.
bool atEnd()
{
    return g_io.taken == g_io.fileSize && g_win.cursor == g_win.filled;
}

bool flushBuffer()
{
    if (g_win.filled == 0)
        return true;
    UINT written = file_lwrite(g_io.file, reinterpret_cast<LPCSTR>(g_win.buffer), g_win.filled);
    bool ok = written == g_win.filled;
    g_win.filled = 0;
    g_io.writeFailed |= !ok;
    return ok;
}

// Over a view the window is a stretch of it from the cursor on, so that
// the reader's takes call here once a stretch, and the pages behind the
// cursor, read, go back: otherwise the whole file would stay mapped until
// the end of the read. False when fewer than n bytes remain.
bool slideView(uint32_t n)
{
    plat_doneWithFileView(g_io.view, g_win.cursor);
    const uint64_t end = uint64_t{g_win.cursor} + n + IO_VIEW_STRETCH;
    g_win.filled = static_cast<uint32_t>(std::min<uint64_t>(g_io.fileSize, end));
    g_io.taken = g_win.filled;
    return g_win.filled - g_win.cursor >= n;
}

// True when the file was cut short under its view.
bool release()
{
    bool cut = false;
    if (g_io.view != nullptr)
        cut = !plat_closeFileView(g_io.view);
    else if (g_win.buffer != nullptr)
        g_transfer.giveBack();
    g_win = IoWindow{};
    g_io = Transfer{};
    return cut;
}

} // namespace

bool io_openWrite(HFILE file)
{
    LOCALASSERT(g_win.buffer == nullptr);
    g_io.file = file;
    g_win.buffer = g_transfer.take();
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

uint8_t* io_reserveFlushing(uint32_t length)
{
    LOCALASSERT(g_win.buffer != nullptr && length <= IO_BUFFER_SIZE);
    if (g_win.filled + length > IO_BUFFER_SIZE && !flushBuffer())
        return nullptr;
    return g_win.buffer + g_win.filled;
}

bool io_closeWrite()
{
    bool ok = flushBuffer() && !g_io.writeFailed;
    release();
    return ok;
}

bool io_openRead(HFILE file)
{
    LOCALASSERT(g_win.buffer == nullptr);
    LONG size = file_getFileSize(file);
    if (size < 0)
        return false;
    g_io.file = file;
    g_io.fileSize = static_cast<uint32_t>(size);
    if (static_cast<uint32_t>(size) > IO_BUFFER_SIZE && !kwbfile_isHandle(file))
        g_io.view = plat_openFileView(file, static_cast<uint32_t>(size));
    if (g_io.view != nullptr) {
        // The view is read-only; the reader decodes in place and never writes it.
        g_win.buffer = const_cast<uint8_t*>(g_io.view);
        slideView(0);
        return true;
    }
    // The window never holds more than the file.
    g_win.buffer = g_transfer.take(static_cast<uint32_t>(size));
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

uint8_t* io_takeRefilling(uint32_t n)
{
    LOCALASSERT(g_win.buffer != nullptr && n <= IO_BUFFER_SIZE);
    if (n > 0 && atEnd())
        return nullptr;
    uint32_t buffered = g_win.filled - g_win.cursor;
    if (buffered < n && g_io.view != nullptr) {
        if (!slideView(n))
            return nullptr;
    } else if (buffered < n) {
        memmove(g_win.buffer, g_win.buffer + g_win.cursor, buffered);
        g_win.cursor = 0;
        g_win.filled = buffered;
        uint32_t want = std::min(g_io.fileSize - g_io.taken, IO_BUFFER_SIZE - buffered);
        if (want > 0) {
            UINT got = file_lread(g_io.file, g_win.buffer + buffered, want);
            if (got != want)
                return nullptr;
            g_io.taken += want;
            g_win.filled += want;
        }
        if (g_win.filled < n)
            return nullptr;
    }
    uint8_t* bytes = g_win.buffer + g_win.cursor;
    g_win.cursor += n;
    return bytes;
}

bool io_closeRead(bool* cutShort)
{
    bool taken = atEnd();
    bool cut = release();
    if (cutShort != nullptr)
        *cutShort = cut;
    return taken;
}

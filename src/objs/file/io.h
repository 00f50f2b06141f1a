// Buffered access to the configuration file for its reader and writer: one
// transfer buffer, so that file calls are large and few. All file access goes
// through the file operations (objs/file.h). One file at a time; the buffer
// is kept for the next.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/fatal.h"

constexpr uint32_t IO_BUFFER_SIZE = 0x102000;

bool io_openWrite(HFILE file);
// Appends a record of length bytes (at most IO_BUFFER_SIZE, internal failure
// otherwise), writing out what is buffered first when it does not fit; adds
// length to *byteCount. False when a write came up short.
bool io_writeRecord(const uint8_t* record, uint32_t length, uint32_t* byteCount);
// Room for a record of at most length bytes (at most IO_BUFFER_SIZE, internal
// failure otherwise) behind what is buffered, writing that out first when the
// room does not fit: a record built there in place is taken by
// io_commitRecord, without a copy. Null when a write came up short.
inline uint8_t* io_reserveRecord(uint32_t length);
// What io_reserveRecord does when the room does not fit behind what is buffered.
uint8_t* io_reserveFlushing(uint32_t length);
// Takes the length bytes built in the room io_reserveRecord gave; adds
// length to *byteCount.
inline void io_commitRecord(uint32_t length, uint32_t* byteCount);
// Writes what is buffered and gives the buffer back; true when every byte was
// written.
bool io_closeWrite();

bool io_openRead(HFILE file);
// Copies the next n bytes (at most IO_BUFFER_SIZE, internal failure
// otherwise) to destination: n, or -1 when fewer remain or reading failed.
int32_t io_read(void* destination, uint32_t n);
// The next n bytes (at most IO_BUFFER_SIZE, internal failure otherwise) where
// they lie in the transfer buffer, taken as io_read takes them but without a
// copy; valid until the next call of the io layer. Null when fewer remain or
// reading failed.
inline uint8_t* io_take(uint32_t n);
// What io_take does when the buffer does not already hold the n bytes.
uint8_t* io_takeRefilling(uint32_t n);
// Gives the buffer back; true when every byte of the file was taken. With
// cutShort: whether the file lost bytes while it was read, which then read as
// zeros (a file larger than the buffer is read through a view of it).
bool io_closeRead(bool* cutShort = nullptr);

// The transfer buffer's window, in the header so that the common cases of
// io_take (bytes the buffer already holds) and of io_reserveRecord (room
// behind them) cost no call: they run for every record.
struct IoWindow {
    uint8_t* buffer = nullptr;
    uint32_t filled = 0;
    uint32_t cursor = 0;
};

extern IoWindow g_ioWindow;

inline uint8_t* io_take(uint32_t n)
{
    IoWindow& w = g_ioWindow;
    // n == 0 goes the long way, which checks that a file is open.
    if (n - 1 < w.filled - w.cursor) {
        uint8_t* bytes = w.buffer + w.cursor;
        w.cursor += n;
        return bytes;
    }
    return io_takeRefilling(n);
}

inline uint8_t* io_reserveRecord(uint32_t length)
{
    IoWindow& w = g_ioWindow;
    if (w.buffer != nullptr && length <= IO_BUFFER_SIZE - w.filled)
        return w.buffer + w.filled;
    return io_reserveFlushing(length);
}

inline void io_commitRecord(uint32_t length, uint32_t* byteCount)
{
    IoWindow& w = g_ioWindow;
    LOCALASSERT(length <= IO_BUFFER_SIZE - w.filled);
    w.filled += length;
    *byteCount += length;
}

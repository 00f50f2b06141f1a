// Buffered access to the configuration file for its reader and writer: one
// transfer buffer, so that file calls are large and few. All file access goes
// through the file operations (objs/file.h). One file at a time.
#pragma once

#include <cstdint>

#include <plat/core.h>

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
uint8_t* io_reserveRecord(uint32_t length);
// Takes the length bytes built in the room io_reserveRecord gave; adds
// length to *byteCount.
void io_commitRecord(uint32_t length, uint32_t* byteCount);
// Writes what is buffered and frees the buffer; true when every byte was written.
bool io_closeWrite();

bool io_openRead(HFILE file);
// Copies the next n bytes (at most IO_BUFFER_SIZE, internal failure
// otherwise) to destination: n, or -1 when fewer remain or reading failed.
int32_t io_read(void* destination, uint32_t n);
// The next n bytes (at most IO_BUFFER_SIZE, internal failure otherwise) where
// they lie in the transfer buffer, taken as io_read takes them but without a
// copy; valid until the next call of the io layer. Null when fewer remain or
// reading failed.
uint8_t* io_take(uint32_t n);
// Frees the buffer; true when every byte of the file was taken.
bool io_closeRead();

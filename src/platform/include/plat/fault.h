// Failures of file and print calls on demand, for tests of what the program does when
// the disk refuses it. Nothing in the product calls these.
#pragma once

#include <cstdint>

#include "plat/core.h"

// Create counts every open of a file and Open, after it, those for reading
// alone; Read counts the reads of files and of text streams; Folder the
// creation and removal of folders.
enum class PlatFileCall { Create, Write, Flush, Close, Rename, Link, Delete, SyncFolder, Read, Open, Folder };

// The n-th call of `kind` from now (1: the next one) fails with `error` and
// leaves the disk as that failed call would: a create or open opens nothing,
// a write writes nothing, a read reads nothing, a rename, link or delete
// changes nothing, a close still closes. n = 0 takes back what was set for `kind`. Every kind's count
// starts again at 0.
void plat_failFileCall(PlatFileCall kind, uint32_t n, DWORD error);
// The calls of `kind` made since the last plat_failFileCall.
uint32_t plat_fileCallCount(PlatFileCall kind);
// The crash point: the n-th call of `kind` from now ends the process with
// SIGKILL before it changes anything, as a kill at that moment would (locks
// go, nothing is flushed or closed by the process). Counts as
// plat_failFileCall does; n = 0 takes it back.
void plat_killAtFileCall(PlatFileCall kind, uint32_t n);

// The print calls, the same way: the chosen call fails with `error` before
// it changes anything (StartDoc, StartPage, EndPage and EndDoc answer
// SP_ERROR, CreateDC null).
enum class PlatPrintCall { StartDoc, StartPage, EndPage, EndDoc, CreateDC };
void plat_failPrintCall(PlatPrintCall kind, uint32_t n, DWORD error);
uint32_t plat_printCallCount(PlatPrintCall kind);

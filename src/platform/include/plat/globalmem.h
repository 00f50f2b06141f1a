// Movable global memory: blocks behind handles, reached through a lock.
// Print and page-setup dialogs hand device modes and names over in them.
#pragma once

#include <cstddef>

#include "plat/core.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// A block of `bytes` (zeroed either way), or null with the last error set.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's memory (stable while the block lives), or null for a handle
// that is none. Every lock wants an unlock.
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while locks remain, FALSE (last error 0) at the last one.
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
// Null on success, else the handle.
HGLOBAL GlobalFree(HGLOBAL memory);

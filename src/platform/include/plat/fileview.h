// Read-only views of open files, for a reader that takes the bytes where
// they lie instead of copying them out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plat/core.h"

// A view of the first `size` bytes of the open file. Should the file be cut
// short while its view is open, the view reads zeros from the page that lost
// its bytes on, where the system would end the process, and
// plat_closeFileView tells so. One view at a time: null while another is
// open, for an empty file, a handle that is no file and a file the system
// cannot map; the caller then reads.
const uint8_t* plat_openFileView(HFILE file, size_t size);
// The view's bytes before `upTo` are read: the system may take their pages
// back (a read of them again reads the file anew).
void plat_doneWithFileView(const uint8_t* view, size_t upTo);
// Closes the view; FALSE when the file was cut short while it was open, so
// that its bytes are not those of the file.
BOOL plat_closeFileView(const uint8_t* view);

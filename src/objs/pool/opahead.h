// The store's memory made ready ahead of a large fill.
#pragma once

#include <cstddef>

// About `bytes` of blocks are taken at once (a file read): until
// op_endStoreAhead the memory is made ready beside the taking, on a thread
// of its own, where the process may run on more than one processor.
void op_beginStoreAhead(size_t bytes);
void op_endStoreAhead();

// The input files read on several threads (iereadahead.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

// Every captured file read into the stores, on `threads` threads, the
// calling one among them, with at most `room` bytes of the files held at
// once, a file longer than `partBytes` in parts of about that many; what
// CreateTablesFromInput's reading gives, with the last record's result in
// `result`.
int32_t ieReadFilesAhead(int32_t threads, size_t room, size_t partBytes, int32_t& result);

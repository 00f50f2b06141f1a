// The call log of the transport's exports: a plain text file of their
// entries, exits and request dumps, named by "comrdts" AGENTLOG inside
// "KWB" ERRLOGDIR of the settings file. Whether it is kept is found on the
// first use in the process and holds from then on; the first open of the
// process truncates the file, every later one appends.
#pragma once

#include <cstdint>
#include <cstdio>

// One entry, written through its own open and close; nothing while logging
// is off.
void ycalllog_write(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The file opened for appending, for a per-call transport log to own; null
// while logging is off or when it cannot be opened.
FILE* ycalllog_open();
// The dump after a successful send: the request number (counted here), the
// output length and the remote return code, and the output bytes as hex and
// as host text.
void ycalllog_dumpRequest(uint32_t outputLength, int32_t remoteRc, const void* output);

// Back to the state of the process's start: not yet set up, the first open
// still to truncate, no request counted.
void ycalllog_reset();

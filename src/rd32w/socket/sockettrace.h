// The trace of the socket classes. The two hooks receive "SOCKS: " lines and
// call-level detail from every socket operation; both are kept for
// diagnosis and write nothing. The nested function trace beside them is
// switched on by "TAVRO TRACETO" or "TAVRO_TRACETO" and writes to standard
// output or to the file that "TAVRO TRACE-FILE" or "TAVRO_TRACE-FILE" names.
#pragma once

#include <cstdint>

#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

void socketTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void socketDetailTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One traced call: an entry line at construction, an exit line at the end,
// both only when tracing was on at construction.
class TraceFunction {
public:
    // With a length above 0 the entry line shows it in parentheses.
    explicit TraceFunction(const char* name, int length = 0);
    TraceFunction(const TraceFunction&) = delete;
    TraceFunction& operator=(const TraceFunction&) = delete;
    ~TraceFunction();

private:
    const char* name_;
};

// Writes the text, one trace line per line of it, when tracing is on.
void traceText(const char* text);
// Writes a title line and the bytes in hexadecimal, 16 to a line, as one
// trace text of at most 1024 characters; a longer one is cut there and
// ends with "...".
void traceDump(uint32_t id, const char* title, int size, const void* data);
// Reads the environment at the first question.
bool traceIsOn();
void traceOff();
// Names the destination in "TAVRO_TRACETO" (null: "stderr") unless the
// environment names one, then reads the environment again.
void traceSetDestination(const char* value);

// The 24-character local-time text of the standard library ("Thu Dec 17
// 05:51:18 2026") for seconds since 1970.
void localTimeText(int64_t seconds, char (&text)[32]);

} // namespace KWB_SOCKET_COPY

// The text file a dump writes: created under its mapped path without
// following a link, lines formatted into a bounded buffer, written with
// CR LF line ends as the system's text files are. A failure to open is
// traced and leaves the file closed; a failure to close is shown.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The trace class of the in-house diagnostics: their refused files and the
// check's debugger breaks.
constexpr uint32_t HIDUMP_TRACE_CLASS = 0x400;
void hidump_trace(int line, const char* text);

// The most objects a section or list writes; past it only the count.
constexpr int32_t HIDUMP_MOST_OBJECTS = 500;

class HiDumpFile {
public:
    HiDumpFile() = default;
    ~HiDumpFile() { close(); }
    HiDumpFile(const HiDumpFile&) = delete;
    HiDumpFile& operator=(const HiDumpFile&) = delete;

    // Opens the path afresh (append: at its end, the file must exist).
    bool open(const char* path, bool append = false);
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    // wsprintf-formatted, cut at 1024 characters; nothing while closed.
    void put(const char* format, ...);
    // Closes the file; a failure shows "File Close Problem".
    void close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

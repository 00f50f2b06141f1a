// The resynchronisation log "resync.log": what the port-CHPID reconnects
// decided and why, replaced by each run that keeps it.
#pragma once

#include <cstdio>

#include <plat/core.h>

class ResyncLog {
public:
    ResyncLog() = default;
    ~ResyncLog() { close(); }
    ResyncLog(const ResyncLog&) = delete;
    ResyncLog& operator=(const ResyncLog&) = delete;

    // Creates the file anew in the per-user application-data folder (the
    // temporary folder without one), never through a link standing in its
    // place; false when it cannot be had, and nothing is written then.
    bool open();
    bool isOpen() const { return file_ != nullptr; }
    // Formats as wsprintf does ("%ld" takes 32 bits) and writes in text
    // mode; names of the user's objects come only as "%s" arguments.
    void write(LPCSTR format, ...);
    void close();

private:
    FILE* file_ = nullptr;
};

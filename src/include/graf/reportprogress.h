// The sign of work while structured reports are built and written: the
// wait cursor and the status line's "Generating report n of m" (or
// "Writing report n of m"), as the print job shows its page counter.
#pragma once

#include <cstdint>
#include <optional>

#include "objs/utilwin.h"

class ReportProgress {
public:
    enum Phase { BUILDING, WRITING };
    // Nothing is shown for no reports.
    ReportProgress(Phase phase, int32_t total);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;
    // The next report begins.
    void next();

private:
    Phase phase_;
    int32_t total_;
    int32_t current_ = 0;
    std::optional<ScopedCursor> cursor_;
};

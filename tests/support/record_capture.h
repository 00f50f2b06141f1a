// Collects the drawing records of every device context while it lives.
#pragma once

#include <vector>

#include "plat/gdi.h"

namespace kwbtest {

class RecordCapture {
public:
    RecordCapture() { plat_beginRecordCapture(); }
    ~RecordCapture()
    {
        if (open_)
            plat_endRecordCapture();
    }
    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    // Ends the capture and gives what it collected, in order.
    std::vector<PlatDrawRecord> finish()
    {
        open_ = false;
        return plat_endRecordCapture();
    }

private:
    bool open_ = true;
};

} // namespace kwbtest

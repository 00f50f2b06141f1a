// What a printer DC keeps of its printer and its job.
#pragma once

#include <string>

#include "dc.h"
#include "plat/print.h"

namespace plat {

struct PrintJob {
    PlatPrinter printer;
    ABORTPROC abortProc = nullptr;
    bool open = false;    // a document started and not yet ended
    bool aborted = false; // the last document was aborted
    bool inPage = false;
    int pages = 0;      // pages spooled in this document
    std::string folder; // host path of the job's spool folder
    std::string title;
    std::string output;
};

// The device values of the printer, turned by the device mode.
DcDevice print_device(const PlatPrinter& printer, const DEVMODE* devmode);
// Aborts the DC's open document, if any, as its DC goes.
void print_abandon(DeviceContext& dc);
// One record as a line of a page's op file (no line end).
std::string print_recordLine(const PlatDrawRecord& r);

} // namespace plat

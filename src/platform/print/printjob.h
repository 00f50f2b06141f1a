// What a printer DC keeps of its printer and its job.
#pragma once

#include <memory>
#include <string>

#include "dc.h"
#include "plat/print.h"
#include "printpdf.h"

namespace plat {

struct PrintJob {
    PlatPrinter printer;
    ABORTPROC abortProc = nullptr;
    bool open = false;    // a document started and not yet ended
    bool aborted = false; // the last document was aborted
    bool inPage = false;
    int pages = 0; // pages spooled in this document
    bool landscape = false;
    size_t pageFirst = 0; // the DC's first record of the page being drawn
    std::string folder;   // host path of the job's spool folder
    std::string title;
    std::string output;
    std::unique_ptr<PdfJob> pdf; // the document's PDF, from StartDoc on
    PageExtras extras;           // of the page being drawn
};

// Whether the device mode turns the paper.
bool print_landscape(const DEVMODE* devmode);

// The device values of the printer, turned by the device mode.
DcDevice print_device(const PlatPrinter& printer, const DEVMODE* devmode);
// Aborts the DC's open document, if any, as its DC goes.
void print_abandon(DeviceContext& dc);
// Keeps what the PDF needs of a record just made on a printer DC beyond
// the record itself.
void print_noteRecord(DeviceContext& dc, const PlatDrawRecord& r);
// One record as a line of a page's op file (no line end).
std::string print_recordLine(const PlatDrawRecord& r);
// What the op file adds to that line: the call's own logical points and
// rectangle, so that a reader can tell positions without the mapping.
std::string print_logicalFields(const PlatDrawRecord& r);

} // namespace plat

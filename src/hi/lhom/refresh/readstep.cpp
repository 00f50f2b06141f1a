/*
 * Drives the progress display of each read step and turns single list records from the host into
 * link triples. A Step sets the status line when it is built, starts an indicator only for a count
 * above zero, and ends it in its destructor, so an early return closes it too. readList picks the
 * converter by the record's own descriptor and takes the record over from its caller.
 */
#include "readstep.h"

#include <cstdio>

#include "hi/hiframe.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/hiupdate.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/status.h"

namespace hirefresh {

namespace {

constexpr int32_t kProcessingMsg = 6966;

} // namespace

std::string formatted(const char* format, const char* text)
{
    char line[256];
    // snprintf cuts the result to 255 characters and a terminator, so a long text is shortened
    // rather than written past the buffer.
    std::snprintf(line, sizeof line, format, text);
    return line;
}

std::string formatted(const char* format, unsigned long number)
{
    char line[256];
    std::snprintf(line, sizeof line, format, number);
    return line;
}

Step::Step(const std::string& text, uint32_t total, uint32_t every, bool titled)
{
    hiRefresh_setStatusMessage(hiConcatToStatic(text.c_str(), "..."));
    const std::string title = titled ? formatted(RingString(kProcessingMsg), text.c_str()) : text;
    start(title.c_str(), total, every);
}

Step::Step(const char* status, const char* title, uint32_t total, uint32_t every)
{
    hiRefresh_setStatusMessage(status);
    start(title, total, every);
}

void Step::start(const char* title, uint32_t total, uint32_t every)
{
    if (total != 0)
        startProgressIndicator(title, total, PROGRESS_COUNT, every);
    // Remembered so that at() and the destructor touch the indicator only when this step started
    // it.
    shown_ = total != 0;
}

Step::~Step()
{
    if (shown_)
        endProgressIndicator();
}

void Step::at(uint32_t i) const
{
    // Callers pass a zero-based index: of 50 records, i = 0 shows 1 and i = 49 shows 50.
    if (shown_)
        updateProgressIndicator(i + 1);
}

int32_t readList(tagHOBJ* owner, void* record, OCL* triples, OCL partitions, int32_t lastKind)
{
    int32_t rc = 0;
    const int32_t kind = storageDescriptor(static_cast<const char*>(record));
    // A kind above lastKind becomes 0 and lands in default: with lastKind 2, a record of kind 3 is
    // refused, while the trace still prints 3.
    switch (kind <= lastKind ? kind : 0) {
    case 1:
        rc = hiLinks_fromCII(owner, static_cast<const LHCII*>(record), triples, false);
        break;
    case 2:
        rc = hiLinks_fromCXI(owner, static_cast<const LHCXI*>(record), triples, false);
        break;
    case 3:
        rc = hiLinks_fromCX2(owner, static_cast<const LHCX2*>(record), triples, false, partitions);
        break;
    default:
        obuTrace(10000, __FILE__, __LINE__, "refresh refused: a list record of kind %ld", static_cast<long>(kind));
        rc = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    }
    op_freeMem(record);
    return rc;
}

} // namespace hirefresh

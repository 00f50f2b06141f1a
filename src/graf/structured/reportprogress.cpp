/*
 * Puts one counting message on the message stack and replaces it at later steps, with a wait
 * cursor when there is anything to count; the destructor pops the message only if a step pushed
 * it.
 */
#include "graf/reportprogress.h"

#include <cstdio>

#include "objs/status.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
constexpr const char* TEXTS[] = {"Generating report %d of %d", "Writing report %d of %d"};

} // namespace

ReportProgress::ReportProgress(Phase phase, int32_t total) : phase_(phase), total_(total)
{
    if (total_ > 0)
        cursor_.emplace(WAIT_CURSOR);
}

ReportProgress::~ReportProgress()
{
    if (current_ > 0)
        msgstack_popMessage();
}

void ReportProgress::next()
{
    // Steps beyond the total leave the last message standing.
    if (current_ >= total_)
        return;
    char text[64];
    std::snprintf(text, sizeof text, TEXTS[phase_], current_ + 1, total_);
    if (current_++ == 0)
        msgstack_pushMessage(text);
    else
        msgstack_replaceTopMessage(text);
}

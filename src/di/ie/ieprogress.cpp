#include "di/ieprogress.h"

#include <string>

#include "objs/fatal.h"
#include "objs/status.h"

namespace {

struct Progress {
    bool active = false;
    std::string text;
    int32_t position = 0;
    int32_t total = 1;
    int32_t lastPercent = 0;
    // The positions that give lastPercent, [from, until): inside them a
    // step changes nothing shown, without a division (a step per record).
    int64_t from = 0;
    int64_t until = 0;
};

Progress g_progress;

} // namespace

void ieProgress_start(LPCSTR text, int32_t total)
{
    ieProgress_end();
    g_progress.active = true;
    g_progress.text = text != nullptr ? text : "";
    g_progress.position = 0;
    g_progress.total = total < 1 ? 1 : total;
    msgstack_pushMessage((g_progress.text + "...").c_str());
}

namespace {

// The position moved, and the message replaced when its whole percentage
// changed; called inside this file alone, so that a step (one a record)
// is one call and not three.
void ieProgressMoveTo(int32_t n)
{
    LOCALASSERT(g_progress.active);
    const bool first = g_progress.position == 0;
    g_progress.position = n;
    if (!first && n >= g_progress.from && n < g_progress.until)
        return;
    if (first)
        g_progress.lastPercent = 0;
    // In 64 bits: a large table's weighted count times 100 leaves 32.
    const int64_t total = g_progress.total;
    const auto percent = static_cast<int32_t>(static_cast<int64_t>(n) * 100 / total);
    if (percent >= 0) {
        // n * 100 / total is the percent from ceil(percent * total / 100) on.
        g_progress.from = (percent * total + 99) / 100;
        g_progress.until = ((percent + 1) * total + 99) / 100;
    } else {
        g_progress.from = g_progress.until = 0;
    }
    if (percent == g_progress.lastPercent)
        return;
    msgstack_replaceTopMessage((g_progress.text + " (" + std::to_string(percent) + "% complete)").c_str());
    g_progress.lastPercent = percent;
}

} // namespace

void ieProgress_setPosition(int32_t n)
{
    ieProgressMoveTo(n);
}

void ieProgress_step()
{
    ieProgressMoveTo(g_progress.position + 1);
}

void ieProgress_advance(int32_t n)
{
    ieProgressMoveTo(g_progress.position + n);
}

void ieProgress_end()
{
    if (!g_progress.active)
        return;
    g_progress = Progress{};
    msgstack_popMessage();
}

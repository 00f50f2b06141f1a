#include "di/ieprogress.h"

#include <string>

#include "objs/fatal.h"
#include "objs/status.h"

namespace {

struct Progress {
    bool active = false;
    std::string text;
    int32_t total = 1;
    int32_t lastPercent = 0;
    // The positions that give lastPercent, [from, g_ieProgressWindow.until):
    // inside them a move changes nothing shown, without a division.
    int64_t from = 0;
};

Progress g_progress;

} // namespace

ieProgressWindow g_ieProgressWindow;

void ieProgress_start(LPCSTR text, int32_t total)
{
    ieProgress_end();
    g_progress.active = true;
    g_progress.text = text != nullptr ? text : "";
    g_ieProgressWindow = ieProgressWindow{};
    g_progress.total = total < 1 ? 1 : total;
    msgstack_pushMessage((g_progress.text + "...").c_str());
}

namespace {

// The position moved, and the message replaced when its whole percentage
// changed.
void ieProgressMoveTo(int32_t n)
{
    LOCALASSERT(g_progress.active);
    ieProgressWindow& window = g_ieProgressWindow;
    const bool first = window.position == 0;
    window.position = n;
    if (!first && n >= g_progress.from && n < window.until)
        return;
    if (first)
        g_progress.lastPercent = 0;
    // In 64 bits: a large table's weighted count times 100 leaves 32.
    const int64_t total = g_progress.total;
    const auto percent = static_cast<int32_t>(static_cast<int64_t>(n) * 100 / total);
    if (percent >= 0) {
        // n * 100 / total is the percent from ceil(percent * total / 100) on.
        g_progress.from = (percent * total + 99) / 100;
        window.until = ((percent + 1) * total + 99) / 100;
    } else {
        g_progress.from = window.until = 0;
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

void ieProgress_advance(int32_t n)
{
    ieProgressMoveTo(g_ieProgressWindow.position + n);
}

void ieProgress_end()
{
    if (!g_progress.active)
        return;
    g_progress = Progress{};
    g_ieProgressWindow = ieProgressWindow{};
    msgstack_popMessage();
}

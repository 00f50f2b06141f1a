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

void ieProgress_setPosition(int32_t n)
{
    LOCALASSERT(g_progress.active);
    if (g_progress.position == 0)
        g_progress.lastPercent = 0;
    g_progress.position = n;
    // In 64 bits: a large table's weighted count times 100 leaves 32.
    const auto percent = static_cast<int32_t>(static_cast<int64_t>(n) * 100 / g_progress.total);
    if (percent == g_progress.lastPercent)
        return;
    msgstack_replaceTopMessage((g_progress.text + " (" + std::to_string(percent) + "% complete)").c_str());
    g_progress.lastPercent = percent;
}

void ieProgress_step()
{
    ieProgress_advance(1);
}

void ieProgress_advance(int32_t n)
{
    ieProgress_setPosition(g_progress.position + n);
}

void ieProgress_end()
{
    if (!g_progress.active)
        return;
    g_progress = Progress{};
    msgstack_popMessage();
}

#include "objs/status.h"

#include <algorithm>

#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"
#include "plat/text.h"

namespace {

// The trace class of the texts shown.
constexpr uint32_t kProgressTraceClass = 2;

struct Progress {
    char title[256];
    int32_t style;
    uint32_t total;
    uint32_t step;
    uint32_t lastPercent;
    uint32_t lastCount;
};

Progress g_progress;

// The text to show for the value, or null when it moved too little.
LPSTR progressText(uint32_t value)
{
    Progress& p = g_progress;
    if (p.style == PROGRESS_PERCENT) {
        // In 64 bits: value x 100 overflows 32 bits from about 42.9 million.
        auto percent = static_cast<uint32_t>(static_cast<uint64_t>(value) * 100 / p.total);
        if (value != 0 && percent - p.lastPercent < p.step)
            return nullptr;
        p.lastPercent = percent;
        LPSTR text = RingString(0);
        wsprintf(text, RingString(7122), p.title, value, percent);
        return text;
    }
    LOCALASSERT(p.style == PROGRESS_COUNT);
    if (value != 0 && value - p.lastCount < p.step)
        return nullptr;
    p.lastCount = value;
    uint32_t shown = std::max<uint32_t>(value, 1);
    LPSTR text = RingString(0);
    if (p.total != 0)
        wsprintf(text, RingString(7120), p.title, shown, p.total);
    else
        wsprintf(text, RingString(7121), p.title, shown);
    return text;
}

} // namespace

void startProgressIndicator(LPCSTR title, uint32_t total, int32_t style, uint32_t step)
{
    LOCALASSERT(step != 0);
    LOCALASSERT(style != PROGRESS_PERCENT || total != 0);
    safe_lstrcpyWithTrunc(g_progress.title, title, sizeof g_progress.title);
    g_progress.style = style;
    g_progress.total = total;
    g_progress.step = step;
    g_progress.lastPercent = 0;
    g_progress.lastCount = 0;
    updateProgressIndicator(0);
}

void updateProgressIndicator(uint32_t value)
{
    LPSTR text = progressText(value);
    if (!text)
        return;
    if (value == 0)
        msgstack_pushMessage(text);
    else
        msgstack_replaceTopMessage(text);
    if (objs_getGdwTraceClassesEnabled() & kProgressTraceClass)
        TRACEFUNC(__FILE_NAME__, __LINE__, kProgressTraceClass, TRACESTRING("Msg: %s", text));
}

void endProgressIndicator()
{
    msgstack_popMessage();
}

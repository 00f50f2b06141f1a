#include "hi/hirefresh.h"

#include "objs/status.h"

namespace {

// Whether a step's message stands on the message stack.
bool g_shown = false;

} // namespace

void hiRefresh_setStatusMessage(const char* text)
{
    if (g_shown)
        msgstack_popMessage();
    g_shown = text != nullptr;
    if (g_shown)
        msgstack_pushMessage(text);
}

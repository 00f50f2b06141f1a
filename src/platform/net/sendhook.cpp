/*
 * Keeps one process-wide hook in an atomic pointer and calls it for each noted send.
 */
#include "plat/sendhook.h"

#include <atomic>

namespace {

std::atomic<PlatSendHook> sendHook{nullptr};

} // namespace

PlatSendHook plat_setSendHook(PlatSendHook hook)
{
    return sendHook.exchange(hook);
}

void plat_noteSend(plat_ws::SOCKET s, int length)
{
    if (const PlatSendHook hook = sendHook.load())
        hook(s, length);
}

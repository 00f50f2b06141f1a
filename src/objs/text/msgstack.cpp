#include "objs/status.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/objs.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "plat/controls.h"
#include "plat/text.h"

namespace {

// The link and a copy of the text in one block.
struct Message {
    Message* next;
};

Message* g_top = nullptr;
// Shown while the stack is empty, until the next operation's message.
char g_notice[512] = "";

char* textOf(Message* m)
{
    return reinterpret_cast<char*>(m + 1);
}

Message* newMessage(LPCSTR text, Message* next)
{
    size_t n = std::strlen(text);
    auto* m = static_cast<Message*>(op_allocMemNZ(static_cast<uint32_t>(sizeof(Message) + n + 1)));
    m->next = next;
    std::memcpy(textOf(m), text, n + 1);
    return m;
}

// A reader replaces its count every ten lines, far more often than a screen
// is shown: a replacement paints at once only this long after the last
// painting. The ones between are left invalid, for the next painting or the
// screen's next composition, so what is shown is the same.
constexpr DWORD kReplacedPaintEvery = 20;
DWORD g_painted = 0;

// Painted at once: the operation keeps the thread busy.
void showField0(LPCSTR text, BOOL erase, bool replaced = false)
{
    HWND status = objs_getHwndStatus();
    if (!status)
        return;
    SendMessage(status, SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
    InvalidateRect(status, nullptr, erase);
    const DWORD now = GetTickCount();
    if (replaced && now - g_painted < kReplacedPaintEvery)
        return;
    g_painted = now;
    UpdateWindow(status);
}

void showTop(bool replaced = false)
{
    showField0(g_top ? textOf(g_top) : g_notice, FALSE, replaced);
}

} // namespace

void msgstack_pushMessage(LPCSTR text)
{
    g_notice[0] = '\0';
    g_top = newMessage(text, g_top);
    showTop();
}

void msgstack_popMessage()
{
    if (!g_top)
        return;
    Message* m = g_top;
    g_top = m->next;
    op_freeMem(m);
    showTop();
}

void msgstack_replaceTopMessage(LPCSTR text)
{
    LOCALASSERT(g_top);
    // Bytes alike: the reader replaces its line count every ten lines.
    if (std::strcmp(textOf(g_top), text) == 0)
        return;
    Message* old = g_top;
    g_top = newMessage(text, old->next);
    op_freeMem(old);
    showTop(true);
}

void msgstack_clearMessages()
{
    while (g_top) {
        Message* m = g_top;
        g_top = m->next;
        op_freeMem(m);
    }
    g_notice[0] = '\0';
    showField0("", TRUE);
}

void msgstack_showNotice(LPCSTR text)
{
    lstrcpyn(g_notice, text, sizeof g_notice);
    showTop();
}

LPCSTR msgstack_top()
{
    return g_top ? textOf(g_top) : nullptr;
}

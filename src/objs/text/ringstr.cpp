#include "objs/msgcat.h"

#include <cstdio>
#include <memory>

#include "objs/objsres.h"
#include "plat/res.h"
#include "plat/text.h"

namespace {

// One static area, so that even the out-of-memory path can format its text.
char g_ring[RINGSTRING_COUNT][RINGSTRING_SIZE];
int32_t g_position = 0;

// A worker thread's own ring, while it has one.
struct OwnRing {
    char texts[RINGSTRING_COUNT][RINGSTRING_SIZE];
    int32_t position = 0;
};
thread_local std::unique_ptr<OwnRing> t_ownRing;

} // namespace

void objs_ownRingStrings(bool own)
{
    // Its texts are left as they come: each is written before it is read,
    // and zeroing them touched the whole ring (2 MiB of fresh memory a
    // thread) where a thread uses a few.
    t_ownRing = own ? std::make_unique_for_overwrite<OwnRing>() : nullptr;
}

LPSTR RingString(int32_t id)
{
    char(*ring)[RINGSTRING_SIZE] = g_ring;
    int32_t* position = &g_position;
    if (OwnRing* own = t_ownRing.get()) [[unlikely]] {
        ring = own->texts;
        position = &own->position;
    }
    *position = (*position + 1) % RINGSTRING_COUNT;
    LPSTR buffer = ring[*position];
    buffer[0] = '\0';
    if (id != 0 && LoadString(objs_registerResources(), static_cast<UINT>(id), buffer, RINGSTRING_SIZE) == 0)
        wsprintf(buffer, "-message #%d- text missing", id);
    return buffer;
}

std::string RingStringFilled(int32_t id, const char* value)
{
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, RingString(id), value);
    return text;
}

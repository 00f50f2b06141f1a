/*
 * Keeps one host reply for later use: rhCPI_holdReply accepts a buffer only while none is held, so
 * rhCPI_release has to come before the next one.
 */
#include "hi/rhcpi.h"

#include "hi/rhfamily.h"
#include "objs/fatal.h"

namespace {

rhFamilyReply g_cpiReply;

} // namespace

int32_t rhCPI_holdsReply()
{
    return g_cpiReply.replyBuffer != nullptr ? 1 : 0;
}

void rhCPI_holdReply(uint8_t* buffer, uint32_t capacity)
{
    LOCALASSERT(buffer != nullptr && g_cpiReply.replyBuffer == nullptr);
    g_cpiReply.replyBuffer = buffer;
    g_cpiReply.replyEnd = rhFamily_replyEnd(buffer, capacity);
}

int32_t rhCPI_release()
{
    rhFamily_release(&g_cpiReply);
    return 0;
}

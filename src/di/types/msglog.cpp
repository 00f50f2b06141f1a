/*
 * Keeps an ordered list of message texts in g_log, which owns a copy of each one. Pointers from
 * msglog_get go into the log and end with msglog_clear or the next msglog_init.
 */
#include "msglog.h"

#include <cstring>

#include "objs/ocl.h"
#include "objs/op.h"

namespace {

OCL g_log = nullptr;

} // namespace

void msglog_init()
{
    msglog_clear();
    g_log = ocl_new(8);
}

void msglog_clear()
{
    if (g_log != nullptr)
        g_log = ocl_deepDelete(g_log);
}

int32_t msglog_insert(const char* text, int32_t position)
{
    int32_t count = msglog_count();
    if (position < 0)
        position = count;
    if (position > count)
        return -1;
    size_t length = strlen(text) + 1;
    auto* copy = static_cast<char*>(op_allocMemNZ(length));
    memcpy(copy, text, length);
    // Grow by one, then move the texts from the position up.
    g_log = ocl_add(g_log, reinterpret_cast<intptr_t>(copy));
    // Runs from the top down so that no entry is overwritten before it has moved: with three texts
    // and position 1, slot 3 takes slot 2, slot 2 takes slot 1, and slot 1 is then free for the
    // copy.
    for (int32_t i = count; i > position; --i)
        ocl_put(g_log, i, ocl_at(g_log, i - 1));
    ocl_put(g_log, position, reinterpret_cast<intptr_t>(copy));
    return position;
}

int32_t msglog_count()
{
    return g_log != nullptr ? ocl_size(g_log) : 0;
}

const char* msglog_get(int32_t index)
{
    if (index < 0 || index >= msglog_count())
        return nullptr;
    return reinterpret_cast<const char*>(ocl_at(g_log, index));
}

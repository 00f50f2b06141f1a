/*
 * Logs each request with its object count, zero for a null list, and returns the answer last set,
 * initially false.
 */
#include "graf/makevis.h"

#include <string>

#include "objs/calllog.h"

namespace {

bool g_rebuild = false;

} // namespace

bool graf_makeVisibleAndSelect(OCL objects)
{
    calllog_record("graf_makeVisibleAndSelect " + std::to_string(objects != nullptr ? ocl_size(objects) : 0));
    return g_rebuild;
}

void graf_setMakeVisibleAnswer(bool rebuild)
{
    g_rebuild = rebuild;
}

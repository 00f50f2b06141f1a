/*
 * Keeps view settings for the whole process: an array of flags that start at 0 and are indexed by
 * id minus VIEWFLAG_FIRST, and a 16-bit class mask. Both setters return the value just stored, not
 * the previous one.
 */
#include "di/diview.h"

#include "objs/fatal.h"

namespace {

int32_t g_viewFlags[VIEWFLAG_LAST - VIEWFLAG_FIRST + 1];

bool known(int32_t id)
{
    return id >= VIEWFLAG_FIRST && id <= VIEWFLAG_LAST;
}

} // namespace

int32_t getViewFlag(int32_t id)
{
    LOCALASSERT(known(id));
    return g_viewFlags[id - VIEWFLAG_FIRST];
}

int32_t setViewFlag(int32_t id, int32_t value)
{
    LOCALASSERT(known(id));
    g_viewFlags[id - VIEWFLAG_FIRST] = value;
    return value;
}

namespace {

uint16_t g_controllerClasses = 0x200 | 0x100;

} // namespace

uint16_t getWControllerClasses()
{
    return g_controllerClasses;
}

uint16_t setWControllerClasses(uint16_t classes)
{
    g_controllerClasses = classes;
    return classes;
}

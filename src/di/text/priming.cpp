/*
 * Remembers host objects in three separate process-wide sets, each created on first use. Objects
 * are known by address alone and never read through it, so an entry outlives its object until
 * priming_clearAll, and a new object at the same address would be found. Inserting twice changes
 * nothing.
 */
#include <set>

#include "di/listrows.h"

namespace {

std::set<const void*>& sensedSerials()
{
    static std::set<const void*> objects;
    return objects;
}
std::set<const void*>& sensedVolsers()
{
    static std::set<const void*> objects;
    return objects;
}
std::set<const void*>& implied()
{
    static std::set<const void*> objects;
    return objects;
}

} // namespace

void primingSN_insert(const void* hostObject)
{
    sensedSerials().insert(hostObject);
}

void primingVOLSER_insert(const void* hostObject)
{
    sensedVolsers().insert(hostObject);
}

void primingImplied_insert(const void* hostObject)
{
    implied().insert(hostObject);
}

bool primingSN_find(const void* hostObject)
{
    return sensedSerials().count(hostObject) != 0;
}

bool primingVOLSER_find(const void* hostObject)
{
    return sensedVolsers().count(hostObject) != 0;
}

bool primingImplied_find(const void* hostObject)
{
    return implied().count(hostObject) != 0;
}

void priming_clearAll()
{
    sensedSerials().clear();
    sensedVolsers().clear();
    implied().clear();
}

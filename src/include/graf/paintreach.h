// The x range that each object's painting may reach, indexed with the
// sorted lists after every build, so that a paint of one window walks only
// the objects that can put a pixel into it: processors with their channel
// paths, directors, controllers, strings, connectors and cabinets. Without an index
// (no build since the pools were made) the painters walk every object.
#pragma once

#include <cstdint>
#include <vector>

struct tagHEADER;

enum PaintReachKind : int32_t {
    PAINTREACH_MACHINES,
    PAINTREACH_DIRECTORS,
    PAINTREACH_CONTROLLERS,
    PAINTREACH_STRINGS,
    PAINTREACH_CONNECTORS,
    PAINTREACH_CABINETS,
    PAINTREACH_KINDS
};

// Indexes every kind from the placed diagram; the sorted lists' build calls it.
void paintreach_build();
// Forgets every index: the painters walk everything until the next build.
void paintreach_clear();
// The kind's records whose painting may reach into the x range of the
// trivial clip rectangle, in the order of the whole walk; false, with `out`
// left alone, when no index stands for the current pools.
bool paintreach_find(PaintReachKind kind, std::vector<tagHEADER*>& out);

// The painter's walk: the records in reach when an index stands, else
// every record as `all` lists them.
template <class T, class All> std::vector<T*> paintreach_walk(PaintReachKind kind, All all)
{
    std::vector<tagHEADER*> found;
    if (!paintreach_find(kind, found))
        return all();
    std::vector<T*> records;
    records.reserve(found.size());
    for (tagHEADER* record : found)
        records.push_back(reinterpret_cast<T*>(record));
    return records;
}

// What the object placer's placement units share: the moveable span of a
// unit, the placeable unit that lays itself out from a running x, and the
// registry of what the grouping has already taken, so that every object
// joins one unit only. User-interface thread only, inside one build.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/addresstable.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

// The source name the placer's internal failures are reported under.
inline constexpr const char* PLACER_SOURCE = "snake7";

class Moveable {
public:
    virtual ~Moveable() = default;
    // Moves what the unit holds (in derived classes), then its own span.
    virtual void moveBy(int32_t dx)
    {
        left += dx;
        right += dx;
    }
    int32_t width() const { return right - left; }

    int32_t left = 0;
    int32_t right = 0;
};

class Placeable : public Moveable {
public:
    // Lays the unit out from x and leaves x after it.
    virtual void place(int32_t& x) = 0;
    virtual void finish() {}
};

// One set of taken records; membership only. A flat table: a build asks
// for thousands of records, and a tree's nodes, one allocation each, lie
// apart in memory once the installation outgrows the cache.
class TakenSet {
public:
    bool isTaken(const void* record) const { return members_.find(record) != nullptr; }
    void insert(const void* record) { members_.insert(record); }

private:
    AddressTable<bool> members_;
};

class VisitedRegistry {
public:
    // Created on first use after a reset.
    static VisitedRegistry& instance();
    static void reset();

    TakenSet takenCableSources;   // channel paths, crossbar and director links queued as roots
    TakenSet placedControllers;   // controllers put into a logical subsystem
    TakenSet takenSwitches;       // crossbar switches put into a daisy chain
    TakenSet takenDirectors;      // directors put into a director group
    TakenSet visitedCuInterfaces; // CU interfaces whose controller-to-controller cable was followed
    TakenSet visitedChainedPorts; // director ports whose chained partner was followed
};

// The records a relationship iterator of the model collects, in its order.
template <class T, class Collect> std::vector<T*> placer_collect(Collect collect)
{
    OclTemplate<T> list(16);
    collect(list.getOclRef());
    return list.toVector();
}

// The record is of the type, else an internal failure of the placer.
void placer_expectType(const void* record, uint32_t type, int line);

// Logical subsystems and orphan strings: the controllers of the subsystems
// that share strings, kept together with those strings in a row beneath
// them, and the placement unit of the strings that belong to no controller.
#pragma once

#include <cstdint>
#include <vector>

#include "graf/placement.h"
#include "objs/addresstable.h"
#include "objs/records.h"

// drawFlags of a string: drawn in the string row of its logical subsystem
// (an integrated controller draws its only string itself).
inline constexpr uint16_t STRING_IN_ROW = 0x4;

class LogicalSubsystem : public Moveable {
public:
    // From the subsystem of the controller a daisy-chain node wraps; a and b
    // are the root's flags (a work-list or cropped rest-group root, and
    // whether it collects strings).
    LogicalSubsystem(tagSUBSYSTEM* subsystem, bool a, bool b);
    void place(int32_t& x);
    void moveBy(int32_t dx) override;

    const std::vector<tagCONTROLLER*>& controllers() const { return controllers_; }
    const std::vector<tagHOS*>& strings() const { return strings_; }

private:
    // Membership only, of a few records each: flat, one allocation a set.
    using SubsystemSet = AddressTable<bool, 16>;
    using StringSet = AddressTable<bool, 16>;
    void gather(tagSUBSYSTEM* subsystem, SubsystemSet& visited, StringSet& seen, bool a, bool b);
    void markRowString(tagHOS* string, SubsystemSet& visited, StringSet& seen);

    std::vector<tagCONTROLLER*> controllers_;
    std::vector<tagHOS*> strings_;
};

// The subsystem a logical subsystem starts from: shared strings followed
// from subsystem to subsystem until the choice no longer changes.
tagSUBSYSTEM* findRootSubsystem(tagSUBSYSTEM* subsystem);
// The subsystem of the first included controller the string is cabled to;
// a string cabled to none is an internal failure.
tagSUBSYSTEM* subsystemOfString(const tagHOS* string);

class OrphanList : public Placeable {
public:
    // The configuration's orphan strings, while objects not connected to
    // processors are shown.
    OrphanList();
    void place(int32_t& x) override;
    void moveBy(int32_t dx) override;
    bool isEmpty() const { return strings_.empty(); }
    const std::vector<tagHOS*>& strings() const { return strings_; }

private:
    std::vector<tagHOS*> strings_;
};

// The lists kept for the whole process: the selection sets, the orphan
// lists and the machines list.
#include "objs/oglobals.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "objs/fatal.h"
#include "objs/set.h"
#include "objs/undo.h"

namespace {

constexpr int32_t SET_CAPACITY = 20;

// A set of records made on first use.
class RecordSet {
public:
    OCL get() const { return set_; }
    OCL created()
    {
        if (!set_)
            set_ = set_new(SET_CAPACITY);
        return set_;
    }
    OCL assign(OCL set)
    {
        set_ = set;
        return set;
    }
    OCL add(tagHEADER* record)
    {
        set_ = set_add(created(), reinterpret_cast<intptr_t>(record));
        return set_;
    }
    OCL remove(tagHEADER* record)
    {
        if (set_ && set_in(set_, reinterpret_cast<intptr_t>(record)))
            set_ = set_remove(set_, reinterpret_cast<intptr_t>(record));
        return set_;
    }

private:
    OCL set_ = nullptr;
};

// An orphan list. Every connect and disconnect tests and changes one record
// of it while it may hold most of the installation, so the places of its
// records are kept in an index. A removal leaves a hole in its place; the
// list is closed up, in its order, before anyone else sees it and whenever
// half of it is holes, so what others see is what removing at once gives.
class OrphanSet {
public:
    OCL get()
    {
        closeUp();
        return set_;
    }
    OCL assign(OCL set)
    {
        set_ = set;
        reindex();
        return set;
    }
    void add(tagHEADER* record)
    {
        auto value = reinterpret_cast<intptr_t>(record);
        if (places_.contains(value))
            return;
        if (!set_)
            set_ = set_new(SET_CAPACITY);
        set_ = ocl_add(set_, value);
        places_.emplace(value, ocl_size(set_) - 1);
        hole_.push_back(false);
    }
    void remove(tagHEADER* record)
    {
        auto [first, last] = places_.equal_range(reinterpret_cast<intptr_t>(record));
        if (first == last)
            return;
        for (auto it = first; it != last; ++it) {
            ocl_put(set_, it->second, 0);
            hole_[static_cast<size_t>(it->second)] = true;
            ++holes_;
        }
        places_.erase(first, last);
        if (2 * holes_ > ocl_size(set_))
            closeUp();
    }

private:
    void reindex()
    {
        places_.clear();
        holes_ = 0;
        const int32_t n = set_ ? ocl_size(set_) : 0;
        hole_.assign(static_cast<size_t>(n), false);
        for (int32_t i = 0; i < n; ++i)
            places_.emplace(ocl_at(set_, i), i);
    }
    void closeUp()
    {
        if (holes_ == 0)
            return;
        ocl_rebuild(
            &set_, ocl_size(set_),
            [](intptr_t, int32_t i, const void* hole) {
                return !(*static_cast<const std::vector<bool>*>(hole))[static_cast<size_t>(i)];
            },
            &hole_);
        reindex();
    }

    OCL set_ = nullptr;
    std::unordered_multimap<intptr_t, int32_t> places_;
    std::vector<bool> hole_;
    int32_t holes_ = 0;
};

RecordSet g_selected;
RecordSet g_selectedCommitted;
RecordSet g_selectedUncommitted;
OrphanSet g_pcuOrphans;
OrphanSet g_hosOrphans;
OrphanSet g_switchOrphans;

tagHEADER* ofType(tagHEADER* record, OBJTYPEID type)
{
    LOCALASSERT(record != nullptr && record->type == type);
    return record;
}

// Logged whole before every change, so that a backout restores the count
// together with the slots.
struct MachineList {
    int32_t count;
    int32_t reserved;
    tagMACHINE* machines[OBJS_MACHINE_SLOTS];
};
MachineList g_machines;

void logMachines()
{
    undo_saveData(&g_machines, sizeof g_machines);
}

} // namespace

OCL getOCLSelected()
{
    return g_selected.get();
}

OCL setOCLSelected(OCL set)
{
    return g_selected.assign(set);
}

OCL addOCLSelected(tagHEADER* record)
{
    return g_selected.add(record);
}

OCL removeOCLSelected(tagHEADER* record)
{
    return g_selected.remove(record);
}

OCL getOCLSelectedCommitted()
{
    return g_selectedCommitted.created();
}

OCL setOCLSelectedCommitted(OCL set)
{
    return g_selectedCommitted.assign(set);
}

OCL addOCLSelectedCommitted(tagHEADER* record)
{
    return g_selectedCommitted.add(record);
}

OCL removeOCLSelectedCommitted(tagHEADER* record)
{
    return g_selectedCommitted.remove(record);
}

OCL getOCLSelectedUncommitted()
{
    return g_selectedUncommitted.created();
}

OCL setOCLSelectedUncommitted(OCL set)
{
    return g_selectedUncommitted.assign(set);
}

OCL addOCLSelectedUncommitted(tagHEADER* record)
{
    return g_selectedUncommitted.add(record);
}

OCL removeOCLSelectedUncommitted(tagHEADER* record)
{
    return g_selectedUncommitted.remove(record);
}

OCL getOCLPCuOrphans()
{
    return g_pcuOrphans.get();
}

OCL setOCLPCuOrphans(OCL set)
{
    return g_pcuOrphans.assign(set);
}

void addOCLPCuOrphans(tagHEADER* controller)
{
    g_pcuOrphans.add(ofType(controller, TYPE_CONTROLLER));
}

void removeOCLPCuOrphans(tagHEADER* controller)
{
    g_pcuOrphans.remove(controller);
}

OCL getOCLHosOrphans()
{
    return g_hosOrphans.get();
}

OCL setOCLHosOrphans(OCL set)
{
    return g_hosOrphans.assign(set);
}

void addOCLHosOrphans(tagHEADER* string)
{
    g_hosOrphans.add(ofType(string, TYPE_HOS));
}

void removeOCLHosOrphans(tagHEADER* string)
{
    g_hosOrphans.remove(string);
}

OCL getOCLSwitchOrphans()
{
    return g_switchOrphans.get();
}

OCL setOCLSwitchOrphans(OCL set)
{
    return g_switchOrphans.assign(set);
}

void addOCLSwitchOrphans(tagHEADER* crossbar)
{
    g_switchOrphans.add(ofType(crossbar, TYPE_SWITCH));
}

void removeOCLSwitchOrphans(tagHEADER* crossbar)
{
    g_switchOrphans.remove(crossbar);
}

int32_t getNMachines()
{
    return g_machines.count;
}

int32_t setNMachines(int32_t count)
{
    // The file keeps no more; a larger count would lose machines on saving.
    LOCALASSERT(count >= 0 && count <= OBJS_MAX_MACHINES);
    logMachines();
    g_machines.count = count;
    return count;
}

tagMACHINE* getLPMachine(int32_t index)
{
    LOCALASSERT(index >= 0 && index < OBJS_MACHINE_SLOTS);
    return g_machines.machines[index];
}

tagMACHINE* setLPMachine(tagMACHINE* machine, int32_t index)
{
    LOCALASSERT(index >= 0 && index < OBJS_MAX_MACHINES);
    logMachines();
    g_machines.machines[index] = machine;
    return machine;
}

tagMACHINE** getMachineEntries()
{
    return g_machines.machines;
}

int32_t removeLPMachine(tagMACHINE* machine)
{
    tagMACHINE** first = g_machines.machines;
    tagMACHINE** end = first + g_machines.count;
    tagMACHINE** found = std::find(first, end, machine);
    LOCALASSERT(found != end);
    logMachines();
    std::copy(found + 1, end, found);
    end[-1] = nullptr;
    return --g_machines.count;
}

/*
 * Collects the settings a visibility walk asks for and writes them to the view in one go. The
 * flags start as a copy of the view's, while null records are dropped and repeated ones merge in
 * the sets.
 */
#include "graf/makevis.h"

#include "di/diview.h"
#include "di/subsystem.h"
#include "objs/fatal.h"

namespace {

size_t slotOf(int32_t code)
{
    LOCALASSERT(code >= VIEWFLAG_FIRST && code <= VIEWFLAG_LAST);
    return static_cast<size_t>(code - VIEWFLAG_FIRST);
}

// The flags whose set value hides objects: only ever turned off.
bool hides(int32_t code)
{
    return code == VIEWFLAG_NOT_ALL_CHPIDS || code == VIEWFLAG_PROCESSORS_HIDDEN;
}

} // namespace

MakeVisibleState::MakeVisibleState()
{
    for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code)
        flags_[slotOf(code)] = getViewFlag(code) != 0;
}

void MakeVisibleState::addProcessor(tagMACHINE* machine)
{
    if (machine != nullptr)
        processors_.insert(machine);
}

void MakeVisibleState::addPartition(tagLPAR* lpar)
{
    if (lpar != nullptr)
        partitions_.insert(lpar);
}

void MakeVisibleState::addSubsystem(tagSUBSYSTEM* subsystem)
{
    if (subsystem != nullptr)
        subsystems_.insert(subsystem);
}

void MakeVisibleState::setFlag(int32_t code, bool on)
{
    flags_[slotOf(code)] = on;
}

bool MakeVisibleState::flag(int32_t code) const
{
    return flags_[slotOf(code)];
}

void MakeVisibleState::apply() const
{
    setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() | classes_));
    for (tagMACHINE* machine : processors_)
        machine->lVisible = 1;
    for (tagLPAR* lpar : partitions_)
        lpar->lVisible = 1;
    for (tagSUBSYSTEM* subsystem : subsystems_) {
        pcu_setbIncl(subsystem, 1);
        pcu_setbExcl(subsystem, 0);
    }
    for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code) {
        const bool on = flag(code);
        // Flags move just towards showing more. If processors were hidden at construction and have
        // since been shown at once, the copy still says true and is skipped, so the old value is
        // not written back. An ordinary flag left false is skipped likewise.
        if (hides(code) ? !on : on)
            setViewFlag(code, on ? 1 : 0);
    }
}

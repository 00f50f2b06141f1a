#include "di/hprocupd.h"

#include "di/bind.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

void machine_rebindAllHChpids(tagMACHINE* machine)
{
    OclTemplate<tagHCHPID> chpids(64);
    if (machine_MDFActive(machine))
        machine_HChpidAllSetForMDF(machine, chpids.getOclRef());
    // All of them leave their paths first, so that a view's new map may
    // hand one CHPID's old channel to another.
    const std::vector<tagHCHPID*> all = chpids.toVector();
    for (tagHCHPID* chpid : all)
        HChpid_unbindFromPath(chpid);
    for (tagHCHPID* chpid : all)
        HChpid_bindToMachine(chpid, machine, false);
    setSCTCChanged(1);
}

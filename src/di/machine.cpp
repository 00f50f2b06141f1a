#include "di/machine.h"

#include "physrec.h"

bool machine_CorvellActive(const tagMACHINE* machine)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    return (machine->wStyle & MACHINE_STYLE_CORVELL) != 0;
}

bool machine_MDFActive(const tagMACHINE* machine)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    return (machine->wStyle & MACHINE_STYLE_MDF) != 0;
}

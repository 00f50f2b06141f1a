/*
 * Reads facts about a string for its dialogs: its interfaces and units as vectors in stored order,
 * its device count and its name. The vectors are snapshots holding the lists' own pointers, so
 * they do not follow a later change to those lists.
 */
#include "strsmall.h"

#include "di/objname.h"
#include "di/relsets.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

std::vector<tagHOSINT*> strsmall_interfaces(const tagHOS* hos)
{
    std::vector<tagHOSINT*> out;
    for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i)
        out.push_back(reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, i)));
    return out;
}

std::vector<tagUNIT*> strsmall_units(const tagHOS* hos)
{
    std::vector<tagUNIT*> out;
    for (int32_t i = 0; i < vla_size(hos->vlaUnits); ++i)
        out.push_back(reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, i)));
    return out;
}

int32_t strsmall_deviceCount(const tagHOS* hos)
{
    // The set is gathered only to be counted.
    OclTemplate<tagDEVICE> devices(64);
    hos_deviceSet(hos, devices.getOclRef());
    return devices.size();
}

std::string strsmall_name(const tagHOS* hos)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(hos, name, sizeof name);
    return name;
}

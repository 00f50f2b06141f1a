// The device groups of the reports: a list of devices grouped by the
// control units they hang on, the groups of each reached processor first.
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/rptdevices.h"
#include "objs/oclcpp.h"

void ReportGenerator::takeDevicesWithControlUnits(OCL* out, OCL devices, OCL controlUnits)
{
    rpt_takeDevicesWithControlUnits(out, devices, controlUnits);
}

void ReportGenerator::addDeviceGroups(OCL devices, ReportNode* parent)
{
    for (const RptDeviceGroup& group : rpt_deviceGroups(devices)) {
        ReportNode* element = parent->addChild("device-group", "", false);
        for (const tagHCP* hcp : group.processors)
            element->addChild("reached-proc", objectBarName(hcp), false);
        OclTemplate<tagHCU> cus(8);
        for (tagHCU* cu : group.controlUnits)
            cus.add(cu);
        addReachedControlUnits(cus.getOcl(), element);
        OclTemplate<tagHDEV> members(16);
        for (tagHDEV* device : group.devices)
            members.add(device);
        addDeviceRanges(members.getOcl(), element);
    }
}

// A physical string read into the model, as the control units and the
// segments that read a controller both need it.
#include <cstdio>

#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "main/iosub/iostring.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

IOString ioString_read(const IOStringSource& source)
{
    tagHOS* hos = source.physicalString;
    RECORD_CHECK(hos, TYPE_HOS);
    RECORD_CHECK(source.typeDevice, TYPE_HDEV);
    const tagHDEV& typeDevice = *source.typeDevice;
    OclTemplate<tagDEVICE> devices(16);
    hos_deviceSet(hos, devices.getOclRef());
    char startingNumber[16];
    std::snprintf(startingNumber, sizeof startingNumber, "%04x", source.startingNumber);
    IOStringRead read;
    read.typeModel = ioField(typeDevice.szDevUnit) + "-" + ioField(typeDevice.szDevModel);
    read.label = ioField(hos->szName);
    read.deviceCount = devices.size();
    read.startingNumber = startingNumber;
    read.description = ioField(typeDevice.szLocation);
    read.stringType = hos->lpStringType;
    read.physicalString = hos;
    read.state = source.state;
    IOString string(read);

    // The first range starts at the starting number; each further one is
    // taken once, from its own first device.
    OclTemplate<tagHDEV> hostDevices(16);
    hos_HDevSet(hos, hostDevices.getOclRef());
    OclTemplate<tagHDEV> firsts(8);
    OCL counts = ocl_new(8);
    const int32_t ranges = HDevSet_rangeSet(hostDevices.getOcl(), nullptr, firsts.getOclRef(), &counts);
    if (ranges > 0)
        string.deviceRangeAt(0).setDeviceCount(static_cast<int32_t>(ocl_at(counts, 0)));
    for (int32_t m = 1; m < ranges; ++m)
        string.addDeviceRange(IODeviceRange::fromHostDevice(*firsts.at(m), static_cast<int32_t>(ocl_at(counts, m)),
                                                            source.deviceNumberOffset),
                              m);
    ocl_del(counts);

    int32_t k = 0;
    for (const tagUNIT* unit : ioChildren<tagUNIT>(hos->vlaUnits))
        string.addUnit(IODeviceUnit(*unit), k++);
    return string;
}

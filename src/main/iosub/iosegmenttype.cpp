// A segment built from a subsystem type of a physical description file.
#include <algorithm>
#include <iterator>

#include "main/iosub/iosegment.h"
#include "objs/fatal.h"

namespace {

// A count read from a description file, taken no further than its table.
template <class Table> int32_t boundedCount(int32_t count, const Table& table)
{
    return std::clamp(count, 0, static_cast<int32_t>(std::size(table)));
}

// The entries of the device-interface table before the first unused one.
int32_t usedDeviceInterfaces(const tagSUBSYSTYPE& type)
{
    const auto end = std::find_if(std::begin(type.aDevInts), std::end(type.aDevInts),
                                  [](const TYPELABEL& entry) { return entry.lAllowed == 0; });
    return static_cast<int32_t>(end - std::begin(type.aDevInts));
}

} // namespace

IOSegment::IOSegment(const tagSUBSYSTYPE& type, int32_t controllers, int32_t segmentsPerController, int32_t index)
    : IOSegment()
{
    buildFromType(type, controllers, segmentsPerController, index);
}

void IOSegment::buildFromType(const tagSUBSYSTYPE& type, int32_t controllers, int32_t segmentsPerController,
                              int32_t index)
{
    LOCALASSERT(index >= 0 && index < static_cast<int32_t>(std::size(type.aSegs)));
    const TYPESEG& entry = type.aSegs[index];
    name_ = ioField(entry.szLabel);

    // The first adapters of the tables, whatever the segment's index.
    const int32_t channelAdapters = boundedCount(entry.lCACount, type.aCAs);
    setChannelAdapterCount(channelAdapters);
    int32_t channelInterfaces = 0;
    for (int32_t i = 0; i < channelAdapters; ++i) {
        const TYPEGROUP& adapter = type.aCAs[i];
        const int32_t interfaces = boundedCount(adapter.lCount, type.aCuInts);
        channelInterfaces += interfaces;
        insertChannelAdapter(IOChannelAdapter(ioField(adapter.szLabel), interfaces), i);
    }
    setChannelAdapterCount(channelAdapters);
    setChannelInterfaceCount(channelInterfaces);

    const int32_t deviceAdapters = boundedCount(entry.lDACount, type.aDAs);
    setDeviceAdapterCount(deviceAdapters);
    for (int32_t j = 0; j < deviceAdapters; ++j)
        insertDeviceAdapter(IODeviceAdapter(ioField(type.aDAs[j].szLabel)), j);
    setDeviceAdapterCount(deviceAdapters);

    buildDeviceInterfacesFromType(type, index, segmentsPerController, controllers);
    setControlUnitCount(0);
}

void IOSegment::deviceInterfaceCountFromType(const tagSUBSYSTYPE& type, int32_t segmentsPerController,
                                             int32_t controllers)
{
    const int32_t used = usedDeviceInterfaces(type);
    setDeviceInterfaceCount(segmentsPerController > 0 && controllers > 0 ? used / segmentsPerController / controllers
                                                                         : 0);
}

void IOSegment::buildDeviceInterfacesFromType(const tagSUBSYSTYPE& type, int32_t index, int32_t segmentsPerController,
                                              int32_t controllers)
{
    setDeviceInterfaceCount(0);
    deviceInterfaces_.clear();
    deviceInterfaceCountFromType(type, segmentsPerController, controllers);
    // Each segment of the subsystem its own run of the used entries: none
    // shared, none read twice.
    const int32_t share = deviceInterfaceCount_;
    const int32_t used = usedDeviceInterfaces(type);
    for (int32_t k = 0; k < share; ++k) {
        const int32_t entry = index * share + k;
        if (entry >= used)
            break;
        deviceInterfaces_.emplace_back(ioField(type.aDevInts[entry].szLabel), entry);
    }
}

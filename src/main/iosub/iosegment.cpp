/*
 * Keeps a segment's adapters, interfaces, control units and strings, with counts stored apart from
 * the lists. Setting a positive interface count zeroes the adapter count of the same side, so a
 * segment is described by one or the other unless the interfaces are summed from its adapters.
 * Control units taken out move to a list of their own, which the save walks too.
 */
#include "main/iosub/iosegment.h"

#include <algorithm>

IOSegment::IOSegment()
{
    reset();
}

void IOSegment::reset()
{
    name_.clear();
    setChannelAdapterCount(0);
    setChannelInterfaceCount(0);
    setDeviceAdapterCount(0);
    setControlUnitCount(0);
}

void IOSegment::setChannelInterfaceCount(int32_t count)
{
    // A zero count leaves the adapter count as it is.
    if (count > 0)
        channelAdapterCount_ = 0;
    channelInterfaceCount_ = count;
}

void IOSegment::setDeviceAdapterCount(int32_t count)
{
    if (count > 0)
        deviceInterfaceCount_ = 0;
    deviceAdapterCount_ = count;
}

void IOSegment::setDeviceInterfaceCount(int32_t count)
{
    if (count > 0)
        deviceAdapterCount_ = 0;
    deviceInterfaceCount_ = count;
}

namespace {

// The adapter count bounds the walk, not the adapters held; a count beyond
// them is taken as far as they go.
template <class Adapter> int32_t sumOfInterfaces(const std::vector<Adapter>& adapters, int32_t count)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < std::min(count, ioSize(adapters)); ++i)
        sum += adapters[static_cast<size_t>(i)].getInterfaceCount();
    return sum;
}

} // namespace

void IOSegment::countChannelInterfaces()
{
    // Written directly, because setChannelInterfaceCount would zero the adapter count: two
    // adapters with 4 interfaces each give 8 and remain two.
    channelInterfaceCount_ = sumOfInterfaces(channelAdapters_, channelAdapterCount_);
}

void IOSegment::countDeviceInterfaces()
{
    deviceInterfaceCount_ = sumOfInterfaces(deviceAdapters_, deviceAdapterCount_);
}

void IOSegment::insertChannelAdapter(const IOChannelAdapter& adapter, int32_t position)
{
    setChannelAdapterCount(channelAdapterCount_ + 1);
    ioInsertAt(channelAdapters_, adapter, position);
}

void IOSegment::insertDeviceAdapter(const IODeviceAdapter& adapter, int32_t position)
{
    setDeviceAdapterCount(deviceAdapterCount_ + 1);
    ioInsertAt(deviceAdapters_, adapter, position);
}

IOControlUnit& IOSegment::controlUnitAt(int32_t index)
{
    // The stored count can be set apart from the list, so it is brought back to the list's size
    // first.
    controlUnitCount_ = ioSize(controlUnits_);
    return ioAt(controlUnits_, index);
}

void IOSegment::insertControlUnit(const IOControlUnit& unit, int32_t position)
{
    ++controlUnitCount_;
    ioInsertAt(controlUnits_, unit, position);
}

void IOSegment::clearControlUnits()
{
    controlUnitCount_ = 0;
    controlUnits_.clear();
}

void IOSegment::removeControlUnit(int32_t index)
{
    // The copy has to come before the erase, after which the index names the next unit or none.
    removedControlUnits_.push_back(ioAt(controlUnits_, index));
    --controlUnitCount_;
    controlUnits_.erase(controlUnits_.begin() + index);
}

int32_t IOSegment::countLiveControlUnits() const
{
    // Units marked deleted can still stand in the list: three units with one marked give 2.
    return static_cast<int32_t>(std::count_if(controlUnits_.begin(), controlUnits_.end(),
                                              [](const IOControlUnit& u) { return !u.isDeleted(); }));
}

void IOSegment::addString(const IOString& string)
{
    ioString_addOrdered(strings_, string, isNew());
    stringCount_ = ioSize(strings_);
}

void IOSegment::insertString(const IOString& string, int32_t position)
{
    ++stringCount_;
    ioInsertAt(strings_, string, position);
}

void IOSegment::removeString(int32_t index)
{
    ioRemoveAt(strings_, index);
    --stringCount_;
}

int32_t IOSegment::collectDeletedStrings()
{
    // Decided once before the walk; a test inside the loop would stop collecting after the first
    // deleted string. Once some have been collected, later calls still count the live strings but
    // collect nothing more, so no string is listed twice.
    const bool collect = deletedStrings_.empty();
    int32_t live = 0;
    for (const IOString& string : strings_) {
        if (!string.isDeleted())
            ++live;
        else if (collect)
            deletedStrings_.push_back(string);
    }
    return live;
}

// A segment of a controller of the storage-subsystem model: its channel
// adapters, its device adapters and the device interfaces strings are
// connected to, the control units defined on it and those taken off it, and
// its strings and the strings deleted from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/iochanneladapter.h"
#include "main/iosub/iocontrolunit.h"
#include "main/iosub/iodevice.h"
#include "main/iosub/ioobject.h"
#include "main/iosub/iostring.h"
#include "objs/records.h"

// What a segment is read from: the physical segment, and what the
// controller that reads it passes on.
struct IOSegmentRead {
    const tagSEGMENT* segment = nullptr;
    // The segment's position in its controller, given to the strings read
    // with its control units as their segment index.
    int32_t stringTag = 0;
    // Added to every control-unit number and every device number (a Copy).
    uint32_t cuNumberOffset = 0;
    uint32_t deviceNumberOffset = 0;
    std::string serialNumber;
    // When not empty, the SSID of every control unit.
    std::string ssid;
    // The physical strings that earlier segments of the controller read.
    std::vector<tagHOS*> controllerLoadedStrings;
    // The number the interfaces of the segment's first device adapter take.
    int32_t deviceInterfaceBase = 0;
};

// The counts are fields that the setters and inserts keep, not the sizes
// of the sequences. Either side is described by its adapters or by its
// interfaces: the last setter given a positive number decides which count
// is not zero, except that a channel adapter count leaves the channel
// interface count alone.
class IOSegment : public IOObject {
public:
    // Empty: reset, every count 0.
    IOSegment();
    // Segment `index` of a subsystem type of `controllers` controllers of
    // `segmentsPerController` segments each: its adapters and device
    // interfaces, no control units and no strings.
    IOSegment(const tagSUBSYSTYPE& type, int32_t controllers, int32_t segmentsPerController, int32_t index);
    // Unchanged, with the physical segment's adapters, the control units
    // bound to it and the strings connected to its device interfaces.
    explicit IOSegment(const IOSegmentRead& read);

    void buildFromType(const tagSUBSYSTYPE& type, int32_t controllers, int32_t segmentsPerController, int32_t index);
    // The used entries of the type's device-interface table shared out
    // among all segments of the subsystem.
    void deviceInterfaceCountFromType(const tagSUBSYSTYPE& type, int32_t segmentsPerController, int32_t controllers);
    // The segment's own share of those entries, each labelled and numbered
    // after its entry.
    void buildDeviceInterfacesFromType(const tagSUBSYSTYPE& type, int32_t index, int32_t segmentsPerController,
                                       int32_t controllers);
    void loadFromConfiguration(const IOSegmentRead& read);
    // The control units, then a device interface for each physical one and
    // the strings connected to it.
    void loadStrings(const IOSegmentRead& read);
    // One control unit for each host control unit bound to the segment,
    // ascending by the number it is to get.
    void loadControlUnits(const IOSegmentRead& read);

    // The name empty, and the channel adapter, channel interface, device
    // adapter and control-unit counts 0; the rest stays.
    void reset();
    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }

    int32_t getChannelAdapterCount() const { return channelAdapterCount_; }
    void setChannelAdapterCount(int32_t count) { channelAdapterCount_ = count; }
    int32_t getChannelInterfaceCount() const { return channelInterfaceCount_; }
    // A positive count clears the channel adapter count.
    void setChannelInterfaceCount(int32_t count);
    // The sum over the first channel-adapter-count adapters.
    void countChannelInterfaces();
    int32_t getDeviceAdapterCount() const { return deviceAdapterCount_; }
    // A positive count clears the device interface count.
    void setDeviceAdapterCount(int32_t count);
    int32_t getDeviceInterfaceCount() const { return deviceInterfaceCount_; }
    // A positive count clears the device adapter count.
    void setDeviceInterfaceCount(int32_t count);
    // The sum over the first device-adapter-count adapters.
    void countDeviceInterfaces();

    // Each insert counts one more and puts a copy before position.
    void insertChannelAdapter(const IOChannelAdapter& adapter, int32_t position);
    const IOChannelAdapter& channelAdapterAt(int32_t index) const { return ioAt(channelAdapters_, index); }
    // The adapters held, whatever the counts say.
    int32_t heldChannelAdapters() const { return ioSize(channelAdapters_); }
    int32_t heldDeviceAdapters() const { return ioSize(deviceAdapters_); }
    // Through setDeviceAdapterCount, so the device interface count goes.
    void insertDeviceAdapter(const IODeviceAdapter& adapter, int32_t position);
    const IODeviceAdapter& deviceAdapterAt(int32_t index) const { return ioAt(deviceAdapters_, index); }
    const IODeviceInterface& deviceInterfaceAt(int32_t index) const { return ioAt(deviceInterfaces_, index); }
    // The device interfaces held, whatever the counts say.
    int32_t heldDeviceInterfaces() const { return ioSize(deviceInterfaces_); }

    int32_t getControlUnitCount() const { return controlUnitCount_; }
    void setControlUnitCount(int32_t count) { controlUnitCount_ = count; }
    // The count is first made the number of control units.
    IOControlUnit& controlUnitAt(int32_t index);
    void insertControlUnit(const IOControlUnit& unit, int32_t position);
    // The removed control units stay.
    void clearControlUnits();
    // A copy goes to the removed control units.
    void removeControlUnit(int32_t index);
    int32_t removedControlUnitCount() const { return ioSize(removedControlUnits_); }
    const IOControlUnit& removedControlUnitAt(int32_t index) const { return ioAt(removedControlUnits_, index); }
    // Those not Deleted.
    int32_t countLiveControlUnits() const;

    int32_t getStringCount() const { return stringCount_; }
    void setStringCount(int32_t count) { stringCount_ = count; }
    // In the strings' order (ioString_addOrdered); the count follows.
    void addString(const IOString& string);
    void insertString(const IOString& string, int32_t position);
    // Not kept among the deleted strings.
    void removeString(int32_t index);
    const IOString& stringAt(int32_t index) const { return ioAt(strings_, index); }
    IOString& stringAt(int32_t index) { return ioAt(strings_, index); }
    // The strings not Deleted; a copy of each Deleted one goes to the
    // deleted strings when those are empty at the call, so a second call
    // adds nothing.
    int32_t collectDeletedStrings();
    int32_t deletedStringCount() const { return ioSize(deletedStrings_); }
    const IOString& deletedStringAt(int32_t index) const { return ioAt(deletedStrings_, index); }
    // The physical strings this segment read.
    int32_t loadedStringCount() const { return ioSize(loadedStrings_); }
    tagHOS* loadedStringAt(int32_t index) const { return ioAt(loadedStrings_, index); }

private:
    void readStringsOf(const tagDEVINT& devInt, int32_t index, const IODeviceInterface& interface,
                       const IOSegmentRead& read);
    void numberControlUnitStrings();

    std::string name_;
    int32_t channelAdapterCount_ = 0;
    int32_t channelInterfaceCount_ = 0;
    std::vector<IOChannelAdapter> channelAdapters_;
    int32_t deviceAdapterCount_ = 0;
    std::vector<IODeviceAdapter> deviceAdapters_;
    int32_t deviceInterfaceCount_ = 0;
    std::vector<IODeviceInterface> deviceInterfaces_;
    int32_t controlUnitCount_ = 0;
    std::vector<IOControlUnit> controlUnits_;
    std::vector<IOControlUnit> removedControlUnits_;
    int32_t stringCount_ = 0;
    std::vector<IOString> strings_;
    std::vector<IOString> deletedStrings_;
    // The numbers of the control units read, uncut, ascending.
    std::vector<uint32_t> controlUnitNumbers_;
    std::vector<tagHOS*> loadedStrings_;
};

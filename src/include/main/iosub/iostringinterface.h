// A string interface of the storage-subsystem model: its label from the
// string type and the device interfaces it is connected to in the model,
// with the controller and segment they belong to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/iosub/iodevice.h"
#include "main/iosub/ioobject.h"
#include "objs/records.h"

class IOStringInterface : public IOObject {
public:
    IOStringInterface() = default;
    explicit IOStringInterface(const std::string& label) : name_(label) {}

    void reset() { name_.clear(); }
    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }
    // -1 while connected to none.
    int32_t getControllerIndex() const { return controllerIndex_; }
    void setControllerIndex(int32_t index) { controllerIndex_ = index; }
    int32_t getSegmentIndex() const { return segmentIndex_; }
    void setSegmentIndex(int32_t index) { segmentIndex_ = index; }

    int32_t deviceInterfaceCount() const { return ioSize(deviceInterfaces_); }
    const IODeviceInterface& deviceInterfaceAt(int32_t index) const { return ioAt(deviceInterfaces_, index); }
    // A copy goes in before position; the interface is then connected to
    // that controller and segment.
    void addDeviceInterface(const IODeviceInterface& interface, int32_t position, int32_t controllerIndex,
                            int32_t segmentIndex);
    void removeDeviceInterfaceAt(int32_t position) { ioRemoveAt(deviceInterfaces_, position); }
    // The controller and segment index stay.
    void clearDeviceInterfaces() { deviceInterfaces_.clear(); }

    // Both cable interface `position` of the physical string to a device
    // interface of the controller and give the string's host devices to a
    // control unit that device interface reaches: the only one, else the
    // one at the given place in number order, none when there is no such
    // place. While the string is attached to no control unit (index below
    // 0) nothing happens and the result is true; a controller without
    // device interfaces connects nothing and gives false.
    // By position: the device interface at `deviceInterface` among the
    // controller's, the last when beyond them; the unit at the index.
    bool connectByPosition(tagHOS* hos, tagCONTROLLER* controller, int32_t position, int32_t deviceInterface,
                           int32_t controlUnitIndex, HWND window) const;
    // By adapter: the device interface at `adapter` modulo their number;
    // the unit at `controlUnit`.
    bool connectByAdapter(tagHOS* hos, tagCONTROLLER* controller, int32_t position, int32_t controlUnit,
                          int32_t controlUnitIndex, int32_t adapter, HWND window) const;

private:
    std::string name_;
    int32_t controllerIndex_ = -1;
    int32_t segmentIndex_ = -1;
    std::vector<IODeviceInterface> deviceInterfaces_;
};

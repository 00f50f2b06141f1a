// The small values of the storage-subsystem model: a run of devices of a
// string (IODeviceRange), a unit of a string (IODeviceUnit), a device
// interface (IODeviceInterface) and a device adapter of a segment with its
// interfaces (IODeviceAdapter).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/ioadapter.h"
#include "main/iosub/ioobject.h"
#include "objs/records.h"

// The highest number a device can have.
constexpr uint32_t IODEVICE_HIGHEST_NUMBER = 0xFFFF;

class IODeviceRange : public IOObject {
public:
    IODeviceRange() = default;
    // Description, serial number, VOLSER and TWIL usage empty.
    IODeviceRange(const std::string& type, const std::string& model, int32_t deviceCount,
                  const std::string& firstNumber);
    // The range of `count` devices from the host device on: its type,
    // model, description, serial number, VOLSER and TWIL usage, and its
    // number moved by the offset as "%04lx".
    static IODeviceRange fromHostDevice(const tagHDEV& first, int32_t count, uint32_t deviceNumberOffset);

    const std::string& getType() const { return type_; }
    // The type of a type-model text, upper case.
    void setType(const std::string& typeText);
    const std::string& getModel() const { return model_; }
    // A text of up to 4 characters is a model; of a longer one the part
    // after its dash is.
    void setModel(const std::string& modelText);
    int32_t getDeviceCount() const { return deviceCount_; }
    void setDeviceCount(int32_t count) { deviceCount_ = count; }
    const std::string& getFirstNumber() const { return firstNumber_; }
    void setFirstNumber(const std::string& number) { firstNumber_ = number; }
    // FFFFFFFF for an empty or non-hexadecimal number.
    uint32_t firstNumberValue() const;
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& text) { description_ = text; }
    const std::string& getSerialNumber() const { return serialNumber_; }
    void setSerialNumber(const std::string& text) { serialNumber_ = text; }
    const std::string& getVolser() const { return volser_; }
    void setVolser(const std::string& text) { volser_ = text; }
    const std::string& getTwilUsage() const { return twilUsage_; }
    void setTwilUsage(const std::string& text) { twilUsage_ = text; }

private:
    std::string type_;
    std::string model_;
    int32_t deviceCount_ = 0;
    std::string firstNumber_;
    std::string description_;
    std::string serialNumber_;
    std::string volser_;
    std::string twilUsage_;
};

class IODeviceUnit : public IOObject {
public:
    IODeviceUnit() = default;
    IODeviceUnit(const std::string& label, const std::string& serialNumber, bool unitFlag);
    // The physical unit's label, serial number and whether its flags word
    // is 1.
    explicit IODeviceUnit(const tagUNIT& unit);

    const std::string& getLabel() const { return label_; }
    void setLabel(const std::string& text) { label_ = text; }
    const std::string& getSerialNumber() const { return serialNumber_; }
    void setSerialNumber(const std::string& text) { serialNumber_ = text; }
    // What a new physical unit's flags word becomes when the save creates
    // the string.
    bool unitFlag() const { return unitFlag_; }

private:
    std::string label_;
    std::string serialNumber_;
    bool unitFlag_ = false;
};

// The number is what string interfaces and pages find a segment's device
// interface by; an adapter's own interfaces carry a label only.
class IODeviceInterface : public IOObject {
public:
    IODeviceInterface() = default;
    IODeviceInterface(const std::string& label, int32_t number) : name_(label), number_(number) {}
    explicit IODeviceInterface(const std::string& label) : name_(label) {}

    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }
    int32_t getNumber() const { return number_; }
    void setNumber(int32_t number) { number_ = number; }

private:
    std::string name_;
    int32_t number_ = 0;
};

class IODeviceAdapter : public IOAdapter<IODeviceInterface> {
public:
    IODeviceAdapter() = default;
    // Named after the physical adapter, with an interface of each of its
    // device interfaces' labels, in its order.
    explicit IODeviceAdapter(const tagDA& adapter);
    explicit IODeviceAdapter(const std::string& label) : IOAdapter(label) {}
};

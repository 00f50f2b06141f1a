// A string of the storage-subsystem model: its label, device type and
// model, starting device number (or the rule that its numbers follow the
// first control unit), device count and description, each with the value
// it was read with, so that an Edit run can go back to it; its string type
// and the physical string it stands for; its string interfaces, device
// ranges and units; and its place in the subsystem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/iosub/iodevice.h"
#include "main/iosub/ioobject.h"
#include "main/iosub/iostringinterface.h"
#include "objs/records.h"

// A string as it was read from the configuration.
struct IOStringRead {
    std::string typeModel;
    std::string label;
    int32_t deviceCount = 0;
    bool followsFirstControlUnit = false;
    std::string startingNumber;
    std::string description;
    tagSTRINGTYPE* stringType = nullptr;
    tagHOS* physicalString = nullptr;
    ObjectState state = ObjectState::Unchanged;
};

class IOString : public IOObject {
public:
    IOString() = default;
    // A string the user adds: state as the page sets it, no physical
    // string, nothing loaded, placed nowhere yet.
    IOString(const std::string& typeModel, const std::string& label, int32_t deviceCount, bool followsFirstControlUnit,
             const std::string& startingNumber, const std::string& description, tagSTRINGTYPE* stringType);
    // Its loaded values are the values read; the loaded starting number is
    // the physical string's own lowest device number, without any offset.
    explicit IOString(const IOStringRead& read);

    tagSTRINGTYPE* getStringType() const { return stringType_; }
    void setStringType(tagSTRINGTYPE* type) { stringType_ = type; }
    tagHOS* getPhysicalString() const { return physicalString_; }
    void setPhysicalString(tagHOS* hos) { physicalString_ = hos; }

    const std::string& getLabel() const { return label_; }
    void setLabel(const std::string& text) { label_ = text; }
    const std::string& getLoadedLabel() const { return loadedLabel_; }
    void setLoadedLabel(const std::string& text) { loadedLabel_ = text; }
    // The type and model setters take a type-model text ("6639-A").
    const std::string& getDeviceType() const { return deviceType_; }
    void setDeviceType(const std::string& typeModel) { deviceType_ = ioUpper(labelBeforeDash(typeModel)); }
    const std::string& getLoadedDeviceType() const { return loadedDeviceType_; }
    void setLoadedDeviceType(const std::string& typeModel) { loadedDeviceType_ = ioUpper(labelBeforeDash(typeModel)); }
    const std::string& getModel() const { return model_; }
    void setModel(const std::string& typeModel) { model_ = ioUpper(labelAfterDash(typeModel)); }
    const std::string& getLoadedModel() const { return loadedModel_; }
    void setLoadedModel(const std::string& typeModel) { loadedModel_ = ioUpper(labelAfterDash(typeModel)); }
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& text) { description_ = text; }
    const std::string& getLoadedDescription() const { return loadedDescription_; }
    void setLoadedDescription(const std::string& text) { loadedDescription_ = text; }
    int32_t getDeviceCount() const { return deviceCount_; }
    void setDeviceCount(int32_t count) { deviceCount_ = count; }
    int32_t getLoadedDeviceCount() const { return loadedDeviceCount_; }
    void setLoadedDeviceCount(int32_t count) { loadedDeviceCount_ = count; }

    // Empty while the numbers follow the first control unit.
    const std::string& getStartingNumber() const { return startingNumber_; }
    // FFFFFFFF for an empty or non-hexadecimal number.
    uint32_t startingNumberValue() const;
    // The numbers no longer follow the first control unit.
    void setStartingNumber(const std::string& number);
    bool followsFirstControlUnit() const { return followsFirstControlUnit_; }
    void setFollowsFirstControlUnit(bool follows) { followsFirstControlUnit_ = follows; }
    const std::string& getLoadedStartingNumber() const { return loadedStartingNumber_; }
    uint32_t loadedStartingNumberValue() const;
    void setLoadedStartingNumber(const std::string& number) { loadedStartingNumber_ = number; }

    int32_t getInterfaceCount() const { return interfaceCount_; }
    void setInterfaceCount(int32_t count) { interfaceCount_ = count; }
    const IOStringInterface& interfaceAt(int32_t index) const { return ioAt(interfaces_, index); }
    IOStringInterface& interfaceAt(int32_t index) { return ioAt(interfaces_, index); }
    // The type's interfaces appended, in its table's order (on a string
    // without interfaces).
    void buildInterfaces(const tagSTRINGTYPE* type);

    int32_t getDeviceRangeCount() const { return deviceRangeCount_; }
    void setDeviceRangeCount(int32_t count) { deviceRangeCount_ = count; }
    const IODeviceRange& deviceRangeAt(int32_t index) const { return ioAt(deviceRanges_, index); }
    IODeviceRange& deviceRangeAt(int32_t index) { return ioAt(deviceRanges_, index); }
    // The count grows by one; a copy goes in before position.
    void addDeviceRange(const IODeviceRange& range, int32_t position);

    int32_t getUnitCount() const { return unitCount_; }
    void setUnitCount(int32_t count) { unitCount_ = count; }
    const IODeviceUnit& unitAt(int32_t index) const { return ioAt(units_, index); }
    // The count grows by one; a copy goes in before position.
    void addUnit(const IODeviceUnit& unit, int32_t position);

    // The control unit's place in its segment; -1 while attached to none.
    int32_t getControlUnitIndex() const { return controlUnitIndex_; }
    void setControlUnitIndex(int32_t index) { controlUnitIndex_ = index; }
    // The segment of the subsystem's first controller that holds the string.
    int32_t getSegmentIndex() const { return segmentIndex_; }
    void setSegmentIndex(int32_t index) { segmentIndex_ = index; }
    // Its place among that segment's strings.
    int32_t getPosition() const { return position_; }
    void setPosition(int32_t position) { position_ = position; }
    // The id a string added by the wizard carries, one of its own in the
    // run; 0 for a string read from the configuration.
    int32_t getRunId() const { return runId_; }
    void setRunId(int32_t id) { runId_ = id; }

    // Writes the string into the configuration as a new physical string of
    // its type and label, with a run of host devices for each device range;
    // a string read from the configuration hands its units' labels, serial
    // numbers, flags and user fields, its devices' attributes and its own
    // user fields on. Host failures are shown in the window; whether every
    // host step succeeded is kept (wasCreatedCompletely).
    tagHOS* create(HWND window);
    // An Edit's string that is not New: a new physical string in place of
    // the one read, which is deleted before any device is made, so that the
    // host never meets its device numbers twice. Its units and user fields
    // are handed on; its devices follow the device ranges while those still
    // describe the string (no gap is closed), else they are one run from
    // the starting number.
    tagHOS* recreate(HWND window);
    bool wasCreatedCompletely() const { return createdCompletely_; }

    // Each gives a loaded string its value as read back; a New string keeps
    // its own.
    void revertLabel();
    void revertDeviceType();
    void revertModel();
    void revertDescription();
    void revertDeviceCount();
    // The loaded number, lower case and without the Copy offset; the
    // numbers no longer follow the first control unit.
    void revertStartingNumber();

private:
    bool rangesDescribeString() const;
    void handOnUnitsAndFields(tagHOS* made) const;

    void takeValues(const std::string& typeModel, const std::string& label, int32_t deviceCount, bool follows,
                    const std::string& startingNumber, const std::string& description, tagSTRINGTYPE* stringType);

    tagSTRINGTYPE* stringType_ = nullptr;
    tagHOS* physicalString_ = nullptr;
    std::string label_;
    std::string loadedLabel_;
    std::string deviceType_;
    std::string loadedDeviceType_;
    std::string model_;
    std::string loadedModel_;
    std::string description_;
    std::string loadedDescription_;
    int32_t deviceCount_ = 0;
    int32_t loadedDeviceCount_ = 0;
    std::string startingNumber_;
    bool followsFirstControlUnit_ = false;
    std::string loadedStartingNumber_;
    int32_t interfaceCount_ = 0;
    std::vector<IOStringInterface> interfaces_;
    int32_t deviceRangeCount_ = 0;
    std::vector<IODeviceRange> deviceRanges_;
    int32_t unitCount_ = 0;
    std::vector<IODeviceUnit> units_;
    bool createdCompletely_ = false;
    int32_t controlUnitIndex_ = -1;
    int32_t segmentIndex_ = -1;
    int32_t position_ = -1;
    int32_t runId_ = 0;
};

// The order in which control units and segments keep their strings: as
// added when `asAdded` (a New holder), else ascending by starting number
// (an empty or invalid one last), a string going before those of an equal
// number already there.
void ioString_addOrdered(std::vector<IOString>& strings, const IOString& string, bool asAdded);

// A physical string read into the model.
struct IOStringSource {
    tagHOS* physicalString = nullptr;
    // The device whose type, model and description the string takes.
    const tagHDEV* typeDevice = nullptr;
    // The starting number's value, moved by the offset.
    uint32_t startingNumber = 0;
    uint32_t deviceNumberOffset = 0;
    ObjectState state = ObjectState::Unchanged;
};
// The string with as many devices as the physical string has, its host
// devices partitioned into device ranges (the first one from the starting
// number, each further one once, every first number moved by the offset),
// and its units.
IOString ioString_read(const IOStringSource& source);

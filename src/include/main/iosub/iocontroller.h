// A controller of the storage-subsystem model: its label, the attributes
// the save gives the physical controller (serial number, device type,
// installed and integrated), its subsystem type and its segments, built
// from a subsystem type or read from a controller of the configuration.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "main/iosub/ioobject.h"
#include "main/iosub/iosegment.h"
#include "objs/records.h"

// What a controller is read from.
struct IOControllerRead {
    tagCONTROLLER* controller = nullptr;
    uint32_t cuNumberOffset = 0;
    uint32_t deviceNumberOffset = 0;
    std::string serialNumber;
    std::string ssid;
    // New in a Create from a controller and a Copy; the Edit run's own.
    ObjectState state = ObjectState::Unchanged;
};

// The physical controller's name holds this many characters.
constexpr size_t IOCONTROLLER_NAME_MAX = 16;

class IOController : public IOObject {
public:
    IOController() = default;
    // Controller `index` of `controllers` of a Create from a description
    // file, with `segmentsPerController` segments of the type, empty of
    // control units and strings.
    IOController(const std::string& labelPrefix, const std::string& defaultDeviceType, tagSUBSYSTYPE* type,
                 int32_t index, int32_t controllers, int32_t segmentsPerController);
    explicit IOController(const IOControllerRead& read);

    // The (index + 1)-th name "base #n", n from 1 on, that no controller of
    // the configuration has; a long base is shortened so that the name fits
    // the physical controller's.
    static std::string chooseLabel(const std::string& base, int32_t index);
    // The name without its number: the part before its first "#", blanks
    // at its end removed.
    static std::string baseName(const std::string& name);
    void setLabel(const std::string& base, int32_t index) { label_ = chooseLabel(base, index); }
    const std::string& getLabel() const { return label_; }

    const std::string& getSerialNumber() const { return serialNumber_; }
    void setSerialNumber(const std::string& text) { serialNumber_ = text; }
    // The type of a device type text.
    const std::string& getControlUnitType() const { return controlUnitType_; }
    void setControlUnitType(const std::string& deviceType) { controlUnitType_ = labelBeforeDash(deviceType); }
    const std::string& getTypeName() const { return typeName_; }
    // Stored without the blanks around it.
    void setTypeName(const std::string& text);
    bool isInstalled() const { return installed_; }
    void setInstalled(bool installed) { installed_ = installed; }
    bool isIntegrated() const { return integrated_; }
    void setIntegrated(bool integrated) { integrated_ = integrated; }
    const std::string& getDeviceType() const { return deviceType_; }
    void setDeviceType(const std::string& text) { deviceType_ = text; }
    tagSUBSYSTYPE* getSubsystemType() const { return subsystemType_; }
    void setSubsystemType(tagSUBSYSTYPE* type) { subsystemType_ = type; }
    tagCONTROLLER* getSourceController() const { return sourceController_; }
    void setSourceController(tagCONTROLLER* controller) { sourceController_ = controller; }

    int32_t segmentCount() const { return segmentCount_; }
    const IOSegment& segmentAt(int32_t index) const { return ioAt(segments_, index); }
    IOSegment& segmentAt(int32_t index) { return ioAt(segments_, index); }
    // The count stays: the builders set it first.
    void addSegment(const IOSegment& segment, int32_t position) { ioInsertAt(segments_, segment, position); }
    void buildSegmentsFromType(tagSUBSYSTYPE* type, int32_t index, int32_t controllers, int32_t segmentsPerController);
    // Its attributes and a segment read for each physical segment; a string
    // belongs to the first segment that meets it.
    void loadFromConfiguration(const IOControllerRead& read);

    // Writes the controller into the configuration: kind 0 saveNew, 1
    // saveChanges, any other nothing. The host control unit created last,
    // or null.
    tagHCU* save(int32_t kind);
    // A Create or Copy: a new physical subsystem, controller and segments
    // with a host control unit for each control unit, segment after
    // segment. Null when the controller has no control unit or one could
    // not be created (the unit of work holds what was made before).
    // Null, nothing asked of the host, for a type that makes no controller.
    tagHCU* saveNew();
    // An Edit: each control unit of the source controller updated, deleted
    // or created by its state; single failures do not stop the walk (the
    // services show them). The host control unit created last, or null.
    tagHCU* saveChanges();

    // The physical strings the segments read, each once.
    int32_t loadedStringCount() const { return ioSize(loadedStrings_); }
    tagHOS* loadedStringAt(int32_t index) const { return ioAt(loadedStrings_, index); }

private:
    struct SaveChanges {
        tagHCU* created = nullptr;
        std::set<const tagHCU*> deleted;
    };
    void saveChange(const IOControlUnit& unit, int32_t segmentIndex, SaveChanges& run);

    tagSUBSYSTYPE* subsystemType_ = nullptr;
    tagCONTROLLER* sourceController_ = nullptr;
    std::string label_;
    std::string serialNumber_;
    std::string controlUnitType_;
    bool installed_ = false;
    std::string typeName_;
    std::string deviceType_;
    bool integrated_ = false;
    std::vector<IOSegment> segments_;
    int32_t segmentCount_ = 0;
    std::vector<tagHOS*> loadedStrings_;
};

// The controller flags word's bits the model reads.
constexpr uint16_t IOCONTROLLER_NOT_INSTALLED = 0x1;
constexpr uint16_t IOCONTROLLER_INTEGRATED = 0x2;

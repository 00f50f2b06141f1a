// The root of the storage-subsystem model: the controllers (up to eight)
// and the strings of the subsystem being built, the subsystem type it is
// built from, and the configuration's controller and string types to
// choose from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/iosub/iocontroller.h"
#include "main/iosub/ioobject.h"
#include "main/iosub/iostring.h"
#include "objs/records.h"

constexpr int32_t IOSUBSYSTEM_MAX_CONTROLLERS = 8;
constexpr char IOSUBSYSTEM_NONE[] = "<none>";

// What a subsystem is read from: the controller and what the attributes
// page entered.
struct IOSubsystemRead {
    tagCONTROLLER* controller = nullptr;
    std::string displayClassName;
    uint32_t cuNumberOffset = 0;
    uint32_t deviceNumberOffset = 0;
    std::string serialNumber;
    std::string ssid;
};

// What the save wrote last: the host control unit created last with its
// physical control unit, that unit's segment and the segment's controller,
// and the physical string created or changed last.
struct IOSaveCursor {
    tagHCU* hostControlUnit = nullptr;
    tagCTRLUNIT* controlUnit = nullptr;
    tagSEGMENT* segment = nullptr;
    tagCONTROLLER* controller = nullptr;
    tagHOS* string = nullptr;
};

// The forms of IOSubsystem::save (not the wizard's modes).
constexpr int32_t IOSUBSYSTEM_SAVE_CREATE = 0;
constexpr int32_t IOSUBSYSTEM_SAVE_EDIT = 1;
constexpr int32_t IOSUBSYSTEM_SAVE_COPY = 2;

class IOSubsystem : public IOObject {
public:
    IOSubsystem() = default;

    // Everything as made: no controllers or strings, no types selected, the
    // types to be collected again.
    void reset();

    // The configuration's controller types and string types, collected on
    // first use; their number.
    int32_t subsystemTypes();
    int32_t stringTypes();
    tagSUBSYSTYPE* selectSubsystemType(int32_t index);
    tagSTRINGTYPE* selectStringType(int32_t index);
    // The index-th string type, not selected.
    tagSTRINGTYPE* stringTypeAt(int32_t index);
    tagSUBSYSTYPE* getSubsystemType() const { return subsystemType_; }
    void setSubsystemType(tagSUBSYSTYPE* type) { subsystemType_ = type; }
    tagSTRINGTYPE* getStringType() const { return stringType_; }
    void setStringType(tagSTRINGTYPE* type) { stringType_ = type; }

    const std::string& getLabelPrefix() const { return labelPrefix_; }
    void setLabelPrefix(const std::string& text) { labelPrefix_ = text; }
    const std::string& getDisplayClassName() const { return displayClassName_; }
    void setDisplayClassName(const std::string& text) { displayClassName_ = text; }
    int32_t getDisplayClassIndex() const { return displayClassIndex_; }
    void setDisplayClassIndex(int32_t index) { displayClassIndex_ = index; }
    const std::string& getDefaultDeviceType() const { return defaultDeviceType_; }
    void setDefaultDeviceType(const std::string& text) { defaultDeviceType_ = text; }

    int32_t controllerCount() const { return controllerCount_; }
    // At most IOSUBSYSTEM_MAX_CONTROLLERS.
    void setControllerCount(int32_t count);
    IOController& controllerAt(int32_t index) { return ioAt(controllers_, index); }
    const IOController& controllerAt(int32_t index) const { return ioAt(controllers_, index); }
    int32_t segmentCount() const { return segmentCount_; }
    int32_t segmentsPerController() const { return segmentsPerController_; }

    int32_t stringCount() const { return stringCount_; }
    IOString& stringAt(int32_t index) { return ioAt(strings_, index); }
    const IOString& stringAt(int32_t index) const { return ioAt(strings_, index); }
    void setStrings(const std::vector<IOString>& strings);
    const std::vector<IOString>& getRemovedStrings() const { return removedStrings_; }
    void setRemovedStrings(const std::vector<IOString>& strings) { removedStrings_ = strings; }
    void clearStrings();

    // A Create from a description file: the controllers the attributes
    // page counted, from type `index`.
    void buildFromType(int32_t index);
    // A Create from a controller, a Copy or an Edit: one controller, read
    // in the subsystem's state.
    void loadFromController(const IOSubsystemRead& read);

    // Writes the model into the configuration inside the Finish page's unit
    // of work, which holds everything written when a step fails: the
    // controllers with their host control units, then the strings with
    // their devices, each string interface cabled to a device interface and
    // its devices given to a control unit. True when everything was
    // written; false at the first failure and for an unknown form. The host
    // shows each message of the string phase.
    bool save(HWND window, int32_t kind);
    // After a Create or Copy saved: the unit of work ended as the creation
    // of the subsystem, with a rebuild, and the new controller the object
    // the diagram goes to. Refused, no object to go to. True.
    bool finishCreation(HWND window);
    const IOSaveCursor& getSaveCursor() const { return cursor_; }

private:
    struct SaveRun;
    bool saveCreate(SaveRun& run);
    bool saveEdit(SaveRun& run);
    bool saveCopy(SaveRun& run);
    bool saveStrings(SaveRun& run, bool edit);
    bool cursorAt(tagHCU* hcu, const SaveRun& run);
    void copyAdapters(const IOSegment& model, int32_t channelAdapters, int32_t deviceInterfaces, HWND window);

    std::vector<tagSUBSYSTYPE*> subsystemTypes_;
    std::vector<tagSTRINGTYPE*> stringTypes_;
    bool subsystemTypesCollected_ = false;
    bool stringTypesCollected_ = false;
    tagSTRINGTYPE* stringType_ = nullptr;
    tagSUBSYSTYPE* subsystemType_ = nullptr;
    std::string labelPrefix_;
    std::string displayClassName_ = IOSUBSYSTEM_NONE;
    int32_t displayClassIndex_ = -1;
    std::string defaultDeviceType_ = IOSUBSYSTEM_NONE;
    int32_t controllerCount_ = 0;
    std::vector<IOController> controllers_;
    int32_t segmentCount_ = 0;
    int32_t segmentsPerController_ = 0;
    int32_t stringCount_ = 0;
    std::vector<IOString> strings_;
    std::vector<IOString> removedStrings_;
    IOSaveCursor cursor_;
};

// The defined entries of the type's segment table: those before the first
// without a name and with all nine counts 0.
int32_t ioSubsystem_definedSegments(const tagSUBSYSTYPE& type);

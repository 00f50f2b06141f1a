// A control unit of the storage-subsystem model: the number it is to be
// defined with and the one it was read with, the number-in-use mark, the
// filter it was added under, its type and model, SSID, description and
// serial number, the host control unit it was read from, and its strings,
// ascending by starting device number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/ioobject.h"
#include "main/iosub/iostring.h"
#include "objs/records.h"

// A control unit read from a host control unit of the configuration.
struct IOControlUnitRead {
    std::string serialNumber;
    bool numberInUse = false;
    std::string filter;
    std::string typeModel;
    std::string number;
    std::string ssid;
    std::string description;
    uint32_t deviceNumberOffset = 0;
    tagHCU* hostControlUnit = nullptr;
    ObjectState state = ObjectState::Unchanged;
    // Given to each string as its segment index.
    int32_t stringTag = 0;
    // The position of the first string; the next ones follow.
    int32_t firstSequence = 0;
    int32_t controlUnitIndex = 0;
};

class IOControlUnit : public IOObject {
public:
    // Empty, as after reset.
    IOControlUnit();
    // One the user defines on the page: New, no host control unit, nothing
    // loaded.
    IOControlUnit(const std::string& serialNumber, bool numberInUse, const std::string& filter,
                  const std::string& typeModel, const std::string& number, const std::string& ssid,
                  const std::string& description);
    // With one string for each physical string that holds its devices.
    explicit IOControlUnit(const IOControlUnitRead& read);

    // Number, filter, type, model, serial number and description empty,
    // SSID "0000"; the rest stays.
    void reset();

    const std::string& getNumber() const { return number_; }
    // FFFFFFFF for an empty or non-hexadecimal text, as for each value.
    uint32_t numberValue() const;
    void setNumber(const std::string& number, bool inUse);
    void setNumberText(const std::string& number) { number_ = number; }
    bool isNumberInUse() const { return numberInUse_; }
    const std::string& getLoadedNumber() const { return loadedNumber_; }
    uint32_t loadedNumberValue() const;
    void setLoadedNumber(const std::string& number) { loadedNumber_ = number; }
    const std::string& getFilter() const { return filter_; }
    void setFilter(const std::string& text) { filter_ = text; }
    // The type and model setters take a type-model text ("6617-1").
    const std::string& getType() const { return type_; }
    void setType(const std::string& typeModel);
    const std::string& getModel() const { return model_; }
    void setModel(const std::string& typeModel);
    const std::string& getSsid() const { return ssid_; }
    uint32_t ssidValue() const;
    void setSsid(const std::string& text) { ssid_ = text; }
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& text) { description_ = text; }
    const std::string& getSerialNumber() const { return serialNumber_; }
    void setSerialNumber(const std::string& text) { serialNumber_ = text; }
    tagHCU* getHostControlUnit() const { return hostControlUnit_; }
    void setHostControlUnit(tagHCU* hcu) { hostControlUnit_ = hcu; }

    // In the strings' order (ioString_addOrdered); the count follows.
    void addString(const IOString& string);
    const IOString& stringAt(int32_t index) const { return ioAt(strings_, index); }
    IOString& stringAt(int32_t index) { return ioAt(strings_, index); }
    int32_t getStringCount() const { return stringCount_; }
    // The count becomes the number of strings, which it returns.
    int32_t updateStringCount();

private:
    void readStrings(const IOControlUnitRead& read);

    std::string number_;
    std::string loadedNumber_;
    bool numberInUse_ = false;
    std::string filter_;
    std::string type_;
    std::string model_;
    std::string ssid_;
    std::string description_;
    std::string serialNumber_;
    tagHCU* hostControlUnit_ = nullptr;
    std::vector<IOString> strings_;
    int32_t stringCount_ = 0;
};

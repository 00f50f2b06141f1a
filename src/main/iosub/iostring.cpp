/*
 * Builds the model of one string from given values or from a physical string already read. Both
 * constructors go through takeValues, which derives type and model, the interfaces and the first
 * device range; the read one then records the loaded values that the revert methods put back.
 * Further ranges and units are inserted by position, and ioString_addOrdered places whole strings
 * in a list.
 */
#include "main/iosub/iostring.h"

#include <algorithm>
#include <cstdio>

#include "di/hosdev.h"
#include "objs/pstring.h"
#include "objs/recordcheck.h"

namespace {

// Device numbers as the model writes them: lower case, at least 4 digits.
std::string deviceNumberText(uint32_t value)
{
    // Sixteen characters hold any 32-bit value in hexadecimal: 0x1a0 becomes "01a0", 0x12345 keeps
    // its five digits.
    char text[16];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

} // namespace

IOString::IOString(const std::string& typeModel, const std::string& label, int32_t deviceCount,
                   bool followsFirstControlUnit, const std::string& startingNumber, const std::string& description,
                   tagSTRINGTYPE* stringType)
{
    takeValues(typeModel, label, deviceCount, followsFirstControlUnit, startingNumber, description, stringType);
}

IOString::IOString(const IOStringRead& read)
{
    RECORD_CHECK(read.physicalString, TYPE_HOS);
    setState(read.state);
    takeValues(read.typeModel, read.label, read.deviceCount, read.followsFirstControlUnit, read.startingNumber,
               read.description, read.stringType);
    physicalString_ = read.physicalString;
    // Taken from the members after takeValues, so a revert restores what setDeviceType and
    // setModel made of the read text, not that text itself.
    loadedLabel_ = label_;
    loadedDeviceType_ = deviceType_;
    loadedModel_ = model_;
    loadedDescription_ = description_;
    loadedDeviceCount_ = deviceCount_;
    // Comes from the physical string, not from read.startingNumber, so the two can differ. The
    // number is the id's upper half: 0x01a00000 gives "01a0".
    loadedStartingNumber_ = deviceNumberText(hos_lowestDevId(read.physicalString) >> 16);
}

void IOString::takeValues(const std::string& typeModel, const std::string& label, int32_t deviceCount, bool follows,
                          const std::string& startingNumber, const std::string& description, tagSTRINGTYPE* stringType)
{
    label_ = label;
    description_ = description;
    setDeviceType(typeModel);
    setModel(typeModel);
    deviceCount_ = deviceCount;
    followsFirstControlUnit_ = follows;
    // setStartingNumber clears followsFirstControlUnit_, so it must not run for a string that
    // follows; the number passed in is then ignored.
    if (!follows)
        setStartingNumber(startingNumber);
    buildInterfaces(stringType);
    stringType_ = stringType;
    addDeviceRange(IODeviceRange(typeModel, model_, deviceCount, startingNumber_), 0);
}

uint32_t IOString::startingNumberValue() const
{
    return aToUnsignedLong(startingNumber_.c_str());
}

void IOString::setStartingNumber(const std::string& number)
{
    followsFirstControlUnit_ = false;
    startingNumber_ = number;
}

uint32_t IOString::loadedStartingNumberValue() const
{
    return aToUnsignedLong(loadedStartingNumber_.c_str());
}

void IOString::buildInterfaces(const tagSTRINGTYPE* type)
{
    if (type == nullptr)
        return;
    // The count comes from a description file: no more than the table holds.
    const int32_t n = std::clamp(type->lIntCount, 0, static_cast<int32_t>(std::size(type->aInts)));
    interfaceCount_ = n;
    // Appends without clearing: interfaces_ must be empty on entry to agree with interfaceCount_.
    for (int32_t i = 0; i < n; ++i)
        interfaces_.emplace_back(ioField(type->aInts[i].szLabel));
}

void IOString::addDeviceRange(const IODeviceRange& range, int32_t position)
{
    ioInsertAt(deviceRanges_, range, position);
    ++deviceRangeCount_;
}

void IOString::addUnit(const IODeviceUnit& unit, int32_t position)
{
    ioInsertAt(units_, unit, position);
    ++unitCount_;
}

// The revert methods leave a new string alone, as no read has filled its loaded values.
void IOString::revertLabel()
{
    if (!isNew())
        label_ = loadedLabel_;
}

void IOString::revertDeviceType()
{
    if (!isNew())
        deviceType_ = loadedDeviceType_;
}

void IOString::revertModel()
{
    if (!isNew())
        model_ = ioUpper(loadedModel_);
}

void IOString::revertDescription()
{
    if (!isNew())
        description_ = loadedDescription_;
}

void IOString::revertDeviceCount()
{
    if (!isNew())
        deviceCount_ = loadedDeviceCount_;
}

void IOString::revertStartingNumber()
{
    if (!isNew())
        setStartingNumber(loadedStartingNumber_);
}

void ioString_addOrdered(std::vector<IOString>& strings, const IOString& string, bool asAdded)
{
    if (asAdded) {
        strings.push_back(string);
        return;
    }
    const uint32_t key = string.startingNumberValue();
    // Expects a list in ascending order. With 0100 and 0200 present, 0180 goes between them,
    // another 0200 before the existing one, and 0300 to the end.
    auto before = std::find_if(strings.begin(), strings.end(),
                               [key](const IOString& s) { return s.startingNumberValue() >= key; });
    strings.insert(before, string);
}

/*
 * Builds the device side of the model, ranges, units and adapters, from plain texts or from
 * configuration records. Ranges pass through the same type and model setters on both ways, so
 * their texts are upper-cased either way.
 */
#include "main/iosub/iodevice.h"

#include <cstdio>

#include "objs/pstring.h"

IODeviceRange::IODeviceRange(const std::string& type, const std::string& model, int32_t deviceCount,
                             const std::string& firstNumber)
    : deviceCount_(deviceCount), firstNumber_(firstNumber)
{
    setType(type);
    setModel(model);
}

IODeviceRange IODeviceRange::fromHostDevice(const tagHDEV& first, int32_t count, uint32_t deviceNumberOffset)
{
    char number[16];
    // The device number is the upper half of the ID: 0x01A00000 with offset 0x10 gives 01b0. Four
    // digits are a minimum, so a number moved past ffff keeps its fifth digit.
    std::snprintf(number, sizeof number, "%04x", (first.ulDevId >> 16) + deviceNumberOffset);
    IODeviceRange range(ioField(first.szDevUnit), ioField(first.szDevModel), count, number);
    range.description_ = ioField(first.szLocation);
    range.serialNumber_ = ioField(first.szSerial);
    range.volser_ = ioField(first.szVOLSER);
    range.twilUsage_ = ioField(first.szAttr);
    return range;
}

void IODeviceRange::setType(const std::string& typeText)
{
    type_ = ioUpper(labelBeforeDash(typeText));
}

// The length decides, not the dash: up to four characters are taken whole, while a longer text
// without a dash gives an empty model.
void IODeviceRange::setModel(const std::string& modelText)
{
    // A range takes a bare model (A) as well as a type-model text (6639-A).
    model_ = ioUpper(modelText.size() > 4 ? labelAfterDash(modelText) : modelText);
}

uint32_t IODeviceRange::firstNumberValue() const
{
    return aToUnsignedLong(firstNumber_.c_str());
}

IODeviceUnit::IODeviceUnit(const std::string& label, const std::string& serialNumber, bool unitFlag)
    : label_(label), serialNumber_(serialNumber), unitFlag_(unitFlag)
{
}

// Only the exact value 1 sets the flag; further bits in wFlags make it false.
IODeviceUnit::IODeviceUnit(const tagUNIT& unit)
    : IODeviceUnit(ioField(unit.szName), ioField(unit.szSerial), unit.wFlags == 1)
{
}

IODeviceAdapter::IODeviceAdapter(const tagDA& adapter) : IOAdapter(ioField(adapter.szName))
{
    std::vector<std::string> labels;
    for (const tagDEVINT* devInt : ioChildren<tagDEVINT>(adapter.vlaDevInts))
        labels.push_back(ioField(devInt->szName));
    appendInterfaces(labels);
}

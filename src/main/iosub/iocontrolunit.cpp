/*
 * Models one control unit, with its number and SSID kept as text and turned into values on
 * request. A unit read from the configuration first passes through the constructor for new units,
 * then receives its real state and its host control unit, and last its strings. That order
 * matters, because reading the strings uses the host control unit and adding them asks whether the
 * unit is new.
 */
#include "main/iosub/iocontrolunit.h"

#include <algorithm>
#include <cstdio>

#include "di/find.h"
#include "di/hosdev.h"
#include "di/sort.h"
#include "hi/hdev.h"
#include "objs/oclcpp.h"
#include "objs/pstring.h"
#include "objs/recordcheck.h"

IOControlUnit::IOControlUnit()
{
    reset();
}

IOControlUnit::IOControlUnit(const std::string& serialNumber, bool numberInUse, const std::string& filter,
                             const std::string& typeModel, const std::string& number, const std::string& ssid,
                             const std::string& description)
{
    setState(ObjectState::New);
    serialNumber_ = serialNumber;
    filter_ = filter;
    setType(typeModel);
    setModel(typeModel);
    setNumber(number, numberInUse);
    ssid_ = ssid;
    description_ = description;
}

IOControlUnit::IOControlUnit(const IOControlUnitRead& read)
    : IOControlUnit(read.serialNumber, read.numberInUse, read.filter, read.typeModel, read.number, read.ssid,
                    read.description)
{
    // Replaces the New state set by the delegated constructor; this has to happen before
    // readStrings, since addString hands isNew() to the ordered insertion.
    setState(read.state);
    RECORD_CHECK(read.hostControlUnit, TYPE_HCU);
    char loaded[16];
    // Keeps the number as configured, while number_ holds the one moved by the offset: 0x1A0 is
    // kept as 01A0 even when a Copy moves the unit elsewhere.
    std::snprintf(loaded, sizeof loaded, "%.4X", read.hostControlUnit->ulCuNumber);
    loadedNumber_ = loaded;
    hostControlUnit_ = read.hostControlUnit;
    readStrings(read);
}

// One string for each physical string that holds devices of the host
// control unit, met in ascending device order; devices on no string are
// passed over.
void IOControlUnit::readStrings(const IOControlUnitRead& read)
{
    OclTemplate<tagHDEV> devices(16);
    HCu_HDevSet(hostControlUnit_, devices.getOclRef());
    OclTemplate<tagHDEV> firsts(8);
    OCL counts = ocl_new(8);
    HDevSet_rangeSet(devices.getOcl(), nullptr, firsts.getOclRef(), &counts);
    ocl_del(counts);
    std::vector<const tagHOS*> taken;
    for (int32_t i = 0; i < firsts.size(); ++i) {
        const tagHDEV* first = firsts.at(i);
        tagHOS* hos = HDev_findHos(first);
        // A string comes up once for each range of devices that starts on it; the search in taken
        // keeps it to a single entry.
        if (hos == nullptr || std::find(taken.begin(), taken.end(), hos) != taken.end())
            continue;
        IOStringSource source;
        source.physicalString = hos;
        source.typeDevice = first;
        // Not cut to FFFF: a Copy's offset may move the numbers past it.
        source.startingNumber = (hos_lowestDevId(hos) >> 16) + read.deviceNumberOffset;
        source.deviceNumberOffset = read.deviceNumberOffset;
        source.state = read.state;
        IOString string = ioString_read(source);
        string.setControlUnitIndex(read.controlUnitIndex);
        string.setSegmentIndex(read.stringTag);
        // taken does not yet hold this string, so its size is the number of strings before it:
        // with firstSequence 3 the positions are 3, 4, 5. Adding to taken earlier would shift them
        // all by one.
        string.setPosition(read.firstSequence + static_cast<int32_t>(taken.size()));
        taken.push_back(hos);
        addString(string);
    }
}

// Clears the texts only; the state, the in-use flag, the host control unit and the strings keep
// their values.
void IOControlUnit::reset()
{
    number_.clear();
    filter_.clear();
    type_.clear();
    model_.clear();
    serialNumber_.clear();
    description_.clear();
    ssid_ = "0000";
}

uint32_t IOControlUnit::numberValue() const
{
    return aToUnsignedLong(number_.c_str());
}

void IOControlUnit::setNumber(const std::string& number, bool inUse)
{
    number_ = number;
    numberInUse_ = inUse;
}

uint32_t IOControlUnit::loadedNumberValue() const
{
    return aToUnsignedLong(loadedNumber_.c_str());
}

void IOControlUnit::setType(const std::string& typeModel)
{
    // Callers give the same type-model text to both setters: "6639-a" yields type 6639 here and
    // model A in setModel. Without a dash the model is empty.
    type_ = ioUpper(labelBeforeDash(typeModel));
}

void IOControlUnit::setModel(const std::string& typeModel)
{
    model_ = ioUpper(labelAfterDash(typeModel));
}

uint32_t IOControlUnit::ssidValue() const
{
    return aToUnsignedLong(ssid_.c_str());
}

void IOControlUnit::addString(const IOString& string)
{
    ioString_addOrdered(strings_, string, isNew());
    // The count is stored apart from the list, so it must be set again after a change to strings_.
    stringCount_ = ioSize(strings_);
}

int32_t IOControlUnit::updateStringCount()
{
    stringCount_ = ioSize(strings_);
    return stringCount_;
}

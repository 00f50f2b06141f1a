// A segment read from a physical segment of the configuration: its
// adapters, the control units bound to it and the strings connected to its
// device interfaces, every number moved by the Copy's offsets.
#include <algorithm>
#include <cstdio>

#include "di/hos.h"
#include "di/hosdev.h"
#include "main/iosub/iosegment.h"
#include "objs/imt.h"

namespace {

constexpr int32_t IOSEGMENT_TRACE = 100310;
constexpr uint32_t HIGHEST_CU_NUMBER = 0xFFFE;
// A host control unit without SSID holds FFFFFFFF; 65537 is the last value
// taken as one.
constexpr uint32_t HIGHEST_SSID = 65537;

template <class T> bool isRecord(const T* record, OBJTYPEID type)
{
    return record != nullptr && reinterpret_cast<const tagHEADER*>(record)->type == type;
}

std::string hexText(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool holds(const std::vector<tagHOS*>& strings, const tagHOS* hos)
{
    return std::find(strings.begin(), strings.end(), hos) != strings.end();
}

} // namespace

IOSegment::IOSegment(const IOSegmentRead& read) : IOSegment()
{
    setState(ObjectState::Unchanged);
    loadFromConfiguration(read);
}

void IOSegment::loadFromConfiguration(const IOSegmentRead& read)
{
    name_ = ioField(read.segment->szName);
    int32_t i = 0;
    for (const tagCA* ca : ioChildren<tagCA>(read.segment->vlaCAs))
        insertChannelAdapter(IOChannelAdapter(*ca), i++);
    setChannelAdapterCount(i);
    countChannelInterfaces();
    int32_t j = 0;
    for (const tagDA* da : ioChildren<tagDA>(read.segment->vlaDAs))
        insertDeviceAdapter(IODeviceAdapter(*da), j++);
    setDeviceAdapterCount(j);
    countDeviceInterfaces();
    setControlUnitCount(0);
    loadStrings(read);
}

void IOSegment::loadControlUnits(const IOSegmentRead& read)
{
    controlUnitNumbers_.clear();
    int32_t t = 0;
    for (const tagCTRLUNIT* ctrlunit : ioChildren<tagCTRLUNIT>(read.segment->vlaCtrlunits)) {
        const int32_t index = t++;
        tagHCU* hcu = ctrlunit->lpHCu;
        // A configuration file can hold a control unit bound to nothing.
        if (!isRecord(hcu, TYPE_HCU)) {
            obuTrace(IOSEGMENT_TRACE, __FILE__, __LINE__, "segment %s: control unit %d without host control unit",
                     name_.c_str(), index);
            continue;
        }
        const uint32_t number = hcu->ulCuNumber + read.cuNumberOffset;
        const bool cut = number > HIGHEST_CU_NUMBER;
        const uint32_t ssid = static_cast<uint32_t>(hcu->lSSID);
        int32_t stringsBefore = 0;
        for (const IOControlUnit& unit : controlUnits_)
            stringsBefore += unit.getStringCount();

        IOControlUnitRead unit;
        unit.serialNumber = read.serialNumber;
        unit.numberInUse = cut;
        unit.typeModel = ioField(hcu->szCuUnit) + "-" + ioField(hcu->szCuModel);
        unit.number = cut ? hexText("%.4X", HIGHEST_CU_NUMBER) : hexText("%.4X", number);
        unit.ssid = !read.ssid.empty() ? read.ssid : ssid <= HIGHEST_SSID ? hexText("%.4X", ssid) : "";
        unit.description = ioField(hcu->szLocation);
        unit.deviceNumberOffset = read.deviceNumberOffset;
        unit.hostControlUnit = hcu;
        unit.state = getState();
        unit.stringTag = read.stringTag;
        unit.firstSequence = stringsBefore;
        unit.controlUnitIndex = index;

        // Placed by the uncut number; equal numbers keep the reading order.
        const auto position =
            static_cast<int32_t>(std::lower_bound(controlUnitNumbers_.begin(), controlUnitNumbers_.end(), number) -
                                 controlUnitNumbers_.begin());
        insertControlUnit(IOControlUnit(unit), position);
        controlUnitNumbers_.insert(controlUnitNumbers_.begin() + position, number);
        controlUnitCount_ = ioSize(controlUnits_);
    }
    numberControlUnitStrings();
}

// A string's control-unit index is its unit's place in the ascending
// order, the order in which the save picks among the control units that a
// device interface reaches, not the order the configuration holds them in.
void IOSegment::numberControlUnitStrings()
{
    int32_t position = 0;
    for (int32_t u = 0; u < ioSize(controlUnits_); ++u) {
        IOControlUnit& unit = controlUnits_[static_cast<size_t>(u)];
        for (int32_t s = 0; s < unit.getStringCount(); ++s) {
            unit.stringAt(s).setPosition(position++);
            unit.stringAt(s).setControlUnitIndex(u);
        }
    }
}

void IOSegment::loadStrings(const IOSegmentRead& read)
{
    deviceInterfaces_.clear();
    loadControlUnits(read);
    int32_t e = 0;
    for (const tagDA* da : ioChildren<tagDA>(read.segment->vlaDAs)) {
        // All interfaces of one adapter carry its label and one number.
        const IODeviceInterface interface(ioField(da->szName), read.deviceInterfaceBase + e++);
        int32_t i = 0;
        for (const tagDEVINT* devInt : ioChildren<tagDEVINT>(da->vlaDevInts)) {
            deviceInterfaces_.push_back(interface);
            readStringsOf(*devInt, i++, interface, read);
        }
    }
    // The strings read with the control units carry their places.
    for (const IOControlUnit& unit : controlUnits_) {
        for (int32_t s = 0; s < unit.getStringCount(); ++s) {
            const IOString& placed = unit.stringAt(s);
            auto same = std::find_if(strings_.begin(), strings_.end(), [&](const IOString& string) {
                return string.getPhysicalString() == placed.getPhysicalString();
            });
            if (same == strings_.end())
                continue;
            same->setControlUnitIndex(placed.getControlUnitIndex());
            same->setSegmentIndex(placed.getSegmentIndex());
            same->setPosition(placed.getPosition());
        }
    }
}

// The strings connected to the physical device interface, each read by the
// first segment of the controller that meets it.
void IOSegment::readStringsOf(const tagDEVINT& devInt, int32_t index, const IODeviceInterface& interface,
                              const IOSegmentRead& read)
{
    for (const tagHOSINT* hosInt : ioChildren<tagHOSINT>(devInt.vlaHosInts)) {
        tagHOS* hos = hosInt->lpHos;
        if (!isRecord(hos, TYPE_HOS)) {
            obuTrace(IOSEGMENT_TRACE, __FILE__, __LINE__, "segment %s: string interface without string", name_.c_str());
            continue;
        }
        if (holds(read.controllerLoadedStrings, hos) || holds(loadedStrings_, hos))
            continue;
        loadedStrings_.push_back(hos);
        // A string without host devices has nothing the model could show;
        // the strings after it are read all the same.
        const tagHDEV* first = hos_firstHDev(hos);
        if (first == nullptr)
            continue;
        IOStringSource source;
        source.physicalString = hos;
        source.typeDevice = first;
        source.startingNumber =
            std::min((hos_lowestDevId(hos) >> 16) + read.deviceNumberOffset, IODEVICE_HIGHEST_NUMBER);
        source.deviceNumberOffset = read.deviceNumberOffset;
        source.state = ObjectState::Unchanged;
        IOString string = ioString_read(source);
        for (int32_t m = 0; m < string.getInterfaceCount(); ++m) {
            IOStringInterface& connected = string.interfaceAt(m);
            // The interface's place on its adapter, as far as the string
            // interface holds device interfaces.
            connected.addDeviceInterface(interface, std::min(index, connected.deviceInterfaceCount()), 0,
                                         read.stringTag);
        }
        addString(string);
    }
}

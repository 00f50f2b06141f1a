// A string of the storage-subsystem model written into the configuration:
// a physical string with its host devices, and what a string read from the
// configuration hands on to the one that takes its place.
#include <algorithm>

#include <plat/text.h>

#include "di/deleters.h"
#include "di/hdevupdate.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "main/iosub/iostring.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"

namespace {

constexpr int32_t IOSTRING_TRACE = 100312;

// A run of host devices on the string; false (nothing sent) for a first
// number no device can have.
bool populate(tagHOS* made, uint32_t first, int32_t count, const std::string& type, const std::string& model,
              const std::string& description, const IODeviceRange& range, OCL* created, HWND window)
{
    if (first > IODEVICE_HIGHEST_NUMBER || count <= 0)
        return false;
    return hos_populate(made, first, static_cast<uint32_t>(count), type.c_str(), model.c_str(), description.c_str(),
                        range.getSerialNumber().c_str(), range.getTwilUsage().c_str(), created, window);
}

// The host devices just made take the attributes of the source string's
// devices, one each, from the running position on; false at the first
// refusal.
bool handOnDevices(const std::vector<tagDEVICE*>& sources, size_t& next, int32_t count, OclTemplate<tagHDEV>& made,
                   HWND window)
{
    for (int32_t d = 0; d < count && next < sources.size() && made.size() > 0; ++d) {
        const tagDEVICE* source = sources[next++];
        tagHDEV* target = made.at(0);
        // A device of a configuration file may be bound to nothing: its
        // counterpart keeps its own values.
        if (source == nullptr || source->hdr.type != TYPE_DEVICE || source->lpHDev == nullptr ||
            source->lpHDev->hdr.type != TYPE_HDEV) {
            obuTrace(IOSTRING_TRACE, __FILE__, __LINE__, "string copy: device %d without host device",
                     static_cast<int32_t>(next - 1));
            made.remove(target);
            continue;
        }
        const tagHDEV& from = *source->lpHDev;
        OclTemplate<tagHDEV> one(1);
        one.add(target);
        const int32_t result =
            HDev_updateGroup(one.getOcl(), ioField(from.szLocation).c_str(), ioField(from.szDevUnit).c_str(),
                             ioField(from.szDevModel).c_str(), ioField(from.szSerial).c_str(),
                             ioField(from.szVOLSER).c_str(), ioField(from.szAttr).c_str(), window);
        made.remove(target);
        if (result != 1)
            return false;
    }
    return true;
}

} // namespace

tagHOS* IOString::create(HWND window)
{
    // Added with a type typed but no string type chosen: there is nothing
    // to make the physical string of, and the save fails.
    if (stringType_ == nullptr) {
        obuTrace(IOSTRING_TRACE, __FILE__, __LINE__, "string %s: no string type", label_.c_str());
        createdCompletely_ = false;
        return nullptr;
    }
    tagHOS* made = hos_create(stringType_, label_.c_str());
    const bool handsOn = physicalString_ != nullptr && unitCount_ > 0;
    OclTemplate<tagDEVICE> sources(16);
    if (handsOn)
        hos_deviceSet(physicalString_, sources.getOclRef());
    const std::vector<tagDEVICE*> sourceDevices = sources.toVector();
    size_t next = 0;
    // A later range's success must not hide an earlier failure.
    bool complete = !deviceRanges_.empty();
    for (const IODeviceRange& range : deviceRanges_) {
        OclTemplate<tagHDEV> created(16);
        complete = populate(made, range.firstNumberValue(), range.getDeviceCount(), range.getType(), range.getModel(),
                            range.getDescription(), range, created.getOclRef(), window);
        if (complete && handsOn)
            complete = handOnDevices(sourceDevices, next, range.getDeviceCount(), created, window);
        if (!complete)
            break;
    }
    if (handsOn)
        handOnUnitsAndFields(made);
    createdCompletely_ = complete;
    return made;
}

tagHOS* IOString::recreate(HWND window)
{
    tagHOS* made = hos_create(stringType_, label_.c_str());
    createdCompletely_ = false;
    if (physicalString_ != nullptr) {
        if (unitCount_ > 0)
            handOnUnitsAndFields(made);
        if (!hos_delete(window, physicalString_))
            return made;
    }
    if (deviceRanges_.empty())
        return made;
    bool complete = true;
    if (rangesDescribeString()) {
        for (const IODeviceRange& range : deviceRanges_) {
            OclTemplate<tagHDEV> created(16);
            complete = populate(made, range.firstNumberValue(), range.getDeviceCount(), deviceType_, model_,
                                description_, range, created.getOclRef(), window);
            if (!complete)
                break;
        }
    } else {
        OclTemplate<tagHDEV> created(16);
        complete = populate(made, startingNumberValue(), deviceCount_, deviceType_, model_, description_,
                            deviceRanges_.front(), created.getOclRef(), window);
    }
    createdCompletely_ = complete;
    return made;
}

// The ranges still describe the string when they start at its starting
// number and count its devices: the pages changed neither.
bool IOString::rangesDescribeString() const
{
    int32_t devices = 0;
    for (const IODeviceRange& range : deviceRanges_)
        devices += range.getDeviceCount();
    return deviceRanges_.front().firstNumberValue() == startingNumberValue() && devices == deviceCount_;
}

// The new string's units take the model's labels, serial numbers and flags
// and the read string's units' user fields, when it has as many units; the
// string takes the read string's user fields.
void IOString::handOnUnitsAndFields(tagHOS* made) const
{
    const std::vector<tagUNIT*> sourceUnits = ioChildren<tagUNIT>(physicalString_->vlaUnits);
    const std::vector<tagUNIT*> madeUnits = ioChildren<tagUNIT>(made->vlaUnits);
    if (madeUnits.size() >= sourceUnits.size()) {
        const size_t n = std::min(sourceUnits.size(), units_.size());
        for (size_t k = 0; k < n; ++k) {
            tagUNIT* unit = madeUnits[k];
            const IODeviceUnit& model = units_[k];
            undo_save(&unit->hdr);
            lstrcpyn(unit->szName, model.getLabel().c_str(), sizeof unit->szName);
            lstrcpyn(unit->szSerial, model.getSerialNumber().c_str(), sizeof unit->szSerial);
            unit->wFlags = model.unitFlag() ? 1 : 0;
            ioCopyUserFields(sourceUnits[k]->lpUserFields, unit->lpUserFields);
        }
    }
    undo_save(&made->hdr);
    ioCopyUserFields(physicalString_->lpUserFields, made->lpUserFields);
}

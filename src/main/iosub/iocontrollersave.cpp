// A controller of the storage-subsystem model written into the
// configuration: a new physical controller with its host control units (a
// Create or Copy), or the control-unit changes of an Edit.
#include "di/deleters.h"
#include "di/find.h"
#include "di/hcuupd.h"
#include "di/newdel.h"
#include "main/iosub/iocontroller.h"
#include "objs/imt.h"
#include "objs/undo.h"

namespace {

constexpr int32_t IOCONTROLLER_TRACE = 100311;

// The controller's segment at the position; null when it has fewer.
tagSEGMENT* physicalSegmentAt(const tagCONTROLLER* controller, int32_t index)
{
    const std::vector<tagSEGMENT*> segments = ioChildren<tagSEGMENT>(controller->vlaSegments);
    return index < ioSize(segments) ? segments[static_cast<size_t>(index)] : nullptr;
}

// Sets, never clears, the bits the model controller asks for.
void markFlags(tagCONTROLLER* controller, bool installed, bool integrated)
{
    undo_save(&controller->hdr);
    if (!installed)
        controller->wFlags |= IOCONTROLLER_NOT_INSTALLED;
    if (integrated)
        controller->wFlags |= IOCONTROLLER_INTEGRATED;
}

} // namespace

tagHCU* IOController::save(int32_t kind)
{
    switch (kind) {
    case 0:
        return saveNew();
    case 1:
        return saveChanges();
    default:
        return nullptr;
    }
}

tagHCU* IOController::saveNew()
{
    // A type that describes no segment to make (a controller's own type of
    // name only) could not become the new controller: refused before the
    // host is asked.
    if (subsystemType_ == nullptr || !subsystem_typeMakesController(subsystemType_, false)) {
        obuTrace(IOCONTROLLER_TRACE, __FILE__, __LINE__, "controller %s: its type makes no controller", label_.c_str());
        return nullptr;
    }
    tagHCU* result = nullptr;
    for (int32_t i = 0; i < segmentCount_; ++i) {
        IOSegment& segment = segmentAt(i);
        for (int32_t j = 0; j < segment.getControlUnitCount(); ++j) {
            const IOControlUnit& unit = segment.controlUnitAt(j);
            tagSUBSYSTEM* subsystem = nullptr;
            tagCONTROLLER* controller = nullptr;
            tagSEGMENT* physical = nullptr;
            if (result != nullptr) {
                controller = HCu_findController(result);
                markFlags(controller, installed_, integrated_);
                subsystem = controller->lpSubsystem;
                physical = physicalSegmentAt(controller, i);
                // The type made fewer segments than the model has.
                if (physical == nullptr) {
                    obuTrace(IOCONTROLLER_TRACE, __FILE__, __LINE__, "controller %s: no segment %d", label_.c_str(), i);
                    return nullptr;
                }
            }
            tagHCU* hcu = HCu_addToSubsystem(
                nullptr, subsystem, controller, physical, subsystemType_, unit.numberValue(),
                static_cast<int32_t>(unit.ssidValue()), unit.getType().c_str(), unit.getModel().c_str(),
                serialNumber_.c_str(), unit.getDescription().c_str(), label_.c_str(), deviceType_.c_str(), nullptr);
            if (hcu == nullptr)
                return nullptr;
            tagCONTROLLER* made = HCu_findController(hcu);
            if (made == nullptr)
                return nullptr;
            if (sourceController_ != nullptr) {
                undo_save(&made->hdr);
                ioCopyUserFields(sourceController_->lpUserFields, made->lpUserFields);
            }
            result = hcu;
        }
    }
    return result;
}

tagHCU* IOController::saveChanges()
{
    SaveChanges run;
    for (int32_t i = 0; i < segmentCount_; ++i) {
        IOSegment& segment = segmentAt(i);
        for (int32_t j = 0; j < segment.getControlUnitCount(); ++j)
            saveChange(segment.controlUnitAt(j), i, run);
        for (int32_t j = 0; j < segment.removedControlUnitCount(); ++j)
            saveChange(segment.removedControlUnitAt(j), i, run);
    }
    return run.created;
}

void IOController::saveChange(const IOControlUnit& unit, int32_t segmentIndex, SaveChanges& run)
{
    if (unit.isUnchanged())
        return;
    if (unit.isNew()) {
        tagSEGMENT* physical =
            sourceController_ != nullptr ? physicalSegmentAt(sourceController_, segmentIndex) : nullptr;
        if (physical == nullptr) {
            obuTrace(IOCONTROLLER_TRACE, __FILE__, __LINE__, "controller %s: no segment %d for a new control unit",
                     label_.c_str(), segmentIndex);
            run.created = nullptr;
            return;
        }
        run.created = HCu_addToSubsystem(nullptr, sourceController_->lpSubsystem, sourceController_, physical,
                                         subsystemType_, unit.numberValue(), static_cast<int32_t>(unit.ssidValue()),
                                         unit.getType().c_str(), unit.getModel().c_str(), serialNumber_.c_str(),
                                         unit.getDescription().c_str(), label_.c_str(), deviceType_.c_str(), nullptr);
        return;
    }
    // A control unit of a configuration file may be bound to nothing; one
    // deleted already (listed again among the removed) is gone.
    tagHCU* hcu = unit.getHostControlUnit();
    if (hcu == nullptr || run.deleted.count(hcu) != 0 || hcu->hdr.type != TYPE_HCU || hcu->lpCtrlunit == nullptr) {
        obuTrace(IOCONTROLLER_TRACE, __FILE__, __LINE__, "controller %s: control unit %s without its host side",
                 label_.c_str(), unit.getNumber().c_str());
        return;
    }
    if (unit.isDeleted()) {
        run.deleted.insert(hcu);
        ctrlunit_delete(nullptr, hcu->lpCtrlunit);
        return;
    }
    HCu_update(hcu, unit.numberValue(), hcu->ulDefaultCuAddr, hcu->chCuAddrGiven, unit.getDescription().c_str(),
               serialNumber_.c_str(), unit.getType().c_str(), unit.getModel().c_str(), nullptr);
    const auto ssid = static_cast<int32_t>(unit.ssidValue());
    if (HCu_hasSSIDChanged(hcu, ssid))
        HCu_updateSSID(hcu, ssid, true);
}

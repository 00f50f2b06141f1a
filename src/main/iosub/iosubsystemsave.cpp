// The storage-subsystem model written into the configuration by the Finish
// page: the controllers with their host control units, then the strings,
// each string interface cabled by the wizard's numbering rules; and the end
// of a Create's or Copy's unit of work.
#include <algorithm>

#include <plat/text.h>

#include "di/ctrlchange.h"
#include "di/deleters.h"
#include "di/find.h"
#include "graf/graf.h"
#include "hi/rhcallpath.h"
#include "main/iosub/iosubsystem.h"
#include "main/uow.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

constexpr int32_t IOSUBSYSTEM_TRACE = 100313;

// Where a string interface of a controller of two segments is cabled.
struct Numbering {
    int32_t adapter;
    int32_t unit;
};

// The string at `place` in its segment of `units` control units, whose
// control-unit index is `index`, as the `connection`-th connection of the
// save; `devInts` device interfaces in the last segment, `allDevInts` in
// the controller, `group` strings to a group. A segment without control
// units and an empty group divide nothing: the adapter is then 0.
Numbering twoSegmentNumbering(int32_t devInts, int32_t allDevInts, const std::string& unitType, int32_t units,
                              int32_t index, int32_t place, int32_t connection, int32_t group, int32_t unit)
{
    const bool bigType = unitType == "6681";
    if (devInts == 1 || devInts == 2 || devInts == 8) {
        if (!bigType)
            return {0, index};
        if (units % devInts == 0)
            return {index % (allDevInts / devInts), index};
        return {group > 0 ? connection / group : 0, index};
    }
    if (devInts == 3)
        return {0, index};
    if (devInts == 4 && bigType)
        return {index, index};
    return {units > 0 ? place / units : 0, unit};
}

// The number of the first device interface the model cabled the string
// interface to; -1 for none.
int32_t firstDeviceInterface(const IOStringInterface& interface)
{
    return interface.deviceInterfaceCount() > 0 ? interface.deviceInterfaceAt(0).getNumber() : -1;
}

// The interfaces the model and the physical string both have: a string
// type may make fewer than its table lists.
int32_t interfacesOf(const IOString& string, const tagHOS* hos)
{
    return std::min(string.getInterfaceCount(), ioSize(ioChildren<tagHOSINT>(hos->vlaHosInts)));
}

bool holdsDeletedStrings(const IOSegment& segment)
{
    for (int32_t s = 0; s < segment.getStringCount(); ++s)
        if (segment.stringAt(s).isDeleted())
            return true;
    return false;
}

} // namespace

struct IOSubsystem::SaveRun {
    HWND window = nullptr;
    // In a Create and a Copy the host control unit created last for each
    // controller; in an Edit those of every control unit (null for one
    // deleted or new).
    std::vector<tagHCU*> hostUnits;
    // The flags of the controller handled last.
    bool installed = true;
    bool integrated = false;
    bool removedStringsDeleted = false;
};

bool IOSubsystem::save(HWND window, int32_t kind)
{
    SaveRun run;
    run.window = window;
    switch (kind) {
    case IOSUBSYSTEM_SAVE_CREATE:
        return saveCreate(run);
    case IOSUBSYSTEM_SAVE_EDIT:
        return saveEdit(run);
    case IOSUBSYSTEM_SAVE_COPY:
        return saveCopy(run);
    default:
        return false;
    }
}

bool IOSubsystem::saveCreate(SaveRun& run)
{
    for (IOController& controller : controllers_) {
        cursor_.hostControlUnit = controller.saveNew();
        if (cursor_.hostControlUnit == nullptr)
            return false;
        run.hostUnits.push_back(cursor_.hostControlUnit);
        run.installed = controller.isInstalled();
        run.integrated = controller.isIntegrated();
    }
    return saveStrings(run, false);
}

bool IOSubsystem::saveEdit(SaveRun& run)
{
    for (IOController& controller : controllers_) {
        cursor_.hostControlUnit = controller.saveChanges();
        run.installed = controller.isInstalled();
        run.integrated = controller.isIntegrated();
    }
    bool anyUnit = false;
    for (IOController& controller : controllers_) {
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            IOSegment& segment = controller.segmentAt(s);
            for (int32_t j = 0; j < segment.getControlUnitCount(); ++j) {
                const IOControlUnit& unit = segment.controlUnitAt(j);
                anyUnit = true;
                // A deleted unit's host control unit is gone.
                run.hostUnits.push_back(unit.isDeleted() || unit.isNew() ? nullptr : unit.getHostControlUnit());
            }
        }
    }
    return anyUnit ? saveStrings(run, true) : true;
}

// The host control unit's physical control unit, segment and controller
// become the cursor's, and the controller takes the flags of the model's;
// false (a trace line) for a host control unit without physical side.
bool IOSubsystem::cursorAt(tagHCU* hcu, const SaveRun& run)
{
    tagCTRLUNIT* unit = hcu->lpCtrlunit;
    tagSEGMENT* segment = unit != nullptr ? unit->lpCtrlunitSegment : nullptr;
    tagCONTROLLER* controller = segment != nullptr ? segment->lpController : nullptr;
    if (controller == nullptr) {
        obuTrace(IOSUBSYSTEM_TRACE, __FILE__, __LINE__, "host control unit %X without controller", hcu->ulCuNumber);
        return false;
    }
    cursor_.controlUnit = unit;
    cursor_.segment = segment;
    cursor_.controller = controller;
    undo_save(&controller->hdr);
    controller->wFlags = static_cast<uint16_t>(
        (controller->wFlags & ~(IOCONTROLLER_NOT_INSTALLED | IOCONTROLLER_INTEGRATED)) |
        (run.installed ? 0 : IOCONTROLLER_NOT_INSTALLED) | (run.integrated ? IOCONTROLLER_INTEGRATED : 0));
    return true;
}

bool IOSubsystem::saveStrings(SaveRun& run, bool edit)
{
    // The host request library shows every message while the strings are
    // written.
    const RHMessageSwitches shown(1, 1, 1);
    int32_t next = 0;
    int32_t connections = 0;
    int32_t group = 0;
    for (IOController& controller : controllers_) {
        const int32_t segments = controller.segmentCount();
        if (segments <= 0)
            continue;
        const int32_t lastDevInts = controller.segmentAt(segments - 1).getDeviceInterfaceCount();
        int32_t allDevInts = 0;
        for (int32_t s = 0; s < segments; ++s)
            allDevInts += controller.segmentAt(s).getDeviceInterfaceCount();
        for (int32_t s = 0; s < segments; ++s) {
            IOSegment& segment = controller.segmentAt(s);
            const int32_t units = segment.getControlUnitCount();
            if (edit && !run.removedStringsDeleted && holdsDeletedStrings(segment)) {
                run.removedStringsDeleted = true;
                for (const IOString& removed : removedStrings_)
                    if (removed.getPhysicalString() != nullptr && !hos_delete(run.window, removed.getPhysicalString()))
                        return false;
            }
            // A Create shares the strings out among the segments, the
            // remainder one each to the first ones, so that none is left.
            const int32_t strings =
                edit ? segment.getStringCount() : stringCount_ / segments + (s < stringCount_ % segments ? 1 : 0);
            if (units > 0 && strings >= units)
                group = strings / (strings / units);
            tagHCU* hcu = nullptr;
            for (int32_t place = 0; place < strings && next < stringCount_; ++place) {
                IOString& string = strings_[static_cast<size_t>(next++)];
                if (!edit)
                    hcu = run.hostUnits.empty() ? nullptr : run.hostUnits.front();
                for (size_t p = static_cast<size_t>(place); hcu == nullptr && p < run.hostUnits.size(); ++p)
                    hcu = run.hostUnits[p];
                // A deleted string went with the removed ones.
                if (string.isUnchanged() || string.isDeleted())
                    continue;
                tagHOS* hos = !edit || string.isNew() ? string.create(run.window) : string.recreate(run.window);
                if (!string.wasCreatedCompletely() || hos == nullptr)
                    return false;
                cursor_.string = hos;
                const int32_t interfaces = edit ? std::min(1, interfacesOf(string, hos)) : interfacesOf(string, hos);
                for (int32_t p = 0; p < interfaces; ++p) {
                    if (hcu == nullptr || !cursorAt(hcu, run))
                        continue;
                    const IOStringInterface& interface = string.interfaceAt(p);
                    int32_t unit = edit ? 0 : firstDeviceInterface(interface);
                    // Cabled to nothing in the model: it stays so.
                    if (unit < 0)
                        continue;
                    const int32_t index = string.getControlUnitIndex();
                    int32_t adapter = 0;
                    if (segments == 2) {
                        const Numbering n =
                            twoSegmentNumbering(lastDevInts, allDevInts, controller.getControlUnitType(), units, index,
                                                place, connections, group, unit);
                        adapter = n.adapter;
                        unit = n.unit;
                    }
                    const bool connected =
                        getSubCrtWiz() && segments > 1
                            ? interface.connectByAdapter(hos, cursor_.controller, p, unit, index, adapter, run.window)
                            : interface.connectByPosition(hos, cursor_.controller, p, unit, index, run.window);
                    ++connections;
                    if (!connected)
                        return false;
                }
            }
        }
    }
    return true;
}

bool IOSubsystem::saveCopy(SaveRun& run)
{
    int32_t channelAdapters = 0;
    int32_t deviceInterfaces = 0;
    for (IOController& controller : controllers_) {
        cursor_.hostControlUnit = controller.saveNew();
        if (cursor_.hostControlUnit == nullptr)
            return false;
        run.hostUnits.push_back(cursor_.hostControlUnit);
        run.installed = controller.isInstalled();
        run.integrated = controller.isIntegrated();
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            channelAdapters += controller.segmentAt(s).getChannelAdapterCount();
            deviceInterfaces += controller.segmentAt(s).getDeviceInterfaceCount();
        }
    }
    // The host request library shows every message while the strings are
    // written.
    const RHMessageSwitches shown(1, 1, 1);
    int32_t next = 0;
    bool adaptersCopied = false;
    for (IOController& controller : controllers_) {
        const int32_t segments = controller.segmentCount();
        for (int32_t s = 0; s < segments; ++s) {
            IOSegment& segment = controller.segmentAt(s);
            const bool own = segment.getStringCount() > 0;
            const int32_t strings = own ? segment.getStringCount() : stringCount_ / segments;
            for (int32_t n = 0; n < strings; ++n) {
                if (!own && next >= stringCount_)
                    break;
                IOString& string = own ? segment.stringAt(n) : strings_[static_cast<size_t>(next)];
                const int32_t index =
                    next < stringCount_ ? strings_[static_cast<size_t>(next)].getControlUnitIndex() : -1;
                ++next;
                tagHOS* hos = string.create(run.window);
                if (!string.wasCreatedCompletely() || hos == nullptr)
                    return false;
                cursor_.string = hos;
                for (int32_t p = 0; p < interfacesOf(string, hos); ++p) {
                    if (!cursorAt(run.hostUnits.front(), run))
                        continue;
                    if (segmentsPerController_ == 1 && channelAdapters > 0 && !adaptersCopied) {
                        copyAdapters(segment, channelAdapters, deviceInterfaces, run.window);
                        adaptersCopied = true;
                    }
                    const IOStringInterface& interface = string.interfaceAt(p);
                    const int32_t unit = firstDeviceInterface(interface);
                    // A string interface the source left uncabled stays so.
                    if (unit < 0)
                        continue;
                    if (!interface.connectByPosition(hos, cursor_.controller, p, unit, index, run.window))
                        return false;
                }
            }
        }
    }
    return true;
}

namespace {

template <class Record, class Model> void takeLabel(Record* record, char (&name)[17], const Model& model)
{
    undo_save(&record->hdr);
    lstrcpyn(name, model.getName().c_str(), sizeof name);
}

} // namespace

// The cursor's segment gets the model's adapter numbers and, for the
// adapters and interfaces both sides have, the model's labels and interface
// numbers.
void IOSubsystem::copyAdapters(const IOSegment& model, int32_t channelAdapters, int32_t deviceInterfaces, HWND window)
{
    tagSEGMENT* segment = cursor_.segment;
    segment_changeAdapterNumbers(segment, channelAdapters, deviceInterfaces, window);
    const std::vector<tagCA*> cas = ioChildren<tagCA>(segment->vlaCAs);
    for (int32_t m = 0; m < std::min(ioSize(cas), model.heldChannelAdapters()); ++m) {
        const IOChannelAdapter& from = model.channelAdapterAt(m);
        tagCA* ca = cas[static_cast<size_t>(m)];
        takeLabel(ca, ca->szName, from);
        CA_changeInterfaceNumber(ca, from.getInterfaceCount(), window);
        const std::vector<tagCUINT*> cuInts = ioChildren<tagCUINT>(ca->vlaCuInts);
        for (int32_t q = 0; q < std::min(ioSize(cuInts), from.heldInterfaces()); ++q)
            takeLabel(&cuInts[static_cast<size_t>(q)]->cm, cuInts[static_cast<size_t>(q)]->szName, from.interfaceAt(q));
    }
    const std::vector<tagDA*> das = ioChildren<tagDA>(segment->vlaDAs);
    for (int32_t m = 0; m < std::min(ioSize(das), model.heldDeviceAdapters()); ++m) {
        const IODeviceAdapter& from = model.deviceAdapterAt(m);
        tagDA* da = das[static_cast<size_t>(m)];
        takeLabel(da, da->szName, from);
        DA_changeInterfaceNumber(da, from.getInterfaceCount(), window);
        const std::vector<tagDEVINT*> devInts = ioChildren<tagDEVINT>(da->vlaDevInts);
        for (int32_t q = 0; q < std::min(ioSize(devInts), from.heldInterfaces()); ++q)
            takeLabel(devInts[static_cast<size_t>(q)], devInts[static_cast<size_t>(q)]->szName, from.interfaceAt(q));
    }
}

bool IOSubsystem::finishCreation(HWND)
{
    uow_markForBuild();
    if (uow_end(RingString(MSGID_CREATION_OF_I_O_SUBSYSTEM)) == 0) {
        cursor_.hostControlUnit = nullptr;
        return true;
    }
    if (cursor_.hostControlUnit != nullptr)
        if (tagCONTROLLER* controller = HCu_findController(cursor_.hostControlUnit))
            setGotoObject(&controller->hdr);
    return true;
}

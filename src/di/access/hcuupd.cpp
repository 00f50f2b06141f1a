/*
 * Creates and changes host CUs and the controllers that hold them, keeping the local records in
 * step with the host. Host-side attributes are written into a request record, sent, and come back
 * as a local tagHCU, while the SSID and default CU address are set on the local record alone.
 * Local records are passed to undo_save before they are written here. A new host CU counts as
 * placed once it is bound to a control unit created in a segment. The last three functions handle
 * lists of CUs: define, place and link them, update serials, and gather CUs sharing a serial under
 * one controller.
 */
#include "di/hcuupd.h"

#include <cstring>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hiwrap.h"
#include "di/hostupd.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/nubo.h"
#include "di/pcu.h"
#include "di/reach.h"
#include "di/resynclinks.h"
#include "hi/hcu.h"
#include "hi/hirefresh.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hostfield.h"
#include "hupdone.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kSerialTrace = 120001;

// Fills the request record behind an accessed handle. The local tagHCU is untouched here, so the
// values take effect only through the hupdone_send that the callers make afterwards.
void setLHCuAttrs(HHObj* handle, uint32_t cuNumber, const char* description, const char* serial, const char* unitType,
                  const char* model)
{
    LOCALASSERT(handle->wType == TYPE_HCU);
    auto* record = hupdone_record<LHCUI>(handle);
    record->ulNewCuNumber = static_cast<int32_t>(cuNumber);
    hostfield_put(record->szCuUnit, unitType);
    hostfield_put(record->szCuModel, model);
    hostfield_put(record->szDescription, description);
    hostfield_put(record->szSerial, serial);
}

// Compares just the five attributes that setLHCuAttrs writes, so a new host attribute must be
// added to both. The description is held in szLocation on the local record but in szDescription on
// the request record.
bool hostAttrsDiffer(const tagHCU* hcu, uint32_t cuNumber, const char* description, const char* serial,
                     const char* unitType, const char* model)
{
    return cuNumber != hcu->ulCuNumber || !hostfield_equals(hcu->szCuUnit, unitType) ||
           !hostfield_equals(hcu->szCuModel, model) || !hostfield_equals(hcu->szLocation, description) ||
           !hostfield_equals(hcu->szCuSerial, serial);
}

// A new host CU added on the host, or null after showing the failure.
tagHCU* cuAddedOnHost(uint32_t cuNumber, const char* description, const char* serial, const char* unitType,
                      const char* model, HWND window)
{
    HHObj* handle = nullptr;
    LOCALASSERT(HCu_accessAsNew(cuNumber, &handle) == 0 && handle != nullptr);
    // The attributes must be in place between getting the handle and sending it, since the send
    // takes nothing but the handle, type and window.
    setLHCuAttrs(handle, cuNumber, description, serial, unitType, model);
    return reinterpret_cast<tagHCU*>(hupdone_send(handle, TYPE_HCU, window));
}

void setDefaultCuAddr(tagHCU* hcu, uint32_t defaultCuAddr, char defaultSet)
{
    undo_save(&hcu->hdr);
    hcu->ulDefaultCuAddr = defaultCuAddr;
    hcu->chCuAddrGiven = defaultSet;
}

// The physical side of a host CU: a control unit in the segment bound to it.
void cuBindInSegment(tagHCU* hcu, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
}

// First element of an array that must exist and hold at least one entry. The cast is unchecked, so
// T has to match what the array stores.
template <class T> T* cuFirstOf(tagVLA* array)
{
    LOCALASSERT(array != nullptr && vla_size(array) > 0);
    return reinterpret_cast<T*>(vla_get(array, 0));
}

} // namespace

// With a null hcu the CU is first added on the host; a given one is not sent, so cuNumber,
// unitType, model and description are then not used. With a null subsystem, controller and segment
// must be null too, and a new subsystem supplies both. Returns null only when the host add fails.
tagHCU* HCu_addToSubsystem(tagHCU* hcu, tagSUBSYSTEM* subsystem, tagCONTROLLER* controller, tagSEGMENT* segment,
                           tagSUBSYSTYPE* type, uint32_t cuNumber, int32_t ssid, const char* unitType,
                           const char* model, const char* serial, const char* description, const char* controllerName,
                           const char* deviceType, HWND window)
{
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    if (hcu == nullptr) {
        // Adding on the host comes before any subsystem is created, so a failed add returns
        // without leaving an empty subsystem behind.
        hcu = cuAddedOnHost(cuNumber, description, serial, unitType, model, window);
        if (hcu == nullptr)
            return nullptr;
    }
    undo_save(&hcu->hdr);
    hcu->lSSID = ssid;
    if (subsystem == nullptr) {
        LOCALASSERT(controller == nullptr && segment == nullptr);
        // The interface type is asked of the host CU, which is why the CU has to exist by this
        // point.
        subsystem = subsystem_create(type, controllerName, serial, pcu_HCu_getDefaultInterfaceType(hcu));
        controller = cuFirstOf<tagCONTROLLER>(subsystem->vlaControllers);
        segment = cuFirstOf<tagSEGMENT>(controller->vlaSegments);
        controller_setControllerClass(controller, type, hcu);
        controller_setIntegrated(controller, hcu);
        undo_save(&controller->hdr);
        hostfield_put(controller->szDevType, deviceType);
    }
    LOCALASSERT(subsystem->hdr.type == TYPE_SUBSYSTEM);
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    cuBindInSegment(hcu, segment);
    return hcu;
}

tagHCU* HCu_addToSegment(tagSEGMENT* segment, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet,
                         const char* unitType, const char* model, const char* description, HWND window)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    LOCALASSERT(segment->lpController != nullptr);
    // The new CU takes the serial of the segment's controller, so that the two agree from the
    // start.
    tagHCU* hcu = cuAddedOnHost(cuNumber, description, segment->lpController->szSerial, unitType, model, window);
    if (hcu == nullptr)
        return nullptr;
    cuBindInSegment(hcu, segment);
    setDefaultCuAddr(hcu, defaultCuAddr, defaultSet);
    return hcu;
}

// Builds a controller with no host CU: the interface type therefore comes from the class, for
// example 2 for wClass 2 and 1 for wClass 3, and null is passed where HCu_addToSubsystem passes
// the CU.
tagCONTROLLER* controller_create(tagSUBSYSTYPE* type, const char* name, const char* deviceType, const char* serial)
{
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    // DASD and tape controllers are reached over serial interfaces.
    const int32_t interfaceType = type->wClass == 1 || type->wClass == 2 ? 2 : 1;
    tagSUBSYSTEM* subsystem = subsystem_create(type, name, serial, interfaceType);
    auto* controller = cuFirstOf<tagCONTROLLER>(subsystem->vlaControllers);
    controller_setIntegrated(controller, nullptr);
    undo_save(&controller->hdr);
    hostfield_put(controller->szDevType, deviceType);
    return controller;
}

// The host is contacted only if one of its attributes differs; a change of defaultCuAddr alone
// stays local. A failed access or send returns false before the default address is touched.
bool HCu_update(tagHCU* hcu, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet, const char* description,
                const char* serial, const char* unitType, const char* model, HWND window)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    undo_save(&hcu->hdr);
    if (hostAttrsDiffer(hcu, cuNumber, description, serial, unitType, model)) {
        HHObj* handle = hupdone_access(hcu, window);
        if (handle == nullptr)
            return false;
        setLHCuAttrs(handle, cuNumber, description, serial, unitType, model);
        tagHOBJ* back = hupdone_send(handle, TYPE_HCU, window);
        if (back == nullptr)
            return false;
        // The send must hand back the same record, because the code below goes on writing through
        // hcu.
        LOCALASSERT(reinterpret_cast<tagHCU*>(back) == hcu);
    }
    setDefaultCuAddr(hcu, defaultCuAddr, defaultSet);
    return true;
}

bool HCu_hasChanged(const tagHCU* hcu, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet,
                    const char* description, const char* serial, const char* unitType, const char* model)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    return hostAttrsDiffer(hcu, cuNumber, description, serial, unitType, model) ||
           hcu->ulDefaultCuAddr != defaultCuAddr || hcu->chCuAddrGiven != defaultSet;
}

// True also when the controller itself already has the serial but one of its host CUs does not, so
// that a partly applied serial is still seen as a change.
bool controller_hasSerialChanged(const tagCONTROLLER* controller, const char* serial)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    if (std::strcmp(controller->szSerial, serial) != 0)
        return true;
    OclTemplate<tagHCU> cus(8);
    controller_HCuSet(controller, cus.getOclRef());
    for (int32_t i = 0; i < cus.size(); ++i)
        if (!hostfield_equals(cus.at(i)->szCuSerial, serial))
            return true;
    return false;
}

bool controller_updateSerial(tagCONTROLLER* controller, const char* serial, HWND /*window*/)
{
    if (!controller_hasSerialChanged(controller, serial))
        return true;
    const size_t length = std::strlen(serial);
    // A text exactly as long as the field is refused as well, which leaves room for the
    // terminating null. Nothing has been modified at this point.
    if (length >= sizeof controller->szSerial) {
        obuTrace(kSerialTrace, __FILE__, __LINE__, "controller %s: serial number of %ld characters refused",
                 controller->szName, static_cast<int32_t>(length));
        return false;
    }
    undo_save(&controller->hdr);
    hostfield_put(controller->szSerial, serial);
    OclTemplate<tagHCU> cus(8);
    controller_HCuSet(controller, cus.getOclRef());
    // One text per CU, in the same order, each being the controller's own field; that field
    // therefore has to be filled before this loop. The capacity is kept at 1 or more when the
    // controller has no host CUs.
    OclTemplate<char> texts(cus.size() > 0 ? cus.size() : 1);
    for (int32_t i = 0; i < cus.size(); ++i)
        texts.add(controller->szSerial);
    return di_hiHObjs_HOMUOW_updateMultipleSerialNums(cus.getOcl(), texts.getOcl()) != FALSE;
}

bool HCu_hasSSIDChanged(const tagHCU* hcu, int32_t ssid)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    return hcu->lSSID != ssid;
}

// With wholeLCU set, each CU that HCu_getLCUInfo lists gets the SSID, otherwise hcu alone. Each is
// saved for undo separately.
void HCu_updateSSID(tagHCU* hcu, int32_t ssid, bool wholeLCU)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    OclTemplate<tagHCU> cus(8);
    if (wholeLCU)
        HCu_getLCUInfo(hcu, cus.getOclRef(), nullptr);
    else
        cus.add(hcu);
    for (int32_t i = 0; i < cus.size(); ++i) {
        tagHCU* cu = cus.at(i);
        LOCALASSERT(cu->hdr.type == TYPE_HCU);
        undo_save(&cu->hdr);
        cu->lSSID = ssid;
    }
}

// Each step runs only if the one before did not fail, and the first failing code is the one shown
// and returned. Placing comes before linking, and the links are made from the triples filled by
// the define call.
int32_t Hcu_Nubo_update(HWND window, OCL* hcus)
{
    OCL triples = ocl_new(256);
    int32_t code = hu_NuboDefineCUs(nullptr, hcus, &triples);
    if (!rh_failed(code))
        code = resync_placeNuboHCus(*hcus);
    if (!rh_failed(code))
        code = resync_connectListedHCuHPortLinks(triples);
    ocl_deepDelete(triples);
    diHISucceeded(window, code);
    return code;
}

// The define call needs somewhere to put its triples, but no links are made here, so they are just
// freed, on failure too.
int32_t Hcu_Nubo_update_serial(HWND window, OCL* hcus, OCL* moves)
{
    OCL triples = ocl_new(256);
    int32_t code = hu_NuboDefineCUs(nullptr, hcus, &triples);
    if (!rh_failed(code))
        code = resync_updateNuboSerials(*hcus, moves);
    ocl_deepDelete(triples);
    diHISucceeded(window, code);
    return code;
}

// For each serial, the first controller met keeps its CUs and later CUs with that serial move to
// it. If CU 1 in controller A and CU 2 in controller B both carry serial 123, as do their
// controllers, A is remembered and CU 2 moves to A. Updated CUs are walked before proposed ones,
// so their controllers take precedence. Always returns 0.
int32_t Hcu_Nubo_join_controllers(HWND /*ignored*/, OCL updated, OCL proposed, OCL* moves)
{
    OclTemplate<tagHCU> all(16);
    const struct {
        OCL list;
        const char* trace;
    } sources[] = {{updated, "HCU with updated serial number: %04lX"}, {proposed, "HCU proposed: %04lX"}};
    for (const auto& source : sources) {
        for (int32_t i = 0; source.list != nullptr && i < ocl_size(source.list); ++i) {
            auto* cu = reinterpret_cast<tagHCU*>(ocl_at(source.list, i));
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, source.trace, cu->ulCuNumber);
            // A CU present in both lists is kept once, at its earlier position. A null list is
            // skipped by the loop condition.
            if (!set_in(all.getOcl(), reinterpret_cast<intptr_t>(cu)))
                all.add(cu);
        }
    }
    OclTemplate<tagCONTROLLER> seen(8);
    for (int32_t i = 0; i < all.size(); ++i) {
        tagHCU* cu = all.at(i);
        tagCONTROLLER* own = HCu_findController(cu);
        // Description-file data may have left a discovered CU unplaced.
        if (own == nullptr) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX is in no controller, left out", cu->ulCuNumber);
            continue;
        }
        tagCONTROLLER* found = nullptr;
        // The CU's serial is matched against the remembered controllers' serials, not against that
        // of its own controller.
        for (int32_t s = 0; found == nullptr && s < seen.size(); ++s)
            if (std::strcmp(seen.at(s)->szSerial, cu->szCuSerial) == 0)
                found = seen.at(s);
        if (found == nullptr)
            seen.add(own);
        if (found == nullptr || found == own) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX remains in controller %s", cu->ulCuNumber, own->szName);
            continue;
        }
        obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX moves from controller %s to controller %s", cu->ulCuNumber,
                 own->szName, found->szName);
        resync_moveHCuToController(cu, found, moves);
    }
    return 0;
}

#include "di/dircup.h"

#include <plat/text.h>

#include <string>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/ctrlchange.h"
#include "di/ctrlname.h"
#include "di/deleters.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hswitch.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "physrec.h"
#include "relset.h"

namespace {

template <class T> T* first(const tagVLA* array)
{
    LOCALASSERT(physrec_count(array) > 0);
    return reinterpret_cast<T*>(vla_get(array, 0));
}

// A director link with cable ends, or a director port with an upper object.
// The CUP socket's link may be empty, which the socket queries refuse.
bool cupConnected(const tagDIRSOC* socket)
{
    const tagHEADER* plug = socket->lpDirPL;
    if (plug->type == TYPE_DIRLINK)
        return physrec_count(reinterpret_cast<const tagDIRLINK*>(plug)->vlaSubs) > 0;
    return reinterpret_cast<const tagDIRPORT*>(plug)->lpSuper != nullptr;
}

tagDIRSOC* internalPortSocket(const tagDIR* dir)
{
    if (dir->lpHSwitch == nullptr)
        return nullptr;
    const SWQInfo* info = HSwitch_getSWQInfo(dir->lpHSwitch);
    return info != nullptr ? dir_findDirSoc(dir, info->getInternalPort()) : nullptr;
}

// "9032-5", or the unit alone without a model.
std::string unitTypeOf(const tagHSWITCH* hswitch)
{
    std::string type = hswitch->ulSwitchUnit;
    if (hswitch->ulSwitchModel[0] != '\0')
        type += std::string("-") + hswitch->ulSwitchModel;
    return type;
}

// The first type for the unit type that can make the object, else the first
// for "Default".
template <class Type, class Usable>
Type* firstType(int32_t (*typeSet)(OCL*, const char*), const std::string& unitType, Usable usable)
{
    for (const char* name : {unitType.c_str(), "Default"}) {
        RelTemp types;
        typeSet(types.handle(), name);
        for (int32_t i = 0; i < ocl_size(types.get()); ++i)
            if (auto* type = reinterpret_cast<Type*>(ocl_at(types.get(), i)); usable(type))
                return type;
    }
    // The built-in type of unit type "Default" is always there.
    LOCALASSERT(false);
    return nullptr;
}

// A serial CU interface of the segment without an upper connection, or a
// new one in an adapter that can take it.
tagCUINT* freeSerialCuInt(tagSEGMENT* segment)
{
    for (int32_t a = 0; a < physrec_count(segment->vlaCAs); ++a) {
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
        for (int32_t c = 0; c < physrec_count(ca->vlaCuInts); ++c) {
            auto* cuInt = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, c));
            if (cuInt->cm.lInterfaceType == INTTYPE_SERIAL && cmInt_logSuper(cuInt) == nullptr)
                return cuInt;
        }
    }
    return segment_insertExtCUINT(segment, 0);
}

// The string hangs on the segment's first device interface.
void connectToSegment(tagHOS* hos, tagSEGMENT* segment)
{
    tagDA* da = first<tagDA>(segment->vlaDAs);
    hosInt_physConnect(first<tagHOSINT>(hos->vlaHosInts), first<tagDEVINT>(da->vlaDevInts));
}

void buildInternalObjects(tagDIRSOC* socket, const tagHSWITCH* hswitch)
{
    const std::string unitType = unitTypeOf(hswitch);
    char name[sizeof(tagCONTROLLER::szName)];
    pcu_chooseControllerName(hswitch->ulSwitchUnit, name, sizeof name);
    // A type a damaged file left without segments or adapters can make no
    // controller.
    auto* subsystemType = firstType<tagSUBSYSTYPE>(
        subsystp_unitTypeSet, unitType, [](const tagSUBSYSTYPE* t) { return subsystem_typeMakesController(t, false); });
    tagSUBSYSTEM* subsystem = subsystem_create(subsystemType, name, hswitch->ulSwitchSerial, INTTYPE_SERIAL);
    auto* controller = first<tagCONTROLLER>(subsystem->vlaControllers);
    tagSEGMENT* segment = first<tagSEGMENT>(controller->vlaSegments);
    tagCUINT* cuInt = freeSerialCuInt(segment);
    LOCALASSERT(cuInt != nullptr);
    const bool connected = cmInt_connectPhysically(&cuInt->cm, reinterpret_cast<tagPHYSOBJ*>(socket), -1, nullptr);
    LOCALASSERT(connected);
    tagHOS* hos = hos_create(
        firstType<tagSTRINGTYPE>(stringtp_unitTypeSet, unitType, [](const tagSTRINGTYPE*) { return true; }), "");
    connectToSegment(hos, segment);
}

// The CUP port's host control units and their devices onto the internal
// controller's first segment and the internal string's first unit.
void moveHostObjects(const tagDIRSOC* socket, tagCONTROLLER* controller, tagHOS* hos)
{
    if (socket->lpHPort == nullptr)
        return;
    tagSEGMENT* segment = first<tagSEGMENT>(controller->vlaSegments);
    tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
    rel_forEach<tagHCU>(socket->lpHPort->vlaHCus, [&](tagHCU* hcu) {
        if (HCu_findController(hcu) != controller) {
            if (hcu->lpCtrlunit != nullptr)
                HCu_unbindFromCtrlUnit(hcu);
            HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
        }
        rel_forEach<tagHDEV>(hcu->vlaHDevs, [&](tagHDEV* hdev) {
            if (hdev->lpDevice != nullptr && hdev->lpDevice->lpUnit == unit)
                return;
            if (hdev->lpDevice != nullptr)
                HDev_unbindFromDevice(hdev);
            if ((hdev->wStatus & HOBJS_DELETED) == 0)
                HDev_bindToDevice(hdev, device_createInUnit(unit));
        });
    });
}

// How many host objects the set function finds bound below the record.
template <class Record> int32_t hostObjectsOf(int32_t (*set)(const Record*, OCL*), const Record* record)
{
    RelTemp members;
    return set(record, members.handle());
}

} // namespace

void dir_reevaluateCUP(tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    LOCALASSERT(!getRunningStandalone());
    tagDIRSOC* oldSocket = dir_findCUPDirSoc(dir);
    tagCONTROLLER* oldController = dir_findInternalController(dir);
    tagHOS* oldHos = dir_findInternalHos(dir);
    tagDIRSOC* socket = internalPortSocket(dir);
    if (socket != oldSocket) {
        if (oldSocket != nullptr) {
            undo_save(&oldSocket->hdr);
            oldSocket->wFlags &= static_cast<uint16_t>(~DIRSOC_CUP);
        }
        if (socket != nullptr) {
            undo_save(&socket->hdr);
            socket->wFlags |= DIRSOC_CUP;
        }
    }
    if (socket != nullptr) {
        // The internal objects are built anew each time; the host objects
        // move over and the old ones go below.
        if (cupConnected(socket))
            physObj_disconnectPhysically(&socket->hdr);
        if (!cupConnected(socket))
            buildInternalObjects(socket, dir->lpHSwitch);
        tagCONTROLLER* controller = dir_findInternalController(dir);
        LOCALASSERT(controller != nullptr && physrec_count(controller->vlaSegments) > 0);
        undo_save(&controller->hdr);
        physrec_copyName(controller->szSerial, dir->lpHSwitch->ulSwitchSerial);
        tagHOS* hos = dir_findInternalHos(dir);
        LOCALASSERT(hos != nullptr && physrec_count(hos->vlaUnits) > 0);
        moveHostObjects(socket, controller, hos);
    }
    if (oldHos != nullptr && dir_findInternalHos(dir) != oldHos && hostObjectsOf(hos_HDevSet, oldHos) == 0) {
        const bool deleted = hos_delete(nullptr, oldHos);
        LOCALASSERT(deleted);
    }
    if (oldController != nullptr && dir_findInternalController(dir) != oldController &&
        hostObjectsOf(controller_HCuSet, oldController) == 0) {
        const bool deleted = controller_delete(nullptr, oldController);
        LOCALASSERT(deleted);
    }
}

void dir_reevaluateAllCUPs()
{
    if (getRunningStandalone())
        return;
    RelTemp dirs;
    dir_allSet(dirs.handle());
    for (int32_t i = 0; i < ocl_size(dirs.get()); ++i)
        dir_reevaluateCUP(reinterpret_cast<tagDIR*>(ocl_at(dirs.get(), i)));
}

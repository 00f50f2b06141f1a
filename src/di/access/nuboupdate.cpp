// Discovery's definitions brought into the physical model: new control
// units and devices placed, and the controllers whose CUs discovery gave
// new serials split and renamed by serial.
#include <cstring>
#include <unordered_set>

#include "di/find.h"
#include "di/hcuhost.h"
#include "di/hcuserial.h"
#include "di/hdevstring.h"
#include "di/nubo.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/resyncadd.h"
#include "di/resyncsets.h"
#include "hi/hiimpupd.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "physrec.h"

namespace nuboupdate {
namespace {

constexpr int32_t kSerialLength = NUBO_DUMMY_SERIAL_SIZE - 1;

// The host interface's mark of an addition the data interface has not
// acknowledged yet is taken off; the host interface's code.
int32_t acknowledgeAdded(void* object)
{
    if ((static_cast<tagHOBJ*>(object)->wStatus & HOBJS_ADD_PENDING_DI_ACK) == 0)
        return 0;
    const int32_t code = hiHObj_clearAddPending(object);
    LOCALASSERT(!rh_failed(code));
    return code;
}

bool anyCuHasSerial(const tagCONTROLLER* controller, const char* serial)
{
    OclTemplate<tagHCU> cus(8);
    controller_HCuSet(controller, cus.getOclRef());
    for (int32_t i = 0; i < cus.size(); ++i)
        if (std::strcmp(cus.at(i)->szCuSerial, serial) == 0)
            return true;
    return false;
}

// The next serial of ten lowercase letters, the last counting fastest;
// false after "zzzzzzzzzz".
bool nextDummy(char* serial)
{
    for (int32_t i = kSerialLength - 1; i >= 0; --i) {
        if (serial[i] != 'z') {
            ++serial[i];
            return true;
        }
        serial[i] = 'a';
    }
    return false;
}

void giveDummySerial(tagCONTROLLER* controller)
{
    char serial[NUBO_DUMMY_SERIAL_SIZE];
    Nubo_dummySerial(controller, serial);
    undo_save(&controller->hdr);
    physrec_copyName(controller->szSerial, serial);
}

// The CU is bound now, or was left unplaced with a trace line: false.
bool boundOrPlaced(tagHCU* hcu)
{
    if (hcu->lpCtrlunit != nullptr)
        return true;
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "unexpected: existing (?) HCU %04lX is not bound to a controller!",
             hcu->ulCuNumber);
    resync_placeHCu(hcu);
    if (hcu->lpCtrlunit != nullptr)
        return true;
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX cannot be placed, serial update skips it", hcu->ulCuNumber);
    return false;
}

// Each record's new name: the controller its CU lies in now.
void nameNewControllers(OCL moves)
{
    for (int32_t i = 0; moves != nullptr && i < ocl_size(moves); ++i) {
        auto* move = reinterpret_cast<NuboMove*>(ocl_at(moves, i));
        if (const tagCONTROLLER* controller = HCu_findController(move->lpHCu))
            lstrcpyn(move->szNewController, controller->szName, sizeof move->szNewController);
    }
}

} // namespace
} // namespace nuboupdate

void Nubo_dummySerial(const tagCONTROLLER* controller, char* serial)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    std::memset(serial, 'a', NUBO_DUMMY_SERIAL_SIZE - 1);
    serial[NUBO_DUMMY_SERIAL_SIZE - 1] = '\0';
    while (nuboupdate::anyCuHasSerial(controller, serial))
        LOCALASSERT(nuboupdate::nextDummy(serial));
}

int32_t resync_updateNuboSerials(OCL hcus, OCL* moves)
{
    using namespace nuboupdate;
    LOCALASSERT(moves != nullptr);
    // The detached CUs in the order they are placed, and looked up as a set.
    OclTemplate<tagHCU> detached(16);
    std::unordered_set<const tagHCU*> isDetached;
    std::unordered_set<const tagCONTROLLER*> handled;
    handled.reserve(4);
    NuboMoveIndex noted(moves);
    for (int32_t i = 0; i < ocl_size(hcus); ++i) {
        auto* hcu = reinterpret_cast<tagHCU*>(ocl_at(hcus, i));
        RECORD_CHECK(hcu, TYPE_HCU);
        if (isDetached.count(hcu) != 0 || !boundOrPlaced(hcu))
            continue;
        tagCONTROLLER* controller = HCu_findController(hcu);
        LOCALASSERT(controller != nullptr);
        if (!handled.insert(controller).second)
            continue;
        giveDummySerial(controller);
        controller_adoptProbableSerial(controller);
        while (tagHCU* stray = controller_firstStrayHCu(controller)) {
            noted.note(stray, controller, nullptr);
            HCu_unbindFromCtrlUnit(stray);
            detached.add(stray);
            isDetached.insert(stray);
            controller_adoptProbableSerial(controller);
        }
    }
    resync_placeHCus(detached.getOcl(), false, 0);
    nameNewControllers(*moves);
    return 0;
}

int32_t resync_placeNuboHCus(OCL hcus)
{
    OclTemplate<tagHCU> unbound(16);
    for (int32_t i = 0; i < ocl_size(hcus); ++i) {
        auto* hcu = reinterpret_cast<tagHCU*>(ocl_at(hcus, i));
        RECORD_CHECK(hcu, TYPE_HCU);
        HCu_initializeDefCUADD(hcu);
        if (hcu->lpCtrlunit != nullptr)
            continue;
        unbound.add(hcu);
        nuboupdate::acknowledgeAdded(hcu);
    }
    resync_placeHCus(unbound.getOcl(), false, 0);
    return 0;
}

int32_t resync_processNuboHDevs(OCL hdevs, OCL pairs)
{
    resync_assignListedHDevsToStrings(hdevs);
    OclTemplate<tagHOS> all(16);
    OclTemplate<tagHOS> strings(16);
    hos_allSet(all.getOclRef());
    for (int32_t i = 0; i < all.size(); ++i)
        if (hos_hasOnlyNewHDevs(all.at(i)))
            strings.add(all.at(i));
    int32_t code = 0;
    for (int32_t i = 0; i < ocl_size(hdevs); ++i) {
        auto* hdev = reinterpret_cast<tagHDEV*>(ocl_at(hdevs, i));
        RECORD_CHECK(hdev, TYPE_HDEV);
        // Description-file data may leave a device without a string.
        if (hdev->lpDevice == nullptr)
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "device %04lX is in no string, left unbound", hdev->ulDevId >> 16);
        code = nuboupdate::acknowledgeAdded(hdev);
    }
    resync_connectListedHDevHCuLinks(pairs);
    resync_completeFourInterfaceStrings(strings.getOcl());
    return code;
}

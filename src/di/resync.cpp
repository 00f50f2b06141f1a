/*
 * Deletes host objects together with their physical counterparts, creates and binds physical
 * devices for host devices, and records calls. A deletion runs in a fixed sequence: the host side
 * first, then the list is widened by the implied objects, then the physical bindings are undone
 * type by type, and only then are the records destroyed. The common group adjustments are kept in
 * one process-wide list that can be read and cleared, while other entry points write a line to the
 * general call log.
 */
#include "di/resync.h"

#include <cstdio>
#include <unordered_set>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/unbinders.h"
#include "hi/hchpid.h"
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

// The list is created on first use and shared by the three log functions below.
std::vector<ResyncComGroupCall>& callLog()
{
    static std::vector<ResyncComGroupCall> calls;
    return calls;
}

// Each object once, in the order first met.
class DeletedSet {
public:
    void add(intptr_t hobj)
    {
        // The hash set answers whether the object is new, and the list keeps the order, which the
        // hash set would lose. insert reports true only for an object not seen before.
        if (seen_.insert(hobj).second)
            all_ = ocl_add(all_, hobj);
    }
    void addAll(const tagVLA* list)
    {
        for (int32_t i = 0; list != nullptr && i < vla_size(list); ++i)
            add(vla_get(list, i));
    }
    // Hands the list over to the caller, who must delete it; this class has no destructor that
    // would. Nothing should be added after the call, since adding can replace the handle.
    OCL release() { return all_; }

private:
    std::unordered_set<intptr_t> seen_;
    OCL all_ = ocl_new(16);
};

// The objects with what the host deletes along with them: a processor's
// CHPIDs, partitions and channel subsystems, a channel subsystem's CHPIDs
// and partitions, a switch's ports.
OCL withImplied(OCL hobjs)
{
    DeletedSet all;
    // Only the given objects are widened; the ones they bring along are not widened in turn. That
    // is why a processor lists its CHPIDs and partitions directly and not by way of its channel
    // subsystems.
    for (int32_t i = 0; i < ocl_size(hobjs); ++i) {
        auto* hobj = reinterpret_cast<tagHEADER*>(ocl_at(hobjs, i));
        if (hobj->type == TYPE_HPROC) {
            const auto* proc = reinterpret_cast<const tagHPROC*>(hobj);
            all.addAll(proc->vlaHChpids);
            all.addAll(proc->vlaHParts);
            all.addAll(proc->vlaHCSs);
        } else if (hobj->type == TYPE_HCS) {
            // One scratch list takes both the CHPIDs and the partitions, as they are treated alike
            // from here on.
            OCL parts = ocl_new(8);
            HCP_HChpidSet(reinterpret_cast<tagHCP*>(hobj), &parts);
            HCP_HPartSet(reinterpret_cast<tagHCP*>(hobj), &parts);
            for (int32_t k = 0; k < ocl_size(parts); ++k)
                all.add(ocl_at(parts, k));
            ocl_del(parts);
        } else if (hobj->type == TYPE_HSWITCH) {
            all.addAll(reinterpret_cast<const tagHSWITCH*>(hobj)->vlaHPorts);
        } else if (hobj->type == TYPE_HCU) {
            // A unit's links and processor definitions go with it.
            all.addAll(reinterpret_cast<const tagHCU*>(hobj)->vlaHCuChpids);
            all.addAll(reinterpret_cast<const tagHCU*>(hobj)->vlaHCuProcs);
        } else if (hobj->type == TYPE_HDEV) {
            all.addAll(reinterpret_cast<const tagHDEV*>(hobj)->vlaHDevProcs);
        }
        // The object follows what it implies. For a processor P with CHPIDs C1 and C2, the list
        // becomes C1, C2, P, and the final loop of the deletion then destroys them in that order.
        // If C1 was also given by itself, it still appears once.
        all.add(ocl_at(hobjs, i));
    }
    return all.release();
}

// One pass of the deletion over the objects of one type.
template <class T> void deletionPass(OCL hobjs, OBJTYPEID type, void (*unbind)(T*))
{
    for (int32_t i = 0; i < ocl_size(hobjs); ++i) {
        auto* hobj = reinterpret_cast<tagHEADER*>(ocl_at(hobjs, i));
        // The cast to T rests on this test alone, so the caller must pair the type id with the
        // matching record type.
        if (hobj->type == type)
            unbind(reinterpret_cast<T*>(hobj));
    }
}

// The physical counterparts go in the deletion pass's order, under its
// status message when a window is given.
void removePhysicalCounterparts(HWND window, OCL hobjs)
{
    // Paired with the pop at the end under the same condition. A return added in between would
    // leave the message on the stack.
    if (window != nullptr)
        msgstack_pushMessage(RESYNC_DELETING_TEXT);
    // Each pass covers the whole list, so the order of types holds whatever order the objects were
    // given in: devices come first and processors last.
    deletionPass(hobjs, TYPE_HDEV, HDev_unbindFromDevice);
    deletionPass(hobjs, TYPE_HCU, HCu_unbindFromCtrlUnit);
    deletionPass(hobjs, TYPE_HPORT, HPort_unbindFromDir);
    // The record type is spelled out because it can't be deduced from a lambda. The lambda must
    // capture nothing, or it would not convert to the function pointer. Switches without a
    // director have nothing to unbind.
    deletionPass<tagHSWITCH>(hobjs, TYPE_HSWITCH, [](tagHSWITCH* hswitch) {
        if (hswitch->lpDir != nullptr)
            HSwitch_unbindFromDir(hswitch);
    });
    deletionPass(hobjs, TYPE_HCHPID, HChpid_unbindFromPath);
    deletionPass(hobjs, TYPE_HPART, HPart_unbindFromLpar);
    deletionPass(hobjs, TYPE_HCS, HCS_unbindFromPCS);
    // Processors need a loop of their own, because their unbinding also takes the window and so
    // does not fit the one-argument pointer of deletionPass.
    for (int32_t i = 0; i < ocl_size(hobjs); ++i) {
        auto* hobj = reinterpret_cast<tagHEADER*>(ocl_at(hobjs, i));
        if (hobj->type == TYPE_HPROC)
            HProc_unbindFromView(window, reinterpret_cast<tagHPROC*>(hobj));
    }
    if (window != nullptr)
        msgstack_popMessage();
}

} // namespace

// The controllers are copied out of the list, so the entry stays intact when the caller deletes or
// changes that list. The records themselves are only pointed to.
void resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem)
{
    ResyncComGroupCall call{subsystem, {}};
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        call.controllers.push_back(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)));
    callLog().push_back(std::move(call));
}

// This is the live list, not a copy: later calls and a clearing show through the reference.
const std::vector<ResyncComGroupCall>& resync_comGroupCableAdjustLog()
{
    return callLog();
}

void resync_clearComGroupCableAdjustLog()
{
    callLog().clear();
}

// The position in the list decides the unit. For host device i the string type names a unit index,
// and a new physical device is created in that unit and bound to it.
void resync_assignHDevsToString(OCL hostDevices, tagHOS* hos)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    for (int32_t i = 0; i < ocl_size(hostDevices); ++i) {
        const int32_t u = stringtp_getDeviceUnitIndex(hos->lpStringType, i);
        // A negative index falls back to the first unit, so -1 gives 0. The string must therefore
        // have at least one unit, which the assertion below covers.
        const int32_t at = u < 0 ? 0 : u;
        LOCALASSERT(at < vla_size(hos->vlaUnits));
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, at));
        HDev_bindToDevice(reinterpret_cast<tagHDEV*>(ocl_at(hostDevices, i)), device_createInUnit(unit));
    }
}

void resync_placeHCu(tagHCU* hostCu)
{
    PHYSREC_CHECK(hostCu, TYPE_HCU);
    char line[40];
    // The number is padded to four hex digits, so 0x1A0 is recorded as 01A0. Even eight digits
    // would fit the buffer.
    std::snprintf(line, sizeof line, "resync_placeHCu(%04X)", static_cast<unsigned>(hostCu->ulCuNumber));
    calllog_record(line);
}

tagHOS* resync_createStringForHDev(tagHDEV* hostDevice)
{
    PHYSREC_CHECK(hostDevice, TYPE_HDEV);
    char line[48];
    // The upper 16 bits of the id are what gets logged: 0x01230000 appears as 0123.
    std::snprintf(line, sizeof line, "resync_createStringForHDev(%04X)",
                  static_cast<unsigned>(hostDevice->ulDevId >> 16));
    calllog_record(line);
    // Builds the smallest string that can hold the device: a new string type, one string, one unit
    // and one device in it.
    tagHOS* hos = hos_saveNew(stringtp_saveNew());
    HDev_bindToDevice(hostDevice, device_createInUnit(unit_addToHos(hos, "U")));
    return hos;
}

int32_t resync_deleteHObjs(HWND window, OCL hobjs, int32_t deleteOnHost)
{
    // Recorded before the deletion is tried, so failed attempts are in the log as well.
    calllog_record("resync_deleteHObjs(" + std::to_string(ocl_size(hobjs)) + "," + std::to_string(deleteOnHost) + ")");
    const int32_t code = hiDel(hobjs, deleteOnHost);
    // On failure the code goes back at once, with the physical side and the bindings untouched
    // here.
    if (rh_failed(code))
        return code;
    // The implied objects have to be gathered now, while the owners' arrays can still be read.
    // Unbinding comes next, as it reads the types and fields of records that the last loop
    // destroys.
    OCL all = withImplied(hobjs);
    removePhysicalCounterparts(window, all);
    for (int32_t i = 0; i < ocl_size(all); ++i)
        hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(ocl_at(all, i)));
    ocl_del(all);
    return code;
}

void resync_processDeletions(HWND)
{
    calllog_record("resync_processDeletions");
}

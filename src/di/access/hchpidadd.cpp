// New CHPIDs of a range: the missing numbers sent as ranges, the existing
// ones told to the user.
#include <plat/msgbox.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/deleters.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hchpidupd.h"
#include "di/hostupd.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hostfield.h"
#include "hostrecs.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

namespace hchpidadd {
namespace {

constexpr const char EXISTING_TEXT[] = "The following CHPIDs already exist and were not created:";
constexpr int32_t EXISTING_LISTED = 40;
constexpr uint32_t PCHID_ANY = 0xFFFF;
constexpr int32_t HANDLE_ROOM = 64;

struct RangeValues {
    uint32_t type, mode;
    const char* description;
    uint32_t switchPresent, switchId, managed;
    const char* ioCluster;
    uint32_t firstPchid, pchidPresent, hcaPresent, hcaId, hcaPort;
};

// The PCHID a range starting at `start` takes: "any" stays for every range,
// a given one counts on from the first number.
uint32_t rangePchid(const RangeValues& v, uint32_t first, uint32_t start)
{
    // Without a PCHID the field is 0. Otherwise the offset of the range carries over: with CHPIDs
    // from 10, PCHID 100 and a range starting at 14 (all hex), the range gets PCHID 104.
    if (v.pchidPresent != 'Y')
        return 0;
    return v.firstPchid == PCHID_ANY ? PCHID_ANY : v.firstPchid + (start - first);
}

// Among the ranges of one request only the start number and the PCHID differ. The length is not
// set here but by HHObj_setRange on the handle.
void fillRange(LHCPI* cpi, const RangeValues& v, uint32_t first, uint32_t start)
{
    cpi->ulNewChpid = static_cast<int32_t>(start);
    hostfield_put(cpi->szDescription, v.description);
    cpi->ulType = static_cast<int32_t>(v.type);
    cpi->ulAccessMode = static_cast<int32_t>(v.mode);
    cpi->eDynamicSwIdPresent = static_cast<int32_t>(v.switchPresent);
    cpi->ulDynamicSwId = static_cast<int32_t>(v.switchId);
    hostrecs_fillCPICluster(cpi, v.managed, v.ioCluster);
    cpi->ePCHIDPresent = static_cast<int32_t>(v.pchidPresent);
    cpi->ulPCHID = static_cast<int32_t>(rangePchid(v, first, start));
    cpi->eHCAPresent = static_cast<int32_t>(v.hcaPresent);
    cpi->ulAdapterId = static_cast<int32_t>(v.hcaId);
    cpi->ulAdapterPort = static_cast<int32_t>(v.hcaPort);
}

// An existing CHPID on a floating path finds the path its number gives it.
void rebindFloating(tagHCHPID* chpid, tagMACHINE* machine, HWND owner)
{
    // Remembered before the CHPID moves, because after the binding lpPath is read as the new path.
    // The old path is deleted only once the CHPID is off it.
    tagPATH* old = chpid->lpPath;
    HChpid_detachFromPath(chpid);
    HChpid_bindToMachine(chpid, machine, false);
    LOCALASSERT(path_delete(owner, old, 0));
    path_collectHChpids(chpid->lpPath);
}

// The existing numbers as the box lists them: the first 40, then " ...".
class ExistingList {
public:
    void add(uint32_t number)
    {
        // The 40th number is still listed, the 41st adds the dots, and later ones are only
        // counted, so the box stays readable for a long range.
        if (count_ < EXISTING_LISTED) {
            char item[8];
            std::snprintf(item, sizeof item, " %2.2X", number);
            text_ += item;
        } else if (count_ == EXISTING_LISTED) {
            text_ += " ...";
        }
        ++count_;
    }
    bool empty() const { return count_ == 0; }
    const std::string& text() const { return text_; }

private:
    std::string text_ = EXISTING_TEXT;
    int32_t count_ = 0;
};

} // namespace
} // namespace hchpidadd

using namespace hchpidadd;

// Cuts first to last into runs of missing numbers and sends each run as one handle. With 10 to 17
// asked for and 13 existing (hex), the handles are 10 with length 3 and 14 with length 4. Existing
// numbers are no error: when all of them exist nothing is sent, the user is told and the result is
// still success.
bool HCP_addHChpids(tagHCP* hcp, uint32_t first, uint32_t last, uint32_t type, uint32_t mode, const char* description,
                    uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                    uint32_t firstPchid, uint32_t pchidPresent, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort,
                    OCL* created, HWND owner)
{
    LOCALASSERT(first <= last);
    tagHPROC* proc = HCP_getHProc(hcp);
    tagMACHINE* machine = HProc_machine(proc);
    RECORD_CHECK(machine, TYPE_MACHINE);
    const RangeValues values{type,      mode,       description,  switchPresent, switchId, managed,
                             ioCluster, firstPchid, pchidPresent, hcaPresent,    hcaId,    hcaPort};
    ExistingList existing;
    // The handles stay owned here until hiUpdate is called, so a failure while they are being
    // built has to destroy them one by one.
    OCL handles = ocl_new(HANDLE_ROOM);
    int32_t rc = 0;
    uint32_t start = first;
    for (uint32_t number = first; number <= last && !rh_failed(rc); ++number) {
        tagHCHPID* found = HCP_findHChpidWithID(hcp, number);
        if (found != nullptr) {
            if (found->lpPath != nullptr && path_isNAPath(found->lpPath))
                rebindFloating(found, machine, owner);
            else
                existing.add(number);
        }
        // A missing number before the last one just lengthens the current run. A run is closed by
        // an existing number or by the end of the request.
        if (found == nullptr && number != last)
            continue;
        // The end is exclusive: an existing number stops the run before itself, while a missing
        // last number belongs to it. Two existing numbers in a row, or an existing first one, give
        // end == start and no handle.
        const uint32_t end = found != nullptr ? number : last + 1;
        if (end > start) {
            HHObj* handle = nullptr;
            rc = HChpid_accessAsNew(start, proc->szProcId, HCP_getCSId(hcp), &handle);
            if (rh_failed(rc))
                break;
            // The length goes on the handle and the values into its record; both must be in place
            // before the sending.
            HHObj_setRange(handle, end - start);
            fillRange(static_cast<LHCPI*>(handle->lpLHObj), values, first, start);
            handles = ocl_add(handles, reinterpret_cast<intptr_t>(handle));
        }
        start = number + 1;
    }
    OCL made = ocl_new(HANDLE_ROOM);
    if (rh_failed(rc)) {
        for (int32_t i = 0; i < ocl_size(handles); ++i)
            HHObj_destroy(reinterpret_cast<HHObj*>(ocl_at(handles, i)));
    } else if (ocl_size(handles) > 0) {
        // The sending frees the handles.
        rc = hu_completeImplied(hiUpdate(handles, &made), "a range of new CHPIDs");
    }
    // Only after the host has accepted all ranges are the new CHPIDs bound to paths. On a failure
    // the list of existing numbers is not shown either, as it speaks of a creation that did not
    // happen.
    if (!rh_failed(rc)) {
        for (int32_t i = 0; i < ocl_size(made); ++i) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(made, i));
            RECORD_CHECK(chpid, TYPE_HCHPID);
            HChpid_bindToMachine(chpid, machine, false);
            path_collectHChpids(chpid->lpPath);
            // The caller may pass null when the new CHPIDs are of no interest. The list is stored
            // back because ocl_add returns the list to go on with.
            if (created != nullptr)
                *created = ocl_add(*created, reinterpret_cast<intptr_t>(chpid));
        }
        // Done once, after every new CHPID is in place, rather than for each of them.
        HProc_reevaluateIOClusters(proc);
        if (!existing.empty()) {
            MessageBeep(MB_OK);
            MessageBox(owner, existing.text().c_str(), di_caption(), MB_OK | MB_ICONINFORMATION);
        }
    }
    ocl_del(made);
    ocl_del(handles);
    return diHISucceeded(owner, rc);
}

// The additions' closing touches: four-interface strings completed on their
// controller, and spanned CHPIDs left connected on their lowest instance.
#include <algorithm>
#include <vector>

#include "di/hcuchpidlist.h"
#include "di/hos.h"
#include "di/movepaths.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "di/resyncadd.h"
#include "hi/hchpid.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace resyncfixups {
namespace {

constexpr int32_t kFourInterfaces = 4;
constexpr uint32_t kCssCount = 8;

template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// Completes a string only when interfaces 0 and 1 are connected and 2 and 3 are free. Every check
// comes before the first hosInt_physConnect, so a string that fails one is left as it was.
void completeString(tagHOS* hos)
{
    if (hos->vlaHosInts == nullptr || vla_size(hos->vlaHosInts) != kFourInterfaces)
        return;
    tagHOSINT* interfaces[kFourInterfaces];
    for (int32_t i = 0; i < kFourInterfaces; ++i)
        interfaces[i] = at<tagHOSINT>(hos->vlaHosInts, i);
    if (interfaces[0]->lpDevInt == nullptr || interfaces[1]->lpDevInt == nullptr ||
        interfaces[2]->lpDevInt != nullptr || interfaces[3]->lpDevInt != nullptr)
        return;
    tagCONTROLLER* controller = devInt_getController(interfaces[0]->lpDevInt);
    if (controller == nullptr || devInt_getController(interfaces[1]->lpDevInt) != controller)
        return;
    // The index in this set serves as the position, so it must hold exactly four device
    // interfaces. With the first two interfaces on positions 0 and 1, the others go to 2 and 3;
    // with one of them on position 2, nothing is connected.
    OclTemplate<tagDEVINT> devInts(kFourInterfaces);
    if (controller_devIntSet(controller, devInts.getOclRef()) != kFourInterfaces)
        return;
    // The first two stay where they are cabled; the last two go to the
    // device interfaces of their positions unless the first two use them.
    for (int32_t i = 2; i < kFourInterfaces; ++i)
        if (devInts.at(i) == interfaces[0]->lpDevInt || devInts.at(i) == interfaces[1]->lpDevInt)
            return;
    for (int32_t i = 2; i < kFourInterfaces; ++i)
        hosInt_physConnect(interfaces[i], devInts.at(i));
}

bool connected(const tagPATH* path)
{
    return path->lConnCount > 0;
}

// The paths come in ascending CSS order, so paths.front() belongs to the lowest instance that has
// a path. With paths in CSS 0, 1 and 2 and only the one in CSS 2 connected, that connection is
// moved to the path of CSS 0.
void fixUp(tagHCHPID* chpid)
{
    const std::vector<tagPATH*> paths = resync_spannedInstancePaths(chpid);
    if (paths.empty())
        return;
    std::vector<tagPATH*> cabled;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(cabled), connected);
    if (cabled.size() > 1) {
        // Starts at 1 so that the connected path of the lowest CSS keeps its connection.
        for (size_t i = 1; i < cabled.size(); ++i)
            main_disconnectPathForDI(nullptr, cabled[i]);
        LOCALASSERT(std::count_if(paths.begin(), paths.end(), connected) == 1);
        return;
    }
    if (cabled.size() == 1 && cabled.front() != paths.front())
        main_reconnectPathForDI(nullptr, cabled.front(), paths.front());
}

} // namespace
} // namespace resyncfixups

// The mask is read from its top bit down: CSS 0 is 0x80 and CSS 3 is 0x10, so 0xA0 yields the
// instances of CSS 0 and 2, in that order. fixUp relies on this order. Instances without a path
// are left out.
std::vector<tagPATH*> resync_spannedInstancePaths(tagHCHPID* chpid)
{
    std::vector<tagPATH*> paths;
    for (uint32_t css = 0; css < resyncfixups::kCssCount; ++css) {
        if ((chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && instance->lpPath != nullptr)
            paths.push_back(instance->lpPath);
    }
    return paths;
}

void resync_completeFourInterfaceStrings(OCL strings)
{
    for (int32_t i = 0; i < ocl_size(strings); ++i)
        resyncfixups::completeString(reinterpret_cast<tagHOS*>(ocl_at(strings, i)));
}

// All paths are gathered before the first fix-up, so no set is read while connections move. They
// are sorted per machine, which keeps the machines in their own order. A CHPID whose only
// connected path is already the front one is left unchanged when it is met again.
void resync_fixUpSpannedChpids()
{
    OclTemplate<tagMACHINE> machines(16);
    machine_allSet(machines.getOclRef());
    std::vector<tagPATH*> paths;
    for (int32_t m = 0; m < machines.size(); ++m) {
        OclTemplate<tagPATH> own(64);
        machine_pathAllSet(machines.at(m), own.getOclRef());
        std::vector<tagPATH*> sorted = own.toVector();
        std::stable_sort(sorted.begin(), sorted.end(), HRecordOrder());
        paths.insert(paths.end(), sorted.begin(), sorted.end());
    }
    for (tagPATH* path : paths) {
        // A reconnect may change the path's CHPIDs: walk a copy.
        std::vector<tagHCHPID*> chpids;
        for (int32_t i = 0; path->vlaPathHChpids != nullptr && i < vla_size(path->vlaPathHChpids); ++i)
            chpids.push_back(resyncfixups::at<tagHCHPID>(path->vlaPathHChpids, i));
        for (tagHCHPID* chpid : chpids)
            if (chpid->ulAccessMode == CHPID_ACCESS_SPAN)
                resyncfixups::fixUp(chpid);
    }
}

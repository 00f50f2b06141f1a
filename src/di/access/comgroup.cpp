#include "di/comgroup.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "di/ctrlchange.h"
#include "di/deleters.h"
#include "di/hcuchpidlist.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "di/subsystem.h"
#include "di/unbinders.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "physrec.h"

namespace comgroup {
namespace {

constexpr int32_t kComGroupTrace = 1330;

template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

int32_t sizeOf(const tagVLA* array)
{
    return array == nullptr ? 0 : vla_size(array);
}

// The objects the relationship iterator gives for the source, in its order.
template <class T, class S> std::vector<T*> related(int32_t (*iterator)(const S*, OCL*), const S* source)
{
    OclTemplate<T> list(4);
    iterator(source, list.getOclRef());
    std::vector<T*> objects;
    for (int32_t i = 0; i < list.size(); ++i)
        objects.push_back(list.at(i));
    return objects;
}

std::vector<tagHOS*> stringsOf(const tagCONTROLLER* controller)
{
    return related<tagHOS>(controller_hosSet, controller);
}

std::vector<tagCONTROLLER*> controllersOf(const tagHOS* hos)
{
    return related<tagCONTROLLER>(hos_controllerSet, hos);
}

struct Group {
    std::set<tagCONTROLLER*, HRecordOrder> controllers;
    std::set<tagHOS*, HRecordOrder> strings;
};

// The controllers and strings the string attachments reach from the
// controller; the walk stops once the group is larger than any allowed.
Group groupOf(tagCONTROLLER* start)
{
    constexpr size_t kBeyondAnyLimit = 8;
    Group group;
    std::vector<tagCONTROLLER*> todo{start};
    group.controllers.insert(start);
    while (!todo.empty() && group.controllers.size() <= kBeyondAnyLimit && group.strings.size() <= kBeyondAnyLimit) {
        tagCONTROLLER* controller = todo.back();
        todo.pop_back();
        for (tagHOS* hos : stringsOf(controller))
            if (group.strings.insert(hos).second)
                for (tagCONTROLLER* other : controllersOf(hos))
                    if (group.controllers.insert(other).second)
                        todo.push_back(other);
    }
    return group;
}

size_t limitOf(const tagCONTROLLER* controller)
{
    const tagSUBSYSTYPE* type = controller->lpSubsystem->lpSubsysType;
    return type != nullptr && std::strcmp(type->szName, "6663") == 0 ? 4 : 2;
}

bool isCandidate(tagCONTROLLER* controller, const std::set<tagCONTROLLER*>& listed)
{
    const Group group = groupOf(controller);
    if (group.strings.size() > 2 || group.controllers.size() > limitOf(controller))
        return false;
    for (tagCONTROLLER* member : group.controllers)
        if (listed.count(member) == 0 || stringsOf(member).size() != group.strings.size())
            return false;
    for (tagHOS* hos : group.strings)
        if (controllersOf(hos).size() != group.controllers.size())
            return false;
    return true;
}

std::vector<tagDEVINT*> devIntsOf(const tagCONTROLLER* controller)
{
    std::vector<tagDEVINT*> devInts;
    for (int32_t s = 0; s < sizeOf(controller->vlaSegments); ++s) {
        const tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        for (int32_t a = 0; a < sizeOf(segment->vlaDAs); ++a) {
            const tagDA* da = at<tagDA>(segment->vlaDAs, a);
            for (int32_t k = 0; k < sizeOf(da->vlaDevInts); ++k)
                devInts.push_back(at<tagDEVINT>(da->vlaDevInts, k));
        }
    }
    return devInts;
}

// Detaches, last first, the string interfaces of the controller that do
// not belong to the string (all of them without one).
void detachOthers(const tagCONTROLLER* controller, const tagHOS* keep)
{
    for (tagDEVINT* devInt : devIntsOf(controller))
        for (int32_t i = sizeOf(devInt->vlaHosInts) - 1; i >= 0; --i) {
            tagHOSINT* hosInt = at<tagHOSINT>(devInt->vlaHosInts, i);
            if (keep == nullptr || hosInt->lpHos != keep)
                hosInt_detach(hosInt);
        }
}

bool daHasString(const tagDA* da)
{
    for (int32_t k = 0; k < sizeOf(da->vlaDevInts); ++k)
        if (sizeOf(at<tagDEVINT>(da->vlaDevInts, k)->vlaHosInts) > 0)
            return true;
    return false;
}

// The string interfaces move up to the empty device interfaces before
// them; the adapters after a segment's first left without a string go.
void compactDevInts(const tagCONTROLLER* controller)
{
    const std::vector<tagDEVINT*> devInts = devIntsOf(controller);
    for (size_t i = 0; i < devInts.size(); ++i) {
        if (sizeOf(devInts[i]->vlaHosInts) > 0)
            continue;
        for (size_t j = i + 1; j < devInts.size(); ++j) {
            if (sizeOf(devInts[j]->vlaHosInts) == 0)
                continue;
            std::vector<tagHOSINT*> moving;
            for (int32_t k = 0; k < sizeOf(devInts[j]->vlaHosInts); ++k)
                moving.push_back(at<tagHOSINT>(devInts[j]->vlaHosInts, k));
            for (tagHOSINT* hosInt : moving) {
                hosInt_detach(hosInt);
                hosInt_physConnect(hosInt, devInts[i]);
            }
            break;
        }
    }
    for (int32_t s = 0; s < sizeOf(controller->vlaSegments); ++s) {
        const tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        for (int32_t a = sizeOf(segment->vlaDAs) - 1; a >= 1; --a) {
            tagDA* da = at<tagDA>(segment->vlaDAs, a);
            if (!daHasString(da))
                DA_delete(nullptr, da);
        }
    }
}

// Connected string interfaces move up to the unconnected ones before
// them; the unconnected ones after the first go.
void compactHosInts(const tagHOS* hos)
{
    const int32_t count = sizeOf(hos->vlaHosInts);
    for (int32_t i = 0; i < count; ++i) {
        tagHOSINT* empty = at<tagHOSINT>(hos->vlaHosInts, i);
        if (empty->lpDevInt != nullptr)
            continue;
        for (int32_t j = i + 1; j < count; ++j) {
            tagHOSINT* later = at<tagHOSINT>(hos->vlaHosInts, j);
            if (later->lpDevInt == nullptr)
                continue;
            tagDEVINT* devInt = later->lpDevInt;
            hosInt_detach(later);
            hosInt_physConnect(empty, devInt);
            break;
        }
    }
    for (int32_t i = sizeOf(hos->vlaHosInts) - 1; i >= 1; --i) {
        tagHOSINT* hosInt = at<tagHOSINT>(hos->vlaHosInts, i);
        if (hosInt->lpDevInt == nullptr)
            hosInt_delete(nullptr, hosInt);
    }
}

void recable(const tagSUBSYSTEM* subsystem, const std::vector<tagHOS*>& strings)
{
    const int32_t count = std::min(sizeOf(subsystem->vlaControllers), 4);
    if (count < 2 || strings.empty())
        return;
    std::vector<tagCONTROLLER*> controllers;
    for (int32_t c = 0; c < count; ++c)
        controllers.push_back(at<tagCONTROLLER>(subsystem->vlaControllers, c));
    tagHOS* s0 = strings[0];
    tagHOS* s1 = strings.size() > 1 ? strings[1] : nullptr;
    detachOthers(controllers[0], s0);
    if (s1 != nullptr)
        detachOthers(controllers[1], s1);
    else
        detachOthers(controllers[1], nullptr);
    for (int32_t c = 2; c < count; ++c)
        detachOthers(controllers[c], nullptr);
    for (tagCONTROLLER* controller : controllers)
        compactDevInts(controller);
    compactHosInts(s0);
    if (s1 != nullptr)
        compactHosInts(s1);
}

// The strings that hold the devices of the controller's host CUs; false,
// traced, when a device of them lies in no string.
bool deviceStringsOf(const tagCONTROLLER* controller, std::set<tagHOS*, HRecordOrder>& strings)
{
    for (int32_t s = 0; s < sizeOf(controller->vlaSegments); ++s) {
        const tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        for (int32_t u = 0; u < sizeOf(segment->vlaCtrlunits); ++u) {
            const tagHCU* cu = at<tagCTRLUNIT>(segment->vlaCtrlunits, u)->lpHCu;
            for (int32_t d = 0; cu != nullptr && d < sizeOf(cu->vlaHDevs); ++d) {
                const tagHDEV* device = at<tagHDEV>(cu->vlaHDevs, d);
                if (device->lpDevice == nullptr || device->lpDevice->lpUnit == nullptr ||
                    device->lpDevice->lpUnit->lpHos == nullptr) {
                    obuTrace(kComGroupTrace, __FILE__, __LINE__, "device %08lX of CU %04lX is in no string",
                             static_cast<unsigned long>(device->ulDevId), static_cast<unsigned long>(cu->ulCuNumber));
                    return false;
                }
                strings.insert(device->lpDevice->lpUnit->lpHos);
            }
        }
    }
    return true;
}

tagHOSINT* freeHosInt(tagHOS* hos)
{
    for (int32_t i = 0; i < sizeOf(hos->vlaHosInts); ++i)
        if (at<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt == nullptr)
            return at<tagHOSINT>(hos->vlaHosInts, i);
    return hosInt_addToHos(hos, stringtp_getHosIntLabel(hos->lpStringType, sizeOf(hos->vlaHosInts)));
}

// The first device interface of the first segment without a string; a new
// device adapter's first when all carry one.
tagDEVINT* freeDevInt(const tagCONTROLLER* controller)
{
    if (sizeOf(controller->vlaSegments) == 0)
        return nullptr;
    tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, 0);
    for (int32_t a = 0; a < sizeOf(segment->vlaDAs); ++a) {
        const tagDA* da = at<tagDA>(segment->vlaDAs, a);
        for (int32_t k = 0; k < sizeOf(da->vlaDevInts); ++k)
            if (sizeOf(at<tagDEVINT>(da->vlaDevInts, k)->vlaHosInts) == 0)
                return at<tagDEVINT>(da->vlaDevInts, k);
    }
    const int32_t adapters = sizeOf(segment->vlaDAs);
    segment_changeAdapterNumbers(segment, sizeOf(segment->vlaCAs), adapters + 1, nullptr);
    if (sizeOf(segment->vlaDAs) <= adapters)
        return nullptr;
    const tagDA* added = at<tagDA>(segment->vlaDAs, adapters);
    return sizeOf(added->vlaDevInts) > 0 ? at<tagDEVINT>(added->vlaDevInts, 0) : nullptr;
}

void reattachStrings(tagCONTROLLER* controller, const std::set<tagHOS*, HRecordOrder>& strings)
{
    const std::vector<tagHOS*> attached = stringsOf(controller);
    for (tagHOS* hos : strings) {
        if (std::find(attached.begin(), attached.end(), hos) != attached.end())
            continue;
        tagDEVINT* devInt = freeDevInt(controller);
        if (devInt == nullptr) {
            obuTrace(kComGroupTrace, __FILE__, __LINE__, "controller %s has no device interface for a string",
                     controller->szName);
            continue;
        }
        hosInt_physConnect(freeHosInt(hos), devInt);
    }
}

// The strings the controllers reach, in controller order, each once.
std::vector<tagHOS*> reachedStrings(const tagSUBSYSTEM* subsystem)
{
    std::vector<tagHOS*> reached;
    for (int32_t c = 0; c < sizeOf(subsystem->vlaControllers); ++c)
        for (tagHOS* hos : stringsOf(at<tagCONTROLLER>(subsystem->vlaControllers, c)))
            if (std::find(reached.begin(), reached.end(), hos) == reached.end())
                reached.push_back(hos);
    return reached;
}

} // namespace
} // namespace comgroup

void resync_formComGroups(OCL controllers)
{
    std::set<tagCONTROLLER*> listed;
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        listed.insert(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)));
    std::set<tagCONTROLLER*> handled;
    uint32_t groups = 0;
    for (int32_t i = 0; i < ocl_size(controllers); ++i) {
        auto* first = reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i));
        if (!handled.insert(first).second)
            continue;
        if (!comgroup::isCandidate(first, listed))
            continue;
        const std::vector<tagHOS*> strings = comgroup::stringsOf(first);
        if (strings.empty())
            continue;
        const std::vector<tagCONTROLLER*> members = comgroup::controllersOf(strings[0]);
        handled.insert(members.begin(), members.end());
        if (members.size() < 2 || members.size() > 4)
            continue;
        if (groups++ == 0)
            startProgressIndicator("UPKO resynchronization: Communicator cable group", 0, PROGRESS_COUNT, 1);
        else
            updateProgressIndicator(groups);
        tagSUBSYSTEM* subsystem = first->lpSubsystem;
        for (tagCONTROLLER* member : members)
            if (member != first)
                controller_moveToSubsystem(member, subsystem);
        subsystem_sortControllers(subsystem);
        comgroup::recable(subsystem, strings);
    }
    if (groups != 0)
        endProgressIndicator();
}

int32_t resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    // Every controller's strings are known before anything is cabled: a
    // device in no string leaves the group as it is.
    std::vector<std::set<tagHOS*, HRecordOrder>> strings(static_cast<size_t>(ocl_size(controllers)));
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        if (!comgroup::deviceStringsOf(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)), strings[i]))
            return 0;
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        comgroup::reattachStrings(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)), strings[i]);
    if (comgroup::sizeOf(subsystem->vlaControllers) > 1)
        comgroup::recable(subsystem, comgroup::reachedStrings(subsystem));
    return 0;
}

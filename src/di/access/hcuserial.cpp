#include "di/hcuserial.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "di/bind.h"
#include "di/ctrlname.h"
#include "di/find.h"
#include "di/hcuplace.h"
#include "di/hiterat.h"
#include "di/import.h"
#include "di/pcuquery.h"
#include "di/resync.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "physrec.h"

namespace {

constexpr const char* kReviewText = "UPKO resynchronization: checking for changed CU serial numbers";
// Serials counted for a majority are compared in this many characters.
constexpr size_t kMajorityWidth = 12;

// Present only between preparation and deallocation. A set: placing each
// host CU asks it for the CU, and for its device neighbours, and an import
// can list thousands.
std::optional<std::unordered_set<const tagHCU*>> probableList;

std::vector<tagHCU*> hostCusOf(const tagCONTROLLER* controller)
{
    OclTemplate<tagHCU> set(8);
    controller_HCuSet(controller, set.getOclRef());
    return set.toVector();
}

std::string majorityKey(const char* serial)
{
    return std::string(serial, strnlen(serial, kMajorityWidth));
}

// The controller's own serial when one of its host CUs carries it as its
// probable serial, else the probable serial most of them share (the first
// met on a tie).
std::string majoritySerial(const tagCONTROLLER* controller, const std::vector<tagHCU*>& hostCus)
{
    std::vector<std::pair<std::string, int>> counts;
    for (const tagHCU* hcu : hostCus) {
        const char* serial = HCu_probableSerial(hcu);
        if (std::strcmp(serial, controller->szSerial) == 0)
            return controller->szSerial;
        const std::string key = majorityKey(serial);
        auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == key; });
        if (at == counts.end())
            counts.emplace_back(key, 1);
        else
            ++at->second;
    }
    if (counts.empty())
        return controller->szSerial;
    auto best = counts.begin();
    for (auto at = counts.begin(); at != counts.end(); ++at)
        if (at->second > best->second)
            best = at;
    return best->first;
}

} // namespace

// A controller whose host CUs all share one probable serial takes it, a
// real one only: host CUs without a serial (a UPKO that keeps none, or a
// configuration whose host objects came without) never empty the serial a
// planner set. The change is logged so that a backout of the refresh
// restores the old one.
void controller_adoptProbableSerial(tagCONTROLLER* controller)
{
    const std::vector<tagHCU*> hostCus = hostCusOf(controller);
    if (hostCus.empty())
        return;
    const char* shared = HCu_probableSerial(hostCus.front());
    for (const tagHCU* hcu : hostCus)
        if (std::strcmp(HCu_probableSerial(hcu), shared) != 0)
            return;
    if (shared[std::strspn(shared, " ")] == '\0' || std::strcmp(controller->szSerial, shared) == 0)
        return;
    physrec_save(controller);
    physrec_copyName(controller->szSerial, shared);
}

tagHCU* controller_firstStrayHCu(const tagCONTROLLER* controller)
{
    const std::vector<tagHCU*> hostCus = hostCusOf(controller);
    const std::string majority = majoritySerial(controller, hostCus);
    for (tagHCU* hcu : hostCus)
        if (majorityKey(HCu_probableSerial(hcu)) != majorityKey(majority.c_str()))
            return hcu;
    return nullptr;
}

int32_t resync_prepareProbableHCuSerialList()
{
    LOCALASSERT(!probableList);
    OclTemplate<tagHCU> candidates(128);
    import_getSerialCandidates(candidates.getOclRef());
    probableList.emplace();
    for (int32_t i = 0; i < candidates.size(); ++i)
        if (!HObj_isDeleted(candidates.at(i)))
            probableList->insert(candidates.at(i));
    return static_cast<int32_t>(probableList->size());
}

void resync_deallocProbableHCuSerialList()
{
    probableList.reset();
}

const char* HCu_probableSerial(const tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    if (!probableList || probableList->count(hcu) == 0)
        return hcu->szCuSerial;
    // A listed CU the review has just unbound has no controller to lend it
    // a serial: its own stands.
    const tagCONTROLLER* controller = HCu_findController(hcu);
    if (controller == nullptr || std::strcmp(controller->szSerial, hcu->szCuSerial) == 0)
        return hcu->szCuSerial;
    return controller->szSerial;
}

void resync_placeHCus(OCL hostCus, bool progress, uint32_t progressBase)
{
    const ControllerNamePass names;
    const ControllerSerialPass serials;
    int32_t placed = 0;
    for (bool withSerial : {true, false})
        for (int32_t i = 0; i < ocl_size(hostCus); ++i) {
            auto* hcu = reinterpret_cast<tagHCU*>(ocl_at(hostCus, i));
            RECORD_CHECK(hcu, TYPE_HCU);
            if ((HCu_probableSerial(hcu)[0] != '\0') != withSerial)
                continue;
            LOCALASSERT(hcu->lpCtrlunit == nullptr);
            resync_placeHCu(hcu);
            ++placed;
            if (progress)
                updateProgressIndicator(progressBase + static_cast<uint32_t>(placed));
        }
    LOCALASSERT(placed == ocl_size(hostCus));
}

int32_t resync_reviewHCuSerialNumbers()
{
    std::vector<tagCONTROLLER*> controllers;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        controllers.push_back(reinterpret_cast<tagCONTROLLER*>(record));
    msgstack_pushMessage(kReviewText);
    for (tagCONTROLLER* controller : controllers)
        if (!controller_isInternalDirectorCU(controller))
            controller_adoptProbableSerial(controller);
    OclTemplate<tagHCU> detached(16);
    for (tagCONTROLLER* controller : controllers) {
        if (controller_isSpecial(controller))
            continue;
        while (tagHCU* stray = controller_firstStrayHCu(controller)) {
            HCu_unbindFromCtrlUnit(stray);
            detached.add(stray);
            controller_adoptProbableSerial(controller);
        }
    }
    resync_placeHCus(detached.getOcl(), false, 0);
    msgstack_popMessage();
    return 0;
}

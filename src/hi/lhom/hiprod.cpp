/*
 * Fills the host record caches and lists needed for a production file. hiPopulateCacheForProd
 * empties what is there, allows the caches to grow, runs the fetch steps in populate and then
 * restores the setting and releases the host lists, whether or not a step failed. The steps run in
 * a fixed order and the first failing code ends them. Attachment records are copied only if the
 * host's count matches the one worked out from the model.
 */
#include "hi/hiprod.h"

#include <cstdio>
#include <string>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hiframe.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhswitch.h"
#include "hi/rhver.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kConsolesMsg = 6923;
constexpr int32_t kUpgradingMsg = 6924;
constexpr int32_t kProductionMsg = 6925;
constexpr int32_t kCuAttachmentsMsg = 6926;
constexpr int32_t kDeviceAttachmentsMsg = 6927;
constexpr int32_t kGenericsLevel = 2;
constexpr uint32_t kFlagYes = 'Y';

// The count is passed to every message, and a text that does not use it ignores it. Text beyond
// 255 characters is cut off.
std::string withPrefix(int32_t message, const std::string& prefix, unsigned long count = 0)
{
    char line[256];
    std::snprintf(line, sizeof line, RingString(message), prefix.c_str(), count);
    return line;
}

int32_t countMismatch(const char* what, uint32_t host, uint32_t model)
{
    obuTrace(10000, __FILE__, __LINE__, "production cache refused: the host has %lu %s, the model %lu",
             static_cast<unsigned long>(host), what, static_cast<unsigned long>(model));
    return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
}

// Each record is read straight into a new cache entry. The loop stops at the first failing code
// and returns it; a count of 0 returns 0 and leaves the cache alone.
template <typename Record> int32_t copyRecords(uint32_t count, LLCache& cache, int32_t (*next)(Record*))
{
    int32_t rc = 0;
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i)
        rc = next(static_cast<Record*>(ll_newRecord(&cache)->lpLHObj));
    return rc;
}

int32_t fetchCuAttachments(const std::string& prefix)
{
    // With no such objects in the model the host is not asked at all.
    const auto model = static_cast<uint32_t>(op_countObjs(TYPE_HCUPROC));
    if (model == 0)
        return 0;
    hiRefresh_setStatusMessage(withPrefix(kCuAttachmentsMsg, prefix, model).c_str());
    uint32_t units = 0;
    uint32_t records = 0;
    int32_t rc = static_cast<int32_t>(rhCUI_allWithCAIs(&units, &records, nullptr));
    // The check comes before copying, so a host that disagrees with the model adds no records to
    // the cache.
    if (!rh_failed(rc) && records != model)
        rc = countMismatch("CU-processor records", records, model);
    if (!rh_failed(rc))
        rc = copyRecords<LHCAI>(records, lhCAICache, rhCUI_nextCAI);
    // Reached after success, a mismatch and a failed call alike, so the host's list does not
    // outlive this function.
    rhCUI_release();
    return rc;
}

int32_t fetchDeviceAttachments(const std::string& prefix)
{
    if (op_countObjs(TYPE_HDEVPROC) == 0)
        return 0;
    // The number of HDEVPROC objects alone would be too low for devices with exposures, so the
    // expected count also takes in what addNonBase adds up.
    const uint32_t expected = hiExpectedDAICounts().expected();
    hiRefresh_setStatusMessage(withPrefix(kDeviceAttachmentsMsg, prefix, expected).c_str());
    uint32_t devices = 0;
    uint32_t records = 0;
    int32_t rc = static_cast<int32_t>(rhDVI_allWithDAIs(&devices, &records, nullptr));
    if (!rh_failed(rc) && records != expected)
        rc = countMismatch("device-processor records", records, expected);
    if (!rh_failed(rc))
        rc = copyRecords<LHDAI>(records, lhDAICache, rhDVI_nextDAI);
    rhDVI_release();
    return rc;
}

int32_t fetchConsoles(const std::string& prefix)
{
    hiRefresh_setStatusMessage(withPrefix(kConsolesMsg, prefix).c_str());
    return consList_create(nullptr, 0);
}

// Without generics support nothing is fetched. The test after each step is rh_failed and not a
// comparison with zero, so a nonzero code that is no failure lets the next step run.
int32_t populate(const std::string& prefix)
{
    if (!rhomSupports(kGenericsLevel))
        return RH_RC_NOT_SUPPORTED;
    int32_t rc = fetchCuAttachments(prefix);
    if (!rh_failed(rc))
        rc = fetchDeviceAttachments(prefix);
    if (!rh_failed(rc))
        rc = hiRefresh_readOSConfigs(true, prefix.c_str());
    if (!rh_failed(rc))
        rc = fetchConsoles(prefix);
    if (!rh_failed(rc))
        rc = hiGenericGroups_load(prefix.c_str());
    return rc;
}

struct NonBase {
    uint32_t count = 0;
};

int32_t addNonBase(tagHEADER* record, void* data)
{
    const auto* device = reinterpret_cast<const tagHDEV*>(record);
    // Only devices with one of the two flags count, and both arrays must exist. One with 2
    // processor attachments and 7 exposures adds 2 * 7 = 14, a record for each exposure on each
    // processor.
    if ((device->eMultExpFlag == kFlagYes || device->eGroupDevFlag == kFlagYes) && device->vlaHDevProcs != nullptr &&
        device->vlaExposures != nullptr)
        static_cast<NonBase*>(data)->count += static_cast<uint32_t>(vla_size(device->vlaHDevProcs)) *
                                              static_cast<uint32_t>(vla_size(device->vlaExposures));
    // A nonzero result keeps the walk going to the next device.
    return 1;
}

} // namespace

void hiReleaseProdFileResources()
{
    consList_release();
    hiGenericGroups_release();
}

HiDAICounts hiExpectedDAICounts()
{
    HiDAICounts counts;
    counts.attachments = static_cast<uint32_t>(op_countObjs(TYPE_HDEVPROC));
    NonBase nonBase;
    op_forAllObjects(TYPE_HDEV, addNonBase, &nonBase);
    counts.nonBase = nonBase.count;
    return counts;
}

int32_t hiPopulateCacheForProd()
{
    // Kept so that the caller's setting returns at the end; the larger caches are allowed only for
    // this run.
    const bool enlarge = lh_enlargeAllowed();
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    lh_setEnlargeAllowed(true);
    const std::string prefix = RingString(objs_getPostResyncUpgradeInProgress() ? kUpgradingMsg : kProductionMsg);
    const int32_t rc = populate(prefix);
    lh_setEnlargeAllowed(enlarge);
    hiRefresh_setStatusMessage(nullptr);
    // These calls are made whatever step ended populate, even for lists that a fetch function has
    // released already.
    rhCUI_release();
    rhDVI_release();
    rhSCI_release();
    rhPCI_release();
    // After a failure the console list and generic groups may be partly loaded, so they are
    // dropped; after success they stay until hiReleaseProdFileResources is called.
    if (rh_failed(rc))
        hiReleaseProdFileResources();
    return rc;
}

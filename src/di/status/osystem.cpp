#include "di/osystem.h"

#include <algorithm>
#include <cstring>

#include "di/iocluster.h"
#include "di/objname.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "relset.h"
#include <plat/text.h>

#include "osystemstate.h"

namespace {

template <size_t N> std::string field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// The processor and partition names an object stands for in the registry.
void hostNames(const tagHEADER* hpp, std::string& processor, std::string& partition)
{
    LOCALASSERT(hpp != nullptr);
    if (hpp->type == TYPE_HPART) {
        const auto* hpart = reinterpret_cast<const tagHPART*>(hpp);
        LOCALASSERT(hpart->lpHProc != nullptr);
        processor = field(hpart->lpHProc->szProcId);
        partition = field(hpart->szName);
    } else if (hpp->type == TYPE_HPROC) {
        processor = field(reinterpret_cast<const tagHPROC*>(hpp)->szProcId);
        partition.clear();
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

template <class Keep> std::vector<OSystem*> select(Keep keep)
{
    std::vector<OSystem*> images;
    for (OSystem& image : osystem_registry())
        if (keep(image))
            images.push_back(&image);
    return images;
}

bool isSkeldaSystem(const OSystem& image)
{
    return !image.applName.empty() && image.getHPP() != nullptr;
}

void addOnce(OCL* set, const void* member)
{
    if (member != nullptr && set_in(*set, reinterpret_cast<intptr_t>(member)) == 0)
        *set = set_add(*set, reinterpret_cast<intptr_t>(member));
}

bool inClowder(const tagMACHINE* machine, const tagLPAR* lpar)
{
    RelTemp machines;
    RelTemp lpars;
    OSystem::getActiveClowderInfo(true, machines.handle(), lpars.handle());
    if (machine != nullptr)
        return set_in(machines.get(), reinterpret_cast<intptr_t>(machine)) != 0;
    return set_in(lpars.get(), reinterpret_cast<intptr_t>(lpar)) != 0;
}

} // namespace

tagHCP* osystem_processorContainer(tagHPROC* hproc)
{
    RelTemp channelSubsystems;
    HProc_HCSSet(hproc, channelSubsystems.handle());
    const uint32_t cssId = ocl_size(channelSubsystems.get()) > 0
                               ? reinterpret_cast<const tagHCS*>(ocl_at(channelSubsystems.get(), 0))->ulCssId
                               : 0;
    return HProc_getHCP(hproc, cssId);
}

std::vector<OSystem>& osystem_registry()
{
    static std::vector<OSystem> images;
    return images;
}

OSystemFlags& osystem_flags()
{
    static OSystemFlags flags;
    return flags;
}

std::string& osystem_focusHostName()
{
    static std::string name;
    return name;
}

std::vector<OSystem*> OSystem::getAll()
{
    return select([](const OSystem&) { return true; });
}

std::vector<OSystem*> OSystem::getSkeldaSystems()
{
    return select(isSkeldaSystem);
}

std::vector<OSystem*> OSystem::getEligibleFocusHosts()
{
    std::vector<tagHEADER*> hosts;
    for (OSystem* image : getSkeldaSystems())
        hosts.push_back(image->getHPP());
    auto bracketed = [](const tagHEADER* hpp) {
        char text[64] = {};
        diGetSystemName(hpp, text, sizeof text, 1);
        return std::string(text);
    };
    std::stable_sort(hosts.begin(), hosts.end(), [&](const tagHEADER* a, const tagHEADER* b) {
        return lstrcmpA(bracketed(a).c_str(), bracketed(b).c_str()) < 0;
    });
    std::vector<OSystem*> images;
    for (const tagHEADER* hpp : hosts)
        images.push_back(find(hpp));
    return images;
}

OSystem* OSystem::getPrimarySystem()
{
    const std::vector<OSystem*> primaries = select([](const OSystem& image) { return image.primary; });
    return primaries.empty() ? nullptr : primaries.front();
}

OSystem* OSystem::find(const std::string& systemName)
{
    const std::vector<OSystem*> found = select([&](const OSystem& image) { return image.systemName == systemName; });
    return found.empty() ? nullptr : found.front();
}

OSystem* OSystem::find(const tagHEADER* hpp)
{
    std::string processor, partition;
    hostNames(hpp, processor, partition);
    const std::vector<OSystem*> found =
        select([&](const OSystem& image) { return image.processorId == processor && image.partitionId == partition; });
    return found.empty() ? nullptr : found.front();
}

OSystem* OSystem::findSarnetAppl(const std::string& applName)
{
    const std::vector<OSystem*> found = select([&](const OSystem& image) { return image.applName == applName; });
    return found.empty() ? nullptr : found.front();
}

void OSystem::setFocusHost(const OSystem* image)
{
    if (image == nullptr) {
        osystem_focusHostName().clear();
        return;
    }
    LOCALASSERT(isSkeldaSystem(*image));
    osystem_focusHostName() = image->applName;
}

OSystem* OSystem::getFocusHost()
{
    const std::string& name = osystem_focusHostName();
    return name.empty() ? nullptr : findSarnetAppl(name);
}

const std::string& OSystem::getActiveClowderName()
{
    static const std::string none;
    return osystem_registry().empty() ? none : osystem_registry().front().clowderName;
}

void OSystem::getActiveClowderInfo(bool withIOClusterPartitions, OCL* machines, OCL* lpars)
{
    LOCALASSERT(machines != nullptr && ocl_size(*machines) == 0);
    LOCALASSERT(lpars != nullptr && ocl_size(*lpars) == 0);
    const std::string& clowder = getActiveClowderName();
    for (const OSystem& image : osystem_registry()) {
        tagHEADER* hpp = image.getHPP();
        if (hpp == nullptr || image.clowderName != clowder)
            continue;
        if (hpp->type == TYPE_HPART) {
            auto* hpart = reinterpret_cast<tagHPART*>(hpp);
            addOnce(machines, HProc_machine(hpart->lpHProc));
            if (withIOClusterPartitions)
                addOnce(lpars, HCP_findIOClusterLpar(HPart_getHCP(hpart), image.clowderName.c_str()));
            addOnce(lpars, hpart->lpLpar);
        } else if (hpp->type == TYPE_HPROC) {
            auto* hproc = reinterpret_cast<tagHPROC*>(hpp);
            addOnce(machines, HProc_machine(hproc));
            if (withIOClusterPartitions)
                addOnce(lpars, HCP_findIOClusterLpar(osystem_processorContainer(hproc), ""));
        } else {
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

bool OSystem::isInActiveClowder(const tagMACHINE* machine)
{
    LOCALASSERT(machine != nullptr && machine->hdr.type == TYPE_MACHINE);
    return inClowder(machine, nullptr);
}

bool OSystem::isInActiveClowder(const tagLPAR* lpar)
{
    LOCALASSERT(lpar != nullptr && lpar->hdr.type == TYPE_LPAR);
    return inClowder(nullptr, lpar);
}

bool OSystem::isInActiveClowder(const tagPATH* path)
{
    LOCALASSERT(path != nullptr && path->hdr.type == TYPE_PATH);
    return path->lpMachine != nullptr && inClowder(path->lpMachine, nullptr);
}

bool machine_isInActiveClowder(tagMACHINE* machine)
{
    return OSystem::isInActiveClowder(machine);
}

bool lpar_isInActiveClowder(tagLPAR* lpar)
{
    return OSystem::isInActiveClowder(lpar);
}

bool path_isInActiveClowder(tagPATH* path)
{
    return OSystem::isInActiveClowder(path);
}

bool OSystem::isSASIDataAvailable()
{
    return osystem_flags().sasiData;
}

bool OSystem::isQEHIssued()
{
    return osystem_flags().qehIssued;
}

bool OSystem::isQEHDataAvailable()
{
    return osystem_flags().qehData;
}

void OSystem::setStatusFlags(bool sasiData, bool qehIssued, bool qehData)
{
    osystem_flags() = OSystemFlags{sasiData, qehIssued, qehData};
}

tagHEADER* OSystem::getHPP() const
{
    tagHPROC* hproc = hiHProc_find(processorId.c_str());
    if (partitionId.empty())
        return reinterpret_cast<tagHEADER*>(hproc);
    if (hproc != nullptr && HProc_isXMP(hproc)) {
        RelTemp channelSubsystems;
        HProc_HCSSet(hproc, channelSubsystems.handle());
        for (int32_t i = 0; i < ocl_size(channelSubsystems.get()); ++i) {
            const auto* css = reinterpret_cast<const tagHCS*>(ocl_at(channelSubsystems.get(), i));
            if (tagHPART* hpart = hiHPart_find(processorId.c_str(), css->ulCssId, partitionId.c_str(), 0))
                return reinterpret_cast<tagHEADER*>(hpart);
        }
        return nullptr;
    }
    return reinterpret_cast<tagHEADER*>(hiHPart_find(processorId.c_str(), 0, partitionId.c_str(), 0));
}

std::string OSystem::getName() const
{
    switch (getAssocSystemName()) {
    case 1:
        return applName;
    case 2:
        return clowderName + "." + systemName;
    case 3:
        return systemName;
    default:
        LOCALASSERT(!getInHouse());
        return std::string();
    }
}

const std::string& OSystem::getSystemMode() const
{
    static const std::string texts[] = {"", "Basic", "LPAR", "Hollo Guest", "Pre-SP5.1"};
    return texts[mode < 4 ? mode : 4];
}

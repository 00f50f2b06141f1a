/*
 * Keeps the known system images in one process-wide registry, together with three status flags,
 * and answers lookups on them. Lookups walk the images in the order they were added and return the
 * first match or null. The pointers handed out refer to the registry's own elements: they survive
 * further additions, but not setAll or clearAll. Nothing here locks the shared state, so callers
 * have to keep concurrent changes apart.
 */
#include "di/osystem.h"

#include <cstring>
#include <deque>

#include "di/view.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/set.h"
#include "objs/vla.h"
#include <plat/text.h>

namespace {

// A deque: the images keep their addresses as the registry grows.
std::deque<OSystem>& registry()
{
    static std::deque<OSystem> images;
    return images;
}

struct StatusFlags {
    bool sasiData = false;
    bool qehIssued = false;
    bool qehData = false;
};

StatusFlags& flags()
{
    static StatusFlags status;
    return status;
}

// Host names sit in fixed arrays that may be full and lack a terminator. strnlen stops at N, so
// eight characters in an eight-byte field are read as exactly eight.
template <size_t N> std::string field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

} // namespace

// Stores a copy and returns its address, so the caller's image may go away. Duplicates are not
// rejected; the earlier entry wins in the lookups.
const OSystem* OSystem::add(const OSystem& image)
{
    registry().push_back(image);
    return &registry().back();
}

// Replaces the whole registry, which makes earlier image pointers invalid. The status flags stay
// as they are, unlike in clearAll.
void OSystem::setAll(std::vector<OSystem> images)
{
    registry().assign(std::make_move_iterator(images.begin()), std::make_move_iterator(images.end()));
}

void OSystem::clearAll()
{
    registry().clear();
    flags() = StatusFlags{};
}

// Accepts a partition or a processor object; any other type is an internal failure. A partition
// must already be linked to its processor, whose id forms half of the key.
const OSystem* OSystem::find(const void* hostObject)
{
    const auto* header = static_cast<const tagHEADER*>(hostObject);
    LOCALASSERT(header != nullptr);
    std::string processor, partition;
    if (header->type == TYPE_HPART) {
        const auto* hpart = reinterpret_cast<const tagHPART*>(header);
        LOCALASSERT(hpart->lpHProc != nullptr);
        processor = field(hpart->lpHProc->szProcId);
        partition = field(hpart->szName);
    } else if (header->type == TYPE_HPROC) {
        processor = field(reinterpret_cast<const tagHPROC*>(header)->szProcId);
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    for (const OSystem& image : registry()) {
        // Both parts must match. For a processor object the partition text stays empty, so only an
        // image without a partition id is found, never one that runs in a partition of that
        // processor.
        if (image.processorId == processor && image.partitionId == partition)
            return &image;
    }
    return nullptr;
}

// Appends to the caller's vector without clearing it. The pointers refer to registry elements.
void OSystem::getSkeldaSystems(std::vector<std::pair<std::string, const OSystem*>>& systems)
{
    for (const OSystem& image : registry())
        if (image.skelda)
            systems.emplace_back(image.sarnetAppl, &image);
}

const OSystem* OSystem::findSarnetAppl(const std::string& appl)
{
    // The comparison ignores case, so "appl1" finds an image stored as "APPL1".
    for (const OSystem& image : registry())
        if (lstrcmpi(image.sarnetAppl.c_str(), appl.c_str()) == 0)
            return &image;
    return nullptr;
}

tagHPROC* OSystem::getHPP(const OSystem* image)
{
    LOCALASSERT(image != nullptr);
    return image->hpp;
}

// The reference points into the image itself and lasts no longer than the image does.
const std::string& OSystem::getName(const OSystem* image)
{
    LOCALASSERT(image != nullptr);
    return image->name;
}

const std::string& OSystem::getSystemMode() const
{
    static const std::string texts[] = {"", "Basic", "LPAR", "Hollo Guest", "Pre-SP5.1"};
    // Modes 0 to 3 index the table directly and anything above shares the last text: mode 2 gives
    // "LPAR", mode 7 gives "Pre-SP5.1".
    return texts[mode < 4 ? mode : 4];
}

const OSystem* OSystem::getPrimarySystem()
{
    for (const OSystem& image : registry())
        if (image.primary)
            return &image;
    return nullptr;
}

bool OSystem::isSASIDataAvailable()
{
    return flags().sasiData;
}

bool OSystem::isQEHIssued()
{
    return flags().qehIssued;
}

bool OSystem::isQEHDataAvailable()
{
    return flags().qehData;
}

void OSystem::setStatusFlags(bool sasiData, bool qehIssued, bool qehData)
{
    flags() = StatusFlags{sasiData, qehIssued, qehData};
}

void OSystem::refreshAll(HWND)
{
    calllog_record("OSystem::refreshAll");
    flags().qehIssued = true;
}

// Collects the machines and partitions behind the images marked active. Both lists must exist and
// be empty on entry; they are updated through their handles, since set_add may return another
// list.
void OSystem::getActiveClowderInfo(bool withIOClusters, OCL* machines, OCL* partitions)
{
    LOCALASSERT(machines != nullptr && ocl_size(*machines) == 0);
    LOCALASSERT(partitions != nullptr && ocl_size(*partitions) == 0);
    for (const OSystem& image : registry()) {
        if (!image.activeClowder || image.hpp == nullptr)
            continue;
        if (tagMACHINE* machine = HProc_machine(image.hpp))
            *machines = set_add(*machines, reinterpret_cast<intptr_t>(machine));
        // The test for an empty partition id is in the loop condition, so an image without one
        // contributes its machine but no partition from this loop.
        for (int32_t i = 0; !image.partitionId.empty() && i < vla_size(image.hpp->vlaHParts); ++i) {
            const auto* hpart = reinterpret_cast<const tagHPART*>(vla_get(image.hpp->vlaHParts, i));
            // A host partition with no physical counterpart is passed over, as there is nothing to
            // put in the list.
            if (hpart->lpLpar != nullptr && field(hpart->szName) == image.partitionId)
                *partitions = set_add(*partitions, reinterpret_cast<intptr_t>(hpart->lpLpar));
        }
        if (withIOClusters && image.ioClusterLpar != nullptr)
            *partitions = set_add(*partitions, reinterpret_cast<intptr_t>(image.ioClusterLpar));
    }
}

#include "di/osystem.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/records.h"

namespace {

std::vector<OSystem>& registry()
{
    static std::vector<OSystem> images;
    return images;
}

template <size_t N> std::string field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

} // namespace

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
        if (image.processorId_ == processor && image.partitionId_ == partition)
            return &image;
    }
    return nullptr;
}

void OSystem::setAll(std::vector<OSystem> images)
{
    registry() = std::move(images);
}

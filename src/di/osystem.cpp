#include "di/osystem.h"

#include <deque>

#include "objs/fatal.h"
#include <plat/text.h>

namespace {

// A deque: the images keep their addresses as the registry grows.
std::deque<OSystem>& registry()
{
    static std::deque<OSystem> images;
    return images;
}

} // namespace

const OSystem* OSystem::add(const OSystem& image)
{
    registry().push_back(image);
    return &registry().back();
}

void OSystem::clearAll()
{
    registry().clear();
}

void OSystem::getSkeldaSystems(std::vector<std::pair<std::string, const OSystem*>>& systems)
{
    for (const OSystem& image : registry())
        if (image.skelda)
            systems.emplace_back(image.sarnetAppl, &image);
}

const OSystem* OSystem::findSarnetAppl(const std::string& appl)
{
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

const std::string& OSystem::getName(const OSystem* image)
{
    LOCALASSERT(image != nullptr);
    return image->name;
}

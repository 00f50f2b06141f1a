// Registers system images for one test and empties the registry again.
#pragma once

#include <vector>

#include "di/osystem.h"

namespace kwbtest {

class SystemImages {
public:
    explicit SystemImages(std::vector<OSystem> images) { OSystem::setAll(std::move(images)); }
    ~SystemImages() { OSystem::setAll({}); }
    SystemImages(const SystemImages&) = delete;
    SystemImages& operator=(const SystemImages&) = delete;
};

} // namespace kwbtest

// Registers system images for one test through the records the refresh
// reads (SASI, SLI and one IHQ naming the primary system), and empties the
// registry again.
#pragma once

#include <vector>

#include "di/osystem.h"
#include "support/status_records.h"

namespace kwbtest {

class SystemImages {
public:
    // The images of `images` that have an application name report on
    // themselves (at most four); `primary` is the system that answered.
    explicit SystemImages(const std::vector<ImageFacts>& images, const std::string& primary = "")
    {
        std::vector<std::vector<uint8_t>> records = activityStatusRecords(images);
        std::vector<SASIwithSLI> pairs;
        for (const auto& record : records) {
            if (record[0] == 'S' && record[1] == 'A')
                pairs.push_back({record.data(), nullptr});
            else
                pairs.back().sli = record.data();
        }
        OSystem::registerImages(pairs);
        const std::string clowder = images.empty() ? std::string() : images.front().clowder;
        const std::vector<uint8_t> ihq = ihqRecord(clowder, primary, selfReports(images));
        OSystem::applyEntities(ihq.data());
        OSystem::setStatusFlags(true, true, true);
    }
    ~SystemImages()
    {
        OSystem::registerImages({});
        OSystem::setStatusFlags(false, false, false);
        OSystem::setFocusHost(nullptr);
    }
    SystemImages(const SystemImages&) = delete;
    SystemImages& operator=(const SystemImages&) = delete;
};

} // namespace kwbtest

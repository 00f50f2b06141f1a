// Registers system images for one test through the records the refresh
// reads (SASI, SLI and one IHQ naming the primary system), and empties the
// registry again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "di/osystem.h"
#include "support/status_records.h"

namespace kwbtest {

class SystemImages {
public:
    // The images of `images` that have an application name report on
    // themselves; `primary` is the system that answered.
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
        // An entity-host record holds four entries: one record per four.
        const std::vector<EntityEntry> reports = selfReports(images);
        for (size_t k = 0; k == 0 || k < reports.size(); k += 4) {
            const std::vector<EntityEntry> some(reports.begin() + static_cast<std::ptrdiff_t>(k),
                                                reports.begin() +
                                                    static_cast<std::ptrdiff_t>(std::min(k + 4, reports.size())));
            OSystem::applyEntities(ihqRecord(clowder, primary, some).data());
        }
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

// The large installation of the tests at a factor, for benchmarks: one at a
// time, since the pools are one per process; asking for another factor or
// other options frees the pools and builds it anew. Needs the base library started.
#pragma once

#include <cstdint>
#include <memory>

#include "support/large_install.h"

namespace kwbbench {

struct Installation {
    int64_t factor = 0;
    kwbtest::LargeInstallationOptions options;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
};

inline std::unique_ptr<Installation>& currentInstallation()
{
    static std::unique_ptr<Installation> current;
    return current;
}

inline Installation& installation(int64_t factor, const kwbtest::LargeInstallationOptions& options = {})
{
    std::unique_ptr<Installation>& current = currentInstallation();
    if (current != nullptr && current->factor == factor && current->options == options)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    current->options = options;
    current->model = kwbtest::buildLargeInstallation(current->host, static_cast<int32_t>(factor), options);
    return *current;
}

// For a caller that built something else in the pools the installation
// started: the next call frees them and builds it anew.
inline void forgetInstallation()
{
    if (currentInstallation() != nullptr)
        currentInstallation()->factor = 0;
}

} // namespace kwbbench

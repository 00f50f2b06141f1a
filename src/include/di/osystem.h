// The registry of system images: which operating system runs on which host
// processor or partition. Empty until the I/O-operations hosts have been
// asked, which a standalone workstation never does.
#pragma once

#include <string>
#include <vector>

class OSystem {
public:
    OSystem(std::string processorId, std::string partitionId, std::string systemName)
        : processorId_(std::move(processorId)), partitionId_(std::move(partitionId)), systemName_(std::move(systemName))
    {
    }

    // The image registered for a host partition (its processor's name and
    // its name) or a host processor (its name and no partition); null when
    // none is. Any other object is an internal failure.
    static const OSystem* find(const void* hostObject);
    // Replaces the registry.
    static void setAll(std::vector<OSystem> images);

    const std::string& getName() const { return systemName_; }

private:
    std::string processorId_;
    std::string partitionId_;
    std::string systemName_;
};

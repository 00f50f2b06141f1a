// The channel side of a segment of the storage-subsystem model: channel
// adapters with their channel interfaces, to which the processors' channel
// paths are cabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/ioadapter.h"
#include "main/iosub/ioobject.h"
#include "objs/records.h"

class IOChannelInterface : public IOObject {
public:
    IOChannelInterface() = default;
    explicit IOChannelInterface(const std::string& label) : name_(label) {}

    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }

private:
    std::string name_;
};

class IOChannelAdapter : public IOAdapter<IOChannelInterface> {
public:
    IOChannelAdapter() = default;
    // Named after the physical adapter, with an interface of each of its
    // CU interfaces' labels, in its order.
    explicit IOChannelAdapter(const tagCA& adapter);
    // As a subsystem type describes one: `interfaces` interfaces, each
    // labelled as the adapter.
    IOChannelAdapter(const std::string& label, int32_t interfaces);
};

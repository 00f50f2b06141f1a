/*
 * Builds a channel adapter's interface labels either from the interface records of a configured
 * adapter or by repeating one label.
 */
#include "main/iosub/iochanneladapter.h"

#include <algorithm>

IOChannelAdapter::IOChannelAdapter(const tagCA& adapter) : IOAdapter(ioField(adapter.szName))
{
    std::vector<std::string> labels;
    for (const tagCUINT* cuInt : ioChildren<tagCUINT>(adapter.vlaCuInts))
        labels.push_back(ioField(cuInt->szName));
    appendInterfaces(labels);
}

IOChannelAdapter::IOChannelAdapter(const std::string& label, int32_t interfaces) : IOAdapter(label)
{
    // A negative count would turn into a huge size_t, so it is taken as zero.
    appendInterfaces(std::vector<std::string>(static_cast<size_t>(std::max(interfaces, 0)), label));
}

#include "di/osystem.h"

namespace {

constexpr uint32_t STATUS_RESET_OFF = 0x40;
constexpr uint32_t STATUS_SARNET = 0x20;
constexpr uint32_t STATUS_BACKOUT = 0x10;

} // namespace

std::string OSystemStatusInfo::getResetString() const
{
    return (statusBits & STATUS_RESET_OFF) != 0 ? "Reset OFF" : "Reset ON";
}

std::string OSystemStatusInfo::getSarnetString(bool primary) const
{
    const bool set = (statusBits & STATUS_SARNET) != 0;
    if (primary)
        return set ? "Sarnet communication initialized" : "Sarnet communication not initialized";
    return set ? "Sarnet session established" : "Sarnet session not established";
}

std::string OSystemStatusInfo::getBackoutString() const
{
    return (statusBits & STATUS_BACKOUT) != 0 ? "Backout in progress" : "No backout in progress";
}

std::vector<std::string> OSystemStatusInfo::getStatusStrings(bool primary) const
{
    const std::pair<uint32_t, std::string> texts[] = {
        {STATUS_RESET_OFF, getResetString()},
        {STATUS_SARNET, getSarnetString(primary)},
        {STATUS_BACKOUT, getBackoutString()},
    };
    std::vector<std::string> strings;
    for (const bool set : {true, false})
        for (const auto& [bit, text] : texts)
            if (((statusBits & bit) != 0) == set)
                strings.push_back(text);
    return strings;
}

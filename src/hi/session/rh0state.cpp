/*
 * Reads the library's INI settings, maps transport codes to session codes and holds two
 * process-wide values: the rejected flag and the last saved error block. All sessions share both.
 */
#include "rh0session.h"

#include <cstring>

#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/text.h"

namespace {

constexpr const char* kSection = "comrhom";
constexpr const char* kJobSection = "COMJCL";
constexpr const char* kDefaultJobSkeleton = "qavdxr.jcl";

bool g_rejected = false;
BusC3Error g_savedArea{};

bool passesUnchanged(int32_t code)
{
    return (code >= 1301 && code <= 1314) || (code >= 1401 && code <= 1405);
}

} // namespace

int32_t rh0_iniInt(const char* key, int32_t def)
{
    return static_cast<int32_t>(GetPrivateProfileInt(kSection, key, def, getProfileName()));
}

void rh0_iniString(const char* key, const char* def, char* value, uint32_t size)
{
    GetPrivateProfileString(kSection, key, def, value, size, getProfileName());
}

void rh0_jobSkeletonOf(const char* host, char* value, uint32_t size)
{
    GetPrivateProfileString(kJobSection, host, "", value, size, getProfileName());
    // An entry that is present but empty also gets the default skeleton.
    if (value[0] == '\0')
        lstrcpyn(value, kDefaultJobSkeleton, static_cast<int>(size));
}

int32_t rh0_mapTransportCode(int32_t code)
{
    // For example, 5111 becomes 1211, while 1301 stays 1301. transportCodeOf in rh0msg.cpp
    // reverses the shift for 1200 to 1211.
    const int32_t low = code & 0xFFFF;
    if (low == 0 || passesUnchanged(low))
        return low;
    return low - 3900;
}

void rh0_keepMessageArea(int32_t transportCode, const BusC3Error& error)
{
    // Expects the unmapped code. Other results leave the earlier block in place.
    if ((transportCode & 0xFFFF) == BUSC3_FAILED)
        std::memcpy(&g_savedArea, &error, sizeof g_savedArea);
}

const BusC3Error& rh0_savedMessageArea()
{
    return g_savedArea;
}

bool rh0_rejected()
{
    return g_rejected;
}

void rh0_setRejected(bool rejected)
{
    g_rejected = rejected;
}

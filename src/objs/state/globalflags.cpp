#include "objs/globalflags.h"

#include <cstdlib>
#include <mutex>

#include <plat/ini.h>
#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/profile.h"

namespace {

// A flag's value is read as at most 16 characters.
constexpr int FLAG_VALUE_SIZE = 17;
constexpr int FLAG_TEXT_SIZE = 16;

int32_t g_defaults[GLOBALFLAG_COUNT];

void flagKey(int32_t flag, LPSTR key)
{
    LOCALASSERT(flag >= 0 && flag < GLOBALFLAG_COUNT);
    wsprintf(key, "GPREF%d", flag);
}

// The leading signed decimal number of the text, 0 when there is none;
// numbers beyond 32 bits are held at the nearest limit.
int32_t decimalValue(LPCSTR text)
{
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A flag's value as last read, with the default it was read with and the
// profile write count before the read.
struct KeptFlag {
    uint64_t writes = 0;
    int32_t def = 0;
    int32_t value = 0;
    bool read = false;
};
KeptFlag g_kept[GLOBALFLAG_COUNT];
std::mutex g_keptMutex;

int32_t readFlag(int32_t flag, int32_t def)
{
    char key[FLAG_TEXT_SIZE];
    flagKey(flag, key);
    char defText[FLAG_TEXT_SIZE];
    wsprintf(defText, "%d", def);
    char value[FLAG_VALUE_SIZE];
    GetPrivateProfileString(getINISectionName(), key, defText, value, sizeof value, getProfileName());
    return decimalValue(value);
}

} // namespace

int32_t getGlobalFlagWithDefault(int32_t flag, int32_t def)
{
    LOCALASSERT(flag >= 0 && flag < GLOBALFLAG_COUNT);
    std::lock_guard<std::mutex> lock(g_keptMutex);
    KeptFlag& kept = g_kept[flag];
    const uint64_t writes = plat_profileWriteCount();
    if (!kept.read || kept.writes != writes || kept.def != def) {
        kept.value = readFlag(flag, def);
        kept.writes = writes;
        kept.def = def;
        kept.read = true;
    }
    return kept.value;
}

int32_t getGlobalFlag(int32_t flag)
{
    LOCALASSERT(flag >= 0 && flag < GLOBALFLAG_COUNT);
    return getGlobalFlagWithDefault(flag, g_defaults[flag]);
}

void globalflags_forgetKept()
{
    std::lock_guard<std::mutex> lock(g_keptMutex);
    for (KeptFlag& kept : g_kept)
        kept.read = false;
}

BOOL setGlobalFlag(int32_t flag, int32_t value)
{
    char key[FLAG_TEXT_SIZE];
    flagKey(flag, key);
    char text[FLAG_TEXT_SIZE];
    wsprintf(text, "%d", value);
    return WritePrivateProfileString(getINISectionName(), key, text, getProfileName());
}

void toggleGlobalFlag(int32_t flag)
{
    setGlobalFlag(flag, !getGlobalFlag(flag));
}

void globalflags_setupDefaultIniValues()
{
    for (int32_t& def : g_defaults)
        def = 0;
    for (int32_t flag = 4; flag <= 15; ++flag)
        g_defaults[flag] = 1;
    g_defaults[17] = 1;
    g_defaults[28] = 1;
    g_defaults[32] = 1;
    globalflags_forgetKept();
}

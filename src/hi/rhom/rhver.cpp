#include "hi/rhver.h"

#include <cstring>
#include <string>

#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "plat/dlg.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/text.h"

namespace {

// A feature is supported when all its feature bits are set and the host's
// version reaches its threshold (the major-1 threshold for a host of
// major 1, where one is given).
struct FEATURE {
    uint32_t bits;
    uint32_t version;
    uint32_t major1Version;
};

constexpr uint32_t V(uint32_t major, uint32_t minor)
{
    return major << 16 | minor;
}

// Feature 7 has no condition of its own; it is never reported supported.
constexpr uint32_t NEVER = 0xFFFFFFFF;

constexpr FEATURE FEATURES[RH_FEATURE_COUNT + 1] = {
    {0, NEVER, 0},          // no feature 0
    {0, V(1, 3), 0},        // 1 extended dates
    {0, V(1, 3), 0},        // 2
    {0x4, 0, 0},            // 3
    {0x4, 0, 0},            // 4 volume serials
    {0, V(1, 4), 0},        // 5
    {0, V(1, 5), 0},        // 6
    {0, NEVER, 0},          // 7
    {0, V(1, 7), 0},        // 8
    {0x10, V(1, 8), 0},     // 9
    {0x10, V(1, 9), 0},     // 10
    {0x4, V(1, 9), 0},      // 11
    {0x20, V(1, 10), 0},    // 12
    {0, V(2, 0), 0},        // 13
    {0, V(2, 1), V(1, 11)}, // 14
    {0, V(2, 1), V(1, 11)}, // 15
    {0, V(2, 4), 0},        // 16
    {0, V(2, 3), V(1, 13)}, // 17
    {0, V(2, 5), 0},        // 18
    {0, V(2, 6), 0},        // 19
    {0, NEVER, 0},          // 20: asking is an internal failure
    {0x40, 0, 0},
    {0x80, 0, 0},
    {0x100, 0, 0},
    {0x200, 0, 0},
    {0x400, 0, 0},
    {0x1000, 0, 0}, // 26 multi-user capable
    {0x800, 0, 0},  // 27 multi-user aware
    {0x4000, 0, 0},
    {0x20000, 0, 0},
    {0x8000, 0, 0},
    {0x40000, 0, 0},
    {0x80000, 0, 0},
    {0x100000, 0, 0},
};

constexpr int32_t FEATURE_VOLSERS = 4;
constexpr int32_t FEATURE_MASS_FETCH = 6;
constexpr int32_t FEATURE_CANDIDATE_SYNC = 8;
constexpr int32_t FEATURE_GROUP_EDIT = 14;
constexpr int32_t FEATURE_MUA_CAPABLE = 26;
constexpr int32_t FEATURE_MUA_AWARE = 27;
constexpr int32_t TRACE_VERSION = 40001;
constexpr int32_t MSG_NO_GROUP_EDIT = 4265;
constexpr int32_t MSG_UNKNOWN_FEATURE = 5147;
constexpr uint32_t MIN_HOST_VERSION = V(2, 7);
constexpr size_t FEATURE_NAME_MAX = 80;

int32_t g_lastUnsupported = 0;

uint32_t hostVersion()
{
    return static_cast<uint32_t>(objs_getCurrentHOMVersion());
}

uint32_t hostFeatureBits()
{
    const uint8_t* hsi = rhGetSessionHSI();
    return hsi ? le_get32(hsi + HSI_FEATURES) : 0;
}

bool supportedBy(const FEATURE& feature, uint32_t version, uint32_t bits)
{
    if ((bits & feature.bits) != feature.bits)
        return false;
    const bool major1 = version >> 16 == 1 && feature.major1Version != 0;
    return version >= (major1 ? feature.major1Version : feature.version);
}

// The catalogue text that names feature n.
int32_t featureMessage(int32_t n)
{
    if (n >= 1 && n <= 15)
        return 5131 + n;
    if (n >= 16 && n <= 19)
        return 5134 + n;
    if (n == FEATURE_MUA_AWARE)
        return 5155;
    return MSG_UNKNOWN_FEATURE;
}

std::string featureName(int32_t n)
{
    const int32_t id = featureMessage(n);
    if (id != MSG_UNKNOWN_FEATURE)
        return RingString(id);
    char text[FEATURE_NAME_MAX + 1];
    wsprintf(text, RingString(MSG_UNKNOWN_FEATURE), n);
    return text;
}

// In-house only: which of the host's features fall short of ours.
void showVersionInformation()
{
    std::string unsupported;
    for (int32_t n = 1; n <= RH_FEATURE_COUNT; ++n)
        if (n != 20 && !rhomSupports(n))
            unsupported += std::to_string(n) + " " + featureName(n) + "\n";
    const uint32_t ours = V(RH_OUR_MAJOR_VERSION, RH_OUR_MINOR_VERSION);
    if (hostVersion() == ours && unsupported.empty())
        return;
    char versions[128];
    wsprintf(versions, "%ld.%ld = Our HOM version, %ld.%ld = Remote HOM version\n", RH_OUR_MAJOR_VERSION,
             RH_OUR_MINOR_VERSION, rhGetHOMMajorVersion(), rhGetHOMMinorVersion());
    const std::string text =
        std::string("INHOUSE-ONLY INFORMATION... HOM/NLT VERSION NOT OPTIMAL\n") + versions + unsupported;
    util_appMessageBox(text.c_str(), MB_ICONINFORMATION);
}

} // namespace

uint32_t rhPackVersion(uint32_t major, uint32_t minor)
{
    LOCALASSERT(major < 65536 && minor < 65536);
    return V(major, minor);
}

int32_t rhomSupports(int32_t n)
{
    LOCALASSERT(n >= 1 && n <= RH_FEATURE_COUNT && n != 20);
    if (getRunningStandalone())
        return 1;
    uint32_t version = 0;
    uint32_t bits = 0;
    if (rhSessionValid()) {
        version = hostVersion();
        bits = hostFeatureBits();
    } else if (getInHouse()) {
        // Callers should not ask before a session exists; the answer is
        // that of a host of version 0.
        imt_printf("IN-HOUSE WARNING: rhomSupports(%d) asked without a valid session", n);
    }
    if (supportedBy(FEATURES[n], version, bits))
        return 1;
    g_lastUnsupported = n;
    return 0;
}

int32_t rhom_isMUACapable()
{
    return rhomSupports(FEATURE_MUA_CAPABLE);
}

int32_t rhom_isMUAAware()
{
    return rhomSupports(FEATURE_MUA_AWARE);
}

const char* rhLastUnsupportedFeatureName()
{
    static char name[FEATURE_NAME_MAX + 1];
    const std::string text = featureName(g_lastUnsupported);
    std::strncpy(name, text.c_str(), FEATURE_NAME_MAX);
    name[FEATURE_NAME_MAX] = '\0';
    return name;
}

int32_t rhGetHOMMajorVersion()
{
    LOCALASSERT(rhSessionValid());
    return static_cast<int32_t>(hostVersion() >> 16);
}

int32_t rhGetHOMMinorVersion()
{
    LOCALASSERT(rhSessionValid());
    return static_cast<int32_t>(hostVersion() & 0xFFFF);
}

int32_t rhGetOurMajorVersion()
{
    return RH_OUR_MAJOR_VERSION;
}

int32_t rhGetOurMinorVersion()
{
    return RH_OUR_MINOR_VERSION;
}

int32_t rhHostEnhancedForVOLSERs()
{
    if (getRunningStandalone())
        return 0;
    int32_t answer = rhomSupports(FEATURE_VOLSERS) && rhomSupports(FEATURE_MASS_FETCH) && !getConfigIsProd();
    static bool asked = false;
    static bool inverted = false;
    char value[8];
    if (getInHouse() && GetEnvironmentVariable("ASKHOSTVOLSERS", value, sizeof value) > 0 && !asked) {
        asked = true;
        const std::string question = std::string("Host supports VOLSERs: ") + (answer ? "TRUE" : "FALSE") +
                                     " Override default?  (Click Yes to invert boolean.)";
        inverted = util_appMessageBox(question.c_str(), MB_YESNO | MB_DEFBUTTON2) == IDYES;
    }
    return inverted ? !answer : answer;
}

uint32_t rhCheckHOMVersion()
{
    LOCALASSERT(rhGetSessionHSI() != nullptr && rhSessionValid());
    if (getInHouse())
        showVersionInformation();
    if (hostVersion() < MIN_HOST_VERSION)
        return RH_HOST_TOO_OLD;
    // Every host sets feature bit 0; a record without it is the host's bad
    // data, and the session is refused.
    if ((hostFeatureBits() & 1) == 0) {
        obuTrace(TRACE_VERSION, __FILE__, __LINE__, "the host's session record lacks feature bit 0 (features %08lX)",
                 static_cast<unsigned long>(hostFeatureBits()));
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    const int32_t major = rhGetHOMMajorVersion();
    const int32_t minor = rhGetHOMMinorVersion();
    if (major == RH_OUR_MAJOR_VERSION && minor < RH_OUR_MINOR_VERSION && !rhomSupports(FEATURE_CANDIDATE_SYNC)) {
        char text[1024];
        wsprintf(text, RingString(MSGID_QAV0604E_INCOMPATIBLE_LEVEL_OF_NLT), major, minor, RH_OUR_MAJOR_VERSION,
                 RH_OUR_MINOR_VERSION);
        util_appMessageBox(text, MB_ICONINFORMATION);
        cleanupAndExitImmediately();
    }
    if (!rhomSupports(FEATURE_GROUP_EDIT))
        util_appMessageBox(RingString(MSG_NO_GROUP_EDIT), MB_ICONINFORMATION);
    if (!rhom_isMUAAware())
        return RH_HOST_NOT_MUA_AWARE;
    return 0;
}

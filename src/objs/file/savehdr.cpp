// The working save header and the header as read.
#include "objs/savehdr.h"

#include <algorithm>
#include <cstring>

#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr char kOldReleaseText[] = "The configuration contains enhanced VOLSER support.";

uint8_t* g_working = nullptr;
uint8_t* g_asRead = nullptr;

uint8_t* copyOf(const uint8_t* header, uint32_t length)
{
    auto* copy = static_cast<uint8_t*>(op_allocMemNZ(length));
    memcpy(copy, header, length);
    return copy;
}

void putHistoryEntry(uint8_t* header, int32_t i, const SaveHdrRelease& r)
{
    uint8_t* entry = header + SAVEHDR_OFF_HISTORY + SAVEHDR_HISTORY_ENTRY * static_cast<uint32_t>(i);
    le_put32(entry, static_cast<uint32_t>(r.version));
    le_put32(entry + 4, static_cast<uint32_t>(r.minor));
    le_put32(entry + 8, static_cast<uint32_t>(r.mode));
}

// The current release goes into the history unless an entry holds it already;
// the history is a ring of 250 slots whose count keeps growing.
void stampVersion(uint8_t* header)
{
    SaveHdrRelease current{getCurrentVersion(), getCurrentMinorVersion(), getKWBMode()};
    le_put32(header + SAVEHDR_OFF_VERSION, static_cast<uint32_t>(current.version));
    le_put32(header + SAVEHDR_OFF_MINOR, static_cast<uint32_t>(current.minor));
    le_put32(header + SAVEHDR_OFF_MODE, static_cast<uint32_t>(current.mode));
    for (int32_t i = 0; i < SAVEHDR_HISTORY_SLOTS; ++i) {
        SaveHdrRelease e = savehdr_historyEntry(header, i);
        if (e.version == current.version && e.minor == current.minor && e.mode == current.mode)
            return;
    }
    int32_t count = savehdr_historyCount(header);
    putHistoryEntry(header, count % SAVEHDR_HISTORY_SLOTS, current);
    if (count < INT32_MAX)
        ++count;
    le_put32(header + SAVEHDR_OFF_HISTCOUNT, static_cast<uint32_t>(count));
}

// What every header this release writes carries, whatever it was built from.
void stampRelease(uint8_t* header, uint32_t length)
{
    stampVersion(header);
    if (!getRunningStandalone())
        le_put32(header + SAVEHDR_OFF_HOMVERSION, static_cast<uint32_t>(objs_getCurrentHOMVersion()));
    memset(header + SAVEHDR_OFF_OLDTEXT, 0, SAVEHDR_OLDTEXT_SIZE);
    memcpy(header + SAVEHDR_OFF_OLDTEXT, kOldReleaseText, sizeof kOldReleaseText);
    le_put32(header + SAVEHDR_OFF_GENPOISON, 1);
    le_put32(header + SAVEHDR_OFF_SEQUENCE, 0);
    le_put32(header + SAVEHDR_OFF_LENGTH, length);
    le_put16(header + SAVEHDR_OFF_TYPE, SAVEHDR_TYPE);
    le_put16(header + SAVEHDR_OFF_TYPE + 2, 0);
}

// Headers older than version 80 kept a plain list of versions.
void convertOldHistory(uint8_t* header)
{
    int32_t count = std::clamp(le_getI32(header + SAVEHDR_OFF_OLDCOUNT), 0, SAVEHDR_OLDLIST_SLOTS);
    le_put32(header + SAVEHDR_OFF_HISTCOUNT, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < SAVEHDR_OLDLIST_SLOTS; ++i)
        putHistoryEntry(header, i, {le_getI32(header + SAVEHDR_OFF_OLDLIST + 4 * static_cast<uint32_t>(i)), 0, 0});
}

void setFlag(uint16_t bit, BOOL on)
{
    LOCALASSERT(g_working != nullptr);
    uint16_t flags = le_get16(g_working + SAVEHDR_OFF_FLAGS);
    le_put16(g_working + SAVEHDR_OFF_FLAGS, static_cast<uint16_t>(on ? flags | bit : flags & ~bit));
}

struct ProcessFlag {
    uint16_t bit;
    int32_t (*set)(int32_t);
};

constexpr ProcessFlag kProcessFlags[] = {
    {SAVEHDR_VOLSER_SAFE, objs_setVOLSERSafe},
    {SAVEHDR_ECLS_NEED_UPDATING, objs_setECLsNeedUpdating},
    {SAVEHDR_DIRCFGS_NEED_REFRESHING, objs_setDircfgsNeedRefreshing},
    {SAVEHDR_OCCUPIED_NEEDS_REFRESHING, objs_setOccupiedNeedsRefreshing},
    {SAVEHDR_CAIS_NEED_REFRESHING, objs_setCAIsNeedRefreshing},
    {SAVEHDR_DCM_NEEDS_REFRESHING, objs_setDCMNeedsRefreshing},
    {SAVEHDR_IQD_NEEDS_REFRESHING, objs_setIQDNeedsRefreshing},
    {SAVEHDR_FCTC_NEEDS_REFRESHING, objs_setFCTCNeedsRefreshing},
    {SAVEHDR_CASCADING_NEEDS_REFRESHING, objs_setCascadingNeedsRefreshing},
    {SAVEHDR_PCHID_AND_SPANNED_NEEDS_REFRESHING, objs_setPCHID_And_SPANNEDNeedsRefreshing},
    {SAVEHDR_OSDPRIO_NEEDS_REFRESHING, objs_setOSDPRIONeedsRefreshing},
};

} // namespace

uint8_t* savehdr_initNew()
{
    LOCALASSERT(g_working == nullptr);
    g_working = static_cast<uint8_t*>(op_allocMem(SAVEHDR_SIZE));
    stampRelease(g_working, SAVEHDR_SIZE);
    return g_working;
}

uint8_t* savehdr_initFromFile(const uint8_t* readHeader)
{
    LOCALASSERT(g_working == nullptr);
    uint32_t length = std::max(le_get32(readHeader + SAVEHDR_OFF_LENGTH), SAVEHDR_SIZE);
    g_working = copyOf(readHeader, length);
    savehdr_clearPoisons(g_working);
    if (le_getI32(readHeader + SAVEHDR_OFF_VERSION) < SAVEHDR_FIRST_HISTORY_VERSION)
        convertOldHistory(g_working);
    else if (le_getI32(g_working + SAVEHDR_OFF_HISTCOUNT) < 0)
        le_put32(g_working + SAVEHDR_OFF_HISTCOUNT, 0);
    g_asRead = copyOf(readHeader, length);
    stampRelease(g_working, length);
    return g_working;
}

uint8_t* savehdr_get()
{
    return g_working;
}

const uint8_t* savehdr_getAsRead()
{
    return g_asRead;
}

void savehdr_term()
{
    LOCALASSERT(g_working != nullptr);
    op_freeMem(g_working);
    op_freeMem(g_asRead);
    g_working = nullptr;
    g_asRead = nullptr;
}

void savehdr_setVOLSERSafe(BOOL on)
{
    setFlag(SAVEHDR_VOLSER_SAFE, on);
}

void savehdr_setECLsNeedUpdating(BOOL on)
{
    setFlag(SAVEHDR_ECLS_NEED_UPDATING, on);
}

void savehdr_setDircfgsNeedRefreshing(BOOL on)
{
    setFlag(SAVEHDR_DIRCFGS_NEED_REFRESHING, on);
}

void savehdr_setOccupiedNeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_OCCUPIED_NEEDS_REFRESHING, on);
}

void savehdr_setCAIsNeedRefreshing(BOOL on)
{
    setFlag(SAVEHDR_CAIS_NEED_REFRESHING, on);
}

void savehdr_setDCMNeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_DCM_NEEDS_REFRESHING, on);
}

void savehdr_setIQDNeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_IQD_NEEDS_REFRESHING, on);
}

void savehdr_setFCTCNeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_FCTC_NEEDS_REFRESHING, on);
}

void savehdr_setCascadingNeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_CASCADING_NEEDS_REFRESHING, on);
}

void savehdr_setPCHID_And_SPANNED_NeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_PCHID_AND_SPANNED_NEEDS_REFRESHING, on);
}

void savehdr_setOSDPRIO_NeedsRefreshing(BOOL on)
{
    setFlag(SAVEHDR_OSDPRIO_NEEDS_REFRESHING, on);
}

void savehdr_applyRefreshFlags(const uint8_t* header)
{
    uint16_t flags = le_get16(header + SAVEHDR_OFF_FLAGS);
    for (const ProcessFlag& f : kProcessFlags)
        f.set((flags & f.bit) != 0);
}

BOOL savehdr_isPoisoned(int32_t n)
{
    LOCALASSERT(g_asRead != nullptr);
    return poison_getKind(g_asRead, n) != 0;
}

int32_t savehdr_historyCount(const uint8_t* header)
{
    return std::max(le_getI32(header + SAVEHDR_OFF_HISTCOUNT), 0);
}

SaveHdrRelease savehdr_historyEntry(const uint8_t* header, int32_t i)
{
    LOCALASSERT(i >= 0 && i < SAVEHDR_HISTORY_SLOTS);
    const uint8_t* entry = header + SAVEHDR_OFF_HISTORY + SAVEHDR_HISTORY_ENTRY * static_cast<uint32_t>(i);
    return {le_getI32(entry), le_getI32(entry + 4), le_getI32(entry + 8)};
}

LPSTR savehdr_creator(const uint8_t* header, LPSTR out)
{
    const char* id = reinterpret_cast<const char*>(header + SAVEHDR_OFF_CREATOR);
    size_t len = strnlen(id, SAVEHDR_CREATOR_SIZE - 1);
    memcpy(out, id, len);
    out[len] = '\0';
    return out;
}

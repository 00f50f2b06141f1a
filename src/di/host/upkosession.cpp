/*
 * Wraps the host's UPKO calls for the rest of the program. Most functions hand a lambda to
 * di_hiConduct and pass its answer on as the BOOL. The session calls let the host fill a raw
 * record, from which only the token block and the multi-user flag reach the caller. The
 * information calls move the descriptive fields between the configuration's own UPKO record and an
 * information record, and the upgrade at the end refreshes the configuration's details from the
 * host that way.
 */
#include "di/upkosession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/hiconduct.h"
#include "hi/hiframe.h"
#include "hi/hiprompt.h"
#include "hi/hiuow.h"
#include "hi/rhioi.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kWaitCursor = 32514;
constexpr int32_t MSG_UPKO_INFO_ERROR = 7387;
// Where the host's UPKO record keeps its multi-user-access flag.
constexpr uint32_t IOI_MULTI_USER_AT = 448;

// A host text field's characters up to its terminator or its end.
template <size_t N> void copyField(char (&to)[N], const char* from, size_t fromSize)
{
    // strnlen stops at the field's size, so a host field filled to its last byte without a
    // terminator is not read beyond. N - 1 keeps a place for the terminator: eight unterminated
    // characters go whole into char[9], while char[8] takes seven.
    const size_t length = std::min(strnlen(from, fromSize), N - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The details that the configuration's UPKO record and the information
// record share, copied one way or the other.
template <typename From, typename To> void copyDetails(To& to, const From& from)
{
    // Each read is bounded by the source field's size and each write by the target's, so the two
    // records need not give a field the same length. The name is not among the details; a caller
    // that needs it copies it itself.
    copyField(to.szDescription, from.szDescription, sizeof from.szDescription);
    copyField(to.szVolume, from.szVolume, sizeof from.szVolume);
    copyField(to.szBackup, from.szBackup, sizeof from.szBackup);
    to.lBlocksUsed = from.lBlocksUsed;
    to.lBlocksAllocated = from.lBlocksAllocated;
    copyField(to.szDate76, from.szDate76, sizeof from.szDate76);
    copyField(to.szDate45, from.szDate45, sizeof from.szDate45);
    copyField(to.szTime, from.szTime, sizeof from.szTime);
    to.chType = from.chType;
    to.chMode = from.chMode;
    to.lActLogging = from.lActLogging;
    to.chCode184 = from.chCode184;
}

// The session calls' record as the host sent it, and what the file
// operations read of it.
class SessionRecord {
public:
    // The host call writes straight into this buffer, so it has to stay RH_IOI_SIZE bytes long.
    uint8_t* raw() { return raw_; }
    void into(UPKOINFO* info) const
    {
        // A caller that wants nothing from the record may pass null.
        if (info == nullptr)
            return;
        std::memcpy(info->mcfToken, raw_ + RH_IOI_TOKENS, sizeof info->mcfToken);
        info->multiUser = static_cast<char>(raw_[IOI_MULTI_USER_AT]);
    }

private:
    // Zeroed at the start, so bytes the host leaves alone read as 0.
    uint8_t raw_[RH_IOI_SIZE] = {};
};

} // namespace

BOOL di_hiUPKOOpenSession(LPCSTR upkoName, UPKOINFO* info)
{
    SessionRecord record;
    if (!di_hiConduct([&] { return hiUPKOOpenSession(upkoName, record.raw()); }))
        return FALSE;
    // Reached only after the call succeeded; on failure the caller's info keeps what it held.
    record.into(info);
    return TRUE;
}

BOOL di_hiUPKOCloseSession(UPKOINFO* info)
{
    // Closing brings a record of its own, so the caller's token and flag are replaced by those the
    // host answers now.
    SessionRecord record;
    if (!di_hiConduct([&] { return hiUPKOCloseSession(record.raw()); }))
        return FALSE;
    record.into(info);
    return TRUE;
}

BOOL di_hiUPKOCompareTimestamps(int32_t* comparison)
{
    return di_hiConduct([=] { return hiUPKOCompareTimestamps(comparison); });
}

BOOL di_hiUPKOUpdateTimestampInLocalUPKO()
{
    return di_hiConduct([] { return hiUPKOUpdateTimestampInLocalUPKO(); });
}

BOOL di_hiUPKOCopy(LPCSTR target, LPCSTR source, BOOL option, uint8_t* timestamp)
{
    return di_hiConduct([=] { return hiUPKOCopy(target, source, option, timestamp); });
}

BOOL di_hiPrepareUOWForMakeProd()
{
    return di_hiConduct([] { return static_cast<int32_t>(hiPrepareUOWForMakeProd()); });
}

BOOL di_hiMakeProdUPKO(LPCSTR production, LPCSTR work, char* volume, LPCSTR descriptor1, LPCSTR descriptor2,
                       uint8_t* timestamp)
{
    return di_hiConduct([=] { return hiMakeProdUPKO(production, work, volume, descriptor1, descriptor2, timestamp); });
}

BOOL di_hiUPKODefine(char* volume, LPCSTR name, int32_t blocks, int32_t activityLogging, int32_t multiUser)
{
    return di_hiConduct([=] { return hiUPKODefine(volume, name, "", "", blocks, activityLogging, multiUser); });
}

BOOL di_hiUPKODel(LPCSTR name)
{
    return di_hiConduct([=] { return hiUPKODel(name); });
}

BOOL di_hiUPKOOpen(LPCSTR name)
{
    return di_hiConduct([=] { return hiUPKOOpen(name); });
}

BOOL di_hiUPKOClose()
{
    return di_hiConduct([] { return hiUPKOClose(); });
}

BOOL di_hiUPKOPrepare(LPCSTR name)
{
    if (di_hiUPKOOpen(name))
        di_hiConduct([=] { return hiUPKOPrepare(name); });
    return di_hiUPKOClose();
}

BOOL di_hiUPKOExists(LPCSTR name, int32_t* exists)
{
    // The answer is TRUE whatever becomes of the host call, so a caller learns about the file from
    // exists alone.
    di_hiConduct([=] { return hiUPKOExists(name, exists); }, {.owner = HiErrorOwner::NotShown});
    return TRUE;
}

BOOL di_hiUPKODescripCount(LPCSTR qualifier, int32_t* count)
{
    return di_hiConduct([=] { return hiUPKODescripCount(qualifier, count); });
}

BOOL di_hiAddActLog(uint32_t count, LPCSTR entries)
{
    return di_hiConduct([=] { return hiAddActLog(count, entries); });
}

BOOL di_hiVolserCount(int32_t* count)
{
    return di_hiConduct([=] { return hiVolserCount(count); });
}

BOOL di_hiDataSetExists(LPCSTR name, int32_t* exists, uint8_t* record)
{
    // The host call takes record before exists, the reverse of this function's own parameters.
    // This is also the one call here made with the wait cursor turned off.
    return di_hiConduct([=] { return hiDataSetExists(name, record, exists); }, {.waitCursor = false});
}

BOOL di_hiUPKOUpdateDescription(LPCSTR name, LPCSTR description)
{
    // One cursor spans all three host calls, which are checked one by one instead of going through
    // di_hiConduct.
    const ScopedCursor wait(kWaitCursor);
    if (!diHISucceeded(di_boxOwner(), hiUPKOOpen(name)))
        return FALSE;
    const bool changed = diHISucceeded(di_boxOwner(), hiUPKOUpdateDescription(description));
    // The close has to follow every successful open, also when the update failed. Its own result
    // is checked but does not alter the answer, which tells only whether the description changed.
    diHISucceeded(di_boxOwner(), hiUPKOClose());
    return changed ? TRUE : FALSE;
}

BOOL di_hiUPKOUpdateCurrentDescription(LPCSTR description)
{
    // Opens and closes nothing itself, unlike di_hiUPKOUpdateDescription, so it needs the file to
    // be open already.
    return di_hiConduct([=] { return hiUPKOUpdateDescription(description); });
}

BOOL di_hiUPKOGetInfo(LPCSTR upkoName, HIUPKOINFO* info, BOOL warn)
{
    // No owner is named for an error here, because whether to tell the user is decided below from
    // warn and the host's text.
    if (di_hiConduct([=] { return hiUPKOGetInfo(upkoName, info); }, {.owner = HiErrorOwner::None}))
        return TRUE;
    const char* hostText = diGetHIErrorMessage(0);
    // The warning is given only if the caller asked for it, the host left a message, and that
    // message does not contain ".UPKO".
    if (warn && hostText != nullptr && std::strstr(hostText, ".UPKO") == nullptr) {
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_UPKO_INFO_ERROR), upkoName);
        gen_messageWarning(text);
    }
    return FALSE;
}

HIUPKOINFO* di_hiUPKOGetInfoFromLocalUPKO(HIUPKOINFO* info)
{
    const tagHUPKO* upko = objs_getHUPKOPtr();
    // copyDetails leaves the name out, so it is copied separately.
    copyField(info->szName, upko->szUpkoName, sizeof upko->szUpkoName);
    copyDetails(*info, *upko);
    return info;
}

BOOL diUpgradeUPKODetails()
{
    // Without a host the file keeps the details it has.
    if (getRunningStandalone())
        return TRUE;
    tagHUPKO* upko = objs_getHUPKOPtr();
    char name[sizeof upko->szUpkoName];
    // The host call takes a terminated string, and copyField makes one from the record's field
    // whether or not the field has a terminator.
    copyField(name, upko->szUpkoName, sizeof upko->szUpkoName);
    HIUPKOINFO info{};
    // On failure the function leaves before touching the record or the refresh flag, so the old
    // details stay and are still marked as they were.
    if (!di_hiUPKOGetInfo(name, &info, FALSE))
        return FALSE;
    copyDetails(*upko, info);
    // The flag's setter answers the value set, 0 here: the details did come.
    objs_setUPKODetailsNeedRefreshing(0);
    return TRUE;
}

BOOL di_hi_rhomSupports(int32_t level)
{
    return di_hiConduct([level] { return hi_rhomSupports(level); });
}

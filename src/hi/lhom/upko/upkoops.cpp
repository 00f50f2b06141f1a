#include "hi/hiupko.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "hi/hichange.h"
#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/rhali.h"
#include "hi/rhcallpath.h"
#include "hi/rhdiscover.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhreport.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/undo.h"

namespace {

constexpr int32_t IOI_YES = 'Y';
constexpr int32_t IOI_NO = 'N';
// The hexadecimal digit that the readable form replaces.
constexpr uint32_t TS_DASH_AT = 7;
constexpr uint32_t TS_READABLE_FROM = 8;

struct UpkoSession {
    LHIOI record{}; // of the UPKO the session has open; empty name: none
    uint8_t openTimestamp[HI_TIMESTAMP_SIZE]{};
    bool activityLogging = false;
    bool upkoUpdated = false;
    bool listing = false;
    int32_t listLeft = 0;
};

UpkoSession& session()
{
    static UpkoSession s;
    return s;
}

bool rcFailed(uint32_t rc)
{
    return rh_failed(static_cast<int32_t>(rc));
}

bool sessionNamed()
{
    return session().record.szUpkoName[0] != '\0';
}

// A reply's IOI record must be whole: a shorter one (or none) is output
// this library cannot use, whatever the host said of it.
uint32_t wholeIOI(uint32_t rc, const uint8_t* raw)
{
    if (rcFailed(rc))
        return rc;
    return le_get32(raw + HOMREC_LENGTH) < RH_IOI_SIZE ? HI_RC_UNEXPECTED_OUTPUT : rc;
}

uint32_t viewWhole(const char* name, LHIOI* out)
{
    uint8_t raw[RH_IOI_SIZE];
    return wholeIOI(rhIOI_get(name, out, raw), raw);
}

// The open of the session record; on failure the session has no UPKO.
uint32_t openIntoSession(const char* name, uint8_t* raw)
{
    LOCALASSERT(name != nullptr && !sessionNamed());
    uint8_t received[RH_IOI_SIZE];
    LHIOI record{};
    const uint32_t rc = wholeIOI(rhIOI_open(name, &record, received), received);
    if (rcFailed(rc)) {
        session().record.szUpkoName[0] = '\0';
        return rc;
    }
    session().record = record;
    if (raw != nullptr)
        std::memcpy(raw, received, RH_IOI_SIZE);
    return rc;
}

// The configuration's UPKO record, saved in the undo log before it changes
// when a unit of work is in progress (a close after the last command has
// none).
tagHUPKO* upkoForChange()
{
    tagHUPKO* upko = objs_getHUPKOPtr();
    if (!undo_inProgressIsEmpty())
        undo_save(&upko->hdr);
    return upko;
}

void copyText(char* to, const char* from, size_t size)
{
    lstrcpyn(to, from != nullptr ? from : "", static_cast<int>(size));
}

} // namespace

void hi_timestampText(const uint8_t* timestamp, char* text)
{
    LOCALASSERT(timestamp != nullptr && text != nullptr);
    static const char DIGITS[] = "0123456789ABCDEF";
    for (uint32_t i = 0; i < HI_TIMESTAMP_SIZE - TS_READABLE_FROM; ++i) {
        const uint8_t b = timestamp[TS_READABLE_FROM + i];
        text[2 * i] = DIGITS[b >> 4];
        text[2 * i + 1] = DIGITS[b & 0xF];
    }
    text[TS_DASH_AT] = '-';
    text[HI_TIMESTAMP_TEXT_SIZE - 1] = '\0';
}

int32_t timestamp_compare(const uint8_t* a, const uint8_t* b)
{
    LOCALASSERT(a != nullptr && b != nullptr);
    char remote[HI_TIMESTAMP_TEXT_SIZE];
    char local[HI_TIMESTAMP_TEXT_SIZE];
    hi_timestampText(a, remote);
    hi_timestampText(b, local);
    if (getInHouse() && std::getenv("SHOWTIMESTAMPCOMPARE") != nullptr) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Timestamps in format 00YYDDD-HHMMSShh (hh= hundredths of sec.)\n%s = REMOTE\n%s = LOCAL\n",
                      remote, local);
        MessageBox(nullptr, text, hi_caption(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    }
    if (std::memcmp(a, b, HI_TIMESTAMP_SIZE) == 0)
        return HI_TS_IDENTICAL;
    const int order = std::strcmp(remote, local);
    if (order < 0)
        return HI_TS_EARLIER;
    return order > 0 ? HI_TS_LATER : HI_TS_SAME_READING;
}

int32_t hiUPKOOpenSession(const char* name, uint8_t* raw)
{
    LOCALASSERT(name != nullptr && !sessionNamed());
    session().record = LHIOI{};
    if (getRunningStandalone())
        return 0;
    const uint32_t rc = openIntoSession(name, raw);
    if (rcFailed(rc))
        return static_cast<int32_t>(rc);
    session().activityLogging = session().record.alField168[0] == IOI_YES;
    std::memcpy(session().openTimestamp, session().record.abField188, HI_TIMESTAMP_SIZE);
    return static_cast<int32_t>(rc);
}

int32_t hiUPKOCloseSession(uint8_t* raw)
{
    if (getRunningStandalone()) {
        session().record.szUpkoName[0] = '\0';
        return 0;
    }
    LOCALASSERT(sessionNamed());
    uint8_t received[RH_IOI_SIZE];
    LHIOI closed{};
    const uint32_t rc = wholeIOI(rhIOI_close(session().record.szUpkoName, &closed, received), received);
    if (!rcFailed(rc)) {
        session().upkoUpdated = false;
        const int32_t records = op_countObjs(TYPE_HUPKO);
        if (records == 1) {
            tagHUPKO* upko = upkoForChange();
            copyText(upko->szUpkoName, session().record.szUpkoName, sizeof upko->szUpkoName);
            std::memcpy(upko->abUpkoToken, closed.abField188, HI_TIMESTAMP_SIZE);
        } else {
            LOCALASSERT(records == 0 && getUPKOLoad());
        }
        if (raw != nullptr)
            std::memcpy(raw, received, RH_IOI_SIZE);
    }
    session().record.szUpkoName[0] = '\0';
    return static_cast<int32_t>(rc);
}

int32_t hiUPKOOpen(const char* name)
{
    return static_cast<int32_t>(openIntoSession(name, nullptr));
}

int32_t hiUPKOClose()
{
    LOCALASSERT(sessionNamed());
    uint8_t received[RH_IOI_SIZE];
    LHIOI closed{};
    const uint32_t rc = wholeIOI(rhIOI_close(session().record.szUpkoName, &closed, received), received);
    session().record.szUpkoName[0] = '\0';
    return static_cast<int32_t>(rc);
}

const char* hiUPKO_sessionName()
{
    return session().record.szUpkoName;
}

int32_t hiUPKOCompareTimestamps(int32_t* result)
{
    LOCALASSERT(result != nullptr);
    *result = getRunningStandalone() ? HI_TS_IDENTICAL
                                     : timestamp_compare(session().openTimestamp, objs_getHUPKOPtr()->abUpkoToken);
    return 0;
}

int32_t hiUPKOUpdateTimestampInLocalUPKO()
{
    if (getRunningStandalone())
        return 0;
    LOCALASSERT(sessionNamed());
    const UpkoSession& s = session();
    uint8_t timestamp[HI_TIMESTAMP_SIZE]{};
    const bool multiUser = s.record.chMUA == IOI_YES;
    if (multiUser) {
        uint8_t tokens[RH_IOI_TOKENS_SIZE]{};
        if (const uint32_t rc = rhIOI_getTokens(s.record.szUpkoName, tokens, timestamp); rcFailed(rc))
            return static_cast<int32_t>(rc);
    } else {
        LHIOI again{};
        if (const uint32_t rc = viewWhole(s.record.szUpkoName, &again); rcFailed(rc))
            return static_cast<int32_t>(rc);
        std::memcpy(timestamp, again.abField188, HI_TIMESTAMP_SIZE);
    }
    tagHUPKO* upko = upkoForChange();
    if (!multiUser)
        copyText(upko->szUpkoName, s.record.szUpkoName, sizeof upko->szUpkoName);
    std::memcpy(upko->abUpkoToken, timestamp, HI_TIMESTAMP_SIZE);
    return 0;
}

void hiUPKOStampOpenTimestamp()
{
    // A configuration that never recorded its UPKO gets the record here.
    tagHUPKO* upko = op_countObjs(TYPE_HUPKO) == 0 ? objs_getHUPKOPtrWithCreate() : upkoForChange();
    std::memcpy(upko->abUpkoToken, session().openTimestamp, HI_TIMESTAMP_SIZE);
}

int32_t hiUPKOSetName()
{
    LOCALASSERT(sessionNamed());
    tagHUPKO* upko = getUPKOLoad() && op_countObjs(TYPE_HUPKO) == 0 ? objs_getHUPKOPtrWithCreate() : upkoForChange();
    copyText(upko->szUpkoName, session().record.szUpkoName, sizeof upko->szUpkoName);
    return 0;
}

int32_t hiUPKOGetName(char* name)
{
    LOCALASSERT(name != nullptr);
    objs_getRecordedUPKOName(name, HI_UPKO_NAME_SIZE);
    return 0;
}

int32_t hiUPKOGetInfo(const char* name, HIUPKOINFO* info)
{
    LOCALASSERT(name != nullptr && info != nullptr);
    std::memset(info, 0, sizeof *info);
    LHIOI r{};
    if (const uint32_t rc = viewWhole(name, &r); rcFailed(rc))
        return static_cast<int32_t>(rc);
    std::memcpy(info->abTimestamp, r.abField188, HI_TIMESTAMP_SIZE);
    copyText(info->szName, r.szUpkoName, sizeof info->szName);
    copyText(info->szDescription, r.szDescription, sizeof info->szDescription);
    copyText(info->szVolume, r.szField141, sizeof info->szVolume);
    copyText(info->szBackup, r.szField96, sizeof info->szBackup);
    info->lBlocksUsed = r.alField88[1];
    info->lBlocksAllocated = r.alField88[0];
    copyText(info->szDate76, r.szField76, sizeof info->szDate76);
    copyText(info->szDate45, r.szField45, sizeof info->szDate45);
    copyText(info->szTime, r.szField56, sizeof info->szTime);
    info->chType = static_cast<char>(r.alField68[0]);
    info->chMode = static_cast<char>(r.alField68[1]);
    info->lActLogging = r.alField168[0] == IOI_YES ? 1 : 0;
    info->chCode184 = static_cast<char>(r.alField168[4]);
    info->chMUA = r.chMUA;
    std::memcpy(info->abStatus, r.abField220, sizeof info->abStatus);
    return 0;
}

int32_t hiUPKOUpdateDescription(const char* text)
{
    LOCALASSERT(text != nullptr);
    if (const uint32_t rc = hiUOWBeginHOMUpdate(); rcFailed(rc))
        return static_cast<int32_t>(rc);
    LOCALASSERT(sessionNamed());
    LHIOI changed = session().record;
    copyText(changed.szDescription, text, sizeof changed.szDescription);
    const uint32_t rc = rhIOI_update(&changed);
    if (!rcFailed(rc))
        copyText(session().record.szDescription, changed.szDescription, sizeof session().record.szDescription);
    return static_cast<int32_t>(rc);
}

int32_t hiUPKOCopy(const char* target, const char* source, int32_t option, uint8_t* timestamp)
{
    LOCALASSERT(target != nullptr && source != nullptr);
    LHIOI record{};
    if (rcFailed(viewWhole(target, &record))) {
        record = LHIOI{};
        if (const uint32_t rc = viewWhole(source, &record); rcFailed(rc))
            return static_cast<int32_t>(rc);
        copyText(record.szUpkoName, target, sizeof record.szUpkoName);
    }
    const uint32_t rc = rhIOI_copy(source, &record, option ? 1 : 0);
    if (!rcFailed(rc) && timestamp != nullptr)
        std::memcpy(timestamp, record.abField188, HI_TIMESTAMP_SIZE);
    return static_cast<int32_t>(rc);
}

int32_t hiMakeProdUPKO(const char* production, const char* work, char* volume, const char* descriptor1,
                       const char* descriptor2, uint8_t* timestamp)
{
    LOCALASSERT(production != nullptr && work != nullptr && volume != nullptr);
    DWORD tick = 0;
    imt_timerstart(&tick);
    imt_printf("hiMakeProdUPKO: %s from %s", production, work);
    LHIOI record{};
    copyText(record.szUpkoName, production, sizeof record.szUpkoName);
    copyText(record.szField141, volume, sizeof record.szField141);
    copyText(record.szField150, descriptor1, sizeof record.szField150);
    copyText(record.szField159, descriptor2, sizeof record.szField159);
    const uint32_t rc = rhIOI_makeProd(work, &record);
    if (!rcFailed(rc)) {
        copyText(volume, record.szField141, sizeof record.szField141);
        if (timestamp != nullptr)
            std::memcpy(timestamp, record.abField188, HI_TIMESTAMP_SIZE);
    }
    imt_printf("hiMakeProdUPKO: rc 0x%08X after %u ms", rc, static_cast<unsigned>(imt_elapsed(tick)));
    return static_cast<int32_t>(rc);
}

int32_t hiUPKODefine(char* volume, const char* name, const char* descriptor1, const char* descriptor2, int32_t blocks,
                     int32_t activityLogging, int32_t multiUser)
{
    LOCALASSERT(volume != nullptr && name != nullptr);
    LHIOI record{};
    copyText(record.szUpkoName, name, sizeof record.szUpkoName);
    copyText(record.szField141, volume, sizeof record.szField141);
    copyText(record.szField150, descriptor1, sizeof record.szField150);
    copyText(record.szField159, descriptor2, sizeof record.szField159);
    record.alField88[0] = blocks;
    record.alField168[0] = activityLogging ? IOI_YES : IOI_NO;
    record.chMUA = multiUser ? 'Y' : 'N';
    const uint32_t rc = rhIOI_define(&record);
    if (!rcFailed(rc) && record.szField141[0] != '\0')
        copyText(volume, record.szField141, sizeof record.szField141);
    return static_cast<int32_t>(rc);
}

int32_t hiUPKODel(const char* name)
{
    return static_cast<int32_t>(rhIOI_del(name));
}

int32_t hiUPKOPrepare(const char* name)
{
    return static_cast<int32_t>(rhIOI_prepare(name));
}

int32_t hiUPKOExists(const char* name, int32_t* exists)
{
    LOCALASSERT(name != nullptr && exists != nullptr);
    if (getRunningStandalone()) {
        *exists = 1;
        return 0;
    }
    const uint32_t rc = rhIOI_viewUPKO(name);
    *exists = rcFailed(rc) ? 0 : 1;
    return static_cast<int32_t>(rc);
}

int32_t hiUPKODescripCount(const char* qualifier, int32_t* count)
{
    LOCALASSERT(count != nullptr && !session().listing);
    *count = 0;
    uint32_t n = 0;
    const uint32_t rc = rhIOI_all(qualifier, &n);
    if (rcFailed(rc) || n == 0)
        return static_cast<int32_t>(rc);
    session().listing = true;
    session().listLeft = static_cast<int32_t>(n);
    *count = static_cast<int32_t>(n);
    return static_cast<int32_t>(rc);
}

int32_t hiNextUPKODescrip(LHIOI* out)
{
    UpkoSession& s = session();
    LOCALASSERT(out != nullptr && s.listing && s.listLeft > 0);
    const int32_t rc = rhIOI_next(out);
    // A fetch that fails ends the listing as its last record does, so that
    // the caller may list again after showing the error.
    if (rh_failed(rc) || --s.listLeft == 0) {
        LOCALASSERT(rhIOI_release() == 0);
        s.listing = false;
        s.listLeft = 0;
    }
    return rc;
}

int32_t hiIsActLoggingEnabled()
{
    return session().activityLogging ? 1 : 0;
}

int32_t hiAddActLog(uint32_t count, const char* entries)
{
    return static_cast<int32_t>(rhALI_append(count, entries));
}

int32_t hi_check_upko(int32_t repair, uint32_t* returnCode, uint32_t* reasonCode, uint32_t* messages)
{
    return static_cast<int32_t>(rhIOI_check_upko(repair, returnCode, reasonCode, messages));
}

int32_t hi_get_NLT_report(const uint8_t* record, LHTXTI** text)
{
    return static_cast<int32_t>(rhIOI_get_report(record, text));
}

int32_t hi_get_NLT_chglog(uint8_t** area, uint32_t* length)
{
    return static_cast<int32_t>(rhIOI_get_chglog(objs_getHUPKOPtr()->abUpkoToken, area, length));
}

void* hi_translateHOMRecToLHObj(const uint8_t* record, int32_t* type)
{
    return rh_translateHOMRecToLHObj(record, type);
}

int32_t hiDataSetExists(const char* name, uint8_t* record, int32_t* exists)
{
    LOCALASSERT(exists != nullptr);
    int32_t usable = 0;
    const uint32_t rc = rhDSI_check(name, record, &usable);
    if (!rcFailed(rc))
        *exists = usable;
    return static_cast<int32_t>(rc);
}

int32_t hiWasUPKOUpdated()
{
    return session().upkoUpdated ? 1 : 0;
}

void hiUPKO_noteHostChange()
{
    session().upkoUpdated = true;
}

int32_t hi_recalc_propose(uint8_t* buffer, int32_t c, int32_t d, int32_t n, int32_t startChange, uint8_t** result)
{
    LOCALASSERT(result != nullptr);
    *result = nullptr;
    if (startChange) {
        if (const uint32_t rc = hiUOWBeginHOMUpdate(); rcFailed(rc)) {
            rh_callDiDisplayHIError(static_cast<int32_t>(rc));
            return static_cast<int32_t>(rc);
        }
    }
    return static_cast<int32_t>(rhIOI_recalc_propose(buffer, c, d, n, result));
}

int32_t hi_addGroup(const char* name, const char* description, uint32_t kind)
{
    return inHostChange([&] { return rhIOI_addGroup(name, description, kind); });
}

int32_t hi_delGroup(const char* name, uint32_t kind)
{
    return inHostChange([&] { return rhIOI_delGroup(name, kind); });
}

int32_t hi_connectGroup(const char* name, OCL members, uint32_t kind, int32_t disconnect)
{
    return inHostChange([&] { return rhIOI_connectGroup(name, members, kind, disconnect); });
}

int32_t hi_updateGroup(const char* name, const char* description, uint32_t value, uint32_t kind)
{
    return inHostChange([&] { return rhIOI_updateGroup(name, description, value, kind); });
}

void hiUPKO_reset()
{
    if (session().listing)
        rhIOI_release();
    session() = UpkoSession{};
}

/*
 * Keeps the MCF token inside the configuration's UPKO record and moves the MCF itself between the
 * host and the caller. Token changes go through tokenForChange, which saves the record for undo
 * before it hands out a pointer into it; the old token and the enabled state live in file statics
 * and have no undo. The host calls share mcfRequest for their request block. Download and upload
 * both deal in an "MCFI" record with a "TXTI" record directly behind it, found by the length of
 * the first.
 */
#include "hi/rhmcf.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/ini.h>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhsession.h"
#include "hi/rhtxti.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/objs.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "plat/msgbox.h"

namespace {
constexpr int32_t TRACE_MCF = 70000;
constexpr int32_t TRACE_MCF_TEXT = 50000;
constexpr size_t CLOCK_TEXT_LENGTH = 22;
int32_t g_mcfEnabled = 0;
// All zeros until rh_setOldPTOK copies a token in; rh_getOldPTOK hands out this storage itself, so
// a later set changes what an earlier caller points to.
uint8_t g_oldToken[RH_PTOK_SIZE] = {};
uint8_t g_noOldToken[RH_PTOK_SIZE] = {};

void stopBox(const char* text)
{
    MessageBox(objs_getMainHwnd(), text, "rhmcf", MB_ICONSTOP);
}

// The token area of the configuration's UPKO record, or null (with the
// caller's box) when the configuration has none.
tagHUPKO* upkoRecord()
{
    // Exactly one record must exist: with none, or with more than one, the result is null and no
    // token is touched.
    return op_countObjs(TYPE_HUPKO) == 1 ? objs_getHUPKOPtr() : nullptr;
}
uint8_t* tokenOf(tagHUPKO* upko)
{
    return upko->abMcfToken;
}
// Used by the functions that write the token. The pointer leads into the UPKO record itself, so
// the undo save has to come before it is returned; on null the user has already seen the box and
// the caller just leaves.
uint8_t* tokenForChange(const char* function)
{
    tagHUPKO* upko = upkoRecord();
    if (upko == nullptr) {
        const std::string text = std::string(function) + ": can't access PTOK";
        stopBox(text.c_str());
        return nullptr;
    }
    undo_save(&upko->hdr);
    return tokenOf(upko);
}

// Reads a fixed number of decimal digits without looking for the end of the text, so the caller
// must have checked the length. On false, value may hold the digits read so far. "07" gives 0,
// then 0 * 10 + 7 = 7.
bool digitsAt(const char* text, size_t at, size_t count, int& value)
{
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// An in-house clock for the token's time stamp, "yyyy-mm-dd hh:mm:ss.hh":
// false for any other text or a date the calendar does not have.
bool clockStamp(const char* text, uint8_t* stamp)
{
    // The length test stands first because the fixed positions behind it, and those digitsAt
    // reads, exist only in a text of 22 characters.
    if (std::strlen(text) != CLOCK_TEXT_LENGTH || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.')
        return false;
    int year, month, day, hour, minute, second, hundredths;
    if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day) ||
        !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute) || !digitsAt(text, 17, 2, second) ||
        !digitsAt(text, 20, 2, hundredths))
        return false;
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be in range before it indexes DAYS. The year must not be below 1900, as the
    // stamp counts centuries from there.
    if (year < 1900 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return false;
    const int inMonth = DAYS[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    if (day < 1 || day > inMonth)
        return false;
    // The day of the year counts from 0: 2024-03-01 gives 0 + 31 + 29 = 60.
    int yday = day - 1;
    for (int m = 1; m < month; ++m)
        yday += DAYS[m - 1] + (m == 2 && isLeap(year) ? 1 : 0);
    stamp[0] = static_cast<uint8_t>(hour);
    stamp[1] = static_cast<uint8_t>(minute);
    stamp[2] = static_cast<uint8_t>(second);
    stamp[3] = static_cast<uint8_t>(hundredths);
    // Century and year are plain binary, so 2024 gives 1 and 24. The day of the year goes out as
    // three decimal digits, one per half byte, with the last half byte zero: 60 becomes 06 00 and
    // 365 becomes 36 50 in hex.
    stamp[4] = static_cast<uint8_t>((year - 1900) / 100);
    stamp[5] = static_cast<uint8_t>(year % 100);
    stamp[6] = static_cast<uint8_t>((yday / 100) << 4 | (yday / 10 % 10));
    stamp[7] = static_cast<uint8_t>((yday % 10) << 4);
    return true;
}

constexpr char DOWNLOAD[] = "rhIOI_MCFDownload";

// Builds the request block at the front of the buffer and returns its HRB. A null name leaves the
// UPKO field as rhFamily_initRequest set it.
uint8_t* mcfRequest(uint8_t* request, uint32_t function, const char* name, const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_MCF, 0, text);
    if (name != nullptr)
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), name, HRB_USE_UPKO_LEN);
    return hrb;
}

} // namespace

int32_t rh_getMCFenabled()
{
    return g_mcfEnabled;
}

// Accepts 0 to 2. Another value is logged as passed, reported in a box and replaced by 2, so the
// caller must go by the returned state: 5 stores and returns 2.
int32_t rh_setMCFenabled(int32_t state)
{
    calllog_record("rh_setMCFenabled(" + std::to_string(state) + ")");
    if (state < 0 || state > 2) {
        const std::string text = "rh_setMCFenabled: unknown state: " + std::to_string(state);
        stopBox(text.c_str());
        state = 2;
    }
    if (state == g_mcfEnabled)
        obuTrace(TRACE_MCF, __FILE__, __LINE__, "%s: state is already '%s'", "rh_setMCFenabled",
                 state == 0 ? "disabled" : "enabled");
    g_mcfEnabled = state;
    return state;
}

// Returns a pointer into the record, or null without a box when there is no single UPKO. In house,
// a valid MCFPTOKClock entry of the profile overwrites the stamp in the record itself, hence the
// undo save; an empty or malformed entry leaves the token as it is.
const uint8_t* rh_getPTOK()
{
    tagHUPKO* upko = upkoRecord();
    if (upko == nullptr)
        return nullptr;
    uint8_t* token = tokenOf(upko);
    if (getInHouse()) {
        char clock[64] = {};
        GetPrivateProfileString("qavtrace", "MCFPTOKClock", "", clock, sizeof clock, getProfileName());
        uint8_t stamp[RH_PTOK_STAMP_SIZE];
        if (clock[0] != '\0' && clockStamp(clock, stamp)) {
            undo_save(&upko->hdr);
            std::memcpy(token + RH_PTOK_STAMP, stamp, sizeof stamp);
        }
    }
    return token;
}

void rh_setPTOK(const uint8_t* token, uint16_t sequence)
{
    uint8_t* stored = tokenForChange("rh_setPTOK");
    if (stored == nullptr)
        return;
    // The token's own sequence bytes are not taken over: the copy stops in front of them and the
    // argument fills them, high byte first, so 0x0102 is stored as 01 02.
    std::memcpy(stored, token, RH_PTOK_SEQUENCE);
    stored[RH_PTOK_SEQUENCE] = static_cast<uint8_t>(sequence >> 8);
    stored[RH_PTOK_SEQUENCE + 1] = static_cast<uint8_t>(sequence & 0xFF);
}

void rh_clearPTOK()
{
    if (uint8_t* stored = tokenForChange("rh_clearPTOK"))
        std::memset(stored, 0, RH_PTOK_SIZE);
}

void rh_PTOKincrement()
{
    uint8_t* stored = tokenForChange("rh_PTOKincrement");
    if (stored != nullptr && ++stored[RH_PTOK_SEQUENCE] == 0)
        ++stored[RH_PTOK_SEQUENCE + 1];
}

int32_t rh_isNullToken(const uint8_t* token)
{
    return obuIsNullToken(token) ? 1 : 0;
}

// The token of 0xFF bytes that stands for no old token; it is filled again on each call and lives
// in static storage, so the caller must not free it.
const uint8_t* rh_getNoOldPTOK()
{
    std::memset(g_noOldToken, 0xFF, sizeof g_noOldToken);
    return g_noOldToken;
}

void rh_setOldPTOK(const uint8_t* token)
{
    std::memcpy(g_oldToken, token, sizeof g_oldToken);
}

const uint8_t* rh_getOldPTOK()
{
    return g_oldToken;
}

// On return the caller owns *reply when it is not null. The return code is that of the host call
// even when the records were refused, so *reply has to be tested as well.
uint32_t rhIOI_MCFDownload(const char* name, uint8_t** reply)
{
    LOCALASSERT(name != nullptr && reply != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    mcfRequest(request, HRB_GETTEXT, name, "HRB_GETTEXT(HRB_MCF)");
    uint32_t capacity = 0;
    msgstack_pushMessage("calling NLT for download-MCF");
    const uint32_t rc = rhIOI_callWithReply(request, 0, reply, &capacity);
    msgstack_popMessage();
    if (!rhReply_keepText(reply))
        return rc;
    const uint8_t* mcfi =
        rhTXTI_expect(*reply, capacity, IOBUF_RECORDS_OFFSET, "MCFI", DOWNLOAD, "%s: received output is not an MCFI!");
    // The "TXTI" is looked for only once the "MCFI" is known to be there, because its place is
    // computed from that record's length.
    const uint8_t* txti = mcfi == nullptr ? nullptr
                                          : rhTXTI_expect(*reply, capacity, IOBUF_RECORDS_OFFSET + rhHOMRecLength(mcfi),
                                                          "TXTI", DOWNLOAD, "%s: received output contains no TXTI!");
    if (txti == nullptr || !rhTXTI_checkHeader(*reply, capacity, txti, DOWNLOAD, TRACE_MCF_TEXT, true)) {
        // A block the host framed wrongly is no master file: refused here
        // rather than trusted by the one who writes it to disk.
        op_freeMem(*reply);
        *reply = nullptr;
    }
    return rc;
}

// The buffer must already hold the "MCFI" and "TXTI" records at IOBUF_RECORDS_OFFSET; the request
// block is written in front of them. With alreadyOpen set, opening and closing the UPKO stays with
// the caller.
uint32_t rhIOI_MCFUpload(uint8_t* buffer, const char* name, int32_t alreadyOpen)
{
    LOCALASSERT(buffer != nullptr && name != nullptr);
    if (!alreadyOpen) {
        const uint32_t rc = openUPKO(name);
        if (rh_failed(static_cast<int32_t>(rc)))
            return rc;
    }
    const uint8_t* mcfi = buffer + IOBUF_RECORDS_OFFSET;
    LOCALASSERT(rhHOMRecTypeIs(mcfi, "MCFI"));
    const uint32_t mcfiLength = rhHOMRecLength(mcfi);
    LOCALASSERT(rhHOMRecTypeIs(mcfi + mcfiLength, "TXTI"));
    const uint32_t txtiLength = rhHOMRecLength(mcfi + mcfiLength);
    mcfRequest(buffer, HRB_SETTEXT, name, "HRB_SETTEXT(MCF)");
    uint8_t* reply = nullptr;
    msgstack_pushMessage("calling NLT for upload-MCF");
    const uint32_t rc = rhIOI_callWithReply(buffer, mcfiLength + txtiLength, &reply);
    msgstack_popMessage();
    // Messages of a successful upload were shown with its reply.
    if (reply != nullptr && rhReply_messages(reply) > 0 && rh_failed(static_cast<int32_t>(rc)))
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    if (reply != nullptr)
        op_freeMem(reply);
    if (alreadyOpen)
        return rc;
    // The close runs even after a failed upload, but the upload's code wins: 8 and 4 give 8, while
    // 0 and 4 give 4.
    const uint32_t closed = closeUPKO(name);
    return rc != 0 ? rc : closed;
}

// Sends the request block alone, with no records in either direction, so both buffers are just the
// overhead.
uint32_t rhIOI_MCFDelete(const char* name)
{
    LOCALASSERT(name != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    mcfRequest(request, HRB_IDELETE, name, "HRB_IDELETE(HRB_MCF)");
    uint8_t reply[IOBUF_OVERHEAD] = {};
    return rhCallHOM(request, 0, reply, 0, 0);
}

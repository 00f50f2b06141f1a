#include "hi/rhioi.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhtrans.h"
#include "hi/rhtxti.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/status.h"

namespace {

constexpr int32_t TRACE_TEXT = 50000;
// Application texts are formatted whole, then cut to the field.
constexpr size_t APPLICATION_TEXT = 160;
constexpr uint32_t QUAL_QUALIFIER = 70;
constexpr uint32_t QUAL_COPY = 77;
constexpr uint32_t QUAL_OS_GROUP = 95;
constexpr uint32_t QUAL_REPAIR = 115;
constexpr uint32_t QUAL_LP_GROUP = 128;
constexpr uint32_t QUAL_PROFILE_NAME = 137;
constexpr uint32_t SCOPE_ONE = 1;
constexpr uint32_t SCOPE_ALL = 4;
// Record fields.
constexpr uint32_t DSI_NAME = 8;
constexpr uint32_t DSI_NAME_LEN = 54;
constexpr uint32_t PRFI_KEYWORD = 8;
constexpr uint32_t PRFI_QUALIFIER = 32;
constexpr uint32_t PRFI_KEYGROUP = 124;
constexpr uint32_t PRFI_VALUE = 136;
constexpr uint32_t PRFI_VALUE2 = 264;
constexpr uint32_t DAGI_NAME = 8;
constexpr uint32_t DAGI_DESCRIPTION = 16;
constexpr uint32_t DAGI_KIND = 48;
constexpr uint32_t DAGI_VALUE = 52;
constexpr uint32_t CX2_CODE = 8;
constexpr uint32_t CX2_PROC = 12;
constexpr uint32_t CX2_PATH = 24;
constexpr uint32_t CX2_COUNT = 128;
constexpr uint32_t CX2_NAME = 132;

const RHFamily IOI_FAMILY = {"IOI ", nullptr, {{nullptr}, {nullptr}}};
rhFamilyReply g_ioiList;
// A code the listing's next fetch gives in place of a record (tests).
int32_t g_nextFailure = 0;

// The restore of the error-display switch on every way out.
class QuietDisplay {
public:
    QuietDisplay() : was_(getShowAllMsgs()) { setShowAllMsgs(0); }
    ~QuietDisplay() { setShowAllMsgs(was_); }
    QuietDisplay(const QuietDisplay&) = delete;
    QuietDisplay& operator=(const QuietDisplay&) = delete;

private:
    int32_t was_;
};

void putText(uint8_t* at, const char* text, uint32_t width)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(at), text != nullptr ? text : "", width);
}

uint8_t* upkoRequest(uint8_t* request, uint32_t function, const char* name, const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_UPKO, 0, text);
    if (name != nullptr)
        putText(hrb + HRB_USE_UPKO, name, HRB_USE_UPKO_LEN);
    return hrb;
}

// Where a reply's IOI record goes: the caller's LH record and its raw copy.
struct IOIOut {
    LHIOI* lh;
    uint8_t* raw;
};

void toIOI(const uint8_t* host, void* out)
{
    auto* target = static_cast<IOIOut*>(out);
    rh2lh_IOI(host, target->lh);
    if (target->raw != nullptr) {
        const uint32_t length = rhHOMRecLength(host);
        std::memcpy(target->raw, host, length < RH_IOI_SIZE ? length : RH_IOI_SIZE);
    }
}

void fromIOI(const LHIOI* ioi, uint8_t* record)
{
    rhFamily_initRecord(record, "IOI ", RH_IOI_SIZE);
    lh2rh_IOI(ioi, record);
}

// A request answered with the UPKO's IOI record.
uint32_t ioiCall(uint8_t* request, uint32_t parameters, LHIOI* out, uint8_t* raw, int32_t update, bool queued)
{
    LOCALASSERT(out != nullptr);
    if (raw != nullptr)
        std::memset(raw, 0, RH_IOI_SIZE);
    IOIOut target{out, raw};
    return rhFamily_single(request, parameters, RHSingle{"IOI ", RH_IOI_SIZE, "IOI", update, queued}, toIOI, &target);
}

uint32_t viewOpenClose(uint32_t function, const char* name, const char* text, LHIOI* out, uint8_t* raw)
{
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, function, name, text);
    return ioiCall(request, 0, out, raw, 0, false);
}

// A request whose reply carries nothing the caller reads.
uint32_t plain(uint8_t* request, uint32_t parameters, uint32_t capacity)
{
    auto* reply = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + capacity));
    const uint32_t rc = rhCallHOM(request, parameters, reply, capacity, 0);
    op_freeMem(reply);
    return rc;
}

uint32_t withIOI(uint32_t function, const char* name, const char* text, uint32_t qualifier, LHIOI* ioi)
{
    LOCALASSERT(ioi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_IOI_SIZE];
    uint8_t* hrb = upkoRequest(request, function, name, text);
    if (qualifier != 0)
        rhFamily_putQualifier(hrb, 0, qualifier);
    fromIOI(ioi, request + IOBUF_RECORDS_OFFSET);
    return ioiCall(request, RH_IOI_SIZE, ioi, nullptr, 0, false);
}

void copyRecord(const uint8_t* host, void* out)
{
    const uint32_t length = rhHOMRecLength(host);
    std::memcpy(out, host, length < RH_DSI_SIZE ? length : RH_DSI_SIZE);
}

// The rule of this family's callers: messages of a failing reply shown.
void showFailure(const uint8_t* reply, uint32_t rc)
{
    if (reply != nullptr && rhReply_messages(reply) > 0 && rhReply_returnCode(reply) > 4)
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
}

void dropReply(uint8_t** holder)
{
    if (*holder != nullptr)
        op_freeMem(*holder);
    *holder = nullptr;
}

uint8_t* profileRequest(uint8_t* request, uint32_t function, const char* text, uint32_t scope)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_NLTPROF, 0, text);
    le_put32(hrb + HRB_SCOPE, scope);
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "PRFI", RH_PRFI_SIZE);
    return request + IOBUF_RECORDS_OFFSET;
}

void checkKeyword(const char* keyword)
{
    LOCALASSERT(keyword != nullptr && std::strlen(keyword) <= RH_PRFI_KEYWORD_MAX);
}

bool isGroupKind(uint32_t kind)
{
    return kind == HRB_LPGROUP || kind == HRB_OSGROUP;
}

const char* groupObject(uint32_t kind)
{
    return kind == HRB_LPGROUP ? "HRB_LPGROUP" : "HRB_OSGROUP";
}

uint8_t* groupRequest(uint8_t* request, uint32_t function, const char* name, uint32_t kind, const char* text)
{
    LOCALASSERT(isGroupKind(kind) && name != nullptr);
    uint8_t* hrb = rhFamily_initRequest(request, function, kind, 0, text);
    rhFamily_putName(hrb, HRB_OBJ_NAME, name);
    return hrb;
}

uint32_t groupRecord(uint32_t function, const char* verb, const char* name, const char* description, uint32_t value,
                     uint32_t kind)
{
    LOCALASSERT(isGroupKind(kind));
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "%s %s(%s)", verb, groupObject(kind), name != nullptr ? name : "");
    uint8_t request[IOBUF_OVERHEAD + RH_DAGI_SIZE];
    groupRequest(request, function, name, kind, text);
    uint8_t* dagi = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(dagi, "DAGI", RH_DAGI_SIZE);
    putText(dagi + DAGI_NAME, name, HRB_NAME_LEN);
    putText(dagi + DAGI_DESCRIPTION, description, 32);
    le_put32(dagi + DAGI_KIND, kind);
    le_put32(dagi + DAGI_VALUE, value);
    return plain(request, RH_DAGI_SIZE, RH_DAGI_SIZE);
}

// What names a group member: a host OS configuration in an OS group, a
// host partition (under its processor and channel subsystem) in a
// partition group.
struct Member {
    uint32_t code;
    const char* name;
    const char* procId;
    uint32_t cssId;
};

Member memberOf(const tagHEADER* member, uint32_t kind)
{
    if (kind == HRB_OSGROUP) {
        LOCALASSERT(member->type == TYPE_HOPSYS);
        return Member{HRB_OPSYS, reinterpret_cast<const tagHOPSYS*>(member)->szId, nullptr, 0};
    }
    LOCALASSERT(member->type == TYPE_HPART);
    const auto* part = reinterpret_cast<const tagHPART*>(member);
    LOCALASSERT(part->lpHProc != nullptr);
    return Member{HRB_PART, part->szName, part->lpHProc->szProcId, part->ulCssId};
}

// The first member of a group change, named in the HRB.
void nameFirstMember(uint8_t* hrb, const Member& member)
{
    le_put32(hrb + HRB_SOBJ_CODE, member.code);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, member.name);
    if (member.procId == nullptr)
        return;
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, member.procId, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_CSS, nullptr, member.cssId);
}

// A further member as one CX2 record.
void putMember(uint8_t* cx2, const Member& member)
{
    rhFamily_initRecord(cx2, "CX2 ", RH_CX2_MEMBER_SIZE);
    le_put32(cx2 + CX2_CODE, member.code);
    le_put32(cx2 + CX2_COUNT, 1);
    putText(cx2 + CX2_NAME, member.name, HRB_NAME_LEN);
    if (member.procId == nullptr)
        return;
    putText(cx2 + CX2_PROC, member.procId, HRB_NAME_LEN);
    le_put32(cx2 + CX2_PATH + HRB_PATH_CODE, HRB_CSS);
    le_put32(cx2 + CX2_PATH + HRB_PATH_NR, member.cssId);
}

} // namespace

uint32_t rhIOI_all(const char* qualifier, uint32_t* count)
{
    LOCALASSERT(qualifier != nullptr && count != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = upkoRequest(request, HRB_IGET, nullptr, "HRB_GET(all IOIs)");
    le_put32(hrb + HRB_SCOPE, SCOPE_ALL);
    rhFamily_putQualifier(hrb, 0, QUAL_QUALIFIER);
    putText(hrb + HRB_QUAL + HRB_QUAL_NAME, qualifier, HRB_NAME_LEN);
    return rhFamily_all(&g_ioiList, IOI_FAMILY, request, 0, count, nullptr);
}

int32_t rhIOI_next(LHIOI* out)
{
    if (const int32_t code = std::exchange(g_nextFailure, 0); code != 0)
        return code;
    IOIOut target{out, nullptr};
    return rhFamily_next(&g_ioiList, IOI_FAMILY, toIOI, &target) ? 0 : RH_RC_BAD_HOST_DATA;
}

void rhIOI_failNextFetch(int32_t code)
{
    g_nextFailure = code;
}

int32_t rhIOI_release()
{
    rhFamily_release(&g_ioiList);
    return 0;
}

uint32_t rhIOI_get(const char* name, LHIOI* out, uint8_t* raw)
{
    LOCALASSERT(name != nullptr);
    return viewOpenClose(HRB_IVIEW, name, "HRB_IVIEW(named UPKO)", out, raw);
}

uint32_t rhIOI_open(const char* name, LHIOI* out, uint8_t* raw)
{
    LOCALASSERT(name != nullptr);
    return viewOpenClose(HRB_OPEN, name, "HRB_OPEN", out, raw);
}

uint32_t rhIOI_close(const char* name, LHIOI* out, uint8_t* raw)
{
    return viewOpenClose(HRB_CLOSE, name, "HRB_CLOSE", out, raw);
}

uint32_t openUPKO(const char* name)
{
    LOCALASSERT(name != nullptr);
    const QuietDisplay quiet;
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_OPEN, name, "HRB_OPEN");
    return plain(request, 0, RH_IOI_SIZE);
}

uint32_t closeUPKO(const char* name)
{
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_CLOSE, name, "HRB_CLOSE");
    return plain(request, 0, RH_IOI_SIZE);
}

uint32_t rhIOI_viewUPKO(const char* name)
{
    LOCALASSERT(name != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_IVIEW, name, "HRB_IVIEW(named UPKO)");
    return plain(request, 0, RH_IOI_SIZE);
}

uint32_t rhIOI_getTokens(const char* name, uint8_t* tokens, uint8_t* token)
{
    LOCALASSERT(name != nullptr && tokens != nullptr && token != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_IVIEW, name, "HRB_IVIEW(named UPKO)");
    auto* reply = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + RH_IOI_SIZE));
    const uint32_t rc = rhCallHOM(request, 0, reply, RH_IOI_SIZE, 0);
    if (!rh_failed(static_cast<int32_t>(rc)) && le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR) > 0) {
        const uint8_t* ioi =
            rhFamily_recordAt(reply, rhFamily_replyEnd(reply, RH_IOI_SIZE), IOBUF_RECORDS_OFFSET, "IOI ");
        std::memcpy(token, reply + IOBUF_HRB_OFFSET + HRB_PTOK, RH_UPKO_TOKEN_SIZE);
        // An IOI record of an older host may end before the tokens.
        if (rhHOMRecLength(ioi) >= RH_IOI_TOKENS + RH_IOI_TOKENS_SIZE)
            std::memcpy(tokens, ioi + RH_IOI_TOKENS, RH_IOI_TOKENS_SIZE);
    }
    op_freeMem(reply);
    return rc;
}

int32_t rhIOI_isMuaEnabled(const char* name)
{
    LOCALASSERT(name != nullptr);
    LHIOI ioi{};
    const uint32_t rc = rhIOI_get(name, &ioi, nullptr);
    return !rh_failed(static_cast<int32_t>(rc)) && ioi.chMUA == 'Y' ? 1 : 0;
}

uint32_t rhIOI_define(LHIOI* ioi)
{
    LOCALASSERT(ioi != nullptr);
    return withIOI(HRB_DEFINE, ioi->szUpkoName, "HRB_DEFINE", 0, ioi);
}

uint32_t rhIOI_copy(const char* source, LHIOI* target, uint32_t mode)
{
    LOCALASSERT(source != nullptr);
    return withIOI(HRB_COPY, source, "HRB_COPY", mode == 1 ? QUAL_COPY : 0, target);
}

uint32_t rhIOI_makeProd(const char* work, LHIOI* production)
{
    LOCALASSERT(work != nullptr);
    return withIOI(HRB_MAKE_PROD, work, "HRB_MAKE_PROD", 0, production);
}

uint32_t rhIOI_update(LHIOI* ioi)
{
    LOCALASSERT(ioi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_IOI_SIZE];
    uint8_t* hrb = upkoRequest(request, HRB_UPDATE_UPKO, nullptr, "HRB_UPDATE(UPKO)");
    rhFamily_putName(hrb, HRB_OBJ_NAME, ioi->szUpkoName);
    fromIOI(ioi, request + IOBUF_RECORDS_OFFSET);
    return ioiCall(request, RH_IOI_SIZE, ioi, nullptr, 1, true);
}

uint32_t rhIOI_del(const char* name)
{
    LOCALASSERT(name != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_IDELETE, name, "HRB_IDELETE");
    return plain(request, 0, 0);
}

uint32_t rhIOI_prepare(const char* name)
{
    LOCALASSERT(name != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_SET, name, "HRB_SET (IE PREPARE)");
    return plain(request, 0, 0);
}

uint32_t rhIOI_check_upko(int32_t repair, uint32_t* returnCode, uint32_t* reasonCode, uint32_t* messages)
{
    LOCALASSERT(returnCode != nullptr && reasonCode != nullptr && messages != nullptr);
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "HRB_ICHECK (repair=%s)", repair ? "yes" : "no");
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = upkoRequest(request, HRB_ICHECK, nullptr, text);
    if (repair)
        rhFamily_putQualifier(hrb, 0, QUAL_REPAIR);
    const QuietDisplay quiet;
    uint8_t reply[IOBUF_OVERHEAD] = {};
    const uint32_t rc = rhCallHOM(request, 0, reply, 0, 0);
    *returnCode = rhReply_returnCode(reply);
    *reasonCode = le_get32(reply + IOBUF_HRB_OFFSET + HRB_REASON_CODE);
    *messages = rhReply_messages(reply);
    return rc;
}

uint32_t rhDSI_check(const char* name, uint8_t* out, int32_t* usable)
{
    LOCALASSERT(name != nullptr && out != nullptr && usable != nullptr);
    std::memset(out, 0, RH_DSI_SIZE);
    uint8_t request[IOBUF_OVERHEAD + RH_DSI_SIZE];
    rhFamily_initRequest(request, HRB_CHECK, HRB_NOO, 0, "HRB_CHECK(dsi)");
    uint8_t* dsi = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(dsi, "DSI ", RH_DSI_SIZE);
    putText(dsi + DSI_NAME, name, DSI_NAME_LEN);
    const uint32_t rc =
        rhFamily_single(request, RH_DSI_SIZE, RHSingle{"DSI ", RH_DSI_SIZE, "DSI", 0, false}, copyRecord, out);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    // A data set in use, or one both flags say is taken, is not usable.
    *usable = out[77] == 'Y' || (out[76] == 'Y' && out[78] == 'Y') ? 0 : 1;
    return rc;
}

uint32_t rhIOI_callWithReply(uint8_t* request, uint32_t parameterLength, uint8_t** holder, uint32_t* capacity)
{
    LOCALASSERT(request != nullptr && holder != nullptr);
    uint32_t rc = 0;
    {
        const QuietDisplay quiet;
        rhKeepOutputOnError();
        *holder = nullptr;
        rc = rhCallHOMWithOutput(request, parameterLength, holder, 0, capacity);
    }
    if (*holder != nullptr && rhReply_messages(*holder) > 0 && rhReply_returnCode(*holder) <= 4)
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    return rc;
}

uint32_t rhIOI_getnltprf(const char* keyword, uint8_t* out, uint8_t** holder)
{
    checkKeyword(keyword);
    LOCALASSERT(out != nullptr && holder != nullptr);
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "HRB_QUERY, HRB_NLTPROF(%s)", keyword);
    uint8_t request[IOBUF_OVERHEAD + RH_PRFI_SIZE];
    uint8_t* prfi = profileRequest(request, HRB_QUERY, text, SCOPE_ONE);
    putText(prfi + PRFI_KEYWORD, keyword, RH_PRFI_KEYWORD_MAX);
    std::memset(out, 0, RH_PRFI_SIZE);
    uint32_t capacity = 0;
    const uint32_t rc = rhIOI_callWithReply(request, RH_PRFI_SIZE, holder, &capacity);
    if (*holder == nullptr)
        return rc;
    showFailure(*holder, rc);
    if (rh_failed(static_cast<int32_t>(rc))) {
        dropReply(holder);
        return rc;
    }
    const uint32_t size = rhReply_dataSize(*holder);
    if (size <= RH_PRFI_SIZE) {
        // No more than the reply received.
        const uint32_t held = rhFamily_replyEnd(*holder, capacity) - IOBUF_RECORDS_OFFSET;
        std::memcpy(out, *holder + IOBUF_RECORDS_OFFSET, size < held ? size : held);
        dropReply(holder);
    }
    return rc;
}

uint32_t rhIOI_setnltprf(const char* keyword, const char* qualifier, const char* value, const char* value2)
{
    checkKeyword(keyword);
    const bool qualified = qualifier != nullptr && qualifier[0] != '\0';
    char qualifierText[40] = "";
    if (qualified)
        std::snprintf(qualifierText, sizeof qualifierText, "(%.32s)", qualifier);
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "HRB_UPDATE, HRB_NLTPROF(%s%s --> (%s,%s))", keyword, qualifierText,
                  value != nullptr ? value : "", value2 != nullptr ? value2 : "");
    uint8_t request[IOBUF_OVERHEAD + RH_PRFI_SIZE];
    uint8_t* prfi = profileRequest(request, HRB_UPDATE, text, SCOPE_ONE);
    putText(prfi + PRFI_KEYWORD, keyword, RH_PRFI_KEYWORD_MAX);
    if (qualified)
        putText(prfi + PRFI_QUALIFIER, qualifier, 32);
    putText(prfi + PRFI_VALUE, value, 64);
    putText(prfi + PRFI_VALUE2, value2, 32);
    uint8_t* reply = nullptr;
    const uint32_t rc = rhIOI_callWithReply(request, RH_PRFI_SIZE, &reply);
    dropReply(&reply);
    return rc;
}

uint32_t rhIOI_allnltprf(uint32_t keyGroup, uint8_t** holder)
{
    LOCALASSERT(keyGroup <= 255 && holder != nullptr);
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "HRB_QUERY, HRB_NLTPROF(keygroup %u)", keyGroup);
    uint8_t request[IOBUF_OVERHEAD + RH_PRFI_SIZE];
    uint8_t* prfi = profileRequest(request, HRB_QUERY, text, SCOPE_ALL);
    prfi[PRFI_KEYGROUP] = static_cast<uint8_t>(keyGroup);
    const uint32_t rc = rhIOI_callWithReply(request, RH_PRFI_SIZE, holder);
    showFailure(*holder, rc);
    if (rh_failed(static_cast<int32_t>(rc)))
        dropReply(holder);
    return rc;
}

void rhIOI_copyField(char* out, const uint8_t* field, uint32_t width)
{
    std::memcpy(out, field, width);
    out[width] = '\0';
    rhTrimTrailingBlanks(out);
}

uint32_t rhIOI_NLTProfileName(char* out)
{
    LOCALASSERT(out != nullptr);
    std::memset(out, 0, 4);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_QUERY, HRB_DATA, 0, "get NLT profile dataset name");
    rhFamily_putName(hrb, HRB_OBJ_NAME, "NLTPROF");
    rhFamily_putQualifier(hrb, 0, QUAL_PROFILE_NAME);
    uint8_t reply[IOBUF_OVERHEAD + RH_DSI_SIZE] = {};
    uint32_t rc = 0;
    {
        // Its messages are shown once, below, whatever the outcome.
        const QuietDisplay quiet;
        rc = rhCallHOM(request, 0, reply, RH_DSI_SIZE, 0);
    }
    if (rhReply_messages(reply) > 0)
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    if (rh_failed(static_cast<int32_t>(rc)) || le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR) == 0)
        return rc;
    rhFamily_checkSize(reply, "DSI", RH_DSI_SIZE);
    const uint8_t* dsi = rhFamily_recordAt(reply, rhFamily_replyEnd(reply, RH_DSI_SIZE), IOBUF_RECORDS_OFFSET, "DSI ");
    if (rhHOMRecLength(dsi) >= DSI_NAME + DSI_NAME_LEN)
        rhIOI_copyField(out, dsi + DSI_NAME, DSI_NAME_LEN);
    return rc;
}

uint32_t rhIOI_getGroup(uint8_t** holder, const char* name, uint32_t kind)
{
    LOCALASSERT(holder != nullptr && isGroupKind(kind));
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "get %s group %s", kind == HRB_LPGROUP ? "LP" : "OS", name);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = groupRequest(request, HRB_GET, name, kind, text);
    le_put32(hrb + HRB_SCOPE, SCOPE_ONE);
    le_put32(hrb + HRB_OBJ_COUNT, 1);
    rhFamily_putQualifier(hrb, 0, kind == HRB_LPGROUP ? QUAL_LP_GROUP : QUAL_OS_GROUP);
    return rhIOI_callWithReply(request, 0, holder);
}

uint32_t rhIOI_allGroups(uint8_t** holder, uint32_t kind)
{
    LOCALASSERT(holder != nullptr && isGroupKind(kind));
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "get all %s groups", kind == HRB_LPGROUP ? "LP" : "OS");
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, kind, 0, text);
    le_put32(hrb + HRB_SCOPE, SCOPE_ALL);
    rhFamily_putQualifier(hrb, 0, kind == HRB_LPGROUP ? QUAL_LP_GROUP : QUAL_OS_GROUP);
    const uint32_t rc = rhIOI_callWithReply(request, 0, holder);
    showFailure(*holder, rc);
    if (rh_failed(static_cast<int32_t>(rc)))
        dropReply(holder);
    return rc;
}

uint32_t rhIOI_addGroup(const char* name, const char* description, uint32_t kind)
{
    return groupRecord(HRB_ADD, "HRB_ADD", name, description, 0, kind);
}

uint32_t rhIOI_updateGroup(const char* name, const char* description, uint32_t value, uint32_t kind)
{
    return groupRecord(HRB_UPDATE, "HRB_UPDATE", name, description, value, kind);
}

uint32_t rhIOI_delGroup(const char* name, uint32_t kind)
{
    LOCALASSERT(isGroupKind(kind));
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "HRB_DELETE %s(%s)", groupObject(kind), name != nullptr ? name : "");
    uint8_t request[IOBUF_OVERHEAD];
    groupRequest(request, HRB_DELETE, name, kind, text);
    return plain(request, 0, 0);
}

uint32_t rhIOI_connectGroup(const char* name, OCL members, uint32_t kind, int32_t disconnect)
{
    LOCALASSERT(isGroupKind(kind) && members != nullptr && ocl_size(members) > 0);
    const auto n = static_cast<uint32_t>(ocl_size(members));
    const uint32_t parameters = (n - 1) * RH_CX2_MEMBER_SIZE;
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
    char text[APPLICATION_TEXT];
    std::snprintf(text, sizeof text, "%s %s(%s)", disconnect ? "HRB_DISCONNECT" : "HRB_CONNECT", groupObject(kind),
                  name != nullptr ? name : "");
    uint8_t* hrb = groupRequest(request, disconnect ? HRB_DISCONNECT : HRB_CONNECT, name, kind, text);
    nameFirstMember(hrb, memberOf(reinterpret_cast<const tagHEADER*>(ocl_at(members, 0)), kind));
    for (uint32_t i = 1; i < n; ++i)
        putMember(request + IOBUF_RECORDS_OFFSET + (i - 1) * RH_CX2_MEMBER_SIZE,
                  memberOf(reinterpret_cast<const tagHEADER*>(ocl_at(members, static_cast<int32_t>(i))), kind));
    const uint32_t rc = plain(request, parameters, 0);
    op_freeMem(request);
    return rc;
}

uint32_t rhIOI_ExportUPKO(const char* name, uint8_t** reply)
{
    LOCALASSERT(name != nullptr && reply != nullptr);
    *reply = nullptr;
    uint8_t request[IOBUF_OVERHEAD];
    upkoRequest(request, HRB_GETTEXT, name, "HRB_GETTEXT(HRB_UPKO)");
    uint8_t* received = nullptr;
    uint32_t capacity = 0;
    msgstack_pushMessage("calling NLT for export-UPKO");
    const uint32_t rc = rhIOI_callWithReply(request, 0, &received, &capacity);
    msgstack_popMessage();
    if (!rhReply_keepText(&received))
        return rc;
    if (rhTXTI_first(received, capacity, "rhIOI_ExportUPKO", TRACE_TEXT, true) == nullptr) {
        op_freeMem(received);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    *reply = received;
    return rc;
}

uint32_t rhIOI_ImportUPKO(uint8_t* buffer)
{
    LOCALASSERT(buffer != nullptr);
    const uint8_t* iti = buffer + IOBUF_RECORDS_OFFSET;
    LOCALASSERT(rhHOMRecTypeIs(iti, "ITI "));
    const uint32_t itiLength = rhHOMRecLength(iti);
    const uint8_t* txti = iti + itiLength;
    LOCALASSERT(rhHOMRecTypeIs(txti, "TXTI"));
    const uint32_t txtiLength = rhHOMRecLength(txti);
    rhFamily_initRequest(buffer, HRB_SETTEXT, HRB_UPKO, 0, "HRB_SETTEXT(UPKO)");
    uint8_t* reply = nullptr;
    msgstack_pushMessage("calling NLT for import-UPKO");
    const uint32_t rc = rhIOI_callWithReply(buffer, itiLength + txtiLength, &reply);
    msgstack_popMessage();
    dropReply(&reply);
    return rc;
}

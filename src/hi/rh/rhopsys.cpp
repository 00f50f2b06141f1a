/*
 * Builds the host requests for configurations, their EDTs, esoterics and generics, and the device
 * definitions, and converts the records between host and LH form. Requests for one object go
 * through namedRequest or definitionRequest and then a send helper or an rhFamily call. Lists are
 * fetched by a call that leaves the reply in a file static, read record by record with the
 * matching next function, and dropped by a release function. The reply of rhOSI_all is a flat run
 * of records forming a tree: rhOSI_nextOSI sets up the EDT level, rhOSI_nextEDI the esoteric level
 * below it, and rhOSI_nextEGI reads that one. Since these positions are shared statics, a list
 * supports one walk at a time, from the top level down.
 */
#include "hi/rhopsys.h"

#include <algorithm>
#include <initializer_list>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhresult.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr int32_t TRACE_OPSYS = 40000;
constexpr uint32_t QUAL_TREE = 83;
constexpr uint32_t QUAL_DEFINITIONS = 86;
constexpr uint32_t QUAL_ALL_GENERICS = 93;
constexpr uint32_t QUAL_GENERATED = 136;
constexpr uint32_t QUAL_DELETED = 138;
constexpr int32_t LEVEL_ALL_GENERICS = 2;
// "ODI ": the head, the parameter entries from it, the bytes behind them.
constexpr uint32_t ODI_COUNT = 72;
// A full definition has this many parameter entries; RH_ODI_SIZE includes them all, and
// rhODILength subtracts the unused ones.
constexpr uint32_t ODI_ENTRIES = 128;
// The list records of the ranges: header and count, then 12-byte entries.
constexpr uint32_t CII_FIRST = 16;
// The "CXI " has its count further back than the "CII " because a key name at 12 and a key number
// at 20 come first.
constexpr uint32_t CXI_COUNT = 24;
constexpr uint32_t CXI_FIRST = 28;
// An entry is a name of 8 bytes followed by a number of 4: device lists fill the number,
// configuration lists the name.
constexpr uint32_t LIST_ENTRY = 12;
// A range request holds its lists and room for one full "ODI ".
constexpr uint32_t RANGE_MEMBERS_MAX = 100000;

const RHFamily OPSYS_FAMILY = {"OSI ", nullptr, {{nullptr}, {nullptr}}};
const RHFamily GENERIC_FAMILY = {"GGI ", nullptr, {{nullptr}, {nullptr}}};
// Definitions are the one family here with a group: the "CII " records behind an "ODI " are
// counted as group 0, which rhODI_next reads.
const RHFamily DEFINITION_FAMILY = {"ODI ", nullptr, {{"CII ", nullptr, nullptr}, {nullptr}}};

// One level of the configuration tree below the configuration.
struct Level {
    // Set by descend, which counts the level's records up to the next parent. index tells how many
    // of them were handed out and current is the next one to hand out, null when there is none.
    uint32_t count;
    uint32_t index;
    const uint8_t* current;
    uint32_t left; // records from the current one on
};
// g_edts and g_esoterics own nothing: their pointers lead into the reply buffer of g_opsys, so
// they have to be cleared when that reply is released or replaced.
rhFamilyReply g_opsys;
Level g_edts;
Level g_esoterics;
rhFamilyReply g_generics;
rhFamilyReply g_definitions;

// Whether a definition's record is long enough for its parameters (no
// more than it has room for) before any entry is read; one too short is
// the host's bad data, traced.
bool holdsParameters(const uint8_t* host)
{
    const uint32_t length = rhHOMRecLength(host);
    // The count is read only if the record reaches past it. It is then capped at 128, since
    // rhODILength asserts that limit and a host value must not trip it: a count of 200 asks for a
    // full record.
    const uint32_t count = length >= ODI_COUNT + 4 ? le_get32(host + ODI_COUNT) : 0;
    if (length >= rhODILength(std::min(count, ODI_ENTRIES)))
        return true;
    obuTrace(TRACE_OPSYS, __FILE__, __LINE__, "\"ODI \" record of %lu bytes for %lu parameters", length, count);
    // The dump stops at the record's own length, so a short record does not lead it into the bytes
    // behind.
    imt_hdump(host, 0, std::min<uint32_t>(length, 128));
    return false;
}

// A definition whose record holdsParameters.
void toODI(const uint8_t* host, void* lh)
{
    rh2lh_ODI(host, static_cast<LHODI*>(lh));
}

// Whether `record` has no more than the one device list it may have; two
// are the host's bad data, traced.
bool atMostOneList(const uint8_t* record, uint32_t lists)
{
    if (lists <= 1)
        return true;
    obuTrace(TRACE_OPSYS, __FILE__, __LINE__, "a \"%.4s\" record with %lu device lists", record,
             static_cast<unsigned long>(lists));
    return false;
}

// Where a walk step finds its record, for a check before it is read.
void pointTo(const uint8_t* host, void* at)
{
    *static_cast<const uint8_t**>(at) = host;
}

// These wrappers give the typed converters the untyped signatures RHToLH and RHToHost, so that the
// rhFamily calls can take them as parameters. The pointer passed must be of the LH type that the
// wrapper casts to.
void toOSI(const uint8_t* host, void* lh)
{
    rh2lh_OSI(host, static_cast<LHOSI*>(lh));
}
void toEDI(const uint8_t* host, void* lh)
{
    rh2lh_EDI(host, static_cast<LHEDI*>(lh));
}
void toEGI(const uint8_t* host, void* lh)
{
    rh2lh_EGI(host, static_cast<LHEGI*>(lh));
}
void toGGI(const uint8_t* host, void* lh)
{
    rh2lh_GGI(host, static_cast<LHGGI*>(lh));
}
void fromOSI(const void* lh, uint8_t* host)
{
    lh2rh_OSI(static_cast<const LHOSI*>(lh), host);
}
void fromEDI(const void* lh, uint8_t* host)
{
    lh2rh_EDI(static_cast<const LHEDI*>(lh), host);
}
void fromEGI(const void* lh, uint8_t* host)
{
    lh2rh_EGI(static_cast<const LHEGI*>(lh), host);
}
void fromGGI(const void* lh, uint8_t* host)
{
    lh2rh_GGI(static_cast<const LHGGI*>(lh), host);
}

// Codes travel unsigned through these functions, while rh_failed judges them as signed values.
bool callFailed(uint32_t rc)
{
    return rh_failed(static_cast<int32_t>(rc));
}

// An HRB naming its object by name under its parents: the configuration
// in path entry 0, the EDT in entry 1 (each when given).
uint8_t* namedRequest(uint8_t* request, uint32_t function, uint32_t object, const char* name, const char* opsysId,
                      const char* edtId, const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, object, 0, text);
    // A null name leaves the object unnamed, as the requests for whole lists do.
    if (name != nullptr)
        rhFamily_putName(hrb, HRB_OBJ_NAME, name);
    if (opsysId != nullptr)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_OPSYS, opsysId, 0);
    // The EDT has its fixed place in entry 1, behind its configuration, so an EDT should not be
    // given without one.
    if (edtId != nullptr)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_EDT, edtId, 0);
    return hrb;
}

// A change carrying one record from the caller's LH record, answered with
// the host's record written back.
uint32_t sendChange(uint8_t* request, const char* type, uint32_t size, void* lh, RHToHost toHost, RHToLH fill)
{
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    // The record is set up before the converter fills in its fields. The request buffer needs room
    // for size bytes behind IOBUF_OVERHEAD, and lh serves as both input and output, so the
    // caller's values may be changed by the reply.
    rhFamily_initRecord(record, type, size);
    toHost(lh, record);
    return rhFamily_single(request, size, RHSingle{type, size, nullptr, 1, true}, fill, lh);
}

// Carries no record and expects none back, hence the null type, converter and target.
uint32_t sendDelete(uint8_t* request)
{
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

// The request must be complete before this call, as it adds just the scope for one object and then
// sends it.
uint32_t sendGet(uint8_t* request, const char* type, uint32_t size, const char* sizeName, RHToLH fill, void* lh)
{
    LOCALASSERT(lh != nullptr);
    rhFamily_scopeOne(request + IOBUF_HRB_OFFSET);
    return rhFamily_single(request, 0, RHSingle{type, size, sizeName, 0, true}, fill, lh);
}

// The offset is summed in 64 bits so that a huge length from the host cannot wrap round: 400 +
// 0xFFFFFFF0 would become 384 in 32 bits and lead back into the reply.
const uint8_t* nextRecord(const rhFamilyReply& reply, const uint8_t* record)
{
    return rhFamily_recordAt(reply.replyBuffer, reply.replyEnd,
                             static_cast<uint64_t>(record - reply.replyBuffer) + rhHOMRecLength(record), nullptr);
}

// Looks up a record already pointed to once more, this time with the type it must have, before a
// converter reads it.
const uint8_t* heldRecord(const rhFamilyReply& reply, const uint8_t* record, const char* type)
{
    return rhFamily_recordAt(reply.replyBuffer, reply.replyEnd, static_cast<uint64_t>(record - reply.replyBuffer),
                             type);
}

bool isOneOf(const uint8_t* record, std::initializer_list<const char*> types)
{
    for (const char* type : types)
        if (rhHOMRecTypeIs(record, type))
            return true;
    return false;
}

// Walks the records after `from` while any are left, to the first of
// `stops` (returned; null when the records run out), counting the records
// of `type` into `below` (the first one its current).
const uint8_t* descend(const uint8_t* from, uint32_t* left, const char* type, std::initializer_list<const char*> stops,
                       Level* below)
{
    *below = Level{};
    // The level below starts empty, so that nothing of the previous parent's children survives
    // when this parent has none.
    const uint8_t* record = from;
    // The number left includes the current record, so 2 means that one more follows. The caller's
    // counter goes down with each step and ends up counting from the returned record.
    while (*left > 1) {
        record = nextRecord(g_opsys, record);
        --*left;
        if (isOneOf(record, stops))
            return record;
        // The first child keeps its own copy of the number left, so that the lower walk can pass
        // over the same records again. For OSI, EDI, EGI, EDI, OSI with 5 left, the EDT level gets
        // count 2, current at the first EDI and 4 left, while the caller's counter stops at 1 on
        // the second OSI.
        if (rhHOMRecTypeIs(record, type) && below->count++ == 0) {
            below->current = record;
            below->left = *left;
        }
    }
    return nullptr;
}

// A definition record from the caller's LH record at `record`, cut behind
// its parameters; its length.
uint32_t putDefinition(uint8_t* record, const LHODI* definition)
{
    // The record is converted at full size first and its length cut afterwards, so the buffer must
    // have room for RH_ODI_SIZE although less may be sent. With 3 parameters, 125 entry sizes are
    // taken off.
    rhFamily_initRecord(record, "ODI ", RH_ODI_SIZE);
    lh2rh_ODI(definition, record);
    const uint32_t length = rhODILength(std::min(le_get32(record + ODI_COUNT), ODI_ENTRIES));
    le_put32(record + HOMREC_LENGTH, length);
    return length;
}

// The request block of a device-to-configuration request.
uint8_t* definitionRequest(uint8_t* request, uint32_t function, uint32_t devId, const char* opsysId, const char* text)
{
    LOCALASSERT(opsysId != nullptr);
    // The device is the object, given by number; the configuration is the second object, given by
    // name.
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_DEV, devId, text);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_OPSYS);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, opsysId);
    return hrb;
}

// The definition is both input and output. holdsParameters goes along as the check of the host's
// answer, so a record too short for its parameters is not converted into the caller's structure.
uint32_t definitionChange(uint32_t function, LHODI* definition, uint32_t* implied, const char* text)
{
    LOCALASSERT(definition != nullptr);
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + RH_ODI_SIZE));
    definitionRequest(request, function, static_cast<uint32_t>(definition->ulDevId), definition->szOpsysId, text);
    const uint32_t length = putDefinition(request + IOBUF_RECORDS_OFFSET, definition);
    const uint32_t rc = rhFamily_updateImplied(request, length, "ODI ", toODI, definition, implied, holdsParameters);
    op_freeMem(request);
    return rc;
}

// The request block already names the first member, so a list holds one entry fewer than there are
// members, and a single member needs no list at all. Three devices take 16 + 2 * 12 = 40 bytes,
// three configurations 28 + 24 = 52.
uint32_t listSize(size_t members, uint32_t first)
{
    return members > 1 ? first + LIST_ENTRY * static_cast<uint32_t>(members - 1) : 0;
}

// The further devices as a "CII " and the further configurations as a
// "CXI " at `at`; the bytes written.
uint32_t putLists(uint8_t* at, const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds)
{
    const uint32_t devices = listSize(devIds.size(), CII_FIRST);
    if (devices > 0) {
        rhFamily_initRecord(at, "CII ", devices);
        le_put32(at + 8, HRB_DEV);
        // Must agree with the loop below, which starts at the second member: devIds[1] goes to 16
        // + 0 + 8 = 24 and devIds[2] to 36.
        le_put32(at + 12, static_cast<uint32_t>(devIds.size() - 1));
        for (size_t k = 1; k < devIds.size(); ++k)
            le_put32(at + CII_FIRST + LIST_ENTRY * (k - 1) + HRB_NAME_LEN, devIds[k]);
    }
    // Without a device list this is the start itself, so the configurations leave no gap in front
    // of them.
    uint8_t* cxi = at + devices;
    const uint32_t configurations = listSize(opsysIds.size(), CXI_FIRST);
    if (configurations > 0) {
        rhFamily_initRecord(cxi, "CXI ", configurations);
        le_put32(cxi + 8, HRB_OPSYS);
        le_put32(cxi + CXI_COUNT, static_cast<uint32_t>(opsysIds.size() - 1));
        for (size_t k = 1; k < opsysIds.size(); ++k)
            rhCopyBlankPadded(reinterpret_cast<char*>(cxi + CXI_FIRST + LIST_ENTRY * (k - 1)), opsysIds[k].c_str(),
                              HRB_NAME_LEN);
    }
    return devices + configurations;
}

// A range request with room for the lists and a full definition behind
// the request block naming the first device and configuration.
uint8_t* rangeOf(uint32_t function, const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds,
                 const char* text)
{
    // The first device and configuration are read below without a further test, so neither vector
    // may be empty.
    LOCALASSERT(!opsysIds.empty() && !devIds.empty());
    LOCALASSERT(opsysIds.size() < RANGE_MEMBERS_MAX && devIds.size() < RANGE_MEMBERS_MAX);
    const uint32_t lists = listSize(devIds.size(), CII_FIRST) + listSize(opsysIds.size(), CXI_FIRST);
    // Room for a full definition is there even when the request carries just lists, as in
    // rhODI_disconRange. The caller frees the block.
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + RH_ODI_SIZE + lists));
    definitionRequest(request, function, devIds[0], opsysIds[0].c_str(), text);
    return request;
}

} // namespace

// The length of an "ODI " record with this many parameters: 128 give RH_ODI_SIZE, 0 just the parts
// around the entries. The assertion also keeps the unsigned subtraction from going below zero.
uint32_t rhODILength(uint32_t parameters)
{
    LOCALASSERT(parameters <= ODI_ENTRIES);
    return RH_ODI_SIZE - (ODI_ENTRIES - parameters) * RH_ODI_ENTRY_SIZE;
}

uint32_t rhOSI_all(uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_OPSYS, 0, "HRB_GET(all OSIs)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, QUAL_TREE);
    // Cleared before the new reply comes in, because the old positions lead into the reply held
    // until now.
    g_edts = g_esoterics = Level{};
    return rhFamily_all(&g_opsys, OPSYS_FAMILY, request, 0, count, nullptr);
}

// Asks for the configurations of one device, which is given by number as the parent in path entry
// 0. The reply shares g_opsys with rhOSI_all, so one replaces the other.
uint32_t rhOSI_allDev(uint32_t devId, uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_OPSYS, 0, "HRB_GETALLOSIs(DEV)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_DEV, nullptr, devId);
    return rhFamily_allQualified(&g_opsys, request, count);
}

int32_t rhOSI_next(LHOSI* out)
{
    return rhFamily_next(&g_opsys, OPSYS_FAMILY, toOSI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

// Steps to the next configuration and counts its EDTs. The way to the following "OSI " is walked
// here already, so EDTs the caller leaves unread are skipped by the next call.
int32_t rhOSI_nextOSI(LHOSI* out, uint32_t* ediCount)
{
    LOCALASSERT(out != nullptr && ediCount != nullptr);
    // A call beyond the counted configurations is the caller's error and stops here, as does one
    // without a reply.
    LOCALASSERT(g_opsys.replyBuffer != nullptr && g_opsys.nextIndex < g_opsys.recordCount && g_opsys.current);
    const uint8_t* osi = heldRecord(g_opsys, g_opsys.current, "OSI ");
    rh2lh_OSI(osi, out);
    const uint8_t* next = descend(osi, &g_opsys.recordsLeft, "EDI ", {"OSI "}, &g_edts);
    g_esoterics = Level{};
    *ediCount = g_edts.count;
    // The count said that another configuration follows, so running out of records before it means
    // that the reply contradicts itself.
    if (++g_opsys.nextIndex < g_opsys.recordCount)
        LOCALASSERT(next != nullptr);
    // Behind the last configuration current stays on that record; the end is told by nextIndex and
    // not by a null pointer.
    g_opsys.current = next != nullptr ? next : osi;
    return 0;
}

// Needs a preceding rhOSI_nextOSI, and may be called as many times as that reported EDTs. It
// replaces the esoteric level, so an EDT's esoterics have to be read before the next EDT.
int32_t rhOSI_nextEDI(LHEDI* out, uint32_t* egiCount)
{
    LOCALASSERT(out != nullptr && egiCount != nullptr && g_opsys.replyBuffer != nullptr);
    LOCALASSERT(g_edts.index < g_edts.count && g_edts.current != nullptr);
    const uint8_t* edi = heldRecord(g_opsys, g_edts.current, "EDI ");
    rh2lh_EDI(edi, out);
    const uint8_t* next = descend(edi, &g_edts.left, "EGI ", {"EDI ", "OSI "}, &g_esoterics);
    *egiCount = g_esoterics.count;
    // The walk also stops at an "OSI ", which belongs to the next configuration and ends this
    // level.
    g_edts.current = next != nullptr && rhHOMRecTypeIs(next, "EDI ") ? next : nullptr;
    if (++g_edts.index < g_edts.count)
        LOCALASSERT(g_edts.current != nullptr);
    return 0;
}

// *devices must be null on entry and stays null for an esoteric without a device list. Otherwise
// it receives the expanded list.
int32_t rhOSI_nextEGI(LHEGI* out, LHCII** devices)
{
    LOCALASSERT(out != nullptr && devices != nullptr && *devices == nullptr && g_opsys.replyBuffer != nullptr);
    LOCALASSERT(g_esoterics.index < g_esoterics.count && g_esoterics.current != nullptr);
    const uint8_t* egi = heldRecord(g_opsys, g_esoterics.current, "EGI ");
    Level lists;
    // The device lists are counted in a local level, since they are used up within this call and
    // no later one continues there.
    const uint8_t* next = descend(egi, &g_esoterics.left, "CII ", {"EGI ", "EDI ", "OSI "}, &lists);
    g_esoterics.current = next != nullptr && rhHOMRecTypeIs(next, "EGI ") ? next : nullptr;
    if (++g_esoterics.index < g_esoterics.count)
        LOCALASSERT(g_esoterics.current != nullptr);
    // Tested after the position has moved on, so that a refused esoteric leaves out and *devices
    // untouched and the next call goes on with the following one.
    if (!atMostOneList(egi, lists.count))
        return RH_RC_BAD_HOST_DATA;
    rh2lh_EGI(egi, out);
    if (lists.current != nullptr)
        *devices = static_cast<LHCII*>(rhFamily_expandList(lists.current));
    return 0;
}

// Ends the walks of rhOSI_all and rhOSI_allDev alike. The lower levels are cleared too, as their
// pointers are of no use without the reply.
int32_t rhOSI_release()
{
    rhFamily_release(&g_opsys);
    g_edts = g_esoterics = Level{};
    return 0;
}

uint32_t rhOSI_getFromHost(const char* opsysId, LHOSI* out)
{
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_GET, HRB_OPSYS, opsysId, nullptr, nullptr, "HRB_GET(OSId)");
    return sendGet(request, "OSI ", RH_OSI_SIZE, "OSI", toOSI, out);
}

// Takes the configuration's name from the structure itself and hands that structure on for the
// host's answer; rhOSI_update differs in the function code and the trace text.
uint32_t rhOSI_add(LHOSI* opsys)
{
    LOCALASSERT(opsys != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_OSI_SIZE];
    namedRequest(request, HRB_ADD, HRB_OPSYS, opsys->szId, nullptr, nullptr, "HRB_ADD(OPSYS)");
    return sendChange(request, "OSI ", RH_OSI_SIZE, opsys, fromOSI, toOSI);
}

uint32_t rhOSI_update(LHOSI* opsys)
{
    LOCALASSERT(opsys != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_OSI_SIZE];
    namedRequest(request, HRB_UPDATE, HRB_OPSYS, opsys->szId, nullptr, nullptr, "HRB_UPDATE(OPSYS)");
    return sendChange(request, "OSI ", RH_OSI_SIZE, opsys, fromOSI, toOSI);
}

uint32_t rhOSI_del(const char* opsysId)
{
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_DELETE, HRB_OPSYS, opsysId, nullptr, nullptr, "HRB_DELETE(OPSYS)");
    return sendDelete(request);
}

// The new configuration is the request's object and the existing one the second object; swapping
// them would reverse the copy. The target stays unchanged, unlike in add and update.
uint32_t rhOSI_copy(const char* sourceId, const LHOSI* target, const uint8_t* smi)
{
    LOCALASSERT(target != nullptr && sourceId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = namedRequest(request, HRB_COPY, HRB_OPSYS, target->szId, nullptr, nullptr, "HRB_COPY(OS config)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_OPSYS);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, sourceId);
    return rhFamily_copy(request, "OSI ", RH_OSI_SIZE, target, fromOSI, smi);
}

uint32_t rhOSI_repeatFromHost(int32_t getDeleted)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_REPEAT, HRB_OPSYS, 0,
                                        getDeleted ? "HRB_REPEAT(getdelOS)" : "HRB_REPEAT(OS gen)");
    rhFamily_putQualifier(hrb, 0, QUAL_GENERATED);
    // Joins the first qualifier in slot 1 and does not replace it, so the deleted ones are asked
    // for as part of the same generated set.
    if (getDeleted)
        rhFamily_putQualifier(hrb, 1, QUAL_DELETED);
    return rhCpy_call(request, 0);
}

uint32_t rhEDI_getFromHost(const char* opsysId, const char* edtId, LHEDI* out)
{
    LOCALASSERT(opsysId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_GET, HRB_EDT, edtId, opsysId, nullptr, "HRB_GET(EDId)");
    return sendGet(request, "EDI ", RH_EDI_SIZE, "EDI", toEDI, out);
}

// The parent configuration comes from the structure, so szOpsysId has to be filled in as well as
// szId.
uint32_t rhEDI_add(LHEDI* edt)
{
    LOCALASSERT(edt != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_EDI_SIZE];
    namedRequest(request, HRB_ADD, HRB_EDT, edt->szId, edt->szOpsysId, nullptr, "HRB_ADD(EDI)");
    return sendChange(request, "EDI ", RH_EDI_SIZE, edt, fromEDI, toEDI);
}

uint32_t rhEDI_update(LHEDI* edt)
{
    LOCALASSERT(edt != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_EDI_SIZE];
    namedRequest(request, HRB_UPDATE, HRB_EDT, edt->szId, edt->szOpsysId, nullptr, "HRB_UPDATE(EDI)");
    return sendChange(request, "EDI ", RH_EDI_SIZE, edt, fromEDI, toEDI);
}

uint32_t rhEDI_del(const char* opsysId, const char* edtId)
{
    LOCALASSERT(opsysId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_DELETE, HRB_EDT, edtId, opsysId, nullptr, "HRB_DELETE(EDI)");
    return sendDelete(request);
}

uint32_t rhEDI_copy(const char* sourceOpsys, const char* sourceEdt, const LHEDI* target, const uint8_t* smi)
{
    LOCALASSERT(target != nullptr && sourceOpsys != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = namedRequest(request, HRB_COPY, HRB_EDT, target->szId, target->szOpsysId, nullptr, "HRB_COPY(EDT)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_EDT);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, sourceEdt);
    // Source and target may lie in different configurations, so the source has a path of its own
    // beside the one namedRequest wrote for the target.
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_OPSYS, sourceOpsys, 0);
    return rhFamily_copy(request, "EDI ", RH_EDI_SIZE, target, fromEDI, smi);
}

uint32_t rhEGI_getFromHost(const char* opsysId, const char* edtId, const char* name, LHEGI* out)
{
    LOCALASSERT(opsysId != nullptr && edtId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_GET, HRB_ESOTERIC, name, opsysId, edtId, "HRB_GET(EGId)");
    return sendGet(request, "EGI ", RH_EGI_SIZE, "EGI", toEGI, out);
}

// An esoteric is found under both parents, so szOpsysId and szEDTId must be set along with the
// name.
uint32_t rhEGI_add(LHEGI* esoteric)
{
    LOCALASSERT(esoteric != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_EGI_SIZE];
    namedRequest(request, HRB_ADD, HRB_ESOTERIC, esoteric->szName, esoteric->szOpsysId, esoteric->szEDTId,
                 "HRB_ADD(EGI)");
    return sendChange(request, "EGI ", RH_EGI_SIZE, esoteric, fromEGI, toEGI);
}

uint32_t rhEGI_update(LHEGI* esoteric)
{
    LOCALASSERT(esoteric != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_EGI_SIZE];
    namedRequest(request, HRB_UPDATE, HRB_ESOTERIC, esoteric->szName, esoteric->szOpsysId, esoteric->szEDTId,
                 "HRB_UPDATE(EGI)");
    return sendChange(request, "EGI ", RH_EGI_SIZE, esoteric, fromEGI, toEGI);
}

uint32_t rhEGI_del(const char* opsysId, const char* edtId, const char* name)
{
    LOCALASSERT(opsysId != nullptr && edtId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_DELETE, HRB_ESOTERIC, name, opsysId, edtId, "HRB_DELETE(EGI)");
    return sendDelete(request);
}

uint32_t rhEGI_copy(const char* sourceOpsys, const char* sourceEdt, const char* sourceName, const LHEGI* target,
                    const uint8_t* smi)
{
    LOCALASSERT(target != nullptr && sourceOpsys != nullptr && sourceEdt != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = namedRequest(request, HRB_COPY, HRB_ESOTERIC, target->szName, target->szOpsysId, target->szEDTId,
                                "HRB_COPY(Esoteric)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_ESOTERIC);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, sourceName);
    // The source's path follows the order of namedRequest: the configuration in entry 0, the EDT
    // in entry 1.
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_OPSYS, sourceOpsys, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_EDT, sourceEdt, 0);
    return rhFamily_copy(request, "EGI ", RH_EGI_SIZE, target, fromEGI, smi);
}

// Three reaches: a null opsysId asks for the generics of all configurations, opsysId alone for
// those of one, and an edtId narrows that to one EDT. The first needs a host of level 2.
uint32_t rhGGI_allFromHost(const char* opsysId, const char* edtId, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    // An EDT is named only inside its configuration.
    LOCALASSERT(edtId == nullptr || opsysId != nullptr);
    *count = 0;
    const bool everything = opsysId == nullptr;
    // Refused before a request is built; the count is already 0, and a list fetched earlier stays
    // as it was.
    if (everything && !rhomSupports(LEVEL_ALL_GENERICS))
        return static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = namedRequest(request, HRB_GET, HRB_GENERIC, nullptr, opsysId, edtId,
                                everything ? "HRB_GET(all GGIs HRB_ALL_GGIS)" : "HRB_GET(all GGIs)");
    le_put32(hrb + HRB_SCOPE, 4);
    if (everything)
        rhFamily_putQualifier(hrb, 0, QUAL_ALL_GENERICS);
    return rhFamily_all(&g_generics, GENERIC_FAMILY, request, 0, count, nullptr);
}

int32_t rhGGI_nextFromHost(LHGGI* out)
{
    return rhFamily_next(&g_generics, GENERIC_FAMILY, toGGI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

int32_t rhGGI_releaseFromHost()
{
    rhFamily_release(&g_generics);
    return 0;
}

// The EDT may be null here, in which case the generic is named under its configuration alone.
uint32_t rhGGI_getFromHost(const char* opsysId, const char* edtId, const char* name, LHGGI* out)
{
    LOCALASSERT(opsysId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    namedRequest(request, HRB_GET, HRB_GENERIC, name, opsysId, edtId, "HRB_GET(GENERIC)");
    return sendGet(request, "GGI ", RH_GGI_SIZE, "GGI", toGGI, out);
}

uint32_t rhGGI_update(LHGGI* generic)
{
    LOCALASSERT(generic != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_GGI_SIZE];
    namedRequest(request, HRB_UPDATE, HRB_GENERIC, generic->szName, generic->szOpsysId, generic->szEDTId,
                 "HRB_UPDATE(GENERIC)");
    return sendChange(request, "GGI ", RH_GGI_SIZE, generic, fromGGI, toGGI);
}

// The reply goes to g_definitions, so a walk through it does not disturb one through the
// configurations or generics.
uint32_t rhODI_allOS(const char* opsysId, uint32_t* count)
{
    LOCALASSERT(opsysId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = namedRequest(request, HRB_GET, HRB_DEV, nullptr, opsysId, nullptr, "HRB_GETALLODIs(OPSYS)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, QUAL_DEFINITIONS);
    return rhFamily_all(&g_definitions, DEFINITION_FAMILY, request, 0, count, nullptr);
}

int32_t rhODI_next(LHODI* out, LHCII** devices)
{
    LOCALASSERT(out != nullptr && devices != nullptr && *devices == nullptr);
    uint32_t counts[RH_FAMILY_GROUPS];
    const uint8_t* odi = nullptr;
    // The step yields a pointer to the raw record and no converted one, so that its length and its
    // number of lists can be tested before out is written.
    rhFamily_nextWithGroups(&g_definitions, DEFINITION_FAMILY, pointTo, &odi, counts);
    if (!holdsParameters(odi) || !atMostOneList(odi, counts[0]))
        return RH_RC_BAD_HOST_DATA;
    toODI(odi, out);
    // counts[0] is the number of "CII " records behind the definition. It is 0 or 1 by now, and
    // with 0 *devices stays null.
    if (counts[0] == 1)
        *devices =
            static_cast<LHCII*>(rhFamily_expandList(rhFamily_nextGroupRecord(&g_definitions, DEFINITION_FAMILY, 0)));
    return 0;
}

int32_t rhODI_release()
{
    rhFamily_release(&g_definitions);
    return 0;
}

// With defaults set, a qualifier is added to the same request. The answer must pass
// holdsParameters before toODI fills out.
uint32_t rhODI_getlinkFromHost(const char* opsysId, uint32_t devId, int32_t defaults, LHODI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = definitionRequest(request, HRB_GETLINK, devId, opsysId, "HRB_GETLINK(ODI)");
    rhFamily_scopeOne(hrb);
    if (defaults)
        rhFamily_putQualifier(hrb, 0, RH_QUAL_DEFAULTS);
    return rhFamily_single(request, 0, RHSingle{"ODI ", RH_ODI_SIZE, nullptr, 0, true, holdsParameters}, toODI, out);
}

// Shares definitionChange with rhODI_putlink, which differs in the function code and the trace
// text; in both, the host's answer is written back into definition.
uint32_t rhODI_connect(LHODI* definition, uint32_t* implied)
{
    return definitionChange(HRB_CONNECT, definition, implied, "HRB_CONNECT(DEV-OPSYS)");
}

uint32_t rhODI_putlink(LHODI* definition, uint32_t* implied)
{
    return definitionChange(HRB_PUTLINK, definition, implied, "HRB_PUTLINK(DEV-OPSYS)");
}

uint32_t rhODI_disconnect(const char* opsysId, uint32_t devId, uint32_t* implied)
{
    // The implied records of an earlier change must have been released first. The count is cleared
    // at once, so that the early return below reports none.
    LOCALASSERT(implied != nullptr && !rhFamily_impliedHeld());
    *implied = 0;
    uint8_t request[IOBUF_OVERHEAD];
    definitionRequest(request, HRB_DISCONNECT, devId, opsysId, "HRB_DISCONNECT(DEV-OPSYS)");
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, 0, &buffer, 1, &capacity);
    if (callFailed(rc) || buffer == nullptr)
        return rc;
    return rhFamily_keepImplied(buffer, capacity, rc, implied);
}

uint32_t rhODI_putlinkRange(const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds,
                            LHODI* definition)
{
    LOCALASSERT(definition != nullptr);
    uint8_t* request = rangeOf(HRB_PUTLINK, opsysIds, devIds, "HRB_PUTLINK(DEV-OPSYS) RANGE");
    uint8_t* records = request + IOBUF_RECORDS_OFFSET;
    // The definition comes first and the lists directly behind its shortened length, not behind
    // RH_ODI_SIZE; the length sent is the sum of both.
    const uint32_t length = putDefinition(records, definition);
    const uint32_t lists = putLists(records + length, opsysIds, devIds);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    // The host's record tells which entry it refused.
    rhKeepOutputOnError();
    uint32_t rc = rhCallHOMWithOutput(request, length + lists, &buffer, 1, &capacity);
    op_freeMem(request);
    if (buffer == nullptr)
        return rc;
    // The count and the records are used only if the reply carries an HRB. Otherwise definition
    // stays as it was and the call's code is returned alone.
    if (rhMemEqual(buffer + IOBUF_HRB_OFFSET + HRB_ID, "HRB ", 4)) {
        const uint32_t end = rhFamily_replyEnd(buffer, capacity);
        const uint32_t n = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
        const uint8_t* record = n > 0 ? rhFamily_recordAt(buffer, end, IOBUF_RECORDS_OFFSET, nullptr) : nullptr;
        // Passes over records of other types to the first "ODI " and ends there, or when the
        // counted records run out or rhFamily_recordAt finds none.
        for (uint32_t i = 0; record != nullptr && i < n; ++i) {
            if (rhHOMRecTypeIs(record, "ODI ")) {
                // A refusal keeps its own code, whatever the record.
                if (holdsParameters(record))
                    toODI(record, definition);
                else if (!callFailed(rc))
                    rc = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
                break;
            }
            const uint64_t next = static_cast<uint64_t>(record - buffer) + rhHOMRecLength(record);
            // Nothing is looked up behind the last counted record, where the reply may end.
            record = i + 1 < n ? rhFamily_recordAt(buffer, end, next, nullptr) : nullptr;
        }
    }
    op_freeMem(buffer);
    return rc;
}

// Sends no definition, so the lists start right at the records. With one device and one
// configuration there are no lists either, and the request block alone names the pair.
uint32_t rhODI_disconRange(const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds)
{
    uint8_t* request = rangeOf(HRB_DISCONNECT, opsysIds, devIds, "HRB_DISCONNECT(DEV-OPSYS) RANGE");
    const uint32_t lists = putLists(request + IOBUF_RECORDS_OFFSET, opsysIds, devIds);
    const uint32_t rc = rhFamily_single(request, lists, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

// The SCSI records "OII " (a device's parameters, each with its values) and
// "OUI " (the parameter definitions of a unit type) and their LH records,
// whose sizes follow their content, and the requests that carry them. A
// host record is walked only as far as its parts lie inside it; its counts
// size nothing by themselves.
#include "hi/rhscsi.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "hi/rhcallpath.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhlhtype.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rhlhmap.h"

namespace {

// "OII ": the head, then parameter blocks from 80, each a 24-byte head and
// its values, each value a 3-byte head and its characters.
constexpr uint32_t OII_NAME = 8;
constexpr uint32_t OII_DESCRIPTION = 24;
constexpr uint32_t OII_UNIT = 56;
constexpr uint32_t OII_FIRST_BLOCK = 80;
constexpr uint32_t BLOCK_NAME_LEN = 16;
constexpr uint32_t BLOCK_ID = 16;
constexpr uint32_t BLOCK_FLAGS = 19;
constexpr uint32_t BLOCK_LENGTH = 20;
constexpr uint32_t BLOCK_COUNT = 22;
constexpr uint32_t BLOCK_LEVEL = 23;
constexpr uint32_t BLOCK_HEAD = 24;
constexpr uint32_t VALUE_HEAD = 3;
constexpr uint8_t COMPOUND_BIT = 0x80;
// LH values: a 16-bit length, the characters, a zero.
constexpr uint32_t LH_VALUE_EXTRA = 3;
constexpr uint32_t LH_PARM_MAX = 0xFFFF;

// "OUI ": the head, then entries of 176 bytes from 96.
constexpr uint32_t OUI_NAME = 8;
constexpr uint32_t OUI_DESCRIPTION = 16;
constexpr uint32_t OUI_COUNT = 76;
constexpr uint32_t OUI_FIRST_ENTRY = 96;
constexpr uint32_t OUI_ENTRY = 176;
constexpr uint8_t KIND_LIST = 6;
constexpr uint32_t LONG_TEXT_MAX = 44;
// LH list values: a length byte, the characters, a zero.
constexpr uint32_t LH_STRING_EXTRA = 2;

uint16_t local16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void putLocal16(uint8_t* p, uint16_t v)
{
    std::memcpy(p, &v, sizeof v);
}

void hostText(uint8_t* lh, const uint8_t* host, uint32_t width)
{
    rh_hostTextToLH(reinterpret_cast<char*>(lh), reinterpret_cast<const char*>(host), width);
}

// A text of the record's head, empty where the record ends before it.
void headText(uint8_t* lh, const uint8_t* host, uint32_t offset, uint32_t width)
{
    if (offset + width <= rhHOMRecLength(host))
        hostText(lh, host + offset, width);
    else
        std::memset(lh, 0, width + 1);
}

void blankPadded(uint8_t* host, const char* text, uint32_t width)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(host), text, width);
}

// The parameter blocks of a host "OII " that lie inside it, and of each the
// values that lie inside it and its block, up to its count.
class HostParms {
public:
    explicit HostParms(const uint8_t* record) : r_(record), length_(rhHOMRecLength(record)) {}

    // Calls f(block, values, value offsets) for each block; the LH size of
    // all, head included.
    template <class F> uint32_t walk(F f) const
    {
        uint32_t size = sizeof(LHOII);
        for (uint32_t at = OII_FIRST_BLOCK; at + BLOCK_HEAD <= length_;) {
            const uint32_t blockLength = le_get16(r_ + at + BLOCK_LENGTH);
            if (blockLength < BLOCK_HEAD || blockLength > length_ - at) {
                obuTrace(TRACE_RECORD_WALK, __FILE__, __LINE__, "\"OII \" parameter block at %lu does not fit", at);
                break;
            }
            uint32_t values[256];
            uint32_t n = 0;
            uint32_t lhLength = sizeof(LHOIIPARM);
            const uint32_t end = at + blockLength;
            for (uint32_t v = at + BLOCK_HEAD; n < r_[at + BLOCK_COUNT] && v + VALUE_HEAD <= end; ++n) {
                const uint32_t valueLength = le_get16(r_ + v);
                if (valueLength > end - v - VALUE_HEAD || lhLength + valueLength + LH_VALUE_EXTRA > LH_PARM_MAX)
                    break;
                values[n] = v;
                lhLength += valueLength + LH_VALUE_EXTRA;
                v += VALUE_HEAD + valueLength;
            }
            f(at, values, n, lhLength);
            size += lhLength;
            at = end;
        }
        return size;
    }

private:
    const uint8_t* r_;
    uint32_t length_;
};

// The parameters of an LH record, which must lie inside it.
template <class F> uint32_t forEachLHParm(const LHOII* lh, F f)
{
    const auto* base = reinterpret_cast<const uint8_t*>(lh);
    const auto total = static_cast<uint32_t>(lh->lLength);
    LOCALASSERT(lh->lLength >= static_cast<int32_t>(sizeof(LHOII)));
    uint32_t hostSize = OII_FIRST_BLOCK;
    for (uint32_t at = sizeof(LHOII); at + sizeof(LHOIIPARM) <= total;) {
        const auto* parm = reinterpret_cast<const LHOIIPARM*>(base + at);
        const uint32_t length = local16(parm->abLength);
        LOCALASSERT(length >= sizeof(LHOIIPARM) && length <= total - at);
        uint32_t blockLength = BLOCK_HEAD;
        uint32_t v = at + sizeof(LHOIIPARM);
        for (uint32_t k = 0; k < parm->bCount; ++k) {
            LOCALASSERT(v + LH_VALUE_EXTRA <= at + length);
            const uint32_t valueLength = local16(base + v);
            LOCALASSERT(valueLength + LH_VALUE_EXTRA <= at + length - v);
            blockLength += VALUE_HEAD + valueLength;
            v += LH_VALUE_EXTRA + valueLength;
        }
        f(parm, at, blockLength);
        hostSize += blockLength;
        at += length;
    }
    return hostSize;
}

// The entries of a host "OUI " and what of each is taken: its default value
// when it lies inside the record, and of a list type the values that do.
struct OUIEntryParts {
    uint32_t defaultLength = 0;
    uint32_t values = 0;
    uint32_t valuesLength = 0; // LH bytes of the values
};

uint32_t ouiEntries(const uint8_t* r)
{
    const uint32_t length = rhHOMRecLength(r);
    if (length < OUI_FIRST_ENTRY)
        return 0;
    return std::min(le_get32(r + OUI_COUNT), (length - OUI_FIRST_ENTRY) / OUI_ENTRY);
}

OUIEntryParts ouiParts(const uint8_t* r, uint32_t e)
{
    const uint32_t length = rhHOMRecLength(r);
    OUIEntryParts parts;
    const uint32_t offset = le_get32(r + e + 64);
    const uint32_t defaultLength = le_get16(r + e + 68);
    if (offset != 0 && offset <= length && defaultLength <= length - offset)
        parts.defaultLength = defaultLength;
    if (r[e + 48] == KIND_LIST) {
        const uint32_t count = le_get32(r + e + 96);
        uint32_t at = le_get32(r + e + 88);
        while (parts.values < count && at < length && r[at] < length - at) {
            parts.valuesLength += r[at] + LH_STRING_EXTRA;
            at += 1u + r[at];
            ++parts.values;
        }
    }
    return parts;
}

} // namespace

uint32_t rhOIILHSize(const uint8_t* host)
{
    rhCheckHOMRec(const_cast<uint8_t*>(host));
    return HostParms(host).walk([](uint32_t, const uint32_t*, uint32_t, uint32_t) {});
}

void rh2lh_OII(const uint8_t* host, LHOII* lh)
{
    rhCheckHOMRec(const_cast<uint8_t*>(host));
    auto* base = reinterpret_cast<uint8_t*>(lh);
    headText(base + offsetof(LHOII, szDevName), host, OII_NAME, 16);
    headText(base + offsetof(LHOII, szDescription), host, OII_DESCRIPTION, 32);
    headText(base + offsetof(LHOII, szUnit), host, OII_UNIT, 8);
    lh->abPad63[0] = 0;
    uint32_t at = sizeof(LHOII);
    const uint32_t size =
        HostParms(host).walk([&](uint32_t block, const uint32_t* values, uint32_t n, uint32_t lhLength) {
            auto* parm = reinterpret_cast<LHOIIPARM*>(base + at);
            hostText(base + at, host + block, BLOCK_NAME_LEN);
            std::memcpy(&parm->bId, host + block + BLOCK_ID, 3);
            parm->chCompound = (host[block + BLOCK_FLAGS] & COMPOUND_BIT) != 0 ? 'Y' : 'N';
            putLocal16(parm->abLength, static_cast<uint16_t>(lhLength));
            parm->bCount = static_cast<uint8_t>(n);
            parm->bLevel = host[block + BLOCK_LEVEL];
            parm->abPad25[0] = 0;
            uint32_t v = at + sizeof(LHOIIPARM);
            for (uint32_t k = 0; k < n; ++k) {
                const uint16_t valueLength = le_get16(host + values[k]);
                putLocal16(base + v, valueLength);
                std::memcpy(base + v + 2, host + values[k] + VALUE_HEAD, valueLength);
                base[v + 2 + valueLength] = 0;
                v += LH_VALUE_EXTRA + valueLength;
            }
            at += lhLength;
        });
    lh->lLength = static_cast<int32_t>(size);
}

uint32_t rhOIIHostSize(const LHOII* lh)
{
    return forEachLHParm(lh, [](const LHOIIPARM*, uint32_t, uint32_t) {});
}

void lh2rh_OII(const LHOII* lh, uint8_t* host)
{
    blankPadded(host + OII_NAME, lh->szDevName, 16);
    blankPadded(host + OII_DESCRIPTION, lh->szDescription, 32);
    blankPadded(host + OII_UNIT, lh->szUnit, 8);
    const auto* base = reinterpret_cast<const uint8_t*>(lh);
    uint32_t block = OII_FIRST_BLOCK;
    forEachLHParm(lh, [&](const LHOIIPARM* parm, uint32_t at, uint32_t blockLength) {
        blankPadded(host + block, parm->szName, BLOCK_NAME_LEN);
        std::memcpy(host + block + BLOCK_ID, &parm->bId, 3);
        host[block + BLOCK_FLAGS] = parm->chCompound == 'Y' ? COMPOUND_BIT : 0;
        le_put16(host + block + BLOCK_LENGTH, static_cast<uint16_t>(blockLength));
        host[block + BLOCK_COUNT] = parm->bCount;
        host[block + BLOCK_LEVEL] = parm->bLevel;
        uint32_t v = at + sizeof(LHOIIPARM);
        uint32_t out = block + BLOCK_HEAD;
        for (uint32_t k = 0; k < parm->bCount; ++k) {
            const uint16_t valueLength = local16(base + v);
            le_put16(host + out, valueLength);
            host[out + 2] = 0;
            std::memcpy(host + out + VALUE_HEAD, base + v + 2, valueLength);
            out += VALUE_HEAD + valueLength;
            v += LH_VALUE_EXTRA + valueLength;
        }
        block += blockLength;
    });
}

uint32_t rhOUILHSize(const uint8_t* host)
{
    rhCheckHOMRec(const_cast<uint8_t*>(host));
    const uint32_t n = ouiEntries(host);
    uint32_t size = sizeof(LHOUI);
    for (uint32_t k = 0; k < n; ++k) {
        const OUIEntryParts parts = ouiParts(host, OUI_FIRST_ENTRY + k * OUI_ENTRY);
        size += sizeof(LHOUIENTRY) + parts.defaultLength + parts.valuesLength;
    }
    return size;
}

void rh2lh_OUI(const uint8_t* host, LHOUI* lh)
{
    rhCheckHOMRec(const_cast<uint8_t*>(host));
    auto* base = reinterpret_cast<uint8_t*>(lh);
    headText(base + offsetof(LHOUI, szName), host, OUI_NAME, 8);
    headText(base + offsetof(LHOUI, szDescription), host, OUI_DESCRIPTION, 60);
    std::memset(lh->abPad74, 0, sizeof lh->abPad74);
    const uint32_t n = ouiEntries(host);
    lh->lEntryCount = static_cast<int32_t>(n);
    static constexpr uint8_t FLAG_BITS[] = {31, 30, 29, 23, 22, 1, 0};
    uint32_t tail = sizeof(LHOUI) + n * sizeof(LHOUIENTRY);
    for (uint32_t k = 0; k < n; ++k) {
        const uint8_t* e = host + OUI_FIRST_ENTRY + k * OUI_ENTRY;
        auto* entry = reinterpret_cast<LHOUIENTRY*>(base + sizeof(LHOUI) + k * sizeof(LHOUIENTRY));
        std::memset(entry, 0, sizeof *entry);
        hostText(reinterpret_cast<uint8_t*>(entry->szName), e, 16);
        hostText(reinterpret_cast<uint8_t*>(entry->szHelp), e + 16, 8);
        entry->usId = le_get16(e + 24);
        hostText(reinterpret_cast<uint8_t*>(entry->szText), e + 28, 16);
        const uint32_t flags = le_get32(e + 44);
        for (size_t f = 0; f < sizeof FLAG_BITS; ++f)
            entry->achFlags[f] = (flags >> FLAG_BITS[f] & 1) != 0 ? 'Y' : 'N';
        entry->bKind = e[48];
        const uint32_t range[] = {52, 54, 56, 60, 62};
        for (size_t r = 0; r < std::size(range); ++r)
            entry->ausRange[r] = le_get16(e + range[r]);
        hostText(reinterpret_cast<uint8_t*>(entry->szCheckName), e + 76, 8);
        entry->lField76 = static_cast<int32_t>(le_get32(e + 84));
        entry->bLongTextLength = e[100];
        entry->lField84 = static_cast<int32_t>(le_get32(e + 104));
        entry->lField88 = static_cast<int32_t>(le_get32(e + 108));
        std::memcpy(entry->szLongText, e + 112, std::min<uint32_t>(e[100], LONG_TEXT_MAX));
        entry->lField140 = static_cast<int32_t>(le_get32(e + 92));

        const OUIEntryParts parts = ouiParts(host, OUI_FIRST_ENTRY + k * OUI_ENTRY);
        entry->usDefaultLength = static_cast<uint16_t>(parts.defaultLength);
        if (parts.defaultLength != 0) {
            entry->lDefaultOffset = static_cast<int32_t>(tail);
            std::memcpy(base + tail, host + le_get32(e + 64), parts.defaultLength);
            tail += parts.defaultLength;
        }
        entry->lValueCount = static_cast<int32_t>(parts.values);
        if (parts.values != 0) {
            entry->lValueListOffset = static_cast<int32_t>(tail);
            uint32_t at = le_get32(e + 88);
            for (uint32_t s = 0; s < parts.values; ++s) {
                const uint8_t l = host[at];
                base[tail] = l;
                std::memcpy(base + tail + 1, host + at + 1, l);
                base[tail + 1 + l] = 0;
                tail += l + LH_STRING_EXTRA;
                at += 1u + l;
            }
        }
    }
    lh->lLength = static_cast<int32_t>(tail);
}

namespace {

constexpr char OII_SIGNATURE[] = "rhOII_itersig";
constexpr char OUI_SIGNATURE[] = "rhOUI_itersig";
constexpr uint32_t LH_VALUE_HEAD = 2;
constexpr uint32_t LH_PARM_FIRST_VALUE_MIN = sizeof(LHOIIPARM) + LH_VALUE_EXTRA;
constexpr uint8_t PARM_WITHOUT_VALUES = 7;
constexpr uint32_t SCOPE_ONE = 1;
constexpr uint32_t SCOPE_ALL = 4;
// Data that must follow the device of a single get for a list to be read.
constexpr uint32_t LIST_AFTER_DEVICE_MIN = 64;

// A family's reply: the buffer, the end of the bytes received, its records
// of the family's type, and a number that no later reply shares.
struct ScsiReply {
    uint8_t* buffer;
    uint32_t end;
    uint32_t count;
    uint64_t generation;
};

struct ScsiFamily {
    const char* type;
    const char* signature;
    ScsiReply reply;
};

ScsiFamily g_devices = {"OII ", OII_SIGNATURE, {}};
ScsiFamily g_unitTypes = {"OUI ", OUI_SIGNATURE, {}};
uint64_t g_generations = 0;

uint8_t* scsiHrb(uint8_t* request)
{
    return request + IOBUF_HRB_OFFSET;
}

uint32_t replyReturnCode(const uint8_t* reply)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + HRB_RETURN_CODE);
}

// Data to read, whatever the call's status, while the host's return code
// is below 5.
bool usable(const uint8_t* reply)
{
    return reply != nullptr && le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_SIZE) != 0 && replyReturnCode(reply) < 5;
}

uint32_t dataEnd(const uint8_t* reply)
{
    return IOBUF_RECORDS_OFFSET + le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_SIZE);
}

// The record after `record` when its head and the next one's lie before
// the end of the data; the next record itself must lie inside.
const uint8_t* scsiNext(const uint8_t* buffer, uint32_t end, const uint8_t* record)
{
    const uint64_t next = static_cast<uint64_t>(record - buffer) + rhHOMRecLength(record);
    if (next + HOMREC_HEADER > end)
        return nullptr;
    return rhFamily_recordAt(buffer, end, next, nullptr);
}

const uint8_t* scsiFirst(const uint8_t* buffer, uint32_t end)
{
    return IOBUF_RECORDS_OFFSET + HOMREC_HEADER <= end ? rhFamily_recordAt(buffer, end, IOBUF_RECORDS_OFFSET, nullptr)
                                                       : nullptr;
}

// The first record of the family's type from `record` on, or null.
const uint8_t* ofType(const uint8_t* buffer, uint32_t end, const uint8_t* record, const char* type)
{
    while (record != nullptr && !rhHOMRecTypeIs(record, type))
        record = scsiNext(buffer, end, record);
    return record;
}

void freeFamily(ScsiFamily& family)
{
    if (family.reply.buffer != nullptr)
        op_freeMem(family.reply.buffer);
    family.reply = ScsiReply{};
}

// Holds a usable reply with its records of the family's type; frees any
// other.
uint32_t holdReply(ScsiFamily& family, uint8_t* reply)
{
    if (!usable(reply)) {
        op_freeMem(reply);
        return 0;
    }
    const uint32_t end = dataEnd(reply);
    uint32_t count = 0;
    for (const uint8_t* r = ofType(reply, end, scsiFirst(reply, end), family.type); r != nullptr;
         r = ofType(reply, end, scsiNext(reply, end, r), family.type))
        ++count;
    family.reply = ScsiReply{reply, end, count, ++g_generations};
    return count;
}

uint32_t makeIterator(const ScsiFamily& family, RHScsiIterator* iterator)
{
    LOCALASSERT(iterator != nullptr);
    if (family.reply.buffer == nullptr)
        return RH_ITER_INVALID;
    *iterator = RHScsiIterator{};
    std::strncpy(iterator->signature, family.signature, sizeof iterator->signature - 1);
    const ScsiReply& r = family.reply;
    iterator->reply = r.buffer;
    iterator->current = ofType(r.buffer, r.end, scsiFirst(r.buffer, r.end), family.type);
    iterator->count = r.count;
    iterator->generation = r.generation;
    return 0;
}

bool valid(const ScsiFamily& family, const RHScsiIterator* iterator)
{
    const ScsiReply& r = family.reply;
    if (iterator == nullptr || r.buffer == nullptr ||
        std::strncmp(iterator->signature, family.signature, sizeof iterator->signature) != 0 ||
        iterator->reply != r.buffer || iterator->generation != r.generation || iterator->count != r.count ||
        iterator->position > iterator->count)
        return false;
    if (iterator->current == nullptr)
        return true;
    const uint8_t* at = iterator->current;
    return at >= r.buffer + IOBUF_RECORDS_OFFSET && at + HOMREC_HEADER <= r.buffer + r.end &&
           rhHOMRecTypeIs(at, family.type);
}

// The family's record at the iterator, checked whole; the iterator steps on.
const uint8_t* step(const ScsiFamily& family, RHScsiIterator* iterator)
{
    const ScsiReply& r = family.reply;
    const uint8_t* record =
        rhFamily_recordAt(r.buffer, r.end, static_cast<uint64_t>(iterator->current - r.buffer), family.type);
    iterator->current = ofType(r.buffer, r.end, scsiNext(r.buffer, r.end, record), family.type);
    ++iterator->position;
    return record;
}

LHOII* newDevice(const uint8_t* record)
{
    auto* device = static_cast<LHOII*>(op_allocMem(rhOIILHSize(record)));
    rh2lh_OII(record, device);
    return device;
}

// The list record right after the device, when there is one.
LHCII* listAfter(const uint8_t* buffer, uint32_t end, const uint8_t* device)
{
    const uint8_t* next = scsiNext(buffer, end, device);
    if (next == nullptr || !rhHOMRecTypeIs(next, "CII "))
        return nullptr;
    return static_cast<LHCII*>(rhFamily_expandList(next));
}

void nameDevice(uint8_t* hrb, const char* name)
{
    LOCALASSERT(name != nullptr);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SCSI_NAME), name, HRB_SCSI_NAME_LEN);
}

// The configuration a request is qualified by, in path entry 1.
void qualifyByConfig(uint8_t* hrb, const char* opsysId)
{
    if (opsysId == nullptr || *opsysId == '\0')
        return;
    uint8_t* entry = hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE;
    le_put32(entry + HRB_PATH_CODE, HRB_OPSYS);
    rhCopyBlankPadded(reinterpret_cast<char*>(entry + HRB_PATH_NAME), opsysId, HRB_NAME_LEN);
}

uint8_t* scsiRequest(uint8_t* request, uint32_t function, uint32_t object, const char* text)
{
    uint8_t* hrb = scsiHrb(request);
    rhInitHRB(hrb, function, object);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
    return hrb;
}

// The family's requests go out at once, also inside an open group.
uint32_t scsiCall(uint8_t* request, uint32_t parameterLength, uint8_t** reply)
{
    const RhSendAtOnce atOnce;
    return rhIOI_callWithReply(request, parameterLength, reply);
}

// A request whose reply only tells how it went.
uint32_t sendQuietly(uint8_t* request, uint32_t parameterLength)
{
    uint8_t* reply = nullptr;
    const uint32_t rc = scsiCall(request, parameterLength, &reply);
    op_freeMem(reply);
    return rc;
}

uint32_t sendDevice(uint32_t function, const char* text, const LHOII* device)
{
    LOCALASSERT(device != nullptr);
    const uint32_t size = rhOIIHostSize(device);
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
    nameDevice(scsiRequest(request, function, HRB_SCSI, text), device->szDevName);
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, "OII ", size);
    lh2rh_OII(device, record);
    const uint32_t rc = sendQuietly(request, size);
    op_freeMem(request);
    return rc;
}

uint32_t sendConnection(uint32_t function, const char* text, const char* name, const char* opsysId)
{
    LOCALASSERT(opsysId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = scsiRequest(request, function, HRB_SCSI, text);
    nameDevice(hrb, name);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_OPSYS);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), opsysId, HRB_NAME_LEN);
    return sendQuietly(request, 0);
}

// The parameter at `at` of an LH record: its head, and its length, inside.
LHOIIPARM* parmAt(LHOII* device, uint32_t at)
{
    const auto total = static_cast<uint32_t>(device->lLength);
    LOCALASSERT(at >= sizeof(LHOII) && at <= total && total - at >= sizeof(LHOIIPARM));
    auto* parm = reinterpret_cast<LHOIIPARM*>(reinterpret_cast<uint8_t*>(device) + at);
    const uint32_t length = local16(parm->abLength);
    LOCALASSERT(length >= sizeof(LHOIIPARM) && length <= total - at);
    return parm;
}

} // namespace

uint32_t rhOII_getAll(const char* opsysId, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = 0;
    freeFamily(g_devices);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = scsiRequest(request, HRB_GET, HRB_SCSI, "HRB_GET(all HRB_SCSI)");
    qualifyByConfig(hrb, opsysId);
    le_put32(hrb + HRB_SCOPE, SCOPE_ALL);
    le_put32(hrb + HRB_OBJ_COUNT, 1);
    uint8_t* reply = nullptr;
    const uint32_t rc = scsiCall(request, 0, &reply);
    *count = holdReply(g_devices, reply);
    return rc;
}

uint32_t rhOII_getIterator(RHScsiIterator* iterator)
{
    return makeIterator(g_devices, iterator);
}

uint32_t rhOII_IterNext(RHScsiIterator* iterator, LHOII** device, LHCII** configs)
{
    LOCALASSERT(device != nullptr);
    *device = nullptr;
    if (configs != nullptr)
        *configs = nullptr;
    if (!valid(g_devices, iterator))
        return RH_ITER_INVALID;
    if (iterator->current == nullptr)
        return 0;
    const ScsiReply& r = g_devices.reply;
    const uint8_t* record = step(g_devices, iterator);
    *device = newDevice(record);
    LHCII* list = listAfter(r.buffer, r.end, record);
    if (configs != nullptr)
        *configs = list;
    else if (list != nullptr)
        op_freeMem(list);
    return 0;
}

uint32_t rhOII_IterSetPos(RHScsiIterator* iterator, uint32_t position)
{
    if (!valid(g_devices, iterator))
        return RH_ITER_INVALID;
    if (iterator->position > position)
        makeIterator(g_devices, iterator);
    while (iterator->position < position && iterator->position < iterator->count && iterator->current != nullptr)
        step(g_devices, iterator);
    return 0;
}

uint32_t rhOII_freeAll()
{
    freeFamily(g_devices);
    return 0;
}

uint32_t rhOII_get(const char* name, const char* opsysId, LHOII** device, LHCII** configs)
{
    LOCALASSERT(device != nullptr && configs != nullptr);
    *device = nullptr;
    *configs = nullptr;
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = scsiRequest(request, HRB_GET, HRB_SCSI, "HRB_GET(HRB_SCSI)");
    nameDevice(hrb, name);
    qualifyByConfig(hrb, opsysId);
    le_put32(hrb + HRB_SCOPE, SCOPE_ONE);
    le_put32(hrb + HRB_OBJ_COUNT, 1);
    uint8_t* reply = nullptr;
    const uint32_t rc = scsiCall(request, 0, &reply);
    if (usable(reply)) {
        const uint32_t end = dataEnd(reply);
        const uint8_t* first = scsiFirst(reply, end);
        if (first != nullptr) {
            *device = newDevice(rhFamily_recordAt(reply, end, IOBUF_RECORDS_OFFSET, "OII "));
            const uint64_t after = static_cast<uint64_t>(first - reply) + rhHOMRecLength(first);
            if (end - after >= LIST_AFTER_DEVICE_MIN)
                *configs = listAfter(reply, end, first);
        }
    }
    op_freeMem(reply);
    return rc;
}

uint32_t rhOII_add(const LHOII* device)
{
    return sendDevice(HRB_ADD, "HRB_ADD(HRB_SCSI)", device);
}

uint32_t rhOII_update(const LHOII* device)
{
    return sendDevice(HRB_UPDATE, "HRB_UPDATE(HRB_SCSI)", device);
}

uint32_t rhOII_delete(const char* name)
{
    uint8_t request[IOBUF_OVERHEAD];
    nameDevice(scsiRequest(request, HRB_DELETE, HRB_SCSI, "HRB_DELETE(HRB_SCSI)"), name);
    return sendQuietly(request, 0);
}

uint32_t rhOII_connect(const char* name, const char* opsysId)
{
    return sendConnection(HRB_CONNECT, "HRB_CONNECT(HRB_SCSI)", name, opsysId);
}

uint32_t rhOII_disconnect(const char* name, const char* opsysId)
{
    return sendConnection(HRB_DISCONNECT, "HRB_DISCONNECT(HRB_SCSI)", name, opsysId);
}

uint32_t rhOUI_getAll(uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = 0;
    freeFamily(g_unitTypes);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = scsiRequest(request, HRB_GET_ODTU, HRB_NOO, "HRB_GET_ODTU(HRB_NOO)");
    le_put32(hrb + HRB_SCOPE, SCOPE_ALL);
    hrb[HRB_ODTU_FLAG] = 'N';
    uint8_t* reply = nullptr;
    const uint32_t rc = scsiCall(request, 0, &reply);
    *count = holdReply(g_unitTypes, reply);
    return rc;
}

uint32_t rhOUI_getIterator(RHScsiIterator* iterator)
{
    return makeIterator(g_unitTypes, iterator);
}

uint32_t rhOUI_IterNext(RHScsiIterator* iterator, LHOUI** type)
{
    LOCALASSERT(type != nullptr);
    *type = nullptr;
    if (!valid(g_unitTypes, iterator))
        return RH_ITER_INVALID;
    if (iterator->current == nullptr)
        return 0;
    const uint8_t* record = step(g_unitTypes, iterator);
    *type = static_cast<LHOUI*>(op_allocMem(rhOUILHSize(record)));
    rh2lh_OUI(record, *type);
    return 0;
}

const char* rhOUI_GetEnumVal(const LHOUI* type, const LHOUIENTRY* entry, uint32_t index)
{
    LOCALASSERT(type != nullptr && entry != nullptr);
    if (entry->lValueListOffset <= 0 || entry->lValueCount <= 0 || index >= static_cast<uint32_t>(entry->lValueCount))
        return nullptr;
    const auto* base = reinterpret_cast<const uint8_t*>(type);
    const auto total = static_cast<uint32_t>(type->lLength);
    auto at = static_cast<uint32_t>(entry->lValueListOffset);
    for (uint32_t k = 0;; ++k) {
        // Each value: its length byte, the characters, a zero.
        LOCALASSERT(at < total && base[at] + LH_STRING_EXTRA <= total - at);
        if (k == index)
            return reinterpret_cast<const char*>(base + at + 1);
        at += base[at] + LH_STRING_EXTRA;
    }
}

uint32_t rhOUI_freeAll()
{
    freeFamily(g_unitTypes);
    return 0;
}

LHOIIPARM* LhoiiGetParmArea(LHOII* device)
{
    LOCALASSERT(device != nullptr);
    if (device->lLength < static_cast<int32_t>(sizeof(LHOII) + sizeof(LHOIIPARM)))
        return nullptr;
    return parmAt(device, sizeof(LHOII));
}

LHOIIPARM* LhoiiGetNextParm(LHOII* device, LHOIIPARM* parm)
{
    LOCALASSERT(device != nullptr && parm != nullptr);
    const auto* base = reinterpret_cast<const uint8_t*>(device);
    const auto* at = reinterpret_cast<const uint8_t*>(parm);
    LOCALASSERT(at >= base && at - base <= device->lLength);
    const auto offset = static_cast<uint32_t>(at - base);
    parmAt(device, offset);
    const uint64_t next = static_cast<uint64_t>(offset) + local16(parm->abLength);
    if (static_cast<uint64_t>(device->lLength) < next + sizeof(LHOIIPARM))
        return nullptr;
    return parmAt(device, static_cast<uint32_t>(next));
}

uint8_t* LhoiiGetValueArea(LHOIIPARM* parm)
{
    LOCALASSERT(parm != nullptr);
    if (parm->bCount == 0 || parm->bType == PARM_WITHOUT_VALUES || local16(parm->abLength) < LH_PARM_FIRST_VALUE_MIN)
        return nullptr;
    return reinterpret_cast<uint8_t*>(parm) + sizeof(LHOIIPARM);
}

uint8_t* LhoiiGetNextValue(LHOIIPARM* parm, uint8_t* value)
{
    LOCALASSERT(parm != nullptr && value != nullptr);
    auto* base = reinterpret_cast<uint8_t*>(parm);
    const uint32_t length = local16(parm->abLength);
    LOCALASSERT(value >= base + sizeof(LHOIIPARM) && value < base + length);
    const auto offset = static_cast<uint32_t>(value - base);
    LOCALASSERT(length - offset >= LH_VALUE_EXTRA && local16(value) <= length - offset - LH_VALUE_EXTRA);
    const uint32_t next = offset + LH_VALUE_HEAD + local16(value) + 1;
    if (length - next < LH_VALUE_EXTRA)
        return nullptr;
    return base + next;
}

/*
 * Translates host records into LH records and back, driven by tables that are found by a record's
 * four-character code. One table serves both directions: fields are copied one at a time, integers
 * being little-endian on the host side and in native order on the LH side. Some record types have
 * a head followed by counted entries; on the way in, their number is limited by the record's
 * length and by what the LH record can hold. The macro-made translators look their table up once
 * by a fixed code, while the functions at the end take it from the record and size or allocate the
 * LH record to match.
 */
#include "hi/rhtrans.h"

#include <algorithm>
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhlhtype.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rhlhmap.h"

namespace {

// Host records of this length or shorter lack the newest CHPID fields.
constexpr uint32_t SHORT_RECORD = 112;

bool applies(const LHField& f, uint32_t hostLength, bool toLH)
{
    switch (f.when) {
    case LHW_LONG_RECORD:
        // Only reading depends on the length: a record of 112 bytes leaves the field out, one of
        // 113 has it. Writing always includes it, which is why fieldsToHost can pass a length of
        // 0.
        return !toLH || hostLength > SHORT_RECORD;
    case LHW_MUA_AWARE:
        return rhom_isMUAAware() != 0;
    case LHW_LEVEL_9:
        return rhomSupports(9) != 0;
    default:
        return true;
    }
}

// The end of the host bytes a field reads, from its first byte.
uint32_t hostReach(const LHField& f)
{
    switch (f.kind) {
    case LHF_INT:
        return 4;
    case LHF_CHAR_INT:
    case LHF_CHAR:
        return 1;
    case LHF_JOINED:
        // The two 8-byte halves lie apart, and the reach runs to the end of the second: host 16
        // and host2 40 give 32 bytes. This needs host2 to lie behind host.
        return f.host2 - f.host + 8u;
    default:
        return f.width;
    }
}

int32_t localInt(const uint8_t* lh)
{
    int32_t value;
    // Copied bytewise, because `lh` is a byte pointer that need not be aligned for an int32_t.
    std::memcpy(&value, lh, sizeof value);
    return value;
}

void putLocalInt(uint8_t* lh, int32_t value)
{
    std::memcpy(lh, &value, sizeof value);
}

// The fields from the host bytes at `host`, of which `limit` lie inside the
// record, into the LH bytes at `lh`.
void fieldsToLH(const LHField* fields, uint32_t count, const uint8_t* host, uint32_t limit, uint8_t* lh,
                uint32_t recordLength)
{
    for (const LHField* f = fields; f != fields + count; ++f) {
        // For an entry, `limit` counts from the entry's own start, but recordLength is still that
        // of the whole record, because the long-record condition concerns the record.
        if (!applies(*f, recordLength, true))
            continue;
        for (uint32_t k = 0; k < f->repeat; ++k) {
            const uint32_t at = f->host + k * f->hostStride;
            // A repetition that reaches past the record is left out, and its LH bytes keep what
            // they held. With 4-byte integers from offset 100 and a limit of 110, those at 100 and
            // 104 are taken and the one at 108 is not.
            if (at + hostReach(*f) > limit)
                continue;
            const uint8_t* h = host + at;
            uint8_t* l = lh + f->lh + k * f->lhStride;
            switch (f->kind) {
            case LHF_INT:
                putLocalInt(l, static_cast<int32_t>(le_get32(h)));
                break;
            case LHF_CHAR_INT:
                // Goes through a signed byte, so 0xFF becomes -1 and not 255.
                putLocalInt(l, static_cast<int8_t>(*h));
                break;
            case LHF_CHAR:
                *l = *h;
                break;
            case LHF_TEXT:
                rh_hostTextToLH(reinterpret_cast<char*>(l), reinterpret_cast<const char*>(h), f->width);
                break;
            case LHF_BYTES:
                std::memcpy(l, h, f->width);
                break;
            case LHF_JOINED: {
                // The halves are put together before the conversion, so that it sees one text of
                // 16 characters.
                char joined[16];
                std::memcpy(joined, h, 8);
                std::memcpy(joined + 8, host + f->host2 + k * f->hostStride, 8);
                rh_hostTextToLH(reinterpret_cast<char*>(l), joined, sizeof joined);
                break;
            }
            }
        }
    }
}

// Takes no length, unlike fieldsToLH: `host` must have room for all mapped fields and their
// repetitions.
void fieldsToHost(const LHField* fields, uint32_t count, const uint8_t* lh, uint8_t* host)
{
    for (const LHField* f = fields; f != fields + count; ++f) {
        if (!applies(*f, 0, false))
            continue;
        for (uint32_t k = 0; k < f->repeat; ++k) {
            uint8_t* h = host + f->host + k * f->hostStride;
            const uint8_t* l = lh + f->lh + k * f->lhStride;
            switch (f->kind) {
            case LHF_INT:
                le_put32(h, static_cast<uint32_t>(localInt(l)));
                break;
            // Keeps the low 8 bits: -1 goes out as 0xFF, which fieldsToLH reads back as -1.
            case LHF_CHAR_INT:
                *h = static_cast<uint8_t>(localInt(l));
                break;
            case LHF_CHAR:
                *h = *l;
                break;
            case LHF_TEXT:
                rhCopyBlankPadded(reinterpret_cast<char*>(h), reinterpret_cast<const char*>(l), f->width);
                break;
            case LHF_BYTES:
                std::memcpy(h, l, f->width);
                break;
            case LHF_JOINED: {
                char joined[16];
                // Padding covers both halves at once: a text of 10 characters leaves 2 of them and
                // 6 blanks in the second half.
                rhCopyBlankPadded(joined, reinterpret_cast<const char*>(l), sizeof joined);
                std::memcpy(h, joined, 8);
                std::memcpy(host + f->host2 + k * f->hostStride, joined + 8, 8);
                break;
            }
            }
        }
    }
}

uint32_t hostCount(const uint8_t* record, uint32_t length, uint16_t offset)
{
    // A count that the map does not have, or that a short record ends before, is taken as 0.
    if (offset == LH_NO_FIELD || offset + 4u > length)
        return 0;
    return le_get32(record + offset);
}

// The entries of a host record that are translated: its count, but no more
// than lie inside it and than its LH record holds. *refused: the count was
// above the limit of a record that then takes none.
uint32_t entriesTaken(const LHMap& map, const uint8_t* record, bool* refused)
{
    const LHEntries& e = *map.entries;
    const uint32_t length = rhHOMRecLength(record);
    // Summed in 64 bits, since two 32-bit counts could wrap round to a small number and slip under
    // the limit.
    uint64_t count = hostCount(record, length, e.hostCount);
    count += hostCount(record, length, e.hostCount2);
    *refused = false;
    // A max of 0 means no limit. The count compared is the one the record claims, before it is cut
    // down to what fits.
    if (e.max != 0 && count > e.max) {
        if (e.refuseOverMax) {
            *refused = true;
            return 0;
        }
        obuTrace(TRACE_RECORD_WALK, __FILE__, __LINE__, "\"%s\" record with %lu entries: only the first %lu are taken",
                 map.code, static_cast<uint32_t>(std::min<uint64_t>(count, UINT32_MAX)), static_cast<uint32_t>(e.max));
        count = e.max;
    }
    // Whole entries behind the head: with length 100, hostFirst 20 and hostSize 24 it is 80 / 24 =
    // 3, so a claimed count of 5 gives 3. The comparison keeps the unsigned subtraction from
    // wrapping for a record shorter than its head.
    const uint64_t fit = length > e.hostFirst ? (length - e.hostFirst) / e.hostSize : 0;
    return static_cast<uint32_t>(std::min(count, fit));
}

uint32_t lhSizeFor(const LHMap& map, uint32_t entries)
{
    if (map.entries == nullptr)
        return map.lhSize;
    // Room is kept for at least lhMinimum entries: with lhFirst 16, lhMinimum 1 and lhSize 8, a
    // record without entries still takes 24 bytes.
    return map.entries->lhFirst + std::max<uint32_t>(entries, map.entries->lhMinimum) * map.entries->lhSize;
}

const LHMap& checkedMap(const uint8_t* record)
{
    // The record is checked before its first bytes are used as the code to look up.
    rhCheckHOMRec(const_cast<uint8_t*>(record));
    const LHMap* map = rhLHMapOf(reinterpret_cast<const char*>(record));
    LOCALASSERT(map != nullptr);
    return *map;
}

int32_t toLH(const LHMap& map, const uint8_t* record, void* lhRecord)
{
    const uint32_t length = rhHOMRecLength(record);
    auto* lh = static_cast<uint8_t*>(lhRecord);
    fieldsToLH(map.fields, map.fieldCount, record, length, lh, length);
    if (map.entries == nullptr)
        return 0;
    const LHEntries& e = *map.entries;
    bool refused = false;
    const uint32_t n = entriesTaken(map, record, &refused);
    // Written after the head fields, so that the LH count is the number of entries really taken,
    // even where a head field put the host's count in the same place.
    if (e.lhCount != LH_NO_FIELD)
        putLocalInt(lh + e.lhCount, static_cast<int32_t>(n));
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t at = e.hostFirst + k * e.hostSize;
        // The subtraction cannot wrap, because entriesTaken admits only entries that lie wholly
        // inside the record.
        fieldsToLH(e.fields, e.fieldCount, record + at, length - at, lh + e.lhFirst + k * e.lhSize, length);
    }
    // By now the head is translated and no entry is, so a refused record still leaves its head in
    // `lh`.
    return refused ? RH_RC_CTQ_OVERFLOW : 0;
}

void toHost(const LHMap& map, const void* lhRecord, uint8_t* record)
{
    const auto* lh = static_cast<const uint8_t*>(lhRecord);
    fieldsToHost(map.fields, map.fieldCount, lh, record);
    if (map.entries == nullptr)
        return;
    const LHEntries& e = *map.entries;
    // The count goes first, from the LH record's count where it has one;
    // otherwise the fields above carried it.
    if (e.lhCount != LH_NO_FIELD)
        le_put32(record + e.hostCount, static_cast<uint32_t>(localInt(lh + e.lhCount)));
    // Read back from the host record just written, so that one line serves both sources of the
    // count, the LH count and a head field.
    uint64_t n = le_get32(record + e.hostCount);
    if (e.hostCount2 != LH_NO_FIELD)
        n += le_get32(record + e.hostCount2);
    if (e.max != 0 && n > e.max) {
        if (e.refuseOverMax)
            return;
        n = e.max;
        le_put32(record + e.hostCount, e.max);
    }
    for (uint32_t k = 0; k < n; ++k)
        fieldsToHost(e.fields, e.fieldCount, lh + e.lhFirst + k * e.lhSize, record + e.hostFirst + k * e.hostSize);
}

const LHMap& mapNamed(const char* code)
{
    const LHMap* map = rhLHMapOf(code);
    LOCALASSERT(map != nullptr);
    return *map;
}

bool isList(const LHMap& map)
{
    return map.lhType == LHT_CII || map.lhType == LHT_CXI || map.lhType == LHT_CX2;
}

const LHMap& checkedList(const uint8_t* record)
{
    const LHMap& map = checkedMap(record);
    // The length has to reach the first entry, so the whole head of a list record is present
    // before anything is read.
    LOCALASSERT(isList(map) && rhHOMRecLength(record) >= map.entries->hostFirst);
    return map;
}

} // namespace

// Each translator finds its map on the first call and keeps the reference. Only the reading
// direction checks the host record. The result of toLH is dropped here, which is why CTQ, whose
// caller gets that result, has its pair written out below.
#define RH_DEFINE_TRANSLATORS(T, code)                                                                                 \
    void rh2lh_##T(const uint8_t* host, LH##T* lh)                                                                     \
    {                                                                                                                  \
        static const LHMap& map = mapNamed(code);                                                                      \
        rhCheckHOMRec(const_cast<uint8_t*>(host));                                                                     \
        toLH(map, host, lh);                                                                                           \
    }                                                                                                                  \
    void lh2rh_##T(const LH##T* lh, uint8_t* host)                                                                     \
    {                                                                                                                  \
        static const LHMap& map = mapNamed(code);                                                                      \
        toHost(map, lh, host);                                                                                         \
    }

RH_DEFINE_TRANSLATORS(IOI, "IOI ")
RH_DEFINE_TRANSLATORS(PRI, "PRI ")
RH_DEFINE_TRANSLATORS(PAI, "PAI ")
RH_DEFINE_TRANSLATORS(CPI, "CPI ")
RH_DEFINE_TRANSLATORS(CHI, "CHI ")
RH_DEFINE_TRANSLATORS(IDI, "IDI ")
RH_DEFINE_TRANSLATORS(PRQ, "PRQ ")
RH_DEFINE_TRANSLATORS(DVI, "DVI ")
RH_DEFINE_TRANSLATORS(SWI, "SWI ")
RH_DEFINE_TRANSLATORS(SCI, "SCI ")
RH_DEFINE_TRANSLATORS(POI, "POI ")
RH_DEFINE_TRANSLATORS(PCI, "PCI ")
RH_DEFINE_TRANSLATORS(CUI, "CUI ")
RH_DEFINE_TRANSLATORS(LCI, "LCI ")
RH_DEFINE_TRANSLATORS(OSI, "OSI ")
RH_DEFINE_TRANSLATORS(EDI, "EDI ")
RH_DEFINE_TRANSLATORS(EGI, "EGI ")
RH_DEFINE_TRANSLATORS(GGI, "GGI ")
RH_DEFINE_TRANSLATORS(CAI, "CAI ")
RH_DEFINE_TRANSLATORS(DAI, "DAI ")
RH_DEFINE_TRANSLATORS(COI, "COI ")
RH_DEFINE_TRANSLATORS(ODI, "ODI ")
RH_DEFINE_TRANSLATORS(CTC, "CTC ")
RH_DEFINE_TRANSLATORS(PRF, "PRF ")
RH_DEFINE_TRANSLATORS(CUF, "CUF ")
RH_DEFINE_TRANSLATORS(DVF, "DVF ")
RH_DEFINE_TRANSLATORS(CSSI, "CSSI")
RH_DEFINE_TRANSLATORS(HIQ, "HIQ ")
RH_DEFINE_TRANSLATORS(CII, "CII ")
RH_DEFINE_TRANSLATORS(CXI, "CXI ")
RH_DEFINE_TRANSLATORS(CX2, "CX2 ")
RH_DEFINE_TRANSLATORS(PLI, "PLI ")
RH_DEFINE_TRANSLATORS(PL2, "PL2 ")

int32_t rh2lh_CTQ(const uint8_t* host, LHCTQ* lh)
{
    static const LHMap& map = mapNamed("CTQ ");
    rhCheckHOMRec(const_cast<uint8_t*>(host));
    // Hands on RH_RC_CTQ_OVERFLOW when the record claims more entries than its map allows and the
    // map refuses such a record.
    return toLH(map, host, lh);
}

void lh2rh_CTQ(const LHCTQ* lh, uint8_t* host)
{
    static const LHMap& map = mapNamed("CTQ ");
    toHost(map, lh, host);
}

uint32_t rhLHObjSize(const uint8_t* record)
{
    const LHMap& map = checkedMap(record);
    LOCALASSERT(map.lhType > 0);
    if (map.entries == nullptr)
        return map.lhSize;
    bool refused = false;
    // Uses the same entry count as toLH, so the size given here covers what the translation
    // writes. A refused record counts as having no entries.
    return lhSizeFor(map, entriesTaken(map, record, &refused));
}

namespace {

// The LH type of a record that the generic translation takes, -1 for none.
// The list records have translations of their own: one in a reply where a
// generic record belongs is the host's, not ours, and is passed over.
int32_t genericType(const uint8_t* record)
{
    LOCALASSERT(record != nullptr);
    const auto type = static_cast<int32_t>(rhLHTypeOfHOMRec(reinterpret_cast<const char*>(record)));
    // Turned down by type, not by a failed lookup: these records do have maps, which is how the
    // trace can name their code.
    if (type == LHT_PLI || type == LHT_CTC || type == LHT_PRF || type == LHT_PL2) {
        obuTrace(TRACE_RECORD_WALK, __FILE__, __LINE__, "\"%s\" record where a generic record belongs",
                 rhLHMapOf(reinterpret_cast<const char*>(record))->code);
        return -1;
    }
    return type;
}

} // namespace

void* rh_translateHOMRecToLHObj(const uint8_t* record, int32_t* type)
{
    LOCALASSERT(type != nullptr);
    *type = genericType(record);
    // Null together with a *type of -1 tells the caller to pass the record over; nothing has been
    // allocated.
    if (*type == -1)
        return nullptr;
    const uint32_t size = rhLHObjSize(record);
    // The LH record goes to the caller, who has to free it.
    void* lh = op_allocMem(size);
    toLH(checkedMap(record), record, lh);
    return lh;
}

int32_t rh_translateHOMRecInto(const uint8_t* record, void* lh, uint32_t size)
{
    LOCALASSERT(lh != nullptr);
    const int32_t type = genericType(record);
    if (type == -1)
        return -1;
    const LHMap& map = checkedMap(record);
    // Compared before anything is written, so a return of -1 leaves the caller's buffer untouched.
    if (rhLHObjSize(record) > size) {
        obuTrace(TRACE_RECORD_WALK, __FILE__, __LINE__, "\"%s\" record: its LH record does not fit %lu bytes", map.code,
                 size);
        return -1;
    }
    toLH(map, record, lh);
    return type;
}

void rh_HOM2LH(const uint8_t* record, void* lh, uint32_t size)
{
    LOCALASSERT(record != nullptr && lh != nullptr);
    const LHMap& map = checkedMap(record);
    // Only these four types are accepted here.
    LOCALASSERT(map.lhType == LHT_CAI || map.lhType == LHT_COI || map.lhType == LHT_CUI || map.lhType == LHT_DVI);
    // The size must match exactly and not merely fit, which catches a caller that passes the LH
    // structure of another type.
    LOCALASSERT(size == map.lhSize);
    toLH(map, record, lh);
}

uint32_t rhLinkRecordLHSize(const uint8_t* record)
{
    const LHMap& map = checkedList(record);
    bool refused = false;
    // Depends on the entries in this very record, so it has to be asked anew for each record.
    return lhSizeFor(map, entriesTaken(map, record, &refused));
}

void* rhExpandLinkRecord(const uint8_t* record)
{
    const LHMap& map = checkedList(record);
    // Allocated to the size of this record's entries and owned by the caller.
    void* lh = op_allocMem(rhLinkRecordLHSize(record));
    toLH(map, record, lh);
    return lh;
}

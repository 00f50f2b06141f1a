// The SCSI records "OII " (a device's parameters, each with its values) and
// "OUI " (the parameter definitions of a unit type) and their LH records,
// whose sizes follow their content. A host record is walked only as far as
// its parts lie inside it; its counts size nothing by themselves.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "hi/rhhrb.h"
#include "hi/rhlhtype.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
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

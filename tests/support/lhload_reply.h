// Host records of a loader's reply, written from LH records the way the host
// sends them (local form: type code, length, fields), and the reply buffers
// that carry them: a result context's, the discovery area's.
#pragma once

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "hi/hirefresh.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhresult.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "objs/ocl.h"
#include "objs/op.h"

namespace kwbtest {

using HostRecord = std::vector<uint8_t>;

template <typename LH>
HostRecord hostRecord(const char* code, uint32_t size, const LH& lh, void (*translate)(const LH*, uint8_t*))
{
    HostRecord r(size, 0);
    std::memcpy(r.data(), code, 4);
    le_put32(r.data() + 4, size);
    translate(&lh, r.data());
    return r;
}

// A list of numbers or of names and numbers: count at 12 (CII) or 24 (CXI),
// entries of a blank-padded name of 8 and a number behind it.
struct ListEntry {
    const char* name;
    uint32_t number;
};
inline HostRecord listRecord(const char* code, int32_t objectCode, const char* key, uint32_t keyNumber,
                             const std::vector<ListEntry>& entries)
{
    const bool named = std::strcmp(code, "CXI ") == 0;
    const uint32_t first = named ? 28 : 16;
    HostRecord r(first + 12 * entries.size(), 0);
    std::memcpy(r.data(), code, 4);
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    le_put32(r.data() + 8, static_cast<uint32_t>(objectCode));
    if (named) {
        std::memset(r.data() + 12, ' ', 8);
        std::memcpy(r.data() + 12, key, strnlen(key, 8));
        le_put32(r.data() + 20, keyNumber);
    }
    le_put32(r.data() + first - 4, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = r.data() + first + 12 * i;
        std::memset(e, ' ', 8);
        std::memcpy(e, entries[i].name, strnlen(entries[i].name, 8));
        le_put32(e + 8, entries[i].number);
    }
    return r;
}

// The discovery area's definitions: a control unit of the number, a device
// of the key (number in the upper 16 bits), and the list behind one of them
// of numbers of the object code under an owner (a unit's ports on switch
// `owner`: "CXI ", HRB_PORT; a device's units: "CII ", HRB_PCU, 0).
inline HostRecord discoveryCu(uint32_t number)
{
    LHCUI r{};
    r.ulCuNumber = static_cast<int32_t>(number);
    std::strcpy(r.szCuUnit, "2107");
    r.eCFFlag = 'N';
    for (int32_t& f : r.alFlags4)
        f = 'N';
    return hostRecord("CUI ", RH_CUI_SIZE, r, lh2rh_CUI);
}
inline HostRecord discoveryDevice(uint32_t key)
{
    LHDVI r{};
    r.ulDevId = static_cast<int32_t>(key);
    std::strcpy(r.szDevUnit, "3390");
    std::strcpy(r.szDevModel, "A");
    r.eMultExpFlag = 'N';
    r.eGroupDevFlag = 'N';
    r.ulBaseDevId = static_cast<int32_t>(key);
    r.eCFFlag = 'N';
    return hostRecord("DVI ", RH_DVI_SIZE, r, lh2rh_DVI);
}
inline HostRecord discoveryList(const char* type, int32_t objectCode, uint32_t owner,
                                std::initializer_list<uint32_t> numbers)
{
    std::vector<ListEntry> entries;
    for (uint32_t n : numbers)
        entries.push_back({"", n});
    return listRecord(type, objectCode, "", owner, entries);
}

// The (first, second) objects of a definition's link triples, and the
// triples freed with their list.
inline std::vector<std::pair<void*, void*>> linkPairs(OCL triples)
{
    std::vector<std::pair<void*, void*>> out;
    for (int32_t i = 0; i < ocl_size(triples); ++i) {
        const auto* t = reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples, i));
        out.emplace_back(t->first, t->second);
    }
    return out;
}
inline void freeLinkTriples(OCL triples)
{
    for (int32_t i = 0; i < ocl_size(triples); ++i)
        op_freeMem(reinterpret_cast<void*>(ocl_at(triples, i)));
    ocl_del(triples);
}

// A record of a type that has no LH type: it does not convert.
inline HostRecord unconvertible()
{
    HostRecord r(16, 0);
    std::memcpy(r.data(), "ZZZ ", 4);
    le_put32(r.data() + 4, 16);
    return r;
}

// A reply buffer (op_allocMem) with the records behind its request block.
inline uint8_t* replyBuffer(const std::vector<HostRecord>& records, size_t* size = nullptr)
{
    std::vector<uint8_t> out(IOBUF_RECORDS_OFFSET, 0);
    for (const HostRecord& r : records)
        out.insert(out.end(), r.begin(), r.end());
    rhInitHRB(out.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PCU);
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(out.size() - IOBUF_RECORDS_OFFSET));
    auto* buffer = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(out.size())));
    std::memcpy(buffer, out.data(), out.size());
    if (size != nullptr)
        *size = out.size();
    return buffer;
}

// The discovery area: the records given, until reset (before the pools
// end: the buffer is theirs).
class DiscoveryArea {
public:
    DiscoveryArea() = default;
    DiscoveryArea(const DiscoveryArea&) = delete;
    DiscoveryArea& operator=(const DiscoveryArea&) = delete;
    void set(const std::vector<HostRecord>& records)
    {
        reset();
        buffer_ = replyBuffer(records);
        rhNubo_SetHOMArea(&buffer_);
    }
    // Reading starts over only on an area that is set: the last one may be
    // another case's buffer, freed since.
    void reset()
    {
        op_freeMem(buffer_);
        buffer_ = nullptr;
    }

private:
    uint8_t* buffer_ = nullptr;
};

} // namespace kwbtest

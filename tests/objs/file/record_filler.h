// Fills a record through its field table with random field values and
// references to records of allowed types, as a model would hold it: counts
// within their arrays, unused entries and working-memory pointers null, host
// objects at rest, director sockets external. Where targets come from is the
// caller's: a function that gives a record of a type. Given a second one that
// always makes a new record, each array field gets an array of its own whose
// elements are what the field allows.
#pragma once

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "objs/fieldtab.h"
#include "objs/psc.h"
#include "objs/records.h"

namespace kwbtest {

class RecordFiller {
public:
    using MakeTarget = std::function<tagHEADER*(uint32_t type)>;

    RecordFiller(MakeTarget make, uint32_t seed, MakeTarget makeNew = nullptr)
        : make_(std::move(make)), makeNew_(std::move(makeNew)), rng_(seed)
    {
    }

    void fill(tagHEADER* rec)
    {
        fillTable(*fieldtab_get(rec->type), reinterpret_cast<uint8_t*>(rec));
        // Director links may name any socket: keep sockets external.
        if (rec->type == TYPE_DIRSOC)
            reinterpret_cast<tagDIRSOC*>(rec)->wFlags &= ~DIRSOC_INTERNAL;
    }

    uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }

private:
    void bytes(uint8_t* m, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            m[i] = static_cast<uint8_t>(pick(256));
    }

    static void setPtr(uint8_t* m, const void* p) { memcpy(m, &p, sizeof p); }

    const tagHEADER* target(const RecField& f, bool mayBeNull)
    {
        if (mayBeNull && (f.flags & RFF_NULLABLE) != 0 && pick(3) == 0)
            return nullptr;
        std::vector<uint32_t> allowed;
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            if ((f.flags & RFF_ANYRECORD) != 0 || f.targets.has(type))
                allowed.push_back(type);
        return make_(allowed[pick(static_cast<uint32_t>(allowed.size()))]);
    }

    void fillTable(const RecTable& t, uint8_t* base)
    {
        for (uint32_t i = 0; i < t.fieldCount; ++i) {
            const RecField& f = t.fields[i];
            uint8_t* m = base + f.memOff;
            switch (f.kind) {
            case RFK_HEADER:
            case RFK_PAD:
            case RFK_ADDR:
                break;
            case RFK_BLOCK:
                for (uint32_t k = 0; k < f.memWidth / f.block->memSize; ++k)
                    fillTable(*f.block, m + k * f.block->memSize);
                break;
            case RFK_U8:
            case RFK_U16:
            case RFK_I16:
            case RFK_U32:
            case RFK_I32:
            case RFK_F32:
            case RFK_TEXT:
            case RFK_BYTES:
            case RFK_RESERVED:
                bytes(m, f.memWidth);
                if ((f.flags & RFF_HOBJ_STATUS) != 0) {
                    uint16_t init = HOBJS_INIT;
                    memcpy(m, &init, 2);
                }
                break;
            case RFK_REF:
                setPtr(m, makeNew_ && fieldtab_isArray(f) ? array(f) : target(f, true));
                break;
            case RFK_USERFIELDS:
                for (uint32_t k = 0; k < 20; ++k)
                    setPtr(m + 8 * k, pick(2) ? make_(TYPE_PSTR___16) : nullptr);
                break;
            case RFK_REFARRAY: {
                uint32_t cap = f.memWidth / 8;
                uint32_t n = pick(cap + 1);
                uint32_t first = f.countAt[1] == RF_NO_COUNT ? n : pick(n + 1);
                memcpy(base + f.countAt[0], &first, 4);
                if (f.countAt[1] != RF_NO_COUNT) {
                    uint32_t second = n - first;
                    memcpy(base + f.countAt[1], &second, 4);
                }
                for (uint32_t k = 0; k < n; ++k)
                    setPtr(m + 8 * k, target(f, false));
                break;
            }
            case RFK_DERIVED: {
                uint8_t* source;
                memcpy(&source, base + f.countAt[0], sizeof source);
                setPtr(m, source != nullptr ? source + f.countAt[1] : nullptr);
                break;
            }
            case RFK_ELEMKIND:
                setPtr(m, &pscElemKinds[pick(2)]);
                break;
            case RFK_ELEMS:
                fillElements(f, base, m);
                break;
            case RFK_STRTEXT: {
                uint32_t len = pick(f.memWidth);
                for (uint32_t k = 0; k < len; ++k)
                    m[k] = static_cast<uint8_t>(1 + pick(255));
                break;
            }
            }
        }
    }

    // Record pointers take pointer-sized cells; plain values lie packed.
    void fillElements(const RecField& f, uint8_t* base, uint8_t* m)
    {
        uint32_t n = pick(std::min<uint32_t>(f.imgWidth / 4, 300) + 1);
        memcpy(base + f.countAt[0], &n, 4);
        PSCELEMKIND kind;
        memcpy(&kind, base + f.countAt[1], sizeof kind);
        for (uint32_t k = 0; k < n; ++k) {
            if (kind == &pscElemKinds[PSC_KIND_POINTER]) {
                setPtr(m + 8 * k, pick(4) ? make_(TYPE_CABLE) : nullptr);
            } else {
                uint32_t v = pick(UINT32_MAX);
                memcpy(m + 4 * k, &v, 4);
            }
        }
    }

    // A new array with a new block of a few elements of the field's kind.
    const tagHEADER* array(const RecField& f)
    {
        if ((f.flags & RFF_NULLABLE) != 0 && pick(3) == 0)
            return nullptr;
        auto* vla = reinterpret_cast<tagVLA*>(makeNew_(TYPE_VLA));
        auto* block = reinterpret_cast<tagPSC*>(makeNew_(TYPE_PSC____16 + pick(3)));
        vla->lpPsc = block;
        const bool values = (f.flags & RFF_VALUES) != 0;
        block->elemKind = &pscElemKinds[values ? PSC_KIND_LONG : PSC_KIND_POINTER];
        uint8_t* m = psc_payload(block);
        memset(m, 0, PSC_MEM_WIDEN * pscCapacity[block->hdr.type - TYPE_PSC____16]);
        block->count = pick(5);
        std::vector<uint32_t> allowed;
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            if (f.elements.has(type))
                allowed.push_back(type);
        for (uint32_t k = 0; k < block->count; ++k) {
            if (values) {
                uint32_t v = pick(UINT32_MAX);
                memcpy(m + 4 * k, &v, 4);
            } else {
                setPtr(m + 8 * k, make_(allowed[pick(static_cast<uint32_t>(allowed.size()))]));
            }
        }
        return &vla->hdr;
    }

    MakeTarget make_;
    MakeTarget makeNew_;
    std::mt19937 rng_;
};

} // namespace kwbtest

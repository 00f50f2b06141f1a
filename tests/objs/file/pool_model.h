// A model in the pools, filled at random so that every record may be saved
// and read again: a few records of each type, targets reused once those
// exist, each array field's array its own, and, when
// asked for, free slots among them (records made and deleted again, never
// referenced).
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "objs/op.h"
#include "record_filler.h"

namespace kwbtest {

class PoolModel {
public:
    explicit PoolModel(uint32_t seed)
        : filler_([this](uint32_t type) { return target(type); }, seed, [this](uint32_t type) { return create(type); })
    {
    }

    // One record of every type and the records they refer to.
    void build(bool withHoles = true)
    {
        buildWithHolesIn([withHoles](uint32_t) { return withHoles; });
    }

    // The same, with free slots only among the records of the types that
    // holesIn(type) takes.
    template <class HolesIn> void buildWithHolesIn(HolesIn holesIn)
    {
        std::vector<tagHEADER*> holes;
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type) {
            const bool withHoles = holesIn(type);
            if (withHoles)
                holes.push_back(slot(type));
            create(type);
            if (withHoles && filler_.pick(2))
                holes.push_back(slot(type));
        }
        // Newest first: a hole is an empty record, and deleting a record walks
        // the named views, which must not meet an empty one.
        for (auto h = holes.rbegin(); h != holes.rend(); ++h)
            op_delete(*h);
    }

    // A record of the type, filled at random.
    tagHEADER* create(uint32_t type)
    {
        tagHEADER* rec = slot(type);
        byType_[type].push_back(rec);
        filler_.fill(rec);
        return rec;
    }

    const std::vector<tagHEADER*>& of(uint32_t type) { return byType_[type]; }

private:
    static constexpr size_t FEW = 3;

    static tagHEADER* slot(uint32_t type)
    {
        PoolHdr* pool = op_getPoolHdr(static_cast<OBJTYPEID>(type));
        tagHEADER* rec = op_allocObject(pool);
        memset(rec + 1, 0, pool->recordSize - sizeof(tagHEADER));
        rec->type = static_cast<OBJTYPEID>(type);
        return rec;
    }

    tagHEADER* target(uint32_t type)
    {
        const std::vector<tagHEADER*>& have = byType_[type];
        // A configuration holds one UPKO record at most.
        if (have.size() >= (type == TYPE_HUPKO ? 1 : FEW))
            return have[filler_.pick(static_cast<uint32_t>(have.size()))];
        return create(type);
    }

    RecordFiller filler_;
    std::map<uint32_t, std::vector<tagHEADER*>> byType_;
};

} // namespace kwbtest

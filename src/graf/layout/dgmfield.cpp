#include "graf/dgmfield.h"

#include <vector>

#include "objs/op.h"

namespace {

// The second flag words by pool and slot position: the passes that read
// them walk the records in their pools' order, where a hash by address
// missed the cache at nearly every lookup of a large installation. A slot
// keeps its word as an address did; fresh pools start without any.
struct SecondFlags {
    uint64_t generation = 0;
    std::vector<std::vector<uint16_t>> byPool;
};

SecondFlags& flags2()
{
    static SecondFlags flags;
    if (flags.generation != op_poolsGeneration()) {
        flags.byPool.clear();
        flags.generation = op_poolsGeneration();
    }
    return flags;
}

} // namespace

bool dgm_hasPlacement(uint32_t type)
{
    switch (type) {
    case TYPE_CA:
    case TYPE_CONNECTOR:
    case TYPE_CONTROLLER:
    case TYPE_CUINT:
    case TYPE_DA:
    case TYPE_DEVINT:
    case TYPE_DIR:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_DIRSOC:
    case TYPE_HOS:
    case TYPE_HOSINT:
    case TYPE_LINK:
    case TYPE_LPAR:
    case TYPE_MACHINE:
    case TYPE_OLDPANEL:
    case TYPE_PATH:
    case TYPE_PCS:
    case TYPE_PORT:
    case TYPE_SEGMENT:
    case TYPE_SWITCH:
    case TYPE_UNIT:
    case TYPE_CABINET:
    case TYPE_PANEL:
        return true;
    default:
        return false;
    }
}

DIAGPLACE* dgm_place(tagHEADER* record)
{
    if (!record || !dgm_hasPlacement(record->type))
        return nullptr;
    // Every drawable record begins with the header and the placement block.
    return &reinterpret_cast<tagPHYSOBJ*>(record)->place;
}

const DIAGPLACE* dgm_place(const tagHEADER* record)
{
    return dgm_place(const_cast<tagHEADER*>(record));
}

const LINEBLOCK* dgm_line(const tagHEADER* record)
{
    if (!record)
        return nullptr;
    switch (record->type) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_HOSINT:
    case TYPE_PORT:
        return &reinterpret_cast<const tagCMINT*>(record)->line;
    case TYPE_PATH:
        return &reinterpret_cast<const tagPATH*>(record)->line;
    case TYPE_DIRLINK:
        return &reinterpret_cast<const tagDIRLINK*>(record)->line;
    case TYPE_LINK:
        return &reinterpret_cast<const tagLINK*>(record)->line;
    default:
        return nullptr;
    }
}

const LINEBLOCK* dgm_ownLine(const tagHEADER* record)
{
    if (!record || record->type != TYPE_CONNECTOR)
        return nullptr;
    return &reinterpret_cast<const tagCONNECTOR*>(record)->ownLine;
}

uint16_t& drawFlags2(const tagHEADER* record)
{
    std::vector<std::vector<uint16_t>>& byPool = flags2().byPool;
    const auto pool = static_cast<size_t>(op_poolIndexOfObject(record));
    if (pool >= byPool.size())
        byPool.resize(pool + 1);
    std::vector<uint16_t>& words = byPool[pool];
    const uint32_t position = op_slotPosition(record);
    if (position >= words.size()) {
        const uint32_t perBlock = record->block->pool->recordsPerBlock;
        words.resize(size_t{position / perBlock + 1} * perBlock);
    }
    return words[position];
}

uint16_t drawFlags2Of(const tagHEADER* record)
{
    const std::vector<std::vector<uint16_t>>& byPool = flags2().byPool;
    const auto pool = static_cast<size_t>(op_poolIndexOfObject(record));
    if (pool >= byPool.size())
        return 0;
    const uint32_t position = op_slotPosition(record);
    return position < byPool[pool].size() ? byPool[pool][position] : 0;
}

void dgm_clearDrawFlags2()
{
    flags2().byPool.clear();
}

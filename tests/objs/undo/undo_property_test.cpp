// Random units of work across many pools, backed out, leave the store bit
// for bit as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "objs/op.h"
#include "undo_fixture.h"

namespace {

// Fixed-size records of pools with large and small blocks, so that units
// fill free slots and make pools grow.
constexpr OBJTYPEID kTypes[] = {TYPE_CA,  TYPE_CABLE,  TYPE_CONTROLLER, TYPE_HCU,     TYPE_HDEV, TYPE_DEVICE,
                                TYPE_DIR, TYPE_HOPSYS, TYPE_HUPKO,      TYPE_MACHINE, TYPE_VIEW, TYPE_SWITCH};

// The pool and block headers and every record in use, as bytes (a free
// slot only as free: what it held before is no one's).
std::vector<uint8_t> storeImage()
{
    std::vector<uint8_t> image;
    auto add = [&](const void* from, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(from);
        image.insert(image.end(), bytes, bytes + size);
    };
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(i));
        add(pool, offsetof(PoolHdr, blocks) + size_t(pool->blockCount) * sizeof(PoolBlock*));
        for (int32_t b = 0; b < pool->blockCount; ++b) {
            const PoolBlock* block = pool->blocks[b];
            add(block, sizeof(PoolBlock));
            const auto* slot = reinterpret_cast<const uint8_t*>(block + 1);
            for (uint32_t s = 0; s < pool->recordsPerBlock; ++s, slot += pool->recordSize) {
                bool inUse = reinterpret_cast<const tagHEADER*>(slot)->type != TYPE_FREE;
                image.push_back(inUse);
                if (inUse)
                    add(slot, pool->recordSize);
            }
        }
    }
    return image;
}

class RandomUnits : public kwbtest::UndoTest {
protected:
    void scribble(tagHEADER* record)
    {
        auto* body = reinterpret_cast<uint8_t*>(record + 1);
        uint32_t size = record->block->recordSize - sizeof(tagHEADER);
        for (int n = 0; n < 8; ++n)
            body[rng_() % size] = static_cast<uint8_t>(rng_());
    }

    tagHEADER* create(std::vector<tagHEADER*>& live)
    {
        tagHEADER* record = make(kTypes[rng_() % std::size(kTypes)]);
        scribble(record);
        live.push_back(record);
        return record;
    }

    // Creates, changes or deletes a record (changes and deletes logged first).
    void step(std::vector<tagHEADER*>& live)
    {
        uint32_t what = rng_() % 3;
        if (what == 0 || live.empty()) {
            create(live);
            return;
        }
        size_t at = rng_() % live.size();
        tagHEADER* record = live[at];
        undo_save(record);
        if (what == 1) {
            scribble(record);
            return;
        }
        op_delete(record);
        live[at] = live.back();
        live.pop_back();
    }

    std::mt19937 rng_;
};

TEST_F(RandomUnits, BackedOutLeaveTheStoreAsNoted)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rng_.seed(seed);
        std::vector<tagHEADER*> live;
        startUnit();
        for (int i = 0; i < 300; ++i)
            step(live);
        commit();

        std::vector<uint8_t> before = storeImage();
        StoreNote* note = comp_noteStore();
        std::vector<tagHEADER*> during = live;
        startUnit();
        for (int i = 0; i < 400; ++i)
            step(during);
        backOut();

        EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "seed " << seed;
        EXPECT_TRUE(storeImage() == before) << "seed " << seed;
        ASSERT_TRUE(boxes().empty()) << boxes().front().text;

        // The next test starts from empty pools again.
        startUnit();
        for (tagHEADER* record : live)
            op_delete(record);
        commit();
    }
}

} // namespace

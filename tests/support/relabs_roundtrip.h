// The whole store turned relative and absolute again, as a save and a read
// turn it: every record in use must be as it was byte for byte, and so must
// the machine list and the orphan lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/relabs.h"

namespace kwbtest {

// Every record in use, pool by pool, each its pool's record size; then the
// machine list's entries and each orphan list's elements behind its size
// (-1 for a list that does not exist).
inline std::vector<uint8_t> relabsStoreBytes()
{
    std::vector<uint8_t> bytes;
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(p));
        op_forEachLive(pool, [&](tagHEADER* record) {
            const auto* at = reinterpret_cast<const uint8_t*>(record);
            bytes.insert(bytes.end(), at, at + pool->recordSize);
            return true;
        });
    }
    auto put = [&bytes](intptr_t value) {
        const auto* at = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), at, at + sizeof value);
    };
    for (int32_t i = 0; i < getNMachines(); ++i)
        put(reinterpret_cast<intptr_t>(getLPMachine(i)));
    for (OCL list : {getOCLPCuOrphans(), getOCLHosOrphans(), getOCLSwitchOrphans()}) {
        put(list != nullptr ? ocl_size(list) : -1);
        for (int32_t i = 0; list != nullptr && i < ocl_size(list); ++i)
            put(ocl_at(list, i));
    }
    return bytes;
}

inline void expectRelativeAndBackUnchanged()
{
    relabs_assignRecNumbers(true);
    const std::vector<uint8_t> before = relabsStoreBytes();
    relabs_makeRelative();
    EXPECT_NE(relabsStoreBytes(), before) << "the references are record references meanwhile";
    RelabsBreach breach{};
    char why[200] = "";
    ASSERT_TRUE(relabs_makeAbsolute(&breach)) << relabs_describeBreach(breach, why, sizeof why);
    const std::vector<uint8_t> after = relabsStoreBytes();
    ASSERT_EQ(after.size(), before.size());
    size_t same = 0;
    while (same < after.size() && after[same] == before[same])
        ++same;
    EXPECT_EQ(same, after.size()) << "the store differs from byte " << same;
}

} // namespace kwbtest
